#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/units.h"
#include "config/connections_file.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

constexpr int kUnit = 16;

// Office (wall_a, floor, ceiling) and hall (surfaces 1 and 5 named).
class ConnectionsFile : public test::HalvTest {
 protected:
  ConnectionsFile() {
    ModelConfigFile.root = "office";
    SurfaceConnections.file = "office.cnn";
    ModelSize.zones = 2;
    ZoneNames.name[1] = "office";
    ZoneNames.name[2] = "hall";
    SurfaceAttributes.name(1, 1) = "wall_a";
    SurfaceAttributes.name(1, 2) = "floor";
    SurfaceAttributes.name(1, 3) = "ceiling";
    SurfaceAttributes.name(2, 1) = "wall_c";
    SurfaceAttributes.name(2, 5) = "partition";
    GroundProfiles.temperature_count = 2;
  }
  void add(int zone, int surface, int type, int data_1, int data_2) {
    const int k = ++ModelSize.connections;
    SurfaceConnections.zone[k] = zone;
    SurfaceConnections.surface[k] = surface;
    SurfaceConnections.boundary_type[k] = type;
    SurfaceConnections.data_1[k] = data_1;
    SurfaceConnections.data_2[k] = data_2;
    if (zone <= kMaxZones) SurfaceConnectionIndex.index(zone, surface) = k;
  }
  // The file's lines, the stamp of the date line masked.
  std::vector<std::string> written_lines() const {
    std::vector<std::string> lines;
    std::string text = test::read_file(tmp.file("office.cnn"));
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    if (lines.size() > 1 && lines[1].size() == 30) lines[1].replace(6, 24, 24, 'X');
    return lines;
  }
};

TEST_F(ConnectionsFile, Layout) {
  add(1, 1, 0, 0, 0);
  add(1, 2, 4, 0, 3);  // the model has only two ground profiles
  add(1, 3, 3, 2, 5);
  add(2, 5, 3, 1, 3);
  add(2, 1, 1, 2, 100);
  add(100, 1, 5, 0, 0);  // written as held; only the reader rejects it
  int status = -1;
  write_connections_file(kUnit, status);
  EXPECT_EQ(status, 0);
  const std::vector<std::string> expected = {
      "*connections for office",
      "*Date XXXXXXXXXXXXXXXXXXXXXXXX",
      "      6  # number of connections",
      "   1   1   0   0   0  #    1 wall_a in office is External",
      "   1   2   4   0   3  #    2 floor in office >|< user def ground profile 3",
      "   1   3   3   2   5  #    3 ceiling in office >|< partition in hall",
      "   2   5   3   1   3  #    4 partition in hall >|< ceiling in office",
      "   2   1   1   2 100  #    5 wall_c in hall >|< Similar +-  2dC &  100 W rad",
      " 100   1   5   0   0  # ",
  };
  EXPECT_EQ(written_lines(), expected);
  EXPECT_EQ(term.output(), " \nGround connection referenced an unknown monthly profile!\n");
  EXPECT_FALSE(unit_is_open(kUnit));
}

TEST_F(ConnectionsFile, NoConnectionsLeavesTheFileAlone) {
  test::write_file(tmp.file("office.cnn"), "old\n");
  int status = -1;
  write_connections_file(kUnit, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::read_file(tmp.file("office.cnn")), "old\n");
}

TEST_F(ConnectionsFile, UnopenableFileGivesItsStatus) {
  add(1, 1, 0, 0, 0);
  SurfaceConnections.file = "UNKNOWN";
  int status = 0;
  write_connections_file(kUnit, status);
  EXPECT_EQ(status, -301);
  SurfaceConnections.file = "no_such_folder/office.cnn";
  write_connections_file(kUnit, status);
  EXPECT_GT(status, 0);
  EXPECT_FALSE(unit_is_open(kUnit));
}

// Saved again as this run wrote it, the file is left as it is (the same
// file, not a copy put in its place); a changed line, or a file changed
// since, is written again. The unknown ground profile is told at every save.
TEST_F(ConnectionsFile, UnchangedFileIsLeftAsItIs) {
  add(1, 1, 0, 0, 0);
  add(1, 2, 4, 0, 3);
  const std::string path = tmp.file("office.cnn");
  const auto inode = [&path] {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_ino;
  };
  int status = -1;
  bool compared = false;
  // A save in the next second has a new date line: it is written again.
  for (int attempt = 0; attempt < 3 && !compared; ++attempt) {
    write_connections_file(kUnit, status);
    const std::string first = test::read_file(path);
    const auto first_inode = inode();
    write_connections_file(kUnit, status);
    EXPECT_EQ(status, 0);
    if (test::read_file(path) != first) continue;
    compared = true;
    EXPECT_EQ(inode(), first_inode);
  }
  EXPECT_TRUE(compared);
  const std::string told = " \nGround connection referenced an unknown monthly profile!\n";
  EXPECT_EQ(term.output().find(told + told), 0u);

  SurfaceAttributes.name(1, 1) = "wall_b";
  write_connections_file(kUnit, status);
  EXPECT_EQ(written_lines()[3], "   1   1   0   0   0  #    1 wall_b in office is External");
  test::write_file(path, "changed\n");
  write_connections_file(kUnit, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(written_lines().size(), 5u);
  EXPECT_FALSE(unit_is_open(kUnit));
}

// A failed write is reported once, ends the file and fails the call.
TEST_F(ConnectionsFile, FailedWriteStopsWritingAndFails) {
  for (int s = 1; s <= kMaxSurfaces; ++s) {
    for (int z = 1; z <= 20; ++z) add(z, s, 0, 0, 0);
  }
  SurfaceConnections.file = "/dev/full";
  int status = -1;
  write_connections_file(kUnit, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(term.output(), " Warning:\nProblem writing data!\n");
  EXPECT_FALSE(unit_is_open(kUnit));
}

}  // namespace
}  // namespace halv
