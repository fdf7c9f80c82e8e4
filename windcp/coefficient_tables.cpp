/*
 * Evaluates the fitted polynomials, root forms and straight lines over constant coefficient
 * tables. Set, coefficient and breakpoint numbers count from 1 and are checked in the two at
 * methods, so a wrong index throws instead of reading a neighbouring set. A lookup asks exact
 * first and needs NEXTBREAK and LININTERP only between breakpoints.
 */
#include "windcp/coefficient_tables.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace ventora {

float CoefficientTable::at(int s, int k) const {
  if (s < 1 || s > sets_ || k < 1 || k > coefficients_)
    throw std::out_of_range("coefficient " + std::to_string(k) + " of set " + std::to_string(s) +
                            " outside the table");
  return data_[(s - 1) * coefficients_ + (k - 1)];
}

// n must not be negative: shifting a negative n right never reaches 0, so the loop would not end.
float ipow(float x, int n) {
  float result = 1.0f;
  for (;;) {
    if (n & 1) result *= x;
    n >>= 1;
    if (n == 0) return result;
    x *= x;
  }
}

float POLY2D(float x, float y, const CoefficientTable& T, int N, int s) {
  // N must be a square: 9 gives n = 3, and coefficient 6 (i = 1, j = 2) belongs to x^2 y.
  const int n = static_cast<int>(std::sqrt(static_cast<float>(N)));
  float sum = 0.0f;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) sum += T.at(s, i * n + j + 1) * ipow(x, j) * ipow(y, i);
  return sum;
}

float LININTERP(float x, float x1, float x2, float y1, float y2) {
  return ((y2 - y1) * x - y2 * x1 + y1 * x2) / (x2 - x1);
}

float ROOTFORM(float x, const CoefficientTable& T, int s) {
  const float v = x * T.at(s, 1) + T.at(s, 2) / x + T.at(s, 3);
  return v < 0.0f ? kRootFormFailed : std::sqrt(v);
}

float POLYASC(float x, const CoefficientTable& T, int N, int s) {
  float sum = 0.0f;
  for (int i = 0; i < N; ++i) sum += T.at(s, i + 1) * ipow(x, i);
  return sum;
}

float POLYDESC(float x, const CoefficientTable& T, int N, int s) {
  float sum = 0.0f;
  for (int k = 1; k <= N; ++k) sum += T.at(s, k) * ipow(x, N - k);
  return sum;
}

void NEXTBREAK(std::span<const float> B, float u, int& k) {
  // Only gaps below 100 count. With breakpoints 0.1, 0.3, 0.5 and u = 0.4, the 0.5 at i = 2 gives
  // k = 2, the pair 0.3 and 0.5.
  float smallest = 100.0f;
  for (std::size_t i = 0; i < B.size(); ++i) {
    const float d = B[i] - u;
    if (d > 0.0f && d < smallest) {
      smallest = d;
      k = static_cast<int>(i);  // the 1-based index below breakpoint i + 1
    }
  }
}

float Breakpoints::at(int i) const {
  if (i < 1 || i > size())
    throw std::out_of_range("breakpoint " + std::to_string(i) + " outside the list");
  return values[i - 1];
}

int Breakpoints::exact(float u) const {
  if (clamped && u < values.front()) return 1;
  if (clamped && u > values.back()) return size();
  for (int i = 1; i <= size(); ++i)
    if (values[i - 1] == u) return i;
  return 0;
}

}  // namespace ventora
