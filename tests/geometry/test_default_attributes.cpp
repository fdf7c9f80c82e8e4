// Default surface attributes: the name and position follow from the
// orientation of each surface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/default_attributes.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

class DefaultAttributes : public test::HalvTest {};

// The 1 m cube: four walls, the floor and the flat roof, each listed
// anticlockwise seen from outside.
void load_box() {
  const float corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  const int faces[6][4] = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7},
                           {4, 1, 5, 8}, {1, 4, 3, 2}, {5, 6, 7, 8}};
  CurrentZoneGeometry.vertex_count = 8;
  for (int v = 1; v <= 8; ++v) {
    CurrentZoneGeometry.x[v] = corners[v - 1][0];
    CurrentZoneGeometry.y[v] = corners[v - 1][1];
    CurrentZoneGeometry.z[v] = corners[v - 1][2];
  }
  CurrentZoneGeometry.surface_count = 6;
  for (int s = 1; s <= 6; ++s) {
    CurrentZoneGeometry.vertices_per_surface[s] = 4;
    for (int j = 1; j <= 4; ++j) CurrentZoneGeometry.vertex_list(s, j) = faces[s - 1][j - 1];
  }
}

// One unit square as the zone's only surface, its outward normal raised by
// `elevation` degrees above the horizontal (facing -y when it is 0).
void load_square(float elevation) {
  const double e = elevation * M_PI / 180.0;
  const double c = std::cos(e), s = std::sin(e);
  // Edges a = (1, 0, 0) and b = n x a = (0, s, c), so that a x b = n.
  const double pts[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, s, c}, {0, s, c}};
  CurrentZoneGeometry.vertex_count = 4;
  for (int v = 1; v <= 4; ++v) {
    CurrentZoneGeometry.x[v] = static_cast<float>(pts[v - 1][0]);
    CurrentZoneGeometry.y[v] = static_cast<float>(pts[v - 1][1]);
    CurrentZoneGeometry.z[v] = static_cast<float>(pts[v - 1][2]);
  }
  CurrentZoneGeometry.surface_count = 1;
  CurrentZoneGeometry.vertices_per_surface[1] = 4;
  for (int j = 1; j <= 4; ++j) CurrentZoneGeometry.vertex_list(1, j) = j;
}

TEST_F(DefaultAttributes, BoxZoneGetsWallFloorAndRoofDefaults) {
  load_box();
  SurfaceAttributes.name(2, 7) = "untouched";
  SURFDEFATT(2, 0);
  const char* names[] = {"Wall-1", "Wall-2", "Wall-3", "Wall-4", "Base-5", "Top-6"};
  const char* positions[] = {"VERT", "VERT", "VERT", "VERT", "FLOR", "CEIL"};
  for (int s = 1; s <= 6; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(SurfaceAttributes.name(2, s), names[s - 1]);
    EXPECT_EQ(SurfaceAttributes.position(2, s), positions[s - 1]);
    EXPECT_EQ(SurfaceAttributes.optical(2, s), "OPAQUE");
    EXPECT_EQ(SurfaceAttributes.construction(2, s), "UNKNOWN");
    EXPECT_EQ(SurfaceAttributes.boundary(2, s), "UNKNOWN");
    EXPECT_EQ(SurfaceAttributes.boundary_data_1(2, s), "0");
    EXPECT_EQ(SurfaceAttributes.boundary_data_2(2, s), "0");
    EXPECT_EQ(SurfaceAttributes.use_1(2, s), "-");
    EXPECT_EQ(SurfaceAttributes.use_2(2, s), "-");
    EXPECT_EQ(SurfaceAttributes.parent(2, s), "-");
  }
  EXPECT_EQ(SurfaceAttributes.name(2, 7), "untouched");
  EXPECT_EQ(term.output(), "");
}

TEST_F(DefaultAttributes, PositionFollowsTheElevationBands) {
  struct Case {
    float elevation;
    const char* position;
    const char* name;
  };
  const Case cases[] = {
      {30.0f, "SLOP", "Surf-1"}, {1.5f, "VERT", "Wall-1"},   {-1.5f, "VERT", "Wall-1"},
      {1.6f, "SLOP", "Surf-1"},  {-89.0f, "FLOR", "Base-1"}, {-88.0f, "SLOP", "Surf-1"},
      {89.0f, "CEIL", "Top-1"},  {88.0f, "SLOP", "Surf-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elevation);
    load_square(c.elevation);
    SURFDEFATT(1, 0);
    EXPECT_EQ(SurfaceAttributes.position(1, 1), c.position);
    EXPECT_EQ(SurfaceAttributes.name(1, 1), c.name);
  }
}

TEST_F(DefaultAttributes, ChoiceNamesTheSurfacesThatChange) {
  // With no surfaces, every surface means none.
  SurfaceAttributes.name(1, 1) = "kept";
  SURFDEFATT(1, 0);
  EXPECT_EQ(SurfaceAttributes.name(1, 1), "kept");

  // One surface, whatever the surface count; a negative choice changes none.
  load_box();
  SurfaceAttributes.name(1, 105) = "kept";
  SURFDEFATT(1, -1);
  EXPECT_EQ(SurfaceAttributes.name(1, 1), "kept");
  SURFDEFATT(1, 3);
  EXPECT_EQ(SurfaceAttributes.name(1, 3), "Wall-3");
  EXPECT_EQ(SurfaceAttributes.name(1, 1), "kept");
  EXPECT_EQ(SurfaceAttributes.name(1, 105), "kept");
  SURFDEFATT(1, 6);
  EXPECT_EQ(SurfaceAttributes.name(1, 6), "Top-6");
  EXPECT_EQ(SurfaceAttributes.position(1, 6), "CEIL");
}

}  // namespace
}  // namespace halv
