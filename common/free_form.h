// Free-form reading of one number, as the model files and the answers at the
// terminal write numbers: an optional sign, digits with or without a decimal
// point, and an optional exponent introduced by E or D (either case), e.g.
// "12", "-0.5", ".5", "3.", "1.5E3", "2d-4". Blanks around the item are
// passed over. Anything else is not a number: an empty or blank text, a text
// with more than one item, "inf", "nan", hexadecimal forms, a value beyond the
// range of double.
#pragma once

#include <cstdint>
#include <string_view>

namespace halv {

namespace free_form_detail {

inline bool plain_digit(char c) { return c >= '0' && c <= '9'; }

// The value of a plain number, read in one pass: blanks or tabs around it,
// an optional sign, digits with or without a point, an optional exponent
// (E or D in either case, an optional sign and at most three digits). Its
// digits must make an integer below 2^53 and its decimal exponent lie within
// 22: the digits and the power of ten are then exact doubles, and one
// multiplication or division of the two rounds as the full conversion does.
// False, value unchanged, for anything else, which general_real then reads.
inline bool plain_real(std::string_view s, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kLargestPower = 22;
  constexpr std::uint64_t kExactLimit = (std::uint64_t{1} << 53) / 10;  // digits stay below 2^53
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t digits = 0;
  int scale = 0;  // the decimal exponent of the last digit
  int count = 0;
  for (; p < end && plain_digit(*p); ++p, ++count) {
    if (digits >= kExactLimit) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (p < end && *p == '.') {
    for (++p; p < end && plain_digit(*p); ++p, ++count) {
      if (digits >= kExactLimit) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      --scale;
    }
  }
  if (count == 0) return false;
  if (p < end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
    ++p;
    bool below = false;
    if (p < end && (*p == '+' || *p == '-')) below = *p++ == '-';
    int exponent = 0;
    int exponent_digits = 0;
    for (; p < end && plain_digit(*p); ++p) {
      if (++exponent_digits > 3) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    if (exponent_digits == 0) return false;
    scale += below ? -exponent : exponent;
  }
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p != end || scale < -kLargestPower || scale > kLargestPower) return false;
  double v = static_cast<double>(digits);
  v = scale < 0 ? v / kPowers[-scale] : v * kPowers[scale];
  value = negative ? -v : v;
  return true;
}

// The value of a plain integer of at most 18 digits (which cannot overflow),
// read in one pass: blanks or tabs around it and an optional sign. False,
// value unchanged, for anything else, which general_int then reads.
inline bool plain_int(std::string_view s, long long& value) {
  constexpr int kSafeDigits = 18;
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  long long v = 0;
  int count = 0;
  for (; p < end && plain_digit(*p); ++p) {
    if (++count > kSafeDigits) return false;
    v = v * 10 + (*p - '0');
  }
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (count == 0 || p != end) return false;
  value = negative ? -v : v;
  return true;
}

// Everything else: exponents and digit counts beyond the plain forms.
bool general_real(std::string_view item, double& value);
bool general_int(std::string_view item, long long& value);

}  // namespace free_form_detail

// Most numbers in model files and drawings are plain: those are read in one
// pass here, where the readers of long files get them inline, the rest by the
// general readers.

// The item read as a real; false (value unchanged) when it is not a number.
inline bool free_form_real(std::string_view item, double& value) {
  return free_form_detail::plain_real(item, value) || free_form_detail::general_real(item, value);
}

// The item read as an integer (sign and digits only); false (value unchanged)
// when it is not an integer or lies beyond the range of long long.
inline bool free_form_int(std::string_view item, long long& value) {
  return free_form_detail::plain_int(item, value) || free_form_detail::general_int(item, value);
}

}  // namespace halv
