/*
 * Forms the correction factors that the facade models build from their own tables. A reference
 * value gives exactly 1 without a lookup; otherwise the coefficient sets around the element's
 * height, and around the density where it matters, are evaluated and interpolated. The breakpoint
 * indices go into the caller's LookupIndex.
 */
#include "windcp/facade_corrections.h"

#include <algorithm>

#include "windcp/model_checks.h"
#include "windcp/terminal.h"

namespace ventora {
namespace {

constexpr float kVexpHeights[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
constexpr float kAspectHeights[] = {0.07f, 0.2f, 0.4f, 0.6f, 0.8f, 0.93f};
constexpr float kAspectDensities[] = {0.0f, 5.0f, 7.5f, 10.0f, 12.5f};

constexpr float kFailedAspectFactor = 10000.0f;

}  // namespace

int facade_vexp_factor(float ZH, float VeEXP, const CoefficientTable& T, LookupIndex& index,
                       float& factor) {
  if (!vexp_in_range(VeEXP)) return 1;
  if (VeEXP == 0.22f) {
    factor = 1.0f;
    return 0;
  }
  factor =
      lookup_one({kVexpHeights}, ZH, index.outer, [&](int s) { return POLYDESC(VeEXP, T, 4, s); });
  return 0;
}

float facade_rbh_factor(float ZH, float PAD, float RbH, const Breakpoints& zh,
                        const Breakpoints& pad, const CoefficientTable& T, int N,
                        LookupIndex& index) {
  if (RbH == 1.0f) return 1.0f;
  return lookup_two(zh, ZH, pad, PAD, index, [&](int s) { return POLYDESC(RbH, T, N, s); });
}

int aspect_ratio_factor(float ZH, float ratio, float PAD, const AspectRatioCorrection& c,
                        LookupIndex& index, float& factor) {
  if (ratio == 1.0f) {
    factor = 1.0f;
    return 0;
  }
  if (c.pad_limited && PAD > 12.5f) {
    show_unless_batch("PAD out of range (0-12.5)");
    RunStatus = 1;
    return 1;
  }
  // The marker has to be caught set by set: interpolation would blend its 100 with a neighbour's
  // value and hide it.
  bool failed = false;
  auto evaluate = [&](int s) {
    const float value = ratio < 1.0f ? POLYDESC(ratio, c.linear, 2, s) : ROOTFORM(ratio, c.root, s);
    if (value == kRootFormFailed) failed = true;
    return value;
  };
  // PAD is the outer argument here and ZH the inner one: PAD 5 and ZH 0.4 are breakpoints 2 and 3,
  // so set (2 - 1) * 6 + 3 = 9.
  factor = lookup_two({kAspectDensities}, PAD, {kAspectHeights}, ZH, index, evaluate);
  if (failed) {
    factor = kFailedAspectFactor;
    RunStatus = 2;
    if (c.failure_shown) show_unless_batch(c.failure);
    write_coefficient_file(std::string(c.failure) + '\n');
  }
  return 0;
}

int position_class(float ZH) {
  // ZH 0.7 gives 2.5, cut to 2; ZH 0 gives -1 and ZH 1 gives 4, which the clamp brings to 1 and 3.
  return std::clamp(static_cast<int>((ZH - 0.6f) * 5.0f + 2.0f), 1, 3);
}

float angle_position(float angle, float XL) { return angle < 0.0f ? 1.0f - XL : XL; }

}  // namespace ventora
