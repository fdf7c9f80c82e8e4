// Zone operations: each zone's air-flow control and casual gain types, and
// the air-flow and casual-gain schedules, per calendar day type, of the zone
// read last (or prepared for writing).
//
// Texts are held trimmed, at most their field width (given with each field).
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"
#include "model/model_description.h"

namespace halv {

inline constexpr int kMaxFlowPeriods = 24;    // air-flow periods of one day type
inline constexpr int kMaxGainPeriods = 2520;  // casual gain periods of one day type
inline constexpr int kMaxGainTypes = 7;       // casual gain types of a zone
inline constexpr int kControlDescriptions = 3;

inline constexpr int kOperationsNotesWidth = 248;
inline constexpr int kControlDescriptionWidth = 24;
inline constexpr int kControlTextWidth = 76;  // the comment texts of OPCTLDESC
inline constexpr int kGainLabelWidth = 12;
inline constexpr int kGainKeywordWidth = 16;

// The high set point of a zone whose control line gives none.
inline constexpr float kNoHighSetpoint = 100.0f;
// Air change rates and their source zones as the file allows them.
inline constexpr float kMaxAirChanges = 2000.0f;

// Forms of an operations file (ZoneOperationsVersion).
inline constexpr int kOperationsOldest = 0;  // no header, or an unknown version text
inline constexpr int kOperations10 = 1;      // "*Operations 1.0"
inline constexpr int kOperations20 = 2;      // "*Operations 2.0"
inline constexpr int kOperations21 = 21;     // "*Operations 2.1"
inline constexpr int kOperations30 = 30;     // "*Operations 3.0"

// Magnitude unit codes of a casual gain period.
inline constexpr int kGainWatts = 0;
inline constexpr int kGainPerArea = 1;        // W per m2 of floor
inline constexpr int kGainAreaPerPerson = 2;  // m2 of floor per person
inline constexpr int kGainOccupants = 3;      // occupants of the dynamic occupant model

inline constexpr const char* kDynamicPeople = "dynamic_people";

// The form of each zone's operations file as last read, and the form the
// writer writes.
struct ZoneOperationsVersionType {
  Array1<int, kMaxZones> version;
};
extern ZoneOperationsVersionType ZoneOperationsVersion;

struct ZoneOperationsTextsType {
  Array1<std::string, kMaxZones> casual_notes;  // 248 characters
  Array1<std::string, kMaxZones> air_notes;     // 248 characters
  // The description of the zone's air-flow control index (24 characters):
  // the reader fills the first and copies it into the second and third.
  Array2<std::string, kMaxZones, kControlDescriptions> control_description;
};
extern ZoneOperationsTextsType ZoneOperationsTexts;

// One air-flow range of a controlled zone.
struct AirFlowRange {
  float infiltration = 0.0f;        // ach, 0..2000
  float ventilation = 0.0f;         // ach, 0..2000
  int source_zone = 0;              // 0 names no zone
  float source_temperature = 0.0f;  // degrees C
  bool operator==(const AirFlowRange&) const = default;
};

struct ZoneAirFlowControlType {
  Array1<int, kMaxZones> control_index;  // -14..4; 0 no control of air flow
  Array1<float, kMaxZones> lower_setpoint;
  Array1<float, kMaxZones> middle_setpoint;
  Array1<float, kMaxZones> high_setpoint;
  Array1<AirFlowRange, kMaxZones> lower;
  Array1<AirFlowRange, kMaxZones> middle;
  Array1<AirFlowRange, kMaxZones> high;
};
extern ZoneAirFlowControlType ZoneAirFlowControl;

struct AirFlowPeriod {
  int start = 0;  // hours 0..24
  int end = 0;
  float infiltration = 0.0f;  // ach
  float ventilation = 0.0f;   // ach
  int source_zone = 0;        // 0 names no zone
  float source_temperature = 0.0f;
  bool operator==(const AirFlowPeriod&) const = default;
};

// The air-flow schedule of the zone being read or written, per day type.
struct AirFlowPeriodsType {
  Array1<int, kMaxDayTypes> count;  // 0..24
  Array2<AirFlowPeriod, kMaxDayTypes, kMaxFlowPeriods> period;
};
extern AirFlowPeriodsType AirFlowPeriods;

struct ZoneCasualGainTypesType {
  Array2<std::string, kMaxZones, kMaxGainTypes> label;    // 12 characters
  Array2<std::string, kMaxZones, kMaxGainTypes> keyword;  // 16 characters
  Array2<int, kMaxZones, kMaxGainTypes> slot;             // 0..99; 0: not written
  Array2<int, kMaxZones, kMaxGainTypes> attribute_1;      // 0..99
  Array2<int, kMaxZones, kMaxGainTypes> attribute_2;      // 0..99
};
extern ZoneCasualGainTypesType ZoneCasualGainTypes;

struct CasualGainPeriod {
  int gain_type = 0;  // -3..7: the zone's gain type; the sign tells the unit
  int start = 0;      // hours 0..24
  int end = 0;
  int unit_code = kGainWatts;  // derived by the reader, not written
  float sensible = 0.0f;
  float latent = 0.0f;
  float radiant_fraction = 0.0f;
  float convective_fraction = 0.0f;
  // The dynamic occupant model (unit code 3).
  float men = 0.0f;
  float women = 0.0f;
  float children = 0.0f;
  float metabolic_rate = 0.0f;
  float clo = 0.0f;
  float air_velocity = 0.0f;
  // Electrical data.
  float power_factor = 0.0f;  // 0..1
  int lag_lead = 0;           // -1, 0 or 1
  float power = 0.0f;         // 0..1000
  float voltage = 0.0f;       // 0..1000
  int phase = 1;              // 1..4
  bool operator==(const CasualGainPeriod&) const = default;
};

// The casual gain schedule of the zone being read or written, per day type,
// and per zone the flag that its gain period lines carried electrical data.
struct CasualGainPeriodsType {
  Array1<int, kMaxDayTypes> count;  // 0..2520
  Array2<CasualGainPeriod, kMaxDayTypes, kMaxGainPeriods> period;
  Array1<int, kMaxZones> electrical;  // 1 once a line of the zone had the fields
};
extern CasualGainPeriodsType CasualGainPeriods;

// The keyword of gain type |gain_type| of the zone; empty for a gain type
// of 0 or beyond the zone's seven.
const std::string& gain_keyword(int zone, int gain_type);

// A source zone's name; empty for an index that names no zone.
std::string source_zone_name(int zone);

}  // namespace halv
