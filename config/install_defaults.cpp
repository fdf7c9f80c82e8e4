#include "config/install_defaults.h"

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "model/install_default_stores.h"
#include "model/model_description.h"
#include "model/preference_stores.h"

namespace halv {

namespace {

constexpr int kWrapWidth = 100;
constexpr int kWordWidth = kStripcWidth;
// Keyword lines are read whole up to this width, so a long name is never cut
// by the line reader.
constexpr int kValueWidth = kStripc1kWidth;

// A value line of the defaults file: its keyword, the description its
// messages use, and the field it sets. Every value is a file or folder name
// that the run opens: it is kept whole, however long (the configuration
// writer refuses a database name too long for the model's field).
struct ValueKeyword {
  const char* keyword;
  const char* description;
  std::string& (*field)();
};

DefaultDatabaseNamesType& db() { return DefaultDatabaseNames; }
DefaultModelFilesType& files() { return DefaultModelFiles; }

// In the order in which a line's first word is tried against them.
const ValueKeyword kValueKeywords[] = {
    {"*ipth", "instal folder", []() -> std::string& { return InstallFolder.folder; }},
    {"*cfg", "def config", []() -> std::string& { return files().configuration; }},
    {"*ctl", "def control", []() -> std::string& { return files().control; }},
    {"*mfn", "def mass flow net", []() -> std::string& { return files().flow_network; }},
    {"*pnf", "def plant network", []() -> std::string& { return files().plant_network; }},
    {"*dfd", "def domain flow definit.", []() -> std::string& { return files().cfd_domain; }},
    {"*res", "def results lib", []() -> std::string& { return files().results; }},
    {"*mfr", "def results lib", []() -> std::string& { return files().flow_results; }},
    {"*prm", "def material db", []() -> std::string& { return db().materials; }},
    {"*mlc", "def multilayer db", []() -> std::string& { return db().multilayer; }},
    {"*opt", "def optical db", []() -> std::string& { return db().optics; }},
    {"*prs", "def pressure db", []() -> std::string& { return db().pressure; }},
    {"*evn", "def profiles db", []() -> std::string& { return db().profiles; }},
    {"*clm", "def climate db", []() -> std::string& { return db().climate; }},
    {"*pdb", "def plant comp db", []() -> std::string& { return db().plant_components; }},
    {"*pre", "def predefined db", []() -> std::string& { return db().predefined; }},
    {"*ecdb", "def elec comp db", []() -> std::string& { return files().electrical_components; }},
    {"*mcdb", "def misc comp db", []() -> std::string& { return db().misc_components; }},
    {"*icdb", "default icons", []() -> std::string& { return files().icons; }},
    {"*mldb", "default mycotoxin db", []() -> std::string& { return db().mould; }},
    {"*sbem", "default SBEM db", []() -> std::string& { return db().sbem; }},
    {"*cfcdb", "def CFC db", []() -> std::string& { return db().cfc_layers; }},
};
constexpr const char* kConstructionsKeyword = "*constructions";
constexpr const char* kEndKeyword = "*end";

// The construction tags of a set, in the order of the set's constructions.
struct ConstructionTag {
  const char* tag;
  const char* description;
};
const ConstructionTag kConstructionTags[kConstructionSetTags] = {
    {"*ext_wall", "construction set ext wall"},
    {"*ext_glz", "construction set ext glazing"},
    {"*ext_frm", "construction set ext frame"},
    {"*ext_disp", "construction set ext display glazing"},
    {"*ext_door", "construction set ext door"},
    {"*ext_vdoor", "construction set ext vehicle door"},
    {"*ext_flrf", "construction set ext flat roof"},
    {"*ext_slrf", "construction set ext sloped roof"},
    {"*ext_skyl", "construction set ext skylight"},
    {"*ext_fnd", "construction set ext foundation"},
    {"*int_floor", "construction set internal floor"},
    {"*int_ceil", "construction set internal ceiling"},
    {"*int_ptn", "construction set internal partition"},
    {"*int_door", "construction set internal door"},
    {"*int_glz", "construction set internal glazing"},
};

// The built-in defaults: every name under the built-in installation folder.
void set_builtin_defaults() {
  InstallFolder = {};
  DefaultDatabaseNames = {};
  DefaultModelFiles = {};
  DefaultConstructionSets.count = 0;
}

void show_wrapped(std::string_view text) { edisp248(TerminalChannels.output, text, kWrapWidth); }

// Reading stops on a problem: the report, then the file is closed.
void stop_reading(int unit, std::string_view file, std::string_view line) {
  const int out = TerminalChannels.output;
  edisp(out, " ");
  show_wrapped("Problem detected in " + std::string(file) + " while reading file.");
  edisp(out, line);
  int free_status = 0;
  FREEUNIT(unit, free_status);
}

std::string first_word(std::string_view line, int& pos) {
  std::string word;
  int st = 0;
  EGETW(line, pos, word, kWordWidth, "-", "defaults keyword", st);
  return word;
}

// The construction-set section up to "*end_constructions". Returns the line
// reader's status (0 when the section ended); a missing word or value, or a
// set beyond the last that fits, sets `problem`.
int read_construction_sets(int unit, std::string_view file, std::string& line, bool& problem) {
  DefaultConstructionSetsType& sets = DefaultConstructionSets;
  int current = 0;  // the set that tag lines fill; 0 before the first and past the last
  for (;;) {
    int items = 0;
    int ist = 0;
    STRIPC(unit, line, 99, items, 1, "construction set line", ist);
    if (ist != 0) return ist;
    int pos = 0;
    const std::string word = first_word(line, pos);
    if (word.starts_with("*set")) {
      if (sets.count >= kMaxConstructionSets) {
        LUSRMSG("Construction sets full (" + std::to_string(kMaxConstructionSets) + " sets) in " +
                    std::string(file) + ", set ignored:",
                line, "W");
        current = 0;
        problem = true;
        continue;
      }
      current = ++sets.count;
      int st = 0;
      EGETW(line, pos, sets.type[current], kConstructionSetTypeWidth, "W", "construction set type",
            st);
      EGETRM(line, pos, sets.menu[current], kConstructionSetMenuWidth, "W",
             "construction set type menu", st);
      if (st != 0) problem = true;
      continue;
    }
    bool tagged = false;
    for (int t = 1; t <= kConstructionSetTags && !tagged; ++t) {
      const ConstructionTag& tag = kConstructionTags[t - 1];
      if (!word.starts_with(tag.tag)) continue;
      tagged = true;
      if (current == 0) break;
      int st = 0;
      EGETW(line, pos, sets.construction(current, t), kConstructionNameWidth, "W", tag.description,
            st);
      if (st != 0) problem = true;
    }
    if (tagged || word.starts_with("*end_set")) continue;
    if (word.starts_with("*end_constructions")) return 0;
  }
}

}  // namespace

void READDEFLTS(int unit, std::string_view act, int& ier) {
  set_builtin_defaults();

  std::string name = PreferenceLists.defaults.file;
  const std::string file(trim_right(name));
  int open_status = 0;
  OPENSEQ(unit, name, 0, open_status);
  if (open_status != 0) {
    if (!act.starts_with("s")) {
      show_wrapped("The file " + file + " was not found (assuming standard databases).");
    }
    ier = 1;
    return;
  }
  CurrentFileName.name = std::string(file);

  std::string line;
  int items = 0;
  int free_status = 0;
  STRIPC(unit, line, 0, items, 1, "defaults header", ier);
  if (ier != 0) {
    FREEUNIT(unit, free_status);
    return;
  }
  if (!line.starts_with("*Halvetra Defaults")) {
    show_wrapped("The file " + file + " is not a default file.");
    FREEUNIT(unit, free_status);
    ier = 1;
    return;
  }

  bool problem = false;
  for (;;) {
    int ist = 0;
    STRIPC1K(unit, line, 99, items, 1, "defaults line", ist);
    if (ist != 0) {
      stop_reading(unit, file, line);
      ier = ist;
      return;
    }
    int pos = 0;
    const std::string word = first_word(line, pos);
    const ValueKeyword* value = nullptr;
    for (const ValueKeyword& k : kValueKeywords) {
      if (word.starts_with(k.keyword)) {
        value = &k;
        break;
      }
    }
    if (value != nullptr) {
      int st = 0;
      std::string text;
      EGETRM(line, pos, text, kValueWidth, "W", value->description, st);
      if (st != 0) {
        stop_reading(unit, file, line);
        ier = 1;
        return;
      }
      value->field() = text;
    } else if (word.starts_with(kConstructionsKeyword)) {
      ist = read_construction_sets(unit, file, line, problem);
      if (ist != 0) {
        stop_reading(unit, file, line);
        ier = ist;
        return;
      }
    } else if (word.starts_with(kEndKeyword)) {
      break;
    } else {
      USRMSG(" Unknown default in ... ", line, "W");
    }
  }
  FREEUNIT(unit, free_status);
  ier = problem ? 1 : 0;
}

}  // namespace halv
