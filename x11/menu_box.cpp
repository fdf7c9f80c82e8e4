/*
 * Keeps a menu's entries in the shared state and lets the user choose one from a box over the
 * window. menustore must run first, since fontwidth and menubox return without touching their
 * outputs when no entries are stored. menubox sizes the box from the menu font, saves what lies
 * beneath and loops on events until one of them closes the menu. Rows count from 0, but stored
 * entries and pick count from 1. Some outputs keep the caller's values, depending on how the menu
 * ended.
 */
#include "x11/menu_box.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "common/fixed_text.h"
#include "common/units.h"
#include "common/waits.h"
#include "x11/boxes_layout.h"
#include "x11/dialogue_kit.h"
#include "x11/entry_points.h"
#include "x11/event_dispatch.h"
#include "x11/fonts_text.h"
#include "x11/mouse_help.h"
#include "x11/view_buttons.h"
#include "x11/window_redraw.h"

namespace halv {

namespace {

constexpr int kPickWait = 300;  // milliseconds the picked entry shows
constexpr std::string_view kSeparator = "______";

X11InterfaceStateType& st() { return X11InterfaceState; }

int fold(char c) { return std::tolower(static_cast<unsigned char>(c)); }

// The open menu: its box, list box, rows and the row under the pointer.
struct Menu {
  int x = 0;
  int y = 0;
  int width = 0;  // characters of each entry drawn
  int pitch = 0;
  int top = 0;    // T, the top of the list area
  int right = 0;  // x + W
  PixelBox box;
  PixelBox list;
  int hover = -1;

