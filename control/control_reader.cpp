/*
 * Loads a control file into the control stores. EZCTLR builds a reader whose read() takes the
 * notes, then goes from section to section; the domains share one set of routines, which take
 * their differences from the SectionRules table that rules_ points to. A line is read into line_,
 * its items are picked off in order, and the steps return an Outcome that callers pass up unless
 * it is Done. The file is then closed so that zone files can use the unit, opened again for the
 * fuzzy data, and rewritten if day types were filled in.
 */
#include "control/control_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/array_getters.h"
#include "common/common_stores.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/waits.h"
#include "constructions/hooks.h"
#include "constructions/zone_constructions.h"
#include "constructions/zone_transparent.h"
#include "control/control_file_layout.h"
#include "control/control_report.h"
#include "control/control_texts.h"
#include "control/control_writer.h"
#include "control/fuzzy_data.h"
#include "dialogue/terminal_mode.h"
#include "model/control_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"

namespace halv {

namespace {

// Asks for a line with any number of items. The tests of items_ in this code follow lines read
// with this count; after a kNoCount line no step looks at items_.
constexpr int kAnyCount = 99;
constexpr int kNoCount = 0;
constexpr int kTagsPerLine = 10;

// The forms are compared with the first five columns, so they must be exactly five characters
// long, blanks included, as in "*cfc ". Case counts, which is why "* CON", "* Con" and "* con" are
// listed separately.
bool starts_as(std::string_view line, std::initializer_list<std::string_view> forms) {
  const std::string start = columns(line, 1, 5);
  for (std::string_view f : forms) {
    if (start == f) return true;
  }
  return false;
}

// Used by read_day_types to notice that the next loop has begun where a day type was due. Only
// building and mass-flow loops ask this, so the "* GLO" and "* OPT" headers of other domains are
// not needed in the list.
bool is_loop_header(std::string_view line) {
  return starts_as(line, {"* CON", "* Con", "* con", "*loop"});
}

// How one domain's lines differ from the common loop record.
struct SectionRules {
  // The seven tables below fill these fields by position. A field added or moved here must be
  // changed in each of them, and two swapped texts would still compile. The tag list does not own
  // its array of strings: it stays valid because the tables live as long as the program.
  ControlDomain domain;
  std::string_view doc_description;
  int count_items;  // item count asked of the loop count line
  std::string_view count_line, count_getter;
  std::string_view header_description;
  std::initializer_list<std::string_view> header_tags;
  std::string_view header_warning;
  std::string_view default_prefix;
  int day_count_items;
  std::string_view day_count_getter;
  int periods_items;  // item count of a separate period-count line
  std::string_view periods_getter;
  // Limits of the controller type and the control law, which share type_act. With "-" the limits
  // have no effect, so the 0, 0 pairs of the plant, mass-flow, power and global tables do not
  // confine those domains to law 0.
  int type_low, type_high, law_low, law_high;
  std::string_view type_act;  // "-" no check
  int data_max;               // data counts up to this pass the getter
  std::string_view data_line, data_getter4, data_getter;
  std::string_view items_description;
};

// Building is the one domain whose loop count may follow a "*scope" line. read_section asks for
// that count with a literal 1 and does not use count_items for this table.
const SectionRules kBuildingRules{ControlDomain::Building,
                                  "zone control notes",
                                  1,
                                  "no cntrl loops",
                                  "number of loops",
                                  "* CONTROL",
                                  {"* CON", "* Con", "* con", "*loop"},
                                  " * CONTROL string (bui) not found ",
                                  "bld_loop_",
                                  1,
                                  "number of control day type(s)",
                                  1,
                                  "control periods during day",
                                  0,
                                  99,
                                  0,
                                  99,
                                  "W",
                                  40,
                                  "data next",
                                  "number of data items for function",
                                  "number of data items for function",
                                  "misc items"};
const SectionRules kPlantRules{ControlDomain::Plant,
                               "plant ctl notes",
                               kAnyCount,
                               "no control loops",
                               "no loops",
                               "* CONTROL or *loops",
                               {"* CON", "* Con", "* con", "*loop"},
                               " * CONTROL string (plt) not found ",
                               "plant_loop_",
                               kAnyCount,
                               "number of plant control day type(s)",
                               kAnyCount,
                               "plant control periods during day",
                               0,
                               0,
                               0,
                               0,
                               "-",
                               41,
                               "misc data",
                               "number of data items for loop",
                               "number of data items for loop",
                               "plt misc items"};
const SectionRules kFlowRules{ControlDomain::Flow,
                              "mass flow ctl name",
                              1,
                              "no control function.",
                              "no function",
                              "* Control mass ",
                              {"* CON", "* Con", "* con", "*loop"},
                              " `* Control mass` not found ",
                              "flow_loop_",
                              1,
                              "number of flow control day type(s)",
                              1,
                              "mass flow control periods during day",
                              0,
                              0,
                              0,
                              0,
                              "-",
                              41,
                              "misc data",
                              "nb of data items for function.",
                              "number of data items for function.",
                              "flow misc items"};
const SectionRules kPowerRules{ControlDomain::Power,
                               "power ctl name",
                               kNoCount,
                               "no power control loops",
                               "no power loops",
                               "* CONTROL ",
                               {"* CON", "* Con", "* con", "*loop"},
                               " * CONTROL string (eln) not found ",
                               "power_loop_",
                               kNoCount,
                               "number of power control day type(s)",
                               kNoCount,
                               "power control periods during day",
                               0,
                               0,
                               0,
                               0,
                               "-",
                               41,
                               "misc data",
                               "number of data items for loop",
                               "number of data items for loop",
                               "power misc items"};
const SectionRules kGlobalRules{ControlDomain::Global,
                                "global ctl name",
                                1,
                                "no control function.",
                                "no function",
                                "* Global ",
                                {"* GLO", "* Glo", "* glo", "*loop"},
                                " `* Global` not found ",
                                "global_loop_",
                                1,
                                "no. of global control day type(s)",
                                1,
                                "control periods during day",
                                0,
                                0,
                                0,
                                0,
                                "-",
                                40,
                                "data next",
                                "number of data items for function",
                                "number of data items for function",
                                "global misc items"};
const SectionRules kOpticalRules{ControlDomain::Optical,
                                 "optical control docs",
                                 1,
                                 "no cntrl loops",
                                 "nb loops",
                                 "* Control optics",
                                 {"* OPT", "* Con", "* con", "*loop"},
                                 " `* Control optics` string not found ",
                                 "optical_loop_",
                                 1,
                                 "number of control day types",
                                 1,
                                 "control periods during day",
                                 0,
                                 1,
                                 0,
                                 3,
                                 "W",
                                 40,
                                 "data next",
                                 "number of data items for function",
                                 "number of data items for function",
                                 "misc items"};
const SectionRules kCfcRules{ControlDomain::Cfc,
                             "complex fen. control notes",
                             1,
                             "no cntrl loops",
                             "no loops",
                             "* CONTROL ",
                             {"* CON", "* Con", "* con", "*loop"},
                             " * CONTROL string (CFC) not found ",
                             "CFC_loop_",
                             1,
                             "number of CFC control day type(s)",
                             1,
                             "CFC control periods during day",
                             0,
                             99,
                             0,
                             99,
                             "W",
                             40,
                             "misc data",
                             "number of data items for function",
                             "number of data items for function",
                             "misc items"};

struct SectionHeader {
  std::initializer_list<std::string_view> forms;
  const SectionRules* rules;  // null: the fuzzy-logic data
};

// No form stands in two rows, so row order does not decide a match. The rows hold the addresses of
// the tables above, and control_section_heading compares against one of them: a copy of a table
// would not be recognised.
const SectionHeader kSectionHeaders[] = {
    {{"* bui", "* Bui", "*buil", "*cdoc", "*pdoc", "*fdoc", "*gdoc"}, &kBuildingRules},
    {{"* pla", "* Pla", "*plan"}, &kPlantRules},
    {{"* mas", "* Mas", "*mass"}, &kFlowRules},
    {{"* sys", "* Sys", "*glob"}, &kGlobalRules},
    {{"* pow", "* Pow", "* POW"}, &kPowerRules},
    {{"* opt", "* Opt", "*opti"}, &kOpticalRules},
    {{"* cfc", "* CFC", "*cfc "}, &kCfcRules},
    {{"* fuz", "* Fuz", "* FUZ"}, nullptr},
};

// The section a line heads, or null when it heads none.
const SectionHeader* section_header(std::string_view line) {
  for (const SectionHeader& h : kSectionHeaders) {
    if (starts_as(line, h.forms)) return &h;
  }
  return nullptr;
}

}  // namespace

// Uses the same table as read(), so that both agree on which lines head a section. For example,
// "*plan" gives OtherDomain, "* Fuz" gives Fuzzy, and "*loop" gives None, since loop headers are
// not section headers.
ControlHeading control_section_heading(std::string_view line) {
  const SectionHeader* h = section_header(line);
  if (h == nullptr) return ControlHeading::None;
  if (h->rules == nullptr) return ControlHeading::Fuzzy;
  return h->rules == &kBuildingRules ? ControlHeading::Building : ControlHeading::OtherDomain;
}

namespace {

// How the reading of a section ended.
enum class Outcome {
  Done,         // read completely
  Ended,        // a loop count below 1: no more sections are read
  ReadFailure,  // reported, file closed: return at once
  // The unit is still open after this end, in contrast to ReadFailure; read() closes it and runs
  // the closing steps with status_ at 1, which keeps it from rewriting the file.
  SectionStop,  // reported: closing steps without the rewrite
};

class ControlFileReader {
 public:
  ControlFileReader(int unit, int trace, int feedback, int& status)
      : unit_(unit), trace_(trace), fb_(feedback), status_(status) {}

