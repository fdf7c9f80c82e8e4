#include "common/free_form.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>

namespace halv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The item without the blanks and tabs around it.
std::string_view strip(std::string_view item) {
  const auto first = item.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = item.find_last_not_of(" \t");
  return item.substr(first, last - first + 1);
}

// Number of digits from position i on.
std::size_t digits_at(std::string_view s, std::size_t i) {
  std::size_t n = 0;
  while (i + n < s.size() && is_digit(s[i + n])) ++n;
  return n;
}

// The value of a plain number, read in one pass: blanks or tabs around it,
// an optional sign, digits with or without a point, an optional exponent
// (E or D in either case, an optional sign and at most three digits). Its
// digits must make an integer below 2^53 and its decimal exponent lie within
// 22: the digits and the power of ten are then exact doubles, and one
// multiplication or division of the two rounds as the full conversion does.
// False, value unchanged, for anything else, which general_real then reads.
bool plain_real(std::string_view s, double& value) {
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
  for (; p < end && is_digit(*p); ++p, ++count) {
    if (digits >= kExactLimit) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (p < end && *p == '.') {
    for (++p; p < end && is_digit(*p); ++p, ++count) {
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
    for (; p < end && is_digit(*p); ++p) {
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
bool plain_int(std::string_view s, long long& value) {
  constexpr int kSafeDigits = 18;
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  long long v = 0;
  int count = 0;
  for (; p < end && is_digit(*p); ++p) {
    if (++count > kSafeDigits) return false;
    v = v * 10 + (*p - '0');
  }
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (count == 0 || p != end) return false;
  value = negative ? -v : v;
  return true;
}

bool general_real(std::string_view item, double& value) {
  const std::string_view s = strip(item);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t whole = digits_at(s, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < s.size() && s[i] == '.') {
    fraction = digits_at(s, i + 1);
    i += 1 + fraction;
  }
  if (whole + fraction == 0) return false;
  // The exponent letter D of double-precision constants reads as E.
  const std::size_t plus = s.front() == '+' ? 1 : 0;  // from_chars takes no plus sign
  std::string text(s.substr(plus, i - plus));
  if (i < s.size()) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    if (letter != 'E' && letter != 'D') return false;
    ++i;
    const std::size_t sign = (i < s.size() && (s[i] == '+' || s[i] == '-')) ? 1 : 0;
    const std::size_t exponent = digits_at(s, i + sign);
    if (exponent == 0 || i + sign + exponent != s.size()) return false;
    text += 'E';
    text += s.substr(i);
  }
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = v;
  return true;
}

bool general_int(std::string_view item, long long& value) {
  std::string_view s = strip(item);
  const std::size_t sign = (!s.empty() && (s.front() == '+' || s.front() == '-')) ? 1 : 0;
  if (s.size() == sign || digits_at(s, sign) != s.size() - sign) return false;
  if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no plus sign
  long long v = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (error != std::errc() || end != s.data() + s.size()) return false;
  value = v;
  return true;
}

}  // namespace

// Most numbers in model files and drawings are plain: those are read in one
// pass, the rest by the general readers.
bool free_form_real(std::string_view item, double& value) {
  return plain_real(item, value) || general_real(item, value);
}

bool free_form_int(std::string_view item, long long& value) {
  return plain_int(item, value) || general_int(item, value);
}

}  // namespace halv
