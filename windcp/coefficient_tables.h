// The fitted formulas behind every correction factor: coefficient tables, the
// six evaluators and the breakpoint lookup with straight-line interpolation.
#pragma once

#include <cstddef>
#include <span>

#include "windcp/ventora_stores.h"

namespace ventora {

// A table of coefficient sets, set by set, each set numbered from 1 and each
// coefficient of a set numbered from 1, in the order the formula takes them.
class CoefficientTable {
 public:
  template <std::size_t Sets, std::size_t Coefficients>
  constexpr CoefficientTable(const float (&table)[Sets][Coefficients])
      : data_(&table[0][0]), sets_(Sets), coefficients_(Coefficients) {}
  // Coefficient k of set s; an index outside the table is a program fault.
  float at(int s, int k) const;

 private:
  const float* data_;
  int sets_;
  int coefficients_;
};

// Integer power by squaring and multiplying; x to the power 0 is 1.
float ipow(float x, int n);

// 2-D polynomial of set s: coefficients of 1, x, x^2, y, xy, x^2y, ... for N = 9.
float POLY2D(float x, float y, const CoefficientTable& T, int N, int s);
// Straight line through (x1, y1) and (x2, y2) at x.
float LININTERP(float x, float x1, float x2, float y1, float y2);
// Marker of a root form whose sum is negative.
constexpr float kRootFormFailed = 100.0f;
// sqrt(x*T1 + T2/x + T3) of set s, or kRootFormFailed.
float ROOTFORM(float x, const CoefficientTable& T, int s);
// Polynomial of set s with its N coefficients lowest power first.
float POLYASC(float x, const CoefficientTable& T, int N, int s);
// Polynomial of set s with its N coefficients highest power first.
float POLYDESC(float x, const CoefficientTable& T, int N, int s);
// k becomes the index below the nearest breakpoint above u; unchanged when none is.
void NEXTBREAK(std::span<const float> B, float u, int& k);

// An ascending breakpoint list. A clamped list counts a value below its first
// breakpoint as the first and one above its last as the last.
struct Breakpoints {
  std::span<const float> values;
  bool clamped = false;
  int size() const { return static_cast<int>(values.size()); }
  float at(int i) const;  // 1-based, checked
  // Index of the breakpoint equal to u (after clamping), 0 when none is.
  int exact(float u) const;
};

// One lookup argument: f(s) evaluates coefficient set s, the set of breakpoint s.
template <class Evaluate>
float lookup_one(const Breakpoints& bu, float u, int& k, Evaluate f) {
  const int iu = bu.exact(u);
  if (iu != 0) return f(iu);
  NEXTBREAK(bu.values, u, k);
  const float f1 = f(k);
  const float f2 = f(k + 1);
  return LININTERP(u, bu.at(k), bu.at(k + 1), f1, f2);
}

// Two lookup arguments, u outer and v inner: breakpoints (i, j) own the set
// (i - 1) * (inner breakpoints) + j, evaluated by f(set). Interpolation runs
// along v first, then along u.
template <class Evaluate>
float lookup_two(const Breakpoints& bu, float u, const Breakpoints& bv, float v, LookupIndex& index,
                 Evaluate f) {
  auto set = [&](int i, int j) { return f((i - 1) * bv.size() + j); };
  auto along_v = [&](int i, int jv) {
    if (jv != 0) return set(i, jv);
    const float g1 = set(i, index.inner);
    const float g2 = set(i, index.inner + 1);
    return LININTERP(v, bv.at(index.inner), bv.at(index.inner + 1), g1, g2);
  };
  const int iu = bu.exact(u);
  const int jv = bv.exact(v);
  if (jv == 0) NEXTBREAK(bv.values, v, index.inner);
  if (iu != 0) return along_v(iu, jv);
  NEXTBREAK(bu.values, u, index.outer);
  const float g1 = along_v(index.outer, jv);
  const float g2 = along_v(index.outer + 1, jv);
  return LININTERP(u, bu.at(index.outer), bu.at(index.outer + 1), g1, g2);
}

}  // namespace ventora
