// Transcripts of the number prompts: the answers on standard input and the
// exact text on standard output.
#include <gtest/gtest.h>

#include <string>

#include "common/program_stop.h"
#include "dialogue/ask_number.h"
#include "dialogue/help_texts.h"
#include "halv_test.h"

namespace halv {
namespace {

// Feeds typed answers to the number prompts EASKR, EASKI and EASKE and compares the whole
// transcript and the value left in the caller's variable. Two helpers fix the arguments of a real
// and an integer prompt, while tests that need other limits or action letters call the routines
// directly. A refused or misread answer makes the routine ask again and read a further line, so
// the input has to hold enough lines for the prompt to end. Calls within one test share the
// terminal session, so its output is cleared between rounds to keep each transcript separate.
class AskNumberTest : public ::testing::Test {
 protected:
  // The block height: at least 0 (refused below), at most 10 (confirmed
  // above), default 1.
  std::string height(float& value, const std::string& input) {
    term.set_input(input);
    // Starts at something other than 0, so the check after the call proves that the routine itself
    // sets the flag.
    int ier = 9;
    EASKR(value, "Height of the block?", "Height (m):", 0.0f, "F", 10.0f, "W", 1.0f, "height", ier,
          0);
    EXPECT_EQ(ier, 0);
    return term.output();
  }

  // The number of zones: at least 1 (refused below), at most 10 (confirmed
  // above), default 3.
  std::string zones(int& value, const std::string& input) {
    term.set_input(input);
    int ier = 9;
    EASKI(value, "Number of zones?", "Zones:", 1, "F", 10, "W", 3, "zones", ier, 0);
    EXPECT_EQ(ier, 0);
    return term.output();
  }

