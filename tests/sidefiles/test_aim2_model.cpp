/*
 * Feeds AIM-2 input files to AIM2_readin, runs the calculations and compares the printed report.
 * Reading fills Aim2InputData and the two zone arrays; the calculation steps work from these and
 * the model's zones, and store results in Aim2Results and back in Aim2InputData. The order
 * matters: the flow coefficient needs the infiltration volume, which comes from the zone list in
 * AIM2_presim, while the test of single steps sets it by hand.
 */
#include <string>

#include "common/run_stores.h"
#include "common/units.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "sidefiles/aim2.h"

namespace halv {
namespace {

class Aim2Model : public test::HalvTest {
 protected:
  // Zones 1 and 2 together hold 300 m3; the checks after a reading that applies infiltration to
  // both count on this sum.
  Aim2Model() {
    ModelSize.zones = 3;
    ZoneNames.name[1] = "office";
    ZoneNames.name[2] = "hall";
    ZoneNames.name[3] = "store";
    ZoneVolumes.volume[1] = 200.0f;
    ZoneVolumes.volume[2] = 100.0f;
    ZoneVolumes.volume[3] = 50.0f;
  }
  int read_fixture() {
    Aim2InputFile.file = test::fixture("sidefiles/house.aim");
    // A start value other than 0 makes sure that a returned 0 was set by AIM2_readin.
    int status = -99;
    AIM2_readin(status);
    return status;
  }
  int read(const std::string& text) {
    test::write_file(tmp.file("house.aim"), text);
    Aim2InputFile.file = "house.aim";
    int status = -99;
    AIM2_readin(status);
    return status;
  }
  const Aim2InputDataType& d = Aim2InputData;
};

// The lines that follow the air tightness line, up to the zone list: the last one, 2 1 2, gives a
// count of two and then zones 1 and 2. Callers add their own ending.
constexpr const char* kTail = "0\n3 7 3 4 10.0\n6.0\n150 0 0 100 0\n1\n2 1 2\n";

TEST_F(Aim2Model, InputFileReadsIntoTheStores) {
  ASSERT_EQ(read_fixture(), 0);
  EXPECT_EQ(term.output(), "");
  EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 10));
  EXPECT_FLOAT_EQ(d.version, 3.0f);
  EXPECT_EQ(d.air_tightness_type, 1);
  EXPECT_EQ(d.blower_door_option, 2);
  EXPECT_FLOAT_EQ(d.ach_50pa, 4.5f);
  EXPECT_FLOAT_EQ(d.ela_pressure, 5.0f);
  EXPECT_EQ(d.station_terrain, 3);
  EXPECT_EQ(d.site_terrain, 7);
  EXPECT_FLOAT_EQ(d.eaves_height, 6.0f);
  EXPECT_FLOAT_EQ(d.dhw_1_flue, 100.0f);
  EXPECT_EQ(d.infiltration_zones, 2);
  // One array has an element per listed zone, the other an element per zone of the model, which is
  // 3 here.
  ASSERT_EQ(AIM2_zone_infil.size(), 2);
  EXPECT_EQ(AIM2_zone_infil[2], 2);
  EXPECT_EQ(AIM2_infil_to_zones.size(), 3);
  EXPECT_EQ(d.crawl_space_zone, 3);
  EXPECT_FLOAT_EQ(d.ach_windows_open, 2.5f);
}

TEST_F(Aim2Model, FileForms) {
  // No version line: version 0; a loose house has no blower-door values.
  ASSERT_EQ(read(std::string("3\n") + kTail + "0\n"), 0);
  EXPECT_FLOAT_EQ(d.version, 0.0f);
  EXPECT_EQ(d.air_tightness_type, 3);
  // Without a version an ELA given makes option 3 with the default Cd.
  ASSERT_EQ(read(std::string("1 4.5 5.0 1 120.0\n") + kTail + "0 2\n"), 0);
  EXPECT_EQ(d.blower_door_option, 3);
  EXPECT_FLOAT_EQ(d.ela, 120.0f);
  EXPECT_FLOAT_EQ(d.ela_discharge, 0.611f);
  EXPECT_EQ(d.crawl_space_zone, 2);
  EXPECT_EQ(d.attic_zone, 0);
  // Option 1 takes C0 and n; version 2.x reads the window control.
  ASSERT_EQ(read(std::string("FileVersion 2.5\n2 1 0.05 0.65\n") + kTail + "0\n1 2 24 20 3 -5\n"),
            0);
  EXPECT_FLOAT_EQ(d.flow_coefficient, 0.05f);
  EXPECT_FLOAT_EQ(d.flow_exponent, 0.65f);
  EXPECT_TRUE(Aim2WindowControl.on);
  EXPECT_FLOAT_EQ(Aim2WindowControl.min_ambient, -5.0f);
  ASSERT_EQ(read(std::string("FileVersion 2.5\n4\n") + kTail + "0\n0\n"), 0);
  // The reading before switched the control on, so the 0 in the window line must switch it off.
  EXPECT_FALSE(Aim2WindowControl.on);
  // A version 3 file may end without its window line.
  Aim2InputData.ach_windows_open = 7.0f;
  ASSERT_EQ(read(std::string("FileVersion 3\n4\n") + kTail + "0\n"), 0);
  EXPECT_FLOAT_EQ(d.ach_windows_open, 7.0f);
}

