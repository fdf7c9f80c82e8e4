// The evaluators, the breakpoint lookups and the number fields.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "windcp/coefficient_tables.h"
#include "windcp/fortran_format.h"
#include "ventora_test.h"

namespace ventora {
namespace {

constexpr float kNine[2][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {-1, 0, 0, 0, 0, 0, 0, 0, 0}};
constexpr float kRoots[2][3] = {{1.0f, 4.0f, 0.0f}, {-1.0f, -1.0f, 0.5f}};

TEST(Evaluators, Poly2d) {
  EXPECT_EQ(POLY2D(2.0f, 0.0f, kNine, 9, 1), 1.0f + 2.0f * 2.0f + 4.0f * 3.0f);
  // Powers of y outer, of x inner: (1 + 2x + 3x^2) + y(4 + 5x + 6x^2) + y^2(7 + 8x + 9x^2).
  EXPECT_EQ(POLY2D(2.0f, 3.0f, kNine, 9, 1), 17.0f + 3.0f * 38.0f + 9.0f * 59.0f);
  EXPECT_EQ(POLY2D(2.0f, 3.0f, kNine, 3, 1), 1.0f);  // n = 1: the constant alone
  EXPECT_EQ(POLY2D(2.0f, 3.0f, kNine, 0, 1), 0.0f);
  EXPECT_THROW(POLY2D(2.0f, 3.0f, kNine, 9, 3), std::out_of_range);
}

TEST(Evaluators, LinInterpRootFormPolynomials) {
  EXPECT_EQ(LININTERP(5.0f, 0.0f, 10.0f, 1.0f, 3.0f), 2.0f);
  EXPECT_EQ(LININTERP(112.5f, 110.0f, 130.0f, 0.0f, 8.0f), 1.0f);
  EXPECT_EQ(ROOTFORM(2.0f, kRoots, 1), 2.0f);    // sqrt(2 + 4/2 + 0)
  EXPECT_EQ(ROOTFORM(2.0f, kRoots, 2), 100.0f);  // negative sum: the marker, exactly
  EXPECT_EQ(POLYASC(2.0f, kNine, 3, 1), 1.0f + 2.0f * 2.0f + 3.0f * 4.0f);
  EXPECT_EQ(POLYASC(2.0f, kNine, 0, 1), 0.0f);
  EXPECT_EQ(POLYDESC(2.0f, kNine, 3, 1), 1.0f * 4.0f + 2.0f * 2.0f + 3.0f);
  EXPECT_EQ(POLYDESC(2.0f, kNine, 2, 1), 1.0f * 2.0f + 2.0f);
  EXPECT_EQ(POLYDESC(2.0f, kNine, 0, 1), 0.0f);
  EXPECT_EQ(ipow(3.0f, 0), 1.0f);
  EXPECT_EQ(ipow(1.1f, 5), 1.1f * ((1.1f * 1.1f) * (1.1f * 1.1f)));
}

TEST(Evaluators, NextBreak) {
  const float B[] = {0.0f, 30.0f, 60.0f, 90.0f};
  struct Case {
    float u;
    int before, after;
  } cases[] = {{45.0f, 7, 2}, {95.0f, 7, 7}, {30.0f, 7, 2}, {10.0f, 0, 1}, {-5.0f, 3, 0}};
  for (const Case& c : cases) {
    int k = c.before;
    NEXTBREAK(B, c.u, k);
    EXPECT_EQ(k, c.after) << "u = " << c.u;
  }
}

// f(s) = 10 s, so a result shows which sets took part and how.
float tens(int s) { return 10.0f * static_cast<float>(s); }

TEST(Lookup, OneArgument) {
  const float B[] = {0.0f, 30.0f, 60.0f, 90.0f};
  int k = 0;
  EXPECT_EQ(lookup_one({B}, 30.0f, k, tens), 20.0f);  // a breakpoint: its set alone
  EXPECT_EQ(k, 0);
  EXPECT_EQ(lookup_one({B}, 45.0f, k, tens), 25.0f);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(lookup_one({B, true}, -5.0f, k, tens), 10.0f);   // clamped to the first
  EXPECT_EQ(lookup_one({B, true}, 100.0f, k, tens), 40.0f);  // clamped to the last
  k = 0;
  EXPECT_THROW(lookup_one({B}, -5.0f, k, tens), std::out_of_range);  // unclamped: no interval
}

TEST(Lookup, TwoArgumentsInnerThenOuter) {
  const float U[] = {0.0f, 10.0f, 20.0f};
  const float V[] = {0.0f, 1.0f, 2.0f, 3.0f};  // set (i - 1) * 4 + j
  struct Case {
    float u, v, expected;
  } cases[] = {
      {10.0f, 2.0f, 70.0f},  // both exact: set 7
      {10.0f, 2.5f, 75.0f},  // u exact: sets 7 and 8
      {15.0f, 2.0f, 90.0f},  // v exact: sets 7 and 11
      {15.0f, 2.5f, 95.0f},  // neither: (7, 8) and (11, 12), then between them
      {5.0f, 0.25f, 32.5f},  // sets 1, 2 give 12.5; sets 5, 6 give 52.5; halfway

  };
  for (const Case& c : cases) {
    LookupIndex index;
    EXPECT_FLOAT_EQ(lookup_two({U}, c.u, {V}, c.v, index, tens), c.expected)
        << "u = " << c.u << ", v = " << c.v;
  }
  LookupIndex index;
  EXPECT_EQ(lookup_two({U, true}, 25.0f, {V}, 2.5f, index, tens), 115.0f)
      << "an outer argument above its breakpoints, clamped, takes sets 11 and 12";
}

TEST(NumberFields, FixedPoint) {
  struct Case {
    float v;
    int w, d;
    const char* text;
  } cases[] = {
      {0.125f, 5, 2, " 0.12"},  // exact tie: even digit
      {0.375f, 5, 2, " 0.38"},
      {-0.0004f, 6, 3, "-0.000"},  // negative, rounds to zero: keeps its sign
      {0.0f, 6, 3, " 0.000"},
      {-0.0f, 6, 3, " 0.000"},
      {99.999f, 6, 3, "99.999"},
      {-9.999f, 6, 3, "-9.999"},
      {-10.0f, 6, 3, "******"},
      {99.9996f, 6, 3, "******"},  // does not fit once rounded
      {999.0f, 6, 3, "******"},
      {99999.0f, 6, 3, "******"},
      {0.5f, 3, 1, "0.5"},
      {-0.5f, 4, 2, "-.50"},  // no room for the 0 before the point
      {0.5f, 3, 2, ".50"},
      {10.0f, 6, 2, " 10.00"},
      {2.5f, 5, 1, "  2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt_F(c.v, c.w, c.d), c.text) << c.v;
}

// qlx.cpdb's numbers: a value that fits is its field; a wider one, such as
// a marker, is the value whole after a blank.
TEST(NumberFields, WholeWhereTheFieldIsTooNarrow) {
  EXPECT_EQ(whole_F(99.999f, 6, 3), "99.999");
  EXPECT_EQ(whole_F(-9.999f, 6, 3), "-9.999");
  EXPECT_EQ(whole_F(-10.0f, 6, 3), " -10.000");
  EXPECT_EQ(whole_F(999.0f, 6, 3), " 999.000");
  EXPECT_EQ(whole_F(99999.0f, 6, 3), " 99999.000");
  EXPECT_EQ(whole_F(2000.0f, 6, 2), " 2000.00");
  EXPECT_EQ(whole_I(-99, 3), "-99");
  EXPECT_EQ(whole_I(-100, 3), " -100");
}

TEST(NumberFields, Integer) {
  EXPECT_EQ(fmt_I(-7, 3), " -7");
  EXPECT_EQ(fmt_I(-99, 3), "-99");
  EXPECT_EQ(fmt_I(-100, 3), "***");
  EXPECT_EQ(fmt_I(2, 12), "           2");
}

}  // namespace
}  // namespace ventora
