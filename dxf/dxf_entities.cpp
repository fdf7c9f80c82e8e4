// Readers of the DXF entities that carry single faces, lines and arcs, and
// the object coordinate system they share.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/arrays.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "dxf/dxf_reading.h"
#include "dxf/dxf_reading_steps.h"
#include "model/conversion_stores.h"

namespace halv {

namespace {

// Arbitrary axis rule of the DXF format: when x and y of the extrusion both lie within 1/64 of
// zero, it is too close to world z for a cross product with z to give a reliable direction.
constexpr float kArbitraryAxisLimit = 1.0f / 64.0f;
constexpr float kThinTolerance = 0.001f;
constexpr float kArcStep = 5.0f;  // degrees
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kTextWidth = 80;

// Corners are numbered from 1, so count is also the index of the last corner.
struct Corners {
  Array1<float, kDxfMaxCorners> x;
  Array1<float, kDxfMaxCorners> y;
  Array1<float, kDxfMaxCorners> z;
  int count = 0;
};

// Sets the direction alone. The three axes keep their former values until DXFOCS runs again.
void set_extrusion(float x, float y, float z) {
  DxfObjectAxes.extrusion[1] = x;
  DxfObjectAxes.extrusion[2] = y;
  DxfObjectAxes.extrusion[3] = z;
}

// Groups 10-16 and 30-36 of a face: corner code - 9 (or - 29). The corner
// count is the highest corner given, in whatever order the codes stand.
void take_corner(Corners& c) {
  const int code = DxfGroupValues.code;
  if (code >= 10 && code <= 16) {
    const int k = code - 9;
    c.x[k] = DxfGroupValues.x;
    c.y[k] = DxfGroupValues.y;
    // A corner starts at the current elevation; a group 30 to 36 that follows replaces this z.
    c.z[k] = DxfReaderState.elevation;
    c.count = std::max(c.count, k);
  } else if (code >= 30 && code <= 36) {
    const int k = code - 29;
    c.z[k] = DxfGroupValues.real;
    c.count = std::max(c.count, k);
  }
}

// The comparison is exact, so corners that differ by a rounding error still count as two.
bool same_corner(const Corners& c, int a, int b) {
  return c.x[a] == c.x[b] && c.y[a] == c.y[b] && c.z[a] == c.z[b];
}

// Drops a last corner that repeats the one before it, then one that repeats
// the first.
void drop_repeated_corners(Corners& c) {
  // Corners A, B, C, C come down to three here. A, B, A, A lose the fourth here and the third on
  // the next line, and the two that remain are refused by the callers.
  if (c.count >= 2 && same_corner(c, c.count, c.count - 1)) --c.count;
  if (c.count >= 2 && same_corner(c, c.count, 1)) --c.count;
}

void normalise(Array1<float, 3>& v) {
  const float length = std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
  // A zero vector is left as it is, since dividing by its length would give values that are not
  // finite.
  if (length <= 0.0f) return;
  for (int i = 1; i <= 3; ++i) v[i] /= length;
}

}  // namespace

// Builds the object axes from the shared extrusion, so it must run after the last change of
// direction and before DXFOCSPT.
void DXFOCS() {
  DxfObjectAxesType& a = DxfObjectAxes;
  if (dxf::extrusion_is_null()) {
    // No direction to build axes from: the world axes keep the values finite;
    // the readers refuse such an entity.
    const Array1<float, 3> extrusion = a.extrusion;
    // The reset covers the extrusion as well. Putting the saved one back lets the callers, which
    // test extrusion_is_null after this call, still see a null direction.
    a = {};
    a.extrusion = extrusion;
    return;
  }
  const Array1<float, 3>& n = a.extrusion;
  float wx = 0.0f;
  float wy = 0.0f;
  float wz = 1.0f;
  // For extrusion (0, 0, 1) world y is taken: y cross z gives x axis (1, 0, 0), then z cross x
  // gives y axis (0, 1, 0), so the object axes equal the world axes. For (0, 0, -1) the x axis
  // turns to (-1, 0, 0).
  if (std::fabs(n[1]) < kArbitraryAxisLimit && std::fabs(n[2]) < kArbitraryAxisLimit) {
    wy = 1.0f;
    wz = 0.0f;
  }
  CROSS3S(wx, wy, wz, n[1], n[2], n[3], a.x_axis[1], a.x_axis[2], a.x_axis[3]);
  normalise(a.x_axis);
  CROSS3S(n[1], n[2], n[3], a.x_axis[1], a.x_axis[2], a.x_axis[3], a.y_axis[1], a.y_axis[2],
          a.y_axis[3]);
  normalise(a.y_axis);
  // The z axis is the extrusion as read, not brought to unit length, so its length scales any
  // height passed to DXFOCSPT.
  a.z_axis = n;
}

// Adds up the three axes weighted by the object coordinates. There is no origin shift, so the same
// sum serves for points and for offsets such as the thickness in genlin.
void DXFOCSPT(float x, float y, float z, float& wx, float& wy, float& wz) {
  const DxfObjectAxesType& a = DxfObjectAxes;
  wx = x * a.x_axis[1] + y * a.y_axis[1] + z * a.z_axis[1];
  wy = x * a.x_axis[2] + y * a.y_axis[2] + z * a.z_axis[2];
  wz = x * a.x_axis[3] + y * a.y_axis[3] + z * a.z_axis[3];
}

// Reads groups until the next code 0 and leaves that group in DxfGroupValues, where entity_reader
// can match the entity that follows. The face is written after the loop, because its corner count
// must be known for the header.
void face3d(int verbosity) {
  Corners c;
  // The extrusion groups may be absent, and the shared direction would otherwise still be that of
  // an earlier entity.
  set_extrusion(0.0f, 0.0f, 1.0f);
  readgc(verbosity);
  while (DxfGroupValues.code != 0) {
    const int code = DxfGroupValues.code;
    if (code == 8) {
      dxf::take_layer(verbosity);
    } else if (code == 62) {
      DxfGroupValues.current_colour = DxfGroupValues.integer;
    } else if (!dxf::take_extrusion()) {
      take_corner(c);
    }
    readgc(verbosity);
  }
  drop_repeated_corners(c);
  // Fewer than three distinct corners make no face. Leaving here comes before any header, so no
  // polygon is left begun.
  if (c.count <= 2) return;
  DXFLAYCOL();
  DXFOCS();
  if (dxf::extrusion_is_null()) return;
  const std::string& kind = DxfEntityTarget.kind;
  int first_edge = 0;
  dxf::ZoneMark in_zone;
  if (to_viewer()) {
    dxf::write_header("PLA (3DFACE)", fmt_I(c.count, 3));
  } else if (to_halv()) {
    if (kind == "OBS_") return;
    in_zone = dxf::start_halv_polygon("PLA (3DFACE)", fmt_I(c.count, 3),
                                      "face3d increment halv surf list ", verbosity);
  } else if (to_click()) {
    // Number the first edge of this face will get, taken before any is added, so that
    // write_click_edges knows where the face begins.
    first_edge = ClickGeometry.edges + 1;
  }
  for (int k = 1; k <= c.count; ++k) {
    dxf::emit(c.x[k], c.y[k], c.z[k]);
    // An edge needs a point before it, so the first corner adds none: four corners make three
    // calls.
    if (to_click() && k > 1) dxf::add_click_edge_to_last();
  }
  dxf::leave_out_face_without_area(in_zone);
  if (to_click()) dxf::write_click_edges("3DFACE", first_edge);
}

void DXFSOLID(int verbosity) {
  Corners c;
  set_extrusion(0.0f, 0.0f, 1.0f);
  // Unlike genlin and genarc, a solid starts as not extruded whatever thickness is current; a
  // positive group 39 in the solid itself changes that.
  DxfTransformState.extruded = 0.0f;
  readgc(verbosity);
  while (DxfGroupValues.code != 0) {
    const int code = DxfGroupValues.code;
    if (code == 8) {
      dxf::take_layer(verbosity);
    } else if (code == 39) {
      DxfReaderState.thickness = DxfGroupValues.real;
      if (DxfReaderState.thickness > 0.0f) DxfTransformState.extruded = 1.0f;
    } else if (code == 62) {
      DxfGroupValues.current_colour = DxfGroupValues.integer;
    } else if (!dxf::take_extrusion()) {
      take_corner(c);
    }
    readgc(verbosity);
  }
  // Four corners take part however many were read. A triangle written with its fourth corner equal
  // to the third is brought to three by the next line.
  c.count = 4;
  drop_repeated_corners(c);
  if (c.count <= 2) return;
  DXFLAYCOL();
  DXFOCS();
  // Other outputs get no geometry from a solid, yet its groups have been read to the end and its
  // layer, colour and thickness taken over.
  if (!to_click() || dxf::extrusion_is_null()) return;
  const int first_edge = ClickGeometry.edges + 1;
  for (int k = 1; k <= c.count; ++k) {
    dxf::emit(c.x[k], c.y[k], c.z[k]);
    if (k > 1) dxf::add_click_edge_to_last();
  }
  dxf::write_click_edges("SOLID", first_edge);
}

void genlin(int verbosity) {
  set_extrusion(0.0f, 0.0f, 1.0f);
  // The line's own extrusion is kept apart from the shared one, so that the end points are emitted
  // with the world direction in force. It serves to find the offset of the far side.
  float local[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // local extrusion, 1-based
  // A thickness already current applies to this line even when it has no group 39.
  DxfTransformState.extruded = DxfReaderState.thickness > 0.0f ? 1.0f : 0.0f;
  float x1 = 0.0f, y1 = 0.0f, z1 = DxfReaderState.default_elevation;
  float x2 = 0.0f, y2 = 0.0f, z2 = DxfReaderState.default_elevation;
  readgc(verbosity);
  while (DxfGroupValues.code != 0) {
    const DxfGroupValuesType& g = DxfGroupValues;
    switch (g.code) {
      case 8:
        dxf::take_layer(verbosity);
        break;
      case 10:
        x1 = g.x;
        y1 = g.y;
        break;
      case 11:
        x2 = g.x;
        y2 = g.y;
        break;
      case 30:
        z1 = g.real;
        break;
      case 31:
        z2 = g.real;
        break;
      case 38:
        // Group 38 gives both ends one elevation; a group 30 or 31 read after it still sets its
        // own end.
        z1 = z2 = g.real;
        break;
      case 39:
        DxfReaderState.thickness = g.real;
        if (g.real > 0.0f) DxfTransformState.extruded = 1.0f;
        break;
      case 62:
        DxfGroupValues.current_colour = g.integer;
        break;
      case 210:
        local[1] = g.real;
        break;
      case 220:
        local[2] = g.real;
        break;
      case 230:
        local[3] = g.real;
        break;
      default:
        break;
    }
    readgc(verbosity);
  }
  DXFLAYCOL();
  DXFOCS();
  if (dxf::thin()) {
    if (to_click()) {
      const int first_edge = ClickGeometry.edges + 1;
      dxf::emit(x1, y1, z1);
      dxf::emit(x2, y2, z2);
      dxf::add_click_edge_to_last();
      // A thin line is a single edge, so the first and the last edge number are the same.
      dxf::write_click_edges("2D line", first_edge, ClickGeometry.edges);
    } else {
      edisp(TerminalChannels.output, " skipping single LINE ");
    }
    return;
  }
  set_extrusion(local[1], local[2], local[3]);
  if (dxf::extrusion_is_null()) {
    // The world direction and axes are put back before leaving, so that the null extrusion does
    // not stay in the shared state.
    set_extrusion(0.0f, 0.0f, 1.0f);
    DXFOCS();
    return;
  }
  DXFOCS();
  float ex = 0.0f, ey = 0.0f, ez = 0.0f;
  // Turns the thickness into a world offset along the extrusion: thickness 3 with extrusion (0, 0,
  // 1) gives (0, 0, 3).
  DXFOCSPT(0.0f, 0.0f, DxfReaderState.thickness, ex, ey, ez);
  // The offset is now held in ex, ey and ez, so the flag and the axes return to the plain world
  // state before the corners are emitted.
  DxfTransformState.extruded = 0.0f;
  set_extrusion(0.0f, 0.0f, 1.0f);
  DXFOCS();
  int first_edge = 0;
  dxf::ZoneMark in_zone;
  if (to_viewer()) {
    dxf::write_header("PLA  (2D ext line)", "  4");
  } else if (to_halv()) {
    in_zone = dxf::start_halv_polygon("PLA  (2D ext line)", "  4",
                                      "genlin increment halv surf list ", verbosity);
  } else if (to_click()) {
    first_edge = ClickGeometry.edges + 1;
  }
  // The corners run along the line and back along its offset copy, which keeps the quad from
  // crossing itself. A line from (0, 0, 0) to (5, 0, 0) with offset (0, 0, 3) continues to (5, 0,
  // 3) and (0, 0, 3).
  const float px[4] = {x1, x2, x2 + ex, x1 + ex};
  const float py[4] = {y1, y2, y2 + ey, y1 + ey};
  const float pz[4] = {z1, z2, z2 + ez, z1 + ez};
  for (int i = 0; i < 4; ++i) {
    dxf::emit(px[i], py[i], pz[i]);
    if (to_click() && i > 0) dxf::add_click_edge_to_last();
  }
  dxf::leave_out_face_without_area(in_zone);
  if (to_click()) dxf::write_click_edges("2D ext line", first_edge);
}

// Gives no geometry: it passes over the circle's groups up to the next code 0 and looks up the
// layer on the way.
void DXFCIRCLE(int verbosity) {
  set_extrusion(0.0f, 0.0f, 1.0f);
  readgc(verbosity);
  while (DxfGroupValues.code != 0) {
    if (DxfGroupValues.code == 8) DXFLAYFIND(DxfGroupValues.current_layer, verbosity);
    readgc(verbosity);
  }
}

// Gives no geometry either; the string is printed when verbosity is above 1.
void gentext(int verbosity) {
  set_extrusion(0.0f, 0.0f, 1.0f);
  readgc(verbosity);
  while (DxfGroupValues.code != 0) {
    if (DxfGroupValues.code == 1) {
      if (verbosity > 1) {
        const std::string text = pad(DxfGroupValues.text, kTextWidth);
        write_line(TerminalChannels.output, ff("gentext string is ") + std::string(trim(text)));
      }
    } else if (DxfGroupValues.code == 8) {
      DXFLAYFIND(DxfGroupValues.current_layer, verbosity);
    }
    readgc(verbosity);
  }
}

void genarc(int verbosity) {
  DxfTransformState.extruded = DxfReaderState.thickness > 0.0f ? 1.0f : 0.0f;
  set_extrusion(0.0f, 0.0f, 1.0f);
  float cx = 0.0f, cy = 0.0f, radius = 0.0f, start = 0.0f, end = 0.0f;
  readgc(verbosity);
  while (DxfGroupValues.code != 0) {
    const DxfGroupValuesType& g = DxfGroupValues;
    switch (g.code) {
      case 8:
        dxf::take_layer(verbosity);
        break;
      case 10:
        cx = g.x;
        cy = g.y;
        break;
      case 30:
      case 38:
        // The elevation goes into the shared reader state, so it remains current after this arc.
        DxfReaderState.elevation = g.real;
        break;
      case 39:
        // A thickness of 0, as CAD programs write it for a thin arc, is no
        // thickness.
        DxfReaderState.thickness = g.real;
        // A negative thickness also counts as extruded here, while genlin raises the flag for
        // positive values.
        DxfTransformState.extruded = g.real != 0.0f ? 1.0f : 0.0f;
        break;
      case 40:
        radius = g.real;
        break;
      case 50:
        start = g.real;
        break;
      case 51:
        end = g.real;
        break;
      case 62:
        DxfGroupValues.current_colour = g.integer;
        break;
      default:
        dxf::take_extrusion();
        break;
    }
    readgc(verbosity);
  }
  // An arc across zero is unrolled so that the walk can count upwards: 350 to 10 becomes 350 to
  // 370, a span of 20 degrees.
  if (start > end) end += 360.0f;
  const float d = end - start;
  float step = kArcStep;
  const int m = static_cast<int>(d / kArcStep) + 1;
  // The density counts points, hence one division fewer. A span of 20 gives m = 5; with a density
  // of 25 the step becomes 20 / 24, about 0.83 degrees. For a span of zero or more m is at least
  // 1, so the density is at least 2 here and the divisor is not zero.
  if (m < DxfReaderState.surface_density) {
    step = d / static_cast<float>(DxfReaderState.surface_density - 1);
  } else if (m > kDxfArcMostSteps) {
    // A span that would need too many steps is cut into a fixed number of divisions instead.
    step = d / static_cast<float>(kDxfArcLongDivisions);
  }
  DXFLAYCOL();
  DXFOCS();
  if (dxf::thin()) {
    edisp(TerminalChannels.output, " LIN (ARC) skipped");
    return;
  }
  // An arc without length, one whose angles are too large to walk, and one
  // without an extrusion direction have no quads to give.
  if (!(d > 0.0f) || !(start + step > start) || dxf::extrusion_is_null()) return;
  const float z0 = DxfReaderState.elevation;
  const float z1 = DxfReaderState.elevation + DxfReaderState.thickness;
  // Emits the arc point at an angle in degrees and reports whether the output is click, so the
  // caller can join it to the point before.
  auto point = [&](float angle, float z) {
    const float r = angle * kDegreesToRadians;
    dxf::emit(cx + radius * std::cos(r), cy + radius * std::sin(r), z);
    if (to_click()) return true;
    return false;
  };
  int first_edge = 0;
  if (to_click()) first_edge = ClickGeometry.edges + 1;
  // Each quad without area is left out of a zone: where the walk falls just
  // short of the end angle, the last quad runs from there to the end and
  // its points come to two vertices.
  dxf::ZoneMark quad;
  float a = start;
  // Each round opens a quad with its side at a, bottom then top, and closes it at the next angle,
  // top then bottom. The walk ends by a break with the quad half done, and the lines after the
  // loop finish it at the exact end angle. From 0 to 12 in steps of 5 the quads are 0-5, 5-10 and
  // 10-12.
  while (a < end) {
    if (to_viewer()) {
      dxf::write_header("PLANE (ARC: 2D extr)", "  4");
    } else if (to_halv()) {
      quad = dxf::start_halv_polygon("PLANE (ARC: 2D extr)", "  4",
                                     "genarc increment halv surf list ", verbosity);
    }
    point(a, z0);
    if (point(a, z1)) dxf::add_click_edge_to_last();
    const float next = a + step;
    // At large angles a small step can vanish in float rounding; without this stop the walk would
    // stay at the same angle for ever.
    if (!(next > a)) break;
    a = next;
    if (a >= end) break;
    if (point(a, z1)) dxf::add_click_edge_to_last();
    if (point(a, z0)) dxf::add_click_edge_to_last();
    dxf::leave_out_face_without_area(quad);
  }
  // Uses end and not a, which may have stepped past it, so the last quad meets the arc's true end.
  if (point(end, z1)) dxf::add_click_edge_to_last();
  if (point(end, z0)) dxf::add_click_edge_to_last();
  dxf::leave_out_face_without_area(quad);
  if (to_click()) dxf::write_click_edges("genarc", first_edge);
}

namespace dxf {

// Returns a pointer into the caller's table, or null when the group starts no entity or no prefix
// fits. The first match wins, so a longer prefix must stand before a shorter one that it begins
// with.
const EntityReader* entity_reader(std::span<const EntityReader> readers) {
  if (DxfGroupValues.code != 0) return nullptr;
  const std::string_view text = DxfGroupValues.text;
  // Every prefix has a first letter (prefixes_begin_entities): most rows are
  // passed over on it, without a comparison of the whole prefix.
  if (text.empty()) return nullptr;
  for (const EntityReader& r : readers) {
    if (r.prefix.front() == text.front() && text.starts_with(r.prefix)) return &r;
  }
  return nullptr;
}

bool take_extrusion() {
  const int code = DxfGroupValues.code;
  if (code == 210 || code == 220 || code == 230) {
    // Codes 210, 220 and 230 map to components 1, 2 and 3. The axes do not follow until DXFOCS is
    // called.
    DxfObjectAxes.extrusion[(code - 200) / 10] = DxfGroupValues.real;
    return true;
  }
  return false;
}

bool extrusion_is_null() {
  const Array1<float, 3>& n = DxfObjectAxes.extrusion;
  // The test is exact: a very short but nonzero extrusion still counts as a direction.
  return n[1] == 0.0f && n[2] == 0.0f && n[3] == 0.0f;
}

void world_extrusion() { set_extrusion(0.0f, 0.0f, 1.0f); }

bool thin() {
  bool close = false;
  // The readers here set extruded to 0 or 1, so the tolerance merely separates those two values;
  // the size of the thickness plays no part.
  CLOSETO(DxfTransformState.extruded, 0.0f, kThinTolerance, close);
  return close;
}

}  // namespace dxf

}  // namespace halv
