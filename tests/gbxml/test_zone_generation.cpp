// Imported zones made into zones of a new model: a box room with a window,
// an air vent and a roof of two panels read from a gbXML file, its files
// written and read back, the names and defaults that outside text and
// gbXML types give, which way floors and roofs face, and the parents of
// openings.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
using test::fixture;
using test::read_file;

class ZoneGeneration : public test::HalvTest {
 protected:
  test::TestHome home;

  // Reads the box room and makes the model skeleton at "proj".
  void import_box(int zone_use) { import_file(fixture("gbxml/box_two_roof_panels.xml"), zone_use); }
  void import_file(const std::string& path, int zone_use) {
    test::gbxml_road_settings();
    const test::GbxmlRun r = test::run_gbxml(path);
    ASSERT_EQ(r.finish_status, 0) << term.output();
    ModelSize.zones = GbxmlReaderState.space_count;
    GbxmlImportSettings.zone_use_mode = zone_use;
    // The skeleton asks nothing, even for a model of one zone.
    term.set_input("");
    int status = -1;
    silentxmlmodel("new", GbxmlReaderState.building_id, "proj", "none", "------", status);
    ASSERT_EQ(status, 0) << term.output();
    opendb(status);
    ASSERT_EQ(status, 0) << term.output();
  }
  int generate(int zone, const std::string& answers) {
    term.set_input(answers);
    int status = -9;
    try {
      GBXZONEGEN(zone, status);
    } catch (const ProgramStop&) {
      ADD_FAILURE() << "the generation ended at end of input:\n" << term.output();
    }
    return status;
  }
  int surface_named(const std::string& name, int zone = 1) const {
    for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
      if (SurfaceAttributes.name(zone, s) == name) return s;
    }
    return 0;
  }
  static std::vector<int> outline(int s) {
    std::vector<int> l;
    for (int j = 1; j <= CurrentZoneGeometry.vertices_per_surface[s]; ++j) l.push_back(CurrentZoneGeometry.vertex_list(s, j));
    return l;
  }
  static int vertex_at(float x, float y, float z) {
    for (int v = 1; v <= CurrentZoneGeometry.vertex_count; ++v) {
      if (CurrentZoneGeometry.x[v] == x && CurrentZoneGeometry.y[v] == y && CurrentZoneGeometry.z[v] == z) return v;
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
  EXPECT_NE(std::find(north_outline.begin(), north_outline.end(), vertex_at(2, 3, 3)), north_outline.end());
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
  EXPECT_EQ(con.find("# no of |air |surface(from geo)| multilayer construction"), std::string::npos) << con;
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

// A face of a gbXML file: its surface type, the spaces it lies between
// and its polygon as the file winds it.
struct Face {
  std::string id;
  std::string type;
  std::vector<std::string> spaces;
  std::vector<test::P> points;
};

// The volume polygons enclose as their windings give it: each counts with
// the sign of its normal, so one wound into the shell takes its share away
// twice.
double wound_volume(const std::vector<std::vector<test::P>>& polygons) {
  double v = 0.0;
  for (const std::vector<test::P>& p : polygons) {
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
      const test::P& a = p[0];
      const test::P& b = p[i];
      const test::P& c = p[i + 1];
      v += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) / 6.0;
    }
  }
  return v;
}

