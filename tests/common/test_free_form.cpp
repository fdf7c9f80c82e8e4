// Free-form number reading.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "common/free_form.h"

namespace halv {
namespace {

// One text and what reading it must give. The value counts just for texts marked ok; for refused
// ones the test looks for the untouched starting value instead.
struct RealCase {
  const char* text;
  bool ok;
  double value;
};

// Blanks around the number, one sign, a point with digits on at least one side and an exponent
// after e, E, d or D are taken. Names such as inf and nan, hexadecimal, an exponent without
// digits, a value beyond a double (1e400) and anything left over after the number are refused.
TEST(FreeForm, RealsWithOrWithoutPointAndWithEOrDExponent) {
  const RealCase cases[] = {
      {"12", true, 12.0},   {"-0.5", true, -0.5},  {".5", true, 0.5},       {"3.", true, 3.0},
      {"+7", true, 7.0},    {" 42 ", true, 42.0},  {"1.5E3", true, 1500.0}, {"1.5e3", true, 1500.0},
      {"2d-4", true, 2e-4}, {"2D+2", true, 200.0}, {"-1E-2", true, -0.01},  {"7e0", true, 7.0},
      {"", false, 0},       {"   ", false, 0},     {"inf", false, 0},       {"-Infinity", false, 0},
      {"nan", false, 0},    {"NaN", false, 0},     {"0x1A", false, 0},      {"0x1p3", false, 0},
      {"1e", false, 0},     {"1.5E+", false, 0},   {"e5", false, 0},        {".", false, 0},
      {"-", false, 0},      {"--1", false, 0},     {"+-1", false, 0},       {"1 2", false, 0},
      {"1,2", false, 0},    {"1.2.3", false, 0},   {"12abc", false, 0},     {"1e400", false, 0},
      {"1.5Q3", false, 0},
  };
  for (const RealCase& c : cases) {
    // No case has the value -99, so finding it afterwards shows that a refused text left the
    // caller's variable alone.
    double value = -99.0;
    EXPECT_EQ(free_form_real(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -99.0) << '"' << c.text << '"';
  }
}

// Decimal texts of every length the files hold, read exactly as the
// standard library's full conversion reads them, bit for bit.
TEST(FreeForm, RealsReadAsTheFullConversionReadsThem) {
  // The fixed seed gives the same sequence of draws on each run, so a failing text comes up again.
  std::mt19937_64 random(7);
  const auto digits = [&random](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string number = digits(static_cast<int>(random() % 12));
    if (random() % 4 != 0) number += "." + digits(static_cast<int>(random() % 12));
    // Both parts may have drawn no digits. The 5 turns "" into "5" and "." into ".5"; forms such
    // as "3." and ".25" stay as drawn.
    if (number.empty() || number == ".") number += "5";
    std::string exponent;
    if (random() % 3 == 0) {
      exponent = (random() % 2 ? "-" : "") + std::to_string(random() % 30);
    }
    const bool negative = random() % 2 == 0;
    // std::from_chars takes no leading blanks, plus sign or d exponent, so the reference is
    // spelled without them: -12.5E-3 here may be "  -12.5d-3" in the text given to the reader.
    const std::string reference =
        (negative ? "-" : "") + number + (exponent.empty() ? "" : "E" + exponent);
    double expected = 0.0;
    const auto res =
        std::from_chars(reference.data(), reference.data() + reference.size(), expected);
    // A reference read in part would give an expected value for its beginning alone.
    ASSERT_EQ(res.ptr, reference.data() + reference.size()) << reference;
    const std::string text = std::string(random() % 2 ? "  " : "") + (negative ? "-" : "+") +
                             number +
                             (exponent.empty() ? "" : (random() % 2 ? "d" : "E") + exponent);
    double value = -99.0;
    ASSERT_TRUE(free_form_real(text, value)) << text;
    // Comparing the bits tells -0.0 from 0.0 and allows no error in the last place.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
  }
}

// A number on a line read without looking at the end of the bytes stops
// where the checked read stops, at the newline at the latest, with the same
// value or none.
TEST(FreeForm, PlainRealBeforeANewlineReadsAsTheCheckedRead) {
  const char* const texts[] = {"12",
                               "-0.5",
                               ".5",
                               "3.",
                               "+7",
                               "1.5E3",
                               "2d-4",
                               "-1E-2",
                               "",
                               "1e",
                               "1.5E+",
                               "e5",
                               ".",
                               "-",
                               "--1",
                               "1 2",
                               "1,2",
                               "1.2.3",
                               "12abc",
                               "1e400",
                               "1.5Q3",
                               "12000.0000",
                               "1234567890123456789012",
                               "9.0071992547409921"};
  for (const char* t : texts) {
    // The newline is the stop that the read without end checks depends on.
    const std::string line = std::string(t) + "\n";
    const char* const end = line.data() + line.size();
    // Equal starting values let a text that neither read takes pass the comparison of bits below.
    double checked = -99.0;
    double unchecked = -99.0;
    const char* a = free_form_detail::plain_real_at(line.data(), end, checked);
    const char* b = free_form_detail::plain_real_at<false>(line.data(), end, unchecked);
    // Char pointers are compared as addresses here, so both reads must return the same place in
    // the line.
    EXPECT_EQ(a, b) << t;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(checked), std::bit_cast<std::uint64_t>(unchecked)) << t;
  }
}

struct IntCase {
  const char* text;
  bool ok;
  long long value;
};

// A point or an exponent refuses the text even where the value would be whole, as in 1e3. The last
// two cases sit on either side of the largest 64-bit integer.
TEST(FreeForm, IntegersAreSignAndDigitsOnly) {
  const IntCase cases[] = {
      {"42", true, 42},
      {"-7", true, -7},
      {"+3", true, 3},
      {" 15\t", true, 15},
      {"0", true, 0},
      {"1.5", false, 0},
      {"1e3", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"0x10", false, 0},
      {"12 3", false, 0},
      {"nan", false, 0},
      {"9223372036854775807", true, 9223372036854775807LL},
      {"9223372036854775808", false, 0},
  };
  for (const IntCase& c : cases) {
    long long value = -99;
    EXPECT_EQ(free_form_int(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace halv
