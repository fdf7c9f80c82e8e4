// Readers of the BLOCKS section and of INSERT entities, and the replay of a
// block definition for an insert.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/free_form.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "dxf/dxf_reading.h"
#include "dxf/dxf_reading_steps.h"
#include "model/conversion_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr float kTiltLimit = 1.0f / 64.0f;
constexpr int kObstructionZoneWidth = 12;
constexpr float kDegreesToRadians = 0.017453292f;

int out() { return TerminalChannels.output; }

// An insert's rotation within one turn, with its sign: turned into radians
// as it stands, a rotation of many turns would lose the digits that place
// the block.
float within_one_turn(float degrees) { return std::fmod(degrees, 360.0f); }

// Block names as stored: lower case, "$" as "_", one leading "*" dropped.
std::string block_name(std::string_view text) {
  std::string name(trim(text));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '$') c = '_';
  }
  if (!name.empty() && name[0] == '*') name.erase(0, 1);
  return name;
}

bool begins_with_any(std::string_view name, std::initializer_list<std::string_view> prefixes) {
  for (std::string_view p : prefixes) {
    if (name.starts_with(p)) return true;
  }
  return false;
}

bool skipped_block(std::string_view name) {
  return begins_with_any(
      name, {"aecid.vew", "border.vew", "ddi.vew", "igv_", "cwwid.vew", "a11", "sqrmid"});
}

bool ignored_insert(std::string_view name) {
  return begins_with_any(
      name, {"aecid.vew", "border.vew", "ddi.vew", "igv_", "cwwid.vew", "a11", "sqr", "scratch"});
}

// Reads group codes up to the next code 0.
void read_past_entity(int verbosity) {
  readgc(verbosity);
  while (DxfGroupValues.code != 0) readgc(verbosity);
}

// The entities a block definition holds, in the order they are tried.
constexpr std::array<dxf::EntityReader, 11> kBlockEntityReaders = {{
    // entity      prefix    reader            skip message (and the block's name)
    {"TRACE", "TRACE", read_past_entity, " skipping TRACE:", 0},
    {"LINE", "LINE", genlin, "", 0},
    {"ARC", "ARC", genarc, "", 0},
    {"SOLID", "SOLID", DXFSOLID, "", 0},
    {"CIRCLE", "CIRCLE", DXFCIRCLE, " skipping CIRCLE:", 0},
    {"INSERT", "INSERT", DXFINSERT, "", 0},
    {"POINT", "POINT", readgc, " skipping POINT:", 0},
    {"POLYLINE", "POLYL", genplin, "", 0},
    {"3DFACE", "3DFAC", face3d, "", 0},
    {"3DLINE", "3DLIN", read_past_entity, " skipping line:", 0},
    {"TEXT", "TEXT", gentext, " skipping text:", 0},
}};
static_assert(dxf::prefixes_begin_entities(kBlockEntityReaders));

// Reads n reals from a block store line.
bool read_reals(const std::string& line, float* values, int n) {
  std::istringstream in(line);
  for (int i = 0; i < n; ++i) {
    std::string item;
    double v = 0.0;
    if (!(in >> item) || !free_form_real(item, v)) return false;
    values[i] = static_cast<float>(v);
  }
  return true;
}

// Where and how an insert places its block: the insertion point, the scales
// and the rotation in degrees.
struct Placement {
  float x, y, z;
  float scale_x, scale_y, scale_z;
  float rotation;
};

constexpr int kMostNestedBlocks = 16;  // blocks inserted within blocks, deepest

// An insert met inside a block definition: kept with the definition being
// written (its point relative to that definition's base), to be replayed
// with it wherever the definition is inserted.
void store_nested_insert(const std::string& name, const Placement& p, int layer) {
  const DxfGroupValuesType& g = DxfGroupValues;
  dxf::store_block_line("INSERT " + name);
  dxf::store_block_line(ff(p.x - g.base_x) + ff(p.y - g.base_y) + ff(p.z - g.base_z));
  dxf::store_block_line(ff(p.scale_x) + ff(p.scale_y) + ff(p.scale_z) + ff(p.rotation) + ff(layer));
}

