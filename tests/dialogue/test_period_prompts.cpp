// Transcripts of the period and time prompts: the answers on standard input
// and the exact text on standard output.
#include <gtest/gtest.h>

#include <string>

#include "common/program_stop.h"
#include "dialogue/period_prompts.h"
#include "halv_test.h"

namespace halv {
namespace {

// The period now in use and what the prompts make of it.
struct Period {
  // Days are counted through a year of 365 days, so 1 to 365 is one full year; the month prompts
  // turn them into a date and back.
  int first = 1;
  int last = 365;
  int first_year = 2001;
  int last_year = 2002;
};

// A day and time now in use.
struct DayTime {
  int month = 1;
  int day = 1;
  // Zero on entry in each test that uses this type: the prompts work out the day of the year from
  // month and day.
  int doy = 0;
  float time = 7.0f;
  int step = 0;
};

// GoogleTest builds a new fixture for each test, so no answers or transcript carry over. The
// helpers change the Period or DayTime they are given, which lets a test check both the text and
// the values left behind.
class PeriodPromptTest : public ::testing::Test {
 protected:
  // ASKPERNY on p with the answers in input; returns the transcript.
  std::string without_years(Period& p, int mode, const std::string& input) {
    term.set_input(input);
    // Nine is not the expected result, so the check for 0 below also proves that the prompt wrote
    // ier.
    int ier = 9;
    ASKPERNY("Dates:", p.first, p.last, mode, ier);
    EXPECT_EQ(ier, 0);
    return term.output();
  }

  std::string with_years(Period& p, int mode, const std::string& input) {
    term.set_input(input);
    int ier = 9;
    ASKPERY("Run period:", p.first, p.last, p.first_year, p.last_year, mode, ier);
    EXPECT_EQ(ier, 0);
    return term.output();
  }

  std::string day_time(DayTime& t, int mode, int steps_per_hour, const std::string& input) {
    term.set_input(input);
    int ier = 9;
    ASKDOYTIME(mode, steps_per_hour, t.month, t.day, t.doy, t.time, t.step, ier);
    EXPECT_EQ(ier, 0);
    return term.output();
  }

