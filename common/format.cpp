#include "common/format.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/digit_pairs.h"
#include "common/fast_paths.h"

namespace halv {
namespace {

// The digits of a value are those of its exact binary value rounded to
// nearest, halfway cases to even, as the layouts require. A fixed-point
// field of a value with at most 9 decimals and digits that fit 64 bits (the
// values of model files and drawings) gets them from plain_fixed, worked out
// in integers; every other fixed-point field, and every exponent form, from
// std::to_chars, which rounds so too.
// DigitBuffer: room for std::to_chars's digits, in place for the 128 of any
// field of reasonable width, on the heap for a wider one.
constexpr int kStackDigits = 128;

class DigitBuffer {
 public:
  explicit DigitBuffer(int room) {
    if (room > kStackDigits) {
      heap_.resize(static_cast<std::size_t>(room));
      data_ = heap_.data();
      size_ = room;
    }
  }
  char* begin() { return data_; }
  char* end() { return data_ + size_; }

 private:
  char stack_[kStackDigits];
  std::string heap_;
  char* data_ = stack_;
  int size_ = kStackDigits;
};

// The room plain_fixed's text takes at most: 20 digits before the point, the
// point and 9 decimals.
constexpr int kPlainFixedRoom = 32;

#ifdef __SIZEOF_INT128__
// The fixed-point digits of a >= 0 with d decimals ("12.3400", "0.0500", "7"
// for d = 0), rounded to nearest on the exact binary value with halfway
// cases to even, as std::to_chars writes them: worked out exactly in 128-bit
// integers for d up to 9 and digits that fit 64 bits. The text is written
// to end at `end` (kPlainFixedRoom characters at most); gives it, or an
// empty text for any other value.
std::string_view plain_fixed(double a, int d, char* end) {
  using Wide = unsigned __int128;
  static constexpr std::uint64_t kPowers[] = {1,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};
  constexpr int kLargestDecimals = 9;
  constexpr int kLargestShift = 40;  // m * 10**d * 2**shift stays below 2**128
  if (d < 0 || d > kLargestDecimals) return {};
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const int exponent_bits = static_cast<int>(bits >> 52 & 0x7ff);
  const std::uint64_t fraction_bits = bits & ((std::uint64_t{1} << 52) - 1);
  // a = m * 2**e exactly.
  std::uint64_t m = exponent_bits == 0 ? fraction_bits : fraction_bits | std::uint64_t{1} << 52;
  int e = exponent_bits == 0 ? -1074 : exponent_bits - 1075;
  std::uint64_t q = 0;
  if (m != 0) {
    // Without the mantissa's trailing zero bits the values of single
    // precision (24 bits) scale by 10**d within 64 bits.
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    const std::uint64_t scaled = m < (std::uint64_t{1} << 34) ? m * kPowers[d] : 0;
    if (scaled != 0 && e < 0 && e > -64) {
      const int k = -e;
      q = scaled >> k;
      const std::uint64_t rest = scaled & ((std::uint64_t{1} << k) - 1);
      const std::uint64_t half = std::uint64_t{1} << (k - 1);
      if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    } else if (scaled != 0 && e >= 0 && e < 64 && (scaled >> (63 - e)) == 0) {
      q = scaled << e;  // a whole number of at most 63 bits
    } else {
      const Wide scaled = static_cast<Wide>(m) * kPowers[d];
      Wide wide = 0;
      if (e >= 0) {
        if (e > kLargestShift) return {};
        wide = scaled << e;
      } else if (-e < 128) {
        const int k = -e;
        wide = scaled >> k;
        const Wide rest = scaled - (wide << k);
        const Wide half = static_cast<Wide>(1) << (k - 1);
        if (rest > half || (rest == half && (wide & 1) != 0)) ++wide;
      }  // else a * 10**d is below 2**-44: it rounds to 0
      if (wide >> 64 != 0) return {};
      q = static_cast<std::uint64_t>(wide);
    }
  }
  // The digits from the last: d of them after the point, at least one
  // before; two at a time from the table of the pairs 00 to 99.
  char* p = end;
  int i = 0;
  for (; i + 2 <= d; i += 2) {
    put_digit_pair(p, q % 100);
    q /= 100;
  }
  if (i < d) {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  if (d > 0) *--p = '.';
  p = put_digits_before(p, q);
  return {p, static_cast<std::size_t>(end - p)};
}
#else
std::string_view plain_fixed(double, int, char*) { return {}; }
#endif

std::string stars(int w) { return std::string(static_cast<std::size_t>(w < 0 ? 0 : w), '*'); }

// Right-justifies the pieces in a field of w characters, or gives asterisks
// when they do not fit.
std::string field(int w, std::string_view a, std::string_view b = {}, std::string_view c = {},
                  std::string_view d = {}) {
  const std::size_t n = a.size() + b.size() + c.size() + d.size();
  if (n > static_cast<std::size_t>(w)) return stars(w);
  std::string out(static_cast<std::size_t>(w), ' ');
  char* p = out.data() + (w - static_cast<int>(n));
  for (std::string_view s : {a, b, c, d}) {
    if (s.empty()) continue;
    std::memcpy(p, s.data(), s.size());
    p += s.size();
  }
  return out;
}

// Infinity and NaN, as Fortran run times write them in any real field.
std::string special(double v, int w) {
  if (std::isnan(v)) return field(w, "NaN");
  const bool neg = std::signbit(v);
  if (w >= (neg ? 9 : 8)) return field(w, neg ? "-Infinity" : "Infinity");
  return field(w, neg ? "-Inf" : "Inf");
}

// A negative value carries a minus sign; negative zero does not.
std::string_view sign_of(double v) { return v < 0 ? "-" : ""; }

// The value's decimal digits in scientific form with `precision` digits
// after the first: digits (precision + 1 of them) and the decimal exponent
// of the first digit. a is finite and not negative.
struct Scientific {
  std::string_view digits;
  int exponent = 0;
};

Scientific scientific(double a, int precision, DigitBuffer& buf, std::string& scratch) {
  auto res = std::to_chars(buf.begin(), buf.end(), a, std::chars_format::scientific, precision);
  std::string_view s(buf.begin(), static_cast<std::size_t>(res.ptr - buf.begin()));
  const std::size_t e = s.find('e');
  Scientific out;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), out.exponent);
  scratch.assign(1, s[0]);
  if (e > 1) scratch.append(s.substr(2, e - 2));  // digits after the point
  out.digits = scratch;
  return out;
}

// The exponent part of an E field: E+dd, or +ddd without the letter.
// Empty when the exponent needs more than three digits.
std::string exponent_text(int e, int digits = 2) {
  const int mag = e < 0 ? -e : e;
  if (digits == 2 && mag > 99) {
    if (mag > 999) return {};
    digits = 0;  // three digits, letter dropped
  }
  std::string out;
  if (digits > 0) out.push_back('E');
  out.push_back(e < 0 ? '-' : '+');
  const std::string num = std::to_string(mag);
  const std::size_t width = digits > 0 ? static_cast<std::size_t>(digits) : 3;
  if (num.size() < width) out.append(width - num.size(), '0');
  out += num;
  return out;
}

// Ew.d with e exponent digits (2 for the edit descriptor).
std::string e_field(double v, int w, int d, int edigits) {
  if (w < 1) return {};
  if (!std::isfinite(v)) return special(v, w);
  if (d < 1) return stars(w);
  const double a = std::fabs(v);
  DigitBuffer buf(d + 16);
  std::string digits;
  const Scientific s = scientific(a, d - 1, buf, digits);
  const int exp = a == 0 ? 0 : s.exponent + 1;
  const std::string et = exponent_text(exp, edigits);
  if (et.empty()) return stars(w);
  const std::string_view sign = sign_of(v);
  const std::size_t body = sign.size() + 1 + s.digits.size() + et.size();
  const bool zero = body + 1 <= static_cast<std::size_t>(w);
  std::string mant = zero ? "0." : ".";
  mant += s.digits;
  return field(w, sign, mant, et);
}

// 1PEw.d with e exponent digits.
std::string pe_field(double v, int w, int d, int edigits) {
  if (w < 1) return {};
  if (!std::isfinite(v)) return special(v, w);
  if (d < 0) return stars(w);
  DigitBuffer buf(d + 16);
  std::string digits;
  const Scientific s = scientific(std::fabs(v), d, buf, digits);
  const std::string et = exponent_text(s.exponent, edigits);
  if (et.empty()) return stars(w);
  std::string mant(1, s.digits[0]);
  mant.push_back('.');
  mant.append(s.digits.substr(1));
  return field(w, sign_of(v), mant, et);
}

// Gw.d: F(w-n).(d-s) and n blanks for rounded magnitudes from 0.1 to below
// 10**d, else the exponent form given. zero_as_fixed writes zero in the F
// form with d-1 decimals (the free-form layout) instead of the E form.
template <class EForm>
std::string g_field(double v, int w, int d, int n, bool zero_as_fixed, EForm eform) {
  if (w < 1) return {};
  if (!std::isfinite(v)) return special(v, w);
  if (d < 1) return stars(w);
  const double a = std::fabs(v);
  int s = -1;  // digits before the point in the F form; -1: E form
  if (a == 0) {
    if (zero_as_fixed) s = 1;
  } else {
    DigitBuffer buf(d + 16);
    std::string digits;
    const int e10 = scientific(a, d - 1, buf, digits).exponent;
    if (e10 >= -1 && e10 <= d - 1) s = e10 >= 0 ? e10 + 1 : 0;
  }
  if (s < 0) return eform();
  if (w - n < 1) return stars(w);
  std::string f = fmt_F(v, w - n, d - s);
  if (f.front() == '*') return stars(w);
  f.append(static_cast<std::size_t>(n), ' ');
  return f;
}

}  // namespace

