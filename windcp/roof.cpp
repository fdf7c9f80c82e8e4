/*
 * Computes the pressure coefficient of a roof element as a quartic in its position Y, times
 * correction factors for wind angle, terrain, density, building height, aspect ratios and roof
 * shape. CPROOF checks the position, gathers the factors from the RF functions and picks the shape
 * function by Islope and Phi. The Y lookups use clamped breakpoint lists, so an element near an
 * edge takes the outermost set and is not extrapolated. RFPAD must run before the other functions
 * that use PAD, because it holds the check for 0 to 50.
 */
#include "windcp/roof.h"

#include <algorithm>
#include <cmath>

#include "windcp/coefficient_tables.h"
#include "windcp/model_checks.h"
#include "windcp/roof_shape.h"
#include "windcp/terminal.h"

namespace ventora {
namespace {

// Wind angle factor, rows by position class (plus 5 beyond 90 degrees):
// 1, |angle|, |angle|^2, |angle|^3.
constexpr float kAngle[10][4] = {
    {1.0f, 0.0117805f, -0.000461847f, 2.75175e-6f},
    {1.0f, -0.00515873f, -0.000309524f, 3.35097e-6f},
    {1.0f, -0.0227273f, 0.000252525f, -1.99646e-18f},
    {1.0f, 0.012037f, -0.000493827f, 5.14403e-6f},
    {1.0f, -0.0277778f, 0.00148148f, -1.23457e-5f},
    {-6.07229f, 0.150602f, -0.0011245f, 2.67738e-6f},
    {4.41429f, -0.0859524f, 0.000587302f, -1.32275e-6f},
    {5.09091f, -0.0681818f, 0.000252525f, 1.49782e-16f},
    {37.2778f, -0.813272f, 0.00583333f, -1.30316e-5f},
    {19.3889f, -0.520988f, 0.00472222f, -1.26886e-5f},
};

// Terrain roughness, row 5(s - 1) + c for angle sector s and position class c:
// 1, VeEXP, VeEXP^2.
constexpr float kVexp[20][3] = {
    {0.736793f, 2.3355f, -5.09731f},   {0.823077f, 2.14835f, -6.31868f},
    {5.0979f, -30.2797f, 48.951f},     {4.04416f, -22.4145f, 35.9687f},
    {-0.468661f, 12.5427f, -25.9972f}, {0.961844f, 1.03022f, -4.19719f},
    {4.09866f, -22.0987f, 33.0268f},   {2.7094f, -12.8205f, 21.3675f},
    {3.50067f, -17.834f, 26.6532f},    {3.69963f, -19.1758f, 28.3883f},
    {2.44702f, -9.48476f, 11.2482f},   {1.43712f, -3.04029f, 4.2735f},
    {2.9943f, -14.9573f, 24.9288f},    {5.47503f, -33.0364f, 53.3063f},
    {2.73932f, -13.1838f, 22.4359f},   {5.52896f, -32.9487f, 51.5195f},
    {5.0979f, -30.2797f, 48.951f},     {5.0979f, -30.2797f, 48.951f},
    {5.0979f, -30.2797f, 48.951f},     {5.52896f, -32.9487f, 51.5195f},
};

// Plan area density, one set per Y breakpoint: 1, PAD, PAD^2, PAD^3, PAD^4.
constexpr float kPadPositions[] = {0.083f, 0.25f, 0.417f, 0.583f, 0.75f, 0.917f};
// The constants are not exactly 1, so RFPAD answers PAD 0 itself instead of taking 1.05258 from
// set 1.
constexpr float kPad[6][5] = {
    {1.05258f, -0.062932f, 0.000821475f, 2.06974e-5f, -3.89421e-7f},
    {1.02747f, -0.115347f, 0.00529545f, -0.000102754f, 7.1812e-7f},
    {0.998148f, -0.139899f, 0.00757453f, -0.000166495f, 1.28945e-6f},
    {0.958771f, -0.1432f, 0.00838456f, -0.000192437f, 1.53236e-6f},
    {0.937033f, -0.113116f, 0.00677578f, -0.000152213f, 1.1718e-6f},
    {1.02769f, -0.070838f, 0.00312923f, -4.29637e-5f, 1.33058e-7f},
};

// Relative building height over Y (outer) and PAD (inner): 1, RbH, RbH^2, RbH^3.
constexpr float kRbhPositions[] = {0.09f, 0.27f, 0.42f, 0.59f, 0.76f, 0.92f};
constexpr float kRbhDensities[] = {0.0f, 5.0f, 6.25f, 12.5f, 25.0f};
// Five rows, one per density, for each of the six positions. The first four rows of each group are
// equal, so PAD has no effect up to 12.5; from there to 25 the factor moves in a straight line to
// the fifth row. At RbH 1 the repeated row gives 0.9983, which RFRBH replaces by exactly 1.
constexpr float kRbh[30][4] = {
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.323177f, -0.793107f, 0.767414f, 0.113929f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.323177f, -0.793107f, 0.767414f, 0.113929f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.323177f, -0.793107f, 0.767414f, 0.113929f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.2139608f, -0.343407f, 0.4929311f, 0.08248648f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.1047446f, 0.106293f, 0.2184482f, 0.05104396f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.471287f, 0.642935f, -0.12796f, 0.0120572f},
    {0.00195283f, 0.52954f, -0.0398886f, 0.021451f},
};

// Front aspect ratio, one 2-D set per Y breakpoint in FAR and PAD:
// 1, FAR, FAR^2, PAD, FAR PAD, FAR^2 PAD, PAD^2, FAR PAD^2, FAR^2 PAD^2.
constexpr float kFarPositions[] = {0.083f, 0.25f, 0.417f, 0.59f, 0.75f, 0.92f};
// At PAD 0 only the first three columns count: set 1 at FAR 2 gives 0.9531 + 0.1719 - 0.0489 =
// 1.0761. The nine columns must keep this order, as POLY2D derives both powers from the column
// number.
constexpr float kFar[6][9] = {
    {0.953098f, 0.0859329f, -0.0122126f, -0.0660489f, 0.0134128f, -0.00242134f, 0.00118249f,
     -0.000479493f, 8.37366e-5f},
    {0.34999f, 0.463081f, -0.0825332f, -0.0326255f, -0.0159325f, 0.00300864f, 0.000785474f,
     -5.00963e-5f, 2.26288e-6f},
    {-0.00242469f, 0.811158f, -0.132272f, -0.012209f, -0.0357301f, 0.00569966f, 0.000577829f,
     0.000175528f, -2.69364e-5f},
    {0.00152731f, 0.78654f, -0.108673f, -0.00758088f, -0.0362125f, 0.00427929f, 0.000513975f,
     0.000203232f, -1.18529e-5f},
    {0.0426317f, 0.687308f, -0.0793606f, -0.015797f, -0.0202936f, 0.000488312f, 0.000761725f,
     -0.00012974f, 6.10457e-5f},
    {0.304574f, 0.50833f, -0.0385091f, -0.0284582f, -0.00378569f, -0.00306442f, 0.00100574f,
     -0.000405361f, 0.00011848f},
};

// Side aspect ratio, one 2-D set per Y breakpoint in SAR and PAD.
constexpr float kSarPositions[] = {0.056f, 0.167f, 0.333f, 0.5f, 0.667f, 0.833f, 0.944f};
// The seven rows belong to kSarPositions, which differ from the six positions of the front aspect
// ratio, so the two tables can't share a breakpoint list.
constexpr float kSar[7][9] = {
    {0.925418f, 0.138776f, 0.00582598f, -0.0219305f, -0.0517991f, 0.0203018f, 0.000280104f,
     0.000887654f, -0.000445398f},
    {0.955974f, 0.0276617f, -0.0503592f, -0.0639506f, 0.0143214f, -0.00556718f, 0.00167701f,
     -0.00141803f, 0.000579135f},
    {1.33235f, -0.730018f, 0.149367f, -0.132379f, 0.120601f, -0.0368807f, 0.0035688f, -0.00424569f,
     0.00147372f},
    {2.51354f, -2.43902f, 0.675588f, -0.262444f, 0.309653f, -0.0947274f, 0.00709438f, -0.00928894f,
     0.00301579f},
    {3.30061f, -3.66894f, 1.11037f, -0.348423f, 0.451721f, -0.144463f, 0.00935734f, -0.0128111f,
     0.00421033f},
    {3.31818f, -3.71761f, 1.16f, -0.318519f, 0.4256f, -0.141886f, 0.008603f, -0.0119864f,
     0.00405297f},
    {3.8108f, -4.16293f, 1.34391f, -0.32804f, 0.434989f, -0.146962f, 0.00846599f, -0.0116593f,
     0.00397673f},
};

// Wind angle factor: 1 for a wind along the roof's axis, else the cubic in
// |angle| of the row of the position across the roof.
float angle_factor(float Y, float angle) {
  if (angle == 0.0f) return 1.0f;
  const float magnitude = std::fabs(angle);
  // Five equal strips across the roof: Y 0.3 gives 2.5, cut to row 2. Y 1 would give 6, which the
  // limit brings back to 5, so that it does not run into the rows for larger angles.
  int row = std::min(static_cast<int>(5.0f * Y + 1.0f), 5);
  // Exactly 90 degrees stays in the first five rows. Y 0.3 at 120 degrees reads row 2 + 5 = 7.
  if (magnitude > 90.0f) row += 5;
  return POLYASC(magnitude, kAngle, 4, row);
}

// A wind from beyond the roof's middle sees the element from the other side.
void fold(float& YW, float& A) {
  // A must already be a magnitude from 0 to 180. Y 0.2 at 150 degrees becomes 0.8 at 30; 90 itself
  // stays as it is. Both values change together, since either one alone would describe another
  // element.
  if (A > 90.0f) {
    YW = 1.0f - YW;
    A = 180.0f - A;
  }
}

}  // namespace

