// The keyword loop's database keywords, with DBLOCATE, and the model-wide
// keywords of the configuration (control and contents files, ground
// reflectance, side files, contaminants, solar and view options, images,
// energy factors, performance indicators, compliance, solver toggles), in
// the loop's test order.
#include <array>
#include <span>
#include <string>

#include "common/array_getters.h"
#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "config/config_reader.h"
#include "config/config_reader_keywords.h"
#include "model/contaminant_stores.h"
#include "model/model_description.h"
#include "model/preference_stores.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/hooks.h"
#include "sidefiles/ipv_definition.h"

namespace halv {

namespace {

// Turns one configuration record into changes of the model's shared stores. The dispatcher at the
// end first tries the table of database keywords, then the table of model-wide keywords, and hands
// the record to the handler of the first row that fits. A handler takes its values from the record
// in order through the position in ConfigReading, and a few also read further records or open a
// file of their own. It answers Next to let the keyword loop go on or Ended to stop it, and the
// dispatcher answers Unknown when no row fits. Repeated keywords mostly overwrite what an earlier
// record stored.
constexpr int kDbNameWidth = kLongFileNameWidth;

// ---------------------------------------------------------------------------
// Database keywords.

struct DatabaseKind {
  const char* kind;
  int index;  // into ModelDatabases
};
// The array size is kModelDatabaseCount, so a new database needs both a larger count and a row
// here: a row left out would hold a null kind, which database_index would then compare as text.
constexpr std::array<DatabaseKind, kModelDatabaseCount> kDatabaseKinds{{
    {"prs", kPressureDb},
    {"opt", kOpticsDb},
    {"pdb", kPlantComponentDb},
    {"evn", kProfilesDb},
    {"mat", kMaterialsDb},
    {"mul", kMultilayerDb},
    {"clm", kWeatherDb},
    {"sbm", kSbemDb},
    {"msc", kMiscComponentsDb},
    {"mld", kMouldDb},
    {"cfc", kCfcLayersDb},
    {"pre", kPredefinedDb},
}};

// Searches the rows in order and gives 0 for a kind that is not listed. DBLOCATE relies on 0
// meaning "no such database", so a real database index must not be 0.
int database_index(std::string_view kind) {
  for (const DatabaseKind& k : kDatabaseKinds) {
    if (kind == k.kind) return k.index;
  }
  return 0;
}

// Classified lets DBLOCATE work out from the path where the database lies. Standard takes the name
// as it is written and marks it as lying in the standard folder, without looking at the path.
enum class DbAction { Classified, Standard };
// What else a keyword sets besides the database name, such as the flags that say a mould,
// compliance or weather record was present.
enum class DbMark { None, Mould, Compliance, Weather };

// One row of the database keyword table. Two or more keywords may share a kind, in which case they
// fill the same entry of ModelDatabases.
struct DatabaseKeyword {
  const char* keyword;
  // Number of leading characters of the record's tag that must agree with the keyword.
  int chars;
  const char* kind;
  DbAction action;
  DbMark mark;
  const char* label;
};
// Tested from the top, first fit wins. The "std" forms do not clash with the plain ones because
// they already differ at the second or third character. "*prm" and "*mat" both fill the "mat"
// entry, so with both in one configuration the later record decides.
constexpr std::array<DatabaseKeyword, 25> kDatabaseKeywords{{
    {"*prm", 4, "mat", DbAction::Classified, DbMark::None, "material db"},
    {"*mat", 4, "mat", DbAction::Classified, DbMark::None, "material db"},
    {"*stdmat", 7, "mat", DbAction::Standard, DbMark::None, "material db"},
    {"*mlc", 4, "mul", DbAction::Classified, DbMark::None, "multilayer db"},
    {"*stdmlc", 7, "mul", DbAction::Standard, DbMark::None, "multilayer db"},
    {"*opt", 4, "opt", DbAction::Classified, DbMark::None, "optical db"},
    {"*stdopt", 7, "opt", DbAction::Standard, DbMark::None, "optical db"},
    {"*prs", 4, "prs", DbAction::Classified, DbMark::None, "pressure db"},
    {"*stdprs", 7, "prs", DbAction::Standard, DbMark::None, "pressure db"},
    {"*cfcdb", 6, "cfc", DbAction::Classified, DbMark::None, "CFClayers db"},
    {"*stdcfcdb", 9, "cfc", DbAction::Standard, DbMark::None, "CFClayers db"},
    {"*evn", 4, "evn", DbAction::Classified, DbMark::None, "profiles db"},
    {"*stdevn", 7, "evn", DbAction::Standard, DbMark::None, "profile db"},
    {"*mould", 6, "mld", DbAction::Classified, DbMark::Mould, "mould isopleths"},
    {"*stdmould", 9, "mld", DbAction::Standard, DbMark::Mould, "mould isopleths"},
    {"*clm", 4, "clm", DbAction::Classified, DbMark::Weather, "weather file"},
    {"*stdclm", 7, "clm", DbAction::Standard, DbMark::Weather, "weather file"},
    // "*myclm" is handled on its own between "*stdclm" and "*mscldb".
    {"*mscldb", 7, "msc", DbAction::Classified, DbMark::None, "misc comp db"},
    {"*stdmscldb", 10, "msc", DbAction::Standard, DbMark::None, "misc comp db"},
    {"*pdb", 4, "pdb", DbAction::Classified, DbMark::None, "plant comp db"},
    {"*stdpdb", 7, "pdb", DbAction::Standard, DbMark::None, "plant template db"},
    {"*predef", 7, "pre", DbAction::Classified, DbMark::None, "predefined obj db"},
    {"*stdpredef", 10, "pre", DbAction::Standard, DbMark::None, "predefined db"},
    {"*sbem", 5, "sbm", DbAction::Classified, DbMark::Compliance, "SBEM db"},
    {"*stdsbem", 8, "sbm", DbAction::Standard, DbMark::Compliance, "standard SBEM db"},
}};
// Keywords of the table before "*myclm" in the test order.
constexpr std::size_t kBeforeMultiYearClimate = 17;

// Reads the rest of the record as a path, stores it by the row's action and then applies the row's
// mark. For example "*stdmat x.db" stores "x.db" with kDbStandard directly, while "*mat" followed
// by a full path goes through DBLOCATE, which may shorten it.
void read_database_keyword(ConfigReading& r, const DatabaseKeyword& k) {
  std::string path;
  int st = 0;
  EGETRM(r.line, r.pos, path, kDbNameWidth, "W", k.label, st);
  // Leaving here keeps the earlier database entry and leaves the marks unset, so a record without
  // a readable name does not count as naming a database.
  if (st != 0) return;
  if (k.action == DbAction::Classified) {
    DBLOCATE(k.kind, path, st);
  } else {
    const int index = database_index(k.kind);
    ModelDatabases.name[index] = path;
    ModelDatabases.flag[index] = kDbStandard;
  }
  switch (k.mark) {
    case DbMark::Mould:
      r.mould_db_named = true;
      break;
    case DbMark::Compliance:
      r.compliance_db_named = true;
      // A compliance database gives indicator 1, while read_ncm_file gives 2. Both write the same
      // field, so the later record in the configuration decides.
      NcmModelFlags.indicator = 1;
      r.compliance_db_to_read = true;
      break;
    case DbMark::Weather:
      ModelSideFiles.weather_named = 1;
      break;
    case DbMark::None:
      break;
  }
}

// ---------------------------------------------------------------------------
// Side files.

// A side file given by name whose existence is checked.
struct CheckedSideFile {
  const char* keyword;
  int chars;
  const char* label;
  // The message for a missing file is leading, then the trimmed file name, then trailing, so
  // leading must end with a blank and trailing must begin with one. With "*hvac" and a.hvac it
  // reads "HVAC file a.hvac was referenced but not found."
  const char* leading;
  const char* trailing;
  const char* stop_text;  // not null: a missing file ends reading
};

// Finds the store by keyword. "*aim" is absent because its name and flag live in Aim2InputFile,
// which the caller handles first. Any other keyword of kCheckedSideFiles needs a case here, since
// the caller uses the returned pointer directly.
GivenFile* checked_side_file_store(std::string_view keyword) {
  ModelSideFilesType& s = ModelSideFiles;
  if (keyword == "*shl") return &s.shocc_library;
  if (keyword == "*hvac") return &s.hvac;
  if (keyword == "*fcl") return &s.fuel_cell_loads;
  if (keyword == "*dhw") return &s.hot_water;
  if (keyword == "*mvnt") return &s.ventilation;
  if (keyword == "*gshp") return &s.heat_pump;
  if (keyword == "*gcep") return &s.gcep;
  if (keyword == "*wnd") return &s.wind_supply;
  return nullptr;
}

// Stores the name whether or not the file exists, but raises the given flag only when it does. A
// missing file therefore leaves its name on record with the flag as it was, and reading goes on
// unless the row has a stop_text.
KeywordOutcome read_checked_side_file(ConfigReading& r, const CheckedSideFile& f) {
  std::string name;
  int st = 0;
  EGETRM(r.line, r.pos, name, kFileNameWidth, "W", f.label, st);
  std::string* store_name = nullptr;
  int* store_flag = nullptr;
  if (std::string_view(f.keyword) == "*aim") {
    store_name = &Aim2InputFile.file;
    store_flag = &Aim2InputFile.given;
  } else {
    GivenFile* g = checked_side_file_store(f.keyword);
    store_name = &g->name;
    store_flag = &g->given;
  }
  *store_name = name;
  bool exists = false;
  FEXISTS(name, exists);
  if (exists) {
    *store_flag = 1;
    return KeywordOutcome::Next;
  }
  edisp(r.out_unit,
        cut(std::string(f.leading) + std::string(trim(name)) + f.trailing, kFeedbackLineWidth));
  if (f.stop_text != nullptr) {
    // The reading cannot go on without this file: it ends with status 1.
    edisp(r.out_unit, f.stop_text);
    config_failure_exit(r);
    return KeywordOutcome::Ended;
  }
  return KeywordOutcome::Next;
}

// Each row also needs a row in kModelKeywords that leads to checked_file, and a store in
// checked_side_file_store or the "*aim" branch. Only "*fcl" and "*wnd" carry a stop_text, so only
// those two end the reading when their file is missing.
constexpr std::array<CheckedSideFile, 9> kCheckedSideFiles{{
    {"*shl", 4, "SHOCC", "SHOCC project library file ", " was referenced but not found.", nullptr},
    {"*hvac", 5, "config hvac", "HVAC file ", " was referenced but not found.", nullptr},
    {"*aim", 4, "AIM-2 infil data", "AIM-2 file ", " was referenced but not found.", nullptr},
    {"*fcl", 4, "Fuel cell elec loads data", "FC loads file ", " was referenced but not found.",
     " Need elec loads data: unresolvable error."},
    {"*dhw", 4, "DHW data", "DHW file ", " was referenced but not found.", nullptr},
    {"*mvnt", 5, "Mechanical ventilation data", "Mechanical ventilation file ", " not found!",
     nullptr},
    {"*gshp", 5, "gshp input", "GSHP file ", " referenced but not found!", nullptr},
    {"*gcep", 5, "gcep input", "GCEP file ", " referenced but not found!", nullptr},
    {"*wnd", 4, "Wind-gen elec supply file", "Wind-gen elec supply file ",
     " was referenced but not found.", " Need wind elec supply data: unresolvable error."},
}};

// A rest-of-line name into a text store.
KeywordOutcome read_name(ConfigReading& r, std::string& store, int width, std::string_view act,
                         std::string_view label) {
  int st = 0;
  EGETRM(r.line, r.pos, store, width, act, label, st);
  return KeywordOutcome::Next;
}

// A rest-of-line name (read_width characters) into a given file whose flag
// is set; the store keeps its first store_width characters.
KeywordOutcome read_given(ConfigReading& r, GivenFile& store, int read_width,
                          std::string_view label, int store_width = kFileNameWidth) {
  int st = 0;
  std::string name;
  EGETRM(r.line, r.pos, name, read_width, "W", label, st);
  // The read width may be larger than the store width: "*tab" reads up to kLongFileNameWidth
  // characters but keeps kFileNameWidth, while "*bcd" keeps the long width. The file is not looked
  // for here, so the flag says only that the record was present.
  store.name = cut(name, static_cast<std::size_t>(store_width));
  store.given = 1;
  return KeywordOutcome::Next;
}

// ---------------------------------------------------------------------------
// Contaminants file check.

KeywordOutcome read_contaminants(ConfigReading& r) {
  // Checks that the contaminant file opens and looks like one, but does not read the network
  // itself. Each failure ends the keyword loop, because this side file is treated as necessary
  // once it is named.
  std::string name;
  int st = 0;
  EGETRM(r.line, r.pos, name, 124, "F", "contaminant model", st);
  if (st != 0) {
    config_failure_exit(r);
    return KeywordOutcome::Ended;
  }
  ModelSideFiles.contaminants = cut(name, kFileNameWidth);
  ContaminantModel.flag = 1;
  const int unit = BaseFileUnit.unit + 72;
  int ier = 0;
  std::string file = ModelSideFiles.contaminants;
  OPENSEQ(unit, file, 1, ier);
  if (ier != 0) {
    edisp(r.out_unit, "Problem opening contaminant file...aborting cfg scan.");
    // The closing steps are run here rather than config_failure_exit, so that the status passed on
    // is the one from opening the file.
    config_closing_steps(r);
    r.status = ier;
    return KeywordOutcome::Ended;
  }
  if (r.trace >= 1 && r.trace <= 3) {
    edisp(r.out_unit, " ");
    edisp(r.out_unit, " A contaminant network has been defined:");
    edisp(r.out_unit, " Contaminant file              : " + file);
  }
  std::string line;
  int items = 0;
  int rs = 0;
  LSTRIPC(unit, line, 0, items, 1, "contaminant file", rs);
  // The marker is expected on the second line that LSTRIPC delivers. The first line is read only
  // to get past it, and the second read is skipped when the first one failed, so that rs keeps the
  // first error.
  if (rs == 0) LSTRIPC(unit, line, 0, items, 1, "contaminant file", rs);
  if (rs == 0 && starts_as(line, "SECTION_1", 9)) {
    if (rewind_unit(unit) != 0) {
      edisp(r.out_unit, "Problem rewinding contaminant file...aborting cfg scan.");
      FREEUNIT(unit, ier);
      config_closing_steps(r);
      r.status = 1;
      return KeywordOutcome::Ended;
    }
    ContaminantModel.flag = 1;
    // The unit is given back on success as well as after a failed scan, because the file was
    // opened only for this check.
    FREEUNIT(unit, ier);
    return KeywordOutcome::Next;
  }
  edisp(r.out_unit, "Problem scanning contaminant file...aborting cfg scan");
  FREEUNIT(unit, ier);
  config_closing_steps(r);
  // A read error passes its own code on, while a file that reads well but has no marker gives 1.
  // With rs 2 the status is 2, with rs 0 and a second line "SECTION_2" it is 1, so the status is
  // not 0 on this path.
  r.status = rs != 0 ? rs : 1;
  return KeywordOutcome::Ended;
}

// ---------------------------------------------------------------------------
// Performance indicators.

KeywordOutcome read_ipv(ConfigReading& r) {
  // The number of items on the record, keyword included, chooses the form. Two items name a
  // separate definition file. Three or more make the record the header of a definition held in the
  // configuration: "*ipv 4 2" gives version 4, report format 2 and the assessment "------", and a
  // fourth item would replace those dashes. A lone keyword changes nothing.
  IpvDefinitionType& ipv = IpvDefinition;
  int st = 0;
  if (r.items == 2) {
    EGETRM(r.line, r.pos, ipv.file, kFileNameWidth, "W", "ipv file", st);
    // TemporalFiles.unit is shared with other work, so it is released before IPVREAD uses it for
    // the definition file and again afterwards.
    FREEUNIT(TemporalFiles.unit, st);
    bool exists = false;
    FEXISTS(ipv.file, exists);
    if (exists) {
      IPVREAD(TemporalFiles.unit, ipv.file, "ipv", st);
      FREEUNIT(TemporalFiles.unit, st);
      // The configuration is still being read after the definition file, so the current file name
      // is set to the configuration's own.
      CurrentFileName.name = std::string(trim(r.file_name));
    }
    return KeywordOutcome::Next;
  }
  if (r.items >= 3) {
    // The keyword itself is the header's tag: version, report format and
    // the assessment follow it.
    config_int(r, ipv.version, 0, 4, "W", "version index", st);
    config_int(r, ipv.report_format, 0, 2, "W", "ipv rep format", st);
    if (r.items > 3) {
      EGETW(r.line, r.pos, ipv.assessment, kIpvAssessmentWidth, "W", "*IPV assessment", st);
    } else {
      ipv.assessment = "------";
    }
    // Stands in the place of a file name and marks that the definition came from the configuration
    // itself.
    ipv.file = "internal";
    // The definition follows in the configuration itself; the keywords go
    // on after its end line.
    IPVREAD(r.unit, r.file_name, "cfg", st);
  }
  return KeywordOutcome::Next;
}

// ---------------------------------------------------------------------------
// Solver toggles.

// Returns false when the value is refused; `fail` is not 0 when the value
// is no number.
bool apply_sim_toggle(std::string_view name, std::string_view value, int& fail) {
  SimulationOptionsType& o = SimulationOptions;
  PlantSolverValues& p = PlantSolverSettings.current;
  if (SAMESTR(name, "bld-soln-implicitness")) {
    o.implicitness = STR2REAL(value, "Building equations implicitness", fail);
    // Outside 0 to 1 the value is refused although it is a number: "1.5" returns false with fail
    // still 0, while a word returns false with fail set. The given flag is raised only after this
    // test.
    if (fail != 0 || o.implicitness < 0.0f || o.implicitness > 1.0f) return false;
    o.implicitness_given = 1;
    return true;
  }
  if (SAMESTR(name, "bld-solar-processing")) {
    // Holds -1 until the value is recognised, so a word other than "enabled" or "disabled" does
    // not leave an earlier setting in place. The stored sense is reversed: "enabled" gives 0 and
    // "disabled" gives 1.
    o.solar_processing_off = -1;
    if (SAMESTR(value, "enabled")) {
      o.solar_processing_off = 0;
    } else if (SAMESTR(value, "disabled")) {
      o.solar_processing_off = 1;
    } else {
      return false;
    }
    o.solar_processing_given = 1;
    return true;
  }
  // Each row pairs a toggle name with a pointer to a member of PlantSolverValues, so one loop can
  // parse, check and store them all. A new whole-number toggle needs only a field and a row, with
  // the array size raised.
  struct IntToggle {
    const char* name;
    const char* label;
    int PlantSolverValues::*field;
  };
  static const std::array<IntToggle, 2> ints{{
      {"plt-max-iterations", "Max plant iterations", &PlantSolverValues::max_iterations},
      {"plt-clt-max-iterations", "Max plant control iterations",
       &PlantSolverValues::max_control_iterations},
  }};
  for (const IntToggle& t : ints) {
    if (!SAMESTR(name, t.name)) continue;
    p.*t.field = STR2INT(value, t.label, fail);
    // Zero is accepted, a negative count is not. The real-valued toggles below follow the same
    // rule.
    if (fail != 0 || p.*t.field < 0) return false;
    o.plant_settings_given = 1;
    return true;
  }
  struct RealToggle {
    const char* name;
    const char* label;
    float PlantSolverValues::*field;
  };
  static const std::array<RealToggle, 5> reals{{
      {"plt-max-error-relative", "Plant soln max relative error (-) ",
       &PlantSolverValues::max_relative_error},
      {"plt-max-error-temp", "Plant soln max temperature error (oC) ",
       &PlantSolverValues::max_temperature_error},
      {"plt-max-error-flux", "Plant soln max heat flux error (W) ",
       &PlantSolverValues::max_heat_flux_error},
      {"plt-max-error-flow", "Plant soln max mass flow error (kg/s) ",
       &PlantSolverValues::max_flow_error},
      {"plt-max-error-H2-flow", "Plant soln max H2 mass flow error (kg/s) ",
       &PlantSolverValues::max_hydrogen_flow_error},
  }};
  // Names are compared as a whole by SAMESTR, not as prefixes, so the order of the rows does not
  // matter here, unlike in the keyword tables.
  for (const RealToggle& t : reals) {
    if (!SAMESTR(name, t.name)) continue;
    p.*t.field = STR2REAL(value, t.label, fail);
    if (fail != 0 || p.*t.field < 0.0f) return false;
    o.plant_settings_given = 1;
    return true;
  }
  return true;  // another toggle name is passed over
}

// Expects exactly three words: the keyword, the toggle name and its value, as in "*sim-toggle
// plt-max-iterations 50", where words[2] is the name and words[3] the value. Any other number of
// words is passed over without a message.
KeywordOutcome read_sim_toggle(ConfigReading& r) {
  Array1<std::string, kSplitWords> words;
  if (SPLITWORDS(r.line, words) != 3) return KeywordOutcome::Next;
  int fail = 0;
  const bool taken = apply_sim_toggle(words[2], words[3], fail);
  // Recorded apart from the refusal, since a value can be a proper number and still be out of
  // range. This marks only the values that could not be read as numbers.
  if (fail != 0) r.value_failed = true;
  if (taken) return KeywordOutcome::Next;
  // Under strict reading a refused toggle ends the loop with status 1. Otherwise the user gets a
  // warning that shows the record, and reading goes on.
  if (r.strict != 0) {
    r.status = 1;
    return KeywordOutcome::Ended;
  }
  USRMSG(" Could not parse simulation toggle ", trim_right(r.line), "W");
  return KeywordOutcome::Next;
}

// ---------------------------------------------------------------------------
// Other model-wide keywords.

KeywordOutcome read_ground_reflectance(ConfigReading& r) {
  // The record holds the model number, one reflectance for each month and then the reflectance of
  // snow, in that order. Each call moves r.pos on, so the order of the calls is the order of the
  // values in the file.
  GroundReflectanceType& g = GroundReflectance;
  int st = 0;
  config_int(r, g.model, 1, 3, "F", "ground reflection model", st);
  for (int m = 1; m <= kMonthsInYear; ++m) {
    config_real(r, g.monthly[m], 0.0f, 1.0f, "W", "monthly gr. refl.", st);
  }
  config_real(r, g.snow, 0.0f, 1.0f, "W", "snow ground reflection", st);
  return KeywordOutcome::Next;
}

// Fills the monthly snow days of the same store as "*gref", but from a record of its own, so
// either keyword can be present without the other.
KeywordOutcome read_snow_days(ConfigReading& r) {
  int st = 0;
  for (int m = 1; m <= kMonthsInYear; ++m) {
    config_int(r, GroundReflectance.snow_days[m], 0, 31, "W", "days with snow each month", st);
  }
  return KeywordOutcome::Next;
}

// Unlike the checked side files, the given flag is raised even when the file is not found. The
// missing file brings only a warning.
KeywordOutcome read_roaming(ConfigReading& r) {
  GivenFile& f = ModelSideFiles.roaming;
  int st = 0;
  EGETRM(r.line, r.pos, f.name, kFileNameWidth, "-", "Roaming file name", st);
  f.given = 1;
  bool exists = false;
  FEXISTS(f.name, exists);
  if (!exists) USRMSG("Roaming file not found; File name: ", f.name, "W");
  return KeywordOutcome::Next;
}

KeywordOutcome read_wet_bulb(ConfigReading& r) {
  int st = 0;
  int flag = 0;
  int zone = 0;
  config_int(r, flag, 0, 1, "W", "Twet bulb flag", st);
  config_int(r, zone, 0, 999, "W", "zone numb flag", st);
  // The number read may be as large as 999, so it is tested against the size of the store before
  // it is used as an index. "*Twb_evCool 1 3" sets the flag of zone 3 to 1, while zone 0 or 900
  // brings the message and stores nothing. The message spells out the limit, so it has to follow
  // kMaxZones.
  if (zone >= 1 && zone <= kMaxZones) {
    SimulationOptions.wet_bulb[zone] = flag;
  } else {
    USRMSG(" Evaporative cooling flag for a zone outside 1 to 82 ignored:", trim_right(r.line),
           "W");
  }
  return KeywordOutcome::Next;
}

KeywordOutcome read_int_option(ConfigReading& r, int& store, int hi, std::string_view label) {
  int st = 0;
  config_int(r, store, 0, hi, "W", label, st);
  return KeywordOutcome::Next;
}

// Reads one value for each pointer, in the order of the array, which therefore must be the order
// of the record. labels runs in parallel and must be at least as long as values. The values go
// straight into the stores that the pointers name.
KeywordOutcome read_reals(ConfigReading& r, std::span<float* const> values,
                          std::span<const char* const> labels) {
  int st = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    config_real(r, *values[i], 0.0f, 0.0f, "-", labels[i], st);
  }
  return KeywordOutcome::Next;
}

KeywordOutcome read_view(ConfigReading& r) {
  auto& v = SimulationOptions.view;
  static const std::array<const char*, kViewRecordValues> labels{
      "X cord", "Y cord", "Z cord", "X cord", "Y cord", "Z cord", "view angle"};
  std::array<float*, kViewRecordValues> values{};
  // The view store counts from 1 and the pointer array from 0, so v[1] goes to values[0] and the
  // last value, the view angle, to the last place.
  for (int i = 1; i <= kViewRecordValues; ++i) values[static_cast<std::size_t>(i - 1)] = &v[i];
  read_reals(r, values, labels);
  SimulationOptions.view_given = 1;
  return KeywordOutcome::Next;
}

// The keyword "*water_in_zones" has 15 characters, so the fixed start position leaves one
// separating character between it and the first value.
KeywordOutcome read_water(ConfigReading& r) {
  SimulationOptionsType& o = SimulationOptions;
  r.pos = 16;  // the values follow the keyword from character 17
  const std::array<float*, 4> values{&o.water_conductivity, &o.water_density,
                                     &o.water_specific_heat, &o.water_absorptivity};
  static const std::array<const char*, 4> labels{"wtr cond", "wtr dens", "wtr spec ht",
                                                 "wtr sw abs"};
  return read_reals(r, values, labels);
}

KeywordOutcome read_image(ConfigReading& r) {
  ModelImagesType& img = ModelImages;
  // The limit is tested before the count is raised, so count never passes kMaxImages and stays
  // usable as the index of the latest image. An image too many ends the reading.
  if (img.count >= kMaxImages) {
    config_store_full(r, "images", kMaxImages);
    return KeywordOutcome::Ended;
  }
  const int i = ++img.count;
  int st = 0;
  EGETW(r.line, r.pos, img.format[i], kImageCodeWidth, "W", "img format", st);
  EGETW(r.line, r.pos, img.focus[i], kImageCodeWidth, "W", "focus", st);
  // The file name comes last because it takes the rest of the record, whereas the format and the
  // focus are single words.
  EGETRM(r.line, r.pos, img.file[i], kFileNameWidth, "W", "image file", st);
  return KeywordOutcome::Next;
}

// The text belongs to the image read last, so "*imdoc" must follow its "*img". Before the first
// image there is nothing to attach it to and the record is passed over. A second "*imdoc" for the
// same image replaces the first.
KeywordOutcome read_image_doc(ConfigReading& r) {
  ModelImagesType& img = ModelImages;
  if (img.count == 0) return KeywordOutcome::Next;
  int st = 0;
  EGETRM(r.line, r.pos, img.documentation[img.count], kDocumentWidth, "W", "image docum", st);
  return KeywordOutcome::Next;
}

KeywordOutcome read_primary_energy(ConfigReading& r) {
  auto& p = EnergyFactors.primary;
  static const std::array<const char*, kEndUses> labels{"heat p mrf", "cool p mrf", "light p mrf",
                                                        "fan p mrf",  "sml p mrf",  "hw p mrf"};
  std::array<float*, kEndUses> values{};
  // The end uses are numbered from 1 in the order of the labels. The keywords "*htemis" to
  // "*hwemis" pass the same numbers to read_emissions, so the two orders must be kept in step.
  for (int u = 1; u <= kEndUses; ++u) values[static_cast<std::size_t>(u - 1)] = &p[u];
  read_reals(r, values, labels);
  EnergyFactors.given = 1;
  return KeywordOutcome::Next;
}

KeywordOutcome read_emissions(ConfigReading& r, int end_use, const char* prefix) {
  const std::string pre(prefix);
  // labels holds pointers into these strings, so names must stay alive and unchanged until
  // read_reals returns. Prefix "ht" gives the labels "ht co2", "ht nox" and "ht sox".
  const std::array<std::string, kEmissionGases> names{pre + " co2", pre + " nox", pre + " sox"};
  const std::array<const char*, kEmissionGases> labels{names[0].c_str(), names[1].c_str(),
                                                       names[2].c_str()};
  std::array<float*, kEmissionGases> values{};
  for (int g = 1; g <= kEmissionGases; ++g) {
    values[static_cast<std::size_t>(g - 1)] = &EnergyFactors.emission(end_use, g);
  }
  return read_reals(r, values, labels);
}

// The whole number for the roof type sits between the real values, which is why they are read in
// two groups of seven and four. r.pos carries on from one group to the next, so the three reads
// must stay in this order.
KeywordOutcome read_wind_calculator(ConfigReading& r) {
  WindCalculatorRecordType& w = WindCalculatorRecord;
  const std::array<float*, 7> first{&w.length,   &w.width,    &w.height,     &w.origin_x,
                                    &w.origin_y, &w.origin_z, &w.orientation};
  static const std::array<const char*, 7> first_labels{
      "ventcfg ble",  "ventcfg bwi",  "ventcfg bhi",   "ventcfg blox",
      "ventcfg bloy", "ventcfg bloz", "ventcfg orient"};
  read_reals(r, first, first_labels);
  int st = 0;
  config_int(r, w.roof_type, 0, 0, "-", "ventcfg irt", st);
  const std::array<float*, 4> rest{&w.roof_angle, &w.surrounding_height, &w.plan_area_density,
                                   &w.profile_exponent};
  static const std::array<const char*, 4> rest_labels{"ventcfg ra", "ventcfg sbh", "ventcfg pad",
                                                      "ventcfg wvpe"};
  read_reals(r, rest, rest_labels);
  w.given = 1;
  return KeywordOutcome::Next;
}

// The file name is read as a single word, unlike the rest-of-line names, so it ends at the first
// separator.
KeywordOutcome read_ncm_file(ConfigReading& r) {
  int st = 0;
  EGETW(r.line, r.pos, NcmAssessorData.file, kFileNameWidth, "W", "SBEM file", st);
  NcmModelFlags.indicator = 2;
  r.compliance_file_named = true;
  return KeywordOutcome::Next;
}

KeywordOutcome read_bioptics(ConfigReading& r) {
  ModelSideFilesType& s = ModelSideFiles;
  int st = 0;
  config_int(r, s.bioptics_count, 0, 0, "-", "nb items/connections", st);
  EGETRM(r.line, r.pos, s.bioptics, kFileNameWidth, "W", "bioptical file", st);
  // Tested before the list is read, because the flags go into an array of kMaxConnections entries
  // and the count says how many are filled.
  if (s.bioptics_count > kMaxConnections) {
    config_store_full(r, "bi-optical connections", kMaxConnections);
    return KeywordOutcome::Ended;
  }
  if (s.bioptics_count >= 1) {
    int ls = 0;
    // The flags follow in the configuration itself and are read from r.unit, which moves the file
    // past them, so the keyword loop goes on after the list. With a count below 1 no list is
    // expected and none is read.
    EGETWIA(r.unit, std::span<int>(&*s.bioptics_flag.begin(), kMaxConnections), s.bioptics_count, 0,
            1, "W", "bi-optical list", ls);
    if (ls != 0) {
      config_failure_exit(r);
      return KeywordOutcome::Ended;
    }
  }
  return KeywordOutcome::Next;
}

// The electrical network is only named here: its file is read by its own
// operations, not with the model.
KeywordOutcome read_electrical_network(ConfigReading& r) {
  int st = 0;
  EGETRM(r.line, r.pos, ElectricalNetworkFile.file, kFileNameWidth, "W", "power netwk", st);
  ElectricalNetworkFile.given = 2;
  return KeywordOutcome::Next;
}

// Naming the file also switches the model flag on. The file itself is not opened here.
KeywordOutcome read_non_linear(ConfigReading& r) {
  read_name(r, ModelSideFiles.non_linear, kFileNameWidth, "W", "non-linear prop");
  NonLinearThermalFlags.model = 1;
  return KeywordOutcome::Next;
}

// The variants share one field, so when several of their keywords occur the last one decides.
KeywordOutcome set_variant(int variant) {
  NcmModelFlags.variant = variant;
  return KeywordOutcome::Next;
}

// Takes a record that is known but not used, so that the dispatcher answers Next for it instead of
// Unknown.
KeywordOutcome pass_over(ConfigReading&) { return KeywordOutcome::Next; }

// ---------------------------------------------------------------------------
// The loop's test order.

enum class Match { Tag, Word, Line };

// One row of the model-wide table. match says what is compared: Tag the leading characters of the
// tag, Word the whole tag, Line the leading characters of the full record, which allows a key with
// a blank in it such as "* PROJ LOG".
struct Keyword {
  const char* key;
  int chars;  // 0: the whole keyword
  Match match;
  // A plain function pointer, so a lambda in the table must not capture anything. What it needs
  // comes through ConfigReading or the shared stores.
  KeywordOutcome (*handle)(ConfigReading&);
};

// With chars 0 the length of the key is used: "*pmorphel" compares 9 characters. For Word the
// length plays no part, since the tag must equal the key.
bool matches(const ConfigReading& r, const Keyword& k) {
  const std::string_view key(k.key);
  const int n = k.chars > 0 ? k.chars : static_cast<int>(key.size());
  switch (k.match) {
    case Match::Tag:
      return starts_as(r.tag, key, n);
    case Match::Word:
      return r.tag == key;
    case Match::Line:
      return starts_as(r.line, key, n);
  }
  return false;
}

// The table sends all checked side files here, and the tag is then compared again to find the row
// with the label and messages. The character counts in both tables must agree, or a record
// accepted there would find no row here.
KeywordOutcome checked_file(ConfigReading& r) {
  for (const CheckedSideFile& f : kCheckedSideFiles) {
    if (starts_as(r.tag, f.keyword, f.chars)) return read_checked_side_file(r, f);
  }
  return KeywordOutcome::Next;
}

// Tested from the top, first fit wins, so a short key can hide a longer one below it. "*not" is
// matched as a whole word for this reason: as a prefix it would also take "*notes" and set the
// notional variant instead of reading the notes line.
const Keyword kModelKeywords[] = {
    {"*ctl", 4, Match::Tag,
     [](ConfigReading& r) {
       return read_name(r, ModelControlFile.file, kFileNameWidth, "W", "config control");
     }},
    {"*contents", 9, Match::Tag,
     [](ConfigReading& r) {
       return read_name(r, ModelNotesFiles.contents, kLongFileNameWidth, "W", "model contents");
     }},
    {"*gref", 5, Match::Tag, read_ground_reflectance},
    {"*snow", 5, Match::Tag, read_snow_days},
    {"*sndf", 5, Match::Tag,
     [](ConfigReading& r) {
       return read_name(r, GroundReflectance.snow_depth_file, kFileNameWidth, "W",
                        "snow depth file");
     }},
    {"*bcd", 4, Match::Tag,
     [](ConfigReading& r) {
       return read_given(r, ModelSideFiles.boundary_conditions, kLongFileNameWidth, "BC data file",
                         kLongFileNameWidth);
     }},
    {"*shl", 4, Match::Tag, checked_file},
    {"*hvac", 5, Match::Tag, checked_file},
    {"*aim", 4, Match::Tag, checked_file},
    {"*roaming", 8, Match::Tag, read_roaming},
    {"*tab", 4, Match::Tag,
     [](ConfigReading& r) {
       return read_given(r, ModelSideFiles.lookup_table, kLongFileNameWidth,
                         "Lookup table data file");
     }},
    {"*ctm", 4, Match::Tag, read_contaminants},
    {"*fcl", 4, Match::Tag, checked_file},
    {"*dhw", 4, Match::Tag, checked_file},
    {"*mvnt", 5, Match::Tag, checked_file},
    {"*gshp", 5, Match::Tag, checked_file},
    {"*gcep", 5, Match::Tag, checked_file},
    {"*wnd", 4, Match::Tag, checked_file},
    {"*slr_half_hr", 12, Match::Tag,
     [](ConfigReading& r) {
       return read_int_option(r, SimulationOptions.half_hour_solar, 1, "solar half-hour flag");
     }},
    {"*sitealt", 8, Match::Tag,
     [](ConfigReading& r) {
       int st = 0;
       config_real(r, SiteLocation.altitude, -100.0f, 3000.0f, "W", "site altitude", st);
       return KeywordOutcome::Next;
     }},
    {"*Twb_evCool", 11, Match::Tag, read_wet_bulb},
    {"*exclude_diff_shad", 18, Match::Tag,
     [](ConfigReading& r) {
       return read_int_option(r, SimulationOptions.exclude_diffuse_shading, 1,
                              "exclude diff shad flag");
     }},
    {"*quick_run", 10, Match::Tag,
     [](ConfigReading& r) {
       read_int_option(r, SimulationOptions.quick_run, 365, "quick run method");
       // The flag is raised only for a value above 0 and is not lowered here, so "*quick_run 0"
       // stores 0 and leaves the flag as it was.
       if (SimulationOptions.quick_run > 0) SimulationOptions.quick_run_flag = 1;
       return KeywordOutcome::Next;
     }},
    {"*vew", 4, Match::Tag, read_view},
    {"*calename", 9, Match::Tag, read_calendar},
    {"*ual", 4, Match::Tag,
     [](ConfigReading& r) {
       return read_name(r, ModelSideFiles.uncertainties, kFileNameWidth, "W",
                        "uncertainty definitions");
     }},
    {"*weekend", 8, Match::Tag, read_weekend},
    {"*seasons", 8, Match::Tag, read_seasons},
    {"*year", 5, Match::Tag, read_simulation_year},
    {"*water_in_zones", 15, Match::Tag, read_water},
    {"*img", 0, Match::Word, read_image},
    {"*imdoc", 6, Match::Tag, read_image_doc},
    {"*pmorphel", 0, Match::Tag, read_primary_energy},
    {"*morphel", 0, Match::Tag, pass_over},
    {"*htemis", 7, Match::Tag, [](ConfigReading& r) { return read_emissions(r, 1, "ht"); }},
    {"*clemis", 7, Match::Tag, [](ConfigReading& r) { return read_emissions(r, 2, "cl"); }},
    {"*ltemis", 7, Match::Tag, [](ConfigReading& r) { return read_emissions(r, 3, "lt"); }},
    {"*fnemis", 7, Match::Tag, [](ConfigReading& r) { return read_emissions(r, 4, "fan"); }},
    {"*spemis", 7, Match::Tag, [](ConfigReading& r) { return read_emissions(r, 5, "sml"); }},
    {"*hwemis", 7, Match::Tag, [](ConfigReading& r) { return read_emissions(r, 6, "hw"); }},
    {"*ipv", 4, Match::Tag, read_ipv},
    {"*dmds", 5, Match::Tag,
     [](ConfigReading& r) {
       return read_name(r, ModelSideFiles.demands, kFileNameWidth, "W", "bdmds file");
     }},
    {"*ventora", 0, Match::Tag, read_wind_calculator},
    {"*rif", 0, Match::Word,
     [](ConfigReading& r) {
       return read_name(r, ModelSideFiles.radiance_scene, kFileNameWidth, "W",
                        "radiance scene file");
     }},
    {"*ncm", 4, Match::Tag, read_ncm_file},
    {"*not", 0, Match::Word, [](ConfigReading&) { return set_variant(kNcmNotional); }},
    {"*ref", 4, Match::Tag, [](ConfigReading&) { return set_variant(kNcmReference); }},
    {"*typ", 4, Match::Tag, [](ConfigReading&) { return set_variant(kNcmTypical); }},
    {"*str", 4, Match::Tag, [](ConfigReading&) { return set_variant(kNcmStripped); }},
    {"*nlt", 4, Match::Tag, read_non_linear},
    {"*sim-toggle", 11, Match::Line, read_sim_toggle},
    {"*g1d", 4, Match::Tag,
     [](ConfigReading& r) {
       return read_given(r, ModelSideFiles.gridding_1d, kFileNameWidth, "bldng 1D gridding");
     }},
    {"*biopt", 6, Match::Tag, read_bioptics},
    {"*spf", 4, Match::Tag,
     [](ConfigReading& r) {
       return read_given(r, ModelSideFiles.special_materials, kFileNameWidth, "special mats");
     }},
    {"*pnt", 4, Match::Tag, read_electrical_network},
    {"*resh2", 6, Match::Tag,
     [](ConfigReading& r) {
       return read_given(r, ModelSideFiles.hydrogen_control, kFileNameWidth, "res h2 ctl");
     }},
    {"*resel", 6, Match::Tag,
     [](ConfigReading& r) {
       return read_given(r, ModelSideFiles.electrical_control, kFileNameWidth, "res elec ctl");
     }},
    {"*tdf", 4, Match::Tag, read_temporal_links},
    {"*sps", 4, Match::Tag, read_parameter_sets},
    {"*mysps", 6, Match::Tag, read_parameter_sets},
    {"*end_sps", 8, Match::Tag, pass_over},
    {"*end_my_sets", 12, Match::Tag, pass_over},
    {"*intipv", 7, Match::Tag,
     [](ConfigReading& r) {
       return read_name(r, IpvDefinition.report_file, kFileNameWidth, "W", "ipv report");
     }},
    {"*annipv", 7, Match::Tag, pass_over},
    {"*B-NAME", 7, Match::Tag, pass_over},
    {"*B-ADDRESS", 10, Match::Tag, pass_over},
    {"*B-CITY", 7, Match::Tag, pass_over},
    {"*B-POSTCODE", 11, Match::Tag, pass_over},
    {"*O-NAME", 7, Match::Tag, pass_over},
    {"*O-ADDRESS", 10, Match::Tag, pass_over},
    {"*O-CITY", 7, Match::Tag, pass_over},
    {"*O-POSTCODE", 11, Match::Tag, pass_over},
    {"*O-TELEPHONE", 12, Match::Tag, pass_over},
    {"*C-NAME", 7, Match::Tag, pass_over},
    {"*C-TELEPHONE", 12, Match::Tag, pass_over},
    {"*C-ADDRESS", 10, Match::Tag, pass_over},
    {"*C-CITY", 7, Match::Tag, pass_over},
    {"*C-POSTCODE", 11, Match::Tag, pass_over},
    {"* PROJ LOG", 10, Match::Line, read_project_log},
    {"*notes", 6, Match::Line, read_notes_line},
};

// This database has no entry in ModelDatabases: its name goes to the side files, is not passed
// through DBLOCATE and is shortened from the database width to kFileNameWidth.
KeywordOutcome read_multi_year_climate(ConfigReading& r) {
  std::string name;
  int st = 0;
  EGETRM(r.line, r.pos, name, kDbNameWidth, "W", "Multi-year climate db", st);
  ModelSideFiles.multi_year_climate.name = cut(name, kFileNameWidth);
  ModelSideFiles.multi_year_climate.given = 1;
  return KeywordOutcome::Next;
}

}  // namespace

