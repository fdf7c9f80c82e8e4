// Model-wide stores of the model configuration and the installation
// defaults. The configuration reader, the preferences reader and the defaults
// reader fill them; the configuration writer, the exporters and the reports
// read them; the model reset (CLRMODEL) puts the model's share back to "no
// model loaded".
//
// Texts are held trimmed, at most their field width (the width is given with
// each field); a blank field is an empty string. Start values are those the
// program has before any model is read: where the model reset writes a
// field, its default; where the configuration reader sets a field at the
// start of every reading, that value; otherwise 0 or blank.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// Limits of the configuration stores, beyond the model-wide ones.
inline constexpr int kMaxZoneGroups = 32;
inline constexpr int kMaxGroupMembers = 40;
inline constexpr int kMaxAnchors = 20;
inline constexpr int kMaxAnchorMembers = 99;
inline constexpr int kMaxIesEntities = 10;
inline constexpr int kMaxIesSteps = 5;        // control steps of a luminaire
inline constexpr int kIesFurtherEntries = 2;  // further integers of a luminaire
inline constexpr int kModelDatabaseCount = 12;
inline constexpr int kMinDayTypes = 3;
inline constexpr int kMaxDayTypes = 15;
inline constexpr int kDaysInYear = 365;
inline constexpr int kMonthsInYear = 12;
inline constexpr int kSeasonDays = 10;  // five periods, start and end each
inline constexpr int kMaxImages = 10;
inline constexpr int kMaxParameterSets = 30;
inline constexpr int kResultFilesPerSet = 6;
inline constexpr int kEndUses = 6;  // heating, cooling, lighting, fans, small power, hot water
inline constexpr int kEmissionGases = 3;  // CO2, NOx, SOx
inline constexpr int kMaxGroundProfiles = 43;
inline constexpr int kMaxTemporalItems = 140;
inline constexpr int kMaxCfdZones = 4;
inline constexpr int kViewRecordValues = 7;
inline constexpr int kRenewableSystems = 10;
inline constexpr int kAssessorTexts = 10;
inline constexpr int kClimateHelpLines = 59;
inline constexpr int kWeekendDays = 2;

// Text widths of the configuration stores.
inline constexpr int kRootNameWidth = 32;
inline constexpr int kTitleWidth = 72;
inline constexpr int kDocumentWidth = 248;  // descriptions, notes, image documentation
inline constexpr int kGroupNameWidth = 16;
inline constexpr int kAnchorTypeWidth = 4;
inline constexpr int kIesMenuWidth = 32;
inline constexpr int kCalendarNameWidth = 32;
inline constexpr int kDayTypeTagWidth = 12;
inline constexpr int kDayTypeNameWidth = 32;
inline constexpr int kImageCodeWidth = 4;  // image format and focus
inline constexpr int kSetNameWidth = 30;
inline constexpr int kDayNameWidth = 10;
inline constexpr int kClimateMenuWidth = 42;
inline constexpr int kClimateAvailabilityWidth = 10;
inline constexpr int kTemporalRelatedWidth = 15;  // related zone and surface of a temporal item
inline constexpr int kAssessorTextWidth = 64;
inline constexpr int kRenewableNameWidth = 24;
inline constexpr int kNcmFlagWidth = 3;
inline constexpr int kJournalWordWidth = 20;
inline constexpr int kGrabLabelWidth = 20;
inline constexpr int kGrabCommandWidth = 48;

// ---------------------------------------------------------------------------
// Model identity and size.

struct ModelSizeType {
  int zones = 0;        // 0..82
  int connections = 0;  // 0..3300
};
extern ModelSizeType ModelSize;

struct ModelTitleType {
  std::string title;        // 72 characters
  std::string description;  // 248 characters
};
extern ModelTitleType ModelTitle;

struct ModelConfigFileType {
  int unit = 0;      // unit of the configuration writer
  std::string root;  // model root name, 32 characters
  std::string name;  // configuration file name without its folder, 72
};
extern ModelConfigFileType ModelConfigFile;

struct ConfigVersionType {
  int version = 4;   // 3 or 4
  int upgraded = 0;  // 1 once the writer has saved an old-format model in the latest format
};
extern ConfigVersionType ConfigVersion;

