// The values at the edges of a number's fixed-width field, for the
// round-trip tests of the writers: just inside the field (its first column
// blank), filling it, past it, and negative where the sign takes the room.
#pragma once

#include <algorithm>
#include <cmath>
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

// How near a single precision value written with `decimals` comes back.
inline double field_precision(double value, int decimals) {
  return (decimals < 0 ? 0.0 : std::pow(10.0, -decimals) / 2) + std::abs(value) * 1.2e-7;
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

}  // namespace halv::test
