// The round-trip tests of the writers: values at and past the edges of their
// fixed-width fields (just inside, the first column blank; filling the
// field; past it; negative where the sign takes the room), each put into a
// store, written, read back and compared to the field's precision.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace halv::test {

enum class Signs { Both, Negative, Positive };

// Fw.d, or Iw when decimals is -1: inside, filling and past for the
// positive sign; filling and past for the negative one.
inline std::vector<double> field_edges(int width, int decimals, Signs signs = Signs::Both) {
  const bool integer = decimals < 0;
  const double step = integer ? 1.0 : std::pow(10.0, -decimals);
  // The digits before the point of a value that fills the field.
  const double fill = std::pow(10.0, width - (integer ? 1 : decimals + 2));
  std::vector<double> values;
  // The largest value below the filling one that a float holds.
  const double inside = std::min(fill - step, double(std::nextafter(float(fill), 0.0f)));
  if (signs != Signs::Negative) values = {inside, fill, fill * 10};
  if (signs != Signs::Positive) {
    values.push_back(-fill / 10);
    values.push_back(-fill);
  }
  return values;
}

// How near a single precision value written with `decimals` decimals (an
// integer: -1) comes back: half a unit of the last decimal, and what a
// float keeps of a large number.
inline double field_precision(double value, int decimals) {
  return (decimals < 0 ? 0.0 : 0.5 * std::pow(10.0, -decimals)) + std::fabs(value) * 1.2e-7;
}

// The same for a field of `digits` significant digits (Gw.d).
inline double digits_tolerance(double value, int digits) {
  return std::fabs(value) * 0.5 * std::pow(10.0, 1 - digits) + 1e-30;
}

// A number of a store, real or integer, set and taken as a double.
using StoredNumber = std::variant<float*, int*>;

inline void set_number(StoredNumber at, double value) {
  std::visit([value](auto* p) { *p = static_cast<std::remove_pointer_t<decltype(p)>>(value); }, at);
}

inline double number(StoredNumber at) {
  return std::visit([](auto* p) { return static_cast<double>(*p); }, at);
}

// A number of a store at the edges of the field its writer writes it in.
struct EdgeField {
  const char* field;
  int width, decimals;  // decimals -1: an integer field
  Signs signs;
  StoredNumber (*where)();
};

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
                  r.significant ? digits_tolerance(v, r.decimals) : field_precision(v, r.decimals));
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

// The value written with `decimals` decimals and read back as a float.
inline float as_written(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

// One real field of a file: how a value is put into the stores and taken
// out of them again, its decimals, and the values to try.
struct RealField {
  std::string what;
  std::function<void(float)> set;
  std::function<float()> get;
  int decimals;
  std::vector<float> values;
};

// The same for an integer field.
struct IntField {
  std::string what;
  std::function<void(int)> set;
  std::function<int()> get;
  std::vector<int> values;
};

}  // namespace halv::test
