// What the dialogue routines do only in the graphic mode's window: the
// window SETTERM opens, feedback in its feedback box, messages on its prompt
// lines and in continue boxes with their fonts, presses outside a menu, the
// pick list's window menu, the buttons of the ask boxes, the pieces of a
// long text, the image-control pop-up and the graphic box's redraw.
#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include <functional>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "dialogue/ask_file.h"
#include "dialogue/ask_number.h"
#include "dialogue/ask_text.h"
#include "dialogue/exports.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/pick_lists.h"
#include "dialogue/terminal_mode.h"
#include "dialogue/view_options.h"
#include "driver.h"
#include "x11/boxes_layout.h"
#include "x11/window_redraw.h"

// The image-control button's call-back itself (the test program's link
// routes the library's calls of it to the driver).
extern "C" void __real__ZN4halv10IMGBTNPICKEi(int zones);

namespace halv {
namespace {

using test::check;
using test::click;
using test::click_on;
using test::keys;
using test::Pixels;
using test::Script;
using test::shown;
using test::type;

class WindowDialogues : public test::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    open_graphic_mode(640, 480);
    term.clear_output();
    shown().clear();
  }
};

TEST_F(WindowDialogues, SettermOpensAndLaysOutTheWindow) {
  char* name = nullptr;
  XFetchName(st().display, st().window, &name);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "morphel");
  XFree(name);
  EXPECT_EQ(st().windowWidth, 640);
  EXPECT_EQ(st().windowHeight, 480);
  EXPECT_EQ(st().menuWidthChars, 24);
  // The dialogues took the window's fonts and its feedback box as their page.
  EXPECT_EQ(FontIndices.dialogue, st().dialogueFont);
  EXPECT_EQ(FontIndices.feedback, st().feedbackFont);
  EXPECT_EQ(FontIndices.menu, st().menuFont);
  EXPECT_EQ(TerminalMode.page_length, st().visibleFeedbackLines);
  EXPECT_GT(TerminalMode.page_length, 1);
  EXPECT_EQ(TerminalMode.lines_left, 1);
}

TEST_F(WindowDialogues, FeedbackGoesToTheFeedbackBoxAndFileLinesKeepTheirWidth) {
  edisp(TerminalChannels.output, "a line for the box   ");
  edisp(TerminalChannels.output, std::string(150, 'x'));
  EXPECT_EQ(term.output(), "");
  ASSERT_EQ(st().feedCount, 2);
  EXPECT_EQ(st().feedLines[1], pad("a line for the box", 144));
  EXPECT_EQ(st().feedLines[2], std::string(144, 'x'));
  EXPECT_EQ(FeedbackHistory.line[FeedbackHistory.count], std::string(144, 'x'));
  // The whole box is shown: the page is counted down no further than 1.
  EXPECT_EQ(st().feedShown, TerminalMode.page_length - 1);
  EXPECT_EQ(TerminalMode.lines_left, 1);

  ASSERT_EQ(open_unit(30, tmp.file("lines.txt"), {}), 0);
  edisp(30, "trimmed   ");
  edispxtr(30, "whole   ");
  close_unit(30);
  EXPECT_EQ(test::read_file(tmp.file("lines.txt")), "trimmed\nwhole   \n");
}

// Messages show their texts on the prompt lines, warnings in a continue
// box, in the proportional twin of the dialogue font; a fatal message is
// written on the terminal and ends the program.
TEST_F(WindowDialogues, MessagesUseThePromptLinesAndTheContinueBox) {
  FontIndices.dialogue = 1;
  USRMSG("First text", "second text", "-");
  USRMSG("Question", "asked?", "?");
  USRMSG("Odd", " ", "x");
  LUSRMSG("Odd", " ", "x");
  int font_in_box = -1;
  test::drive({check([&] { font_in_box = st().dialogueFont; }), keys({"Return"})},
              [] { USRMSG("Something is odd.", "Look again.", "w"); });
  settle();
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "promptbox First text|second text",
                         "promptbox Question|asked?",
                         "promptbox | Incorrect syntax in USRMSG!",
                         "promptbox | Incorrect syntax in USRMSG.",
                         "continuebox Something is odd.|Look again.|continue",
                         "promptbox |",
                     }));
  EXPECT_EQ(font_in_box, 5);
  EXPECT_EQ(FontIndices.dialogue, 1);
  EXPECT_EQ(st().dialogueFont, 1);
  EXPECT_EQ(term.output(), "");

  HALV_EXPECT_STOP(USRMSG("Broken file", " ", "F"), kFailureStatus);
  EXPECT_EQ(term.output(), " Fatal error: Broken file\n \n");
}

TEST_F(WindowDialogues, PressOutsideAMenuComesBackAsANegativePick) {
  const std::vector<std::string> items = {"a first", "b second"};
  int pick = -1;
  test::drive({click(100, 120)}, [&] { EMENU("Menu", items, 2, pick); });
  settle();
  EXPECT_EQ(pick, -(100 * 10000 + 120));
  pick = -2;
  test::drive({keys({"Return"})}, [&] { EMENU("Menu", items, 2, pick); });
  EXPECT_EQ(pick, 0);
  pick = 2;
  test::drive({keys({"Return"})}, [&] { EMENU("Menu", items, 2, pick); });
  EXPECT_EQ(pick, 2);
}

