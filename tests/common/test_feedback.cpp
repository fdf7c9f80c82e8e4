// Text feedback: one-line writers, the history, the console echo and the
// wrapping of long texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "convert/version.h"
#include "dialogue/terminal_mode.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;
using test::read_file;

// Checks what text output leaves behind in three places: the unit written to, the stored history
// and the echo file console_out.txt. Each fixture test writes through one of the line writers,
// then compares those places exactly, trailing blanks included. Whether a line is echoed depends
// on shared globals, a flag and a terminal mode, which the tests set before the call. Wrapping is
// tested with a table of cases, and the position finders and the status check are called directly
// with no fixture.
class Feedback : public HalvTest {};

std::string echo_file() {
  // A missing file reads as "", so a test can assert that nothing was echoed whether or not the
  // file was ever created.
  return std::filesystem::exists("console_out.txt") ? read_file("console_out.txt") : "";
}

TEST_F(Feedback, BlankTextIsOneBlankAndEchoedWithItsFrame) {
  QuorvActiveFlag.flag = 1;
  edisp(6, "      ");
  EXPECT_EQ(term.output(), " \n");
  ASSERT_EQ(FeedbackHistory.count, 1);
  EXPECT_EQ(FeedbackHistory.length[1], 1);
  // Three blanks: the one blank kept from the text, with the frame's blank on either side.
  EXPECT_EQ(echo_file(), "   \n");
  edisp(6, "abc   ");
  // The echo file is appended to, so the earlier blank line is still in front.
  EXPECT_EQ(echo_file(), "   \n abc \n");
}

TEST_F(Feedback, LongLineReachesTheUnitWholeButTheHistoryKeeps144) {
  const std::string text = std::string(150, 'a') + std::string(50, 'b');
  edisp(6, text + "   ");
  EXPECT_EQ(term.output(), text + "\n");
  // The cut falls inside the run of 150 a's, so no b reaches the history.
  EXPECT_EQ(FeedbackHistory.line[1], text.substr(0, 144));
  EXPECT_EQ(FeedbackHistory.length[1], 144);
}

TEST_F(Feedback, HistoryKeepsTheLast500LinesOldestFirst) {
  for (int i = 1; i <= 600; ++i) edisp(6, "line " + std::to_string(i));
  EXPECT_EQ(FeedbackHistory.count, 500);
  EXPECT_EQ(FeedbackHistory.line[1], "line 101");
  EXPECT_EQ(FeedbackHistory.line[500], "line 600");
  EXPECT_EQ(FeedbackHistory.length[500], 8);
  LISTCLR();
  EXPECT_EQ(FeedbackHistory.count, 0);
  // A cleared slot has length 1 though its text is empty, the same length a blank line gets.
  EXPECT_EQ(FeedbackHistory.length[500], 1);
  EXPECT_EQ(FeedbackHistory.line[500], "");
}

TEST_F(Feedback, OnlyUnitSixIsEchoedAndNeverInScriptMode) {
  QuorvActiveFlag.flag = 1;
  ASSERT_EQ(open_unit(7, "other.txt", {}), 0);
  edisp(7, "to seven");
  close_unit(7);
  EXPECT_EQ(read_file("other.txt"), "to seven\n");
  // The history records the line for unit 7 as well; only the echo is tied to unit 6.
  EXPECT_EQ(FeedbackHistory.count, 1);
  EXPECT_EQ(echo_file(), "");

  // The flag is still 1 here, so the mode alone has to stop the echo; the next step restores the
  // mode and clears the flag instead.
  TerminalMode.mode = kScriptMode;
  edisp(6, "scripted");
  EXPECT_EQ(term.output(), "scripted\n");
  EXPECT_EQ(echo_file(), "");

  TerminalMode.mode = kTextMode;
  QuorvActiveFlag.flag = 0;
  edisp(6, "not active");
  EXPECT_EQ(echo_file(), "");
}

TEST_F(Feedback, VariantsPadAndKeepTheWholeErrorLineInScriptMode) {
  edisppad(6, "abc   ");
  EXPECT_EQ(term.output(), "abc  \n");
  // The padding goes to the unit only: the history has the trimmed text.
  EXPECT_EQ(FeedbackHistory.line[1], "abc");

  edispxtr(0, "err   ");
  TerminalMode.mode = kScriptMode;
  edispxtr(0, "err   ");
  EXPECT_EQ(term.errors(), "err\nerr   \n");
}

TEST_F(Feedback, FailedWriteIsReportedOnTheTerminal) {
  edisp(33, "abc  ");
  edispxtr(33, " ");
  // The first report quotes the text with its trailing blanks, while text that is all blank gets a
  // wording of its own.
  EXPECT_EQ(term.output(),
            " edisp: error writing text abc  !\n"
            " edispxtr: error writing blank/null!\n");
  EXPECT_EQ(FeedbackHistory.count, 2);
}

struct WrapCase {
  const char* what;
  std::string text;
  int width;
  std::vector<std::string> lines;
};

class Wrapping : public Feedback, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Wrapping, BreaksAtWordEnds) {
  const WrapCase& c = GetParam();
  edisp248(6, c.text, c.width);
  std::string expected;
  // The lines are joined into one string, so an extra, missing or reordered line fails the
  // comparison too.
  for (const std::string& line : c.lines) expected += line + "\n";
  EXPECT_EQ(term.output(), expected) << c.what;
}

