// Casual gains of the older form: periods that need not cover the day, may
// overlap and may mix gains in W with gains per floor area or per person.
// These routines check them and rebuild them as the newer form expects: for
// every gain type a day type uses, consecutive periods from hour 0 to 24.
// They work on CasualGainPeriods, the schedules of the zone read last.
#pragma once

#include "common/arrays.h"
#include "common/model_limits.h"
#include "model/model_description.h"
#include "model/operations_stores.h"

namespace halv {

inline constexpr int kHourSlots = 2520;  // hour slots of the hourly sums; day type d uses 24

// Mix codes of CasualGainCounts.
inline constexpr int kMixNone = 0;     // no period of the type has a positive gain
inline constexpr int kMixWatts = 1;    // only periods in W have one
inline constexpr int kMixPerArea = 2;  // only periods per floor area or per person
inline constexpr int kMixBoth = 3;     // both kinds

// Filled by CASCOUNT, by zone, gain type and day type.
struct CasualGainCountsType {
  // Periods of the gain type (a period of type -k counts for type k).
  Array3<int, kMaxZones, kMaxGainTypes, kMaxDayTypes> periods;
  // Those of them whose gain type is negative.
  Array3<int, kMaxZones, kMaxGainTypes, kMaxDayTypes> per_area;
  Array3<int, kMaxZones, kMaxGainTypes, kMaxDayTypes> mix;
};
extern CasualGainCountsType CasualGainCounts;

// Filled by CASCOUNT for the zone it was given, by gain type and day type:
// whether a period of the type starts at hour 0, and whether one ends at 24.
struct CasualGainDayEdgesType {
  Array2<int, kMaxGainTypes, kMaxDayTypes> starts_at_0;
  Array2<int, kMaxGainTypes, kMaxDayTypes> ends_at_24;
};
extern CasualGainDayEdgesType CasualGainDayEdges;

// The hour-by-hour sums of PROCESSOLDCAS, by hour slot and gain type: hour
// slot (d - 1) * 24 + h covers clock time h - 1 to h of day type d.
struct HourlyCasualGainsType {
  Array2<float, kHourSlots, kMaxGainTypes> sensible;        // W
  Array2<float, kHourSlots, kMaxGainTypes> latent;          // W
  Array2<float, kHourSlots, kMaxGainTypes> radiant_weight;  // sum of sensible x radiant fraction
  Array2<float, kHourSlots, kMaxGainTypes> convective_weight;
  Array2<float, kHourSlots, kMaxGainTypes> radiant_fraction{0.5f};
  Array2<float, kHourSlots, kMaxGainTypes> convective_fraction{0.5f};
  Array2<int, kHourSlots, kMaxGainTypes> gain_type_sign;  // the gain type rebuilt periods get
  Array2<float, kHourSlots, kMaxGainTypes> occupants;     // of the per-person periods
  Array2<float, kHourSlots, kMaxGainTypes> power_factor;
  Array2<int, kHourSlots, kMaxGainTypes> lag_lead;
  Array2<float, kHourSlots, kMaxGainTypes> real_power;  // W
  Array2<float, kHourSlots, kMaxGainTypes> voltage;
  Array2<int, kHourSlots, kMaxGainTypes> phase;
  Array2<float, kHourSlots, kMaxGainTypes> apparent_power;
  Array2<float, kHourSlots, kMaxGainTypes> reactive_power;
};
extern HourlyCasualGainsType HourlyCasualGains;

// Counts the periods of each gain type of every day type of the model,
// classifies their units and notes the day edges they reach.
void CASCOUNT(int zone);

// Reports every gain type 1 to 4 of the day type whose periods do not start
// at hour 0 or do not end at hour 24, and a zone whose file had no header;
// each problem sets status to 1 (the caller sets it to 0 first).
void OLDCASCHK(int zone, int day_type, int& status);

// Rebuilds the casual gain periods of every day type of the zone from
// hourly sums per gain type: each gain type the day type uses gets
// consecutive periods from hour 0 to 24. Overlapping periods add up; per
// area and per person values are taken over the zone's base area. Periods
// of gain type 0 are kept as they are, after the rebuilt ones. With trace
// above 0 the counts and the periods rebuilt are written on trace_unit.
void PROCESSOLDCAS(int zone, int trace, int trace_unit);

// Apparent and reactive power of a real power at a power factor, lagging
// (1) or leading (-1); a power factor of magnitude below 0.0001 becomes 1.
void PFPOWER(float real_power, float& power_factor, int lag_lead, float& apparent_power,
             float& reactive_power);

}  // namespace halv
