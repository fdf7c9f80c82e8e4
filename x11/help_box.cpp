/*
 * Shows stored help lines in a box over the window and stays in its own event loop until a button
 * or key closes it. helpbox measures the text in the help font, lays out the box and its button
 * row, saves the pixels underneath and then draws. Both fonts report their size through the same
 * shared fields, so a line height must be read while its own font is selected. On closing, the box
 * is cleared and the saved area handed to close_pop_up.
 */
#include "x11/help_box.h"

#include <algorithm>
#include <string>

#include "common/fixed_text.h"
#include "common/waits.h"
#include "x11/boxes_layout.h"
#include "x11/dialogue_kit.h"
#include "x11/fonts_text.h"
#include "x11/symbols.h"
#include "x11/window_redraw.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr int kHelpFont = 5;
constexpr int kPageLines = 20;
constexpr int kPageWait = 100;  // milliseconds
constexpr int kTopLimit = 49;   // a box reaching above this moves down
constexpr int kMoveDown = 50;

X11InterfaceStateType& st() { return X11InterfaceState; }

// The box's geometry and its paging.
struct HelpBox {
  int x = 0;
  int y = 0;
  int top = 0;
  int right = 0;  // x2, the outer box's right edge
  int lh = 0;     // of the help font
  PixelBox text;
  PixelBox outer;
  PixelBox dismiss;
  PixelBox back;
  PixelBox forward;
  PixelBox more;
  bool paging = false;
  bool with_more = false;
  int first = 0;  // help lines before the page shown
};

std::string_view help_line(int k) {
  const X11InterfaceStateType& s = st();
  return first_chars(s.helpLines[k], s.helpWidth);
}

// Lines first + 1 .. first + 20 (at most helpCount) in rows 1 to 20.
void draw_lines(const HelpBox& b, int first) {
  const X11InterfaceStateType& s = st();
  const int last = std::min(first + kPageLines, s.helpCount);
  for (int k = first; k < last; ++k) {
    const std::string_view line = help_line(k);
    // With lh 12, rows 1 and 20 land at top + 23 and top + 270. The full box is 20 * 12 + 40 = 280
    // high, so 10 pixels stay free below the last row.
    draw_label(b.x + 10, b.top + (b.lh + 1) * (k - first + 1) + 10,
               is_blank(line) ? std::string_view("  ") : line);
  }
}

void draw_arrow(const PixelBox& box, int symbol, int flags, unsigned long fill, int dialogue_line) {
  draw_box(box, fill, flags);
  esymbol(box.lower.x + 8, box.upper.y - dialogue_line / 2, symbol, 0);
}

void draw_help(const HelpBox& b, int dialogue_line) {
  X11InterfaceStateType& s = st();
  winfnt(s.dialogueFont);
  draw_box(b.outer, s.interfacePixel[kGrey86], kBoxPanel);
  draw_box(b.outer, s.interfacePixel[kGrey86], kBoxFrame);
  draw_box(b.text, s.interfacePixel[kWhite], kBoxPanel);
  draw_box(b.dismiss, s.interfacePixel[kWhite], kBoxPanel);
  draw_label(b.x + 6, b.y + dialogue_line + 3, "dismiss");
  if (b.with_more) {
    draw_box(b.more, s.interfacePixel[kWhite], kBoxPanel);
    draw_label(b.more.lower.x + 3, b.y + dialogue_line + 3, "more");
  }
  // The captions above needed the dialogue font. This switch must precede the lines and stays in
  // force for turn_page, which selects no font itself.
  winfnt(kHelpFont);
  draw_lines(b, 0);
  if (b.paging && s.helpCount > kPageLines) {
    draw_arrow(b.back, 1, kBoxPanel, s.interfacePixel[kWhite], dialogue_line);
    draw_arrow(b.forward, 2, kBoxPanel, s.interfacePixel[kWhite], dialogue_line);
  }
  XFlush(s.display);
}

// Turns a page (forward or back) with its arrow shown pressed.
void turn_page(HelpBox& b, bool forward, int dialogue_line) {
  X11InterfaceStateType& s = st();
  // The start moves by whole pages and stays put at either end: 45 lines give starts 0, 20 and 40,
  // and a further step forward fails because 40 + 20 is not below 45. The same page is then drawn
  // again.
  if (forward && b.first + kPageLines < s.helpCount) b.first += kPageLines;
  if (!forward && b.first > 0) b.first -= kPageLines;
  const PixelBox& arrow = forward ? b.forward : b.back;
  const int symbol = forward ? 2 : 1;
  draw_arrow(arrow, symbol, kBoxPressed, s.interfacePixel[kGrey64], dialogue_line);
  // Blanks the old page first, since a short last page would leave earlier rows showing.
  draw_box(b.text, s.interfacePixel[kWhite], kBoxPanel);
  waitms(kPageWait);
  draw_lines(b, b.first);
  waitms(kPageWait);
  draw_arrow(arrow, symbol, kBoxPanel, s.interfacePixel[kWhite], dialogue_line);
  XFlush(s.display);
}

}  // namespace

