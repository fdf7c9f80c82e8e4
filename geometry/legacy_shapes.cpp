#include "geometry/legacy_shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/feedback.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

// One surface of the zone in hand with the given vertex list.
void set_surface(int surface, std::initializer_list<int> vertices) {
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  int place = 0;
  for (const int v : vertices) g.vertex_list(surface, ++place) = v;
  g.vertices_per_surface[surface] = place;
}

void set_vertex(int k, float x, float y, float z) {
  CurrentZoneGeometry.x[k] = x;
  CurrentZoneGeometry.y[k] = y;
  CurrentZoneGeometry.z[k] = z;
}

// Tells the user that a top or base keeps only the corners a surface can hold.
void announce_cut_outline() {
  edisp(TerminalChannels.output, "Reducing the number of edges in top/bottom (floor plan");
  edisp(TerminalChannels.output, "extrusion had more walls than edges allowed.)");
}

}  // namespace

void RECBOX(float x0, float y0, float z0, float length, float width, float height, float angle) {
  const float a = angle * DEG;
  const float c = std::cos(a);
  const float s = std::sin(a);

  // Floor corners: along the length, across the width, back along the length.
  const float x2 = x0 + length * c;
  const float y2 = y0 + length * s;
  const float x3 = x2 - width * s;
  const float y3 = y2 + width * c;
  const float x4 = x3 - length * c;
  const float y4 = y3 - length * s;
  const float xs[4] = {x0, x2, x3, x4};
  const float ys[4] = {y0, y2, y3, y4};
  for (int k = 1; k <= 4; ++k) {
    set_vertex(k, xs[k - 1], ys[k - 1], z0);
    set_vertex(k + 4, xs[k - 1], ys[k - 1], z0 + height);
  }

  set_surface(1, {1, 2, 6, 5});
  set_surface(2, {2, 3, 7, 6});
  set_surface(3, {3, 4, 8, 7});
  set_surface(4, {4, 1, 5, 8});
  set_surface(5, {5, 6, 7, 8});
  set_surface(6, {1, 4, 3, 2});
  CurrentZoneGeometry.surface_count = 6;
  CurrentZoneGeometry.vertex_count = 8;
}

void EXTRUDEPLAN(int n, float floor, float ceiling, const Array1<float, kMaxPlanCorners>& px,
                 const Array1<float, kMaxPlanCorners>& py) {
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  g.surface_count = n + 2;
  for (int k = 1; k <= n; ++k) {
    set_vertex(k, px[k], py[k], floor);
    set_vertex(n + k, px[k], py[k], ceiling);
  }

  // Walls bottom, bottom, top, top; the last wall closes the ring.
  for (int k = 1; k <= n; ++k) {
    const int next = k < n ? k + 1 : 1;
    set_surface(k, {k, next, n + next, n + k});
  }
  g.vertex_count = 2 * n;

  // Top in plan order, base in reverse plan order, each cut to what a surface holds.
  const int m = std::min(n, kMaxSurfaceVertices);
  const int top = n + 1;
  const int base = n + 2;
  for (int j = 1; j <= m; ++j) {
    g.vertex_list(top, j) = n + j;
    g.vertex_list(base, j) = j == 1 ? 1 : n - j + 2;
  }
  g.vertices_per_surface[top] = m;
  g.vertices_per_surface[base] = m;
  if (n > kMaxSurfaceVertices) {
    announce_cut_outline();  // for the top
    announce_cut_outline();  // for the base
  }
}

void ROTZPLAN(float angle, float x0, float y0) {
  const float a = angle * DEG;
  const float c = std::cos(a);
  const float s = std::sin(a);
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  for (int k = 1; k <= g.vertex_count; ++k) {
    const float dx = g.x[k] - x0;
    const float dy = g.y[k] - y0;
    g.x[k] = x0 + dx * c - dy * s;
    g.y[k] = y0 + dx * s + dy * c;
  }
}

}  // namespace halv
