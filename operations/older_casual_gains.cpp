/*
 * Rebuilds a zone's casual gain periods, which may overlap, as periods that follow one another
 * from hour 0 to 24 within each gain type. PROCESSOLDCAS has CASCOUNT find each type's units,
 * add_to_hour sum the periods in watts into HourlyCasualGains, and rebuild_gain_type join equal
 * neighbouring hours into periods, which store_rebuilt writes back to CasualGainPeriods. The
 * counting must come first, because the units it finds set the sign of each hour's gain type and
 * so the units of the new periods. OLDCASCHK uses the same counts to report types whose periods
 * miss either end of the day.
 */
#include "operations/older_casual_gains.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "model/geometry_stores.h"

namespace halv {

// Indexed by zone, gain type and day type, unlike the two stores below, which have no zone index
// and hold the latest zone only.
CasualGainCountsType CasualGainCounts;
CasualGainDayEdgesType CasualGainDayEdges;
HourlyCasualGainsType HourlyCasualGains;

namespace {

const StoreReset reset_older_casual_gains{[] {
  CasualGainCounts = {};
  CasualGainDayEdges = {};
  HourlyCasualGains = {};
}};

constexpr float kOccupantSensible = 95.0f;  // W per occupant given per person
constexpr float kOccupantLatent = 45.0f;
// A base area smaller than this is replaced by 1, since gains are divided by the area.
constexpr float kSmallestArea = 0.01f;
constexpr float kSmallestValue = 0.001f;
constexpr float kDiffers = 0.001f;
constexpr float kSmallestPowerFactor = 0.0001f;

bool close(float a, float b, float tolerance) {
  bool c = false;
  CLOSETO(a, b, tolerance, c);
  return c;
}

// Slots run on from 1 across the day types: day 1 hour 24 is slot 24, and day 2 hour 1 is slot 25.
int slot_of(int day, int hour) { return (day - 1) * 24 + hour; }

// The fractions of a rebuilt period without sensible gain.
std::array<float, 2> fixed_fractions(int gain_type) {
  switch (gain_type) {
    case 1:
      return {0.6f, 0.4f};
    case 2:
      return {0.3f, 0.7f};
    case 3:
      return {0.4f, 0.6f};
    default:
      return {0.5f, 0.5f};
  }
}

// The gain types a period counts for: 1 to 7, by magnitude; 0 for none.
int counted_type(int gain_type) {
  const int k = std::abs(gain_type);
  return k <= kMaxGainTypes ? k : 0;
}

// One hour of one gain type: the values that decide where a period ends.
std::array<float, 9> hour_values(int slot, int k) {
  const HourlyCasualGainsType& h = HourlyCasualGains;
  return {h.sensible(slot, k),          h.latent(slot, k),           h.radiant_weight(slot, k),
          h.convective_weight(slot, k), h.radiant_fraction(slot, k), h.convective_fraction(slot, k),
          h.power_factor(slot, k),      h.real_power(slot, k),       h.voltage(slot, k)};
}

// Compares the hour with the next slot, so it must not be asked about hour 24, whose next slot
// belongs to another day type.
bool hours_differ(int slot, int k) {
  const std::array<float, 9> a = hour_values(slot, k);
  const std::array<float, 9> b = hour_values(slot + 1, k);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!close(a[i], b[i], kDiffers)) return true;
  }
  return false;
}

