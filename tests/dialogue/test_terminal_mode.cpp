// Terminal mode and page control: the mode question, the page break of each
// mode and the line count against the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "common/units.h"
#include "dialogue/terminal_mode.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::TerminalSession;

// There is no line end after the arrows: in paged mode the break waits for its answer on that same
// line.
const std::string kBreakLine = "\n " + std::string(50, '-') + ">>";

void set_mode(int mode, int lines_left, int page_length) {
  TerminalMode.mode = mode;
  TerminalMode.lines_left = lines_left;
  TerminalMode.page_length = page_length;
}

// The next line still waiting on the input channel.
std::string next_input() {
  // The marker tells the end of the input apart from an empty line, which is a valid answer.
  std::string line;
  return read_line(kInputUnit, line) == 0 ? line : "<end>";
}

// The mode is not set here; the test relies on mode 0 and 20 lines being in force at the start.
TEST(PageControl, ModeZeroDoesNothingAtAll) {
  TerminalSession term("answer\n");
  EMPAGE(1, 1, 0);
  EMPAGE100();
  EMPAGE110();
  EMPAGE010();
  EMPAGE101();
  // Fifty lines, to use up or just to ask about, are more than the 20 left and would cause a break
  // in a text mode.
  CHKPAGE(50);
  CHKPAGE(-50);
  EXPECT_EQ(term.output(), "");
  EXPECT_EQ(next_input(), "answer");
  EXPECT_EQ(TerminalMode.lines_left, 20);
  EXPECT_EQ(TerminalMode.page_length, 20);
}

TEST(PageControl, BreakOfEachTextMode) {
  struct Case {
    int mode;
    // A plain function pointer lets one loop run the different page calls under the same checks.
    void (*page)();
    std::string output;
    bool waits;   // reads one answer line
    bool resets;  // lines left back to the page length
  };
  const Case cases[] = {
      {kPagedTextMode, &EMPAGE100, kBreakLine, true, true},
      {kPagedTextMode, &EMPAGE110, kBreakLine, true, true},
      {kPagedTextMode, &EMPAGE010, "", false, true},
      {kPagedTextMode, &EMPAGE101, "", false, false},
      {kTextMode, &EMPAGE100, "  \n", false, true},
      {kTextMode, &EMPAGE010, "", false, true},
      {kTextMode, &EMPAGE101, "", false, false},
      {kScriptMode, &EMPAGE110, "", false, true},
      {kScriptMode, &EMPAGE101, "", false, false},
  };
  for (const Case& c : cases) {
    // A new session for each row puts the answers back, so the next line shows whether this one
    // call read anything.
    TerminalSession term("first\nsecond\n");
    // Four lines left and a page of 30 differ, so a reset of the count can be told from a count
    // left alone.
    set_mode(c.mode, 4, 30);
    c.page();
    EXPECT_EQ(term.output(), c.output) << c.mode;
    EXPECT_EQ(TerminalMode.lines_left, c.resets ? 30 : 4) << c.mode;
    // In paged mode the break takes one whole line as its answer, which leaves second as the next
    // one; the other modes do not touch the input.
    EXPECT_EQ(next_input(), c.waits ? "second" : "first") << c.mode;
  }
}

TEST(PageControl, EndOfInputAtTheBreakStopsWithFailure) {
  TerminalSession term("");
  set_mode(kPagedTextMode, 4, 30);
  HALV_EXPECT_STOP(EMPAGE100(), kFailureStatus);
  // The break line is printed before the answer is read, so it stands in front of the message
  // about the end of input.
  EXPECT_EQ(term.output(), kBreakLine + " EMPAGE: EOF detected, error in input commands.\n");
}

TEST(PageControl, CountsLinesAndBreaksWhenThePageIsFull) {
  TerminalSession term("\n\n\n");
  set_mode(kPagedTextMode, 30, 30);
  for (int i = 0; i < 3; ++i) CHKPAGE(10);
  // Three times ten uses up the page exactly. Reaching zero is not yet a break; that comes with
  // the first count that no longer fits.
  EXPECT_EQ(TerminalMode.lines_left, 0);
  EXPECT_EQ(term.output(), "");
  CHKPAGE(10);
  EXPECT_EQ(term.output(), kBreakLine);
  // The break comes first and sets the count back to 30, then the ten new lines are taken off.
  EXPECT_EQ(TerminalMode.lines_left, 20);

  // More lines than a page: one break, and lines left below zero, so the
  // next count breaks again at once.
  term.clear_output();
  CHKPAGE(45);
  // Forty-five lines do not fit the 20 left, so the page is broken and the count becomes 30 - 45 =
  // -15.
  EXPECT_EQ(TerminalMode.lines_left, -15);
  CHKPAGE(1);
  EXPECT_EQ(term.output(), kBreakLine + kBreakLine);
  // A single line is too many at -15, hence a second break and 30 - 1 = 29. Each of the three
  // breaks in this test reads one of the three empty input lines.
  EXPECT_EQ(TerminalMode.lines_left, 29);
}

TEST(PageControl, NegativeCountOnlyAsksWhetherTheLinesFit) {
  TerminalSession term("\n");
  set_mode(kTextMode, 7, 30);
  CHKPAGE(-5);
  // Five lines fit into seven, and asking does not use them up.
  EXPECT_EQ(TerminalMode.lines_left, 7);
  EXPECT_EQ(term.output(), "");
  set_mode(kTextMode, 3, 30);
  CHKPAGE(-5);
  // Five lines do not fit into three, so the page is broken. The count is the full 30 and not 25,
  // as the lines asked about are still to be counted when they are printed.
  EXPECT_EQ(TerminalMode.lines_left, 30);
  EXPECT_EQ(term.output(), "  \n");
}