// The first line of the definition of block name in the store; 0 when none.
int definition_line(const std::string& name) {
  DxfBlockLinesType& b = DxfBlockLines;
  if (b.rewrites_seen != b.line.rewrites() || b.indexed > b.line.size()) {
    b.starts.clear();
    b.indexed = 0;
    b.rewrites_seen = b.line.rewrites();
  }
  constexpr std::string_view kStart = "*blk ";
  while (b.indexed < b.line.size()) {
    const std::string_view line = trim_right(b.line[++b.indexed]);
    if (line.starts_with(kStart))
      b.starts.try_emplace(std::string(line.substr(kStart.size())), b.indexed);
  }
  const auto found = b.starts.find(std::string(trim(name)));
  return found == b.starts.end() ? 0 : found->second;
}

// A point of a block placed by the inserts from the innermost (last) to the
// outermost (first): scaled, turned about the block's base by the rotation
// (any angle, taken within one turn), moved. Every road places a block's
// points through it.
void place_point(const std::vector<Placement>& chain, float& x, float& y, float& z) {
  for (auto p = chain.rbegin(); p != chain.rend(); ++p) {
    x *= p->scale_x;
    y *= p->scale_y;
    z *= p->scale_z;
    if (p->rotation != 0.0f) {
      const float a = within_one_turn(p->rotation) * kDegreesToRadians;
      const float turned = x * std::cos(a) - y * std::sin(a);
      y = x * std::sin(a) + y * std::cos(a);
      x = turned;
    }
    x += p->x;
    y += p->y;
    z += p->z;
  }
}

// True when the inserts mirror the block: a mirror turns each face inside
// out, so its corners are placed in the reverse order.
bool mirrors(const std::vector<Placement>& chain) {
  bool mirrored = false;
  for (const Placement& p : chain) {
    for (const float s : {p.scale_x, p.scale_y, p.scale_z}) {
      if (s < 0.0f) mirrored = !mirrored;
    }
  }
  return mirrored;
}

bool layer_is_zero(int layer) {
  return layer < 1 || layer > DxfLayerTable.count || trim(DxfLayerTable.name[layer]) == "0";
}

// A polygon of a block definition as the inserts place it: its header line
// (trimmed), the block it is drawn in, its layer (one drawn on layer "0"
// takes the insert's), its points as the definition keeps them and as
// placed, in drawing units.
struct PlacedPolygon {
  std::string_view header;
  std::string_view block;
  int layer = 0;
  std::vector<std::array<float, 3>> stored;
  std::vector<std::array<float, 3>> placed;
};

// One replay of a block for an insert of the drawing (of block `block` on
// insert_layer): what the road does with each placed polygon (true when
// the polygon reached the road's output), and how many did.
struct Replay {
  int verbosity = 0;
  std::string block;
  int insert_layer = 0;
  std::function<bool(const PlacedPolygon&)> output;
  int given = 0;
};

void replay_block(Replay& r, const std::string& name, std::vector<Placement>& chain,
                  int insert_layer);

