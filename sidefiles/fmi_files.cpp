/*
 * Reads and writes the FMI specification file, reads the agent and gremlin files, and prints a
 * listing of one FMU. FMI_RD takes the file line by line through an FmiReading and puts the values
 * straight into FmiSpecification; FMI_WT writes the same tags in the same order, so a change to
 * one needs the matching change in the other. Inputs and outputs share their code through
 * ListKind, and agents and gremlins share theirs through AgentKind. ModelSize.zones must be set
 * before reading, because zone numbers are checked against it.
 */
#include "sidefiles/fmi_files.h"

#include <algorithm>
#include <string>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/fmi_configuration.h"

namespace halv {

namespace {

// The two failure statuses of FMI_RD: 3 when a line or value cannot be read, 4 when it can be read
// but is not what the format asks for.
constexpr int kReadFailure = 3;
constexpr int kUnexpected = 4;
constexpr int kFoundWidth = 50;  // words read for a check, and quoted when wrong
// The limit on an FMU file name in the specification. FMI_WT tests stored names against the same
// width, so that it does not write a name that read_fmu could not take back.
constexpr int kFmuFileWordWidth = 50;

int out() { return TerminalChannels.output; }

// One reading of an FMI specification. Every step returns false after a
// failure has been reported; the status is then in `status`.
class FmiReading {
 public:
  // The object keeps one current line and a position in it. A call of tag_line loads the line and
  // moves past the tag; integer, real, word and text_after_tag then work from that position, so
  // they make sense only after a tag_line that returned true.
  explicit FmiReading(int unit) : unit_(unit) {}
  int status = 0;

  // Reads a tag line labelled label and checks its tag word: at its start
  // (whole: the whole word). whole_line: the whole line is quoted when the
  // tag is wrong. counted: the line must hold the tag and one value.
  bool tag_line(const std::string& label, std::string_view tag, bool whole = false,
                bool whole_line = false, bool counted = true) {
    int items = 0;
    int st = 0;
    STRIPC(unit_, line_, counted ? 99 : 0, items, 0, label, st);
    // A counted line with a wrong number of items is a read failure even when the reading itself
    // went well: "*Inputs 3" has two items and passes, while "*Inputs" alone has one and gives
    // status 3.
    if (st != 0 || (counted && items != 2)) return read_failure();
    pos_ = 0;
    std::string word;
    EGETW(line_, pos_, word, kFoundWidth, "F", label + " tag", st);
    if (st != 0) return read_failure();
    // By default a prefix is enough, so "*Zones" would pass for "*Zone". With whole set, the word
    // must equal the tag.
    const bool matches = whole ? word == tag : word.starts_with(tag);
    if (matches) return true;
    return unexpected("\"" + std::string(tag) + "\"",
                      whole_line ? std::string(trim_right(line_)) : word);
  }
  bool integer(int& value, int minimum, int maximum, std::string_view act,
               const std::string& label) {
    int st = 0;
    // The getter works directly on the caller's variable. Callers that must not disturb a stored
    // value on failure pass a local and copy it afterwards, as FMI_RD does with the FMU count.
    EGETWI(line_, pos_, value, minimum, maximum, act, label, st);
    // read_failure returns false, so this reports the error and yields the result in one
    // expression.
    return st == 0 || read_failure();
  }
  bool real(float& value, std::string_view act, const std::string& label) {
    int st = 0;
    EGETWR(line_, pos_, value, 0.0f, 0.0f, act, label, st);
    return st == 0 || read_failure();
  }
  bool word(std::string& value, int width, const std::string& label) {
    int st = 0;
    EGETW(line_, pos_, value, width, "F", label, st);
    return st == 0 || read_failure();
  }
  // The text that follows the tag word, from the separator after it.
  std::string text_after_tag(std::size_t count) const {
    // Steps back one character to include the separator, but not below 0. A start at or past the
    // end of the line gives an empty string, where substr could throw.
    const std::size_t from = static_cast<std::size_t>(std::max(pos_ - 1, 0));
    return from < line_.size() ? line_.substr(from, count) : "";
  }
  bool unexpected(const std::string& expected, const std::string& found) {
    // Sets the status and returns false, so that a caller can report and leave with a single
    // return statement.
    status = kUnexpected;
    edisp(out(), "FMI_RD: Unexpected file content; expecting " + std::string(trim(expected)) +
                     ", got " + std::string(trim(found)) + ".");
    return false;
  }

