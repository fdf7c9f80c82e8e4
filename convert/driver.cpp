#include "convert/driver.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <utility>
#include <vector>

#include "common/conversion_failures.h"
#include "common/dates.h"
#include "common/environment.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/messages.h"
#include "common/model_lock.h"
#include "common/paths.h"
#include "common/program_stop.h"
#include "common/run_files.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "config/install_defaults.h"
#include "config/model_reset.h"
#include "config/named_files.h"
#include "config/preferences.h"
#include "convert/command_line.h"
#include "convert/converters.h"
#include "convert/version.h"
#include "convert/vrml_writer.h"
#include "dialogue/menus.h"
#include "dialogue/terminal_mode.h"
#include "dxf/cfg_from_dxf.h"
#include "dxf/dxf_import.h"
#include "gbxml/gbxml_import.h"
#include "model/conversion_stores.h"
#include "model/install_default_stores.h"
#include "model/model_description.h"
#include "model/preference_stores.h"
#include "x11/entry_points.h"

namespace halv {

namespace {

constexpr int kPreferencesUnit = 11;
constexpr float kSmallestScale = 0.0001f;
constexpr float kLargestScale = 2.0f;
// The assessment year a new model is offered, and the years a model takes.
constexpr int kNewModelYear = 2021;
constexpr int kFirstModelYear = 1900;
constexpr int kLastModelYear = 2051;

// The installation's default name of each model database it names.
const std::string& default_database(int db) {
  const DefaultDatabaseNamesType& d = DefaultDatabaseNames;
  switch (db) {
    case kWeatherDb:
      return d.climate;
    case kPressureDb:
      return d.pressure;
    case kMultilayerDb:
      return d.multilayer;
    case kMaterialsDb:
      return d.materials;
    case kOpticsDb:
      return d.optics;
    case kMouldDb:
      return d.mould;
    case kProfilesDb:
      return d.profiles;
    case kPlantComponentDb:
      return d.plant_components;
    case kMiscComponentsDb:
      return d.misc_components;
    case kSbemDb:
      return d.sbem;
    case kPredefinedDb:
      return d.predefined;
    default:
      return d.cfc_layers;
  }
}

// Format keywords and update actions match when the argument begins with them.
enum class Format { Unknown, Dxf, Halv, Ww, Gbxml, Viewer, Vrml, Click, Xfig, Thf };

constexpr std::array<std::pair<std::string_view, Format>, 4> kInputs = {
    {{"dxf", Format::Dxf}, {"halv", Format::Halv}, {"ww", Format::Ww}, {"gbxml", Format::Gbxml}}};

Format input_format(std::string_view keyword) {
  for (const auto& [text, format] : kInputs)
    if (keyword.starts_with(text)) return format;
  return Format::Unknown;
}

// An output format, with the announcement shown for it.
struct OutputEntry {
  std::string_view keyword;
  Format format;
  std::string_view announcement;
};
constexpr std::array<OutputEntry, 8> kOutputs = {{
    {"viewer", Format::Viewer, "The viewer output file will be: "},
    {"vrml", Format::Vrml, "The vrml world will be: "},
    {"click", Format::Click, "The click data will be: "},
    {"halv", Format::Halv, "The halvetra configuration file will be: "},
    {"dxf", Format::Dxf, "The AutoCAD DXF file will be: "},
    {"xfig", Format::Xfig, "The xfig output file will be: "},
    {"THF", Format::Thf, "The THF output file will be: "},
    {"thf", Format::Thf, "The THF output file will be: "},
}};

const OutputEntry* output_entry(std::string_view keyword) {
  for (const OutputEntry& entry : kOutputs)
    if (keyword.starts_with(entry.keyword)) return &entry;
  return nullptr;
}

int out() { return TerminalChannels.output; }

// Ends a run whose input or output format is none the driver knows: one
// line with what was given and the formats there are, then the token line.
template <typename Table, typename Keyword>
[[noreturn]] void refuse_format(std::string_view which, std::string_view option,
                                std::string_view given, const Table& table, Keyword keyword,
                                std::string_view token) {
  std::string formats;
  for (const auto& entry : table) {
    formats += std::string(formats.empty() ? "" : ", ") + std::string(keyword(entry));
  }
  const std::string_view value = trim(given);
  const std::string what =
      value.empty() || value.starts_with("UNKNOWN")
          ? "No " + std::string(which) + " format given (" + std::string(option) + ")"
          : "Unknown " + std::string(which) + " format \"" + std::string(value) + "\"";
  edisp(out(), what + "; the " + std::string(which) + " formats are: " + formats + ".");
  stop_failed(token);
}

// The conversions there are a converter for: each input format with the
// outputs it can be turned into.
struct Road {
  Format input;
  std::string_view input_keyword;
  std::initializer_list<Format> outputs;
  std::string_view output_keywords;
};
const std::array<Road, 4> kRoads = {{
    {Format::Halv,
     "halv",
     {Format::Dxf, Format::Viewer, Format::Vrml, Format::Thf},
     "dxf, viewer, vrml, THF"},
    {Format::Dxf, "dxf", {Format::Halv, Format::Viewer, Format::Click}, "halv, viewer, click"},
    {Format::Ww, "ww", {Format::Xfig}, "xfig"},
    {Format::Gbxml, "gbxml", {Format::Halv}, "halv"},
}};

// A pair of formats with no converter is refused before any file is
// touched: one line names the pair and the conversions there are.
void refuse_unsupported_pair(Format input, const OutputEntry& output) {
  std::string from;
  std::string roads;
  for (const Road& road : kRoads) {
    if (road.input == input) {
      if (std::ranges::find(road.outputs, output.format) != road.outputs.end()) return;
      from = road.input_keyword;
    }
    roads += std::string(roads.empty() ? "" : "; ") + std::string(road.input_keyword) + " to " +
             std::string(road.output_keywords);
  }
  edisp(out(), "No conversion from " + from + " to " + std::string(output.keyword) +
                   "; the conversions are: " + roads + ".");
  stop_failed("morphel_error unsupported_conversion");
}

bool name_missing(std::string_view name) {
  return is_blank(columns(name, 1, 2)) || name.starts_with("UNKNOWN");
}

int open_text(int unit, std::string_view name, UnitStatus status) {
  UnitOpen how;
  how.status = status;
  return open_unit(unit, std::string(trim(name)), how);
}

void open_old(int unit, std::string_view name) {
  if (const int failure = open_text(unit, name, UnitStatus::Old); failure != 0) {
    open_failed("OLD", name, failure);
  }
}

void open_unknown(int unit, std::string_view name) {
  if (const int failure = open_text(unit, name, UnitStatus::Unknown); failure != 0) {
    open_failed("NEW", name, failure);
  }
}

// An output of the road: written beside the file of that name, which it
// replaces only once it is complete; a run that fails leaves that file as
// it was.
void open_output(int unit, std::string_view name) {
  if (const int failure = open_unit_replacing(unit, std::string(trim(name)), UnitOpen{});
      failure != 0) {
    open_failed("NEW", name, failure);
  }
}

// The token line of a fatal stop (a fatal message, the end of input at a
// prompt) names the step that was running, as a failed step's own check does.
constexpr std::string_view kFatalToken = "morphel_error fatal_error";

// Set first thing in the run, the stop text is the one every failed run's
// stop gives (stop_failed).
void fatal_stops_say(std::string_view token) { set_failed_stop(token, "morphel aborted."); }

// Splits a configuration path into ModelFolder and the configuration file
// name; a part that does not fit its field is refused rather than cut.
void split_configuration_path(std::string_view what, std::string_view path) {
  const std::string_view name = trim(path);
  const std::size_t slash = name.rfind('/', name.empty() ? 0 : name.size() - 2);
  if (slash != std::string_view::npos) {
    refuse_long_file_name(std::string(what) + " folder", name.substr(0, slash + 1), kFileNameWidth);
    refuse_long_file_name(std::string(what), name.substr(slash + 1), kFileNameWidth);
  } else {
    refuse_long_file_name(std::string(what), name, kFileNameWidth);
  }
  fdroot(name, ModelFolder.folder, ModelConfigFile.name);
}

// True when both names lead to the same file (or would, once created).
bool same_file(std::string_view a, std::string_view b) {
  namespace fs = std::filesystem;
  const fs::path pa{std::string(trim(a))};
  const fs::path pb{std::string(trim(b))};
  std::error_code ec;
  if (reachable_file(pa.string()) && reachable_file(pb.string())) {
    const bool equal = fs::equivalent(pa, pb, ec);
    if (!ec) return equal;
  }
  const fs::path ca = fs::weakly_canonical(pa, ec);
  const fs::path cb = fs::weakly_canonical(pb, ec);
  return !ec && ca == cb;
}

// HOME; when it is not set, the password entry's home folder, then the
// current folder. Kept whole: the run opens its preferences and session log
// in it and writes it into no model file.
std::string home_folder() {
  constexpr int kHomeWidth = 4096;  // the longest path the system opens
  std::string home;
  GETHOME(home, kHomeWidth);
  if (!is_blank(home)) return home;
  if (const passwd* entry = ::getpwuid(::getuid());
      entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] != '\0') {
    return entry->pw_dir;
  }
  return current_folder();
}

// Where the run looked for its installation: the user's preferences file,
// the preferences file it read (empty when none could be opened) and
// whether the defaults file was there.
struct InstallationLookup {
  std::string preferences;
  std::string user_preferences;
  bool defaults_found = false;
};
InstallationLookup installation_lookup;

// The folder of the installation's databases, as its defaults file names them.
std::string databases_folder() {
  return std::filesystem::path(std::string(trim(DefaultDatabaseNames.materials)))
      .parent_path()
      .string();
}

// Whether the run found its installation: its defaults file and the folder
// of the databases that file names.
bool installation_found() {
  return installation_lookup.defaults_found && reachable_file(databases_folder());
}

// Before the token line of a failed run that did not find its installation
// (no defaults file, or no folder of the databases it names): where the run
// looked, and how to name another installation.
void say_where_the_installation_was_looked_for() {
  if (installation_found()) return;
  const InstallationLookup& look = installation_lookup;
  const std::string defaults(trim(PreferenceLists.defaults.file));
  const int o = out();
  if (!look.defaults_found) {
    edisp(o, "The installation's defaults file was not found:");
    show_whole_name(o, defaults);
  } else {
    edisp(o, "The installation's databases folder was not found:");
    show_whole_name(o, databases_folder());
    edisp(o, "It is named by the defaults file:");
    show_whole_name(o, defaults);
  }
  if (look.preferences.empty()) {
    edisp(o, "No preferences file was found; the run looked for:");
    show_whole_name(o, look.user_preferences);
    show_whole_name(o, HALV_INSTALL_DIR "/halvrc");
  } else {
    edisp(o, "The preferences file that names it:");
    show_whole_name(o, look.preferences);
  }
  edisp(o, "To use another installation, name its defaults file in ~/.halvrc:");
  edisp(o, "*db_defaults,Standard defaults,<installation folder>/default");
  edisp(o, "(see the README section \"Installing\").");
}

void open_session_log() {
  std::string user;
  GETUSER(user, 24);
  int pid = 0;
  PROCID(pid);
  TerminalChannels.log = BaseFileUnit.unit + kSessionLogOffset;
  const std::string name = session_log_name(HomeFolder.folder, user, pid);
  if (name.empty() || open_text(TerminalChannels.log, name, UnitStatus::Unknown) != 0) return;
  std::string stamp;
  dstamp(stamp);
  write_line(TerminalChannels.log, "Session log for mrf");
  write_line(TerminalChannels.log, "Date," + stamp);
  write_line(TerminalChannels.log, "User," + std::string(trim(user)));
}

// The end of every road that returns: the session log closed, the closing
// page call, and a stop without text.
[[noreturn]] void end_run(bool free_model) {
  int ier = 0;
  FREEUNIT(TerminalChannels.log, ier);
  if (free_model) MODELFREE();
  EMPAGE101();
  stop_program(0);
}

// The run's request and the names derived from it.
struct Run {
  ConversionRequest request;
  Format input = Format::Unknown;
  const OutputEntry* output = nullptr;
  std::string name_to_open;  // 144 characters
};

void start_up(Run& run) {
  fatal_stops_say(kFatalToken);
  DLGINIT();
  setappname("morphel");

  ApplicationCode.code = "morphel";
  HelpApplicationName.name = "morphel";
  ModelTitle.title = "UNKNOWN";
  ConverterUnits = {};
  BaseFileUnit.unit = 15;
  TerminalChannels.output = kOutputUnit;
  TerminalChannels.input = kInputUnit;
  TerminalMode.lines_left = 20;
  TerminalMode.page_length = 20;
  ReportPrecision.digits = 3;
  for (int db : {kPressureDb, kOpticsDb, kPlantComponentDb, kProfilesDb, kMaterialsDb,
                 kMultilayerDb, kWeatherDb, kSbemDb, kMiscComponentsDb, kMouldDb}) {
    ModelDatabases.flag[db] = kDbAsGiven;
  }
  OverwriteSilently.flag = 0;

  ConversionRequest& r = run.request;
  CONVARGS(r.verbosity, r.scale, r.obstructions, r.chop, r.remove_scratch, r.input_format,
           OutputFormat.format, r.input_file, r.output_file, r.update_action);

  // A run that makes a model leaves none when an output cannot be written:
  // the files it made go with it.
  set_output_not_written_token(to_halv() ? "morphel_error model_not_made"
                                         : "morphel_error output_not_written");
  ModelFolder.folder = "./";
  HomeFolder.folder = "./";
  ModelFolders = {};
  DatabaseUnits.mlc = BaseFileUnit.unit;
  DatabaseUnits.materials = BaseFileUnit.unit + 1;
  DatabaseUnits.optics = BaseFileUnit.unit + 2;
  // The constructions database reads its complex-fenestration layers on
  // this unit on every road, not only after a gbXML import.
  DatabaseUnits.cfc = BaseFileUnit.unit + 10;

  edisp(out(), " ");
  HalvetraVersion("summary", ApplicationCode.code, out());

  HomeFolder.folder = home_folder();
  // Only opened: the whole name, however long the home folder.
  std::string preferences = std::string(trim(HomeFolder.folder)) + "/.halvrc";
  installation_lookup = {};
  installation_lookup.user_preferences = preferences;
  int ier = 0;
  SCANPREFS(preferences, kPreferencesUnit, 0, ier);
  // A preferences file that could not be opened leaves its own name.
  if (preferences != installation_lookup.user_preferences || reachable_file(preferences)) {
    installation_lookup.preferences = preferences;
  }
  READDEFLTS(BaseFileUnit.unit + 5, "-", ier);
  std::error_code ec;
  installation_lookup.defaults_found =
      std::filesystem::is_regular_file(std::string(trim(PreferenceLists.defaults.file)), ec);
  set_failed_note(say_where_the_installation_was_looked_for);

  open_session_log();
}

// A model's configuration is read more than once (and an upgraded one read,
// then written): a FIFO or a device, which gives what it holds only once,
// is refused before anything is read or written.
void refuse_streamed_configuration(std::string_view name, std::string_view token) {
  const std::string file(trim(name));
  const PathFound found = look_at_path(file);
  if (!found.exists || found.folder || found.plain_file) return;
  edisp248(out(), "The configuration " + file + " must be a file: it is read more than once.", 100);
  stop_failed(token);
}

void name_the_input(Run& run) {
  const ConversionRequest& r = run.request;
  run.input = input_format(r.input_format);
  switch (run.input) {
    case Format::Dxf:
      run.name_to_open = dxf_name_to_open(r.input_file);
      break;
    case Format::Halv:
      run.name_to_open = r.input_file;
      if (!name_missing(r.input_file))
        split_configuration_path("The model file name", r.input_file);
      break;
    case Format::Ww:
    case Format::Gbxml:
      run.name_to_open = r.input_file;
      break;
    default:
      refuse_format(
          "input", "-if", r.input_format, kInputs, [](const auto& entry) { return entry.first; },
          "morphel_abort unknown_input_format");
  }
  if (name_missing(r.input_file)) {
    edisp(out(), "No input file given (-in).");
    stop_failed("morphel_error unknown_input_file");
  }
  if (name_missing(r.output_file)) {
    edisp(out(), "No output file given (-out).");
    stop_failed("morphel_error unknown_output_file");
  }
  refuse_long_file_name("The input file name", run.name_to_open, kRequestFileWidth);
  if (run.input == Format::Halv) {
    refuse_streamed_configuration(r.input_file, "morphel_error unknown_input_file");
  }
}

// Holds the lock on a folder of the model the run makes or upgrades; a
// model another run is writing, or whose folder or lock name the run may
// not use, is refused before anything of it changes.
void lock_model_folder_of(const Run& run, const std::string& folder, bool make) {
  std::string trouble;
  const FolderLock lock = lock_model_folder(folder, make, trouble);
  if (lock == FolderLock::Refused) {
    edisp248(out(), trouble, 100);
    stop_failed("morphel_error model_not_made");
  }
  if (lock != FolderLock::Busy) return;
  edisp248(out(),
           "Another run is writing the model " + std::string(trim(run.request.output_file)) +
               " (it holds the folder " + folder + "); nothing was changed.",
           100);
  stop_failed("morphel_error model_not_made");
}

// The folder part of a path, "." for a name without one.
std::filesystem::path folder_part(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  return folder.empty() ? "." : folder;
}

// The folder of the configuration a drawing's model gets.
std::filesystem::path configuration_folder(const Run& run) {
  return folder_part(
      std::filesystem::path(std::string(trim(run.request.output_file))).lexically_normal());
}

// The model's own folder, which a run that makes or upgrades the model
// locks first: for a gbXML import the folder it makes the model in; for a
// drawing, the folder that holds the configuration's folder cfg/ (or the
// configuration's folder, when it has another name), as the model's other
// folders lie beside cfg/.
std::string model_root(const Run& run) {
  if (run.input == Format::Gbxml) return std::string(trim(run.request.output_file));
  const std::filesystem::path config = configuration_folder(run);
  return (config.filename() == "cfg" ? folder_part(config) : config).string();
}

// A drawing's zone files go into the zones folder the configuration names
// (beside the configuration's folder as a rule, but anywhere it says): the
// run locks that folder too, before any zone file is written.
void lock_zones_folder(const Run& run) {
  if (run.input == Format::Gbxml) return;
  const std::string_view zones = trim(ModelFolders.zones);
  const std::filesystem::path config = configuration_folder(run);
  const std::filesystem::path folder = zones.empty() ? config : config / std::string(zones);
  lock_model_folder_of(run, folder.lexically_normal().string(), false);
}

void update_step(const Run& run) {
  const ConversionRequest& r = run.request;
  int ier = 0;
  if (r.update_action.starts_with("UNKNOWN")) {
    READDEFLTS(kPreferencesUnit, "s", ier);
    CLRMODEL();
    lock_zones_folder(run);
    return;
  }
  CLRMODEL();
  edisp(out(), " Scanning the problem before updating.");
  READDEFLTS(kPreferencesUnit, "s", ier);
  std::string name = ModelConfigFile.name;
  int unit = ConverterUnits.output;
  int zone_unit = kPreferencesUnit;
  std::string mode = "ALL ";
  int trace = r.verbosity;
  fatal_stops_say("morphel_error corrupt_update_file");
  ersys(name, unit, zone_unit, mode, trace, ier);
  if (ier != 0) stop_failed("morphel_error corrupt_update_file");
  fatal_stops_say(kFatalToken);
  lock_zones_folder(run);
  DatabaseStatusFlags.configDefined = 1;
  if (ModelSize.zones > 0) edisp(out(), "Model already has zones. Check results carefully.");
  if (ModelSize.connections > 0) {
    edisp(out(), "Model already has surfaces. Check results carefully.");
  }
  if (ConfigurationType.type == kRegistrationOnly) {
    // A model at registration stage becomes a zones-only model first.
    ModelConfigFile.unit = ConverterUnits.output;
    ConfigurationType.type = kBuildingOnly;
    ModelSize.zones = 0;
    ModelSize.connections = 0;
    SurfaceConnections.file = cut(std::string(trim(ModelConfigFile.root)) + ".cnn", kFileNameWidth);
    EMKCFG("-", ier);
    FREEUNIT(ModelConfigFile.unit, ier);
  }
}

// A new model names the installation's databases and takes its zones'
// constructions from them: without the installation no model is made, and
// the folders of the model are not begun (a gbXML file that is not there is
// the input's failure, which its road reports).
void refuse_gbxml_model_without_installation(const Run& run) {
  if (installation_found()) return;
  const PathFound input = look_at_path(std::string(trim(run.name_to_open)));
  if (input.exists && !input.folder) stop_failed("morphel_error model_not_made");
}

void announce_output(Run& run) {
  const ConversionRequest& r = run.request;
  run.output = output_entry(OutputFormat.format);
  if (run.output == nullptr) {
    refuse_format(
        "output", "-of", OutputFormat.format, kOutputs,
        [](const OutputEntry& entry) { return entry.keyword; },
        "morphel_error unknown_output_format");
  }
  refuse_unsupported_pair(run.input, *run.output);
  // No road may write over its own input.
  if (same_file(run.name_to_open, r.output_file)) {
    edisp248(out(), "The output file " + std::string(trim(r.output_file)) + " is the input file.",
             100);
    stop_failed("morphel_error output_is_input");
  }
  edisp248(out(), std::string(run.output->announcement) + std::string(trim(r.output_file)), 100);
  if (run.output->format == Format::Click) {
    open_output(ConverterUnits.output, r.output_file);
  } else if (run.output->format == Format::Halv) {
    // A model is made of many files, written one after the other: a failed
    // import puts back every file it had replaced.
    keep_replaced_files(true);
    if (run.input != Format::Gbxml) {
      refuse_streamed_configuration(r.output_file, "morphel_error unknown_output_file");
    }
    split_configuration_path("The model file name", r.output_file);
    if (run.input == Format::Gbxml) refuse_gbxml_model_without_installation(run);
    // Before the run writes or asks anything.
    lock_model_folder_of(run, model_root(run), run.input == Format::Gbxml);
    update_step(run);
  }
}

// The existing configuration's lines, every one, go to the import, which
// writes them again with what the drawing adds into a new file beside the
// configuration; the new file replaces it when it is closed whole. A run
// that stops before then leaves the configuration as it was.
void upgrade_step(const Run& run) {
  const ConversionRequest& r = run.request;
  const int unit = ConverterUnits.output;
  std::vector<std::string> kept;
  for (std::string line; read_line(unit, line) == 0;) {
    if (r.verbosity > 1) edisp(out(), " " + std::string(trim(cut(line, kLongFileNameWidth))));
    kept.push_back(line);
  }
  int ier = 0;
  FREEUNIT(unit, ier);
  open_output(unit, r.output_file);
  keep_configuration_lines(std::move(kept));
}

// A model made from a drawing names the installation's databases where it
// names none, and an assessment year a model can have, so that it reads back
// as a new model's configuration does.
void complete_new_model() {
  for (int db : {kMaterialsDb, kMultilayerDb, kOpticsDb, kPressureDb, kProfilesDb, kMouldDb,
                 kWeatherDb, kPlantComponentDb}) {
    if (is_blank(ModelDatabases.name[db])) ModelDatabases.name[db] = default_database(db);
  }
  int& year = SimulationOptions.year;
  if (year < kFirstModelYear || year > kLastModelYear) year = kNewModelYear;
}

// An export never writes over a file the model names (its zone files,
// networks, control file ...): the run is refused before anything is
// written, naming the file.
void refuse_output_over_model_file(std::string_view output) {
  for (const NamedFile& f : model_file_names()) {
    std::string name = f.name;
    std::string full;
    int ier = 0;
    addpath(name, full, ier);
    if (!same_file(full, output)) continue;
    edisp248(out(),
             "The output file " + std::string(trim(output)) + " is the model's " + f.what + " " +
                 f.name + ": give the export a name of its own. Nothing was written.",
             100);
    stop_failed("morphel_error output_is_input");
  }
}

// A new model is not made in folders that hold a model already (a
// configuration in the configuration's folder or in the zones folder): the
// run is refused before anything is written, and that model stays as it is.
void refuse_folders_of_a_model(const Run& run) {
  const std::filesystem::path config = configuration_folder(run);
  const std::string_view zones = trim(ModelFolders.zones);
  for (const std::filesystem::path& folder :
       {config, zones.empty() ? config : (config / std::string(zones)).lexically_normal()}) {
    const std::string existing = configuration_in_folder(folder.string());
    if (existing.empty()) continue;
    edisp248(out(),
             "A model configuration exists already (" + existing +
                 "): the new model is not made there, and the existing one is left as it is. "
                 "Import into folders of their own, or add the drawing to that model with -u "
                 "upgrade.",
             100);
    stop_failed("morphel_error model_exists");
  }
}

[[noreturn]] void dxf_road(const Run& run) {
  const ConversionRequest& r = run.request;
  const bool upgrade = run.output->format == Format::Halv && r.update_action.starts_with("upgrade");
  open_old(ConverterUnits.input, run.name_to_open);
  // A new model names the installation's databases: without them it is no
  // model a conversion can read, and nothing is made.
  if (run.output->format == Format::Halv && !upgrade && !installation_found()) {
    stop_failed("morphel_error corrupt_input_file");
  }
  if (run.output->format == Format::Halv && !upgrade) refuse_folders_of_a_model(run);
  // A drawing whose folder cannot take its layer list is refused first.
  open_dxf_layer_list(r.input_file);
  // An upgrade reads the model's own configuration first; every other
  // output is written beside the file it replaces (the click data's unit
  // is open already).
  if (upgrade) {
    open_unknown(ConverterUnits.output, r.output_file);
  } else if (!unit_replaces_file(ConverterUnits.output)) {
    open_output(ConverterUnits.output, r.output_file);
  }
  start_dxf_reading(r.scale);
  if (r.scale < kSmallestScale || r.scale > kLargestScale) {
    stop_failed("dxf2v_error range_of_conversion");
  }
  int ier = 0;
  if (run.output->format == Format::Halv) {
    if (upgrade) {
      upgrade_step(run);
    } else {
      ModelTitle.title = "Translation from AutoCAD";
      complete_new_model();
      MKCFGDXF(r.output_file, ier);
    }
  }
  DXFIMPORT(r.input_file, run.name_to_open, r.output_file, r.remove_scratch, r.verbosity);
  end_run(false);
}

[[noreturn]] void xfig_road(const Run& run) {
  const ConversionRequest& r = run.request;
  open_old(ConverterUnits.input, run.name_to_open);
  open_output(ConverterUnits.output, r.output_file);
  int status = 0;
  WW2XFIG(r.input_file, status);
  // A record file that cannot be read whole makes no figure.
  if (status != 0) stop_failed("morphel_error corrupt_input_file");
  close_conversion_output(ConverterUnits.output);
  int ier = 0;
  FREEUNIT(ConverterUnits.input, ier);
  stop_program(0);
}

// The folder part of a file name, with its '/'; empty for a name without one.
std::string folder_of(std::string_view name) {
  const std::string_view trimmed = trim(name);
  const std::size_t slash = trimmed.rfind('/');
  return slash == std::string_view::npos ? std::string()
                                         : std::string(trimmed.substr(0, slash + 1));
}

[[noreturn]] void vrml_road(const Run& run) {
  const ConversionRequest& r = run.request;
  const std::string root(trim(ModelConfigFile.root));
  // The world links to the page by a name relative to itself: the page
  // goes in the world's folder.
  const std::string html = folder_of(r.output_file) + root + ".html";
  refuse_long_file_name("The HTML page name", html, kLongFileNameWidth);
  const int page = ConverterUnits.html;
  const int world = ConverterUnits.output;
  refuse_output_over_model_file(html);
  open_output(page, html);
  for (std::string_view line : {std::string("<html>"), std::string("<head>"),
                                "<title>" + html_escape(pad(ModelConfigFile.root, 32)) + "</title>",
                                std::string("</head>"), std::string("<body>")}) {
    write_line(page, line);
  }
  open_output(world, r.output_file);
  write_line(world, "#VRML V2.0 utf8");
  write_line(world, " ");
  int status = 0;
  VRMLWRT(r.verbosity, r.chop, status);
  // A world without its materials is not a conversion: the run fails.
  if (status != 0) stop_failed("morphel_error vrml_databases_not_loaded");
  // Both files are checked whole before either takes the place of an
  // earlier one.
  if (const int status = flush_unit(world); status != 0) output_not_written(r.output_file, status);
  if (const int status = flush_unit(page); status != 0) output_not_written(html, status);
  close_conversion_output(world);
  close_conversion_output(page);
  edisp(out(), " End of conversion.");
  end_run(false);
}

// Whether a FAILURE report shown since the first `from` came from a zone's
// geometry or obstruction file: its reader read on past a value the zone may
// not hold, and every export draws the zones, so none is made from it. A
// report from a file the exports do not carry (a contaminants or network
// file) is that reader's own, which the configuration reader has answered.
bool zone_file_failed(std::size_t from) {
  const std::vector<std::string>& files = GetterFailures.files;
  for (std::size_t i = from; i < files.size(); ++i) {
    const std::string_view file = trim(files[i]);
    if (file.empty()) continue;
    for (int z = 1; z <= ModelSize.zones; ++z) {
      if (file == trim(ZoneFileNames.geometry[z]) || file == trim(ZoneFileNames.obstructions[z])) {
        return true;
      }
    }
  }
  return false;
}

[[noreturn]] void model_road(const Run& run) {
  const ConversionRequest& r = run.request;
  // A configuration that is not there, or a folder, is reported as every
  // road reports an input it cannot open.
  int ier = 0;
  open_old(ConverterUnits.input, run.name_to_open);
  FREEUNIT(ConverterUnits.input, ier);
  DatabaseStatusFlags.configDefined = 0;
  DatabaseStatusFlags.mlcLoaded = 0;
  DatabaseStatusFlags.materialsLoaded = 0;
  DatabaseStatusFlags.fourth = 0;
  READDEFLTS(kPreferencesUnit, "s", ier);
  split_configuration_path("The model file name", r.input_file);
  edisp(out(), " Scanning the model description...");
  std::string name = ModelConfigFile.name;
  int unit = ConverterUnits.input;
  int zone_unit = kPreferencesUnit;
  std::string mode = "ALL ";
  int trace = r.verbosity;
  fatal_stops_say("morphel_error corrupt_input_file");
  const std::size_t failures = GetterFailures.files.size();
  ersys(name, unit, zone_unit, mode, trace, ier);
  if (ier != 0 || zone_file_failed(failures)) stop_failed("morphel_error corrupt_input_file");
  DatabaseStatusFlags.configDefined = 1;
  refuse_output_over_model_file(r.output_file);
  // The exports read every zone again.
  fatal_stops_say("morphel_error corrupt_zone_file");
  switch (run.output->format) {
    case Format::Viewer:
    case Format::Dxf:
      open_output(ConverterUnits.output, r.output_file);
      DXFWRT(r.obstructions);
    case Format::Thf:
      open_output(ConverterUnits.output, r.output_file);
      THFWRT(r.obstructions);
    default:
      vrml_road(run);
  }
}

[[noreturn]] void gbxml_road(const Run& run) {
  const ConversionRequest& r = run.request;
  // A name that is no file (none at all, or a folder) goes the DXF road,
  // whose opening of the input reports it.
  const PathFound input = look_at_path(std::string(trim(run.name_to_open)));
  if (!input.exists || input.folder) dxf_road(run);
  // The user's files in the model's folder are replaced only when the user
  // says so.
  ask_before_replacing_earlier_files(true);

  const int base = BaseFileUnit.unit;
  DatabaseUnits.climate = base;
  ModelDatabases.name[kWeatherDb] = default_database(kWeatherDb);
  ModelDatabases.name[kPressureDb] = default_database(kPressureDb);
  DatabaseUnits.mlc = base + 3;
  ModelDatabases.name[kMultilayerDb] = default_database(kMultilayerDb);
  DatabaseUnits.materials = base + 4;
  ModelDatabases.name[kMaterialsDb] = default_database(kMaterialsDb);
  ModelConfigFile.unit = base + 5;

  CLRMODEL();

  const std::string gbxml_file(trim(r.input_file));
  refuse_long_file_name("The model file name", r.output_file, kFileNameWidth);
  const std::string config_file(trim(r.output_file));

  DatabaseUnits.optics = base + 6;
  DatabaseUnits.zone_files = base + 6;
  for (int db : {kOpticsDb, kMouldDb, kProfilesDb, kPlantComponentDb, kMiscComponentsDb, kSbemDb,
                 kPredefinedDb}) {
    ModelDatabases.name[db] = default_database(db);
    ModelDatabases.flag[db] = kDbAsGiven;
  }
  TemporalFiles.unit = base + 7;
  TemporalFiles.text_unit = base + 8;
  TemporalFiles.database = "UNKNOWN";
  TemporalFiles.file = "UNKNOWN";
  TemporalFiles.format = kTemporalNone;
  DatabaseUnits.cfc = base + 10;
  ModelDatabases.name[kCfcLayersDb] = default_database(kCfcLayersDb);
  ModelNotesFiles.notes = "project.notes";
  ModelNotesFiles.contents = "UNKNOWN";
  ModelSideFiles.bioptics = "UNKNOWN";
  ModelSideFiles.uncertainties = "UNKNOWN";

  const std::string mode = r.verbosity >= 2 ? "vv" : r.verbosity == 1 ? "v " : "- ";
  int ier = 0;
  SILENTREAD(gbxml_file, mode, config_file, ier);
  // A file that makes no model is a failed conversion, whatever the step.
  switch (ier) {
    case 0:
      break;
    case kGbxmlNotRead:
      stop_failed("morphel_error corrupt_input_file");
    case kGbxmlModelExists:
      stop_failed("morphel_error model_exists");
    case kGbxmlPastLimit:
      stop_failed("morphel_error model_too_large");
    default:
      stop_failed("morphel_error model_not_made");
  }

  edisp(out(), config_file);
  edisp(out(), trim(ModelTitle.title));
  edisp248(out(), trimmed_or_blank(ModelTitle.description), 80);
  USRMSG("Processing of silent file complete.", " ", "P");
  USRMSG("Exiting from project manager", " ", "P");
  end_run(true);
}

}  // namespace