// Adds one period to one hour, converting to watts by its gain type: a positive type is in watts,
// -1 is floor area per person, and the other negative types are watts per unit of area. The period
// is not const because PFPOWER may set its power factor.
void add_to_hour(int zone, float area, int slot, CasualGainPeriod& g) {
  HourlyCasualGainsType& h = HourlyCasualGains;
  const int k = counted_type(g.gain_type);
  if (k == 0) return;
  if (g.gain_type >= 1) {
    h.sensible(slot, k) += g.sensible;
    h.latent(slot, k) += g.latent;
    h.radiant_weight(slot, k) += g.sensible * g.radiant_fraction;
    h.convective_weight(slot, k) += g.sensible * g.convective_fraction;
  } else if (g.gain_type == -1) {
    // With an area of 50 and 10 per person, 5 occupants give 475 W sensible and 225 W latent. A
    // value near 0 means no occupants, which also avoids the division.
    const float n = std::abs(g.sensible) < kSmallestValue ? 0.0f : area / g.sensible;
    h.occupants(slot, k) += n;  // overlapping per-person periods add up
    h.sensible(slot, k) += kOccupantSensible * n;
    h.latent(slot, k) += kOccupantLatent * n;
    h.radiant_weight(slot, k) += kOccupantSensible * n * g.radiant_fraction;
    h.convective_weight(slot, k) += kOccupantSensible * n * g.convective_fraction;
  } else {
    h.sensible(slot, k) += g.sensible * area;
    h.latent(slot, k) += g.latent * area;
    h.radiant_weight(slot, k) += g.sensible * area * g.radiant_fraction;
    h.convective_weight(slot, k) += g.sensible * area * g.convective_fraction;
  }
  // The fractions become means weighted by sensible gain: 100 W at 0.6 and 300 W at 0.2 give 120 /
  // 400 = 0.3.
  if (h.sensible(slot, k) > 0.0f) {
    h.radiant_fraction(slot, k) = h.radiant_weight(slot, k) / h.sensible(slot, k);
    h.convective_fraction(slot, k) = h.convective_weight(slot, k) / h.sensible(slot, k);
  }
  if (CasualGainPeriods.electrical[zone] != 1 || g.gain_type == -1) return;
  const float power = g.gain_type < -1 ? g.power * area : g.power;
  h.real_power(slot, k) += power;
  float apparent = 0.0f;
  float reactive = 0.0f;
  PFPOWER(power, g.power_factor, g.lag_lead, apparent, reactive);
  h.apparent_power(slot, k) += apparent;
  h.reactive_power(slot, k) += reactive;
  const float real = h.real_power(slot, k);
  // The hour's power factor comes from the summed real and reactive power, not from averaging the
  // periods' factors: 300 real and 400 reactive give 300 / 500 = 0.6.
  const float root = std::sqrt(h.reactive_power(slot, k) * h.reactive_power(slot, k) + real * real);
  h.power_factor(slot, k) = root > 0.0f ? real / root : g.power_factor;
  // These three are not summed: the period added last to the hour sets them.
  h.lag_lead(slot, k) = g.lag_lead;
  h.voltage(slot, k) = g.voltage;
  h.phase(slot, k) = g.phase;
}

// Writes trace lines; a failed write ends the conversion.
class TraceLines {
 public:
  TraceLines(int trace, int unit) : on_(trace > 0), unit_(unit) {}
  bool put(const std::string& line) {
    // With tracing off this counts as success, so a caller stops only on a failed write.
    if (!on_) return true;
    const int rc = write_line(unit_, line);
    if (rc == 0) return true;
    edisp(TerminalChannels.output, is_permission_status(rc)
                                       ? "PROCESSOLDCAS: permission error writing strings."
                                       : "PROCESSOLDCAS: error writing warning or strings.");
    return false;
  }

 private:
  bool on_;
  int unit_;
};

std::string period_trace(const CasualGainPeriod& g, bool electrical) {
  if (electrical) {
    return " " + fmt_I(g.gain_type, 3) + "," + fmt_I(g.start, 3) + "," + fmt_I(g.end, 3) + "," +
           fmt_F(g.sensible, 7, 1) + "," + fmt_F(g.latent, 7, 1) + "," +
           fmt_F(g.radiant_fraction, 4, 1) + "," + fmt_F(g.convective_fraction, 4, 1) + "," +
           fmt_F(g.power_factor, 5, 2) + "," + fmt_I(g.lag_lead, 2) + "," + fmt_F(g.power, 7, 1) +
           "," + fmt_F(g.voltage, 7, 1) + "," + fmt_I(g.phase, 2);
  }
  return " " + fmt_I(g.gain_type, 4) + "," + fmt_I(g.start, 4) + "," + fmt_I(g.end, 4) + "," +
         fmt_F(g.sensible, 9, 1) + "," + fmt_F(g.latent, 9, 1) + "," +
         fmt_F(g.radiant_fraction, 6, 3) + "," + fmt_F(g.convective_fraction, 6, 3);
}