void append_I(std::string& line, long long v, int w, int m) {
  if (w < 1) return;
  const std::size_t width = static_cast<std::size_t>(w);
  const unsigned long long mag =
      v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  char digits[24];
  auto res = std::to_chars(digits, digits + sizeof digits, mag);
  const int n = static_cast<int>(res.ptr - digits);
  const int zeros = m > n ? m - n : 0;
  const int sign = v < 0 ? 1 : 0;
  if (m > w || sign + zeros + n > w) {
    line.append(width, '*');
    return;
  }
  // Blanks, the sign, the leading zeros and the digits.
  line.append(static_cast<std::size_t>(w - sign - zeros - n), ' ');
  if (sign != 0) line.push_back('-');
  line.append(static_cast<std::size_t>(zeros), '0');
  line.append(digits, static_cast<std::size_t>(n));
}

std::string fmt_I(long long v, int w, int m) {
  std::string out;
  append_I(out, v, w, m);
  return out;
}

namespace {

// The Fw.d field of a finite value whose magnitude has the fixed-point
// digits `digits` (d of them after the point), appended to line: the minus
// sign of a negative value; a magnitude below 1 loses the 0 before its
// point when the field has no room for it, unless there are no other
// digits (d = 0); Fw.0 ends with the point; a text wider than the field
// gives w asterisks; the rest is right-justified in w characters.
void compose_F(std::string& line, std::string_view digits, bool negative, int w, int d) {
  const std::size_t width = static_cast<std::size_t>(w);
  const std::size_t sign = negative ? 1 : 0;
  if (d > 0 && digits.size() > 1 && digits[0] == '0' && digits[1] == '.' &&
      sign + digits.size() > width) {
    digits.remove_prefix(1);
  }
  const std::size_t point = d == 0 ? 1 : 0;
  const std::size_t used = sign + digits.size() + point;
  const std::size_t at = line.size();
  if (used > width) {
    line.append(width, '*');
    return;
  }
  line.append(width, ' ');
  char* p = line.data() + at + (width - used);
  if (sign != 0) *p++ = '-';
  std::memcpy(p, digits.data(), digits.size());
  if (point != 0) p[digits.size()] = '.';
}

// Fw.d of any value, the digits from the general conversion (std::to_chars).
std::string general_F(double v, int w, int d) {
  if (w < 1) return {};
  if (!std::isfinite(v)) return special(v, w);
  if (d < 0 || d >= w) return stars(w);
  // The digits without the sign need at most w + 1 characters to fit (the 0
  // before the point may be dropped); a longer text cannot fit the field.
  DigitBuffer buf(w + 2);
  const auto res = std::to_chars(buf.begin(), buf.end(), std::fabs(v), std::chars_format::fixed, d);
  if (res.ec != std::errc()) return stars(w);
  std::string out;
  compose_F(out, std::string_view(buf.begin(), static_cast<std::size_t>(res.ptr - buf.begin())),
            v < 0, w, d);
  return out;
}

}  // namespace