std::string session_log_name(std::string_view home, std::string_view user, int pid) {
  // The user name may not lead the log out of the home folder.
  std::string safe_user(trim(user));
  for (char& c : safe_user)
    if (c == '/' || c == '\\') c = '_';
  for (std::size_t at = safe_user.find(".."); at != std::string::npos; at = safe_user.find("..")) {
    safe_user.replace(at, 2, "__");
  }
  const std::string composed = "." + safe_user + fmt_I(pid, 7) + ".log";
  std::string file;
  NOSPNAME(composed, file, static_cast<int>(composed.size()));
  // Only opened: kept whole, however long the home folder's name.
  return std::string(trim(home)) + "/" + file;
}

std::string dxf_name_to_open(std::string_view input) {
  const std::string_view name = trim(input);
  if (name.size() >= 4) {
    const std::string_view ending = name.substr(name.size() - 4);
    if (ending == ".dxf" || ending == ".DXF") return std::string(name);
  }
  return std::string(name) + ".dxf";
}

void MORPHELMAIN() {
  Run run;
  start_up(run);
  name_the_input(run);
  announce_output(run);
  if (run.input == Format::Ww && run.output->format == Format::Xfig) xfig_road(run);
  if (run.input == Format::Gbxml && run.output->format == Format::Halv) gbxml_road(run);
  if (run.input == Format::Halv) model_road(run);
  dxf_road(run);
}

}  // namespace halv
