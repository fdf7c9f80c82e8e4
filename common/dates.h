// Dates and times.
//
// The model's calendar has 365 days (February always 28); days of the year
// run 1 to 365, weekdays 1 (Monday) to 7 (Sunday). Writers stamp their files
// with the 24-character date stamp of dstamp, "Mon Feb 11 16:42:00 2013" in
// local time. The clock is read as 64-bit seconds since 1 January 1970.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halv {

inline constexpr int kStampWidth = 24;
inline constexpr int kPeriodWidth = 44;         // the period texts of EPERSTR
inline constexpr int kTimeRangeWidth = 14;      // the time range of EPERSTR
inline constexpr int kFirstWeekdayYear = 1600;  // the years WEEKDAY knows
inline constexpr int kLastWeekdayYear = 2099;

// Day of year from day and month (31 February gives 62; a month below 1 gives
// the day itself).
void DM2DOY(int day, int month, int& doy);
// Day and month of a day of year (0 or less gives January, 400 66 December).
void DOY2DM(int doy, int& day, int& month);
// Checks day and month against the calendar: status 0, or 1 with a message.
void CHKDM(int day, int month, int& ier);
// Day of the week 1..7 of a date of the years 1600 to 2099 (Gregorian
// calendar). An illegal date is reported and gives weekday 0.
void WEEKDAY(int day, int month, int year, int& weekday);

// Three texts of a date: '05-Jan' (7), 'Sat-05-Jan' (10), '05/01/13' (8).
void STDATE(int year, int doy, std::string& short_date, std::string& named_date,
            std::string& numeric_date);

// Texts of a time step (steps per hour n; flag 0 gives the middle of the
// step, otherwise its end): hour form '08h30', decimal form ' 8.50', colon
// form '08:30'; time receives the fraction of the day.
void ESTIME(int steps_per_hour, int end_flag, int step, std::string& hour_form,
            std::string& decimal_form, std::string& colon_form, float& time);
// The same for a time given in hours.
void EDTIME(float hours, std::string& hour_form, std::string& decimal_form, std::string& colon_form,
            float& time);

// Texts of a simulation or control period: the time range (14 characters),
// the period with times and the period (44 characters each). Date styles 0
// day of year, 1 dd-Mon, 2 day name with dd-Mon, 3 dd/mm/yy; time styles 0
// hour form, 1 decimal form, 2 fraction of the day, 3 colon form. A text that
// does not fit its width is reported and gives status 1.
void EPERSTR(int year, int start_doy, int start_step, int end_doy, int end_step, int steps_per_hour,
             int date_style, int time_style, std::string& time_range,
             std::string& period_with_times, std::string& period, int& ier);

// Writes " Day No. = ..., Time h:mm Hours" for a day and hour on the unit; an
// hour above 24 moves to the next day (both arguments change).
void DAYTIMEMSG(int& doy, float& hour, int unit);

// The current date stamp (24 characters).
void dstamp(std::string& stamp);
// The date stamp of a clock time in the local time zone.
void CTIMESTR(std::string& stamp, std::int64_t seconds);
// The current clock time, seconds since 1 January 1970.
void NOWSECS(std::int64_t& seconds);
// Short date and time of day in positions 1-7 and 10-15 of text ('Feb 11' and
// ' 16:42'); positions 8 and 9 are left as the caller had them.
void FDATESHORT(std::string& text);
// Orders two date stamps: 1 when a is later, -1 when earlier, 0 when equal.
void comparedate(std::string_view stamp_a, std::string_view stamp_b, int& result);

// Test hook: fixes the clock at the given seconds (until cleared, or until
// the stores are reset).
void set_fixed_clock(std::int64_t seconds);
void clear_fixed_clock();

}  // namespace halv
