// Reading a DXF drawing: its stores and the rest of its state
// (dxf_reading.cpp), the group reader (group_reader.h), the layer table
// (layer_table.h), the point output (point_output.h: viewer file, click
// lists, zones of a new model, block line store), the entity readers,
// polylines, the BLOCKS section and block inserts.
//
// Every entity reader is called after the group code 0 that names its
// entity, reads group codes with readgc until the next code 0 and returns
// with that code 0 and its text left in DxfGroupValues. The output is chosen
// by OutputFormat: "viewer", "click" or "halv".
//
// Counts and indices taken from a drawing are checked against the stores:
// a drawing that would overfill one stops the run with a message naming the
// drawing and the limit (status 1), nothing is written past a store.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/arrays.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/written_numbers.h"
#include "dxf/group_reader.h"
#include "dxf/layer_table.h"
#include "dxf/point_output.h"

namespace halv {

inline constexpr int kDxfTextWidth = 72;   // text value, layer and block names
inline constexpr int kDxfMaxLayers = 240;  // layers of one drawing
inline constexpr int kDxfObstructionLineCount = 500;
inline constexpr int kDxfMaxObstructionRecords = 499;  // records written, at most
inline constexpr int kDxfStoreLineWidth = 124;
inline constexpr std::string_view kDxfLargestBlockValue = "9999999.9999";  // what "(f12.4)" holds
inline constexpr int kDxfMaxClickPoints = 15000;
inline constexpr int kDxfMaxClickEdges = 15000;
inline constexpr int kDxfMaxPolylineVertices = 100;
// Cells of one array insert: every cell places the block's polygons on the
// same layers again, so more cells than a zone holds surfaces cannot all be
// kept.
inline constexpr int kDxfMaxInsertCells = kMaxSurfaces;
// Faces that blocks inserted within blocks place in one drawing: each level
// of nesting multiplies them, so that a small drawing could ask for more
// than any file holds.
inline constexpr int kDxfMaxNestedFaces = 100000;
inline constexpr int kDxfMaxCorners = 7;  // corner codes of a 3DFACE or SOLID
// An arc of more 5-degree steps than kDxfArcMostSteps is cut into
// kDxfArcLongDivisions segments, the most any arc gets: a surface density
// above kDxfArcMostSteps cuts the shorter arcs finer than that.
inline constexpr int kDxfArcMostSteps = 37;
inline constexpr int kDxfArcLongDivisions = 36;
inline constexpr int kDxfZoneNameWidth = 24;
inline constexpr int kDxfLayerKindWidth = 4;
inline constexpr float kDxfVertexTolerance = 0.001f;  // zone vertices reused within it
// The fields of a new model's files that hold numbers of the drawing: each
// vertex co-ordinate of a zone geometry file (m), and each of the seven
// values of an obstruction record and of an obstruction file's block line.
inline constexpr FixedField kDxfVertexField{11, 5};
inline constexpr FixedField kDxfObstructionField{9, 4};
// A point's co-ordinates in the viewer's file, the click data and the block
// line store, "(3f12.4)"; and the fields of the viewer's file, whose reader
// takes them by columns, for a tilted insert's place and the colour of its
// marks.
inline constexpr FixedField kDxfPointField{12, 4};
inline constexpr FixedField kDxfViewerPlaceField{18, 6};
inline constexpr int kDxfViewerColourWidth = 3;

// The last group code read with its values, and the layer and colour state.
struct DxfGroupValuesType {
  int current_layer = 0;  // index in DxfLayerTable, 0 none
  int current_colour = 1;
  int layer_emitted = 0;   // layer last marked by DXFLAYCOL
  int colour_emitted = 1;  // colour last marked by DXFLAYCOL
  int code = 0;            // group code last read
  std::string text;        // last text value (72 characters)
  int integer = 0;         // last integer value (codes 60-80, 90)
  float real = 0.0f;       // last real value (codes 30-59, 210-239)
  float x = 0.0f;          // point of the last code 10-19 pair
  float y = 0.0f;
  float z = 0.0f;       // set by the readers before each DXFVERTEX
  float base_x = 0.0f;  // base point of the block defined or replayed
  float base_y = 0.0f;
  float base_z = 0.0f;
};
extern DxfGroupValuesType DxfGroupValues;

struct DxfReaderStateType {
  float scale_x = 1.0f;  // insert scales (groups 41, 42, 43)
  float scale_y = 1.0f;
  float scale_z = 1.0f;
  float rotation = 0.0f;  // insert rotation, degrees (group 50)
  int line_counter = 0;   // drawing lines consumed so far
  int surface_density = 6;
  float elevation = 0.0f;  // current elevation (38) and thickness (39)
  float thickness = 0.0f;
  float default_elevation = 0.0f;
  float default_thickness = 0.0f;
};
extern DxfReaderStateType DxfReaderState;

struct DxfTransformStateType {
  float extruded = 0.0f;  // 1.0 when the entity being read has a thickness
  int block_shift = 0;    // 1 while the BLOCKS section is read
  float scale = 1.0f;     // drawing units to metres; 1.0 inside BLOCKS
};
extern DxfTransformStateType DxfTransformState;

// The zone and the layer kind of the entity being read.
struct DxfEntityTargetType {
  int zone = 0;
  std::string kind = "____";  // "____", "BLK_", "OBS_", "OPQ_" or "TRN_"
};
extern DxfEntityTargetType DxfEntityTarget;

struct DxfLayerTableType {
  Array1<std::string, kDxfMaxLayers> name;  // 72 characters, as read
  int count = 0;
  Array1<int, kDxfMaxLayers> colour;
  Array1<int, kDxfMaxLayers> flags;  // group 70 of the layer's table entry
};
extern DxfLayerTableType DxfLayerTable;

// Object axes of the entity being read, built from its extrusion direction.
struct DxfObjectAxesType {
  Array1<float, 3> x_axis;
  Array1<float, 3> y_axis;
  Array1<float, 3> z_axis;
  Array1<float, 3> extrusion;
  DxfObjectAxesType();  // world axes, extrusion (0, 0, 1)
};
extern DxfObjectAxesType DxfObjectAxes;

struct ClickGeometryType {
  int points = 0;
  int edges = 0;
  Array1<float, kDxfMaxClickPoints> x;
  Array1<float, kDxfMaxClickPoints> y;
  Array1<float, kDxfMaxClickPoints> z;
  Array1<int, kDxfMaxClickEdges> edge_from;
  Array1<int, kDxfMaxClickEdges> edge_to;
  Array1<int, kDxfMaxClickEdges> edge_layer;
  Array1<int, kDxfMaxClickEdges> edge_colour;
};
extern ClickGeometryType ClickGeometry;

struct ClickBoundsType {
  float min_x = 1000.0f;
  float min_y = 1000.0f;
  float min_z = 1000.0f;
  float max_x = -1000.0f;
  float max_y = -1000.0f;
  float max_z = -1000.0f;
};
extern ClickBoundsType ClickBounds;

// Lines counted from 1 that grow as they are written; a line past the last
// one written reads as blank.
class GrowingLines {
 public:
  const std::string& operator[](int i) const;
  void set(int i, std::string_view text);  // i from 1; the lines grow to i
  int size() const { return static_cast<int>(lines_.size()); }
  // How often a line already written has been written again.
  int rewrites() const { return rewrites_; }

