// Reports of one multilayer construction of the database: its layers with
// their thermophysical properties, ISO 6946 U values, weight, dynamic
// response by the admittance method and, for glazing, its optical set.
#pragma once

#include <array>
#include <complex>

namespace halv {

// A 2 x 2 complex matrix held column by column: (1,1), (2,1), (1,2), (2,2).
using ComplexMatrix2 = std::array<std::complex<float>, 4>;

// Reports construction k of the database on unit out. Level -1: only the
// database completeness warnings; 0: short layer table and U values; 1: the
// layer table without resistance and weight, U values and optical set; 2:
// the full table, U values, weight and optical set; 3 and above: U values,
// weight, admittance and optical set without a layer table. Status 0, the
// optical-set scan's status, or 1 for a construction number outside the
// database (nothing reported).
void MLCDETAILS(int level, int out, int k, int& ier);

// The admittance method for a 24-hour period: U value, external and
// partition admittances, decrement and surface factors of construction k,
// with inside and outside surface resistances rsi and rso (m2K/W).
void MLCADMIT(int out, int k, float rsi, float rso);

// product = a x b.
void CMPLXMAT2(const ComplexMatrix2& a, const ComplexMatrix2& b, ComplexMatrix2& product);

}  // namespace halv
