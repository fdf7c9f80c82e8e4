/*
 * Adds a day type to the operations files in two passes, using memory as the buffer between them.
 * The period stores hold one zone at a time, so each zone is read, extended by the new day type
 * and copied into a ZoneSchedules before the next read replaces it. The second pass puts each copy
 * back into the stores, from which EMKOPER writes the file. The calendar's day type count steers
 * the reader and the writer, so it is changed around each read.
 */
#include "operations/operations_update.h"

#include <algorithm>
#include <vector>

#include "common/feedback.h"
#include "common/files.h"
#include "common/run_stores.h"
#include "dialogue/help_texts.h"
#include "model/model_description.h"
#include "model/operations_stores.h"
#include "operations/operations_reader.h"
#include "operations/operations_writer.h"

namespace halv {

namespace {

constexpr int kInformationLines = 9;

// One zone's schedules of day types 1..N, kept between reading every zone
// and writing them all.
struct ZoneSchedules {
  int zone = 0;
  // Day type d is at index d - 1 and period p at p - 1; the length of each inner vector stands for
  // the period count.
  std::vector<std::vector<AirFlowPeriod>> air;
  std::vector<std::vector<CasualGainPeriod>> gains;
};

ZoneSchedules keep_schedules(int zone, int days) {
  ZoneSchedules s;
  s.zone = zone;
  s.air.resize(static_cast<std::size_t>(days));
  s.gains.resize(static_cast<std::size_t>(days));
  for (int d = 1; d <= days; ++d) {
    for (int p = 1; p <= AirFlowPeriods.count[d]; ++p) {
      s.air[static_cast<std::size_t>(d - 1)].push_back(AirFlowPeriods.period(d, p));
    }
    for (int p = 1; p <= CasualGainPeriods.count[d]; ++p) {
      s.gains[static_cast<std::size_t>(d - 1)].push_back(CasualGainPeriods.period(d, p));
    }
  }
  return s;
}

void restore_schedules(const ZoneSchedules& s) {
  // Clearing all counts first keeps periods of the zone handled before from showing under day
  // types that this copy does not have.
  AirFlowPeriods.count.fill(0);
  CasualGainPeriods.count.fill(0);
  for (int d = 1; d <= static_cast<int>(s.air.size()); ++d) {
    const auto& air = s.air[static_cast<std::size_t>(d - 1)];
    const auto& gains = s.gains[static_cast<std::size_t>(d - 1)];
    AirFlowPeriods.count[d] = static_cast<int>(air.size());
    for (int p = 1; p <= static_cast<int>(air.size()); ++p) {
      AirFlowPeriods.period(d, p) = air[static_cast<std::size_t>(p - 1)];
    }
    CasualGainPeriods.count[d] = static_cast<int>(gains.size());
    for (int p = 1; p <= static_cast<int>(gains.size()); ++p) {
      CasualGainPeriods.period(d, p) = gains[static_cast<std::size_t>(p - 1)];
    }
  }
}

void default_schedules(int day) {
  for (int p = 1; p <= kMaxFlowPeriods; ++p)
    AirFlowPeriods.period(day, p) = {0, 24, 0.0f, 0.0f, 0, 0.0f};
  for (int p = 1; p <= kMaxGainPeriods; ++p) {
    CasualGainPeriod& g = CasualGainPeriods.period(day, p);
    // The occupant fields outlast the reset: they are taken from the slot's earlier contents and
    // put back, while the other fields return to their initial values.
    const CasualGainPeriod occupants = g;
    g = CasualGainPeriod{};
    g.phase = 0;
    g.men = occupants.men;
    g.women = occupants.women;
    g.children = occupants.children;
    g.metabolic_rate = occupants.metabolic_rate;
    g.clo = occupants.clo;
    g.air_velocity = occupants.air_velocity;
  }
  AirFlowPeriods.count[day] = 1;
  // Radiant and convective share for gain types 1 to 3, each pair adding up to 1; type 1 is 0.6
  // radiant and 0.4 convective.
  static constexpr float kFractions[3][2] = {{0.6f, 0.4f}, {0.5f, 0.5f}, {0.4f, 0.6f}};
  CasualGainPeriods.count[day] = 3;
  for (int p = 1; p <= 3; ++p) {
    CasualGainPeriod& g = CasualGainPeriods.period(day, p);
    g.gain_type = p;
    g.end = 24;
    g.radiant_fraction = kFractions[p - 1][0];
    g.convective_fraction = kFractions[p - 1][1];
  }
}

void copy_schedules(int day, int from) {
  AirFlowPeriods.count[day] = AirFlowPeriods.count[from];
  for (int p = 1; p <= AirFlowPeriods.count[from]; ++p) {
    AirFlowPeriods.period(day, p) = AirFlowPeriods.period(from, p);
  }
  CasualGainPeriods.count[day] = CasualGainPeriods.count[from];
  for (int p = 1; p <= CasualGainPeriods.count[from]; ++p) {
    CasualGainPeriods.period(day, p) = CasualGainPeriods.period(from, p);
  }
}

}  // namespace

void UPDOPR(int copy_from) {
  int help_lines = 0;
  gethelptext("eroper", "update_schedule_daytype", help_lines);
  const int unit = BaseFileUnit.unit + 1;
  const int n = CalendarDayTypes.count;
  // The new day type indexes the stores, so a count outside their range ends the update before a
  // file is touched.
  if (n < 1 || n > kMaxDayTypes) return;
  std::vector<ZoneSchedules> zones;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    bool exists = false;
    FEXISTS(ZoneFileNames.operations[z], exists);
    if (!exists) continue;
    if (z == 1) {
      int st = 0;
      EHELPD("Information", std::clamp(help_lines, 0, kInformationLines), "-", 0, 0, st);
    }
    // The files do not know the new day type yet, and the reader reports a file with too few as a
    // problem. With N = 4 it is told to expect 3.
    CalendarDayTypes.count = n - 1;
    int st = 0;
    FREEUNIT(unit, st);
    int ier = 0;
    EROPER(0, 0, unit, z, ier);
    // Restored before the status is tested, so the early return also leaves the calendar as it
    // was.
    CalendarDayTypes.count = n;
    // Status 2, a labels line that does not match, stops the update as well.
    if (ier != 0) {
      edisp(TerminalChannels.output, "UPDOPR Error reading file");
      return;
    }
    if (copy_from >= 1 && copy_from <= n - 1) {
      copy_schedules(n, copy_from);
    } else {
      default_schedules(n);
    }
    zones.push_back(keep_schedules(z, n));
  }
  for (const ZoneSchedules& s : zones) {
    restore_schedules(s);
    // EMKOPER writes the form given by this code and lowers only codes above 2.1, so an older zone
    // must be raised here.
    ZoneOperationsVersion.version[s.zone] = kOperations21;
    int ier = 0;
    EMKOPER(unit, ZoneFileNames.operations[s.zone], s.zone, ier);
  }
}

}  // namespace halv
