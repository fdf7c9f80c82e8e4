// Derived surface geometry: areas, orientation, planes, centres, warps and
// zone volumes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/format.h"
#include "geometry/surface_geometry.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

struct Point {
  float x, y, z;
};

// Puts a zone into CurrentZoneGeometry (and its counts for zone `zone`).
void load_zone(int zone, std::initializer_list<Point> vertices,
               std::initializer_list<std::vector<int>> surfaces) {
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  int v = 0;
  for (const Point& p : vertices) {
    ++v;
    g.x[v] = p.x;
    g.y[v] = p.y;
    g.z[v] = p.z;
  }
  g.vertex_count = v;
  int i = 0;
  for (const std::vector<int>& list : surfaces) {
    ++i;
    g.vertices_per_surface[i] = static_cast<int>(list.size());
    for (std::size_t j = 0; j < list.size(); ++j)
      g.vertex_list(i, static_cast<int>(j) + 1) = list[j];
  }
  g.surface_count = i;
  ZoneGeometryCounts.surfaces[zone] = i;
  ZoneGeometryCounts.vertices[zone] = v;
}

// Every surface of the zone gets a connection, numbered on from `first`.
void connect_all(int zone, int first) {
  for (int i = 1; i <= ZoneGeometryCounts.surfaces[zone]; ++i) {
    SurfaceConnectionIndex.index(zone, i) = first + i - 1;
  }
}

// ZSURFPROP on a zone whose surfaces all have connections; gives its status.
int derive_connected(int zone, int trace = 0) {
  connect_all(zone, 1);
  int status = -1;
  ZSURFPROP(trace, zone, status);
  return status;
}

// The unit cube with a corner at the origin; faces anticlockwise seen from
// outside: south, east, north, west, roof, floor.
void load_cube(int zone, bool clockwise = false) {
  std::initializer_list<std::vector<int>> faces = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7},
                                                   {4, 1, 5, 8}, {5, 6, 7, 8}, {1, 4, 3, 2}};
  std::vector<std::vector<int>> lists(faces);
  if (clockwise) {
    for (auto& l : lists) l = {l[0], l[3], l[2], l[1]};
  }
  load_zone(
      zone,
      {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
      {lists[0], lists[1], lists[2], lists[3], lists[4], lists[5]});
}

// A corner tetrahedron whose first face slopes at azimuth 45, elevation
// 35.26 degrees; the others lie in the planes x = 0, y = 0 and z = 0.
void load_tetrahedron(int zone) {
  load_zone(zone, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
            {{2, 3, 4}, {1, 3, 2}, {1, 2, 4}, {1, 4, 3}});
}

class SurfaceGeometry : public test::HalvTest {};

struct Orientation {
  float area, azimuth, elevation;
};

void expect_orientations(int zone, std::initializer_list<Orientation> expected) {
  int i = 0;
  for (const Orientation& e : expected) {
    ++i;
    SCOPED_TRACE("surface " + std::to_string(i));
    EXPECT_NEAR(SurfaceDerivedGeometry.SURAREA(zone, i), e.area, 1.0e-5f);
    EXPECT_NEAR(SurfaceDerivedGeometry.SURAZI(zone, i), e.azimuth, 1.0e-3f);
    EXPECT_NEAR(SurfaceDerivedGeometry.SURELV(zone, i), e.elevation, 1.0e-3f);
  }
}

TEST_F(SurfaceGeometry, CubeAreasOrientationAndVolume) {
  load_cube(3);
  float total = -1.0f, volume = -1.0f;
  ZGEOMVOL(3, total, volume, "-");
  EXPECT_FLOAT_EQ(total, 6.0f);
  // The three faces away from the origin each add 2 x 0.16667.
  EXPECT_FLOAT_EQ(volume, 1.00002f);
  expect_orientations(3,
                      {{1, 180, 0}, {1, 90, 0}, {1, 0, 0}, {1, 270, 0}, {1, 0, 90}, {1, 0, -90}});
  EXPECT_EQ(term.output(), "");

  // Listed clockwise: the same volume, every normal reversed.
  load_cube(3, true);
  ZGEOMVOL(3, total, volume, "-");
  EXPECT_FLOAT_EQ(volume, 1.00002f);
  expect_orientations(3,
                      {{1, 0, 0}, {1, 270, 0}, {1, 180, 0}, {1, 90, 0}, {1, 0, -90}, {1, 0, 90}});
}

