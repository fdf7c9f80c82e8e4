/*
 * Takes an operations file apart line by line and holds the parts of its layout that more than one
 * reader needs. A caller fetches a line with read_line and takes its values from left to right; a
 * failed value leaves a mark that lasts until the next read_line, so one call of values_read after
 * the last value is enough. Notes lines bypass that state and change only the line that messages
 * quote. The free functions build the header, air-flow and gain type layouts on these calls, and
 * those that return a bool answer false when a line or value fails.
 */
#include "operations/operations_file.h"

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "operations/operations_reader.h"

namespace halv {

namespace {

constexpr int kQuoted = 50;       // characters of a line that messages quote
constexpr int kFileQuoted = 110;  // characters of the file name a conversion error names
constexpr int kTagWordWidth = 20;
constexpr int kStampWidth = 24;

}  // namespace

// The column and the value mark are reset even when the read fails, but last_ keeps the last line
// that was read successfully, so a message after a failed read quotes that line.
bool OperationsLines::read_line(std::string_view description) {
  int st = 0;
  STRIPC(unit_, line_, 99, items_, 1, description, st);
  pos_ = 0;
  ok_ = true;
  if (st != 0) return false;
  last_ = line_;
  return true;
}

// line_, its column and the value mark stay untouched, so the values of the line before can still
// be checked with values_read after this call.
bool OperationsLines::read_notes(std::string_view description, std::string& notes) {
  std::string line;
  int items = 0;
  int st = 0;
  LSTRIPC(unit_, line, 0, items, 1, description, st);
  if (st != 0) return false;
  last_ = line;
  notes = std::string(trim_right(line));
  return true;
}

// A bad value clears ok_ and a later good one does not set it again, while value_status_ tells of
// this value alone.
void OperationsLines::get_int(int& value, int minimum, int maximum, std::string_view act,
                              std::string_view description) {
  value_status_ = 0;
  EGETWI(line_, pos_, value, minimum, maximum, act, description, value_status_);
  if (value_status_ != 0) ok_ = false;
}

void OperationsLines::get_real(float& value, float minimum, float maximum, std::string_view act,
                               std::string_view description) {
  value_status_ = 0;
  EGETWR(line_, pos_, value, minimum, maximum, act, description, value_status_);
  if (value_status_ != 0) ok_ = false;
}

void OperationsLines::get_word(std::string& word, int width, std::string_view description) {
  value_status_ = 0;
  EGETW(line_, pos_, word, width, "W", description, value_status_);
  if (value_status_ != 0) ok_ = false;
}

std::string OperationsLines::quoted() const { return pad(last_, kQuoted); }

void OperationsLines::step_back() { backspace_unit(unit_); }

void OperationsLines::conversion_error(std::string_view routine) {
  const int out = TerminalChannels.output;
  edisp(out, std::string(routine) + ": conversion error in..." + quoted() + "...");
  edisp(out, "in: " + cut(current_file_trimmed(), kFileQuoted));
  int st = 0;
  FREEUNIT(unit_, st);
}

// The constant false lets a caller return the result of this call directly and so stop reading.
bool OperationsLines::store_full(std::string_view what, int limit) const {
  USRMSG(std::string(current_file_trimmed()) + ": more than " + std::to_string(limit) + " " +
             std::string(what) + ",",
         "which is all that the model can hold.", "W");
  return false;
}

void get_air_range(OperationsLines& lines, AirFlowRange& range, const RangeNames& names) {
  lines.get_real(range.infiltration, 0.0f, kMaxAirChanges, "W", names[0]);
  lines.get_real(range.ventilation, 0.0f, kMaxAirChanges, "W", names[1]);
  lines.get_int(range.source_zone, 0, kMaxZones, "W", names[2]);
  lines.get_real(range.source_temperature, 0.0f, 0.0f, "-", names[3]);
}

bool read_air_range(OperationsLines& lines, AirFlowRange& range, std::string_view description,
                    const RangeNames& names) {
  if (!lines.read_line(description)) return false;
  get_air_range(lines, range, names);
  return lines.values_read();
}

// Takes the six values without judging them: the caller must ask values_read and compare start
// with end itself.
void get_flow_period(OperationsLines& lines, AirFlowPeriod& period, const PeriodNames& names,
                     int max_source_zone) {
  lines.get_int(period.start, 0, 24, "W", names[0]);
  lines.get_int(period.end, 0, 24, "W", names[1]);
  lines.get_real(period.infiltration, 0.0f, kMaxAirChanges, "W", names[2]);
  lines.get_real(period.ventilation, 0.0f, kMaxAirChanges, "W", names[3]);
  lines.get_int(period.source_zone, 0, max_source_zone, "W", names[4]);
  lines.get_real(period.source_temperature, 0.0f, 0.0f, "-", names[5]);
}

bool read_operations_header(OperationsLines& lines, OperationsHeader& header) {
  header = {};
  std::string first;
  if (!lines.read_notes("oper name or header", first)) return false;
  if (!first.starts_with("*Operations")) {
    // Without the header word this line is itself the notes, and version stays kOperationsOldest.
    header.notes = first;
    return true;
  }
  header.headed = true;
  // In "*Operations 2.1" the word fills columns 1 to 11 and the version 13 to 15. Padding to 15
  // makes a shorter line give blanks, which match no version; recognised then stays false.
  const std::string v = columns(pad(first, 15), 13, 15);
  static constexpr std::pair<std::string_view, int> kVersions[] = {{"1.0", kOperations10},
                                                                   {"2.0", kOperations20},
                                                                   {"2.1", kOperations21},
                                                                   {"3.0", kOperations30}};
  for (const auto& [text, code] : kVersions) {
    if (v == text) {
      header.version = code;
      header.recognised = true;
    }
  }
  if (!lines.read_line("header")) return false;
  std::string tag;
  lines.get_word(tag, kTagWordWidth, "header tags");
  if (!lines.values_read()) return false;
  if (tag == "*Date" || tag == "*date") {
    std::string stamp;
    int st = 0;
    // Works on a copy of the column and ignores st, so a date line without a stamp does not fail
    // the header. A second line with another tag is passed over as well.
    int pos = lines.position();
    EGETRM(lines.line(), pos, stamp, kStampWidth, "W", "date stamp",
           st);  // a missing stamp is forgiven
  }
  if (header.version != kOperations30) return lines.read_notes("oper notes", header.notes);
  if (!lines.read_notes("oper *air_schedules", header.notes)) return false;
  if (header.notes.starts_with("*air_schedules"))
    return lines.read_notes("air sched notes", header.notes);
  return true;
}

bool read_gain_type_line(OperationsLines& lines, int start, GainTypeLine& type) {
  lines.move_to(start);
  lines.get_word(type.label, kGainLabelWidth, "user casual gain label");
  std::string keyword;
  lines.get_word(keyword, kGainKeywordWidth, "casual gain type keyword");
  type.keyword = stored_keyword(keyword);
  lines.get_int(type.slot, 0, 99, "W", "casual gain slot position");
  lines.get_int(type.attribute_1, 0, 99, "W", "casual gain atribute 1");
  lines.get_int(type.attribute_2, 0, 99, "W", "casual gain atribute 2");
  return lines.values_read();
}

bool read_casual_section(OperationsLines& lines, std::string& notes,
                         const std::function<bool(int, const GainTypeLine&)>& store) {
  if (!lines.read_notes("start of casual", notes)) return false;
  if (notes.starts_with("*casual") && !lines.read_notes("oper casual notes", notes)) return false;
  for (int k = 1;; ++k) {
    if (!lines.read_line("*type or *end_type")) return false;
    // The line that ends the loop is consumed, so the caller goes on with the one after it. The
    // number of types is not limited here: store must refuse a k beyond its arrays.
    if (!lines.line().starts_with("*type")) return true;
    GainTypeLine type;
    // Column 6 lies past the five characters of "*type" and one separator.
    if (!read_gain_type_line(lines, 6, type) || !store(k, type)) return false;
  }
}

}  // namespace halv
