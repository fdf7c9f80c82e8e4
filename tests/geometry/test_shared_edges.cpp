// Shared edges of a zone's surfaces and the thermal-bridge junctions along
// them.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dialogue/help_texts.h"
#include "model/model_description.h"
#include "edges_zones.h"
#include "geometry/shared_edges.h"
#include "geometry/surface_families.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::conn;
using test::HalvTest;

using SharedEdgesTest = HalvTest;

// The zone's summed junction lengths of types 1..10.
std::array<float, kBridgeEdgeTypes> lengths(int zone) {
  std::array<float, kBridgeEdgeTypes> l{};
  for (int t = 1; t <= kBridgeEdgeTypes; ++t)
    l[static_cast<std::size_t>(t - 1)] = BridgeEdgeLengths.length(zone, t);
  return l;
}

void expect_lengths(int zone, const std::array<float, kBridgeEdgeTypes>& expected) {
  const auto got = lengths(zone);
  for (std::size_t t = 0; t < got.size(); ++t)
    EXPECT_NEAR(got[t], expected[t], 1e-4f) << "type " << t + 1;
}

TEST_F(SharedEdgesTest, WindowInAWallGivesLintelSillAndJambs) {
  ASSERT_NO_FATAL_FAILURE(test::load_fixture_zone("edges_window.geo", 1));
  BridgeEdgeLengths.length(1, 9) = 5.0f;  // cleared with the others
  int status = 0;
  suredgeadj(0, "-", 1, status);
  EXPECT_EQ(status, 0);
  const SharedEdgesType& e = SharedEdges;
  const int wall = conn(1, 1), window = conn(1, 2);

  // Every window edge lies in the wall; the wall runs along its slit twice.
  EXPECT_EQ(e.nbedgshr[window], 4);
  EXPECT_EQ(e.nbedgself[wall], 2);
  EXPECT_EQ(e.iedgself(wall, 1), 1);
  EXPECT_EQ(e.iedgself(wall, 6), 1);
  EXPECT_EQ(e.iedgself(wall, 2), 0);
  EXPECT_EQ(e.nbedgshr[wall], 4);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(e.iedgshr(window, k), wall) << k;
    EXPECT_EQ(e.iedgshrcon(window, k), 0) << k;  // glazing in an ext_wall
  }
  // Bottom, right, top and left edge of the window.
  EXPECT_EQ(e.iedgbrg(window, 1), kBridgeSill);
  EXPECT_EQ(e.iedgbrg(window, 2), kBridgeJamb);
  EXPECT_EQ(e.iedgbrg(window, 3), kBridgeLintel);
  EXPECT_EQ(e.iedgbrg(window, 4), kBridgeJamb);
  // The wall's side of the same edges has no parent, so no junction.
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(e.iedgbrg(wall, k), 0) << k;
  // Its own edges meet the east wall (corner), the ceiling and the floor.
  EXPECT_EQ(e.iedgbrg(wall, 7), 0);                    // the ground floor's edge
  EXPECT_EQ(e.iedgbrg(wall, 8), kBridgeConvexCorner);  // with the east wall
  EXPECT_EQ(e.iedgbrg(wall, 9), kBridgeRoofWall);      // with the ceiling
  EXPECT_EQ(e.iedgbrg(conn(1, 7), 1), kBridgeWallGroundFloor);

  // 18 m round the roof and the ground floor, four 3 m corners, the window.
  expect_lengths(1, {18, 18, 12, 0, 0, 1, 1, 4, 0, 0});
}

