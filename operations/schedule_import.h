// Schedules taken from an operations file other than the zone's own: an
// import copy of its air-flow control, air-flow periods and casual gain
// periods, a listing of the other file, and a pick of one gain type.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "model/model_description.h"
#include "model/operations_stores.h"

namespace halv {

struct ImportedGainPeriod {
  int gain_type = 0;  // as given on the period line, -3..5
  int start = 0;
  int end = 0;
  int unit_code = kGainWatts;
  float sensible = 0.0f;
  float latent = 0.0f;
  float radiant_fraction = 0.0f;
  float convective_fraction = 0.0f;
  float power_factor = 0.0f;
  int lag_lead = 0;
  float power = 0.0f;
  float voltage = 0.0f;
  int phase = 0;
  bool operator==(const ImportedGainPeriod&) const = default;
};

// The import copy that ERZSCHED fills. An import overwrites what it reads
// and leaves the rest as an earlier import left it.
struct ImportedOperationsType {
  int version = kOperationsOldest;
  int control_type = 0;  // -14..4
  float lower_setpoint = 0.0f;
  float middle_setpoint = 0.0f;
  float upper_setpoint = 0.0f;
  AirFlowRange lower;
  AirFlowRange middle;
  AirFlowRange upper;
  std::string casual_notes;                    // 248 characters
  std::string air_notes;                       // 248 characters
  std::string control_description;             // 24 characters
  Array1<std::string, kMaxGainTypes> label;    // 12 characters
  Array1<std::string, kMaxGainTypes> keyword;  // 16 characters
  Array1<int, kMaxDayTypes> air_count;
  Array2<AirFlowPeriod, kMaxDayTypes, kMaxFlowPeriods> air;
  int electrical = 0;  // 1 once an imported gain period carried electrical values
  Array1<int, kMaxGainTypes> slot;
  Array1<int, kMaxGainTypes> attribute_1;
  Array1<int, kMaxGainTypes> attribute_2;
  Array1<int, kMaxDayTypes> gain_count;
  Array2<ImportedGainPeriod, kMaxDayTypes, kMaxGainPeriods> gain;
};
extern ImportedOperationsType ImportedOperations;

// Reads the air-flow control, the air-flow periods and the casual gain
// periods of another operations file into ImportedOperations (the occupant
// values of dynamic occupant periods go into CasualGainPeriods). It first
// takes the file to hold the model's number of day types and, when it holds
// fewer, tries one fewer, down to one. action 'W' shows the help and asks
// first ("no" imports nothing and leaves status alone), '-' imports without
// asking, any other letter imports nothing. Status 1 when the import failed
// (the reason shown), otherwise that of the last value read (0 when read).
void ERZSCHED(int unit, std::string_view file, std::string_view action, int& status);

// Lists another operations file on the terminal and asks whether to go on
// and how many day types it holds. Status 0, or 1 when it cannot be opened.
void OPRDAYLIST(int unit, std::string_view file, int& status);

// Asks for one of the zone's gain types 1 to 4 (those with a slot); gain_type
// in is the current one, out the one picked, or 0 after "cancel" or when the
// zone has none of them.
void CASTYPEASK(int zone, int& gain_type, int help_lines);

}  // namespace halv
