// Reports on one zone: summary, surface table, vertex table, shading and
// insolation directives.
#include <gtest/gtest.h>

#include <string>

#include "common/common_stores.h"
#include "common/fixed_text.h"
#include "model/model_description.h"
#include "edges_zones.h"
#include "geometry/geometry_reports.h"
#include "geometry/surface_geometry.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

// Each test starts from zone 1 as read from the fixture file, with the captured terminal text
// emptied, so a test that reads the output sees only what its own report calls wrote.
class ZoneReports : public HalvTest {
 protected:
  void SetUp() override {
    // A failed load ends the setup here. The clearing has to follow the load, since text left from
    // it would otherwise stand in front of the reports that are compared whole.
    ASSERT_NO_FATAL_FAILURE(test::load_fixture_zone("reports_office.geo", 1));
    term.clear_output();
  }
};

// The reports in the order the configuration reader runs them.
TEST_F(ZoneReports, DescribeTheFixtureZone) {
  // The zone number comes second in this call and first in the other three. The 6 is not the
  // surface count: the zone without surfaces further down is reported with the same 6.
  ZONESUMMARY(6, 1);
  ZSURFSUMMARY(1, 6, 0);
  ZVERTLIST(1, 6);
  ZSHADINSREP(1, 6);
  // The four reports are compared as one text, so their order, blank lines and column widths all
  // count.
  EXPECT_EQ(term.output(), test::read_file(test::fixture("geometry/reports_office.txt")));
}

TEST_F(ZoneReports, ShowTheOtherSideTextInTheLastColumn) {
  // A last argument of 1 changes the final column from the boundary tag, such as EXTERIOR, to the
  // text that describes the connection, such as "||< external".
  ZSURFSUMMARY(1, 6, 1);
  const std::string out = term.output();
  EXPECT_NE(out.find("\n  1  15.0    180.   0. south_wall   -        ext_wall                 "
                     "||< external\n"),
            std::string::npos)
      << out;
  // A ground connection also shows its profile number, here 1, where the tag form shows just
  // GROUND.
  EXPECT_NE(out.find("\n  6  25.0      0. -90. floor        -        floor_slab               "
                     "||< ground profile  1\n"),
            std::string::npos)
      << out;
}

TEST_F(ZoneReports, ShowGeometryColumnsForAnOlderFile) {
  // Version 1.0 selects the table with the geometry type and location columns; the newer layout
  // has one "use" column in their place.
  GeometryFileVersions.version[1] = 1.0f;
  ZSURFSUMMARY(1, 6, 0);
  ZSURFSUMMARY(1, 6, 1);
  // The text is read once after both calls, so each search runs over two tables. The EXTERIOR row
  // can only come from the first and the "||< external" row from the second.
  const std::string out = term.output();
  EXPECT_NE(out.find("\n Sur| Area  |Azim|Elev| Surface    | Geometry | Construction          "
                     "|Environment\n    | m^2   |deg |deg | name       |type |loca| name      "
                     "            |other side\n"),
            std::string::npos)
      << out;
  // The construction takes at least 19 columns.
  EXPECT_NE(out.find("\n  1  15.0    180.   0. south_wall   OPAQUE VERT ext_wall             "
                     "EXTERIOR\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n  5  25.0      0.  90. ceiling      OPAQUE CEIL flat_roof           "
                     "||< external\n"),
            std::string::npos)
      << out;
}

TEST_F(ZoneReports, ComposeTheDocumentForm) {
  // With the flag at 1 the same reports come out in a form for documents: exponents closed as
  // m^3^, wider columns with a dashed rule under the heading, and directive lines without the
  // leading blank.
  ReportTraceFlag.flag = 1;
  ZONESUMMARY(6, 1);
  ZSURFSUMMARY(1, 6, 0);
  ZSHADINSREP(1, 6);
  // The leading blanks and the two blanks at some line ends are part of the expected text, so an
  // editor that trims or realigns these strings breaks the test.
  EXPECT_EQ(term.output(),
            " \n"
            "Zone office ( 1) is composed of 6 surfaces and 8 vertices.\n"
            "It encloses a volume of 75.0 m^3^ of space, with a total surface\n"
            "area of 110. m^2^ & approx floor area of 25.0 m^2^.\n"
            "office on the ground floor.  \n"
            " \n"
            ": A summary of the surfaces in office( 1)\n"
            " \n"
            "ID   Area (m^2^)  Azimuth   Elevation  Name          Use primary  "
            "Construction name          Environment other side\n"
            "---  -----------  --------  ---------  ------------  -----------  "
            "-------------------------  ------------------------\n"
            "  1  15.0         180.         0.      south_wall    -           "
            "ext_wall                   EXTERIOR\n"
            "  2  15.0          90.         0.      east_wall     -           "
            "ext_wall                   EXTERIOR\n"
            "  3  15.0           0.         0.      north_wall    -           "
            "ext_wall                   EXTERIOR\n"
            "  4  15.0         270.         0.      west_wall     -           "
            "ext_wall                   EXTERIOR\n"
            "  5  25.0           0.        90.      ceiling       -           "
            "flat_roof                  EXTERIOR\n"
            "  6  25.0           0.       -90.      floor         -           "
            "floor_slab                 GROUND\n"
            " \n"
            " \n"
            "All surfaces will receive diffuse insolation (if shading not calculated).  \n"
            "Surfaces (all applicable) for shading analysis\n"
            "south_wall east_wall north_wall west_wall  \n"
            "No insolation analysis requested.\n");
}

