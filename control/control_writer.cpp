/*
 * Writes the whole control file from the stores. CTLWRT opens the replacement file, writes two
 * heading lines, then a section for each domain that has loops, then the fuzzy-logic sets, and
 * closes it. write_section goes from loops down through day types to periods, and puts words from
 * EVCNTRLAW and CTLITEMTX beside the numbers as comments. The text passes through one Writer,
 * which keeps the first failed status and drops later lines, so the functions in between report no
 * errors and CTLWRT tests the outcome once, before closing. The order of lines and the counts
 * ahead of each group are what a reader goes by.
 */
#include "control/control_writer.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/comment_lines.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/list_writers.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/hooks.h"
#include "control/control_file_layout.h"
#include "control/control_laws.h"
#include "control/control_texts.h"
#include "model/control_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"

namespace halv {

namespace {

// Writer::commented cuts data and comment to this width each, so numbers past column 124 would be
// lost there. Item texts over kShortDataText characters go through Writer::line instead, which
// does not cut.
constexpr int kDataTextWidth = 124;
constexpr int kLineLimit = 200;
constexpr int kShortDataText = 27;  // longer item texts carry their comment after "  # "
constexpr int kShortComment = 123;  // a comment composed at the comment column
constexpr int kZoneLinkText = 296;

// The integers, each in w columns. The reader takes words: a number too
// wide for its field is written whole, and one that fills it is kept apart
// from the one before it.
std::string integers(std::initializer_list<int> values, int w = 5) {
  std::string text;
  for (int v : values) append_whole_I(text, v, w);
  return text;
}

// Numbers first..last of values as words separated by single blanks; each
// is written in Fw.d, or whole with d decimals when it does not fit.
std::string number_words(const std::vector<float>& values, int first, int last, int w, int d) {
  std::string text;
  // first and last count from 1 while the vector counts from 0: the range 1..18 takes values[0] to
  // values[17].
  for (int k = first; k <= last; ++k)
    append_whole_F(text, values[static_cast<std::size_t>(k - 1)], {w, d});
  std::string words;
  int status = 0;
  SEPSTR(text, words, 'S', status);
  return words;
}

// How a domain writes the data items of a period.
struct DataStyle {
  int w, d;        // Fw.d of each item
  int split;       // items on the first line when they need two
  bool comments;   // the long law text follows the items
  bool lead_line;  // with two lines, the law text comes first on a "# " line
};

// Building and Cfc share the return after the switch. The decimals bound what survives a write and
// a new reading: a building item of 0.12345 goes out as 0.123, a plant item keeps 0.12345. An
// optical period with more than 18 items gets no law text, since lead_line is false and the
// single-line forms are not reached.
DataStyle data_style(ControlDomain d) {
  switch (d) {
    case ControlDomain::Plant:
      return {12, 5, 18, true, true};
    case ControlDomain::Flow:
      return {12, 5, 17, true, true};
    case ControlDomain::Global:
      return {11, 3, 18, false, false};
    case ControlDomain::Power:
      return {12, 5, 18, false, false};
    case ControlDomain::Optical:
      return {11, 3, 18, true, false};
    case ControlDomain::Building:
    case ControlDomain::Cfc:
      break;
  }
  return {11, 3, 18, true, true};
}

// Sends lines to one unit until a write fails. The first non-zero status stays in status_ and
// later lines are dropped, so callers can go on writing and ask ok() at the end. The loops over
// control loops and zone links also test it, to stop early.
class Writer {
 public:
  explicit Writer(int unit) : unit_(unit) {}

  bool ok() const { return status_ == 0; }
  int status() const { return status_; }

  void line(std::string_view text) {
    if (!ok()) return;
    status_ = write_line(unit_, text);
  }

  // Data and a comment lined up at the comment column.
  void commented(std::string_view data, std::string_view comment) {
    std::string composed;
    CMTLINE(kControlCommentColumn, cut(data, kDataTextWidth), cut(comment, kDataTextWidth),
            composed, kLineLimit);
    line(trim_right(composed));
  }