// Answers 1 only for a position out of range. When a correction is refused it answers 0 and leaves
// cp as it was, with RunStatus telling of the failure.
int CPROOF(float VeEXP, float PAD, float RbH, float FAR, float SAR, float angle, float Y, float XL,
           int Islope, float Phi, float& cp) {
  if (!position_in_range(XL, Y)) return 1;
  const float reversed = -angle;
  const float Y2 = Y * Y;
  const float Y3 = Y2 * Y;
  const float Y4 = Y2 * Y2;
  // Base coefficient over the unfolded Y; at Y 0.5 it is about -0.330.
  const float C0 = -0.784174f - 1.26264f * Y + 9.58738f * Y2 - 13.2731f * Y3 + 5.56465f * Y4;
  const float CA = angle_factor(Y, angle);
  float C1, C2, C3, C4, C5;
  // RFVEXP takes only the magnitude of the angle, so the reversed sign does not change its factor.
  if (RFVEXP(Y, VeEXP, reversed, C1) != 0) return 0;
  C1 = C1 * CA;
  if (RFPAD(Y, PAD, C2) != 0) return 0;
  // The answers of RFRBH and RFSAR are not tested because these two refuse nothing and always set
  // their factor.
  RFRBH(Y, PAD, RbH, C3);
  // The same height exponent as on the leeward facade: RbH 2 and VeEXP 0.22 divide C3 by about
  // 1.357. RbH must be above 0.
  C3 = C3 / std::pow(RbH, 2.0f * VeEXP);
  if (RFFAR(Y, FAR, PAD, C4) != 0) return 0;
  RFSAR(Y, SAR, PAD, C5);

  float A = std::fabs(angle);
  // Mirrored for a positive angle, the opposite of angle_position for facades: XL 0.2 becomes 0.8
  // at 45 degrees and stays 0.2 at -45.
  const float X = angle > 0.0f ? 1.0f - XL : XL;
  float YW = Y;
  float C6;
  // Folding changes YW and A, so it is done only inside the branches that want it. Islope 1 passes
  // the unfolded Y and the full magnitude up to 180, and any value other than 0 and 1 is handled
  // as a gable.
  if (Islope == 0) {
    fold(YW, A);
    C6 = RFFLAT(YW, A, X);
  } else if (Islope == 1) {
    C6 = X == 0.5f ? RFSLOPEMID(Y, A, Phi) : RFSLOPE(Y, A, Phi, X);
  } else {
    fold(YW, A);
    // The MID form takes no X and serves only an X of exactly 0.5, which mirroring leaves at 0.5.
    C6 = X == 0.5f ? RFGABLEMID(YW, A, Phi) : RFGABLE(YW, A, Phi, X);
  }
  cp = C0 * C1 * C2 * C3 * C4 * C5 * C6;
  return 0;
}