// The periods of gain type k of day type d, from its hourly sums.
void rebuild_gain_type(int zone, int d, int k, float area, std::vector<CasualGainPeriod>& out) {
  const HourlyCasualGainsType& h = HourlyCasualGains;
  const bool electrical = CasualGainPeriods.electrical[zone] == 1;
  // A type that mixes watts and per-area periods is rebuilt in watts, the unit of the hourly sums.
  const bool per_area = CasualGainCounts.mix(zone, k, d) == kMixPerArea;
  // The end of the last period made. Each run of equal hours becomes one period: no gain up to
  // hour 8, 200 W up to hour 17 and none after give 0-8, 8-17 and 17-24, so hours without gain are
  // covered too.
  int e = 0;
  for (int hour = 1; hour <= 24; ++hour) {
    const int s = slot_of(d, hour);
    // Hour 24 closes the last run without a comparison, so the periods reach the end of the day.
    if (hour < 24 && !hours_differ(s, k)) continue;
    CasualGainPeriod g;
    g.start = e;
    g.end = hour;
    g.gain_type = h.gain_type_sign(s, k);
    g.sensible = h.sensible(s, k);
    g.latent = h.latent(s, k);
    float real = h.real_power(s, k);
    if (per_area && g.gain_type == -1) {
      // Turns the occupants back into area per person: 5 in an area of 50 give 10. No occupants
      // give 0, which add_to_hour also reads as none. The latent gain is 0 because add_to_hour
      // works it out from the occupants.
      g.sensible = h.occupants(s, k) > 0.0f ? area / h.occupants(s, k) : 0.0f;
      g.latent = 0.0f;
      g.unit_code = kGainAreaPerPerson;
    } else if (per_area) {
      // Undoes the multiplication by area in add_to_hour; PROCESSOLDCAS sees to it that the area
      // is not 0.
      g.sensible /= area;
      g.latent /= area;
      real /= area;
      g.unit_code = kGainPerArea;
    } else {
      g.gain_type = k;
      g.unit_code = kGainWatts;
    }
    if (g.sensible > 0.0f) {
      g.radiant_fraction = h.radiant_fraction(s, k);
      g.convective_fraction = h.convective_fraction(s, k);
    } else {
      const std::array<float, 2> f = fixed_fractions(k);
      g.radiant_fraction = f[0];
      g.convective_fraction = f[1];
    }
    if (electrical) {
      // Without power the factor is stored as 0, which PFPOWER takes as 1.
      g.power_factor = std::abs(real) < kSmallestValue ? 0.0f : h.power_factor(s, k);
      g.lag_lead = h.lag_lead(s, k);
      g.power = real;
      g.voltage = h.voltage(s, k);
      g.phase = h.phase(s, k);
    }
    out.push_back(g);
    e = hour;
  }
}

// Stores the rebuilt periods of a day type, then the periods kept as they
// were. A rebuilt period carries its own fields over what the store held:
// the occupant fields stay, and the electrical ones without electrical data.
void store_rebuilt(int zone, int d, const std::vector<CasualGainPeriod>& rebuilt,
                   const std::vector<CasualGainPeriod>& kept) {
  const bool electrical = CasualGainPeriods.electrical[zone] == 1;
  int p = 0;
  // Rebuilt periods go in first, so when the day type is full it is the kept ones that are
  // dropped.
  for (const CasualGainPeriod& r : rebuilt) {
    CasualGainPeriod& g = CasualGainPeriods.period(d, ++p);
    g.gain_type = r.gain_type;
    g.start = r.start;
    g.end = r.end;
    g.unit_code = r.unit_code;
    g.sensible = r.sensible;
    g.latent = r.latent;
    g.radiant_fraction = r.radiant_fraction;
    g.convective_fraction = r.convective_fraction;
    if (electrical) {
      g.power_factor = r.power_factor;
      g.lag_lead = r.lag_lead;
      g.power = r.power;
      g.voltage = r.voltage;
      g.phase = r.phase;
    }
  }
  for (const CasualGainPeriod& g : kept) {
    if (p == kMaxGainPeriods) break;  // the day type is full
    CasualGainPeriods.period(d, ++p) = g;
  }
  CasualGainPeriods.count[d] = p;
}

}  // namespace

