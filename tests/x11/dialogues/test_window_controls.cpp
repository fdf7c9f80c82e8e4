// The window's standing parts: the feedback store and its box, the dialogue
// area's layout and the whole-window redraw, the event dispatcher with the
// controls it runs (scroll bars, split handle, tool and view buttons, the
// Features box, the mouse help box, the 3-D view's gestures, the network
// editor's menus) and the font options menu.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/run_stores.h"
#include "dialogue/exports.h"
#include "driver.h"
#include "x11/boxes_layout.h"
#include "x11/dialogue_kit.h"
#include "x11/event_dispatch.h"
#include "x11/features_box.h"
#include "x11/feedback_store.h"
#include "x11/fonts_text.h"
#include "x11/mouse_help.h"
#include "x11/tool_buttons.h"
#include "x11/window_redraw.h"

namespace halv {
namespace {

using test::click;
using test::keys;
using test::mid_x;
using test::mid_y;
using test::move;
using test::Pixels;
using test::release;
using test::Script;

XEvent press_at(int x, int y, int button = 1) {
  const X11InterfaceStateType& s = X11InterfaceState;
  XEvent e{};
  e.type = ButtonPress;
  e.xbutton.display = s.display;
  e.xbutton.window = s.window;
  e.xbutton.x = x;
  e.xbutton.y = y;
  e.xbutton.button = static_cast<unsigned>(button);
  return e;
}

XEvent press_in(const PixelBox& b, int button = 1) { return press_at(mid_x(b), mid_y(b), button); }

int dispatch(XEvent e) { return eventdispatch(e); }

// Waits, as a dialogue does, for the next mouse press and hands it to the
// dispatcher (for drags, whose button the server must see held).
int dispatch_next_press() {
  XEvent e{};
  do {
    wait_event(e);
  } while (e.type != ButtonPress);
  return eventdispatch(e);
}

class WindowControls : public test::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    open_laid_out();
  }
  // The feedback box made 20 lines high.
  void twenty_lines() {
    int lines = 20;
    int w = 0, h = 0;
    dialogbox(st().menuWidthChars, lines, 2, w, h);
    feedscroll(1, 20, 0);
  }
  void append(int n, const std::string& prefix = "line ") {
    for (int i = 1; i <= n; ++i) {
      feedappend(pad(prefix + std::to_string(i), kFeedbackStoreWidth), 0, kFeedbackStoreWidth);
    }
  }
  // The page length the dialogue routines were last told (GRSETUP), set to a
  // mark first to see whether the window was redrawn.
  void mark_redraw() { TerminalMode.page_length = -7; }
  bool redrawn() const { return TerminalMode.page_length != -7; }
};

// ---------------------------------------------------------------- feedback

TEST_F(WindowControls, FeedbackStoreKeepsTheNewest499Lines) {
  feedappend("x", 0, 1);
  EXPECT_EQ(st().feedCount, 0);
  append(500);
  EXPECT_EQ(st().feedCount, 499);
  EXPECT_EQ(st().feedLast, 499);
  EXPECT_EQ(trim_right(st().feedLines[1]), "line 2");
  EXPECT_EQ(trim_right(st().feedLines[499]), "line 500");
  EXPECT_EQ(st().feedLines[499].size(), 144u);
}

// Newest line at the bottom of the box; a long line is cut to the box; the
// thumb fills the track while everything fits and rises as the view pages
// back.
TEST_F(WindowControls, FeedbackBoxDrawsTheNewestLinesAndItsScrollBar) {
  twenty_lines();
  const PixelBox fb = st().feedbackBox;
  const Pixels before;
  feedscroll(1, 20, 0);
  append(3);
  feedappend(std::string(144, 'W'), 0, 144);
  const int lh = line_height(st().feedbackFont);
  const Pixels now;
  EXPECT_TRUE(now.any_of(st().interfacePixel[kBlack], fb.lower.x + 5, fb.lower.y + 2,
                         fb.lower.x + 60, fb.lower.y + lh + 2));
  EXPECT_EQ(now.differing(before, fb.upper.x - 9, fb.lower.y + 1, fb.upper.x + 20, fb.upper.y - 1),
            0);
  const int h = fb.upper.y - fb.lower.y - 1;
  EXPECT_EQ(st().scrollThumb.upper.y - st().scrollThumb.lower.y, h);

  append(96);
  EXPECT_EQ(st().feedCount, 100);
  st().feedLast = 40;
  feedredraw();
  EXPECT_EQ(st().feedPageLength, 20);
  EXPECT_EQ(st().scrollThumb.upper.y, fb.upper.y - 60 * h / 100 - 1);
  EXPECT_EQ(st().scrollThumb.upper.y - st().scrollThumb.lower.y, 20 * h / 100);
}