int RFVEXP(float Y, float VeEXP, float reversed_angle, float& factor) {
  if (!vexp_in_range(VeEXP)) return 1;
  if (VeEXP == 0.22f) {
    factor = 1.0f;
    return 0;
  }
  // Folds copies, so the caller's Y stays valid for the factors that follow.
  float YW = Y;
  float A = std::fabs(reversed_angle);
  fold(YW, A);
  // Sectors of 22.5 degrees over the folded 0 to 90: 67.5 gives 4, and 90 would give 5 but is held
  // at 4.
  const int s = std::min(static_cast<int>(A / 22.5f + 1.0f), 4);
  const int c = std::min(static_cast<int>(5.0f * YW + 1.0f), 5);
  // Y 0.3 at 112.5 degrees folds to 0.7 at 67.5, so s = 4, c = 4 and row 5 * 3 + 4 = 19.
  factor = POLYASC(VeEXP, kVexp, 3, 5 * (s - 1) + c);
  return 0;
}

int RFPAD(float Y, float PAD, float& factor) {
  if (!pad_in_range(PAD)) return 1;
  if (PAD == 0.0f) {
    factor = 1.0f;
    return 0;
  }
  // The clamped list makes Y 0.05 count as 0.083, so set 1 is used alone.
  factor = lookup_one({kPadPositions, true}, Y, LookupIndices.RFPAD.outer,
                      [&](int s) { return POLYASC(PAD, kPad, 5, s); });
  return 0;
}

