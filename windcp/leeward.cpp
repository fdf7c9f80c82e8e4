/*
 * Computes the pressure coefficient of a leeward wall element as a cubic in its height, times six
 * correction factors. CPLEEWARD checks the position and then calls the LW functions in turn; one
 * that reports a refused value stops the run of factors before cp is written. Between breakpoints
 * a factor is interpolated from the neighbouring coefficient sets, and each function passes its
 * own member of LookupIndices to hold the breakpoint index. LWPAD comes before the other functions
 * that look up PAD, so they get a density already checked to lie within 0 to 50.
 */
#include "windcp/leeward.h"

#include <cmath>

#include "windcp/coefficient_tables.h"
#include "windcp/facade_corrections.h"
#include "windcp/model_checks.h"

namespace ventora {
namespace {

// Terrain roughness, one set per ZH 0.1 to 0.9: VeEXP^3, VeEXP^2, VeEXP, 1.
constexpr float kVexp[5][4] = {
    {0.0f, -14.368685f, 4.520431f, 0.667639f}, {0.0f, -13.490491f, 4.101437f, 0.706052f},
    {0.0f, -8.775919f, 1.322245f, 1.088822f},  {0.0f, -4.662405f, -0.929782f, 1.395398f},
    {0.0f, 2.382908f, -4.837467f, 1.940878f},
};

// Plan area density, one set per ZH breakpoint: PAD^5 down to 1; the same
// ZH breakpoints serve the relative building height.
constexpr float kHeights[] = {0.07f, 0.2f, 0.4f, 0.6f, 0.8f, 0.93f};
// The rows follow kHeights, so ZH 0.4 reads the third. The last column is near 1 but not 1, which
// is why LWPAD answers PAD 0 without the table.
constexpr float kPad[6][6] = {
    {9.118209e-8f, -1.050363e-5f, 0.0003932533f, -0.004734698f, -0.015304f, 1.047295f},
    {5.934754e-8f, -6.708652e-6f, 0.0002340744f, -0.001943067f, -0.031483f, 1.043295f},
    {5.052791e-8f, -5.537346e-6f, 0.0001722449f, -0.0003926684f, -0.046517f, 1.034663f},
    {5.595805e-8f, -6.121612e-6f, 0.00018897f, -0.0003177597f, -0.051446f, 1.032759f},
    {5.553558e-8f, -5.931215e-6f, 0.0001719758f, 0.0003013991f, -0.059971f, 1.037969f},
    {6.211419e-8f, -6.759794e-6f, 0.0002024378f, 0.0001182029f, -0.065764f, 1.033975f},
};

// Relative building height over ZH (outer) and PAD (inner): RbH^2, RbH, 1.
constexpr float kRbhDensities[] = {0.0f, 5.0f, 6.25f, 12.5f};
// Four rows, one per density, for each of the six heights: ZH 0.4 and PAD 6.25 are both breakpoint
// 3, so set (3 - 1) * 4 + 3 = 11, the row that starts with 0.100427. The lookup multiplies by the
// length of kRbhDensities, so a density added there needs a new row under every height.
constexpr float kRbh[24][3] = {
    {0.0f, 0.547959f, 0.465538f},          {0.0f, 0.625743f, 0.308268f},
    {0.0f, 0.859533f, 0.107587f},          {0.0f, 1.710552f, -0.681624f},
    {0.0f, 0.473757f, 0.527487f},          {0.0f, 0.636732f, 0.294108f},
    {0.123639f, 0.432008f, 0.44064f},      {0.080103f, 1.471191f, -0.547645f},
    {-0.043739f, 0.599345f, 0.427938f},    {0.054539f, 0.299349f, 0.645489f},
    {0.100427f, 0.35117f, 0.483096f},      {0.175853f, 0.568029f, 0.223168f},
    {-0.069086f, 0.793503f, 0.287883f},    {0.029377f, 0.402683f, 0.594877f},
    {0.066082f, 0.524015f, 0.376383f},     {0.145046f, 0.567979f, 0.264523f},
    {-0.036376f, 0.781825f, 0.258777f},    {0.011009f, 0.55164f, 0.435343f},
    {-0.00158012f, 1.127839f, -0.084281f}, {0.09395f, 1.114736f, -0.111437f},
    {0.002138076f, 0.655048f, 0.38064f},   {0.03126f, 0.526521f, 0.418668f},
    {0.102993f, 0.946754f, -0.122071f},    {0.202243f, 1.119405f, -0.353569f},
};

// Front aspect ratio over PAD (outer) and ZH (inner): below 1 (FAR, 1),
// above 1 the three root-form columns.
constexpr float kFarLinear[30][2] = {
    {0.77f, 0.23f},    {0.694f, 0.306f},  {0.624f, 0.376f},  {0.6f, 0.4f},      {0.666f, 0.334f},
    {0.55f, 0.45f},    {1.31f, -0.31f},   {1.096f, -0.096f}, {1.048f, -0.048f}, {1.096f, -0.096f},
    {1.142f, -0.142f}, {1.042f, -0.042f}, {1.32f, -0.32f},   {1.17f, -0.17f},   {1.142f, -0.142f},
    {1.17f, -0.17f},   {1.292f, -0.292f}, {1.25f, -0.25f},   {1.302f, -0.302f}, {1.166f, -0.166f},
    {1.12f, -0.12f},   {1.25f, -0.25f},   {1.428f, -0.428f}, {1.428f, -0.428f}, {1.366f, -0.366f},
    {1.174f, -0.174f}, {1.166f, -0.166f}, {1.244f, -0.244f}, {1.4f, -0.4f},     {1.412f, -0.412f},
};
// Six rows, one per height, for each of the five densities, in step with kFarLinear: PAD 7.5 and
// ZH 0.2 are breakpoints 3 and 2, so both tables are read at set (3 - 1) * 6 + 2 = 14.
constexpr float kFarRoot[30][3] = {
    {0.391319f, 0.275277f, 0.305879f},  {0.208852f, 0.045117f, 0.727577f},
    {0.176644f, 0.135403f, 0.657545f},  {0.222872f, 0.219437f, 0.5177f},
    {0.352525f, 0.51124f, 0.095033f},   {0.409298f, 0.101415f, 0.461285f},
    {0.313066f, 1.29096f, -0.679717f},  {0.262845f, 1.187068f, -0.511316f},
    {0.198393f, 0.852449f, -0.107538f}, {0.202255f, 0.824728f, -0.109405f},
    {0.266436f, 0.989084f, -0.34636f},  {0.378433f, 0.831703f, -0.27258f},
    {0.355636f, 1.865418f, -1.293254f}, {0.256393f, 1.501845f, -0.83996f},
    {0.195066f, 1.248485f, -0.513001f}, {0.179345f, 1.132885f, -0.406631f},
    {0.248347f, 1.426085f, -0.79038f},  {0.286457f, 1.200878f, -0.562477f},
    {0.162696f, 1.401255f, -0.650645f}, {0.14259f, 1.382313f, -0.611037f},
    {0.072493f, 1.036706f, -0.199349f}, {0.062272f, 0.956828f, -0.131138f},
    {0.116832f, 1.191314f, -0.445541f}, {0.111723f, 0.959598f, -0.190495f},
    {0.187639f, 1.532033f, -0.830662f}, {0.113114f, 1.30869f, -0.518821f},
    {0.090391f, 1.096843f, -0.281639f}, {0.058215f, 0.921987f, -0.086177f},
    {0.138563f, 1.304438f, -0.561468f}, {0.115601f, 1.108345f, -0.337801f},
};

// Side aspect ratio, laid out as the front aspect ratio.
constexpr float kSarLinear[30][2] = {
    {-0.462f, 1.462f}, {-0.444f, 1.444f},     {-0.5f, 1.5f},    {-0.6f, 1.6f},
    {-0.666f, 1.666f}, {-0.986f, 1.986f},     {0.62f, 0.38f},   {0.484f, 0.516f},
    {0.286f, 0.714f},  {0.322f, 0.678f},      {0.358f, 0.642f}, {0.124f, 0.876f},
    {0.56f, 0.44f},    {0.416f, 0.584f},      {0.358f, 0.642f}, {0.378f, 0.622f},
    {0.416f, 0.584f},  {6.245004e-17f, 1.0f}, {0.418f, 0.582f}, {0.374f, 0.626f},
    {0.28f, 0.72f},    {0.334f, 0.666f},      {0.286f, 0.714f}, {0.058f, 0.942f},
    {0.586f, 0.414f},  {0.392f, 0.608f},      {0.208f, 0.792f}, {0.088f, 0.912f},
    {0.2f, 0.8f},      {-0.118f, 1.118f},
};
constexpr float kSarRoot[30][3] = {
    {1.549121f, 4.008955f, -4.558076f}, {1.293432f, 3.376296f, -3.669728f},
    {0.818276f, 2.757414f, -2.575691f}, {0.622491f, 2.463733f, -2.086225f},
    {0.431822f, 2.206986f, -1.638808f}, {1.15475f, 3.567738f, -3.722488f},
    {1.234668f, 3.821814f, -4.056482f}, {1.086419f, 3.381557f, -3.467976f},
    {1.110227f, 3.330677f, -3.440903f}, {1.248462f, 3.745386f, -3.993848f},
    {1.158504f, 3.817008f, -3.975512f}, {0.924129f, 3.214321f, -3.13845f},
    {1.6176f, 4.7352f, -5.352801f},     {1.405914f, 4.082196f, -4.48811f},
    {1.39227f, 4.047642f, -4.439912f},  {1.446764f, 4.209078f, -4.655842f},
    {1.541118f, 4.623354f, -5.164472f}, {1.395f, 4.185f, -4.58f},
    {1.728091f, 5.065453f, -5.793544f}, {1.675056f, 4.762584f, -5.437641f},
    {1.632f, 4.6368f, -5.2688f},        {1.623354f, 4.746708f, -5.370063f},
    {2.133661f, 5.767382f, -6.900996f}, {2.099225f, 5.670099f, -6.769291f},
    {2.249115f, 6.239501f, -7.488376f}, {2.121972f, 5.826368f, -6.948252f},
    {1.99874f, 5.578012f, -6.576709f},  {2.373076f, 6.268238f, -7.641063f},
    {2.133851f, 5.94792f, -7.081692f},  {2.204859f, 6.021059f, -7.225708f},
};

// Wind angle and position over the angle's magnitude, row 5(z - 1) + j for
// position class z: XL^4 down to 1.
constexpr float kAngleMagnitudes[] = {90.0f, 110.0f, 130.0f, 160.0f, 180.0f};
// The lookup knows only the five magnitudes; LWANGLE adds the offset of the position class, so the
// rows of a class must stay together and in the order of kAngleMagnitudes.
constexpr float kAngle[15][5] = {
    {0.0f, 9.325952f, -16.031002f, 6.08061f, 2.162909f},
    {0.0f, 2.526807f, -5.145221f, 3.28289f, 1.400238f},
    {0.0f, 0.200855f, -1.520047f, 1.734472f, 1.275364f},
    {0.0f, 0.861888f, -1.966841f, 1.561282f, 0.923007f},
    {0.0f, 4.145989e-16f, -0.107692f, 0.107692f, 0.975846f},
    {0.0f, 11.862859f, -19.086365f, 6.79763f, 2.204853f},
    {0.0f, 1.79934f, -2.526981f, 1.326103f, 1.631755f},
    {0.0f, -0.069542f, 0.404196f, 0.124611f, 1.506259f},
    {0.0f, 1.003108f, -0.873077f, 0.398465f, 1.093671f},
    {0.0f, 3.88578e-16f, 0.449883f, -0.449883f, 1.102028f},
    {-13.234266f, 47.482906f, -48.637238f, 13.933178f, 2.493133f},
    {-18.269232f, 38.4864f, -24.08374f, 4.338003f, 1.973497f},
    {-9.985431f, 17.831974f, -8.056789f, 0.346156f, 1.844014f},
    {-8.458625f, 17.902681f, -10.191521f, 1.433689f, 1.232881f},
    {-6.555944f, 13.106061f, -7.364394f, 0.809767f, 1.244049f},
};

// With these flags a failed root form is noted in qlx.cpdb but not on the terminal, and a PAD
// above 12.5 is refused unless the ratio is exactly 1.
const AspectRatioCorrection kFarCorrection{kFarLinear, kFarRoot,
                                           "FAR out of range (leeward facade)", false, true};
const AspectRatioCorrection kSarCorrection{kSarLinear, kSarRoot,
                                           "SAR out of range (leeward facade)", false, true};

// Scale of the angle factor by the element's height.
float height_scale(float ZH) {
  // The scale moves in steps and is not interpolated. Each limit belongs to the band above it: ZH
  // 0.2 gets 0.83, not 0.86.
  if (ZH < 0.2f) return 0.86f;
  if (ZH < 0.4f) return 0.83f;
  if (ZH < 0.6f) return 0.73f;
  if (ZH < 0.8f) return 0.64f;
  return 0.61f;
}

}  // namespace

// Only a position out of range answers 1. A correction that cannot be formed answers 0 with cp
// untouched and RunStatus set by the check that refused the value, so the caller can't tell from
// the answer alone that cp is new.
int CPLEEWARD(float VeEXP, float PAD, float RbH, float FAR, float SAR, float angle, float ZH,
              float XL, float& cp) {
  if (!position_in_range(XL, ZH)) return 1;
  const float ZH2 = ZH * ZH;
  const float ZH3 = ZH2 * ZH;
  // Base coefficient before any correction; at ZH 0.5 it is about -0.454.
  const float C0 = 0.542317f * ZH2 - 0.079239f * ZH3 - 0.496769f * ZH - 0.331533f;
  float C1, C2, C3, C4, C5;
  // C1 to C5 start without a value and are filled only by a function that answers 0, so each
  // answer that can be nonzero must be tested before the product reads them.
  if (LWVEXP(ZH, VeEXP, C1) != 0 || LWPAD(ZH, PAD, C2) != 0) return 0;
  LWRBH(ZH, PAD, RbH, C3);
  // Divides by RbH to the power 2 VeEXP: at RbH 2 and VeEXP 0.22 that is 2^0.44, about 1.357,
  // while RbH 1 changes nothing. RbH must be above 0.
  C3 = C3 / std::pow(RbH, 2.0f * VeEXP);
  if (LWFAR(ZH, FAR, PAD, C4) != 0 || LWSAR(ZH, SAR, PAD, C5) != 0) return 0;
  float C6 = LWANGLE(ZH, angle, XL);
  C6 = C6 * height_scale(ZH);
  cp = C0 * C1 * C2 * C3 * C4 * C5 * C6;
  return 0;
}

int LWVEXP(float ZH, float VeEXP, float& factor) {
  // The shared form refuses VeEXP outside 0.10 to 0.45 before it reads kVexp, and leaves factor
  // unset then.
  return facade_vexp_factor(ZH, VeEXP, kVexp, LookupIndices.LWVEXP, factor);
}

int LWPAD(float ZH, float PAD, float& factor) {
  if (!pad_in_range(PAD)) return 1;
  // Set 1 would give 1.047 at PAD 0, so the case without surrounding buildings is answered here
  // with exactly 1.
  if (PAD == 0.0f) {
    factor = 1.0f;
    return 0;
  }
  // ZH 0.3 lies halfway between breakpoints 2 and 3, so the factor is the mean of those two
  // polynomials at this PAD.
  factor = lookup_one({kHeights}, ZH, LookupIndices.LWPAD.outer,
                      [&](int s) { return POLYDESC(PAD, kPad, 6, s); });
  return 0;
}

int LWRBH(float ZH, float PAD, float RbH, float& factor) {
  // No value is refused here, so the answer is 0 in every case and CPLEEWARD does not test it.
  factor =
      facade_rbh_factor(ZH, PAD, RbH, {kHeights}, {kRbhDensities}, kRbh, 3, LookupIndices.LWRBH);
  return 0;
}

int LWFAR(float ZH, float FAR, float PAD, float& factor) {
  // Answers 1 only for a refused PAD. After a failed root form it still answers 0, and the factor
  // 10000 goes into the product.
  return aspect_ratio_factor(ZH, FAR, PAD, kFarCorrection, LookupIndices.LWFAR, factor);
}

int LWSAR(float ZH, float SAR, float PAD, float& factor) {
  // Needs its own index member: ZH and PAD are the same as for LWFAR, but a shared index would tie
  // the two lookups together.
  return aspect_ratio_factor(ZH, SAR, PAD, kSarCorrection, LookupIndices.LWSAR, factor);
}

float LWANGLE(float ZH, float angle, float XL) {
  const float position = angle_position(angle, XL);
  // Number of rows before those of the class: ZH 0.7 is class 2, so first is 5, and a magnitude of
  // 110, breakpoint 2, reads row 7.
  const int first = 5 * (position_class(ZH) - 1);
  // The sign of the angle acts only through the mirrored position; the table takes the magnitude,
  // which must not be below 90. A wind at 112.5 degrees lies an eighth of the way from the 110 row
  // to the 130 row.
  return lookup_one({kAngleMagnitudes}, std::fabs(angle), LookupIndices.LWANGLE.outer,
                    [&](int j) { return POLYDESC(position, kAngle, 5, first + j); });
}

}  // namespace ventora
