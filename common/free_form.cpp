/*
 * Reads one number in full generality, for the items that the inline plain readers decline. Both
 * general readers check the form of the stripped item by hand first, so from_chars sees only
 * digits, a point, a sign and an exponent, never words such as "inf" that it would take. They set
 * value only on success. The two checks put an item through the same general readers again and
 * report through fast_path_differs when the result is not the one already read.
 */
#include "common/free_form.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace halv {

namespace {

using free_form_detail::plain_digit;

// The item without the blanks and tabs around it.
std::string_view strip(std::string_view item) {
  const auto first = item.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = item.find_last_not_of(" \t");
  return item.substr(first, last - first + 1);
}

// Number of digits from position i on.
std::size_t digits_at(std::string_view s, std::size_t i) {
  // A start at the end of the text counts 0 digits, as for the fraction of "3.".
  std::size_t n = 0;
  while (i + n < s.size() && plain_digit(s[i + n])) ++n;
  return n;
}

}  // namespace

namespace free_form_detail {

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
  // One digit on either side of the point is enough, but "." or "+" alone fails. An empty item
  // also ends here, which keeps s.front() below valid.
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
    // The exponent must reach the end of the item, so "1E5 2" is refused.
    if (exponent == 0 || i + sign + exponent != s.size()) return false;
    text += 'E';
    // i still stands on the exponent's sign, so "2d-4" becomes "2E-4".
    text += s.substr(i);
  }
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars gives this one error for both extremes and leaves v alone; strtod tells them apart:
  // 1E400 becomes infinite, 1E-400 zero.
  if (error == std::errc::result_out_of_range && end == text.data() + text.size()) {
    // Too small for a double, it reads as the nearest one (zero with its
    // sign, or a subnormal); too large, it is no number.
    const double nearest = std::strtod(text.c_str(), nullptr);
    if (std::isinf(nearest)) return false;
    value = nearest;
    return true;
  }
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = v;
  return true;
}

bool general_int(std::string_view item, long long& value) {
  std::string_view s = strip(item);
  const std::size_t sign = (!s.empty() && (s.front() == '+' || s.front() == '-')) ? 1 : 0;
  if (s.size() == sign || digits_at(s, sign) != s.size() - sign) return false;
  // A minus stays in the text, so that the lowest long long, whose magnitude has no positive
  // counterpart, can be read.
  if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no plus sign
  long long v = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (error != std::errc() || end != s.data() + s.size()) return false;
  value = v;
  return true;
}

void check_plain_real(std::string_view item, double value) {
  double general = 0.0;
  const bool read = general_real(item, general);
  // Comparing bits tells -0.0 from 0.0, which == would take as equal.
  if (read && std::bit_cast<std::uint64_t>(general) == std::bit_cast<std::uint64_t>(value)) return;
  char fast_text[64];
  char general_text[64];
  std::snprintf(fast_text, sizeof fast_text, "%.17g (%a)", value, value);
  if (read) {
    std::snprintf(general_text, sizeof general_text, "%.17g (%a)", general, general);
  } else {
    std::snprintf(general_text, sizeof general_text, "no number");
  }
  fast_path_differs("plain real reading of \"" + std::string(item) + "\"", fast_text, general_text);
}

void check_plain_int(std::string_view item, long long value) {
  long long general = 0;
  const bool read = general_int(item, general);
  if (read && general == value) return;
  fast_path_differs("plain integer reading of \"" + std::string(item) + "\"", std::to_string(value),
                    read ? std::to_string(general) : "no number");
}

}  // namespace free_form_detail

}  // namespace halv
