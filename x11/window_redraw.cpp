/*
 * Lays out the lower part of the window and repaints the whole of it from the shared state.
 * dialogbox derives the feedback box from the window size and font sizes, then places the split
 * handle and the row of buttons relative to that box. redrawall first brings the stored line
 * counts and window size up to date, clears the window and runs the layouts, and then redraws
 * whatever the state marks as switched on.
 */
#include "x11/window_redraw.h"

#include "x11/boxes_layout.h"
#include "x11/callbacks.h"
#include "x11/dialogue_kit.h"
#include "x11/features_box.h"
#include "x11/feedback_store.h"
#include "x11/fonts_text.h"
#include "x11/symbols.h"
#include "x11/tool_buttons.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr int kFeedbackLeft = 18;
constexpr int kFeedbackTopLimit = 50;  // the feedback box never reaches above this
constexpr int kSplitHandleWidth = 30;
constexpr int kSplitHandleCells = 72;

X11InterfaceStateType& st() { return X11InterfaceState; }

}  // namespace

// Positions count back in dialogue-font characters from the right edge of the feedback box, so
// that edge must be set first. With an edge of 800 and cw 8, aziminus starts at 376 and aziplus at
// 400.
void place_view_controls(int cw) {
  X11InterfaceStateType& s = st();
  const int x2 = s.feedbackBox.upper.x;
  ButtonPositionsType& b = s.buttonX;
  b.azimuthLabelX = x2 - 63 * cw - 4;
  b.aziminusX = x2 - 53 * cw;
  b.aziplusX = x2 - 50 * cw;
  b.elevationLabelX = x2 - 46 * cw;
  b.elevminusX = x2 - 34 * cw;
  b.elevplusX = x2 - 31 * cw;
}

void place_row_buttons(int cw, bool with_captext) {
  X11InterfaceStateType& s = st();
  const int x2 = s.feedbackBox.upper.x;
  place_view_controls(cw);
  s.buttonX.imageControlX = x2 - 28 * cw;
  s.buttonX.captureX = x2 - 10 * cw;
  // Without the flag the text capture button keeps its earlier position.
  if (with_captext) s.buttonX.captextX = x2 - 10 * cw;
}

void dialogbox(int menu_chars, int& feedback_lines, int dialogue_lines, int& width, int& height) {
  X11InterfaceStateType& s = st();
  const int noted = s.currentFontIndex;
  // Character and line sizes are those of the current font, so each font is selected before its
  // sizes are read.
  winfnt(s.menuFont);
  const int menu_char_width = s.charWidth;
  winfnt(s.dialogueFont);
  const int dialogue_line = s.lineHeight;
  const int cw = s.charWidth;
  s.dialogboxDone = 1;
  s.visibleFeedbackLines = feedback_lines;
  PixelBox& fb = s.feedbackBox;
  fb.lower.x = kFeedbackLeft;
  fb.upper.x = s.windowWidth - 16 - menu_char_width * menu_chars;
  // For a window height of 800, a dialogue line of 16 and 2 dialogue lines the bottom edge is 800
  // - 7 - 20 * 3 = 733.
  fb.upper.y = s.windowHeight - 7 - (dialogue_line + 4) * (dialogue_lines + 1);
  place_row_buttons(cw, true);

  winfnt(s.feedbackFont);
  const int feedback_line = s.lineHeight + 1;
  // With that edge and 15 pixels per line, 10 lines fit and the top is 573. 50 lines do not, so
  // the top becomes 50 and the count drops to 683 / 15 = 45, which the caller gets back.
  if (fb.upper.y - feedback_lines * feedback_line > kFeedbackTopLimit) {
    fb.lower.y = fb.upper.y - feedback_lines * feedback_line - 10;
  } else {
    fb.lower.y = kFeedbackTopLimit;
    feedback_lines = (fb.upper.y - kFeedbackTopLimit) / feedback_line;
    s.visibleFeedbackLines = feedback_lines;
  }
  winfnt(s.dialogueFont);
  feedscrollbar();

  PixelBox& h = s.splitHandleBox;
  h.upper.y = fb.lower.y - 2;
  h.lower.y = h.upper.y - (dialogue_line + 2);
  // 72 characters back puts the handle left of the azimuth label, which begins 63 characters back.
  h.lower.x = fb.upper.x - kSplitHandleCells * cw;
  h.upper.x = h.lower.x + kSplitHandleWidth;
  draw_box(h, s.interfacePixel[kWhite], kBoxPanel);
  esymbol(h.lower.x + 10, h.upper.y - dialogue_line / 2, 1, 0);
  esymbol(h.lower.x + 20, h.upper.y - dialogue_line / 2, 2, 0);
  winfnt(noted);

  if (s.imageControlOn > 0) tool_button(ToolButton::ImageControl, '-');
  if (s.captureButtonsOn > 0) {
    tool_button(ToolButton::Capture, '-');
    tool_button(ToolButton::Captext, '-');
  }
  if (s.viewButtonsOn > 0) draw_view_controls();
  draw_box(fb, s.interfacePixel[kWhite], kBoxPanel);
  height = fb.upper.y - fb.lower.y;
  width = fb.upper.x - fb.lower.x;
  winfnt(noted);
}

