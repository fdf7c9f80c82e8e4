// Surfaces, openings, partitions and polygons of the gbXML reading phase,
// read from small files, and the store limits it refuses to pass.
#include <string>
#include <vector>

#include "gbxml/gbxml_stores.h"
#include "gbxml_test_support.h"
#include "model/gbxml_surface_boundaries.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::document;
using test::fixture;
using test::opening;
using test::P;
using test::run_gbxml;
using test::space;
using test::surface;
using test::surface_area;
using test::vertex_list;
using test::wall;
using test::zone_area;

// Runs whole imports and checks what they leave in the model's stores. A test takes a fixture file
// or builds a small document as text, which read_text writes into the temporary folder and passes
// to run_gbxml; the result holds one status for the reading and one for the finishing step.
// Surfaces are then looked up by their final names, because their numbers depend on the order in
// which the import places them. The limit tests go to the last accepted size and one past it where
// that is practical, and tell the refusals apart by status, past_limit and message.
class GbxmlImport : public test::HalvTest {
 protected:
  test::GbxmlRun read_text(const std::string& text) {
    test::write_file(tmp.file("in.xml"), text);
    return run_gbxml(tmp.file("in.xml"));
  }
};

// The surface of the zone whose name is given, 0 when none.
int surface_named(int zone, const std::string& name) {
  // Takes the first match, which is enough because the import makes names unique within a zone.
  // Surface numbers start at 1, so 0 can't be mistaken for one.
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s)
    if (SurfaceAttributes.name(zone, s) == name) return s;
  return 0;
}

// Type 3 carries the neighbouring zone and the surface there; type 4 goes with a GROUND boundary
// as {4,1,0}; type 1 has no partner and two zeros. The defaulted comparison lets a test check the
// three values at once.
struct Boundary {
  int type, data_1, data_2;
  bool operator==(const Boundary&) const = default;
};
Boundary boundary(int z, int s) {
  return {GbxmlSurfaceBoundaries.boundary_type(z, s), GbxmlSurfaceBoundaries.data_1(z, s),
          GbxmlSurfaceBoundaries.data_2(z, s)};
}