TEST(TerminalModeChoice, RequestedTextModesAreTakenWithoutAQuestion) {
  for (int mode : {kScriptMode, kPagedTextMode, kTextMode}) {
    // An answer is ready but must not be read: the empty output shows that the question was never
    // put.
    TerminalSession term("-2\n");
    SETTERM(mode, 5, 6, 0, 0, 0, 0, 24, "morphel", 7);
    EXPECT_EQ(TerminalMode.mode, mode);
    EXPECT_EQ(TerminalMode.page_length, 30);
    EXPECT_EQ(TerminalMode.lines_left, 30);
    EXPECT_EQ(term.output(), "");
  }
}

TEST(TerminalModeChoice, AsksUntilItUnderstands) {
  // The blank in front of the 8 makes it an answer that is not understood. For the help, a
  // question mark at the start is enough, whatever follows it. Both lead back to the question
  // until -1 is taken.
  TerminalSession term(" 8\n?x\n-1\n");
  SETTERM(0, 5, 6, 0, 0, 0, 0, 24, "morphel", 7);
  const std::string question = " Terminal mode (type ? for options): \n";
  EXPECT_EQ(term.output(),
            question + "Did not understand your response:  8   .  Please try again.\n" + question +
                "\n"
                " This program can be be executed in different\n"
                " modes as follows.\n"
                "\n"
                " -6 shell script mode\n"
                " -2 text with page control\n"
                " -1 text mode\n"
                "  8 graphic mode\n"
                "\n" +
                question);
  EXPECT_EQ(TerminalMode.mode, kTextMode);
  EXPECT_EQ(TerminalMode.page_length, 30);
}

TEST(TerminalModeChoice, ScriptAnswerIsTakenOnlyLeftAligned) {
  TerminalSession term("-6   trailing\n");
  // The requested mode 3 is none of those taken directly, so the question is put and the mode
  // comes from the answer; the text after -6 does no harm.
  SETTERM(3, 5, 6, 0, 0, 0, 0, 24, "morphel", 7);
  EXPECT_EQ(TerminalMode.mode, kScriptMode);
}

// Without a display the graphic mode cannot open its window: the graphics
// library says so and the dialogues stay in text mode (a text mode chosen
// before is kept).
TEST(TerminalModeChoice, GraphicModeWithoutADisplayStaysInTextMode) {
  const char* display = std::getenv("DISPLAY");
  // Copied at once, because the text getenv points to may no longer be valid after the variable is
  // removed.
  const std::string kept = display != nullptr ? display : "";
  unsetenv("DISPLAY");
  struct Case {
    const char* answer;
    int requested;
    int before;
    int mode;
    int page_length;
  };
  // The rows ask for the graphic mode directly, through the answer 8, and directly with script
  // mode already set. The first two fall back to text mode with its page of 30 lines; the third
  // keeps its mode and the page length of 20 it had.
  const Case cases[] = {{"", kGraphicMode, 0, kTextMode, 30},
                        {"8\n", 0, 0, kTextMode, 30},
                        {"", kGraphicMode, kScriptMode, kScriptMode, 20}};
  for (const Case& c : cases) {
    TerminalSession term(c.answer);
    TerminalMode.mode = c.before;
    SETTERM(c.requested, 5, 6, 800, 600, 10, 10, 24, "morphel", 7);
    EXPECT_EQ(TerminalMode.mode, c.mode) << c.answer;
    EXPECT_EQ(TerminalMode.page_length, c.page_length) << c.answer;
    // The message goes to the error stream, so it does not become part of the dialogue transcript.
    EXPECT_EQ(term.errors(),
              "could not open display (DISPLAY is not set); the graphic mode is not available\n");
    EXPECT_EQ(term.output().find("Warning"), std::string::npos) << term.output();
  }
  // The environment belongs to the whole process, so later tests would otherwise run without the
  // display. If none was set, there is nothing to put back.
  if (display != nullptr) setenv("DISPLAY", kept.c_str(), 1);
}

TEST(TerminalModeChoice, EndOfInputAtTheQuestionStopsWithFailure) {
  TerminalSession term("what\n");
  HALV_EXPECT_STOP(SETTERM(0, 5, 6, 0, 0, 0, 0, 24, "morphel", 7), kFailureStatus);
  // The first answer is echoed in a field of four characters, which what fills exactly. The input
  // ends at the second question, so that question is still printed before the message.
  EXPECT_EQ(term.output(),
            " Terminal mode (type ? for options): \n"
            "Did not understand your response: what .  Please try again.\n"
            " Terminal mode (type ? for options): \n"
            " SETTERM: EOF detected, error in input commands.\n");
}

TEST(TerminalModeChoice, ModeNames) {
  struct Case {
    int mode;
    int width;
    const char* name;
  };
  const Case cases[] = {{kTextMode, 8, "text"},
                        {kPagedTextMode, 8, "page"},
                        {kGraphicMode, 8, "graphic"},
                        {kScriptMode, 8, "script"},
                        {kGraphicMode, 4, "grap"},
                        {3, 4, ""},
                        {0, 8, ""}};
  for (const Case& c : cases) {
    // The old text shows that the name is replaced even when the result is empty, as for the modes
    // 3 and 0, which have no name.
    std::string name = "old";
    // The width cuts a longer name, graphic to grap at 4, but a shorter one is not filled up with
    // blanks to 8.
    TERMNAME(c.mode, name, c.width);
    EXPECT_EQ(name, c.name) << c.mode << " " << c.width;
  }
}

}  // namespace
}  // namespace halv
