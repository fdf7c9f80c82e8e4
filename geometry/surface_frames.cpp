/*
 * Places and reshapes polygons by carrying them between model coordinates and a 2-D frame in the
 * plane of a given polygon. frame_of gets the plane from PLEQN and has EYEVIEW build a forward and
 * an inverse matrix; WINTRANS and FRAMETRANS go in with to_local, work on two coordinates there,
 * and come back with to_model. FRAMETRANS takes one moved line per kept edge from inner_line,
 * which asks INSIDEPOLY which side is inward, and crosses neighbouring lines to get corners.
 * NORMSHIFT needs only the plane's normal and builds no frame. The functions keep no state of
 * their own between calls: results go to the caller's tables, messages to edisp.
 */
#include "geometry/surface_frames.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/list_writers.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "geometry/surface_geometry.h"

namespace halv {

namespace {

// A polygon of 92 vertices needs 2 * 92 + 2 = 186 points, so kMaxFrameVertices is reached first;
// this limit would bind only from 180 vertices.
inline constexpr int kFrameTableLimit = 360;  // 2N + 2 points of a frame's working tables
inline constexpr int kTraceWrapWidth = 100;
// Applies to the whole line, label included.
inline constexpr int kTraceLineWidth = 144;

// A polygon table shorter than the routine needs is a caller's fault.
void need(std::size_t size, int n) {
  // The test n > 0 comes first because a negative n cast to size_t would become a huge count; zero
  // or negative n asks for nothing and passes.
  if (n > 0 && size < static_cast<std::size_t>(n)) {
    throw std::out_of_range("polygon table shorter than its vertex count");
  }
}

std::string f83(std::initializer_list<float> values) {
  std::string text;
  for (float v : values) text += fmt_F(v, 8, 3);
  return text;
}

std::string f83(std::span<const float> values, int n) {
  std::string text;
  for (int k = 0; k < n; ++k) text += fmt_F(values[static_cast<std::size_t>(k)], 8, 3);
  return text;
}

// The trace of a polygon's plane; the eye point where the routine looks
// from one.
void trace_plane(int channel, const Vec3& centre, const Plane& eq, const Vec3* eye) {
  edisp(channel, " Plane equation data: ");
  edisp(channel, " Center of grav:" + f83({centre[0], centre[1], centre[2]}));
  edisp(channel, " Equation:" + f83({eq[0], eq[1], eq[2], eq[3]}));
  if (eye != nullptr) edisp(channel, " Eye Point:" + f83({(*eye)[0], (*eye)[1], (*eye)[2]}));
}

// The plane of the polygon and its local frame. False when the polygon has
// no usable plane (no vertices, or no normal).
struct LocalFrame {
  Vec3 centre{};
  Plane eq{};
  Vec3 eye{};
  // forward takes model coordinates to local ones and inverse takes them back; both come from the
  // same EYEVIEW call and must stay a pair.
  Mat4 forward;
  Mat4 inverse;
};

bool plane_of(int n, std::span<const float> x, std::span<const float> y, std::span<const float> z,
              Vec3& centre, Plane& eq) {
  int ierr = 0;
  PLEQN(x, y, z, n, centre, eq, ierr);
  return ierr == 0;
}

bool frame_of(int trace, int channel, int n, std::span<const float> x, std::span<const float> y,
              std::span<const float> z, LocalFrame& f) {
  // The plane must come first, since the eye point is built from its centre and normal. On false
  // the eye and both matrices are not set, so callers return before any transform.
  if (!plane_of(n, x, y, z, f.centre, f.eq)) return false;
  f.eye = {f.centre[0] + f.eq[0], f.centre[1] + f.eq[1], f.centre[2] + f.eq[2]};
  if (trace > 1) trace_plane(channel, f.centre, f.eq, &f.eye);
  EYEVIEW(f.eye, f.centre, 1.0f, f.forward, f.inverse);
  return true;
}

void to_local(const LocalFrame& f, float x, float y, float z, float& u, float& v, float& depth) {
  int ierr = 0;
  XFORMPT(x, y, z, f.forward, u, v, depth, ierr);
}

void to_model(const LocalFrame& f, float u, float v, float depth, float& x, float& y, float& z) {
  int ierr = 0;
  XFORMPT(u, v, depth, f.inverse, x, y, z, ierr);
}

// A line A*v + B*u = C in the shifted local frame.
struct FrameLine {
  // The coefficient a belongs to v, not u: a horizontal line v = 0.1 is stored as {1, 0, 0.1} and
  // a vertical line u = 3.9 as {0, 1, 3.9}.
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
};

// The line of one edge moved inwards by the frame width; false when neither
// moved line has its mid-point foot inside the polygon (the edge then gets no
// line). zero_length is set when the edge has no usable direction.
bool inner_line(float ui, float vi, float uj, float vj, float width, std::span<const float> u,
                std::span<const float> v, int n, FrameLine& line, bool& zero_length) {
  const float du = uj - ui;
  const float dv = vj - vi;
  const float um = (ui + uj) / 2.0f;
  const float vm = (vi + vj) / 2.0f;
  // The angle between the edge and the v axis. A horizontal edge is set to a quarter turn
  // directly, which avoids dividing by a dv near 0.
  const float g = std::fabs(dv) < 0.0001f ? std::numbers::pi_v<float> / 2.0f : std::atan(du / dv);

  // The perpendicular through the edge's mid point.
  float a1 = 1.0f, b1 = 0.0f, c1 = 0.0f;
  // Near-horizontal and near-vertical edges get u = um or v = vm, so that du / dv is formed only
  // when both differences are at least 0.01 in size.
  if (std::fabs(dv) < 0.01f) {
    a1 = 0.0f;
    b1 = 1.0f;
    c1 = um;
  } else if (std::fabs(du) < 0.01f) {
    c1 = vm;
  } else {
    b1 = du / dv;
    c1 = b1 * um + vm;
  }

  // The edge's line moved by plus and minus the frame width.
  float a2 = 1.0f, b2 = 0.0f, c_plus = 0.0f, c_minus = 0.0f;
  if (std::fabs(dv) < 0.0001f) {
    c_plus = vm + width;
    c_minus = vm - width;
  } else if (std::fabs(du) < 0.0001f) {
    a2 = 0.0f;
    b2 = 1.0f;
    c_plus = um + width;
    c_minus = um - width;
  } else {
    // Moving a sloped line by width changes its constant by more than width, because the
    // coefficients are not normalised. For du = 3 and dv = 4, b2 is -4/3 and sin(g) is 0.6, so the
    // constant moves by width / 0.6. The sine may be negative, which only swaps the plus and minus
    // lines.
    b2 = -dv / du;
    const float t = b2 * um + vm;
    c_plus = t + width / std::sin(g);
    c_minus = t - width / std::sin(g);
  }

  // The determinant of the perpendicular and the edge's line: -1 for a horizontal edge, 1 for a
  // vertical one, and at least 2 in size for a sloped one of ordinary length. Near 0 the two lines
  // are parallel and have no crossing to divide out below.
  const float d = a1 * b2 - a2 * b1;
  if (std::fabs(d) < 0.01f) {
    zero_length = true;
    return false;
  }
  // The inward side is found by trial: the first moved line whose foot tests strictly inside wins,
  // and a foot on an edge (flag 0) is refused. For the top edge v = 3 of a 4 x 3 rectangle and
  // width 0.1, the plus line has its foot at (2, 3.1), outside, so the minus line at (2, 2.9) is
  // taken. A width that carries both feet outside the polygon leaves the edge without a line.
  for (float c : {c_plus, c_minus}) {
    const float cu = (c1 * a2 - a1 * c) / (a2 * b1 - a1 * b2);
    const float cv = (c1 * b2 - b1 * c) / d;
    int flag = -1;
    INSIDEPOLY(cu, cv, u, v, n, flag);
    if (flag == 1) {
      line = {a2, b2, c};
      return true;
    }
  }
  return false;
}

void trace_list(int unit, const char* label, std::span<const float> values, int n) {
  edisp248(unit, label + f83(values, n), kTraceWrapWidth);
}

}  // namespace

void INSIDEPOLY(float px, float py, std::span<const float> x, std::span<const float> y, int n,
                int& flag) {
  if (n > kMaxPolygonEdges) {
    edisp(TerminalChannels.output, "Warning: " + fmt_I(n, 3) + " is beyond edge limits");
    return;
  }
  if (n < 1) {
    flag = -1;
    return;
  }
  need(x.size(), n);
  need(y.size(), n);
  // Starts as outside and changes sign at each edge the upward ray crosses, so an odd number of
  // crossings ends as 1.
  flag = -1;
  for (int k = 0; k < n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    const std::size_t j = static_cast<std::size_t>((k + 1) % n);
    // Coordinates relative to the point put the ray on the line x = 0, running towards positive y.
    const float x1 = x[i] - px, y1 = y[i] - py;
    const float x2 = x[j] - px, y2 = y[j] - py;
    if (y1 < 0.0f && y2 < 0.0f) continue;
    // Zero counts as the right-hand side, so a vertex exactly above the point is not counted twice
    // when the boundary passes through it from one side to the other.
    if ((x1 >= 0.0f && x2 >= 0.0f) || (x1 < 0.0f && x2 < 0.0f)) continue;
    // An edge level with the point also counts as a crossing here; flag 0 therefore arises only
    // from an edge with one end strictly below the point.
    if (y1 >= 0.0f && y2 >= 0.0f) {
      flag = -flag;
      continue;
    }
    // The height at which the edge crosses the ray's line. The ends lie on opposite sides, so x2 -
    // x1 is not 0. From (-1, -1) to (1, 3) it gives (-1 + 3) / 2 = 1, above the point, which is a
    // crossing.
    const float y0 = (y1 * x2 - y2 * x1) / (x2 - x1);
    if (y0 > 0.0f) {
      flag = -flag;
    } else if (y0 == 0.0f) {
      flag = 0;
      return;
    }
  }
}

void QUADSET(std::span<float> x, std::span<float> y, std::span<float> z, float x1, float y1,
             float z1, float x2, float y2, float z2, float x3, float y3, float z3, float x4,
             float y4, float z4) {
  need(x.size(), 4);
  need(y.size(), 4);
  need(z.size(), 4);
  const float px[4] = {x1, x2, x3, x4};
  const float py[4] = {y1, y2, y3, y4};
  const float pz[4] = {z1, z2, z3, z4};
  for (std::size_t k = 0; k < 4; ++k) {
    x[k] = px[k];
    y[k] = py[k];
    z[k] = pz[k];
  }
}

void WINTRANS(int trace, int channel, int n, std::span<const float> x, std::span<const float> y,
              std::span<const float> z, float depth, float x_offset, float y_offset, float width,
              float height, std::span<float> xo, std::span<float> yo, std::span<float> zo) {
  need(x.size(), n);
  need(y.size(), n);
  need(z.size(), n);
  need(xo.size(), 4);
  need(yo.size(), 4);
  need(zo.size(), 4);
  LocalFrame f;
  if (!frame_of(trace, channel, n, x, y, z, f)) return;

  // The minimums start at 0 and so end at zero or below. plane_depth keeps the depth of the last
  // vertex, which stands for the whole polygon because its vertices share one plane.
  float xmin = 0.0f, ymin = 0.0f, plane_depth = 0.0f;
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
    float u = 0.0f, v = 0.0f;
    to_local(f, x[k], y[k], z[k], u, v, plane_depth);
    xmin = std::min(xmin, u);
    ymin = std::min(ymin, v);
  }

