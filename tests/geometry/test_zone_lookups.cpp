// Look-ups of zones, surfaces and visual entities, the other side of a
// surface, and graph axis steps.
#include <gtest/gtest.h>

#include <string>

#include "geometry/zone_lookups.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

// Exercises the look-ups against the global model stores: a test fills the store entries a routine
// reads, calls it, and checks both what it returns and what it leaves alone. The two helpers
// prepare zones, one by writing names straight into the stores, the other by placing a geometry
// file for READALLGEO to read. Surfaces are given non-zero connection numbers because zero means
// no connection, which changes the results. Outputs are often preset to odd values such as -9, so
// that a zero found afterwards was really written.
class ZoneLookups : public test::HalvTest {
 protected:
  // Zone 2 with surfaces named as given, each with a connection.
  void name_surfaces(std::initializer_list<const char*> names) {
    // Store indices start at 1, so i is raised before use. The first name goes to surface 1 with
    // connection 11, and after the loop i is the surface count.
    int i = 0;
    for (const char* n : names) {
      ++i;
      SurfaceAttributes.name(2, i) = n;
      SurfaceConnectionIndex.index(2, i) = 10 + i;
    }
    ZoneGeometryCounts.surfaces[2] = i;
  }
  // Zone z's geometry file is a copy of the fixture `name`; each of its six
  // surfaces has a connection.
  void model_zone(int z, const std::string& name) {
    // The file is written under the temporary folder but the model gets the bare name. The surface
    // count is not set here, so a count found later comes from reading the file.
    const std::string file = "zone" + std::to_string(z) + ".geo";
    test::write_file(tmp.file(file), test::read_file(test::fixture(name)));
    ZoneFileNames.geometry[z] = file;
    // Connections are numbered on through the zones, six to a zone: zone 1 has 1 to 6, zone 2 has
    // 7 to 12. This fits only because both fixtures have six surfaces.
    for (int i = 1; i <= 6; ++i) SurfaceConnectionIndex.index(z, i) = 6 * (z - 1) + i;
  }
};

// Both zones of a model are read, measured and kept model-wide; a surface
// without a connection keeps no vertex list there.
TEST_F(ZoneLookups, WholeModelGeometryRead) {
  model_zone(1, "geometry/tagged_box.geo");
  model_zone(2, "geometry/legacy_box_gen.geo");
  // Must follow model_zone, which gives this surface connection 12.
  SurfaceConnectionIndex.index(2, 6) = 0;
  // Zone 3 is marked too although two zones are read, so that its 7 shows afterwards that the loop
  // stopped at the zone count.
  for (int z = 1; z <= 3; ++z) ZoneImageState.state[z] = 7;
  int status = -1;
  // READALLGEO adds to the total it is handed: 5 + 6 + 6 = 17. The surface without a connection is
  // still counted.
  int total = 5;
  READALLGEO(0, status, 2, total);
  EXPECT_EQ(status, 0) << term.output();
  EXPECT_EQ(total, 17);
  for (int z = 1; z <= 2; ++z) {
    SCOPED_TRACE("zone " + std::to_string(z));
    EXPECT_EQ(ZoneImageState.state[z], 0);
    // The volume is that of the connected surfaces: zone 2 without its roof.
    EXPECT_NEAR(ZoneVolumes.volume[z], z == 1 ? 1.00002f : 0.66668f, 1.0e-5f);
    // Vertex 7 is the corner (1, 1, 1) in both boxes, so one set of expected values serves the
    // tagged and the legacy file.
    EXPECT_EQ(ZoneGeometryStore.x(z, 7), 1.0f);
    EXPECT_EQ(ZoneGeometryStore.y(z, 7), 1.0f);
    EXPECT_EQ(ZoneGeometryStore.z(z, 7), 1.0f);
    EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(z, 2), 4);
    const int expected_list[4] = {2, 3, 7, 6};
    for (int j = 1; j <= 4; ++j)
      EXPECT_EQ(ZoneGeometryStore.vertex_list(z, 2, j), expected_list[j - 1]);
    EXPECT_NEAR(SurfaceDerivedGeometry.SUREQN(z, 2, 1), 1.0f, 1.0e-6f);  // east wall's plane
  }
  EXPECT_EQ(ZoneImageState.state[3], 7);
  // The same surface is checked in both zones: cleared in zone 2, where its connection is 0, and
  // kept in zone 1, where it has one.
  EXPECT_EQ(ZoneGeometryStore.vertex_list(2, 6, 1), 0);
  EXPECT_EQ(ZoneGeometryStore.vertex_list(1, 6, 1), 5);
  EXPECT_FALSE(said("Problem found!"));

  // With trace 2: the file read and the trace lines of each kept surface.
  term.clear_output();
  READALLGEO(2, status, 1, total);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(said(" Reading : zone1.geo")) << term.output();
  EXPECT_TRUE(said(" name azi elv m2 south")) << term.output();
  EXPECT_TRUE(said(" SUREQN " + std::string(11, ' ') + "1 ")) << term.output();
}

