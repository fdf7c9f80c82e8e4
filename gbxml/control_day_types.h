// The control loops given an entry for a calendar day type that is being
// added, and one loop's day-type entries added, copied or deleted.
#pragma once

#include <string_view>

namespace halv {

// Before the calendar gets one more day type: reads the model's control file
// (unit base + 1) and gives the loops an entry for it. pattern_source 0
// gives one free-floating period, 1..N (N the calendar's day types so far)
// a copy of that day type's entry, -1 asks the user. Loops of the building,
// mass-flow and plant domains are included when they follow the calendar or
// when several_day_types is 0; every global, optical and complex-
// fenestration loop is included; power loops never change.
// controls_changed: 1 when the file was read and the loops changed, so the
// caller is to write the file; 0 when there is no control file, the reading
// failed (its status returned, the stores not to be written) or the user
// cancelled. status: the control file reader's.
void DAYTYPECTL(int& controls_changed, int several_day_types, int pattern_source, int& status);

// One loop (1-based within the domain: 0 building, 1 plant, 2 mass flow,
// 3 global, 5 optical, 6 complex fenestration; 4 power does nothing).
// action "SA"/"sa" appends an entry of one period valid all year with the
// domain's default law; "SC"/"sc"/"EC" appends a copy of entry day_type;
// "SD"/"sd" deletes entry day_type; "--" asks what to do. A loop that
// follows the calendar keeps its day-type count 0. Nothing happens beyond
// 15 entries, to a loop of one entry on delete, or for a copy from an entry
// the loop does not have.
void ADDCTLD(int domain, int loop, int& day_type, std::string_view action);

}  // namespace halv
