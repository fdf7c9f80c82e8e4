// User messages: severities, prompts, long texts and the fatal stop.
#include <gtest/gtest.h>

#include <string>

#include "common/feedback.h"
#include "common/messages.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::TerminalSession;

// Checks what a user message puts on the terminal, what it records in the feedback history and
// when it stops the program. Each test opens a TerminalSession, sends texts through USRMSG,
// LUSRMSG or the end-of-input stop, and compares the captured output or the history. The severity
// selects a plain message, a warning, a prompt or a fatal stop. USRMSG and LUSRMSG differ in the
// treatment of long texts: the first shows them whole and the second cuts them.
struct SeverityCase {
  const char* severity;
  const char* output;
};

class MessageSeverity : public ::testing::TestWithParam<SeverityCase> {};

TEST_P(MessageSeverity, WritesItsLines) {
  TerminalSession term;
  USRMSG("abc", "second", GetParam().severity);
  EXPECT_EQ(term.output(), GetParam().output);
}

// Either case of a letter is accepted, and "Warn" acts as W. A prompt ends in one blank without a
// newline, so that the answer follows on the same line. An unknown severity replaces the first
// text by the syntax message, but the second text is still shown.
INSTANTIATE_TEST_SUITE_P(
    Text, MessageSeverity,
    ::testing::Values(SeverityCase{"-", "abc\nsecond\n"}, SeverityCase{"P", "abc\nsecond\n"},
                      SeverityCase{"p", "abc\nsecond\n"},
                      SeverityCase{"W", " Warning: abc\nsecond\n"},
                      SeverityCase{"w", " Warning: abc\nsecond\n"},
                      SeverityCase{"Warn", " Warning: abc\nsecond\n"},
                      SeverityCase{"?", "abc\nsecond "},
                      SeverityCase{"x", " Incorrect syntax in USRMSG!\nsecond\n"},
                      SeverityCase{"", " Incorrect syntax in USRMSG!\nsecond\n"}));

TEST(Messages, BlankTexts) {
  TerminalSession term;
  USRMSG("abc   ", "    ", "W");  // a blank second text adds nothing
  USRMSG("", "", "-");            // a blank first text is one blank
  EXPECT_EQ(term.output(), " Warning: abc\n \n");
}

TEST(Messages, PromptLeavesTheCursorAndStaysOutOfTheHistory) {
  TerminalSession term;
  USRMSG("abc  ", " ", "?");
  EXPECT_EQ(term.output(), "abc ");
  EXPECT_EQ(FeedbackHistory.count, 0);

  term.clear_output();
  // With two texts the first is a finished line and enters the history, whose lines count from 1.
  // The second is the prompt and stays out of it.
  USRMSG("note", "answer here  ", "?");
  EXPECT_EQ(term.output(), "note\nanswer here ");
  ASSERT_EQ(FeedbackHistory.count, 1);
  EXPECT_EQ(FeedbackHistory.line[1], "note");
}

TEST(Messages, FatalShowsBothLinesAndStopsWithFailure) {
  for (const char* severity : {"F", "f"}) {
    TerminalSession term;
    // The macro takes the stop and checks its status, so the test can go on to read what was shown
    // before it.
    HALV_EXPECT_STOP(USRMSG("abc", "more", severity), kFailureStatus);
    EXPECT_EQ(term.output(), " Fatal error: abc\nmore\n");
  }
  TerminalSession term;
  HALV_EXPECT_STOP(LUSRMSG("abc", " ", "F"), kFailureStatus);
  EXPECT_EQ(term.output(), " Fatal error: abc\n");
}

TEST(Messages, SecondTextBeginningWithADashIsEmpty) {
  TerminalSession term;
  for (const char* text : {"-", "- none"}) {
    // USRMSG blanks the caller's own string here, which can be seen in a named variable but not in
    // a literal.
    std::string second = text;
    USRMSG("abc", second, "-");
    EXPECT_TRUE(second.find_first_not_of(' ') == std::string::npos) << text;
  }
  LUSRMSG("def", "- none", "W");
  EXPECT_EQ(term.output(), "abc\nabc\n Warning: def\n");
}

TEST(Messages, LongTextsAreCutToTheLine) {
  TerminalSession term;
  const std::string first(200, 'a');
  const std::string second(300, 'b');
  // The line holds 124 characters with its heading: " Warning: " takes 10 and leaves 114, " Fatal
  // error: " takes 14 and leaves 110.
  LUSRMSG(first, " ", "W");
  LUSRMSG(first, " ", "w");
  EXPECT_EQ(term.output(),
            " Warning: " + first.substr(0, 114) + "\n Warning: " + first.substr(0, 114) + "\n");
  term.clear_output();
  HALV_EXPECT_STOP(LUSRMSG(first, " ", "F"), kFailureStatus);
  EXPECT_EQ(term.output(), " Fatal error: " + first.substr(0, 110) + "\n");
  term.clear_output();
  LUSRMSG("abc", second, "-");
  EXPECT_EQ(term.output(), "abc\n" + second.substr(0, 124) + "\n");
  term.clear_output();
  // The blank that ends the prompt comes after the cut, so 125 characters are written.
  LUSRMSG(first, " ", "?");  // a long prompt is cut to the line too
  EXPECT_EQ(term.output(), first.substr(0, 124) + " ");
  term.clear_output();
  LUSRMSG("abc", second, "?");  // but the answer's prompt is not
  EXPECT_EQ(term.output(), "abc\n" + second + " ");
}

// USRMSG shows a text too long for its line whole: a long file name it
// names is never cut into another.
TEST(Messages, UsrmsgShowsALongTextWhole) {
  TerminalSession term;
  // The name has 1 + 130 + 10 = 141 characters, more than the 124 at which LUSRMSG cuts. It is
  // tried as second and as first text.
  const std::string name = "/" + std::string(130, 'f') + "/model.cfg";
  USRMSG("Not a help text file.", name, "W");
  USRMSG(name, "already exists (and should not)!", "W");
  EXPECT_EQ(term.output(), " Warning: Not a help text file.\n" + name + "\n Warning: " + name +
                               "\nalready exists (and should not)!\n");
}

TEST(Messages, FailedPromptIsNamedAndTheRestIsNotShown) {
  struct Case {
    void (*show)(std::string_view, std::string_view, std::string_view);
    const char* message;
  };
  const Case cases[] = {{&USRMSG, "USRMSG: error composing prompt!"},
                        {&LUSRMSG, "LUSRMSG: error composing prompt."}};
  for (const Case& c : cases) {
    TerminalSession term;
    // With no open output unit the error cannot be read from the terminal, so the test looks for
    // it in the history. The count of 1 shows that "abc" was not recorded beside it.
    TerminalChannels.output = 44;  // a unit that is not open
    c.show("abc", " ", "?");
    ASSERT_EQ(FeedbackHistory.count, 1);
    EXPECT_EQ(FeedbackHistory.line[1], c.message);
  }
}

TEST(Messages, EndOfInputStopsWithFailure) {
  TerminalSession term;
  // The argument is the name put at the head of the message.
  HALV_EXPECT_STOP(stop_at_end_of_input("EASKS"), kFailureStatus);
  EXPECT_EQ(term.output(), " EASKS: EOF detected, error in input commands.\n");
}

}  // namespace
}  // namespace halv