// A zone whose file cannot be read is offered again until the user gives
// up; the zones after it are not touched.
TEST_F(ZoneLookups, WholeModelReadOffersARetry) {
  model_zone(1, "geometry/tagged_box.geo");
  ZoneFileNames.geometry[2] = "missing.geo";
  model_zone(3, "geometry/tagged_box.geo");
  // One answer for each failure: "y" tries zone 2 again, the file is still missing, and "n" ends
  // the reading. That is why the problem must be reported twice below.
  term.set_input("y\nn\n");
  int status = -1;
  int total = 0;
  READALLGEO(0, status, 3, total);
  EXPECT_EQ(status, 1);
  // The six surfaces of zone 1 stay in the total although the reading as a whole fails.
  EXPECT_EQ(total, 6);
  const std::string out = term.output();
  const std::size_t first = out.find("Problem found!");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find("Problem found!", first + 1), std::string::npos) << out;
  EXPECT_NE(out.find("Geometry file missing.geo could not be opened."), std::string::npos);
  // Zone 3 has a readable file, so a count of 0 shows that it was never reached.
  EXPECT_EQ(ZoneGeometryCounts.surfaces[3], 0);
  EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(3, 1), 0);
}

TEST_F(ZoneLookups, SurfaceByName) {
  name_surfaces({"north", "east", "door", "south", "west", "roof", "door"});
  // "door" is the name of surfaces 3 and 7, and the lowest index is returned. Trailing blanks do
  // not matter, case does, and 0 means not found.
  EXPECT_EQ(SURNAMEIDX("door", 2), 3);
  EXPECT_EQ(SURNAMEIDX("door   ", 2), 3);
  EXPECT_EQ(SURNAMEIDX("Door", 2), 0);
  EXPECT_EQ(SURNAMEIDX("floor", 2), 0);
}

TEST_F(ZoneLookups, SurfaceNameStillFree) {
  name_surfaces({"north", "east", "south", "west", "roof", "floor"});
  // The third argument is the surface to leave out of the comparison, 0 for none. The result is 1
  // for a free name and 0 for one in use.
  EXPECT_EQ(SURNAMEUNIQ("west", 2, 4), 1);  // only the surface left out has it
  EXPECT_EQ(SURNAMEUNIQ("west", 2, 0), 0);
  EXPECT_EQ(SURNAMEUNIQ("west", 2, 2), 0);
  EXPECT_EQ(SURNAMEUNIQ("floor", 2, 0), 1);  // the last surface is not compared
  EXPECT_EQ(SURNAMEUNIQ("door", 2, 0), 1);
  SurfaceConnectionIndex.index(2, 2) = 0;  // a surface without connection first
  // The same call gave 1 above. The search now meets surface 2 without a connection and answers 0,
  // though no other compared surface has the name.
  EXPECT_EQ(SURNAMEUNIQ("west", 2, 4), 0);
  EXPECT_EQ(SURNAMEUNIQ("north", 2, 0), 0);  // the match comes before it
  // With a single surface the last one is also the first, so nothing is compared and even its own
  // name counts as free.
  ZoneGeometryCounts.surfaces[2] = 1;
  EXPECT_EQ(SURNAMEUNIQ("north", 2, 0), 1);
}

TEST_F(ZoneLookups, VisualObjectMembersFindTheirEntities) {
  VisualEntities.count[3] = 3;
  VisualEntityNames.name(3, 1) = "desk";
  VisualEntityNames.name(3, 2) = "chair";
  // A second "desk" shows that a member is linked to the first entity of its name, 1 and not 3.
  VisualEntityNames.name(3, 3) = "desk";
  VisualObjects.count[3] = 2;
  VisualObjects.member_count(3, 1) = 2;
  VisualObjectNames.member(3, 1, 1) = "desk";
  VisualObjectNames.member(3, 1, 2) = "chair";
  VisualObjects.member_count(3, 2) = 1;
  VisualObjectNames.member(3, 2, 1) = "lamp";
  // No entity is called "lamp", so this 9 must survive: a member without a match keeps the index
  // it had.
  VisualObjects.member_entity(3, 2, 1) = 9;
  VISOBJLINK(3);
  EXPECT_EQ(VisualObjects.member_entity(3, 1, 1), 1);
  EXPECT_EQ(VisualObjects.member_entity(3, 1, 2), 2);
  EXPECT_EQ(VisualObjects.member_entity(3, 2, 1), 9);

  // With no entities in the zone the links stay as they are. The 7 would become 2 if "chair" were
  // still looked up.
  VisualEntities.count[3] = 0;
  VisualObjects.member_entity(3, 1, 2) = 7;
  VISOBJLINK(3);
  EXPECT_EQ(VisualObjects.member_entity(3, 1, 2), 7);
}

