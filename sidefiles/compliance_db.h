// The UK NCM compliance database (the reference data that SBEM uses) and its
// reader SBEMDBRD, which fills the database side of the compliance data.
//
// Entries are numbered from 1 in the order they stand in their section
// (activities by the index their line gives). No entry counts are kept and
// nothing is cleared before a reading: a field the file does not supply keeps
// what it held. Texts are held trimmed on the right, at most their width.
#pragma once

#include <string>

#include "common/arrays.h"

namespace halv {

inline constexpr int kNcmFuels = 12;
inline constexpr int kNcmSystemTypes = 32;
inline constexpr int kNcmSystemIndexes = 26;  // HVAC system type numbers
inline constexpr int kNcmHvacTypes = 26;
inline constexpr int kNcmHvacAuxRoom = 82;  // room of the auxiliary energy tables
inline constexpr int kNcmCoolingCodes = 5;
inline constexpr int kNcmCoolingEfficiencies = 26;
inline constexpr int kNcmBuildingTypes = 29;
inline constexpr int kNcmServiceStrategies = 3;
inline constexpr int kNcmRegulations = 3;
inline constexpr int kNcmDesignStages = 2;
inline constexpr int kNcmScottishTypes = 3;
inline constexpr int kNcmDhwGenerators = 5;
inline constexpr int kNcmDhwFuels = 6;
inline constexpr int kNcmActivityTypes = 532;
inline constexpr int kNcmActivities = 532;
inline constexpr int kNcmRunPeriods = 12;
inline constexpr int kNcmLightingTypes = 10;
inline constexpr int kNcmClimates = 16;
inline constexpr int kNcmInsolationValues = 56;
inline constexpr int kNcmAirChangeClasses = 8;
inline constexpr int kNcmAirChangeColumns = 4;
inline constexpr int kNcmAirChangeRows = 5;

// The value of the first cooling code of an HVAC type without cooling
// generator efficiencies.
inline constexpr int kNcmNoCoolingEfficiencies = -1111;

struct NcmActivity {
  float occupant_density = 0.0f;
  float outside_air = 0.0f;       // per person
  float equipment_gain = 0.0f;    // W/m2
  float hot_water = 0.0f;         // litres/year/m2
  float display_lighting = 0.0f;  // W/m2
  float heating_setpoint = 0.0f;
  float cooling_setpoint = 0.0f;
  float notional_lighting = 0.0f;
  float typical_lighting = 0.0f;
  Array1<float, kNcmRunPeriods> run_hours;
  float annual_run_hours = 0.0f;
  float occupied_hours = 0.0f;  // hours with non-zero occupancy
  float lit_hours = 0.0f;
  float equipment_hours = 0.0f;
  float occupied_days = 0.0f;  // days with at least some occupancy
  float lit_days = 0.0f;
  float equipment_days = 0.0f;
  float occupant_fractions = 0.0f;  // sums of the hourly fractions
  float lighting_fractions = 0.0f;
  float equipment_fractions = 0.0f;
  int building_type = 0;
  int manual_switching = 0;  // 0 or 1
  int metabolic_rate = 0;
  int illuminance = 0;       // lux
  int occupant_latent = 0;   // %
  int equipment_latent = 0;  // %
  std::string label;         // 72 characters
  std::string description;   // 124 characters
};

struct NcmCibseAirChange {
  std::string name;         // 14 characters
  std::string description;  // 34 characters
  std::string label;        // 54 characters: name (14), "; ", description (34)
  Array1<int, kNcmAirChangeColumns> floors;
  Array1<int, kNcmAirChangeColumns> areas;
  Array2<float, kNcmAirChangeRows, kNcmAirChangeColumns> rates;  // (row, column)
};

// The database side of the compliance data (NcmComplianceData): one store
// per table of the database.

// The database version (1.0 .. 2.0; within 0.001 of 1.0 the older layout of
// the activity lines) and the default specific fan power (0 .. 20).
extern float NcmDbVersion;
extern float NcmSfpDefault;

struct NcmFuelsType {
  Array1<std::string, kNcmFuels> name;  // 42 characters, two leading blanks
  Array1<float, kNcmFuels> co2;         // CO2 rating
};
extern NcmFuelsType NcmFuels;

// The generator types of the HVAC systems.
struct NcmSystemTypesType {
  Array1<std::string, kNcmSystemTypes> name;               // 60 characters
  Array1<float, kNcmSystemTypes> efficiency;               // default efficiency
  Array2<int, kNcmSystemTypes, kNcmSystemIndexes> listed;  // flags by HVAC system type number
};
extern NcmSystemTypesType NcmSystemTypes;

struct NcmHvacTypesType {
  Array1<std::string, kNcmHvacTypes> name;  // 70 characters
  // (HVAC type, fuel, system type): the BRUKL heating code.
  Array3<int, kNcmHvacTypes, kNcmFuels, kNcmSystemTypes> heating_code;
  Array2<int, kNcmHvacTypes, kNcmCoolingCodes> cooling_code;  // by cooling generator
  Array2<float, kNcmHvacTypes, kNcmCoolingEfficiencies> cooling_efficiency;
  Array1<int, kNcmHvacTypes> sfp_index;
  Array1<float, kNcmHvacAuxRoom> aux_reference_energy;
  Array1<float, kNcmHvacAuxRoom> aux_sfp_1;
  Array1<float, kNcmHvacAuxRoom> aux_sfp_2;
  Array1<float, kNcmHvacAuxRoom> aux_leakage_1;
  Array1<float, kNcmHvacAuxRoom> aux_leakage_2;
};
extern NcmHvacTypesType NcmHvacTypes;

struct NcmBuildingTypesType {
  Array1<std::string, kNcmBuildingTypes> name;  // 50 characters
  Array1<int, kNcmBuildingTypes> building_class;
};
extern NcmBuildingTypesType NcmBuildingTypes;

struct NcmServiceStrategiesType {
  Array1<std::string, kNcmServiceStrategies> name;  // 40 characters
  Array1<float, kNcmServiceStrategies> improvement;
  Array1<float, kNcmServiceStrategies> lzc;  // low and zero carbon factor
};
extern NcmServiceStrategiesType NcmServiceStrategies;

struct NcmRegulationsType {
  Array1<std::string, kNcmRegulations> name;  // 50 characters
};
extern NcmRegulationsType NcmRegulations;

struct NcmDesignStagesType {
  Array1<std::string, kNcmDesignStages> name;  // 12 characters
};
extern NcmDesignStagesType NcmDesignStages;

struct NcmScottishBuildingTypesType {
  Array1<std::string, kNcmScottishTypes> name;  // 40 characters
};
extern NcmScottishBuildingTypesType NcmScottishBuildingTypes;

struct NcmDhwGeneratorsType {
  Array1<std::string, kNcmDhwGenerators> name;  // 25 characters
  Array1<float, kNcmDhwGenerators> efficiency_before_1998;
  Array1<float, kNcmDhwGenerators> efficiency_after_1998;
  Array2<int, kNcmDhwGenerators, kNcmDhwFuels> brukl_index;  // by DHW fuel
};
extern NcmDhwGeneratorsType NcmDhwGenerators;

struct NcmActivityTypesType {
  Array1<std::string, kNcmActivityTypes> name;                // 48 characters
  Array2<int, kNcmActivityTypes, kNcmBuildingTypes> allowed;  // flags by building type
};
extern NcmActivityTypesType NcmActivityTypes;

// Entries by the activity index their line gives.
extern Array1<NcmActivity, kNcmActivities> NcmActivities;

struct NcmLightingTypesType {
  Array1<std::string, kNcmLightingTypes> name;  // 70 characters
  Array1<float, kNcmLightingTypes> commercial;  // light power densities
  Array1<float, kNcmLightingTypes> industrial;
};
extern NcmLightingTypesType NcmLightingTypes;

struct NcmClimatesType {
  Array2<float, kNcmClimates, kNcmInsolationValues> insolation;  // kWh/m2
  Array1<float, kNcmClimates> wind_cubed;
  Array1<float, kNcmClimates> wind;        // m/s
  Array1<std::string, kNcmClimates> name;  // 42 characters
};
extern NcmClimatesType NcmClimates;

extern Array1<NcmCibseAirChange, kNcmAirChangeClasses> NcmCibseAirChanges;

// Reads the model's compliance database (ModelDatabases, located with the
// installation's default when the model names none) into the tables above.
// Status 1 when the file cannot be opened (" error while opening <name>");
// otherwise the worst status of the reading: 0 when every line and value
// was read well, else the first non-zero status of the worst kind met
// (a value or line that could not be read, the end of the file before the
// last table, or an entry beyond a table's capacity, which is reported
// naming the file and the limit and is not stored).
void SBEMDBRD(int& status);

}  // namespace halv
