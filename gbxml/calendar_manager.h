// The model calendar and its day types: the standard calendar of a new
// model, and the menu-driven manager that renames the calendar, gives days
// another day type, lists the calendar, renames day types and adds day
// types (one, or a ready-made set), keeping the control file and every
// zone's operations file in line with the day types.
#pragma once

#include <string_view>

namespace halv {

// What the manager keeps from one call to the next for as long as the
// program runs.
struct CalendarManagerStateType {
  int pattern_source = 0;  // the day type a new day type copies; 0 one free-floating period
  int first_month = 0;     // the months of the last listing
  int months = 0;
};
extern CalendarManagerStateType CalendarManagerState;

// Sets up the standard calendar of a new model: the name "standard weekday
// Sat Sun hol", day types 1 "weekdays", 2 "saturday", 3 "sunday" and
// 4 "holiday", slots 5 to 10 "-"; 1 January a holiday and every other day
// its weekday in the model's year (Monday to Friday 1, Saturday 2, Sunday
// 3), with the days of each day type counted. status 0; 1 when the model's
// year lies outside the years whose weekdays are known (1600 to 2099): the
// calendar is left as it was and a message says why.
void standard_calendar(int& status);

// The calendar and day-type manager. action "i": a calendar of at most
// three day types gets the standard calendar (status as standard_calendar)
// without any dialogue; with more day types the warning "day types exist,
// not initialised." opens the menu. Any other action opens the calendar
// menu; leaving it after a change recounts the days of every day type and
// writes the configuration file. status: 0 each time the menu is shown,
// then the status of the last routine called.
void calenmanage(std::string_view action, int& status);

}  // namespace halv