 private:
  bool read_failure() {
    status = kReadFailure;
    edisp(out(), "FMI_RD: Read error in FMI spec file.");
    return false;
  }
  int unit_;
  std::string line_;
  int pos_ = 0;
};

// A name of at most 30 characters from a tag line.
bool short_name(FmiReading& r, const std::string& label, std::string_view tag, std::string& name) {
  if (!r.tag_line(label, tag)) return false;
  std::string word;
  // Reads up to 50 characters although only 30 are allowed, so that a name that is too long is
  // seen as such and can be quoted in the message. A name of 30 characters passes and one of 31 is
  // refused.
  if (!r.word(word, kFoundWidth, label + " value")) return false;
  if (word.size() > static_cast<std::size_t>(kFmuNameWidth)) {
    return r.unexpected("string <31 chars", word);
  }
  // Assigned only once the length has been accepted; on failure the caller's name stays as it was.
  name = word;
  return true;
}

// The lists of an FMU: what tells the inputs and outputs apart.
struct ListKind {
  const char* word;  // "input" or "output"
  const char* count_tag;
  const char* invalid_variable;
  int variables;
  // Exactly one of the two pointers is set in kInputs and kOutputs. They are separate because the
  // tables differ in length and so in type. A non-null outputs also serves as the test for an
  // output list in write_list and list_block.
  const Array1<FmuVariable, kFmuOutputVariables>* outputs;
  const Array1<FmuVariable, kFmuInputVariables>* inputs;