// A 10 x 10 x 3 m room measures the same wherever the model stands: its
// floor 100.000 m2 (96 in single precision at 12 km, 0.1 % short already
// at 1 km), its walls 30.000 m2, its volume that of the room at the
// origin, its planes through its own vertices.
TEST_F(SurfaceGeometry, MeasuresDoNotDependOnWhereTheModelStands) {
  const struct {
    float x, y, z;
  } origins[] = {{0, 0, 0}, {1000, 1000, 0}, {12000, 12000, 0}, {-12000, 30000, 250}};
  float volume_at_origin = 0.0f;
  for (const auto& o : origins) {
    SCOPED_TRACE(std::to_string(o.x) + " " + std::to_string(o.y) + " " + std::to_string(o.z));
    load_zone(2,
              {{o.x, o.y, o.z},
               {o.x + 10, o.y, o.z},
               {o.x + 10, o.y + 10, o.z},
               {o.x, o.y + 10, o.z},
               {o.x, o.y, o.z + 3},
               {o.x + 10, o.y, o.z + 3},
               {o.x + 10, o.y + 10, o.z + 3},
               {o.x, o.y + 10, o.z + 3}},
              {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}, {1, 4, 3, 2}});
    float total = -1.0f, volume = -1.0f;
    ZGEOMVOL(2, total, volume, "-");
    EXPECT_EQ(fmt_F(SurfaceDerivedGeometry.SURAREA(2, 6), 9, 3), "  100.000");
    EXPECT_EQ(fmt_F(SurfaceDerivedGeometry.SURAREA(2, 1), 9, 3), "   30.000");
    EXPECT_EQ(fmt_F(total, 9, 3), "  320.000");
    if (o.x == 0) volume_at_origin = volume;
    EXPECT_FLOAT_EQ(volume, volume_at_origin);
    EXPECT_EQ(derive_connected(2), 0);
    EXPECT_FLOAT_EQ(ZoneVolumes.volume[2], volume_at_origin);
    expect_orientations(
        2, {{30, 180, 0}, {30, 90, 0}, {30, 0, 0}, {30, 270, 0}, {100, 0, 90}, {100, 0, -90}});
    // The roof's plane z = height through the roof's centre.
    const SurfaceDerivedGeometryType& d = SurfaceDerivedGeometry;
    EXPECT_FLOAT_EQ(d.SUREQN(2, 5, 4), o.z + 3);
    EXPECT_FLOAT_EQ(d.SURCOG(2, 5, 1), o.x + 5);
    EXPECT_FLOAT_EQ(d.SUREQN(2, 2, 4), o.x + 10);
  }
  EXPECT_EQ(term.output(), "");
}

TEST_F(SurfaceGeometry, SlopedSurfaceAreaOrientationAndPlane) {
  load_tetrahedron(4);
  EXPECT_EQ(derive_connected(4), 0);
  const float slope = std::atan(1.0f / std::sqrt(2.0f)) / 0.017453292f;  // 35.26 degrees
  expect_orientations(
      4, {{std::sqrt(3.0f) / 2, 45, slope}, {0.5f, 0, -90}, {0.5f, 180, 0}, {0.5f, 270, 0}});
  const SurfaceDerivedGeometryType& d = SurfaceDerivedGeometry;
  const float n = 1.0f / std::sqrt(3.0f);
  const float third = 1.0f / 3.0f;
  const float expected_plane[4] = {n, n, n, n};  // d = n (x + y + z) at the centre = n
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(d.SUREQN(4, 1, k), expected_plane[k - 1], 1.0e-6f);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(d.SURCOG(4, 1, k), third, 1.0e-6f);
    EXPECT_NEAR(d.SURVN(4, 1, k), third + n, 1.0e-6f);
  }
  EXPECT_NEAR(ZoneVolumes.volume[4], 0.16667f, 1.0e-6f);
}

