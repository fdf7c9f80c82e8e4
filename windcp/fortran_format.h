// Fixed-width number fields for ventora's terminal lines and qlx.cpdb, in the
// Fortran-style forms the suite's readers expect: every field is exactly w
// characters, right-justified, and a value that does not fit is a row of
// asterisks. qlx.cpdb takes its numbers through whole_F and whole_I, which
// never write asterisks.
#pragma once

#include <string>

namespace ventora {

// Iw: the integer in decimal.
std::string fmt_I(long long v, int w);

// Fw.d: fixed point with d decimals, rounded to nearest from the stored value
// (an exact tie goes to the even digit); a magnitude below 1 keeps its 0 before
// the point when the field has room for it.
std::string fmt_F(float v, int w, int d);

// The number of a file read as words: the Fw.d field when the value fits it;
// a value too wide for it is written whole with d decimals after a blank, so
// that the file holds the number itself (a marker of 999 or 99999 too).
std::string whole_F(float v, int w, int d);
// The same for an integer field Iw.
std::string whole_I(long long v, int w);

}  // namespace ventora