  // Gives null for an index outside the table, including 0 for unset, and callers then skip the
  // supplementary data. Index 7 is Occupancy in the output list but null in the input list, which
  // ends at 6.
  const FmuVariable* variable(int index) const {
    if (index < 1 || index > variables) return nullptr;
    return outputs != nullptr ? &(*outputs)[index] : &(*inputs)[index];
  }
};

const ListKind kInputs{
    "input", "*Inputs",         " Invalid Halvetra input variable index ", kFmuInputVariables,
    nullptr, &FmuInputVariables};
const ListKind kOutputs{"output",
                        "*Outputs",
                        " Invalid Halvetra output variable index ",
                        kFmuOutputVariables,
                        &FmuOutputVariables,
                        nullptr};

// Reads one coupling in the fixed order zone, variable, supplementary data, instance, FMU
// variable. The variable has to come before the data because it decides how many *Data lines
// follow: output 3, Windows_open, needs one, while output 1, Control_on, goes straight on to
// *Instance.
bool read_entry(FmiReading& r, const ListKind& kind, FmuCouplingList& list, int fmu, int entry) {
  const std::string stem = std::string("FMU ") + kind.word + " ";
  // Starts with the closing quote of the index that the messages below put in front of it.
  const std::string where =
      "\" for FMU " + fmt_I(fmu, 1) + " " + kind.word + " " + fmt_I(entry, 2) + ".";
  if (!r.tag_line(stem + "zone", "*Zone")) return false;
  if (!r.integer(list.zone[entry], 0, 0, "-", stem + "zone value")) return false;
  const int zone = list.zone[entry];
  // A zone outside 0 to the number of zones is reported, but the reading goes on and the number
  // stays in the list. The writer and the listing then show its name as UNKNOWN.
  if (zone < 0 || zone > ModelSize.zones) {
    edisp(out(), " Invalid zone index \"" + fmt_I(zone, 2) + where);
  }
  if (!r.tag_line(stem + "HALVvar", "*HALVvar")) return false;
  if (!r.integer(list.variable[entry], 0, kind.variables, "F", stem + "HALVvar value")) {
    return false;
  }
  const int variable = list.variable[entry];
  // Index 0 lies within the range accepted above, so it is reported here without ending the
  // reading. It has no table row, and therefore no *Data lines are expected for it.
  if (variable == 0) edisp(out(), kind.invalid_variable + std::string("\"") + fmt_I(0, 2) + where);
  const FmuVariable* v = kind.variable(variable);
  // The second limit is the width of the supplementary array, which holds two values for an entry.
  for (int k = 1; v != nullptr && k <= std::min(v->supplementary, kFmuSupplementary); ++k) {
    if (!r.tag_line(stem + "sup. data", "*Data", true)) return false;
    if (!r.real(list.supplementary(entry, k), "-", stem + "sup. data value")) return false;
  }
  // The operands run from left to right, which is the order of the lines in the file; a failed
  // instance name stops before the next line is read.
  return short_name(r, stem + "instance", "*Instance", list.instance[entry]) &&
         short_name(r, stem + "FMUvar", "*FMUvar", list.fmu_variable[entry]);
}

bool read_list(FmiReading& r, const ListKind& kind, FmuCouplingList& list, int fmu) {
  const std::string label = std::string("FMU ") + kind.word + "s";
  if (!r.tag_line(label, kind.count_tag)) return false;
  // The upper limit is the size of the list's arrays, which keeps the entry index of the loop
  // below within them.
  if (!r.integer(list.count, 0, kMaxFmuCouplings, "F", label + " value")) return false;
  for (int e = 1; e <= list.count; ++e) {
    if (!read_entry(r, kind, list, fmu, e)) return false;
  }
  return true;
}

bool read_fmu(FmiReading& r, int fmu) {
  FmuData& f = FmiSpecification.fmu[fmu];
  std::string name;
  if (!r.tag_line("FMU file", "*FileName")) return false;
  if (!r.word(name, kFmuFileWordWidth, "FMU file value")) return false;
  // The full path is built from a copy and serves only the message below; the name as it stands in
  // the file is what gets tested and stored.
  std::string named = name;
  std::string path;
  int ier = 0;
  addpath(named, path, ier);
  bool exists = false;
  FEXISTS(name, exists);
  // A missing FMU file is reported but is no failure: the name is stored and the rest of the
  // specification is still read.
  if (!exists) {
    edisp(out(), " File " + std::string(trim(path)) + " not found for FMU " + fmt_I(fmu, 1) + ".");
  }
  f.file = name;
  // The item count is not checked on this line, because a description is free text and may have
  // many words or none.
  if (!r.tag_line("FMU desc", "*Description", false, false, false)) return false;
  f.description = cut(trim(r.text_after_tag(36)), kFmuNameWidth);
  if (!r.tag_line("FMU timeout", "*Timeout")) return false;
  // Read into a local, so that a negative value is refused without replacing the stored timeout.
  float timeout = f.timeout;
  if (!r.real(timeout, "-", "FMU timeout value")) return false;
  if (timeout < 0.0f) return r.unexpected("real >0.0", fmt_F(timeout, 6, 1));
  f.timeout = timeout;
  if (!r.tag_line("FMU logging", "*Logging")) return false;
  if (!r.integer(f.logging, 0, 1, "F", "FMU logging value")) return false;
  // The input list must come first in the file; the outputs are not tried when the inputs fail.
  return read_list(r, kInputs, f.inputs, fmu) && read_list(r, kOutputs, f.outputs, fmu);
}

// ---------------------------------------------------------------------------
// Writing.

std::string zone_comment(int zone) {
  if (zone == 0) return "ambient environment";
  // Tests against the model's zone count and the fixed maximum, so that a zone number from the
  // file cannot index outside the name table.
  if (zone >= 1 && zone <= std::min(ModelSize.zones, kMaxZones)) {
    return std::string(trim_right(ZoneNames.name[zone]));
  }
  return "UNKNOWN";
}

std::string variable_name(const ListKind& kind, int index) {
  const FmuVariable* v = kind.variable(index);
  return v != nullptr ? v->name : "UNKNOWN";
}

// Remembers the first failed write and ignores what comes after it. The writing code can therefore
// put all its lines without checking them one by one and ask ok() once at the end.
class FmiLines {
 public:
  explicit FmiLines(int unit) : unit_(unit) {}
  bool ok() const { return ok_; }
  void put(std::string_view line) {
    if (ok_ && write_line(unit_, line) != 0) ok_ = false;
  }
  void flush() {
    // Brings out an error that shows only when buffered text is written, while there is still time
    // to keep the earlier file.
    if (ok_ && flush_unit(unit_) != 0) ok_ = false;
  }

