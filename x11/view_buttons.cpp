/*
 * Places, draws and operates the buttons that turn the 3-D view. viewbutton looks its name up in a
 * constant table, stores the box in the shared state through the table's member pointer, and on a
 * press calls the azimuth or elevation hook between the pressed and the released drawing.
 */
#include "x11/view_buttons.h"

#include <array>

#include "common/hooks.h"
#include "common/waits.h"
#include "x11/boxes_layout.h"
#include "x11/fonts_text.h"
#include "x11/symbols.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr int kPressWait = 200;  // milliseconds before the view turns

struct ViewButton {
  std::string_view name;
  int symbol;
  bool azimuth;  // else elevation
  int step;
  PixelBox X11InterfaceStateType::*box;
};
constexpr std::array<ViewButton, 4> kButtons = {{
    {"aziplus", 30, true, -10, &X11InterfaceStateType::aziplusBox},
    {"aziminus", 31, true, 10, &X11InterfaceStateType::aziminusBox},
    {"elevplus", 1, false, 5, &X11InterfaceStateType::elevplusBox},
    {"elevminus", 2, false, -5, &X11InterfaceStateType::elevminusBox},
}};

const ViewButton* find_button(std::string_view name) {
  for (const ViewButton& b : kButtons) {
    // An unlisted name gives null: its box is still drawn, but without symbol, stored box or hook
    // call.
    if (name.starts_with(b.name)) return &b;
  }
  return nullptr;
}

void draw_released(const PixelBox& box, const ViewButton* button, int bottom, int left) {
  const X11InterfaceStateType& s = X11InterfaceState;
  xbox(box.lower, box.upper, s.foregroundPixel, s.interfacePixel[kWhite], kBoxPanel);
  if (button != nullptr) esymbol(left + 5, bottom - 2 - s.lineHeight / 2, button->symbol, 0);
}

}  // namespace

void viewbutton(int chars, int caller_font, int button_font, int& bottom, int& left,
                std::string_view name, char state) {
  X11InterfaceStateType& s = X11InterfaceState;
  const bool own_font = caller_font != button_font;
  if (own_font) winfnt(button_font);
  // The lower corner is the top left one. With bottom 100, left 10, two characters of 8 pixels and
  // a line height of 16, the box runs from (10, 80) to (26, 98).
  const PixelBox box{{left, bottom - s.lineHeight - 4}, {left + chars * s.charWidth, bottom - 2}};
  const ViewButton* button = find_button(name);
  if (button != nullptr) s.*(button->box) = box;
  if (state == '-') {
    draw_released(box, button, bottom, left);
  } else if (state == '!') {
    xbox(box.lower, box.upper, s.foregroundPixel, s.interfacePixel[kGrey64], kBoxPressed);
    // Without this flush the pressed look could stay in Xlib's buffer during the wait.
    XFlush(s.display);
    XSetForeground(s.display, s.gc, s.foregroundPixel);
    XSetBackground(s.display, s.gc, s.backgroundPixel);
    if (own_font) winfnt(caller_font);
    if (button != nullptr) {
      waitms(kPressWait);
      int step = button->step;
      int flag = 0;
      if (button->azimuth) {
        VIEWAZIHOOK(step, flag);
      } else {
        VIEWELEVHOOK(step, flag);
      }
    }
    // The symbol's height depends on the current font's lineHeight, so the button font must be
    // back first.
    if (own_font) winfnt(button_font);
    draw_released(box, button, bottom, left);
  }
  XFlush(s.display);
  if (own_font) winfnt(caller_font);
}

}  // namespace halv
