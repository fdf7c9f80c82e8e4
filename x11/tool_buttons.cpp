/*
 * Draws the standing tool buttons, runs their actions and offers the font menu. tool_button turns
 * a ToolButton into a label, a name and a position; toolbutton sizes the button, keeps its box in
 * the shared state under that name and draws it flat or pressed. A pressed button passes its name
 * to run_action, which may open font_options_menu, and that changes the font numbers in the state
 * and repaints the window. The functions that switch buttons on draw them and note the setting in
 * the same state.
 */
#include "x11/tool_buttons.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/waits.h"
#include "x11/boxes_layout.h"
#include "x11/callbacks.h"
#include "x11/dialogue_kit.h"
#include "x11/fonts_text.h"
#include "x11/popup_list.h"
#include "x11/view_buttons.h"
#include "x11/window_redraw.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr int kPressWait = 200;  // milliseconds

X11InterfaceStateType& st() { return X11InterfaceState; }

// The names a tool button's box is kept under, in the order they are
// compared (on the name's first characters).
struct NamedBox {
  std::string_view name;
  // A pointer to a member, so that one constant table can refer to boxes inside the state;
  // toolbutton applies it to store the box.
  PixelBox X11InterfaceStateType::*box;
};
// No name here begins with another, so the order does not affect the match. A longer name starting
// with one of these would have to stand before it: "aziplus", for example, matches "azi".
constexpr std::array<NamedBox, 7> kNamedBoxes = {{
    {"wire", &X11InterfaceStateType::wireButtonBox},
    {"azi", &X11InterfaceStateType::aziLabelBox},
    {"elev", &X11InterfaceStateType::elevLabelBox},
    {"capture", &X11InterfaceStateType::captureButtonBox},
    {"captext", &X11InterfaceStateType::captextButtonBox},
    {"setup", &X11InterfaceStateType::setupButtonBox},
    {"copyright", &X11InterfaceStateType::licenceButtonBox},
}};

// Returns a pointer into the constant table, or null when no entry fits.
const NamedBox* named_box(std::string_view name) {
  for (const NamedBox& n : kNamedBoxes) {
    if (name.starts_with(n.name)) return &n;
  }
  return nullptr;
}

void font_options_menu();

// The action of a pressed button, by its name.
void run_action(std::string_view name) {
  X11InterfaceStateType& s = st();
  const NamedBox* n = named_box(name);
  // The actions compare the table's name, not the caller's, so a name with trailing characters
  // still finds its action. An unknown name gives an empty string and falls through to the '-'
  // test.
  const std::string_view kept = n != nullptr ? n->name : std::string_view{};
  if (kept == "wire") {
    waitms(kPressWait);
    IMGBTNPICK(s.imageControlOn);
  } else if (kept == "azi" || kept == "elev") {
    waitms(kPressWait);
  } else if (kept == "capture") {
    EXPORTIMG();
  } else if (kept == "captext") {
    EXPORTTXT();
  } else if (kept == "setup") {
    font_options_menu();
  } else if (kept == "copyright") {
    showlicense();
  } else if (name.starts_with('-')) {
    waitms(kPressWait);
  }
}

// The standing buttons: label, its length, width in characters, name.
struct StandingButton {
  std::string_view label;
  int length;
  int width;
  std::string_view name;
};
// Indexed by the value of ToolButton, so the rows must keep the order of its enumerators. The
// length counts trailing blanks, as in "fonts  " with 7, and the width adds two cells.
constexpr std::array<StandingButton, 7> kStandingButtons = {{
    {"image control", 13, 15, "wire"},
    {"capture", 7, 9, "capture"},
    {"capture", 7, 9, "captext"},
    {"azimuth", 7, 9, "azi"},
    {"elevation", 9, 11, "elev"},
    {"licence", 7, 9, "copyright"},
    {"fonts  ", 7, 9, "setup"},
}};

// One font a step smaller or larger within its family (0 to 3 monospaced,
// 4 to 7 proportional); false at the end of the family.
bool step_font(int& font, int step) {
  // Keeps a step inside its family: font 3 cannot grow into 4, nor font 4 shrink into 3. On false
  // the font is left unchanged.
  const int family_start = font < 4 ? 0 : 4;
  const int next = font + step;
  if (font < 0 || font >= kLibraryFonts || next < family_start || next > family_start + 3) {
    return false;
  }
  font = next;
  return true;
}

