// Four-byte words of the binary (direct-access) model files: integers in
// two's complement and reals in IEEE single precision, little-endian
// whatever the machine.
#pragma once

#include <cstdint>
#include <cstring>

namespace halv {

inline std::int32_t word_int(const unsigned char* p) {
  const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(p[2]) << 16 |
                          static_cast<std::uint32_t>(p[3]) << 24;
  return static_cast<std::int32_t>(u);
}

inline float word_real(const unsigned char* p) {
  const std::uint32_t u = static_cast<std::uint32_t>(word_int(p));
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

inline void put_word_int(unsigned char* p, std::int32_t value) {
  const std::uint32_t u = static_cast<std::uint32_t>(value);
  p[0] = static_cast<unsigned char>(u);
  p[1] = static_cast<unsigned char>(u >> 8);
  p[2] = static_cast<unsigned char>(u >> 16);
  p[3] = static_cast<unsigned char>(u >> 24);
}

inline void put_word_real(unsigned char* p, float value) {
  std::uint32_t u;
  std::memcpy(&u, &value, sizeof u);
  put_word_int(p, static_cast<std::int32_t>(u));
}

}  // namespace halv
