// The stores of a drawing being read, and the messages that refuse a drawing
// that would overfill one or whose numbers a new model's files cannot hold.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "dxf/dxf_reading.h"
#include "dxf/model_files.h"
#include "dxf/dxf_reading_steps.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"

namespace halv {

// Holds the shared state of a DXF import and the ways a drawing is refused. Reading steps fill
// these global stores as groups come in, and reset_reading puts them back to their start values
// together. A value is tested with dxf_written_fits, while the refusal functions make no such
// test: they name the drawing, give the reason and end the run with a token line. Callers
// therefore decide first and refuse after, as nothing continues past a refusal.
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

// Lines count from 1. An index outside 1 to size() gives one shared empty string, so reading past
// the end neither fails nor grows the list.
const std::string& GrowingLines::operator[](int i) const {
  static const std::string blank;
  return i >= 1 && i <= size() ? lines_[static_cast<std::size_t>(i - 1)] : blank;
}

void GrowingLines::set(int i, std::string_view text) {
  if (i < 1) return;
  // Counted before the resize, since afterwards a newly added line would pass for a rewritten one.
  if (i <= size()) ++rewrites_;
  if (i > size()) lines_.resize(static_cast<std::size_t>(i));
  lines_[static_cast<std::size_t>(i - 1)] = std::string(text);
}

// The axes start as the unit vectors of X, Y and Z, with the extrusion along Z. Components are
// indexed from 1 to 3.
DxfObjectAxesType::DxfObjectAxesType() {
  x_axis[1] = 1.0f;
  y_axis[2] = 1.0f;
  z_axis[3] = 1.0f;
  extrusion[3] = 1.0f;
}

namespace {

const StoreReset reset_dxf_stores{dxf::reset_reading};

int out() { return TerminalChannels.output; }

}  // namespace

namespace dxf {

// DXFIMPORT empties this at its end, while the stores above keep their values.
ReadingState reading;

// Each store is replaced whole, so start values set by constructors, such as the unit axes, come
// back too. The drawing scale is cleared as well, which is why start_dxf_reading sets it after
// this call.
void reset_reading() {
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
  reading = {};
}

[[noreturn]] void refuse_drawing(std::string_view fault, std::string_view where) {
  edisp248(out(),
           "The drawing " + std::string(trim(unit_file_name(ConverterUnits.input))) + " " +
               std::string(fault) + " (" + std::string(where) + ").",
           100);
  stop_failed("morphel_error model_too_large");
}

}  // namespace dxf

namespace {

const WrittenNumber& written_number(DxfWrittenNumber which) {
  static constexpr std::array<WrittenNumber, 16> kNumbers{{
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
      // The viewer's reader takes its columns: a value may fill its field.
      {"X co-ordinate", "viewer file", kDxfPointField},
      {"Y co-ordinate", "viewer file", kDxfPointField},
      {"Z co-ordinate", "viewer file", kDxfPointField},
      {"X co-ordinate", "viewer file", kDxfViewerPlaceField},
      {"Y co-ordinate", "viewer file", kDxfViewerPlaceField},
      {"Z co-ordinate", "viewer file", kDxfViewerPlaceField},
  }};
  // The enumerator's value is the row number and is not checked, so the rows must stay in the
  // order of DxfWrittenNumber.
  return kNumbers[static_cast<std::size_t>(which)];
}

}  // namespace

bool dxf_written_fits(DxfWrittenNumber which, float value) {
  return written_number_fits(written_number(which), value);
}

namespace {

// Stops the run: "The drawing <name> cannot be imported: <why>.", then the
// token line.
[[noreturn]] void cannot_import(std::string_view why, std::string_view token) {
  edisp248(out(),
           "The drawing " + std::string(trim(unit_file_name(ConverterUnits.input))) +
               " cannot be imported: " + std::string(why) + ".",
           100);
  stop_failed(token);
}

}  // namespace

void dxf_refuse_written(DxfWrittenNumber which, float value, std::string_view owner) {
  const WrittenNumber& n = written_number(which);
  // Infinity and NaN are sorted out first: they are reported as corrupt input, whereas a finite
  // value is reported as too large for its field.
  if (!std::isfinite(value)) {
    cannot_import(
        "the " + std::string(n.name) + " " + std::string(owner) + " is not a finite number",
        "morphel_error corrupt_input_file");
  }
  cannot_import(written_number_misfit(n, value, owner), "morphel_error model_too_large");
}

void dxf_refuse_integer(const WrittenInteger& number, long long value, std::string_view owner) {
  cannot_import(written_integer_misfit(number, value, owner), "morphel_error model_too_large");
}

void dxf_store_full(std::string_view what, int limit, std::string_view where) {
  // A drawing that fills a zone of the model with its own surfaces again
  // is refused as that.
  if (dxf::upgrading()) dxf::refuse_surfaces_over_the_model();
  // Reached in an upgrade only when the call above returns.
  dxf::refuse_drawing("has more than " + std::to_string(limit) + " " + std::string(what), where);
}

std::string dxf_zone_text(int zone) { return "zone " + std::string(trim(ZoneNames.name[zone])); }

// The layer is the current one at the time of the call, so the text must be built before another
// entity's layer is read.
std::string dxf_entity_text(std::string_view entity, int line) {
  return "the " + std::string(entity) + " at line " + std::to_string(line) + " on " +
         dxf_layer_text(DxfGroupValues.current_layer);
}

}  // namespace halv