TEST_F(ZoneReports, NameTheFloorAreaByItsSource) {
  struct Case {
    int source;
    const char* line;
  };
  // The total is the same in each case: four walls of 15 and two faces of 25 give 4 x 15 + 2 x 25
  // = 110. The source chooses only the words for the floor area, and source 3 leaves the floor
  // area out.
  const Case cases[] = {
      {0, " area of 110.m^2 & approx floor area of 25.0m^2\n"},
      {1, " area of 110.m^2 & user edited floor area of 25.0m^2\n"},
      {2, " area of 110.m^2 & user list floor area of 25.0m^2\n"},
      {3, " area of 110.m^2\n"},
  };
  for (const Case& c : cases) {
    term.clear_output();
    // Only the source changes between passes. The area itself stays at the 25.0 that the fixture
    // gave, so a difference in the text comes from the source alone.
    ZoneBaseAreas.source[1] = c.source;
    ZONESUMMARY(6, 1);
    EXPECT_NE(term.output().find(c.line), std::string::npos) << c.source << term.output();
  }
}

TEST_F(ZoneReports, ReportEachInsolationDefault) {
  // A count of 0 gives the "No shading analysis requested." line that ends every case below. The
  // matching insolation line needs no setting, as the fixture already asks for none.
  ShadingDirectives.shading_count[1] = 0;
  struct Case {
    int index, item1, item2, item3;
    const char* line;  // the line after the opening blank line
  };
  // Index 1 names one surface and index 2 names two, while index 3 is the diffuse default. With
  // index 2 a third item of 1 drops the line altogether, hence the empty text. Names are padded to
  // 12 columns, so "floor" is followed by 8 blanks before the "&".
  const Case cases[] = {
      {1, 3, 0, 0,
       " Solar insolation focused on surface north_wall   (if shading not calculated).\n"},
      {2, 6, 5, 0,
       " Solar insolation focused on floor        & ceiling      (if shading not calculated).\n"},
      {2, 6, 5, 1, ""},
      {3, 0, 0, 0, " All surfaces will receive diffuse insolation (if shading not calculated).\n"},
      // An item that names no surface shows a blank name.
      {1, 0, 0, 0,
       " Solar insolation focused on surface              (if shading not calculated).\n"},
  };
  for (const Case& c : cases) {
    term.clear_output();
    ZoneInsolationDefaults.default_index[1] = c.index;
    ZoneInsolationDefaults.items(1, 1) = c.item1;
    ZoneInsolationDefaults.items(1, 2) = c.item2;
    ZoneInsolationDefaults.items(1, 3) = c.item3;
    ZSHADINSREP(1, 6);
    // The whole output is compared, so the case with an empty line proves that nothing is printed
    // between the opening blank line and the shading line.
    EXPECT_EQ(term.output(), " \n" + std::string(c.line) + " No shading analysis requested.\n" +
                                 " No insolation analysis requested.\n")
        << c.index << " " << c.item3;
  }
}

TEST_F(ZoneReports, ShowUserListsAndTheHourlyDistribution) {
  // Mode 0 words both headings as "(user list)". The fixture's shading mode gives "(all
  // applicable)" instead, as the document form above shows.
  ShadingDirectives.shading_mode[1] = 0;
  ShadingDirectives.insolation_mode[1] = 0;
  // The count tells how many entries of the list are used. Entries 1 and 5 are surface indices and
  // come out as the names south_wall and ceiling.
  ShadingDirectives.insolation_count[1] = 2;
  ShadingDirectives.insolation_list(1, 1) = 1;
  ShadingDirectives.insolation_list(1, 2) = 5;
  ZSHADINSREP(1, 6);
  EXPECT_EQ(term.output(),
            " \n"
            " All surfaces will receive diffuse insolation (if shading not calculated).\n"
            " Surfaces (user list) for shading analysis:\n"
            "south_wall east_wall north_wall west_wall\n"
            " Insolation sources (user list):\n"
            "south_wall ceiling\n");

  // With an hourly distribution and empty lists only the hourly line shows.
  term.clear_output();
  // The flag also silences the default insolation line and both "No ... requested" lines, so the
  // opening blank line and the hourly line are all that remains.
  ZoneFileFlags.flags(1, kZoneFlagShading) = 1;
  ShadingDirectives.shading_count[1] = 0;
  ShadingDirectives.insolation_count[1] = 0;
  ZSHADINSREP(1, 6);
  EXPECT_EQ(term.output(), " \n An hourly solar radiation distribution is used for this zone.\n");
}