// Replays the polygons of block name placed by chain, and the blocks
// inserted within it. insert_layer is the layer of the insert that places
// it, which a polygon drawn on layer "0" takes, as DXF defines; any other
// polygon stays on its own layer.
void replay_block_lines(Replay& r, const std::string& name, std::vector<Placement>& chain,
                        int insert_layer) {
  int at = definition_line(name);
  if (at == 0) {
    if (r.verbosity > 0) edisp(out(), "end of block file found... " + name);
    return;
  }
  const GrowingLines& lines = DxfBlockLines.line;
  auto bad_line = [&] { edisp(out(), "error reading block file... " + lines[at]); };
  const bool mirrored = mirrors(chain);
  int layer = 0;
  while (++at <= lines.size()) {
    const std::string& line = lines[at];
    if (line.starts_with("*end ") || line.starts_with("*blk ")) return;
    if (line.starts_with("BLOCK BASE")) {
      ++at;  // the points are kept relative to the base already
    } else if (line.starts_with("LAYER")) {
      long long l = 0;
      if (!free_form_int(trim(line.substr(5)), l)) return bad_line();
      layer = static_cast<int>(l);
    } else if (line.starts_with("PLA")) {
      long long m = 0;
      if (!free_form_int(trim(lines[++at]), m) || m < 0) return bad_line();
      PlacedPolygon polygon;
      polygon.header = trim(line);
      polygon.block = trim(name);
      polygon.layer = layer_is_zero(layer) ? insert_layer : layer;
      for (long long k = 0; k < m; ++k) {
        std::array<float, 3> p{};
        if (!read_reals(lines[++at], p.data(), 3)) return bad_line();
        polygon.stored.push_back(p);
        place_point(chain, p[0], p[1], p[2]);
        polygon.placed.push_back(p);
      }
      if (mirrored) {
        std::ranges::reverse(polygon.stored);
        std::ranges::reverse(polygon.placed);
      }
      if (chain.size() > 1 && ++DxfBlockLines.nested_faces > kDxfMaxNestedFaces) {
        dxf_store_full("faces placed by blocks inserted within blocks", kDxfMaxNestedFaces,
                       "the block " + r.block + " inserted on " + dxf_layer_text(r.insert_layer));
      }
      if (r.output(polygon)) ++r.given;
    } else if (line.starts_with("INSERT ")) {
      const std::string inner(trim(line.substr(7)));
      float point[3];
      float values[5];
      if (!read_reals(lines[++at], point, 3) || !read_reals(lines[++at], values, 5)) {
        return bad_line();
      }
      if (chain.size() >= kMostNestedBlocks) {
        edisp(out(), " skipping " + inner + ": blocks nested more than " +
                         std::to_string(kMostNestedBlocks) + " deep");
        continue;
      }
      const int inner_layer = static_cast<int>(values[4]);
      chain.push_back({point[0], point[1], point[2], values[0], values[1], values[2], values[3]});
      replay_block(r, inner, chain, layer_is_zero(inner_layer) ? insert_layer : inner_layer);
      chain.pop_back();
    }
  }
}

// A replay that gave nothing gives nothing again for the same block, insert
// layer and depth while the zones, the layers and the block store stay as
// they are: it is not done again (the faces it left out are counted again),
// so that blocks inserted within blocks cannot multiply into more replays
// than any drawing needs.
void replay_block(Replay& r, const std::string& name, std::vector<Placement>& chain,
                  int insert_layer) {
  DxfBlockLinesType& b = DxfBlockLines;
  if (b.barren_zones != ModelSize.zones || b.barren_layers != DxfLayerTable.count ||
      b.barren_rewrites != b.line.rewrites()) {
    b.barren.clear();
    b.barren_zones = ModelSize.zones;
    b.barren_layers = DxfLayerTable.count;
    b.barren_rewrites = b.line.rewrites();
  }
  const std::string key =
      name + '\n' + std::to_string(insert_layer) + '\n' + std::to_string(chain.size());
  dxf::LeftOutFaces& left_out = dxf::reading.left_out;
  if (const auto found = b.barren.find(key); found != b.barren.end()) {
    left_out += found->second;
    return;
  }
  const int given = r.given;
  const dxf::LeftOutFaces before = left_out;
  replay_block_lines(r, name, chain, insert_layer);
  if (r.given == given) b.barren.emplace(key, left_out.since(before));
}