inline constexpr int kRegistrationOnly = 0;
inline constexpr int kBuildingOnly = 1;
inline constexpr int kPlantOnly = 2;
inline constexpr int kBuildingAndPlant = 3;

struct ConfigurationTypeType {
  int type = 0;  // kRegistrationOnly .. kBuildingAndPlant
};
extern ConfigurationTypeType ConfigurationType;

// ---------------------------------------------------------------------------
// Folders and databases.

// The model's nine folders, relative to the model's folder (24 characters).
struct ModelFoldersType {
  std::string zones = "./";
  std::string networks = "./";
  std::string controls = "./";
  std::string images = "./";
  std::string radiance = "./";
  std::string documents = "./";
  std::string databases = "./";
  std::string misc = "./";
  std::string temporary = "./";
};
extern ModelFoldersType ModelFolders;

// The installation folder, held whole: the run only opens files under it
// (help texts, the file browser's lists) and never writes it into a model.
struct InstallFolderType {
  std::string folder = HALV_INSTALL_DIR;
};
extern InstallFolderType InstallFolder;

// Where a model database lies, by its location flag.
inline constexpr int kDbAsGiven = 0;     // the name is used unchanged
inline constexpr int kDbModelLocal = 1;  // in the model's "../dbs/" folder
inline constexpr int kDbStandard = 2;    // relative to the standard database folder

// The twelve model databases, by index into ModelDatabases.
inline constexpr int kPressureDb = 1;
inline constexpr int kOpticsDb = 2;
inline constexpr int kPlantComponentDb = 3;
inline constexpr int kProfilesDb = 4;
inline constexpr int kMaterialsDb = 5;
inline constexpr int kMultilayerDb = 6;
inline constexpr int kWeatherDb = 7;
inline constexpr int kSbemDb = 8;
inline constexpr int kMiscComponentsDb = 9;
inline constexpr int kMouldDb = 10;
inline constexpr int kCfcLayersDb = 11;
inline constexpr int kPredefinedDb = 12;

struct ModelDatabasesType {
  Array1<int, kModelDatabaseCount> flag;          // kDbAsGiven, kDbModelLocal or kDbStandard
  Array1<std::string, kModelDatabaseCount> name;  // 144 characters
  std::string& PlantComponentDbName() { return name[kPlantComponentDb]; }
  std::string& PredefinedDbName() { return name[kPredefinedDb]; }
  const std::string& PlantComponentDbName() const { return name[kPlantComponentDb]; }
  const std::string& PredefinedDbName() const { return name[kPredefinedDb]; }
};
extern ModelDatabasesType ModelDatabases;

// The file of model database db (kPressureDb ..): its name trimmed, and for a
// standard-folder name the standard database folder before it. Only opened,
// so kept whole however long.
std::string database_file(int db);

// The keyword that begins database db's line in a configuration: `plain`
// for a name as given or held with the model, `standard` for one of the
// standard folder, and none (empty) when the model names no database. The
// configuration holds 144 characters of the name: a longer one ends the run
// with a message naming it, rather than being written to be read back as
// another file.
std::string_view database_line_keyword(int db, std::string_view plain, std::string_view standard);

// ---------------------------------------------------------------------------
// Zones and their files.

// Per zone (1..82) the zone's files (72 characters each; "UNKNOWN" when the
// configuration names none).
struct ZoneFileNamesType {
  Array1<std::string, kMaxZones> operations{"UNKNOWN"};
  Array1<std::string, kMaxZones> geometry{"UNKNOWN"};
  Array1<std::string, kMaxZones> shading{"UNKNOWN"};  // shading/insolation
  Array1<std::string, kMaxZones> constructions{"UNKNOWN"};
  Array1<std::string, kMaxZones> view_factors{"UNKNOWN"};
  Array1<std::string, kMaxZones> convection{"UNKNOWN"};
  Array1<std::string, kMaxZones> transparent{"UNKNOWN"};   // transparent constructions
  Array1<std::string, kMaxZones> gain_control{"UNKNOWN"};  // casual-gain control
  Array1<std::string, kMaxZones> obstructions{"UNKNOWN"};
  // Complex-fenestration constructions; the model reset leaves both alone.
  Array1<std::string, kMaxZones> cfc{"UNKNOWN"};
  Array1<int, kMaxZones> cfc_flag;  // 1 when the configuration names the file
};
extern ZoneFileNamesType ZoneFileNames;

