/*
 * Forms a wall element's pressure coefficient as the product of a base profile over relative
 * height and six corrections. CPWINDWARD calls the corrections in a fixed order, and a failed
 * roughness or density correction ends the calculation before cp is touched. Each correction picks
 * coefficients from the tables here, either itself or through a shared routine. Four of them hand
 * a slot of LookupIndices to that routine, so the indices outlive the call until
 * reset_ventora_stores clears them.
 */
#include "windcp/windward.h"

#include <algorithm>
#include <cmath>

#include "windcp/coefficient_tables.h"
#include "windcp/facade_corrections.h"
#include "windcp/model_checks.h"

namespace ventora {
namespace {

// Terrain roughness, one set per ZH 0.1 to 0.9: VeEXP^3, VeEXP^2, VeEXP, 1.
constexpr float kVexp[5][4] = {
    {0.0f, -10.820106f, 2.312434f, 1.014958f}, {0.0f, -10.42328f, 1.268783f, 1.225354f},
    {0.0f, -8.531746f, 0.688492f, 1.261468f},  {0.0f, -0.939153f, -1.691138f, 1.417505f},
    {0.0f, 5.10582f, -3.350529f, 1.489995f},
};

// Plan area density, one row per 0.1 of ZH from 0.65: PAD^3, PAD^2, PAD, 1.
constexpr float kPad[5][4] = {
    {-2.14966e-5f, 0.00237444f, -0.089797f, 0.979603f},
    {-1.775637e-5f, 0.002034996f, -0.081741f, 0.995399f},
    {-1.523628e-5f, 0.001788998f, -0.074881f, 1.00378f},
    {-1.571837e-5f, 0.001693211f, -0.06647f, 0.994355f},
    {-1.987115e-5f, 0.001968606f, -0.067063f, 0.966038f},
};

// Relative building height over ZH (outer) and PAD (inner): RbH^3, RbH^2, RbH, 1.
constexpr float kRbhHeights[] = {0.07f, 0.2f, 0.5f, 0.7f, 0.8f, 0.9f, 0.93f};
constexpr float kRbhDensities[] = {0.0f, 5.5f, 12.5f, 25.0f};
// Each run of four rows belongs to one height, in the order of kRbhDensities, which makes 7 x 4 =
// 28 rows. The first three rows of every run are identical, so only the coefficients for density
// 25 change with height. A new breakpoint in either list needs its rows added here in the same
// order.
constexpr float kRbh[28][4] = {
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.0f, 0.0f, 0.111687f, 0.848151f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {-0.354662f, 1.416299f, 3.925792f, -3.814382f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.0f, 0.0f, 0.111687f, 0.848151f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.0f, 1.534332f, -17.32797f, 14.40045f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.0f, 0.0f, 0.111687f, 0.848151f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {2.743878f, -18.09787f, 13.731616f, 2.08857f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.0f, 0.0f, 0.111687f, 0.848151f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {1.467656f, -9.9702f, 9.742149f, -0.3551114f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.0f, 0.0f, 0.111687f, 0.848151f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.8295445f, -5.906365f, 7.747415f, -1.576952f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.0f, 0.0f, 0.111687f, 0.848151f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.1914333f, -1.84253f, 5.752681f, -2.798793f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.0f, 0.0f, 0.111687f, 0.848151f},
    {0.0f, 0.0f, 0.111687f, 0.848151f}, {0.0f, -0.62338f, 5.154261f, -3.165345f},
};

// Front aspect ratio over PAD (outer) and ZH (inner): below 1 (FAR, 1),
// above 1 the three root-form columns.
constexpr float kFarLinear[30][2] = {
    {0.21f, 0.79f},   {0.166f, 0.834f},  {0.102f, 0.898f},  {0.066f, 0.934f},
    {-0.04f, 1.04f},  {-0.292f, 1.292f}, {0.286f, 0.714f},  {0.21f, 0.79f},
    {0.148f, 0.852f}, {0.156f, 0.844f},  {0.028f, 0.972f},  {-0.364f, 1.364f},
    {0.134f, 0.866f}, {0.12f, 0.88f},    {0.054f, 0.946f},  {6.245004e-17f, 1.0f},
    {0.038f, 0.962f}, {-0.352f, 1.352f}, {0.182f, 0.818f},  {0.046f, 0.954f},
    {-0.12f, 1.12f},  {-0.166f, 1.166f}, {-0.052f, 1.052f}, {-0.428f, 1.428f},
    {0.1f, 0.9f},     {-0.068f, 1.068f}, {-0.058f, 1.058f}, {-0.044f, 1.044f},
    {0.032f, 0.968f}, {-0.334f, 1.334f},
};
// Rows must keep the order of kFarLinear, because the ratio being below or above 1 decides which
// table applies. Each linear pair adds up to 1, as 0.21 + 0.79 does, so that form gives 1 at a
// ratio of 1; the rows here add up to between 0.98 and 1.015.
constexpr float kFarRoot[30][3] = {
    {-0.070887f, 0.335565f, 0.741492f},  {-0.061746f, 0.39232f, 0.670057f},
    {-0.071734f, 0.370249f, 0.700161f},  {-0.075213f, 0.280472f, 0.799646f},
    {-0.081452f, 0.261036f, 0.821341f},  {-0.05991f, 0.441293f, 0.620374f},
    {-0.625867f, -3.31499f, 4.938818f},  {-0.700802f, -3.691923f, 5.39902f},
    {-0.551417f, -2.657088f, 4.208561f}, {-0.394759f, -1.857109f, 3.243966f},
    {-0.384892f, -1.582766f, 2.964682f}, {-0.471534f, -1.938719f, 3.408053f},
    {-0.464735f, -4.370468f, 5.827134f}, {-0.484764f, -4.700937f, 6.175447f},
    {-0.357666f, -3.421083f, 4.761667f}, {-0.430568f, -3.272576f, 4.686477f},
    {-0.538978f, -3.080677f, 4.608249f}, {-0.295157f, -2.106807f, 3.39147f},
    {-0.445623f, -5.965503f, 7.414155f}, {-0.562911f, -8.352512f, 9.919405f},
    {-0.303556f, -5.104654f, 6.409214f}, {-0.396287f, -4.685712f, 6.096834f},
    {-0.326486f, -3.146084f, 4.485651f}, {-0.491857f, -3.607476f, 5.109896f},
    {0.39952f, -6.357705f, 6.938206f},   {0.560605f, -10.512008f, 10.939653f},
    {0.460531f, -5.146305f, 5.668398f},  {0.052937f, -4.346084f, 5.273574f},
    {-0.17023f, -3.285382f, 4.448491f},  {-0.489256f, -4.363034f, 5.840238f},
};

// Side aspect ratio, laid out as the front aspect ratio.
constexpr float kSarLinear[30][2] = {
    {-0.022f, 1.022f}, {0.056f, 0.944f},      {-0.03f, 1.03f},   {6.245004e-17f, 1.0f},
    {-0.02f, 1.02f},   {-0.166f, 1.166f},     {0.172f, 0.828f},  {0.19f, 0.81f},
    {0.334f, 0.666f},  {0.438f, 0.562f},      {0.31f, 0.69f},    {-0.09f, 1.09f},
    {0.266f, 0.734f},  {0.298f, 0.702f},      {0.46f, 0.54f},    {0.436f, 0.564f},
    {0.324f, 0.676f},  {-0.118f, 1.118f},     {0.328f, 0.672f},  {0.318f, 0.682f},
    {0.8f, 0.2f},      {0.666f, 0.334f},      {0.206f, 0.794f},  {-0.286f, 1.286f},
    {0.75f, 0.25f},    {1.104f, -0.104f},     {1.428f, -0.428f}, {1.2f, -0.2f},
    {0.634f, 0.366f},  {6.245004e-17f, 1.0f},
};
// Apart from rounding, every row adds up to 1, as 0.102648 + 0.307944 + 0.589408 does, and so does
// each pair in kSarLinear. Changing a single column breaks that sum.
constexpr float kSarRoot[30][3] = {
    {0.102648f, 0.307944f, 0.589408f},   {-0.044242f, -0.132726f, 1.176968f},
    {-0.02005f, -0.06015f, 1.0802f},     {-2.751206e-10f, -5.399712e-10f, 1.0f},
    {-0.127266f, -0.101574f, 1.22884f},  {0.175931f, 0.527814f, 0.296255f},
    {-0.61983f, -2.745612f, 4.365442f},  {-0.455586f, -2.714454f, 4.17004f},
    {0.01539f, -1.522998f, 2.507608f},   {0.008495999f, -1.108008f, 2.099512f},
    {0.03363f, -0.665862f, 1.632232f},   {-0.83599f, -2.639028f, 4.475018f},
    {-0.672534f, -4.465068f, 6.137602f}, {-0.589638f, -4.571604f, 6.161242f},
    {0.44217f, -2.377428f, 2.935258f},   {0.313214f, -2.334822f, 3.021608f},
    {0.53643f, -1.011222f, 1.474792f},   {-0.32829f, -2.984262f, 4.312552f},
    {-1.31805f, -7.924662f, 10.242712f}, {-2.14576f, -11.416512f, 14.562272f},
    {0.0608f, -6.2016f, 7.1408f},        {0.699422f, -3.950934f, 4.251512f},
    {0.51795f, -2.521878f, 3.003928f},   {-1.627836f, -6.191754f, 8.81959f},
    {1.15625f, -5.8125f, 5.65625f},      {0.811914f, -10.848372f, 11.036458f},
    {3.144588f, -2.954106f, 0.809518f},  {3.525422f, -0.048534f, -2.476888f},
    {1.802288f, -0.832296f, 0.030008f},  {-0.384444f, -4.326666f, 5.71111f},
};

// Wind angle and horizontal position, row a + 10(z - 1) for angle class a and
// position class z: XL^3, XL^2, XL, 1.
constexpr float kAngle[30][4] = {
    {0.0f, -3.04662f, 3.04662f, 0.268462f},
    {-0.09092329f, -2.847855f, 2.941333f, 0.2525516f},
    {-0.3609305f, -2.257598f, 2.628672f, 0.2053037f},
    {-0.8018176f, -1.293786f, 2.118135f, 0.128154f},
    {-1.400188f, 0.01429846f, 1.425237f, 0.02344666f},
    {-2.137862f, 1.626909f, 0.5710299f, -0.1056369f},
    {-2.992424f, 3.495046f, -0.4185315f, -0.2551745f},
    {-3.937909f, 5.56195f, -1.51338f, -0.4206225f},
    {-4.94559f, 7.764816f, -2.680249f, -0.596954f},
    {-5.984848f, 10.036713f, -3.883683f, -0.778811f},
    {0.0f, -2.501166f, 2.501166f, 0.401189f},
    {-0.09833054f, -2.305305f, 2.407059f, 0.3825142f},
    {-0.3903344f, -1.723672f, 2.127596f, 0.3270573f},
    {-0.8671393f, -0.7739398f, 1.67127f, 0.2365033f},
    {-1.514258f, 0.5150338f, 1.051946f, 0.1136036f},
    {-2.312027f, 2.104085f, 0.2884405f, -0.03790754f},
    {-3.236208f, 3.94493f, -0.5960467f, -0.2134265f},
    {-4.258719f, 5.981636f, -1.574641f, -0.4076202f},
    {-5.348493f, 8.15232f, -2.617609f, -0.6145883f},
    {-6.472416f, 10.39103f, -3.693259f, -0.828042f},
    {0.0f, -2.501166f, 2.501166f, 0.401189f},
    {-0.1057378f, -2.299922f, 2.409952f, 0.3817663f},
    {-0.4197384f, -1.702304f, 2.13908f, 0.3240883f},
    {-0.932461f, -0.726471f, 1.696782f, 0.2299076f},
    {-1.628327f, 0.5979272f, 1.096496f, 0.1020857f},
    {-2.486193f, 2.230649f, 0.3564621f, -0.05549347f},
    {-3.479992f, 4.122086f, -0.500835f, -0.238042f},
    {-4.579529f, 6.214767f, -1.449346f, -0.4400132f},
    {-5.751395f, 8.445107f, -2.460252f, -0.6552704f},
    {-6.959984f, 10.745338f, -3.502836f, -0.877273f},
};

const AspectRatioCorrection kFarCorrection{kFarLinear, kFarRoot,
                                           "FAR out of range (windward facade)", true, false};
const AspectRatioCorrection kSarCorrection{kSarLinear, kSarRoot,
                                           "SAR out of range (windward facade)", true, false};

}  // namespace

// The return value does not show whether cp was written, so a caller that needs to know has to put
// a recognisable value in cp first.
int CPWINDWARD(float VeEXP, float PAD, float RbH, float FAR, float SAR, float angle, float ZH,
               float XL, float& cp) {
  const float ZH2 = ZH * ZH;
  const float ZH3 = ZH2 * ZH;
  // Base profile, a cubic in relative height. At ZH 0.5 it gives 0.7244 - 0.2976 - 0.3873 + 0.7455
  // = 0.785.
  const float C0 = 2.89756f * ZH2 - 2.381082f * ZH3 - 0.774649f * ZH + 0.745543f;
  float C1, C2, C3, C4, C5;
  // WWPAD is skipped once WWVEXP has failed. Both come first so that the density has passed its
  // range check before WWRBH, WWFAR and WWSAR use it to choose their coefficients.
  if (WWVEXP(ZH, VeEXP, C1) != 0 || WWPAD(ZH, PAD, C2) != 0) return 0;
  WWRBH(ZH, PAD, RbH, C3);
  // The division needs RbH above 0. At RbH 1 the divisor is 1 for any exponent; at RbH 2 and VeEXP
  // 0.25 it is 2^0.5, about 1.414.
  C3 = C3 / std::pow(RbH, 2.0f * VeEXP);
  WWFAR(ZH, FAR, PAD, C4);
  WWSAR(ZH, SAR, PAD, C5);
  const float C6 = WWANGLE(ZH, angle, XL);
  cp = C0 * C1 * C2 * C3 * C4 * C5 * C6;
  return 0;
}

int WWVEXP(float ZH, float VeEXP, float& factor) {
  return facade_vexp_factor(ZH, VeEXP, kVexp, LookupIndices.WWVEXP, factor);
}

int WWPAD(float ZH, float PAD, float& factor) {
  // factor is not written on this path, so the status has to be tested before factor is read.
  if (!pad_in_range(PAD)) return 1;
  // Rows count from 1. The first serves all heights below 0.65: ZH 0.3 gives -1.5, which the lower
  // bound lifts to 1. ZH 0.7 gives 2.5, cut to row 2, and ZH 1 gives 5.5, cut to row 5, the last.
  // There is no upper bound, so ZH must stay below 1.05.
  const int row = std::max(static_cast<int>((ZH - 0.65f) * 10.0f + 2.0f), 1);
  factor = POLYDESC(PAD, kPad, 4, row);
  return 0;
}

int WWRBH(float ZH, float PAD, float RbH, float& factor) {
  factor =
      facade_rbh_factor(ZH, PAD, RbH, {kRbhHeights}, {kRbhDensities}, kRbh, 4, LookupIndices.WWRBH);
  return 0;
}

int WWFAR(float ZH, float FAR, float PAD, float& factor) {
  return aspect_ratio_factor(ZH, FAR, PAD, kFarCorrection, LookupIndices.WWFAR, factor);
}

int WWSAR(float ZH, float SAR, float PAD, float& factor) {
  return aspect_ratio_factor(ZH, SAR, PAD, kSarCorrection, LookupIndices.WWSAR, factor);
}

// Only the size of the angle picks the row, so 30 and -30 degrees use the same coefficients; the
// side the wind comes from can enter only through angle_position.
float WWANGLE(float ZH, float angle, float XL) {
  const int z = position_class(ZH);
  // Class 1 covers 0 to below 5 degrees and each later class 10 degrees more. At 30 degrees the
  // sum is 4.5, class 4; at 89 degrees it is 10.4, class 10, the last of a block. An angle of 95
  // or more would run into the next block.
  const int a = std::max(static_cast<int>((std::fabs(angle) - 5.0f) / 10.0f + 2.0f), 1);
  // Each position class owns ten consecutive rows: angle class 4 in position class 2 is row 4 + 10
  // = 14. With 30 rows, position_class has to answer 1 to 3.
  return POLYDESC(angle_position(angle, XL), kAngle, 4, a + 10 * (z - 1));
}

}  // namespace ventora
