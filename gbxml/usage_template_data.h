// The tables of the usage templates, shared by the routine that applies
// them and the files that hold them.
#pragma once

#include <array>
#include <string_view>

namespace halv::usage {

// One slot of a day-type schedule: the gain type (1 occupants, 2 lights,
// 3 small power; negative when the magnitudes are per square metre of
// floor, or floor area per person for occupants) and its periods in time
// order as "start-end sensible/latent" separated by ';'.
struct SlotPeriods {
  int slot = 0;  // 0: no slot
  std::string_view periods;
};

// The schedule of day types first to last (last 0: first and every later
// day type); first 0 marks an unused entry.
struct DaySchedule {
  int first = 0;
  int last = 0;
  std::array<SlotPeriods, 3> slots;
};

struct UsageTemplate {
  std::string_view menu_text;
  float infiltration;  // air changes per hour
  std::array<DaySchedule, 4> days;
  std::string_view casual_notes;
  std::string_view air_notes;
  float lights_radiant = 0.3f;  // radiant fraction of the lights
};

inline constexpr int kTemplatesPerTable = 8;

// Templates 8 to 15 (offices, corridors, meeting room, WC, ceiling void)
// and 16 to 23 (dwellings).
extern const std::array<UsageTemplate, kTemplatesPerTable> kOfficeTemplates;
extern const std::array<UsageTemplate, kTemplatesPerTable> kDwellingTemplates;

inline constexpr std::string_view kAirNotes05 =
    "Assumes 0.5 ach infiltration. No ventilation from "
    "other zones and no control imposed on air movement.";
inline constexpr std::string_view kAirNotes02 =
    "Assumes 0.2 ach infiltration. No ventilation from "
    "other zones and no control imposed on air movement.";

}  // namespace halv::usage
