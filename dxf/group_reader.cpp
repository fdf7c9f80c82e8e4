// The group-code reader, the layer table and the output of points.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/free_form.h"
#include "common/model_limits.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/zone_transparent.h"
#include "dxf/dxf_reading.h"
#include "dxf/dxf_reading_steps.h"
#include "dxf/hooks.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

DxfGroupValuesType DxfGroupValues;
DxfReaderStateType DxfReaderState;
DxfTransformStateType DxfTransformState;
DxfEntityTargetType DxfEntityTarget;
DxfLayerTableType DxfLayerTable;
DxfObjectAxesType DxfObjectAxes;
ClickGeometryType ClickGeometry;
ClickBoundsType ClickBounds;
DxfBlockLinesType DxfBlockLines;
DxfObstructionLinesType DxfObstructionLines;
DxfLineCountsType DxfLineCounts;
DxfPolylineVerticesType DxfPolylineVertices;
DxfLayerZonesType DxfLayerZones;

const std::string& GrowingLines::operator[](int i) const {
  static const std::string blank;
  return i >= 1 && i <= size() ? lines_[static_cast<std::size_t>(i - 1)] : blank;
}

void GrowingLines::set(int i, std::string_view text) {
  if (i < 1) return;
  if (i <= size()) ++rewrites_;
  if (i > size()) lines_.resize(static_cast<std::size_t>(i));
  lines_[static_cast<std::size_t>(i - 1)] = std::string(text);
}

DxfObjectAxesType::DxfObjectAxesType() {
  x_axis[1] = 1.0f;
  y_axis[2] = 1.0f;
  z_axis[3] = 1.0f;
  extrusion[3] = 1.0f;
}

