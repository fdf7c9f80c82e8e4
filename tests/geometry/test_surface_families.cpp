// Surface families: openings found as children of the surface round them,
// from coplanar edges or shared vertices; frames and perimeters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "model/model_description.h"
#include "edges_zones.h"
#include "geometry/surface_families.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::conn;
using test::HalvTest;

constexpr int kWall = 1;    // south_wall of the window room
constexpr int kWindow = 2;  // its window

class SurfaceFamiliesTest : public HalvTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::load_fixture_zone("edges_window.geo", 1));
    term.clear_output();
  }

  // The window is the wall's only child and no other surface has a family.
  void expect_window_in_wall() {
    const SurfaceFamiliesType& f = SurfaceFamilies;
    EXPECT_EQ(f.nbchild[conn(1, kWall)], 1);
    EXPECT_EQ(f.ichild(conn(1, kWall), 1), conn(1, kWindow));
    EXPECT_EQ(f.iparent[conn(1, kWindow)], conn(1, kWall));
    EXPECT_EQ(f.iparent[conn(1, kWall)], 0);
    EXPECT_EQ(f.nbchild[conn(1, kWindow)], 0);
    for (int s = 3; s <= 7; ++s) {
      EXPECT_EQ(f.nbchild[conn(1, s)], 0) << s;
      EXPECT_EQ(f.iparent[conn(1, s)], 0) << s;
    }
    EXPECT_EQ(SurfaceAttributes.parent(1, kWindow), "south_wall");
    EXPECT_EQ(SurfaceAttributes.parent(1, kWall), "-");
  }
};