  // Offsets count from the bounding box, not from the local origin: with xmin = -2, an offset of 1
  // and a width of 1.5, the rectangle runs from u = -1 to u = 0.5.
  const float u1 = x_offset + xmin;
  const float v1 = y_offset + ymin;
  const float cu[4] = {u1, u1 + width, u1 + width, u1};
  const float cv[4] = {v1, v1, v1 + height, v1 + height};
  // Depth is measured from the eye, so moving out along the normal lessens it: 0.1 m out of a
  // plane at depth 1 gives 0.9. A negative depth argument puts the rectangle behind the plane.
  const float corner_depth = plane_depth - depth;
  for (std::size_t k = 0; k < 4; ++k) to_model(f, cu[k], cv[k], corner_depth, xo[k], yo[k], zo[k]);

  if (trace > 1) {
    edisp(channel, " Transforming window coords: ");
    edisp(channel, " X coords:" + f83(xo, 4));
    edisp(channel, " Y coords:" + f83(yo, 4));
    edisp(channel, " Z coords:" + f83(zo, 4));
  }
}

void FRAMETRANS(int trace, int n, std::span<const float> x, std::span<const float> y,
                std::span<const float> z, float frame_width, std::span<float> xo,
                std::span<float> yo, std::span<float> zo, int& count, int& ierr) {
  const int out = TerminalChannels.output;
  // The working tables hold one surface's vertices.
  if (2 * n + 2 > kFrameTableLimit || n > kMaxFrameVertices) {
    edisp(out, "Frame more complex than Halvetra can work with. Returning.");
    ierr = 1;
    return;
  }
  need(x.size(), n);
  need(y.size(), n);
  need(z.size(), n);
  LocalFrame f;
  if (!frame_of(trace, out, n, x, y, z, f)) {
    // No plane, no frame: the caller must not use the outputs.
    count = 0;
    ierr = 1;
    return;
  }

  // Local coordinates, and the edges that run straight on into the next one.
  const std::size_t nn = static_cast<std::size_t>(n);
  std::vector<float> u(nn), v(nn);
  std::vector<bool> straight(nn, false);
  float xmin = 0.0f, ymin = 0.0f, plane_depth = 0.0f;
  for (std::size_t k = 0; k < nn; ++k) {
    // Tests the angle at the end of edge k, the vertex it shares with edge k + 1. When that is
    // within 1 degree of straight, edge k is skipped and the later edge supplies the line for
    // both; two lines from one straight run would be parallel and fail at the corner step.
    const std::size_t k1 = (k + 1) % nn, k2 = (k + 2) % nn;
    float angle = 0.0f;
    ANGLE3P(x[k], y[k], z[k], x[k1], y[k1], z[k1], x[k2], y[k2], z[k2], angle);
    bool close = false;
    CLOSETO(angle, 180.0f, 1.0f, close);
    straight[k] = close;
    to_local(f, x[k], y[k], z[k], u[k], v[k], plane_depth);
    xmin = std::min(xmin, u[k]);
    ymin = std::min(ymin, v[k]);
  }
  // Moves the polygon so that its smallest local coordinates are 0. The lines are built in these
  // shifted coordinates, so the shift has to come off again before to_model, whose matrix knows
  // nothing of it.
  const float xs = -xmin, ys = -ymin;
  for (std::size_t k = 0; k < nn; ++k) {
    u[k] += xs;
    v[k] += ys;
  }

  ierr = 0;
  std::vector<FrameLine> lines;
  for (std::size_t k = 0; k < nn; ++k) {
    // Lines are kept in edge order, with skipped edges leaving no gap, so neighbours in the list
    // are taken as neighbours round the frame.
    if (straight[k]) continue;
    const std::size_t j = (k + 1) % nn;
    FrameLine line;
    bool zero_length = false;
    if (inner_line(u[k], v[k], u[j], v[j], frame_width, u, v, n, line, zero_length)) {
      lines.push_back(line);
    } else if (zero_length) {
      edisp(out, "A zero length detected. Returning.");
      ierr = 1;
      return;
    }
  }
  const std::size_t m = lines.size();

  if (trace > 1) {
    std::vector<float> a, b, c;
    for (const FrameLine& l : lines) {
      a.push_back(l.a);
      b.push_back(l.b);
      c.push_back(l.c);
    }
    trace_list(out, " AIL:", a, static_cast<int>(m));
    trace_list(out, " BIL:", b, static_cast<int>(m));
    trace_list(out, " CIL:", c, static_cast<int>(m));
  }

  // Corner k is where kept line k meets the next one (the last meets the
  // first). Two parallel neighbours have no corner: the frame is unusable.
  std::vector<float> cx(m), cy(m);
  // With no line kept, m is 0: this loop and the output loop do not run, no remainder by 0 is
  // taken, and the call ends with count 0 and ierr 0. A single line meets itself, which gives den
  // 0 and ierr 1.
  for (std::size_t k = 0; k < m; ++k) {
    const FrameLine& l1 = lines[k];
    const FrameLine& l2 = lines[(k + 1) % m];
    const float den = l2.a * l1.b - l1.a * l2.b;
    if (den == 0.0f) {
      ierr = 1;
      return;
    }
    // Solves the two line equations for u and v, then removes the shift. The bottom line {1, 0,
    // 0.1} and the right-hand line {0, 1, 3.9} give den = -1 and the corner (3.9, 0.1) before the
    // shift.
    cx[k] = (l2.a * l1.c - l1.a * l2.c) / den - xs;
    cy[k] = (l1.c * l2.b - l2.c * l1.b) / (l1.a * l2.b - l2.a * l1.b) - ys;
    if (trace > 1) {
      edisp(out, "XL,YL,I1" + f83({cx[k], cy[k]}) + fmt_I(static_cast<long long>(k + 1), 2));
    }
  }

  // The frame starts at the inner corner at the start of the first kept edge.
  need(xo.size(), static_cast<int>(m));
  need(yo.size(), static_cast<int>(m));
  need(zo.size(), static_cast<int>(m));
  for (std::size_t t = 0; t < m; ++t) {
    // Corner k ends kept line k, so the start of the first line is the last corner: with four
    // lines the order written is 3, 0, 1, 2.
    const std::size_t corner = (t + m - 1) % m;
    to_model(f, cx[corner], cy[corner], plane_depth, xo[t], yo[t], zo[t]);
  }
  count = static_cast<int>(m);

  if (trace > 1) {
    edisp(out, " Transformed frame coords: ");
    trace_list(out, " X coords:", xo, count);
    trace_list(out, " Y coords:", yo, count);
    trace_list(out, " Z coords:", zo, count);
  }
}