// A polygon placed into the zones of a new model: into the zone of its
// layer, unless that is a block or obstruction layer or names no zone; a
// face without area is left out. True when the zone kept it.
bool place_in_zone(const PlacedPolygon& polygon, int verbosity) {
  DxfGroupValues.current_layer = polygon.layer;
  DxfEntityTarget.zone = 0;
  dxf::target_current_layer();
  const std::string& kind = DxfEntityTarget.kind;
  if (kind == "BLK_") {
    dxf::count_face_on_block_layer();
    return false;
  }
  if (kind == "OBS_" || DxfEntityTarget.zone == 0) return false;
  const dxf::ZoneMark before =
      dxf::start_zone_surface("blkplay increment halv surf list ", verbosity);
  const float s = DxfTransformState.scale;
  for (const std::array<float, 3>& p : polygon.placed) {
    dxf::add_zone_point(p[0] * s, p[1] * s, p[2] * s);
  }
  return !dxf::leave_out_face_without_area(before);
}

// An insert of the drawing itself, for a new model: its block's polygons go
// to the zones of their layers. The layer and zone of the entity being read
// are the insert's again afterwards.
void replay_into_zones(int verbosity, const std::string& name, const Placement& place,
                       int insert_layer) {
  const DxfEntityTargetType target = DxfEntityTarget;
  const int layer = DxfGroupValues.current_layer;
  Replay r{verbosity, name, insert_layer,
           [verbosity](const PlacedPolygon& p) { return place_in_zone(p, verbosity); }};
  std::vector<Placement> chain{place};
  replay_block(r, name, chain, insert_layer);
  DxfEntityTarget = target;
  DxfGroupValues.current_layer = layer;
}

// Writes a placed polygon to the viewer file: its header with the block's
// name, its point count and its points times the drawing scale. Where the
// run traces, each point is shown as stored, with the insert (the drawing's
// own, `top`) and as written.
bool write_viewer_polygon(const PlacedPolygon& polygon, const Placement& top, int verbosity) {
  dxf::write_output(std::string(polygon.header) + "  " + std::string(polygon.block));
  dxf::write_output(fmt_I(static_cast<long long>(polygon.placed.size()), 3));
  const float s = DxfTransformState.scale;
  for (std::size_t k = 0; k < polygon.placed.size(); ++k) {
    const std::array<float, 3>& o = polygon.stored[k];
    if (verbosity > 1) {
      edisp(out(), "vert orig " + fmt_F(o[0], 12, 5) + fmt_F(o[1], 12, 5) + fmt_F(o[2], 12, 5));
      edisp(out(), "scald " + fmt_F(top.scale_x, 8, 3) + fmt_F(top.scale_y, 8, 3) +
                       fmt_F(top.scale_z, 8, 3) + " rot " + fmt_F(top.rotation, 8, 3) + " trand " +
                       fmt_F(top.x, 8, 3) + fmt_F(top.y, 8, 3) + fmt_F(top.z, 8, 3));
    }
    const float px = polygon.placed[k][0] * s;
    const float py = polygon.placed[k][1] * s;
    const float pz = polygon.placed[k][2] * s;
    if (verbosity > 1) {
      edisp(out(), " new vert " + fmt_F(px, 12, 4) + fmt_F(py, 12, 4) + fmt_F(pz, 12, 4));
      edisp(out(), "  ");
    }
    dxf_check_viewer_point(DxfWrittenNumber::ViewerX, px, py, pz, [&polygon] {
      return "of a point of block " + std::string(polygon.block) + " placed on " +
             dxf_layer_text(DxfGroupValues.current_layer);
    });
    dxf::write_output(dxf::viewer_point_line(px, py, pz));
  }
  return true;
}

}  // namespace

