// The model as a VRML world with its HTML page of surface tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "convert/vrml_writer.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "test_home.h"

namespace halv {
namespace {

using test::fixture;
using test::HalvTest;
using test::read_file;
using test::write_file;

// One zone with a painted floor on a digit name, a surface whose name needs
// escaping, a window, a dotted construction name, a construction that is not
// in the database, and two obstruction blocks.
constexpr const char* kHallGeometry =
    "*Geometry 1.1,GEN,hall # tag version, format, zone name\n"
    "*date Sat Feb  1 10:00:00 2025\n"
    "a hall\n"
    "*vertex,1.00000,2.00000,3.00000  #   1\n"
    "*vertex,4.00000,2.00000,3.00000  #   2\n"
    "*vertex,4.00000,6.00000,3.00000  #   3\n"
    "*vertex,1.00000,6.00000,3.00000  #   4\n"
    "*edges,4,1,2,3,4  #   1\n"
    "*edges,4,4,3,2,1  #   2\n"
    "*edges,3,1,2,3  #   3\n"
    "*edges,3,1,3,4  #   4\n"
    "*edges,3,2,3,4  #   5\n"
    "*surf,1floor,FLOR,-,-,-,wall,OPAQUE,GROUND,00,01  #   1\n"
    "*surf,a<b&c,CEIL,-,-,-,wall,OPAQUE,EXTERIOR,000,000  #   2\n"
    "*surf,pane,SLOP,-,-,-,glz80,GL_80,EXTERIOR,000,000  #   3\n"
    "*surf,door,SLOP,-,-,-,door_u1.5,OPAQUE,EXTERIOR,000,000  #   4\n"
    "*surf,odd,SLOP,-,-,-,nosuch,OPAQUE,EXTERIOR,000,000  #   5\n"
    "*insol,3,0,0,0\n"
    "*shad_calc,none\n"
    "*insol_calc,none\n"
    "*base_list,1,1,    12.00 0\n"
    "*block_start, 20 20 # geometric blocks\n"
    "*obs,0.0000,0.0000,0.0000,1.0000,1.0000,1.0000,0.00,1.00,9glass glz80  # block 1\n"
    "*obs,5.0000,0.0000,0.0000,1.0000,2.0000,3.0000,0.00,1.00,crate nosuch  # block 2\n"
    "*end_block\n";

class VrmlWriter : public HalvTest {
 protected:
  void SetUp() override {
    HalvTest::SetUp();
    const std::string dir = fixture("convert/vrml/");
    const std::string installed = test::TestHome::stage_folder() + "/databases/";
    use_database(kMaterialsDb, dir + "vrml.mat");
    use_database(kMultilayerDb, dir + "vrml.mlc");
    use_database(kOpticsDb, dir + "vrml.opt");
    use_database(kCfcLayersDb, installed + "cfclayers.db1.a");
    DatabaseUnits.cfc = 25;
    write_file("hall.geo", kHallGeometry);
    ModelSize.zones = 1;
    ZoneNames.name[1] = "hall";
    ZoneNames.name_length[1] = 4;
    ZoneFileNames.geometry[1] = "hall.geo";
    ModelConfigFile.root = "m<1>";
  }

  static void use_database(int db, const std::string& name) {
    ModelDatabases.flag[db] = kDbAsGiven;
    ModelDatabases.name[db] = name;
  }

  // Runs the writer on world and page files opened as the driver opens
  // them, each to replace the file of its name when complete.
  int convert() {
    EXPECT_EQ(open_unit_replacing(ConverterUnits.output, tmp.file("w.wrl"), UnitOpen{}), 0);
    EXPECT_EQ(open_unit_replacing(ConverterUnits.html, tmp.file("p.html"), UnitOpen{}), 0);
    int status = 0;
    write_vrml_world(0, status);
    close_unit(ConverterUnits.output);
    close_unit(ConverterUnits.html);
    world = read_file(tmp.file("w.wrl"));
    page = read_file(tmp.file("p.html"));
    return status;
  }

  bool in_world(const std::string& text) const { return world.find(text) != std::string::npos; }