void recount_feedback_lines() {
  X11InterfaceStateType& s = st();
  // A partial line is not counted: 120 pixels with a line height of 13 give 120 / 14 = 8. The line
  // height is that of the current font, so a changed feedback font must be made current first.
  s.visibleFeedbackLines = (s.feedbackBox.upper.y - s.feedbackBox.lower.y) / (s.lineHeight + 1);
}

// The font a reset puts back, when the font can be made smaller (for the
// menu font) or larger (for the others) within its family.
void reset_font(int& font, int default_font, int step) {
  // The trial step works on a copy, so the font itself changes only through the reset.
  int probe = font;
  if (step_font(probe, step)) font = default_font;
}

void font_options_menu() {
  X11InterfaceStateType& s = st();
  // The switch below goes by position in this list, so entries and case numbers must change
  // together.
  static const std::array<std::string, 8> kEntries = {
      "menu       : smaller    ", "               : larger ", "text feedback: smaller  ",
      "               : larger ", "dialogs   : smaller     ", "              : larger  ",
      "reset to defaults       ", "dismiss                 "};
  int x = (s.feedbackBox.lower.x + s.feedbackBox.upper.x) / 2;
  // The list extends upwards from y, so the minimum of 200 keeps room above it in a low window.
  int y = std::max(s.graphicBox.upper.y - 25, 200);
  // Stays -1 if nothing is picked and then reaches the default case, as "dismiss" (7) does.
  int pick = -1;
  popuplist("font options", kEntries, x, y, pick);
  switch (pick) {
    case 0:
    case 1:
      if (step_font(s.menuFont, pick == 0 ? -1 : 1)) redrawall();
      break;
    case 2:
    case 3:
      // Makes the new font current before the lines are counted with its height.
      if (step_font(s.feedbackFont, pick == 2 ? -1 : 1)) winfnt(s.feedbackFont);
      recount_feedback_lines();
      redrawall();
      break;
    case 4:
    case 5:
      if (step_font(s.dialogueFont, pick == 4 ? -1 : 1)) redrawall();
      break;
    case 6: {
      reset_font(s.menuFont, s.defaultMenuFont, -1);
      // Noted so that the font is loaded again only if the reset changed it.
      const int feedback = s.feedbackFont;
      reset_font(s.feedbackFont, s.defaultFeedbackFont, 1);
      if (s.feedbackFont != feedback) winfnt(s.feedbackFont);
      recount_feedback_lines();
      reset_font(s.dialogueFont, s.defaultDialogueFont, 1);
      redrawall();
      break;
    }
    default:
      break;
  }
}

}  // namespace

void toolbutton(std::string_view label, int label_length, int width, int restore_font,
                int button_font, int& bottom, int& left, std::string_view name, char look) {
  X11InterfaceStateType& s = st();
  if (s.currentFontIndex != button_font) winfnt(button_font);
  const std::string_view text = first_chars(label, label_length);
  const int advance = text_advance(text);
  const int cw = s.charWidth;
  // The measured width plus the spare cells, for a font whose characters are wider than the cell.
  // A label of 7 in a width of 9 with cells of 7 and an advance of 52 needs 66 pixels, more than
  // the 63 of the cells, so the box is 66 wide.
  const int needed = advance > 0 ? (width - label_length) * cw + advance : 0;
  const PixelBox box =
      make_box(left, bottom - s.lineHeight - 3, left + std::max(width * cw, needed), bottom - 2);
  // Stored for either look, so the state has the position of the latest drawing; a name without an
  // entry is not kept.
  if (const NamedBox* n = named_box(name)) s.*(n->box) = box;
  if (look == '-') {
    draw_box(box, s.interfacePixel[kWhite], kBoxPanel);
    draw_label(box.lower.x + 3, bottom - 4, text);
  } else if (look == '!') {
    draw_box(box, s.interfacePixel[kGrey64], kBoxPressed);
    draw_label(box.lower.x + 3, bottom - 4, text);
    // Sends the pressed look to the screen before the action, which may take long or wait for the
    // user.
    XFlush(s.display);
    // The action runs in the caller's font. The button font is needed again afterwards to draw the
    // label flat.
    winfnt(restore_font);
    run_action(name);
    winfnt(button_font);
    draw_box(box, s.interfacePixel[kWhite], kBoxPanel);
    draw_label(box.lower.x + 3, bottom - 5, text);
  }
  XFlush(s.display);
  if (s.currentFontIndex != restore_font) winfnt(restore_font);
}