TEST_F(SurfaceGeometry, CubePlanesCentresAndNormalTips) {
  load_cube(1);
  EXPECT_EQ(derive_connected(1), 0);
  EXPECT_FLOAT_EQ(ZoneVolumes.volume[1], 1.00002f);
  struct Face {
    float a, b, c, d, cx, cy, cz;
  };
  const Face faces[6] = {{0, -1, 0, 0, 0.5f, 0, 0.5f}, {1, 0, 0, 1, 1, 0.5f, 0.5f},
                         {0, 1, 0, 1, 0.5f, 1, 0.5f},  {-1, 0, 0, 0, 0, 0.5f, 0.5f},
                         {0, 0, 1, 1, 0.5f, 0.5f, 1},  {0, 0, -1, 0, 0.5f, 0.5f, 0}};
  const SurfaceDerivedGeometryType& g = SurfaceDerivedGeometry;
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE("face " + std::to_string(i));
    const Face& f = faces[i - 1];
    const float plane[4] = {f.a, f.b, f.c, f.d};
    const float centre[3] = {f.cx, f.cy, f.cz};
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(g.SUREQN(1, i, k), plane[k - 1], 1.0e-6f);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_NEAR(g.SURCOG(1, i, k), centre[k - 1], 1.0e-6f);
      EXPECT_NEAR(g.SURVN(1, i, k), centre[k - 1] + plane[k - 1], 1.0e-6f);
    }
  }
  expect_orientations(1,
                      {{1, 180, 0}, {1, 90, 0}, {1, 0, 0}, {1, 270, 0}, {1, 0, 90}, {1, 0, -90}});
}

// A wall 0.5 m wide and 1 m high whose normal leans off the x axis by
// 0.00005: the Newell sums are (+-1, 0.00005, 0), Ny counts as zero.
TEST_F(SurfaceGeometry, NearlyZeroNormalPartIsTakenAsZero) {
  const float s = 0.00005f;
  const float c = std::sqrt(1.0f - s * s);
  load_zone(2,
            {{0, 0, 0},
             {-0.5f * s, 0.5f * c, 0},
             {-0.5f * s, 0.5f * c, 1},
             {0, 0, 1},
             {-0.5f * s, -0.5f * c, 0},
             {-0.5f * s, -0.5f * c, 1}},
            {{1, 2, 3, 4}, {1, 5, 6, 4}});
  float total = 0.0f, volume = 0.0f;
  ZGEOMVOL(2, total, volume, "q");
  EXPECT_EQ(SurfaceDerivedGeometry.SURAZI(2, 1), 90.0f);
  EXPECT_EQ(SurfaceDerivedGeometry.SURAZI(2, 2), 270.0f);
  EXPECT_EQ(SurfaceDerivedGeometry.SURELV(2, 1), 0.0f);
  EXPECT_EQ(term.output(), "");  // a zero volume is quiet with "q"
}

// A tiny surface is warned about, and the zone still gets its whole area,
// its orientations and its volume.
TEST_F(SurfaceGeometry, TinySurfaceStillGivesTheVolume) {
  load_cube(5);
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  // Surface 7 (moved to place 2): a sliver of 0.000005 m2 at the origin.
  g.x[9] = 0.01f;
  g.z[10] = 0.001f;
  g.vertex_count = 10;
  std::vector<int> east;
  for (int j = 1; j <= 4; ++j) east.push_back(g.vertex_list(2, j));
  g.vertex_list(2, 1) = 1;
  g.vertex_list(2, 2) = 9;
  g.vertex_list(2, 3) = 10;
  g.vertices_per_surface[2] = 3;
  for (int j = 1; j <= 4; ++j) g.vertex_list(7, j) = east[static_cast<std::size_t>(j - 1)];
  g.vertices_per_surface[7] = 4;
  g.surface_count = 7;
  SurfaceDerivedGeometry.SURAZI(5, 7) = -1.0f;

  float total = 0.0f, volume = 0.0f;
  ZGEOMVOL(5, total, volume, "q");
  EXPECT_NEAR(SurfaceDerivedGeometry.SURAREA(5, 2), 0.000005f, 1.0e-8f);
  EXPECT_NEAR(total, 6.000005f, 1.0e-5f);
  EXPECT_FLOAT_EQ(volume, 1.00002f);
  EXPECT_NEAR(SurfaceDerivedGeometry.SURAZI(5, 7), 90.0f, 1.0e-3f);
  EXPECT_EQ(term.output(),
            " Warning:  Area of zone surf   2 is less than 0.00001m^2!\n"
            "Other geometric properties may be incorrect.\n");

  // The notional compliance model has such surfaces on purpose.
  term.clear_output();
  NcmModelFlags.variant = 1;
  ZGEOMVOL(5, total, volume, "q");
  EXPECT_FLOAT_EQ(volume, 1.00002f);
  EXPECT_EQ(term.output(), "");
}