// The window's pick list has no index pick: its line is blank, and picking
// it asks again.
TEST_F(WindowDialogues, PickListInTheWindowHasNoIndexPick) {
  const std::vector<std::string> items = {"north", "south"};
  std::vector<std::string> entries;
  int picks = 1;
  std::vector<int> picked(2, 0);
  int status = 0;
  test::drive({check([&] {
                 for (int i = 1; i <= st().menuItemCount; ++i) {
                   entries.push_back(std::string(trim_right(st().menuItems[i])));
                 }
               }),
               keys({"b"}), keys({"minus"})},
              [&] { EPICKS(picks, picked, " ", "Side:", 12, 2, items, "sides", status, 0); });
  EXPECT_EQ(entries,
            (std::vector<std::string>{"a north", "b south", "", "  " + std::string(14, '_'), "",
                                      "? help", "- exit menu"}));
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(picked[0], 2);
}

// The labelled buttons of the ask boxes: commands hand the answer back with
// their number, a cancel keeps the text as it was (or says -3).
TEST_F(WindowDialogues, AskBoxButtonsEndTheQuestion) {
  const auto button = [](PixelBox X11InterfaceStateType::*box) {
    return click_on([box] { return X11InterfaceState.*box; });
  };
  std::string text = "1 2 3";
  int choice = -1;
  int ier = 0;
  test::drive({keys({"BackSpace"}), type("4"), button(&X11InterfaceStateType::commandBox2)}, [&] {
    EASKS2CMD(text, " ", "View point?", "zone COG", "surface COG", choice, 24, " ", "view", ier, 0);
  });
  EXPECT_EQ(text, "1 2 4");
  EXPECT_EQ(choice, 2);

  // A blank answer with a command keeps the text now in use.
  text = "abc";
  test::drive(
      {keys({"BackSpace", "BackSpace", "BackSpace"}), button(&X11InterfaceStateType::commandBox)},
      [&] { EASKSCMD(text, " ", "Piece?", ">", choice, 12, " ", "piece", ier, 0); });
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(term.output(), " The existing string (abc) will be used.\n");

  text = "old";
  test::drive({type("er"), button(&X11InterfaceStateType::commandBox)},
              [&] { EASKSCNCL(text, " ", "Name?", "cancel", choice, 12, "new", "name", ier, 0); });
  EXPECT_EQ(text, "old");
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(FeedbackHistory.line[FeedbackHistory.count],
            " The existing string (old) will be used.");

  std::string name = "plan.cfg";
  test::drive({type("x"), button(&X11InterfaceStateType::commandBox)},
              [&] { EASKF(name, " ", "File?", 72, "model.cfg", "file", ier, 0); });
  EXPECT_EQ(ier, -3);
  std::string result;
  test::drive({button(&X11InterfaceStateType::commandBox)}, [&] {
    ASKFILE("./office.txt", " ", "File?", "textbuffer.txt", result, "file", ier, 0);
  });
  EXPECT_EQ(result, "./office.txt");
  EXPECT_EQ(ier, -3);

  int count = 4;
  test::drive({type("9"), button(&X11InterfaceStateType::commandBox)},
              [&] { EASKI(count, " ", "Count?", 1, "F", 10, "F", 1, "count", ier, 0); });
  EXPECT_EQ(count, 4);
  EXPECT_EQ(ier, -3);
}

// An edit box draws its field in the fixed-width twin of the dialogue font,
// also when it asks again after a declined default, and the fonts are as
// they were afterwards.
TEST_F(WindowDialogues, EditBoxesUseTheFixedWidthFont) {
  FontIndices.dialogue = 5;
  std::vector<int> fonts;
  const auto note = check([&] { fonts.push_back(st().dialogueFont); });
  std::string text = "office";
  int ier = 0;
  test::drive({note, click_on([] { return X11InterfaceState.defaultBox; }), note, keys({"b"}), note,
               keys({"Return"})},
              [&] { EASKS(text, " ", "Zone name?", 12, "zone", "zone name", ier, 0); });
  EXPECT_EQ(fonts, (std::vector<int>{1, 5, 1}));
  EXPECT_EQ(text, "office");
  EXPECT_EQ(FontIndices.dialogue, 5);
  EXPECT_EQ(st().dialogueFont, 5);
}

// The proportional twin of the dialogue font lower than the fixed-width
// font, as the installation's fonts are.
class ShorterMessageFont : public test::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    setenv("EFONT_5", "DejaVu Sans:pixelsize=8:antialias=false", 1);
    open_graphic_mode(640, 480);
    FontIndices.dialogue = 1;
  }
};