// The reactive power takes its sign from lag_lead and is 0 when that is 0. A real power of 800 at
// factor 0.8 and lag_lead 1 gives 800 x 0.75 = 600 reactive and 1000 apparent. The factor must not
// be above 1, where acos has no value.
void PFPOWER(float real_power, float& power_factor, int lag_lead, float& apparent_power,
             float& reactive_power) {
  // A factor near 0 counts as 1, and the caller's variable is changed to match. Going on with it
  // would make the tangent, and so the reactive power, huge.
  if (std::abs(power_factor) < kSmallestPowerFactor) {
    power_factor = 1.0f;
    apparent_power = real_power;
    reactive_power = 0.0f;
    return;
  }
  reactive_power = static_cast<float>(lag_lead) * std::tan(std::acos(power_factor)) * real_power;
  apparent_power = std::sqrt(real_power * real_power + reactive_power * reactive_power);
}

// Counts the zone's periods for each day type and gain type, notes whether one starts at 0 or ends
// at 24, and finds the units in use. The results are reset first, so it can be called again after
// the periods change, but a call for another zone replaces the day edges.
void CASCOUNT(int zone) {
  CasualGainCountsType& c = CasualGainCounts;
  CasualGainDayEdgesType& edges = CasualGainDayEdges;
  const int days = CalendarDayTypes.count;
  for (int d = 1; d <= days; ++d) {
    std::array<int, kMaxGainTypes + 1> in_watts{};
    std::array<int, kMaxGainTypes + 1> per_area{};
    for (int k = 1; k <= kMaxGainTypes; ++k) {
      c.periods(zone, k, d) = 0;
      c.per_area(zone, k, d) = 0;
      c.mix(zone, k, d) = kMixNone;
      edges.starts_at_0(k, d) = 0;
      edges.ends_at_24(k, d) = 0;
    }
    for (int p = 1; p <= CasualGainPeriods.count[d]; ++p) {
      const CasualGainPeriod& g = CasualGainPeriods.period(d, p);
      const int k = counted_type(g.gain_type);
      if (k == 0) continue;
      ++c.periods(zone, k, d);
      if (g.gain_type < 0) {
        ++c.per_area(zone, k, d);
        // Only periods with a sensible gain decide the units: 200 W beside a per-area period of 0
        // is still kMixWatts, although both periods are counted.
        if (g.sensible > 0.0f) ++per_area[static_cast<std::size_t>(k)];
      } else if (g.sensible > 0.0f) {
        ++in_watts[static_cast<std::size_t>(k)];
      }
      if (g.start == 0) edges.starts_at_0(k, d) = 1;
      if (g.end == 24) edges.ends_at_24(k, d) = 1;
    }
    // A type with no sensible gain stays kMixNone, which PROCESSOLDCAS handles as watts.
    for (int k = 1; k <= kMaxGainTypes; ++k) {
      const int w = in_watts[static_cast<std::size_t>(k)];
      const int a = per_area[static_cast<std::size_t>(k)];
      if (w > 0 && a > 0) {
        c.mix(zone, k, d) = kMixBoth;
      } else if (w > 0) {
        c.mix(zone, k, d) = kMixWatts;
      } else if (a > 0) {
        c.mix(zone, k, d) = kMixPerArea;
      }
    }
  }
}

// Reports gain types with no period at the start or at the end of the day; gaps in between are not
// looked for. The status is only ever set to 1, so the caller must clear it beforehand.
void OLDCASCHK(int zone, int day_type, int& status) {
  const int out = TerminalChannels.output;
  if (ZoneOperationsVersion.version[zone] == kOperationsOldest) {
    edisp(out, ff("older format operations file in zone ") + ff(zone));
    status = 1;
    return;
  }
  CASCOUNT(zone);
  static constexpr std::array<std::string_view, 4> kNames = {"occupant", "lighting", "small pwr",
                                                             "4th slot"};
  // The first pass checks the start of the day for the four types and the second the end, so
  // messages about starts come first.
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 1; k <= 4; ++k) {
      if (CasualGainCounts.periods(zone, k, day_type) == 0) continue;
      const bool reached = pass == 0 ? CasualGainDayEdges.starts_at_0(k, day_type) == 1
                                     : CasualGainDayEdges.ends_at_24(k, day_type) == 1;
      if (reached) continue;
      const std::string name(kNames[static_cast<std::size_t>(k - 1)]);
      edisp(out, ff((pass == 0 ? "initial " : "last ") + name + " period not zero in zone ") +
                     ff(zone) + ff(" daytype ") + ff(day_type));
      status = 1;
    }
  }
}