TEST_F(ZoneLookups, OtherSideOfASurface) {
  struct Case {
    int type, data1, data2;
    const char* description;
    float temperature;
    int other_zone, other_surface;
  };
  // The two data items mean different things by type. For type 3 they are the other zone and
  // surface, for type 2 the first is the temperature, and for types 1 and 7 a non-zero item
  // selects the other wording. Type 9 has no wording, so the description passed in is kept while
  // the numbers are still set to 0.
  const Case cases[] = {
      {-1, 0, 0, " not yet defined", 0, 0, 0},
      {0, 0, 0, " the outside", 0, 0, 0},
      {1, 0, 0, " an identical environment", 0, 0, 0},
      {1, 2, 0, " a similar +- environment", 0, 0, 0},
      {2, 18, 0, " a constant temp=  18.00", 18, 0, 0},
      {3, 2, 5, " surface  5 in zone  2", 0, 2, 5},
      {4, 1, 0, " the ground/month profile", 0, 0, 0},
      {5, 0, 0, " adiabatic", 0, 0, 0},
      {6, 3, 0, " BASESIMP foundation", 0, 0, 0},
      {7, 0, 0, " an similar CEN 17391 env", 0, 0, 0},
      {7, 0, 100, " a similar CEN +- env", 0, 0, 0},
      {9, 1, 1, "as before", 0, 0, 0},
  };
  SurfaceConnectionIndex.index(4, 6) = 17;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    SurfaceConnections.boundary_type[17] = c.type;
    SurfaceConnections.data_1[17] = c.data1;
    SurfaceConnections.data_2[17] = c.data2;
    // Set again for each case, so that a value left from the case before cannot pass as a result.
    int type = -9, zone = -9, surface = -9, connection = -9;
    float temperature = -9;
    std::string description = "as before";
    SURADJ(4, 6, type, temperature, zone, surface, connection, description);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(connection, 17);
    EXPECT_EQ(description, c.description);
    EXPECT_EQ(temperature, c.temperature);
    EXPECT_EQ(zone, c.other_zone);
    EXPECT_EQ(surface, c.other_surface);
  }
  EXPECT_EQ(term.output(), "");
}

TEST_F(ZoneLookups, OtherSideOfAnUnknownSurface) {
  int type = -9, zone = -9, surface = -9, connection = -9;
  float temperature = -9;
  std::string description = "as before";
  // The first call is stopped by zone 0. The second has valid indices, but the surface has no
  // connection stored, which gives the other warning. The values checked below are those after the
  // second call.
  SURADJ(0, 6, type, temperature, zone, surface, connection, description);
  SURADJ(4, 6, type, temperature, zone, surface, connection, description);
  EXPECT_EQ(term.output(),
            "SURADJ WARNING: Zone or surface index 0.\n"
            "SURADJ WARNING: returned connection 0.\n");
  EXPECT_EQ(type + zone + surface + connection, 0);
  EXPECT_EQ(temperature, 0.0f);
  EXPECT_EQ(description, "as before");
}

TEST_F(ZoneLookups, AxisSteps) {
  struct Case {
    float start, end;
    int time_flag;
    float step;
    int decimals;
  };
  // The step takes the sign of the direction, so 10 to 0 gives -2. With the time flag set the
  // steps are whole and have no decimals, and neighbouring cases lie on both sides of a change:
  // 4319 gives 48 but 4320 gives 168, and 13.5 gives 1 but 14 gives 2.
  const Case cases[] = {
      {0, 1, 0, 0.2f, 1},
      {0, 500, 0, 100, 2},
      {10, 0, 0, -2, 1},
      {0, 0.05f, 0, 0.001f, 3},
      {0, 7, 0, 1, 2},
      {-20, 40, 0, 10, 2},
      {3, 3, 0, 0.2f, 1},  // no extent: the ticks of a
                           // unit span
      {0, 100, 1, 8, 0},
      {0, 4320, 1, 168, 0},
      {0, 4319, 1, 48, 0},
      {0, 338, 1, 24, 0},
      {0, 14, 1, 2, 0},
      {0, 13.5f, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    float step = 0;
    int decimals = -9;
    AXISSTEP(c.start, c.end, c.time_flag, step, decimals);
    // The tolerance is absolute for steps up to 1 and relative above, as a float near 168 cannot
    // be held to 1.0e-6.
    EXPECT_NEAR(step, c.step, 1.0e-6f * std::max(1.0f, std::abs(c.step)));
    EXPECT_EQ(decimals, c.decimals);
  }
}

}  // namespace
}  // namespace halv
