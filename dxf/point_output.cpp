// The output of the points an entity reader gives, by the run's output
// format: the viewer file's polygons and layer and colour marks, the click
// data's points and edges, the zone surfaces of a new model, and the block
// line store that keeps the points of block definitions.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "common/conversion_failures.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/zone_transparent.h"
#include "dxf/dxf_reading.h"
#include "dxf/model_files.h"
#include "dxf/dxf_reading_steps.h"
#include "dxf/point_output.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

int out() { return TerminalChannels.output; }

// The units in the last place of a co-ordinate by which the points of a
// face drawn on one line may lie apart from it in the store: the drawing's
// scale, a block's placement and the store each round them.
constexpr double kLastPlaces = 8.0;

bool is_block_layer_name(std::string_view name) {
  const std::string_view t = trim(name);
  return t == "0" || t == "1";
}

}  // namespace

void DXFLAYCOL() {
  DxfGroupValuesType& g = DxfGroupValues;
  if (g.current_layer != g.layer_emitted) {
    if (to_viewer()) {
      dxf::write_output("LAY");
      dxf::write_output(fmt_I(g.current_layer, 3));
    }
    g.layer_emitted = g.current_layer;
  }
  if (g.current_colour <= 0) g.current_colour = 1;
  if (g.current_colour != g.colour_emitted) {
    if (to_viewer()) {
      // The viewer reads the colour by its columns.
      const WrittenInteger colour{"colour", "viewer file", kDxfViewerColourWidth};
      if (!written_integer_fits(colour, g.current_colour)) {
        dxf_refuse_integer(colour, g.current_colour, "on " + dxf_layer_text(g.current_layer));
      }
      dxf::write_output("COL");
      dxf::write_output(fmt_I(g.current_colour, kDxfViewerColourWidth));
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
  // A value of the drawing beyond the range of a real places the point
  // nowhere: the drawing is refused, whatever the output.
  for (const auto& [which, v] : {std::pair{DxfWrittenNumber::VertexX, sx},
                                 {DxfWrittenNumber::VertexY, sy},
                                 {DxfWrittenNumber::VertexZ, sz}}) {
    if (!std::isfinite(v)) {
      dxf_refuse_written(which, v, "of a vertex on " + dxf_layer_text(g.current_layer));
    }
  }
  // The point as the block store and the click data write it, made only
  // where it is written: the numbers in their "(3f12.4)" fields, each apart
  // from the one before it, since both are read back as words.
  const auto words = [sx, sy, sz](std::string line) {
    for (const float v : {sx, sy, sz}) append_whole_F(line, v, kDxfPointField);
    return line;
  };
  // A point that does not fit the block store's layout is refused.
  const auto keep_in_block = [&words, sx, sy, sz] {
    for (const float v : {sx, sy, sz}) {
      if (!fits_field(v, kDxfPointField)) {
        dxf::refuse_drawing("has a block point beyond " + std::string(kDxfLargestBlockValue) +
                                " drawing units from its block's base",
                            dxf_layer_text(DxfGroupValues.current_layer));
      }
    }
    dxf::store_block_line(words(""));
  };
  // A point on a block layer is kept with the block definition it is drawn
  // in; outside one it is left out (nothing would place it).
  const std::string& kind = DxfEntityTarget.kind;
  if (to_viewer()) {
    if (kind == "BLK_") {
      if (shift) keep_in_block();
    } else {
      dxf_check_viewer_point(DxfWrittenNumber::ViewerX, sx, sy, sz,
                             [&] { return "of a point on " + dxf_layer_text(g.current_layer); });
      dxf::write_output(dxf::viewer_point_line(sx, sy, sz));
    }
  } else if (to_halv()) {
    if (kind == "OBS_") return;
    // Inside a block definition every point is kept with the definition,
    // whatever its layer: it reaches the zones through the block's inserts.
    if (shift) {
      keep_in_block();
      return;
    }
    if (kind == "BLK_") return;
    dxf::add_zone_point(wx * s, wy * s, wz * s);
  } else if (to_click()) {
    if (kind == "BLK_" && shift) keep_in_block();
    if (ClickGeometry.points >= kDxfMaxClickPoints) {
      dxf_store_full("points", kDxfMaxClickPoints, dxf_layer_text(g.current_layer));
    }
    const int n = ++ClickGeometry.points;
    ClickGeometry.x[n] = sx;
    ClickGeometry.y[n] = sy;
    ClickGeometry.z[n] = sz;
    std::string line = words("*coord") + " # ";
    append_whole_I(line, n, 4);
    dxf::write_output(line);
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

namespace dxf {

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
  for (const auto& [which, v] : {std::pair{DxfWrittenNumber::VertexX, x},
                                 {DxfWrittenNumber::VertexY, y},
                                 {DxfWrittenNumber::VertexZ, z}}) {
    if (!dxf_written_fits(which, v)) {
      dxf_refuse_written(which, v, "of a vertex on " + dxf_layer_text(g.current_layer));
    }
  }
  int found = 0;
  DXFVERTADD(zone, k, found, x, y, z);
}

namespace {

// True when surface k of zone z has no area: fewer than three vertices, or
// every vertex on the line through its first vertex and the vertex farthest
// from that one, within what the store's single precision can tell apart
// (a few units in the last place of its largest co-ordinate). The distances
// are taken in double, from the first vertex.
bool without_area(int z, int k) {
  const ZoneGeometryStoreType& g = ZoneGeometryStore;
  const int n = g.vertices_per_surface(z, k);
  if (n < 3) return true;
  const int v1 = g.vertex_list(z, k, 1);
  double largest = 1.0;  // m: below it the precision of 1 m is taken
  const auto from_first = [&](int i) {
    const int v = g.vertex_list(z, k, i);
    for (const float c : {g.x(z, v), g.y(z, v), g.z(z, v)}) {
      largest = std::max(largest, std::fabs(double(c)));
    }
    return std::array<double, 3>{double(g.x(z, v)) - g.x(z, v1), double(g.y(z, v)) - g.y(z, v1),
                                 double(g.z(z, v)) - g.z(z, v1)};
  };
  const auto length2 = [](const std::array<double, 3>& d) {
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  };
  std::array<double, 3> far{};
  for (int i = 1; i <= n; ++i) {
    const std::array<double, 3> d = from_first(i);
    if (length2(d) > length2(far)) far = d;
  }
  const double far2 = length2(far);
  if (far2 == 0.0) return true;
  const double tolerance = kLastPlaces * std::numeric_limits<float>::epsilon() * largest;
  for (int i = 2; i <= n; ++i) {
    const std::array<double, 3> d = from_first(i);
    const std::array<double, 3> c{d[1] * far[2] - d[2] * far[1], d[2] * far[0] - d[0] * far[2],
                                  d[0] * far[1] - d[1] * far[0]};
    // The distance from the line is |d x far| / |far|.
    if (length2(c) > tolerance * tolerance * far2) return false;
  }
  return true;
}

}  // namespace

ZoneMark mark_zone() {
  const int z = DxfEntityTarget.zone;
  if (z < 1 || z > kMaxZones || ZoneGeometryCounts.surfaces[z] >= kMaxSurfaces) return {};
  const int next = ZoneGeometryCounts.surfaces[z] + 1;
  return {z, next - 1, ZoneGeometryCounts.vertices[z], ModelSize.connections,
          ZoneTmcData.index(z, next)};
}

bool leave_out_face_without_area(const ZoneMark& before) {
  const int z = before.zone;
  if (z < 1 || ZoneGeometryCounts.surfaces[z] != before.surfaces + 1) return false;
  const int k = before.surfaces + 1;
  if (!without_area(z, k)) return false;
  ++reading.left_out.without_area;
  ZoneGeometryStoreType& g = ZoneGeometryStore;
  const int n = g.vertices_per_surface(z, k);
  for (int i = 1; i <= n; ++i) {
    const int v = g.vertex_list(z, k, i);
    const std::array<float, 3> p{g.x(z, v), g.y(z, v), g.z(z, v)};
    for (std::size_t a = 0; a < 3; ++a) {
      const bool first = !reading.any_left_out_point;
      reading.left_out_low[a] = first ? p[a] : std::min(reading.left_out_low[a], p[a]);
      reading.left_out_high[a] = first ? p[a] : std::max(reading.left_out_high[a], p[a]);
    }
    reading.any_left_out_point = true;
  }
  for (int i = 1; i <= n; ++i) g.vertex_list(z, k, i) = 0;
  g.vertices_per_surface(z, k) = 0;
  SurfaceConnectionIndex.index(z, k) = 0;
  ZoneTmcData.index(z, k) = before.transparent;
  ZoneGeometryCounts.surfaces[z] = before.surfaces;
  ZoneGeometryCounts.vertices[z] = before.vertices;
  ModelSize.connections = before.connections;
  return true;
}

void count_face_on_block_layer() {
  const int layer = DxfGroupValues.current_layer;
  const bool one =
      layer >= 1 && layer <= DxfLayerTable.count && trim(DxfLayerTable.name[layer]) == "1";
  ++reading.left_out.on_block_layer[one ? 1 : 0];
}

ZoneMark start_halv_polygon(std::string_view header, std::string_view count, std::string_view trace,
                            int verbosity) {
  const std::string& kind = DxfEntityTarget.kind;
  if (kind == "OBS_") return {};
  if (DxfTransformState.block_shift == 1) {
    store_block_line("LAYER" + fmt_I(DxfGroupValues.current_layer, 5));
    store_block_line(header);
    store_block_line(count);
    return {};
  }
  if (kind == "BLK_") {
    count_face_on_block_layer();
    return {};
  }
  return start_zone_surface(trace, verbosity);
}

void write_output(std::string_view line) { write_line(ConverterUnits.output, line); }

void write_header(std::string_view text, std::string_view count) {
  if (DxfEntityTarget.kind == "BLK_") {
    if (DxfTransformState.block_shift == 0) {
      count_face_on_block_layer();
      return;
    }
    store_block_line(text);
    store_block_line(count);
  } else {
    write_output(text);
    write_output(count);
  }
}

ZoneMark start_zone_surface(std::string_view trace, int verbosity) {
  const int z = DxfEntityTarget.zone;
  if (z < 1 || z > kMaxZones) return {};
  // The zone's last face is whole now: in an upgrade, one of the model's own
  // surfaces drawn again is passed over. The mark follows it, so that the
  // new face is what it takes back.
  pass_over_own_surface(z);
  const ZoneMark before = mark_zone();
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
  return before;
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

// The click data is read as words: each number of its lines in its field,
// apart from the text before it.
void write_click_edges(std::string_view source, int first, int number_all) {
  write_output("*startline  # from " + std::string(source));
  for (int j = first; j <= ClickGeometry.edges; ++j) {
    std::string line = "*edge";
    append_whole_I(line, ClickGeometry.edge_from[j], 5);
    append_whole_I(line, ClickGeometry.edge_to[j], 5);
    append_whole_I(line, ClickGeometry.edge_colour[j], 4);
    append_whole_I(line, ClickGeometry.edge_layer[j], 4);
    line += " # ";
    append_whole_I(line, number_all > 0 ? number_all : j, 5);
    write_output(line);
  }
}

void write_click_trailer() {
  const ClickBoundsType& b = ClickBounds;
  std::string bounds = "*bounds";
  for (float v : {b.min_x, b.min_y, b.min_z, b.max_x, b.max_y, b.max_z}) {
    append_whole_F(bounds, v, kDxfPointField);
  }
  write_output(bounds);
  std::string count = "*nbcoords";
  append_whole_I(count, ClickGeometry.points, 5);
  write_output(count);
  count = "*nblines";
  append_whole_I(count, ClickGeometry.edges, 5);
  write_output(count);
  for (int i = 1; i <= DxfLayerTable.count; ++i) write_output(layer_list_line(i));
  close_conversion_output(ConverterUnits.output);
}

std::string viewer_point_line(float x, float y, float z) {
  std::string line;
  for (const float v : {x, y, z}) {
    append_F(line, v, kDxfPointField.width, kDxfPointField.decimals);
  }
  return line;
}

void emit(float x, float y, float z) {
  DxfGroupValues.x = x;
  DxfGroupValues.y = y;
  DxfGroupValues.z = z;
  DXFVERTEX();
}

}  // namespace dxf

}  // namespace halv
