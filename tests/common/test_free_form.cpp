// Free-form number reading.
#include <gtest/gtest.h>

#include <string>

#include "common/free_form.h"

namespace halv {
namespace {

struct RealCase {
  const char* text;
  bool ok;
  double value;
};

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
    double value = -99.0;
    EXPECT_EQ(free_form_real(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -99.0) << '"' << c.text << '"';
  }
}

struct IntCase {
  const char* text;
  bool ok;
  long long value;
};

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
