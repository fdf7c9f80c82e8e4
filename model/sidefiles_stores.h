// Stores of the model's side files that the rest of the model uses: the
// performance-indicator definition and the model side of the compliance
// (UK NCM) data. Their readers fill them; the writers, the listings, the
// configuration writer and the model reset use the fields below.
//
// Texts are held trimmed, at most their field width (given with each field);
// a blank field is an empty string. Start values are the model reset's.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// ---------------------------------------------------------------------------
// The performance-indicator definition.

inline constexpr int kMaxIpvImages = 4;
inline constexpr int kMaxIpvPeriods = 30;
inline constexpr int kMaxIpvDisplayDays = 10;
inline constexpr int kMaxIpvMetrics = 12;
inline constexpr int kMaxIpvDemandSets = 12;
inline constexpr int kIpvEndUses = 6;
inline constexpr int kIpvSeasons = 5;  // seasons a definition gives multipliers for
inline constexpr int kIpvDispersedDemands = 7;

// End uses of the season multipliers, in store order.
inline constexpr int kIpvHeating = 1;
inline constexpr int kIpvCooling = 2;
inline constexpr int kIpvLighting = 3;
inline constexpr int kIpvSmallPower = 4;
inline constexpr int kIpvFans = 5;  // fans and pumps
inline constexpr int kIpvDhw = 6;

// Text widths of the performance-indicator definition.
inline constexpr int kIpvTitleWidth = 40;
inline constexpr int kIpvSynopsisWidth = 248;
inline constexpr int kIpvAssessmentWidth = 6;
inline constexpr int kIpvPeriodWidth = 40;
inline constexpr int kIpvSetWordWidth = 12;  // metric type and name, demand description
inline constexpr int kIpvMetricTitleWidth = 20;

// A metric set: what a report shows for a group of zones.
struct IpvMetricSet {
  int results_index = 0;  // 0..99
  int misc_1 = 0;         // 0..32
  int misc_2 = 0;
  int zone_count = 0;  // 0..82
  float floor_area = 0.0f;
  float scaling = 0.0f;
  float weighting = 0.0f;
  std::string type;   // 12 characters
  std::string name;   // 12 characters (definitions of version 4)
  std::string title;  // 20 characters
  Array1<int, kMaxZones> zones;
};

// An energy demand set: the zones whose demands are reported together.
struct IpvDemandSet {
  int zone_count = 0;
  int misc_1 = 0;
  int misc_2 = 0;
  float floor_area = 0.0f;
  float scaling = 0.0f;
  std::string description;  // 12 characters
  Array1<int, kMaxZones> zones;
};

struct IpvDefinitionType {
  int version = 0;                                      // 0..4
  int report_format = 0;                                // 0 undefined, 1 readable, 2 tabbed
  std::string assessment;                               // 6 characters: the kind of assessment
  std::string title;                                    // 40 characters
  std::string synopsis;                                 // 248 characters
  int image_count = 0;                                  // 0..4
  Array1<std::string, kMaxIpvImages> image{"UNKNOWN"};  // 72 characters
  int assessment_count = 0;                             // simulations, 1..5
  Array1<int, kMaxIpvPeriods> period_start;             // days of the year
  Array1<int, kMaxIpvPeriods> period_finish;
  Array1<std::string, kMaxIpvPeriods> period_description;  // 40 characters
  int display_count = 0;                                   // 1..10
  Array1<int, kMaxIpvDisplayDays> display_day;             // days of the year
  // (end use, season): the multiplier that scales an assessed period up to
  // its whole season; seasons 1 first winter, 2 spring, 3 summer, 4 autumn,
  // 5 second winter.
  Array2<float, kIpvEndUses, kMaxIpvPeriods> multiplier;
  int metric_count = 0;  // 0..12
  Array1<IpvMetricSet, kMaxIpvMetrics> metric;
  int demand_count = 0;  // 0..12
  Array1<IpvDemandSet, kMaxIpvDemandSets> demand;
  int aggregate = 0;  // one flag shared by all demand sets
  // Dispersed demands included: occupants, lighting, small power, fans,
  // pumps, lifts, hot water.
  Array1<int, kIpvDispersedDemands> dispersed;
  // IpvFileName: the definition file (72 characters), "UNKNOWN" when the
  // model has none, "internal" when it is held in the configuration file.
  std::string file = "UNKNOWN";
  std::string report_file;  // 72 characters ("*intipv")
};
extern IpvDefinitionType IpvDefinition;

// ---------------------------------------------------------------------------
// The model side of the compliance data. Indices point into the tables of
// the compliance database (sidefiles/compliance_db.h).

struct NcmBuildingDataType {
  int building_type = 0;          // NcmBuildingTypes entry; 0 not defined
  int services_strategy = 0;      // NcmServiceStrategies entry; 0 not defined
  int regulations = 0;            // NcmRegulations entry
  int design_stage = 0;           // NcmDesignStages entry
  int scottish_type = 0;          // NcmScottishBuildingTypes entry; 0 not followed
  float air_permeability = 0.0f;  // m3/m2.h at 50 Pa
  int inspection_day = 1;
  int inspection_month = 1;
  int inspection_year = 2010;
  int insurance_start_day = 1;
  int insurance_start_month = 1;
  int insurance_start_year = 2010;
  int insurance_expiry_day = 1;
  int insurance_expiry_month = 1;
  int insurance_expiry_year = 2011;
  int insurance_cover_limit = 0;
  int dsm_testing = 0;  // demand-side testing flag, 0..2
};
extern NcmBuildingDataType NcmBuildingData;

