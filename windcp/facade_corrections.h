// Corrections the windward and leeward facade models share in form, each
// model passing its own tables.
#pragma once

#include <string_view>

#include "windcp/coefficient_tables.h"

namespace ventora {

// Terrain roughness factor: 1 at VeEXP 0.22, else the set of the element's
// height (ZH breakpoints 0.1 to 0.9), 4 coefficients highest power first.
// Answers 1 (factor not formed) when VeEXP is out of range.
int facade_vexp_factor(float ZH, float VeEXP, const CoefficientTable& T, LookupIndex& index,
                       float& factor);

// Relative building height factor: 1 at RbH 1, else the sets over ZH (outer)
// and PAD (inner), N coefficients highest power first.
float facade_rbh_factor(float ZH, float PAD, float RbH, const Breakpoints& zh,
                        const Breakpoints& pad, const CoefficientTable& T, int N,
                        LookupIndex& index);

// An aspect-ratio correction: a linear table for ratios below 1, a root table
// for ratios above 1, and what it does when the root form fails.
struct AspectRatioCorrection {
  CoefficientTable linear;
  CoefficientTable root;
  std::string_view failure;  // text written into qlx.cpdb on a failed root form
  bool failure_shown;        // also shown on the terminal (not in batch mode)
  bool pad_limited;          // refuses a PAD above 12.5
};
// Factor 1 at a ratio of exactly 1; 10000 with status 2 when a root form
// fails. Answers 1 (factor not formed) only for a refused PAD.
int aspect_ratio_factor(float ZH, float ratio, float PAD, const AspectRatioCorrection& c,
                        LookupIndex& index, float& factor);

// Height class of the wind angle factor: 1 below ZH 0.6, 2 from 0.6, 3 from 0.8 up to 1.
int position_class(float ZH);
// The position the wind angle factor uses: mirrored for a negative angle.
float angle_position(float angle, float XL);

}  // namespace ventora