// Columns of ZoneFileFlags.flags.
inline constexpr int kZoneFlagViewFactors = 1;
inline constexpr int kZoneFlagShading = 2;
inline constexpr int kZoneFlagConvection = 3;
inline constexpr int kZoneFlagTransparent = 4;  // 1 a file; 2 data in the tagged constructions file
inline constexpr int kZoneFlagGainControl = 5;
inline constexpr int kZoneFlagObstructions =
    6;                                    // 1 an obstruction file; 2 blocks in the geometry file
inline constexpr int kZoneFlagIndex = 7;  // the zone index of the zone's "*zon" line
inline constexpr int kZoneFlagColumns = 7;

struct ZoneFileFlagsType {
  Array2<int, kMaxZones, kZoneFlagColumns> flags;  // (zone, column)
};
extern ZoneFileFlagsType ZoneFileFlags;

// Per zone the optional files of the simulation (72 characters each).
struct ZoneOptionalFilesType {
  // ZoneCfdDomains: per zone the CFD domain (DFD) file and its conflation
  // type (0..7), and the zones that have one (room for four).
  Array1<std::string, kMaxZones> cfd{"UNKNOWN"};
  Array1<int, kMaxZones> cfd_conflation;
  int cfd_zone_count = 0;
  Array1<int, kMaxCfdZones> cfd_zone;
  // Zone3dFiles: per zone the 3-D conduction files (volumes, connections,
  // coordinates, temperatures) and a flag, 1 when the zone's block gave all four.
  Array1<std::string, kMaxZones> volumes_3d{"UNKNOWN"};
  Array1<std::string, kMaxZones> connections_3d{"UNKNOWN"};
  Array1<std::string, kMaxZones> coordinates_3d{"UNKNOWN"};
  Array1<std::string, kMaxZones> temperatures_3d{"UNKNOWN"};
  Array1<int, kMaxZones> conduction_3d;
  int conduction_3d_model = 0;  // the model-wide 3-D conduction entry
  // Construction moisture: a model-wide flag (1 once any zone has a file).
  int moisture_model = 0;
  Array1<int, kMaxZones> moisture;
  Array1<std::string, kMaxZones> moisture_file{"UNKNOWN"};
  // SHOCC zone file; its flag is 1 when the file exists.
  Array1<int, kMaxZones> shocc;
  Array1<std::string, kMaxZones> shocc_file;
  // BASESIMP foundation file; its flag is 1 when the file exists.
  Array1<int, kMaxZones> basesimp;
  Array1<std::string, kMaxZones> basesimp_file{"UNKNOWN"};
  // The one zone with a structured mesh (0 none) and its mesh file.
  int structured_mesh_zone = 0;
  std::string structured_mesh_file;
};
extern ZoneOptionalFilesType ZoneOptionalFiles;

// Per zone 1 when its block holds "*pausecas".
struct ZonePausecasFlagsType {
  Array1<int, kMaxZones> flag;
};
extern ZonePausecasFlagsType ZonePausecasFlags;

// ---------------------------------------------------------------------------
// Surface connections.

// Boundary types of a surface connection.
inline constexpr int kBoundaryUndefined = -1;
inline constexpr int kBoundaryExternal = 0;
inline constexpr int kBoundarySimilar = 1;
inline constexpr int kBoundaryConstant = 2;
inline constexpr int kBoundaryAnotherZone = 3;
inline constexpr int kBoundaryGround = 4;
inline constexpr int kBoundaryAdiabatic = 5;
inline constexpr int kBoundaryBasesimp = 6;
inline constexpr int kBoundaryCen13791 = 7;

struct SurfaceConnectionsType {
  std::string file = "UNKNOWN";          // the connections file, 72 characters
  Array1<int, kMaxConnections> zone;     // 1..82
  Array1<int, kMaxConnections> surface;  // 1..120
  Array1<int, kMaxConnections> boundary_type{kBoundaryUndefined};
  Array1<int, kMaxConnections> data_1;
  Array1<int, kMaxConnections> data_2;
};
extern SurfaceConnectionsType SurfaceConnections;

