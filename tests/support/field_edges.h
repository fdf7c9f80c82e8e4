// What the round-trip tests of the writers share: the value a reader gets
// back from a field of a given number of decimals, and the tables of values
// at and past each field's edges that they write and read again.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace halv::test {

// The value written with `decimals` decimals and read back as a float.
inline float as_written(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

// One real field of a file: how a value is put into the stores and taken
// out of them again, its decimals, and the values to try (just inside the
// field, exactly filling it, just past it, negatives where the sign takes
// the room).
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