void helpbox(int x, int y, int paging, int more, int& result) {
  X11InterfaceStateType& s = st();
  const int n = s.helpCount;
  if (n <= 0) return;
  const WindowSize noted = window_size();
  const int entry_font = s.currentFontIndex;
  const bool own_font = entry_font != kHelpFont;
  if (own_font) winfnt(kHelpFont);
  HelpBox b;
  b.lh = s.lineHeight;
  b.paging = paging == 1;
  b.with_more = more == 1;
  // Both forms agree at 20 lines, where (lh + 1) * 20 + 20 equals 20 * lh + 40. Longer texts keep
  // that height and need paging to be seen in full.
  const int height = n <= kPageLines ? (b.lh + 1) * n + 20 : kPageLines * b.lh + 40;
  int width = s.helpWidth * s.charWidth + 25;
  int widest = 0;
  for (int k = 0; k < std::min(n, kHelpStoreLines); ++k) {
    // The lines are measured too, because helpWidth * charWidth may fall short of a real text's
    // advance. A widest line of 300 against a width of 305 makes the width 310.
    if (!is_blank(help_line(k))) widest = std::max(widest, text_advance(help_line(k)));
  }
  if (widest + 9 >= width) width = widest + 10;
  if (x == 0) {
    x = s.dialogueBox.lower.x + 70;
    y = s.dialogueBox.lower.y - 60;
  }
  b.top = y - height;
  // Top and bottom shift together, which keeps the height: y 300 with height 260 gives top 40,
  // which becomes 90 with y 350.
  if (b.top <= kTopLimit) {
    b.top += kMoveDown;
    y += kMoveDown;
  }
  b.x = x;
  b.y = y;
  b.text = make_box(x, b.top, x + width, y);

  winfnt(s.dialogueFont);
  const int lhd = s.lineHeight;
  const int cwd = s.charWidth;
  b.right = x + width + 5;
  b.outer = make_box(x - 5, b.top - 5, b.right, y + lhd + 8);
  // Must come before draw_help, or the box itself would be saved. The + 1 counts both edge pixels.
  SavedArea under(b.outer.lower, b.outer.upper.x - b.outer.lower.x + 1,
                  b.outer.upper.y - b.outer.lower.y + 1);
  const int button_top = y + 3;
  const int button_bottom = y + lhd + 5;
  b.dismiss = make_box(x + 3, button_top, x + 3 + 9 * cwd, button_bottom);
  b.back = make_box(b.right - 24 * cwd, button_top, b.right - 24 * cwd + 20, button_bottom);
  b.forward = make_box(b.right - 20 * cwd, button_top, b.right - 20 * cwd + 20, button_bottom);
  b.more = make_box(b.right - 7 * cwd, button_top, b.right - 2 * cwd, button_bottom);
  draw_help(b, lhd);

  bool resized = false;
  for (bool open = true; open;) {
    XEvent event;
    wait_event(event);
    if (event.type == ButtonPress) {
      const int px = event.xbutton.x;
      const int py = event.xbutton.y;
      if (b.paging && in_box(b.back, px, py)) {
        turn_page(b, false, lhd);
      } else if (b.paging && in_box(b.forward, px, py)) {
        turn_page(b, true, lhd);
      } else if (in_box(b.dismiss, px, py)) {
        draw_box(b.text, s.interfacePixel[kWhite], kBoxPanel);
        result = 0;
        open = false;
      } else if (b.with_more && in_box(b.more, px, py)) {
        result = 1;
        open = false;
      }
    } else if (event.type == KeyPress) {
      const KeyPressed key = translate_key(event.xkey);
      const char c = key.text.empty() ? '\0' : key.text[0];
      if (b.paging && (c == '>' || c == '<')) {
        turn_page(b, c == '>', lhd);
      } else if (c == kReturnKey || c == kLineFeedKey || c == ' ') {
        result = 0;
        open = false;
      }
    } else if (repaints(event, noted)) {
      // Stays true once set, so that a later plain repaint does not hide an earlier configure
      // event from close_pop_up.
      resized = resized || event.type == ConfigureNotify;
      redrawall();
      draw_help(b, lhd);
    }
  }
  clear_box(b.outer);
  close_pop_up(under, resized, own_font ? entry_font : -1);
}

}  // namespace halv