TEST_F(SurfaceGeometry, EmptyZoneHasNoVolume) {
  CurrentZoneGeometry.surface_count = 0;
  float total = -1.0f, volume = -1.0f;
  ZGEOMVOL(6, total, volume, "-");
  EXPECT_EQ(total, 0.0f);
  EXPECT_EQ(volume, 0.0f);
  EXPECT_EQ(term.output(),
            " Warning:  Negative or zero zone volume detected. Vertex\n"
            " information may be in error or surfaces incomplete.\n");
}

TEST_F(SurfaceGeometry, SurfaceWithoutConnectionIsLeftOut) {
  load_cube(1);
  connect_all(1, 10);
  SurfaceConnectionIndex.index(1, 3) = 0;
  SurfaceDerivedGeometry.SURAREA(1, 3) = 42.0f;
  SurfaceDerivedGeometry.SURAZI(1, 3) = 42.0f;
  SurfaceDerivedGeometry.SUREQN(1, 3, 4) = 42.0f;
  int status = -1;
  ZSURFPROP(0, 1, status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(SurfaceDerivedGeometry.SURAREA(1, 3), 42.0f);
  EXPECT_EQ(SurfaceDerivedGeometry.SURAZI(1, 3), 42.0f);
  EXPECT_EQ(SurfaceDerivedGeometry.SUREQN(1, 3, 4), 42.0f);
  // The north face added 2 x 0.16667; without it two such terms remain.
  EXPECT_FLOAT_EQ(ZoneVolumes.volume[1], 0.66668f);
  const std::string twelve(12, ' ');
  EXPECT_EQ(term.output(), " Zone" + twelve + "1  & surface" + twelve +
                               "3  did not resolve to a known item in connection list.\n");
}

TEST_F(SurfaceGeometry, TinyEmptyAndVolumelessSurfacesSetTheStatus) {
  load_zone(1, {{0, 0, 0}, {0.001f, 0, 0}, {0, 0.001f, 0}}, {{1, 2, 3}, {}});
  SurfaceConnectionIndex.index(1, 1) = 7;
  SurfaceConnectionIndex.index(1, 2) = 8;
  ZoneVolumes.volume[1] = 9.0f;
  int status = -1;
  ZSURFPROP(0, 1, status);
  EXPECT_EQ(status, 4);  // the zero volume is the last problem met
  EXPECT_EQ(ZoneVolumes.volume[1], 9.0f);
  const std::string twelve(12, ' ');
  EXPECT_EQ(term.output(),
            " Warning:  Area of surf connection   7 is less than 0.00001m^2!\n"
            "Other geometric properties may be incorrect.\n"
            " Zone" +
                twelve + "1  & surface" + twelve +
                "2  has no edges.\n"
                " Warning:  Negative or zero zone volume detected. Vertex\n"
                " information may be in error or surfaces incomplete.\n");
}

TEST_F(SurfaceGeometry, WarpCountsOnlyVerticesInFrontOfThePlane) {
  ZoneNames.name[1] = "office";
  ZoneNames.name_length[1] = 6;
  SurfaceAttributes.name(1, 1) = "roof";
  struct Case {
    float corner_z;
    int trace;
    const char* message;
  };
  // A five-cornered roof with corner 4 lifted 0.1 m: it lies 0.0599 m in
  // front of the fitted plane; lowered 0.1 m it lies behind, and the largest
  // distance in front is 0.0400 m, of corners 3 and 5.
  const Case cases[] = {
      {0.0f, 1, ""},
      {0.1f, 1,
       " Surface roof in office is warped by 0.0599m. Please check via surface transforms.\n"},
      {-0.1f, 1,
       " Surface roof in office is warped by 0.0400m. Please check via surface transforms.\n"},
      {0.1f, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner_z);
    term.clear_output();
    load_zone(1, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, c.corner_z}, {0, 1, 0}, {1, 0.5f, -1}},
              {{1, 2, 3, 4, 5}, {1, 6, 2}, {2, 6, 3}, {3, 6, 4}, {4, 6, 5}, {5, 6, 1}});
    EXPECT_EQ(derive_connected(1, c.trace), 0);
    EXPECT_EQ(term.output(), c.message);
  }
}