// Zone 2 is built by hand in the stores instead of being read from a file, to reach states the
// fixture zone lacks: no surfaces, a vertex shared by many surfaces, and a surface with a very
// long vertex list.
TEST(ZoneReportEdges, ShowEmptyZonesSharedVerticesAndLongVertexLists) {
  test::TerminalSession term;
  ZoneNames.name[2] = "hall";
  // The length is kept beside the name and has to match it: "hall" has 4 characters.
  ZoneNames.name_length[2] = 4;
  GeometryFileVersions.version[2] = 1.1f;
  // With one vertex and no surface, the surface tables stop after their headings, and the vertex
  // row ends after its coordinates because no surface uses it.
  ZoneGeometryCounts.vertices[2] = 1;
  CurrentZoneGeometry.vertex_count = 1;
  ZSURFSUMMARY(2, 6, 0);
  ZVERTLIST(2, 6);
  EXPECT_EQ(term.output(),
            " \n"
            " A summary of the surfaces in hall( 2) follows:\n"
            " \n"
            " Sur| Area  |Azim|Elev|     Surface         | Construction            |Environment\n"
            "    | m^2   |deg |deg | name       |use     | name                    |other side\n"
            " \n"
            " \n"
            " The zone is defined by the following general polygon vertices:\n"
            " Vertex|X-coord.| Y-coord.| Z-coord.|Associated surfaces     |\n"
            "    1    0.0000    0.0000    0.0000\n"
            " \n"
            " Each surface (polygon) is composed of vertices as follows:\n"
            " Surface|No.of   | vertex list (anticlockwise viewed from ext)\n"
            "        |Vertices|\n");

  // Vertex 1 on four surfaces shows their names, on five their indices; a
  // surface of 30 vertices is wrapped at 100 columns.
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  g.vertex_count = 30;
  ZoneGeometryCounts.vertices[2] = 2;
  for (int s = 1; s <= 5; ++s) {
    SurfaceAttributes.name(2, s) = "s" + std::to_string(s);
    g.vertices_per_surface[s] = 3;
    g.vertex_list(s, 1) = 1;
    g.vertex_list(s, 2) = s == 5 ? 3 : 2;
    g.vertex_list(s, 3) = 3;
  }
  // Counting four of the five surfaces keeps vertex 1 at four users, the number still shown by
  // name. The fifth is counted further down, which changes the row to indices.
  ZoneGeometryCounts.surfaces[2] = 4;
  term.clear_output();
  ZVERTLIST(2, 6);
  EXPECT_NE(term.output().find("\n    1    0.0000    0.0000    0.0000  s1           s2           "
                               "s3           s4\n    2    0.0000"),
            std::string::npos)
      << term.output();

  ZoneGeometryCounts.surfaces[2] = 5;
  SurfaceAttributes.name(2, 5) = "ring";
  g.vertices_per_surface[5] = 30;
  // The list starts at 1, so the long surface also uses vertex 1 and becomes its fifth user.
  for (int p = 1; p <= 30; ++p) g.vertex_list(5, p) = p;
  term.clear_output();
  ZVERTLIST(2, 6);
  EXPECT_NE(term.output().find("\n    1    0.0000    0.0000    0.0000    1,   2,   3,   4,   5,\n"),
            std::string::npos)
      << term.output();
  // The row, split at one of its blanks into lines shorter than 100 columns.
  std::string row = "ring           30 ";
  // Each vertex takes a comma and three columns, so 30 of them and the closing comma need 30 x 4 +
  // 1 = 121 characters. The row cannot fit below 100 columns and has to be split.
  for (int p = 1; p <= 30; ++p) row += "," + std::string(p < 10 ? "  " : " ") + std::to_string(p);
  row += ",";
  const std::string out = term.output();
  // The newline in front ties the match to a line that starts with the surface name.
  const std::size_t start = out.find("\nring ");
  ASSERT_NE(start, std::string::npos) << out;
  const std::size_t end1 = out.find('\n', start + 1);
  const std::size_t end2 = out.find('\n', end1 + 1);
  const std::string line1 = out.substr(start + 1, end1 - start - 1);
  const std::string line2 = out.substr(end1 + 1, end2 - end1 - 1);
  EXPECT_LT(line1.size(), 100u);
  EXPECT_LT(line2.size(), 100u);
  // The split uses up exactly one blank, so joining the two lines with one blank has to give the
  // unbroken row again.
  EXPECT_EQ(line1 + " " + line2, row);
  // Nothing may follow the second line: the row ends the report and takes two lines, not three.
  EXPECT_EQ(out.substr(end2 + 1), "");
}

}  // namespace
}  // namespace halv
