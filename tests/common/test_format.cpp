// The edit descriptors and free-form items, byte for byte.
#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/format.h"

namespace halv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct IntCase {
  long long v;
  int w, m;
  const char* text;
};

TEST(Format, IntegerFields) {
  const IntCase cases[] = {
      {42, 5, 0, "   42"},
      {-42, 3, 0, "-42"},
      {-42, 2, 0, "**"},
      {0, 1, 0, "0"},
      {5, 2, 2, "05"},
      {-5, 4, 3, "-005"},
      {123, 5, 6, "*****"},  // more digits wanted than the field holds
      {-2147483648LL, 10, 0, "**********"},
      {-2147483648LL, 11, 0, "-2147483648"},
      {LLONG_MIN, 20, 0, "-9223372036854775808"},
      {7, 0, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fmt_I(c.v, c.w, c.m), c.text) << c.v << " I" << c.w << "." << c.m;
    std::string line = "ab";
    append_I(line, c.v, c.w, c.m);
    EXPECT_EQ(line, "ab" + std::string(c.text)) << c.v << " I" << c.w << "." << c.m;
  }
}

struct RealCase {
  double v;
  int w, d;
  const char* text;
};

TEST(Format, FixedPointFields) {
  const RealCase cases[] = {
      {0.125, 5, 2, " 0.12"},  // halfway: to the even digit
      {0.375, 5, 2, " 0.38"},
      {2.5, 3, 0, " 2."},
      {3.5, 3, 0, " 4."},
      {12345.67f, 6, 0, "12346."},
      {1.5, 6, 3, " 1.500"},
      {0.15f, 4, 1, " 0.2"},  // the stored float lies above 0.15
      {0.15, 4, 1, " 0.1"},   // the stored double lies below it
      {2.675, 5, 2, " 2.67"},
      {-0.001, 5, 2, "-0.00"},  // negative, rounds to zero: still signed
      {-0.0, 5, 2, " 0.00"},
      {0.0, 4, 1, " 0.0"},
      {0.5, 3, 2, ".50"},  // no room for the 0 before the point
      {-0.5, 4, 2, "-.50"},
      {-0.5, 5, 2, "-0.50"},
      {0.4, 2, 0, "0."},
      {0.4, 1, 0, "*"},  // F1.0 needs the 0: no digits otherwise
      {123.456, 5, 2, "*****"},
      {0.05f, 10, 7, " 0.0500000"},
      {0.1f, 10, 7, " 0.1000000"},
      {1e300, 10, 2, "**********"},
      {5.0, 3, 3, "***"},
      {kNaN, 14, 4, "           NaN"},
      {kInf, 14, 4, "      Infinity"},
      {-kInf, 14, 4, "     -Infinity"},
      {kInf, 5, 1, "  Inf"},
      {-kInf, 3, 1, "***"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fmt_F(c.v, c.w, c.d), c.text) << c.v << " F" << c.w << "." << c.d;
}

// A value fits its field when it is written as a number, rounding
// included; NaN and infinities never fit.
TEST(Format, ValuesFitTheirFixedFields) {
  struct FitCase {
    double v;
    FixedField f;
    bool fits;
  };
  const FitCase cases[] = {
      {999999.99999, {12, 5}, true}, {999999.999996, {12, 5}, false},  // rounds to 7 digits
      {-99999.99999, {12, 5}, true}, {-100000.0, {12, 5}, false},     {-0.5, {4, 2}, true},
      {999999.99, {9, 2}, true},     {1000000.0, {9, 2}, false},      {kNaN, {14, 4}, false},
      {kInf, {14, 4}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fits_field(c.v, c.f), c.fits) << c.v << " F" << c.f.width << "." << c.f.decimals;
    EXPECT_EQ(fmt_F(c.v, c.f), fmt_F(c.v, c.f.width, c.f.decimals));
  }
}

// Whether a value fits is decided without writing it out well inside the
// field: the answer agrees with the written text everywhere, near the
// halfway powers of ten and the limits of each field above all.
TEST(Format, FitsFieldAgreesWithTheWrittenText) {
  const FixedField fields[] = {{3, 0}, {4, 2}, {6, 1}, {9, 2}, {10, 3}, {12, 5}, {14, 4}, {30, 2}};
  for (const FixedField f : fields) {
    for (int e = -1; e <= f.width; ++e) {
      const double power = std::pow(10.0, e);
      for (const double base : {0.5 * power, power, power - 0.5 * std::pow(10.0, -f.decimals)}) {
        for (const double v :
             {base, std::nextafter(base, 0.0), std::nextafter(base, 2 * base + 1), -base,
              -std::nextafter(base, 0.0), -std::nextafter(base, 2 * base + 1)}) {
          const bool written = fmt_F(v, f).find('*') == std::string::npos;
          EXPECT_EQ(fits_field(v, f), written) << v << " F" << f.width << "." << f.decimals;
        }
      }
    }
  }
}

// Fixed-point digits of many values, large and small, exact halves and
// their neighbours among them, against the full conversion of the standard
// library, for every digit count a layout uses.
TEST(Format, FixedPointDigitsMatchTheFullConversion) {
  std::mt19937_64 random(20240601);
  std::vector<double> values = {0.0,     1.0,    0.5,   0.25,    0.125,  1e-5,
                                9.99995, 1e15,   1e19,  1.8e19,  4e-10,  5e-10,
                                0.00005, 1234.5, 0.995, 7.0e300, 5e-324, 2.2e-308};
  for (int i = 0; i < 5000; ++i) {
    const int scale = static_cast<int>(random() % 40) - 15;
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), -53) * std::pow(10.0, scale));
    // exact halves of the last digit for some decimal count, and their neighbours
    const double half = static_cast<double>(random() % 2000001) / 2048.0;
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1e9));
  }
  for (int d = 0; d <= 10; ++d) {
    for (double v : values) {
      for (double signed_v : {v, -v}) {
        if (signed_v == 0.0 && std::signbit(signed_v)) continue;
        char digits[400];
        const auto res = std::to_chars(digits, digits + sizeof digits, std::fabs(signed_v),
                                       std::chars_format::fixed, d);
        std::string expected = (signed_v < 0 ? "-" : "") + std::string(digits, res.ptr);
        if (d == 0) expected += '.';
        constexpr int kWidth = 60;
        if (expected.size() > static_cast<std::size_t>(kWidth)) continue;
        expected.insert(0, kWidth - expected.size(), ' ');
        ASSERT_EQ(fmt_F(signed_v, kWidth, d), expected) << signed_v << " F60." << d;
      }
    }
  }
}

