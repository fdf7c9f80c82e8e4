// Dates, times, periods and date stamps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "common/dates.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::TerminalSession;

// Stamps are local time: the tests run in UTC.
class Dates : public ::testing::Test {
 protected:
  // The old TZ is copied into a string before setenv, since the text behind getenv's pointer may
  // not survive the change. tzset then makes the C library take up the new zone.
  Dates() {
    if (const char* tz = std::getenv("TZ")) old_tz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // An empty old_tz_ is taken as a variable that was not set, so TZ is removed rather than set to
  // nothing. The second tzset is needed so that later tests in the same process see the restored
  // zone.
  ~Dates() override {
    if (old_tz_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", old_tz_.c_str(), 1);
    }
    tzset();
  }
  TerminalSession term;

 private:
  std::string old_tz_;
};

// Each pair is checked in both directions, on a year of 365 days: 1 March is 31 + 28 + 1 = 60, and
// 31 December is 365.
TEST_F(Dates, DayOfYearBothWays) {
  struct Case {
    int day, month, doy;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{31, 12, 365}, Case{1, 3, 60}, Case{28, 2, 59},
                        Case{31, 1, 31}, Case{1, 2, 32}}) {
    int doy = 0;
    DM2DOY(c.day, c.month, doy);
    EXPECT_EQ(doy, c.doy) << c.day << "/" << c.month;
    int day = 0, month = 0;
    DOY2DM(c.doy, day, month);
    EXPECT_EQ(day, c.day) << c.doy;
    EXPECT_EQ(month, c.month) << c.doy;
  }
  int doy = 0;
  DM2DOY(31, 2, doy);  // the day is not judged against its month
  // The 31 days of January plus the 31 given make 62, the same number as 3 March.
  EXPECT_EQ(doy, 62);
  // Month 0 has no months before it, so the day comes back unchanged.
  DM2DOY(5, 0, doy);
  EXPECT_EQ(doy, 5);
  int day = 0, month = 0;
  DOY2DM(0, day, month);
  EXPECT_EQ(day, 0);
  EXPECT_EQ(month, 1);
  // A number past the year's end stays in December: 334 days come before that month, and 400 - 334
  // = 66.
  DOY2DM(400, day, month);
  EXPECT_EQ(day, 66);
  EXPECT_EQ(month, 12);
}

