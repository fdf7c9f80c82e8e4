// What an upgrade finds in a model's files and where a drawing's faces meet
// a zone's surfaces.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dxf/model_texts.h"
#include "dxf/surface_overlaps.h"
#include "tests/control/control_model.h"
#include "tests/support/halv_test.h"

namespace halv {
namespace {

using dxf::BuildingPart;
using dxf::TextLines;

// The part of a configuration after its head, which the finder does not
// read; "HEAD" stands for the model keywords.
TextLines configuration(const TextLines& building) {
  TextLines lines = {"* CONFIGURATION4.0", "*root m", "*zonpth ../zones  # a *zon-like tag",
                     "* PROJ LOG", "m.log"};
  lines.insert(lines.end(), building.begin(), building.end());
  return lines;
}

TEST(ModelTexts, BuildingPartIsFoundAsItsReaderReadsIt) {
  struct Case {
    const char* name;
    TextLines building;
    int zones;
    int connections;
    std::size_t count, new_zones_at;
    std::vector<std::size_t> zone_end;
    bool in_file;
    bool nodes;
    std::size_t node_line, node_end;
  };
  const std::vector<Case> cases = {
      {"zend blocks, nodes",
       {"* Building", "title", "      2  # zones", "*zon 1", "*geo a.geo", "*zend", "# between",
        "*zon 2", "*geo b.geo", "*zend", "*cnn m.cnn", "   1  # flow", "../nets/m.afn",
        "a_node,b_node  # nodes"},
       2,
       12,
       7,
       15,
       {10, 14},
       true,
       true,
       18,
       13},
      {"last block to *cnn, anchors, older links",
       {"*building", "title", "2", "*zon 1", "*zend", "*zon 2", "*geo b.geo", "*cnn m.cnn",
        "*Anchor 1", "north SURF 3", " 4 5", "6", "*End", "1", "../nets/m.afn", "2", "a b"},
       2,
       12,
       7,
       12,
       {9, 11},
       true,
       true,
       21,
       3},
      {"rows in the configuration, no network",
       {"* BUILDING", "title", "   1", "*zon 1", "*zend", "      2  # rows", "   1   1   0   0   0",
        "# a row between", "   1   2   0   0   0", "   0   # no flow"},
       1,
       2,
       7,
       10,
       {9},
       false,
       false,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildingPart part;
    EXPECT_EQ(dxf::find_building_part(configuration(c.building), c.zones, c.connections, part), "");
    EXPECT_EQ(part.zone_count, c.count);
    EXPECT_EQ(part.new_zones_at, c.new_zones_at);
    EXPECT_EQ(part.zone_end, c.zone_end);
    EXPECT_EQ(part.connections_in_file, c.in_file);
    EXPECT_EQ(part.node_list, c.nodes);
    EXPECT_EQ(part.node_line, c.node_line);
    EXPECT_EQ(part.node_end, c.node_end);
  }
  BuildingPart rows;
  ASSERT_EQ(dxf::find_building_part(configuration(cases[2].building), 1, 2, rows), "");
  EXPECT_EQ(rows.connection_count, 10u);
  EXPECT_EQ(rows.connection_rows_end, 14u);

  // What the reader does not find where it reads it is named.
  BuildingPart part;
  EXPECT_EQ(dxf::find_building_part(configuration({"title", "1", "*zon 1", "*zend"}), 1, 0, part),
            "its \"* Building\" line");
  EXPECT_EQ(dxf::find_building_part(configuration(cases[0].building), 3, 12, part),
            "its zone count after the title");
  EXPECT_EQ(dxf::find_building_part(configuration(cases[2].building), 1, 3, part),
            "the count of its surface connections");
}

TEST(ModelTexts, NumbersAndWordsGoInTheirPlaces) {
  EXPECT_EQ(dxf::with_first_number("      3  # number of zones", 12), "     12  # number of zones");
  EXPECT_EQ(dxf::with_first_number("9 # blocks", 10), "10 # blocks");
  EXPECT_EQ(dxf::with_first_number("   4", 5), "   5");
  EXPECT_EQ(dxf::with_words_after("a,b,c  # nodes", 5, {"0", "0"}), "a,b,c,0,0  # nodes");
  EXPECT_EQ(dxf::with_words_after("a b c", 5, {"0"}), "a b c 0");
  EXPECT_EQ(dxf::with_words_after(" 1,3,", 5, {"0"}), " 1,3,0");
  EXPECT_EQ(dxf::with_words_after("a b c d", 5, {"0"}), "a b c 0 d");
}

class ZoneLinks : public test::ControlFileTest {};

// The building loops' zone links of a control file of every domain take a
// link for a new zone, which the control reader reads with the others.
TEST_F(ZoneLinks, NewZonesJoinUnlinked) {
  TextLines lines;
  std::istringstream text(test::read_file(test::fixture("control/every_domain.ctl")));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  bool found = false;
  std::size_t line = 0;
  std::size_t end = 0;
  ASSERT_EQ(dxf::find_zone_links(lines, 2, found, line, end), "");
  ASSERT_TRUE(found);
  EXPECT_EQ(lines[line], " 1,3");
  lines[line] = dxf::with_words_after(lines[line], end, {"0"});
  std::string edited;
  for (const std::string& l : lines) edited += l + "\n";
  use(edited);
  ModelSize.zones = 3;
  ZoneNames.name[3] = "annex";
  ASSERT_EQ(read(), 0) << term.output();
  EXPECT_EQ(ZoneControlLinks.zone_link[1], 1);
  EXPECT_EQ(ZoneControlLinks.zone_link[2], 3);
  EXPECT_EQ(ZoneControlLinks.zone_link[3], 0);
  EXPECT_EQ(PlantControlLoops.loop_count, 2) << "the sections after the links are read too";

  // A file without building loops links no zone; one whose last building
  // line is no list of links is refused.
  EXPECT_EQ(
      dxf::find_zone_links({"*CONTROL", "notes", "* Building", "doc", "0"}, 2, found, line, end),
      "");
  EXPECT_FALSE(found);
  EXPECT_EQ(dxf::find_zone_links({"*CONTROL", "notes", "* Building", "doc", "1", "*loop 1 a",
                                  "1 0 0 0", "law data 2.0"},
                                 2, found, line, end),
            "the zone links of its building loops");
}

// --- faces and surfaces ------------------------------------------------------

std::vector<Point3> square(double x0, double y0, double size, double z = 0.0) {
  return {{x0, y0, z}, {x0 + size, y0, z}, {x0 + size, y0 + size, z}, {x0, y0 + size, z}};
}

TEST(SurfaceOverlaps, SharedAreaInOnePlane) {
  // A 4 x 3 wall round its window (1 x 1 at 1..2, 1..2), running into the
  // hole and back as a zone's wall does.
  const std::vector<Point3> wall = {{0, 0, 0}, {1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0},
                                    {1, 1, 0}, {0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
  struct Case {
    const char* name;
    std::vector<Point3> a, b;
    double shared;
  };
  const std::vector<Case> cases = {
      {"the same square", square(0, 0, 1), square(0, 0, 1), 1.0},
      {"turned the other way", square(0, 0, 1), {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 1.0},
      {"side by side", square(0, 0, 1), square(1, 0, 1), 0.0},
      {"half over", square(0, 0, 1), square(0.5, 0, 1), 0.5},
      {"a corner moved", square(0, 0, 2), {{0, 0, 0}, {2.2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 4.0},
      {"in the window's hole", wall, square(1, 1, 1), 0.0},
      {"over the wall by the hole", wall, square(1.5, 1.5, 1), 0.75},
      {"the wall over the whole", wall, square(0, 0, 4), 11.0},
      {"5 mm above", square(0, 0, 1), square(0, 0, 1, 0.005), 1.0},
      {"2 cm above", square(0, 0, 1), square(0, 0, 1, 0.02), 0.0},
      {"across", square(0, 0, 1), {{0.5, 0, -1}, {0.5, 1, -1}, {0.5, 1, 1}, {0.5, 0, 1}}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(shared_area(c.a, c.b, 0.01), c.shared, 1e-9);
    EXPECT_NEAR(shared_area(c.b, c.a, 0.01), c.shared, 1e-9);
  }
  EXPECT_NEAR(polygon_area(wall), 11.0, 1e-12);
}

TEST(SurfaceOverlaps, FacesThatCloseOnThemselves) {
  // A box's six faces by their corners 1..8; without one of them, or with
  // one split in two, it is open.
  const std::vector<std::vector<int>> box = {{1, 2, 3, 4}, {5, 8, 7, 6}, {1, 5, 6, 2},
                                             {2, 6, 7, 3}, {3, 7, 8, 4}, {4, 8, 5, 1}};
  EXPECT_TRUE(closed_shell(box));
  EXPECT_FALSE(closed_shell({box.begin(), box.end() - 1}));
  std::vector<std::vector<int>> split = box;
  split[0] = {1, 2, 9};
  split.push_back({9, 3, 4});
  EXPECT_FALSE(closed_shell(split));
  EXPECT_FALSE(closed_shell({{1, 2, 3}, {1, 3, 2}}));
}

}  // namespace
}  // namespace halv