void DXFBLOCKS(int verbosity) {
  if (verbosity > 0) edisp(out(), " Processing BLOCK section...");
  DxfLineCounts.position = 0;
  const float drawing_scale = DxfTransformState.scale;
  bool scale_changed = false;
  bool close = false;
  CLOSETO(drawing_scale, 1.0f, 0.001f, close);
  if (!close) {
    DxfTransformState.scale = 1.0f;
    scale_changed = true;
  }
  DxfTransformState.block_shift = 1;
  DxfPolylineVertices.saved_elevation = DxfReaderState.default_elevation;
  DxfPolylineVertices.saved_thickness = DxfReaderState.default_thickness;
  DxfGroupValuesType& g = DxfGroupValues;
  DxfReaderStateType& st = DxfReaderState;

  readgc(verbosity);
  // Sections, blocks and entities are recognised only where a code 0 opens
  // them, never by a name that some other group carries.
  while (!dxf::at_entity("ENDSEC")) {
    if (!dxf::at_entity("BLOCK")) {
      readgc(verbosity);
      continue;
    }
    st.default_elevation = DxfPolylineVertices.saved_elevation;
    st.default_thickness = DxfPolylineVertices.saved_thickness;
    std::string name;
    bool skip = false;
    readgc(verbosity);
    while (g.code != 0) {
      switch (g.code) {
        case 2:
          name = block_name(g.text);
          if (skipped_block(name)) {
            skip = true;
          } else {
            dxf::store_block_line("*blk " + name);
          }
          break;
        case 10:
          g.base_x = g.x;
          g.base_y = g.y;
          g.base_z = st.elevation;
          break;
        case 30:
          g.base_z = g.real;
          break;
        case 38:
          st.default_elevation = g.real;
          g.base_z = g.real;
          break;
        case 39:
          st.default_thickness = g.real;
          break;
        default:
          break;
      }
      if (skip) break;
      readgc(verbosity);
    }
    if (skip) {
      if (verbosity > 0) edisp(out(), " skipping " + name);
      while (!dxf::at_entity("ENDBLK")) readgc(verbosity);
      readgc(verbosity);
      continue;
    }
    dxf::store_block_line("BLOCK BASE ");
    dxf::store_block_line(ff(g.base_x) + ff(g.base_y) + ff(g.base_z));
    while (!dxf::at_entity("ENDBLK")) {
      st.elevation = st.default_elevation;
      st.thickness = st.default_thickness;
      if (g.code != 0) {
        if (g.code == 8) dxf::take_layer(verbosity);
        if (g.code == 62) g.current_colour = g.integer;
        readgc(verbosity);
      } else if (const dxf::EntityReader* reader = dxf::entity_reader(kBlockEntityReaders)) {
        // In a block the skip message names the block.
        if (!reader->skip_message.empty() && verbosity > reader->message_level) {
          edisp(out(), std::string(reader->skip_message) + name);
        }
        reader->read(verbosity);
      } else {
        readgc(verbosity);
      }
    }
    dxf::store_block_line("*end " + name);
    readgc(verbosity);
  }
  if (verbosity > 0) edisp(out(), " Block section processed...");
  DxfLineCounts.position = 0;
  DxfTransformState.block_shift = 0;
  st.default_elevation = DxfPolylineVertices.saved_elevation;
  st.default_thickness = DxfPolylineVertices.saved_thickness;
  if (scale_changed) DxfTransformState.scale = drawing_scale;
}

namespace {

// An insert's rotation as its obstruction record keeps it: the same angle
// within one turn, with its sign, or a turn up where the record's field has
// no room for a negative one (-180 and 1000 degrees are ordinary angles).
float obstruction_angle(float degrees) {
  float angle = within_one_turn(degrees);
  if (!dxf_written_fits(DxfWrittenNumber::ObstructionAngle, angle)) angle += 360.0f;
  return angle;
}

}  // namespace