  // A member and not a local of the helpers, so a test can still read the transcript when a helper
  // did not return because the program stopped.
  test::TerminalSession term;
};

TEST_F(PeriodPromptTest, DayAndMonthStartRefusedByTheCalendar) {
  // Day 60 is 1 March (31 + 28 + 1) and day 200 is 19 July (181 + 19), which is how the two
  // questions show them.
  Period p{.first = 60, .last = 200};
  const std::string start = "(currently:  1  3)\nDates:\nStart day & month? ";
  // 29 February is refused because the calendar has no leap day, and the start question is put
  // again with its old proposal. The blank line then keeps day 60, and 31 12 becomes day 365.
  EXPECT_EQ(without_years(p, 1, "29 2\n\n31 12\n"),
            start + " Day value outwith allowable monthly range.\n" + start +
                " The existing string ( 1  3) will be used.\n"
                "(currently: 19  7)\nDates:\nEnd day & month? ");
  EXPECT_EQ(p.first, 60);
  EXPECT_EQ(p.last, 365);
}

TEST_F(PeriodPromptTest, DayAndMonthEndBeforeTheStart) {
  // The proposed end is put in order; the answered end is taken as given.
  Period p{.first = 100, .last = 20};
  // Day 100 is 10 April (90 + 10). The end, day 20, lies before it, so the second question
  // proposes 10 4 instead of 20 January. The answer 1 1 is also before the start, yet it is
  // accepted without a second question.
  EXPECT_EQ(without_years(p, 2, "\n1 1\n"),
            "(currently: 10  4)\nDates:\nStart day & month?  The existing string (10  4) will "
            "be used.\n(currently: 10  4)\nDates:\nEnd day & month? ");
  EXPECT_EQ(p.first, 100);
  EXPECT_EQ(p.last, 1);
}

TEST_F(PeriodPromptTest, DaysOfYearOutOfRangeAreAskedAgain) {
  Period p;
  // Mode 0 asks for both days in one line. After a refusal the question shows the refused answer,
  // 0 365, as the current one, not the 1 365 it began with.
  EXPECT_EQ(without_years(p, 0, "0 365\n5 300\n"),
            "(currently: 1 365)\nDates:\nStart and end year-day?  \n"
            " FAILURE in: 0 365\n"
            " the start doy value (0) < allowable minimum 1!\n"
            "(currently: 0 365)\nDates:\nStart and end year-day? ");
  EXPECT_EQ(p.first, 5);
  EXPECT_EQ(p.last, 300);
}

TEST_F(PeriodPromptTest, BlankAnswerKeepsTheCurrentDays) {
  // The current days are shown and kept, although their layout begins with
  // blanks.
  Period p;
  EXPECT_EQ(without_years(p, 0, "\n"),
            "(currently: 1 365)\nDates:\nStart and end year-day?  The existing string (1 365) "
            "will be used.\n");
  EXPECT_EQ(p.first, 1);
  EXPECT_EQ(p.last, 365);
}

TEST_F(PeriodPromptTest, DaysOfYearWithYears) {
  Period p{.first = 10, .last = 20};
  // Each end of the period has its own question for a day and a year. The first line replaces the
  // start pair; the blank second line keeps the end pair 20 2002.
  EXPECT_EQ(with_years(p, 0, "15 2003\n\n"),
            "(currently: 10 2001)\nRun period:\nStart year-day and year? "
            "(currently: 20 2002)\nRun period:\nEnd year-day and year?  The existing string "
            "(20 2002) will be used.\n");
  EXPECT_EQ(p.first, 15);
  EXPECT_EQ(p.first_year, 2003);
  EXPECT_EQ(p.last, 20);
  EXPECT_EQ(p.last_year, 2002);
}

TEST_F(PeriodPromptTest, EndDayCountsOnFromTheStartYear) {
  Period p{.first = 1, .last = 375};  // 10 January of the year after the start year
  // With years, the end day may pass 365: it is counted from 1 January of the start year. Typing
  // 10 1 2002 with start year 2001 gives 10 + 365 = 375 again, so showing and reading the date are
  // inverse to each other.
  EXPECT_EQ(with_years(p, 1, "\n10 1 2002\n"),
            "(currently:  1  1 2001)\nRun period:\nStart day, month & year?  The existing "
            "string ( 1  1 2001) will be used.\n"
            "(currently: 10  1 2002)\nRun period:\n End day, month & year? ");
  EXPECT_EQ(p.first, 1);
  EXPECT_EQ(p.last, 375);
  EXPECT_EQ(p.last_year, 2002);
}

TEST_F(PeriodPromptTest, ProposedEndStaysOnItsDateWhenTheStartYearChanges) {
  Period p{.first = 1, .last = 375};
  EXPECT_EQ(with_years(p, 1, "1 1 2000\n\n"),
            "(currently:  1  1 2001)\nRun period:\nStart day, month & year? "
            "(currently: 10  1 2002)\nRun period:\n End day, month & year?  The existing "
            "string (10  1 2002) will be used.\n");
  EXPECT_EQ(p.first_year, 2000);
  // The end keeps its date, 10 January 2002, so its day number must grow when the start moves back
  // a year: from 375 to 740. The year 2000 counts 365 days here, not 366.
  EXPECT_EQ(p.last, 10 + 2 * 365);
  EXPECT_EQ(p.last_year, 2002);
}

TEST_F(PeriodPromptTest, OtherModesAskNothing) {
  Period p{.first = 5, .last = 6};
  // With no input at all, a question would run into the end of input and stop the program; the
  // empty transcript and the zero ier checked in the helper show that none was asked.
  EXPECT_EQ(without_years(p, 3, ""), "");
  EXPECT_EQ(p.first, 5);
  EXPECT_EQ(p.last, 6);
}

TEST_F(PeriodPromptTest, EndOfInputStops) {
  Period p;
  HALV_EXPECT_STOP(without_years(p, 0, ""), kFailureStatus);
  EXPECT_EQ(term.output(),
            "(currently: 1 365)\nDates:\nStart and end year-day?  EASKS: EOF "
            "detected, error in input commands.\n");
}

TEST_F(PeriodPromptTest, DayPastTheEndOfItsMonthIsAskedAgain) {
  DayTime t{.month = 3, .day = 6, .time = 9.5f};
  // April has 30 days, so 31 4 is refused and then shown as the current answer, in the form it was
  // typed.
  EXPECT_EQ(day_time(t, 1, 1, "31 4 9.5\n30 4 9.5\n"),
            "(currently: 6   3   9.5)\n \nDay-of-month, month & time? "
            "Day past end of month!. Reenter.\n"
            "(currently: 31 4 9.5)\n \nDay-of-month, month & time? ");
  EXPECT_EQ(t.day, 30);
  EXPECT_EQ(t.month, 4);
  // 31 + 28 + 31 + 30 = 120: the day of the year is filled in although mode 1 asks for day and
  // month.
  EXPECT_EQ(t.doy, 120);
  // At one step an hour, 9.5 hours lies in the tenth step, which runs from 9 to 10.
  EXPECT_EQ(t.step, 10);
}

TEST_F(PeriodPromptTest, DayOfYearAndTimeWithItsHelp) {
  DayTime t{.month = 3, .day = 6, .time = 9.5f};
  // The proposal 65 is worked out from 6 March (31 + 28 + 6), as doy itself comes in as 0.
  const std::string ask = "(currently: 65   9.5)\n \nDay-of-year & time? ";
  // A question mark prints the help and repeats the question with the proposal unchanged. The
  // accepted day 32 is then turned back into 1 February.
  EXPECT_EQ(day_time(t, 0, 4, "?\n32 7.25\n"),
            ask +
                " The output time defines the day, month and decimal\n"
                " hour at which the output is requested. This last\n"
                " value must be no earlier than 0.00 hours or later\n"
                " than 24.00 hours.\n"
                " \n"
                " Example: 6th March at 09h30 is returned as 64  9.5\n" +
                ask);
  EXPECT_EQ(t.doy, 32);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.time, 7.25f);
  // 7.25 hours at four steps an hour is exactly 29 steps, so the time is the end of step 29.
  EXPECT_EQ(t.step, 29);
}

TEST_F(PeriodPromptTest, TimeOutOfRangeIsAskedAgain) {
  DayTime t;
  // The upper limit itself is allowed: 25 is refused, while 24 is taken and falls in the last step
  // of the day, 24 * 2 = 48.
  const std::string out = day_time(t, 1, 2, "1 1 25\n1 1 24\n");
  EXPECT_NE(out.find(" the time value (25.000) > allowable maximum 24.000!\n"), std::string::npos)
      << out;
  EXPECT_EQ(t.time, 24.0f);
  EXPECT_EQ(t.step, 48);
}

TEST_F(PeriodPromptTest, TimeStepHoldingTheTime) {
  struct Case {
    float time;
    int steps_per_hour;
    int step;
  };
  // Step i of the day ends at i / n hours.
  const Case cases[] = {{9.5f, 1, 10}, {9.0f, 1, 9},   {9.4f, 1, 10}, {9.5f, 4, 38},
                        {0.0f, 1, 1},  {24.0f, 2, 48}, {0.1f, 10, 1}, {9.2f, 10, 92}};
  for (const Case& c : cases) {
    DayTime t{.time = c.time};
    // The blank answer keeps the proposed time, so the step depends on nothing but the row's time
    // and steps per hour.
    day_time(t, 1, c.steps_per_hour, "\n");
    // A time on a boundary belongs to the step that ends there: 9.0 gives 9, but 9.4 gives 10.
    // Midnight at the start has no such step and gives 1, not 0. As a float, 0.1 is slightly more
    // than a tenth, yet ten steps an hour must still give step 1, so plain rounding up of the
    // exact product would not do.
    EXPECT_EQ(t.step, c.step) << c.time << " hours, " << c.steps_per_hour << " steps an hour";
  }
}

}  // namespace
}  // namespace halv