namespace {

const StoreReset reset_dxf_stores{[] {
  DxfGroupValues = {};
  DxfReaderState = {};
  DxfTransformState = {};
  DxfEntityTarget = {};
  DxfLayerTable = {};
  DxfObjectAxes = {};
  ClickGeometry = {};
  ClickBounds = {};
  DxfBlockLines = {};
  DxfObstructionLines = {};
  DxfLineCounts = {};
  DxfPolylineVertices = {};
  DxfLayerZones = {};
}};

constexpr int kCodeWidth = 6;
constexpr std::size_t kGroupLines = 4;  // the most lines a group has (a point's)
constexpr int kDxfZoneMatchWidth = 12;  // characters of a layer name that name its zone

int out() { return TerminalChannels.output; }

// A drawing that cannot be read to its end converts to nothing.
[[noreturn]] void abort_reading() { conversion_failed("morphel_error corrupt_input_file"); }

[[noreturn]] void read_error() {
  edisp(out(), "readgc ERROR reading dxf file at line : " + fmt_I(DxfReaderState.line_counter, 4));
  abort_reading();
}

[[noreturn]] void end_of_input() {
  edisp(out(), "readgc ABNORMAL END OF INPUT FILE");
  abort_reading();
}

// While a drawing is read whole (DxfHeldReading), the groups whole in the
// bytes the input unit holds ahead are read one after another from those
// bytes, and the lines read are taken from the unit at once: when the bytes
// are used up, before a line goes to the line reader and when the reading
// ends. Nothing else reads the unit meanwhile. A group taken from the unit
// group by group costs a call into it for its bytes and one for taking its
// lines: most of the reading's time for a drawing of short lines.
struct HeldReadingType {
  int depth = 0;                // DxfHeldReading objects alive
  const char* first = nullptr;  // the start of the bytes held
  const char* next = nullptr;   // the next line in the bytes held; nullptr before they are looked at
  const char* bound = nullptr;  // the last newline of those bytes
  // The first `count` hold the lengths of the lines read, with their
  // newlines, not yet taken; the rest is room for the next group's.
  std::vector<std::size_t> lengths;
  std::size_t count = 0;
};
HeldReadingType held_reading;

// Takes the lines read from the unit; its bytes are looked at anew after.
void take_held_lines() {
  HeldReadingType& h = held_reading;
  // The lines read lie together from the start of the bytes held.
  if (h.count > 0) {
    take_read_ahead(ConverterUnits.input, static_cast<std::size_t>(h.next - h.first),
                    std::span(h.lengths).first(h.count));
  }
  h.count = 0;
  h.first = h.next = h.bound = nullptr;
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

// The first item of a value line (items end at a blank or a comma).
std::string_view first_item(std::string_view line) {
  const std::string_view v = trim(line);
  std::size_t end = 0;
  while (end < v.size() && v[end] != ' ' && v[end] != ',' && v[end] != '\t') ++end;
  return v.substr(0, end);
}

int read_code() {
  long long code = 0;
  if (!free_form_int(next_line().substr(0, kCodeWidth), code) || code < INT_MIN ||
      code > INT_MAX) {
    read_error();
  }
  return static_cast<int>(code);
}

float read_real() {
  double value = 0.0;
  if (!free_form_real(first_item(next_line()), value)) read_error();
  return static_cast<float>(value);
}

int read_integer() {
  long long value = 0;
  if (!free_form_int(first_item(next_line()), value) || value < INT_MIN || value > INT_MAX) {
    read_error();
  }
  return static_cast<int>(value);
}

// The group's text, cut to its field.
void read_text() { DxfGroupValues.text.assign(next_line().substr(0, kDxfTextWidth)); }

bool is_real_code(int code) {
  return (code >= 30 && code <= 59) || (code >= 210 && code <= 239);
}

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
    const char* p = static_cast<const char*>(
        std::memchr(line, '\n', static_cast<std::size_t>(bound_ - line) + 1));
    if (p > line && p[-1] == '\r') --p;
    value = std::string_view(line, static_cast<std::size_t>(p - line));
    return end_line(line, p);
  }
  // The lines read, with their newlines, and where the next line starts.
  std::span<const std::size_t> lines() const { return {lengths_, count_}; }
  const char* next() const { return p_; }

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
  // Whether the line that starts at line ends at p (a newline, or a
  // carriage return and a newline); if so the next line starts after it.
  bool end_line(const char* line, const char* p) {
    if (*p == '\r') ++p;
    if (*p != '\n') return false;
    p_ = p + 1;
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
// found once and kept, and looked at again when used: the bytes change when
// read on, and a kept newline that still lies in them bounds the scans from
// their start as well.
const char* newline_bound(std::string_view held) {
  static const char* last_newline = nullptr;
  const char* const begin = held.data();
  const char* const end = begin + held.size();
  const bool kept = std::less_equal<>()(begin, last_newline) && std::less<>()(last_newline, end) &&
                    *last_newline == '\n';
  if (!kept) last_newline = last_newline_of(held);
  return last_newline;
}

// Reads the group of the HeldGroup into DxfGroupValues; false, nothing
// read, when it is not a plain group whole in the bytes held.
bool read_group(HeldGroup& group) {
  DxfGroupValuesType& g = DxfGroupValues;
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
  return true;
}

// The group read on from the lines already read while a drawing is read
// whole; false, nothing read, when there is none or it is not whole and
// plain in the bytes held (the lines read are then taken).
bool read_on_held_group() {
  HeldReadingType& h = held_reading;
  if (h.next == nullptr) {
    const std::string_view held = read_ahead_bytes(ConverterUnits.input);
    h.bound = last_newline_of(held);
    if (h.bound == nullptr) return false;
    h.first = h.next = held.data();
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
  if (held_reading.depth > 0 && read_on_held_group()) return true;
  const std::string_view held = read_ahead_bytes(ConverterUnits.input);
  const char* const bound = newline_bound(held);
  if (bound == nullptr) return false;
  std::size_t lengths[kGroupLines];
  HeldGroup group(held.data(), bound, lengths);
  if (!read_group(group)) return false;
  take_read_ahead(ConverterUnits.input, group.lines());
  return true;
}

// Entities follow each other on one layer, whose targets stay the same: a
// text already equal is left as it is rather than copied again.
void set_text(std::string& text, std::string_view value) {
  if (text != value) text.assign(value);
}

bool is_block_layer_name(std::string_view name) {
  const std::string_view t = trim(name);
  return t == "0" || t == "1";
}

// A drawing that does not fit the stores is refused, not cut.
[[noreturn]] void refuse_drawing(std::string_view fault, std::string_view where) {
  edisp248(out(),
           "The drawing " + std::string(trim(unit_file_name(ConverterUnits.input))) + " " +
               std::string(fault) + " (" + std::string(where) + ").",
           100);
  conversion_failed("morphel_error model_too_large");
}

}  // namespace

void dxf_check_written(DxfWrittenNumber which, float value, std::string_view owner) {
  static constexpr std::array<WrittenNumber, 10> kNumbers{{
      // A vertex line holds the three co-ordinates one after the other.
      {"X co-ordinate", "zone geometry file", kDxfVertexField},
      {"Y co-ordinate", "zone geometry file", kDxfVertexField, true},
      {"Z co-ordinate", "zone geometry file", kDxfVertexField, true},
      // An obstruction line holds its seven values one after the other.
      {"origin X", "obstruction file", kDxfObstructionField},
      {"origin Y", "obstruction file", kDxfObstructionField, true},
      {"origin Z", "obstruction file", kDxfObstructionField, true},
      {"width", "obstruction file", kDxfObstructionField, true},
      {"depth", "obstruction file", kDxfObstructionField, true},
      {"height", "obstruction file", kDxfObstructionField, true},
      {"angle", "obstruction file", kDxfObstructionField, true},
  }};
  const WrittenNumber& n = kNumbers[static_cast<std::size_t>(which)];
  if (written_number_fits(n, value)) return;
  const std::string drawing(trim(unit_file_name(ConverterUnits.input)));
  if (!std::isfinite(value)) {
    edisp248(out(),
             "The drawing " + drawing + " cannot be imported: the " + std::string(n.name) + " " +
                 std::string(owner) + " is not a finite number.",
             100);
    conversion_failed("morphel_error corrupt_input_file");
  }
  edisp248(out(),
           "The drawing " + drawing + " cannot be imported: " + written_number_misfit(n, value, owner) + ".",
           100);
  conversion_failed("morphel_error model_too_large");
}

void dxf_store_full(std::string_view what, int limit, std::string_view where) {
  refuse_drawing("has more than " + std::to_string(limit) + " " + std::string(what), where);
}

std::string dxf_layer_text(int layer) {
  if (layer < 1 || layer > DxfLayerTable.count) return "layer 0";
  return "layer " + std::string(trim(DxfLayerTable.name[layer]));
}

std::string dxf_zone_text(int zone) {
  return "zone " + std::string(trim(ZoneNames.name[zone]));
}

std::string dxf_entity_text(std::string_view entity, int line) {
  return "the " + std::string(entity) + " at line " + std::to_string(line) + " on " +
         dxf_layer_text(DxfGroupValues.current_layer);
}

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

DxfHeldReading::DxfHeldReading() { ++held_reading.depth; }

DxfHeldReading::~DxfHeldReading() {
  take_held_lines();
  --held_reading.depth;
}

void DXFLAYFIND(int& layer, int verbosity) {
  // A name is in the table once at most (it is added only when not found),
  // and entities follow each other on one layer: the layer given is looked
  // at before the table is searched, first as the text it was added from.
  const int given = layer;
  const bool valid = given >= 1 && given <= DxfLayerTable.count;
  if (valid && DxfLayerTable.name[given] == DxfGroupValues.text) {
    if (DxfLayerTable.colour[given] > 0) DxfGroupValues.current_colour = DxfLayerTable.colour[given];
    return;
  }
  const std::string_view wanted = trim_right(DxfGroupValues.text);
  const bool same = valid && trim_right(DxfLayerTable.name[given]) == wanted;
  for (int i = same ? given : 1; i <= DxfLayerTable.count; ++i) {
    if (trim_right(DxfLayerTable.name[i]) == wanted) {
      layer = i;
      if (DxfLayerTable.colour[i] > 0) DxfGroupValues.current_colour = DxfLayerTable.colour[i];
      return;
    }
  }
  if (DxfLayerTable.count >= kDxfMaxLayers) {
    dxf_store_full("layers", kDxfMaxLayers, "layer " + std::string(trim(wanted)));
  }
  const int n = ++DxfLayerTable.count;
  DxfLayerTable.name[n] = cut(DxfGroupValues.text, kDxfTextWidth);
  DxfLayerTable.colour[n] = 0;
  DxfLayerTable.flags[n] = 0;
  layer = n;
  if (verbosity > 0) edisp(out(), "new layer " + fmt_I(n, 3) + " " + std::string(trim(wanted)));
  if (DxfLayerZones.open && dxf::to_halv()) make_layer_zone(n, verbosity);
}

void DXFLAYER(int layer, std::string& kind, std::string& zone_name, int& found, int& zone) {
  const std::string_view name = layer >= 1 && layer <= DxfLayerTable.count
                                    ? std::string_view(DxfLayerTable.name[layer])
                                    : std::string_view();
  // The block layers 0 and 1, on which most entities of a drawing lie, are
  // their own clean names: only other names are cleaned.
  const std::string_view as_read = trim_right(name);
  const bool block_layer = as_read == "0" || as_read == "1";
  std::string cleaned;
  if (!block_layer) {
    SAFENAME(name, cleaned, kDxfZoneNameWidth);
    cleaned.resize(trim_right(cleaned).size());
  }
  const std::string_view s = block_layer ? as_read : std::string_view(cleaned);
  if (s == "0" && (DxfLayerTable.count == 1 || DxfLayerZones.first > 0)) {
    set_text(zone_name, "First");
    set_text(kind, "____");
    found = 1;
    zone = DxfLayerZones.first > 0 ? DxfLayerZones.first : 1;
    return;
  }
  if (s == "0" || s == "1") {
    set_text(zone_name, "____");
    set_text(kind, "BLK_");
    found = 0;
    zone = 0;
    return;
  }
  kind = "____";
  zone_name = s;
  for (const char* prefix : {"OBS_", "OPQ_", "TRN_"}) {
    if (dxf::begins(s, prefix)) {
      kind = prefix;
      zone_name = s.substr(4);
      break;
    }
  }
  found = 0;
  zone = 0;
  // A zone that a layer made is found by that layer's whole zone name; a
  // zone the model had before, by the first 12 characters. The last zone
  // that matches is the layer's: the search runs back from it.
  // The zone names of a drawing mostly share their start ("ZONE_01",
  // "ZONE_02"): a layer's zone name is told from the others by its last
  // character before the whole names are compared.
  const auto same_source = [&zone_name](const std::string& source) {
    return source.size() == zone_name.size() && source.back() == zone_name.back() &&
           source == zone_name;
  };
  const std::string key(trim(cut(zone_name, kDxfZoneMatchWidth)));
  for (int i = std::min(ModelSize.zones, kMaxZones); i >= 1; --i) {
    const std::string& source = DxfLayerZones.source[i];
    if (source.empty() ? key == trim(ZoneNames.name[i]) : same_source(source)) {
      found = 1;
      zone = i;
      return;
    }
  }
}

void DXFLAYCOL() {
  DxfGroupValuesType& g = DxfGroupValues;
  if (g.current_layer != g.layer_emitted) {
    if (dxf::to_viewer()) {
      dxf::write_output("LAY");
      dxf::write_output(fmt_I(g.current_layer, 3));
    }
    g.layer_emitted = g.current_layer;
  }
  if (g.current_colour <= 0) g.current_colour = 1;
  if (g.current_colour != g.colour_emitted) {
    if (dxf::to_viewer()) {
      dxf::write_output("COL");
      dxf::write_output(fmt_I(g.current_colour, 3));
    }
    g.colour_emitted = g.current_colour;
  }
}

void DXFVERTEX() {
  const DxfGroupValuesType& g = DxfGroupValues;
  float wx = 0.0f;
  float wy = 0.0f;
  float wz = 0.0f;
  DXFOCSPT(g.x, g.y, g.z, wx, wy, wz);
  const float s = DxfTransformState.scale;
  const bool shift = DxfTransformState.block_shift == 1;
  const float sx = (shift ? wx - g.base_x : wx) * s;
  const float sy = (shift ? wy - g.base_y : wy) * s;
  const float sz = (shift ? wz - g.base_z : wz) * s;
  // The point as the block store and the outputs write it, made only where
  // it is written.
  const auto point = [sx, sy, sz] {
    return fmt_F(sx, 12, 4) + fmt_F(sy, 12, 4) + fmt_F(sz, 12, 4);
  };
  // The block line store keeps a point in that layout: one that does not fit
  // it would come back unreadable when the block is placed.
  const auto keep_in_block = [&point] {
    const std::string line = point();
    if (line.find('*') != std::string::npos) {
      refuse_drawing("has a block point beyond " + std::string(kDxfLargestBlockValue) +
                         " drawing units from its block's base",
                     dxf_layer_text(DxfGroupValues.current_layer));
    }
    dxf::store_block_line(line);
  };
  const std::string& kind = DxfEntityTarget.kind;
  if (dxf::to_viewer()) {
    if (kind == "BLK_") {
      keep_in_block();
    } else {
      dxf::write_output(point());
    }
  } else if (dxf::to_halv()) {
    if (kind == "OBS_") return;
    // Inside a block definition every point is kept with the definition,
    // whatever its layer: it reaches the zones through the block's inserts.
    if (shift) {
      keep_in_block();
      return;
    }
    if (kind == "BLK_") return;
    dxf::add_zone_point(wx * s, wy * s, wz * s);
  } else if (dxf::to_click()) {
    if (kind == "BLK_") keep_in_block();
    if (ClickGeometry.points >= kDxfMaxClickPoints) {
      dxf_store_full("points", kDxfMaxClickPoints, dxf_layer_text(g.current_layer));
    }
    const int n = ++ClickGeometry.points;
    ClickGeometry.x[n] = sx;
    ClickGeometry.y[n] = sy;
    ClickGeometry.z[n] = sz;
    dxf::write_output("*coord" + point() + " # " + fmt_I(n, 4));
    ClickBoundsType& b = ClickBounds;
    b.min_x = std::min(b.min_x, sx);
    b.min_y = std::min(b.min_y, sy);
    b.min_z = std::min(b.min_z, sz);
    b.max_x = std::max(b.max_x, sx);
    b.max_y = std::max(b.max_y, sy);
    b.max_z = std::max(b.max_z, sz);
  }
}

void DXFVERTADD(int zone, int surface, int& found, float x, float y, float z) {
  found = 0;
  int match = 0;
  const int nv = ZoneGeometryCounts.vertices[zone];
  // Each vertex of the zone is looked at (the last one within the tolerance
  // is reused); a vertex apart in X is passed over without the other two.
  const auto close = [](float a, float b) { return ISCLOSE(a, b, kDxfVertexTolerance); };
  for (int j = 1; j <= nv; ++j) {
    if (close(ZoneGeometryStore.x(zone, j), x) && close(ZoneGeometryStore.y(zone, j), y) &&
        close(ZoneGeometryStore.z(zone, j), z)) {
      found = 1;
      match = j;
    }
  }
  if (SurfaceConnectionIndex.index(zone, surface) == 0) {
    edisp(out(), ff("connection index zero for ") + ff(zone) + ff(surface));
  }
  const int on_surface = ZoneGeometryStore.vertices_per_surface(zone, surface);
  if (on_surface >= kMaxSurfaceVertices) {
    dxf_store_full("vertices on one surface", kMaxSurfaceVertices,
                   dxf_layer_text(DxfGroupValues.current_layer));
  }
  if (found == 0) {
    if (nv >= kMaxZoneVertices) {
      dxf_store_full("vertices in one zone", kMaxZoneVertices,
                     dxf_zone_text(zone) + ", " + dxf_layer_text(DxfGroupValues.current_layer));
    }
    match = nv + 1;
    ZoneGeometryCounts.vertices[zone] = match;
    ZoneGeometryStore.x(zone, match) = x;
    ZoneGeometryStore.y(zone, match) = y;
    ZoneGeometryStore.z(zone, match) = z;
  }
  ZoneGeometryStore.vertices_per_surface(zone, surface) = on_surface + 1;
  ZoneGeometryStore.vertex_list(zone, surface, on_surface + 1) = match;
}

// ---------------------------------------------------------------------------

namespace dxf {

bool to_viewer() { return begins(OutputFormat.format, "viewer"); }
bool to_click() { return begins(OutputFormat.format, "click"); }
bool to_halv() { return begins(OutputFormat.format, "halv"); }

const EntityReader* entity_reader(std::span<const EntityReader> readers) {
  if (DxfGroupValues.code != 0) return nullptr;
  for (const EntityReader& r : readers) {
    if (begins(DxfGroupValues.text, r.name)) return &r;
  }
  return nullptr;
}

void take_layer(int verbosity) {
  DXFLAYFIND(DxfGroupValues.current_layer, verbosity);
  target_current_layer();
}

void target_current_layer() {
  static std::string zone_name;  // not used here; kept so that set_text finds it equal
  int found = 0;
  int zone = 0;
  DXFLAYER(DxfGroupValues.current_layer, DxfEntityTarget.kind, zone_name, found, zone);
  if (found == 1) DxfEntityTarget.zone = zone;
}

void store_block_line(std::string_view line) {
  const int n = ++DxfLineCounts.position;
  DxfBlockLines.line.set(n, cut(line, kDxfStoreLineWidth));
}

void add_zone_point(float x, float y, float z) {
  const DxfGroupValuesType& g = DxfGroupValues;
  if (DxfLayerTable.count > 1 && g.current_layer >= 1 && g.current_layer <= DxfLayerTable.count &&
      is_block_layer_name(DxfLayerTable.name[g.current_layer]) &&
      !(DxfLayerZones.first > 0 && trim(DxfLayerTable.name[g.current_layer]) == "0")) {
    return;
  }
  // A point of an entity whose zone is not known, or that started no
  // surface, has nowhere to go.
  const int zone = DxfEntityTarget.zone;
  if (zone < 1 || zone > kMaxZones) return;
  const int k = ZoneGeometryCounts.surfaces[zone];
  if (k < 1) return;
  if (DxfEntityTarget.kind == "TRN_") ZoneTmcData.index(zone, k) = 1;
  const std::string owner = "of a vertex on " + dxf_layer_text(g.current_layer);
  dxf_check_written(DxfWrittenNumber::VertexX, x, owner);
  dxf_check_written(DxfWrittenNumber::VertexY, y, owner);
  dxf_check_written(DxfWrittenNumber::VertexZ, z, owner);
  int found = 0;
  DXFVERTADD(zone, k, found, x, y, z);
}

void start_halv_polygon(std::string_view header, std::string_view count, std::string_view trace,
                        int verbosity) {
  const std::string& kind = DxfEntityTarget.kind;
  if (kind == "OBS_") return;
  if (DxfTransformState.block_shift == 1) {
    store_block_line("LAYER" + fmt_I(DxfGroupValues.current_layer, 5));
    store_block_line(header);
    store_block_line(count);
    return;
  }
  if (kind != "BLK_") start_zone_surface(trace, verbosity);
}

void write_output(std::string_view line) { write_line(ConverterUnits.output, line); }

void write_header(std::string_view text, std::string_view count) {
  if (DxfEntityTarget.kind == "BLK_") {
    store_block_line(text);
    store_block_line(count);
  } else {
    write_output(text);
    write_output(count);
  }
}

void start_zone_surface(std::string_view trace, int verbosity) {
  const int z = DxfEntityTarget.zone;
  if (z < 1 || z > kMaxZones) return;
  if (ZoneGeometryCounts.surfaces[z] >= kMaxSurfaces) {
    dxf_store_full("surfaces in one zone", kMaxSurfaces,
                   dxf_zone_text(z) + ", " + dxf_layer_text(DxfGroupValues.current_layer));
  }
  if (ModelSize.connections >= kMaxConnections) {
    dxf_store_full("surfaces in the model", kMaxConnections,
                   dxf_layer_text(DxfGroupValues.current_layer));
  }
  const int k = ++ZoneGeometryCounts.surfaces[z];
  ZoneGeometryStore.vertices_per_surface(z, k) = 0;
  SurfaceConnectionIndex.index(z, k) = ++ModelSize.connections;
  if (verbosity > 1) {
    write_line(out(), ff(trace) + ff(ModelSize.connections) + ff(k));
  }
}

void add_click_edge(int from, int to) {
  if (ClickGeometry.edges >= kDxfMaxClickEdges) {
    dxf_store_full("edges", kDxfMaxClickEdges, dxf_layer_text(DxfGroupValues.current_layer));
  }
  const int n = ++ClickGeometry.edges;
  ClickGeometry.edge_from[n] = from;
  ClickGeometry.edge_to[n] = to;
  ClickGeometry.edge_layer[n] = DxfGroupValues.current_layer;
  ClickGeometry.edge_colour[n] = DxfGroupValues.current_colour;
}

void add_click_edge_to_last() { add_click_edge(ClickGeometry.points - 1, ClickGeometry.points); }

void write_click_edges(std::string_view source, int first, int number_all) {
  write_output("*startline  # from " + std::string(source));
  for (int j = first; j <= ClickGeometry.edges; ++j) {
    write_output("*edge" + fmt_I(ClickGeometry.edge_from[j], 5) +
                 fmt_I(ClickGeometry.edge_to[j], 5) + fmt_I(ClickGeometry.edge_colour[j], 4) +
                 fmt_I(ClickGeometry.edge_layer[j], 4) + " # " +
                 fmt_I(number_all > 0 ? number_all : j, 5));
  }
}

void emit(float x, float y, float z) {
  DxfGroupValues.x = x;
  DxfGroupValues.y = y;
  DxfGroupValues.z = z;
  DXFVERTEX();
}

bool take_extrusion() {
  const int code = DxfGroupValues.code;
  if (code == 210 || code == 220 || code == 230) {
    DxfObjectAxes.extrusion[(code - 200) / 10] = DxfGroupValues.real;
    return true;
  }
  return false;
}

bool extrusion_is_null() {
  const Array1<float, 3>& n = DxfObjectAxes.extrusion;
  return n[1] == 0.0f && n[2] == 0.0f && n[3] == 0.0f;
}

}  // namespace dxf

}  // namespace halv
