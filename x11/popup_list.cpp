/*
 * Pops up a framed list, waits for a click on an entry and restores the window. The font is
 * switched before measuring and the area underneath is saved before the first drawing;
 * close_pop_up gets both back at the end. Drawing sits in a lambda so that it can be repeated
 * after redrawall.
 */
#include "x11/popup_list.h"

#include "common/waits.h"
#include "x11/boxes_layout.h"
#include "x11/dialogue_kit.h"
#include "x11/fonts_text.h"
#include "x11/window_redraw.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr int kListFont = 5;
constexpr int kPickWait = 300;  // milliseconds

X11InterfaceStateType& st() { return X11InterfaceState; }

}  // namespace

void popuplist(std::string_view title, std::span<const std::string> entries, int& x, int& y,
               int& pick) {
  X11InterfaceStateType& s = st();
  const int n = static_cast<int>(entries.size());
  if (n == 0) {
    pick = -1;
    // Dropped only if one is pending, so an empty list returns without waiting for an event.
    if (XPending(s.display) > 0) drop_next_event();
    return;
  }
  // The entries are padded to one length: that of the last one that is not
  // empty.
  int length = 0;
  for (const std::string& e : entries) {
    if (!e.empty()) length = static_cast<int>(e.size());
  }
  const WindowSize noted = window_size();
  const int entry_font = s.currentFontIndex;
  const bool own_font = entry_font != kListFont;
  if (own_font) winfnt(kListFont);
  const int lh = s.lineHeight;
  const int cw = s.charWidth;
  // Three entries with a line height of 13 give 4 * 15 + 26 = 86 pixels.
  const int height = (n + 1) * (lh + 2) + lh + 13;
  const int width = length * cw + 20;
  if (x == 0) {
    // Leaves 2 pixels free at the window's right edge, and the next line does so at the top.
    x = s.windowWidth - length * cw - 22;
    y = height + 2;
  }
  const PixelBox box = make_box(x, y - height, x + width, y);
  const int top = y - height + lh + 8;
  const PixelBox list = make_box(x + 5, top, x + width - 5, y - 5);
  const int pitch = (y - 5 - top - 3) / n;
  // Must precede draw, or the list itself would be saved. The extra pixel takes in the far edges.
  SavedArea under(box.lower, width + 1, height + 1);
  const auto draw = [&] {
    draw_box(box, s.interfacePixel[kGrey92], kBoxPanel);
    draw_box(box, s.interfacePixel[kGrey92], kBoxFrame);
    draw_box(list, s.interfacePixel[kWhite], kBoxPanel);
    draw_label(x + 15, top - 5, title);
    for (int j = 1; j <= n; ++j) {
      draw_label(x + 15, top + j * (lh + 2) + 5,
                 first_chars(entries[static_cast<std::size_t>(j - 1)], length - 1));
    }
    XFlush(s.display);
  };
  draw();

  bool resized = false;
  for (bool going_on = true; going_on;) {
    XEvent event;
    wait_event(event);
    // The row is checked as well as the box, because the division can reach n. With eight entries
    // and a line height of 13 the pitch is 16, and a press 128 pixels below top + 5 gives 8. A
    // press in the first 5 pixels truncates to row 0.
    if (event.type == ButtonPress && in_box(list, event.xbutton.x, event.xbutton.y) &&
        (event.xbutton.y - (top + 5)) / pitch < n) {
      const int r = (event.xbutton.y - (top + 5)) / pitch;
      const int row_bottom = top + (r + 1) * (lh + 2) + 8;
      draw_box(make_box(x + 7, row_bottom - (lh + 4), x + width - 7, row_bottom),
               s.interfacePixel[kGrey64], kBoxInsideFill);
      draw_label(x + 15, top + (r + 1) * (lh + 2) + 5,
                 first_chars(entries[static_cast<std::size_t>(r)], length - 1));
      XFlush(s.display);
      waitms(kPickWait);
      draw_box(list, s.interfacePixel[kWhite], kBoxPanel);
      pick = r;
      clear_box(box);
      going_on = false;
    } else if (event.type == KeyPress || event.type == ButtonPress) {
      drop_next_event();
    } else if (repaints(event, noted)) {
      // Remembered for close_pop_up, since pixels saved before a resize belong to the old layout.
      resized = resized || event.type == ConfigureNotify;
      redrawall();
      // redrawall may leave another font current, while the positions here were measured in the
      // list font.
      if (s.currentFontIndex != kListFont) winfnt(kListFont);
      draw();
    }
  }
  // -1 stands for no font to put back, as the caller was already using the list font.
  close_pop_up(under, resized, own_font ? entry_font : -1);
}

}  // namespace halv