// Too long for width 24: its first letter goes out alone, then the other 29 on one line, beyond
// the width.
const std::string kLongWord = "abcdefghijklmnopqrstuvwxyzABCD";  // 30 letters

// A line holds at most width - 1 characters: at width 24, 23 characters stay whole and 24 break
// before the last word. A break drops one blank, so of the four before "four" three open the next
// line. Output stops after six lines, which loses "g1 g2 g3", and an overlong word is cut to 144
// characters, so 6 of the 150 x's vanish.
INSTANTIATE_TEST_SUITE_P(
    Edisp248, Wrapping,
    ::testing::Values(
        WrapCase{"words",
                 "hello world this is a test of the wrapping routine with some words",
                 24,
                 {"hello world this is a", "test of the wrapping", "routine with some words"}},
        WrapCase{"runs of blanks",
                 "one  two   three    four     five",
                 24,
                 {"one  two   three", "   four     five"}},
        WrapCase{"first word too long",
                 kLongWord + " tail words here and there",
                 24,
                 {"a", kLongWord.substr(1), "tail words here and", "there"}},
        WrapCase{"blank text", std::string(248, ' '), 24, {" ", " "}},
        WrapCase{"23 characters", "hello world this is abc", 24, {"hello world this is abc"}},
        WrapCase{"24 characters", "hello world this is abcd", 24, {"hello world this is", "abcd"}},
        WrapCase{"width too small",
                 "some text",
                 20,
                 {"edisp248 word warp width  20 is overly short or long."}},
        WrapCase{"width too large",
                 "some text",
                 145,
                 {"edisp248 word warp width 145 is overly short or long."}},
        WrapCase{"last line runs to the end",
                 "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo "
                 "pppp",
                 24,
                 {"aaaa bbbb cccc dddd", "eeee ffff gggg hhhh", "iiii jjjj kkkk llll",
                  "mmmm nnnn oooo pppp"}},
        WrapCase{"more than six lines",
                 "a1 a2 a3 a4 a5 a6 a7 b1 b2 b3 b4 b5 b6 b7 c1 c2 c3 c4 c5 c6 c7 d1 d2 d3 d4 d5 "
                 "d6 d7 e1 e2 e3 e4 e5 e6 e7 f1 f2 f3 f4 f5 f6 f7 g1 g2 g3",
                 24,
                 {"a1 a2 a3 a4 a5 a6 a7", "b1 b2 b3 b4 b5 b6 b7", "c1 c2 c3 c4 c5 c6 c7",
                  "d1 d2 d3 d4 d5 d6 d7", "e1 e2 e3 e4 e5 e6 e7", "f1 f2 f3 f4 f5 f6 f7"}},
        WrapCase{"word longer than a line",
                 "start " + std::string(150, 'x') + " end of it",
                 24,
                 {"start", std::string(144, 'x'), "end of it"}}));

// Positions count from 1. Backwards, a start beyond the trimmed length gives that length,
// otherwise the nearest blank (4 in "abc def" from 7), or 1 if there is none. Forwards, the result
// is the next blank, or the text's length without one. A control character makes both return the
// start position.
TEST(Wrap, BackAndForward) {
  EXPECT_EQ(WRAPBACK("abc def", 10), 7);
  EXPECT_EQ(WRAPBACK("abcdefghijkl", 10), 1);
  EXPECT_EQ(WRAPBACK("abc def   ", 8), 7);  // the trimmed length
  EXPECT_EQ(WRAPBACK("abc def   ", 7), 4);
  // The literal is split because d, e and f are hex digits and would otherwise be read as part of
  // the \x escape.
  EXPECT_EQ(WRAPBACK("ab\x01"
                     "defghijkl",
                     10),
            10);  // a control character
  EXPECT_EQ(WRAPBACK("abcdefghijkl", 1), 1);
  EXPECT_EQ(WRAPFWD("abcdefghijkl mno", 5), 13);
  EXPECT_EQ(WRAPFWD("abcdefghijkl", 5), 12);
  EXPECT_EQ(WRAPFWD("abcdefg\x01ijkl mno", 5), 5);
}

TEST(EndStatus, NegativeOr5002) {
  EXPECT_TRUE(ENDSTATUS(-1));
  EXPECT_TRUE(ENDSTATUS(5002));
  EXPECT_FALSE(ENDSTATUS(0));
  // One below 5002, to show that the value is matched exactly and is no lower limit.
  EXPECT_FALSE(ENDSTATUS(5001));
}

// The delimiter is a shared global read at each call. With its start value or 'X', a run of blanks
// and commas becomes one separator and leading blanks go; 'X' puts a comma there, not an X. With
// '-' the separators stay as given and only the trailing blank is dropped.
TEST_F(Feedback, DelimiterRewritesTheSeparators) {
  EDISPD(6, "  alpha,, beta  gamma ");  // the start value: single blanks
  FeedbackDelimiter.letter = 'X';
  EDISPD(6, "  alpha,, beta  gamma ");
  EDISP248D(6, "  alpha,, beta  gamma ", 24);
  FeedbackDelimiter.letter = '-';
  EDISPD(6, "  alpha,, beta  gamma ");
  EXPECT_EQ(term.output(),
            "alpha beta gamma\n"
            "alpha,beta,gamma\n"
            "alpha,beta,gamma\n"
            "  alpha,, beta  gamma\n");
}

}  // namespace
}  // namespace halv
