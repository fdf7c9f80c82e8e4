// Random rooms, every surface and opening wound one way or the other at
// random: each zone made of one has all its surfaces facing out, encloses
// the room's volume, and keeps the area of every surface and opening,
// whatever vertices lie in the edges of a wall that holds a window and
// wherever the step of an L-shaped room lies.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/store_reset.h"
#include "common/units.h"
#include "gbxml_test_support.h"
#include "geometry/geometry_reader.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "random_rooms.h"
#include "zone_shells.h"

namespace halv {
namespace {

namespace fs = std::filesystem;

class RandomRooms : public test::GbxmlModelTest {};

TEST_F(RandomRooms, FaceOutAndKeepTheirVolumesAndAreas) {
  // Models of 75 rooms each, one zone a room.
  constexpr int kModels = 4;
  constexpr int kRooms = 75;
  std::mt19937 random(20261227);
  for (int m = 0; m < kModels; ++m) {
    std::vector<test::RandomRoom> rooms;
    std::string spaces, surfaces;
    for (int k = 1; k <= kRooms; ++k) {
      rooms.push_back(test::random_room(random, "r" + std::to_string(k)));
      spaces += rooms.back().space;
      surfaces += rooms.back().surfaces;
    }
    close_all_units();
    reset_all_stores();
    term.clear_output();
    fs::remove_all(tmp.path() / "proj");
    test::write_file(tmp.file("in.xml"), test::document("lengthUnit=\"Meters\"", spaces, surfaces));
    import_file(tmp.file("in.xml"), 1);
    if (HasFatalFailure()) return;
    for (int z = 1; z <= kRooms; ++z) ASSERT_EQ(generate(z, ""), 0) << term.output();
    EXPECT_EQ(term.output().find("cannot be told"), std::string::npos) << term.output();
    ASSERT_EQ(test::read_configuration_back(), 0) << term.output();

    for (int z = 1; z <= kRooms; ++z) {
      const test::RandomRoom& room = rooms[static_cast<std::size_t>(z - 1)];
      SCOPED_TRACE("model " + std::to_string(m) + ", room of\n" + room.surfaces);
      int status = -1;
      GEOREAD(40, ZoneFileNames.geometry[z], z, 0, 6, status);
      ASSERT_EQ(status, 0) << term.output();
      const std::vector<test::Polygon> shell = test::zone_polygons();
      EXPECT_NEAR(test::wound_volume(shell), room.volume, 0.001 * room.volume);
      ASSERT_EQ(shell.size(), room.areas.size());
      for (std::size_t s = 0; s < shell.size(); ++s) {
        const std::string& name = SurfaceAttributes.name(z, static_cast<int>(s) + 1);
        EXPECT_TRUE(test::faces_out(shell, s)) << name;
        ASSERT_TRUE(room.areas.contains(name)) << name;
        EXPECT_NEAR(test::polygon_area(shell[s]), room.areas.at(name), 1e-3) << name;
      }
      if (HasFailure()) return;  // one room's faults are enough to read
    }
  }
}

}  // namespace
}  // namespace halv
