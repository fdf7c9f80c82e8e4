// Imported zones made into zones of a new model: a box room with a window,
// an air vent and a roof of two panels read from a gbXML file, its files
// written and read back, and the names and defaults that outside text and
// gbXML types give.
#include <filesystem>
#include <string>
#include <vector>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "config/config_stores.h"
#include "constructions/construction_stores.h"
#include "constructions/zone_constructions.h"
#include "gbxml/database_rescan.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/model_creation.h"
#include "gbxml/zone_generation.h"
#include "gbxml_test_support.h"
#include "geometry/geometry_reader.h"
#include "geometry/geometry_stores.h"
#include "halv_test.h"
#include "operations/operations_reader.h"
#include "operations/operations_stores.h"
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
  void import_box(int zone_use) {
    test::gbxml_road_settings();
    const test::GbxmlRun r = test::run_gbxml(fixture("gbxml/box_two_roof_panels.xml"));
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
  int surface_named(const std::string& name) const {
    for (int s = 1; s <= ZoneGeometryCounts.surfaces[1]; ++s) {
      if (SurfaceAttributes.name(1, s) == name) return s;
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
  for (const Case& c : cases) {
    const int s = surface_named(c.surface);
    EXPECT_EQ(SurfaceAttributes.construction(1, s), c.construction) << c.surface;
    EXPECT_EQ(SurfaceAttributes.optical(1, s), c.optics) << c.surface;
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
