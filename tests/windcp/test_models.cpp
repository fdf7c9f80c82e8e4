// The windward, leeward and roof models with their corrections, against the
// fitted formulas worked out by hand from their coefficient sets.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "windcp/coefficient_tables.h"
#include "windcp/leeward.h"
#include "windcp/roof.h"
#include "windcp/roof_shape.h"
#include "windcp/windward.h"
#include "ventora_test.h"

namespace ventora {
namespace {

using test::VentoraTest;

// Coefficients highest power first.
float desc(std::initializer_list<float> c, float x) {
  // The first coefficient belongs to the power size - 1, so leading zeros in a row matter only for
  // its length: {1, 2, 3} at 2 gives 4 + 4 + 3 = 11. Most results are compared with EXPECT_EQ, so
  // the order of the additions is part of the expected value.
  float sum = 0.0f;
  int power = static_cast<int>(c.size()) - 1;
  for (float k : c) sum += k * ipow(x, power--);
  return sum;
}

// Coefficients lowest power first.
float asc(std::initializer_list<float> c, float x) {
  // The same list read the other way round: {1, 2, 3} at 2 gives 1 + 4 + 12 = 17. Using this where
  // desc is meant still compiles and gives a plausible number.
  float sum = 0.0f;
  int power = 0;
  for (float k : c) sum += k * ipow(x, power++);
  return sum;
}

// 1, x, x^2, y, xy, x^2y, y^2, xy^2, x^2y^2.
float poly2d(std::vector<float> c, float x, float y) {
  // The power of y changes slowest, so c[5] goes with x^2y. Exactly nine coefficients are
  // expected; the index is not checked, and a shorter list would be read past its end.
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) sum += c[3 * i + j] * ipow(x, j) * ipow(y, i);
  return sum;
}

// The windward coefficient before any correction, about 0.785 at ZH 0.5. The products are spelled
// out in this order because the tests compare floats exactly, and regrouping could change the last
// bit.
float windward_reference(float ZH) {
  return 2.89756f * (ZH * ZH) - 2.381082f * (ZH * ZH * ZH) - 0.774649f * ZH + 0.745543f;
}

// The leeward counterpart, negative at mid height: about -0.454 at ZH 0.5.
float leeward_reference(float ZH) {
  return 0.542317f * (ZH * ZH) - 0.079239f * (ZH * ZH * ZH) - 0.496769f * ZH - 0.331533f;
}

// The roof counterpart, over the position Y instead of the height: about -0.330 at Y 0.5.
float roof_reference(float Y) {
  const float Y2 = Y * Y;
  return -0.784174f - 1.26264f * Y + 9.58738f * Y2 - 13.2731f * (Y2 * Y) + 5.56465f * (Y2 * Y2);
}

class Windward : public VentoraTest {};

// A negative angle is treated as its positive twin with the position mirrored, so XL 0.3 at -45
// takes the row of 45 at 1 - 0.3 = 0.7.
TEST_F(Windward, ReferenceConfigurationByAngleClass) {
  // VeEXP 0.22, PAD 0, RbH 1, FAR 1, SAR 1 at ZH 0.5: C0 times the PAD row 1
  // constant times the angle factor of position class 1.
  struct Case {
    float angle, position;
    std::initializer_list<float> row;
  } cases[] = {
      {0.0f, 0.3f, {0.0f, -3.04662f, 3.04662f, 0.268462f}},              // class 1
      {22.5f, 0.3f, {-0.3609305f, -2.257598f, 2.628672f, 0.2053037f}},   // class 3
      {45.0f, 0.3f, {-2.137862f, 1.626909f, 0.5710299f, -0.1056369f}},   // class 6
      {-45.0f, 0.7f, {-2.137862f, 1.626909f, 0.5710299f, -0.1056369f}},  // mirrored
      {-67.5f, 0.7f, {-3.937909f, 5.56195f, -1.51338f, -0.4206225f}},    // class 8
      {88.0f, 0.3f, {-5.984848f, 10.036713f, -3.883683f, -0.778811f}},   // class 10
  };
  for (const Case& c : cases) {
    float cp = 0.0f;
    EXPECT_EQ(CPWINDWARD(0.22f, 0.0f, 1.0f, 1.0f, 1.0f, c.angle, 0.5f, 0.3f, cp), 0);
    // With no density the PAD polynomial shrinks to its constant, 0.979603. The terrain, height
    // and aspect ratio factors are 1 here and drop out.
    EXPECT_EQ(cp, windward_reference(0.5f) * 0.979603f * desc(c.row, c.position)) << c.angle;
  }
  EXPECT_EQ(RunStatus, 0);
}

TEST_F(Windward, PositionClassesUpToTheTop) {
  // Classes 1 below ZH 0.6, 2 from 0.6, 3 from 0.8; ZH 1 stays in class 3.
  const std::initializer_list<float> class_rows[] = {{0.0f, -3.04662f, 3.04662f, 0.268462f},
                                                     {0.0f, -2.501166f, 2.501166f, 0.401189f},
                                                     {0.0f, -2.501166f, 2.501166f, 0.401189f}};
  // A height equal to a breakpoint belongs to the class above it, which is why 0.59 and 0.6 give
  // different rows.
  struct Case {
    float ZH;
    int z;
  } cases[] = {{0.59f, 1}, {0.6f, 2}, {0.8f, 3}, {1.0f, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(WWANGLE(c.ZH, 0.0f, 0.25f), desc(class_rows[c.z - 1], 0.25f)) << c.ZH;
}

TEST_F(Windward, TerrainRoughness) {
  float f = 0.0f;
  EXPECT_EQ(WWVEXP(0.3f, 0.3f, f), 0);
  // A roughness that is a breakpoint uses its own set without interpolation, so the result can be
  // compared exactly.
  const float set2 = desc({0.0f, -10.42328f, 1.268783f, 1.225354f}, 0.3f);
  EXPECT_EQ(f, set2);
  EXPECT_EQ(WWVEXP(0.4f, 0.3f, f), 0);
  const float set3 = desc({0.0f, -8.531746f, 0.688492f, 1.261468f}, 0.3f);
  // 0.4 lies halfway between the neighbouring sets, hence the mean; interpolation may round
  // differently from this sum, so the comparison allows for it.
  EXPECT_FLOAT_EQ(f, (set2 + set3) / 2.0f);
  EXPECT_EQ(WWVEXP(0.4f, 0.22f, f), 0);
  // 0.22 is the reference roughness, where the factor is exactly 1.
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(output(), "");
  // Just above the limit of 0.45: the call reports the range, returns 1 and sets RunStatus to 1.
  EXPECT_EQ(WWVEXP(0.4f, 0.46f, f), 1);
  EXPECT_EQ(output(), " VeEXP out of range (.10-.45)\n");
  EXPECT_EQ(RunStatus, 1);
}

TEST_F(Windward, DensityRowByHeight) {
  struct Case {
    float ZH;
    float constant;
  } cases[] = {{0.0f, 0.979603f}, {0.5f, 0.979603f},  {0.65f, 0.995399f},
               {0.75f, 1.00378f}, {0.95f, 0.966038f}, {1.0f, 0.966038f}};
  // At PAD 0 the constant of the chosen row is the whole factor, so it identifies the row that the
  // height picked.
  for (const Case& c : cases) {
    float f = 0.0f;
    EXPECT_EQ(WWPAD(c.ZH, 0.0f, f), 0);
    EXPECT_EQ(f, c.constant) << c.ZH;
  }
  float f = 0.0f;
  EXPECT_EQ(WWPAD(0.5f, 10.0f, f), 0);
  // -0.0215 + 0.2374 - 0.8980 + 0.9796, about 0.298: at density 10 less than a third of the value
  // without surroundings is left.
  EXPECT_EQ(f, desc({-2.14966e-5f, 0.00237444f, -0.089797f, 0.979603f}, 10.0f));
}

TEST_F(Windward, RelativeHeightDividedByTheProfile) {
  // RbH 2, PAD 5.5, ZH 0.5: set 10 alone, then divided by 2 to the power 2 VeEXP.
  float f = 0.0f;
  WWRBH(0.5f, 5.5f, 2.0f, f);
  // 0.111687 * 2 + 0.848151 = 1.071525. WWRBH returns this plain value; the division by the wind
  // profile happens in CPWINDWARD.
  const float set10 = desc({0.0f, 0.0f, 0.111687f, 0.848151f}, 2.0f);
  EXPECT_EQ(f, set10);
  WWRBH(0.5f, 25.0f, 2.0f, f);
  EXPECT_EQ(f, desc({2.743878f, -18.09787f, 13.731616f, 2.08857f}, 2.0f));  // listed set 12

  float cp = 0.0f;
  CPWINDWARD(0.22f, 5.5f, 2.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0.5f, cp);
  const float pad = desc({-2.14966e-5f, 0.00237444f, -0.089797f, 0.979603f}, 5.5f);
  const float angle = desc({0.0f, -3.04662f, 3.04662f, 0.268462f}, 0.5f);
  // The exponent 0.44 is twice the roughness 0.22, and 2 to that power is about 1.357, so the
  // height factor falls to about 0.79. The 1.0f holds the place of the terrain factor.
  EXPECT_EQ(cp, windward_reference(0.5f) * 1.0f * pad * (set10 / std::pow(2.0f, 0.44f)) * angle);
}

TEST_F(Windward, AspectRatios) {
  float f = 0.0f;
  EXPECT_EQ(WWFAR(0.07f, 0.5f, 0.0f, f), 0);
  // Ratios below 1 use a straight line, here 0.895, that reaches 1 at ratio 1, since 0.21 + 0.79 =
  // 1.
  EXPECT_EQ(f, 0.21f * 0.5f + 0.79f);  // linear row 1
  EXPECT_EQ(WWSAR(0.4f, 2.0f, 7.5f, f), 0);
  // Ratios above 1 use the root of a * x + b / x + c: 0.88434 - 1.188714 + 2.935258 = 2.630884,
  // whose root is 1.622.
  const float sum = 2.0f * 0.44217f + -2.377428f / 2.0f + 2.935258f;  // root row 15
  EXPECT_EQ(f, std::sqrt(sum));
  EXPECT_EQ(RunStatus, 0);
}

TEST_F(Windward, FailedRootFormIsMarked) {
  // FAR 8 with PAD 5 at ZH 0.2: root row 8 has a negative sum.
  CoefficientFile.text = "  0.100";
  float f = 0.0f;
  // A failed root form is not an early end: the call returns 0 so that the run goes on, while the
  // factor becomes 10000 and RunStatus 2 records the failure.
  EXPECT_EQ(WWFAR(0.2f, 8.0f, 5.0f, f), 0);
  EXPECT_EQ(f, 10000.0f);
  EXPECT_EQ(RunStatus, 2);
  EXPECT_EQ(output(), " FAR out of range (windward facade)\n");
  // The text is appended straight after what is already on the line and then ends that line.
  EXPECT_EQ(CoefficientFile.text, "  0.100FAR out of range (windward facade)\n");

  // The reset empties the coefficient text but not the captured output, so the earlier FAR message
  // is still there below, and the absence of a SAR message is what shows batch mode.
  reset_ventora_stores();
  BatchMode = true;
  EXPECT_EQ(WWSAR(0.07f, 8.0f, 5.0f, f), 0);  // root row 7
  EXPECT_EQ(f, 10000.0f);
  EXPECT_EQ(RunStatus, 2);
  EXPECT_EQ(output(), " FAR out of range (windward facade)\n") << "nothing more in batch mode";
  EXPECT_EQ(CoefficientFile.text, "SAR out of range (windward facade)\n");
}

class Leeward : public VentoraTest {};

// 112.5 lies between the angles 110 and 130, so row 3 gets the weight 2.5/20 = 0.125. The rows are
// chosen by the size of the angle; its sign decides the position, and -180 reads 0.3 as 0.7 while
// 180 leaves it alone.
TEST_F(Leeward, AngleFactorOverTheMagnitude) {
  const std::initializer_list<float> row2 = {0.0f, 2.526807f, -5.145221f, 3.28289f, 1.400238f};
  const std::initializer_list<float> row3 = {0.0f, 0.200855f, -1.520047f, 1.734472f, 1.275364f};
  const float f2 = desc(row2, 0.3f), f3 = desc(row3, 0.3f);
  EXPECT_NEAR(LWANGLE(0.5f, 112.5f, 0.3f), f2 + 0.125f * (f3 - f2), 1e-6f);
  const std::initializer_list<float> row5 = {0.0f, 4.145989e-16f, -0.107692f, 0.107692f, 0.975846f};
  EXPECT_EQ(LWANGLE(0.5f, -180.0f, 0.3f), desc(row5, 0.7f));
  const std::initializer_list<float> row15 = {-6.555944f, 13.106061f, -7.364394f, 0.809767f,
                                              1.244049f};
  EXPECT_EQ(LWANGLE(1.0f, 180.0f, 0.3f), desc(row15, 0.3f)) << "ZH 1 stays in class 3";
}

TEST_F(Leeward, Corrections) {
  float f = 0.0f;
  EXPECT_EQ(LWRBH(0.4f, 6.25f, 2.0f, f), 0);
  // 0.401708 + 0.70234 + 0.483096, about 1.587.
  EXPECT_EQ(f, desc({0.100427f, 0.35117f, 0.483096f}, 2.0f));  // row 11
  EXPECT_EQ(LWSAR(0.4f, 0.5f, 7.5f, f), 0);
  EXPECT_EQ(f, 0.358f * 0.5f + 0.642f);  // linear row 15
  EXPECT_EQ(LWPAD(0.07f, 0.0f, f), 0);
  // No density gives exactly 1, which the polynomial would not: its constant for this height is
  // 1.047295. The windward factor differs here and keeps its constant at PAD 0.
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(LWPAD(0.07f, 5.0f, f), 0);
  EXPECT_EQ(f,
            desc({9.118209e-8f, -1.050363e-5f, 0.0003932533f, -0.004734698f, -0.015304f, 1.047295f},
                 5.0f));
  EXPECT_EQ(LWVEXP(0.9f, 0.3f, f), 0);
  EXPECT_EQ(f, desc({0.0f, 2.382908f, -4.837467f, 1.940878f}, 0.3f));
  EXPECT_EQ(RunStatus, 0);
  // Density 13 is above the limit of 12.5, so unlike a failed root form this returns 1 and sets
  // RunStatus to 1.
  EXPECT_EQ(LWFAR(0.4f, 2.0f, 13.0f, f), 1);
  EXPECT_EQ(output(), " PAD out of range (0-12.5)\n");
  EXPECT_EQ(RunStatus, 1);
}

// The scale drops in steps with height and is not interpolated. Four of the heights are the steps
// themselves and take the value that starts there: 0.19 gives 0.86, 0.2 already 0.83.
TEST_F(Leeward, HeightScaleInTheReferenceConfiguration) {
  struct Case {
    float ZH, scale;
  } cases[] = {{0.19f, 0.86f}, {0.2f, 0.83f}, {0.4f, 0.73f}, {0.6f, 0.64f}, {0.8f, 0.61f}};
  for (const Case& c : cases) {
    float cp = 0.0f;
    EXPECT_EQ(CPLEEWARD(0.22f, 0.0f, 1.0f, 1.0f, 1.0f, 180.0f, c.ZH, 0.5f, cp), 0);
    // The angle factor is scaled before it is multiplied by the reference value; the exact
    // comparison depends on that grouping.
    const float angle = LWANGLE(c.ZH, 180.0f, 0.5f) * c.scale;
    EXPECT_EQ(cp, leeward_reference(c.ZH) * angle) << c.ZH;
  }
}

TEST_F(Leeward, PositionOutOfRangeEndsTheRun) {
  // A value no calculation here produces, so that the check below shows cp was not touched by
  // either refused call.
  float cp = 5.0f;
  EXPECT_EQ(CPLEEWARD(0.22f, 0.0f, 1.0f, 1.0f, 1.0f, 180.0f, 0.5f, 1.5f, cp), 1);
  EXPECT_EQ(CPLEEWARD(0.22f, 0.0f, 1.0f, 1.0f, 1.0f, 180.0f, -0.1f, 0.5f, cp), 1);
  EXPECT_EQ(cp, 5.0f);
  EXPECT_EQ(output(), " XL out of range (0.- 1.)\n ZH out of range (0.- 1.)\n");
  EXPECT_EQ(RunStatus, 1);
}

class Roof : public VentoraTest {};

TEST_F(Roof, WindAngleFactor) {
  // Reference configuration, flat roof at mid length: every other factor is 1.
  struct Case {
    float angle, Y, factor;
  } cases[] = {
      {0.0f, 0.3f, 1.0f},
      {0.0f, 0.95f, 1.0f},
      {135.0f, 0.3f, asc({4.41429f, -0.0859524f, 0.000587302f, -1.32275e-6f}, 135.0f)},  // row 7
      {-22.5f, 0.9f, asc({1.0f, -0.0277778f, 0.00148148f, -1.23457e-5f}, 22.5f)},        // row 5
      {-180.0f, 1.0f, asc({19.3889f, -0.520988f, 0.00472222f, -1.26886e-5f}, 180.0f)},   // row 10
  };
  // The polynomials take the size of the angle, so -22.5 is evaluated at 22.5 and gives about
  // 0.984.
  for (const Case& c : cases) {
    float cp = 0.0f;
    EXPECT_EQ(CPROOF(0.22f, 0.0f, 1.0f, 1.0f, 1.0f, c.angle, c.Y, 0.5f, 0, 0.0f, cp), 0);
    EXPECT_EQ(cp, roof_reference(c.Y) * c.factor) << c.angle << " " << c.Y;
  }
}

TEST_F(Roof, TerrainRoughnessFoldsTheReversedAngle) {
  float f = 0.0f;
  // Direction -157.5: reversed 157.5 folds to 22.5 and YW 0.7: sector 2, class 4.
  EXPECT_EQ(RFVEXP(0.3f, 0.3f, 157.5f, f), 0);
  // 3.50067 - 5.3502 + 2.398788, about 0.549. The roof rows list the constant first, hence asc
  // instead of desc.
  EXPECT_EQ(f, asc({3.50067f, -17.834f, 26.6532f}, 0.3f));
  EXPECT_EQ(RFVEXP(0.3f, 0.3f, 90.0f, f), 0);  // sector 5 lowered to 4, class 2: row 17
  EXPECT_EQ(f, asc({5.0979f, -30.2797f, 48.951f}, 0.3f));
  EXPECT_EQ(RFVEXP(0.95f, 0.3f, 0.0f, f), 0);  // class 5 lowered to 5: row 5
  EXPECT_EQ(f, asc({-0.468661f, 12.5427f, -25.9972f}, 0.3f));
}

TEST_F(Roof, FlatRoofMirrorsAndFolds) {
  auto roof = [](float angle, float Y, float XL) {
    float cp = 0.0f;
    CPROOF(0.22f, 0.0f, 1.0f, 1.0f, 1.0f, angle, Y, XL, 0, 0.0f, cp);
    return cp;
  };
  // Uses the angle as it is, up to 180: the folding of directions beyond 90 applies to the shape
  // correction, not to this factor.
  auto ca = [](float angle) {  // rows 3 and 8 for Y 0.5
    return std::fabs(angle) > 90.0f
               ? asc({5.09091f, -0.0681818f, 0.000252525f, 1.49782e-16f}, std::fabs(angle))
               : asc({1.0f, -0.0227273f, 0.000252525f, -1.99646e-18f}, std::fabs(angle));
  };
  const float C0 = roof_reference(0.5f);
  // On the roof a positive angle mirrors the position, 0.3 to 0.7, and a negative one keeps it,
  // the reverse of the windward facade.
  EXPECT_EQ(roof(45.0f, 0.5f, 0.3f), C0 * ca(45.0f) * RFFLAT(0.5f, 45.0f, 0.7f));
  EXPECT_EQ(roof(-45.0f, 0.5f, 0.3f), C0 * ca(-45.0f) * RFFLAT(0.5f, 45.0f, 0.3f));
  // 135 folds to 180 - 135 = 45 and Y to 1 - 0.5, which is 0.5 again, so the shape correction
  // equals that of 45 while the angle factor is that of 135.
  EXPECT_EQ(roof(135.0f, 0.5f, 0.3f), C0 * ca(135.0f) * RFFLAT(0.5f, 45.0f, 0.7f));
}

TEST_F(Roof, SingleSlopeByPositionAlongTheRoof) {
  // Y 0.3: angle rows 2 and 7. At mid length (1 - 0.5 is 0.5 too) every
  // direction takes the mid-length correction, with Y and A not folded.
  const float C0 = roof_reference(0.3f);
  auto ca = [](float angle) {
    if (angle == 0.0f) return 1.0f;
    const float a = std::fabs(angle);
    return a > 90.0f ? asc({4.41429f, -0.0859524f, 0.000587302f, -1.32275e-6f}, a)
                     : asc({1.0f, -0.00515873f, -0.000309524f, 3.35097e-6f}, a);
  };
  const float angles[] = {0.0f, 22.5f, 90.0f, 157.5f, -180.0f, -112.5f, -45.0f};
  for (float angle : angles) {
    float cp = 0.0f;
    CPROOF(0.22f, 0.0f, 1.0f, 1.0f, 1.0f, angle, 0.3f, 0.5f, 1, 20.0f, cp);
    // At mid length the sign of the angle plays no part, and angles over 90 are passed on as they
    // are.
    EXPECT_EQ(cp, C0 * ca(angle) * RFSLOPEMID(0.3f, std::fabs(angle), 20.0f)) << angle;
  }
  float cp = 0.0f;
  CPROOF(0.22f, 0.0f, 1.0f, 1.0f, 1.0f, 157.5f, 0.3f, 0.2f, 1, 20.0f, cp);
  // Away from mid length a positive angle mirrors 0.2 to 0.8, as on the flat roof, but 157.5 and Y
  // 0.3 stay unfolded because a single slope is not the same from both sides.
  EXPECT_EQ(cp, C0 * ca(157.5f) * RFSLOPE(0.3f, 157.5f, 20.0f, 0.8f));
}

TEST_F(Roof, Corrections) {
  float f = 0.0f;
  const std::initializer_list<float> first = {1.05258f, -0.062932f, 0.000821475f, 2.06974e-5f,
                                              -3.89421e-7f};
  EXPECT_EQ(RFPAD(0.05f, 5.0f, f), 0);  // below the first breakpoint: the first set
  EXPECT_EQ(f, asc(first, 5.0f));
  EXPECT_EQ(RFPAD(0.3f, 0.0f, f), 0);
  EXPECT_EQ(f, 1.0f);
  RFRBH(0.42f, 25.0f, 2.0f, f);
  EXPECT_EQ(f, asc({0.323177f, -0.793107f, 0.767414f, 0.113929f}, 2.0f));  // listed set 15
  RFRBH(0.5f, 6.25f, 2.0f, f);  // sets 13 and 18 over Y; both the first set's values
  // Interpolating between two equal values can still round in the last bit, so this is not
  // compared exactly.
  EXPECT_FLOAT_EQ(f, asc({0.471287f, 0.642935f, -0.12796f, 0.0120572f}, 2.0f));
  EXPECT_EQ(RFSAR(0.5f, 2.0f, 5.0f, f), 0);
  // The ratio is x and the density y, so swapping 2 and 5 would give a different surface value.
  EXPECT_EQ(f, poly2d({2.51354f, -2.43902f, 0.675588f, -0.262444f, 0.309653f, -0.0947274f,
                       0.00709438f, -0.00928894f, 0.00301579f},
                      2.0f, 5.0f));
  EXPECT_EQ(RFFAR(0.95f, 2.0f, 5.0f, f), 0);  // above the last breakpoint: the last set
  EXPECT_EQ(f, poly2d({0.304574f, 0.50833f, -0.0385091f, -0.0284582f, -0.00378569f, -0.00306442f,
                       0.00100574f, -0.000405361f, 0.00011848f},
                      2.0f, 5.0f));
  EXPECT_EQ(RunStatus, 0);
}

TEST_F(Roof, DensityLimitOfTheFrontRatioShowsInBatchMode) {
  BatchMode = true;
  float f = 0.0f;
  EXPECT_EQ(RFFAR(0.5f, 2.0f, 13.0f, f), 1);
  EXPECT_EQ(output(), " PAD out of range (0-12.5)\n");
  EXPECT_EQ(RunStatus, 1);
  float cp = 7.0f;
  // CPROOF returns 0 even though it set no coefficient, so its result alone does not tell a caller
  // that cp still holds an old value; RunStatus records the range error.
  EXPECT_EQ(CPROOF(0.22f, 13.0f, 1.0f, 2.0f, 1.0f, 0.0f, 0.5f, 0.5f, 0, 0.0f, cp), 0);
  EXPECT_EQ(cp, 7.0f) << "the coefficient is left unset";
}

class RoofShape : public VentoraTest {};

TEST_F(RoofShape, SetsChosenByAngleAndPosition) {
  // Flat roof, YW clamped to 0.93, angle 0: set 9, the constant 1.
  EXPECT_EQ(RFFLAT(0.95f, 0.0f, 0.3f), 1.0f);
  EXPECT_EQ(RFFLAT(0.3f, 40.0f, 0.5f), 1.0f);
  // 0.836749 - 0.575686 + 0.256395, about 0.517.
  EXPECT_EQ(RFFLAT(0.07f, 90.0f, 0.2f), asc({0.836749f, -2.87843f, 6.40987f, 0.0f, 0.0f}, 0.2f));

  // Single slope at mid length, Phi 20, Y 0.24, A 45: halfway between sets 7 and 12.
  const float s7 = asc({1.0f, 0.02196978f, -0.002716082f, 4.152297e-05f}, 20.0f);
  // About 0.854 against 0.685 for set 7, so the expected mean is about 0.769.
  const float s12 = asc({1.0f, 0.02141799f, -0.002127532f, 3.455947e-05f}, 20.0f);
  EXPECT_FLOAT_EQ(RFSLOPEMID(0.24f, 45.0f, 20.0f), (s7 + s12) / 2.0f);

  // Single slope elsewhere, Y 0.95 clamped to 0.88, A 30: set 4.
  EXPECT_EQ(RFSLOPE(0.95f, 30.0f, 20.0f, 0.3f),
            poly2d({0.9959067f, -0.04653115f, 5.864333e-06f, -0.2536296f, 0.04213973f, -0.00125493f,
                    0.2664283f, -0.0501273f, 0.00155168f},
                   20.0f, 0.3f));

  // Gable at mid length, YW 0.5, A 90: sets 21 and 22, which are equal.
  EXPECT_FLOAT_EQ(RFGABLEMID(0.5f, 90.0f, 20.0f),
                  asc({1.0f, -0.0124579f, 0.000673401f, -7.4822e-6f}, 20.0f));

  // Gable elsewhere at A 90 and YW 0.07: listed set 13.
  EXPECT_EQ(RFGABLE(0.07f, 90.0f, 20.0f, 0.3f),
            poly2d({0.394049f, 0.149739f, -0.00312098f, -1.57077f, -0.375168f, 0.00977172f,
                    5.51349f, 0.197304f, -0.00656567f},
                   20.0f, 0.3f));
}

// Zero tilt has to give exactly 1, which the position polynomials do not do by themselves: the
// single slope set used above for Y 0.95 would give about 0.944 at tilt 0 and position 0.3.
TEST_F(RoofShape, NoTiltGivesOne) {
  const float positions[] = {0.0f, 0.3f, 0.5f, 0.8f, 1.0f};
  for (float p : positions) {
    EXPECT_EQ(RFSLOPEMID(p, 45.0f, 0.0f), 1.0f);
    EXPECT_EQ(RFSLOPE(p, 135.0f, 0.0f, 0.2f), 1.0f);
    EXPECT_EQ(RFGABLEMID(p, 45.0f, 0.0f), 1.0f);
    EXPECT_EQ(RFGABLE(p, 75.0f, 0.0f, 0.9f), 1.0f);
  }
}

}  // namespace
}  // namespace ventora