  std::string world;
  std::string page;
};

TEST_F(VrmlWriter, UnknownMaterialsDatabaseVersionRefusesTheExport) {
  use_database(kMaterialsDb, "no_such_materials.db");
  EXPECT_EQ(convert(), 1);
  EXPECT_EQ(world, "");
  EXPECT_EQ(page, "");
  EXPECT_NE(term.output().find("The materials arrays are incomplete so VRML"), std::string::npos);
  EXPECT_NE(term.output().find("export is not possible."), std::string::npos);
}

// Grey levels from the inside-face absorptivities of the first and last
// layers, transparency from the optical set, every value within 0 to 1.
TEST_F(VrmlWriter, MaterialsFromTheConstructionsDatabase) {
  convert();
  EXPECT_TRUE(
      world.starts_with("# VRML materials derived from Halvetra constructions...\n"
                        "Anchor {\n"
                        "parameter [ \"target = description\" ]\n"
                        "  children [ Shape {\n"
                        "    appearance DEF Solid_wall Appearance {\n"
                        "      material Material { diffuseColor  0.30 0.30 0.30"
                        " specularColor  0.30 0.30 0.30\n"
                        "        shininess 0.5  transparency  0.00 } \n"
                        "      } \n    } \n  ] \n} \n  \n"))
      << world.substr(0, 600);
  struct Glass {
    const char* name;
    const char* transparency;
  };
  // 0.999 would give 1.09; a set that is not in the database counts as none.
  for (const Glass& g : {Glass{"glz80", " 0.87"}, Glass{"glz999", " 1.00"}, Glass{"glz01", " 0.02"},
                         Glass{"lost_glz", " 0.02"}}) {
    EXPECT_TRUE(in_world(std::string("   appearance DEF Glass_") + g.name +
                         " Appearance {\n"
                         "     material Material { diffuseColor 1 1 1  ambientIntensity 1.0"
                         " specularColor 0 0 1  \n"
                         "        shininess 0.725 transparency " +
                         g.transparency + " } \n"))
        << g.name;
  }
  EXPECT_TRUE(in_world("    appearance DEF Solid_door_u1_5 Appearance {\n"));
}

TEST_F(VrmlWriter, ZoneSurfacesShareTheZoneCoordinates) {
  convert();
  EXPECT_TRUE(in_world(" \n# zone hall         starts here....\nAnchor {\n"));
  EXPECT_TRUE(
      in_world("  url [ \"m<1>.html#hall:1floor\" ]\n"
               "  children [\n"
               "    Shape {\n"
               "      appearance USE Solid_wall\n"
               "      geometry DEF a1floor IndexedFaceSet {\n"
               "        ccw TRUE\n"
               "        solid TRUE\n"
               "        convex FALSE\n"
               "        coord DEF COORD_hall Coordinate { point [\n"
               "   1.00000   3.00000  -2.00000,\n"
               "   4.00000   3.00000  -2.00000,\n"
               "   4.00000   3.00000  -6.00000,\n"
               "   1.00000   3.00000  -6.00000  ]\n"
               "        } \n"
               "        coordIndex [ \n"
               "    0,1,2,3,-1,\n"
               "    3,2,1,0,-1\n"
               "        ] \n"
               "        color Color {  color [  0.30 0.30 0.30, 0.10 0.10 0.10 ]  } \n"
               "        colorIndex [ 0, 1  ]\n"
               "        colorPerVertex FALSE \n"
               "      } \n    } \n  ] \n} \n  \n"))
      << world;
  // Later surfaces reuse the coordinates. Every surface, glass too, is
  // solid, so a viewer draws only the one of its two faces turned towards
  // it, and no face set claims to be convex.
  EXPECT_TRUE(
      in_world("     appearance USE Solid_wall\n"
               "      geometry DEF a<b&c IndexedFaceSet {\n"
               "        ccw TRUE\n"
               "        solid TRUE\n"
               "        convex FALSE\n"
               "        coord USE COORD_hall\n"));
  EXPECT_TRUE(
      in_world("     appearance USE Glass_glz80\n"
               "      geometry DEF pane IndexedFaceSet {\n"
               "        ccw TRUE\n"
               "        solid TRUE\n"
               "        convex FALSE\n"));
  EXPECT_TRUE(in_world("     appearance USE Solid_door_u1_5\n"));
  // A construction that is not in the database gets a plain grey face of
  // its own rather than a USE of an appearance that was never defined.
  EXPECT_TRUE(
      in_world("     appearance Appearance { material Material { diffuseColor "
               " 0.50 0.50 0.50 } }\n"
               "      geometry DEF odd IndexedFaceSet {\n"
               "        ccw TRUE\n"
               "        solid TRUE\n"
               "        convex FALSE\n"));
  EXPECT_TRUE(in_world("        color Color {  color [  0.50 0.50 0.50, 0.50 0.50 0.50 ]  } \n"));
  EXPECT_FLOAT_EQ(ZoneVolumes.total_area[1], 12.0f * 2 + 6.0f * 3);
}

TEST_F(VrmlWriter, PageHoldsOneEscapedTablePerSurface) {
  convert();
  EXPECT_TRUE(
      page.starts_with(" \n"
                       "<a name=\"hall:1floor\">About hall:1floor</a>\n"
                       "<PRE>\n"
                       " Sur| Area  |Azim|Elev| surface    |geometry| construction |environment\n"
                       "    | m^2   |deg |deg | name       |type|loc| name         |other side \n"
                       "  1   12.000   0.  90. 1floor       OPAQ FLOR wall          GROUND       \n"
                       "</PRE>\n"
                       " \n"))
      << page;
  EXPECT_NE(page.find("<a name=\"hall:a&lt;b&amp;c\">About hall:a&lt;b&amp;c</a>\n"),
            std::string::npos);
  EXPECT_NE(page.find(" a&lt;b&amp;c        OPAQ CEIL"), std::string::npos);
  EXPECT_EQ(page.find("a<b"), std::string::npos);
  // The world names the same anchor inside a VRML string.
  EXPECT_TRUE(in_world("  url [ \"m<1>.html#hall:a<b&c\" ]\n"));
}

// A browser reads the numbers as text: a co-ordinate or an area too wide
// for its field is written whole, after a blank.
TEST_F(VrmlWriter, FarAndLargeSurfacesAreWrittenWhole) {
  std::string hall = kHallGeometry;
  for (const auto& [near, far] :
       {std::pair<std::string, std::string>{"1.00000,2.00000", "12000.0,1200.0"},
        {"4.00000,2.00000", "12400.0,1200.0"},
        {"4.00000,6.00000", "12400.0,1500.0"},
        {"1.00000,6.00000", "12000.0,1500.0"}}) {
    hall.replace(hall.find(near), near.size(), far);
  }
  write_file("hall.geo", hall);
  convert();
  EXPECT_TRUE(
      in_world("        coord DEF COORD_hall Coordinate { point [\n"
               " 12000.00000   3.00000 -1200.00000,\n"
               " 12400.00000   3.00000 -1200.00000,\n"
               " 12400.00000   3.00000 -1500.00000,\n"
               " 12000.00000   3.00000 -1500.00000  ]\n"))
      << world;
  EXPECT_NE(
      page.find("\n  1 120000.000   0.  90. 1floor       OPAQ FLOR wall          GROUND       \n"),
      std::string::npos)
      << page;
}

TEST_F(VrmlWriter, ObstructionBlocksAsSixFaces) {
  convert();
  EXPECT_TRUE(in_world(" \n# zone hall        obstructions start here....\nAnchor {\n"));
  // The block of a transparent construction uses its glass appearance.
  EXPECT_TRUE(
      in_world("  url [ \"m<1>.html#9glass\" ]\n"
               "  children [\n"
               "    Shape {\n"
               "     appearance USE Glass_glz80\n"
               "      geometry DEF a9glass1 IndexedFaceSet {\n"
               "        ccw TRUE\n"
               "        solid FALSE\n"
               "        convex FALSE\n"
               "        coord DEF COORD_9glass Coordinate { point [\n"
               "   0.00000   0.00000   0.00000,\n"));
  EXPECT_TRUE(
      in_world("   0.00000   1.00000  -1.00000  ]\n        } \n"
               "        coordIndex [ 0,1,5,4,-1 ]\n"
               "      } \n    } \n  ] \n} \n  \n"));
  EXPECT_TRUE(
      in_world("      geometry DEF a9glass2 IndexedFaceSet {\n"
               "        ccw TRUE\n"
               "        solid TRUE\n"
               "        convex FALSE\n"
               "        coord USE COORD_9glass\n"
               "        coordIndex [ 1 2 6 5,-1 ]\n"));
  EXPECT_TRUE(
      in_world("     appearance Appearance { material Material { diffuseColor "
               " 0.50 0.50 0.50 } }\n"
               "      geometry DEF crate1 IndexedFaceSet {\n"));
  EXPECT_TRUE(in_world("      geometry DEF crate6 IndexedFaceSet {\n"));
  EXPECT_TRUE(world.ends_with("} \n  \n"));
}

// A world without one of its zones is no result: the export fails and
// neither the world nor the page is left behind.
TEST_F(VrmlWriter, UnreadableZoneFailsTheExport) {
  ZoneFileNames.geometry[1] = "missing.geo";
  HALV_EXPECT_STOP(convert(), kFailureStatus);
  EXPECT_NE(term.output().find("Geometry file missing.geo could not be opened.\n"
                               "morphel_error corrupt_zone_file\n"),
            std::string::npos)
      << term.output();
  EXPECT_FALSE(std::filesystem::exists(tmp.file("w.wrl")));
  EXPECT_FALSE(std::filesystem::exists(tmp.file("p.html")));
}

TEST(VrmlNames, QuotingEscapingAndNodeNames) {
  struct Case {
    const char* text;
    const char* html;
    const char* vrml_string;
    const char* node;
  };
  for (const Case& c : {
           Case{"plain", "plain", "\"plain\"", "plain"},
           Case{"1floor", "1floor", "\"1floor\"", "a1floor"},
           Case{"a<b>&'\"", "a&lt;b&gt;&amp;&#39;&quot;", "\"a<b>&'\\\"\"", "a<b>&__"},
           Case{"x\\y.z{w}", "x\\y.z{w}", "\"x\\\\y.z{w}\"", "x_y_z_w_"},
           Case{"-lead#,[]", "-lead#,[]", "\"-lead#,[]\"", "_lead____"},
       }) {
    EXPECT_EQ(html_escape(c.text), c.html) << c.text;
    EXPECT_EQ(vrml_string(c.text), c.vrml_string) << c.text;
    EXPECT_EQ(vrml_node_name(c.text), c.node) << c.text;
  }
  int flag = -1;
  VRMLDIGIT("9x", flag);
  EXPECT_EQ(flag, 1);
  VRMLDIGIT("x9", flag);
  EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace halv