TEST_F(GbxmlImport, TwoRoomsSharingAWallWithADoor) {
  const test::GbxmlRun r = run_gbxml(fixture("gbxml/two_rooms_door.xml"));
  ASSERT_EQ(r.finish_status, 0) << term.output();
  EXPECT_EQ(GbxmlReaderState.space_count, 2);
  EXPECT_EQ(ZoneNames.name[1], "Room_A");
  EXPECT_EQ(ZoneNames.name[2], "Room_B");
  // Room A: floor, roof, south wall and its window, north, west, the shared
  // wall and its door. Room B: the shared wall and its door, then its own.
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 8);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[2], 7);
  EXPECT_EQ(ZoneGeometryCounts.walls[1], 8);
  // Openings count as surfaces of their own and are cut out of their parents, so the zone's total
  // is that of its uncut faces. A door left uncut, or cut out but not listed, would change the 66.
  EXPECT_NEAR(zone_area(1), 66.0, 1e-4);
  EXPECT_NEAR(zone_area(2), 66.0, 1e-4);

  // Names come from the Name elements, before or after the adjacency.
  const int wall_a = surface_named(1, "Shared_wall");
  const int door_a = surface_named(1, "Door");
  const int wall_b = surface_named(2, "Shared_wall");
  const int door_b = surface_named(2, "Door");
  // The shared wall comes after room A's own surfaces but before room B's, which gives 7 and 8 in
  // one zone and 1 and 2 in the other. The boundary checks below rest on these numbers.
  ASSERT_EQ((std::vector{wall_a, door_a, wall_b, door_b}), (std::vector{7, 8, 1, 2}));
  EXPECT_NE(surface_named(1, "A_floor"), 0);
  EXPECT_NE(surface_named(1, "A_roof"), 0);
  EXPECT_NE(surface_named(2, "b-roof"), 0);  // no Name: the name made from its id

  // The shared wall and its door in both zones, each linked to the other.
  EXPECT_EQ(boundary(1, wall_a), (Boundary{3, 2, 1}));
  // Surface 7 of zone 1 points to zone 2, surface 1, and that surface points back to zone 1,
  // surface 7. A change to the numbering of either zone must keep both ends in step.
  EXPECT_EQ(boundary(2, wall_b), (Boundary{3, 1, 7}));
  EXPECT_EQ(boundary(1, door_a), (Boundary{3, 2, 2}));
  EXPECT_EQ(boundary(2, door_b), (Boundary{3, 1, 8}));
  EXPECT_EQ(SurfaceAttributes.boundary(1, wall_a), "room-b");
  // The same link is kept a second time as text, with zone and surface written as three digits
  // with leading zeros.
  EXPECT_EQ(SurfaceAttributes.boundary_data_1(1, wall_a), "002");
  EXPECT_EQ(SurfaceAttributes.boundary_data_2(1, wall_a), "001");
  EXPECT_EQ(SurfaceAttributes.boundary(2, door_b), "room-a");
  EXPECT_EQ(SurfaceAttributes.use_1(1, wall_a), "PARTN");
  EXPECT_EQ(SurfaceAttributes.construction(2, wall_b), "partition");
  EXPECT_EQ(SurfaceAttributes.construction(1, door_a), "door");
  EXPECT_EQ(SurfaceAttributes.use_2(2, door_b), "CRACK");
  EXPECT_EQ(GbxmlSurfaceTexts.gbxml_type(2, door_b), "NonSlidingDoor");
  EXPECT_EQ(GbxmlSurfaceTexts.long_name(2, wall_b), "Shared_wall");

  // The door is a notch in the wall on both sides; room B's copies face it.
  EXPECT_NEAR(surface_area(1, wall_a), 7.0, 1e-5);
  EXPECT_NEAR(surface_area(2, wall_b), 7.0, 1e-5);
  // Four corners and four door points make 8 entries, the form of a notch; a door cut out as a
  // hole would give 10.
  EXPECT_EQ(vertex_list(1, wall_a).size(), 8u);
  EXPECT_EQ(vertex_list(2, wall_b).size(), 8u);
  EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(2, door_b), 4);
  // Sums the x part of the polygon's normal over its edges. The size is twice the area seen along
  // x, and the sign tells which way the face looks; the modulo joins the last point to the first.
  // Notches do no harm, since the sum holds for any plane polygon.
  const auto normal_x = [](int z, int s) {
    const std::vector<int> v = vertex_list(z, s);
    double nx = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const int p = v[i], q = v[(i + 1) % v.size()];
      nx += (ZoneGeometryStore.y(z, p) - ZoneGeometryStore.y(z, q)) *
            (ZoneGeometryStore.z(z, p) + ZoneGeometryStore.z(z, q));
    }
    return nx;
  };
  EXPECT_GT(normal_x(1, wall_a), 0.0);
  EXPECT_LT(normal_x(2, wall_b), 0.0);
  EXPECT_LT(normal_x(2, door_b), 0.0);

  // Rows of the outside surfaces and the window.
  const int floor_a = surface_named(1, "A_floor");
  EXPECT_EQ(boundary(1, floor_a), (Boundary{4, 1, 0}));
  EXPECT_EQ(SurfaceAttributes.boundary(1, floor_a), "GROUND");
  EXPECT_EQ(SurfaceAttributes.construction(1, floor_a), "grnd_floor");
  const int window = surface_named(1, "A_window");
  EXPECT_EQ(SurfaceAttributes.optical(1, window), "TRAN");
  EXPECT_EQ(SurfaceAttributes.use_1(1, window), "WINDOW");
  EXPECT_EQ(SurfaceAttributes.construction(1, window), "dbl_glz");
  EXPECT_NEAR(surface_area(1, surface_named(1, "A_south")), 11.0, 1e-5);

  // Shared corners share one vertex: 8 corners and 4 points of the window
  // and of the door in room A.
  EXPECT_EQ(ZoneGeometryCounts.vertices[1], 16);
  EXPECT_EQ(ZoneGeometryCounts.vertices[2], 12);
  EXPECT_EQ(GbxmlImportSettings.conditioned[1], 1);
  EXPECT_EQ(GbxmlImportSettings.conditioned[2], 0);
}