 private:
  int unit_;
  bool ok_ = true;
};

// The names of a list that its reader could not take back whole: an
// instance or FMU variable name longer than 30 characters. False after the
// report naming the first of them.
bool names_read_back(const ListKind& kind, const FmuCouplingList& list, int fmu) {
  // The same clamp as in write_list, so the names tested are those of the entries that would be
  // written.
  const int count = std::clamp(list.count, 0, kMaxFmuCouplings);
  for (int e = 1; e <= count; ++e) {
    const std::string entry =
        std::string(" of FMU ") + std::to_string(fmu) + " " + kind.word + " " + std::to_string(e);
    if (report_long_name("The instance name" + entry, list.instance[e], kFmuNameWidth) ||
        report_long_name("The FMU variable name" + entry, list.fmu_variable[e], kFmuNameWidth)) {
      return false;
    }
  }
  return true;
}

// Writes a list in the order in which read_entry takes it back. The count is clamped to 0 to 110
// first, so that the number on the count line agrees with the number of entries below it.
void write_list(FmiLines& out, const ListKind& kind, const FmuCouplingList& list) {
  const int count = std::clamp(list.count, 0, kMaxFmuCouplings);
  out.put(kind.outputs != nullptr ? "# - OUTPUTS -" : "# - INPUTS -");
  out.put(std::string(kind.count_tag) + " " + fmt_I(count, 3));
  out.put("#");
  for (int e = 1; e <= count; ++e) {
    out.put("*Zone " + whole_I(list.zone[e], 2) + "  # " + zone_comment(list.zone[e]));
    out.put("*HALVvar " + whole_I(list.variable[e], 2) + "  # " +
            variable_name(kind, list.variable[e]));
    const FmuVariable* v = kind.variable(list.variable[e]);
    // Uses the same table value as the reader, so an entry gets just as many *Data lines as
    // read_entry will ask for. An unset or unknown variable gets none.
    for (int k = 1; v != nullptr && k <= std::min(v->supplementary, kFmuSupplementary); ++k) {
      out.put("*Data " + whole_F(list.supplementary(e, k), {5, 2}) + "  # Supplementary data");
    }
    out.put("*Instance " + std::string(trim_right(list.instance[e])));
    out.put("*FMUvar " + std::string(trim_right(list.fmu_variable[e])));
    out.put("#");
  }
  // Entries end with their own separator line; an empty list has none, so it gets one here.
  if (count == 0) out.put("#");
}

// ---------------------------------------------------------------------------
// Agents and gremlins.

struct AgentKind {
  const char* routine_line;
  const char* stem;  // "agent" or "gremlin"
  const char* count_tag;
  bool count_tag_whole;  // the count tag must be the whole word
  const char* count_label;
  // Points at the global stores that the reading fills, either those of the agents or those of the
  // gremlins.
  AgentsDataType* data;
  CosimulationFileType* file;
};

// Reads the version, the count and the log file name, then a type line and a zone line for each
// agent. The two lambdas share line and pos: tag_line loads a line and moves past its tag, and
// integer reads the value after it.
void read_agents(int unit, const AgentKind& kind, int& status) {
  constexpr int kTagWordWidth = 32;
  const std::string stem = kind.stem;
  std::string line;
  int pos = 0;
  // A tag line: read, then its tag word checked; false on any failure.
  auto tag_line = [&](const std::string& label, std::string_view tag, bool whole) {
    int items = 0;
    STRIPC(unit, line, 99, items, 0, label, status);
    if (status != 0) return false;
    pos = 0;
    std::string word;
    EGETW(line, pos, word, kTagWordWidth, "F", label + " tag", status);
    if (status != 0) return false;
    if (whole ? word == tag : word.starts_with(tag)) return true;
    // A tag that does not match ends the reading with its error line and
    // status 1, not 0: a file the reader gave up on must not read as a
    // success.
    status = 1;
    return false;
  };
  auto integer = [&](int& value, int maximum, std::string_view act, const std::string& label) {
    // Works on a copy, so that a value that fails leaves the store as it was.
    int read = value;
    EGETWI(line, pos, read, 0, maximum, act, label, status);
    if (status == 0) value = read;
    return status == 0;
  };
  // Run on the spot, so that a return from any step leads to the single error line at the end.
  const bool done = [&] {
    AgentsDataType& d = *kind.data;
    // The version has to be present as an integer, but its value is not used for anything.
    int version = 0;
    if (!tag_line(stem + " version", "*version", false)) return false;
    if (!integer(version, 0, "-", stem + " version")) return false;
    const std::string count_label = kind.count_label;
    if (!tag_line(count_label, kind.count_tag, kind.count_tag_whole)) return false;
    // The limit of 10 is the size of the type and zone arrays that the loop below fills.
    if (!integer(d.count, kMaxAgents, "F", count_label)) return false;
    // With no agents the file may end here: no log file line is expected and the stored log name
    // is kept.
    if (d.count == 0) return true;
    if (!tag_line(stem + " log file", "*logFile", false)) return false;
    std::string log;
    EGETW(line, pos, log, kFileNameWidth, "F", stem + " log file", status);
    if (status != 0) return false;
    kind.file->log = log;
    for (int i = 1; i <= d.count; ++i) {
      if (!tag_line(stem + " type", "*type", false)) return false;
      if (!integer(d.type[i], 0, "-", stem + " type")) return false;
      if (!tag_line(stem + " zone", "*zone", false)) return false;
      // Zone 0 is accepted; anything above the model's zone count ends the reading with an error.
      if (!integer(d.zone[i], ModelSize.zones, "F", stem + " zone")) return false;
    }
    return true;
  }();
  if (!done) edisp(out(), kind.routine_line);
}

}  // namespace

// Does not clear the store first, and values already read stay there after a failure. A caller
// must look at the status before using the data. The status words and the FMU's own instance list
// are not part of the file and are left untouched.
void FMI_RD(int unit, int& status) {
  FmiReading r(unit);
  FmiSpecificationType& s = FmiSpecification;
  const bool done = [&] {
    float version = 0.0f;
    if (!r.tag_line("FMU header", "*FMI_SPEC", false, true)) return false;
    if (!r.real(version, "-", "FMI_SPEC version")) return false;
    if (!r.tag_line("Number of FMUs", "*numFMUs", true, true)) return false;
    // Goes through a local, so the stored count changes only once the value is known to be 0 or 1.
    int count = 0;
    if (!r.integer(count, 0, kMaxFmus, "F", "number of FMUs value")) return false;
    s.count = count;
    for (int fmu = 1; fmu <= count; ++fmu) {
      if (!read_fmu(r, fmu)) return false;
    }
    return true;
  }();
  status = done ? 0 : r.status;
}

void FMI_WT(int unit, int& status) {
  const FmiSpecificationType& s = FmiSpecification;
  std::string name(trim(FmiFile.file));
  // A name the reader would cut or refuse is not written: the earlier file
  // stays as it was.
  for (int fmu = 1; fmu <= std::clamp(s.count, 0, kMaxFmus); ++fmu) {
    const FmuData& f = s.fmu[fmu];
    if (report_long_name("The file name of FMU " + std::to_string(fmu), f.file,
                         kFmuFileWordWidth) ||
        !names_read_back(kInputs, f.inputs, fmu) || !names_read_back(kOutputs, f.outputs, fmu)) {
      edisp(out(), "FMI_WT: Error writing FMI spec file.");
      status = 1;
      return;
    }
  }
  int ier = 0;
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, name, 4, ier);
  if (ier != 0) {
    edisp(out(), "FMI_WT: Error writing FMI spec file.");
    status = 1;
    return;
  }
  status = 0;
  // The stored count may be above the limit, since FMICFG can keep a larger one from the file. A
  // count of 3 is reported and written as 1, with one FMU block; the file is still produced, but
  // the status is 1.
  int count = std::max(s.count, 0);
  if (count > kMaxFmus) {
    report_store_limit(name, "FMUs", kMaxFmus);
    count = kMaxFmus;
    status = 1;
  }
  FmiLines lines(unit);
  lines.put("*FMI_SPEC " + fmt_F(2.0, 3, 1));
  lines.put("*numFMUs " + fmt_I(count, 2));
  lines.put("#");
  for (int fmu = 1; fmu <= count; ++fmu) {
    const FmuData& f = s.fmu[fmu];
    lines.put("# -- FMU " + fmt_I(fmu, 2) + " --");
    lines.put("*FileName " + pad(f.file, kFileNameWidth));
    lines.put("*Description " + pad(f.description, kFmuNameWidth));
    lines.put("*Timeout " + whole_F(f.timeout, {6, 1}));
    lines.put("*Logging " + whole_I(f.logging, 1));
    lines.put("#");
    write_list(lines, kInputs, f.inputs);
    write_list(lines, kOutputs, f.outputs);
  }
  // Has to come before the closing, which is told through ok() whether the new file was written
  // whole.
  lines.flush();
  CLOSESEQREPLACE(unit, lines.ok(), ier);
  // Only ever raises the status, so the 1 set for too many FMUs remains after a successful write.
  if (!lines.ok() || ier != 0) {
    edisp(out(), "FMI_WT: Error writing FMI spec file.");
    status = 1;
  }
}

