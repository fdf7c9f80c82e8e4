// The usage templates that give an imported zone its operations: for every
// day type of the model calendar one air-flow period of infiltration only
// and the casual gains of occupants, lights and small power by period of
// the day, with two notes texts that state the template's assumptions.
#pragma once

#include <string_view>

namespace halv {

// Templates are numbered 8 to 23: the item of the menu "Usage pattern for
// room" (a to p) plus 7.
inline constexpr int kFirstUsageTemplate = 8;
inline constexpr int kLastUsageTemplate = 23;

// The menu text of a template ("cellular office (1 occ)" for 9); empty for
// a number that names none.
std::string_view usage_template_text(int number);

// Fills the operations of zone `zone` from template `number`: for day types
// 1 to the calendar's count the air-flow control description "no control
// of air flow", one air-flow period 0-24 h and the template's casual gain
// periods (AirFlowPeriods and CasualGainPeriods, the working set of the
// zone being written), then the zone's two notes. A number outside 8..23
// changes nothing. status is neither read nor changed.
void initcaspattern(int zone, int number, int& status);

}  // namespace halv