TEST_F(SurfaceFamiliesTest, WindowIsChildOfTheWallRoundIt) {
  SurfaceAttributes.parent(1, kWindow) = "-";
  int status = 0;
  SURFFAMILY("s", 1, status);
  expect_window_in_wall();
  EXPECT_EQ(term.output(), "");

  // With trace lines: the shared-edge counts and the finding.
  SurfaceAttributes.parent(1, kWindow) = "-";
  SURFFAMILY("t", 1, status);
  expect_window_in_wall();
  const std::string out = term.output();
  EXPECT_NE(out.find("window       is child of south_wall"), std::string::npos) << out;
  EXPECT_NE(out.find("window        4  0  0  0  0  0  0\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("south_wall   is child of"), std::string::npos) << out;
  EXPECT_EQ(status, 0);
}

TEST_F(SurfaceFamiliesTest, VertexFamiliesFindTheSameWindow) {
  for (const char* mode : {"-", " ", "s"}) {
    SurfaceAttributes.parent(1, kWindow) = "wrong";
    VERTFAMILY(mode, 1);
    expect_window_in_wall();
  }
}

TEST_F(SurfaceFamiliesTest, StoredParentNamesNameTheParent) {
  // The parent is the first other surface whose name begins with the name
  // stored; the stored name is left as it is.
  SurfaceAttributes.parent(1, kWindow) = "south";
  int status = 0;
  SURFFAMILY("u", 1, status);
  EXPECT_EQ(SurfaceFamilies.iparent[conn(1, kWindow)], conn(1, kWall));
  EXPECT_EQ(SurfaceFamilies.nbchild[conn(1, kWall)], 1);
  EXPECT_EQ(SurfaceAttributes.parent(1, kWindow), "south");

  // A blank parent name names no surface.
  SurfaceAttributes.parent(1, kWindow) = "";
  SURFFAMILY("u", 1, status);
  EXPECT_EQ(SurfaceFamilies.iparent[conn(1, kWindow)], 0);
  EXPECT_EQ(SurfaceFamilies.nbchild[conn(1, kWall)], 0);
}

TEST_F(SurfaceFamiliesTest, FrameAndPerimeterOfWallAndWindow) {
  float width = 0, height = 0;
  int ll = 0, lr = 0, ul = 0, ur = 0;
  SURFFRAME(1, kWindow, width, height, ll, lr, ul, ur);
  EXPECT_NEAR(width, 1.0f, 1e-4f);
  EXPECT_NEAR(height, 2.0f, 1e-4f);
  EXPECT_EQ((std::array<int, 4>{ll, lr, ul, ur}), (std::array<int, 4>{1, 2, 4, 3}));

  // The east wall seen from outside: 4 m wide, its lower left at vertex 2.
  CURSURFFRAME(3, width, height, ll, lr, ul, ur);
  EXPECT_NEAR(width, 4.0f, 1e-4f);
  EXPECT_NEAR(height, 3.0f, 1e-4f);
  EXPECT_EQ((std::array<int, 4>{ll, lr, ul, ur}), (std::array<int, 4>{1, 2, 4, 3}));

  // No plane: sizes 0, corner places as they were.
  ZoneGeometryStore.vertices_per_surface(1, kWindow) = 0;
  ll = lr = ul = ur = 9;
  SURFFRAME(1, kWindow, width, height, ll, lr, ul, ur);
  EXPECT_EQ(width, 0.0f);
  EXPECT_EQ(height, 0.0f);
  EXPECT_EQ((std::array<int, 4>{ll, lr, ul, ur}), (std::array<int, 4>{9, 9, 9, 9}));
  ZoneGeometryStore.vertices_per_surface(1, kWindow) = 4;

  Array1<float, kMaxSurfaces> perimeter;
  SURFPERIM(1, perimeter);
  EXPECT_NEAR(perimeter[kWindow], 6.0f, 1e-4f);
  EXPECT_NEAR(perimeter[3], 14.0f, 1e-4f);
  // The slit adds its length twice, the window edges once each.
  EXPECT_NEAR(perimeter[kWall], 16.0f + 6.0f + 2.0f * std::sqrt(4.25f), 1e-4f);
  EXPECT_EQ(perimeter[8], 0.0f);
  // An empty vertex place: the two edges touching it add nothing.
  ZoneGeometryStore.vertex_list(1, kWindow, 1) = 0;
  SURFPERIM(1, perimeter);
  EXPECT_NEAR(perimeter[kWindow], 3.0f, 1e-4f);
}

class FacadeFamiliesTest : public HalvTest {};

TEST_F(FacadeFamiliesTest, ThirteenthWindowIsNotRecorded) {
  test::write_file("facade.geo", test::facade_file(13));
  ASSERT_NO_FATAL_FAILURE(test::load_zone_file("facade.geo", 1, false));
  for (int s = 2; s <= 14; ++s) SurfaceAttributes.parent(1, s) = "";
  int status = 0;
  SURFFAMILY("s", 1, status);
  const SurfaceFamiliesType& f = SurfaceFamilies;
  EXPECT_EQ(f.nbchild[conn(1, 1)], kMaxFamilyMembers);
  for (int k = 1; k <= kMaxFamilyMembers; ++k) {
    EXPECT_EQ(f.ichild(conn(1, 1), k), conn(1, k + 1)) << k;
    EXPECT_EQ(f.iparent[conn(1, k + 1)], conn(1, 1)) << k;
    EXPECT_EQ(SurfaceAttributes.parent(1, k + 1), "wall") << k;
  }
  EXPECT_EQ(f.iparent[conn(1, 14)], 0);
  EXPECT_EQ(SurfaceAttributes.parent(1, 14), "");
  EXPECT_EQ(f.iparent[conn(1, 1)], 0);
}

// A wall with a door in its lower-left corner and a window in its
// upper-right corner, its outline running round both: each opening shares
// two of its edges with the wall and lies within it. Told that they are
// openings, the routine makes each the wall's child; without being told, a
// surface sharing two of its four edges is no child, as for a ceiling panel
// in the notch of an L-shaped ceiling. Two panels that coincide share all
// their edges, but neither is set in the other: neither is the other's
// child, either way.
TEST_F(FacadeFamiliesTest, OpeningsInCornersAndPanelsThatCoincide) {
  test::write_file("corners.geo",
                   "*Geometry 1.1,GEN,corners # tag version, format, zone name\n"
                   "*date Mon Mar  4 09:30:00 2024  # latest file modification\n"
                   "a wall with openings in two corners, and two panels in one place\n"
                   "*vertex,0.00000,0.00000,0.00000  #   1\n"
                   "*vertex,1.00000,0.00000,0.00000  #   2\n"
                   "*vertex,1.00000,0.00000,2.00000  #   3\n"
                   "*vertex,0.00000,0.00000,2.00000  #   4\n"
                   "*vertex,10.00000,0.00000,0.00000  #   5\n"
                   "*vertex,10.00000,0.00000,2.00000  #   6\n"
                   "*vertex,8.50000,0.00000,2.00000  #   7\n"
                   "*vertex,10.00000,0.00000,3.00000  #   8\n"
                   "*vertex,8.50000,0.00000,3.00000  #   9\n"
                   "*vertex,0.00000,0.00000,3.00000  #  10\n"
                   "*vertex,12.00000,0.00000,0.00000  #  11\n"
                   "*vertex,13.00000,0.00000,0.00000  #  12\n"
                   "*vertex,13.00000,0.00000,1.00000  #  13\n"
                   "*vertex,12.00000,0.00000,1.00000  #  14\n"
                   "*edges,8,2,5,6,7,9,10,4,3  #   1\n"
                   "*edges,4,1,2,3,4  #   2\n"
                   "*edges,4,7,6,8,9  #   3\n"
                   "*edges,4,11,12,13,14  #   4\n"
                   "*edges,4,11,12,13,14  #   5\n"
                   "*surf,wall,VERT,-,-,-,ext_wall,OPAQUE,EXTERIOR,000,000\n"
                   "*surf,door,VERT,-,-,-,door,OPAQUE,EXTERIOR,000,000\n"
                   "*surf,window,VERT,-,-,-,glazing,OPAQUE,EXTERIOR,000,000\n"
                   "*surf,panel_a,VERT,-,-,-,ext_wall,OPAQUE,EXTERIOR,000,000\n"
                   "*surf,panel_b,VERT,-,-,-,ext_wall,OPAQUE,EXTERIOR,000,000\n"
                   "*insol,3,0,0,0\n*shad_calc,none\n*insol_calc,none\n*base_list,0,0.00,0\n");
  ASSERT_NO_FATAL_FAILURE(test::load_zone_file("corners.geo", 1, false));
  for (const bool told : {false, true}) {
    SCOPED_TRACE(told ? "openings told" : "openings not told");
    term.clear_output();
    for (int s = 1; s <= 5; ++s) SurfaceAttributes.parent(1, s) = "-";
    int status = 0;
    if (told) {
      using enum ChildRule;
      SURFFAMILY("t", 1, status, {Plain, Plain, Opening, Opening, Opening, Plain});
    } else {
      SURFFAMILY("t", 1, status);
    }
    const SurfaceFamiliesType& f = SurfaceFamilies;
    EXPECT_EQ(f.nbchild[conn(1, 1)], told ? 2 : 0);
    for (int s : {2, 3}) {
      EXPECT_EQ(f.iparent[conn(1, s)], told ? conn(1, 1) : 0) << s;
      EXPECT_EQ(SurfaceAttributes.parent(1, s), told ? "wall" : "-") << s;
    }
    EXPECT_EQ(f.iparent[conn(1, 1)], 0);
    EXPECT_EQ(SurfaceAttributes.parent(1, 1), "-");
    for (int s : {4, 5}) {
      EXPECT_EQ(f.iparent[conn(1, s)], 0) << s;
      EXPECT_EQ(f.nbchild[conn(1, s)], 0) << s;
      EXPECT_EQ(SurfaceAttributes.parent(1, s), "-") << s;
    }
    EXPECT_EQ(term.output().find("door         is? child of wall") != std::string::npos, told)
        << term.output();
  }
}

}  // namespace
}  // namespace halv