// Per zone and surface the index of its connection, 0 for none. The model
// reset leaves it alone.
struct SurfaceConnectionIndexType {
  Array2<int, kMaxZones, kMaxSurfaces> index;  // (zone, surface)
};
extern SurfaceConnectionIndexType SurfaceConnectionIndex;

// ---------------------------------------------------------------------------
// Zone groups and anchors.

struct ZoneGroupsType {
  int count = 0;                                          // 0..32
  Array1<std::string, kMaxZoneGroups> name{"undefined"};  // 16 characters
  Array1<int, kMaxZoneGroups> members;                    // member count, 0..40
  Array2<int, kMaxZoneGroups, kMaxGroupMembers> zone;     // member zone indices
};
extern ZoneGroupsType ZoneGroups;

struct ModelAnchorsType {
  int count = 0;                                       // 0..20
  Array1<std::string, kMaxAnchors> name{"undefined"};  // 12 characters
  Array1<std::string, kMaxAnchors> type{"unkn"};       // 4 characters
  Array1<int, kMaxAnchors> members;                    // linked item count, 0..99
  Array2<int, kMaxAnchors, kMaxAnchorMembers> item;    // linked item numbers
};
extern ModelAnchorsType ModelAnchors;

// ---------------------------------------------------------------------------
// Luminaires (IES photometric entities).

struct IesEntitiesType {
  IesEntitiesType();
  int count = 0;                              // 0..10
  Array1<std::string, kMaxIesEntities> name;  // 12 characters
  Array1<int, kMaxIesEntities> name_length;
  Array2<int, kMaxIesEntities, kIesFurtherEntries> further;
  Array1<std::string, kMaxIesEntities> menu;      // 32 characters
  Array1<std::string, kMaxIesEntities> raw_file;  // raw photometry file, 72
  Array1<float, kMaxIesEntities> length;          // fixture size, m
  Array1<float, kMaxIesEntities> width;
  Array1<float, kMaxIesEntities> height;
  Array1<std::string, kMaxIesEntities> axis{"X"};     // 1 character: the axis along the fixture
  Array1<int, kMaxIesEntities> steps{1};              // control steps, 1..5
  Array2<float, kMaxIesEntities, kMaxIesSteps> step;  // step fractions
};
extern IesEntitiesType IesEntities;

// ---------------------------------------------------------------------------
// Site and ground.

struct SiteLocationType {
  float latitude = 50.0f;  // degrees, north positive, -90..90
  float longitude = 0.0f;  // difference from the time meridian, degrees, -15..15
  float latitude_copy = 50.0f;
  float longitude_copy = 0.0f;
  int exposure = 1;  // site exposure index 1..8
  float ground_reflectance = 0.2f;
  // View factors to sky, ground and surrounding buildings (exposure 8).
  float sky_view = 0.0f;
  float ground_view = 0.0f;
  float building_view = 0.0f;
  float altitude = 0.0f;  // m, -100..3000
};
extern SiteLocationType SiteLocation;

inline constexpr int kConstantReflectance = 1;
inline constexpr int kSimpleReflectance = 2;
inline constexpr int kAdvancedReflectance = 3;

struct GroundReflectanceType {
  int model = kConstantReflectance;            // 1..3
  Array1<float, kMonthsInYear> monthly{0.2f};  // January..December, 0..1
  float snow = 0.4f;                           // reflectance with snow
  Array1<int, kMonthsInYear> snow_days;        // days with snow, 0..31
  std::string snow_depth_file;                 // 72 characters
};
extern GroundReflectanceType GroundReflectance;

