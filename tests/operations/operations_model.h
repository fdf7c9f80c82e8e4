// A small model for the operations tests: two zones, a calendar of three
// (or four) day types, and a picture of one zone's operations stores that
// tests compare.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "common/dates.h"

#include "common/run_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/operations_stores.h"
#include "operations/operations_reader.h"

namespace halv::test {

inline void set_up_operations_model(int day_types = 3) {
  CalendarDayTypes.count = day_types;
  ModelSize.zones = 2;
  ZoneNames.name[1] = "office";
  ZoneNames.name[2] = "hall";
  ZoneVolumes.volume[1] = 72.0f;
  ZoneVolumes.volume[2] = 36.0f;
  OverwriteSilently.flag = 1;
}

inline int read_operations(int zone, const std::string& file, int trace = 0) {
  ZoneFileNames.operations[zone] = file;
  int status = -1;
  EROPER(trace, 6, BaseFileUnit.unit + 1, zone, status);
  return status;
}

// What a zone's operations file holds once read, for comparisons.
struct OperationsPicture {
  int version = 0;
  std::string casual_notes;
  std::string air_notes;
  int control_index = 0;
  std::vector<float> setpoints;
  std::vector<AirFlowRange> ranges;
  std::vector<std::string> types;  // label, keyword, slot and attributes of written types
  int electrical = 0;
  std::vector<std::vector<AirFlowPeriod>> air;
  std::vector<std::vector<CasualGainPeriod>> gains;
  bool operator==(const OperationsPicture&) const = default;
};

inline OperationsPicture picture(int zone, bool with_version = true) {
  OperationsPicture p;
  p.version = with_version ? ZoneOperationsVersion.version[zone] : 0;
  p.casual_notes = ZoneOperationsTexts.casual_notes[zone];
  p.air_notes = ZoneOperationsTexts.air_notes[zone];
  const ZoneAirFlowControlType& c = ZoneAirFlowControl;
  p.control_index = c.control_index[zone];
  p.setpoints = {c.lower_setpoint[zone], c.middle_setpoint[zone], c.high_setpoint[zone]};
  if (p.control_index != 0) p.ranges = {c.lower[zone], c.middle[zone], c.high[zone]};
  const ZoneCasualGainTypesType& t = ZoneCasualGainTypes;
  for (int k = 1; k <= kMaxGainTypes; ++k) {
    if (t.slot(zone, k) == 0) continue;
    p.types.push_back(
        t.label(zone, k) + "|" + t.keyword(zone, k) + "|" + std::to_string(t.slot(zone, k)) + "|" +
        std::to_string(t.attribute_1(zone, k)) + "|" + std::to_string(t.attribute_2(zone, k)));
  }
  p.electrical = CasualGainPeriods.electrical[zone];
  for (int d = 1; d <= CalendarDayTypes.count; ++d) {
    std::vector<AirFlowPeriod> air;
    for (int i = 1; i <= AirFlowPeriods.count[d]; ++i) air.push_back(AirFlowPeriods.period(d, i));
    p.air.push_back(air);
    std::vector<CasualGainPeriod> gains;
    for (int i = 1; i <= CasualGainPeriods.count[d]; ++i) {
      gains.push_back(CasualGainPeriods.period(d, i));
    }
    p.gains.push_back(gains);
  }
  return p;
}

// Writers stamp their files in local time: while it lives the clock stands
// at Mon Jan  1 00:00:00 2024 in UTC.
class FixedUtcClock {
 public:
  FixedUtcClock() {
    if (const char* tz = std::getenv("TZ")) old_tz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    set_fixed_clock(1704067200);
  }
  ~FixedUtcClock() {
    if (old_tz_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", old_tz_.c_str(), 1);
    }
    tzset();
  }
  FixedUtcClock(const FixedUtcClock&) = delete;
  FixedUtcClock& operator=(const FixedUtcClock&) = delete;

 private:
  std::string old_tz_;
};

inline bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace halv::test
