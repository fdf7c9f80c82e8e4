/*
 * Checks the text that the construction reports print, mostly line by line. The constructor of the
 * test class fills the materials and construction stores with small known values, a test may then
 * change single entries, and report() runs MLCDETAILS and leaves its output in the captured
 * terminal. The level selects how much is printed: 0 to 2 give layer tables of growing width, 3
 * gives the admittances in place of a table, and -1 gives just the version warnings. The expected
 * numbers can be worked out by hand from the stores, so changing a stored value means
 * recalculating them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/common_stores.h"
#include "constructions/cfc_db.h"
#include "constructions/property_reports.h"
#include "model/construction_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "test_property_reports_stores.h"

namespace halv {
namespace {

using test::kAirOnly;
using test::kDoubleGlazing;
using test::kExtWall;
using test::kNoLayers;
using test::kSingleBrick;
using test::kUnresolved;

// The newline that ends the text adds no empty last line, and an empty text gives an empty list,
// so the sizes checked below count printed lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares whole lines, so leading blanks and column positions matter as much as the numbers.
bool has_line(const std::string& text, const std::string& line) {
  for (const std::string& l : lines_of(text)) {
    if (l == line) return true;
  }
  return false;
}

class PropertyReportTest : public test::HalvTest {
 protected:
  PropertyReportTest() {
    test::set_report_materials();
    test::set_report_constructions();
  }
  // Clearing the terminal first means that each check sees the output of one report, even when a
  // test runs several.
  int report(int level, int k) {
    term.clear_output();
    int ier = -99;
    MLCDETAILS(level, 6, k, ier);
    return ier;
  }
};

const std::string kUValueLead = " ISO 6946 U values (horiz/upward/downward heat flow)=";

// The layer resistances add up to 2 * 0.1/0.77 + 0.17 + 0.05/0.04 = 1.680 m2K/W. The four U values
// add surface resistances of 0.17, 0.14, 0.21 and 0.26 to that sum: 1/1.850 = 0.541, 1/1.820 =
// 0.550, 1/1.890 = 0.529 and 1/1.940 = 0.516. The weight is 170 + 0.06 + 0.6 + 170 = 340.66, where
// the gap's 0.06 shows as 0.1 in its row.
TEST_F(PropertyReportTest, FullReportOfACavityWall) {
  // The tag and the three texts give the category, menu and documentation lines, which the
  // untagged construction in the admittance test does not print.
  MlcDbHeader.tagged = 1;
  MlcDbTexts.category[kExtWall] = "walls";
  MlcDbTexts.menu[kExtWall] = "external wall";
  MlcDbTexts.documentation[kExtWall] = "brick cavity wall";
  ASSERT_EQ(report(2, kExtWall), 0);
  const std::vector<std::string> expected = {
      " ",
      " Details of opaque construction: ext_wall and overall thickness  0.300",
      " In category walls also shown in menus as: external wall",
      "brick cavity wall",
      " ",
      " Layer|Thick |Conduc-|Density|Specif|IR  |Solar|Diffu| R    | Kg |Description",
      "      |(mm)  |tivity |       |heat  |emis|abs  |resis|m^2K/W| m^2|",
      " Ext   100.0     0.770  1700.  1000. 0.90 0.70     12.  0.13 170.0 brick : common brick",
      "    2   50.0     0.000     0.     0. 0.99 0.99      1.  0.17   0.1 air  0.17 0.17 0.17",
      "    3   50.0     0.040    12.   840. 0.90 0.30      1.  1.25   0.6 insulation : mineral "
      "wool",
      " Int   100.0     0.770  1700.  1000. 0.90 0.70     12.  0.13 170.0 brick : common brick",
      kUValueLead + "  0.541  0.550  0.529 (partition)  0.516",
      " Weight per m^2 of this construction 340.66",
  };
  EXPECT_EQ(lines_of(term.output()), expected);
}

TEST_F(PropertyReportTest, ShortAndMediumTablesLabelTheFaces) {
  ASSERT_EQ(report(0, kExtWall), 0);
  const std::vector<std::string> out = lines_of(term.output());
  // Three lines come before the table, then two of headings, four layers and the U values. The
  // size is asserted because the fixed indices below would otherwise read past the end.
  ASSERT_EQ(out.size(), 10u);
  EXPECT_EQ(out[3], " Layer|Thick | Description");
  EXPECT_EQ(out[5], "Ext      100.0  brick : common brick");
  EXPECT_EQ(out[8], "Int      100.0  brick : common brick");
  EXPECT_EQ(out[9], kUValueLead + "  0.541  0.550  0.529 (partition)  0.516");

  ASSERT_EQ(report(1, kExtWall), 0);
  EXPECT_TRUE(has_line(
      term.output(), " Ext   100.0     0.770  1700.  1000. 0.90 0.70    12. brick : common brick"));
  // The weight line belongs to the fuller levels and must not appear at level 1.
  EXPECT_FALSE(has_line(term.output(), " Weight per m^2 of this construction 340.66"));

  // A single layer keeps its number at every level.
  ASSERT_EQ(report(0, kSingleBrick), 0);
  EXPECT_TRUE(has_line(term.output(), "    1    200.0  brick : common brick"));
  EXPECT_TRUE(has_line(term.output(), kUValueLead + "  2.327  2.502  2.129 (partition)  1.924"));
  ASSERT_EQ(report(2, kSingleBrick), 0);
  EXPECT_TRUE(has_line(
      term.output(),
      "    1  200.0     0.770  1700.  1000. 0.90 0.70     12.  0.26 340.0 brick : common brick"));
}

TEST_F(PropertyReportTest, AirGapsAndUnresolvedMaterials) {
  ASSERT_EQ(report(2, kAirOnly), 0);
  // The two gaps give 2 * 0.15 = 0.30 m2K/W, so the horizontal value is 1/(0.30 + 0.17) = 2.128.
  EXPECT_TRUE(has_line(term.output(), kUValueLead + "  2.128  2.273  1.961 (partition)  1.786"));
  EXPECT_TRUE(has_line(term.output(), " Weight per m^2 of this construction   0.05"));

  // A material that could not be resolved counts as 1 m2K/W and weighs nothing.
  ASSERT_EQ(report(2, kUnresolved), 0);
  EXPECT_TRUE(has_line(
      term.output(),
      " Ext   100.0     0.000     0.     0. 0.00 0.00      0.  1.00   0.0 unknown : unknown"));
  // The unresolved layer's 1.0 and the brick's 0.1/0.77 = 0.130 make 1.130, and 1/(1.130 + 0.17) =
  // 0.769. The 170 kg below come from the brick alone.
  EXPECT_TRUE(has_line(term.output(), kUValueLead + "  0.769  0.787  0.746 (partition)  0.719"));
  EXPECT_TRUE(has_line(term.output(), " Weight per m^2 of this construction 170.00"));
}

TEST_F(PropertyReportTest, AdmittanceLevelHasNoLayerTable) {
  // The two U values differ on purpose. The ISO line uses surface resistances of 0.17 in total,
  // while the admittance line uses 0.12 + 0.06 = 0.18: 1/(0.260 + 0.18) = 2.27 against 2.327.
  ASSERT_EQ(report(3, kSingleBrick), 0);
  const std::vector<std::string> expected = {
      " ",
      " Details of opaque construction: single and overall thickness  0.200",
      kUValueLead + "  2.327  2.502  2.129 (partition)  1.924",
      " Weight per m^2 of this construction 340.00",
      "  Admittance calculations using Rsi   0.12 Rso   0.06 & Uvalue=  2.27",
      " External surface admittance Y=  4.88  w=  1.43 decrement factor f=  0.49  phi=  6.56 "
      "surface factor "
      "f=  0.50  phi=  1.67",
      " Partition admittance Y=  5.51  w=  2.10 surface factor f=  0.56  phi=  2.56",
  };
  EXPECT_EQ(lines_of(term.output()), expected);

  term.clear_output();
  // Called directly, the calculation prints its own three lines without the heading and weight
  // that MLCDETAILS puts around them.
  MLCADMIT(6, kExtWall, 0.12f, 0.06f);
  EXPECT_EQ(lines_of(term.output()),
            (std::vector<std::string>{
                "  Admittance calculations using Rsi   0.12 Rso   0.06 & Uvalue=  0.54",
                " External surface admittance Y=  5.33  w=  1.84 decrement factor f=  0.30  phi=  "
                "9.18 surface "
                "factor f=  0.53  phi=  2.29",
                " Partition admittance Y=  5.48  w=  1.87 surface factor f=  0.52  phi=  2.43"}));
}

TEST_F(PropertyReportTest, AdmittanceWithoutLayersUsesTheSurfaceResistances) {
  // A layer of no thickness adds nothing (and never divides zero by zero).
  test::set_construction(7, "foil", "OPAQ", "OPAQUE", {{1, 0.0f}});
  // Both constructions have no resistance of their own, which leaves U = 1/(0.12 + 0.06) = 5.56.
  // With no mass to delay the heat flow, the admittance equals U, the decrement factor is 1 and
  // the phases are zero. The surface factor is 1 - 0.12 * 5.56 = 0.33, and 1 for the partition,
  // whose admittance is zero.
  for (int k : {kNoLayers, 7}) {
    term.clear_output();
    MLCADMIT(6, k, 0.12f, 0.06f);
    EXPECT_EQ(lines_of(term.output()),
              (std::vector<std::string>{
                  "  Admittance calculations using Rsi   0.12 Rso   0.06 & Uvalue=  5.56",
                  " External surface admittance Y=  5.56  w=  0.00 decrement factor f=  1.00  phi= "
                  " 0.00 surface "
                  "factor f=  0.33  phi=  0.00",
                  // A zero partition admittance has no phase (never 0/0).
                  " Partition admittance Y=  0.00  w=  0.00 surface factor f=  1.00  phi=  0.00"}))
        << k;
  }
}

TEST_F(PropertyReportTest, ComplexMatrixProductKeepsColumnOrder) {
  using C = std::complex<float>;
  // a = [[1, 2], [3, 4]], b = [[0, j], [1, 0]], held column by column.
  const ComplexMatrix2 a{C(1), C(3), C(2), C(4)};
  const ComplexMatrix2 b{C(0), C(1), C(0, 1), C(0)};
  ComplexMatrix2 p;
  CMPLXMAT2(a, b, p);
  // The first column is 1*0 + 2*1 = 2 and 3*0 + 4*1 = 4, the second is 1*j and 3*j. Stored row by
  // row, the same product would read 2, j, 4, 3j.
  EXPECT_EQ(p, (ComplexMatrix2{C(2), C(4), C(0, 1), C(0, 3)}));
  CMPLXMAT2(a, b, const_cast<ComplexMatrix2&>(a));  // the result may be a factor
  EXPECT_EQ(a, (ComplexMatrix2{C(2), C(4), C(0, 1), C(0, 3)}));
}

TEST_F(PropertyReportTest, UnknownDatabaseVersionsWarnAndStopTheAdmittance) {
  // Refilling the materials with version 1.0 and setting the CFC version to 0 makes both databases
  // count as incomplete. The report still returns status 0: only the admittance part is left out,
  // while the weight is printed as usual.
  test::set_report_materials(1.0f);
  CFC_Module.cfcdbversion = 0.0f;
  ASSERT_EQ(report(-1, kExtWall), 0);
  EXPECT_EQ(lines_of(term.output()),
            (std::vector<std::string>{"Materials data may be incomplete.",
                                      "CFClayers data may be incomplete."}));
  ASSERT_EQ(report(3, kSingleBrick), 0);
  EXPECT_NE(term.output().find("The materials arrays are incomplete so admit-"), std::string::npos);
  EXPECT_EQ(term.output().find("Admittance calculations"), std::string::npos);
  EXPECT_TRUE(has_line(term.output(), " Weight per m^2 of this construction 340.00"));
}

TEST_F(PropertyReportTest, ConstructionOutsideTheDatabaseIsRefused) {
  // The stores hold constructions 1 to 6, so 0 and 7 lie just outside either end and 301 lies far
  // beyond.
  for (int k : {0, 7, 301}) {
    EXPECT_EQ(report(2, k), 1) << k;
    EXPECT_EQ(term.output().find("Details"), std::string::npos);
  }
}

TEST_F(PropertyReportTest, TransparentConstructionsAndTheirOpticalSet) {
  ASSERT_EQ(report(1, kDoubleGlazing), 0);  // "UNKNOWN" optics: no scan
  EXPECT_EQ(
      lines_of(term.output())[1],
      " Details of transparent construction: dbl_glz with UNKNOWN optics and thickness  0.024");
  EXPECT_TRUE(has_line(
      term.output(), "    2   12.0     0.000     0.     0. 0.99 0.99     1. air  0.17 0.15 0.16"));

  ModelDatabases.name[kOpticsDb] =
      std::string(HALV_FIXTURES) + "/../../install/databases/optics.db";
  ModelDatabases.flag[kOpticsDb] = kDbAsGiven;
  MlcDbTexts.optics[kDoubleGlazing] = "DC_6_12_6";
  ASSERT_EQ(report(0, kDoubleGlazing), 0);  // level 0 never scans
  const std::size_t short_report = term.output().size();
  ASSERT_EQ(report(1, kDoubleGlazing), 0);
  // The wider level 1 table adds about 38 characters to each of its five rows, some 190 in all, so
  // growth of more than 400 shows that the optical set was listed as well.
  EXPECT_GT(term.output().size(), short_report + 400);
  MlcDbTexts.optics[kDoubleGlazing] = "NO_SUCH_SET";
  EXPECT_EQ(report(1, kDoubleGlazing), 2);  // the scan's status
}

TEST_F(PropertyReportTest, ComplexFenestrationLayerTable) {
  CFC_Module.ncfcitems = 2;
  CFC_Module.ncfccat = 1;
  // CFCALLOC takes no sizes, so the item and category counts have to be set before it, and the
  // item arrays are written after it.
  CFCALLOC();
  CFC_Module.cfcname[1] = "gap_air";
  CFC_Module.cfcdoc[1] = "air gap";
  CFC_Module.cfcshdtp[1] = kCfcGasGap;
  CFC_Module.cfcname[2] = "clear_6";
  CFC_Module.cfcdoc[2] = "clear glass";
  CFC_Module.cfcshdtp[2] = kCfcGlazing;
  CFC_Module.cfcdbcon[2] = 1.0f;
  CFC_Module.cfcdbden[2] = 2500.0f;
  CFC_Module.cfcdbsht[2] = 840.0f;
  // The material positions stay 0 because the layers of a CFC2 construction are looked up through
  // mlccfcindex. The thicknesses still come from here.
  test::set_construction(7, "cfc_win", "CFC2", "N/A", {{0, 0.006f}, {0, 0.012f}, {0, 0.01f}});
  CFC_Module.mlccfcindex(7, 1) = 2;
  CFC_Module.mlccfcindex(7, 2) = 1;
  CFC_Module.mlccfcindex(7, 3) = 3;  // beyond the CFC layers database

  ASSERT_EQ(report(2, 7), 0);
  const std::vector<std::string> out = lines_of(term.output());
  // The eight lines are the heading, the column titles and three layers; U values and weight are
  // not printed for this type.
  ASSERT_EQ(out.size(), 8u) << term.output();
  EXPECT_EQ(out[1], " Details of complex fenestration construction: cfc_win");
  EXPECT_EQ(out[3], " Layer|CFC |Thick |Conduc-|Density|Specif|Layer tp| Description");
  EXPECT_EQ(out[5], " Ext     2    6.0     1.000  2500.   840. Glazing  clear_6 : clear glass");
  EXPECT_EQ(out[6], "    2    1   12.0     0.000     0.     0. Gap      gap_air : air gap");
  // Item 1 was given no conductivity, density or specific heat, so its row shows zeros.
  EXPECT_EQ(out[7], " Int     3   10.0     0.000     0.     0. unknown  unknown : unknown");

  ASSERT_EQ(report(1, 7), 0);
  // At level 1 the outer layer keeps its number instead of the label Ext: layer 1, CFC item 2, 6.0
  // mm.
  EXPECT_TRUE(has_line(term.output(), "    1    2     6.0 clear_6 : clear glass"));
  ASSERT_EQ(report(0, 7), 0);
  EXPECT_EQ(lines_of(term.output()).size(), 2u);  // the heading alone
}

TEST_F(PropertyReportTest, DocumentLayout) {
  // This flag switches the report to its document layout, with a ### heading and text lines that
  // start without the leading blank.
  ReportTraceFlag.flag = 1;
  ASSERT_EQ(report(2, kSingleBrick), 0);
  const std::vector<std::string> out = lines_of(term.output());
  ASSERT_GE(out.size(), 10u);
  EXPECT_EQ(out[1], "### single");
  EXPECT_EQ(out[2], "Details of opaque construction: single with an overall thickness of  0.200m.");
  // Only the start of the table lines is compared, so the remaining columns are not pinned down
  // here.
  EXPECT_EQ(out[4].substr(0, 21), "Layer  Thickness (mm)");
  EXPECT_EQ(out[6].substr(0, 24), "    1  200.0            ");
  EXPECT_EQ(out[7], " ");
  EXPECT_EQ(out[8],
            "ISO 6946 U values (horiz/upward/downward heat flow)=  2.327  2.502  2.129 (partition) "
            " 1.924");
  EXPECT_EQ(out[9], "Weight per m^2 of this construction 340.00");
}

}  // namespace
}  // namespace halv
