// Questions with fixed answers: yes/no, named choices, the one-line
// multiple choice and the options menu.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "common/program_stop.h"
#include "dialogue/ask_choice.h"
#include "dialogue/help_texts.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

using YesNo = HalvTest;

// The blank line and the "?" are both refused, so the question appears three times before "yes" is
// taken. With no help lines given, the "?" leaves a stand-by text in the help buffer, and nothing
// of it reaches the terminal.
TEST_F(YesNo, InsistsOnAnAnswer) {
  term.set_input("\n?\nyes\n");
  // Neither 0 nor 1, so an answer that was never set cannot pass for a real one.
  int answer = 7;
  EASKOK("", "Continue?", answer, 0);
  EXPECT_EQ(answer, 1);
  const std::string question = " \nContinue? [Y]es [N]o ?\n";
  const std::string refused = " \nYou must make a choice!\n";
  EXPECT_EQ(term.output(), question + refused + question + refused + question);
  EXPECT_EQ(HelpBuffer.line[1], "No help available for Ok dialog!");
}

// "Yes please" and "nope" count as yes and no in either case of letter, because the rest of the
// reply is ignored. READYN, tested further down, is stricter.
TEST_F(YesNo, OnlyTheFirstCharacterCounts) {
  struct Case {
    const char* reply;
    int answer;
  };
  for (const Case& c :
       {Case{"y\n", 1}, Case{"Yes please\n", 1}, Case{"nope\n", 0}, Case{"N\n", 0}}) {
    term.set_input(c.reply);
    int answer = 7;
    EASKOK("Zone file exists", "Overwrite?", answer, 2);
    EXPECT_EQ(answer, c.answer) << c.reply;
  }
}

// Asking again would never end once the input is used up, so EASKOK gives its message and stops
// with status 1.
TEST_F(YesNo, EndOfInputStopsTheProgram) {
  int answer = 0;
  HALV_EXPECT_STOP(EASKOK("Save?", "Now?", answer, 1), 1);
  EXPECT_EQ(term.output(),
            "Save?\nNow? [Y]es [N]o ?\n EASKOK: EOF detected, error in input commands.\n");
}

// A default is offered only in the cases with help lines: deflt 1 then marks yes, 0 marks no, and
// "d" in either case of letter takes it. With -1 help lines the same deflt of 1 is not shown and
// "d" is refused.
TEST_F(YesNo, AskokDefaults) {
  struct Case {
    int deflt;
    int help_lines;
    const char* replies;
    const char* question;
    int answer;
  };
  const std::vector<Case> cases = {
      {1, -1, "d\nn\n", "Use it? [Y]es [N]o ?", 0},  // no default offered: "d" refused
      {0, 2, "d\n", "Use it? [Y]es or [N]o (default) ?", 0},
      {1, 2, "D\n", "Use it? [Y]es (default) or [N]o ?", 1},
  };
  for (const Case& c : cases) {
    term.clear_output();
    term.set_input(c.replies);
    int answer = 7;
    ASKOK(" ", "Use it?", answer, c.deflt, c.help_lines);
    EXPECT_EQ(answer, c.answer) << c.question;
    // Compares only the start of the output, as the first case goes on with a refusal and a second
    // question. The 3 stands for the blank prompt line of two characters and the line end after
    // the question.
    EXPECT_EQ(term.output().substr(0, 3 + std::string(c.question).size()),
              std::string(" \n") + c.question + "\n");
  }
  // The refused "d" of the first case.
  term.clear_output();
  // Repeats the first case to look for the refusal itself, which the loop above leaves unchecked.
  term.set_input("d\nn\n");
  int answer = 7;
  ASKOK(" ", "Use it?", answer, 1, -1);
  EXPECT_NE(term.output().find("You must make a choice!"), std::string::npos);
}

// READYN gives 1 for yes, 0 for no and -1 for a reply it does not know, among them the mixed-case
// "Yes" and "No". It prints nothing and does not ask again, and the end of input gives -1 instead
// of a stop, so the caller has to deal with -1.
TEST(ReadYesNo, BareAnswers) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"y\n", 1}, {"yes\n", 1}, {"YES\n", 1}, {"1\n", 1},   {"Yes\n", -1},
      {"0\n", 0}, {"no\n", 0},  {"N\n", 0},   {"No\n", -1}, {"", -1}};
  for (const auto& [reply, result] : cases) {
    test::TerminalSession term(reply);
    EXPECT_EQ(READYN(), result) << reply;
    EXPECT_EQ(term.output(), "");
  }
}