// Narrow fields, where the 0 before the point is dropped or the field fills
// with asterisks, and fields appended to a line: against the digits of the
// full conversion of the standard library.
TEST(Format, NarrowFixedPointFieldsAppended) {
  std::mt19937_64 random(20251219);
  for (int i = 0; i < 20000; ++i) {
    const int scale = static_cast<int>(random() % 12) - 6;
    double v = std::ldexp(static_cast<double>(random() >> 11), -53) * std::pow(10.0, scale);
    if (random() % 2 == 0) v = -v;
    if (i % 7 == 0) v = static_cast<float>(v);
    const int d = static_cast<int>(random() % 8);
    const int w = d + 1 + static_cast<int>(random() % 8);
    char digits[400];
    const auto res =
        std::to_chars(digits, digits + sizeof digits, std::fabs(v), std::chars_format::fixed, d);
    std::string body(digits, res.ptr);
    if (d == 0) body += '.';
    const std::string sign = v < 0 ? "-" : "";
    if (d > 0 && body.starts_with("0.") && sign.size() + body.size() > static_cast<std::size_t>(w))
      body.erase(0, 1);
    std::string expected = sign + body;
    if (expected.size() > static_cast<std::size_t>(w)) {
      expected = std::string(static_cast<std::size_t>(w), '*');
    } else {
      expected.insert(0, static_cast<std::size_t>(w) - expected.size(), ' ');
    }
    std::string line = "x|";
    append_F(line, v, w, d);
    ASSERT_EQ(line, "x|" + expected) << v << " F" << w << "." << d;
  }
  std::string line = "a";
  append_F(line, -kInf, 5, 1);
  append_F(line, 1.0, 0, 0);
  append_F(line, 1.0, 3, 3);
  EXPECT_EQ(line, "a -Inf***");
}