TEST_F(SurfaceGeometry, PlaneProblemsAreReportedWithTrace) {
  ZoneNames.name[1] = "office";
  ZoneNames.name_length[1] = 6;
  SurfaceAttributes.name(1, 1) = "line";
  load_zone(1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}}, {{1, 2, 3}, {1, 2, 4}, {1, 4, 3}});
  derive_connected(1, 1);
  EXPECT_NE(term.output().find(" Surface line in office issue with unit vector in plneqn.\n"),
            std::string::npos)
      << term.output();
  // After the error the normal tip is the centre itself.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(SurfaceDerivedGeometry.SURVN(1, 1, k), SurfaceDerivedGeometry.SURCOG(1, 1, k));
  }
  EXPECT_NEAR(SurfaceDerivedGeometry.SURCOG(1, 1, 1), 1.0f, 1.0e-6f);
}

TEST_F(SurfaceGeometry, TraceLinesOfTheSecondPass) {
  load_cube(1);
  SurfaceAttributes.name(1, 5) = "roof";
  derive_connected(1, 2);
  // Free-form reals: a blank and a 1PG16.9 field.
  const std::string zero = "   0.00000000    ";
  const std::string one = "   1.00000000    ";
  const std::string ninety = "   90.0000000    ";
  const std::string half = "  0.500000000    ";
  const auto line = [](const std::string& text) { return std::string(trim_right(text)) + "\n"; };
  // The roof: azimuth 0, elevation 90, area 1; its unit vector agrees.
  const std::string roof =
      line(std::string(" name azi elv m2 roof        ") + zero + ninety + one) +
      line(std::string(" Unit vector azi elv         ") + zero + ninety + " T T") +
      line(std::string(" SUREQN ") + zero + zero + one + one) +
      line(std::string(" SURCOG ") + half + half + one + "  SURVN " + half + half +
           "   2.00000000    ");
  EXPECT_NE(term.output().find(roof), std::string::npos) << term.output();
}

