// Transcripts of the period and time prompts: the answers on standard input
// and the exact text on standard output.
#include <gtest/gtest.h>

#include <string>

#include "common/period_prompts.h"
#include "common/program_stop.h"
#include "halv_test.h"

namespace halv {
namespace {

// Checks the dialogues that ask for a period or for a day and time, by comparing whole
// transcripts. A test puts its answers on the input of term, calls ASKPERNY, ASKPERY or ASKDOYTIME
// with current values, and then compares the output and the values that came back. The current
// values are part of the question, an empty line keeps them, and a refused answer leads to the
// same question again. A mode argument selects the form of the question, as year-days or as day
// and month.
class PeriodPromptTest : public ::testing::Test {
 protected:
  test::TerminalSession term;
};

TEST_F(PeriodPromptTest, DayAndMonthStartRefusedByTheCalendar) {
  int first = 60;
  int last = 200;
  int ier = 9;
  // Without a year February has 28 days, so 29 2 is refused and the old start is offered again.
  // Day 60 is 31 + 28 + 1, the first of March, and 31 12 becomes day 365.
  term.set_input("29 2\n\n31 12\n");
  ASKPERNY("Dates of validity:", first, last, 1, ier);
  const std::string start = "(currently:  1  3)\nDates of validity:\nStart day & month? ";
  EXPECT_EQ(term.output(), start + " Day value outwith allowable monthly range.\n" + start +
                               " The existing string ( 1  3) will be used.\n"
                               "(currently: 19  7)\nDates of validity:\nEnd day & month? ");
  EXPECT_EQ(first, 60);
  EXPECT_EQ(last, 365);
  EXPECT_EQ(ier, 0);
}

TEST_F(PeriodPromptTest, DayAndMonthEndBeforeTheStart) {
  // The proposed end is put in order; the answered end is taken as given.
  int first = 100;
  int last = 20;
  int ier = 9;
  // Day 20 lies before day 100, so the question for the end offers the start, 10 April, instead.
  // The answer 1 1 is then stored as day 1 although it is before the start.
  term.set_input("\n1 1\n");
  ASKPERNY("Dates:", first, last, 2, ier);
  EXPECT_EQ(term.output(),
            "(currently: 10  4)\nDates:\nStart day & month?  The existing string (10  4) will "
            "be used.\n(currently: 10  4)\nDates:\nEnd day & month? ");
  EXPECT_EQ(first, 100);
  EXPECT_EQ(last, 1);
}

TEST_F(PeriodPromptTest, DaysOfYearOutOfRangeAreAskedAgain) {
  int first = 1;
  int last = 365;
  int ier = 9;
  // After a range failure the question shows the refused answer 0 365 as the current one, unlike
  // the calendar refusal, which goes back to the old value.
  term.set_input("0 365\n5 300\n");
  ASKPERNY("Dates:", first, last, 0, ier);
  EXPECT_EQ(term.output(),
            "(currently: 1 365)\nDates:\nStart and end year-day?  \n"
            " FAILURE in: 0 365\n"
            " the start doy value (0) < allowable minimum 1!\n"
            "(currently: 0 365)\nDates:\nStart and end year-day? ");
  EXPECT_EQ(first, 5);
  EXPECT_EQ(last, 300);
  EXPECT_EQ(ier, 0);
}

TEST_F(PeriodPromptTest, BlankAnswerKeepsTheCurrentDays) {
  // The current days are shown and kept, although their layout begins with
  // blanks.
  int first = 1;
  int last = 365;
  int ier = 9;
  term.set_input("\n");
  ASKPERNY("Dates:", first, last, 0, ier);
  EXPECT_EQ(term.output(),
            "(currently: 1 365)\nDates:\nStart and end year-day?  The existing string (1 365) "
            "will be used.\n");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 365);
}

TEST_F(PeriodPromptTest, DaysOfYearWithYears) {
  int first = 10;
  int last = 20;
  int first_year = 2001;
  int last_year = 2002;
  int ier = 9;
  // The end is kept at 2002 although the new start is in 2003: the order of the two is not
  // enforced here.
  term.set_input("15 2003\n\n");
  ASKPERY("Run period:", first, last, first_year, last_year, 0, ier);
  EXPECT_EQ(term.output(),
            "(currently: 10 2001)\nRun period:\nStart year-day and year? "
            "(currently: 20 2002)\nRun period:\nEnd year-day and year?  The existing string "
            "(20 2002) will be used.\n");
  EXPECT_EQ(first, 15);
  EXPECT_EQ(first_year, 2003);
  EXPECT_EQ(last, 20);
  EXPECT_EQ(last_year, 2002);
}

TEST_F(PeriodPromptTest, EndDayCountsOnFromTheStartYear) {
  int first = 1;
  int last = 375;  // 10 January of the year after the start year
  int first_year = 2001;
  int last_year = 2002;
  int ier = 9;
  // Typing the proposed date again must give the same number: 365 days of 2001 plus 10 is 375.
  term.set_input("\n10 1 2002\n");
  ASKPERY("Run period:", first, last, first_year, last_year, 1, ier);
  EXPECT_EQ(term.output(),
            "(currently:  1  1 2001)\nRun period:\nStart day, month & year?  The existing "
            "string ( 1  1 2001) will be used.\n"
            "(currently: 10  1 2002)\nRun period:\n End day, month & year? ");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 375);
  EXPECT_EQ(last_year, 2002);
}