void tool_button(ToolButton button, char look) {
  X11InterfaceStateType& s = st();
  const StandingButton& b = kStandingButtons[static_cast<std::size_t>(button)];
  const ButtonPositionsType& x = s.buttonX;
  int left = 0;
  // The row above the feedback box is the usual place; three of the cases below set another
  // bottom.
  int bottom = s.feedbackBox.lower.y;
  switch (button) {
    case ToolButton::ImageControl:
      left = x.imageControlX;
      break;
    case ToolButton::Capture:
      left = x.captureX;
      break;
    case ToolButton::Captext:
      left = x.captextX;
      bottom = s.layoutBox.upper.y;
      break;
    case ToolButton::AzimuthLabel:
      left = x.azimuthLabelX;
      break;
    case ToolButton::ElevationLabel:
      left = x.elevationLabelX;
      break;
    case ToolButton::Licence:
      left = x.licenceX;
      bottom = x.licenceY;
      break;
    case ToolButton::Setup:
      left = x.setupX;
      bottom = x.setupY;
      break;
  }
  toolbutton(b.label, b.length, b.width, s.currentFontIndex, s.buttonFont, bottom, left, b.name,
             look);
}

void draw_view_controls() {
  X11InterfaceStateType& s = st();
  const auto view = [&s](int left, std::string_view name) {
    int bottom = s.feedbackBox.lower.y;
    viewbutton(kViewButtonChars, s.currentFontIndex, s.buttonFont, bottom, left, name, '-');
  };
  view(s.buttonX.aziplusX, "aziplus");
  view(s.buttonX.aziminusX, "aziminus");
  tool_button(ToolButton::AzimuthLabel, '-');
  view(s.buttonX.elevplusX, "elevplus");
  view(s.buttonX.elevminusX, "elevminus");
  tool_button(ToolButton::ElevationLabel, '-');
}

void capturebuttons(int on) {
  X11InterfaceStateType& s = st();
  // Draws on the change from 0, so switching on buttons that are already on does not draw them
  // again. A negative value is noted without drawing.
  if (s.captureButtonsOn == 0 && on >= 0) {
    tool_button(ToolButton::Capture, '-');
    tool_button(ToolButton::Captext, '-');
  }
  s.captureButtonsOn = on;
}

void imagecontrol(int on) {
  X11InterfaceStateType& s = st();
  if (s.imageControlOn == 0 && on >= 0) tool_button(ToolButton::ImageControl, '-');
  s.imageControlOn = on;
}

namespace {

// The dialogue font's character width; the current font stays as it is.
int dialogue_char_width() {
  FontScope font(st().dialogueFont);
  // The width is copied out before the scope ends and puts the previous font back.
  return st().charWidth;
}

}  // namespace

void viewbuttons(int on) {
  X11InterfaceStateType& s = st();
  if (s.viewButtonsOn == 0 && on >= 0) {
    // Places the row first, because draw_view_controls takes its positions from buttonX.
    place_row_buttons(dialogue_char_width(), true);
    draw_view_controls();
  }
  s.viewButtonsOn = on;
}

void licencebutton() {
  X11InterfaceStateType& s = st();
  s.licenceButtonOn = 1;
  const int cw = dialogue_char_width();
  // Ten cells and 3 pixels from the right edge: 727 in a window of 800 with cells of 7.
  s.buttonX.licenceX = s.windowWidth - (10 * cw + 3);
  s.buttonX.licenceY = s.promptShown != 0 ? s.dialogueBox.lower.y - 6 : s.windowHeight - 16;
  tool_button(ToolButton::Licence, '-');
}

void setupbutton() {
  X11InterfaceStateType& s = st();
  s.setupButtonOn = 1;
  const int cw = dialogue_char_width();
  s.buttonX.setupX = s.windowWidth - (10 * cw + 3);
  // 18 pixels above the licence button in both cases, so the two stand one over the other with the
  // same left edge.
  s.buttonX.setupY = s.promptShown != 0 ? s.dialogueBox.lower.y - 24 : s.windowHeight - 34;
  tool_button(ToolButton::Setup, '-');
}

}  // namespace halv
