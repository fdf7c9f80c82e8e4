// Helpers of the round-trip tests of the constructions writers: a value read
// back is compared with the one written to its field's decimals.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace halv::test {

// True when `read` is what a field of `decimals` decimals gives back of
// `written`: within half its last decimal, and a float's rounding.
inline ::testing::AssertionResult same_to_decimals(double read, double written, int decimals) {
  const double tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-6 * std::fabs(written) + 1e-9;
  if (std::fabs(read - written) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "read back " << read << " for " << written << " (" << decimals << " decimals)";
}

// The lines of a written file that hold a field of asterisks: its comments
// and the keyword that begins a line are passed over.
inline std::string lines_with_asterisks(const std::string& text) {
  std::istringstream in(text);
  std::string found;
  for (std::string line; std::getline(in, line);) {
    std::string data = line.substr(0, line.find('#'));
    if (!data.empty() && data[0] == '*') {
      data = data.substr(std::min(data.size(), data.find_first_of(" ,")));
    }
    if (data.find('*') != std::string::npos) found += line + "\n";
  }
  return found;
}

}  // namespace halv::test
