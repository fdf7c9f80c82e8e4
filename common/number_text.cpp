#include "common/number_text.h"

#include <array>
#include <cmath>
#include <string_view>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/numeric.h"
#include "common/run_stores.h"

namespace halv {
namespace {

enum class Kind { F, E, PE, G };

struct Layout {
  Kind kind;
  int w;
  int d;
};

struct Band {
  float above;  // magnitudes above this (and not taken by an earlier band)
  Layout layout;
};

// A real writer: its result width, its layouts by magnitude, and the text
// of its message when a value cannot be written into its width.
struct RealWriter {
  int width;
  std::array<Band, 5> bands;
  int band_count;
  Layout other;  // any magnitude no band took
  Layout not_a_number;
  std::string_view failure;
  bool zero_test;  // within 1.0E-6 of zero gives "0.00"
};

std::string write_layout(const Layout& l, float value) {
  switch (l.kind) {
    case Kind::F:
      return fmt_F(value, l.w, l.d);
    case Kind::E:
      return fmt_E(value, l.w, l.d);
    case Kind::PE:
      return fmt_PE(value, l.w, l.d);
    case Kind::G:
      return fmt_G(value, l.w, l.d);
  }
  return {};
}

const Layout& choose_layout(const RealWriter& wr, float value) {
  if (std::isnan(value)) return wr.not_a_number;
  const float a = std::fabs(value);
  for (int i = 0; i < wr.band_count; ++i)
    if (a > wr.bands[static_cast<std::size_t>(i)].above)
      return wr.bands[static_cast<std::size_t>(i)].layout;
  return wr.other;
}

// Left-justified field text without trailing blanks, and its length.
void take_field(std::string_view field, std::string& text, int& length) {
  text = std::string(trim(field));
  length = static_cast<int>(trimmed_length1(text));
}

void write_real(const RealWriter& wr, float value, std::string& text, int& length, int& status) {
  status = 0;
  length = 0;
  text.clear();
  if (wr.zero_test && ISCLOSE(value, 0.0f, 1.0E-6f)) {
    text = "0.00";
    length = 4;
    return;
  }
  const Layout& layout = choose_layout(wr, value);
  if (layout.w > wr.width) {
    // The layout is wider than the writer's text: nothing can be written.
    edisp(TerminalChannels.output, cut(ff(wr.failure) + ff(value), kFeedbackLineWidth));
    status = 1;
    return;
  }
  take_field(write_layout(layout, value), text, length);
}

constexpr Layout F(int w, int d) { return {Kind::F, w, d}; }
constexpr Layout E(int w, int d) { return {Kind::E, w, d}; }
constexpr Layout PE(int w, int d) { return {Kind::PE, w, d}; }
constexpr Layout G(int w, int d) { return {Kind::G, w, d}; }

const RealWriter kRel16{16,
                        {{{1000000.0f, PE(14, 6)},
                          {10000.0f, G(15, 5)},
                          {10.0f, G(14, 5)},
                          {0.1f, G(14, 5)},
                          {0.00001f, F(10, 7)}}},
                        5,
                        PE(14, 6),
                        F(14, 4),
                        "REL16STR: invalid real or > 16 char: ",
                        true};

const RealWriter kRel12{12,
                        {{{1000000.0f, PE(12, 6)},
                          {10000.0f, G(12, 5)},
                          {10.0f, G(12, 5)},
                          {0.1f, G(12, 4)},
                          {0.00001f, F(10, 6)}}},
                        5,
                        PE(12, 6),
                        F(14, 4),  // wider than the text: a NaN cannot be written
                        "REL12STR: invalid real or > 12 char: ",
                        true};

// Magnitudes from the near-zero limit up to 0.001 take 1PE10.3, which fits
// ten characters with a sign and reads back as the value.
const RealWriter kRel10{10,
                        {{{1000000.0f, PE(10, 4)},
                          {10000.0f, G(10, 2)},
                          {10.0f, G(10, 2)},
                          {0.1f, G(10, 2)},
                          {0.001f, F(10, 3)}}},
                        5,
                        PE(10, 3),
                        F(10, 4),
                        "REL10STR: invalid real or > 10 char: ",
                        true};

const RealWriter kRelStr{
    12,
    {{{1000000.0f, PE(12, 6)}, {10000.0f, F(12, 3)}, {0.1f, F(11, 5)}, {0.00001f, F(12, 10)}}},
    4,
    F(12, 4),
    F(12, 4),
    "RELSTR: invalid real or > 12 char: ",
    true};

const RealWriter kRelE{
    16,       {{{1000000.0f, E(11, 4)}, {10000.0f, F(8, 0)}, {100.0f, F(6, 0)}, {0.001f, F(7, 3)}}},
    4,        E(11, 4),
    E(11, 4), "RELESTR: invalid real or > 12 char: ",
    true};

// x * 10**i in single precision, by repeated multiplication (10**-i as the
// reciprocal of 10**i), as a Fortran integer power computes it.
float pow10f(int i) {
  float p = 1.0f;
  for (int k = 0; k < (i < 0 ? -i : i); ++k) p *= 10.0f;
  return i < 0 ? 1.0f / p : p;
}

// 1000**k or 0.001**k in single precision, by repeated multiplication.
float powk(float base, int k) {
  float p = 1.0f;
  for (int i = 0; i < k; ++i) p *= base;
  return p;
}

struct Prefix {
  std::string_view word;
  std::string_view letter;
};
constexpr std::array<Prefix, 6> kSmallPrefixes{
    {{"milli", "m"}, {"micro", "u"}, {"nano", "n"}, {"pico", "p"}, {"femto", "f"}, {"atto", "a"}}};
constexpr std::array<Prefix, 6> kLargePrefixes{
    {{"kilo", "k"}, {"mega", "M"}, {"giga", "G"}, {"tera", "T"}, {"peta", "P"}, {"exa", "E"}}};

}  // namespace

void INTSTR(int value, std::string& text, int& length, int& status) {
  status = 0;
  take_field(fmt_I(value, 10), text, length);
}

void REL16STR(float value, std::string& text, int& length, int& status) {
  write_real(kRel16, value, text, length, status);
}

void REL12STR(float value, std::string& text, int& length, int& status) {
  write_real(kRel12, value, text, length, status);
}

void REL10STR(float value, std::string& text, int& length, int& status) {
  write_real(kRel10, value, text, length, status);
}

void RELSTR(float value, std::string& text, int& length, int& status) {
  write_real(kRelStr, value, text, length, status);
}

void RELESTR(float value, std::string& text, int& length, int& status) {
  write_real(kRelE, value, text, length, status);
}

void EXPSTR(float value, std::string& text, int& length, int& /*status*/) {
  // 1PE10.3 always fits its ten characters: the status is never touched.
  take_field(fmt_PE(value, 10, 3), text, length);
}

void SIGFIGSTR(float value, int digits, float& rounded, std::string& text, int& length) {
  const float a = std::fabs(value);
  const float d = pow10f(digits);
  float r = 0.0f;
  std::string field;
  if (a > 1.0f && a > d) {
    int i = 1;
    while (a / pow10f(i) > d) ++i;
    const float scale = pow10f(i);
    r = std::round(value / scale) * scale;
    field = (i > 6 || r > 1.0E12f) ? fmt_G(r, 12, digits) : fmt_F(r, 12, 0);
  } else if (a > 1.0f) {
    int i = 0;
    while (pow10f(i) * a < d) ++i;
    const int p = i - 1;
    const float scale = pow10f(p);
    r = std::round(value * scale) / scale;
    field = fmt_F(r, 12, p < 0 ? 0 : p);
  } else {
    r = std::round(value * d) / d;
    field = fmt_F(r, 12, digits);
  }
  rounded = r;
  // Left-justify: the rest of the field from its first character that is
  // not a blank, comma or tab.
  int pos = 0;
  int status = 0;
  text.clear();
  EGETRM(field, pos, text, 12, "-", "generating sig fig string ", status);
  length = static_cast<int>(trimmed_length1(text));
}

void SIPREFIX(float value, int digits, float& rounded, std::string& text, int& length,
              std::string& word, std::string& letter) {
  rounded = value;
  text.clear();
  word.clear();
  letter.clear();
  // Only powers 1 to 6 have a prefix: the searches stop once past them.
  constexpr int kLastPower = 6;
  if (value > 1.0f) {
    int k = 1;
    while (k <= kLastPower + 1 && value > powk(1000.0f, k)) ++k;
    if (k >= 2 && k <= kLastPower + 1) {
      const int j = k - 1;
      SIGFIGSTR(value / powk(1000.0f, j), digits, rounded, text, length);
      word = kLargePrefixes[static_cast<std::size_t>(j - 1)].word;
      letter = kLargePrefixes[static_cast<std::size_t>(j - 1)].letter;
      return;
    }
  } else if (value > 0.0f) {
    int k = 0;
    while (k <= kLastPower && powk(0.001f, k) > value) ++k;
    if (k >= 1 && k <= kLastPower) {
      SIGFIGSTR(value * powk(1000.0f, k), digits, rounded, text, length);
      word = kSmallPrefixes[static_cast<std::size_t>(k - 1)].word;
      letter = kSmallPrefixes[static_cast<std::size_t>(k - 1)].letter;
      return;
    }
  }
  SIGFIGSTR(value, digits, rounded, text, length);
}

void LATLONGSTR(float latitude, float longitude, std::string& text) {
  text = fmt_F(std::fabs(latitude), 7, 1) + (latitude >= 0.0f ? "N" : "S") +
         fmt_F(std::fabs(longitude), 7, 1) + (longitude >= 0.0f ? "E" : "W");
}

}  // namespace halv