struct GroundProfilesType {
  int temperature_count = 0;                                     // 0..43
  Array2<float, kMaxGroundProfiles, kMonthsInYear> temperature;  // (profile, month)
  int humidity_count = 0;                                        // 0..43
  Array2<float, kMaxGroundProfiles, kMonthsInYear> humidity;     // (profile, month)
  // MonthlyGroundTemperatures: 1 when "*gtmp" gave them, and the twelve values.
  int monthly_given = 0;
  Array1<float, kMonthsInYear> monthly;
  // The 3-D ground model: available when all four files were given.
  int model_3d = 0;
  std::string volumes_3d = "UNKNOWN";  // 72 characters each
  std::string connections_3d = "UNKNOWN";
  std::string coordinates_3d = "UNKNOWN";
  std::string temperatures_3d = "UNKNOWN";
};
extern GroundProfilesType GroundProfiles;

struct GroundTopologyFileType {
  std::string file = "UNKNOWN";  // 72 characters ("*gtp")
};
extern GroundTopologyFileType GroundTopologyFile;

// ---------------------------------------------------------------------------
// Calendar and seasons.

struct CalendarDayTypesType {
  int count = 0;                      // 3..15 in a read model
  Array1<int, kMaxDayTypes> days;     // days of the year of each day type
  Array1<int, kDaysInYear> day_type;  // day type of each day, 0 unassigned
};
extern CalendarDayTypesType CalendarDayTypes;

struct CalendarNamesType {
  CalendarNamesType();
  std::string name = "UNKNOWN";                // 32 characters
  Array1<std::string, kMaxDayTypes> tag;       // 12 characters
  Array1<std::string, kMaxDayTypes> day_name;  // 32 characters
};
extern CalendarNamesType CalendarNames;

// Order of the ten days of SeasonDefinitions.season (start and end each).
inline constexpr int kEarlyWinterSeason = 1;
inline constexpr int kLateWinterSeason = 3;
inline constexpr int kSpringSeason = 5;
inline constexpr int kAutumnSeason = 7;
inline constexpr int kSummerSeason = 9;
// Order of the ten days of SeasonDefinitions.typical (start and end each).
inline constexpr int kEarlyWinterWeek = 1;
inline constexpr int kSpringWeek = 3;
inline constexpr int kSummerWeek = 5;
inline constexpr int kAutumnWeek = 7;
inline constexpr int kLateWinterWeek = 9;

struct SeasonDefinitionsType {
  int given = 0;                     // 1 when the configuration gives seasons
  Array1<int, kSeasonDays> season;   // days of the year
  Array1<int, kSeasonDays> typical;  // days of the year of the typical weeks
};
extern SeasonDefinitionsType SeasonDefinitions;

// Sets the seasons and typical weeks that suit a model without a known
// climate: winter 1 January to 28 February and 1 November to 31 December,
// spring March and April, summer May to August, autumn September and
// October; typical weeks 9-15 January, 6-12 March, 11-17 July, 2-8 October
// and 20-26 November. The given flag is not changed.
void set_default_seasons();

// The climate list's entry of the model's weather: the item the climate list
// reader read last, or the seasons section of the configuration.
struct ClimateListEntryType {
  std::string menu;                             // 42 characters
  std::string description;                      // 72 characters
  std::string weather_file;                     // 144 characters
  std::string availability;                     // 10 characters: "ONLINE" or "OFFLINE"
  Array1<std::string, kClimateHelpLines> help;  // 72 characters each
  int help_lines = 0;  // lines of the last help block (counts beyond 59 too)
};
extern ClimateListEntryType ClimateListEntry;

// ---------------------------------------------------------------------------
// Simulation options and parameter sets.

inline constexpr int kEmbeddedShading = 1;        // shading/insolation calculated in the simulation
inline constexpr int kPreconstructedShading = 2;  // a pre-constructed shading/insolation file

