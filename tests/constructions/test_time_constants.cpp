/*
 * Checks TIMECONST, which finds the largest thermal diffusivity and the longest time constant
 * among the constructions that surfaces use, and derives the number of start-up days from the
 * latter. The fixture fills the material and construction stores; a test then assigns
 * constructions to surfaces, runs the calculation and checks its four output arguments, its
 * printed report and SimulationStartupDays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "constructions/time_constants.h"
#include "model/construction_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "test_property_reports_stores.h"

namespace halv {
namespace {

using test::kAirOnly;
using test::kExtWall;
using test::kSingleBrick;

class TimeConstantTest : public test::HalvTest {
 protected:
  TimeConstantTest() {
    test::set_report_materials();
    test::set_report_constructions();
    // A heavy wall that no surface uses.
    test::set_construction(8, "heavy", "OPAQ", "OPAQUE", {{1, 1.0f}});
  }
  // Surface s of zone 1 uses construction k.
  void use(int s, int k) {
    ModelSize.connections = std::max(ModelSize.connections, s);
    SurfaceConnections.zone[s] = 1;
    SurfaceConnections.surface[s] = s;
    SurfaceMlcIndex.index(1, s) = k;
  }
  void run() {
    term.clear_output();
    TIMECONST(diffusivity, diffusivity_mlc, tau, tau_mlc);
  }
  // Starting values of -1 tell an output that was left alone from one set to zero: a run with air
  // gaps alone gives 0, an unknown materials version leaves -1.
  float diffusivity = -1.0f;
  int diffusivity_mlc = -1;
  float tau = -1.0f;
  int tau_mlc = -1;
};

TEST_F(TimeConstantTest, SingleLayerConstruction) {
  use(1, kSingleBrick);
  run();
  EXPECT_EQ(term.output(),
            " Maximum thermal diffusivity is  0.4529E-06\n"
            " Associated MLC is single (  2) Layer  1\n"
            " Maximum time constant is  0.8831E+05 secs.\n"
            " Associated MLC construction is single\n"
            " Simulation start-up is  2 days.\n");
  // The brick layer is 0.2 m thick, hence 0.04: 68000 / 0.77 gives 88312 s, or 24.5 hours, which
  // passes one whole day and so needs 2.
  EXPECT_NEAR(tau, 1700.0f * 1000.0f * 0.04f / 0.77f, 1.0f);  // rho c L^2 / k
  EXPECT_EQ(tau_mlc, kSingleBrick);
  EXPECT_EQ(diffusivity_mlc, kSingleBrick);
  EXPECT_EQ(SimulationStartupDays.days, 2);
}

TEST_F(TimeConstantTest, LayeredWallAndUnusedConstructions) {
  use(1, kSingleBrick);
  use(2, kExtWall);
  use(3, kAirOnly);
  run();
  // Insulation holds the largest diffusivity; the cavity counts by its mean resistance.
  EXPECT_NEAR(diffusivity, 0.04f / (12.0f * 840.0f), 1e-9f);
  EXPECT_EQ(diffusivity_mlc, kExtWall);
  EXPECT_NE(term.output().find(" Associated MLC is ext_wall (  1) Layer  3\n"), std::string::npos);
  const float r = 0.17f + 0.05f / 0.04f + 0.1f / 0.77f;
  const float c = 12.0f * 840.0f * 0.05f + 1700.0f * 1000.0f * 0.1f;
  const float first = 0.1f / 0.77f;
  // Here r is 1.550, c 170504 and first 0.130, which gives about 259800 s. That is 72.2 hours, so
  // 72 / 24 + 1 makes the 4 days expected below.
  EXPECT_NEAR(tau, (0.77f * 1700.0f * 1000.0f * (first - 0.1f * r) + 1.1f * c) * (first + r), 5.0f);
  EXPECT_EQ(tau_mlc, kExtWall);  // the heavier unused wall does not count
  EXPECT_EQ(SimulationStartupDays.days, 4);
}

TEST_F(TimeConstantTest, StartUpDaysFromWholeHours) {
  test::set_materials(
      {{5, "unit", "unit properties", 'o', 1.0f, 1000.0f, 1000.0f, 0.9f, 0.5f, 1.0f}});
  const struct {
    float hours;
    int days;
  } cases[] = {{47.5f, 2}, {23.5f, 1}, {24.5f, 2}, {0.5f, 1}};
  for (const auto& c : cases) {
    // With unit conductivity and a heat capacity of 1.0e6 the time constant is 1.0e6 times the
    // thickness squared, so this thickness gives the wanted hours: 47.5 needs 0.4135 m. 47 whole
    // hours / 24 + 1 is 2 days, where rounding to 48 would give 3.
    test::set_construction(9, "slab", "OPAQ", "OPAQUE",
                           {{5, std::sqrt(c.hours * 3600.0f / 1.0e6f)}});
    use(1, 9);
    run();
    EXPECT_EQ(SimulationStartupDays.days, c.days) << c.hours;
  }
}

TEST_F(TimeConstantTest, AirGapsAloneGiveNoResult) {
  use(1, kAirOnly);
  use(2, test::kUnresolved);       // its first layer could not be resolved
  SurfaceConnections.zone[2] = 0;  // a connection without a zone is passed over
  use(3, test::kNoLayers);
  run();
  EXPECT_EQ(diffusivity, 0.0f);
  EXPECT_EQ(diffusivity_mlc, 0);
  EXPECT_EQ(tau_mlc, 0);
  EXPECT_EQ(SimulationStartupDays.days, 1);
  EXPECT_NE(term.output().find(" Associated MLC is none (  0) Layer  0\n"), std::string::npos);
}

TEST_F(TimeConstantTest, UnknownMaterialsVersionOnlyWarns) {
  test::set_report_materials(1.3f);
  use(1, kSingleBrick);
  run();
  EXPECT_NE(term.output().find("The materials arrays are incomplete so time"), std::string::npos);
  EXPECT_EQ(tau, -1.0f);
  EXPECT_EQ(tau_mlc, -1);
}

}  // namespace
}  // namespace halv