void AGT_RD(int unit, int& status) {
  read_agents(unit,
              {"AGT_RD: Error while reading agent specification file.", "agent", "*numAgents", true,
               "number of agents", &AgentsData, &AgentsFile},
              status);
}

// Unlike the agent file, the count tag here is matched by its beginning only.
void GRM_RD(int unit, int& status) {
  read_agents(unit,
              {"GRM_RD: Error while reading gremlin specification file.", "gremlin", "*numGremlins",
               false, "number of gremlins", &GremlinsData, &GremlinsFile},
              status);
}

// ---------------------------------------------------------------------------
// The listing.

namespace {

// A column title centred in a span of width characters.
std::string centred(std::string_view title, std::size_t width) {
  // The left margin is rounded down and pad fills the right: a 17-character title in a span of 32
  // gets 7 blanks before it and 8 after. The test first keeps the unsigned subtraction from
  // wrapping when the title is longer than the span.
  const std::size_t left = title.size() < width ? (width - title.size()) / 2 : 0;
  return pad(std::string(left, ' ') + std::string(title), width);
}

std::string list_zone_name(int zone) {
  // Shorter than the text written to the file, because the listing gives the zone name a column of
  // 12 characters.
  if (zone == 0) return "ambient";
  if (zone >= 1 && zone <= std::min(ModelSize.zones, kMaxZones)) return ZoneNames.name[zone];
  return "UNKNOWN";
}

void list_block(int channel, const ListKind& kind, const FmuCouplingList& list, int fmu) {
  const bool outputs = kind.outputs != nullptr;
  const int count = std::clamp(list.count, 0, kMaxFmuCouplings);
  edisp(channel,
        std::string(outputs ? "*** List of outputs for FMU " : "*** List of inputs for FMU ") +
            fmt_I(fmu, 1) + " ***");
  edisp(channel,
        std::string(outputs ? " Number of outputs: " : " Number of inputs: ") + fmt_I(count, 2));
  if (count > 0) {
    // Wide enough for the heading word, "output" or "input". The rows below make up the
    // one-character difference with an extra blank for outputs.
    const std::size_t entry_width = outputs ? 6 : 5;
    edisp(channel, " |" + pad(kind.word, entry_width) + "|zone| zone name  |" +
                       centred("Halvetra variable description", 30) + "|" + pad("", 30) + "|" +
                       pad("", 32) + "|");
    edisp(channel, " |" + pad(" no. ", entry_width) + "|no. | or ambient |" +
                       centred("and supplementary data", 30) + "|" +
                       centred("FMU instance name", 30) + "|" + centred("FMU variable name", 32) +
                       "|");
  }
  for (int e = 1; e <= count; ++e) {
    edisp(channel, "  " + fmt_I(e, 3) + (outputs ? "    " : "   ") + fmt_I(list.zone[e], 2) +
                       "   " + pad(list_zone_name(list.zone[e]), 12) + " " +
                       pad(variable_name(kind, list.variable[e]), 30) + " " +
                       pad(list.instance[e], 30) + " " + pad(list.fmu_variable[e], 32));
    const FmuVariable* v = kind.variable(list.variable[e]);
    for (int k = 1; v != nullptr && k <= std::min(v->supplementary, kFmuSupplementary); ++k) {
      // The indent puts the value under the variable name. For outputs the fields before that
      // column take 2 + 3 + 4 + 2 + 3 + 12 + 1 = 27 characters, and for inputs one fewer. A change
      // to the row layout must change these numbers too.
      edisp(channel, std::string(outputs ? 27 : 26, ' ') + fmt_F(list.supplementary(e, k), 4, 2));
    }
  }
  edisp(channel, " ");
}

}  // namespace