struct SimulationOptionsType {
  int radiance_cores = 1;           // 1..4
  int half_hour_solar = 0;          // 1: solar data half-hour centred
  Array1<int, kMaxZones> wet_bulb;  // 1: indoor = outdoor wet-bulb temperature
  // WaterZones: per zone 0 air, 1 water, two values of the zone, and the
  // water's conductivity, density, specific heat and shortwave absorptivity.
  Array1<int, kMaxZones> fluid;
  Array1<float, kMaxZones> water_value_1;
  Array1<float, kMaxZones> water_value_2;
  float water_conductivity = 0.6f;
  float water_density = 998.2f;
  float water_specific_heat = 4190.0f;
  float water_absorptivity = 0.0f;
  int exclude_diffuse_shading = 0;
  int quick_run = 0;       // quick-run method, 0..365
  int quick_run_flag = 0;  // 1 when the method is above 0
  // The view record: eye x, y, z, viewed point x, y, z and the view angle.
  int view_given = 0;
  Array1<float, kViewRecordValues> view = default_view();
  // Solver toggles: building solution implicitness (0..1) and solar
  // processing (-1 unset, 0 enabled, 1 disabled), each with a given flag,
  // and the given flag of the plant solver settings.
  int implicitness_given = 0;
  float implicitness = 0.0f;
  int solar_processing_given = 0;
  int solar_processing_off = -1;
  int plant_settings_given = 0;
  // The weekend as weekday numbers (Monday 1 .. Sunday 7) and their names.
  Array1<int, kWeekendDays> weekend = default_weekend();
  Array1<std::string, kWeekendDays> weekend_name = default_weekend_names();  // 10 characters
  int year = 0;  // the assessment year ("*year"), 1900..2051
  // ShadingFileMode: how the shading files are made, by the last "*ise" or "*isi".
  int shading_mode = 0;  // kEmbeddedShading or kPreconstructedShading

  static Array1<float, kViewRecordValues> default_view();
  static Array1<int, kWeekendDays> default_weekend();
  static Array1<std::string, kWeekendDays> default_weekend_names();
};
extern SimulationOptionsType SimulationOptions;

// Convergence settings of the plant solver, and the default record they are
// put back to before every reading.
struct PlantSolverValues {
  int max_iterations = 100;
  int max_control_iterations = 100;
  float max_relative_error = 0.01f;
  float max_temperature_error = 1.0f;     // degrees C
  float max_heat_flux_error = 10.0f;      // W
  float max_flow_error = 0.0005f;         // kg/s
  float max_hydrogen_flow_error = 5e-7f;  // kg/s
};
struct PlantSolverSettingsType {
  PlantSolverValues current;
  PlantSolverValues defaults;
};
extern PlantSolverSettingsType PlantSolverSettings;

// Result files of a parameter set, by index into SimulationParameterSets.results.
inline constexpr int kBuildingResults = 1;
inline constexpr int kFlowResults = 2;
inline constexpr int kPlantResults = 3;
inline constexpr int kMoistureResults = 4;
inline constexpr int kElectricalResults = 5;
inline constexpr int kCfdResults = 6;

struct SimulationParameterSetsType {
  int count = 0;                                // 0..30
  int startup = 0;                              // defaults of the sets: start-up days (0..300)
  int zone_steps = 0;                           // zone time steps per hour (1..60)
  int plant_steps = 0;                          // plant time steps per hour (0..100)
  int save_level = -1;                          // 0..6
  int save_hourly = 0;                          // 1: results saved once an hour
  Array1<std::string, kMaxParameterSets> name;  // 30 characters
  Array1<int, kMaxParameterSets> set_startup;
  Array1<int, kMaxParameterSets> set_zone_steps;
  Array1<int, kMaxParameterSets> set_plant_steps;
  Array1<int, kMaxParameterSets> set_save_level{-1};
  Array1<int, kMaxParameterSets> set_save_hourly;
  Array1<int, kMaxParameterSets> start_day;
  Array1<int, kMaxParameterSets> start_month;
  Array1<int, kMaxParameterSets> end_day;
  Array1<int, kMaxParameterSets> end_month;
  Array1<int, kMaxParameterSets> dated;       // 1: the period carries years
  Array1<int, kMaxParameterSets> start_year;  // 1900..2100
  Array1<int, kMaxParameterSets> end_year;
  Array1<int, kMaxParameterSets> cfd_activation{-1};  // -1..1
  Array1<int, kMaxParameterSets> cfd_start;           // days, 1..365
  Array1<int, kMaxParameterSets> cfd_finish;
  Array1<float, kMaxParameterSets> cfd_start_time;  // 1.0..25.0
  Array1<float, kMaxParameterSets> cfd_finish_time;
  Array2<std::string, kMaxParameterSets, kResultFilesPerSet> results;  // 72 characters
};
extern SimulationParameterSetsType SimulationParameterSets;

