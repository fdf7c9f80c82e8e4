// Fixed-width number fields for ventora's terminal lines and qlx.cpdb, in the
// Fortran-style forms the suite's readers expect: every field is exactly w
// characters, right-justified, and a value that does not fit is a row of
// asterisks.
#pragma once

#include <string>

namespace ventora {

// Iw: the integer in decimal.
std::string fmt_I(long long v, int w);

// Fw.d: fixed point with d decimals, rounded to nearest from the stored value
// (an exact tie goes to the even digit); a magnitude below 1 keeps its 0 before
// the point when the field has room for it.
std::string fmt_F(float v, int w, int d);

}  // namespace ventora