TEST_F(GbxmlImport, ARoomInFeetWithAWindowWoundTheOtherWayRound) {
  const test::GbxmlRun r = run_gbxml(fixture("gbxml/room_in_feet.xml"));
  ASSERT_EQ(r.finish_status, 0) << term.output();
  // Areas scale with the square of the length factor: a square foot is about 0.0929 square metres,
  // so 600 of them are about 55.7.
  const double square_feet = 0.3048 * 0.3048;
  EXPECT_NEAR(zone_area(1), 600.0 * square_feet, 1e-3);
  const int wall = surface_named(1, "South_wall");
  ASSERT_NE(wall, 0);
  // A cut-out only lowers the area when the opening is wound like its parent. Left the other way
  // round its area would be added to the wall's, so the import must turn it before fitting it.
  EXPECT_NEAR(surface_area(1, wall), 91.0 * square_feet, 1e-4);  // cut out, not added
  EXPECT_TRUE(said("opening wound against its parent, turned round:"));
  // Set by the building type and the surface types.
  EXPECT_EQ(SurfaceAttributes.construction(1, wall), "Brk_sip2013");
  const int north = surface_named(1, "north");
  EXPECT_EQ(SurfaceAttributes.boundary(1, north), "GROUND");
  EXPECT_EQ(SurfaceAttributes.construction(1, north), "earth_side");
  EXPECT_EQ(boundary(1, north), (Boundary{4, 1, 0}));
  EXPECT_EQ(SurfaceAttributes.use_1(1, surface_named(1, "Roof")), "ROOF");
  // A schedule reference keeps the zone name made from the id.
  EXPECT_EQ(ZoneNames.name[1], "living_01");
  // The largest x shows that the vertices themselves were converted, 10 feet becoming 3.048 m, and
  // not just the areas.
  float max_x = 0;
  for (int v = 1; v <= ZoneGeometryCounts.vertices[1]; ++v)
    max_x = std::max(max_x, ZoneGeometryStore.x(1, v));
  EXPECT_NEAR(max_x, 3.048f, 1e-5);
}

TEST_F(GbxmlImport, EveryOpeningOfAPartitionIsFittedInBothZones) {
  const test::GbxmlRun r = run_gbxml(fixture("gbxml/partition_openings.xml"));
  ASSERT_EQ(r.finish_status, 0) << term.output();
  // Floor, partition and its three openings; the partition's four in room B.
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 5);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[2], 5);
  for (int z = 1; z <= 2; ++z) {
    const int partition = surface_named(z, "Partition");
    ASSERT_NE(partition, 0) << z;
    // Three openings of area 1 leave 15 in each zone. Both copies of the partition are checked
    // because each zone holds its own vertex list, which has to be cut separately.
    EXPECT_NEAR(surface_area(z, partition), 18.0 - 1.0 - 1.0 - 1.0, 1e-5) << z;
    EXPECT_NEAR(zone_area(z), 24.0 + 18.0, 1e-4) << z;
  }
  // The partner's number is looked up by name in the other zone, so the check holds whatever place
  // the openings take there.
  EXPECT_EQ(boundary(1, surface_named(1, "pw-2")), (Boundary{3, 2, surface_named(2, "pw-2")}));
  EXPECT_EQ(boundary(2, surface_named(2, "pd-1")), (Boundary{3, 1, surface_named(1, "pd-1")}));
}