// Replaces the zone's periods in CasualGainPeriods, one day type after another. A failed trace
// write returns at once: day types already stored stay converted, and later ones keep their old
// periods.
void PROCESSOLDCAS(int zone, int trace, int trace_unit) {
  const int out = TerminalChannels.output;
  const std::string name(trim_right(ZoneNames.name[zone]));
  float area = ZoneBaseAreas.area[zone];
  if (std::abs(area) < kSmallestArea) {
    area = 1.0f;
    edisp(out, "The base area of " + name + " has been set to " + fmt_F(area, 6, 1) + "m^2.");
  } else {
    edisp(out, "The base area of " + name + " is" + fmt_F(area, 6, 1) + "m^2.");
  }
  const int days = CalendarDayTypes.count;
  CASCOUNT(zone);
  // The hours are summed by adding to what is there, so values left by an earlier call must go
  // first.
  HourlyCasualGains = {};
  HourlyCasualGainsType& h = HourlyCasualGains;
  for (int d = 1; d <= days; ++d) {
    for (int hour = 1; hour <= 24; ++hour) {
      for (int k = 1; k <= kMaxGainTypes; ++k) {
        // Negative only when the sensible gains of the type are all per area; a mixed type gets k
        // and so comes out in watts.
        h.gain_type_sign(slot_of(d, hour), k) =
            CasualGainCounts.mix(zone, k, d) == kMixPerArea ? -k : k;
      }
    }
  }
  for (int d = 1; d <= days; ++d) {
    for (int hour = 1; hour <= 24; ++hour) {
      // The middle of the hour decides: hour 9 is tested at 8.5, inside a period from 8 to 17,
      // while hour 18 at 17.5 is outside. Periods that only touch therefore never share an hour.
      const float t = static_cast<float>(hour) - 0.5f;
      for (int p = 1; p <= CasualGainPeriods.count[d]; ++p) {
        CasualGainPeriod& g = CasualGainPeriods.period(d, p);
        if (static_cast<float>(g.start) < t && t < static_cast<float>(g.end)) {
          add_to_hour(zone, area, slot_of(d, hour), g);
        }
      }
    }
  }

  const bool electrical = CasualGainPeriods.electrical[zone] == 1;
  TraceLines lines(trace, trace_unit);
  for (int d = 1; d <= days; ++d) {
    const CasualGainCountsType& c = CasualGainCounts;
    if (!lines.put(ff("loadcount ") + ff(c.periods(zone, 1, d)) + ff(c.periods(zone, 2, d)) +
                   ff(c.periods(zone, 3, d)) + ff(c.periods(zone, 4, d)) +
                   ff(c.periods(zone, 5, d)) + ff(c.per_area(zone, 1, d)) +
                   ff(c.per_area(zone, 2, d)) + ff(c.per_area(zone, 3, d))) ||
        !lines.put(ff("loadmix  ") + ff(c.mix(zone, 1, d)) + ff(c.mix(zone, 2, d)) +
                   ff(c.mix(zone, 3, d)))) {
      return;
    }
    std::vector<CasualGainPeriod> rebuilt;
    for (int k = 1; k <= kMaxGainTypes; ++k) {
      // A type without periods is passed over, since rebuilding it would add a period from 0 to 24
      // with no gain.
      if (c.periods(zone, k, d) != 0) rebuild_gain_type(zone, d, k, area, rebuilt);
    }
    for (const CasualGainPeriod& g : rebuilt) {
      if (!lines.put(period_trace(g, electrical))) return;
    }
    if (rebuilt.empty()) continue;  // nothing of gain types 1 to 7: the day type stays
    // Periods of no gain type 1 to 7 cannot be summed: they stay as they are.
    const int before = CasualGainPeriods.count[d];
    // Copies are needed here, because store_rebuilt writes over the day type's entries from the
    // first one on.
    std::vector<CasualGainPeriod> kept;
    for (int p = 1; p <= before; ++p) {
      const CasualGainPeriod& g = CasualGainPeriods.period(d, p);
      if (counted_type(g.gain_type) == 0) kept.push_back(g);
    }
    store_rebuilt(zone, d, rebuilt, kept);
    if (!lines.put(ff("periods detected ") + ff(CasualGainPeriods.count[d]))) return;
    if (CasualGainPeriods.count[d] != before) {
      edisp(out, " Updated daytype: " + pad(CalendarNames.tag[d], kDayTypeTagWidth));
    }
  }
}

}  // namespace halv