  // GoogleTest builds the fixture anew for each test, so input and output do not carry over from
  // one test to the next.
  test::TerminalSession term;
};

// The prompt ends with a blank and no line break, and the typed answer is not part of the output.
// Whatever the routine says next therefore follows directly on the same line.
const std::string kHeight = "Height of the block?\nHeight (m): ";
const std::string kZones = "Number of zones?\nZones: ";

TEST_F(AskNumberTest, RealAnswersTable) {
  struct Case {
    const char* answer;
    float expected;
  };
  // Reading ends at the first blank, comma or slash after the number, so "3,9" gives 3 and "6/"
  // gives 6, and d serves as an exponent letter like E. The answers 0 and 10 lie exactly on the
  // limits and pass without a message, so both limits are inclusive.
  const Case cases[] = {
      {"4.25", 4.25f}, {"7", 7.0f},   {"0", 0.0f},  {"10", 10.0f},   {"1.5E0", 1.5f},
      {"2d0", 2.0f},   {"3,9", 3.0f}, {"6/", 6.0f}, {"  8 9", 8.0f},
  };
  for (const Case& c : cases) {
    term.clear_output();
    float value = 2.5f;
    EXPECT_EQ(height(value, std::string(c.answer) + "\n"), "(currently: 2.5000)\n" + kHeight)
        << c.answer;
    // Exact comparison is sound here because the expected values all have an exact binary form.
    EXPECT_EQ(value, c.expected) << c.answer;
  }
}

TEST_F(AskNumberTest, BlankAnswerKeepsTheValue) {
  float value = 2.5f;
  // Reals are shown with five significant digits: 2.5 appears as 2.5000, 12 as 12.000 and 150 as
  // 150.00, while zero is written as 0.00.
  EXPECT_EQ(height(value, "\n"),
            "(currently: 2.5000)\n" + kHeight + "The existing value (2.5000) will be used.\n");
  EXPECT_EQ(value, 2.5f);
}

TEST_F(AskNumberTest, DefaultAnswerTakesTheDefault) {
  for (const char* answer : {"d", "D"}) {
    term.clear_output();
    float value = 2.5f;
    EXPECT_EQ(height(value, std::string(answer) + "\n"),
              "(currently: 2.5000)\n" + kHeight + "The default value (1.0000) will be used.\n");
    EXPECT_EQ(value, 1.0f);
  }
}

TEST_F(AskNumberTest, HelpWithoutLinesOfItsOwn) {
  float value = 2.5f;
  // The call passes 0 help lines, so the answer "?" brings the fallback text, which does not use
  // the label "height". The whole question then comes again and the 3 answers it.
  EXPECT_EQ(height(value, "?\n3\n"), "(currently: 2.5000)\n" + kHeight +
                                         " \nNo help available for ask user real.\n \n"
                                         "(currently: 2.5000)\n" +
                                         kHeight);
  EXPECT_EQ(value, 3.0f);
}

TEST_F(AskNumberTest, AboveAWarningLimitConfirmed) {
  float value = 2.5f;
  EXPECT_EQ(height(value, "12\ny\n"),
            "(currently: 2.5000)\n" + kHeight +
                "The input value for `height` (12.000) should be less than 10.000!\n"
                "Is this ok? [Y]es [N]o ?\n");
  EXPECT_EQ(value, 12.0f);
}

TEST_F(AskNumberTest, DeclinedNumberBeyondAWarningLimitIsNotKept) {
  float value = 2.5f;
  // The three lines are the number, the refusal and a blank answer to the repeated question. The
  // blank answer reports 2.5000 and not 12.000, which shows that the declined number never
  // replaced the value.
  EXPECT_EQ(height(value, "12\nn\n\n"),
            "(currently: 2.5000)\n" + kHeight +
                "The input value for `height` (12.000) should be less than 10.000!\n"
                "Is this ok? [Y]es [N]o ?\n"
                "(currently: 2.5000)\n" +
                kHeight + "The existing value (2.5000) will be used.\n");
  EXPECT_EQ(value, 2.5f);
}

TEST_F(AskNumberTest, BelowARefusingLimitAsksAgain) {
  float value = 2.5f;
  // The text after a refused minimum ends in a colon, whereas the one after a refused maximum ends
  // in a full stop. Transcripts are compared character by character, so such differences matter.
  EXPECT_EQ(height(value, "-1\n5\n"),
            "(currently: 2.5000)\n" + kHeight +
                " Warning: The input value for `height` (-1.0000) should be greater than 0.00!\n"
                "Please re-enter:\n"
                "(currently: 2.5000)\n" +
                kHeight);
  EXPECT_EQ(value, 5.0f);
}

TEST_F(AskNumberTest, RefusingMaximumAndSilentOrOtherLetters) {
  float value = 2.5f;
  int ier = 0;
  term.set_input("12\n4\n");
  // The letter "-" switches the check of the minimum off, while "F" makes the maximum refuse: 12
  // is turned down and 4 is taken.
  EASKR(value, "Height?", "m:", 0.0f, "-", 10.0f, "F", 1.0f, "height", ier, 0);
  EXPECT_EQ(term.output(),
            "(currently: 2.5000)\nHeight?\nm:  Warning: The input value for `height` (12.000) "
            "should be less than 10.000!\nPlease re-enter.\n(currently: 2.5000)\nHeight?\nm: ");
  EXPECT_EQ(value, 4.0f);

  term.clear_output();
  // A single answer is supplied. If -3 were refused, the next question would meet the end of the
  // input and stop the program.
  term.set_input("-3\n");
  EASKR(value, "Height?", "m:", 0.0f, "-", 10.0f, "F", 1.0f, "height", ier, 0);
  EXPECT_EQ(value, -3.0f);

  term.clear_output();
  term.set_input("-3\n");
  value = 2.5f;
  // A letter that is none of the known actions ends the prompt when the limit is broken: no
  // message, no second question, and the value stays at 2.5.
  EASKR(value, "Height?", "m:", 0.0f, "X", 10.0f, "F", 1.0f, "height", ier, 0);
  EXPECT_EQ(term.output(), "(currently: 2.5000)\nHeight?\nm: ");
  EXPECT_EQ(value, 2.5f);
}

TEST_F(AskNumberTest, NotANumberAsksAgain) {
  // An empty first field (",5"), a second decimal point, the word "inf" and a number too large for
  // a float (1e99) are all treated like plain text.
  for (const char* answer : {"abc", ",5", "1.2.3", "inf", "1e99"}) {
    term.clear_output();
    float value = 2.5f;
    EXPECT_EQ(height(value, std::string(answer) + "\n6\n"),
              "(currently: 2.5000)\n" + kHeight + " \nDid not understand, try again.\n" +
                  "(currently: 2.5000)\n" + kHeight)
        << answer;
    EXPECT_EQ(value, 6.0f);
  }
}

TEST_F(AskNumberTest, RealNearZeroBecomesZero) {
  // A tiny value is set to exactly 0 on entry, so the blank answer keeps 0 and not 1.0e-7.
  float value = 1.0e-7f;
  EXPECT_EQ(height(value, "\n"),
            "(currently: 0.00)\n" + kHeight + "The existing value (0.00) will be used.\n");
  EXPECT_EQ(value, 0.0f);
}

TEST_F(AskNumberTest, ValueBeyondARefusingLimitStartsAsTheDefault) {
  // 50 lies below the refusing minimum of 100, so the prompt starts from the default 150 and the
  // blank answer keeps that as the existing value.
  float value = 50.0f;
  int ier = 0;
  term.set_input("\n");
  EASKR(value, "Depth?", "mm:", 100.0f, "F", 1000.0f, "W", 150.0f, "depth", ier, 0);
  EXPECT_EQ(term.output(),
            "(currently: 150.00)\nDepth?\nmm: The existing value (150.00) will be used.\n");
  EXPECT_EQ(value, 150.0f);

  term.clear_output();
  int count = 0;
  EXPECT_EQ(zones(count, "\n"),
            "(currently: 3)\n" + kZones + "The existing value (3) will be used.\n");
  EXPECT_EQ(count, 3);
}

TEST_F(AskNumberTest, LabelTooLongForTheLimitMessage) {
  float value = 2.5f;
  int ier = 0;
  term.set_input("12\n");
  // The 70-character label makes the limit message for 12 too long to compose. The routine reports
  // this and returns with the old value, without asking again.
  EASKR(value, "Height?", "m:", 0.0f, "F", 10.0f, "W", 1.0f, std::string(70, 'h'), ier, 0);
  EXPECT_EQ(term.output(),
            "(currently: 2.5000)\nHeight?\nm:  EASKR: error composing message or prompt.\n");
  EXPECT_EQ(value, 2.5f);
}

TEST_F(AskNumberTest, IntegerAnswers) {
  struct Case {
    const char* answer;
    int expected;
  };
  const Case cases[] = {{"7", 7}, {"7 8", 7}, {"1", 1}, {"10", 10}, {"+4", 4}, {"9,2", 9}};
  for (const Case& c : cases) {
    term.clear_output();
    int value = 5;
    EXPECT_EQ(zones(value, std::string(c.answer) + "\n"), "(currently: 5)\n" + kZones) << c.answer;
    EXPECT_EQ(value, c.expected) << c.answer;
  }
}

TEST_F(AskNumberTest, IntegerNotANumber) {
  // A decimal point or an exponent is not accepted for an integer, even where the value is whole
  // as in 2E1. 99999999999 exceeds the largest 32-bit integer, 2147483647.
  for (const char* answer : {"abc", "3.5", "2E1", "99999999999"}) {
    term.clear_output();
    int value = 5;
    EXPECT_EQ(zones(value, std::string(answer) + "\n6\n"),
              "(currently: 5)\n" + kZones + " \nInvalid input, retry.\n(currently: 5)\n" + kZones)
        << answer;
    EXPECT_EQ(value, 6);
  }
}

TEST_F(AskNumberTest, IntegerLimits) {
  int value = 5;
  // 0 is refused outright, the first 12 is declined with n, and the second 12 is confirmed with y,
  // so the question is asked three times.
  EXPECT_EQ(zones(value, "0\n12\nn\n12\ny\n"),
            "(currently: 5)\n" + kZones +
                " Warning: The input value for `zones` (0) should be greater than 1!\n"
                "Please re-enter.\n"
                "(currently: 5)\n" +
                kZones +
                "The input value for `zones` (12) should be less than 10!\n"
                "Is this ok? [Y]es [N]o ?\n"
                "(currently: 5)\n" +
                kZones +
                "The input value for `zones` (12) should be less than 10!\n"
                "Is this ok? [Y]es [N]o ?\n");
  EXPECT_EQ(value, 12);
}

TEST_F(AskNumberTest, IntegerBelowAWarningMinimumDeclined) {
  int value = 5;
  int ier = 0;
  term.set_input("0\nn\n\n");
  // With "W" on the minimum, 0 leads to a question instead of a refusal. This branch writes "OK"
  // in capitals, unlike the one for the maximum.
  EASKI(value, "Number of zones?", "Zones:", 1, "W", 10, "W", 3, "zones", ier, 0);
  EXPECT_EQ(term.output(), "(currently: 5)\n" + kZones +
                               "The input value for `zones` (0) should be greater than 1!\n"
                               "Is this OK? [Y]es [N]o ?\n"
                               "(currently: 5)\n" +
                               kZones + "The existing value (5) will be used.\n");
  EXPECT_EQ(value, 5);
}

TEST_F(AskNumberTest, IntegerHelpNamesCurrentAndDefault) {
  int value = 5;
  // Unlike the real prompt, the integer prompt puts the label, the current value and the default
  // into its fallback help.
  EXPECT_EQ(zones(value, "h\nd\n"), "(currently: 5)\n" + kZones +
                                        " No help available for zones!\n"
                                        " Current value is (5); Default value is (3).\n"
                                        "(currently: 5)\n" +
                                        kZones + "The default value (3) will be used.\n");
  EXPECT_EQ(value, 3);
}

TEST_F(AskNumberTest, ExponentForm) {
  float value = 1500.0f;
  int ier = 9;
  term.set_input("\n");
  EASKE(value, "Conductivity?", "k:", 0.0f, "F", 1.0e4f, "W", 2.0f, "k", ier, 0);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(
      term.output(),
      "(currently: 1.500E+03)\nConductivity?\nk:  The existing value (1.500E+03) will be used.\n");

  term.clear_output();
  // The answers run through the branches in turn: -1 is refused, x is not understood, 2e5 is above
  // the limit and declined with n, and d takes the default. The value stays at 1500 until the last
  // answer, so the same question text is expected four times.
  term.set_input("-1\nx\n2e5\nn\nd\n");
  EASKE(value, "Conductivity?", "k:", 0.0f, "F", 1.0e4f, "W", 2.0f, "k", ier, 0);
  const std::string ask = "(currently: 1.500E+03)\nConductivity?\nk: ";
  EXPECT_EQ(term.output(), ask +
                               " Warning:  The value of k (-1.000E+00) is less than 0.000E+00!\n"
                               "Please re-enter.\n" +
                               ask + " \n Did not understand, try again..\n" + ask +
                               " The value of k (2.000E+05) is greater than 1.000E+04!\n"
                               "Is this ok? [Y]es [N]o ?\n" +
                               ask + "The default value (2.000E+00) will be used.\n");
  EXPECT_EQ(value, 2.0f);
}

TEST_F(AskNumberTest, ExponentFormNearZeroOnEntry) {
  float value = 1.0e-7f;
  int ier = 0;
  term.set_input("\n");
  // The minimum is -1, so neither 1.0e-7 nor 0 breaks a limit, and the change to 0 comes from the
  // near-zero rule alone.
  EASKE(value, "Conductivity?", "k:", -1.0f, "F", 1.0e4f, "W", 2.0f, "k", ier, 0);
  EXPECT_EQ(
      term.output(),
      "(currently: 0.000E+00)\nConductivity?\nk:  The existing value (0.000E+00) will be used.\n");
  EXPECT_EQ(value, 0.0f);
}

TEST_F(AskNumberTest, EndOfInputStopsWithItsMessage) {
  struct Case {
    const char* expected;
    // Lambdas without captures convert to this plain function pointer, so prompts on float and int
    // variables fit into one table.
    void (*ask)();
  };
  const Case cases[] = {
      {"(currently: 1.0000)\nValue?\nv:  EASKR: EOF detected, error in input commands.\n",
       [] {
         float v = 1.0f;
         int ier = 0;
         EASKR(v, "Value?", "v:", 0.0f, "F", 10.0f, "W", 1.0f, "v", ier, 0);
       }},
      {"(currently: 1)\nValue?\nv:  EASKI: EOF detected, error in input commands.\n",
       [] {
         int v = 1;
         int ier = 0;
         EASKI(v, "Value?", "v:", 0, "F", 10, "W", 1, "v", ier, 0);
       }},
      {"(currently: 1.000E+00)\nValue?\nv:  EASKE: EOF detected, error in input commands.\n",
       [] {
         float v = 1.0f;
         int ier = 0;
         EASKE(v, "Value?", "v:", 0.0f, "F", 10.0f, "W", 1.0f, "v", ier, 0);
       }},
  };
  for (const Case& c : cases) {
    term.clear_output();
    // Empty input means the first read meets the end of the input, after the question has already
    // been written.
    term.set_input("");
    HALV_EXPECT_STOP(c.ask(), kFailureStatus);
    EXPECT_EQ(term.output(), c.expected);
  }
}

}  // namespace
}  // namespace halv