int RFRBH(float Y, float PAD, float RbH, float& factor) {
  if (RbH == 1.0f) {
    factor = 1.0f;
    return 0;
  }
  // Only the Y list is clamped; the density list is not, and its last breakpoint is 25.
  factor = lookup_two({kRbhPositions, true}, Y, {kRbhDensities}, PAD, LookupIndices.RFRBH,
                      [&](int s) { return POLYASC(RbH, kRbh, 4, s); });
  return 0;
}

int RFFAR(float Y, float FAR, float PAD, float& factor) {
  // Tested before the PAD limit, so a FAR of 1 is accepted with a density above 12.5.
  if (FAR == 1.0f) {
    factor = 1.0f;
    return 0;
  }
  if (PAD > 12.5f) {
    show("PAD out of range (0-12.5)");
    RunStatus = 1;
    return 1;
  }
  factor = lookup_one({kFarPositions, true}, Y, LookupIndices.RFFAR.outer,
                      [&](int s) { return POLY2D(FAR, PAD, kFar, 9, s); });
  return 0;
}

int RFSAR(float Y, float SAR, float PAD, float& factor) {
  if (SAR == 1.0f) {
    factor = 1.0f;
    return 0;
  }
  // Y 0.25 lies between breakpoints 2 and 3 (0.167 and 0.333), so sets 2 and 3 are both evaluated
  // at this SAR and PAD and then interpolated along Y.
  factor = lookup_one({kSarPositions, true}, Y, LookupIndices.RFSAR.outer,
                      [&](int s) { return POLY2D(SAR, PAD, kSar, 9, s); });
  return 0;
}

}  // namespace ventora
