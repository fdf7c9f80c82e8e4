// The group reader: the only code that reads the drawing's bytes. It reads
// one group (a code line and its value lines) at a time into DxfGroupValues,
// through the line reader, or, for the plain groups whole in the bytes the
// input unit holds ahead, from those bytes at once (the held reading).
#include <charconv>
#include <climits>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/fast_paths.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/free_form.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/separators.h"
#include "common/units.h"
#include "dxf/dxf_reading.h"
#include "dxf/group_reader.h"
#include "model/conversion_stores.h"

namespace halv {

namespace {

constexpr int kCodeWidth = 6;
constexpr std::size_t kGroupLines = 4;  // the most lines a group has (a point's)

// The bytes of the line from line up to and with its newline.
std::size_t record_bytes(const char* line, const char* newline) {
  return static_cast<std::size_t>(newline - line) + 1;
}

int out() { return TerminalChannels.output; }

// A drawing that cannot be read to its end converts to nothing. The reader
// gives the stop text itself: it may run before the driver sets one.
[[noreturn]] void abort_reading() {
  stop_failed("morphel_error corrupt_input_file", "morphel aborted.");
}

[[noreturn]] void read_error() {
  edisp(out(), "readgc ERROR reading dxf file at line : " + fmt_I(DxfReaderState.line_counter, 4));
  abort_reading();
}

[[noreturn]] void end_of_input() {
  edisp(out(), "readgc ABNORMAL END OF INPUT FILE");
  abort_reading();
}

using dxf::HeldReadingType;

// Whether the input unit holds the bytes the held reading looks at as it
// held them when they were looked at: no other reader took a record of them.
[[maybe_unused]] bool unit_holds_held_bytes(const HeldReadingType& h) {
  const std::string_view held = read_ahead_bytes(ConverterUnits.input);
  return held.data() == h.first && held.data() + held.size() == h.end;
}

// The lines read lie in the bytes held: from their start up to and with the
// last newline held.
[[maybe_unused]] bool held_lines_in_bounds(const HeldReadingType& h) {
  return h.first <= h.next && h.next <= h.bound + 1 && *h.bound == '\n';
}

// Checks, in a build with the fast-path checks, that the lines read still
// lie in the bytes the input unit holds.
void check_held_lines([[maybe_unused]] const HeldReadingType& h) {
  HALV_CHECK(held_lines_in_bounds(h), "the lines read lie in the bytes held");
  HALV_CHECK(unit_holds_held_bytes(h), "nothing else reads the input unit during the held reading");
}

// Takes the lines read from the unit; its bytes are looked at anew after.
void take_held_lines() {
  HeldReadingType& h = dxf::reading.held;
  // The lines read lie together from the start of the bytes held. A run
  // stopped in the middle of the drawing closed its units before a test's
  // stop unwinds to the held reading's end: the lines read are then left
  // with the closed unit, not taken.
  if (h.count > 0 && unit_is_open(ConverterUnits.input)) {
    check_held_lines(h);
    take_read_ahead(ConverterUnits.input, static_cast<std::size_t>(h.next - h.first),
                    std::span(h.lengths).first(h.count));
  }
  h.count = 0;
  h.first = h.next = h.bound = h.end = nullptr;
}

// The next line of the drawing, good until the next read; the end of the
// drawing or a failed read stops.
std::string_view next_line() {
  take_held_lines();
  std::string_view line;
  const int status = read_line_view(ConverterUnits.input, line);
  if (status == kIoEnd) end_of_input();
  if (status != 0) read_error();
  return line;
}

// The first item of a value line (items end at a blank, a comma or a tab).
std::string_view first_item(std::string_view line) {
  const std::string_view v = trim(line);
  return v.substr(0, LineSeparators::find(v, 0));
}

// The line reader's reading of a code line and of a real's or an integer's
// value line; false for a line it refuses.
bool code_of(std::string_view line, int& code) {
  long long value = 0;
  if (!free_form_int(line.substr(0, kCodeWidth), value) || value < INT_MIN || value > INT_MAX) {
    return false;
  }
  code = static_cast<int>(value);
  return true;
}

bool real_of(std::string_view line, float& real) {
  double value = 0.0;
  if (!free_form_real(first_item(line), value)) return false;
  real = static_cast<float>(value);
  return true;
}

bool integer_of(std::string_view line, int& integer) {
  long long value = 0;
  if (!free_form_int(first_item(line), value) || value < INT_MIN || value > INT_MAX) return false;
  integer = static_cast<int>(value);
  return true;
}

// A text value line's text, cut to its field.
std::string_view text_of(std::string_view line) { return line.substr(0, kDxfTextWidth); }

int read_code() {
  int code = 0;
  if (!code_of(next_line(), code)) read_error();
  return code;
}

float read_real() {
  float value = 0.0f;
  if (!real_of(next_line(), value)) read_error();
  return value;
}

int read_integer() {
  int value = 0;
  if (!integer_of(next_line(), value)) read_error();
  return value;
}

void read_text() { DxfGroupValues.text.assign(text_of(next_line())); }

bool is_real_code(int code) { return (code >= 30 && code <= 59) || (code >= 210 && code <= 239); }

bool is_integer_code(int code) { return (code >= 60 && code <= 80) || code == 90; }

void trace(std::string_view line) { write_line(out(), line); }

// A group read from the bytes the input unit holds ahead. Most groups of a
// drawing are a short code line and a plain number or text, whole in those
// bytes: they are read here in one pass over their characters, without
// taking their lines one by one. Each line is read as the line reader above
// reads it; anything it would read otherwise (a line cut by the end of the
// bytes held, a number beyond the plain forms, an item with more after it,
// a bad line) fails here, nothing is taken, and the line reader reads the
// group and gives its messages as always.
//
// Every scan of a line here stops at the newline that ends it (a newline is
// no blank, digit, sign or point): with a newline held at or after the start
// of a line (`bound`), no scan of that line looks past the bytes held, and
// none checks the end of the bytes character by character.
class HeldGroup {
 public:
  // The lengths of the lines read go to lengths, room for kGroupLines.
  HeldGroup(const char* start, const char* bound, std::size_t* lengths)
      : p_(start), bound_(bound), lengths_(lengths) {}

