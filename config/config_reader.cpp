// The configuration reader's frame: the reset before reading, the opening
// and header of the file, the header tags, the site lines, the databases
// line and the keyword loop, with the failure exit and the closing steps
// that every section of the reader shares.
#include "config/config_reader.h"

#include <array>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/number_text.h"
#include "common/run_stores.h"
#include "config/config_reader_keywords.h"
#include "config/config_reading.h"
#include "config/install_defaults.h"
#include "config/model_reset.h"
#include "dialogue/ask_choice.h"
#include "dialogue/exports.h"
#include "dialogue/help_texts.h"
#include "model/install_default_stores.h"
#include "model/model_description.h"
#include "model/sidefiles_stores.h"

namespace halv {

namespace {

constexpr int kTagWidth = 20;
constexpr int kFolderWidth = 24;

// ---------------------------------------------------------------------------
// Reset before reading.

void copy_default_databases() {
  // These names are what READDEFLTS has just left in the store, so the copy has to come after that
  // call in reset_before_reading.
  const DefaultDatabaseNamesType& d = DefaultDatabaseNames;
  auto& n = ModelDatabases.name;
  n[kWeatherDb] = d.climate;
  n[kPressureDb] = d.pressure;
  n[kMaterialsDb] = d.materials;
  n[kMultilayerDb] = d.multilayer;
  n[kOpticsDb] = d.optics;
  n[kProfilesDb] = d.profiles;
  n[kPlantComponentDb] = d.plant_components;
  n[kSbemDb] = d.sbem;
  n[kMiscComponentsDb] = d.misc_components;
  n[kMouldDb] = d.mould;
  n[kCfcLayersDb] = d.cfc_layers;
  n[kPredefinedDb] = d.predefined;
}

// Runs last among the store resets, after CLRMODEL, so the values set here are the ones in force
// when the first line of the file is read. A setting that the file never mentions keeps them.
void set_reader_defaults() {
  SimulationOptionsType& o = SimulationOptions;
  o.implicitness_given = 0;
  o.solar_processing_given = 0;
  o.plant_settings_given = 0;
  ModelSideFilesType& s = ModelSideFiles;
  s.uncertainties = "UNKNOWN";
  s.bioptics = "UNKNOWN";
  s.weather_named = 0;
  CalendarNames.name = "UNKNOWN";
  // Only a unit number of zero is replaced, so a number that is already set survives a further
  // reading. With a base unit of 10 the result would be 17.
  if (TemporalFiles.unit == 0) TemporalFiles.unit = BaseFileUnit.unit + 7;
  o.half_hour_solar = 0;
  SiteLocation.altitude = 0.0f;
  o.wet_bulb.fill(0);
  o.quick_run_flag = 0;
  NcmAssessorData.file = "UNKNOWN";
  // These six side files share one type, a given flag and a name, so one loop clears them all.
  for (GivenFile* f :
       {&s.hvac, &s.fuel_cell_loads, &s.ventilation, &s.heat_pump, &s.gcep, &s.wind_supply}) {
    *f = {0, ""};
  }
  Aim2InputFile = {"", 0};
  o.water_conductivity = 0.6f;
  o.water_density = 998.2f;
  o.water_specific_heat = 4190.0f;
  o.water_absorptivity = 0.0f;
  ZonePausecasFlags.flag.fill(0);
  ConfigVersion = {4, 0};
  o.view = SimulationOptionsType::default_view();
  o.view_given = 0;
  // Raises a count that is too low and leaves a larger one as it is.
  if (CalendarDayTypes.count < kMinDayTypes) CalendarDayTypes.count = kMinDayTypes;
  static const std::array<const char*, 4> tags{"weekday", "saturday", "sunday", "holiday"};
  // The calendar arrays are filled from index 1 while the table starts at 0: day 3 gets the tag
  // "sunday" and the name "generic sunday".
  for (int d = 1; d <= 4; ++d) {
    CalendarNames.tag[d] = tags[static_cast<std::size_t>(d - 1)];
    CalendarNames.day_name[d] = std::string("generic ") + tags[static_cast<std::size_t>(d - 1)];
  }
  // Stands as the configuration type unless an "*indx" line in the header replaces it.
  ConfigurationType.type = kBuildingOnly;
}

// Brings the reading state and the model stores to a known start. The order counts: the default
// names are read before they are copied, and the reader's own defaults follow CLRMODEL so that
// clearing the model cannot undo them.
void reset_before_reading(ConfigReading& r) {
  int windows = 0;
  ONWINDOWS(windows);  // failures are always shown in this build
  r.out_unit = TerminalChannels.output;
  r.title_seen = false;
  r.mould_db_named = false;
  r.compliance_db_named = false;
  r.compliance_db_to_read = false;
  r.compliance_file_named = false;
  for (int& f : r.ground3d_flags) f = 0;
  r.day_type_tags = 0;
  SIMDEFS();
  ModelSideFiles.boundary_conditions.given = 0;
  int ier = 0;
  READDEFLTS(r.aux_unit, "s", ier);
  copy_default_databases();
  CLRMODEL();
  set_reader_defaults();
  r.status = 0;
}

// The model root name from the configuration file name.
std::string root_from_file_name(std::string_view name) {
  // "house.cfg" gives "house". A name of four characters or fewer is returned whole, so ".cfg"
  // alone stays ".cfg" and does not become an empty root. The extension is matched in lower case
  // only.
  const std::string_view t = trim_right(name);
  const std::size_t n = t.size();
  if (n <= 4) return std::string(t);
  if (t.substr(n - 4) == ".cfg") {
    // Here the part before the extension has at least kRootNameWidth characters, so cutting the
    // whole name to that width already leaves the extension out.
    if (n - 3 > kRootNameWidth) return cut(t, kRootNameWidth);
    return std::string(t.substr(0, n - 4));
  }
  return cut(t, kRootNameWidth);
}

// ---------------------------------------------------------------------------
// Header tags, IES block and configuration type.

// A folder tag: its keyword and the folder it sets.
struct FolderTag {
  const char* tag;
  // A pointer to a member, which lets read_header_tags fill any of these folders through one loop.
  std::string ModelFoldersType::*folder;
  const char* label;
};
// Each tag is exactly seven characters long, the length that read_header_tags compares. A tag of
// another length added here would need that comparison changed too.
constexpr std::array<FolderTag, 7> kFolderTags{{
    {"*zonpth", &ModelFoldersType::zones, "path to zones"},
    {"*netpth", &ModelFoldersType::networks, "path to nets"},
    {"*ctlpth", &ModelFoldersType::controls, "path to ctl"},
    {"*mscpth", &ModelFoldersType::misc, "path to miscel. files"},
    {"*imgpth", &ModelFoldersType::images, "path to img"},
    {"*docpth", &ModelFoldersType::documents, "path to documents"},
    {"*radpth", &ModelFoldersType::radiance, "path to radnce"},
}};

// Reads the IES block up to "*endies". False when reading has ended.
bool read_ies_block(ConfigReading& r) {
  // Entries are numbered from 1; entry 0 means that no "*nameies" line has been met yet. The lines
  // that follow a name fill the current entry until the next name or the end tag.
  IesEntitiesType& ies = IesEntities;
  int entry = 0;
  while (true) {
    if (!next_config_line(r, "IES tag data", "IES header tags", 0)) {
      config_failure_exit(r);
      return false;
    }
    // The getter status is not looked at within this block. A number that cannot be read is still
    // noted in r.value_failed, and settle_failed_values turns that into a failed status at the
    // end.
    int st = 0;
    const std::string& t = r.tag;
    if (starts_as(t, "*nameies", 8)) {
      // Tested before the increment, so entry never passes the last place in the stores.
      // config_store_full has already done the failure exit, and the caller only has to return.
      if (entry >= kMaxIesEntities) {
        config_store_full(r, "IES entries", kMaxIesEntities);
        return false;
      }
      ++entry;
      EGETW(r.line, r.pos, ies.name[entry], 12, "W", "IES name", st);
      ies.name_length[entry] = static_cast<int>(ies.name[entry].size());
      EGETRM(r.line, r.pos, ies.menu[entry], kIesMenuWidth, "W", "IES menu", st);
    } else if (starts_as(t, "*endies", 7)) {
      return true;
    } else if (entry == 0) {
      continue;  // a line before the first entry has no entry to go to
    } else if (starts_as(t, "*iesraw", 7)) {
      EGETRM(r.line, r.pos, ies.raw_file[entry], kFileNameWidth, "W", "IES file", st);
    } else if (starts_as(t, "*fixture", 8)) {
      config_real(r, ies.length[entry], 0.0f, 0.0f, "-", "IESlen", st);
      config_real(r, ies.width[entry], 0.0f, 0.0f, "-", "IESwid", st);
      config_real(r, ies.height[entry], 0.0f, 0.0f, "-", "IESht", st);
      EGETW(r.line, r.pos, ies.axis[entry], 1, "W", "along axs", st);
    } else if (starts_as(t, "*ctlies", 7)) {
      int n = 0;
      config_int(r, n, 1, kMaxIesSteps, "F", "nb ies pc", st);
      ies.steps[entry] = n;
      // All steps are cleared first so that those beyond the count hold zero: with a count of 3,
      // steps 1 to 3 come from the line and the others stay 0.
      for (int s = 1; s <= kMaxIesSteps; ++s) ies.step(entry, s) = 0.0f;
      // The loop is bounded by the store as well as by the count read, so a count above the limit
      // cannot index past the array.
      for (int s = 1; s <= n && s <= kMaxIesSteps; ++s) {
        config_real(r, ies.step(entry, s), 0.0f, 1.0f, "-", "IES step " + std::to_string(s), st);
      }
    }
  }
}

// Reads the header tags and the configuration type line. False when
// reading has ended.
bool read_header_tags(ConfigReading& r) {
  // Takes one line per pass until a tag matches none of the known ones. That line stays in r.line
  // and r.tag, with r.pos after its first word, for the test that follows the loop.
  while (true) {
    if (!next_config_line(r, "header tags")) {
      config_failure_exit(r);
      return false;
    }
    // A line without a first word can be neither a header tag nor the configuration type line, so
    // reading stops here.
    if (r.tag.empty()) {
      config_failure_exit(r);
      return false;
    }
    const std::string& t = r.tag;
    int st = 0;
    std::string text;
    // Stays true in every branch that recognises its tag; only the search through kFolderTags can
    // leave it false, and that is what ends the loop.
    bool value_read = true;
    if (starts_as(t, "*Date", 5) || starts_as(t, "*date", 5)) {
      // The date goes into a local string and is dropped; the branch is there so that the tag does
      // not end the header.
      EGETRM(r.line, r.pos, text, 24, "W", "date stamp", st);
      continue;
    } else if (starts_as(t, "*root", 5)) {
      EGETRM(r.line, r.pos, ModelConfigFile.root, kRootNameWidth, "W", "root name", st);
    } else if (starts_as(t, "*aimpth", 7) || starts_as(t, "*tmppth", 7) ||
               starts_as(t, "*hvacpth", 8) || starts_as(t, "*bsmpth", 7)) {
      // These tags are known but their values are not used. Without this branch such a line would
      // fall through to the folder search, match nothing and be taken for the configuration type
      // line.
      continue;
    } else if (starts_as(t, "*dbspth", 7)) {
      EGETRM(r.line, r.pos, ModelFolders.databases, kFolderWidth, "W", "path to loc databases", st);
    } else if (starts_as(t, "*radcore", 8)) {
      config_int(r, SimulationOptions.radiance_cores, 1, 4, "W", "radiance cores", st);
    } else if (starts_as(t, "*ies", 4)) {
      // This is the count stated by the file; read_ies_block numbers the entries itself as it
      // meets their names.
      config_int(r, IesEntities.count, 1, kMaxIesEntities, "F", "IES entries", st);
      if (st != 0) {
        config_failure_exit(r);
        return false;
      }
      if (!read_ies_block(r)) return false;
      // The block has read on to its own end tag, so the current line is used up and the next pass
      // fetches a new one.
      continue;
    } else {
      value_read = false;
      for (const FolderTag& f : kFolderTags) {
        if (starts_as(t, f.tag, 7)) {
          EGETRM(r.line, r.pos, ModelFolders.*f.folder, kFolderWidth, "W", f.label, st);
          value_read = true;
          break;
        }
      }
    }
    // Comes before the status test because an unmatched tag has had no value read, so there is no
    // status to judge.
    if (!value_read) break;
    if (st != 0) {
      config_failure_exit(r);
      return false;
    }
  }
  // The line that ended the header tags is the configuration type line.
  if (starts_as(r.tag, "*indx", 5)) {
    int st = 0;
    config_int(r, ConfigurationType.type, 0, 3, "F", "config index", st);
    if (st != 0) {
      config_failure_exit(r);
      return false;
    }
  }
  if (r.trace >= 1 && r.trace <= 3) {
    static const std::array<const char*, 4> kinds{
        " Project registration configuration", " Zone only configuration",
        " Plant only configuration", "  Zone/plant configuration"};
    const int type = ConfigurationType.type;
    edisp(r.out_unit, " ");
    // The type indexes a table of four texts, so a value outside 0 to 3 prints only the blank
    // lines.
    if (type >= 0 && type <= 3) edisp(r.out_unit, kinds[static_cast<std::size_t>(type)]);
    edisp(r.out_unit, " ");
  }
  return true;
}

// ---------------------------------------------------------------------------
// Site lines.

// Reads a site line; when it begins with the keyword the values follow it,
// else they start at the beginning of the line.
bool read_site_line(ConfigReading& r, std::string_view description, std::string_view keyword) {
  // next_config_line leaves r.pos after the first word, which suits "*latlong 51.5 -2.0". In a
  // line that is just "51.5 -2.0" that word is the first value, so the position goes back to 0 for
  // it to be read.
  if (!next_config_line(r, description)) return false;
  if (!starts_as(r.line, keyword, static_cast<int>(keyword.size()))) r.pos = 0;
  return true;
}

// Reads the site lines in their fixed order: position, then exposure and reflectance, then the
// three view factors when the exposure index is 8. Each false return has already gone through
// config_failure_exit.
bool read_site(ConfigReading& r) {
  SiteLocationType& site = SiteLocation;
  int st = 0;
  if (!read_site_line(r, "latitude & long dif", "*latlong")) {
    config_failure_exit(r);
    return false;
  }
  config_real(r, site.latitude, -90.0f, 90.0f, "W", "Latitude", st);
  config_real(r, site.longitude, -15.0f, 15.0f, "W", "Longitude dif from time meridian", st);
  site.latitude_copy = site.latitude;
  site.longitude_copy = site.longitude;
  if (st != 0) {
    config_failure_exit(r);
    return false;
  }
  if (!read_site_line(r, "ground reflectance", "*site")) {
    config_failure_exit(r);
    return false;
  }
  config_int(r, site.exposure, 1, 8, "W", "Site exposure index", st);
  config_real(r, site.ground_reflectance, 0.0f, 1.0f, "W", "Ground reflect", st);
  if (st != 0) {
    config_failure_exit(r);
    return false;
  }
  if (site.exposure == 8) {
    // This line holds three plain numbers and no keyword, so it is fetched directly and no first
    // word is taken off it.
    LSTRIPC(r.unit, r.line, 3, r.items, 1, "user defined site exposure", r.status);
    if (r.status != 0) {
      config_failure_exit(r);
      return false;
    }
    // LSTRIPC is not given the position, which still points into the line before; without this the
    // view factors would be read from the wrong column.
    r.pos = 0;
    config_real(r, site.sky_view, 0.0f, 1.0f, "W", "Sky view", st);
    config_real(r, site.ground_view, 0.0f, 1.0f, "W", "Ground view", st);
    config_real(r, site.building_view, 0.0f, 1.0f, "W", "Building vew", st);
    if (st != 0) {
      config_failure_exit(r);
      return false;
    }
    const float sum = site.sky_view + site.ground_view + site.building_view;
    // Allows for rounding in the file's decimals. Views of 0.3, 0.3 and 0.3 add up to 0.9 and
    // bring a warning, but the values are kept and reading goes on.
    if (sum > 1.001f || sum < 0.999f) {
      USRMSG(" Total exposure out of range in", trim_right(r.line), "W");
    }
  }
  if (r.trace >= 1 && r.trace <= 3) SITERPT(r.out_unit);
  return true;
}

// ---------------------------------------------------------------------------
// Keyword loop.

// An unknown keyword: the user decides (strict 0) or reading ends. True
// when reading goes on.
bool unknown_keyword(ConfigReading& r) {
  if (r.strict == 0) {
    USRMSG(" Unknown entry format... ", trim_right(r.line), "W");
    static const std::array<const char*, 6> help{
        "An unknown tag or line was found in the configuration",
        "file. The file might be corrupt or for a different",
        "version of Halvetra.",
        " ",
        "Depending on the error, it might be possible to read",
        "the rest of the file - exercise caution!"};
    // The help lines are numbered from 1, and the 6 given to EASKOK is the number of lines filled
    // here.
    for (int i = 1; i <= 6; ++i) HelpBuffer.line[i] = help[static_cast<std::size_t>(i - 1)];
    int answer = 0;
    EASKOK("Continue reading configuration file?", " ", answer, 6);
    // Only an answer of 1 goes on; any other sets the failed status and ends the keyword loop.
    if (answer == 1) return true;
    r.status = 1;
    return false;
  }
  // With a strict reading no question is put: the tag and its line are reported and reading ends
  // with status 1.
  edisp(r.out_unit, "Unknown entry in .cfg file:");
  edisp(r.out_unit, r.tag);
  edisp248(r.out_unit, trim_right(r.line), 90);
  edisp(r.out_unit, "or possibly a keyword of a newer release of Halvetra.");
  r.status = 1;
  return false;
}

// Runs the keyword loop; true when it ended at the project log and the
// building part follows.
bool run_keyword_loop(ConfigReading& r) {
  // Each pass reads a line and hands it to dispatch_config_keyword. An unknown keyword that the
  // user accepts is skipped like a finished one, and the next line is fetched.
  while (true) {
    if (!next_config_line(r, "db names", 99)) {
      config_failure_exit(r);
      return false;
    }
    switch (dispatch_config_keyword(r)) {
      case KeywordOutcome::Next:
        break;
      case KeywordOutcome::Unknown:
        if (!unknown_keyword(r)) return false;
        break;
      case KeywordOutcome::Ended:
        // Leaves r.status as it stands, so the caller's closing step passes on whatever the
        // keyword's section set.
        return false;
      case KeywordOutcome::ProjectLog:
        return true;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared steps.

bool starts_as(std::string_view text, std::string_view key, int n) {
  // Compares the first n columns, with a short text filled up by pad. It is a prefix test: "*ies"
  // with n = 4 also accepts "*iesraw", so where two keywords share a beginning the longer one must
  // be tested first.
  return pad(text, static_cast<std::size_t>(n)) == pad(key, static_cast<std::size_t>(n));
}

// Puts the new line in r.line, its first word in r.tag, and leaves r.pos after that word for the
// value getters. False means that LSTRIPC failed; the status of the word itself is not passed on,
// so callers judge a line by r.tag.
bool next_config_line(ConfigReading& r, std::string_view description,
                      std::string_view tag_description, int expected_items) {
  LSTRIPC(r.unit, r.line, expected_items, r.items, 1, description, r.status);
  if (r.status != 0) return false;
  r.pos = 0;
  r.tag.clear();
  int st = 0;
  EGETW(r.line, r.pos, r.tag, kTagWidth, "W", tag_description, st);
  return true;
}

bool next_config_line(ConfigReading& r, std::string_view description, int expected_items) {
  return next_config_line(r, description, description, expected_items);
}

void config_real(ConfigReading& r, float& value, float minimum, float maximum, std::string_view act,
                 std::string_view description, int& status) {
  // Looks ahead on a copy of the position, before EGETWR moves the real one, to learn whether a
  // word is left on the line. Status 2 counts as a failed value only if there was one, so a line
  // that simply ends is not recorded here.
  int next = r.pos;
  const bool word = getter_parts::pass_separators(r.line, next, true);
  EGETWR(r.line, r.pos, value, minimum, maximum, act, description, status);
  if (word && status == 2) r.value_failed = true;
}

void config_int(ConfigReading& r, int& value, int minimum, int maximum, std::string_view act,
                std::string_view description, int& status) {
  EGETWI(r.line, r.pos, value, minimum, maximum, act, description, status);
  // The flag is only ever raised here, so one bad number is remembered even if a later value on
  // the line reads well.
  if (status == 2) r.value_failed = true;
}

void settle_failed_values(ConfigReading& r) {
  // A status that is already set is kept; the flag matters only when reading otherwise ended well.
  if (r.value_failed && r.status == 0) r.status = 1;
}

void config_closing_steps(ConfigReading& r) {
  // The root and folders are passed on as they stand at this moment, so after a failure they hold
  // what had been read up to then.
  int ier = 0;
  FREEUNIT(r.unit, ier);
  setmodelids(ModelConfigFile.root, ModelFolder.folder, HomeFolder.folder, ModelFolders.images,
              ModelFolders.documents, 0, ModelSize.zones, ModelSize.connections);
}

void config_failure_exit(ConfigReading& r) {
  // Shows the last line read, which is why callers come here before fetching another.
  USRMSG("Problem with configuration line:", trim_right(r.line), "W");
  edisp(r.out_unit, "Check the system  configuration file.");
  config_closing_steps(r);
  // Set last and to 1 whatever status the failing step gave, so callers can return straight away.
  r.status = 1;
}

void config_store_full(ConfigReading& r, std::string_view what, int limit) {
  // Names the file and the limit first; the failure exit below then shows the line and sets the
  // status, so callers must not call it again.
  USRMSG(std::string(trim_right(r.file_name)) + ": more than " + std::to_string(limit) + " " +
             std::string(what) + ",",
         "which is all that the model can hold.", "W");
  config_failure_exit(r);
}

void apply_optional_database_defaults(ConfigReading& r) {
  // Both flags start as false in reset_before_reading, so this has to run after the lines that
  // could name these databases. A missing compliance database also sets the model's indicator and
  // asks for the database to be read.
  int st = 0;
  if (!r.mould_db_named) DBLOCATE("mld", DefaultDatabaseNames.mould, st);
  if (!r.compliance_db_named) {
    DBLOCATE("sbm", DefaultDatabaseNames.sbem, st);
    NcmModelFlags.indicator = 1;
    r.compliance_db_to_read = true;
  }
}

void SITERPT(int unit) {
  // Prints from the stores alone, so the site lines must have been read first; read_site calls it
  // as its last step.
  const SiteLocationType& site = SiteLocation;
  edisp(unit, "  ");
  std::string where;
  LATLONGSTR(site.latitude, site.longitude, where);
  edisp(unit, " Site location: " + where + " of local meridian.");
  switch (GroundReflectance.model) {
    case kConstantReflectance:
      edisp(unit, " Ground reflectivity: constant = " + fmt_F(site.ground_reflectance, 4, 2) + ".");
      break;
    case kSimpleReflectance:
      edisp(unit, " Ground reflectivity: variable (simple model).");
      break;
    case kAdvancedReflectance:
      edisp(unit, " Ground reflectivity: variable (advanced model).");
      break;
    default:
      break;
  }
  static const std::array<const char*, 8> exposures{
      "typical city centre.",
      "typical urban.",
      "typical rural.",
      "city center, equal views to sky, ground and buildings.",
      "city center below mean height of surrounding buildings.",
      "isolated rural.",
      "within a totally enclosed building.",
      "user defined exposure as follows:"};
  // The index counts from 1 and the table from 0: exposure 7 shows "within a totally enclosed
  // building." Outside 1 to 8 the line is printed without a description.
  const int e = site.exposure;
  edisp(unit, std::string(" Site exposure ") +
                  (e >= 1 && e <= 8 ? exposures[static_cast<std::size_t>(e - 1)] : ""));
  if (e == 8) {
    edisp(unit, " User defined sky ratio =" + fmt_F(site.sky_view, 6, 4));
    edisp(unit, "           ground ratio =" + fmt_F(site.ground_view, 6, 4));
    edisp(unit, "         building ratio =" + fmt_F(site.building_view, 6, 4));
  }
}

// ---------------------------------------------------------------------------
// Entry points.

void ERSYSBODY(std::string& file_name, int& unit, int& aux_unit, std::string& mode, int& trace,
               int& status, int& strict) {
  // The arguments are copied into one state object that every section shares. The reading then
  // runs strictly forward through the file: header line, header tags, site lines, databases line,
  // keyword loop and building part. A step that returns false ends it.
  ConfigReading r;
  r.file_name = file_name;
  r.unit = unit;
  r.aux_unit = aux_unit;
  r.mode = mode;
  r.trace = trace;
  r.strict = strict;
  // Done before the file is opened, so the defaults are in place even when opening fails.
  reset_before_reading(r);

  int ier = 0;
  OPENSEQ(r.unit, r.file_name, 1, ier);
  if (ier != 0) {
    status = 1;
    return;
  }
  CurrentFileName.name = std::string(trim_right(r.file_name));
  // A first value for the root, set early because the closing steps use it after a failure too; a
  // "*root" tag in the header replaces it.
  ModelConfigFile.root = root_from_file_name(r.file_name);

  // Hands the result to the caller: a failed value is first turned into a status, then the status
  // is copied out. Leaving without it would lose both unless status is set directly.
  auto finish = [&]() {
    settle_failed_values(r);
    status = r.status;
  };

  // Header line.
  LSTRIPC(r.unit, r.line, 0, r.items, 1, "config index", r.status);
  if (r.status != 0) {
    config_failure_exit(r);
    return finish();
  }
  // The 17 characters compared include the point, so any minor number after it is accepted.
  if (starts_as(r.line, "* CONFIGURATION3.", 17)) {
    ConfigVersion.version = 3;
  } else if (starts_as(r.line, "* CONFIGURATION4.", 17)) {
    ConfigVersion.version = 4;
  } else {
    USRMSG("Does not appear to be a config file: ", trim_right(r.file_name), "W");
    status = 1;
    return;
  }

  // The order of the two calls follows the file, and the site lines are not touched once the
  // header has failed.
  if (!read_header_tags(r) || !read_site(r)) return finish();

  // The databases line.
  LSTRIPC(r.unit, r.line, 0, r.items, 1, "* DATABASES", r.status);
  if (r.status != 0) return finish();
  // Both the older capital heading and the lower-case tag are accepted; nothing else on this line
  // is used here.
  if (!starts_as(r.line, "* DATAB", 7) && !starts_as(r.line, "*datab", 6)) {
    edisp(r.out_unit, " Did not find `* DATABASES` ");
    status = 1;
    return;
  }

  // False covers both a failure and a reading that a keyword's section has ended; r.status tells
  // them apart.
  if (!run_keyword_loop(r)) return finish();

  // The building part begins with the line after the project log.
  if (!next_config_line(r, "building data")) {
    config_failure_exit(r);
    return finish();
  }
  read_building_part(r);
  finish();
}

void ersys(std::string& file_name, int& unit, int& aux_unit, std::string& mode, int& trace,
           int& status) {
  // Zero makes an unknown keyword a question to the user. It needs a variable of its own because
  // ERSYSBODY takes the argument by reference.
  int strict = 0;
  ERSYSBODY(file_name, unit, aux_unit, mode, trace, status, strict);
}

}  // namespace halv