TEST_F(Aim2Model, BadFilesReturnAStatus) {
  const struct {
    const char* what;
    std::string text;
    const char* message;  // the line before " AIM-2 input file error."
  } cases[] = {
      {"a zone beyond 30", "FileVersion 3\n4\n0\n3 7 3 4 10.0\n6.0\n150 0 0 100 0\n1\n2 1 31\n0\n",
       " zone receiving infil."},
      {"a word for a number", "FileVersion 3\nfour\n", " Cannot read air tightness type."},
      {"a type beyond 6", "FileVersion 3\n7\n", " Cannot read air tightness type."},
      {"a file that ends early", "FileVersion 3\n4\n0\n", ""},
      {"a window rate that is no number",
       std::string("FileVersion 3\n4\n") + kTail + "0\n*ach_windows_open *****\n",
       " Cannot read air changes with windows open."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    term.clear_output();
    EXPECT_NE(read(c.text), 0);
    // The specific message and the general error line must follow each other directly. For the
    // file that ends early the message is empty, so just the general line is checked.
    EXPECT_NE(term.output().find(std::string(c.message) + "\n AIM-2 input file error.\n"),
              std::string::npos)
        << term.output();
    // A failed reading must also close its unit, or the next case would meet it still open.
    EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 10));
  }
  term.clear_output();
  Aim2InputFile.file = "none.aim";
  int status = 0;
  AIM2_readin(status);
  EXPECT_NE(status, 0);
  EXPECT_TRUE(said(" AIM-2 input file error."));
}

TEST_F(Aim2Model, PreSimulationCalculations) {
  ASSERT_EQ(read_fixture(), 0);
  AIM2_presim();
  const Aim2ResultsType& r = Aim2Results;
  EXPECT_FLOAT_EQ(r.infiltration_volume, 300.0f);  // the crawl space does not count
  EXPECT_FLOAT_EQ(d.ceiling_share, 0.3f);
  EXPECT_FLOAT_EQ(d.wall_share, 0.5f);
  EXPECT_FLOAT_EQ(d.floor_share, 0.2f);
  // The flow values follow from 4.5 ac/h: over 300 m3 that is 0.375 m3/s at 50 Pa, and 0.375 /
  // 50^0.68 is about 0.02623.
  EXPECT_NEAR(d.ela, 444.95978f, 1e-3f);
  EXPECT_FLOAT_EQ(d.flow_exponent, 0.68f);
  EXPECT_NEAR(d.flow_coefficient, 0.026225975f, 1e-7f);
  EXPECT_FLOAT_EQ(r.wall_shelter, 0.7f);
  EXPECT_FLOAT_EQ(r.flue_shelter, 0.5f);
  EXPECT_NEAR(r.wind_multiplier, 0.5725961f, 1e-6f);
  // 1.5 m above the eaves at 6.0 m; the ratio is 7.5 / 6.0.
  EXPECT_FLOAT_EQ(r.stack_height, 7.5f);
  EXPECT_FLOAT_EQ(r.stack_ratio, 1.25f);
  // Nothing says what heats the house.
  EXPECT_EQ(term.output(),
            " Warning in AIM2_flue_size.\n   AIM2_flue_size expects a .hvac file for flue on/off.\n"
            "   This file was likely not supplied.\n");
}

