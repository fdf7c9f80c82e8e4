// Readers of the DXF entities with vertex lists: LWPOLYLINE, and POLYLINE
// with its VERTEX entities.
#include <string>
#include <string_view>

#include "common/feedback.h"
#include "common/format.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "dxf/dxf_reading.h"
#include "dxf/dxf_reading_steps.h"
#include "model/conversion_stores.h"

namespace halv {

namespace {

constexpr int kSplineFramePoint = 16;

int out() { return TerminalChannels.output; }

// Adds a vertex to the polyline list. Vertices past the list are counted but
// not kept; a polyline that must be emitted with them is refused later.
void add_vertex(float x, float y, float z) {
  DxfPolylineVerticesType& v = DxfPolylineVertices;
  ++v.count;
  if (v.count > kDxfMaxPolylineVertices) return;
  v.x[v.count] = x;
  v.y[v.count] = y;
  v.z[v.count] = z;
}

// entity and line: the polyline's entity name and the line it began at.
void refuse_long_polyline(std::string_view entity, int line) {
  if (DxfPolylineVertices.count > kDxfMaxPolylineVertices) {
    dxf_store_full("vertices on one polyline", kDxfMaxPolylineVertices,
                   dxf_entity_text(entity, line));
  }
}

void empty_vertex_list() {
  DxfPolylineVertices.count = 0;
  DxfPolylineVertices.flags = 0;
}

// A thickness (group 39) of the polyline: a thickness of 0, as CAD programs
// write it for a thin polyline, is no thickness.
void take_thickness(float thickness) {
  DxfReaderState.thickness = thickness;
  DxfTransformState.extruded = thickness != 0.0f ? 1.0f : 0.0f;
}

// The groups that the head of a POLYLINE and a LWPOLYLINE read alike: the
// layer, the elevation (38), the thickness (39), the colour (62) and the
// extrusion direction; any other group is passed over.
void take_polyline_group(int verbosity) {
  const DxfGroupValuesType& g = DxfGroupValues;
  switch (g.code) {
    case 8:
      dxf::take_layer(verbosity);
      break;
    case 38:
      DxfReaderState.elevation = g.real;
      break;
    case 39:
      take_thickness(g.real);
      break;
    case 62:
      DxfGroupValues.current_colour = g.integer;
      break;
    default:
      dxf::take_extrusion();
      break;
  }
}

}  // namespace

void DXFLWPOLY(int verbosity) {
  const int first_line = DxfReaderState.line_counter;
  empty_vertex_list();
  int expected = 0;
  bool closed = false;
  DxfTransformState.extruded = 0.0f;
  dxf::world_extrusion();
  readgc(verbosity);
  while (DxfGroupValues.code != 0) {
    const DxfGroupValuesType& g = DxfGroupValues;
    switch (g.code) {
      case 10:
        add_vertex(g.x, g.y, DxfReaderState.elevation);
        break;
      case 70:
        DxfPolylineVertices.flags = g.integer;
        closed = g.integer == 1 || (g.integer & 64) != 0;
        break;
      case 90:
        expected = g.integer;
        break;
      default:
        take_polyline_group(verbosity);
        break;
    }
    readgc(verbosity);
  }
  const int n = DxfPolylineVertices.count;
  if (n != expected) {
    dxf::write_output("# LWPOLY did not get expcted vertices");
  } else {
    DXFLAYCOL();
    DXFOCS();
    if (to_click() && !dxf::extrusion_is_null()) {
      refuse_long_polyline("LWPOLYLINE", first_line);
      const int first_edge = ClickGeometry.edges + 1;
      const int first_point = ClickGeometry.points + 1;
      for (int i = 1; i <= n; ++i) {
        dxf::emit(DxfPolylineVertices.x[i], DxfPolylineVertices.y[i], DxfPolylineVertices.z[i]);
        const int p = ClickGeometry.points;
        if (i < n) dxf::add_click_edge(p, p + 1);
        if (i == n && closed) dxf::add_click_edge(p, first_point);
      }
      dxf::write_click_edges("LWPOLY", first_edge);
    }
  }
  DxfReaderState.thickness = 0.0f;
}

void DXFPLVERT(int verbosity) {
  int flags = 0;
  readgc(verbosity);
  while (DxfGroupValues.code != 0) {
    const DxfGroupValuesType& g = DxfGroupValues;
    DxfPolylineVerticesType& v = DxfPolylineVertices;
    switch (g.code) {
      case 10:
        add_vertex(g.x, g.y, DxfReaderState.elevation);
        break;
      case 30:
        if (v.count >= 1 && v.count <= kDxfMaxPolylineVertices) v.z[v.count] = g.real;
        DxfReaderState.elevation = g.real;
        break;
      case 38:
        DxfReaderState.elevation = g.real;
        break;
      case 39:
        take_thickness(g.real);
        break;
      case 70:
        flags = g.integer;
        break;
      default:
        break;
    }
    readgc(verbosity);
  }
  if (flags == kSplineFramePoint && DxfPolylineVertices.count > 0) --DxfPolylineVertices.count;
}

void genplin(int verbosity) {
  const int first_line = DxfReaderState.line_counter;
  empty_vertex_list();
  bool closed = false;
  bool curve_fit = false;
  bool mesh = false;
  DxfTransformState.extruded = 0.0f;
  dxf::world_extrusion();
  readgc(verbosity);
  while (DxfGroupValues.code != 0) {
    const DxfGroupValuesType& g = DxfGroupValues;
    switch (g.code) {
      case 70:
        DxfPolylineVertices.flags = g.integer;
        if (g.integer == 1) {
          closed = true;
        } else {
          if ((g.integer & 2) != 0) curve_fit = true;
          if ((g.integer & 64) != 0) closed = true;
        }
        break;
      case 71:
      case 72:
        mesh = true;
        break;
      default:
        take_polyline_group(verbosity);
        break;
    }
    readgc(verbosity);
  }
  while (!DxfGroupValues.text.starts_with("SEQEND")) {
    // A polyline is its VERTEX entities up to SEQEND; anything else means a
    // broken drawing, which is refused rather than read on as vertices.
    if (!dxf::at_entity("VERTEX")) {
      edisp(out(),
            "genplin: POLYLINE without SEQEND at line : " + fmt_I(DxfReaderState.line_counter, 4));
      stop_failed("morphel_error corrupt_input_file");
    }
    DXFPLVERT(verbosity);
  }
  DXFLAYCOL();
  DXFOCS();
  DxfPolylineVerticesType& v = DxfPolylineVertices;
  if (curve_fit && !mesh && v.count >= 1) add_vertex(v.x[1], v.y[1], v.z[1]);
  const int n = v.count;
  if (mesh) {
    edisp(out(), " skipping MESH ");
  } else if (!dxf::extrusion_is_null() && n > 0) {
    refuse_long_polyline("POLYLINE", first_line);
    const bool halv = to_halv();
    const int first_edge = ClickGeometry.edges + 1;
    if (dxf::thin()) {
      if (to_viewer()) dxf::write_header("PLA (POLY)", fmt_I(n, 4));
      dxf::ZoneMark in_zone;
      if (halv) {
        in_zone = dxf::start_halv_polygon("PLA (POLY)", fmt_I(n, 4),
                                          "genplin increment halv surf list ", verbosity);
      }
      const int first_point = ClickGeometry.points + 1;
      for (int i = 1; i <= n; ++i) {
        dxf::emit(v.x[i], v.y[i], v.z[i]);
        if (!to_click()) continue;
        const int p = ClickGeometry.points;
        if (i < n) dxf::add_click_edge(p, p + 1);
        if (i == n && closed) dxf::add_click_edge(p, first_point);
      }
      dxf::leave_out_face_without_area(in_zone);
      if (to_click()) dxf::write_click_edges("POLY", first_edge);
    } else {
      const float t = DxfReaderState.thickness;
      // A closed polyline (its flag 1 set, whatever other flags it has) has
      // a side from its last vertex back to its first, unless the drawing
      // repeats the first vertex at its end.
      const bool back = (closed || (v.flags & 1) != 0) && n >= 3 &&
                        !(v.x[n] == v.x[1] && v.y[n] == v.y[1] && v.z[n] == v.z[1]);
      const int sides = back ? n : n - 1;
      for (int j = 1; j <= sides; ++j) {
        const int k = j < n ? j + 1 : 1;
        if (to_viewer()) dxf::write_header("PLA (2D extrud)", "  4");
        dxf::ZoneMark in_zone;
        if (halv) {
          in_zone = dxf::start_halv_polygon("PLA (2D extrud)", "  4",
                                            "genplin increment halv surf list ", verbosity);
        }
        dxf::emit(v.x[j], v.y[j], v.z[j]);
        dxf::emit(v.x[j], v.y[j], v.z[j] + t);
        if (to_click()) dxf::add_click_edge_to_last();
        dxf::emit(v.x[k], v.y[k], v.z[j] + t);
        if (to_click()) dxf::add_click_edge_to_last();
        dxf::emit(v.x[k], v.y[k], v.z[k]);
        if (to_click()) dxf::add_click_edge_to_last();
        dxf::leave_out_face_without_area(in_zone);
      }
      if (to_click()) dxf::write_click_edges("genplin", first_edge, ClickGeometry.edges);
    }
  }
  DxfReaderState.thickness = 0.0f;
}

}  // namespace halv
