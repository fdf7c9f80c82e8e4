/*
 * Turns days, months and years into one another and into fixed-width texts, and writes, reads and
 * compares 24-character date stamps. The month tables hold a 365-day year, while the weekday rule
 * works on the true Gregorian calendar. DOY2DM gives STDATE and DAYTIMEMSG their day and month,
 * and EPERSTR joins the texts of STDATE and ESTIME. Clock time runs from NOWSECS through CTIMESTR
 * to dstamp, whose stamp FDATESHORT cuts up. The shared state is the fixed clock, which takes the
 * place of the system clock while it is set.
 */
#include "common/dates.h"

#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/free_form.h"
#include "common/getters.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/store_reset.h"

namespace halv {

namespace {

constexpr std::array<int, 12> kMonthLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Last day of the year of January to November. December needs no entry, since a day above 334
// counts as December.
constexpr std::array<int, 11> kMonthEnd = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view kDayNames = "MonTueWedThuFriSatSun";
// Five characters a month with the leading blank, so month m starts at (m - 1) * 5.
constexpr std::string_view kLongMonthNames =
    " Jan. Feb. Mar. Apr. May. June July Aug. Sept Oct. Nov. Dec.";
constexpr std::array<int, 12> kMonthKey = {1, 4, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6};
// Century keys of the weekday rule for the 1600s to the 2000s.
constexpr int kFirstCentury = 16;
constexpr std::array<int, 5> kCenturyKey = {6, 4, 2, 0, 6};

constexpr std::string_view kFixedStamp = "Mon Feb 11 16:42:00 2013";

// Empty means that NOWSECS reads the system clock. A fixed time of 0 is valid too, which a plain
// number could not tell from unset.
std::optional<std::int64_t> g_fixed_clock;
const StoreReset reset_clock{[] { g_fixed_clock.reset(); }};

// month must be 1 to 12: 0 would wrap to a huge offset and make substr throw. DOY2DM and tm_mon +
// 1 stay within that range.
std::string month_name(int month) {
  return std::string(kMonthNames.substr(static_cast<std::size_t>(month - 1) * 3, 3));
}

// x truncated toward zero, held within the range of int (a time far beyond
// any calendar gives the nearest int instead of an undefined conversion).
int whole(float x) {
  // fmin and fmax pass over a NaN and return their other argument, so without this test a NaN
  // would come out as hi.
  if (std::isnan(x)) return 0;
  constexpr float lo = static_cast<float>(std::numeric_limits<int>::min());
  constexpr float hi = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int>(std::fmax(lo, std::fmin(hi, std::trunc(x))));
}

// 2000 is a leap year, 1900 is not. WEEKDAY uses this; the month tables keep February at 28 days
// whatever the year.
bool is_leap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The three time texts of x hours.
void time_forms(float x, std::string& hour_form, std::string& decimal_form,
                std::string& colon_form) {
  // The minutes are cut, not rounded: 8.5 hours give h = 8 and m = 30, so 08h30, 08:30 and '
  // 8.50'.
  const int h = whole(x);
  const int m = whole((x - static_cast<float>(h)) * 60.0f);
  hour_form = fmt_I(h, 2, 2) + "h" + fmt_I(m, 2, 2);
  colon_form = fmt_I(h, 2, 2) + ":" + fmt_I(m, 2, 2);
  decimal_form = fmt_F(x, 5, 2);
}

// Stores text into a field of width characters; false when it does not fit.
bool store_fitting(std::string& field, const std::string& text, std::size_t width) {
  // The field keeps its former text when the new one is too long; nothing is cut.
  if (text.size() > width) return false;
  field = text;
  return true;
}

struct StampFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Reads hour, minute or second from two characters of the time phrase.
bool time_part(std::string_view time, std::size_t first, std::string_view what, int& value) {
  long long v = 0;
  // Columns count from 1: in 16:42:00 the hour starts at 1, the minute at 4 and the second at 7.
  if (!free_form_int(columns(time, first, first + 1), v)) {
    edisp(TerminalChannels.output, "comparedate: error extracting " + std::string(what) + ".");
    return false;
  }
  value = static_cast<int>(v);
  return true;
}

// A stamp's year runs to its last column, where the word getters would see
// the end of the line and give no year; the stamp is read with a blank after
// it so that the year is read too.
bool read_stamp(std::string_view stamp_text, StampFields& f) {
  constexpr int kWordWidth = 24;
  const std::string stamp = std::string(stamp_text) + " ";
  // pos moves on from word to word, so the calls must follow the order of the stamp: weekday,
  // month, day, time, year. The weekday is read just to step over it.
  int pos = 0;
  int ier = 0;
  std::string word;
  EGETW(stamp, pos, word, kWordWidth, "W", "day of week", ier);
  EGETW(stamp, pos, word, kWordWidth, "W", "month name", ier);
  // A match counts when it starts on a multiple of 3: 'Feb' is at 3 and gives month 2, while 'anF'
  // is found at 1, across two names, and gives none. A word under three characters is not looked
  // up.
  const std::size_t at = word.size() >= 3 ? kMonthNames.find(word.substr(0, 3)) : std::string::npos;
  // A month name that is none of the twelve counts as month 0.
  f.month = (at != std::string_view::npos && at % 3 == 0) ? static_cast<int>(at / 3) + 1 : 0;
  EGETWI(stamp, pos, f.day, 1, 31, "W", "day of month", ier);
  std::string time;
  EGETW(stamp, pos, time, kWordWidth, "W", "time phrase", ier);
  if (!time_part(time, 1, "hour", f.hour) || !time_part(time, 4, "minute", f.minute) ||
      !time_part(time, 7, "second", f.second))
    return false;
  EGETWI(stamp, pos, f.year, 1900, 2051, "-", "year", ier);
  return true;
}

}  // namespace

void set_fixed_clock(std::int64_t seconds) { g_fixed_clock = seconds; }
void clear_fixed_clock() { g_fixed_clock.reset(); }

// Adds the lengths of the months before this one: 11 February gives 11 + 31 = 42. The bound of 12
// keeps the index inside the table, so a month above 12 adds the whole 365 days.
void DM2DOY(int day, int month, int& doy) {
  doy = day;
  for (int m = 1; m < month && m <= 12; ++m) doy += kMonthLength[static_cast<std::size_t>(m - 1)];
}

// Counts the month ends that lie before doy: 60 is above 31 and 59, so the month is 3 and the day
// 60 - 59 = 1. doy is not checked, so one outside 1 to 365 gives a day outside its month.
void DOY2DM(int doy, int& day, int& month) {
  month = 1;
  for (int end : kMonthEnd)
    if (doy > end) ++month;
  day = month == 1 ? doy : doy - kMonthEnd[static_cast<std::size_t>(month - 2)];
}

void CHKDM(int day, int month, int& ier) {
  ier = 0;
  // The month goes first because it picks the entry of kMonthLength for the day check. That table
  // refuses 29 February in leap years too.
  if (month < 1 || month > 12) {
    edisp(TerminalChannels.output, " Month value outwith allowable range. ");
    ier = 1;
    return;
  }
  if (day < 1 || day > kMonthLength[static_cast<std::size_t>(month - 1)]) {
    edisp(TerminalChannels.output, " Day value outwith allowable monthly range.");
    ier = 1;
  }
}

void WEEKDAY(int day, int month, int year, int& weekday) {
  const int yy = year % 100;
  const bool leap = is_leap(year);
  // The added 1 keeps the product clear of a whole number, as 0.01 is not exact in a float: 2013
  // gives 2001 * 0.01 = 20.01 and so century 20.
  const int century = whole(static_cast<float>(year - yy + 1) * 0.01f);
  // The century test also guards the index into kCenturyKey: centuries 16 to 20 are its entries 0
  // to 4.
  const bool legal = day != 0 && month >= 1 && month <= 12 && year != 0 &&
                     !(month == 2 && day == 29 && !leap) && century >= kFirstCentury &&
                     century < kFirstCentury + static_cast<int>(kCenturyKey.size());
  if (!legal) {
    edisp(TerminalChannels.output,
          " The date " + fmt_I(day, 6) + fmt_I(month, 6) + fmt_I(year, 6) + " is illegal.");
    weekday = 0;
    return;
  }
  // For 11 February 2013: 13 + 3 + 11 + 4 = 31, the century key is 6, and (6 + 31 + 5) % 7 = 0
  // gives weekday 1, a Monday.
  int s = yy + yy / 4 + day + kMonthKey[static_cast<std::size_t>(month - 1)];
  // The sum already counts this year's leap day, which has not come yet in January and February.
  if (leap && month <= 2) --s;
  const int key = kCenturyKey[static_cast<std::size_t>(century - kFirstCentury)];
  // The second + 7 and % 7 keep the result within 1 to 7 when a negative day makes the sum
  // negative.
  weekday = ((key + s + 5) % 7 + 7) % 7 + 1;
}

void STDATE(int year, int doy, std::string& short_date, std::string& named_date,
            std::string& numeric_date) {
  int day = 0;
  int month = 0;
  DOY2DM(doy, day, month);
  int weekday = 0;
  WEEKDAY(day, month, year, weekday);
  const std::string dd = fmt_I(day, 2, 2);
  const std::string mon = month_name(month);
  short_date = dd + "-" + mon + " ";
  // Weekday 0, as for a year outside 1600 to 2099, has no place in the name table.
  const std::string day_name =
      weekday >= 1 && weekday <= 7
          ? std::string(kDayNames.substr(static_cast<std::size_t>(weekday - 1) * 3, 3))
          : "XXX";
  named_date = day_name + "-" + dd + "-" + mon;
  const std::string yyyy = fmt_I(year, 4);
  numeric_date = dd + "/" + fmt_I(month, 2, 2) + "/" + yyyy.substr(yyyy.size() - 2);
}

void ESTIME(int steps_per_hour, int end_flag, int step, std::string& hour_form,
            std::string& decimal_form, std::string& colon_form, float& time) {
  // A step count below one per hour would divide by zero: one step an hour.
  const float n = static_cast<float>(steps_per_hour >= 1 ? steps_per_hour : 1);
  // At two steps an hour, step 17 ends at 17 / 2 = 8.5; with flag 0 half a step, 0.25, is taken
  // off to give 8.25.
  const float offset = end_flag == 0 ? 1.0f / (2.0f * n) : 0.0f;
  const float x = static_cast<float>(step) / n - offset;
  time_forms(x, hour_form, decimal_form, colon_form);
  time = x / 24.0f;
}

void EDTIME(float hours, std::string& hour_form, std::string& decimal_form, std::string& colon_form,
            float& time) {
  time_forms(hours, hour_form, decimal_form, colon_form);
  time = hours / 24.0f;
}

void EPERSTR(int year, int start_doy, int start_step, int end_doy, int end_step, int steps_per_hour,
             int date_style, int time_style, std::string& time_range,
             std::string& period_with_times, std::string& period, int& ier) {
  ier = 0;
  std::string s_short, s_named, s_numeric, e_short, e_named, e_numeric;
  STDATE(year, start_doy, s_short, s_named, s_numeric);
  STDATE(year, end_doy, e_short, e_named, e_numeric);
  std::string s_hour, s_dec, s_colon, e_hour, e_dec, e_colon;
  float s_frac = 0.0f;
  float e_frac = 0.0f;
  ESTIME(steps_per_hour, 1, start_step, s_hour, s_dec, s_colon, s_frac);
  ESTIME(steps_per_hour, 1, end_step, e_hour, e_dec, e_colon, e_frac);
  // Day of year plus fraction of the day: day 5 at 8.5 hours is about 5.354167.
  const float s_time = static_cast<float>(start_doy) + s_frac;
  const float e_time = static_cast<float>(end_doy) + e_frac;

  // Each known style fills 14 characters: two texts of 5 with four blanks, or two numbers of 7. An
  // unknown style leaves time_range as it was.
  switch (time_style) {
    case 0:
      time_range = " " + s_hour + "  " + e_hour + " ";
      break;
    case 1:
      time_range = " " + s_dec + "  " + e_dec + " ";
      break;
    case 2:
      time_range = fmt_F(s_frac, 7, 4) + fmt_F(e_frac, 7, 4);
      break;
    case 3:
      time_range = " " + s_colon + "  " + e_colon + " ";
      break;
    default:
      break;
  }
  const bool has_time_text = time_style >= 0 && time_style <= 3;
  // Time style 2 takes the decimal hours here. Date style 0 does not use them for it, but writes
  // day and fraction as one number.
  const std::string& s_text = time_style == 0 ? s_hour : time_style == 3 ? s_colon : s_dec;
  const std::string& e_text = time_style == 0 ? e_hour : time_style == 3 ? e_colon : e_dec;
  const std::string at = " @ ";
  const std::string yyyy = ", " + fmt_I(year, 4);

  std::string text;
  std::string with_times;
  bool with_times_written = has_time_text;
  switch (date_style) {
    case 0:
      text = "period: DOY " + fmt_I(start_doy, 3) + " to DOY " + fmt_I(end_doy, 3) + yyyy;
      with_times = time_style == 2
                       ? "period: DOY " + fmt_F(s_time, 10, 6) + " to DOY " + fmt_F(e_time, 10, 6)
                       : "period: DOY " + fmt_I(start_doy, 3) + at + s_text + " to DOY " +
                             fmt_I(end_doy, 3) + at + e_text;
      break;
    case 1:
      text = "period: " + s_short + " to " + e_short + yyyy;
      with_times = "period: " + s_short + at + s_text + " to " + e_short + at + e_text;
      break;
    case 2:
    case 3:
      text = "period: " + s_named + " to " + e_named + yyyy;
      if (date_style == 2) {
        with_times = "period: " + s_named + "@" + s_text + " - " + e_named + "@" + e_text;
      } else {
        with_times = "period: " + s_colon + " on " + fmt_A(s_numeric, 10) + " to " + e_colon +
                     " on " + fmt_A(e_numeric, 10);
        with_times_written = true;
      }
      break;
    // An unknown date style leaves with status 0 and both period texts untouched, though
    // time_range may have been set above.
    default:
      return;
  }
  // Tested from left to right: when period does not fit, period_with_times is not tried, and when
  // the second fails, period already holds its new text.
  if (!store_fitting(period, text, kPeriodWidth) ||
      (with_times_written && !store_fitting(period_with_times, with_times, kPeriodWidth))) {
    edisp(TerminalChannels.output, ff("EPERSTR: error writing warning or strings."));
    ier = 1;
  }
}

void DAYTIMEMSG(int& doy, float& hour, int unit) {
  // Exactly 24 stays on its day, and one day at most is taken off: 25.5 becomes 1.5 on the next
  // day. This comes before DOY2DM so that the date shown is the new one.
  if (hour > 24.0f) {
    hour -= 24.0f;
    ++doy;
  }
  int day = 0;
  int month = 0;
  DOY2DM(doy, day, month);
  // Stands for the days not named below, among them 11, 12 and 13, which do not follow their last
  // digit.
  std::string_view suffix = "th of";
  if (day == 1 || day == 21 || day == 31) {
    suffix = "st of";
  } else if (day == 2 || day == 22) {
    suffix = "nd of";
  } else if (day == 3 || day == 23) {
    suffix = "rd of";
  }
  const int h = IFLOOR(hour);
  const int m = whole((hour - static_cast<float>(h)) * 60.0f);
  const std::string minutes = m < 10 ? ":0" + fmt_I(m, 1) : ":" + fmt_I(m, 2);
  edisp(unit, " Day No. = " + fmt_I(doy, 3) + " (i.e. " + fmt_I(day, 2) + std::string(suffix) +
                  std::string(kLongMonthNames.substr(static_cast<std::size_t>(month - 1) * 5, 5)) +
                  "),  Time " + fmt_I(h, 2) + minutes + " Hours");
}

void NOWSECS(std::int64_t& seconds) {
  seconds = g_fixed_clock ? *g_fixed_clock : static_cast<std::int64_t>(std::time(nullptr));
}

void CTIMESTR(std::string& stamp, std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // An empty stamp stands for failure, here and for the year test; dstamp recognises it by its
  // length.
  if (localtime_r(&t, &local) == nullptr) {
    stamp.clear();
    return;
  }
  // A year beyond four digits has no place in the stamp.
  if (local.tm_year + 1900LL > 9999 || local.tm_year + 1900LL < 0) {
    stamp.clear();
    return;
  }
  // tm_wday counts from Sunday as 0 and the table from Monday: (0 + 6) % 7 = 6 picks Sun. The
  // widths add up to 24 characters.
  stamp = std::string(kDayNames.substr(static_cast<std::size_t>((local.tm_wday + 6) % 7) * 3, 3)) +
          " " + month_name(local.tm_mon + 1) + " " + fmt_I(local.tm_mday, 2) + " " +
          fmt_I(local.tm_hour, 2, 2) + ":" + fmt_I(local.tm_min, 2, 2) + ":" +
          fmt_I(local.tm_sec, 2, 2) + " " + fmt_I(local.tm_year + 1900LL, 4);
}

void dstamp(std::string& stamp) {
  std::int64_t seconds = 0;
  NOWSECS(seconds);
  CTIMESTR(stamp, seconds);
  if (trimmed_length(stamp) <= 20) {
    edisp(TerminalChannels.output, "dstamp: error getting time, using fixed date");
    stamp = kFixedStamp;
  }
}

void FDATESHORT(std::string& text) {
  std::string stamp;
  dstamp(stamp);
  // Both replacements need their positions to exist, or replace could throw. A longer text keeps
  // what follows position 15.
  if (text.size() < 15) text.resize(15, ' ');
  text.replace(0, 7, columns(stamp, 5, 11));
  // Column 11 is the blank before the hour: it ends the first piece and starts this one, giving
  // 'Feb 11 ' and ' 16:42'.
  text.replace(9, 6, columns(stamp, 11, 16));
}

void comparedate(std::string_view stamp_a, std::string_view stamp_b, int& result) {
  StampFields a;
  StampFields b;
  // result keeps the caller's value when a stamp cannot be read, so it needs a value before the
  // call.
  if (!read_stamp(stamp_a, a) || !read_stamp(stamp_b, b)) return;
  // Largest unit first, since the first pair that differs decides. A month name that was not
  // recognised is 0 and sorts before January.
  const std::array<std::pair<int, int>, 6> order = {{{a.year, b.year},
                                                     {a.month, b.month},
                                                     {a.day, b.day},
                                                     {a.hour, b.hour},
                                                     {a.minute, b.minute},
                                                     {a.second, b.second}}};
  for (const auto& [x, y] : order) {
    if (x != y) {
      result = x > y ? 1 : -1;
      return;
    }
  }
  result = 0;
}

}  // namespace halv