struct EnergyFactorsType {
  int given = 0;  // 1 when the configuration gives the factors
  // Primary-energy conversion factors of heating, cooling, lighting, fans,
  // small power and hot water.
  Array1<float, kEndUses> primary{1.0f};
  Array2<float, kEndUses, kEmissionGases> emission;  // (end use, CO2/NOx/SOx)
};
extern EnergyFactorsType EnergyFactors;

// ---------------------------------------------------------------------------
// Documents, images and side files.

struct ModelImagesType {
  int count = 0;                                       // 0..10
  Array1<std::string, kMaxImages> format;              // 4 characters
  Array1<std::string, kMaxImages> focus;               // 4 characters
  Array1<std::string, kMaxImages> file;                // 72 characters
  Array1<std::string, kMaxImages> documentation{"-"};  // 248 characters
};
extern ModelImagesType ModelImages;

struct ModelNotesFilesType {
  std::string notes = "job.notes";  // 144 characters ("* PROJ LOG")
  std::string contents;             // 144 characters ("*contents")
};
extern ModelNotesFilesType ModelNotesFiles;

struct ModelControlFileType {
  std::string file = "UNKNOWN";                                  // 72 characters
  std::string notes = "no overall project control notes (yet)";  // 248 characters
};
extern ModelControlFileType ModelControlFile;

// A model-wide data file and the flag that it is given.
struct GivenFile {
  int given = 0;
  std::string name;  // 72 characters unless said
};

struct ModelSideFilesType {
  GivenFile multi_year_climate;               // "*myclm"
  int weather_named = 0;                      // 1 after "*clm" or "*stdclm"
  GivenFile hvac{0, "UNKNOWN"};               // "*hvac"
  GivenFile hot_water;                        // "*dhw"
  GivenFile ventilation;                      // "*mvnt"
  GivenFile fuel_cell_loads;                  // "*fcl"
  GivenFile heat_pump;                        // "*gshp"
  GivenFile gcep;                             // "*gcep"
  GivenFile wind_supply;                      // "*wnd"
  GivenFile shocc_library;                    // "*shl"
  GivenFile boundary_conditions;              // "*bcd", 144 characters
  GivenFile lookup_table;                     // "*tab"
  GivenFile electrical_control;               // "*resel" (given when above 0)
  GivenFile hydrogen_control;                 // "*resh2"
  GivenFile roaming;                          // "*roaming"
  GivenFile gridding_1d{0, "UNKNOWN"};        // "*g1d"
  GivenFile special_materials{0, "UNKNOWN"};  // "*spf" (given when 1 or more)
  std::string uncertainties = "UNKNOWN";      // "*ual"
  std::string demands = "UNKNOWN";            // "*dmds"
  std::string radiance_scene = "UNKNOWN";     // "*rif"
  std::string non_linear = "UNKNOWN";         // "*nlt"; given by NonLinearThermalFlags.model
  std::string contaminants;                   // "*ctm"; given by ContaminantModel.flag
  std::string boundary_model;                 // "* Boundary" of a plant model, 72 characters
  // Bi-directional optics ("*biopt"): the file and a 0/1 flag per connection.
  std::string bioptics = "UNKNOWN";
  int bioptics_count = 0;
  Array1<int, kMaxConnections> bioptics_flag;
};
extern ModelSideFilesType ModelSideFiles;

struct NonLinearThermalFlagsType {
  int model = 0;  // not 0 when non-linear properties are given
  Array1<int, kMaxZones> zone;
};
extern NonLinearThermalFlagsType NonLinearThermalFlags;

// Compliance (UK NCM).
inline constexpr int kNcmNotional = 1;
inline constexpr int kNcmReference = 2;
inline constexpr int kNcmTypical = 3;
inline constexpr int kNcmStripped = 4;

struct NcmModelFlagsType {
  int indicator = 0;  // 1 a compliance database is named, 2 a model compliance file
  int variant = 0;    // kNcmNotional .. kNcmStripped, 0 none
};
extern NcmModelFlagsType NcmModelFlags;