TEST_F(WindowControls, HelpStoreAndPromptBox) {
  std::vector<std::string> lines = {std::string(71, 'a') + "z", "second"};
  helpstore(lines, 0, 9);
  EXPECT_EQ(st().helpCount, 0);
  EXPECT_EQ(st().helpWidth, 9);
  EXPECT_EQ(st().helpLines[0], std::string(72, ' '));
  helpstore(lines, 2, 72);
  EXPECT_EQ(st().helpLines[0].back(), 'z');
  EXPECT_EQ(st().helpLines[1], pad("second", 72));
  // The store holds 60 lines; a longer count is taken as 60.
  const std::vector<std::string> many(61, "line");
  helpstore(many, 61, 4);
  EXPECT_EQ(st().helpCount, 60);

  promptbox("First line", "Second line");
  const PixelBox d = st().dialogueBox;
  EXPECT_TRUE(Pixels().any_of(st().interfacePixel[kBlack], d.lower.x + 2, d.lower.y + 1,
                              d.upper.x - 1, d.upper.y - 1));
  promptbox("  ", "  ");
  EXPECT_FALSE(Pixels().any_of(st().interfacePixel[kBlack], d.lower.x + 1, d.lower.y + 1,
                               d.upper.x - 1, d.upper.y - 1));
  const int lh = line_height(st().dialogueFont);
  EXPECT_EQ(d.lower.y, st().windowHeight - 2 * lh - 11);
  EXPECT_EQ(d.upper.x, st().windowWidth - 2);
}

// ------------------------------------------------------ layout and redraw

class BareWindow : public test::DialogueTest {};

TEST_F(BareWindow, LowWindowLowersTheFeedbackLines) {
  open_window(695, 200);
  int right = -1, top = -1, bottom = -1;
  getviewvals(right, top, bottom);
  EXPECT_EQ(right + top + bottom, 0);  // nothing laid out yet
  int w = 0, h = 0;
  boxlayout(24, 2, w, h);
  int lines = 30;
  dialogbox(24, lines, 2, w, h);
  const int lh = line_height(st().feedbackFont) + 1;
  EXPECT_EQ(st().feedbackBox.lower.y, 50);
  EXPECT_EQ(lines, (st().feedbackBox.upper.y - 50) / lh);
  EXPECT_EQ(st().visibleFeedbackLines, lines);
  EXPECT_EQ(h, st().feedbackBox.upper.y - 50);
  EXPECT_EQ(st().dialogboxDone, 1);

  // Without a 3-D view placed the redraw places none; the capture buttons
  // are drawn again and stay on.
  capturebuttons(1);
  st().captureButtonBox = {};
  redrawall();
  EXPECT_EQ(st().graphicBox.upper.x, 0);
  EXPECT_EQ(st().captureButtonsOn, 1);
  EXPECT_NE(st().captureButtonBox.upper.x, 0);
  EXPECT_EQ(GraphicViewport.width, 0);
  EXPECT_EQ(TerminalMode.page_length, st().visibleFeedbackLines);
  EXPECT_EQ(FontIndices.menu, st().menuFont);
}

TEST_F(WindowControls, RedrawHandsTheLayoutToTheDialogue) {
  mark_redraw();
  EXPECT_EQ(dispatch(XEvent{.xvisibility = {VisibilityNotify, 0, False, st().display, st().window,
                                            VisibilityPartiallyObscured}}),
            kNothingOfNote);
  EXPECT_FALSE(redrawn());
  EXPECT_EQ(dispatch(XEvent{.xvisibility = {VisibilityNotify, 0, False, st().display, st().window,
                                            VisibilityUnobscured}}),
            kNothingOfNote);
  EXPECT_TRUE(redrawn());
  const PixelBox& v = st().viewBox;
  EXPECT_EQ(GraphicViewport.left_x, v.lower.x);
  EXPECT_EQ(GraphicViewport.bottom_y, v.upper.y);
  EXPECT_EQ(GraphicViewport.height, v.upper.y - v.lower.y);
  EXPECT_EQ(TerminalMode.page_length, st().visibleFeedbackLines);
  EXPECT_EQ(FontIndices.dialogue, st().dialogueFont);
}

// ------------------------------------------------------------ scrolling