using MultipleChoice = HalvTest;

// One run of EASKATOG: what it is asked with, the lines typed in answer, the number it must return
// and the exact text it must print. Unused options are left blank or empty.
struct ChoiceTranscript {
  const char* prompt;
  const char* question;
  std::array<const char*, 7> options;
  const char* answers;
  int pick;
  std::string output;
};

// Has no state of its own; the test body opens a terminal session for its transcript, so no input
// or output carries over between them.
class EaskatogTranscript : public ::testing::TestWithParam<ChoiceTranscript> {};

TEST_P(EaskatogTranscript, OffersTheOptionsAndReturnsThePick) {
  const ChoiceTranscript& t = GetParam();
  test::TerminalSession term(t.answers);
  const auto& o = t.options;
  int pick = 0;
  // The pick is the position of the option, not of its letter in the alphabet. The 0 says that
  // there are no help lines.
  EASKATOG(t.prompt, t.question, o[0], o[1], o[2], o[3], o[4], o[5], o[6], pick, 0);
  EXPECT_EQ(pick, t.pick);
  EXPECT_EQ(term.output(), t.output);
}

const std::string kRefused = " \nYou must make a choice!\n";
const std::string kTwoOf = "P\n Q?  a) x, b) y ? ";
// The letters run a, b, c, e, f, g, i. The fourth option therefore has the letter e, and the
// seventh has i.
const std::string kFourOf = "Layout\n Which?  a) one, b) two, c) three, e) four ? ";

// In the last transcript the blank third option closes the list, so "later" is not offered
// although it is filled in. The letters c and g are then refused, and b gives 2. The first
// transcript shows that a capital letter is accepted.
INSTANTIATE_TEST_SUITE_P(
    Options, EaskatogTranscript,
    ::testing::Values(ChoiceTranscript{" ",
                                       "Delete zone?",
                                       {"yes", "no", " ", " ", " ", " ", " "},
                                       "B\n",
                                       2,
                                       " \n Delete zone?  a) yes, b) no ? "},
                      // The fourth option is behind "e": "d" and "h" are no option letters.
                      ChoiceTranscript{"Layout",
                                       "Which?",
                                       {"one", "two", "three", "four", "", "", ""},
                                       "d\ne\n",
                                       4,
                                       kFourOf + kRefused + kFourOf},
                      // Six or seven options: no commas.
                      ChoiceTranscript{"P",
                                       "Q?",
                                       {"o1", "o2", "o3", "o4", "o5", "o6", "o7"},
                                       "i\n",
                                       7,
                                       "P\n Q? a) o1 b) o2 c) o3 e) o4 f) o5 g) o6 i) o7 ? "},
                      // The options end at the first short one; letters of options not
                      // offered are refused.
                      ChoiceTranscript{"P",
                                       "Q?",
                                       {"x", "y", " ", "later", " ", " ", " "},
                                       "c\ng\nb\n",
                                       2,
                                       kTwoOf + kRefused + kTwoOf + kRefused + kTwoOf}));

// A blank answer has a warning of its own here, apart from the refusal of a wrong letter, and "?"
// prints its message on the terminal. Both lead back to the full question, so it is expected three
// times.
TEST_F(MultipleChoice, BlankAnswerAndHelp) {
  term.set_input("\n?\na\n");
  int pick = 0;
  EASKATOG("P", "Q?", "x", "y", " ", " ", " ", " ", " ", pick, 0);
  EXPECT_EQ(pick, 1);
  const std::string ask = "P\n Q?  a) x, b) y ? ";
  EXPECT_EQ(term.output(), ask + " Warning: The current answer is blank!\nPlease re-enter.\n" +
                               ask + " No help available for multi-choice dialog!\n" + ask);
}

// CHOOSE2 passes its two options on to EASKATOG, which is why the message at the end of input
// carries that name.
TEST_F(MultipleChoice, EndOfInput) {
  int pick = 0;
  HALV_EXPECT_STOP(CHOOSE2("P", "Q?", "x", "y", pick, 0), 1);
  EXPECT_EQ(term.output(),
            "P\n Q?  a) x, b) y ?  EASKATOG: EOF detected, error in input commands.\n");
}

