#include "gbxml/model_creation.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/common_stores.h"
#include "common/dates.h"
#include "common/environment.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/run_files.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "config/named_files.h"
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "config/model_reset.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_file.h"
#include "dialogue/ask_number.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "gbxml/calendar_manager.h"
#include "gbxml/database_rescan.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/model_names.h"
#include "model/model_description.h"
#include "model/preference_stores.h"

namespace halv {

namespace {

namespace fs = std::filesystem;

constexpr int kLongestRootPath = 65;  // current folder and root name together
constexpr std::string_view kConfigEnding = ".cfg";
constexpr float kMeridianSpacing = 15.0f;  // degrees between time meridians

int out() { return TerminalChannels.output; }

std::string trimmed(std::string_view s) { return std::string(trim(s)); }

enum class Mode { Return, SilentAt, SilentWithin, Interactive, Unknown };

Mode mode_of(std::string_view mode) {
  if (mode == "sc") return Mode::Return;
  if (mode == "sn") return Mode::SilentAt;
  if (mode == "sw") return Mode::SilentWithin;
  if (mode.starts_with("i")) return Mode::Interactive;
  return Mode::Unknown;
}

bool silent(Mode m) { return m == Mode::SilentAt || m == Mode::SilentWithin; }

int load_help(std::string_view topic) {
  int lines = 0;
  gethelptext("pregist", topic, lines);
  return lines;
}

// The root name and configuration file name made from a root name.
struct ConfigNames {
  std::string root;  // 32 characters
  std::string file;  // 72 characters
};

bool names_nothing(std::string_view name) {
  return name.find_first_not_of('.') == std::string_view::npos;
}

ConfigNames config_names(std::string_view given) {
  const std::string file =
      clean_file_name(given, kFileNameWidth - static_cast<int>(kConfigEnding.size()));
  ConfigNames n;
  if (file.size() <= kConfigEnding.size()) {
    n = {file, file + std::string(kConfigEnding)};
  } else if (file.ends_with(kConfigEnding)) {
    n = {cut(file.substr(0, file.size() - kConfigEnding.size()), kRootNameWidth), file};
  } else {
    n = {cut(file, kRootNameWidth), file + std::string(kConfigEnding)};
  }
  if (names_nothing(n.root))
    n = {std::string(kFallbackRootName), std::string(kFallbackRootName) + ".cfg"};
  return n;
}

// A configuration file already in the folder where the new model's goes;
// empty when there is none.
std::string existing_configuration(const fs::path& folder, const std::string& file) {
  if (reachable_file((folder / file).string())) return (folder / file).string();
  return configuration_in_folder(folder.string());
}

// Makes one folder level, which a failed run removes again. A folder that
// is there already serves when it is the runner's or root's, reached by no
// link in a folder the run did not make and the runner does not own
// (found_folder_refusal); it is noted on the session log (but the model's
// folder itself, which the run may have made already to hold its lock).
// Another's, or one the system does not let the run make, is named on the
// terminal with the reason, and the model is not made (false).
bool make_folder(const std::string& path) {
  // Its folder reached as every name the run opens.
  const WalkedName walked = walk_path(path, false);
  std::string why;
  errno = 0;
  if (walked.error != 0) {
    if (!walked.refusal.empty()) edisp248(out(), walked.refusal, 100);
    why = std::strerror(walked.error);
  } else if (::mkdirat(walked.folder.fd(), walked.name.c_str(), 0777) == 0) {
    remove_folder_on_failed_stop(path);
    return true;
  } else if (errno != EEXIST) {
    why = std::strerror(errno);
  } else if (made_by_run(path)) {
    return true;
  } else if (why = found_folder_refusal(walked.folder, walked.name, path); why.empty()) {
    edisp(TerminalChannels.log,
          cut("Could not make the folder " + path + ": it exists already.", kLineWidth));
    return true;
  }
  edisp248(out(), "The folder " + path + " of the new model could not be made (" + why + ").", 100);
  return false;
}

struct FolderRule {
  std::string ModelFoldersType::*folder;
  std::string_view standard;
};

// Makes P/standard for a folder whose setting ends in its standard name or
// in "." (the setting becoming "../standard"); P/T for a setting of its
// own that ends in T. False when the folder could not be made.
bool make_model_folder(const std::string& base, const FolderRule& rule) {
  std::string& setting = ModelFolders.*rule.folder;
  int count = 0;
  Array1<std::string, kMaxTokens> tokens;
  GETTOKENS(setting, count, tokens);
  if (count < 1) return true;
  const std::string& last = tokens[std::min(count, kMaxTokens)];
  if (last == rule.standard || last.ends_with(".")) {
    setting = "../" + std::string(rule.standard);
    return make_folder(base + "/" + std::string(rule.standard));
  }
  return make_folder(base + "/" + last);
}

// The model folder given, without the "./" that leads it nowhere and the
// "/" that ends it: "." for the current folder. A configuration folder led
// by "./" stands for the current folder where the model's files are opened,
// which put them one level above their folders.
std::string model_folder_path(std::string path) {
  while (path.starts_with("./")) path.erase(0, path.find_first_not_of('/', 2));
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path.empty() ? "." : path;
}

// The folder tree of mode "sn" at base; false (with a message) when the
// configuration folder's name would not fit or a folder could not be made.
bool make_tree_at(const std::string& base) {
  if (base.empty()) {
    edisp(out(), "No folder was given for the new model.");
    return false;
  }
  const std::string config_folder = (base == "." ? std::string() : base + "/") + "cfg/";
  if (config_folder.size() > static_cast<std::size_t>(kFileNameWidth)) {
    edisp248(out(),
             "The new model's configuration folder " + config_folder + " is longer than " +
                 std::to_string(kFileNameWidth) + " characters: give a shorter model folder.",
             100);
    return false;
  }
  USRMSG("Creating model folders...", " ", "-");
  if (!make_folder(base)) return false;
  USRMSG(" ", " ", "-");
  if (!make_folder(base + "/cfg")) return false;
  static const std::array<FolderRule, 6> kFirst{{{&ModelFoldersType::controls, "ctl"},
                                                 {&ModelFoldersType::misc, "msc"},
                                                 {&ModelFoldersType::zones, "zones"},
                                                 {&ModelFoldersType::networks, "nets"},
                                                 {&ModelFoldersType::images, "images"},
                                                 {&ModelFoldersType::documents, "doc"}}};
  for (const FolderRule& rule : kFirst) {
    if (!make_model_folder(base, rule)) return false;
  }
  if (!make_folder(base + "/rad")) return false;
  static const std::array<FolderRule, 2> kLast{
      {{&ModelFoldersType::temporary, "tmp"}, {&ModelFoldersType::databases, "dbs"}}};
  for (const FolderRule& rule : kLast) {
    if (!make_model_folder(base, rule)) return false;
  }
  ModelFolders.radiance = "../rad";
  ModelFolder.folder = config_folder;
  edisp(out(), "System configuration file is located in folder:");
  edisp(out(), config_folder);
  return true;
}

// The folder tree of modes "sw" and "i" in folder `root` of the current one;
// false when a folder could not be made.
bool make_tree_within(const std::string& cwd, const std::string& root) {
  ModelFoldersType& f = ModelFolders;
  f.zones = "../zones";
  f.networks = "../nets";
  f.controls = "../ctl";
  f.misc = "../msc";
  f.images = "../images";
  f.radiance = "../rad";
  f.documents = "../doc";
  f.databases = "../dbs";
  f.temporary = "../tmp";
  if (!make_folder(root)) return false;
  for (std::string_view sub :
       {"cfg", "ctl", "aim2", "zones", "nets", "images", "doc", "rad", "dbs", "hvac", "bsm"}) {
    if (!make_folder(root + "/" + std::string(sub))) return false;
  }
  edisp(out(), " ");
  edisp(out(), "New model configuration file is in folder:");
  edisp(out(), cwd + "/" + root + "/cfg/");
  ModelFolder.folder = root + "/cfg/";
  edisp(out(), "Resetting model path to: " + ModelFolder.folder);
  return true;
}

std::string default_log_name(const std::string& root) {
  const std::string& docs = ModelFolders.documents;
  if (is_blank(docs) || docs.starts_with("./")) return root + ".log";
  return trimmed(docs) + "/" + root + ".log";
}

// The configuration file's full name: in the model folder, which is
// relative to the current folder cwd unless it begins with '/'.
std::string configuration_path(const std::string& cwd) {
  const fs::path folder(trimmed(ModelFolder.folder));
  const fs::path in = folder.is_absolute() ? folder : fs::path(cwd) / folder;
  return (in / trimmed(ModelConfigFile.name)).lexically_normal().string();
}

// Writes the model log's first lines into a new file of that name (relative
// to the model folder); a file that cannot be opened is reported by the
// opener.
void write_model_log(const std::string& name, const std::string& cwd, std::string_view created) {
  const int unit = BaseFileUnit.unit + 1;
  CurrentFileName.name = std::string(name);
  std::string file = name;
  int ier = 0;
  OPENSEQREPLACE(unit, file, 3, ier);
  if (ier != 0) return;
  std::string stamp;
  dstamp(stamp);
  const std::array<std::string, 4> lines{"System configuration file: " + configuration_path(cwd),
                                         "Synopsis: " + trimmed(ModelTitle.title),
                                         std::string(created) + stamp, "Notes:"};
  bool written = true;
  for (const std::string& line : lines) written = written && write_line(unit, line) == 0;
  if (!written) edisp(out(), "The model log file " + name + " could not be written.");
  CLOSESEQREPLACE(unit, written, ier);
}

void edit_log_file(const std::string& name) {
  std::string file = name;
  std::string full;
  int st = 0;
  addpath(file, full, st);
  const std::string editor = trimmed(PreferenceTools.editor.command);
  std::vector<std::string> args = command_words(editor);
  if (args.empty()) return;
  const std::string path = trimmed(full);
  // The file name stays an operand even when it looks like an option.
  if (path.starts_with("-")) args.emplace_back("--");
  args.push_back(path);
  RUNTASK(args, editor.starts_with("vi") ? "text" : "-");
}

// Synopsis, log file, site and calendar of the dialogue modes; status not 0
// when the calendar cannot be made.
void ask_model_details(Mode mode, const std::string& root, const std::string& cwd, int& status) {
  int ier = 0;
  for (;;) {
    EASKS(ModelTitle.title, "Model synopsis?", " ", kTitleWidth, "Base case model",
          "model description", ier, load_help("cfg_model_descriptor"));
    if (!(prompt_parts::starts_blank(ModelTitle.title) && trimmed_length(ModelTitle.title) <= 3))
      break;
    USRMSG("Sorry, a blank line is not acceptable.",
           "Enter a meaningful description (<7 characters)", "W");
  }
  std::string& log = ModelNotesFiles.notes;
  for (;;) {
    if (file_name_unset(log)) log = default_log_name(root);
    std::string answer;
    ASKFILE(log, "Project log file:", " ", "project.log", answer, "log file", ier,
            load_help("cfg_model_log_file"));
    log = cut(answer, kLongFileNameWidth);
    bool exists = false;
    FEXISTS(log, exists);
    if (!exists) {
      write_model_log(log, cwd, "First created: ");
      break;
    }
    std::string file = log;
    std::string full;
    addpath(file, full, ier);
    LISTAS(BaseFileUnit.unit + 1, full, ier);
    if (ier == 0) break;
    int again = 0;
    EASKOK("Problem detected with log file!", "Try again?", again, 0);
    if (again != 1) break;
  }
  int yes = 0;
  EASKOK(" ", "Edit log file?", yes, 0);
  if (yes == 1) edit_log_file(log);
  if (mode != Mode::Interactive) return;

  int help = load_help("cfg_latitude_longitude");
  float latitude = SiteLocation.latitude;
  EASKR(latitude, "Site latitude?", " ", -89.9f, "W", 89.9f, "W", 55.9f, "site latitude", ier,
        help);
  SiteLocation.latitude = latitude;
  SiteLocation.latitude_copy = latitude;
  float longitude = SiteLocation.longitude;
  EASKR(longitude, "Longitude difference from local time meridian (east +ve)?", ":", -15.0f, "W",
        15.0f, "W", -4.1f, "longitude difference", ier, help);
  SiteLocation.longitude = longitude;
  SiteLocation.longitude_copy = longitude;
  int year = SimulationOptions.year;
  EASKI(year, "Assessment year?", " ", 1900, "W", 2051, "W", 2021, "assessment year", ier,
        load_help("cfg_model_year"));
  if (ier != -3) SimulationOptions.year = year;
  calenmanage("i", status);
  if (status != 0) return;
  help = load_help("cfg_model_other");
  int st = 0;
  EHELPD("new site", help, "-", 0, 0, st);
}

// The model stores of a new model that the silent modes leave to the
// caller.
void reset_new_model() {
  SiteLocationType& site = SiteLocation;
  site.latitude = 55.9f;
  site.longitude = -4.1f;
  site.latitude_copy = site.latitude;
  site.longitude_copy = site.longitude;
  site.exposure = 1;
  site.ground_reflectance = 0.2f;
  ModelSize.zones = 0;
  ModelImages.count = 0;
  PlantNetworkFile.file = "UNKNOWN";
  ModelNotesFiles.notes = "UNKNOWN";
  CalendarDayTypes.count = 0;
}

// The site's longitude as the model keeps it, with a message when it is not
// the longitude given.
float longitude_difference(float longitude) {
  const float difference = site_longitude_difference(longitude);
  if (difference == longitude) return longitude;
  const float meridian = kMeridianSpacing * std::round(longitude / kMeridianSpacing);
  edisp(out(), "The site's longitude" + fmt_F(longitude, 9, 3) + " is kept as" +
                   fmt_F(difference, 7, 3) + " from the time meridian" + fmt_F(meridian, 7, 1) +
                   ".");
  return difference;
}

}  // namespace

float site_longitude_difference(float longitude) {
  if (longitude >= -kMeridianSpacing && longitude <= kMeridianSpacing) return longitude;
  const float meridian = kMeridianSpacing * std::round(longitude / kMeridianSpacing);
  return longitude - meridian;
}

void pregist(std::string_view mode_text, std::string_view root_given, std::string_view model_folder,
             std::string_view title, int& status) {
  status = 0;
  const Mode mode = mode_of(mode_text);
  if (mode == Mode::Return) return;
  if (mode == Mode::Unknown) {
    edisp(out(), "pregist: unknown mode " + std::string(mode_text) + ".");
    status = 1;
    return;
  }
  load_help("cfg_overview");
  std::string root_answer(trim(root_given));
  ConfigNames names;
  std::string cwd;
  for (;;) {
    if (mode == Mode::Interactive) {
      int choice = 0;
      int ier = 0;
      do {
        root_answer = "new_model";
        EASKSCMD(root_answer, "Model root name?", " ", "cancel", choice, kRootNameWidth,
                 "new_model", "model root name", ier, load_help("cfg_overview"));
        USRMSG(" ", " ", "-");
      } while (prompt_parts::starts_blank(root_answer) || root_answer.starts_with("UNKN"));
      CLRMODEL();
    }
    ConfigVersion.version = 4;
    ConfigurationType.type = kRegistrationOnly;
    if (!silent(mode)) reset_new_model();

    names = config_names(root_answer);
    ModelFolder.folder = "./";
    ModelConfigFile.name = names.file;
    ModelConfigFile.root = names.root;

    int ier = 0;
    FREEUNIT(ModelConfigFile.unit, ier);
    const std::string given = trimmed(model_folder);
    const std::string base = given.empty() ? given : model_folder_path(given);
    const fs::path config_folder =
        mode == Mode::SilentAt ? fs::path(base) / "cfg" : fs::path(names.root) / "cfg";
    const std::string existing = existing_configuration(config_folder, names.file);
    if (!existing.empty()) {
      if (silent(mode)) {
        edisp248(out(),
                 "A model configuration exists already (" + existing +
                     "): the new model is not made there, and the existing one is left as it is.",
                 100);
        status = kModelExists;
        return;
      }
      int overwrite = 0;
      EASKOK("An existing configuration has this name!", "Overwrite?", overwrite,
             load_help("cfg_overwrite_warning"));
      if (overwrite != 1) continue;
    }
    cwd = current_folder();

    if (mode == Mode::SilentAt) {
      if (!make_tree_at(base)) {
        status = 1;
        return;
      }
      cwd = current_folder();
      ModelTitle.title = cut(trim(title), kTitleWidth);
      ModelNotesFiles.notes = cut(default_log_name(names.root), kLongFileNameWidth);
      write_model_log(ModelNotesFiles.notes, trimmed(cwd), "Created: ");
      break;
    }
    if (trimmed_length(cwd) + names.root.size() > static_cast<std::size_t>(kLongestRootPath)) {
      USRMSG("The derived path (below) is > 72 char give shorter root",
             trimmed(cwd) + "/" + names.root + "/cfg/", "W");
      if (mode == Mode::Interactive) continue;
      status = 1;
      return;
    }
    if (!make_tree_within(trimmed(cwd), names.root)) {
      status = 1;
      return;
    }
    ask_model_details(mode, names.root, trimmed(cwd), status);
    if (status != 0) return;
    break;
  }

  TSTAMP(">", "create configuration");
  TSTAMP(">", ModelConfigFile.name);
  // A silent creation asks nothing: the connections file takes the root name.
  EMKCFG(silent(mode) ? "s" : "-", status);
  if (status != 0) return;
  DatabaseStatusFlags.configDefined = 1;
  const DatabaseStatusFlagsType& flags = DatabaseStatusFlags;
  if (flags.mlcLoaded == 0 || flags.materialsLoaded == 0 || flags.opticsLoaded == 0) {
    int ier = 0;
    opendb(ier);
    if (ier != 0)
      USRMSG("Possible problem with the Constructions", "or Optical Properties db. Please check.",
             "W");
  }
  if (mode != Mode::Interactive) return;
  std::string name = ModelConfigFile.name;
  int unit = ModelConfigFile.unit;
  int aux = BaseFileUnit.unit + 6;
  std::string scope = "ALL";
  int trace = 0;
  int ier = 0;
  ersys(name, unit, aux, scope, trace, ier);
  EMKCFG("-", status);
}

void silentxmlmodel(std::string_view action, std::string_view root, std::string_view model_folder,
                    std::string_view climate, std::string_view assessments, int& status) {
  status = 0;
  const GbxmlImportSettingsType& site = GbxmlImportSettings;
  if (site.calendar_year < kFirstWeekdayYear || site.calendar_year > kLastWeekdayYear) {
    edisp248(out(),
             "The year " + std::to_string(site.calendar_year) +
                 " cannot be the new model's: weekdays are known for the years " +
                 std::to_string(kFirstWeekdayYear) + " to " + std::to_string(kLastWeekdayYear) +
                 ".",
             100);
    status = 1;
    return;
  }
  edisp(out(), ff("action ") + pad(action, 8) + " " + pad(root, kRootNameWidth));
  edisp(out(), ff("menu ") + pad(ModelTitle.title, kTitleWidth));
  edisp(out(), ff("mpath ") + pad(model_folder, kFileNameWidth));
  edisp(out(), ff("weather ") + pad(climate, 32));
  edisp(out(), ff("clm ") + trimmed(ModelDatabases.name[kWeatherDb]));
  edisp(out(), ff("mat ") + trimmed(ModelDatabases.name[kMaterialsDb]));
  edisp(out(), ff("mlc ") + trimmed(ModelDatabases.name[kMultilayerDb]));
  edisp(out(), ff("assessments ") + pad(assessments, 6));
  edisp(out(), " ");

  const std::string title = cut(trim(ModelTitle.title), kTitleWidth);
  if (action.starts_with("new")) {
    pregist("sn", root, model_folder, title, status);
  } else if (action.starts_with("within")) {
    pregist("sw", root, model_folder, title, status);
  }
  if (status != 0) return;

  if (climate.starts_with("none")) set_default_seasons();
  SiteLocationType& s = SiteLocation;
  s.latitude = site.latitude;
  s.longitude = longitude_difference(site.longitude);
  s.latitude_copy = s.latitude;
  s.longitude_copy = s.longitude;
  SimulationOptions.year = site.calendar_year;

  SimulationParameterSetsType& sets = SimulationParameterSets;
  sets.count = 1;
  sets.startup = sets.set_startup[1] = 5;
  sets.zone_steps = sets.set_zone_steps[1] = 4;
  sets.plant_steps = sets.set_plant_steps[1] = 1;
  sets.save_level = sets.set_save_level[1] = 4;
  sets.save_hourly = sets.set_save_hourly[1] = 0;
  sets.start_day[1] = 6;
  sets.start_month[1] = 3;
  sets.end_day[1] = 12;
  sets.end_month[1] = 3;
  sets.name[1] = "spr";
  sets.results(1, kBuildingResults) = config_names(root).root + "_spr.res";

  standard_calendar(status);
  if (status != 0) return;
  EMKCFG("s", status);
}

}  // namespace halv