void DXFINSERT(int verbosity) {
  const int first_line = DxfReaderState.line_counter;
  DxfReaderStateType& st = DxfReaderState;
  DxfGroupValuesType& g = DxfGroupValues;
  st.scale_x = st.scale_y = st.scale_z = 1.0f;
  st.rotation = 0.0f;
  int columns = 1;
  int rows = 1;
  float column_spacing = 0.0f;
  float row_spacing = 0.0f;
  float ext_x = 0.0f;
  float ext_y = 0.0f;
  bool tilted = false;
  float angles[3] = {0.0f, 0.0f, 0.0f};
  dxf::world_extrusion();
  DXFOCS();
  std::string name;
  std::string zone_name;
  float ix = 0.0f, iy = 0.0f, iz = 0.0f;
  readgc(verbosity);
  while (g.code != 0) {
    switch (g.code) {
      case 2:
        name = block_name(g.text);
        break;
      case 8: {
        DXFLAYFIND(g.current_layer, verbosity);
        std::string kind;
        int found = 0;
        int zone = 0;
        DXFLAYER(g.current_layer, kind, zone_name, found, zone);
        DxfEntityTarget.kind = kind;
        if (found == 1) DxfEntityTarget.zone = zone;
        break;
      }
      case 10:
        ix = g.x;
        iy = g.y;
        iz = st.elevation;
        break;
      case 30:
        iz = g.real;
        break;
      case 38:
        st.elevation = g.real;
        break;
      case 39:
        st.thickness = g.real;
        break;
      case 41:
        st.scale_x = g.real;
        break;
      case 42:
        st.scale_y = g.real;
        break;
      case 43:
        st.scale_z = g.real;
        break;
      case 44:
        column_spacing = g.real;
        break;
      case 45:
        row_spacing = g.real;
        break;
      case 50:
        st.rotation = g.real;
        break;
      case 70:
        columns = g.integer;
        break;
      case 71:
        rows = g.integer;
        break;
      case 210:
        ext_x = g.real;
        if (std::fabs(ext_x) > kTiltLimit) tilted = true;
        break;
      case 220:
        ext_y = g.real;
        if (std::fabs(ext_y) > kTiltLimit) tilted = true;
        break;
      default:
        break;
    }
    readgc(verbosity);
  }
  if (ignored_insert(name)) return;
  // Click output takes nothing from inserts, and a tilted insert reaches
  // only the viewer's file.
  if (!to_viewer() && (!to_halv() || tilted)) return;
  // An array of no columns or rows still places the block once, as CAD
  // programs draw it. Its cells are bounded by the store they feed: the
  // obstruction records left, or the surfaces of a zone.
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  const long long cells = static_cast<long long>(columns) * rows;
  const bool obstruction = to_halv() && name.starts_with("obstruction");
  if (obstruction && cells > kDxfMaxObstructionRecords - DxfLineCounts.obstructions) {
    dxf_store_full("obstruction inserts", kDxfMaxObstructionRecords,
                   dxf_entity_text("INSERT", first_line));
  }
  if (!obstruction && cells > kDxfMaxInsertCells) {
    dxf_store_full("cells in one array insert", kDxfMaxInsertCells,
                   dxf_entity_text("INSERT", first_line));
  }
  if (tilted) {
    if (std::fabs(ext_x) < kTiltLimit) {
      angles[0] = ext_y > 0.0f ? 270.0f : 90.0f;
    } else if (std::fabs(ext_y) < kTiltLimit) {
      angles[1] = ext_x > 0.0f ? 270.0f : 90.0f;
    }
  }
  // The code 0 that ends the insert stays for the caller; the replay below
  // uses the point values only.
  const int next_code = g.code;
  const std::string next_text = g.text;
  g.z = iz;
  for (int c = 1; c <= columns; ++c) {
    const float x = ix + static_cast<float>(c - 1) * column_spacing;
    for (int r = 1; r <= rows; ++r) {
      const float y = iy + static_cast<float>(r - 1) * row_spacing;
      if (tilted) {
        if (!to_viewer()) continue;
        dxf::write_output("TRA");
        dxf::write_output(trim(name));
        dxf::write_output("2");
        dxf_check_viewer_point(DxfWrittenNumber::PlaceX, x, y, iz, [first_line] {
          return "of " + dxf_entity_text("INSERT", first_line);
        });
        dxf::write_output("MOV" + fmt_F(x, kDxfViewerPlaceField) + fmt_F(y, kDxfViewerPlaceField) +
                          fmt_F(iz, kDxfViewerPlaceField));
        dxf::write_output("ROT" + fmt_F(angles[0], 18, 6) + fmt_F(angles[1], 18, 6) +
                          fmt_F(angles[2], 18, 6));
        continue;
      }
      // An insert within a block definition is kept with it, and placed
      // with it wherever the definition is inserted.
      const bool nested = DxfTransformState.block_shift == 1 && !obstruction;
      if (to_viewer() && !nested) {
        dxf::write_output("COMMENT");
        dxf::write_output(trim(name));
      }
      if (verbosity > 0) edisp(out(), " importing " + name);
      g.x = x;
      g.y = y;
      int error = 0;
      const Placement place{x, y, iz, st.scale_x, st.scale_y, st.scale_z, st.rotation};
      if (nested) {
        store_nested_insert(name, place, g.current_layer);
      } else if (to_viewer()) {
        DXFBLKPLAY(verbosity, name, g.x, g.y, g.z, st.scale_x, st.scale_y, st.scale_z, st.rotation,
                   error);
      } else if (!obstruction) {
        replay_into_zones(verbosity, name, place, g.current_layer);
      } else {
        DXFBLKPLAY(verbosity, name, g.x, g.y, g.z, st.scale_x, st.scale_y, st.scale_z, st.rotation,
                   error);
        if (DxfLineCounts.obstructions >= kDxfMaxObstructionRecords) {
          dxf_store_full("obstruction inserts", kDxfMaxObstructionRecords,
                         dxf_entity_text("INSERT", first_line));
        }
        const float s = DxfTransformState.scale;
        // The record's values go into the obstruction file as they are
        // written here, so each must read back as a number of its own.
        std::string record =
            pad(cut(zone_name, kObstructionZoneWidth), kObstructionZoneWidth) + "  ";
        int field = static_cast<int>(DxfWrittenNumber::ObstructionX);
        for (float v : {x * s, y * s, iz * s, st.scale_x * s, st.scale_y * s, st.scale_z * s,
                        obstruction_angle(st.rotation)}) {
          const auto which = static_cast<DxfWrittenNumber>(field++);
          if (!dxf_written_fits(which, v)) {
            dxf_refuse_written(which, v, "of " + dxf_entity_text("INSERT", first_line));
          }
          append_F(record, v, kDxfObstructionField.width, kDxfObstructionField.decimals);
        }
        DxfObstructionLines.line[++DxfLineCounts.obstructions] = record;
        dxf::note_obstruction_zone();
      }
    }
  }
  g.code = next_code;
  g.text = next_text;
}

