// The round-trip tests of the writers: values at and past the edges of their
// fields, each put into a store, written, read back and compared to the
// field's precision.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace halv::test {

// How closely a value comes back from a field of `decimals` decimals: half
// a unit of the last decimal, and what a single precision value keeps of a
// large number.
inline double field_tolerance(double value, int decimals) {
  return 0.5 * std::pow(10.0, -decimals) + std::fabs(value) * 1.2e-7;
}

// The same for a field of `digits` significant digits (Gw.d).
inline double digits_tolerance(double value, int digits) {
  return std::fabs(value) * 0.5 * std::pow(10.0, 1 - digits) + 1e-30;
}

// A real field of a store: what it is, where it is, its decimals (or, with
// significant, its significant digits) and the values to try.
struct RealEdges {
  const char* field;
  std::function<float&()> at;
  int decimals;
  std::vector<float> values;
  bool significant = false;
};

// An integer field and the values to try.
struct IntegerEdges {
  const char* field;
  std::function<int&()> at;
  std::vector<int> values;
};

// For every value: round_trip (which fills the stores, calls the set-up it
// is given, writes the file and reads it back into the stores), then the
// field compared with the value.
using RoundTrip = std::function<void(const std::function<void()>& set)>;

inline void expect_edges_read_back(const std::vector<RealEdges>& reals,
                                   const std::vector<IntegerEdges>& integers,
                                   const RoundTrip& round_trip) {
  for (const RealEdges& r : reals) {
    for (const float v : r.values) {
      SCOPED_TRACE(std::string(r.field) + " " + std::to_string(v));
      round_trip([&] { r.at() = v; });
      EXPECT_NEAR(r.at(), v,
                  r.significant ? digits_tolerance(v, r.decimals) : field_tolerance(v, r.decimals));
    }
  }
  for (const IntegerEdges& r : integers) {
    for (const int v : r.values) {
      SCOPED_TRACE(std::string(r.field) + " " + std::to_string(v));
      round_trip([&] { r.at() = v; });
      EXPECT_EQ(r.at(), v);
    }
  }
}

}  // namespace halv::test