 private:
  std::vector<std::string> lines_;
  int rewrites_ = 0;
};

namespace dxf {
// Faces of the drawing that a new model or the viewer file leaves out:
// faces without area (zone surfaces whose corners lie on one line), and
// faces on the block layers "0" and "1" of a drawing with named layers,
// drawn outside a block definition or placed there by an insert.
struct LeftOutFaces {
  int without_area = 0;
  std::array<int, 2> on_block_layer{};  // on layer "0", on layer "1"

  LeftOutFaces& operator+=(const LeftOutFaces& more) {
    without_area += more.without_area;
    for (std::size_t i = 0; i < on_block_layer.size(); ++i) {
      on_block_layer[i] += more.on_block_layer[i];
    }
    return *this;
  }
  // The faces left out since `before` was.
  LeftOutFaces since(const LeftOutFaces& before) const {
    LeftOutFaces left{without_area - before.without_area, {}};
    for (std::size_t i = 0; i < on_block_layer.size(); ++i) {
      left.on_block_layer[i] = on_block_layer[i] - before.on_block_layer[i];
    }
    return left;
  }
};

}  // namespace dxf

// Block definitions in memory (124-character lines). It is a reading buffer
// that grows with the drawing's block definitions, not a model store.
// `starts` keeps where each block's definition begins (its first "*blk "
// line) for the lines looked through so far, so that an insert finds its
// block without reading the store again.
// `barren` keeps the replays that placed nothing (block, insert layer and
// depth) with the faces they left out, valid while the zone and layer
// counts and the lines stay as they were. `nested_faces` counts the faces
// that blocks inserted within blocks have placed.
struct DxfBlockLinesType {
  GrowingLines line;
  std::unordered_map<std::string, int> starts;
  int indexed = 0;        // lines looked through for `starts`
  int rewrites_seen = 0;  // line.rewrites() when they were
  std::unordered_map<std::string, dxf::LeftOutFaces> barren;
  int nested_faces = 0;
  int barren_zones = 0;
  int barren_layers = 0;
  int barren_rewrites = 0;
};
extern DxfBlockLinesType DxfBlockLines;

// Obstruction records of block inserts, "(a12,2x,7f9.4)".
struct DxfObstructionLinesType {
  Array1<std::string, kDxfObstructionLineCount> line;
};
extern DxfObstructionLinesType DxfObstructionLines;

// The zones of a new model that layers made: per zone the zone name the
// layer gives (24 characters) before it is cut to a zone name, blank for a
// zone the model had before. A layer finds the zone made from its own name;
// two layers whose names differ only after the 12th character get zones of
// their own. While `open`, a layer first met in an entity makes its zone at
// once, as the layers of the layer table do at its end.
// In a drawing that named no layer but "0" when its zones were made, layer
// "0" filled the zone First (`first`, 0 when none) and goes on filling it.
struct DxfLayerZonesType {
  Array1<std::string, kMaxZones> source;
  bool open = false;
  int first = 0;
};
extern DxfLayerZonesType DxfLayerZones;

struct DxfLineCountsType {
  int obstructions = 0;  // obstruction records written
  int position = 0;      // block line last written, or being replayed
};
extern DxfLineCountsType DxfLineCounts;

// The vertex list of the polyline being read.
struct DxfPolylineVerticesType {
  float saved_elevation = 0.0f;  // default elevation and thickness kept by DXFBLOCKS
  float saved_thickness = 0.0f;
  int flags = 0;  // group 70 of the polyline
  Array1<float, kDxfMaxPolylineVertices> x;
  Array1<float, kDxfMaxPolylineVertices> y;
  Array1<float, kDxfMaxPolylineVertices> z;
  int count = 0;
};
extern DxfPolylineVerticesType DxfPolylineVertices;

namespace dxf {

// A zone the model had before the drawing was read (an upgrade of a model
// that has zones): its surface and vertex counts.
struct ExistingZone {
  int surfaces = 0;
  int vertices = 0;
};

// The zone a layer's zone name gives: the name a new model made from the
// drawing would give it (its first 12 characters, numbered where an earlier
// layer's are alike), and the zone of the model it stands for (0: none).
struct LayerZone {
  std::string name;
  int model_zone = 0;
};

// What one reading of a drawing keeps besides the stores above. A reading
// starts with all of them at their start values (start_dxf_reading), so
// that it never goes on from what an earlier one left, and the import's end
// clears this.
struct ReadingState {
  HeldReadingType held;  // the group reader's held reading
  // The last newline of the bytes the input unit holds ahead, found once
  // and kept by the group reader (newline_bound).
  const char* last_newline = nullptr;
  // The zone name that target_current_layer is given and passes over; kept
  // so that DXFLAYER finds it equal and leaves it as it is.
  std::string passed_zone_name;
  // The zones the model had before the drawing was read, in order, and the
  // layer names the DXF export gives them.
  std::vector<ExistingZone> existing_zones;
  std::vector<std::string> model_layer_names;
  // The zone of each zone name that the drawing's layers give, by that
  // name, as the layers are first met.
  std::unordered_map<std::string, LayerZone> layer_zones;
  std::unordered_set<std::string> layer_zone_names;  // the names given so far
  // The files of the model that were there before the run and that the
  // import replaces, in the order it writes them.
  std::vector<std::string> replaced_files;
  // The zone of each obstruction record's insert (0: not known), in the
  // records' order.
  std::vector<int> obstruction_zones;
  // An upgrade: the lines of the model's configuration as they were, and
  // the number of surface connections the model had.
  bool upgrade = false;
  std::vector<std::string> configuration;
  std::string drawing;  // the drawing's name as it was opened, for messages
  int existing_connections = 0;
  int passed_over = 0;  // the drawing's faces that are surfaces of the model's zones
  // The faces left out, for the lines that say so at the reading's end,
  // and the corners of the box that holds the points of the faces left out
  // without area, which the warning on the drawing's units weighs with the
  // zones' vertices (a drawing read at a scale far too small has no area).
  LeftOutFaces left_out;
  bool any_left_out_point = false;
  std::array<float, 3> left_out_low{};
  std::array<float, 3> left_out_high{};
};
extern ReadingState reading;

// The zone that a layer's zone name (its prefix taken off) gives, found or
// named the first time the name is met: layers are met in the order a new
// model made from the drawing names their zones.
const LayerZone& layer_zone(const std::string& zone_name);

// Notes the zone of the current layer for the obstruction record just
// written (DxfLineCounts.obstructions).
void note_obstruction_zone();

// Puts every store of the reading above and `reading` back to their start
// values.
void reset_reading();

}  // namespace dxf

// --- zones of a new model and refused drawings -----------------------------

// Makes the zone that layer names for a new model, when it has none yet
// (the zone lines of the layer table, or a layer first met in an entity).
void make_layer_zone(int layer, int verbosity);

// Stops the run: the drawing would overfill a store. The message names the
// drawing, the limit and where it was met ("more than <limit> <what>
// (<where>)."), then "morphel_error model_too_large".
[[noreturn]] void dxf_store_full(std::string_view what, int limit, std::string_view where);

// "zone <name>" of a zone, for the messages of a refused drawing (the
// layer's is dxf_layer_text).
std::string dxf_zone_text(int zone);

// "the <entity> at line <n> on <layer>": an entity of the drawing that
// began at line n, on the current layer.
std::string dxf_entity_text(std::string_view entity, int line);

// The numbers of the drawing that a new model's files and the viewer's
// file hold in fixed-width fields, in the order a line holds them.
enum class DxfWrittenNumber {
  VertexX,
  VertexY,
  VertexZ,
  ObstructionX,
  ObstructionY,
  ObstructionZ,
  ObstructionWidth,
  ObstructionDepth,
  ObstructionHeight,
  ObstructionAngle,
  ViewerX,
  ViewerY,
  ViewerZ,
  PlaceX,
  PlaceY,
  PlaceZ,
};
// True when `value` is written in its field as a number of its own.
bool dxf_written_fits(DxfWrittenNumber which, float value);
// Stops the run for a value dxf_written_fits refuses: a value that is not a
// finite number ("morphel_error corrupt_input_file"), or one that does not
// fit ("morphel_error model_too_large"); the message names the drawing, the
// value, its field and `owner`, the layer or entity it comes from ("of a
// vertex on layer Hall"), which the caller builds only for such a value.
[[noreturn]] void dxf_refuse_written(DxfWrittenNumber which, float value, std::string_view owner);
// Checks a point of the viewer's file, its X, Y and Z the numbers from
// `first` on (ViewerX or PlaceX): when one does not fit its field the run
// stops as dxf_refuse_written stops it, with `owner()` as the owner.
template <class Owner>
void dxf_check_viewer_point(DxfWrittenNumber first, float x, float y, float z, Owner owner) {
  const float values[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    const auto which = static_cast<DxfWrittenNumber>(static_cast<int>(first) + k);
    if (!dxf_written_fits(which, values[k])) dxf_refuse_written(which, values[k], owner());
  }
}
// Stops the run for an integer of the viewer's file that does not fit its
// field (written_integer_misfit names it), as dxf_refuse_written does.
[[noreturn]] void dxf_refuse_integer(const WrittenInteger& number, long long value,
                                     std::string_view owner);

// --- entity readers --------------------------------------------------------

void face3d(int verbosity);     // 3DFACE
void DXFSOLID(int verbosity);   // SOLID (inside block definitions)
void genlin(int verbosity);     // LINE
void DXFCIRCLE(int verbosity);  // CIRCLE: registers its layer only
void gentext(int verbosity);    // TEXT: shows its string when verbose
void genarc(int verbosity);     // ARC

// Object axes of DxfObjectAxes from its extrusion direction (arbitrary axis
// algorithm of the DXF format).
void DXFOCS();

// The world vector of the object coordinates (x, y, z): x times the object
// X axis plus y times the Y axis plus z times the Z axis.
void DXFOCSPT(float x, float y, float z, float& wx, float& wy, float& wz);

// --- polylines -------------------------------------------------------------

void DXFLWPOLY(int verbosity);  // LWPOLYLINE
void genplin(int verbosity);    // POLYLINE with its VERTEX entities, returns at SEQEND
void DXFPLVERT(int verbosity);  // one VERTEX

// --- blocks ----------------------------------------------------------------

void DXFBLOCKS(int verbosity);  // the whole BLOCKS section, returns at its ENDSEC
void DXFINSERT(int verbosity);  // INSERT

// Replays block name from the block line store at the insertion point, with
// the scales and rotation (degrees). error set to 1 on a block line that
// cannot be read, else left as it was.
void DXFBLKPLAY(int verbosity, const std::string& name, float x, float y, float z, float scale_x,
                float scale_y, float scale_z, float rotation, int& error);

}  // namespace halv