  // Division rounds toward zero, so the strip just above row 0 counts as row 0: with top 100 and
  // pitch 16, py 101 gives -5 / 16 = 0 and py 122 gives 1.
  int row(int py) const { return (py - (top + 6)) / pitch; }
  bool valid(int r) const { return r >= 0 && r < st().menuItemCount; }
  PixelBox row_box(int r) const {
    return make_box(x + 7, top + r * pitch + 6, right - 7, top + (r + 1) * pitch + 8);
  }
  void draw_row(int r, unsigned long fill) const {
    draw_box(row_box(r), fill, kBoxInsideFill);
    draw_label(x + 15, top + (r + 1) * pitch + 5, first_chars(st().menuItems[r + 1], width));
  }
};

// Pointer motion (or a press that picks nothing) at (px, py): the row under
// the pointer is highlighted; after each row drawn the next event is read
// and dropped.
void hover(Menu& m, int px, int py) {
  const X11InterfaceStateType& s = st();
  if (in_box(m.list, px, py)) {
    const int r = m.row(py);
    // The space below the last row belongs to the list box too. Moving there keeps the old
    // highlight.
    if (!m.valid(r) || r == m.hover) return;
    if (m.hover >= 0) {
      m.draw_row(m.hover, s.interfacePixel[kWhite]);
      drop_next_event();
    }
    m.draw_row(r, s.interfacePixel[kGrey96]);
    drop_next_event();
    m.hover = r;
  } else if (m.hover >= 0) {
    m.draw_row(m.hover, s.interfacePixel[kWhite]);
    drop_next_event();
    m.hover = -1;
  }
}

void pick_row(const Menu& m, int r, int& pick, int& button) {
  X11InterfaceStateType& s = st();
  m.draw_row(r, s.interfacePixel[kGrey64]);
  XFlush(s.display);
  waitms(kPickWait);
  draw_box(m.list, s.interfacePixel[kWhite], kBoxPanel);
  pick = r + 1;
  button = 0;
}

// An arrow key presses its view button; false for other keys.
bool press_view_key(KeySym sym) {
  X11InterfaceStateType& s = st();
  const ButtonPositionsType& b = s.buttonX;
  int bottom = s.feedbackBox.lower.y;
  int left = 0;
  std::string_view name;
  if (is_left_key(sym)) {
    left = b.aziminusX;
    name = "aziminus";
  } else if (is_right_key(sym)) {
    left = b.aziplusX;
    name = "aziplus";
  } else if (is_up_key(sym)) {
    left = b.elevplusX;
    name = "elevplus";
  } else if (is_down_key(sym)) {
    left = b.elevminusX;
    name = "elevminus";
  } else {
    return false;
  }
  viewbutton(kViewButtonChars, s.currentFontIndex, s.buttonFont, bottom, left, name, '!');
  return true;
}

}  // namespace

void menustore(std::span<const std::string> items, std::string_view, int count, int item_width) {
  X11InterfaceStateType& s = st();
  if (count > kMenuItems) {
    error_channel() << "menustore: a menu holds " << kMenuItems << " entries; "
                    << count - kMenuItems << " left out.\n";
  }
  // The count can exceed neither the texts given nor the store: a count of 5 with 3 texts stores
  // 3, and a negative one stores none.
  s.menuItemCount = std::clamp(std::min(count, static_cast<int>(items.size())), 0, kMenuItems);
  const std::size_t width = static_cast<std::size_t>(std::clamp(item_width, 0, kMenuItemWidth));
  for (int i = 1; i <= s.menuItemCount; ++i) {
    s.menuItems[i] = pad(items[static_cast<std::size_t>(i - 1)], width);
  }
}

void fontwidth(std::string_view, int width, int& box_width, int& widest, int& average, int& blank,
               int& underscore) {
  X11InterfaceStateType& s = st();
  if (s.menuItemCount == 0) return;
  // Must come first, as charWidth and the advances below belong to the selected font. The menu
  // font stays selected on return.
  if (s.currentFontIndex != s.menuFont) winfnt(s.menuFont);
  box_width = width * s.charWidth + 2;
  widest = 0;
  for (int i = 1; i <= s.menuItemCount; ++i) {
    const std::string& item = s.menuItems[i];
    if (item.find(kSeparator) != std::string::npos) continue;
    widest = std::max(widest, text_advance(trim_right(item)));
  }
  average = text_advance("_A_V_") / 5;
  blank = text_advance(" ");
  underscore = text_advance("_____") / 5;
  error_channel() << "average font width " << average << " spaces " << blank << " _ " << underscore
                  << "\n";
}

void menubox(std::string_view title, int x, int y, int width, int& out_x, int& out_y, int& pick,
             int& button) {
  X11InterfaceStateType& s = st();
  if (s.menuItemCount == 0) return;
  out_x = 0;
  out_y = 0;
  place_view_controls(s.charWidth);
  const int entry_font = s.currentFontIndex;
  const WindowSize noted = window_size();
  if (s.currentFontIndex != s.menuFont) winfnt(s.menuFont);
  // A menu taller than the window is drawn in smaller fonts, down to the
  // smallest of its family (0 or 4).
  bool stepped_down = false;
  // Each step rereads lineHeight, which changes with the font: 40 entries at height 18 need 41 *
  // 20 = 820 pixels, too much for a window of 800, while height 17 needs 779 and ends the loop.
  while ((s.menuItemCount + 1) * (s.lineHeight + 2) > s.windowHeight && s.currentFontIndex > 0 &&
         s.currentFontIndex != 4 && s.currentFontIndex < kLibraryFonts) {
    winfnt(s.currentFontIndex - 1);
    stepped_down = true;
  }

  const int lh = s.lineHeight;
  const int cw = s.charWidth;
  Menu m;
  m.width = width;
  m.pitch = lh + 2;
  // The list box comes out (count + 1) * pitch high, one pitch more than the rows need, so a press
  // inside it must still be tested with valid. Three entries at lh 14 give 14 + 64 + 13 = 91.
  const int height = lh + (s.menuItemCount + 1) * m.pitch + 13;
  const int box_width = width * cw + 22;
  if (x == 0) {
    x = s.windowWidth - (width * cw + 24);
    y = height + 2;
  }
  m.x = x;
  m.y = y;
  m.right = x + box_width;
  m.top = y - height + lh + 8;
  m.box = make_box(x, y - height, x + box_width, y);
  m.list = make_box(x + 5, m.top, x + box_width - 5, y - 5);

  // A mouse help box in the way is narrowed to end 4 pixels left of the menu. This must precede
  // the save below, or the saved pixels would still show the old, wider box.
  if (s.mouseHelpOn > 0 && s.mouseHelpBox.lower.y < y && s.mouseHelpBox.upper.x > x) {
    mousehelphide();
    s.mouseHelpBox.upper.x = x - 4;
    mousehelpdraw();
  }
  SavedArea under(m.box.lower, box_width + 1, height + 1);
  draw_box(m.box, s.interfacePixel[kGrey92], kBoxPanel);
  draw_box(m.box, s.interfacePixel[kGrey92], kBoxFrame);
  draw_box(m.list, s.interfacePixel[kWhite], kBoxPanel);
  draw_label(x + 15, m.top - 5, trim_right(title));
  for (int i = 1; i <= s.menuItemCount; ++i) {
    draw_label(x + 15, m.top + i * m.pitch + 5, first_chars(s.menuItems[i], width));
  }
  XFlush(s.display);

  bool resized = false;
  for (bool going_on = true; going_on;) {
    XEvent event;
    wait_event(event);
    if (event.type == KeyPress) {
      const KeyPressed key = translate_key(event.xkey);
      if (key.text.empty()) {
        // For keys without text: an arrow key presses its view button and closes the menu if those
        // buttons are on. Others, such as Shift, leave it open.
        going_on = !(s.viewButtonsOn > 0 && press_view_key(key.sym));
        continue;
      }
      const char c = key.text[0];
      if (c == kReturnKey || c == kLineFeedKey) {
        // Return closes the menu without choosing, and pick keeps the caller's value.
        button = 0;
        going_on = false;
      } else if (c == kBackspaceKey || c == kDeleteKey || c == kTabKey || c == kEscapeKey) {
        ring_bell();
      } else if (c >= ' ' && c <= '~') {
        // Ignores case and stops at the first match, so of two entries with the same initial the
        // later one cannot be reached by key.
        for (int i = 1; i <= s.menuItemCount && going_on; ++i) {
          if (!s.menuItems[i].empty() && fold(s.menuItems[i][0]) == fold(c)) {
            pick_row(m, i - 1, pick, button);
            going_on = false;
          }
        }
      }
    } else if (event.type == ButtonPress) {
      const int px = event.xbutton.x;
      const int py = event.xbutton.y;
      if (in_box(m.list, px, py) && m.valid(m.row(py))) {
        pick_row(m, m.row(py), pick, button);
        going_on = false;
      } else if (in_box(m.box, px, py)) {
        hover(m, px, py);
      } else {
        // A press outside closes the menu and reports its position. button changes only for a view
        // area press; otherwise the caller's value stays.
        out_x = px;
        out_y = py;
        if (eventdispatch(event) == kViewAreaPress) button = static_cast<int>(event.xbutton.button);
        going_on = false;
      }
    } else if (event.type == MotionNotify) {
      hover(m, event.xmotion.x, event.xmotion.y);
    } else if (became_visible(event)) {
      eventdispatch(event);
      going_on = false;
    } else if (event.type == ConfigureNotify) {
      // A configure event closes the menu even if the size is the same. When it differs, the box
      // is cleared here, after the dispatch, and resized keeps the code after the loop from
      // clearing it again.
      if (window_size() != noted) {
        eventdispatch(event);
        clear_box(m.box);
        resized = true;
      }
      going_on = false;
    }
  }
  if (!resized) clear_box(m.box);
  close_pop_up(under, resized, stepped_down ? entry_font : -1);
}

}  // namespace halv
