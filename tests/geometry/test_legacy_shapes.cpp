// The box and extruded-plan generators and the plan rotation of the older
// zone geometry form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/legacy_shapes.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::TerminalSession;

struct Point {
  float x, y, z;
};

// Vertex k is read from the global CurrentZoneGeometry, which counts from 1. The tolerance of 1e-5
// absorbs the rounding that sine and cosine leave in turned corners, and the trace names the
// vertex because one failing line here serves many calls.
void expect_vertex(int k, Point p) {
  SCOPED_TRACE("vertex " + std::to_string(k));
  EXPECT_NEAR(CurrentZoneGeometry.x[k], p.x, 1e-5f);
  EXPECT_NEAR(CurrentZoneGeometry.y[k], p.y, 1e-5f);
  EXPECT_NEAR(CurrentZoneGeometry.z[k], p.z, 1e-5f);
}

// Stops at the surface's own vertex count, so entries of its row past that count don't enter the
// comparison. Order is kept, because it decides which way the surface faces.
std::vector<int> surface_list(int s) {
  std::vector<int> list;
  for (int j = 1; j <= CurrentZoneGeometry.vertices_per_surface[s]; ++j) {
    list.push_back(CurrentZoneGeometry.vertex_list(s, j));
  }
  return list;
}

TEST(LegacyShapes, BoxCornersAndSurfacesUnturned) {
  TerminalSession term;
  RECBOX(0.0f, 0.0f, 0.0f, 5.0f, 4.0f, 3.0f, 0.0f);
  EXPECT_EQ(CurrentZoneGeometry.surface_count, 6);
  EXPECT_EQ(CurrentZoneGeometry.vertex_count, 8);
  // Corners 1 to 4 run anticlockwise at floor level, and corner k + 4 stands directly above corner
  // k.
  const Point floor[4] = {{0, 0, 0}, {5, 0, 0}, {5, 4, 0}, {0, 4, 0}};
  for (int k = 1; k <= 4; ++k) {
    expect_vertex(k, floor[k - 1]);
    expect_vertex(k + 4, {floor[k - 1].x, floor[k - 1].y, 3.0f});
  }
  // Wall s runs along the floor from corner s to the next and back along the top, the fourth
  // closing on corner 1. Surface 5 is the top; surface 6, the base, is listed in reverse so that
  // it faces down.
  const std::vector<std::vector<int>> surfaces = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7},
                                                  {4, 1, 5, 8}, {5, 6, 7, 8}, {1, 4, 3, 2}};
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(surface_list(s), surfaces[s - 1]) << "surface " << s;
  EXPECT_EQ(term.output(), "");
}

TEST(LegacyShapes, BoxTurnedAboutItsFirstCorner) {
  TerminalSession term;
  RECBOX(0.0f, 0.0f, 0.0f, 5.0f, 4.0f, 3.0f, 90.0f);
  // A positive angle turns anticlockwise seen from above: (x, y) becomes (-y, x) at 90 degrees, so
  // (5, 4) goes to (-4, 5).
  const Point floor[4] = {{0, 0, 0}, {0, 5, 0}, {-4, 5, 0}, {-4, 0, 0}};
  for (int k = 1; k <= 4; ++k) {
    expect_vertex(k, floor[k - 1]);
    expect_vertex(k + 4, {floor[k - 1].x, floor[k - 1].y, 3.0f});
  }

  // Away from the origin the box turns about its own first corner.
  RECBOX(1.0f, 2.0f, 0.5f, 5.0f, 4.0f, 3.0f, 90.0f);
  expect_vertex(1, {1, 2, 0.5f});
  // The turned offset (-4, 5) is added to the first corner (1, 2), giving (-3, 7).
  expect_vertex(3, {-3, 7, 0.5f});
  expect_vertex(7, {-3, 7, 3.5f});
}

TEST(LegacyShapes, TriangleExtruded) {
  TerminalSession term;
  Array1<float, kMaxPlanCorners> px, py;
  px[1] = 0;
  py[1] = 0;
  px[2] = 4;
  py[2] = 0;
  px[3] = 0;
  py[3] = 3;
  EXTRUDEPLAN(3, 0.5f, 2.5f, px, py);
  // Three corners give 2 * 3 vertices, floor ring first, and 3 walls plus top and base.
  EXPECT_EQ(CurrentZoneGeometry.vertex_count, 6);
  EXPECT_EQ(CurrentZoneGeometry.surface_count, 5);
  expect_vertex(2, {4, 0, 0.5f});
  expect_vertex(6, {0, 3, 2.5f});
  const std::vector<std::vector<int>> surfaces = {
      {1, 2, 5, 4}, {2, 3, 6, 5}, {3, 1, 4, 6}, {4, 5, 6}, {1, 3, 2}};
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(surface_list(s), surfaces[s - 1]) << "surface " << s;
  EXPECT_EQ(term.output(), "");
}

TEST(LegacyShapes, PlanOfMoreCornersThanASurfaceHoldsCutsTopAndBase) {
  TerminalSession term;
  Array1<float, kMaxPlanCorners> px, py;
  for (int k = 1; k <= 100; ++k) {
    px[k] = static_cast<float>(k);
    py[k] = static_cast<float>(k % 2);
  }
  EXTRUDEPLAN(100, 0.0f, 3.0f, px, py);
  EXPECT_EQ(CurrentZoneGeometry.vertex_count, 200);
  EXPECT_EQ(CurrentZoneGeometry.surface_count, 102);
  // The last wall closes the ring: floor corners 100 and 1, then 101 and 200 above them.
  EXPECT_EQ(surface_list(100), (std::vector<int>{100, 1, 101, 200}));

  // Both lists are cut to 92 entries. The top keeps 101 to 192; the base keeps corner 1, then 100
  // down to 10.
  std::vector<int> top, base{1};
  for (int j = 101; j <= 192; ++j) top.push_back(j);
  for (int j = 100; j >= 10; --j) base.push_back(j);
  EXPECT_EQ(surface_list(101), top);
  EXPECT_EQ(surface_list(102), base);

  const std::string notice =
      "Reducing the number of edges in top/bottom (floor plan\n"
      "extrusion had more walls than edges allowed.)\n";
  // The notice comes twice, once for the top and once for the base.
  EXPECT_EQ(term.output(), notice + notice);
}

TEST(LegacyShapes, PlanRotation) {
  TerminalSession term;
  CurrentZoneGeometry.vertex_count = 2;
  CurrentZoneGeometry.x[1] = 2;
  CurrentZoneGeometry.y[1] = 1;
  CurrentZoneGeometry.z[1] = 5;
  CurrentZoneGeometry.x[2] = 3;
  CurrentZoneGeometry.y[2] = -2;
  CurrentZoneGeometry.z[2] = 1;
  CurrentZoneGeometry.x[3] = 7;  // beyond the vertex count: left alone
  ROTZPLAN(90.0f, 1.0f, 1.0f);
  // Offset (1, 0) from the centre (1, 1) turns to (0, 1), giving (1, 2); z is untouched.
  expect_vertex(1, {1, 2, 5});
  expect_vertex(2, {4, 3, 1});
  EXPECT_EQ(CurrentZoneGeometry.x[3], 7.0f);

  // A full turn must leave the already turned points in place.
  ROTZPLAN(360.0f, 1.0f, 1.0f);
  expect_vertex(1, {1, 2, 5});
  expect_vertex(2, {4, 3, 1});
}

}  // namespace
}  // namespace halv