TEST_F(Aim2Model, CalculationCases) {
  // The stores carry over from step to step, so later cases build on the values set before them.
  Aim2InputDataType& in = Aim2InputData;
  Aim2HouseDescriptionType& h = Aim2HouseDescription;
  h.building_type = 6;  // a row house: fixed shares
  h.storeys = 5;
  AIM2_leakage_dist();
  EXPECT_FLOAT_EQ(in.floor_share, 0.2f);
  h.building_type = 1;
  h.storeys = 1;
  h.foundations = 2;
  h.foundation_type[1] = 4;  // a closed crawl space of the same area as the slab
  h.foundation_type[2] = 3;
  h.foundation_area[2] = 80.0f;
  AIM2_leakage_dist();
  EXPECT_FLOAT_EQ(in.ceiling_share, 0.2f);  // the first of equal areas decides
  EXPECT_FLOAT_EQ(in.floor_share, 0.3f);
  in.user_leakage = 1;
  // The shares sum to 1.5 and are divided by that sum, giving a third each.
  in.ceiling_share = in.wall_share = in.floor_share = 0.5f;
  AIM2_leakage_dist();
  EXPECT_FLOAT_EQ(in.wall_share, 1.0f / 3.0f);
  in.ceiling_share = in.wall_share = in.floor_share = 0.0f;
  AIM2_leakage_dist();
  EXPECT_TRUE(said("the leakage shares sum to 0"));
  EXPECT_FLOAT_EQ(in.wall_share, 0.0f);

  // AIM2_COandN needs this volume to turn air changes into a flow, and no zone list was read to
  // derive it.
  Aim2Results.infiltration_volume = 300.0f;
  in.air_tightness_type = 4;
  AIM2_COandN();
  EXPECT_NEAR(in.flow_coefficient, 0.02471433f, 1e-8f);
  EXPECT_FLOAT_EQ(in.flow_exponent, 0.698f);
  in.air_tightness_type = 1;
  in.blower_door_option = 3;
  in.ach_50pa = 4.5f;
  in.ela_pressure = 5.0f;
  in.ela = 100.0f;
  in.ela_discharge = 0.0f;
  term.clear_output();
  AIM2_COandN();
  EXPECT_TRUE(said("the ELA discharge coefficient is 0"));
  EXPECT_FLOAT_EQ(in.flow_exponent, 0.698f);  // left as it was
  in.ela_discharge = 0.611f;
  AIM2_COandN();
  // At 50 Pa the flow is 4.5 * 300 / 3600 = 0.375 m3/s; through the ELA at 5 Pa it is about
  // 0.0176. The exponent is ln(0.375 / 0.0176) / ln(50 / 5), about 1.328.
  EXPECT_NEAR(in.flow_exponent, 1.3283208f, 1e-5f);
  EXPECT_NEAR(in.flow_coefficient, 0.0020761280f, 1e-8f);

  in.eaves_height = 5.0f;
  AIM2_stack_height();
  EXPECT_FLOAT_EQ(Aim2Results.stack_height, 6.5f);
  EXPECT_FLOAT_EQ(Aim2Results.stack_ratio, 1.3f);
  term.clear_output();
  AIM2_infil_volume();  // nothing read: no zone lists
  EXPECT_EQ(term.output(), " Warning: AIM2 arrays not allocated\n");
  // The 300 set by hand above does not survive; without lists the volume is 0.
  EXPECT_FLOAT_EQ(Aim2Results.infiltration_volume, 0.0f);
}

TEST_F(Aim2Model, DescriptionReport) {
  // Passing the fixture's text through read() gives the report the plain name house.aim instead of
  // the fixture's path.
  ASSERT_EQ(read(test::read_file(test::fixture("sidefiles/house.aim"))), 0);
  AIM2_report(6);
  EXPECT_EQ(
      term.output(),
      " \n"
      "Alberta Infil Method defined in house.aim Version 3.0 based on a blower door test with\n"
      "  4.500 ac/h @ 50Pa &   5.000 press diff.\n"
      " \n"
      "Weather measurements taken open flat terrain, grass (wind @  10.0m) and the building\n"
      "site is suburban, forest with heavy shielding of building and very heavy shielding of\n"
      "flues.\n"
      " \n"
      "The building is a one storey single detached with a unspecified foundation. There is no\n"
      "fireplace in the building and the furnace flue is 150.00mm.\n"
      "Hot water: there is one DHW system where primary DHW shares furnace flue. Location:\n"
      "primary DHW is inside .\n"
      "Indoor air temperatures are taken from office and infiltration is applied to  2 zones.\n"
      "Zone store is the crawl space. There is no attic space.\n");

  // Shares to normalise; a house without hot water gets the texts of its
  // own flags, not those of the report before.
  Aim2InputData.user_leakage = 1;
  // Three times 0.4 is 1.2, not 1, so the report announces that the shares will be normalised.
  Aim2InputData.ceiling_share = Aim2InputData.wall_share = Aim2InputData.floor_share = 0.4f;
  Aim2HouseDescription.dhw_1_present = 0;
  Aim2HouseDescription.fireplace_2 = 1;
  term.clear_output();
  AIM2_report(6);
  EXPECT_TRUE(said("ceiling 0.40 walls 0.40 floor 0.40 (will be\nnormalised).\n"));
  EXPECT_TRUE(said("There is a\nfireplace with flue diam   0.00mm."));
  EXPECT_TRUE(said("Hot water: there is no DHW where both primary and seconday DHW share furnace"));
  EXPECT_FALSE(said("primary DHW shares furnace flue"));

  AIM2_reset();
  term.clear_output();
  AIM2_report(6);
  // A reset leaves the version at -1, which the report shows as asterisks.
  EXPECT_TRUE(said("Version *** based on unspecified airtightness."));
  EXPECT_TRUE(said("Indoor air temperatures are taken from UNKNOWN"));
}

}  // namespace
}  // namespace halv