TEST_F(PeriodPromptTest, ProposedEndStaysOnItsDateWhenTheStartYearChanges) {
  int first = 1;
  int last = 375;
  int first_year = 2001;
  int last_year = 2002;
  int ier = 9;
  term.set_input("1 1 2000\n\n");
  ASKPERY("Run period:", first, last, first_year, last_year, 1, ier);
  EXPECT_EQ(term.output(),
            "(currently:  1  1 2001)\nRun period:\nStart day, month & year? "
            "(currently: 10  1 2002)\nRun period:\n End day, month & year?  The existing "
            "string (10  1 2002) will be used.\n");
  EXPECT_EQ(first_year, 2000);
  // The end is counted anew from the new start year, so the date stays 10 January 2002 while the
  // number grows from 375 to 740. The year 2000 counts as 365 days as well.
  EXPECT_EQ(last, 10 + 2 * 365);
  EXPECT_EQ(last_year, 2002);
}

TEST_F(PeriodPromptTest, OtherModesAskNothing) {
  int first = 5;
  int last = 6;
  int ier = 9;
  // A mode without a question reads no input, keeps both days and still sets ier to 0.
  ASKPERNY("Dates:", first, last, 3, ier);
  EXPECT_EQ(term.output(), "");
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(last, 6);
}

TEST_F(PeriodPromptTest, EndOfInputStops) {
  int first = 1;
  int last = 365;
  int ier = 0;
  term.set_input("");
  // Once the input has ended, a repeated question could not be answered, so the program stops
  // instead of asking again.
  HALV_EXPECT_STOP(ASKPERNY("Dates:", first, last, 0, ier), kFailureStatus);
  EXPECT_EQ(term.output(), "(currently: 1 365)\nDates:\nStart and end year-day?  EASKS: EOF "
                           "detected, error in input commands.\n");
}

TEST_F(PeriodPromptTest, DayPastTheEndOfItsMonthIsAskedAgain) {
  int month = 3;
  int day = 6;
  int doy = 0;
  float time = 9.5f;
  int step = 0;
  int ier = 9;
  // April has 30 days, so the first answer is refused and then shown as the current one. The
  // second is day 31 + 28 + 31 + 30 = 120.
  term.set_input("31 4 9.5\n30 4 9.5\n");
  ASKDOYTIME(1, 1, month, day, doy, time, step, ier);
  EXPECT_EQ(term.output(),
            "(currently: 6   3   9.5)\n \nDay-of-month, month & time? "
            "Day past end of month!. Reenter.\n"
            "(currently: 31 4 9.5)\n \nDay-of-month, month & time? ");
  EXPECT_EQ(day, 30);
  EXPECT_EQ(month, 4);
  EXPECT_EQ(doy, 120);
  EXPECT_EQ(step, 10);
  EXPECT_EQ(ier, 0);
}

TEST_F(PeriodPromptTest, DayOfYearAndTimeWithItsHelp) {
  int month = 3;
  int day = 6;
  int doy = 0;
  float time = 9.5f;
  int step = 0;
  int ier = 9;
  // A question mark prints the help and repeats the question with its values unchanged. Day 32 is
  // then 1 February, and 7.25 hours at four steps an hour is step 29.
  term.set_input("?\n32 7.25\n");
  ASKDOYTIME(0, 4, month, day, doy, time, step, ier);
  const std::string ask = "(currently: 65   9.5)\n \nDay-of-year & time? ";
  EXPECT_EQ(term.output(), ask +
                               " The output time defines the day, month and decimal\n"
                               " hour at which the output is requested. This last\n"
                               " value must be no earlier than 0.00 hours or later\n"
                               " than 24.00 hours.\n"
                               " \n"
                               " Example: 6th March at 09h30 is returned as 64  9.5\n" +
                               ask);
  EXPECT_EQ(doy, 32);
  EXPECT_EQ(day, 1);
  EXPECT_EQ(month, 2);
  EXPECT_EQ(time, 7.25f);
  EXPECT_EQ(step, 29);
}

TEST_F(PeriodPromptTest, TimeOutOfRangeIsAskedAgain) {
  int month = 1;
  int day = 1;
  int doy = 0;
  float time = 7.0f;
  int step = 0;
  int ier = 0;
  // The upper limit itself is allowed: 24 is accepted and gives the last step, 24 * 2 = 48.
  term.set_input("1 1 25\n1 1 24\n");
  ASKDOYTIME(1, 2, month, day, doy, time, step, ier);
  EXPECT_EQ(time, 24.0f);
  EXPECT_EQ(step, 48);
  EXPECT_NE(term.output().find(" the time value (25.000) > allowable maximum 24.000!\n"),
            std::string::npos);
}

TEST_F(PeriodPromptTest, TimeStepHoldingTheTime) {
  struct Case {
    float time;
    int steps_per_hour;
    int step;
  };
  // Step i of the day ends at i / n hours.
  const Case cases[] = {{9.5f, 1, 10}, {9.0f, 1, 9},  {9.4f, 1, 10}, {9.5f, 4, 38},
                        {0.0f, 1, 1},  {24.0f, 2, 48}, {0.1f, 10, 1}, {9.2f, 10, 92}};
  for (const Case& c : cases) {
    int month = 1;
    int day = 1;
    int doy = 0;
    float time = c.time;
    int step = 0;
    int ier = 0;
    // The empty answer keeps the time of the case, so the step is worked out from the value passed
    // in.
    term.set_input("\n");
    ASKDOYTIME(1, c.steps_per_hour, month, day, doy, time, step, ier);
    EXPECT_EQ(step, c.step) << c.time << " hours, " << c.steps_per_hour << " steps an hour";
  }
}

}  // namespace
}  // namespace halv
