// Imported zones made into zones of a new model: a box room with a window,
// an air vent and a roof of two panels read from a gbXML file, its files
// written and read back, the names and defaults that outside text and
// gbXML types give, which way floors and roofs face, and the parents of
// openings.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/format.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "constructions/zone_constructions.h"
#include "gbxml/database_rescan.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/model_creation.h"
#include "gbxml/zone_generation.h"
#include "model/construction_stores.h"
#include "model/model_description.h"
#include "gbxml_test_support.h"
#include "zone_shells.h"
#include "geometry/geometry_reader.h"
#include "geometry/surface_families.h"
#include "model/geometry_stores.h"
#include "halv_test.h"
#include "model/operations_stores.h"
#include "operations/operations_reader.h"
#include "test_home.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::area_vector;
using test::faces_out;
using test::fixture;
using test::Polygon;
using test::read_file;
using test::V3;
using test::wound_volume;
using test::zone_polygons;

class ZoneGeneration : public test::GbxmlModelTest {
 protected:
  // Reads the box room and makes the model skeleton at "proj".
  void import_box(int zone_use) { import_file(fixture("gbxml/box_two_roof_panels.xml"), zone_use); }
  static std::vector<int> outline(int s) {
    std::vector<int> l;
    for (int j = 1; j <= CurrentZoneGeometry.vertices_per_surface[s]; ++j)
      l.push_back(CurrentZoneGeometry.vertex_list(s, j));
    return l;
  }
  static int vertex_at(float x, float y, float z) {
    for (int v = 1; v <= CurrentZoneGeometry.vertex_count; ++v) {
      if (CurrentZoneGeometry.x[v] == x && CurrentZoneGeometry.y[v] == y &&
          CurrentZoneGeometry.z[v] == z)
        return v;
    }
    return 0;
  }
};

TEST_F(ZoneGeneration, BoxRoomBecomesAZoneWhoseFilesReadBack) {
  import_box(2);  // cellular offices
  ASSERT_EQ(generate(1, ""), 0) << term.output();
  EXPECT_EQ(ZoneNames.name[1], "Box_room");
  EXPECT_EQ(ZoneNames.description[1], "Box_room auto-generated for shape  & attributes.");
  EXPECT_EQ(ZoneFileNames.geometry[1], "../zones/Box_room.geo");
  EXPECT_EQ(ZoneFileNames.constructions[1], "../zones/Box_room.con");
  EXPECT_EQ(ZoneFileNames.transparent[1], "../zones/Box_room.tmc");
  EXPECT_EQ(ZoneFileNames.operations[1], "../zones/Box_room.opr");
  for (const char* file : {"Box_room.geo", "Box_room.con", "Box_room.tmc", "Box_room.opr"}) {
    EXPECT_TRUE(fs::exists(fs::path("proj/zones") / file)) << file;
  }

  // The configuration reads back and names the zone's files.
  ASSERT_EQ(test::read_configuration_back(), 0) << term.output();
  int status = -1;
  ASSERT_EQ(ModelSize.zones, 1);
  EXPECT_EQ(ZoneFileNames.operations[1], "../zones/Box_room.opr");
  EXPECT_EQ(ModelSize.connections, ZoneGeometryCounts.surfaces[1]);

  // Geometry: the roof panels' middle vertices are inserted into the south
  // and north walls' top edges; the window is transparent double glazing,
  // the walls are brick.
  GEOREAD(40, ZoneFileNames.geometry[1], 1, 0, 6, status);
  ASSERT_EQ(status, 0) << term.output();
  const int south = surface_named("South");
  const int north = surface_named("North");
  const int window = surface_named("Window");
  const int vent = surface_named("Vent");
  ASSERT_TRUE(south > 0 && north > 0 && window > 0 && vent > 0);
  const std::vector<int> south_outline = outline(south);
  const int middle_south = vertex_at(2, 0, 3);
  const int south_top = vertex_at(4, 0, 3);
  ASSERT_GT(middle_south, 0);
  const auto at = std::find(south_outline.begin(), south_outline.end(), south_top);
  ASSERT_NE(at, south_outline.end());
  EXPECT_EQ(*(at + 1), middle_south);
  const std::vector<int> north_outline = outline(north);
  EXPECT_NE(std::find(north_outline.begin(), north_outline.end(), vertex_at(2, 3, 3)),
            north_outline.end());
  const SurfaceAttributesType& a = SurfaceAttributes;
  EXPECT_EQ(a.construction(1, window), "dbl_glz");
  EXPECT_EQ(a.optical(1, window).substr(0, 4) != "OPAQ", true);
  EXPECT_EQ(a.construction(1, south), "brk_blk_2012");
  EXPECT_EQ(a.construction(1, surface_named("Floor")), "grnd_floor");
  EXPECT_EQ(a.construction(1, surface_named("Roof_west")), "Pitch_rf2013");
  EXPECT_EQ(a.position(1, surface_named("Floor")), "FLOR");
  EXPECT_EQ(a.position(1, surface_named("Roof_east")), "CEIL");
  EXPECT_EQ(a.boundary(1, south), "EXTERIOR");
  EXPECT_EQ(a.boundary_data_1(1, south), "00");
  EXPECT_EQ(a.boundary_data_2(1, south), "000");
  EXPECT_EQ(ZoneBaseAreas.surfaces(1, 1), surface_named("Floor"));

  // Constructions: rebuilt from the database over the placeholder.
  const std::string con = read_file("proj/zones/Box_room.con");
  EXPECT_EQ(con.find("# no of |air |surface(from geo)| multilayer construction"), std::string::npos)
      << con;
  ECONST(ZoneFileNames.constructions[1], 40, 1, 0, 6, status);
  EXPECT_EQ(status, 0) << term.output();

  // Operations: the cellular office template.
  EROPER(0, 6, 40, 1, status);
  ASSERT_EQ(status, 0) << term.output();
  EXPECT_TRUE(read_file("proj/zones/Box_room.opr").starts_with("*Operations 2.1"));
  EXPECT_EQ(CasualGainPeriods.count[1], 15);
  EXPECT_EQ(CasualGainPeriods.count[2], 10);
  EXPECT_EQ(CasualGainPeriods.count[4], 3);
  EXPECT_FLOAT_EQ(AirFlowPeriods.period(1, 1).infiltration, 0.5f);
  EXPECT_EQ(ZoneCasualGainTypes.keyword(1, 1), "people");
  EXPECT_EQ(ZoneCasualGainTypes.label(1, 3), "SmallPower");
  EXPECT_NE(ZoneOperationsTexts.casual_notes[1].find("Cellular office"), std::string::npos);
}