// The choice that a run without a user may leave unanswered: an answer is
// taken as EASKATOG takes it, and the end of input gives pick 0, also after
// a refused answer.
TEST_F(MultipleChoice, EndOfInputLeavesTheChoiceUnanswered) {
  // The pick starts at -1, so the 0 for an unanswered choice must have been written by the call.
  // After "z" the refusal and a second question appear, then the input ends without a message or a
  // stop.
  for (const auto& [input, expected, shown] :
       {std::tuple{"b\n", 2, kTwoOf}, std::tuple{"", 0, kTwoOf},
        std::tuple{"z\n", 0, kTwoOf + kRefused + kTwoOf}}) {
    term.clear_output();
    term.set_input(input);
    int pick = -1;
    ask_choice_or_end("P", "Q?", "x", "y", " ", " ", " ", " ", " ", pick, 0);
    EXPECT_EQ(pick, expected) << input;
    EXPECT_EQ(term.output(), shown) << input;
  }
}

TEST_F(MultipleChoice, NamedChoicesOfferTheirOptions) {
  term.set_input("c\n");
  int pick = 0;
  CHOOSE4(" ", "Where?", "north", "south", "east", "west", pick, 0);
  EXPECT_EQ(pick, 3);
  EXPECT_EQ(term.output(), " \n Where?  a) north, b) south, c) east, e) west ? ");
}

using OptionsMenu = HalvTest;

// The pick carries the suggestion in and the choice out. Here 2 shows b as suggested, while "*"
// takes the default given separately as 1, so the suggestion is not what "*" returns.
TEST_F(OptionsMenu, DefaultSuggestionAndExit) {
  const std::string long_option = "a weekdays, saturdays, sundays and holidays";  // 43
  // Six of the twelve option places are filled and the blank ones are not listed. The last two
  // arguments are the default and the number of help lines.
  auto ask = [&](int& pick) {
    EASKOPTS("Day type pattern", "Patterns", long_option, "b weekdays and weekends",
             "c every day alike", "d five day types", "e six day types", "f seven day types", " ",
             " ", " ", " ", " ", " ", pick, 1, 0);
  };
  term.set_input("*\n");
  int pick = 2;
  ask(pick);
  EXPECT_EQ(pick, 1);
  EXPECT_EQ(term.output(),
            "Day type pattern\n(b is suggested)\n\nPatterns: \n  " + long_option +
                "\n  b weekdays and weekends\n  c every day alike\n  d five day types\n"
                "  e six day types\n  f seven day types\n    " +
                std::string(26, '_') +
                "\n  * default is option `a`\n  ? help\n  - exit menu\n\n Patterns:?> ");

  // The exit gives the suggestion back; the form with a list tells it apart.
  term.set_input("-\n");
  // Set again because "*" changed it to 1. After "-" it is still 2, the same value that choosing b
  // would give, so the caller of EASKOPTS cannot see that the user left the menu.
  pick = 2;
  ask(pick);
  EXPECT_EQ(pick, 2);
  const std::string_view options[] = {long_option, "b weekdays and weekends"};
  // One reply for each of the two calls below: "-" gives 0 and "b" gives 2.
  term.set_input("-\nb\n");
  EXPECT_EQ(ask_option_or_exit("Day type pattern", "Patterns", options, 2, 1, 0), 0);
  EXPECT_EQ(ask_option_or_exit("Day type pattern", "Patterns", options, 2, 1, 0), 2);

  // The letters of this menu have no gaps, so e is the fifth option here but the fourth in
  // EASKATOG.
  term.set_input("e\n");
  ask(pick);
  EXPECT_EQ(pick, 5);
}

// With a pick of 0 there is no suggestion line, and with a default of 0 the line for "*" is left
// blank but keeps its place. The "?" prints its message and then the whole menu again.
TEST_F(OptionsMenu, RuleFitsTheWidthAndAMissingDefaultIsBlank) {
  term.set_input("?\nb\n");
  int pick = 0;
  EASKOPTS("p", "Short", "a one", "b two", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", pick,
           0, 0);
  EXPECT_EQ(pick, 2);
  const std::string menu = "p\n\nShort: \n  a one\n  b two\n    " + std::string(14, '_') +
                           "\n   \n  ? help\n  - exit menu\n\n Short:?> ";
  EXPECT_EQ(term.output(), menu + " No help available for Short!\n" + menu);
}

}  // namespace
}  // namespace halv