void FMI_LIST(int channel, int fmu, std::string_view mode) {
  const char letter = mode.empty() ? ' ' : mode.front();
  if (letter != 'A' && letter != 'I' && letter != 'O') {
    edisp(channel, "FMI_LIST: Invalid value of MOD \"" + std::string(mode.substr(0, 1)) + "\".");
    return;
  }
  // The store holds one FMU: another number has nothing to list, and is
  // refused with a line of its own rather than read outside the store.
  if (fmu < 1 || fmu > kMaxFmus) {
    edisp(channel, "FMI_LIST: Invalid FMU number " + std::to_string(fmu) + ".");
    return;
  }
  // Taken only after the range check. The stored FMU count is not consulted, so with a count of 0
  // the listing shows whatever the slot holds, which is the defaults after FMIINIT.
  const FmuData& f = FmiSpecification.fmu[fmu];
  edisp(channel, " ");
  if (letter == 'A') {
    edisp(channel, "*** General data for FMU " + fmt_I(fmu, 1) + " ***");
    edisp(channel, " FMU file: " + std::string(trim_right(f.file)));
    edisp(channel, " Description: " + pad(f.description, kFmuNameWidth));
    edisp(channel, " Timeout: " + fmt_F(f.timeout, 6, 1) + " ms");
    edisp(channel, f.logging == 0 ? " Debug logging: off" : " Debug logging: on");
    edisp(channel, " ");
  }
  if (letter == 'A' || letter == 'I') list_block(channel, kInputs, f.inputs, fmu);
  if (letter == 'A' || letter == 'O') list_block(channel, kOutputs, f.outputs, fmu);
}

}  // namespace halv