TEST_F(WindowControls, ScrollTrackPagesTheFeedback) {
  twenty_lines();
  append(100);
  struct Case {
    int last;
    bool below;
    int expected;
  };
  for (const Case& c : {Case{40, true, 59}, Case{25, false, 20}, Case{100, false, 81}}) {
    st().feedLast = c.last;
    feedredraw();
    const PixelBox t = st().scrollThumb;
    const int y = c.below ? t.upper.y + 2 : t.lower.y - 2;
    EXPECT_EQ(dispatch(press_at(t.lower.x + 3, y)), kScrolled) << c.last;
    EXPECT_EQ(st().feedLast, c.expected) << c.last;
  }
}

TEST_F(WindowControls, DraggingTheThumbMovesTheFeedback) {
  twenty_lines();
  append(100);
  st().feedLast = 80;
  feedredraw();
  const PixelBox t = st().scrollThumb;
  const int x = t.lower.x + 3;
  const int y = t.lower.y + 3;
  const int h = st().feedbackBox.upper.y - st().feedbackBox.lower.y - 2;
  int result = -1;
  test::drive({test::press(x, y, 1), move(x, y - 30), release(1)},
              [&] { result = dispatch_next_press(); });
  EXPECT_EQ(result, kScrolled);
  EXPECT_EQ(st().feedLast, 80 - 30 * 100 / h);
}

// After a drag of the split handle the feedback box's top is where the
// pointer left it; the redraw keeps it while no prompt has been shown.
TEST_F(WindowControls, SplitHandleMovesTheFeedbackBoxTop) {
  st().promptShown = 0;
  const PixelBox handle = st().splitHandleBox;
  const int x = mid_x(handle);
  const int y = mid_y(handle);
  int result = -1;
  test::drive({test::press(x, y, 1), move(x, y - 40), release(1)},
              [&] { result = dispatch_next_press(); });
  EXPECT_EQ(result, kScrolled);
  EXPECT_EQ(st().feedbackBox.lower.y, y - 40);
  const int lines = (st().feedbackBox.upper.y - (y - 40)) / (line_height(st().feedbackFont) + 1);
  EXPECT_EQ(st().visibleFeedbackLines, lines);
  EXPECT_EQ(st().feedPageLength, lines);
}

// ----------------------------------------------------------- the buttons

TEST_F(WindowControls, ButtonsRunTheirActions) {
  capturebuttons(1);
  imagecontrol(1);
  viewbuttons(1);
  licencebutton();
  struct Case {
    const char* name;
    PixelBox box;
    int result;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"capture", st().captureButtonBox, kCaptureRan, {"EXPORTIMG"}},
      {"text capture", st().captextButtonBox, kCaptureRan, {"EXPORTTXT"}},
      {"image control", st().wireButtonBox, kNothingOfNote, {"IMGBTNPICK 1"}},
      {"licence", st().licenceButtonBox, kNothingOfNote, {"showlicense"}},
      {"aziplus", st().aziplusBox, kNothingOfNote, {"VIEWAZIHOOK -10 0"}},
      {"aziminus", st().aziminusBox, kNothingOfNote, {"VIEWAZIHOOK 10 0"}},
      {"elevplus", st().elevplusBox, kNothingOfNote, {"VIEWELEVHOOK 5 0"}},
      {"elevminus", st().elevminusBox, kNothingOfNote, {"VIEWELEVHOOK -5 0"}},
      {"azimuth label", st().aziLabelBox, kNothingOfNote, {}},
  };
  for (const Case& c : cases) {
    test::calls().clear();
    EXPECT_EQ(dispatch(press_in(c.box)), c.result) << c.name;
    EXPECT_EQ(test::calls(), c.calls) << c.name;
  }
  // Both capture buttons show "capture"; the lower one stands on the
  // graphic area's bottom.
  EXPECT_EQ(st().captextButtonBox.upper.y, st().layoutBox.upper.y - 2);
  EXPECT_EQ(st().captureButtonBox.upper.y, st().feedbackBox.lower.y - 2);
}

TEST_F(WindowControls, SwitchesDrawTheirButtonsOnlyWhenOff) {
  const auto ink = [&] {
    const int x = st().buttonX.captureX;
    const int y = st().feedbackBox.lower.y;
    return Pixels().any_of(st().interfacePixel[kBlack], x + 3, y - 10, x + 40, y - 4);
  };
  struct Case {
    int before;
    int on;
    bool drawn;
  };
  for (const Case& c : {Case{0, 0, true}, Case{0, -1, false}, Case{1, 1, false}}) {
    redrawall();
    st().captureButtonsOn = 0;
    redrawall();
    st().captureButtonsOn = c.before;
    capturebuttons(c.on);
    EXPECT_EQ(ink(), c.drawn) << c.before << " " << c.on;
    EXPECT_EQ(st().captureButtonsOn, c.on);
  }
}

