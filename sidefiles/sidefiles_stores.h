// Stores of the model's side files that the rest of the model uses: the
// performance-indicator definition and the model side of the compliance
// (UK NCM) data. Their readers fill them; the configuration writer and the
// model reset use the fields below.
//
// Texts are held trimmed, at most their field width (given with each field);
// a blank field is an empty string. Start values are the model reset's.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// Limits of the performance-indicator definition.
inline constexpr int kMaxIpvPeriods = 30;
inline constexpr int kMaxIpvDisplayDays = 10;
inline constexpr int kMaxIpvMetrics = 12;
inline constexpr int kMaxIpvDemandSets = 12;

// Text widths of the performance-indicator definition.
inline constexpr int kIpvTitleWidth = 40;
inline constexpr int kIpvSynopsisWidth = 248;
inline constexpr int kIpvAssessmentWidth = 6;
inline constexpr int kIpvPeriodWidth = 40;

// The performance-indicator definition.
struct IpvDefinitionType {
  int version = 0;        // 0..4
  int report_format = 0;  // 0 undefined, 1 readable, 2 tabbed
  std::string assessment;  // 6 characters: the kind of assessment
  std::string title;       // 40 characters
  std::string synopsis;    // 248 characters
  int assessment_count = 0;                                  // simulations, 1..5
  Array1<int, kMaxIpvPeriods> period_start;                  // days of the year
  Array1<int, kMaxIpvPeriods> period_finish;
  Array1<std::string, kMaxIpvPeriods> period_description;   // 40 characters
  int display_count = 0;                                     // 1..10
  Array1<int, kMaxIpvDisplayDays> display_day;               // days of the year
  int metric_count = 0;                                      // 0..12
  int demand_count = 0;                                      // 0..12
  // The definition file (72 characters): "UNKNOWN" when the model has none,
  // "internal" when it is held in the configuration file.
  std::string file = "UNKNOWN";
  std::string report_file;  // 72 characters ("*intipv")
};
extern IpvDefinitionType IpvDefinition;

// Compliance data of the model: dates of the assessment and the insurance.
struct NcmBuildingDataType {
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
};
extern NcmBuildingDataType NcmBuildingData;

inline constexpr int kMaxNcmHvacSystems = kMaxZones;
inline constexpr int kLeakageClassWidth = 24;
inline constexpr const char* kDefaultLeakageClass = "No, use default leakage";
inline constexpr float kDefaultDuctLeakage = 0.15f;
inline constexpr float kDefaultAhuLeakage = 0.06f;

// The model's HVAC systems for the compliance assessment.
struct NcmHvacSystemsType {
  int count = 0;  // 0..82
  Array1<std::string, kMaxNcmHvacSystems> duct_leakage_class{kDefaultLeakageClass};  // 24
  Array1<std::string, kMaxNcmHvacSystems> ahu_leakage_class{kDefaultLeakageClass};   // 24
  Array1<float, kMaxNcmHvacSystems> duct_leakage{kDefaultDuctLeakage};  // ductwork leakage constant
  Array1<float, kMaxNcmHvacSystems> ahu_leakage{kDefaultAhuLeakage};    // air-handling unit constant
};
extern NcmHvacSystemsType NcmHvacSystems;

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

}  // namespace halv