// A text or number prompt, in the fixed-width font, stands higher than a
// message after it in the proportional font: the rows of the prompt's strip
// above the message's are the window's background again, without a line of
// the prompt's frame.
TEST_F(ShorterMessageFont, MessageAfterAPromptLeavesNoStripAbove) {
  std::string text = "office";
  int count = 4;
  int ier = 0;
  struct Case {
    const char* name;
    std::function<void()> ask;
  };
  const Case cases[] = {
      {"text", [&] { EASKS(text, " ", "Zone name?", 12, "zone", "zone name", ier, 0); }},
      {"number", [&] { EASKI(count, " ", "Count?", 1, "F", 10, "F", 1, "count", ier, 0); }},
  };
  for (const Case& c : cases) {
    int prompt_top = 0;
    test::drive({check([&] { prompt_top = st().dialogueBox.lower.y; }), keys({"Return"})}, c.ask);
    settle();
    USRMSG("The zone is open.", "It will be closed.", "-");
    const PixelBox& d = st().dialogueBox;
    ASSERT_LT(prompt_top, d.lower.y) << c.name;
    const test::Shot shot;
    EXPECT_FALSE(shot.ink(d.lower.x, prompt_top, d.upper.x, d.lower.y - 1, test::kGrey94))
        << c.name;
    EXPECT_TRUE(shot.ink(d.lower.x, d.lower.y, d.upper.x, d.lower.y, test::kGrey94))
        << c.name << ": the message's own frame";
  }
}

// ">" goes on to the next piece of a long text, "|<" back to the first,
// "ok" ends the editing.
TEST_F(WindowDialogues, LongTextIsEditedPieceByPiece) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "aaaa ";
  const auto command = [](int k) {
    return click_on(
        [k] { return k == 1 ? X11InterfaceState.commandBox : X11InterfaceState.commandBox2; });
  };
  // To the second piece, which is edited, back to the first, on to the
  // second again, and "ok" there.
  int ier = 0;
  test::drive({command(1), keys({"BackSpace", "BackSpace", "BackSpace", "BackSpace"}), type("cccc"),
               command(1), command(1), keys({"Return"})},
              [&] { EASKS248(text, " ", "Description?", 72, " ", "description", ier, 0); });
  std::string expected;
  for (int i = 0; i < 19; ++i) expected += "aaaa ";
  EXPECT_EQ(text, expected + "cccc");
}

// The image-control button opens the view options as a pop-up near the
// lower right corner of the graphic area.
TEST_F(WindowDialogues, ImageControlPopsUpTheViewOptions) {
  int right = 0;
  int top = 0;
  int bottom = 0;
  getviewvals(right, top, bottom);
  const int x = right - 160;  // a menu column of fewer than 10 characters known
  const int y = bottom - 50;
  const Pixels before;
  int changed_in = 0;
  int changed_left = 0;
  test::drive({check([&] {
                 const Pixels during;
                 changed_in = during.differing(before, x + 1, y - 10, x + 10, y - 1);
                 changed_left = during.differing(before, x - 12, y - 10, x - 3, y - 1);
               }),
               keys({"c"}), keys({"BackSpace", "BackSpace", "BackSpace", "BackSpace"}), type("25"),
               keys({"Return"}), keys({"minus"})},
              [] { __real__ZN4halv10IMGBTNPICKEi(0); });
  EXPECT_GT(changed_in, 0);
  EXPECT_EQ(changed_left, 0);
  EXPECT_EQ(ViewGeometry.angle, 25.0f);
  EXPECT_EQ(term.output(), "");
}

TEST_F(WindowDialogues, GraphicBoxFrameIsRedrawn) {
  int l = 0, r = 0, t = 0, b = 0, w = 0, h = 0;
  win3d(st().menuWidthChars, 1, 1, 1, 1, l, r, t, b, w, h);
  const PixelBox g = st().graphicBox;
  XSetForeground(st().display, st().gc, st().foregroundPixel);
  XFillRectangle(st().display, st().window, st().gc, g.lower.x + 5, g.lower.y + 5, 20, 20);
  EXPECT_EQ(Pixels().at(g.lower.x + 10, g.lower.y + 10), st().foregroundPixel);
  REDRAWGB();
  EXPECT_EQ(Pixels().at(g.lower.x + 10, g.lower.y + 10), st().interfacePixel[kWhite]);
}

// The help box shows the help lines; without any, the line that says so.
TEST_F(WindowDialogues, HelpBoxShowsTheLinesOrTheNoHelpLine) {
  std::vector<std::string> held;
  const auto note = check([&] {
    for (int k = 0; k < st().helpCount; ++k)
      held.push_back(std::string(trim_right(st().helpLines[k])));
  });
  HelpBuffer.line[1] = "first";
  HelpBuffer.line[2] = "second";
  int status = -1;
  test::drive({note, keys({"Return"})}, [&] { EHELPD("topic", 2, "-", 0, 0, status); });
  test::drive({note, keys({"Return"})}, [&] { EHELPD("topic", 0, "-", 0, 0, status); });
  EXPECT_EQ(held, (std::vector<std::string>{"first", "second", "No help available for topic."}));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.output(), "");
}

}  // namespace
}  // namespace halv