inline constexpr int kNcmControlFlags = 4;   // lighting control integers of a zone
inline constexpr int kNcmControlValues = 4;  // and its reals

// What links each zone to the compliance data.
struct NcmZoneLinksType {
  Array1<float, kMaxZones> air_permeability;  // air changes per hour
  Array1<int, kMaxZones> hvac_system;         // 0 none
  // > 0 a hot-water system; < 0 the HVAC system -link supplies it; 0 default.
  Array1<int, kMaxZones> dhw_link;
  Array1<float, kMaxZones> dead_leg;  // m
  Array1<int, kMaxZones> high_level_activity;
  Array1<int, kMaxZones> activity;         // NcmActivities entry; 0 undefined
  Array1<int, kMaxZones> lighting_kind;    // 1 user-defined heat gain, 0 a lighting type
  Array1<int, kMaxZones> lighting_type;    // NcmLightingTypes entry; 0 undefined
  Array1<float, kMaxZones> lighting_gain;  // W/m2 per 100 lux
  // Control type, daylight sensor location, photoelectric control,
  // occupancy sensing.
  Array2<int, kMaxZones, kNcmControlFlags> lighting_controls;
  // Photoelectric and occupancy sensor parasitic powers, front and rear
  // daylight factors.
  Array2<float, kMaxZones, kNcmControlValues> lighting_control_values;
};
extern NcmZoneLinksType NcmZoneLinks;

inline constexpr int kMaxNcmHvacSystems = kMaxZones;
inline constexpr int kMaxNcmDhwSystems = kMaxZones;
inline constexpr int kNcmSystemNameWidth = 30;
inline constexpr int kLeakageClassWidth = 24;
inline constexpr const char* kDefaultLeakageClass = "No, use default leakage";
inline constexpr float kDefaultDuctLeakage = 0.15f;
inline constexpr float kDefaultAhuLeakage = 0.06f;

struct NcmHvacSystem {
  std::string name;     // 30 characters
  int system_type = 0;  // NcmHvacTypes entry
  int ventilation = 0;  // ventilation strategy
  float heating_efficiency = 0.0f;
  int heating_generator = 0;  // NcmSystemTypes entry
  int brukl_heating = 0;
  int fuel = 0;                     // NcmFuels entry
  float cooling_efficiency = 0.0f;  // within 0.00001 of 0: no cooling generator
  int cooling_generator = 0;        // 0 none, else NcmSystemTypes entry 28 + index
  int brukl_cooling = 0;
  float sfp = 0.0f;  // specific fan power, W per l/s
  int brukl_fan = 0;
  std::string duct_leakage_class = kDefaultLeakageClass;  // 24 characters
  std::string ahu_leakage_class = kDefaultLeakageClass;   // 24 characters
  float duct_leakage = kDefaultDuctLeakage;               // ductwork leakage constant
  float ahu_leakage = kDefaultAhuLeakage;                 // air-handling unit constant
};

// The model's HVAC systems for the compliance assessment.
struct NcmHvacSystemsType {
  int count = 0;  // 0..82
  Array1<NcmHvacSystem, kMaxNcmHvacSystems> system;
};
extern NcmHvacSystemsType NcmHvacSystems;

inline constexpr int kNcmDhwSupplementary = 5;

struct NcmDhwSystem {
  std::string name;  // 30 characters
  float efficiency = 0.0f;
  int generator_type = 0;  // NcmDhwGenerators entry
  int fuel = 0;
  int brukl = 0;         // BRUKL hot-water code
  int storage_type = 0;  // 0 simple, 1 storage, 2 storage with circulation loop
  // Tank volume (m3), system loss (MJ/month), circulation loss (W/m), pump
  // power (kW), loop length (m).
  Array1<float, kNcmDhwSupplementary> supplementary;
};

struct NcmDhwSystemsType {
  int count = 0;  // 0..82
  Array1<NcmDhwSystem, kMaxNcmDhwSystems> system;
};
extern NcmDhwSystemsType NcmDhwSystems;

inline constexpr int kMaxNcmRenewables = 10;
inline constexpr int kNcmRenewableValues = 6;  // room per system; four are used

// The renewable energy systems; their names are in NcmAssessorData.
struct NcmRenewablesType {
  int count = 0;  // 0..10
  Array1<int, kMaxNcmRenewables> type;
  Array2<float, kMaxNcmRenewables, kNcmRenewableValues> data;
};
extern NcmRenewablesType NcmRenewables;

// The name from which the compliance writers form their file names (32
// characters); blank: the model's root name is used.
struct NcmProjectRootType {
  std::string name;
};
extern NcmProjectRootType NcmProjectRoot;

// ---------------------------------------------------------------------------
// A co-simulation file the configuration names: the FMI specification, the
// occupant agents and the gremlins files.
struct CosimulationFileType {
  int given = 0;                 // the active flag: 1 once the file's count was above 0
  std::string file = "UNKNOWN";  // 72 characters
  std::string log;               // 72 characters: the agents' or gremlins' log file
};
extern CosimulationFileType FmiFile;
extern CosimulationFileType AgentsFile;
extern CosimulationFileType GremlinsFile;

// The warning for a count or an entry beyond what a store holds, naming the
// file and the limit:
// "<file>: more than <limit> <what>," / "which is all that the model can hold."
void report_store_limit(std::string_view file, std::string_view what, int limit);

}  // namespace halv