TEST_F(WindowControls, LabelWiderThanItsCellsWidensTheButton) {
  int bottom = 300;
  int left = 100;
  toolbutton("WWWWWW", 6, 3, 1, 4, bottom, left, "-wide", '-');
  winfnt(4);
  const int expected = (3 - 6) * st().charWidth + text_advance("WWWWWW");
  winfnt(1);
  ASSERT_GT(expected, 3 * char_width(4));
  // The box of an unnamed button is not kept; its frame shows its width.
  const Pixels now;
  EXPECT_EQ(now.at(100 + expected, 298), st().foregroundPixel);
  EXPECT_EQ(st().currentFontIndex, 1);
}

// The font options menu behind the setup button.
TEST_F(WindowControls, FontOptionsMenu) {
  setupbutton();
  const int lh = line_height(5);
  struct Case {
    const char* name;
    int entry;
    int menu, feedback, dialogue;  // fonts before
    int menu_after, feedback_after, dialogue_after;
    bool redraw;
  };
  const Case cases[] = {
      {"menu smaller", 0, 5, 0, 4, 4, 0, 4, true},
      {"menu larger at the largest", 1, 3, 0, 4, 3, 0, 4, false},
      {"text feedback larger at the largest", 3, 5, 3, 4, 5, 3, 4, true},
      {"dialogs larger", 5, 5, 0, 4, 5, 0, 5, true},
      {"reset keeps a smallest menu font", 6, 4, 2, 6, 4, 1, 4, true},
      {"dismiss", 7, 5, 0, 4, 5, 0, 4, false},
  };
  for (const Case& c : cases) {
    st().menuFont = c.menu;
    st().feedbackFont = c.feedback;
    st().dialogueFont = c.dialogue;
    mark_redraw();
    // The button and the list move with the layout's fonts.
    const PixelBox setup = st().setupButtonBox;
    const PixelBox fb = st().feedbackBox;
    const int y = std::max(st().graphicBox.upper.y - 25, 200);
    const int top = y - 9 * (lh + 2) - lh - 13 + lh + 8;
    const int pitch = (y - 5 - top - 3) / 8;
    const int x = (fb.lower.x + fb.upper.x) / 2 + 30;
    test::drive({click(x, top + 5 + c.entry * pitch + pitch / 2)},
                [&] { EXPECT_EQ(dispatch(press_in(setup)), kNothingOfNote); });
    settle();
    EXPECT_EQ(st().menuFont, c.menu_after) << c.name;
    EXPECT_EQ(st().feedbackFont, c.feedback_after) << c.name;
    EXPECT_EQ(st().dialogueFont, c.dialogue_after) << c.name;
    EXPECT_EQ(redrawn(), c.redraw) << c.name;
  }
}

// ---------------------------------------------- Features and mouse help

TEST_F(WindowControls, FeaturesBoxItems) {
  std::array<int, kFeatureFlags> flags{};
  flags[2] = 1;  // fluid flow
  flags[7] = 1;  // enhanced fabric
  featuresbox(0, flags);
  const auto item = [&](int k) { return st().featureBoxes[k]; };
  EXPECT_EQ(dispatch(press_in(item(5))), kNothingOfNote);
  EXPECT_EQ(test::calls(), std::vector<std::string>{"CATPOPUP n"});
  // A greyed item and "Enhanced fabric" leave the press to the view area.
  test::calls().clear();
  EXPECT_EQ(dispatch(press_in(item(1))), kViewAreaPress);
  EXPECT_EQ(dispatch(press_in(item(7))), kViewAreaPress);
  EXPECT_TRUE(test::calls().empty());

  // Shown with -1 it is not drawn again by the next redraw.
  const PixelBox b = item(1);
  EXPECT_TRUE(Pixels().any_of(st().foregroundPixel, b.lower.x, b.lower.y, b.upper.x, b.upper.y));
  featuresbox(-1, flags);
  redrawall();
  EXPECT_FALSE(
      Pixels().any_of(st().interfacePixel[kBlack], b.lower.x, b.lower.y, b.upper.x, b.upper.y));
}