TEST(Format, ExponentFields) {
  const RealCase e_cases[] = {
      {1234.0, 10, 3, " 0.123E+04"},
      {1234567.0, 11, 4, " 0.1235E+07"},
      {-1234567.0, 10, 4, "-.1235E+07"},
      {-1234567.0, 9, 4, "*********"},
      {0.0, 11, 4, " 0.0000E+00"},
      {9.9999, 10, 3, " 0.100E+02"},
      {0.00001234, 10, 3, " 0.123E-04"},
      {1e-100, 10, 2, "  0.10E-99"},
      {1e100, 10, 3, " 0.100+101"},  // three exponent digits: no letter
      {1.0, 5, 3, "*****"},
      {1.0, 10, 0, "**********"},
      {0.125, 10, 2, "  0.12E+00"},
  };
  for (const auto& c : e_cases)
    EXPECT_EQ(fmt_E(c.v, c.w, c.d), c.text) << c.v << " E" << c.w << "." << c.d;

  const RealCase pe_cases[] = {
      {1234567.0, 14, 6, "  1.234567E+06"}, {0.0, 10, 3, " 0.000E+00"},
      {-1.5e6, 10, 4, "**********"},        {0.000005f, 14, 6, "  5.000000E-06"},
      {9.9996, 10, 3, " 1.000E+01"},        {1.0e6, 6, 0, "1.E+06"},
      {-1.0e-5, 10, 3, "-1.000E-05"},       {kNaN, 10, 3, "       NaN"},
  };
  for (const auto& c : pe_cases)
    EXPECT_EQ(fmt_PE(c.v, c.w, c.d), c.text) << c.v << " 1PE" << c.w << "." << c.d;
}

TEST(Format, GeneralFields) {
  const RealCase cases[] = {
      {123.456f, 14, 5, "    123.46    "},
      {0.5, 14, 5, "   0.50000    "},
      {1.5, 14, 5, "    1.5000    "},
      {10.0, 14, 5, "    10.000    "},
      {12345.67f, 15, 5, "     12346.    "},
      {123456.7f, 15, 5, "    0.12346E+06"},
      {1000000.0, 15, 5, "    0.10000E+07"},
      {99999.5, 15, 5, "    0.10000E+06"},  // rounds (to even) up to 10**5
      {150.0, 10, 2, "  0.15E+03"},
      {12.3f, 10, 2, "   12.    "},
      {-0.5, 10, 2, " -0.50    "},
      {0.05, 14, 5, "   0.50000E-01"},
      {0.0999996, 14, 5, "   0.10000    "},  // rounds up into the fixed range
      {0.0, 14, 5, "   0.00000E+00"},
      {1.0, 4, 2, "****"},
      {-kInf, 12, 4, "   -Infinity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fmt_G(c.v, c.w, c.d), c.text) << c.v << " G" << c.w << "." << c.d;
}

TEST(Format, TextAndLogicalFields) {
  EXPECT_EQ(fmt_A("abc", 5), "  abc");
  EXPECT_EQ(fmt_A("abcdef", 3), "abc");
  EXPECT_EQ(fmt_A("", 2), "  ");
  EXPECT_EQ(fmt_L(true, 3), "  T");
  EXPECT_EQ(fmt_L(false, 1), "F");
}

TEST(Format, FreeFormItems) {
  EXPECT_EQ(ff(42), "          42");
  EXPECT_EQ(ff(INT_MIN), " -2147483648");
  EXPECT_EQ(ff(42LL), std::string(19, ' ') + "42");
  EXPECT_EQ(ff(1.0f), "   1.00000000    ");
  EXPECT_EQ(ff(0.0f), "   0.00000000    ");
  EXPECT_EQ(ff(-1.0f), "  -1.00000000    ");
  EXPECT_EQ(ff(0.1f), "  0.100000001    ");
  EXPECT_EQ(ff(123456.7f), "   123456.703    ");
  EXPECT_EQ(ff(1.0e9f), "   1.00000000E+09");
  EXPECT_EQ(ff(1.0e10f), "   1.00000000E+10");
  EXPECT_EQ(ff(0.01f), "   9.99999978E-03");
  EXPECT_EQ(ff(std::nanf("")), std::string(14, ' ') + "NaN");
  EXPECT_EQ(ff(1.0), "   1.0000000000000000     ");
  EXPECT_EQ(ff(1.0e-5), "   1.0000000000000001E-005");
  EXPECT_EQ(ff(true), " T");
  EXPECT_EQ(ff("abc"), " abc");
  // A line of items: text, numbers, text.
  EXPECT_EQ(ff("EP is ") + ff(1) + ff("VP is "), " EP is " + std::string(11, ' ') + "1 VP is ");
}

}  // namespace
}  // namespace halv