// A face of a gbXML file: its surface type, the spaces it lies between,
// its polygon as the file winds it and the openings set in it.
struct Face {
  std::string id;
  std::string type;
  std::vector<std::string> spaces;
  std::vector<test::P> points;
  std::vector<Face> openings = {};
};

// Zones whose roof lies at two heights keep every roof panel facing out as
// the file gives it; the ceiling of one space that is the floor of the
// space above, given facing into the upper space, is turned round there
// into a floor (and its copy below into a ceiling). Each made zone then
// encloses the volume of its shell as the model winds it.
TEST_F(ZoneGeneration, HorizontalSurfacesFaceOutOfTheirZones) {
  const double h = 4.0, l = 2.5;  // the stepped roof's high and low panels
  const std::vector<Face> stepped{
      {"floor", "SlabOnGrade", {"room"}, {{0, 0, 0}, {0, 4, 0}, {6, 4, 0}, {6, 0, 0}}},
      {"high", "Roof", {"room"}, {{0, 0, h}, {3, 0, h}, {3, 4, h}, {0, 4, h}}},
      {"low", "Roof", {"room"}, {{3, 0, l}, {6, 0, l}, {6, 4, l}, {3, 4, l}}},
      {"step", "ExteriorWall", {"room"}, {{3, 0, l}, {3, 4, l}, {3, 4, h}, {3, 0, h}}},
      {"south",
       "ExteriorWall",
       {"room"},
       {{0, 0, 0}, {6, 0, 0}, {6, 0, l}, {3, 0, l}, {3, 0, h}, {0, 0, h}}},
      {"north",
       "ExteriorWall",
       {"room"},
       {{6, 4, 0}, {0, 4, 0}, {0, 4, h}, {3, 4, h}, {3, 4, l}, {6, 4, l}}},
      {"west", "ExteriorWall", {"room"}, {{0, 4, 0}, {0, 0, 0}, {0, 0, h}, {0, 4, h}}},
      {"east", "ExteriorWall", {"room"}, {{6, 0, 0}, {6, 4, 0}, {6, 4, l}, {6, 0, l}}},
  };
  // A roof pitched to a ridge at 5 m beside a flat roof at the eaves' 3 m.
  const std::vector<Face> pitched{
      {"floor", "SlabOnGrade", {"room"}, {{0, 0, 0}, {0, 4, 0}, {8, 4, 0}, {8, 0, 0}}},
      {"slope_s", "Roof", {"room"}, {{0, 0, 3}, {4, 0, 3}, {4, 2, 5}, {0, 2, 5}}},
      {"slope_n", "Roof", {"room"}, {{0, 2, 5}, {4, 2, 5}, {4, 4, 3}, {0, 4, 3}}},
      {"flat", "Roof", {"room"}, {{4, 0, 3}, {8, 0, 3}, {8, 4, 3}, {4, 4, 3}}},
      {"gable", "ExteriorWall", {"room"}, {{4, 0, 3}, {4, 4, 3}, {4, 2, 5}}},
      {"south", "ExteriorWall", {"room"}, {{0, 0, 0}, {8, 0, 0}, {8, 0, 3}, {0, 0, 3}}},
      {"north", "ExteriorWall", {"room"}, {{8, 4, 0}, {0, 4, 0}, {0, 4, 3}, {8, 4, 3}}},
      {"west", "ExteriorWall", {"room"}, {{0, 4, 0}, {0, 0, 0}, {0, 0, 3}, {0, 2, 5}, {0, 4, 3}}},
      {"east", "ExteriorWall", {"room"}, {{8, 0, 0}, {8, 4, 0}, {8, 4, 3}, {8, 0, 3}}},
  };
  // Two rooms one above the other; their shared ceiling is given from the
  // upper room, but wound facing up as the lower room sees it.
  std::vector<Face> stacked{
      {"mid", "Ceiling", {"up", "down"}, {{0, 0, 3}, {4, 0, 3}, {4, 4, 3}, {0, 4, 3}}},
      {"floor", "SlabOnGrade", {"down"}, {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}}},
      {"roof", "Roof", {"up"}, {{0, 0, 6}, {4, 0, 6}, {4, 4, 6}, {0, 4, 6}}},
  };
  for (const std::string room : {"down", "up"}) {
    const double z0 = room == "down" ? 0 : 3, z1 = z0 + 3;
    const std::vector<std::vector<test::P>> walls{{{0, 0, z0}, {4, 0, z0}, {4, 0, z1}, {0, 0, z1}},
                                                  {{4, 0, z0}, {4, 4, z0}, {4, 4, z1}, {4, 0, z1}},
                                                  {{4, 4, z0}, {0, 4, z0}, {0, 4, z1}, {4, 4, z1}},
                                                  {{0, 4, z0}, {0, 0, z0}, {0, 0, z1}, {0, 4, z1}}};
    for (std::size_t k = 0; k < walls.size(); ++k)
      stacked.push_back({room + "_wall" + std::to_string(k), "ExteriorWall", {room}, walls[k]});
  }

  struct Expect {
    std::string zone;
    std::string surface;
    std::string position;
    std::string construction;
  };
  struct Case {
    std::string name;
    std::vector<std::string> spaces;
    std::vector<double> volumes;  // what each room encloses
    const std::vector<Face>& faces;
    std::vector<Expect> expected;
  };
  const std::vector<Case> cases{
      {"stepped roof",
       {"room"},
       {3 * 4 * h + 3 * 4 * l},
       stepped,
       {{"room", "high", "CEIL", "Pitch_rf2013"},
        {"room", "low", "CEIL", "Pitch_rf2013"},
        {"room", "floor", "FLOR", "grnd_floor"}}},
      {"pitched beside flat",
       {"room"},
       {8 * 4 * 3 + 4 * (4 * 2 / 2.0)},
       pitched,
       {{"room", "flat", "CEIL", "Pitch_rf2013"},
        {"room", "slope_s", "SLOP", "Pitch_rf2013"},
        {"room", "floor", "FLOR", "grnd_floor"}}},
      {"stacked rooms",
       {"down", "up"},
       {48, 48},
       stacked,
       {{"up", "mid", "FLOR", "susp_flr_re"},
        {"down", "mid", "CEIL", "susp_floor"},
        {"up", "roof", "CEIL", "Pitch_rf2013"},
        {"down", "floor", "FLOR", "grnd_floor"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    close_all_units();
    reset_all_stores();
    fs::remove_all(tmp.path() / "proj");
    std::string spaces, surfaces;
    for (const std::string& sp : c.spaces) spaces += test::space(sp);
    for (const Face& f : c.faces) surfaces += test::surface(f.id, f.type, f.spaces, f.points);
    test::write_file(tmp.file("in.xml"), test::document("lengthUnit=\"Meters\"", spaces, surfaces));
    import_file(tmp.file("in.xml"), 1);
    for (int z = 1; z <= ModelSize.zones; ++z) ASSERT_EQ(generate(z, ""), 0) << term.output();
    ASSERT_EQ(test::read_configuration_back(), 0) << term.output();
    for (int z = 1; z <= ModelSize.zones; ++z) {
      const std::string room = c.spaces[static_cast<std::size_t>(z - 1)];
      int status = -1;
      GEOREAD(40, ZoneFileNames.geometry[z], z, 0, 6, status);
      ASSERT_EQ(status, 0) << term.output();
      const double volume = c.volumes[static_cast<std::size_t>(z - 1)];
      EXPECT_NEAR(wound_volume(zone_polygons()), volume, 0.005 * volume) << room;
      for (const Expect& e : c.expected) {
        if (e.zone != room) continue;
        const int s = surface_named(e.surface, z);
        ASSERT_GT(s, 0) << e.surface;
        EXPECT_EQ(SurfaceAttributes.position(z, s), e.position) << room << " " << e.surface;
        EXPECT_EQ(SurfaceAttributes.construction(z, s), e.construction) << room << " " << e.surface;
      }
    }
  }
}

// Rooms of several shapes, each written by the file facing out, with its
// walls and slopes wound into the room, and with every surface wound into
// it (as an exporter that winds clockwise writes them): every surface the
// model holds faces out of its zone (also where a step of the room, a
// column's sliver walls or a wall given twice stand in the way of the
// lines it is judged by), no surface is left untold, each zone encloses
// the volume of its shape, a wall holding a window keeps its area and the
// outline it has facing out, walls and slopes keep their constructions,
// openings stay the children of the surfaces they are set in (a window in
// a wall's corner too) and keep their glazing, and a panel in the notch of
// an L-shaped floor or ceiling is no child.
TEST_F(ZoneGeneration, EverySurfaceFacesOutWhateverTheFileWinds) {
  const auto box = [](const std::string& room, double x1, double y1, double z0, double z1,
                      bool with_floor, bool with_roof) {
    std::vector<Face> b{
        {room + "_s", "ExteriorWall", {room}, {{0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {0, 0, z1}}},
        {room + "_e",
         "ExteriorWall",
         {room},
         {{x1, 0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, 0, z1}}},
        {room + "_n",
         "ExteriorWall",
         {room},
         {{x1, y1, z0}, {0, y1, z0}, {0, y1, z1}, {x1, y1, z1}}},
        {room + "_w", "ExteriorWall", {room}, {{0, y1, z0}, {0, 0, z0}, {0, 0, z1}, {0, y1, z1}}}};
    if (with_floor)
      b.push_back({room + "_floor",
                   "SlabOnGrade",
                   {room},
                   {{0, 0, z0}, {0, y1, z0}, {x1, y1, z0}, {x1, 0, z0}}});
    if (with_roof)
      b.push_back(
          {room + "_roof", "Roof", {room}, {{0, 0, z1}, {x1, 0, z1}, {x1, y1, z1}, {0, y1, z1}}});
    return b;
  };
  const auto slopes = [](const std::string& room) {
    return std::vector<Face>{
        {"slope_w", "Roof", {room}, {{0, 0, 3}, {2, 0, 5}, {2, 6, 5}, {0, 6, 3}}},
        {"slope_e", "Roof", {room}, {{2, 0, 5}, {4, 0, 3}, {4, 6, 3}, {2, 6, 5}}}};
  };

  // A gable room: a roof of two 45-degree panels over walls 3 m high.
  std::vector<Face> gable = slopes("room");
  for (const Face& s : box("room", 4, 6, 0, 3, true, false)) {
    if (s.id == "room_s") {
      gable.push_back({"gable_s",
                       "ExteriorWall",
                       {"room"},
                       {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {2, 0, 5}, {0, 0, 3}}});
    } else if (s.id == "room_n") {
      gable.push_back({"gable_n",
                       "ExteriorWall",
                       {"room"},
                       {{4, 6, 0}, {0, 6, 0}, {0, 6, 3}, {2, 6, 5}, {4, 6, 3}}});
    } else {
      gable.push_back(s);
    }
  }
  // An attic under such a roof over a room, the floor between them given
  // from the room.
  std::vector<Face> attic = box("room", 4, 6, 0, 3, true, false);
  attic.push_back(
      {"mid", "Ceiling", {"room", "attic"}, {{0, 0, 3}, {4, 0, 3}, {4, 6, 3}, {0, 6, 3}}});
  for (const Face& s : slopes("attic")) attic.push_back(s);
  attic.push_back({"attic_s", "ExteriorWall", {"attic"}, {{0, 0, 3}, {4, 0, 3}, {2, 0, 5}}});
  attic.push_back({"attic_n", "ExteriorWall", {"attic"}, {{4, 6, 3}, {0, 6, 3}, {2, 6, 5}}});
  // A hall whose floor steps up 1.5 m half way along.
  const std::vector<Face> mezzanine{
      {"floor_low", "SlabOnGrade", {"hall"}, {{0, 0, 0}, {0, 4, 0}, {3, 4, 0}, {3, 0, 0}}},
      {"floor_high", "SlabOnGrade", {"hall"}, {{3, 0, 1.5}, {3, 4, 1.5}, {6, 4, 1.5}, {6, 0, 1.5}}},
      {"riser", "ExteriorWall", {"hall"}, {{3, 0, 0}, {3, 4, 0}, {3, 4, 1.5}, {3, 0, 1.5}}},
      {"ceiling", "Roof", {"hall"}, {{0, 0, 4}, {6, 0, 4}, {6, 4, 4}, {0, 4, 4}}},
      {"west", "ExteriorWall", {"hall"}, {{0, 4, 0}, {0, 0, 0}, {0, 0, 4}, {0, 4, 4}}},
      {"east", "ExteriorWall", {"hall"}, {{6, 0, 1.5}, {6, 4, 1.5}, {6, 4, 4}, {6, 0, 4}}},
      {"south",
       "ExteriorWall",
       {"hall"},
       {{0, 0, 0}, {3, 0, 0}, {3, 0, 1.5}, {6, 0, 1.5}, {6, 0, 4}, {0, 0, 4}}},
      {"north",
       "ExteriorWall",
       {"hall"},
       {{6, 4, 1.5}, {3, 4, 1.5}, {3, 4, 0}, {0, 4, 0}, {0, 4, 4}, {6, 4, 4}}},
  };
  // A room with a skylight in its roof and a window in the upper corner of
  // its south wall.
  std::vector<Face> skylit = box("room", 6, 4, 0, 3, true, true);
  for (Face& s : skylit) {
    if (s.id == "room_roof")
      s.openings = {
          {"skylight", "FixedSkylight", {}, {{2, 1, 3}, {4, 1, 3}, {4, 3, 3}, {2, 3, 3}}}};
    if (s.id == "room_s")
      s.openings = {
          {"window", "FixedWindow", {}, {{0, 0, 1.8}, {1.2, 0, 1.8}, {1.2, 0, 3}, {0, 0, 3}}}};
  }
  // A room whose floor and ceiling are each an L-shaped panel and a panel
  // in its notch.
  std::vector<Face> split = box("room", 6, 4, 0, 3, false, false);
  split.push_back({"floor_l",
                   "SlabOnGrade",
                   {"room"},
                   {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 2, 0}, {6, 2, 0}, {6, 0, 0}}});
  split.push_back(
      {"floor_notch", "SlabOnGrade", {"room"}, {{4, 2, 0}, {4, 4, 0}, {6, 4, 0}, {6, 2, 0}}});
  split.push_back({"ceiling_l",
                   "Roof",
                   {"room"},
                   {{0, 0, 3}, {6, 0, 3}, {6, 2, 3}, {4, 2, 3}, {4, 4, 3}, {0, 4, 3}}});
  split.push_back(
      {"ceiling_notch", "Roof", {"room"}, {{4, 2, 3}, {6, 2, 3}, {6, 4, 3}, {4, 4, 3}}});
  // A ring of rooms round a courtyard: a 10 m square with a 4 m square
  // courtyard in its middle, floor and roof in four strips each.
  // Floor and roof panels 3 m apart over the rectangles (x0, y0, x1, y1)
  // round a hole in a room's plan.
  const auto strips_round = [](const std::string& room,
                               const std::vector<std::array<double, 4>>& strips,
                               std::vector<Face>& faces) {
    for (std::size_t k = 0; k < strips.size(); ++k) {
      const auto [x0, y0, x1, y1] = strips[k];
      faces.push_back({"floor" + std::to_string(k),
                       "SlabOnGrade",
                       {room},
                       {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}}});
      faces.push_back({"roof" + std::to_string(k),
                       "Roof",
                       {room},
                       {{x0, y0, 3}, {x1, y0, 3}, {x1, y1, 3}, {x0, y1, 3}}});
    }
  };
  std::vector<Face> ring = box("ring", 10, 10, 0, 3, false, false);
  strips_round("ring", {{0, 0, 10, 3}, {0, 7, 10, 10}, {0, 3, 3, 7}, {7, 3, 10, 7}}, ring);
  ring.push_back(
      {"court_w", "ExteriorWall", {"ring"}, {{3, 3, 0}, {3, 7, 0}, {3, 7, 3}, {3, 3, 3}}});
  ring.push_back(
      {"court_e", "ExteriorWall", {"ring"}, {{7, 7, 0}, {7, 3, 0}, {7, 3, 3}, {7, 7, 3}}});
  ring.push_back(
      {"court_s", "ExteriorWall", {"ring"}, {{7, 3, 0}, {3, 3, 0}, {3, 3, 3}, {7, 3, 3}}});
  ring.push_back(
      {"court_n", "ExteriorWall", {"ring"}, {{3, 7, 0}, {7, 7, 0}, {7, 7, 3}, {3, 7, 3}}});
  // Two rooms one above the other, the floor between them given from the
  // lower one.
  std::vector<Face> stacked = box("down", 4, 4, 0, 3, true, false);
  for (const Face& s : box("up", 4, 4, 3, 6, false, true)) stacked.push_back(s);
  stacked.push_back(
      {"mid", "Ceiling", {"down", "up"}, {{0, 0, 3}, {4, 0, 3}, {4, 4, 3}, {0, 4, 3}}});

  // The walls of a room of the plan (anticlockwise from above) but those
  // of the edges left out, its floor and its roof, each facing out.
  using Plan = std::vector<std::array<double, 2>>;
  const auto walls_of = [](const std::string& room, const Plan& plan,
                           const std::set<std::size_t>& left_out) {
    std::vector<Face> walls;
    for (std::size_t k = 0; k < plan.size(); ++k) {
      if (left_out.contains(k)) continue;
      const auto [ax, ay] = plan[k];
      const auto [bx, by] = plan[(k + 1) % plan.size()];
      walls.push_back({room + "_" + std::to_string(k),
                       "ExteriorWall",
                       {room},
                       {{ax, ay, 0}, {bx, by, 0}, {bx, by, 3}, {ax, ay, 3}}});
    }
    return walls;
  };
  const auto prism = [&](const std::string& room, const Plan& plan,
                         const std::set<std::size_t>& left_out) {
    std::vector<Face> faces = walls_of(room, plan, left_out);
    Face floor{room + "_floor", "SlabOnGrade", {room}, {}};
    Face roof{room + "_roof", "Roof", {room}, {}};
    for (const auto& [x, y] : plan) {
      floor.points.insert(floor.points.begin(), {x, y, 0});
      roof.points.push_back({x, y, 3});
    }
    faces.push_back(floor);
    faces.push_back(roof);
    return faces;
  };
  // An L-shaped room whose step lies where the points on its west wall are
  // taken, 0.4513 of the wall's length along it: a line from each meets
  // the walls across the room at their edges.
  const std::vector<Face> stepped_l =
      prism("room", {{0, 0}, {6, 0}, {6, 1.805}, {3, 1.805}, {3, 4}, {0, 4}}, {});
  // A room round a column 0.16 m square whose sliver walls the file lists
  // as facing the room itself, floor and roof in four strips round it; the
  // wall behind the column is given twice, as partitions with the two
  // spaces beyond it.
  std::vector<Face> column = walls_of("room", {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {2});
  column.push_back(
      {"north_a", "InteriorWall", {"room", "a"}, {{3.1, 4, 0}, {0, 4, 0}, {0, 4, 3}, {3.1, 4, 3}}});
  column.push_back(
      {"north_b", "InteriorWall", {"room", "b"}, {{6, 4, 0}, {2.9, 4, 0}, {2.9, 4, 3}, {6, 4, 3}}});
  const Plan round_column{
      {2.92, 1.92}, {2.92, 2.08}, {3.08, 2.08}, {3.08, 1.92}};  // clockwise: facing into it
  for (Face& f : walls_of("col", round_column, {})) {
    f.type = "InteriorWall";
    f.spaces = {"room", "room"};
    column.push_back(f);
  }
  strips_round("room",
               {{0, 0, 6, 1.92}, {0, 2.08, 6, 4}, {0, 1.92, 2.92, 2.08}, {3.08, 1.92, 6, 2.08}},
               column);
  for (const Face& f : prism("a", {{0, 4}, {3.1, 4}, {3.1, 7}, {0, 7}}, {0})) column.push_back(f);
  for (const Face& f : prism("b", {{2.9, 4}, {6, 4}, {6, 7}, {2.9, 7}}, {0})) column.push_back(f);
  // A wall holding a window near its corner under a roof split in two
  // panels above its middle, where the vertex between the panels is put
  // into the wall's top edge.
  std::vector<Face> split_roof = walls_of("room", {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {});
  split_roof[0].openings = {
      {"pane", "FixedWindow", {}, {{4.5, 0, 1.8}, {5.5, 0, 1.8}, {5.5, 0, 2.6}, {4.5, 0, 2.6}}}};
  split_roof.push_back(
      {"floor", "SlabOnGrade", {"room"}, {{0, 0, 0}, {0, 4, 0}, {6, 4, 0}, {6, 0, 0}}});
  split_roof.push_back({"roof_w", "Roof", {"room"}, {{0, 0, 3}, {3, 0, 3}, {3, 4, 3}, {0, 4, 3}}});
  split_roof.push_back({"roof_e", "Roof", {"room"}, {{3, 0, 3}, {6, 0, 3}, {6, 4, 3}, {3, 4, 3}}});

  struct Shape {
    std::string name;
    std::vector<std::string> spaces;
    std::vector<double> volumes;
    const std::vector<Face>& shell;
    // Of surfaces of the first zone, which also keep the outline they have
    // when the file gives them facing out (from whichever point on).
    std::map<std::string, double> areas = {};
  };
  const std::vector<Shape> shapes{
      {"gable room", {"room"}, {96}, gable},
      {"attic over a room", {"room", "attic"}, {72, 24}, attic},
      {"mezzanine", {"hall"}, {78}, mezzanine},
      {"room with a skylight", {"room"}, {72}, skylit},
      {"split floor", {"room"}, {72}, split},
      {"ring round a courtyard", {"ring"}, {252}, ring},
      {"stacked rooms", {"down", "up"}, {48, 48}, stacked},
      {"L stepped where the west wall is looked at",
       {"room"},
       {3 * (6 * 1.805 + 3 * 2.195)},
       stepped_l},
      // The strip of the wall given twice counts twice.
      {"room round a column of sliver walls",
       {"room", "a", "b"},
       {72 - 3 * 0.16 * 0.16 + 4 * 0.2 * 3 / 3, 27.9, 27.9},
       column},
      {"window under a split roof",
       {"room"},
       {72},
       split_roof,
       {{"room_0", 18 - 0.8}, {"pane", 0.8}}},
  };
  enum class Winding { Outward, WallsAndSlopesInward, AllInward };
  const auto reversed = [](std::vector<test::P> p) {
    std::reverse(p.begin(), p.end());
    return p;
  };
  const auto upright_or_sloping = [](const std::vector<test::P>& p) {
    const V3 a = area_vector(p);
    return std::fabs(a[2]) < 0.999 * std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  };
  // The same points in the same order round, from whichever one on.
  const auto same_outline = [](const Polygon& a, const Polygon& b) {
    const auto same = [](const test::P& p, const test::P& q) {
      return p.x == q.x && p.y == q.y && p.z == q.z;
    };
    for (std::size_t start = 0; start < b.size() && a.size() == b.size(); ++start) {
      std::size_t k = 0;
      while (k < a.size() && same(a[k], b[(start + k) % b.size()])) ++k;
      if (k == a.size()) return true;
    }
    return a.empty() && b.empty();
  };
  for (const Shape& shape : shapes) {
    std::map<std::string, Polygon> facing_out;  // as the outward file gives them
    for (const Winding winding :
         {Winding::Outward, Winding::WallsAndSlopesInward, Winding::AllInward}) {
      SCOPED_TRACE(shape.name + (winding == Winding::Outward ? " outward"
                                 : winding == Winding::WallsAndSlopesInward
                                     ? " walls and slopes inward"
                                     : " every surface inward"));
      close_all_units();
      reset_all_stores();
      term.clear_output();
      fs::remove_all(tmp.path() / "proj");
      std::string spaces, surfaces;
      for (const std::string& sp : shape.spaces) spaces += test::space(sp);
      for (const Face& f : shape.shell) {
        const bool turn =
            winding == Winding::AllInward ||
            (winding == Winding::WallsAndSlopesInward && upright_or_sloping(f.points));
        std::string openings;
        for (const Face& o : f.openings)
          openings += test::opening(o.id, o.type, turn ? reversed(o.points) : o.points);
        surfaces +=
            test::surface(f.id, f.type, f.spaces, turn ? reversed(f.points) : f.points, openings);
      }
      test::write_file(tmp.file("in.xml"),
                       test::document("lengthUnit=\"Meters\"", spaces, surfaces));
      import_file(tmp.file("in.xml"), 1);
      for (int z = 1; z <= ModelSize.zones; ++z) ASSERT_EQ(generate(z, ""), 0) << term.output();
      const std::string out = term.output();
      EXPECT_EQ(out.find("cannot be told"), std::string::npos) << out;
      if (winding == Winding::WallsAndSlopesInward && shape.name == "gable room") {
        EXPECT_NE(out.find(" turned to face out:"), std::string::npos) << out;
      }
      ASSERT_EQ(test::read_configuration_back(), 0) << term.output();
      for (int z = 1; z <= ModelSize.zones; ++z) {
        const std::string room = shape.spaces[static_cast<std::size_t>(z - 1)];
        int status = -1;
        GEOREAD(40, ZoneFileNames.geometry[z], z, 0, 6, status);
        ASSERT_EQ(status, 0) << term.output();
        const double volume = shape.volumes[static_cast<std::size_t>(z - 1)];
        const std::vector<Polygon> shell = zone_polygons();
        EXPECT_NEAR(wound_volume(shell), volume, 0.005 * volume) << room;
        for (std::size_t s = 0; s < shell.size(); ++s) {
          const std::string& name = SurfaceAttributes.name(z, static_cast<int>(s) + 1);
          EXPECT_TRUE(faces_out(shell, s)) << room << " " << name;
          const auto area = shape.areas.find(name);
          if (z == 1 && area != shape.areas.end()) {
            EXPECT_NEAR(test::polygon_area(shell[s]), area->second, 1e-3) << name;
            if (winding == Winding::Outward) facing_out[name] = shell[s];
            EXPECT_TRUE(same_outline(shell[s], facing_out[name])) << name;
          }
        }
        for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
          const std::string& name = SurfaceAttributes.name(z, s);
          const std::string& parent = SurfaceAttributes.parent(z, s);
          const std::string& position = SurfaceAttributes.position(z, s);
          if (name == "skylight" || name == "window" || name == "pane") {
            EXPECT_EQ(parent, name == "skylight" ? "room_roof"
                              : name == "pane"   ? "room_0"
                                                 : "room_s")
                << name;
            EXPECT_EQ(SurfaceAttributes.construction(z, s), "dbl_glz") << name;
            EXPECT_NE(SurfaceAttributes.optical(z, s), "OPAQUE") << name;
            continue;
          }
          EXPECT_EQ(parent, "-") << room << " " << name;
          if (position == "VERT") {
            const bool partition = name.starts_with("north_") || name.starts_with("col_");
            EXPECT_EQ(SurfaceAttributes.construction(z, s),
                      partition ? "partition" : "brk_blk_2012")
                << room << " " << name;
          }
          if (name.starts_with("slope")) {
            EXPECT_EQ(position, "SLOP") << room << " " << name;
            EXPECT_EQ(SurfaceAttributes.construction(z, s), "Pitch_rf2013") << room << " " << name;
          }
        }
      }
    }
  }
}

// A room the file leaves without a roof, every surface wound into it: its
// walls are turned to face out, each with a trace line before and after;
// its floor, which no line through the room meets anything above, keeps
// the facing the file gives it and is named once.
TEST_F(ZoneGeneration, SurfaceTheRoomCannotJudgeKeepsTheFilesFacing) {
  const std::vector<Face> faces{
      {"floor", "SlabOnGrade", {"room"}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}},
      {"south", "ExteriorWall", {"room"}, {{0, 0, 3}, {4, 0, 3}, {4, 0, 0}, {0, 0, 0}}},
      {"east", "ExteriorWall", {"room"}, {{4, 0, 3}, {4, 3, 3}, {4, 3, 0}, {4, 0, 0}}},
      {"north", "ExteriorWall", {"room"}, {{4, 3, 3}, {0, 3, 3}, {0, 3, 0}, {4, 3, 0}}},
      {"west", "ExteriorWall", {"room"}, {{0, 3, 3}, {0, 0, 3}, {0, 0, 0}, {0, 3, 0}}},
  };
  std::string surfaces;
  for (const Face& f : faces) surfaces += test::surface(f.id, f.type, f.spaces, f.points);
  test::write_file(tmp.file("in.xml"),
                   test::document("lengthUnit=\"Meters\"", test::space("room"), surfaces));
  import_file(tmp.file("in.xml"), 1);
  ASSERT_EQ(generate(1, ""), 0) << term.output();
  const std::string out = term.output();
  const std::string named = "Which way surface floor of zone room_01 faces cannot be told";
  ASSERT_NE(out.find(named), std::string::npos) << out;
  EXPECT_EQ(out.find(named, out.find(named) + 1), std::string::npos) << out;
  EXPECT_EQ(out.find("Which way surface", out.find(named) + 1), std::string::npos) << out;
  const int floor = surface_named("floor");
  EXPECT_EQ(SurfaceAttributes.position(1, floor), "CEIL");
  EXPECT_EQ(outline(floor), (std::vector<int>{vertex_at(0, 0, 0), vertex_at(4, 0, 0),
                                              vertex_at(4, 3, 0), vertex_at(0, 3, 0)}));
  const std::vector<std::pair<std::string, V3>> outward{
      {"south", {0, -1, 0}}, {"east", {1, 0, 0}}, {"north", {0, 1, 0}}, {"west", {-1, 0, 0}}};
  const std::vector<Polygon> shell = zone_polygons();
  for (const auto& [wall, direction] : outward) {
    const int s = surface_named(wall);
    const V3 a = area_vector(shell[static_cast<std::size_t>(s - 1)]);
    EXPECT_GT(a[0] * direction[0] + a[1] * direction[1] + a[2] * direction[2], 0.0) << wall;
    EXPECT_EQ(SurfaceAttributes.position(1, s), "VERT") << wall;
    EXPECT_NE(out.find(" faces into its zone:" + ff(1) + ff(s) + " " + wall + " VERT edges&list"),
              std::string::npos)
        << wall << out;
    EXPECT_NE(out.find(" turned to face out:" + ff(1) + ff(s) + " " + wall + " VERT edges&list"),
              std::string::npos)
        << wall << out;
  }
}

// Every opening of a wall becomes the wall's child: one standing at the
// wall's foot, one in each of two of its corners, and windows on one sill
// that the wall's outline runs round one from the other. No surface becomes
// the child of one of its own openings, and two surfaces that coincide are
// not each other's parent.
TEST_F(ZoneGeneration, OpeningsAreChildrenOfTheWallTheyAreSetIn) {
  // In the south wall (y = 0, seen from -y) and the north wall (y = 4).
  const auto south = [](double x0, double x1, double z0, double z1) {
    return std::vector<test::P>{{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
  };
  const auto north = [](double x0, double x1, double z0, double z1) {
    return std::vector<test::P>{{x0, 4, z0}, {x0, 4, z1}, {x1, 4, z1}, {x1, 4, z0}};
  };
  struct Opening {
    std::string id;
    std::string wall;
    std::vector<test::P> points;
  };
  const std::vector<Opening> openings{
      {"door_corner", "south", south(0, 1, 0, 2)},
      {"door_foot", "south", south(4.5, 5.5, 0, 2)},
      {"win_corner", "south", south(8.5, 10, 2, 3)},
      {"win_a", "north", north(1.886, 3.105, 0.914, 2.134)},
      {"win_b", "north", north(5.985, 7.204, 0.914, 2.134)},
      {"win_c", "north", north(4.285, 5.504, 0.914, 2.134)},
  };
  std::map<std::string, std::string> fitted;
  for (const Opening& o : openings)
    fitted[o.wall] +=
        test::opening(o.id, o.id.starts_with("door") ? "NonSlidingDoor" : "FixedWindow", o.points);
  const std::vector<test::P> west{{0, 4, 0}, {0, 0, 0}, {0, 0, 3}, {0, 4, 3}};
  const std::string surfaces =
      test::surface("south", "ExteriorWall", {"room"}, south(0, 10, 0, 3), fitted["south"]) +
      test::surface("north", "ExteriorWall", {"room"}, north(0, 10, 0, 3), fitted["north"]) +
      test::surface("west", "ExteriorWall", {"room"}, west) +
      test::surface("west_copy", "ExteriorWall", {"room"}, west) +
      test::surface("east", "ExteriorWall", {"room"},
                    {{10, 0, 0}, {10, 4, 0}, {10, 4, 3}, {10, 0, 3}}) +
      test::surface("floor", "SlabOnGrade", {"room"},
                    {{0, 0, 0}, {0, 4, 0}, {10, 4, 0}, {10, 0, 0}}) +
      test::surface("roof", "Roof", {"room"}, {{0, 0, 3}, {10, 0, 3}, {10, 4, 3}, {0, 4, 3}});
  test::write_file(tmp.file("in.xml"),
                   test::document("lengthUnit=\"Meters\"", test::space("room"), surfaces));
  import_file(tmp.file("in.xml"), 1);
  ASSERT_EQ(generate(1, ""), 0) << term.output();

  const auto connection = [&](const std::string& name) {
    return SurfaceConnectionIndex.index(1, surface_named(name));
  };
  for (const Opening& o : openings) {
    ASSERT_GT(surface_named(o.id), 0) << o.id;
    EXPECT_EQ(SurfaceAttributes.parent(1, surface_named(o.id)), o.wall) << o.id;
    EXPECT_EQ(SurfaceFamilies.iparent[connection(o.id)], connection(o.wall)) << o.id;
  }
  EXPECT_EQ(SurfaceFamilies.nbchild[connection("south")], 3);
  EXPECT_EQ(SurfaceFamilies.nbchild[connection("north")], 3);
  for (const char* name : {"south", "north", "west", "west_copy"}) {
    EXPECT_EQ(SurfaceAttributes.parent(1, surface_named(name)), "-") << name;
    EXPECT_EQ(SurfaceFamilies.iparent[connection(name)], 0) << name;
  }
}

// With the zone use asked for each zone the menu offers the sixteen
// templates; a dwelling template fills the operations.
TEST_F(ZoneGeneration, UsageAskedForTheZone) {
  import_box(0);
  ASSERT_EQ(generate(1, "j\n"), 0) << term.output();
  const std::string out = term.output();
  EXPECT_NE(out.find("In space Box_room please specify its use."), std::string::npos) << out;
  EXPECT_NE(out.find("Usage pattern for room"), std::string::npos);
  EXPECT_NE(out.find("p residential bath/shower"), std::string::npos);
  int status = -1;
  EROPER(0, 6, 40, 1, status);
  ASSERT_EQ(status, 0) << term.output();
  EXPECT_EQ(CasualGainPeriods.count[1], 14);  // lounge
  EXPECT_EQ(CasualGainPeriods.count[4], 2);
  EXPECT_NE(ZoneOperationsTexts.casual_notes[1].find("Lounge"), std::string::npos);
}

// The defaults of gbXML types for surfaces the file gave no construction,
// by building type; a construction the file gave stays.
TEST_F(ZoneGeneration, DefaultConstructionsOfGbxmlTypes) {
  import_box(1);
  GbxmlImportSettings.building_type = "SingleFamily";
  struct Case {
    std::string surface;
    std::string type;
    std::string construction;
    std::string optics;
  };
  const std::vector<Case> cases = {
      {"South", "ExteriorWall", "Brk_sip2013", "OPAQUE"},
      {"East", "RaisedFloor", "Brk_sip2013", "OPAQUE"},
      {"West", "RaisedFloorX", "UNKNOWN", "OPAQUE"},  // not the whole word
      {"North", "InteriorWall", "gyp_stud_acou_gyp_ptn", "OPAQUE"},
      {"Roof_west", "RoofTop", "Pitch_rf2013", "OPAQUE"},  // begins with "Roof"
      {"Vent", "Air", "fictitious", "TRAN"},
      {"Window", "FixedSkylight", "dbl_glz", "TRAN"},
  };
  for (const Case& c : cases) {
    const int s = surface_named(c.surface);
    ASSERT_GT(s, 0) << c.surface;
    GbxmlSurfaceTexts.gbxml_type(1, s) = c.type;
    SurfaceAttributes.construction(1, s).clear();
  }
  const int floor = surface_named("Floor");
  SurfaceAttributes.construction(1, floor) = "extern_wall";
  SurfaceAttributes.optical(1, floor) = "OPAQUE";
  generate(1, "");
  // The zone's geometry file holds them; the file is read back, which gives
  // a transparent construction the database holds the database's optics.
  const std::string geometry = read_file("proj/zones/Box_room.geo");
  for (const Case& c : cases) {
    const int s = surface_named(c.surface);
    EXPECT_EQ(SurfaceAttributes.construction(1, s), c.construction) << c.surface;
    const std::size_t at = geometry.find("*surf," + c.surface + ",");
    ASSERT_NE(at, std::string::npos) << c.surface;
    const std::string line = geometry.substr(at, geometry.find('\n', at) - at);
    EXPECT_NE(line.find("," + c.construction + "," + c.optics + ","), std::string::npos) << line;
  }
  EXPECT_EQ(SurfaceAttributes.construction(1, floor), "extern_wall");
  // A construction the database does not hold: no constructions file, the
  // other files still written.
  EXPECT_NE(term.output().find("no match for UNKNOWN"), std::string::npos) << term.output();
  EXPECT_NE(term.output().find("A surface construction was unknown."), std::string::npos);
  EXPECT_EQ(ZoneFileNames.constructions[1], "UNKNOWN");
  EXPECT_EQ(ZoneFileNames.transparent[1], "UNKNOWN");
  EXPECT_TRUE(fs::exists("proj/zones/Box_room.opr"));
  EXPECT_FALSE(fs::exists("proj/zones/Box_room.con"));
}

// A geometry file that would not read back fails its zone, also when a
// construction unknown to the database leaves out the construction manager
// (which reads the file back).
TEST_F(ZoneGeneration, GeometryFileReadBackWhateverTheConstructions) {
  import_box(1);
  const int wall = surface_named("South");
  ASSERT_GT(wall, 0);
  GbxmlSurfaceTexts.gbxml_type(1, wall) = "Bogus";
  SurfaceAttributes.construction(1, wall).clear();
  // A co-ordinate that is no number is written as such, which no reader takes.
  ZoneGeometryStore.x(1, 1) = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NE(generate(1, ""), 0) << term.output();
  EXPECT_NE(term.output().find("GEOREAD: conversion error"), std::string::npos) << term.output();
  EXPECT_NE(term.output().find("A surface construction was unknown."), std::string::npos)
      << term.output();
  EXPECT_FALSE(fs::exists("proj/zones/Box_room.opr"));
}

// A base area too wide for its field refuses the import before the zone's
// geometry file is written.
TEST_F(ZoneGeneration, BaseAreaTooWideForItsFieldIsRefused) {
  import_box(1);
  for (int v = 1; v <= ZoneGeometryCounts.vertices[1]; ++v) {
    ZoneGeometryStore.x(1, v) *= 1000.0f;
    ZoneGeometryStore.y(1, v) *= 1000.0f;
  }
  EXPECT_EQ(generate(1, ""), 1);
  EXPECT_TRUE(GbxmlReaderState.past_limit);
  EXPECT_NE(term.output().find("does not fit its field F9.2 in the"), std::string::npos)
      << term.output();
  EXPECT_FALSE(fs::exists("proj/zones/Box_room.geo"));
}

// Zone names are cleaned for file names and kept unique, so no zone's files
// take another's place; a zone past the connection limit is refused.
TEST_F(ZoneGeneration, ZoneNamesMadeSafeAndUniqueAndTheConnectionLimit) {
  ModelSize.zones = 4;
  const char* names[] = {"a:b", "a;b", "a_b2", "../x"};
  for (int z = 1; z <= 4; ++z) ZoneNames.name[z] = names[z - 1];
  ModelSize.connections = kMaxConnections - 2;
  ZoneGeometryCounts.walls[1] = 3;
  int status = -1;
  GBXZONEGEN(1, status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(term.output().find("3300"), std::string::npos);
  EXPECT_EQ(ModelSize.connections, kMaxConnections - 2);

  // Each zone gets a name that is safe and its own (the files are not
  // written here: the zones have no model around them).
  ModelSize.connections = 0;
  ZoneGeometryCounts.walls[1] = 0;
  std::vector<std::string> settled;
  for (int z = 1; z <= 4; ++z) {
    GBXZONEGEN(z, status);
    settled.push_back(ZoneNames.name[z]);
  }
  EXPECT_EQ(settled, (std::vector<std::string>{"a_b3", "a_b", "a_b2", ".._x"}));
  EXPECT_EQ(ZoneFileNames.geometry[1], "a_b3.geo");
  EXPECT_EQ(ZoneFileNames.geometry[4], ".._x.geo");
  EXPECT_EQ(ZoneNames.name_length[1], 4);
}

}  // namespace
}  // namespace halv