// The volume of the zone in CurrentZoneGeometry as its vertex lists wind it.
double zone_wound_volume() {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  std::vector<std::vector<test::P>> polygons;
  for (int s = 1; s <= g.surface_count; ++s) {
    std::vector<test::P> p;
    for (int j = 1; j <= g.vertices_per_surface[s]; ++j) {
      const int v = g.vertex_list(s, j);
      p.push_back({g.x[v], g.y[v], g.z[v]});
    }
    polygons.push_back(p);
  }
  return wound_volume(polygons);
}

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
      {"south", "ExteriorWall", {"room"}, {{0, 0, 0}, {6, 0, 0}, {6, 0, l}, {3, 0, l}, {3, 0, h}, {0, 0, h}}},
      {"north", "ExteriorWall", {"room"}, {{6, 4, 0}, {0, 4, 0}, {0, 4, h}, {3, 4, h}, {3, 4, l}, {6, 4, l}}},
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
       {{"room", "high", "CEIL", "Pitch_rf2013"}, {"room", "low", "CEIL", "Pitch_rf2013"},
        {"room", "floor", "FLOR", "grnd_floor"}}},
      {"pitched beside flat",
       {"room"},
       {8 * 4 * 3 + 4 * (4 * 2 / 2.0)},
       pitched,
       {{"room", "flat", "CEIL", "Pitch_rf2013"}, {"room", "slope_s", "SLOP", "Pitch_rf2013"},
        {"room", "floor", "FLOR", "grnd_floor"}}},
      {"stacked rooms",
       {"down", "up"},
       {48, 48},
       stacked,
       {{"up", "mid", "FLOR", "susp_flr_re"}, {"down", "mid", "CEIL", "susp_floor"},
        {"up", "roof", "CEIL", "Pitch_rf2013"}, {"down", "floor", "FLOR", "grnd_floor"}}},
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
      EXPECT_NEAR(zone_wound_volume(), volume, 0.005 * volume) << room;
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
      {"door_corner", "south", south(0, 1, 0, 2)},   {"door_foot", "south", south(4.5, 5.5, 0, 2)},
      {"win_corner", "south", south(8.5, 10, 2, 3)}, {"win_a", "north", north(1.886, 3.105, 0.914, 2.134)},
      {"win_b", "north", north(5.985, 7.204, 0.914, 2.134)},
      {"win_c", "north", north(4.285, 5.504, 0.914, 2.134)},
  };
  std::map<std::string, std::string> fitted;
  for (const Opening& o : openings)
    fitted[o.wall] += test::opening(o.id, o.id.starts_with("door") ? "NonSlidingDoor" : "FixedWindow", o.points);
  const std::vector<test::P> west{{0, 4, 0}, {0, 0, 0}, {0, 0, 3}, {0, 4, 3}};
  const std::string surfaces =
      test::surface("south", "ExteriorWall", {"room"}, south(0, 10, 0, 3), fitted["south"]) +
      test::surface("north", "ExteriorWall", {"room"}, north(0, 10, 0, 3), fitted["north"]) +
      test::surface("west", "ExteriorWall", {"room"}, west) +
      test::surface("west_copy", "ExteriorWall", {"room"}, west) +
      test::surface("east", "ExteriorWall", {"room"}, {{10, 0, 0}, {10, 4, 0}, {10, 4, 3}, {10, 0, 3}}) +
      test::surface("floor", "SlabOnGrade", {"room"}, {{0, 0, 0}, {0, 4, 0}, {10, 4, 0}, {10, 0, 0}}) +
      test::surface("roof", "Roof", {"room"}, {{0, 0, 3}, {10, 0, 3}, {10, 4, 3}, {0, 4, 3}});
  test::write_file(tmp.file("in.xml"), test::document("lengthUnit=\"Meters\"", test::space("room"), surfaces));
  import_file(tmp.file("in.xml"), 1);
  ASSERT_EQ(generate(1, ""), 0) << term.output();

  const auto connection = [&](const std::string& name) { return SurfaceConnectionIndex.index(1, surface_named(name)); };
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
      {"West", "RaisedFloorX", "UNKNOWN", "OPAQUE"},       // not the whole word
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
  for (int v = 1; v <= ZoneGeometryCounts.vertices[1]; ++v) ZoneGeometryStore.x(1, v) += 1.0e6f;
  EXPECT_NE(generate(1, ""), 0) << term.output();
  EXPECT_NE(term.output().find("A surface construction was unknown."), std::string::npos) << term.output();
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
