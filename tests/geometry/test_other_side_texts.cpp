// What lies on the other side of a surface, and the names of a surface list.
#include <gtest/gtest.h>

#include <string>

#include "model/model_description.h"
#include "edges_zones.h"
#include "geometry/other_side_texts.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

// Two zones: office (surfaces north_wall, south_wall, roof, spare) and hall
// (partition, door).
class OtherSideTest : public HalvTest {
 protected:
  // Only the partition gets a connection, to surface 1 of zone 1. The door and all surfaces of the
  // office start without one, which the tests of unknown connections rely on.
  void SetUp() override {
    ModelSize.zones = 2;
    ZoneNames.name[1] = "office";
    ZoneNames.name[2] = "hall";
    name_surfaces(1, {"north_wall", "south_wall", "roof", "spare"});
    name_surfaces(2, {"partition", "door"});
    test::connect_surface(2, 1, kBoundaryAnotherZone, 1, 1);
  }

  static void name_surfaces(int zone, std::initializer_list<const char*> names) {
    int s = 0;
    // Surfaces are numbered from 1 in the order of the names, so s ends as the surface count of
    // the zone.
    for (const char* n : names) SurfaceAttributes.name(zone, ++s) = n;
    ZoneGeometryCounts.surfaces[zone] = s;
  }

  static std::string text_of(int zone, int surface) {
    // A text to recognise: it comes back unchanged when OTHERSIDETXT has no wording for the
    // boundary type, as for type 8.
    std::string text = "as passed";
    OTHERSIDETXT(zone, surface, text);
    return text;
  }
};

TEST_F(OtherSideTest, TextFollowsTheBoundaryOfTheConnection) {
  struct Case {
    int type, d1, d2;
    const char* text;
  };
  // What the two data values mean depends on the type. For another zone they are zone and surface,
  // so 2, 1 gives partition:hall. For the ground a positive first value is a profile, a negative
  // one the 3D model, and with 0 the second value names a user profile.
  const Case cases[] = {
      {kBoundaryUndefined, 0, 0, "||< not yet defined"},
      {kBoundaryExternal, 0, 0, "||< external"},
      {kBoundarySimilar, 2, 0, "||< similar+-   2dC &   0W rad"},
      {kBoundarySimilar, 0, 0, "||< identical environment"},
      {kBoundaryConstant, 20, 150, "||< constant @ 20dC & 150W rad"},
      {kBoundaryAnotherZone, 2, 1, "||< partition:hall"},
      {kBoundaryAnotherZone, 2, 2, "||< not_known:not_known"},  // door has no connection
      {kBoundaryAnotherZone, 9, 1, "||< not_known:not_known"},  // no such zone
      {kBoundaryGround, 1, 0, "||< ground profile  1"},
      {kBoundaryGround, -3, 0, "||< 3D ground model"},
      {kBoundaryGround, 0, 2, "||< user def grnd profile  2"},
      {kBoundaryAdiabatic, 0, 0, "||< adiabatic"},
      {kBoundaryBasesimp, 12, 0, "||< BASESIMP config type  12"},
      // Within the 30 columns the numbers and units stay whole.
      {kBoundaryCen13791, -5, 100, "||< CEN13791+- -5dC & 100W rad"},
      {kBoundaryCen13791, 0, 0, "||< Identical CEN 13791"},
      {8, 0, 0, "as passed"},
  };
  // One connection serves all cases: its type and data are overwritten in the stores before each
  // text is asked for.
  const int c = test::connect_surface(1, 1, kBoundaryExternal);
  for (const Case& k : cases) {
    SurfaceConnections.boundary_type[c] = k.type;
    SurfaceConnections.data_1[c] = k.d1;
    SurfaceConnections.data_2[c] = k.d2;
    const std::string text = text_of(1, 1);
    EXPECT_EQ(text, k.text) << "type " << k.type;
    // The longest texts just fit: "||< constant @ 20dC & 150W rad" has exactly 30 characters.
    EXPECT_LE(text.size(), static_cast<std::size_t>(kOtherSideTextWidth));
  }
}

TEST_F(OtherSideTest, UnknownZoneSurfaceOrConnection) {
  EXPECT_EQ(text_of(0, 1), "|| zone unknown");
  EXPECT_EQ(text_of(3, 1), "|| zone unknown");
  EXPECT_EQ(text_of(1, 0), "|| surf unknown");
  // The surface number is checked before the connection: surface 5 has no connection either, but
  // is reported as an unknown surface. Surface 4 exists, so there the missing connection is what
  // is reported.
  EXPECT_EQ(text_of(1, 5), "|| surf unknown");
  EXPECT_EQ(text_of(1, 4), "|| izstocn index unknown");
}

TEST_F(OtherSideTest, SurfaceListNamesItsSurfaces) {
  for (int s = 1; s <= 3; ++s) test::connect_surface(1, s, kBoundaryExternal);
  Array2<int, kMaxZones, kMaxShadingList> list;
  list(1, 1) = 1;
  list(1, 2) = 2;
  list(1, 3) = 3;
  std::string text = "old";
  int length = -1, status = 0;
  SURLIST(1, 3, list, text, length, status);
  EXPECT_EQ(text, "north_wall south_wall roof");
  // Each name counts with a blank after it, the last one too: 11 + 11 + 5 = 27, one more than the
  // 26 characters of the text.
  EXPECT_EQ(length, 27);
  EXPECT_EQ(status, 0);

  SURLIST(1, 0, list, text, length, status);
  EXPECT_EQ(text, "");
  EXPECT_EQ(length, 0);

  // A listed surface without a connection is reported and left out.
  list(1, 2) = 4;
  // Surface 4 has a name but no connection. The list goes on with the next item after it, and the
  // status of 1 tells the caller that the text is incomplete.
  SURLIST(1, 3, list, text, length, status);
  EXPECT_EQ(text, "north_wall roof");
  EXPECT_EQ(status, 1);
  EXPECT_NE(term.output().find("Base surface list item  2 in zone  1 not found."),
            std::string::npos)
      << term.output();
}

TEST_F(OtherSideTest, LongSurfaceListShowsIndices) {
  // Eight names of 10 characters and their blanks need 88 columns.
  for (int s = 1; s <= 8; ++s) {
    SurfaceAttributes.name(1, s) = "surface_0" + std::to_string(s);
    test::connect_surface(1, s, kBoundaryExternal);
  }
  // The set-up gave the zone four surfaces; the list needs eight.
  ZoneGeometryCounts.surfaces[1] = 8;
  Array2<int, kMaxZones, kMaxShadingList> list;
  // The list runs backwards, 8 down to 1, so the text shows that it gives the surface numbers and
  // not the places in the list.
  for (int i = 1; i <= 8; ++i) list(1, i) = 9 - i;
  std::string text;
  int length = 0, status = 0;
  SURLIST(1, 8, list, text, length, status);
  // The length remains that of the names, 8 times 11, although the text that replaces them has
  // only 15 characters.
  EXPECT_EQ(length, 88);
  EXPECT_EQ(text, "8 7 6 5 4 3 2 1");
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace halv
