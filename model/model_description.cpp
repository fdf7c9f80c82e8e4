/*
 * Defines the global stores that describe a loaded model and gives them the start values that a
 * plain member initializer cannot express. One reset routine puts the same stores back to those
 * values by assigning fresh objects. The two database functions read a shared pair, the location
 * flag and the name in ModelDatabases: one turns it into a path to open, the other into the
 * keyword for a configuration line. The second also ends the run, after printing advice, when the
 * name is too long to be written.
 */
#include "model/model_description.h"

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/model_limits.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "model/preference_stores.h"

namespace halv {

IesEntitiesType::IesEntitiesType() {
  // A luminaire without its own control steps is on at full output.
  for (int e = 1; e <= kMaxIesEntities; ++e) {
    // Entries and steps count from 1, and step 1 is set apart from steps 2 to 5. A fresh entry has
    // a control step count of 1, so only this first value belongs to a step in use.
    step(e, 1) = 100.0f;
    for (int s = 2; s <= kMaxIesSteps; ++s) step(e, s) = 1.0f;
  }
}

// Names the first four day types only, for example tag "weekday" with day name "generic weekday"
// at index 1. The loop counts from 1 while the C array starts at 0, hence d - 1. The day type
// count lives in CalendarDayTypes and stays 0 here.
CalendarNamesType::CalendarNamesType() {
  static const char* const tags[] = {"weekday", "saturday", "sunday", "holiday"};
  for (int d = 1; d <= 4; ++d) {
    tag[d] = tags[d - 1];
    day_name[d] = std::string("generic ") + tags[d - 1];
  }
}

// The fill has to come first, since it writes every text; the four lines after it then replace
// entries 1, 3, 7 and 10. The other six keep the placeholder.
NcmAssessorDataType::NcmAssessorDataType() {
  text.fill(" not yet defined");
  text[kNcmUprn] = "000000000000";
  text[kNcmRegistration] = "ABCD123456";
  text[kNcmQualification] = " NOS3";
  text[kNcmComplexity] = "Undefined";
}

Array1<float, kViewRecordValues> SimulationOptionsType::default_view() {
  Array1<float, kViewRecordValues> v;
  // In view record order: eye at (-100, -100, 100), viewed point at (10, 10, 10), view angle 40.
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

// Positions must match default_weekend(): name 1 belongs to weekday 6 and name 2 to weekday 7.
Array1<std::string, kWeekendDays> SimulationOptionsType::default_weekend_names() {
  Array1<std::string, kWeekendDays> names;
  names[1] = "Saturday";
  names[2] = "Sunday";
  return names;
}

void set_default_seasons() {
  SeasonDefinitionsType& s = SeasonDefinitions;
  // Start and end pairs in the order of the season constants, which is not the order of the
  // typical weeks below: spring is at 5 and 6 here (days 60 to 120) but at 3 and 4 there (days 65
  // to 71). Day numbers are those of a 365-day year, so day 60 is 1 March.
  static constexpr int kSeasons[kSeasonDays] = {1, 59, 305, 365, 60, 120, 244, 304, 121, 243};
  static constexpr int kWeeks[kSeasonDays] = {9, 15, 65, 71, 192, 198, 275, 281, 324, 330};
  for (int i = 1; i <= kSeasonDays; ++i) {
    s.season[i] = kSeasons[i - 1];
    s.typical[i] = kWeeks[i - 1];
  }
}

HALV_CONSTINIT ModelSizeType ModelSize;
HALV_CONSTINIT ModelTitleType ModelTitle;
HALV_CONSTINIT ModelConfigFileType ModelConfigFile;
HALV_CONSTINIT ConfigVersionType ConfigVersion;
HALV_CONSTINIT ConfigurationTypeType ConfigurationType;
HALV_CONSTINIT ModelFoldersType ModelFolders;
// Not made at compile time: the folder built in may be too long for a text
// made so (/usr/share/halvetra).
InstallFolderType InstallFolder;
HALV_CONSTINIT ModelDatabasesType ModelDatabases;
HALV_CONSTINIT ZoneFileNamesType ZoneFileNames;
HALV_CONSTINIT ZoneFileFlagsType ZoneFileFlags;
HALV_CONSTINIT ZoneOptionalFilesType ZoneOptionalFiles;
HALV_CONSTINIT ZonePausecasFlagsType ZonePausecasFlags;
HALV_CONSTINIT SurfaceConnectionsType SurfaceConnections;
HALV_CONSTINIT SurfaceConnectionIndexType SurfaceConnectionIndex;
HALV_CONSTINIT ZoneGroupsType ZoneGroups;
HALV_CONSTINIT ModelAnchorsType ModelAnchors;
// Its constructor is not constexpr, so the values may be filled in only during program start-up.
// Static initializers in other source files should not rely on them; the same holds for
// CalendarNames, SimulationOptions and NcmAssessorData.
IesEntitiesType IesEntities;
HALV_CONSTINIT SiteLocationType SiteLocation;
HALV_CONSTINIT GroundReflectanceType GroundReflectance;
HALV_CONSTINIT GroundProfilesType GroundProfiles;
HALV_CONSTINIT GroundTopologyFileType GroundTopologyFile;
HALV_CONSTINIT CalendarDayTypesType CalendarDayTypes;
CalendarNamesType CalendarNames;
HALV_CONSTINIT SeasonDefinitionsType SeasonDefinitions;
HALV_CONSTINIT ClimateListEntryType ClimateListEntry;
SimulationOptionsType SimulationOptions;
HALV_CONSTINIT PlantSolverSettingsType PlantSolverSettings;
HALV_CONSTINIT SimulationParameterSetsType SimulationParameterSets;
HALV_CONSTINIT EnergyFactorsType EnergyFactors;
HALV_CONSTINIT ModelImagesType ModelImages;
HALV_CONSTINIT ModelNotesFilesType ModelNotesFiles;
ModelControlFileType ModelControlFile;
HALV_CONSTINIT ModelSideFilesType ModelSideFiles;
HALV_CONSTINIT NonLinearThermalFlagsType NonLinearThermalFlags;
HALV_CONSTINIT NcmModelFlagsType NcmModelFlags;
NcmAssessorDataType NcmAssessorData;
HALV_CONSTINIT WindCalculatorRecordType WindCalculatorRecord;
HALV_CONSTINIT FlowNetworkFileType FlowNetworkFile;
HALV_CONSTINIT PlantNetworkFileType PlantNetworkFile;
HALV_CONSTINIT ElectricalNetworkFileType ElectricalNetworkFile;
Aim2InputFileType Aim2InputFile;
HALV_CONSTINIT TemporalFilesType TemporalFiles;
HALV_CONSTINIT TemporalItemLinksType TemporalItemLinks;
HALV_CONSTINIT ModelReadOnlyFlagType ModelReadOnlyFlag;
HALV_CONSTINIT GrabCommandType GrabCommand;

namespace {
// Assigning {} builds a new object, so member defaults and constructors apply again, and fields
// with a non-zero start value return to it rather than to 0. This goes further than the model
// reset, since it also clears SurfaceConnectionIndex and the cfc fields. A store added above needs
// a line here too, or its old contents outlive the reset.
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

// With flag kDbStandard, a folder "/a/dbs" and a name "x.db" give "/a/dbs/x.db". Trailing blanks
// are cut from both parts so that none end up inside the path. A kDbModelLocal name gets no folder
// added, so it must already carry its own.
std::string database_file(int db) {
  std::string name(trim_right(ModelDatabases.name[db]));
  if (ModelDatabases.flag[db] == kDbStandard) {
    name = std::string(trim_right(StandardFolders.databases)) + "/" + name;
  }
  return name;
}

namespace {

// What a user can do about a database name too long for a model: for one of
// the installation's (a clone at a long path used without installing), an
// installation at a shorter path or the demo's short folder of links.
void say_how_to_shorten(std::string_view name) {
  const std::string width = std::to_string(kLongFileNameWidth);
  // The closing slash makes the prefix test match whole folder names: with "/opt/halv/", a name
  // under "/opt/halv2/" does not count as the installation's.
  const std::string installation = std::string(trim_right(InstallFolder.folder)) + "/";
  if (trim(name).starts_with(installation)) {
    edisp248(TerminalChannels.output,
             "A model keeps " + width +
                 " characters of a database's name, and the installation's folder is too long "
                 "for its names: install to a shorter PREFIX, or name in ~/.halvrc the short "
                 "folder of links that make demo names (halvdemo.XXXXXX in TMPDIR or /tmp; see "
                 "the README section \"Installing\").",
             100);
  } else {
    edisp248(TerminalChannels.output,
             "A model keeps " + width +
                 " characters of a database's name: move the database to a folder with a "
                 "shorter path.",
             100);
  }
}

}  // namespace

std::string_view database_line_keyword(int db, std::string_view plain, std::string_view standard) {
  const int flag = ModelDatabases.flag[db];
  // A flag other than the three known values gives an empty keyword, which also skips the length
  // check below. The result is a view of the caller's text, so that text must outlive it.
  const std::string_view keyword = flag == kDbAsGiven || flag == kDbModelLocal ? plain
                                   : flag == kDbStandard                       ? standard
                                                                               : std::string_view();
  // The name is measured as stored, without the standard folder that database_file() puts before
  // it, because only the stored name goes into the configuration.
  const std::string& name = ModelDatabases.name[db];
  if (!keyword.empty() && report_long_name("The database of the configuration's " +
                                               std::string(trim_right(keyword)) + " line",
                                           name, kLongFileNameWidth)) {
    // The advice has to be printed before the stop, which ends the run.
    say_how_to_shorten(name);
    stop_failed("morphel_error file_name_too_long");
  }
  return keyword;
}

}  // namespace halv