// Texts of NcmAssessorData.text, by index.
inline constexpr int kNcmUprn = 1;
inline constexpr int kNcmScheme = 2;
inline constexpr int kNcmRegistration = 3;
inline constexpr int kNcmEmployer = 4;
inline constexpr int kNcmAddress = 5;
inline constexpr int kNcmDisclosure = 6;
inline constexpr int kNcmQualification = 7;
inline constexpr int kNcmInsurer = 8;
inline constexpr int kNcmPolicy = 9;
inline constexpr int kNcmComplexity = 10;

struct NcmAssessorDataType {
  NcmAssessorDataType();
  std::string file = "UNKNOWN";                      // model compliance data file, 72
  std::string accredited_details;                    // 3 characters
  std::string air_permeability_check;                // 3 characters
  Array1<std::string, kRenewableSystems> renewable;  // 24 characters each
  Array1<std::string, kAssessorTexts> text;          // 64 characters each
};
extern NcmAssessorDataType NcmAssessorData;

// The building record of the wind pressure coefficient calculator.
struct WindCalculatorRecordType {
  int given = 0;
  float length = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float origin_x = 0.0f;
  float origin_y = 0.0f;
  float origin_z = 0.0f;
  float orientation = 0.0f;
  int roof_type = 0;
  float roof_angle = 0.0f;
  float surrounding_height = 0.0f;
  float plan_area_density = 0.0f;
  float profile_exponent = 0.0f;  // wind velocity profile exponent
};
extern WindCalculatorRecordType WindCalculatorRecord;

// ---------------------------------------------------------------------------
// Networks and temporal data.

struct FlowNetworkFileType {
  int type = 0;                  // 0 none, 1 column form, 2 graphic network, 3 tagged form
  std::string file = "UNKNOWN";  // 72 characters
  Array1<int, kMaxZones> node;   // the zone's flow node, 0 none
};
extern FlowNetworkFileType FlowNetworkFile;

struct PlantNetworkFileType {
  int unit = 16;                 // base file unit + 1
  std::string file = "UNKNOWN";  // 72 characters
};
extern PlantNetworkFileType PlantNetworkFile;

struct ElectricalNetworkFileType {
  std::string file = "UNKNOWN";  // 72 characters
  int given = 0;                 // 1 or more when given
};
extern ElectricalNetworkFileType ElectricalNetworkFile;

struct Aim2InputFileType {
  std::string file = "UNKNOWN";  // 72 characters
  int given = 0;
};
extern Aim2InputFileType Aim2InputFile;

// Temporal file format codes.
inline constexpr int kTemporalNone = 0;
inline constexpr int kTemporalDatabaseText = 1;
inline constexpr int kTemporalText2 = 2;
inline constexpr int kTemporalText3 = 3;
inline constexpr int kTemporalBinary2 = -2;
inline constexpr int kTemporalBinary3 = -3;

struct TemporalFilesType {
  std::string database = "UNKNOWN";  // the binary temporal database, 72 characters
  std::string file = "UNKNOWN";      // the text temporal file named by "*tdf", 72
  int unit = 0;                      // binary unit, base file unit + 7 once set
  int text_unit = 0;                 // text unit, base file unit + 8 once set
  int format = kTemporalNone;
  int record_width = 0;  // record width of a binary temporal file (its header)
};
extern TemporalFilesType TemporalFiles;

struct TemporalItemLinksType {
  int count = 0;                                   // 0..140
  Array1<std::string, kMaxTemporalItems> id;       // 12 characters
  Array1<std::string, kMaxTemporalItems> type;     // 12 characters
  Array1<std::string, kMaxTemporalItems> zone;     // 15 characters
  Array1<std::string, kMaxTemporalItems> surface;  // 15 characters
};
extern TemporalItemLinksType TemporalItemLinks;

// ---------------------------------------------------------------------------
// Preferences kept here for the common layer.

// Not 0: exports propose their file in the home folder. Nothing sets it.
struct ModelReadOnlyFlagType {
  int flag = 0;
};
extern ModelReadOnlyFlagType ModelReadOnlyFlag;

// The rectangular screen-area grab command of the preferences.
struct GrabCommandType {
  std::string label;                // 20 characters
  std::string command = "UNKNOWN";  // 48 characters
};
extern GrabCommandType GrabCommand;

}  // namespace halv
