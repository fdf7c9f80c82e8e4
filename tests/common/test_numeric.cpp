// Tolerances, vectors, lines and planes, transforms, the sun and Crout.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "common/numeric.h"
#include "halv_test.h"

namespace halv {
namespace {

// Checks the numeric helpers against results worked by hand, from scalar comparisons up to matrix
// inversion and the position of the sun. Most helpers return their results through reference
// arguments, which the tests often fill with odd values first to show what a failed call leaves
// unchanged. Points are row vectors here: a translation stands in row 4 of a Mat4, and MAT4MUL(a,
// b, c) gives a transform that applies a before b. identity() sets just the diagonal and relies on
// a new Mat4 being all zeros; the singular case of MAT4INV relies on that too.
Mat4 identity() {
  Mat4 t;
  for (int i = 1; i <= 4; ++i) t(i, i) = 1.0f;
  return t;
}

TEST(Numeric, ClosetoIsStrict) {
  bool close = true;
  // 1.5, 1.0 and 0.5 are exact in binary, so the difference equals the tolerance without any
  // rounding.
  CLOSETO(1.5f, 1.0f, 0.5f, close);
  EXPECT_FALSE(close);  // difference equal to the tolerance
  CLOSETO(1.4f, 1.0f, 0.5f, close);
  EXPECT_TRUE(close);
  // Because the comparison is strict, a zero or negative tolerance accepts nothing, not even equal
  // values.
  EXPECT_FALSE(ISCLOSE(2.0f, 2.0f, 0.0f));
  EXPECT_FALSE(ISCLOSE(2.0f, 2.0f, -1.0f));
  EXPECT_FALSE(ISCLOSE(std::nanf(""), 0.0f, 1.0f));
}

TEST(Numeric, SamerealEndsForEveryArgument) {
  EXPECT_TRUE(SAMEREAL(1.0f, 1.0f));
  // Neighbouring floats must be told apart, so the test is as fine as the type itself.
  EXPECT_FALSE(SAMEREAL(1.0f, std::nextafter(1.0f, 2.0f)));
  EXPECT_TRUE(SAMEREAL(1000.0f, 1000.0f));
  EXPECT_FALSE(SAMEREAL(1.0f, 1.0005f));
  // Zero, negative, tiny and huge values: no endless search.
  EXPECT_TRUE(SAMEREAL(0.0f, 0.0f));
  EXPECT_TRUE(SAMEREAL(-3.5f, -3.5f));
  EXPECT_FALSE(SAMEREAL(-1.0f, 1.0f));
  EXPECT_FALSE(SAMEREAL(-1.0f, std::nextafter(-1.0f, 0.0f)));
  // 1.0E-40 is below the normal float range and 3.0E38 is close to its top, where repeated halving
  // or doubling would run into zero or infinity.
  EXPECT_TRUE(SAMEREAL(1.0E-40f, 1.0E-40f));
  EXPECT_TRUE(SAMEREAL(3.0E38f, 3.0E38f));
  // Unlike ==, SAMEREAL does not take infinity as equal to itself.
  EXPECT_FALSE(
      SAMEREAL(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()));
}

TEST(Numeric, ScalarHelpers) {
  // IFLOOR is not std::floor for whole negative numbers: -2.0 gives -3 and -3.0 gives -4. Values
  // beyond the int range stop at its ends, and NaN gives 0.
  struct {
    float x;
    int floor;
  } floors[] = {{2.7f, 2}, {-2.5f, -3},        {-2.0f, -3},         {-3.0f, -4},       {-0.0f, 0},
                {0.0f, 0}, {1.0E20f, INT_MAX}, {-1.0E20f, INT_MIN}, {std::nanf(""), 0}};
  for (const auto& c : floors) EXPECT_EQ(IFLOOR(c.x), c.floor) << c.x;

  // A zero is replaced by a tiny value of the same sign, which also keeps the sign of a negative
  // zero; other values pass unchanged.
  EXPECT_EQ(NONZEROF(0.0f), 1.0E-10f);
  EXPECT_EQ(NONZEROF(-0.0f), -1.0E-10f);
  EXPECT_EQ(NONZEROF(5.0f), 5.0f);
  // The constant is the float 1.0E-35 widened to double. The double 1.0E-35 would fail this exact
  // comparison.
  EXPECT_EQ(NONZERO(0.0), 1.0000000180025095E-35);
  EXPECT_EQ(NONZERO(-0.0), -1.0000000180025095E-35);
  EXPECT_EQ(NONZERO(-2.0), -2.0);
  EXPECT_EQ(RIDENT(3.25f), 3.25f);
  EXPECT_NEAR(COSD(60.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(SIND(30.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(TAND(45.0f), 1.0f, 1e-6f);
}

TEST(Numeric, PointsAndVectors) {
  float d = 0;
  DOT3({1, 2, 3}, {4, 5, 6}, d);
  EXPECT_EQ(d, 32.0f);
  Vec3 c{};
  CROSS3({1, 0, 0}, {0, 1, 0}, c);
  EXPECT_EQ(c, (Vec3{0, 0, 1}));
  CROSS3({1, 2, 3}, {4, 5, 6}, c);
  EXPECT_EQ(c, (Vec3{-3, 6, -3}));
  EXPECT_EQ(DIST3(0, 0, 0, 3, 4, 12), 13.0f);

  float ux = 9, uy = 9, uz = 9;
  // The direction runs from the second point to the first, from z = 0 up to z = 2.
  UNITDIR(0, 0, 2, 0, 0, 0, ux, uy, uz);
  EXPECT_EQ(uz, 1.0f);
  ux = uy = uz = 9;
  UNITDIR(0, 0, 0.0005f, 0, 0, 0, ux, uy, uz);  // too short: unchanged
  EXPECT_EQ(ux, 9.0f);

  Vec3 u{7, 7, 7};
  int ierr = 5;
  UNITVEC({0, 3, 4}, u, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(u[1], 0.6f, 1e-6f);
  // A vector that is too short gives -1 and leaves u from the call before, so a caller must look
  // at ierr before using u.
  UNITVEC({0, 0, 0.0001f}, u, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NEAR(u[1], 0.6f, 1e-6f);

  float ang = -1;
  VECANGLE({1, 0, 0}, {0, 1, 0}, ang);
  EXPECT_NEAR(ang, 90.0f, 1e-4f);
  VECANGLE({1, 0, 0}, {1.0000001f, 0, 0}, ang);  // rounding past 1
  EXPECT_EQ(ang, 0.0f);
  // The second point is the corner of the angle. When the first point coincides with it, as below,
  // there is no angle and ang is left unchanged.
  ANGLE3P(1, 0, 0, 0, 0, 0, 0, 2, 0, ang);
  EXPECT_NEAR(ang, 90.0f, 1e-4f);
  ang = -1;
  ANGLE3P(0, 0, 0, 0, 0, 0, 0, 2, 0, ang);
  EXPECT_EQ(ang, -1.0f);

  // Three points in an (ld = 4, 3) array, column after column.
  const std::vector<float> xyz{1, 3, 5, 0, 2, 4, 6, 0, 0, 0, 3, 0};
  // The second argument is the number of points to average. With 3 the x values give (1 + 3 + 5) /
  // 3 = 3, and the fourth row is just padding.
  CENTROID(4, 1, xyz, c);
  EXPECT_EQ(c, (Vec3{1, 2, 0}));
  CENTROID(4, 3, xyz, c);
  EXPECT_EQ(c, (Vec3{3, 4, 1}));

  bool same = false;
  SAMEPT(1, 2, 3, 1.0005f, 2, 3, 0.001f, same);
  EXPECT_TRUE(same);
  SAMEPT(1, 2, 3, 1, 2, 3.01f, 0.001f, same);
  EXPECT_FALSE(same);

  float x = 0, y = 0, z = 0;
  AZELXYZ(90, 0, x, y, z);
  EXPECT_NEAR(x, 1000.0f, 1e-3f);
  EXPECT_NEAR(y, 0.0f, 1e-3f);
  // Straight up, x and y must be exactly 0. The cosine of 90 degrees in floating point is not
  // quite 0, and times 1000 it would fail these checks.
  AZELXYZ(30, 90, x, y, z);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_NEAR(z, 1000.0f, 1e-3f);
}

TEST(Numeric, PlanesAndLines) {
  float v = 0;
  // The plane is a, b, c, d with the value ax + by + cz - d, here 7 - 5 = 2.
  PLNVAL({0, 0, 1, 5}, 1, 1, 7, v);
  EXPECT_EQ(v, 2.0f);

  float xi = -1, yi = -1, zi = -1;
  int ierr = 3;
  // The crossing at z = 5 lies beyond both given points, so they define an endless line and not a
  // segment.
  LINEPLANE(1, 2, 0, 1, 2, 1, {0, 0, 1, 5}, xi, yi, zi, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(zi, 5.0f, 1e-5f);
  EXPECT_NEAR(xi, 1.0f, 1e-5f);
  xi = -1;
  LINEPLANE(0, 0, 0, 1, 0, 0, {0, 0, 1, 5}, xi, yi, zi, ierr);  // parallel
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(xi, -1.0f);
  LINEPLANE(1, 1, 1, 1, 1, 1, {0, 0, 1, 5}, xi, yi, zi, ierr);  // no line
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(xi, -1.0f);

  float t1 = 0, t2 = 0, dist = 0;
  Vec3 q1{}, q2{};
  // The lines are 1 apart, but for parallel lines -99 comes back as a marker. A caller must test
  // for it before using dist as a length.
  LINEDIST({0, 0, 0}, {1, 0, 0}, t1, {0, 1, 0}, {2, 0, 0}, t2, dist, q1, q2);
  EXPECT_EQ(dist, -99.0f);  // distinct parallel lines
  // The lines come nearest at (3, 0, 0) and (3, 0, 2). The second is its point (3, 5, 2) plus t2 =
  // -5 times its direction.
  LINEDIST({0, 0, 0}, {1, 0, 0}, t1, {3, 5, 2}, {0, 1, 0}, t2, dist, q1, q2);
  EXPECT_NEAR(dist, 2.0f, 1e-5f);  // perpendicular skew lines
  EXPECT_NEAR(t1, 3.0f, 1e-5f);
  EXPECT_NEAR(t2, -5.0f, 1e-5f);
  LINEDIST({0, 0, 0}, {1, 0, 0}, t1, {0, 0, 1}, {1, 1, 0}, t2, dist, q1, q2);
  EXPECT_NEAR(dist, 1.0f, 1e-5f);
  LINEDIST({0, 0, 0}, {1, 0, 0}, t1, {5, 0, 0}, {2, 0, 0}, t2, dist, q1, q2);
  EXPECT_EQ(t1, 0.0f);  // coinciding lines
  EXPECT_NEAR(dist, 0.0f, 1e-6f);
  EXPECT_NEAR(q2[0], 0.0f, 1e-6f);
}

class Transforms : public test::HalvTest {};

TEST_F(Transforms, XformptAndMat4mul) {
  float x = 0, y = 0, z = 0;
  int ierr = 5;
  XFORMPT(1, 2, 3, identity(), x, y, z, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(z, 3.0f);
  Mat4 t = identity();
  // x becomes (1 + 10) / 2 = 5.5 and y becomes 2 / 2 = 1.
  t(4, 1) = 10;  // translation
  t(4, 4) = 2;   // divisor
  XFORMPT(1, 2, 3, t, x, y, z, ierr);
  EXPECT_EQ(x, 5.5f);
  EXPECT_EQ(y, 1.0f);
  t(4, 4) = 0;  // column 4 all zero: undivided values
  XFORMPT(1, 2, 3, t, x, y, z, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(x, 11.0f);

  Mat4 a = identity(), b = identity(), c;
  a(4, 1) = 1;  // move x by 1
  b(1, 1) = 3;  // then scale x by 3
  // The point goes to (1 + 1) * 3 = 6; in the other order it would be 1 * 3 + 1 = 4.
  MAT4MUL(a, b, c);
  Vec3 q{};
  XFORMPTV({1, 0, 0}, c, q, ierr);
  EXPECT_EQ(q[0], 6.0f);
  MAT4ZERO(c);
  EXPECT_EQ(c(2, 3), 0.0f);
}

TEST_F(Transforms, EyeviewMapsEyeAndViewedPoint) {
  const Vec3 ep{10, -5, 4}, vp{1, 2, 0};
  // The eye is (9, -7, 4) away from the viewed point, about 12.08. The eye must map to the origin
  // and the viewed point to this distance, times the scale, on the z axis.
  const float r = std::sqrt(81.0f + 49.0f + 16.0f);
  for (float scale : {1.0f, 2.0f}) {
    Mat4 teye, tinv;
    EYEVIEW(ep, vp, scale, teye, tinv);
    Vec3 q{};
    int ierr = 0;
    XFORMPTV(vp, teye, q, ierr);
    EXPECT_NEAR(q[0], 0.0f, 1e-4f);
    EXPECT_NEAR(q[1], 0.0f, 1e-4f);
    EXPECT_NEAR(q[2], r * scale, 1e-4f);
    XFORMPTV(ep, teye, q, ierr);
    EXPECT_NEAR(q[0], 0.0f, 1e-4f);
    EXPECT_NEAR(q[2], 0.0f, 1e-4f);
    // The inverse takes eye coordinates back to the model.
    Vec3 eye{}, back{};
    XFORMPTV({3, 7, -2}, teye, eye, ierr);
    XFORMPTV(eye, tinv, back, ierr);
    EXPECT_NEAR(back[0], 3.0f, 1e-4f);
    EXPECT_NEAR(back[1], 7.0f, 1e-4f);
    EXPECT_NEAR(back[2], -2.0f, 1e-4f);
  }
  EXPECT_EQ(term.output(), "");
}

TEST_F(Transforms, EyeviewFromAboveAndFromTheSamePoint) {
  Mat4 above, above_inv;
  EYEVIEW({0, 0, 10}, {0, 0, 0}, 1, above, above_inv);
  // ca = 0, sa = -1, ce = 0, se = 1.
  EXPECT_EQ(above(1, 1), 1.0f);
  EXPECT_EQ(above(2, 1), 0.0f);
  EXPECT_EQ(above(3, 2), 0.0f);
  EXPECT_EQ(above(3, 3), -1.0f);
  EXPECT_EQ(term.output(), "");

  Mat4 same, same_inv;
  // Without a direction of view, the matrix falls back to the same axes as the view from above,
  // and the message tells the user.
  EYEVIEW({1, 2, 3}, {1, 2, 3}, 1, same, same_inv);
  EXPECT_EQ(same(1, 1), 1.0f);
  EXPECT_EQ(same(3, 3), -1.0f);
  EXPECT_EQ(same(4, 3), 3.0f);  // ce*q + se*epz
  const std::string p1 = "   1.00000000    ", p2 = "   2.00000000    ", p3 = "   3.00000000";
  EXPECT_EQ(term.output(), " \n EP is " + p1 + p2 + p3 + "     VP is " + p1 + p2 + p3 +
                               "\nEye point & viewed point too close together\n"
                               "so a view || to the Z-axis is assumed.\n");
}

TEST_F(Transforms, CroutAndMat4inv) {
  // A diagonal matrix gives its reciprocal diagonal.
  std::vector<float> a{2, 0, 0, 0, 4, 0, 0, 0, 8};
  std::vector<float> w(3), inv(9);
  int ier = 5;
  // The arrays are stored by columns, so the diagonal of a 3 by 3 matrix stands at 0, 4 and 8.
  CROUT(a, 3, w, inv, 3, 3, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_FLOAT_EQ(inv[0], 0.5f);
  EXPECT_FLOAT_EQ(inv[4], 0.25f);
  EXPECT_FLOAT_EQ(inv[8], 0.125f);

  // A general matrix with a row exchange, in arrays of leading dimension 4.
  const float m[3][3] = {{0, 2, 1}, {1, 1, 0}, {3, 0, 1}};
  std::vector<float> g(12, 0.0f), ginv(12, 0.0f);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) g[static_cast<std::size_t>(i + 4 * j)] = m[i][j];
  CROUT(g, 3, w, ginv, 4, 4, ier);
  ASSERT_EQ(ier, 0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float s = 0;
      for (int k = 0; k < 3; ++k) s += m[i][k] * ginv[static_cast<std::size_t>(k + 4 * j)];
      EXPECT_NEAR(s, i == j ? 1.0f : 0.0f, 1e-5f) << i << "," << j;
    }
  EXPECT_EQ(term.output(), "");

  // A zero pivot column is singular: identity and the message.
  std::vector<float> z{0, 0, 0, 1, 2, 3, 4, 5, 7};
  CROUT(z, 3, w, inv, 3, 3, ier);
  EXPECT_EQ(ier, -1);
  EXPECT_EQ(inv, (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(term.output(), " \nCROUT: matrix is singular\n       and cannot be inverted.\n");

  EXPECT_THROW(CROUT(a, 4, w, inv, 4, 4, ier), std::out_of_range);  // arrays too small

  Mat4 t = identity(), tinv;
  t(1, 2) = 1;  // shear
  t(4, 3) = 5;  // translation
  int ierr = 5;
  MAT4INV(t, tinv, ierr);
  EXPECT_EQ(ierr, 0);
  Mat4 prod;
  MAT4MUL(t, tinv, prod);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(prod(i, j), i == j ? 1.0f : 0.0f, 1e-6f);
  Mat4 zero;
  MAT4INV(zero, tinv, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(tinv.v, identity().v);
}

TEST(Numeric, Crdot) {
  const std::vector<float> a{1, 2, 3, 4}, b{10, 20, 30, 40};
  float r = -1;
  CRDOT(a, 1, 3, 3, b, 2, 3, 3, 0.5f, r, 2, 1);  // a1*b2 + a3*b3 + c
  EXPECT_EQ(r, 110.5f);
  // The products sum to S = 1 * 20 + 3 * 30 = 110, and the last argument sets the signs: 1 gives S
  // + c, 2 gives c - S, 3 gives S - c and 4 gives -(S + c).
  CRDOT(a, 1, 3, 3, b, 2, 3, 3, 0.5f, r, 2, 2);
  EXPECT_EQ(r, -109.5f);
  CRDOT(a, 1, 3, 3, b, 2, 3, 3, 0.5f, r, 2, 3);
  EXPECT_EQ(r, 109.5f);
  CRDOT(a, 1, 3, 3, b, 2, 3, 3, 0.5f, r, 2, 4);
  EXPECT_EQ(r, -110.5f);
  CRDOT(a, 1, 3, 3, b, 2, 3, 3, 0.5f, r, 2, 9);  // unknown mode: unchanged
  EXPECT_EQ(r, -110.5f);
  CRDOT(a, 3, 4, 2, b, 1, 2, 4, 0.5f, r, 2, 1);  // end before start: S = 0
  EXPECT_EQ(r, 0.5f);
}

TEST(Numeric, Sunpos) {
  int up = 5;
  float azi = -1, alt = -1;
  // With the sun down, both angles are set to 0 and not left as they were, so a caller must use up
  // to tell this from a real direction.
  SUNPOS(0.0f, 172, 55.9f, 0.0f, up, azi, alt);  // midnight at midsummer
  EXPECT_EQ(up, 0);
  EXPECT_EQ(azi, 0.0f);
  EXPECT_EQ(alt, 0.0f);
  // Noon at midsummer: declination 23.45, equation of time -0.025 h, so the
  // hour angle is 0.375 degrees before solar noon.
  SUNPOS(12.0f, 172, 55.9f, 0.0f, up, azi, alt);
  EXPECT_EQ(up, 1);
  EXPECT_NEAR(alt, 57.55f, 0.05f);
  EXPECT_NEAR(azi, 179.36f, 0.05f);
}

}  // namespace
}  // namespace halv
