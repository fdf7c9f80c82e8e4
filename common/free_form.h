// Free-form reading of one number, as the model files and the answers at the
// terminal write numbers: an optional sign, digits with or without a decimal
// point, and an optional exponent introduced by E or D (either case), e.g.
// "12", "-0.5", ".5", "3.", "1.5E3", "2d-4". Blanks around the item are
// passed over. Anything else is not a number: an empty or blank text, a text
// with more than one item, "inf", "nan", hexadecimal forms, a value too large
// for a double. A value too small for one reads as the nearest double: zero
// with its sign, or a subnormal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/fast_paths.h"

namespace halv {

namespace free_form_detail {

inline bool plain_digit(char c) { return c >= '0' && c <= '9'; }

inline bool plain_blank(char c) { return c == ' ' || c == '\t'; }

// The plain number that starts at p (before end), read in one pass: an
// optional sign, digits with or without a point, an optional exponent (E or
// D in either case, an optional sign and at most three digits). Its digits
// (at most 19, which cannot overflow) must make an integer below 2^53 and its
// decimal exponent lie within 22: the digits and the power of ten are then
// exact doubles, and one multiplication or division of the two rounds as the
// full conversion does. Gives the first character after the number, or
// nullptr (value unchanged) when no plain number starts at p. A caller that
// knows a newline follows p before end reads with kBounded false: the
// number's characters are then not checked against end one by one.
template <bool kBounded = true>
inline const char* plain_real_at(const char* p, const char* end, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kLargestPower = 22;
  constexpr std::ptrdiff_t kSafeDigits = 19;
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  const auto in = [end](const char* at) { return !kBounded || at < end; };
  bool negative = false;
  if (in(p) && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Digits beyond the safe count wrap around; such a number is not plain.
  std::uint64_t digits = 0;
  // Adds the digits from p on to digits; gives the first character after them.
  const auto add_digits = [&in, &digits](const char* at) {
    for (; in(at); ++at) {
      const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
      if (digit > 9) break;
      digits = digits * 10 + digit;
    }
    return at;
  };
  const char* const whole = p;
  p = add_digits(p);
  const std::ptrdiff_t whole_digits = p - whole;
  std::ptrdiff_t places = 0;  // digits after the point
  if (in(p) && *p == '.') {
    const char* const fraction = ++p;
    p = add_digits(p);
    places = p - fraction;
  }
  const std::ptrdiff_t count = whole_digits + places;
  if (count == 0 || count > kSafeDigits || digits >= kExactLimit) return nullptr;
  int scale = -static_cast<int>(places);  // the decimal exponent of the last digit
  if (in(p) && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
    ++p;
    bool below = false;
    if (in(p) && (*p == '+' || *p == '-')) below = *p++ == '-';
    int exponent = 0;
    int exponent_digits = 0;
    for (; in(p) && plain_digit(*p); ++p) {
      if (++exponent_digits > 3) return nullptr;
      exponent = exponent * 10 + (*p - '0');
    }
    if (exponent_digits == 0) return nullptr;
    scale += below ? -exponent : exponent;
  }
  if (scale < -kLargestPower || scale > kLargestPower) return nullptr;
  double v = static_cast<double>(digits);
  v = scale < 0 ? v / kPowers[-scale] : v * kPowers[scale];
  value = negative ? -v : v;
  return p;
}

// The plain integer of at most 18 digits (which cannot overflow) that starts
// at p (before end), with an optional sign. Gives the first character after
// it, or nullptr (value unchanged) when none starts at p.
inline const char* plain_int_at(const char* p, const char* end, long long& value) {
  constexpr std::ptrdiff_t kSafeDigits = 18;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Digits beyond the safe count wrap around; such a number is not plain.
  std::uint64_t v = 0;
  const char* const first = p;
  for (; p < end && plain_digit(*p); ++p) v = v * 10 + static_cast<std::uint64_t>(*p - '0');
  if (p == first || p - first > kSafeDigits) return nullptr;
  value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
  return p;
}

// The value of a plain number (plain_real_at) with blanks or tabs around it.
// False, value unchanged, for anything else, which general_real then reads.
inline bool plain_real(std::string_view s, double& value) {
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p < end && plain_blank(*p)) ++p;
  double v = 0.0;
  p = plain_real_at(p, end, v);
  if (p == nullptr) return false;
  while (p < end && plain_blank(*p)) ++p;
  if (p != end) return false;
  value = v;
  return true;
}

// The value of a plain integer (plain_int_at) with blanks or tabs around it.
// False, value unchanged, for anything else, which general_int then reads.
inline bool plain_int(std::string_view s, long long& value) {
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p < end && plain_blank(*p)) ++p;
  long long v = 0;
  p = plain_int_at(p, end, v);
  if (p == nullptr) return false;
  while (p < end && plain_blank(*p)) ++p;
  if (p != end) return false;
  value = v;
  return true;
}

// Everything else: exponents and digit counts beyond the plain forms.
bool general_real(std::string_view item, double& value);
bool general_int(std::string_view item, long long& value);

}  // namespace free_form_detail

// Most numbers in model files and drawings are plain: those are read in one
// pass here, where the readers of long files get them inline, the rest by the
// general readers.

namespace free_form_detail {

// The checked build: an item read plain is read again by the general
// reader, which must give the same value (a real to the bit).
void check_plain_real(std::string_view item, double value);
void check_plain_int(std::string_view item, long long value);

}  // namespace free_form_detail

// The item read as a real; false (value unchanged) when it is not a number.
inline bool free_form_real(std::string_view item, double& value) {
  if (free_form_detail::plain_real(item, value)) {
    if constexpr (kCheckFastPaths) free_form_detail::check_plain_real(item, value);
    return true;
  }
  return free_form_detail::general_real(item, value);
}

// The item read as an integer (sign and digits only); false (value unchanged)
// when it is not an integer or lies beyond the range of long long.
inline bool free_form_int(std::string_view item, long long& value) {
  if (free_form_detail::plain_int(item, value)) {
    if constexpr (kCheckFastPaths) free_form_detail::check_plain_int(item, value);
    return true;
  }
  return free_form_detail::general_int(item, value);
}

}  // namespace halv
