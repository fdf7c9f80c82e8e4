/*
 * Loads the run's preferences: commands for outside tools, names of list files and the journal
 * switch. SCANPREFS first puts built-in values in the shared stores, then opens the user's file or
 * the standard copy and checks its header. Each further line is looked up by its first word in a
 * keyword table, whose row gives the action and a function that returns pointers into the stores;
 * read_link writes through those pointers. A setting that no line mentions therefore keeps its
 * built-in value, except the image viewers, whose list restarts with the file. A faulty line does
 * not stop the scan, and a missing value shows in the final status.
 */
#include "config/preferences.h"

#include <algorithm>
#include <string_view>

#include "common/common_stores.h"
#include "common/environment.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "model/model_description.h"
#include "model/preference_stores.h"
#include "x11/entry_points.h"

namespace halv {

namespace {

constexpr int kKeywordWidth = kStripcWidth;
// Keyword lines are read whole up to this width, so that a long file name
// is never cut by the line reader.
constexpr int kLineWidth = kStripc1kWidth;

// The fields one keyword line fills: a label, a value, and for some lines a
// third word, the argument vector of the command, or the graphics library's
// copy of it.
struct Slot {
  // The pointers lead straight into the shared stores, so reading a line changes the settings at
  // once. SCANPREFS tests label alone to see whether there is a slot, so a function that returns
  // fields must always set label and value together.
  std::string* label = nullptr;
  std::string* value = nullptr;
  std::string* extra = nullptr;
  std::vector<std::string>* words = nullptr;
};

// Link fills a slot from the line and Journal sets the journal switch. Ignore accepts the keyword
// without effect or warning, and End stops the scan, so lines after it are not read.
enum class Action { Link, Journal, Ignore, End };
// Name: the rest of the line is a file name the run opens, kept whole
// however long (its width is the echo's).
enum class ValueForm { Phrase, Rest, Name };

struct Keyword {
  const char* keyword;
  Action action;
  // A function and not stored pointers, because "*image_display" must yield a different entry on
  // each call.
  Slot (*slot)();
  int label_width;
  const char* label_description;
  ValueForm form;
  // For Phrase and Rest this limits what is read. For Name it is only the least width of the echo,
  // since the reading limit is then kLineWidth.
  int value_width;
  const char* value_description;
  // May be null. Otherwise it receives the value as soon as read_link has stored it, so that the
  // graphics side uses the same command as the store.
  void (*hand_over)(std::string_view);
  // Echo: prefix, then (when join is given) the label and join, then the
  // value, each at its field width.
  const char* echo_prefix;
  // When null, the label is still read and stored but does not appear in the echo.
  const char* echo_join;
};

// The image viewer entry that the next "*image_display" line fills; no
// fields once the list is full.
Slot next_image_viewer() {
  // Entries are filled from index 1 up to kMaxImageViewers. The count rises before the line is
  // read, so a line with a missing viewer still uses up an entry.
  PreferenceToolsType& t = PreferenceTools;
  if (t.image_count >= kMaxImageViewers) return {};
  ++t.image_count;
  return {&t.image_format[t.image_count], &t.image_viewer[t.image_count]};
}

// Fills the slot column of rows whose action is handled before SCANPREFS asks for a slot.
Slot no_slot() { return {}; }

// The first row whose keyword begins the word wins. No keyword here begins another, so the present
// order is free, but a new "*cad_x" would have to stand above "*cad" to be found.
const Keyword kKeywords[] = {
    {"*gprn", Action::Link,
     [] {
       return Slot{&GrabCommand.label, &GrabCommand.command};
     },
     kPreferenceLabelWidth, "rect area lbl", ValueForm::Phrase, kGrabCommandWidth, "rect area exe",
     setgrabcmd, "Rectangular area grab:", "  "},
    {"*gxwd", Action::Link,
     [] {
       PreferenceToolsType& t = PreferenceTools;
       // With the fourth pointer set, read_link also splits the command into words. The built-in
       // command has such a vector too, and a new command must not leave the old words behind.
       return Slot{&t.screen_dump.label, &t.screen_dump.command, nullptr, &t.screen_dump_words};
     },
     kPreferenceLabelWidth, "screen dump lbl", ValueForm::Phrase, kScreenDumpWidth,
     "screen dump exe", setdumpcmd, "Screen dump: ", "  "},
    {"*tprn", Action::Link,
     [] {
       PreferenceToolsType& t = PreferenceTools;
       return Slot{&t.text_print.label, &t.text_print.command, nullptr, &t.text_print_words};
     },
     kPreferenceLabelWidth, "text print lbl", ValueForm::Phrase, kTextPrintWidth, "text print file",
     settextprintcmd, "Local text print: ", "  "},
    {"*cad", Action::Link,
     [] {
       PreferenceToolsType& t = PreferenceTools;
       // The third pointer makes read_link take one more word from the line, the format, after
       // label and command.
       return Slot{&t.cad.label, &t.cad.command, &t.cad_format};
     },
     kPreferenceLabelWidth, "cad lbl", ValueForm::Phrase, kShortToolWidth, "cad exe", nullptr,
     "Local CAD: ", "  "},
    {"*journal", Action::Journal, no_slot, 0, nullptr, ValueForm::Phrase, kJournalWordWidth,
     "on/off", nullptr, nullptr, nullptr},
    {"*image_display", Action::Link, next_image_viewer, kImageFormatWidth, "image fmt",
     ValueForm::Phrase, kShortToolWidth, "img exe", nullptr, "Images : ", " via "},
    {"*editor", Action::Link,
     [] {
       return Slot{&PreferenceTools.editor.label, &PreferenceTools.editor.command};
     },
     kPreferenceLabelWidth, "manual editor lbl", ValueForm::Phrase, kShortToolWidth, "editor exe",
     nullptr, "Editor: ", " via "},
    {"*docpreview", Action::Link,
     [] {
       return Slot{&PreferenceTools.previewer.label, &PreferenceTools.previewer.command};
     },
     kPreferenceLabelWidth, "document previewer lbl", ValueForm::Phrase, kToolWidth,
     "doc previewer exe", nullptr, "Preview: ", " via "},
    {"*figure", Action::Link,
     [] {
       return Slot{&PreferenceTools.figure.label, &PreferenceTools.figure.command};
     },
     kPreferenceLabelWidth, "figure editor lbl", ValueForm::Phrase, kToolWidth, "figure editor exe",
     nullptr, "Preview: ", " via "},
    {"*graphing", Action::Link,
     [] {
       return Slot{&PreferenceTools.graphing.label, &PreferenceTools.graphing.command};
     },
     kPreferenceLabelWidth, "graphing tool lbl", ValueForm::Phrase, kToolWidth, "graphing tool exe",
     nullptr, "Graphing: ", " via "},
    {"*folderbr", Action::Link,
     [] {
       return Slot{&PreferenceTools.folder_browser.label, &PreferenceTools.folder_browser.command};
     },
     kPreferenceLabelWidth, "folder br tool lbl", ValueForm::Rest, kToolWidth, "folder tool exe",
     nullptr, "Folder browsing: ", " via "},
    {"*exemplars", Action::Link,
     [] {
       return Slot{&PreferenceLists.exemplars.label, &PreferenceLists.exemplars.file};
     },
     kPreferenceLabelWidth, "exemplars list lbl", ValueForm::Name, kListFileWidth, "exemplars file",
     nullptr, "Exemplars (model list) - ", nullptr},
    {"*db_defaults", Action::Link,
     [] {
       return Slot{&PreferenceLists.defaults.label, &PreferenceLists.defaults.file};
     },
     kPreferenceLabelWidth, "def db list lbl", ValueForm::Name, kListFileWidth, "default db file",
     nullptr, "Default file - ", nullptr},
    {"*validation_stds", Action::Link,
     [] {
       return Slot{&PreferenceLists.validation.label, &PreferenceLists.validation.file};
     },
     kPreferenceLabelWidth, "validation list lbl", ValueForm::Name, kValidationFileWidth,
     "validation stds file", nullptr, "Validation: ", " in "},
    {"*db_climates", Action::Link,
     [] {
       return Slot{&PreferenceLists.weather.label, &PreferenceLists.weather.file};
     },
     kPreferenceLabelWidth, "clm db list lbl", ValueForm::Name, kListFileWidth, "clm db list file",
     nullptr, "Weather (list) - ", nullptr},
    {"*report_gen", Action::Link,
     [] {
       return Slot{&PreferenceTools.report.label, &PreferenceTools.report.command};
     },
     kPreferenceLabelWidth, "report gen lbl", ValueForm::Rest, kShortToolWidth, "report gen exe",
     nullptr, "Reports: ", " via "},
    {"*year", Action::Ignore, no_slot, 0, nullptr, ValueForm::Phrase, 0, nullptr, nullptr, nullptr,
     nullptr},
    {"*end", Action::End, no_slot, 0, nullptr, ValueForm::Phrase, 0, nullptr, nullptr, nullptr,
     nullptr},
};

// The word needs only to begin with a keyword, so "*years" finds "*year". An empty word matches no
// row and gives null, which the caller reports as unknown.
const Keyword* find_keyword(std::string_view word) {
  for (const Keyword& k : kKeywords) {
    if (word.starts_with(k.keyword)) return &k;
  }
  return nullptr;
}

// The built-in screen dump and text print, made from the home folder. A home
// folder too long for the field leaves the command unset rather than cut to
// a path that names another place.
void set_home_commands() {
  // Trailing blanks would otherwise end up between the folder and the file name.
  const std::string home(trim_right(HomeFolder.folder));
  PreferenceToolsType& t = PreferenceTools;
  const std::string dump_file = home + "/gxwd.xwd";
  const std::string dump = "xwud -out " + dump_file;
  // "xwud -out " has 10 characters and "/gxwd.xwd" 9, so the home folder may be at most
  // kScreenDumpWidth less 19 characters long.
  if (dump.size() <= static_cast<std::size_t>(kScreenDumpWidth)) {
    t.screen_dump.command = dump;
    // The vector is built from its parts and not split from the command, so a home folder with a
    // blank in its name stays one argument.
    t.screen_dump_words = {"xwud", "-out", dump_file};
  }
  const std::string print = home + "/tx_dump";
  if (print.size() <= static_cast<std::size_t>(kTextPrintWidth)) {
    t.text_print.command = print;
    t.text_print_words = {print};
  }
}

void set_builtin_preferences() {
  // This must come before set_home_commands, which writes into the same store and would have its
  // commands wiped.
  PreferenceTools = {};
  set_home_commands();
  GrabCommand.command = "UNKNOWN";
  // The lists and folders under the built-in installation folder are only
  // opened: they are kept whole, however long that folder.
  PreferenceLists = {};
  StandardFolders = {};
  JournalSettings.on = 0;
  JournalSettings.label.clear();
  JournalSettings.file.clear();
}

// Reads the items of a link line into its slot; false when a value is
// missing (the getter has warned and left the field blank).
bool read_link(const Keyword& k, const Slot& slot, std::string_view line, int& pos,
               std::string& echo) {
  // A missing item is only remembered: the remaining items are still read, so one bad label does
  // not lose the command after it.
  bool complete = true;
  int st = 0;
  // Each getter moves pos past what it took, so the calls must follow the order of the items on
  // the line.
  EGETP(line, pos, *slot.label, k.label_width, "W", k.label_description, st);
  if (st != 0) complete = false;
  st = 0;
  if (k.form == ValueForm::Phrase) {
    EGETP(line, pos, *slot.value, k.value_width, "W", k.value_description, st);
  } else {
    const int width = k.form == ValueForm::Name ? kLineWidth : k.value_width;
    EGETRM(line, pos, *slot.value, width, "W", k.value_description, st);
  }
  if (st != 0) complete = false;
  echo = std::string(k.echo_prefix);
  if (k.echo_join != nullptr) echo += pad(*slot.label, k.label_width) + k.echo_join;
  // The larger of field width and actual length keeps a long file name whole: a 30-character name
  // in a 20-character field is padded to 30, not cut to 20.
  echo += pad(*slot.value, std::max<std::size_t>(k.value_width, slot.value->size()));
  if (slot.extra != nullptr) {
    st = 0;
    EGETW(line, pos, *slot.extra, kCadFormatWidth, "W", "cad fmt", st);
    if (st != 0) complete = false;
    echo += "  " + pad(*slot.extra, kCadFormatWidth);
  }
  // Made from the value just stored, even when it was missing, so that command and words always
  // agree.
  if (slot.words != nullptr) *slot.words = command_words(*slot.value);
  if (k.hand_over != nullptr) k.hand_over(*slot.value);
  return complete;
}

// Only a word beginning with "ON" or "on" switches the journal on; anything else, "On" included,
// switches it off. ier carries the status of the whole scan, so it is set on failure but not
// cleared on success.
void read_journal(const Keyword& k, std::string_view line, int& pos, int& ier) {
  int st = 0;
  EGETW(line, pos, JournalSettings.label, k.value_width, "W", k.value_description, st);
  if (st != 0) ier = 1;
  const std::string_view word = JournalSettings.label;
  JournalSettings.on = (word.starts_with("ON") || word.starts_with("on")) ? 1 : 0;
}

// A sixth image viewer does not fit: the line is left out and reported.
void report_full_viewers(std::string_view file, std::string_view line) {
  LUSRMSG("Image viewer list full (" + std::to_string(kMaxImageViewers) + " entries) in " +
              std::string(trim_right(file)) + ", line ignored:",
          line, "W");
}

}  // namespace

void SCANPREFS(std::string& name, int unit, int verbosity, int& ier) {
  const int out = TerminalChannels.output;
  // Done before any file is opened, so the built-in values hold on each early return below.
  set_builtin_preferences();

  int free_status = 0;
  FREEUNIT(unit, free_status);
  int code = 1;
  ier = 0;
  OPENGEN(unit, ier, code, 0, name);
  bool user_file = true;
  if (ier != 0) {
    FREEUNIT(unit, free_status);
    // The standard copy lies in the built-in installation folder.
    const std::string standard = HALV_INSTALL_DIR "/halvrc";
    ier = 0;
    code = 1;
    OPENGEN(unit, ier, code, 0, standard);
    if (ier != 0) {
      edisp(out, "No preferences (halvrc or .halvrc) file found so setting");
      edisp(out, "default exemplars, CAD, report & print links.");
      FREEUNIT(unit, free_status);
      ier = 1;
      return;
    }
    // The caller learns through its own argument which file was used, and the messages below name
    // that file.
    name = standard;
    user_file = false;
  }
  if (verbosity > 0) {
    edisp(out, user_file ? "User preferences (.halvrc) file loaded."
                         : "Standard preferences (halvrc) file loaded.");
  }
  const std::string file(trim_right(name));
  CurrentFileName.name = std::string(file);

  std::string line;
  int items = 0;
  STRIPC(unit, line, 0, items, 1, "preferences header", ier);
  if (ier != 0) {
    FREEUNIT(unit, free_status);
    return;
  }
  // The test is on the start of the line and in capitals, so text may follow the word. On failure
  // no setting has been read yet and the built-in values stay.
  if (!line.starts_with("*HALVRC")) {
    if (verbosity > 0) {
      edisp(out, line);
      edisp(out, file + (user_file ? " not an .halvrc file!" : " not a .halvrc file!"));
    }
    FREEUNIT(unit, free_status);
    ier = 1;
    return;
  }
  // Viewers from the file start at entry 1, whatever the built-in list held; without an
  // "*image_display" line the list is empty.
  PreferenceTools.image_count = 0;

  // Collects problems over the whole scan, apart from read_status, which belongs to one line.
  int status = 0;
  for (;;) {
    int read_status = 0;
    STRIPC1K(unit, line, 99, items, 1, "preferences line", read_status);
    // Without an "*end" line the loop can leave only here, and the reader's status then replaces a
    // 1 noted for an earlier line.
    if (read_status != 0) {
      status = read_status;
      break;
    }
    int pos = 0;
    int st = 0;
    std::string word;
    EGETW(line, pos, word, kKeywordWidth, "-", "preferences keyword", st);
    const Keyword* k = find_keyword(word);
    // An unknown keyword is reported but leaves status alone, so a file with unfamiliar lines can
    // still end with 0.
    if (k == nullptr) {
      USRMSG("Unknown dot command in", line, "W");
      continue;
    }
    if (k->action == Action::End) break;
    if (k->action == Action::Ignore) continue;
    if (k->action == Action::Journal) {
      read_journal(*k, line, pos, status);
      continue;
    }
    const Slot slot = k->slot();
    // Among Link rows only next_image_viewer returns an empty slot, so this case means a full
    // viewer list.
    if (slot.label == nullptr) {
      report_full_viewers(file, line);
      status = 1;
      continue;
    }
    std::string echo;
    // The echo is made for incomplete lines as well, so at verbosity 2 the blank value can be
    // seen.
    if (!read_link(*k, slot, line, pos, echo)) status = 1;
    if (verbosity > 1) edisp(out, echo);
  }
  if (verbosity > 1) {
    edisp(out, user_file ? "Scanning " + file + " definitions."
                         : "Standard settings in: " + file + " successfully scanned.");
  }
  FREEUNIT(unit, free_status);
  ier = status;
}

}  // namespace halv
