// Look-ups of zones, surfaces and visual entities, the other side of a
// surface, and graph axis steps.
#include <gtest/gtest.h>

#include <string>

#include "config/config_stores.h"
#include "geometry/geometry_stores.h"
#include "geometry/zone_lookups.h"
#include "halv_test.h"

namespace halv {
namespace {

class ZoneLookups : public test::HalvTest {
 protected:
  // Zone 2 with surfaces named as given, each with a connection.
  void name_surfaces(std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* n : names) {
      ++i;
      SurfaceAttributes.name(2, i) = n;
      SurfaceConnectionIndex.index(2, i) = 10 + i;
    }
    ZoneGeometryCounts.surfaces[2] = i;
  }
};

TEST_F(ZoneLookups, SurfaceByName) {
  name_surfaces({"north", "east", "door", "south", "west", "roof", "door"});
  EXPECT_EQ(SURNAMEIDX("door", 2), 3);
  EXPECT_EQ(SURNAMEIDX("door   ", 2), 3);
  EXPECT_EQ(SURNAMEIDX("Door", 2), 0);
  EXPECT_EQ(SURNAMEIDX("floor", 2), 0);
}

TEST_F(ZoneLookups, SurfaceNameStillFree) {
  name_surfaces({"north", "east", "south", "west", "roof", "floor"});
  EXPECT_EQ(SURNAMEUNIQ("west", 2, 4), 1);   // only the surface left out has it
  EXPECT_EQ(SURNAMEUNIQ("west", 2, 0), 0);
  EXPECT_EQ(SURNAMEUNIQ("west", 2, 2), 0);
  EXPECT_EQ(SURNAMEUNIQ("floor", 2, 0), 1);  // the last surface is not compared
  EXPECT_EQ(SURNAMEUNIQ("door", 2, 0), 1);
  SurfaceConnectionIndex.index(2, 2) = 0;    // a surface without connection first
  EXPECT_EQ(SURNAMEUNIQ("west", 2, 4), 0);
  EXPECT_EQ(SURNAMEUNIQ("north", 2, 0), 0);  // the match comes before it
  ZoneGeometryCounts.surfaces[2] = 1;
  EXPECT_EQ(SURNAMEUNIQ("north", 2, 0), 1);
}

TEST_F(ZoneLookups, VisualObjectMembersFindTheirEntities) {
  VisualEntities.count[3] = 3;
  VisualEntityNames.name(3, 1) = "desk";
  VisualEntityNames.name(3, 2) = "chair";
  VisualEntityNames.name(3, 3) = "desk";
  VisualObjects.count[3] = 2;
  VisualObjects.member_count(3, 1) = 2;
  VisualObjectNames.member(3, 1, 1) = "desk";
  VisualObjectNames.member(3, 1, 2) = "chair";
  VisualObjects.member_count(3, 2) = 1;
  VisualObjectNames.member(3, 2, 1) = "lamp";
  VisualObjects.member_entity(3, 2, 1) = 9;
  VISOBJLINK(3);
  EXPECT_EQ(VisualObjects.member_entity(3, 1, 1), 1);
  EXPECT_EQ(VisualObjects.member_entity(3, 1, 2), 2);
  EXPECT_EQ(VisualObjects.member_entity(3, 2, 1), 9);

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
  const Case cases[] = {
      {0, 1, 0, 0.2f, 1},       {0, 500, 0, 100, 2},     {10, 0, 0, -2, 1},
      {0, 0.05f, 0, 0.001f, 3}, {0, 7, 0, 1, 2},         {-20, 40, 0, 10, 2},
      {3, 3, 0, 0.2f, 1},  // no extent: the ticks of a unit span
      {0, 100, 1, 8, 0},        {0, 4320, 1, 168, 0},    {0, 4319, 1, 48, 0},
      {0, 338, 1, 24, 0},       {0, 14, 1, 2, 0},        {0, 13.5f, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    float step = 0;
    int decimals = -9;
    AXISSTEP(c.start, c.end, c.time_flag, step, decimals);
    EXPECT_NEAR(step, c.step, 1.0e-6f * std::max(1.0f, std::abs(c.step)));
    EXPECT_EQ(decimals, c.decimals);
  }
}

}  // namespace
}  // namespace halv