  void read();

 private:
  // ---- lines and getters --------------------------------------------------
  bool next(int expected, std::string_view description) {
    // line_ and items_ are overwritten, so whatever is needed from a line must be taken before the
    // next call. The end of the file and a failed read both give false; read() calls STRIPC itself
    // where it has to tell them apart.
    int st = 0;
    STRIPC(unit_, line_, expected, items_, 0, description, st);
    return st == 0;
  }

  // A stop after a line that cannot be read or a value that a getter
  // refused: the file is closed and the reading ends.
  Outcome read_failure() {
    // line_ is shown as it stands, so a step that fails must report before it reads further.
    // Setting ControlReadState.incomplete is left to read().
    edisp(TerminalChannels.output,
          "low level read/parsing error @" + pad(cut(line_, 50), 50) + "...");
    close();
    status_ = 1;
    return Outcome::ReadFailure;
  }

  // A stop for a store limit that the file goes beyond.
  Outcome limit_failure(std::string_view what) {
    edisp(TerminalChannels.output,
          "Control file " + std::string(trim(ModelControlFile.file)) + ": " + std::string(what));
    close();
    status_ = 1;
    return Outcome::ReadFailure;
  }

  Outcome offending_line(int loop, std::string_view reason) {
    const ControlLoopSet& set = control_loops(rules_->domain);
    edisp(TerminalChannels.output, std::string(trim_right(reason)) + " zone control " +
                                       fmt_I(loop, 3) + " on day" + fmt_I(set.day_types[loop], 3) +
                                       " @ " + pad(cut(line_, 40), 40) + "...");
    close();
    status_ = 1;
    return Outcome::ReadFailure;
  }

  Outcome warned_offending_line(int loop, std::string_view warning) {
    USRMSG(warning, " ", "W");
    return offending_line(loop, "");
  }

  Outcome section_stop() {
    USRMSG(" Returning to menu. ", " ", "W");
    status_ = 1;
    return Outcome::SectionStop;
  }

  // Item warnings of the plant, mass-flow and global sections: the item
  // message, the loop and its offending line, then the section stop.
  Outcome item_error(std::string_view message, std::string_view which, int loop) {
    USRMSG(message, " ", "W");
    const std::string first = std::string(which) + fmt_I(loop, 3) + " day type" +
                              fmt_I(control_loops(rules_->domain).day_types[loop], 3) +
                              ": the offending line was";
    USRMSG(first, trim_right(line_), "W");
    return section_stop();
  }

  // pos is moved on by the getter, so consecutive calls take consecutive items of line_, and
  // joining them with && or || stops at the first refused one. pos must go back to 0 when a new
  // line is read.
  bool get_int(int& pos, int& value, int low, int high, std::string_view act,
               std::string_view description) {
    int st = 0;
    EGETWI(line_, pos, value, low, high, act, description, st);
    return st == 0;
  }
  bool get_real(int& pos, float& value, float low, float high, std::string_view act,
                std::string_view description) {
    int st = 0;
    EGETWR(line_, pos, value, low, high, act, description, st);
    return st == 0;
  }

  void close() {
    int st = 0;
    FREEUNIT(unit_, st);
  }

  // ---- trace --------------------------------------------------------------
  bool tracing() const { return trace_ >= 1; }
  void show(std::string_view text) { edisp(fb_, text); }
  void show_trace_line(std::string_view text) {
    if (ReportTraceFlag.flag != 0) {
      edisppad(fb_, text.substr(text.starts_with(" ") ? 1 : 0));
    } else {
      edisp(fb_, text);
    }
  }
  void show_tags() {
    std::string tags;
    const int count = std::min(CalendarDayTypes.count, kMaxDayTypes);
    for (int d = 1; d <= count; ++d) {
      tags += pad(CalendarNames.tag[d], kDayTypeTagWidth);
      // A line of tags is sent out after ten or at the last one: 23 tags give lines of 10, 10 and
      // 3, and 20 give two lines without an empty third. With no day types nothing is shown.
      if (d % kTagsPerLine == 0 || d == count) {
        show_trace_line(tags);
        tags.clear();
      }
    }
  }
  void trace_count(const ControlLoopSet& set);
  void trace_sensor(int loop);
  void trace_actuator(int loop);
  void trace_day_types();

  // ---- sections -----------------------------------------------------------
  Outcome read_section(const SectionRules& rules);
  Outcome read_documentation(ControlLoopSet& set);
  Outcome read_loop(int loop, bool last);
  Outcome read_loop_header(int loop);
  Outcome read_sensor(int loop);
  Outcome read_actuator(int loop);
  Outcome read_non_ideal(bool sensor);
  Outcome read_day_types(int loop, bool last);
  Outcome read_validity(int loop, int day, bool count_on_line);
  Outcome read_day_type(int loop, int day);
  Outcome read_power_day_type(int loop, int day);
  Outcome read_period(int loop, int day, int period);
  Outcome read_data(int loop, int day, int period, int& pos, bool count_on_line);
  Outcome read_connections(int loop);
  Outcome read_zone_links();
  void building_placeholders(int loop, int from, int to);
  void flow_placeholders(int loop, int from, int to);

  // ---- closing steps ------------------------------------------------------
  void tie_surfaces();
  void check_time_step_laws();

