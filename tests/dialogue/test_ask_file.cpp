// Transcripts of the file-name prompts: the answers on standard input and the
// exact text on standard output.
#include <gtest/gtest.h>

#include <string>

#include "common/program_stop.h"
#include "dialogue/ask_file.h"
#include "halv_test.h"

namespace halv {
namespace {

// Runs EASKF with a fixed question and default, and returns what the terminal shows. The output
// adds up over calls, so a test that compares a second run clears it first. The starting value 9
// of ier makes sure that the 0 was set by the call.
class AskFileTest : public ::testing::Test {
 protected:
  std::string easkf(std::string& name, const std::string& input, int width = 72) {
    term.set_input(input);
    int ier = 9;
    EASKF(name, "Configuration file?", "File:", width, "model.cfg", "config file", ier, 0);
    EXPECT_EQ(ier, 0);
    return term.output();
  }

  test::TerminalSession term;
};

// Ends without a line end, because the reply is typed there. Replies are not part of the output,
// so the next message follows on the same line.
const std::string kAsk = "Configuration file?\nFile: ";

TEST_F(AskFileTest, AnswerReplacesTheName) {
  std::string name = "cfg/old.cfg";
  EXPECT_EQ(easkf(name, "cfg/new.cfg\n"), "(currently: cfg/old.cfg)\n" + kAsk);
  EXPECT_EQ(name, "cfg/new.cfg");

  // A reply shorter than the old name must leave nothing of it behind.
  term.clear_output();
  easkf(name, "x\n");
  EXPECT_EQ(name, "x");
}

// The word UNKNOWN is shown as blank but still counts as a name: a blank reply keeps it. A name
// that is really empty, as in the next test, is asked for again.
TEST_F(AskFileTest, UnknownNameIsShownBlankAndKeptOnBlankAnswer) {
  std::string name = "UNKNOWN";
  EXPECT_EQ(easkf(name, "\n"),
            "(currently blank)\n" + kAsk + " The name (UNKNOWN) will be used.\n");
  EXPECT_EQ(name, "UNKNOWN");
}

TEST_F(AskFileTest, BlankNameAndBlankAnswerWarnsAndAsksAgain) {
  std::string name;
  EXPECT_EQ(easkf(name, "\nzone.geo\n"), "(currently blank)\n" + kAsk +
                                             " Warning: Current file name is blank!\n"
                                             "Please re-enter.\n"
                                             "(currently blank)\n" +
                                             kAsk);
  EXPECT_EQ(name, "zone.geo");
}

// "d" only proposes the default, and it replaces the name after a yes. After a no the old name is
// still in place and the question returns, so the blank third reply keeps old.cfg.
TEST_F(AskFileTest, DefaultConfirmedOrDeclined) {
  const std::string question = "The default is `model.cfg`.\nIs this ok? [Y]es [N]o ?\n";
  std::string name = "old.cfg";
  EXPECT_EQ(easkf(name, "d\ny\n"), "(currently: old.cfg)\n" + kAsk + question);
  EXPECT_EQ(name, "model.cfg");

  term.clear_output();
  name = "old.cfg";
  EXPECT_EQ(easkf(name, "D\nn\n\n"), "(currently: old.cfg)\n" + kAsk + question +
                                         "(currently: old.cfg)\n" + kAsk +
                                         " The name (old.cfg) will be used.\n");
  EXPECT_EQ(name, "old.cfg");
}

TEST_F(AskFileTest, HelpIsShownAndTheQuestionAskedAgain) {
  std::string name = "old.cfg";
  EXPECT_EQ(easkf(name, "?\nnew.cfg\n"), "(currently: old.cfg)\n" + kAsk +
                                             " No help available for config file!\n"
                                             "(currently: old.cfg)\n" +
                                             kAsk);
  EXPECT_EQ(name, "new.cfg");
}

// Used as a printf layout, this name would make %s and %n look for arguments that were never
// passed. It has to come out character for character, and its brackets too.
TEST_F(AskFileTest, NameIsShownAsItStandsNeverAsALayout) {
  std::string name = "%s%n%d(A,I3)";
  EXPECT_EQ(easkf(name, "\n"),
            "(currently: %s%n%d(A,I3))\n" + kAsk + " The name (%s%n%d(A,I3)) will be used.\n");
  EXPECT_EQ(name, "%s%n%d(A,I3)");
}

// The reply of 150 characters is longer than both widths, so it is cut to the width of the call:
// 144, then 72.
TEST_F(AskFileTest, LongAnswerKeepsTheLineReadThenTheWidth) {
  const std::string answer(150, 'f');
  std::string name = "a";
  easkf(name, answer + "\n", 144);
  EXPECT_EQ(name, std::string(144, 'f'));
  easkf(name, answer + "\n", 72);
  EXPECT_EQ(name, std::string(72, 'f'));
}

TEST_F(AskFileTest, EndOfInputStopsWithItsMessage) {
  std::string name = "old.cfg";
  term.set_input("");
  int ier = 0;
  HALV_EXPECT_STOP(EASKF(name, "Configuration file?", "File:", 72, "m", "config file", ier, 0),
                   kFailureStatus);
  EXPECT_EQ(term.output(),
            "(currently: old.cfg)\n" + kAsk + " EASKF: EOF detected, error in input commands.\n");
}

TEST_F(AskFileTest, AskFileSizesTheFieldByTheCurrentName) {
  // The steps lie at 42, 96 and 124 characters. A current name of 41 gets a field of 72, one of 42
  // gets 96, one of 96 gets 124, and from 124 on the field is 144.
  struct Case {
    std::size_t current_length;
    std::size_t field;
  };
  const Case cases[] = {{41, 72},   {42, 96},   {95, 96},  {96, 124},
                        {123, 124}, {124, 144}, {130, 144}};
  // Longer than the widest field, so the length of the result shows the size of the field.
  const std::string answer(150, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current_length);
    const std::string current(c.current_length, 'c');
    std::string result = "unset";
    int ier = 9;
    term.clear_output();
    term.set_input(answer + "\n");
    ASKFILE(current, "Export file name?", "File:", "export.txt", result, "export file", ier, 0);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(result, std::string(c.field, 'n'));
  }
}

// ASKFILE hands the name back in a separate result, which must hold the current name after a blank
// reply, not the default. The two blanks after "File:" are the end of the prompt and the start of
// the message.
TEST_F(AskFileTest, AskFileKeepsTheCurrentNameOnBlankAnswer) {
  std::string result;
  int ier = 9;
  term.set_input("\n");
  ASKFILE("views/current.gif", "Export image file name?", "File:", "currentview.gif", result,
          "image file", ier, 0);
  EXPECT_EQ(term.output(),
            "(currently: views/current.gif)\nExport image file name?\nFile:  "
            "The name (views/current.gif) will be used.\n");
  EXPECT_EQ(result, "views/current.gif");
  EXPECT_EQ(ier, 0);
}

}  // namespace
}  // namespace halv
