// The two-digit texts "00" to "99" in one table, for writing the digits of a
// number two at a time from its last, and the writers that use it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace halv {

inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the two digits of pair (0 to 99) just before at, and moves at there.
inline void put_digit_pair(char*& at, std::uint64_t pair) {
  at -= 2;
  std::memcpy(at, kDigitPairs.data() + 2 * pair, 2);
}

// Writes the digits of q (at least one) to end just before end; gives where
// they start.
inline char* put_digits_before(char* end, std::uint64_t q) {
  char* p = end;
  for (; q >= 100; q /= 100) put_digit_pair(p, q % 100);
  if (q >= 10) {
    put_digit_pair(p, q);
  } else {
    *--p = static_cast<char>('0' + q);
  }
  return p;
}

}  // namespace halv