void DXFBLKPLAY(int verbosity, const std::string& name, float x, float y, float z, float scale_x,
                float scale_y, float scale_z, float rotation, int& error) {
  // The definition is searched from the first line on: an insert of a
  // block that was just replayed is found again.
  const int at = definition_line(name);
  if (at == 0) {
    if (verbosity > 0) edisp(out(), "end of block file found... " + name);
    return;
  }
  if (verbosity > 0) {
    edisp(out(), "found " + std::string(trim(name)));
    const GrowingLines& lines = DxfBlockLines.line;
    float b[3];
    if (lines[at + 1].starts_with("BLOCK BASE")) {
      if (!read_reals(lines[at + 2], b, 3)) {
        edisp(out(), "error reading block file... ");
        error = 1;
        return;
      }
      edisp(out(), ff("b base = ") + ff(b[0]) + ff(b[1]) + ff(b[2]) + ff(" place at ") + ff(x) +
                       ff(y) + ff(z));
      edisp(out(), ff("scale by ") + ff(scale_x) + ff(scale_y) + ff(scale_z) + ff(" rotate ") +
                       ff(rotation));
    }
  }
  // Into a new model only the obstruction record of the insert is taken.
  if (!to_viewer()) return;
  const Placement top{x, y, z, scale_x, scale_y, scale_z, rotation};
  Replay r{verbosity, std::string(trim(name)), DxfGroupValues.current_layer,
           [&top, verbosity](const PlacedPolygon& p) {
             return write_viewer_polygon(p, top, verbosity);
           }};
  std::vector<Placement> chain{top};
  replay_block_lines(r, name, chain, DxfGroupValues.current_layer);
}

}  // namespace halv
