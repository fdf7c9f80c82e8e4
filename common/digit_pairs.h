// The two-digit texts "00" to "99" in one table, for writing the digits of a
// number two at a time from its last.
#pragma once

#include <array>
#include <cstddef>

namespace halv {

inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

}  // namespace halv