void append_F(std::string& line, double v, int w, int d) {
  // The values of model files and drawings: their digits from plain_fixed,
  // worked out in integers, the field composed as general_F composes it.
  if (w >= 1 && d >= 0 && d < w && std::isfinite(v)) {
    char digits[kPlainFixedRoom];
    const std::string_view s = plain_fixed(std::fabs(v), d, digits + kPlainFixedRoom);
    if (!s.empty()) {
      [[maybe_unused]] const std::size_t at = line.size();
      compose_F(line, s, v < 0, w, d);
      if constexpr (kCheckFastPaths) {
        const std::string general = general_F(v, w, d);
        const std::string_view fast = std::string_view(line).substr(at);
        if (fast != general) {
          char what[96];
          std::snprintf(what, sizeof what, "fixed-point field F%d.%d of %a", w, d, v);
          fast_path_differs(what, fast, general);
        }
      }
      return;
    }
  }
  line += general_F(v, w, d);
}

std::string fmt_F(double v, int w, int d) {
  std::string out;
  append_F(out, v, w, d);
  return out;
}

bool fits_field(double v, FixedField f) {
  if (!std::isfinite(v)) return false;
  // Well inside the field (under half of the smallest power of ten that
  // needs all its digits) a value fits whatever its rounding, so that it
  // need not be written out; nearer the limits the written text decides.
  const int digits = f.width - f.decimals - 2;  // integer digits beside a sign
  if (f.decimals >= 0 && digits >= 1 && digits <= 22) {
    double power = 1.0;
    for (int i = 0; i < digits; ++i) power *= 10.0;
    if (std::fabs(v) < 0.5 * power) return true;
  }
  return fmt_F(v, f).find('*') == std::string::npos;
}