 private:
  int unit_;
  int status_ = 0;
};

// The period line's data: controller type, law, start hour and, where the
// section has it there, the number of data items.
std::string period_data(const ControlLoopSet& set, int i, int d, int p, bool with_count) {
  std::string text = integers({set.controller_type(i, d, p), set.law(i, d, p)});
  append_whole_F(text, set.start_hour(i, d, p), {8, 3});
  // The count is item 1 of law_data, a real, hence the F5.0 form. The power section passes false
  // and writes the count on the next line itself.
  if (with_count) append_whole_F(text, set.law_data(i, d, p, 1), {5, 0});
  return text;
}

// Turns the first and last day of validity into dates of SimulationOptions.year, so the same day
// numbers can get other words when the year changes. Only the second text form of STDATE is used;
// the other two are received and dropped.
std::string day_type_comment(int loop_first, int loop_last, int day) {
  std::string short_date, first_date, last_date, numeric;
  STDATE(SimulationOptions.year, loop_first, short_date, first_date, numeric);
  STDATE(SimulationOptions.year, loop_last, short_date, last_date, numeric);
  return "valid " + pad(first_date, 10) + " - " + pad(last_date, 10) + ", periods in " +
         std::string(trim_right(CalendarNames.tag[day]));
}

// The three cases follow the stored count: 1, several, or 0 for a loop that takes its day types
// from the calendar, as in blocks_of.
std::string day_type_count_comment(int n) {
  if (n == 1) return "all day types have same control";
  if (n > 1) return "uses dates of validity";
  return "day types follow calendar " + fmt_I(CalendarDayTypes.count, 2);
}

// The number of day type blocks to write for a loop. A stored 0 stands for the calendar's own day
// types: with 3 in the calendar, such a loop writes the count 0 and then three blocks.
int blocks_of(const ControlLoopSet& set, int loop) {
  const int n = set.day_types[loop];
  return n == 0 ? CalendarDayTypes.count : n;
}

// Item 1 of law_data is the count, so data item k lies at k + 1: for n = 2 the result holds items
// 2 and 3.
std::vector<float> period_items(const ControlLoopSet& set, int i, int d, int p, int n) {
  std::vector<float> values;
  for (int k = 1; k <= n; ++k) values.push_back(set.law_data(i, d, p, k + 1));
  return values;
}

// A count of zero or less writes no line at all. Up to style.split items go on one line, more go
// on two: 20 plant items give the law text on a line of its own, then 18 items, then 2, while 20
// flow items divide as 17 and 3.
void write_data_lines(Writer& out, ControlDomain domain, const ControlLoopSet& set, int i, int d,
                      int p) {
  const int n = static_cast<int>(set.law_data(i, d, p, 1));
  if (n <= 0) return;
  const DataStyle style = data_style(domain);
  const std::vector<float> values = period_items(set, i, d, p, n);
  std::string short_law, long_law;
  if (style.comments) EVCNTRLAW(static_cast<int>(domain), i, d, p, short_law, long_law);
  if (n <= style.split) {
    const std::string text = number_words(values, 1, n, style.w, style.d);
    if (!style.comments) {
      out.line("  " + text);
    } else if (static_cast<int>(text.size()) > kShortDataText) {
      out.line("  " + text + "  # " + long_law);
    } else {
      out.commented(text, cut(long_law, kShortComment));
    }
    return;
  }
  if (style.comments && style.lead_line) out.line("# " + long_law);
  out.line("  " + number_words(values, 1, style.split, style.w, style.d));
  out.line("  " + number_words(values, style.split + 1, n, style.w, style.d));
}

// Flow periods name both the controller type and the law, global ones show the controller type
// text in the law's brackets, and the other domains show the short law text.
std::string period_comment(ControlDomain domain, const ControlLoopSet& set, int i, int d, int p) {
  const int code = static_cast<int>(domain);
  std::string short_law, long_law, type;
  switch (domain) {
    case ControlDomain::Flow:
      EVCNTRLAW(code, i, d, p, short_law, long_law);
      CTLITEMTX(code, i, d, p, 'T', type);
      return "type (" + trimmed_or_blank(type) + "), law (" + trimmed_or_blank(short_law) +
             "), start@";
    case ControlDomain::Global:
      CTLITEMTX(code, i, d, p, 'T', type);
      return "ctl type, law (" + std::string(trim_right(type)) + "), start @, data items";
    default:
      break;
  }
  // The text routines find the period by domain code, loop, day type and period, so set is not
  // needed here.
  EVCNTRLAW(code, i, d, p, short_law, long_law);
  (void)set;
  return "ctl type, law (" + std::string(trim_right(short_law)) + "), start @, data items";
}

// Writes one non-ideal control record, one line per table row, from the sensor or the actuator
// table. A record number outside 1..kMaxNonIdealRecords writes nothing, which keeps the table
// access in range.
void write_rows(Writer& out, const NonIdealControlDataType& data, bool sensor, int record) {
  if (record < 1 || record > kMaxNonIdealRecords) return;
  const int rows = sensor ? kNonIdealSensorRows : kNonIdealActuatorRows;
  for (int r = 1; r <= rows; ++r) {
    std::vector<float> values;
    for (int c = 1; c <= kNonIdealColumns; ++c) {
      values.push_back(sensor ? data.sensor(record, r, c) : data.actuator(record, r, c));
    }
    out.line("  " + number_words(values, 1, kNonIdealColumns, 12, 5));
  }
}

void write_connection_lines(Writer& out, int i) {
  out.line("# node   to   node    via   component     supplemental");
  // The number of supplementary nodes of the loop's component decides how many extra columns
  // follow: none, one or two.
  const int extra = FlowControlLinks.supplementary_nodes[i];
  // A node number outside the network becomes a dash padded to 12 columns, so the line keeps its
  // number of words and the later columns stay in place.
  auto node = [](int n) {
    return pad(n >= 1 && n <= FlowNetwork.node_count ? FlowNetwork.node_name[n] : "-", 12);
  };
  // Actuator item 3 holds the number of connections of the loop; the second test keeps the index
  // inside the link table.
  for (int k = 1; k <= FlowControlLoops.actuator(i, 3) && k <= kMaxLoopConnections; ++k) {
    const int c = FlowControlLinks.connection(i, k);
    if (c < 1 || c > FlowNetwork.connection_count) continue;
    const int component = FlowNetwork.connection_component[c];
    std::string text = node(FlowNetwork.connection_plus_node[c]) + "  " +
                       node(FlowNetwork.connection_minus_node[c]) + "  " +
                       pad(component >= 1 && component <= FlowNetwork.component_count
                               ? FlowNetwork.component_name[component]
                               : "-",
                           12);
    if (extra >= 1) text += "  " + node(FlowNetwork.connection_extra_node1[c]);
    if (extra >= 2) text += "  " + node(FlowNetwork.connection_extra_node2[c]);
    out.line(trim_right(text));
  }
}

void write_zone_links(Writer& out) {
  out.line("# Function:Zone links");
  const int zones = ModelSize.zones;
  if (zones < 1) return;
  std::vector<int> links;
  for (int z = 1; z <= zones; ++z) links.push_back(ZoneControlLinks.zone_link[z]);
  // Links that do not fit one line go on on the next ones: the reader takes
  // them from as many lines as they need.
  for (int first = 1; first <= zones && out.ok();) {
    std::string text;
    int length = 0, next = 0;
    // ILIST packs links from first onwards into the text and gives in next the last one it placed,
    // or 0 when none remain. If 50 of 60 links fit, next is 50 and the following pass starts at
    // 51.
    ILIST(first, zones, links, 'C', text, kZoneLinkText, length, next);
    out.line(" " + std::string(trim_right(cut(text, static_cast<std::size_t>(length)))));
    if (next <= 0) break;
    first = next + 1;
  }
}

// Where a section needs at least one character after its tag, an empty text is written as a blank;
// elsewhere the tag then stands alone.
std::string documentation_line(const ControlSection& section, const std::string& doc) {
  const std::string text =
      section.doc_at_least_one ? trimmed_or_blank(doc) : std::string(trim_right(doc));
  return std::string(section.doc_tag) + text;
}

// Writes the lines between a loop's name and its first day type, in fixed order: sensor items,
// non-ideal sensor rows if flagged, actuator items, non-ideal actuator rows if flagged, and the
// day type count.
void write_loop_items(Writer& out, const ControlSection& section, const ControlLoopSet& set,
                      int i) {
  const int code = static_cast<int>(section.domain);
  std::string sensors, actuators;
  for (int k = 1; k <= section.sensors; ++k) append_whole_I(sensors, set.sensor(i, k), 5);
  for (int k = 1; k <= section.actuators; ++k) append_whole_I(actuators, set.actuator(i, k), 5);
  std::string sensor_text, actuator_text;
  if (section.domain == ControlDomain::Global) {
    sensor_text = "sensor data";
    actuator_text = "actuator data";
  } else {
    // The sensor and actuator belong to the loop, not to a period, so day type 1 and period 1
    // serve as fixed arguments.
    CTLITEMTX(code, i, 1, 1, 'S', sensor_text);
    CTLITEMTX(code, i, 1, 1, 'A', actuator_text);
    sensor_text = trimmed_or_blank(sensor_text);
    actuator_text = "actuates " + std::string(trim_right(actuator_text));
  }
  out.commented(sensors, sensor_text);
  if (section.domain == ControlDomain::Plant && set.sensor(i, 4) == -1) {
    int record = 0;
    // The record number is the count of flagged loops up to and including this one: if loops 1 and
    // 3 have -1 as sensor item 4, loop 3 writes record 2. This relies on the records being stored
    // in loop order without gaps.
    for (int j = 1; j <= i; ++j) record += set.sensor(j, 4) == -1 ? 1 : 0;
    write_rows(out, NonIdealControlData, true, record);
  }
  out.commented(actuators, actuator_text);
  if (section.domain == ControlDomain::Plant && set.actuator(i, 4) == -1) {
    int record = 0;
    // Actuator records are counted apart from sensor records, so one loop can have different
    // record numbers in the two tables.
    for (int j = 1; j <= i; ++j) record += set.actuator(j, 4) == -1 ? 1 : 0;
    write_rows(out, NonIdealControlData, false, record);
  }
  out.commented(whole_I(set.day_types[i], 5), day_type_count_comment(set.day_types[i]));
}

// The power section in the form its reader takes: every count on a line of
// its own.
void write_power_day_type(Writer& out, const ControlLoopSet& set, int i, int d) {
  out.commented(integers({set.validity(i, d, 1), set.validity(i, d, 2)}),
                day_type_comment(set.validity(i, d, 1), set.validity(i, d, 2), d));
  out.commented(whole_I(set.period_count(i, d), 5), "periods");
  for (int p = 1; p <= set.period_count(i, d); ++p) {
    std::string short_law, long_law;
    EVCNTRLAW(static_cast<int>(ControlDomain::Power), i, d, p, short_law, long_law);
    out.commented(period_data(set, i, d, p, false),
                  "ctl type, law (" + std::string(trim_right(short_law)) + "), start @");
    out.commented(whole_F(set.law_data(i, d, p, 1), {5, 0}), "data items");
    // The power style has no law text, so only the numbers are written here; the law is named on
    // the period line above.
    write_data_lines(out, ControlDomain::Power, set, i, d, p);
  }
}

void write_section(Writer& out, ControlDomain domain) {
  const ControlSection& section = control_section(domain);
  const ControlLoopSet& set = control_loops(domain);
  out.line(section.header);
  out.line(documentation_line(section, set.documentation));
  // The scope line belongs to the building section alone and is left out while the scope still
  // begins with UNKNOWN.
  if (domain == ControlDomain::Building && !ZoneControlLinks.scope.starts_with("UNKNOWN")) {
    out.line("*scope " + pad(ZoneControlLinks.scope, kControlScopeWidth));
  }
  out.commented(whole_I(set.loop_count, 4), "number of loops");
  for (int i = 1; i <= set.loop_count && out.ok(); ++i) {
    out.line("*loop" + fmt_I(i, 4) + " " + std::string(trim_right(set.loop_name[i])));
    write_loop_items(out, section, set, i);
    // The block count may come from the calendar, so it is also held to kMaxControlDayTypes, the
    // limit of the stores.
    for (int d = 1; d <= blocks_of(set, i) && d <= kMaxControlDayTypes; ++d) {
      if (domain == ControlDomain::Power) {
        write_power_day_type(out, set, i, d);
        continue;
      }
      out.commented(
          integers({set.validity(i, d, 1), set.validity(i, d, 2), set.period_count(i, d)}),
          day_type_comment(set.validity(i, d, 1), set.validity(i, d, 2), d));
      for (int p = 1; p <= set.period_count(i, d); ++p) {
        out.commented(period_data(set, i, d, p, true), period_comment(domain, set, i, d, p));
        write_data_lines(out, domain, set, i, d, p);
      }
    }
    // Actuator item 1 of -4 marks a flow loop that acts on a list of connections; the list comes
    // after all its day types.
    if (domain == ControlDomain::Flow && set.actuator(i, 1) == -4) write_connection_lines(out, i);
  }
  // The links close the building section, after its last loop. CTLWRT skips a section without
  // loops, so a model with no building loops gets no links either.
  if (domain == ControlDomain::Building) write_zone_links(out);
}

// The fuzzy-logic data sets of the last reading, in the form of their reader.
void write_fuzzy_data(Writer& out) {
  const FuzzyControlDataType& f = FuzzyControlData;
  int sets = 0;
  // The number of sets has to stand ahead of them, so they are counted first, by the same flag
  // that the writing loop tests. With none read, not even the section header is written.
  for (int s = 1; s <= kMaxFuzzySets; ++s) sets += f.set_read[s] != 0 ? 1 : 0;
  if (sets == 0) return;
  out.line("* FUZZY logic data");
  out.commented(fmt_I(sets, 4), "number of fuzzy data sets");
  for (int s = 1; s <= kMaxFuzzySets; ++s) {
    if (f.set_read[s] == 0) continue;
    // The set's own number is written, not its rank: if only sets 1 and 4 were read, they go out
    // as 1 and 4 and FuzzyReader::read_set stores them in the same places again.
    out.commented(fmt_I(s, 4), "fuzzy data set");
    for (int v = 1; v <= kFuzzyVariables; ++v) {
      const int n = f.functions(s, v);
      out.commented(fmt_I(n, 4), "membership functions of variable " + fmt_I(v, 1));
      std::string labels;
      for (int m = 1; m <= n; ++m) labels += " " + trimmed_or_blank(f.label(s, v, m));
      out.line(labels);
      for (int m = 1; m <= n; ++m) {
        std::vector<float> values;
        for (int j = 1; j <= kMembershipValues; ++j) values.push_back(f.data[s](v, m, j));
        out.line("  " + number_words(values, 1, kMembershipValues, 12, 5));
      }
    }
    // The look-up table has a row for each function of variable 1 and an entry in it for each
    // function of variable 2, the shape read_set expects.
    for (int r = 1; r <= f.functions(s, 1); ++r) {
      std::string entries;
      for (int c = 1; c <= f.functions(s, 2); ++c)
        entries += " " + trimmed_or_blank(f.lookup(s, r, c));
      out.line(entries);
    }
  }
}

// The order of the sections in the file. CTLWRT visits only the domains listed here, so one left
// out would have its loops dropped without a message.
constexpr ControlDomain kFileOrder[] = {
    ControlDomain::Building, ControlDomain::Plant,   ControlDomain::Flow, ControlDomain::Global,
    ControlDomain::Power,    ControlDomain::Optical, ControlDomain::Cfc};

}  // namespace

void CTLWRT(int unit, int& ier) {
  ier = 0;
  const int terminal = TerminalChannels.output;
  // After a partial reading the stores hold only part of the file, and writing them would lose the
  // rest. The test therefore stands before the file is opened.
  if (ControlReadState.incomplete != 0) {
    edisp(terminal, "Control file " + std::string(trim(ModelControlFile.file)) +
                        " was not read completely: it is not written over.");
    ier = 1;
    return;
  }
  std::string name = ModelControlFile.file;
  int open_status = 0;
  OPENSEQREPLACE(unit, name, OverwriteSilently.flag == 1 ? 3 : 4, open_status);
  if (open_status != 0) {
    ier = 1;
    return;
  }
  Writer out(unit);
  out.line("*CONTROL");
  out.line("*cdoc " + trimmed_or_blank(ModelControlFile.notes));
  // Notes that begin with NONE stand for a model without control: the file then ends after the two
  // heading lines, whatever loops the stores hold.
  if (!ModelControlFile.notes.starts_with("NONE")) {
    for (ControlDomain d : kFileOrder) {
      if (control_loops(d).loop_count > 0) write_section(out, d);
    }
    write_fuzzy_data(out);
  }
  int close_status = 0;
  // Any write failure since the open shows up here, because Writer kept its status. The close is
  // told false after a failure and true after a complete write; its own status matters only in the
  // second case, as ier is already 1 in the first.
  if (!out.ok()) {
    edisp(terminal, is_permission_status(out.status()) ? "Write permission error in routine CTLWRT"
                                                       : "Write error in routine CTLWRT");
    CLOSESEQREPLACE(unit, false, close_status);
    ier = 1;
    return;
  }
  CLOSESEQREPLACE(unit, true, close_status);
  if (close_status != 0) ier = 1;
}

}  // namespace halv
