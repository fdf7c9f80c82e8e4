// Transcripts of the text prompts: the answers on standard input and the exact
// text on standard output.
#include <gtest/gtest.h>

#include <string>

#include "common/program_stop.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "halv_test.h"

namespace halv {
namespace {

// Feeds typed answers to the text prompts and checks the transcript and the resulting string.
// EASKS is covered first, mostly through a helper with fixed arguments, then the button variants
// through one table of function pointers, and last the long-text prompts EASKS248 and EASKS496,
// which ask for the first piece of a text and keep the rest. The string passed in is both the
// current text and the result, so it has to be set again wherever a case depends on what it held
// before.
class AskTextTest : public ::testing::Test {
 protected:
  // EASKS on a zone name, with no help lines of its own.
  std::string easks(std::string& text, const std::string& input) {
    term.set_input(input);
    int ier = 9;
    EASKS(text, "Zone name?", "Name:", 12, "Zone_1", "zone name", ier, 0);
    EXPECT_EQ(ier, 0);
    return term.output();
  }

  test::TerminalSession term;
};

// This is a plain character pointer, so the expressions that extend it need a std::string on the
// left of the first plus sign.
constexpr const char* kAsk = "Zone name?\nName: ";

TEST_F(AskTextTest, AnswerReplacesTheTextCutToWidth) {
  std::string text = "Zone_a";
  // The answer has 18 characters and the width is 12, so "dining" is dropped and the underscore
  // stays as the last character.
  EXPECT_EQ(easks(text, "Kitchen_and_dining\n"), std::string("(currently: Zone_a)\n") + kAsk);
  EXPECT_EQ(text, "Kitchen_and_");
}

TEST_F(AskTextTest, OneCharacterAnswerIsAText) {
  std::string text = "Zone_a";
  // Single letters such as d and h are commands, so this checks that another single letter is
  // taken as text.
  easks(text, "x\n");
  EXPECT_EQ(text, "x");
}

TEST_F(AskTextTest, UnknownTextIsShownBlankAndKeptOnBlankAnswer) {
  std::string text = "UNKNOWN";
  // The word UNKNOWN counts as blank for the display line but as real text for a blank answer,
  // which keeps it instead of warning.
  EXPECT_EQ(easks(text, "\n"), std::string("(currently blank)\n") + kAsk +
                                   " The existing string (UNKNOWN) will be used.\n");
  EXPECT_EQ(text, "UNKNOWN");
}

TEST_F(AskTextTest, AnswerStartingWithTwoBlanksCountsAsBlank) {
  std::string text = "Zone_a";
  // Two leading blanks are enough to make the answer blank, whatever follows them. The button
  // variants below treat the same answer as text.
  EXPECT_EQ(easks(text, "  x\n"), std::string("(currently: Zone_a)\n") + kAsk +
                                      " The existing string (Zone_a) will be used.\n");
  EXPECT_EQ(text, "Zone_a");
}

TEST_F(AskTextTest, BlankTextAndBlankAnswerWarnsAndAsksAgain) {
  std::string text;
  EXPECT_EQ(easks(text, "\nhall\n"), std::string("(currently blank)\n") + kAsk +
                                         " Warning: Current string is blank!\n"
                                         "Please re-enter.\n"
                                         "(currently blank)\n" +
                                         kAsk);
  EXPECT_EQ(text, "hall");
}

TEST_F(AskTextTest, DefaultConfirmedOrDeclined) {
  const std::string question =
      "The default is `Zone_1`.\n"
      "Is this ok? [Y]es [N]o ?\n";
  std::string text = "Zone_a";
  EXPECT_EQ(easks(text, "d\ny\n"), std::string("(currently: Zone_a)\n") + kAsk + question);
  EXPECT_EQ(text, "Zone_1");

  term.clear_output();
  text = "Zone_a";
  // Declining the default brings the question back with the old text, and the next answer is taken
  // as usual.
  EXPECT_EQ(easks(text, "D\nn\nhall\n"), std::string("(currently: Zone_a)\n") + kAsk + question +
                                             "(currently: Zone_a)\n" + kAsk);
  EXPECT_EQ(text, "hall");
}

TEST_F(AskTextTest, HelpIsShownAndTheQuestionAskedAgain) {
  std::string text = "Zone_a";
  for (const char* answer : {"?", "h", "H"}) {
    term.clear_output();
    EXPECT_EQ(easks(text, std::string(answer) + "\nhall\n"),
              std::string("(currently: Zone_a)\n") + kAsk +
                  " No help available for zone name!\n"
                  "(currently: Zone_a)\n" +
                  kAsk)
        << answer;
    EXPECT_EQ(text, "hall");
    // The answer has replaced the text, so it is put back for the next round, whose transcript
    // expects Zone_a again.
    text = "Zone_a";
  }
}

TEST_F(AskTextTest, CallersHelpLinesAreShown) {
  // Help lines are numbered from 1, and the last argument of the call says how many to show. Each
  // is printed with a blank in front.
  HelpBuffer.line[1] = "A zone name has up to 12 characters";
  HelpBuffer.line[2] = "and no blanks.";
  term.set_input("?\nhall\n");
  std::string text = "Zone_a";
  int ier = 0;
  EASKS(text, "Zone name?", "Name:", 12, "Zone_1", "zone name", ier, 2);
  EXPECT_EQ(term.output(), std::string("(currently: Zone_a)\n") + kAsk +
                               " A zone name has up to 12 characters\n"
                               " and no blanks.\n"
                               "(currently: Zone_a)\n" +
                               kAsk);
}

TEST_F(AskTextTest, EndOfInputStopsWithItsMessage) {
  std::string text = "Zone_a";
  term.set_input("");
  int ier = 0;
  HALV_EXPECT_STOP(EASKS(text, "Zone name?", "Name:", 12, "Zone_1", "zone name", ier, 0),
                   kFailureStatus);
  EXPECT_EQ(term.output(), std::string("(currently: Zone_a)\n") + kAsk +
                               " EASKS: EOF detected, error in input commands.\n");
}

TEST_F(AskTextTest, TextTooLongForTheCurrentLineIsNotAsked) {
  // With "(currently: " and ")" around it, the text makes a line of 12 + 112 + 1 = 125 characters,
  // which the prompt cannot compose. It gives up before asking and leaves the text as it was.
  std::string text(112, 'a');
  const std::string before = text;
  term.set_input("new\n");
  int ier = 0;
  EASKS(text, "Title?", "Title:", 124, "t", "title", ier, 0);
  EXPECT_EQ(term.output(), " EASKS: error composing prompt.\n");
  EXPECT_EQ(text, before);
}

TEST_F(AskTextTest, DefaultTooLongForTheQuestionEndsThePrompt) {
  std::string text = "Zone_a";
  term.set_input("d\n");
  int ier = 0;
  EASKS(text, "Zone name?", "Name:", 12, std::string(107, 'z'), "zone name", ier, 0);
  EXPECT_EQ(term.output(), std::string("(currently: Zone_a)\n") + kAsk +
                               " EASKS: error composing message or prompt.\n");
  EXPECT_EQ(text, "Zone_a");
}

// The button variants ask without the current-text line, take an answer with
// its leading blanks and never report a button.
struct ButtonVariant {
  // Also forms the start of the end-of-input message expected from the routine.
  const char* routine;
  void (*ask)(std::string& text, int& choice, int& ier);
  // The warnings differ in their wording and blanks from routine to routine, so each row carries
  // its exact text.
  const char* warning;
};

const ButtonVariant kButtonVariants[] = {
    {"EASKS2CMD",
     [](std::string& text, int& choice, int& ier) {
       // This routine takes two button texts where the others take one. The lambda hides that, so
       // the test can call them all alike.
       EASKS2CMD(text, "Zone name?", "Name:", "|<", ">", choice, 12, "Zone_1", "zone name", ier, 0);
     },
     " Warning:  The current string is blank!\n Please re-enter.\n"},
    {"EASKSCMD",
     [](std::string& text, int& choice, int& ier) {
       EASKSCMD(text, "Zone name?", "Name:", ">", choice, 12, "Zone_1", "zone name", ier, 0);
     },
     " Warning: Current string is blank!\nPlease re-enter.\n"},
    {"EASKSCNCL",
     [](std::string& text, int& choice, int& ier) {
       EASKSCNCL(text, "Zone name?", "Name:", "cancel", choice, 12, "Zone_1", "zone name", ier, 0);
     },
     " Warning:  The current string is blank!\n Please re-enter.\n"},
};

TEST_F(AskTextTest, ButtonVariantsOnTheTerminal) {
  for (const ButtonVariant& v : kButtonVariants) {
    SCOPED_TRACE(v.routine);
    // Both start at 7, so the zeros expected later must have been written by the routine.
    int choice = 7;
    int ier = 7;

    term.clear_output();
    term.set_input("  x\n");
    std::string text = "UNKNOWN";
    v.ask(text, choice, ier);
    EXPECT_EQ(term.output(), kAsk);
    EXPECT_EQ(text, "  x");
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(ier, 0);

    term.clear_output();
    term.set_input("\n");
    text = "UNKNOWN";
    v.ask(text, choice, ier);
    EXPECT_EQ(term.output(), std::string(kAsk) + " The existing string (UNKNOWN) will be used.\n");
    EXPECT_EQ(text, "UNKNOWN");

    term.clear_output();
    term.set_input("\nhall\n");
    // Clearing the text removes the "UNKNOWN" left by the blank answer. Without this the blank
    // line would keep that word and bring no warning.
    text.clear();
    v.ask(text, choice, ier);
    EXPECT_EQ(term.output(), std::string(kAsk) + v.warning + kAsk);
    EXPECT_EQ(text, "hall");

    term.clear_output();
    term.set_input("d\ny\n");
    v.ask(text, choice, ier);
    EXPECT_EQ(term.output(),
              std::string(kAsk) + "The default is `Zone_1`.\nIs this ok? [Y]es [N]o ?\n");
    EXPECT_EQ(text, "Zone_1");

    term.clear_output();
    term.set_input(std::string(80, 'y') + "\n");
    v.ask(text, choice, ier);
    EXPECT_EQ(text, std::string(12, 'y'));

    term.clear_output();
    term.set_input("");
    HALV_EXPECT_STOP(v.ask(text, choice, ier), kFailureStatus);
    EXPECT_EQ(term.output(),
              std::string(kAsk) + " " + v.routine + ": EOF detected, error in input commands.\n");
  }
}

// Words of seven characters with their blank ("word01 word02 ..."), count of
// them.
std::string words(int first, int count) {
  std::string s;
  for (int i = first; i < first + count; ++i) {
    if (!s.empty()) s += ' ';
    s += "word" + std::string(i < 10 ? "0" : "") + std::to_string(i);
  }
  return s;
}

TEST_F(AskTextTest, LongTextAsksOnlyItsFirstPiece) {
  // 28 words: pieces break after word 10 and after word 20.
  std::string text = words(1, 28);
  term.set_input("new first piece\n");
  int ier = 0;
  EASKS248(text, "Description?", "Text:", 248, "none", "description", ier, 0);
  EXPECT_EQ(term.output(), "Description?\nText:  \n");
  // The answer takes the place of words 1 to 10 and is joined with one blank to words 11 to 28,
  // which were not asked about.
  EXPECT_EQ(text, "new first piece " + words(11, 18));
}

TEST_F(AskTextTest, LongTextKeptWholeOnBlankAnswer) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The second text is 237 + 11 = 248 characters, exactly the full width. The third has no blank
  // to break at within its first 100 characters. The last would lose blanks if its pieces were
  // joined again with single ones.
  const Case cases[] = {
      {"one character", "x"},
      {"a full 248 characters", words(1, 34) + " abcdefghij"},
      {"a word longer than a piece", std::string(100, 'a') + " tail of it"},
      {"runs of blanks at the breaks", words(1, 9) + "     " + words(10, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Guards the test data: a text above the width could not come back whole.
    ASSERT_LE(c.text.size(), 248u);
    std::string text = c.text;
    term.set_input("\n");
    int ier = 0;
    EASKS248(text, "Description?", "Text:", 248, "none", "description", ier, 0);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(AskTextTest, LongTextJoinedPastItsWidthIsCut) {
  // First piece words 1..10 (69 characters); the answer is 72 characters, so
  // the joined text would be 251 characters long.
  const std::string rest = words(11, 25) + " abc";
  // 69 + 1 + 178 characters give exactly 248, so a longer first piece must push the end of the
  // text over the width.
  std::string text = words(1, 10) + " " + rest;
  ASSERT_EQ(text.size(), 248u);
  const std::string answer(72, 'n');
  term.set_input(answer + "\n");
  int ier = 0;
  EASKS248(text, "Description?", "Text:", 248, "none", "description", ier, 0);
  // Cut at 248 characters: " abc" loses "abc", and the blank left at the end
  // is not kept.
  EXPECT_EQ(text, answer + " " + words(11, 25));
}

TEST_F(AskTextTest, Text496KeepsWhatLiesBeyond248) {
  std::string text = words(1, 60);
  ASSERT_GT(text.size(), 400u);
  term.set_input("start\n");
  int ier = 0;
  EASKS496(text, "Notes?", "Text:", 496, "none", "notes", ier, 0);
  // The second argument is a count, so this expects words 11 to 60. The text has 419 characters,
  // and the part past 248 must survive although it lies outside the first piece.
  EXPECT_EQ(text, "start " + words(11, 50));
}

}  // namespace
}  // namespace halv
