/*
 * Compares the text that CONINF prints for the office zone, and the layer notes that CONWRT
 * writes, with fixed expected output. The fixture sets up the zone and a small database in memory
 * and reads the zone's constructions file with ECONST, so the printed values join data from both
 * sources. The ceiling has no construction in that database, which gives the tests their unmatched
 * case.
 */
#include <gtest/gtest.h>

#include <string>

#include "constructions/construction_report.h"
#include "constructions/zone_constructions.h"
#include "halv_test.h"
#include "test_zone_constructions_fixture.h"

namespace halv {
namespace test {
// Defined in test_construction_report_databases.cpp and declared here without a header, so a
// changed signature must be changed in both places.
void set_up_report_databases();
void set_database_versions(float materials, float cfc);
}  // namespace test

namespace {

using test::kOffice;

class ConstructionReportTest : public test::HalvTest {
 protected:
  // The zone and databases are in place before ECONST reads the file. The check is an EXPECT
  // because the ASSERT macros return from the function, which a constructor does not allow.
  // Clearing the terminal leaves only the report's own text for the tests.
  ConstructionReportTest() {
    test::set_up_office_zone();
    test::set_up_report_databases();
    int ier = -1;
    ECONST(test::fixture("constructions/zone_office.con"), 21, kOffice, 0, 6, ier);
    EXPECT_EQ(ier, 0) << term.output();
    term.clear_output();
  }
};

const char* const kHeadings =
    " \n"
    "Surface|Mat|Thick  |Conduc-|Density |Specif|IR  |Solr| Description\n"
    "layer  |db | (mm)  |tivity |        |heat  |emis|abs |\n";
const char* const kRule = "______________________________________________________\n";

TEST_F(ConstructionReportTest, ZoneReportShowsLayersAndUValues) {
  CONINF(kOffice, 0, 6);
  // Window and skylight share dbl_glz, so their layer text is the same. The horizontal U value is
  // 1 / (0.006/0.76 + 0.17 + 0.006/0.76 + 0.17) = 2.811, where the second 0.17 is the two surface
  // resistances.
  const std::string glazing_layers =
      "     1    5    6.0    0.760  2710.0   837.0 0.83 0.05  plate glass\n"
      "     2    0   12.0    0.000     0.0     0.0            air gap (R= 0.170)\n"
      "     3    5    6.0    0.760  2710.0   837.0 0.83 0.05  plate glass\n"
      " ISO 6946 U values (hor/up/dn heat flow) for dbl_glz is  2.811  3.069  2.527 (partn)  "
      "2.243\n"
      "Optical properties could not be scanned.\n";
  // The second column is the reference written in the database, while the name comes from the
  // position: brick shows 2 but is the first material. The ceiling's U values are those of the
  // surface resistances alone, 1 / 0.17 = 5.882 for horizontal flow.
  const std::string expected =
      std::string(" \n Zone construction details for office ( 1)\n") + kHeadings +
      "Warning: no matching MLC defined!\n"
      "north_wall is composed of ext_wall and is opaque:\n"
      "     1    2  100.0    0.770  1700.0   800.0 0.90 0.70  brick\n"
      "     2    0   50.0    0.000     0.0     0.0            air gap (R= 0.170)\n"
      "     3    3  100.0    0.500  1400.0  1000.0 0.90 0.60  block\n"
      " ISO 6946 U values (hor/up/dn heat flow) for ext_wall is  1.493  1.563  1.409 (partn)  "
      "1.316\n" +
      kRule +
      "floor is composed of slab and is opaque:\n"
      "     1    4  200.0    1.000  2000.0  1000.0 0.90 0.50  heavy concrete\n"
      " ISO 6946 U values (hor/up/dn heat flow) for slab is  2.703  2.941  2.439 (partn)  2.174\n" +
      kRule + "window is composed of dbl_glz & optics DCF7671_06nb\n" + glazing_layers + kRule +
      "skylight is composed of dbl_glz & optics DCF7671_06nb\n" + glazing_layers + kRule +
      "ceiling is composed of ceiling and has unknown optical properties:\n"
      "     1   -    13.0    0.160   950.0   840.0 0.90 0.30  user defined\n"
      " ISO 6946 U values (hor/up/dn heat flow) for ceiling is  5.882  7.143  4.762 (partn)  "
      "3.846\n" +
      kRule;
  EXPECT_EQ(term.output(), expected);
}

TEST_F(ConstructionReportTest, OneSurfaceSkipsTheZoneHeading) {
  // A surface number of 0 asks for the whole zone; 2 picks the floor, and the zone line and the
  // warning about unmatched constructions are then left out.
  CONINF(kOffice, 2, 6);
  EXPECT_EQ(term.output(),
            std::string(kHeadings) +
                "floor is composed of slab and is opaque:\n"
                "     1    4  200.0    1.000  2000.0  1000.0 0.90 0.50  heavy concrete\n"
                " ISO 6946 U values (hor/up/dn heat flow) for slab is  2.703  2.941  2.439 (partn)"
                "  2.174\n" +
                kRule);
}

TEST_F(ConstructionReportTest, WriterNamesTheLayerMaterials) {
  std::string file = tmp.file("office.con");
  int ier = -1;
  CONWRT(file, 21, kOffice, 0, ier);
  ASSERT_EQ(ier, 0);
  const std::string text = test::read_file(file);
  // The numbers are surface and layer. The gap's note carries the layer alone, and the fifth
  // surface, the ceiling, is written as unknown rather than failing.
  EXPECT_NE(text.find("  #   1   1 brick\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  #       2 AIR\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  #   5   1 unknown\n"), std::string::npos) << text;  // not in the database
}

TEST_F(ConstructionReportTest, ReportNeedsBothDatabasesInAKnownVersion) {
  struct Case {
    float materials, cfc;
    const char* message;
  };
  // Each case spoils one version and keeps the other good, so each message is tied to its own
  // database.
  for (const Case& c : {Case{1.0f, 1.1f, "CONINF: The materials arrays are incomplete so"},
                        Case{1.1f, 0.0f, "CONINF: The CFC layer arrays are incomplete so"}}) {
    term.clear_output();
    test::set_database_versions(c.materials, c.cfc);
    CONINF(kOffice, 0, 6);
    EXPECT_NE(term.output().find(c.message), std::string::npos) << term.output();
    // The refusal must come before any surface is printed, not after part of the report.
    EXPECT_EQ(term.output().find("is composed of"), std::string::npos);
  }
}

}  // namespace
}  // namespace halv