std::string fmt_E(double v, int w, int d) { return e_field(v, w, d, 2); }

std::string fmt_PE(double v, int w, int d) { return pe_field(v, w, d, 2); }

std::string fmt_G(double v, int w, int d) {
  return g_field(v, w, d, 4, false, [&] { return fmt_E(v, w, d); });
}

std::string fmt_A(std::string_view s, int w) {
  if (w < 1) return {};
  if (s.size() >= static_cast<std::size_t>(w))
    return std::string(s.substr(0, static_cast<std::size_t>(w)));
  return field(w, s);
}

std::string fmt_L(bool v, int w) { return field(w, v ? "T" : "F"); }

// Free form: the GNU Fortran run time's list-directed layouts, each item
// preceded by one blank.
std::string ff(long long v) { return " " + fmt_I(v, 20); }

std::string ff(int v) { return " " + fmt_I(v, 11); }

namespace {

// A free-form real item; a negative zero keeps its sign, so that it reads
// back as written.
std::string free_form_item(double v, std::string field) {
  if (v == 0 && std::signbit(v)) {
    const std::size_t at = field.find_first_not_of(' ');
    if (at != std::string::npos && at > 0) field[at - 1] = '-';
  }
  return " " + field;
}

}  // namespace

std::string ff(float v) {
  // 1PG16.9E2: nine significant digits, enough to read the value back.
  const double x = v;
  return free_form_item(x, g_field(x, 16, 9, 4, true, [&] { return pe_field(x, 16, 8, 2); }));
}

std::string ff(double v) {
  // 1PG25.17E3: seventeen significant digits, three exponent digits.
  return free_form_item(v, g_field(v, 25, 17, 5, true, [&] { return pe_field(v, 25, 16, 3); }));
}

std::string ff(bool v) { return v ? " T" : " F"; }

std::string ff(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 1);
  out.push_back(' ');
  out.append(text);
  return out;
}

}  // namespace halv