TEST_F(GbxmlImport, AdjacencyCasesStayInTheirOwnZones) {
  const test::GbxmlRun r = run_gbxml(fixture("gbxml/adjacency_cases.xml"));
  ASSERT_EQ(r.finish_status, 0) << term.output();
  // Room A: its wall, the floor with one adjacent space, the air surface
  // facing its own zone. Room B: the wall naming an unknown space first,
  // its wall (without the untyped opening) and the all-glass wall.
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 3);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[2], 3);
  EXPECT_EQ(vertex_list(1, surface_named(1, "a-wall")).size(), 4u);
  EXPECT_TRUE(
      said("Surface lost names the space nowhere, which the file does not hold; it is left out."));

  // A partition that names one space has no zone behind it, so it gets type 1 without a partner
  // but keeps its use as a partition.
  const int half = surface_named(1, "half");
  EXPECT_EQ(boundary(1, half), (Boundary{1, 0, 0}));
  EXPECT_EQ(SurfaceAttributes.use_1(1, half), "PARTN");
  EXPECT_EQ(vertex_list(1, half).size(), 4u);

  // Both sides of this surface are the same zone. It must not be linked to itself or entered
  // twice, so it too ends as type 1 with zeros.
  const int air = surface_named(1, "void");
  EXPECT_EQ(boundary(1, air), (Boundary{1, 0, 0}));
  EXPECT_EQ(SurfaceAttributes.use_1(1, air), "FICT");
  EXPECT_EQ(SurfaceAttributes.use_2(1, air), "OPEN");
  EXPECT_EQ(SurfaceAttributes.boundary(1, air), "SIMILAR");
  EXPECT_EQ(SurfaceAttributes.construction(1, air), "fictitious");

  const int far_known = surface_named(2, "far-known");
  EXPECT_EQ(boundary(2, far_known), (Boundary{1, 0, 0}));
  EXPECT_TRUE(said("it is kept in space room-b."));

  const int b_wall = surface_named(2, "b-wall");
  // Four entries show that the points of the rejected opening did not stay behind in the wall's
  // list.
  EXPECT_EQ(vertex_list(2, b_wall).size(), 4u);
  EXPECT_NEAR(surface_area(2, b_wall), 12.0, 1e-5);
  EXPECT_TRUE(said("Opening untyped has no window or door openingType; it is left out."));

  // Cutting an opening out of a surface it fills would leave a parent of no area. The opening's
  // type and optics go to the surface instead, which keeps its name and its full area of 12.
  const int glass = surface_named(2, "glass");
  EXPECT_EQ(SurfaceAttributes.optical(2, glass), "TRAN");
  EXPECT_EQ(GbxmlSurfaceTexts.gbxml_type(2, glass), "FixedWindow");
  EXPECT_NEAR(surface_area(2, glass), 12.0, 1e-5);
  EXPECT_TRUE(said("Opening all-glass fills the whole of surface glass, which takes its place."));

  EXPECT_EQ(surface_named(1, "canopy"), 0);
  EXPECT_TRUE(said("Surface bare names no adjacent space; it is left out."));
}

TEST_F(GbxmlImport, ADroppedOpeningOfAPartitionLeavesBothZonesAsTheyWere) {
  // A partition with an opening without a type and one of two points only.
  const std::vector<P> part{{4, 0, 0}, {4, 6, 0}, {4, 6, 3}, {4, 0, 3}};
  // One opening fails for want of an openingType, the other because two points make no polygon;
  // they are rejected for different reasons but must leave the same result.
  const std::string openings = "<Opening id=\"untyped\">" +
                               test::polygon({{4, 1, 1}, {4, 2, 1}, {4, 2, 2}}) + "</Opening>" +
                               opening("short", "FixedWindow", {{4, 3, 1}, {4, 4, 1}});
  const std::string doc = document("", space("a") + space("b"),
                                   surface("p", "InteriorWall", {"a", "b"}, part, openings) +
                                       surface("wb", "ExteriorWall", {"b"}, wall(4, 4, 3)));
  ASSERT_EQ(read_text(doc).finish_status, 0) << term.output();
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 1);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[2], 2);
  EXPECT_EQ(vertex_list(1, 1).size(), 4u);
  EXPECT_EQ(vertex_list(2, 1).size(), 4u);
  // The wall read after the partition is surface 2, so the dropped openings leave no gap in the
  // numbering of zone 2, and the partition's link still fits.
  EXPECT_EQ(SurfaceAttributes.name(2, 2), "wb");
  EXPECT_EQ(boundary(2, 1), (Boundary{3, 1, 1}));
  EXPECT_TRUE(said("Opening short has no polygon to fit; it is left out."));
}