void NORMSHIFT(int trace, int channel, int n, std::span<const float> x, std::span<const float> y,
               std::span<const float> z, float distance, std::span<float> xo, std::span<float> yo,
               std::span<float> zo, std::string_view description) {
  need(x.size(), n);
  need(y.size(), n);
  need(z.size(), n);
  need(xo.size(), n);
  need(yo.size(), n);
  need(zo.size(), n);
  // A negative n becomes 0 here, so the loops below do not run over a huge unsigned count.
  const std::size_t nn = static_cast<std::size_t>(std::max(n, 0));
  Vec3 centre{};
  Plane eq{};
  if (!plane_of(n, x, y, z, centre, eq)) {
    edisp(channel, cut(" PLEQN problem with " + pad(description, kNormShiftDescriptionWidth),
                       kTraceLineWidth));
    for (std::size_t k = 0; k < nn; ++k) {
      xo[k] = x[k];
      yo[k] = y[k];
      zo[k] = z[k];
    }
    return;
  }
  // The plane is already known and each entry reads only its own vertex, so the output tables may
  // be the input tables. A negative distance moves the polygon against its normal.
  for (std::size_t k = 0; k < nn; ++k) {
    xo[k] = x[k] + distance * eq[0];
    yo[k] = y[k] + distance * eq[1];
    zo[k] = z[k] + distance * eq[2];
  }
  if (trace > 1) {
    trace_plane(channel, centre, eq, nullptr);
    edisp(channel, " Transforming coords: ");
    const char* labels[3] = {" X coords:", " Y coords:", " Z coords:"};
    const std::span<float> tables[3] = {xo, yo, zo};
    for (int t = 0; t < 3; ++t) {
      const std::string label = labels[t];
      std::string list;
      int length = 0, next = 0;
      // The list gets what the label leaves of the trace line: 144 - 10 = 134 characters. next is
      // not read afterwards, so one line is written per coordinate.
      RLIST10(1, n, tables[t], 'S', list, kTraceLineWidth - static_cast<int>(label.size()), length,
              next);
      edisp(channel, label + list.substr(0, static_cast<std::size_t>(std::max(length, 0))));
    }
  }
}

}  // namespace halv
