/*
 * Draws a small panel with three button boxes and, while a mouse button is held, a line of help
 * above it. mousehelp stores the texts and derives the panel from the corner of graphicBox;
 * mousehelpdraw takes the height anew but keeps the right edge. Both finish in draw_mouse_help,
 * which derives the button boxes from the panel and keeps them in the shared state.
 * press_mouse_help reads those boxes, so the panel must have been drawn before.
 */
#include "x11/mouse_help.h"

#include <string>

#include "x11/boxes_layout.h"
#include "x11/dialogue_kit.h"
#include "x11/entry_points.h"
#include "x11/fonts_text.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

X11InterfaceStateType& st() { return X11InterfaceState; }

std::string kept_text(std::string_view text) {
  int length = 1;
  ftrimlen(text, static_cast<int>(text.size()), length);
  return std::string(first_chars(text, std::min(length, kMouseHelpTextWidth)));
}

void draw_mouse_help() {
  X11InterfaceStateType& s = st();
  const PixelBox& b = s.mouseHelpBox;
  const int lh = s.lineHeight;
  draw_box(b, s.interfacePixel[kWhite], kBoxPanel);
  draw_label(b.lower.x + 2, b.upper.y - 2, " mouse ");
  const int y1 = b.lower.y + 1;
  const int y2 = b.lower.y + lh + 2;
  // The boxes are lineHeight + 2 wide, two placed from the left edge and the third from the right.
  // With a line height of 13 and the panel's left edge at 700, the first spans 702 to 717 and the
  // second 719 to 734.
  s.mouseButtonBox1 = make_box(b.lower.x + 2, y1, b.lower.x + lh + 4, y2);
  const int x = s.mouseButtonBox1.upper.x;
  s.mouseButtonBox2 = make_box(x + 2, y1, x + lh + 4, y2);
  s.mouseButtonBox3 = make_box(b.upper.x - lh - 4, y1, b.upper.x - 2, y2);
  for (const PixelBox* box : {&s.mouseButtonBox1, &s.mouseButtonBox2, &s.mouseButtonBox3}) {
    draw_box(*box, s.interfacePixel[kWhite], kBoxPanel);
  }
}

}  // namespace

void mousehelp(std::string_view text1, std::string_view text2, std::string_view text3) {
  X11InterfaceStateType& s = st();
  s.mouseHelpText1 = kept_text(text1);
  s.mouseHelpText2 = kept_text(text2);
  s.mouseHelpText3 = kept_text(text3);
  s.mouseHelpOn = 1;
  FontScope font(s.dialogueFont);
  const PixelPoint g = s.graphicBox.upper;
  s.mouseHelpBox = make_box(g.x - 8 * s.charWidth, g.y - 2 * (s.lineHeight + 2), g.x - 4, g.y - 2);
  draw_mouse_help();
}

void mousehelpdraw() {
  X11InterfaceStateType& s = st();
  s.mouseHelpOn = 1;
  FontScope font(s.dialogueFont);
  const PixelPoint g = s.graphicBox.upper;
  PixelBox& b = s.mouseHelpBox;
  b.lower.y = g.y - 2 * (s.lineHeight + 2);
  b.upper.y = g.y - 2;
  // Gives the same width as mousehelp, 8 cells less 4 pixels: 52 with cells of 7.
  b.lower.x = b.upper.x - 8 * s.charWidth + 4;
  draw_mouse_help();
}

void mousehelphide() {
  X11InterfaceStateType& s = st();
  s.mouseHelpOn = 0;
  PixelBox& b = s.mouseHelpBox;
  ++b.upper.x;
  ++b.upper.y;
  draw_box(b, s.interfacePixel[kWhite], kBoxWhole);
}

void press_mouse_help(int button) {
  X11InterfaceStateType& s = st();
  FontScope font(s.dialogueFont);
  const PixelBox& b = s.mouseHelpBox;
  const int cw = s.charWidth;
  const PixelBox strip =
      make_box(b.upper.x - 2 - 10 * cw, b.lower.y - s.lineHeight - 6, b.upper.x - 2, b.lower.y - 4);
  draw_box(strip, s.interfacePixel[kWhite], kBoxInside);
  const int y = b.lower.y - 6;
  const auto show = [&](const PixelBox& box, int x, const std::string& text) {
    draw_box(box, s.interfacePixel[kGrey64], kBoxPressed);
    draw_label(x, y, text);
  };
  const int x0 = strip.lower.x + 3;
  if (button == 1) {
    show(s.mouseButtonBox1, x0, s.mouseHelpText1);
  } else if (button == 2) {
    const int length = static_cast<int>(s.mouseHelpText2.size());
    // Centres the text in the ten cells of the strip: 6 characters with cells of 7 move it 14
    // pixels right.
    show(s.mouseButtonBox2, x0 + (10 - length) * cw / 2, s.mouseHelpText2);
  } else if (button == 3) {
    const int length = static_cast<int>(s.mouseHelpText3.size());
    // Counts back from the panel's right edge, so the text is aligned on the right.
    show(s.mouseButtonBox3, b.upper.x - 4 - length * cw, s.mouseHelpText3);
  }
  XFlush(s.display);
  XEvent event{};
  // Holds the help on show until a button is released; other events taken here are not acted on.
  do {
    wait_event(event);
  } while (event.type != ButtonRelease);
  draw_box(strip, s.interfacePixel[kWhite], kBoxInside);
}

}  // namespace halv