TEST_F(SharedEdgesTest, TwoBoxesSideBySide) {
  ASSERT_NO_FATAL_FAILURE(test::load_fixture_zone("edges_pair.geo", 1));
  int status = 0;
  suredgeadj(1, "-", 1, status);
  EXPECT_EQ(status, 0);
  // Five outside corners and one inside corner of 3 m, each counted once;
  // 24 m round the roof and the floor.
  expect_lengths(1, {24, 24, 15, 3, 0, 0, 0, 0, 0, 0});
  EXPECT_NE(term.output().find(
                "bridge len   24.00  24.00  15.00   3.00   0.00   0.00   0.00   0.00   0.00\n"),
            std::string::npos)
      << term.output();

  const SharedEdgesType& e = SharedEdges;
  // The two south walls meet in one plane: shared, no junction, and
  // different constructions.
  const int south_a = conn(1, 5), south_b = conn(1, 6);
  EXPECT_EQ(e.iedgshr(south_a, 2), south_b);
  EXPECT_EQ(e.iedgbrg(south_a, 2), 0);
  EXPECT_EQ(e.iedgshrcon(south_a, 2), 0);
  EXPECT_EQ(e.nbedgshr[south_a], 1);
  // The floors share their edge with one construction; the roofs too, but
  // an UNKNOWN construction is no construction in common.
  const int floor_a = conn(1, 1), floor_b = conn(1, 2);
  EXPECT_EQ(e.iedgshr(floor_a, 4), floor_b);
  EXPECT_EQ(e.iedgshrcon(floor_a, 4), floor_b);
  EXPECT_EQ(e.iedgshr(conn(1, 3), 2), conn(1, 4));
  EXPECT_EQ(e.iedgshrcon(conn(1, 3), 2), 0);
  // The inside corner between north_b and east_a, from both sides.
  EXPECT_EQ(e.iedgbrg(conn(1, 8), 2), kBridgeConcaveCorner);
  EXPECT_EQ(e.iedgbrg(conn(1, 9), 4), kBridgeConcaveCorner);
  EXPECT_EQ(e.iedgbrg(conn(1, 9), 2), kBridgeConvexCorner);
}

TEST_F(SharedEdgesTest, SurfaceWithoutConnectionStopsTheSearch) {
  ASSERT_NO_FATAL_FAILURE(test::load_fixture_zone("edges_window.geo", 1));
  const int later = conn(1, 4);
  SurfaceConnectionIndex.index(1, 3) = 0;
  SharedEdges.nbedgshr[later] = 99;
  int status = 0;
  suredgeadj(2, "-", 1, status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(
      term.output().find(" Zone  1 surface   3 is an unknown connection, skipping suredgeadj.\n"),
      std::string::npos)
      << term.output();
  EXPECT_NE(term.output().find(" nbedgshr for window is            4\n"), std::string::npos)
      << term.output();
  EXPECT_EQ(SharedEdges.nbedgshr[later], 99);
  EXPECT_EQ(HelpBuffer.line[1], "The shape & edges of the two surfaces suggest");

  // A zone outside the model is left alone.
  status = 0;
  suredgeadj(0, "-", 2, status);
  EXPECT_EQ(status, 0);
}

TEST_F(SharedEdgesTest, ConfirmsTheParentOfAnOpeningTheFamiliesMissed) {
  // The thirteenth window of a facade is beyond what the families hold, so
  // its parent name stays blank and the user is asked about it only.
  test::write_file("facade.geo", test::facade_file(13));
  ASSERT_NO_FATAL_FAILURE(test::load_zone_file("facade.geo", 1, false));
  for (int s = 2; s <= 14; ++s) SurfaceAttributes.parent(1, s) = "";
  term.clear_output();
  term.set_input("y\n");
  int status = 0;
  suredgeadj(0, "c", 1, status);
  EXPECT_EQ(status, 0);
  const std::string out = term.output();
  EXPECT_NE(out.find("Is win_13       a subsurface of wall        ?"), std::string::npos) << out;
  EXPECT_EQ(out.find("Is win_12"), std::string::npos) << out;
  EXPECT_EQ(SurfaceAttributes.parent(1, 14), "wall");
  EXPECT_EQ(SurfaceAttributes.parent(1, 2), "wall");
  EXPECT_EQ(SurfaceAttributes.parent(1, 1), "-");

  // Answered no: the blank parent name stays.
  SurfaceAttributes.parent(1, 14) = "";
  term.set_input("n\n");
  suredgeadj(0, "c", 1, status);
  EXPECT_EQ(SurfaceAttributes.parent(1, 14), "");
}

TEST(BridgeTypeTexts, ReadAndWrittenTextsOfEachType) {
  struct Case {
    const char* item;
    int type;
  };
  for (const Case& c :
       {Case{"roof-wall", 1}, Case{"roof-wall-mc", 9}, Case{"wall-wall (convex corner) east", 3},
        Case{"wall wall", 16}, Case{"user-defined", 16}, Case{"jamb at window or door", 8},
        Case{"jamb at window or door-mc", 15}}) {
    EXPECT_EQ(bridge_type_of(c.item), c.type) << c.item;
  }
  for (int type = 1; type <= kMaxThermalBridges; ++type) {
    EXPECT_EQ(bridge_type_of(bridge_type_text(type)), type) << type;
  }
  EXPECT_EQ(bridge_type_text(0), "user-defined");
  EXPECT_EQ(bridge_type_text(17), "user-defined");
}

}  // namespace
}  // namespace halv
