#include "model/model_description.h"

#include "common/store_reset.h"

namespace halv {

IesEntitiesType::IesEntitiesType() {
  // A luminaire without its own control steps is on at full output.
  for (int e = 1; e <= kMaxIesEntities; ++e) {
    step(e, 1) = 100.0f;
    for (int s = 2; s <= kMaxIesSteps; ++s) step(e, s) = 1.0f;
  }
}

CalendarNamesType::CalendarNamesType() {
  static const char* const tags[] = {"weekday", "saturday", "sunday", "holiday"};
  for (int d = 1; d <= 4; ++d) {
    tag[d] = tags[d - 1];
    day_name[d] = std::string("generic ") + tags[d - 1];
  }
}

NcmAssessorDataType::NcmAssessorDataType() {
  text.fill(" not yet defined");
  text[kNcmUprn] = "000000000000";
  text[kNcmRegistration] = "ABCD123456";
  text[kNcmQualification] = " NOS3";
  text[kNcmComplexity] = "Undefined";
}

Array1<float, kViewRecordValues> SimulationOptionsType::default_view() {
  Array1<float, kViewRecordValues> v;
  const float values[kViewRecordValues] = {-100.0f, -100.0f, 100.0f, 10.0f, 10.0f, 10.0f, 40.0f};
  for (int i = 1; i <= kViewRecordValues; ++i) v[i] = values[i - 1];
  return v;
}

Array1<int, kWeekendDays> SimulationOptionsType::default_weekend() {
  Array1<int, kWeekendDays> days;
  days[1] = 6;
  days[2] = 7;
  return days;
}

Array1<std::string, kWeekendDays> SimulationOptionsType::default_weekend_names() {
  Array1<std::string, kWeekendDays> names;
  names[1] = "Saturday";
  names[2] = "Sunday";
  return names;
}

void set_default_seasons() {
  SeasonDefinitionsType& s = SeasonDefinitions;
  static constexpr int kSeasons[kSeasonDays] = {1, 59, 305, 365, 60, 120, 244, 304, 121, 243};
  static constexpr int kWeeks[kSeasonDays] = {9, 15, 65, 71, 192, 198, 275, 281, 324, 330};
  for (int i = 1; i <= kSeasonDays; ++i) {
    s.season[i] = kSeasons[i - 1];
    s.typical[i] = kWeeks[i - 1];
  }
}

// Stores marked constinit are made at compile time: the program's start
// spends nothing on them.
constinit ModelSizeType ModelSize;
constinit ModelTitleType ModelTitle;
constinit ModelConfigFileType ModelConfigFile;
constinit ConfigVersionType ConfigVersion;
constinit ConfigurationTypeType ConfigurationType;
constinit ModelFoldersType ModelFolders;
constinit InstallFolderType InstallFolder;
constinit ModelDatabasesType ModelDatabases;
constinit ZoneFileNamesType ZoneFileNames;
constinit ZoneFileFlagsType ZoneFileFlags;
constinit ZoneOptionalFilesType ZoneOptionalFiles;
constinit ZonePausecasFlagsType ZonePausecasFlags;
constinit SurfaceConnectionsType SurfaceConnections;
constinit SurfaceConnectionIndexType SurfaceConnectionIndex;
constinit ZoneGroupsType ZoneGroups;
constinit ModelAnchorsType ModelAnchors;
IesEntitiesType IesEntities;
constinit SiteLocationType SiteLocation;
constinit GroundReflectanceType GroundReflectance;
constinit GroundProfilesType GroundProfiles;
constinit GroundTopologyFileType GroundTopologyFile;
constinit CalendarDayTypesType CalendarDayTypes;
CalendarNamesType CalendarNames;
constinit SeasonDefinitionsType SeasonDefinitions;
constinit ClimateListEntryType ClimateListEntry;
SimulationOptionsType SimulationOptions;
constinit PlantSolverSettingsType PlantSolverSettings;
constinit SimulationParameterSetsType SimulationParameterSets;
constinit EnergyFactorsType EnergyFactors;
constinit ModelImagesType ModelImages;
constinit ModelNotesFilesType ModelNotesFiles;
ModelControlFileType ModelControlFile;
constinit ModelSideFilesType ModelSideFiles;
constinit NonLinearThermalFlagsType NonLinearThermalFlags;
constinit NcmModelFlagsType NcmModelFlags;
NcmAssessorDataType NcmAssessorData;
constinit WindCalculatorRecordType WindCalculatorRecord;
constinit FlowNetworkFileType FlowNetworkFile;
constinit PlantNetworkFileType PlantNetworkFile;
constinit ElectricalNetworkFileType ElectricalNetworkFile;
Aim2InputFileType Aim2InputFile;
constinit TemporalFilesType TemporalFiles;
constinit TemporalItemLinksType TemporalItemLinks;
constinit ModelReadOnlyFlagType ModelReadOnlyFlag;
constinit GrabCommandType GrabCommand;

namespace {
const StoreReset reset_config_stores{[] {
  ModelSize = {};
  ModelTitle = {};
  ModelConfigFile = {};
  ConfigVersion = {};
  ConfigurationType = {};
  ModelFolders = {};
  InstallFolder = {};
  ModelDatabases = {};
  ZoneFileNames = {};
  ZoneFileFlags = {};
  ZoneOptionalFiles = {};
  ZonePausecasFlags = {};
  SurfaceConnections = {};
  SurfaceConnectionIndex = {};
  ZoneGroups = {};
  ModelAnchors = {};
  IesEntities = {};
  SiteLocation = {};
  GroundReflectance = {};
  GroundProfiles = {};
  GroundTopologyFile = {};
  CalendarDayTypes = {};
  CalendarNames = {};
  SeasonDefinitions = {};
  ClimateListEntry = {};
  SimulationOptions = {};
  PlantSolverSettings = {};
  SimulationParameterSets = {};
  EnergyFactors = {};
  ModelImages = {};
  ModelNotesFiles = {};
  ModelControlFile = {};
  ModelSideFiles = {};
  NonLinearThermalFlags = {};
  NcmModelFlags = {};
  NcmAssessorData = {};
  WindCalculatorRecord = {};
  FlowNetworkFile = {};
  PlantNetworkFile = {};
  ElectricalNetworkFile = {};
  Aim2InputFile = {};
  TemporalFiles = {};
  TemporalItemLinks = {};
  ModelReadOnlyFlag = {};
  GrabCommand = {};
}};
}  // namespace

}  // namespace halv
