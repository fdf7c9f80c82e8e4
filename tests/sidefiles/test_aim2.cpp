/*
 * Checks how the AIM-2 stores are released and reset. AIM2_dealloc frees the two zone arrays and
 * may be called again when they are already free. AIM2_reset also frees the zone list and puts
 * inputs and the house description back to defaults, but leaves flow values, window settings and
 * results as they were.
 */
#include "halv_test.h"
#include "sidefiles/aim2.h"

namespace halv {
namespace {

class Aim2 : public test::HalvTest {};

TEST_F(Aim2, ReleaseIsHarmlessTwice) {
  AIM2_zone_infil.allocate(3);
  // The arrays count from 1, so index 3 is the last of three elements.
  AIM2_zone_infil[3] = 7;
  AIM2_infil_to_zones.allocate(2);
  AIM2_dealloc();
  AIM2_dealloc();
  EXPECT_FALSE(AIM2_zone_infil.allocated());
  EXPECT_FALSE(AIM2_infil_to_zones.allocated());
  EXPECT_EQ(AIM2_zone_infil.size(), 0);
}

TEST_F(Aim2, ResetKeepsTheCalculatedValues) {
  // The inputs and house entries that a reset changes are given values unlike their defaults, so
  // an entry that was skipped would show.
  Aim2InputData.version = 2.0f;
  Aim2InputData.air_tightness_type = 3;
  Aim2InputData.anemometer_height = 6.0f;
  Aim2InputData.attic_zone = 4;
  Aim2InputData.flow_coefficient = 0.12f;
  Aim2InputData.flow_exponent = 0.65f;
  Aim2InputData.ach_windows_open = 2.5f;
  Aim2Results.stack_height = 5.5f;
  Aim2WindowControl.on = true;
  Aim2WindowControl.high_setpoint = 26.0f;
  Aim2HouseDescription.building_type = 5;
  Aim2HouseDescription.foundations = 2;
  Aim2HouseDescription.foundation_type[1] = kFoundationBasement;
  Aim2HouseDescription.foundation_area[1] = 40.0f;
  Aim2HouseDescription.foundation_type[2] = kFoundationBasement;
  Aim2HouseDescription.foundation_area[2] = 30.0f;
  Aim2HouseDescription.dhw_1_present = 0;
  AIM2_zone_infil.allocate(2);

  AIM2_reset();
  const Aim2InputDataType& d = Aim2InputData;
  EXPECT_FLOAT_EQ(d.version, -1.0f);
  EXPECT_EQ(d.air_tightness_type, 0);
  EXPECT_FLOAT_EQ(d.anemometer_height, 10.0f);
  EXPECT_EQ(d.attic_zone, 0);
  // From here to the window setpoint the values must outlive the reset.
  EXPECT_FLOAT_EQ(d.flow_coefficient, 0.12f);
  EXPECT_FLOAT_EQ(d.flow_exponent, 0.65f);
  EXPECT_FLOAT_EQ(d.ach_windows_open, 2.5f);
  EXPECT_FLOAT_EQ(Aim2Results.stack_height, 5.5f);
  EXPECT_TRUE(Aim2WindowControl.on);
  EXPECT_FLOAT_EQ(Aim2WindowControl.high_setpoint, 26.0f);
  EXPECT_FALSE(AIM2_zone_infil.allocated());
  // One slab-on-grade foundation of 80 m2; the second keeps its entries.
  const Aim2HouseDescriptionType& h = Aim2HouseDescription;
  EXPECT_EQ(h.building_type, 1);
  EXPECT_EQ(h.foundations, 1);
  EXPECT_EQ(h.foundation_type[1], kFoundationSlabOnGrade);
  EXPECT_FLOAT_EQ(h.foundation_area[1], 80.0f);
  EXPECT_EQ(h.foundation_type[2], kFoundationBasement);
  EXPECT_FLOAT_EQ(h.foundation_area[2], 30.0f);
  EXPECT_EQ(h.dhw_1_present, 1);
  EXPECT_EQ(h.dhw_2_present, 0);
}

}  // namespace
}  // namespace halv