TEST_F(SurfaceGeometry, PlaneOfAPointTable) {
  const std::vector<float> x{0, 1, 1, 0}, y{0, 0, 1, 1}, z{2, 2, 2, 2};
  Vec3 centre{};
  Plane eq{};
  int ierr = -9;
  PLEQN(x, y, z, 4, centre, eq, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(centre, (Vec3{0.5f, 0.5f, 2.0f}));
  EXPECT_EQ(eq, (Plane{0, 0, 1, 2}));

  const std::vector<float> cx{0, 1, 2}, cy{0, 1, 2}, cz{0, 0, 0};
  PLEQN(cx, cy, cz, 3, centre, eq, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(centre, (Vec3{1, 1, 0}));
  EXPECT_EQ(eq, (Plane{0, 0, 0, 0}));

  PLEQN(cx, cy, cz, 0, centre, eq, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(centre, (Vec3{0, 0, 0}));
}

// Outlines of which many corners turn the other way: the normal follows the
// winding. The crescent (an outer arc of 5 points, an inner one of 12) in
// z = 0 and a five-pointed star tilted by 30 degrees about x and moved off
// the origin.
struct Outline {
  std::vector<float> x, y, z;
  void add(double px, double py, double pz) {
    x.push_back(static_cast<float>(px));
    y.push_back(static_cast<float>(py));
    z.push_back(static_cast<float>(pz));
  }
  Outline reversed() const {
    return {{x.rbegin(), x.rend()}, {y.rbegin(), y.rend()}, {z.rbegin(), z.rend()}};
  }
};

Outline crescent() {
  Outline o;
  const double degree = std::acos(-1.0) / 180.0;
  for (int i = 0; i < 5; ++i) {
    const double a = (-80 + 40 * i) * degree;
    o.add(2 * std::cos(a), 2 * std::sin(a), 0);
  }
  for (int i = 0; i < 12; ++i) {
    const double a = (66 - 12 * i) * degree;
    o.add(0.4 + 1.4 * std::cos(a), 1.4 * std::sin(a), 0);
  }
  return o;
}

Outline tilted_star() {
  Outline o;
  const double pi = std::acos(-1.0);
  const double c = std::cos(pi / 6), s = std::sin(pi / 6);
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? 1.0 : 0.3;
    const double px = r * std::cos(i * pi / 5), py = r * std::sin(i * pi / 5);
    o.add(px + 5, py * c + 3, py * s + 1);
  }
  return o;
}

TEST_F(SurfaceGeometry, PlaneFollowsTheWindingOfEveryOutline) {
  const double half_root3 = std::sqrt(3.0) / 2;
  struct Case {
    const char* what;
    Outline outline;
    std::array<double, 3> normal;
  } cases[] = {
      {"crescent, anticlockwise", crescent(), {0, 0, 1}},
      {"crescent, clockwise", crescent().reversed(), {0, 0, -1}},
      {"tilted star", tilted_star(), {0, -0.5, half_root3}},
      {"tilted star, reversed", tilted_star().reversed(), {0, 0.5, -half_root3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outline& o = c.outline;
    const int n = static_cast<int>(o.x.size());
    Vec3 centre{};
    Plane eq{};
    int ierr = -9;
    PLEQN(o.x, o.y, o.z, n, centre, eq, ierr);
    ASSERT_EQ(ierr, 0);
    double d = 0;
    for (std::size_t u = 0; u < 3; ++u) {
      EXPECT_NEAR(eq[u], c.normal[u], 1e-6);
      d += c.normal[u] * centre[u];
    }
    EXPECT_NEAR(eq[3], d, 1e-5);
    // Every vertex lies in the plane.
    for (std::size_t k = 0; k < o.x.size(); ++k) {
      EXPECT_NEAR(eq[0] * o.x[k] + eq[1] * o.y[k] + eq[2] * o.z[k], eq[3], 1e-5) << k;
    }
  }
}

// A packed table: the count at position 2, then the vertices.
std::vector<float> packed_square(int count, int vertices) {
  std::vector<float> r{-7.0f, static_cast<float>(count)};
  const float square[4][3] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int k = 0; k < vertices; ++k) {
    const float* p = square[k % 4];
    // Past the 92nd vertex, points far off the plane.
    const float lift = k >= 92 ? 50.0f : 0.0f;
    r.insert(r.end(), {p[0] + lift, p[1], p[2] + lift});
  }
  return r;
}

TEST_F(SurfaceGeometry, PlaneOfAPackedTable) {
  Vec3 centre{};
  Plane eq{};
  int ierr = 0;
  const std::vector<float> square = packed_square(4, 4);
  PLNEQN(6, 1, 2, square, centre, eq, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(centre, (Vec3{0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(eq, (Plane{0, 0, 1, 1}));
  PLNEQN(6, 2, 2, square, centre, eq, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(eq, (Plane{-0.0f, -0.0f, -1, -1}));
  PLNEQN(6, 3, 2, square, centre, eq, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(eq, (Plane{0, 0, 1, 1}));
  EXPECT_EQ(term.output(), " PLNEQN: error flag IERR = -3\n");

  // 100 vertices: the first 92 (23 times round the square) are used.
  PLNEQN(6, 1, 2, packed_square(100, 100), centre, eq, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(eq, (Plane{0, 0, 1, 1}));

  term.clear_output();
  eq = {9, 9, 9, 9};
  PLNEQN(6, 1, 2, packed_square(2, 2), centre, eq, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(eq, (Plane{9, 9, 9, 9}));
  EXPECT_EQ(term.output(), " PLNEQN: error flag IERR = -2\n");

  term.clear_output();
  const std::vector<float> line{3, 0, 0, 0, 1, 0, 0, 2, 0, 0};
  PLNEQN(6, 1, 1, line, centre, eq, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(centre, (Vec3{1, 0, 0}));
  EXPECT_EQ(term.output(), " PLNEQN: SNORM=   0.00000\n PLNEQN: error flag IERR = -1\n");
}

TEST_F(SurfaceGeometry, VectorToAzimuthAndElevation) {
  struct Case {
    Point v;
    float azimuth, elevation;  // 555: left as it was
  };
  const Case cases[] = {
      {{0, 0, 5}, 555, 90},   {{0.0005f, -1, 0}, 180, 0},  {{1, 0, 1}, 555, 45},
      {{1, 1, 0}, 45, 0},     {{-1, 1, 0}, 315, 0},        {{-3, 0, 0}, 270, 0},
      {{0, 2, -2}, 555, -45}, {{0.0005f, 0, 0}, 555, 555},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v.x) + " " + std::to_string(c.v.y) + " " + std::to_string(c.v.z));
    float x = c.v.x, y = c.v.y, z = c.v.z;
    float azimuth = 555, elevation = 555;
    AZIELEV(x, y, z, azimuth, elevation);
    EXPECT_NEAR(azimuth, c.azimuth, 1.0e-3f);
    EXPECT_NEAR(elevation, c.elevation, 1.0e-3f);
  }
  float x = 0, y = 0, z = 5, azimuth = 0, elevation = 0;
  AZIELEV(x, y, z, azimuth, elevation);
  EXPECT_EQ(z, 1.0f);

  azimuth = elevation = 555;
  AZIELEVPTS(1, 1, 1, 1, 3, 1, azimuth, elevation);
  EXPECT_EQ(azimuth, 0.0f);
  EXPECT_NEAR(elevation, 0.0f, 1.0e-3f);
  azimuth = elevation = 555;
  AZIELEVPTS(1, 1, 1, 1, 1.0005f, 1, azimuth, elevation);
  EXPECT_EQ(azimuth, 555.0f);
}

TEST_F(SurfaceGeometry, AzimuthAndElevationToVector) {
  float x = 9, y = 9, z = 9;
  AZELVEC(30, 90, x, y, z);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_FLOAT_EQ(z, 1.0f);
  AZELVEC(90, 0, x, y, z);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_NEAR(y, 0.0f, 1.0e-6f);
  EXPECT_EQ(z, 0.0f);
  AZELVEC(180, 45, x, y, z);
  EXPECT_NEAR(x, 0.0f, 1.0e-6f);
  EXPECT_NEAR(y, -std::sqrt(0.5f), 1.0e-6f);
  EXPECT_NEAR(z, std::sqrt(0.5f), 1.0e-6f);
}

TEST_F(SurfaceGeometry, WarpCheckFindsTheWorstVertex) {
  const std::vector<float> x{0, 2, 2, 1, 0}, y{0, 0, 1, 1, 1};
  int worst = -5, off = -5;
  float deviation = 9.0f;
  CHECKWARP(0, 6, 7, 5, x, y, std::vector<float>{0, 0, 0, 0, 0}, worst, deviation, off);
  EXPECT_EQ(off, 0);
  EXPECT_EQ(worst, -5);
  EXPECT_EQ(deviation, 0.0f);

  // Corner 4 lifted 0.1 m: every corner lies 0.005 m or more off the plane,
  // corner 4 the furthest, in front of it.
  CHECKWARP(2, 6, 7, 5, x, y, std::vector<float>{0, 0, 0, 0.1f, 0}, worst, deviation, off);
  EXPECT_EQ(off, 5);
  EXPECT_EQ(worst, 4);
  EXPECT_NEAR(deviation, 0.059925f, 2.0e-6f);
  EXPECT_NE(term.output().find(" CHECKWARP Plane equation data for surface:   7\n"),
            std::string::npos);
  EXPECT_NE(term.output().find(
                " Point   4 @    1.0000   1.0000   0.1000 in surf   7 is off by 0.05993\n"),
            std::string::npos)
      << term.output();

  CHECKWARP(0, 6, 7, 5, x, y, std::vector<float>{0, 0, 0, -0.1f, 0}, worst, deviation, off);
  EXPECT_EQ(worst, 4);
  EXPECT_NEAR(deviation, -0.059925f, 2.0e-6f);

  term.clear_output();
  worst = -5;
  CHECKWARP(0, 6, 12, 3, std::vector<float>{0, 1, 2}, std::vector<float>{0, 0, 0},
            std::vector<float>{0, 0, 0}, worst, deviation, off);
  EXPECT_EQ(worst, -5);
  EXPECT_EQ(term.output(), " CHECKWARP Plane equation error for surface:  12\n");
}

}  // namespace
}  // namespace halv