TEST_F(WindowControls, MouseHelpShowsAButtonsTextWhileHeld) {
  mousehelp("turn", "middle texts", "pan");
  const PixelBox box = st().mouseHelpBox;
  const int cw = char_width(st().dialogueFont);
  const int lh = line_height(st().dialogueFont);
  const int strip_left = box.upper.x - 2 - 10 * cw;
  const auto strip_ink = [&](int x0) {
    return Pixels().any_of(st().interfacePixel[kBlack], x0, box.lower.y - lh - 5, box.upper.x - 3,
                           box.lower.y - 5);
  };
  bool held = false;
  bool left_of_start = false;
  int result = -1;
  test::drive({test::press(mid_x(box), mid_y(box), 2), test::check([&] {
                 held = strip_ink(strip_left + 1);
                 // Twelve characters centred on ten start a character early.
                 left_of_start =
                     Pixels().any_of(st().interfacePixel[kBlack], strip_left - cw + 3,
                                     box.lower.y - lh - 5, strip_left + 2, box.lower.y - 5);
               }),
               release(2)},
              [&] { result = dispatch_next_press(); });
  EXPECT_EQ(result, kNothingOfNote);
  EXPECT_TRUE(held);
  EXPECT_TRUE(left_of_start);
  EXPECT_FALSE(strip_ink(strip_left + 1));

  // Hidden, the box handles no press (which would wait for the release).
  mousehelphide();
  EXPECT_EQ(dispatch(press_in(box, 2)), kNothingOfNote);
}

// ------------------------------------------------------- the 3-D view

TEST_F(WindowControls, ViewAreaGestures) {
  const PixelBox v = st().viewBox;
  const int x = v.lower.x + 100;
  const int y = v.lower.y + 100;
  EXPECT_EQ(dispatch(press_at(x, y, 3)), kViewAreaPress);  // view buttons off
  EXPECT_TRUE(test::calls().empty());
  viewbuttons(1);
  struct Case {
    const char* name;
    int button;
    Script script;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"turn",
       1,
       {move(x + 25, y), move(x + 30, y + 15), release(1)},
       {"VIEWAZIHOOK 25 1", "VIEWELEVHOOK 15 1", "VIEWAZIHOOK 0 0"}},
      {"pan",
       3,
       {move(x + 5, y - 12), move(x + 8, y - 14), release(3)},
       {"VIEWPANHOOK 5 -12", "VIEWPANHOOK 0 0"}},
      {"middle", 2, {release(2)}, {"VIEWBTN2HOOK"}},
      {"wheel up", 4, {release(4)}, {"VIEWZOOMHOOK 1"}},
      {"wheel down", 5, {release(5)}, {"VIEWZOOMHOOK 2"}},
  };
  for (const Case& c : cases) {
    test::calls().clear();
    int result = -1;
    Script script = {test::press(x, y, c.button)};
    script.insert(script.end(), c.script.begin(), c.script.end());
    test::drive(script, [&] { result = dispatch_next_press(); });
    settle();
    EXPECT_EQ(result, kViewAreaPress) << c.name;
    EXPECT_EQ(test::calls(), c.calls) << c.name;
  }
}

// In network mode a middle press on empty space shows the "Display control"
// list; its fifth entry switches the grid off, and then on again.
TEST_F(WindowControls, NetworkDisplayControlMenu) {
  setnetmode(1);
  const PixelBox v = st().viewBox;
  const int x = v.lower.x + 60;
  const int y = v.upper.y - 10;
  winfnt(5);
  const int lh = st().lineHeight;
  winfnt(1);
  const int top = y - 8 * (lh + 2) - lh - 13 + lh + 8;
  const int pitch = (y - 5 - top - 3) / 7;
  for (int shown : {0, 1}) {
    term.clear_output();
    int result = -1;
    test::drive({click(x + 30, top + 5 + 4 * pitch + pitch / 2)},
                [&] { result = dispatch(press_at(x, y, 2)); });
    settle();
    EXPECT_EQ(result, kViewAreaPress);
    EXPECT_EQ(st().gridShown, shown);
    EXPECT_NE(term.output().find("NWKSLCTC"), std::string::npos);
    EXPECT_NE(term.errors().find(" menu: display grid 0 snap 0 \n"), std::string::npos);
    // GRIDUPDT's line: zoom, grid step, grid toggle, snap toggle, pan mode.
    const std::string out = term.output();
    const auto at = out.find(" GRIDUPDT");
    ASSERT_NE(at, std::string::npos) << out;
    std::istringstream line(out.substr(at, out.find('\n', at) - at));
    std::vector<std::string> words;
    for (std::string w; line >> w;) words.push_back(w);
    ASSERT_GE(words.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(words.begin() + 1, words.begin() + 6),
              (std::vector<std::string>{"0", "0", shown == 0 ? "-1" : "1", "0", "0"}));
  }
}

}  // namespace
}  // namespace halv