TEST_F(Dates, Chkdm) {
  int ier = -1;
  CHKDM(28, 2, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(term.output(), "");
  // CHKDM is given no year, so 29 February is refused.
  CHKDM(29, 2, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(term.output(), " Day value outwith allowable monthly range.\n");
  term.clear_output();
  // Day and month are both out of range here, but the month's message is the one expected and the
  // day's does not follow it.
  CHKDM(40, 13, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(term.output(), " Month value outwith allowable range.\n");
}

TEST_F(Dates, Weekday) {
  struct Case {
    int day, month, year, weekday;
  };
  // Weekdays run from 1 for Monday to 7 for Sunday, so Saturday 1 January 2000 is 6. 31 April is
  // accepted without a message and counts on into the next month: it gives 2, as 1 May 2001 does.
  for (const Case& c : {Case{1, 1, 2000, 6}, Case{29, 2, 2000, 2}, Case{31, 4, 2001, 2},
                        Case{1, 5, 2001, 2}, Case{11, 2, 2013, 1}, Case{31, 12, 2099, 4},
                        Case{1, 1, 1800, 3}, Case{4, 7, 1776, 4}, Case{1, 1, 1600, 6}}) {
    int weekday = -1;
    WEEKDAY(c.day, c.month, c.year, weekday);
    EXPECT_EQ(weekday, c.weekday) << c.day << "/" << c.month << "/" << c.year;
  }
  EXPECT_EQ(term.output(), "");
}

TEST_F(Dates, WeekdayOfIllegalDates) {
  struct Case {
    int day, month, year;
    const char* line;
  };
  // 2001 is not a leap year, and neither is 1900, a century that 400 does not divide. The years
  // 2100 and 1599 lie just outside the range, whose end years 2099 and 1600 pass in the Weekday
  // test.
  for (const Case& c : {Case{29, 2, 2001, " The date     29     2  2001 is illegal."},
                        Case{29, 2, 1900, " The date     29     2  1900 is illegal."},
                        Case{1, 6, 2100, " The date      1     6  2100 is illegal."},
                        Case{0, 6, 2000, " The date      0     6  2000 is illegal."},
                        Case{5, 13, 2000, " The date      5    13  2000 is illegal."},
                        Case{5, 1, 1599, " The date      5     1  1599 is illegal."}}) {
    term.clear_output();
    // The start value is a valid weekday, so the range check below fails if WEEKDAY leaves its
    // result untouched after the message.
    int weekday = 3;
    WEEKDAY(c.day, c.month, c.year, weekday);
    EXPECT_EQ(term.output(), std::string(c.line) + "\n");
    EXPECT_TRUE(weekday < 1 || weekday > 7) << c.line;
  }
}

TEST_F(Dates, Stdate) {
  std::string short_date, named, numeric;
  STDATE(2013, 60, short_date, named, numeric);
  // The short form keeps a closing blank, which makes it seven characters long; the period texts
  // of date style 1 show the same blank.
  EXPECT_EQ(short_date, "01-Mar ");
  EXPECT_EQ(named, "Fri-01-Mar");
  EXPECT_EQ(numeric, "01/03/13");
  STDATE(2013, 5, short_date, named, numeric);
  EXPECT_EQ(named, "Sat-05-Jan");
  EXPECT_EQ(numeric, "05/01/13");
  // WEEKDAY refuses the year 2100 and its message appears here too. The day name becomes XXX,
  // while day and month are still written.
  STDATE(2100, 5, short_date, named, numeric);
  EXPECT_EQ(named, "XXX-05-Jan");
  EXPECT_EQ(term.output(), " The date      5     1  2100 is illegal.\n");
}

TEST_F(Dates, TimeTexts) {
  struct Case {
    int n, flag, step;
    const char *hour, *dec, *colon;
    float hours;
  };
  // With n steps in an hour, flag 1 gives the end of the step and flag 0 its middle: for n = 4 and
  // step 1 that is 0.25 or 0.125 hours. The latter is 7.5 minutes and is shown as 07, not rounded
  // up to 08.
  for (const Case& c : {Case{1, 1, 24, "24h00", "24.00", "24:00", 24.0f},
                        Case{4, 1, 1, "00h15", " 0.25", "00:15", 0.25f},
                        Case{4, 0, 1, "00h07", " 0.12", "00:07", 0.125f},
                        Case{2, 1, 17, "08h30", " 8.50", "08:30", 8.5f}}) {
    std::string hour, dec, colon;
    float time = -1.0f;
    ESTIME(c.n, c.flag, c.step, hour, dec, colon, time);
    EXPECT_EQ(hour, c.hour);
    EXPECT_EQ(dec, c.dec);
    EXPECT_EQ(colon, c.colon);
    // The time comes back as a fraction of the day, so 08h30 is 8.5 / 24.
    EXPECT_FLOAT_EQ(time, c.hours / 24.0f);
    // EDTIME starts from the hours instead of a step and must arrive at the same texts and the
    // same fraction.
    EDTIME(c.hours, hour, dec, colon, time);
    EXPECT_EQ(hour, c.hour);
    EXPECT_EQ(colon, c.colon);
    EXPECT_FLOAT_EQ(time, c.hours / 24.0f);
  }
}

TEST_F(Dates, PeriodTexts) {
  struct Case {
    int date_style, time_style;
    const char *range, *with_times, *period;
  };
  // The period runs from step 1 of day 1 to step 24 of day 365, with one step an hour. Time style
  // 2 gives fractions of a day, 1/24 = 0.0417; with day numbers they are added to the day, so the
  // end reads 365 + 1 = 366. With date style 2 the longer text shows decimal hours instead,
  // although the range keeps the fractions.
  const Case cases[] = {
      {0, 0, " 01h00  24h00 ", "period: DOY   1 @ 01h00 to DOY 365 @ 24h00",
       "period: DOY   1 to DOY 365, 2013"},
      {0, 1, "  1.00  24.00 ", "period: DOY   1 @  1.00 to DOY 365 @ 24.00",
       "period: DOY   1 to DOY 365, 2013"},
      {0, 2, " 0.0417 1.0000", "period: DOY   1.041667 to DOY 366.000000",
       "period: DOY   1 to DOY 365, 2013"},
      {1, 3, " 01:00  24:00 ", "period: 01-Jan  @ 01:00 to 31-Dec  @ 24:00",
       "period: 01-Jan  to 31-Dec , 2013"},
      {2, 0, " 01h00  24h00 ", "period: Tue-01-Jan@01h00 - Tue-31-Dec@24h00",
       "period: Tue-01-Jan to Tue-31-Dec, 2013"},
      {2, 2, " 0.0417 1.0000", "period: Tue-01-Jan@ 1.00 - Tue-31-Dec@24.00",
       "period: Tue-01-Jan to Tue-31-Dec, 2013"},
  };
  for (const Case& c : cases) {
    std::string range, with_times, period;
    int ier = -1;
    EPERSTR(2013, 1, 1, 365, 24, 1, c.date_style, c.time_style, range, with_times, period, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(range, c.range);
    EXPECT_EQ(with_times, c.with_times);
    EXPECT_EQ(period, c.period);
  }
  EXPECT_EQ(term.output(), "");
}

TEST_F(Dates, PeriodTextsOutsideTheStyles) {
  std::string range = "old", with_times = "old", period = "old";
  int ier = -1;
  // Time style 9 is unknown, so the two texts that hold times keep their old values. The period
  // needs no time and is still written, and the status stays 0.
  EPERSTR(2013, 1, 1, 365, 24, 1, 1, 9, range, with_times, period, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(range, "old");
  EXPECT_EQ(with_times, "old");
  EXPECT_EQ(period, "period: 01-Jan  to 31-Dec , 2013");
  period = "old";
  // Now the date style is the unknown one: the range, which holds no date, is written and the two
  // texts with dates are left alone.
  EPERSTR(2013, 1, 1, 365, 24, 1, 4, 0, range, with_times, period, ier);
  EXPECT_EQ(range, " 01h00  24h00 ");
  EXPECT_EQ(with_times, "old");
  EXPECT_EQ(period, "old");
  EXPECT_EQ(term.output(), "");
}

// One text that is too long does not cost the others: the period is still delivered, while
// with_times keeps its old value and ier becomes 1.
TEST_F(Dates, PeriodWithTimesOfDateStyleThreeDoesNotFit) {
  std::string range, with_times = "old", period;
  int ier = 0;
  EPERSTR(2013, 1, 1, 365, 24, 1, 3, 3, range, with_times, period, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(period, "period: Tue-01-Jan to Tue-31-Dec, 2013");
  EXPECT_EQ(with_times, "old");
  EXPECT_EQ(term.output(), " EPERSTR: error writing warning or strings.\n");
}

TEST_F(Dates, Daytimemsg) {
  struct Case {
    int doy;
    float hour;
    int doy_after;
    float hour_after;
    const char* line;
  };
  // Hour 25.5 of day 31 is carried over to 1.5 on day 32, and both arguments are changed for the
  // caller. Minutes are rounded: 0.0833 * 60 = 4.998 is shown as 04.
  for (const Case& c :
       {Case{31, 25.5f, 32, 1.5f, " Day No. =  32 (i.e.  1st of Feb.),  Time  1:30 Hours"},
        Case{32, 9.0833f, 32, 9.0833f, " Day No. =  32 (i.e.  1st of Feb.),  Time  9:04 Hours"},
        Case{23, 14.75f, 23, 14.75f, " Day No. =  23 (i.e. 23rd of Jan.),  Time 14:45 Hours"},
        Case{153, 0.0f, 153, 0.0f, " Day No. = 153 (i.e.  2nd of June),  Time  0:00 Hours"},
        Case{365, 12.0f, 365, 12.0f, " Day No. = 365 (i.e. 31st of Dec.),  Time 12:00 Hours"}}) {
    term.clear_output();
    int doy = c.doy;
    float hour = c.hour;
    DAYTIMEMSG(doy, hour, 6);
    EXPECT_EQ(doy, c.doy_after);
    EXPECT_FLOAT_EQ(hour, c.hour_after);
    EXPECT_EQ(term.output(), std::string(c.line) + "\n");
  }
}

TEST_F(Dates, StampsOfAFixedClock) {
  struct Case {
    std::int64_t seconds;
    const char* stamp;
  };
  // 2147483648 is one more than a signed 32-bit number holds, so it fails if the seconds are
  // narrowed on the way.
  for (const Case& c :
       {Case{1360600920, "Mon Feb 11 16:42:00 2013"}, Case{0, "Thu Jan  1 00:00:00 1970"},
        Case{2147483648LL, "Tue Jan 19 03:14:08 2038"},
        Case{4102444800LL, "Fri Jan  1 00:00:00 2100"}}) {
    set_fixed_clock(c.seconds);
    std::int64_t now = 0;
    NOWSECS(now);
    EXPECT_EQ(now, c.seconds);
    std::string stamp;
    dstamp(stamp);
    EXPECT_EQ(stamp, c.stamp);
    // CTIMESTR takes its seconds as an argument, where dstamp reads the clock; both must give the
    // same text.
    CTIMESTR(stamp, c.seconds);
    EXPECT_EQ(stamp, c.stamp);
  }
  EXPECT_EQ(term.output(), "");
}

TEST_F(Dates, StampOfAYearBeyondFourDigitsIsTheFixedDate) {
  // A five-digit year would make the stamp 25 characters long instead of 24.
  set_fixed_clock(253402300800LL);  // 1 January 10000
  std::string stamp;
  dstamp(stamp);
  EXPECT_EQ(stamp, "Mon Feb 11 16:42:00 2013");
  EXPECT_EQ(term.output(), "dstamp: error getting time, using fixed date\n");
}

TEST_F(Dates, TheRealClockIsBackAfterClearing) {
  // The clock is first fixed at 0, so a clock that stayed fixed would fail the comparison below.
  set_fixed_clock(0);
  clear_fixed_clock();
  std::int64_t now = 0;
  NOWSECS(now);
  EXPECT_GT(now, 1700000000LL);
}

TEST_F(Dates, Fdateshort) {
  set_fixed_clock(1360600920);
  std::string text = "xxxxxxxxxxxxxxxxxx";
  FDATESHORT(text);
  // The text is overwritten in place: characters 8 and 9 and those after the 15th keep their x. An
  // empty text is first filled with blanks, as the next case shows.
  EXPECT_EQ(text, "Feb 11 xx 16:42xxx");
  std::string empty;
  FDATESHORT(empty);
  EXPECT_EQ(empty, "Feb 11    16:42");
}

TEST_F(Dates, Comparedate) {
  struct Case {
    const char *a, *b;
    int result;
  };
  // The larger unit decides: January 2014 is later than December 2013, and 17:00:00 later than
  // 16:59:59. An unknown month name ranks before January and gives no message.
  for (const Case& c : {Case{"Mon Feb 11 16:42:00 2013", "Mon Feb 11 16:42:00 2013", 0},
                        Case{"Mon Feb 11 16:42:00 2013", "Mon Feb 11 16:42:01 2013", -1},
                        Case{"Tue Feb 12 09:00:00 2013", "Mon Feb 11 16:42:00 2013", 1},
                        Case{"Mon Mar  1 00:00:00 2013", "Thu Feb 28 23:59:59 2013", 1},
                        Case{"Wed Jan  1 00:00:00 2014", "Tue Dec 31 23:59:59 2013", 1},
                        Case{"Mon Feb 11 17:00:00 2013", "Mon Feb 11 16:59:59 2013", 1},
                        Case{"Mon Xyz 11 16:42:00 2013", "Mon Jan 11 16:42:00 2013", -1}}) {
    int result = 99;
    comparedate(c.a, c.b, result);
    EXPECT_EQ(result, c.result) << c.a << " / " << c.b;
  }
  EXPECT_EQ(term.output(), "");
}

TEST_F(Dates, ComparedateOfATimeItCannotRead) {
  // 99 is not a result of a comparison, so finding it afterwards shows that result was left alone.
  // The bad hour is in the first stamp and the bad minute in the second, which covers both
  // arguments.
  int result = 99;
  comparedate("Mon Feb 11 ab:42:00 2013", "Mon Feb 11 16:42:00 2013", result);
  EXPECT_EQ(result, 99);
  EXPECT_EQ(term.output(), "comparedate: error extracting hour.\n");
  term.clear_output();
  comparedate("Mon Feb 11 16:42:00 2013", "Mon Feb 11 16:4x:00 2013", result);
  EXPECT_EQ(result, 99);
  EXPECT_EQ(term.output(), "comparedate: error extracting minute.\n");
}

}  // namespace
}  // namespace halv