TEST_F(GbxmlImport, SpaceIdsAgreeingInTheirFirst12CharactersStayApart) {
  const std::string spaces = space("Space_Office_101") + space("Space_Office_102");
  read_text(document("", spaces,
                     surface("w1", "ExteriorWall", {"Space_Office_102"}, wall(0, 1, 1)) +
                         surface("w2", "ExteriorWall", {"Space_Office_101"}, wall(0, 1, 1))));
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 1);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[2], 1);
  // w1 names the second space. Matched on the first 12 characters, "Space_Office", both walls
  // would have landed in zone 1.
  EXPECT_EQ(SurfaceAttributes.name(2, 1), "w1");
}

TEST_F(GbxmlImport, FinalNamesAreUniqueInTheirZoneAndTheModel) {
  // Two spaces with the same Name; surfaces whose Names clash once shortened,
  // one without a Name, and one whose Name is its id.
  const std::string spaces =
      space("s1", "<Name>Office</Name>") + space("s2", "<Name>Office</Name>");
  std::string surfaces;
  const auto named = [](const std::string& id, const std::string& name, double x) {
    return "<Surface id=\"" + id + "\" surfaceType=\"ExteriorWall\"><Name>" + name +
           "</Name><AdjacentSpaceId spaceIdRef=\"s1\"/>" + test::polygon(wall(x, 1, 1)) +
           "</Surface>\n";
  };
  surfaces +=
      named("w1", "Exterior wall 1", 0) + named("w2", "Exterior wall 2", 1) + named("w3", "w3", 2);
  surfaces += surface("w4", "ExteriorWall", {"s1"}, wall(3, 1, 1));
  // The second space needs a surface of its own, because the finishing step refuses a space that
  // has none.
  surfaces += surface("w5", "ExteriorWall", {"s2"}, wall(0, 1, 1));
  ASSERT_EQ(read_text(document("", spaces, surfaces)).finish_status, 0);
  EXPECT_EQ(ZoneNames.name[1], "Office");
  EXPECT_EQ(ZoneNames.name[2], "Office_2");
  // Without blanks the two names are "Exteriorwall1" and "Exteriorwall2", which agree in their
  // first 12 characters. The first keeps the shortened form, and the second swaps its last letter
  // for an A.
  EXPECT_EQ(SurfaceAttributes.name(1, 1), "Exteriorwall");
  EXPECT_EQ(SurfaceAttributes.name(1, 2), "ExteriorwalA");
  EXPECT_EQ(SurfaceAttributes.name(1, 3), "w3");
  EXPECT_EQ(SurfaceAttributes.name(1, 4), "w4");
}

// ---------------------------------------------------------------------------
// Limits: each refused with a message naming it, before anything is written.

TEST_F(GbxmlImport, AZoneTakesAt120Surfaces) {
  // The walls lie on top of each other and share their corners, so the vertex count stays small
  // and the surface limit is the one that is met.
  const auto walls = [](int n) {
    std::string s;
    for (int k = 1; k <= n; ++k)
      s += surface("w" + std::to_string(k), "ExteriorWall", {"s1"}, wall(0, 1, 1));
    return s;
  };
  EXPECT_EQ(read_text(document("", space("s1"), walls(120))).finish_status, 0);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 120);
  EXPECT_EQ(read_text(document("", space("s1"), walls(121))).read_status, 1);
  EXPECT_TRUE(GbxmlReaderState.past_limit);
  EXPECT_TRUE(said(
      "gbXML import refused: space s1 has more than 120 surfaces with its openings (the limit of"));
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 120);
}