void redrawall() {
  X11InterfaceStateType& s = st();
  const int noted = s.currentFontIndex;
  winfnt(s.feedbackFont);
  const int lines = (s.feedbackBox.upper.y - s.feedbackBox.lower.y) / (s.lineHeight + 1);
  s.visibleFeedbackLines = lines;
  if (lines != s.feedPageLength) {
    // Shifting by the change in page length leaves feedShown - feedPageLength as it was: from 10
    // to 13 lines, feedShown rises by 3.
    s.feedShown += lines - s.feedPageLength;
    s.feedPageLength = lines;
  }
  winfnt(noted);

  XWindowAttributes a{};
  // The new size has to be stored before the layouts run, since dialogbox computes its edges from
  // windowWidth and windowHeight.
  XGetWindowAttributes(s.display, s.window, &a);
  s.windowWidth = a.width;
  s.windowHeight = a.height;
  s.sizeHints.flags = PPosition | PSize;
  s.sizeHints.x = a.x;
  s.sizeHints.y = a.y;
  s.sizeHints.width = a.width;
  s.sizeHints.height = a.height;

  winclear();
  int width = 0;
  int height = 0;
  boxlayout(s.menuWidthChars, s.dialogueLines, width, height);
  if (s.promptShown == 2) {
    dialogbox(s.menuWidthChars, s.visibleFeedbackLines, 2, width, height);
    promptbox("  ", "  ");
  }
  if (s.viewMargins.placed != 0) {
    // Copied, so the margins handed to win3d stay fixed whatever the layout writes to the state.
    const ViewMarginsType m = s.viewMargins;
    int l = 0, r = 0, t = 0, b = 0, w = 0, h = 0;
    win3d(s.menuWidthChars, m.left, m.right, m.top, m.bottom, l, r, t, b, w, h);
  }
  if (s.licenceButtonOn > 0) licencebutton();
  if (s.captureButtonsOn > 0) {
    tool_button(ToolButton::Capture, '-');
    tool_button(ToolButton::Captext, '-');
  }
  if (s.setupButtonOn == 1) setupbutton();
  if (s.feedCount > 0 && s.feedShown > 0) feedredraw();
  // The graphic area as the view layout last placed it (all 0 before any).
  const PixelBox& v = s.viewBox;
  GRSETUP(s.dialogueFont, s.feedbackFont, s.menuFont, v.lower.x, v.upper.x, v.lower.y, v.upper.y,
          v.upper.x - v.lower.x, v.upper.y - v.lower.y, s.visibleFeedbackLines);
  // Drawn last so that nothing painted above covers it.
  if (s.featuresShown >= 0) draw_features_box();
}

void getviewvals(int& right, int& top, int& bottom) {
  const PixelBox& b = st().layoutBox;
  // Pixel y grows downwards, so the lower corner holds the top edge.
  right = b.upper.x;
  top = b.lower.y;
  bottom = b.upper.y;
}

}  // namespace halv