// Puts both the current and the default plant solver values back to the initial values of
// PlantSolverValues. The toggles change only the current set, so this has to run before the
// configuration is read, or it would discard them.
void SIMDEFS() {
  PlantSolverSettings.current = PlantSolverValues{};
  PlantSolverSettings.defaults = PlantSolverValues{};
}

// Sorts a path into model folder, standard folder or as given, and stores the name with that flag.
// status becomes 2 for an empty path or an unset databases folder and is otherwise left alone, so
// the caller must set it beforehand. An unlisted kind changes nothing.
void DBLOCATE(std::string_view kind, std::string_view path, int& status) {
  const std::string_view p = trim(path);
  const std::string_view std_db = trim_right(StandardFolders.databases);
  const std::string_view std_clm = trim_right(StandardFolders.climate);
  if (p.empty() || std_db.empty()) {
    status = 2;
    return;
  }
  const int index = database_index(kind);
  if (index == 0) return;
  int flag = kDbAsGiven;
  std::string name(p);
  // A folder prefix counts when the path goes on past it.
  auto under = [&](std::string_view folder) {
    return p.size() > folder.size() && p.substr(0, folder.size()) == folder;
  };
  // A path in the model's own database folder keeps its "../dbs/" prefix in the stored name. Only
  // names in a standard folder lose their folder part.
  if (p.substr(0, 7) == "../dbs/") {
    flag = kDbModelLocal;
  } else if (under(std_db)) {
    flag = kDbStandard;
    // Skips the folder and the one character after it. With the folder "/a/databases" (12
    // characters) the path "/a/databases/mat.db" is cut from position 13 and gives "mat.db".
    name = std::string(p.substr(std_db.size() + 1));
  } else if (!std_clm.empty() && under(std_clm)) {
    // A path in the climate folder is accepted only for the weather database. For another kind the
    // earlier entry stays as it is.
    if (kind != "clm") return;
    flag = kDbStandard;
    name = std::string(p.substr(std_clm.size() + 1));
  }
  // Kept whole: the database is opened by this name, and the configuration
  // writer refuses one that does not fit the configuration's field.
  ModelDatabases.name[index] = name;
  ModelDatabases.flag[index] = flag;
}

KeywordOutcome dispatch_config_keyword(ConfigReading& r) {
  for (std::size_t i = 0; i < kDatabaseKeywords.size(); ++i) {
    // Keeps the place of "*myclm" in the test order, after the 17 rows up to "*stdclm" and before
    // "*mscldb". Rows added or removed above that point need kBeforeMultiYearClimate changed with
    // them.
    if (i == kBeforeMultiYearClimate && starts_as(r.tag, "*myclm", 6)) {
      return read_multi_year_climate(r);
    }
    const DatabaseKeyword& k = kDatabaseKeywords[i];
    if (starts_as(r.tag, k.keyword, k.chars)) {
      read_database_keyword(r, k);
      // A database record answers Next even when its name could not be read, so it does not end
      // the loop.
      return KeywordOutcome::Next;
    }
  }
  for (const Keyword& k : kModelKeywords) {
    if (matches(r, k)) return k.handle(r);
  }
  return KeywordOutcome::Unknown;
}

}  // namespace halv