  int unit_, trace_, fb_;
  int& status_;
  const SectionRules* rules_ = &kBuildingRules;
  bool has_header_ = false;
  bool placeholders_ = false;
  std::string line_;
  int items_ = 0;
  // Filled while the optical section is read and used by tie_surfaces after the file is closed.
  // Flag 1 means that the loop's actuator items were taken; the zone is the second of them.
  Array1<int, kMaxControlLoops> optical_flag_;
  Array1<int, kMaxControlLoops> optical_zone_;
};

// The building, mass-flow and optical cases print the documentation themselves and return; the
// others leave the switch and share the two lines after it. A new case has to follow one of the
// two patterns.
void ControlFileReader::trace_count(const ControlLoopSet& set) {
  const int n = set.loop_count;
  show(" ");
  switch (rules_->domain) {
    case ControlDomain::Building:
      show(" Within the current model" + fmt_I(n, 3) + " control loops have been specified. ");
      show(" The overall project control is ");
      edisp248(fb_, ModelControlFile.notes, 72);
      show(" and the zone control is");
      edisp248(fb_, set.documentation, 72);
      show(" ");
      return;
    case ControlDomain::Plant:
      show(" Within the current project" + fmt_I(n, 2) + " control loops have been specified. ");
      show(" plant control is ");
      break;
    case ControlDomain::Flow:
      show(" Within the current project" + fmt_I(n, 2) +
           " flow control functions have been specified. ");
      edisp248(fb_, set.documentation, 72);
      return;
    case ControlDomain::Power:
      show(" Within the current project" + fmt_I(n, 2) +
           " power control loops have been specified. ");
      show(" power control is");
      break;
    case ControlDomain::Global:
      show(" Within the current project" + fmt_I(n, 2) +
           " global control functions have been specified. ");
      show(" global control is");
      break;
    case ControlDomain::Optical:
      show(" Within the current project" + fmt_I(n, 2) +
           " optical control loops have been specified. ");
      edisp248(fb_, set.documentation, 72);
      return;
    case ControlDomain::Cfc:
      show(" Within the current model" + fmt_I(n, 3) + " CFC control loops have been specified. ");
      show(" The overall project control is ");
      edisp248(fb_, ModelControlFile.notes, 72);
      show(" and the complex fenestration control is");
      break;
  }
  edisp248(fb_, set.documentation, 72);
  show(" ");
}

// Runs between read_sensor and read_actuator, when the loop's sensor items are in the store but
// its actuator is not yet read. For a building loop a non-zero fourth item is the number of a
// nested loop and is added to the text.
void ControlFileReader::trace_sensor(int loop) {
  const ControlDomain d = rules_->domain;
  if (d == ControlDomain::Global) return;
  std::string text;
  CTLITEMTX(static_cast<int>(d), loop, 1, 1, 'S', text);
  if (d == ControlDomain::Building || d == ControlDomain::Cfc) show(" ");
  std::string shown = " The sensor for loop " + fmt_I(loop, 2) + " " + text;
  const int nested = control_loops(d).sensor(loop, 4);
  if (d == ControlDomain::Building && nested != 0)
    shown = std::string(trim_right(shown)) + " with nested loop " + fmt_I(nested, 2);
  show_trace_line(shown);
}

void ControlFileReader::trace_actuator(int loop) {
  const ControlDomain d = rules_->domain;
  if (d == ControlDomain::Global) return;
  std::string text;
  CTLITEMTX(static_cast<int>(d), loop, 1, 1, 'A', text);
  const bool loop_word = d == ControlDomain::Plant || d == ControlDomain::Power;
  // A power actuator's text begins with its own "is " ("is active at bus"):
  // the line does not say "is" twice.
  const std::string_view verb = text.starts_with("is ") ? " " : " is ";
  show_trace_line(
      std::string(loop_word ? " The actuator for loop " : " The actuator for function ") +
      fmt_I(loop, 2) + std::string(verb) + text);
}

// What is listed are the tags of the model's calendar, not day types of the loop. They are shown
// as soon as the loop's day-type count is stored, before its day types are read.
void ControlFileReader::trace_day_types() {
  switch (rules_->domain) {
    case ControlDomain::Building:
      show_trace_line(
          std::string("For building control  the following day types have been defined") +
          (ReportTraceFlag.flag != 0 ? " " : ": "));
      break;
    case ControlDomain::Plant:
      show(" For plant control");
      show(" the following day types have been defined");
      break;
    case ControlDomain::Flow:
      show("  ");
      show(" For mass flow network control");
      show(" The following day types have been defined");
      break;
    case ControlDomain::Power:
      show("  ");
      show(" For electrical control");
      show(" The following day types have been defined");
      break;
    case ControlDomain::Global:
      show(" For global control");
      show(" The following day types have been defined");
      break;
    case ControlDomain::Optical:
      show(" For optical control");
      show(" The following day types have been defined");
      break;
    case ControlDomain::Cfc:
      show(" For CFC control");
      show(" the following day types have been defined");
      break;
  }
  show_tags();
}

// The line is read with LSTRIPC at full length, and line_ gets a cut copy for the messages. The
// domain's tag is taken off when the text starts with it, and a line without the tag is kept
// whole, so both forms of the file are accepted.
Outcome ControlFileReader::read_documentation(ControlLoopSet& set) {
  int st = 0;
  std::string doc;
  LSTRIPC(unit_, doc, kAnyCount, items_, 0, rules_->doc_description, st);
  if (st != 0) return read_failure();
  line_ = cut(doc, kStripcWidth);
  const std::string_view tag = control_section(rules_->domain).doc_tag;
  const std::string_view text = !tag.empty() && std::string_view(doc).starts_with(tag)
                                    ? std::string_view(doc).substr(tag.size())
                                    : std::string_view(doc);
  set.documentation = std::string(trim_right(cut(text, kControlDocWidth)));
  return Outcome::Done;
}

// rules_ has to be set first, since the routines called from here find their store through it. The
// loop count is stored before the loops are read: trace_count shows it and read_zone_links tests
// the links against it. Building sections end with the zone links, other domains with their last
// loop.
Outcome ControlFileReader::read_section(const SectionRules& rules) {
  rules_ = &rules;
  ControlLoopSet& set = control_loops(rules.domain);
  if (Outcome o = read_documentation(set); o != Outcome::Done) return o;
  int pos = 0;
  if (rules.domain == ControlDomain::Building) {
    if (!next(kAnyCount, "scope or no loops")) return read_failure();
    if (std::string_view(line_).starts_with("*scope")) {
      // Six characters, the length of "*scope", are skipped so that the getter takes the word
      // after it. The loop count then stands on the next line, which needs pos back at 0.
      pos = 6;
      std::string scope;
      int st = 0;
      EGETW(line_, pos, scope, kControlScopeWidth, "W", "scope", st);
      ZoneControlLinks.scope = scope;
      if (!next(1, rules.count_line)) return read_failure();
      pos = 0;
    } else {
      // line_ already holds the loop count here, so no further line is read and pos stays 0.
      ZoneControlLinks.scope = "HEATCOOL";
    }
  } else if (!next(rules.count_items, rules.count_line)) {
    return read_failure();
  }
  int count = 0;
  if (!get_int(pos, count, -1, kMaxControlLoops, "F", rules.count_getter)) return read_failure();
  set.loop_count = count;
  if (tracing()) trace_count(set);
  // Both 0 and -1 stop here, before a loop or the zone links are read. read() turns a stored -1
  // into 0 for the domains it lists.
  if (count < 1) return Outcome::Ended;
  for (int i = 1; i <= count; ++i) {
    // The last loop is marked because no loop header follows it, which changes how read_day_types
    // recognises missing building day types.
    if (Outcome o = read_loop(i, i == count); o != Outcome::Done) return o;
  }
  if (rules.domain == ControlDomain::Building) return read_zone_links();
  return Outcome::Done;
}

// A loop is named by the file only when has_header_ is set and the line has three items or more:
// tag, index and name. Otherwise it gets the domain's prefix and its number. A wrong tag is a
// section stop, not a read failure.
Outcome ControlFileReader::read_loop_header(int loop) {
  ControlLoopSet& set = control_loops(rules_->domain);
  if (!next(kAnyCount, rules_->header_description)) return read_failure();
  if (!starts_as(line_, rules_->header_tags)) {
    USRMSG(rules_->header_warning, " ", "W");
    return section_stop();
  }
  if (!has_header_ || items_ < 3) {
    set.loop_name[loop] = std::string(rules_->default_prefix) + fmt_I(loop, 2, 2);
    return Outcome::Done;
  }
  int pos = 0;
  int st = 0;
  std::string word;
  // The first two words are taken just to move pos past them. The index is not compared with loop:
  // the order in the file decides a loop's number. The name comes from what remains of the line.
  EGETW(line_, pos, word, kLoopNameWidth, "W", "*loop", st);
  EGETW(line_, pos, word, kLoopNameWidth, "W", "index", st);
  std::string name;
  EGETRM(line_, pos, name, kLoopNameWidth, "W", "loop name", st);
  set.loop_name[loop] = name;
  return Outcome::Done;
}

// Reads the rows that follow a plant sensor or actuator line whose fourth item is -1. Records are
// numbered through the file in the order they are met, sensors and actuators apart: the third
// plant sensor with -1 gets sensor record 3. read() sets both counts to 0 beforehand.
Outcome ControlFileReader::read_non_ideal(bool sensor) {
  NonIdealControlDataType& data = NonIdealControlData;
  int& count = sensor ? data.sensor_count : data.actuator_count;
  if (count >= kMaxNonIdealRecords) {
    return limit_failure(std::string("more non-ideal plant ") + (sensor ? "sensors" : "actuators") +
                         " than the " + std::to_string(kMaxNonIdealRecords) + " it can hold.");
  }
  ++count;
  const int rows = sensor ? kNonIdealSensorRows : kNonIdealActuatorRows;
  for (int r = 1; r <= rows; ++r) {
    if (!next(kNoCount, sensor ? "non-idl sen" : "non-idl act")) return read_failure();
    int pos = 0;
    for (int c = 1; c <= kNonIdealColumns; ++c) {
      float v = 0.0f;
      if (!get_real(pos, v, 0.0f, 0.0f, "-", "non-ideal sensor ")) return read_failure();
      (sensor ? data.sensor(count, r, c) : data.actuator(count, r, c)) = v;
    }
  }
  return Outcome::Done;
}

// Items are stored as they are taken and tested afterwards, so a refused loop leaves its values in
// the store. Most refusals end the reading, but some stop only the section, as a negative item 2
// or 3 of a plant sensor does.
Outcome ControlFileReader::read_sensor(int i) {
  const ControlDomain d = rules_->domain;
  ControlLoopSet& set = control_loops(d);
  if (!next(kAnyCount, "sensor")) return read_failure();
  static constexpr std::string_view kNames[] = {"sensor 1st", "sensor 2nd ", "sensor 3rd ",
                                                "sensor 4th ", "sensor 5th "};
  int pos = 0;
  auto take = [&](int k, int low, int high, std::string_view act) {
    int v = 0;
    if (!get_int(pos, v, low, high, act, kNames[k - 1])) return false;
    set.sensor(i, k) = v;
    return true;
  };
  switch (d) {
    case ControlDomain::Building:
    case ControlDomain::Cfc: {
      if (items_ >= 3) {
        for (int k = 1; k <= 3; ++k) {
          if (!take(k, 0, 0, "-")) return read_failure();
        }
        // Item 4 is taken from a line of exactly four items and set to 0 otherwise, so a
        // three-item line cannot keep a nested loop number from before.
        if (items_ == 4) {
          int v = 0;
          if (!get_int(pos, v, 0, 0, "-", d == ControlDomain::Cfc ? "sensor pnter" : "sensor 4th "))
            return read_failure();
          set.sensor(i, 4) = v;
        } else {
          set.sensor(i, 4) = 0;
        }
      }
      const int s1 = set.sensor(i, 1);
      // -7 is accepted for a building loop and refused for a CFC loop. -99, the construction
      // substitution loop, lies outside both ranges and is let through here and in the sign test
      // below.
      const int lowest = d == ControlDomain::Building ? -7 : -6;
      if ((s1 < lowest || s1 > kMaxControlLoops) && s1 != -99) {
        return offending_line(i, "Control sensor type out of range in");
      }
      // A nested loop number may carry a minus sign, so its size is tested. Whether that loop
      // exists cannot be told yet, as later loops are still to be read; read_zone_links tests that
      // for the building loops that zones use.
      if (std::abs(set.sensor(i, 4)) > kMaxControlLoops)
        return offending_line(i, "No of control functions out of range in");
      if ((set.sensor(i, 2) < 0 || set.sensor(i, 3) < 0) && s1 != -99) {
        return offending_line(i, "Inappropriate sensor definition in");
      }
      break;
    }
    case ControlDomain::Plant: {
      if (!take(1, -7, kMaxControlLoops, "F") || !take(2, 0, 0, "-") || !take(3, 0, 0, "-"))
        return read_failure();
      // Items 4 and 5 are optional: they are set to 0 first so that a line of three items gives
      // defined values.
      set.sensor(i, 4) = 0;
      set.sensor(i, 5) = 0;
      if (items_ >= 4 && !take(4, 0, 0, "-")) return read_failure();
      if (items_ >= 5 && !take(5, 0, 0, "-")) return read_failure();
      if (set.sensor(i, 2) < 0 || set.sensor(i, 3) < 0) {
        return item_error(" Plant sensor item 2, 3 or 4 < 0.", " Plant control loop", i);
      }
      // The non-ideal rows stand directly after this line, so they must be read before
      // read_actuator asks for the next one.
      if (set.sensor(i, 4) == -1) return read_non_ideal(true);
      break;
    }
    case ControlDomain::Flow:
    case ControlDomain::Global: {
      // Mass-flow loops give four sensor items, global loops three.
      for (int k = 1; k <= control_section(d).sensors; ++k) {
        if (!take(k, 0, 0, "-")) return read_failure();
      }
      if (set.sensor(i, 1) < -4) return offending_line(i, "Inappropriate sensor definition in");
      if (set.sensor(i, 2) < 0 || set.sensor(i, 3) < 0) {
        return item_error(" Mass f. control 2nd or 3rd item < 0.", " Flow control functions", i);
      }
      break;
    }
    case ControlDomain::Power: {
      if (!take(1, -9, 0, "F") || !take(2, 0, 0, "-") || !take(3, 0, 0, "-")) return read_failure();
      if (set.sensor(i, 2) < 0) {
        USRMSG(" Power ctl. sens. 2nd or 3rd item< 0.", " ", "W");
        return section_stop();
      }
      break;
    }
    case ControlDomain::Optical: {
      for (int k = 1; k <= 3; ++k) {
        if (!take(k, 0, 0, "-")) return read_failure();
      }
      const int s1 = set.sensor(i, 1);
      if ((s1 < -8 || s1 > kMaxControlLoops) && s1 != -98)
        return offending_line(i, "Control sensor type out of range in");
      break;
    }
  }
  return Outcome::Done;
}

// Works like read_sensor, item by item into the store. The third item goes to the getter without
// limits, so domains that restrict it do so after take_three. Building and CFC lines with fewer
// than three items are passed over without taking anything.
Outcome ControlFileReader::read_actuator(int i) {
  const ControlDomain d = rules_->domain;
  ControlLoopSet& set = control_loops(d);
  if (!next(kAnyCount, "actuator")) return read_failure();
  static constexpr std::string_view kNames[] = {"actuator 1st", "actuator 2nd", "actuator 3rd",
                                                "actuator 4th"};
  int pos = 0;
  auto take = [&](int k, int low, int high, std::string_view act) {
    int v = 0;
    if (!get_int(pos, v, low, high, act, kNames[k - 1])) return false;
    set.actuator(i, k) = v;
    return true;
  };
  auto take_three = [&](int low1, int high1, std::string_view act1, int low2, int high2,
                        std::string_view act2) {
    return take(1, low1, high1, act1) && take(2, low2, high2, act2) && take(3, 0, 0, "-");
  };
  const int a1_low = -3;
  switch (d) {
    case ControlDomain::Building:
      if (items_ >= 3) {
        if (!take_three(a1_low, kMaxControlLoops, "F", 0, kMaxControlLoops, "F"))
          return read_failure();
        if (set.actuator(i, 3) < 0 && set.sensor(i, 1) != -99) {
          return offending_line(i, "Control actuator type out of range in");
        }
      }
      break;
    case ControlDomain::Cfc:
      if (items_ >= 3) {
        if (!take_three(a1_low, kMaxControlLoops, "F", 0, kMaxControlLoops, "F"))
          return read_failure();
        const int a1 = set.actuator(i, 1), a2 = set.actuator(i, 2), a3 = set.actuator(i, 3);
        // Narrower than the getter's limits: a first item of -2 passes take_three and is refused
        // here. Item 2 may not be 0 either, although take_three accepts it.
        if (a1 < 0 || a1 > 9 || a2 < 1 || a2 > kMaxControlLoops || a3 < 0 || a3 > 7) {
          return offending_line(i, "Control actuator type out of range in");
        }
      }
      break;
    case ControlDomain::Plant:
      if (!take_three(-1, -1, "F", 0, 0, "-")) return read_failure();
      set.actuator(i, 4) = 0;
      if (items_ >= 4 && !take(4, 0, 0, "-")) return read_failure();
      if (set.actuator(i, 2) < 0 || set.actuator(i, 3) < 0) {
        return item_error(" Plant actuator item 2, 3 or 4 < 0.", " Plant control loop", i);
      }
      if (set.actuator(i, 4) == -1) return read_non_ideal(false);
      break;
    case ControlDomain::Flow: {
      if (!take_three(-4, -3, "F", 0, 0, "-")) return read_failure();
      const int a2 = set.actuator(i, 2);
      if (a2 < 0)
        return item_error(" Mass f. actuat. 2nd or 3rd item < 0.", " Flow control functions", i);
      if (a2 == 0) {
        edisp(TerminalChannels.output, "No type associated with flow control" + fmt_I(i, 3) +
                                           ". Check the file and correct.");
        return read_failure();
      }
      // A component that the flow network holds is checked for a type that
      // cannot be actuated; one beyond the network's components is not read.
      if (set.actuator(i, 1) == -4 && a2 <= FlowNetwork.component_count) {
        const int type = FlowNetwork.component_type[a2];
        // These messages are advice: status_ is untouched and the loop is kept.
        if (type == 220 || type == 230 || type == 240 || type == 250) {
          show("  ");
          show(" Component type " + fmt_I(type, 3) + " cannot be actuated.");
          show(" Actuate a connection instead.");
        }
      }
      break;
    }
    case ControlDomain::Power:
      if (!take_three(-9, kMaxControlLoops, "F", 0, 0, "-")) return read_failure();
      if (set.actuator(i, 2) < 0) {
        USRMSG(" Power ctl actuat. 2nd or 3rd item< 0.", " ", "W");
        return section_stop();
      }
      break;
    case ControlDomain::Global:
      if (!take_three(-4, kMaxControlLoops, "F", 0, 0, "-")) return read_failure();
      break;
    case ControlDomain::Optical: {
      if (!take_three(0, 0, "-", 0, kMaxControlLoops, "F")) return read_failure();
      optical_flag_[i] = 1;
      optical_zone_[i] = set.actuator(i, 2);
      const int a1 = set.actuator(i, 1);
      if ((a1 < -5 || a1 > 120) && a1 != -98)
        return offending_line(i, "Control actuator type out of range in");
      break;
    }
  }
  return Outcome::Done;
}

// Follows the order of the file: header, sensor, actuator, day-type count, day types and, for a
// mass-flow loop with actuator -4, the connection lines. Trace lines come right after the part
// they describe, so a failing file shows how far the reading got.
Outcome ControlFileReader::read_loop(int i, bool last) {
  if (rules_->domain == ControlDomain::Optical) {
    optical_flag_[i] = 0;
    optical_zone_[i] = 0;
  }
  if (Outcome o = read_loop_header(i); o != Outcome::Done) return o;
  if (Outcome o = read_sensor(i); o != Outcome::Done) return o;
  if (tracing()) trace_sensor(i);
  if (Outcome o = read_actuator(i); o != Outcome::Done) return o;
  if (tracing()) trace_actuator(i);
  ControlLoopSet& set = control_loops(rules_->domain);
  if (!next(rules_->day_count_items, "day types")) return read_failure();
  int pos = 0;
  int n = 0;
  if (!get_int(pos, n, 0, kMaxControlDayTypes, "F", rules_->day_count_getter))
    return read_failure();
  set.day_types[i] = n;
  if (tracing()) trace_day_types();
  if (Outcome o = read_day_types(i, last); o != Outcome::Done) return o;
  if (rules_->domain == ControlDomain::Flow && set.actuator(i, 1) == -4) return read_connections(i);
  return Outcome::Done;
}

// Fixed placeholders of building day types that the file does not give:
// valid all year, one free-floating period.
void ControlFileReader::building_placeholders(int i, int from, int to) {
  ControlLoopSet& set = BuildingControlLoops;
  for (int d = from; d <= to; ++d) set_all_year_period(set, i, d, 0, 2, {});
  placeholders_ = true;
}

// Mass-flow day types that the file does not give copy the day type before
// them; a loop that gives none gets one period of on/off control.
void ControlFileReader::flow_placeholders(int i, int from, int to) {
  ControlLoopSet& set = FlowControlLoops;
  // The order must be upwards, because a day type copies the one before it. If a file gives day
  // types 1 and 2 of 4, the third copies the second and the fourth copies the third. The first has
  // nothing before it and gets fixed data.
  for (int d = from; d <= to; ++d) {
    if (d == 1) {
      set_all_year_period(set, i, 1, 1, 0, {0.0f, 1.0f});
      continue;
    }
    set.validity(i, d, 1) = set.validity(i, d - 1, 1);
    set.validity(i, d, 2) = set.validity(i, d - 1, 2);
    set.period_count(i, d) = set.period_count(i, d - 1);
    for (int p = 1; p <= set.period_count(i, d); ++p) {
      set.start_hour(i, d, p) = set.start_hour(i, d - 1, p);
      set.controller_type(i, d, p) = set.controller_type(i, d - 1, p);
      set.law(i, d, p) = set.law(i, d - 1, p);
      for (int j = 1; j <= kLawDataSlots; ++j)
        set.law_data(i, d, p, j) = set.law_data(i, d - 1, p, j);
    }
  }
  // The connection lines of a component actuator follow its day types: a
  // loop cut short has none, and keeps none.
  if (set.actuator(i, 1) == -4) set.actuator(i, 3) = 0;
  placeholders_ = true;
}

Outcome ControlFileReader::read_day_types(int i, bool last) {
  const ControlDomain dom = rules_->domain;
  ControlLoopSet& set = control_loops(dom);
  // A stored 0 means that the loop follows the calendar: with 4 calendar day types, 4 blocks are
  // due, while the store keeps the 0. The loop below also stops at kMaxControlDayTypes, whatever
  // the calendar holds.
  const int blocks = set.day_types[i] == 0 ? CalendarDayTypes.count : set.day_types[i];
  for (int d = 1; d <= blocks && d <= kMaxControlDayTypes; ++d) {
    // Power loops read their validity line in read_power_day_type, so they must branch off before
    // the shared read below takes that line.
    if (dom == ControlDomain::Power) {
      if (Outcome o = read_power_day_type(i, d); o != Outcome::Done) return o;
      continue;
    }
    const bool read_ok = next(kAnyCount, "validity");
    if (dom == ControlDomain::Building) {
      if (!read_ok) return read_failure();
      // A loop that follows the calendar may stop short, and the next loop header then stands
      // where a validity line was due. With a day-type count other than 0 a header is not taken
      // that way.
      const bool header_next = is_loop_header(line_) && set.day_types[i] == 0;
      // After the last loop comes the line of zone links, not a header. A validity line has two
      // items, or three with the period count, so another number of items is taken for the links.
      const bool not_day_type = last && items_ != 2 && items_ != 3;
      if (header_next || not_day_type) {
        building_placeholders(i, d, std::min(blocks, kMaxControlDayTypes));
        // The line just read belongs to the next loop or to the zone links; stepping back lets the
        // routine for that part read it again.
        backspace_unit(unit_);
        return Outcome::Done;
      }
    } else if (dom == ControlDomain::Flow && (!read_ok || is_loop_header(line_))) {
      // For mass flow the missing day types may also show as the end of the file, in which case
      // there is no line to step back over.
      flow_placeholders(i, d, std::min(blocks, kMaxControlDayTypes));
      if (read_ok) backspace_unit(unit_);
      return Outcome::Done;
    } else if (!read_ok) {
      return read_failure();
    }
    if (Outcome o = read_day_type(i, d); o != Outcome::Done) return o;
    if (tracing() && dom != ControlDomain::Global) CTLPERRPT(fb_, static_cast<int>(dom), i, d);
  }
  return Outcome::Done;
}

// The first and last day of a day type, and its period count from the same
// line (when it holds three items and the domain allows it) or the next.
Outcome ControlFileReader::read_validity(int i, int d, bool count_on_line) {
  ControlLoopSet& set = control_loops(rules_->domain);
  int pos = 0;
  int first = 0, last = 0;
  if (!get_int(pos, first, 1, kDaysInYear, "F", "control activation start day number") ||
      !get_int(pos, last, 1, kDaysInYear, "F", "control activation end day number")) {
    return read_failure();
  }
  set.validity(i, d, 1) = first;
  set.validity(i, d, 2) = last;
  // The range cannot run over the new year: day 300 to day 60 is refused. Equal days are accepted
  // and give a range of one day.
  if (last < first) return warned_offending_line(i, " Start & End dates reversed.");
  // With the count on the same line pos simply goes on: "1 365 2" gives days 1 to 365 and 2
  // periods. Otherwise a new line is read and pos starts again.
  if (!count_on_line) {
    if (!next(rules_->periods_items, "periods")) return read_failure();
    pos = 0;
  }
  int periods = 0;
  if (!get_int(pos, periods, 1, kMaxControlPeriods, "F", rules_->periods_getter))
    return read_failure();
  set.period_count(i, d) = periods;
  return Outcome::Done;
}

// Depends on line_ and items_ still holding the validity line that read_day_types read.
// read_validity stores the days and the period count, which are then taken back from the store to
// run through the periods.
Outcome ControlFileReader::read_day_type(int i, int d) {
  ControlLoopSet& set = control_loops(rules_->domain);
  if (Outcome o = read_validity(i, d, items_ == 3); o != Outcome::Done) return o;
  const int first = set.validity(i, d, 1), last = set.validity(i, d, 2),
            periods = set.period_count(i, d);
  if (rules_->domain == ControlDomain::Flow && trace_ >= 2) {
    std::string range, with_times, period;
    int ier = 0;
    EPERSTR(SimulationOptions.year, first, 1, last, 24, 1, 2, 0, range, with_times, period, ier);
    show(" ");
    show(" Day type " + pad(CalendarNames.tag[d], kDayTypeTagWidth) + " is valid " +
         columns(period, 9, period.size()) + " with " + fmt_I(periods, 2) + " periods.");
  }
  for (int p = 1; p <= periods; ++p) {
    if (Outcome o = read_period(i, d, p); o != Outcome::Done) return o;
  }
  return Outcome::Done;
}

Outcome ControlFileReader::read_power_day_type(int i, int d) {
  // Power loops always give the period count on a line of its own.
  if (!next(kNoCount, "validity")) return read_failure();
  if (Outcome o = read_validity(i, d, false); o != Outcome::Done) return o;
  for (int p = 1; p <= PowerControlLoops.period_count(i, d); ++p) {
    if (Outcome o = read_period(i, d, p); o != Outcome::Done) return o;
  }
  if (tracing()) CTLPERRPT(fb_, static_cast<int>(ControlDomain::Power), i, d);
  return Outcome::Done;
}

Outcome ControlFileReader::read_period(int i, int d, int p) {
  const ControlDomain dom = rules_->domain;
  ControlLoopSet& set = control_loops(dom);
  if (!next(dom == ControlDomain::Power ? kNoCount : kAnyCount, "control")) return read_failure();
  int pos = 0;
  int type = 0, law = 0;
  float start = 0.0f;
  if (!get_int(pos, type, rules_->type_low, rules_->type_high, rules_->type_act,
               "controller type (1st item)") ||
      !get_int(pos, law, rules_->law_low, rules_->law_high, rules_->type_act,
               "control law (2nd item)") ||
      !get_real(pos, start, 0.0f, 24.0f, "F", "activation time")) {
    return read_failure();
  }
  set.controller_type(i, d, p) = type;
  set.law(i, d, p) = law;
  set.start_hour(i, d, p) = start;
  // The day must be covered from midnight, so period 1 has to start within 0.001 of hour 0. Later
  // ones must start strictly after the one before: 0, 7, 18 is accepted, 0, 7, 7 is not.
  if (p == 1) {
    bool at_zero = false;
    CLOSETO(start, 0.0f, 0.001f, at_zero);
    if (!at_zero) return warned_offending_line(i, " 1st period must begin @ 0!");
  } else if (start <= set.start_hour(i, d, p - 1)) {
    return warned_offending_line(i, " periods out of order");
  }
  if (dom == ControlDomain::Power && tracing()) {
    std::string text;
    CTLITEMTX(static_cast<int>(dom), i, d, p, 'T', text);
    show(" ");
    show(" Controller type for loop " + fmt_I(i, 2) + " is " + text);
  }
  // Four items mean that the number of data items stands on this line, and pos has already reached
  // it. Power loops are left out because their lines are read without an item count.
  return read_data(i, d, p, pos, dom != ControlDomain::Power && items_ == 4);
}

// Slot 1 of law_data holds the number of items and item k goes to slot k + 1: three items of 2, 20
// and 24 fill slots 1 to 4 with 3, 2, 20, 24. The values are read from the file, not from line_,
// so they begin on a new line after the count.
Outcome ControlFileReader::read_data(int i, int d, int p, int& pos, bool count_on_line) {
  ControlLoopSet& set = control_loops(rules_->domain);
  if (!count_on_line) {
    const int expected = rules_->domain == ControlDomain::Flow ||
                                 rules_->domain == ControlDomain::Plant ||
                                 rules_->domain == ControlDomain::Power
                             ? kNoCount
                             : kAnyCount;
    if (!next(expected, rules_->data_line)) return read_failure();
    pos = 0;
  }
  float count = 0.0f;
  if (!get_real(pos, count, 0.0f, static_cast<float>(rules_->data_max), "F",
                count_on_line ? rules_->data_getter4 : rules_->data_getter)) {
    return read_failure();
  }
  // The getter's limit comes from the table and is 40 or 41; this test holds the count to
  // kMaxLawItems whatever the table says.
  if (count > static_cast<float>(kMaxLawItems)) return read_failure();
  set.law_data(i, d, p, 1) = count;
  const int n = static_cast<int>(count);
  if (n < 1) return Outcome::Done;
  std::vector<float> values(static_cast<std::size_t>(n));
  int st = 0;
  EGETWRA(unit_, values, n, 0.0f, 0.0f, "-", rules_->items_description, st);
  if (st != 0) return read_failure();
  for (int k = 1; k <= n; ++k)
    set.law_data(i, d, p, k + 1) = values[static_cast<std::size_t>(k - 1)];
  // For this law one of the data items is itself a count, that of the auxiliary sensors, so it is
  // tested as soon as the data are in. The half allows for a count held as a real number, and the
  // negated less-than also refuses a NaN, which a plain greater-than would let pass.
  if (rules_->domain == ControlDomain::Building && set.law(i, d, p) == kMultiSensorLaw &&
      n >= kMultiSensorCountItem &&
      !(values[kMultiSensorCountItem - 1] < kMaxMultiSensors + 0.5f)) {
    return limit_failure("zone control" + fmt_I(i, 3) + " day type" + fmt_I(d, 3) + " period" +
                         fmt_I(p, 3) + " counts more auxiliary sensors (item " +
                         std::to_string(kMultiSensorCountItem) + ") than the " +
                         std::to_string(kMaxMultiSensors) + " a period holds.");
  }
  return Outcome::Done;
}

// For a loop with actuator -4, item 3 is the number of connection lines that follow its day types.
// A line names the +ve node, the -ve node, the component and up to kMaxSupplementaryNodes further
// nodes. The names are turned into numbers through the flow network, which must therefore be
// loaded before. A count of 0 reads nothing.
Outcome ControlFileReader::read_connections(int i) {
  const int count = FlowControlLoops.actuator(i, 3);
  if (count > kMaxLoopConnections) {
    return limit_failure("flow control" + fmt_I(i, 3) + " lists more connections than the " +
                         std::to_string(kMaxLoopConnections) + " a loop can hold.");
  }
  int resolved = 0;
  for (int k = 1; k <= count; ++k) {
    if (!next(kAnyCount, "connection data")) return read_failure();
    const int extra = items_ - 3;
    if (extra > kMaxSupplementaryNodes) {
      return limit_failure("flow control" + fmt_I(i, 3) + " names more than " +
                           std::to_string(kMaxSupplementaryNodes) +
                           " supplementary nodes on a connection line.");
    }
    std::string last_word;
    // Captures by reference, so it reports the last word taken at the moment it is called. The
    // number shown is that of the last connection found, which is 0 until there is one.
    auto connection_error = [&]() {
      edisp(TerminalChannels.output,
            "Error reading connection" + fmt_I(resolved, 3) + " from " + cut(trim(last_word), 20));
      edisp(fb_, trim_right(line_));
      close();
      status_ = 1;
      return Outcome::ReadFailure;
    };
    int pos = 0;
    int st = 0;
    std::string plus, minus, component;
    EGETW(line_, pos, plus, kStripcWidth, "W", "+ve node", st);
    last_word = plus;
    int node = 0;
    MFNODIDX(cut(plus, kNameWidth), node, 1, "+ve node");
    if (node == 0) return connection_error();
    EGETW(line_, pos, minus, kStripcWidth, "W", "-ve node", st);
    last_word = minus;
    MFNODIDX(cut(minus, kNameWidth), node, 1, "-ve node");
    if (node == 0) return connection_error();
    EGETW(line_, pos, component, kStripcWidth, "W", "Component name", st);
    last_word = component;
    int comp = 0;
    MFCMPIDX(cut(component, kNameWidth), comp, 1, "Component name");
    if (comp == 0) return connection_error();
    int c = 0;
    // The connection is looked up by both nodes and the component together, so the two ends and
    // the component must belong to one and the same connection.
    MFCNNIDX(cut(plus, kNameWidth), cut(minus, kNameWidth), cut(component, kNameWidth), c, 1,
             "assoc ctl conn");
    if (c == 0) return connection_error();
    resolved = c;
    FlowControlLinks.connection(i, k) = c;
    FlowControlLinks.supplementary_nodes[i] = std::max(extra, 0);
    if (extra <= 0) {
      FlowNetwork.connection_extra_node1[c] = 0;
      continue;
    }
    for (int j = 1; j <= extra; ++j) {
      std::string word;
      EGETW(line_, pos, word, kStripcWidth, "W", "suppl node", st);
      last_word = word;
      MFNODIDX(cut(word, kNameWidth), node, 1, "supl node");
      if (node == 0) return connection_error();
      (j == 1 ? FlowNetwork.connection_extra_node1[c] : FlowNetwork.connection_extra_node2[c]) =
          node;
    }
  }
  return Outcome::Done;
}

// Comes last in the building section, because the links can be tested only against loops already
// read. There must be one number for each zone, and 0 leaves the zone without control. A link that
// names no loop stops the section; a list that cannot be read ends the reading.
Outcome ControlFileReader::read_zone_links() {
  const int zones = ModelSize.zones;
  if (zones < 1) return Outcome::Done;
  std::vector<int> links(static_cast<std::size_t>(zones));
  int st = 0;
  EGETWIA(unit_, links, zones, 0, 0, "-", "assoc z list", st);
  if (st != 0) {
    edisp(TerminalChannels.output,
          "Warning reading zone - control loop links! Number of zones & control links differ.");
    status_ = 1;
    close();
    return Outcome::ReadFailure;
  }
  const ControlLoopSet& set = BuildingControlLoops;
  for (int z = 1; z <= zones; ++z) {
    const int link = links[static_cast<std::size_t>(z - 1)];
    // The link is stored with its sign; the tests below use its size, so -2 and 2 both mean loop
    // 2.
    ZoneControlLinks.zone_link[z] = link;
    if (link == 0) continue;
    const int m = std::abs(link);
    if (m > set.loop_count) {
      USRMSG(" An undefined control was referenced. This may",
             " be a read error, please check carefully.", "W");
      return section_stop();
    }
    // A substitution loop may be reached only through another loop, not from a zone. The second
    // part catches a nested number that names no loop: with 3 loops, a fourth item of 5 is
    // refused.
    if (set.sensor(m, 1) == -99 || std::abs(set.sensor(m, 4)) > set.loop_count) {
      show(" A construction substitution control function ");
      show(" cannot be directly allocated to a zone.");
      show(" Instead it must be referenced from another ");
      show(" control function.  This is a fatal error. ");
      return section_stop();
    }
    if (tracing()) {
      show_trace_line(" zone (" + fmt_I(z, 2) + ") " + pad(ZoneNames.name[z], kNameWidth) +
                      " << control " + fmt_I(link, 2));
    }
  }
  return Outcome::Done;
}

// Ties every transparent surface whose type is under optical control to the
// optical loop that acts on its zone.
void ControlFileReader::tie_surfaces() {
  // Runs while the control file is closed, because the zone's construction files are read through
  // the same unit. read() opens the control file again afterwards.
  const int terminal = TerminalChannels.output;
  for (int l = 1; l <= OpticalControlLoops.loop_count; ++l) {
    if (optical_flag_[l] == 0) continue;
    const int z = optical_zone_[l];
    // A loop that names no zone of the model has no surfaces to tie.
    if (z < 1 || z > ModelSize.zones) continue;
    // The construction readings keep their own status: their failures are
    // theirs to report and never hide or clear the reader's.
    int tie_status = 0;
    bool exists = false;
    FEXISTS(ZoneFileNames.constructions[z], exists);
    if (exists) ECONST(ZoneFileNames.constructions[z], unit_, z, 0, terminal, tie_status);
    // The transparent data are read only if the constructions were read without a fault or their
    // file does not exist, since tie_status stays 0 then.
    if (ZoneFileFlags.flags(z, kZoneFlagTransparent) == 1 && tie_status == 0) {
      TMCREAD(0, terminal, unit_, ZoneFileNames.transparent[z], z, tie_status);
    }
    std::string text = ff("z") + ff(z) + ff(" loop") + ff(l);
    for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
      const int t = ZoneTmcData.index(z, s);
      // The index is tested against its bounds before it is used to look up the flag. When two
      // optical loops act on one zone, the later loop overwrites the earlier.
      if (t > 0 && t <= kMaxTmcTypes && ZoneTmcFlags.flag(z, t) != 0)
        SurfaceOpticalControlLoop.loop(z, s) = l;
      text += ff(SurfaceOpticalControlLoop.loop(z, s));
    }
    write_line(kOutputUnit, text);
  }
}

// At most one building period may use a time-step law (15 or 16).
void ControlFileReader::check_time_step_laws() {
  // A second use ends the whole program instead of returning a status. Uses are counted by period:
  // law 15 in two periods of one day type already counts as two.
  const ControlLoopSet& b = BuildingControlLoops;
  int found = 0;
  for (int i = 1; i <= b.loop_count; ++i) {
    const int n = b.day_types[i];
    if (n < 0) continue;
    const int days = n == 0 ? CalendarDayTypes.count : n;
    for (int d = 1; d <= days && d <= kMaxControlDayTypes; ++d) {
      for (int p = 1; p <= b.period_count(i, d); ++p) {
        if (b.law(i, d, p) != 15 && b.law(i, d, p) != 16) continue;
        if (++found < 2) continue;
        const int terminal = TerminalChannels.output;
        edisp(terminal, " ");
        edisp(terminal, "TSCDTA: Fatal error - time rewind");
        edisp(terminal, "control specified more than once in");
        edisp(terminal, "System Control file!");
        close_unit(TerminalChannels.log);
        pausesec(3);
        EMPAGE101();
        stop_program(kFailureStatus);
      }
    }
  }
}

// Works in stages: open and clear, notes, sections, then the closing steps. Failures that have
// closed the file return at once; a section stop still goes through tie_surfaces, the fuzzy data
// and the law test before status_ is looked at. ControlReadState.incomplete is set to 1 on a
// failed reading, and this class does not set it back to 0.
void ControlFileReader::read() {
  status_ = 0;
  placeholders_ = false;
  has_header_ = false;
  std::string name = ModelControlFile.file;
  if (name.starts_with("UNKNOWN")) return;
  int open_status = 0;
  OPENSEQ(unit_, name, 1, open_status);
  if (open_status < 0) {
    edisp(fb_,
          "Control file " + std::string(trim(ModelControlFile.file)) + " could not be opened.");
    status_ = open_status;
    ControlReadState.incomplete = 1;
    return;
  }
  CurrentFileName.name = std::string(ModelControlFile.file);
  // The clearing comes after the opening. A file that cannot be opened has returned above, so the
  // control loops read earlier stay in place then.
  CTLCLEAR();
  NonIdealControlData.sensor_count = 0;
  NonIdealControlData.actuator_count = 0;
  FuzzyControlData.set_read.fill(0);

  // Header and overall documentation.
  std::string first;
  int st = 0;
  LSTRIPC(unit_, first, kAnyCount, items_, 0, "*Control or notes", st);
  line_ = cut(first, kStripcWidth);
  if (st != 0) {
    read_failure();
    ControlReadState.incomplete = 1;
    return;
  }
  // With a "*Control" line the notes are on the line after it; without one the first line is
  // already the notes.
  if (first.starts_with("*Control") || first.starts_with("*CONTROL")) {
    has_header_ = true;
    LSTRIPC(unit_, first, kAnyCount, items_, 0, "control notes", st);
    line_ = cut(first, kStripcWidth);
    if (st != 0) {
      read_failure();
      ControlReadState.incomplete = 1;
      return;
    }
  }
  const std::string_view notes =
      first.starts_with("*cdoc ") ? std::string_view(first).substr(6) : std::string_view(first);
  ModelControlFile.notes = std::string(trim_right(cut(notes, kControlDocWidth)));

  Outcome outcome = Outcome::Done;
  bool fuzzy_met = false;
  // No section is read then, but the closing steps still run, so the fuzzy data are looked for and
  // status_ stays 0 unless one of those steps fails.
  if (ModelControlFile.notes.starts_with("NONE") || ModelControlFile.notes.starts_with("none")) {
    show(" ");
    show(" The current control file has used the descriptor [none].");
    show(" This is a protected character string meaning no control.");
    show(" Please change this descriptor or specify another control file.");
  } else {
    // Section dispatch.
    while (true) {
      int st_line = 0;
      // STRIPC is called directly, not through next, because its status 2, the end of the file, is
      // the normal end here and no failure.
      STRIPC(unit_, line_, kAnyCount, items_, 0, "control name", st_line);
      if (st_line == 2) break;  // the end of the file closes the sections
      if (st_line != 0) {
        read_failure();
        ControlReadState.incomplete = 1;
        return;
      }
      const SectionHeader* header = section_header(line_);
      if (header == nullptr) {
        show("Control file " + std::string(trim(ModelControlFile.file)) +
             " unexpected end of file sensed.");
        show(trim_right(line_));
        close();
        status_ = 1;
        ControlReadState.incomplete = 1;
        return;
      }
      if (header->rules == nullptr) {
        // The fuzzy data are not read at this point: FZDATA reads them after the file has been
        // opened again. Their presence is noted because it rules out a rewrite below.
        fuzzy_met = true;
        break;
      }
      outcome = read_section(*header->rules);
      if (outcome == Outcome::ReadFailure) {
        ControlReadState.incomplete = 1;
        return;
      }
      // Ended and SectionStop both leave the loop here; status_ tells them apart later, 0 for the
      // first and 1 for the second.
      if (outcome != Outcome::Done) break;
      const bool all = BuildingControlLoops.loop_count != 0 && PlantControlLoops.loop_count != 0 &&
                       FlowControlLoops.loop_count != 0 && GlobalControlLoops.loop_count != 0 &&
                       OpticalControlLoops.loop_count != 0 && CfcControlLoops.loop_count != 0;
      if (all) break;
    }
    // A section of -1 loops holds none.
    for (ControlDomain d : {ControlDomain::Building, ControlDomain::Plant, ControlDomain::Flow,
                            ControlDomain::Global, ControlDomain::Optical, ControlDomain::Cfc}) {
      if (control_loops(d).loop_count == -1) control_loops(d).loop_count = 0;
    }
  }

  // Closing steps.
  close();
  // Must stand between the closing and the second opening, as it needs the unit for the zone
  // files.
  tie_surfaces();
  int reopen = 0;
  std::string again = ModelControlFile.file;
  OPENSEQ(unit_, again, 1, reopen);
  if (reopen < 0) {
    status_ = 1;
    ControlReadState.incomplete = 1;
    return;
  }
  int fuzzy_status = 0;
  FZDATA(unit_, fuzzy_status);
  if (fuzzy_status == 1) {
    edisp(TerminalChannels.output, "Error reading fuzzy data.");
    show(trim_right(line_));
    close();
    status_ = 1;
    ControlReadState.incomplete = 1;
    return;
  }
  check_time_step_laws();
  close();
  // A section stop has come through the closing steps to here with status 1. Returning now keeps a
  // partly read model from being written over the file.
  if (status_ != 0) {
    ControlReadState.incomplete = 1;
    return;
  }
  // Follow-calendar loops that lacked day types: the file is written again
  // with them (after the fuzzy-logic data, which the writer keeps). A file
  // whose sections stopped at its fuzzy-logic data may hold sections after
  // them that were not read, and is left as it is.
  if (placeholders_ && !fuzzy_met) {
    edisp(TerminalChannels.output, " ");
    edisp(TerminalChannels.output, "Added placeholder day types to zone or flow controls.");
    int write_status = 0;
    CTLWRT(unit_, write_status);
    // The reading itself has succeeded, so a failed write shows in status_ alone and
    // ControlReadState.incomplete is left as it was.
    if (write_status != 0) status_ = 1;
  }
}

}  // namespace

// A fresh reader serves one call, so nothing but the stores carries over to the next. A trace of 1
// shows what is read, and 2 adds a line on mass-flow day types. status comes back as 0 on success,
// 1 on a failure, or the negative status of a first opening that failed.
void EZCTLR(int unit, int trace, int feedback, int& status) {
  ControlFileReader(unit, trace, feedback, status).read();
}

}  // namespace halv
