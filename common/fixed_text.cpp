/*
 * Cuts, pads, trims and reads fixed-width texts; the length, blank and comparison tests all rest
 * on trim_right, so trailing NULs count as blanks there too.
 */
#include "common/fixed_text.h"

#include <algorithm>
#include <cstring>

namespace halv {

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

std::string pad(std::string_view s, std::size_t n) {
  std::string r(s.substr(0, n));
  r.resize(n, ' ');
  return r;
}

// The result is a view into s, valid only while the caller's characters live.
std::string_view trim_right(std::string_view s) {
  std::size_t n = s.size();
  // Fixed-width fields and lines are mostly padded with many blanks: those
  // are passed 8 at a time before the last blanks and NULs one by one.
  while (n >= 8 && std::memcmp(s.data() + n - 8, "        ", 8) == 0) n -= 8;
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return s.substr(0, n);
}

// Unlike trim_right, this stops at a NUL.
std::string_view trim_left(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

std::string_view trim(std::string_view s) { return trim_left(trim_right(s)); }

std::size_t trimmed_length(std::string_view s) { return trim_right(s).size(); }

std::size_t trimmed_length1(std::string_view s) {
  std::size_t n = trimmed_length(s);
  return n == 0 ? 1 : n;
}

std::string trimmed_or_blank(std::string_view s) {
  std::string_view t = trim_right(s);
  return t.empty() ? std::string(" ") : std::string(t);
}

bool is_blank(std::string_view s) { return trimmed_length(s) == 0; }

char column(std::string_view s, std::size_t i) {
  return (i >= 1 && i <= s.size()) ? s[i - 1] : ' ';
}

std::string columns(std::string_view s, std::size_t first, std::size_t last) {
  if (first < 1) first = 1;
  // Tested after first is raised to 1, so last = 0 gives an empty text and the subtraction below
  // cannot wrap.
  if (last < first) return {};
  std::string r(last - first + 1, ' ');
  // For "abc", columns 2 to 5, min(5, 3) - 2 + 1 = 2 characters overwrite four blanks, giving "bc"
  // and two blanks. Without the test, a start beyond the end could make copy throw.
  if (first <= s.size()) s.copy(r.data(), std::min(last, s.size()) - first + 1, first - 1);
  return r;
}

bool same_text(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

}  // namespace halv