  // A code line: the code alone within its first six characters.
  bool code(int& value) {
    if (p_ > bound_) return false;
    const char* const line = p_;
    if (three_columns(line, value)) return true;
    const char* p = line;
    while (*p == ' ') ++p;  // codes are mostly aligned with blanks, seldom with tabs
    while (free_form_detail::plain_blank(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    const char* const digits = p;
    unsigned v = 0;  // a longer line, whose digits may wrap, is refused below
    while (free_form_detail::plain_digit(*p)) v = v * 10 + static_cast<unsigned>(*p++ - '0');
    if (p == digits) return false;
    while (free_form_detail::plain_blank(*p)) ++p;
    if (p - line > kCodeWidth || !end_line(line, p)) return false;
    value = negative ? -static_cast<int>(v) : static_cast<int>(v);
    return true;
  }
  // A value line of a plain real: blanks before and after it.
  bool real(float& value) {
    if (p_ > bound_) return false;
    const char* const line = p_;
    double v = 0.0;
    const char* p = free_form_detail::plain_real_at<false>(skip_blanks(line), bound_, v);
    if (p == nullptr || !end_line(line, skip_blanks(p))) return false;
    value = static_cast<float>(v);
    return true;
  }
  // A value line of a plain integer in the range of int.
  bool integer(int& value) {
    if (p_ > bound_) return false;
    const char* const line = p_;
    long long v = 0;
    const char* p = free_form_detail::plain_int_at(skip_blanks(line), bound_ + 1, v);
    if (p == nullptr || v < INT_MIN || v > INT_MAX || !end_line(line, skip_blanks(p))) {
      return false;
    }
    value = static_cast<int>(v);
    return true;
  }
  // A text line whole in the bytes held.
  bool text(std::string_view& value) {
    if (p_ > bound_) return false;
    const char* const line = p_;
    const char* const newline = static_cast<const char*>(
        std::memchr(line, '\n', static_cast<std::size_t>(bound_ - line) + 1));
    value = std::string_view(line, record_text_length({line, record_bytes(line, newline)}));
    return end_line(line, line + value.size());
  }
  // The lines read, with their newlines, and where the next line starts.
  std::span<const std::size_t> lines() const { return {lengths_, count_}; }
  const char* next() const { return p_; }
  const char* bound() const { return bound_; }

 private:
  // Most drawings write their codes right-aligned in three columns ("  0",
  // " 10", "100") and end the line with a newline alone: such a code line is
  // read at once.
  bool three_columns(const char* line, int& value) {
    const auto digit = [](char c) { return static_cast<unsigned char>(c) - unsigned{'0'} <= 9; };
    if (bound_ - line < 3 || line[3] != '\n' || !digit(line[2])) return false;
    int v = line[2] - '0';
    if (digit(line[1])) {
      v += 10 * (line[1] - '0');
      if (digit(line[0])) {
        v += 100 * (line[0] - '0');
      } else if (line[0] != ' ') {
        return false;
      }
    } else if (line[1] != ' ' || line[0] != ' ') {
      return false;
    }
    p_ = line + 4;
    lengths_[count_++] = 4;
    value = v;
    return true;
  }
  // Value lines lose their leading blanks and trailing ones; tabs are no
  // blanks there.
  static const char* skip_blanks(const char* p) {
    while (*p == ' ') ++p;
    return p;
  }
  // Whether the text of the line that starts at line ends at p, its
  // newline at p or just after it (the unit's record-end rule); if so the
  // next line starts after that newline.
  bool end_line(const char* line, const char* p) {
    const char* const newline = *p == '\n' ? p : p + 1;
    if (*newline != '\n' || line + record_text_length({line, record_bytes(line, newline)}) != p) {
      return false;
    }
    HALV_CHECK(newline <= bound_, "a line held ends at or before the last newline held");
    p_ = newline + 1;
    lengths_[count_++] = static_cast<std::size_t>(p_ - line);
    return true;
  }

  const char* p_;
  const char* const bound_;
  std::size_t* const lengths_;
  std::size_t count_ = 0;
};

// The last newline of the bytes, or nullptr when they hold none.
const char* last_newline_of(std::string_view bytes) {
  return bytes.empty() ? nullptr
                       : static_cast<const char*>(memrchr(bytes.data(), '\n', bytes.size()));
}

// The last newline of the bytes held, or nullptr when they hold none. It is
// found once and kept with the reading, and looked at again when used: the
// bytes change when read on, and a kept newline that still lies in them
// bounds the scans from their start as well.
const char* newline_bound(std::string_view held) {
  const char*& last_newline = dxf::reading.last_newline;
  const char* const begin = held.data();
  const char* const end = begin + held.size();
  const bool kept = std::less_equal<>()(begin, last_newline) && std::less<>()(last_newline, end) &&
                    *last_newline == '\n';
  if (!kept) last_newline = last_newline_of(held);
  return last_newline;
}

// The held reading checked against the line reader (HALV_CHECK_FAST_PATHS):
// the records from the start of a group the held reading read, split as the
// unit hands them out (up to a newline, which goes with a carriage return
// before it) within the bytes held, read by the line reader's own routines.
// Both readings are told as one text: the code, the value and the bytes the
// group takes.
class HeldRecords {
 public:
  HeldRecords(const char* start, const char* bound) : start_(start), p_(start), bound_(bound) {}
  // The next record; false when no newline is held after it.
  bool next(std::string_view& record) {
    if (p_ > bound_) return false;
    const char* const newline =
        static_cast<const char*>(std::memchr(p_, '\n', static_cast<std::size_t>(bound_ - p_) + 1));
    if (newline == nullptr) return false;
    record = std::string_view(p_, record_text_length({p_, record_bytes(p_, newline)}));
    p_ = newline + 1;
    return true;
  }
  std::size_t bytes() const { return static_cast<std::size_t>(p_ - start_); }

 private:
  const char* const start_;
  const char* p_;
  const char* const bound_;
};

// A real as the shortest text that reads back as the same float.
std::string real_text(float value) {
  char text[32];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
  return std::string(text, r.ptr);
}

// The group's value as DxfGroupValues holds it after its code.
std::string value_text(int code, const DxfGroupValuesType& g) {
  if (code >= 10 && code <= 19) return " x " + real_text(g.x) + " y " + real_text(g.y);
  if (is_real_code(code)) return " real " + real_text(g.real);
  if (is_integer_code(code)) return " integer " + std::to_string(g.integer);
  return " text \"" + g.text + "\"";
}

std::string group_text(int code, std::string_view value, std::size_t bytes) {
  return "code " + std::to_string(code) + std::string(value) + " in " + std::to_string(bytes) +
         " bytes";
}

// The line reader's reading of the group that starts at start, within the
// bytes up to bound; a record it refuses, or one not held, ends the text.
std::string line_reader_group(const char* start, const char* bound) {
  HeldRecords records(start, bound);
  std::string_view line;
  int code = 0;
  if (!records.next(line)) return "no record held";
  if (!code_of(line, code)) return "a code line refused: " + std::string(line);
  DxfGroupValuesType g;
  const std::string refused = "code " + std::to_string(code) + ", a value line refused";
  if (code >= 10 && code <= 19) {
    int y_code = 0;
    if (!records.next(line) || !real_of(line, g.x)) return refused;
    if (!records.next(line) || !code_of(line, y_code) || y_code != code + 10) {
      return "code " + std::to_string(code) + ", no Y co-ordinate";
    }
    if (!records.next(line) || !real_of(line, g.y)) return refused;
  } else if (is_real_code(code)) {
    if (!records.next(line) || !real_of(line, g.real)) return refused;
  } else if (is_integer_code(code)) {
    if (!records.next(line) || !integer_of(line, g.integer)) return refused;
  } else {
    if (!records.next(line)) return refused;
    g.text.assign(text_of(line));
  }
  return group_text(code, value_text(code, g), records.bytes());
}

// Stops the program when the group just read from the bytes held at start
// is not the group the line reader reads from the same records, and asserts
// that its lines lie within the bytes held.
[[maybe_unused]] void check_held_group(const char* start, const HeldGroup& group) {
  std::size_t bytes = 0;
  for (const std::size_t length : group.lines()) bytes += length;
  HALV_CHECK(bytes > 0 && group.next() == start + bytes, "a group's lines are the bytes it read");
  HALV_CHECK(group.next() <= group.bound() + 1, "a group never reads past the last newline held");
  const std::string held =
      group_text(DxfGroupValues.code, value_text(DxfGroupValues.code, DxfGroupValues), bytes);
  const std::string general = line_reader_group(start, group.bound());
  if (held != general) fast_path_differs("DXF held group reading", held, general);
}

// Reads the group of the HeldGroup into DxfGroupValues; false, nothing
// read, when it is not a plain group whole in the bytes held.
bool read_group(HeldGroup& group) {
  DxfGroupValuesType& g = DxfGroupValues;
  const char* const start = group.next();
  int code = 0;
  if (!group.code(code)) return false;
  if (code >= 10 && code <= 19) {
    float x = 0.0f;
    float y = 0.0f;
    int y_code = 0;
    if (!group.real(x) || !group.code(y_code) || y_code != code + 10 || !group.real(y)) {
      return false;
    }
    g.x = x;
    g.y = y;
    DxfReaderState.line_counter += 4;
  } else if (is_real_code(code)) {
    if (!group.real(g.real)) return false;
    DxfReaderState.line_counter += 2;
  } else if (is_integer_code(code)) {
    if (!group.integer(g.integer)) return false;
    DxfReaderState.line_counter += 2;
  } else {
    std::string_view text;
    if (!group.text(text)) return false;
    // The text goes in the room the last one had: appended to the cleared
    // text, it is copied without the checks of a general assignment.
    text = text.substr(0, kDxfTextWidth);
    g.text.clear();
    g.text.append(text.data(), text.size());
    DxfReaderState.line_counter += 2;
  }
  g.code = code;
  if constexpr (kCheckFastPaths) check_held_group(start, group);
  return true;
}

// The group read on from the lines already read while a drawing is read
// whole; false, nothing read, when there is none or it is not whole and
// plain in the bytes held (the lines read are then taken).
bool read_on_held_group() {
  HeldReadingType& h = dxf::reading.held;
  if (h.next == nullptr) {
    const std::string_view held = read_ahead_bytes(ConverterUnits.input);
    h.bound = last_newline_of(held);
    if (h.bound == nullptr) return false;
    h.first = h.next = held.data();
    if constexpr (kCheckFastPaths) h.end = held.data() + held.size();
  } else {
    check_held_lines(h);
  }
  if (h.lengths.size() < h.count + kGroupLines) h.lengths.resize(2 * h.count + 1024);
  HeldGroup group(h.next, h.bound, h.lengths.data() + h.count);
  if (!read_group(group)) {
    take_held_lines();
    return false;
  }
  h.count += group.lines().size();
  h.next = group.next();
  return true;
}

// readgc for a group whole in the bytes held (HeldGroup); false, nothing
// read, for any other. Verbose runs trace every group on the line reader.
bool read_held_group(int verbosity) {
  if (verbosity > 1) return false;
  if (dxf::reading.held.depth > 0 && read_on_held_group()) return true;
  const std::string_view held = read_ahead_bytes(ConverterUnits.input);
  const char* const bound = newline_bound(held);
  if (bound == nullptr) return false;
  std::size_t lengths[kGroupLines];
  HeldGroup group(held.data(), bound, lengths);
  if (!read_group(group)) return false;
  take_read_ahead(ConverterUnits.input, group.lines());
  return true;
}

}  // namespace

void readgc(int verbosity) {
  if (read_held_group(verbosity)) return;
  DxfGroupValues.code = read_code();
  const int code = DxfGroupValues.code;
  if (code >= 10 && code <= 19) {
    DxfGroupValues.x = read_real();
    const int y_code = read_code();
    if (verbosity > 1) {
      trace(ff("gcode is ") + ff(y_code) + ff(DxfGroupValues.x) + ff(DxfReaderState.line_counter));
    }
    if (y_code != code + 10) {
      edisp(out(), "Warning: Y co-ordinate missing");
      read_error();
    }
    DxfGroupValues.y = read_real();
    DxfReaderState.line_counter += 4;
    return;
  }
  if (is_real_code(code)) {
    DxfGroupValues.real = read_real();
  } else if (is_integer_code(code)) {
    DxfGroupValues.integer = read_integer();
  } else {
    read_text();
    if (verbosity > 1) {
      trace(ff("gcode linr nb & string ") + ff(code) + ff(DxfReaderState.line_counter) + ff(" ") +
            std::string(trim(DxfGroupValues.text)));
    }
  }
  DxfReaderState.line_counter += 2;
}

void read_raw_line() {
  read_text();
  DxfReaderState.line_counter += 1;
}

bool read_integer_group() {
  int code = 0;
  const bool code_read = code_of(next_line(), code);
  const std::string_view value = next_line();
  DxfReaderState.line_counter += 2;
  // The value is the line's one word: "6 7" or "1,5" is no whole number.
  long long integer = 0;
  if (code_read && is_integer_code(code) && free_form_int(trim(value), integer) &&
      integer >= INT_MIN && integer <= INT_MAX) {
    DxfGroupValues.code = code;
    DxfGroupValues.integer = static_cast<int>(integer);
    return true;
  }
  DxfGroupValues.text.assign(text_of(value));
  return false;
}

DxfHeldReading::DxfHeldReading() { ++dxf::reading.held.depth; }

DxfHeldReading::~DxfHeldReading() {
  take_held_lines();
  --dxf::reading.held.depth;
}

}  // namespace halv