TEST_F(GbxmlImport, AZoneTakesAt360Vertices) {
  // Triangles of new points, three vertices each.
  const auto triangles = [](int n) {
    // Neighbouring triangles are half a unit apart and share no point, so each adds three
    // vertices: 120 x 3 = 360 fills the zone without passing its 120 surfaces.
    std::string s;
    for (int k = 0; k < n; ++k)
      s += surface("t" + std::to_string(k), "ExteriorWall", {"s1"},
                   {{double(k), 0, 0}, {k + 0.5, 0, 0}, {double(k), 0, 1}});
    return s;
  };
  EXPECT_EQ(read_text(document("", space("s1"), triangles(120))).finish_status, 0);
  EXPECT_EQ(ZoneGeometryCounts.vertices[1], 360);
  // 119 x 3 + 4 = 361 vertices, one too many, while the surfaces stay at the permitted 120. The
  // square stands at x = 500 so that none of its corners merges with a triangle's.
  const std::string more =
      triangles(119) +
      surface("q", "ExteriorWall", {"s1"}, {{500, 0, 0}, {501, 0, 0}, {501, 0, 1}, {500, 0, 1}});
  EXPECT_EQ(read_text(document("", space("s1"), more)).read_status, 1);
  EXPECT_TRUE(GbxmlReaderState.past_limit);
  EXPECT_TRUE(
      said("gbXML import refused: space s1 has more than 360 vertices (the limit of a zone)."));
}

TEST_F(GbxmlImport, ASurfaceListTakesAt92Points) {
  // n - 1 points along the ground and one above the first make a list of exactly n different
  // points, still far below the zone's 360 vertices.
  const auto many = [](int n) {
    std::vector<P> points;
    for (int k = 0; k < n - 1; ++k) points.push_back({double(k), 0, 0});
    points.push_back({0, 0, 1});
    return surface("w", "ExteriorWall", {"s1"}, points);
  };
  EXPECT_EQ(read_text(document("", space("s1"), many(92))).finish_status, 0);
  EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(1, 1), 92);
  EXPECT_EQ(read_text(document("", space("s1"), many(93))).read_status, 1);
  EXPECT_TRUE(GbxmlReaderState.past_limit);
  EXPECT_TRUE(
      said("gbXML import refused: surface w of space s1 has more than 92 points in its list (the "
           "limit of"));

  // Windows whose holes the wall's list cannot hold.
  std::string windows;
  // Each hole adds 6 entries, so 15 windows need 4 + 15 x 6 = 94, past the limit of 92; 14 would
  // need 88. The zone's 16 surfaces and 64 vertices are well within their own limits.
  for (int k = 0; k < 15; ++k)
    windows += opening("o" + std::to_string(k), "FixedWindow",
                       {{k + 0.2, 0, 1}, {k + 0.6, 0, 1}, {k + 0.6, 0, 2}, {k + 0.2, 0, 2}});
  EXPECT_EQ(read_text(document("", space("s1"),
                               surface("w", "ExteriorWall", {"s1"}, wall(0, 20, 3), windows)))
                .read_status,
            1);
  EXPECT_TRUE(said("points in its list once its openings are cut out (the limit of a surface)."));
}

TEST_F(GbxmlImport, AModelTakesAt3300SurfaceConnections) {
  std::string spaces, surfaces;
  for (int z = 1; z <= 82; ++z) {
    const std::string id = "s" + std::to_string(z);
    spaces += space(id);
    // 41 walls in each of 82 zones make 3362 surfaces. No single zone comes near its 120, so the
    // reading succeeds and the total is refused in the finishing step.
    for (int k = 0; k < 41; ++k)
      surfaces += surface(id + "w" + std::to_string(k), "ExteriorWall", {id}, wall(k, 1, 1));
  }
  const test::GbxmlRun r = read_text(document("", spaces, surfaces));
  EXPECT_EQ(r.read_status, 0);
  EXPECT_EQ(r.finish_status, 1);
  EXPECT_TRUE(GbxmlReaderState.past_limit);
  EXPECT_TRUE(
      said("the spaces have 3362 surfaces in all, more than the 3300 surface connections a model "
           "holds."));
}

TEST_F(GbxmlImport, ASpaceWithoutSurfacesIsRefused) {
  const test::GbxmlRun r = read_text(
      document("", space("s1") + space("s2"), surface("w", "ExteriorWall", {"s1"}, wall(0, 1, 1))));
  EXPECT_EQ(r.finish_status, 1);
  // The flag stays off because the fault lies in the file's content; it is set in the refusals
  // where a store would overflow.
  EXPECT_FALSE(GbxmlReaderState.past_limit);
  EXPECT_TRUE(said("gbXML import refused: space s2 has no surface, so it cannot become a zone."));
}

}  // namespace
}  // namespace halv
