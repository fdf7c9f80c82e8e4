/*
 * Compares floats within tolerances, measures points, lines and planes, places the sun, and
 * builds, applies and inverts 4x4 transforms. Results come back through reference arguments, and
 * several functions leave them untouched on degenerate input, so a caller must set them beforehand
 * or test the error code. Lengths and angles rest on the small dot and distance helpers. Inversion
 * runs from MAT4INV through CROUT to CRDOT, which adds up its products in double precision. Array
 * positions are 1-based and column by column, and are checked before each access there.
 */
#include "common/numeric.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "common/arrays.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/run_stores.h"

namespace halv {
namespace {

float dot(const Vec3& a, const Vec3& b) {
  float d = 0.0f;
  DOT3(a, b, d);
  return d;
}

Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// arccos in degrees; a dot product that rounding carried past +-1 counts
// as +-1.
float acos_deg(float c) { return std::acos(std::clamp(c, -1.0f, 1.0f)) / DEG; }

// Checks that a 1-based index lies in an array of the given size.
std::size_t checked(int index, std::size_t size) {
  if (index < 1 || static_cast<std::size_t>(index) > size)
    index_fault(index, 1, static_cast<long>(size));
  // The callers count from 1 and the spans from 0.
  return static_cast<std::size_t>(index - 1);
}

// Element (i, j) of a matrix stored column after column with leading
// dimension ld, as a 1-based index into its array.
int at(int i, int j, int ld) { return i + ld * (j - 1); }

}  // namespace

// The test is strict: a difference equal to tol is not close, a tol of 0 accepts nothing, and a
// NaN is close to nothing.
void CLOSETO(float a, float b, float tol, bool& close) { close = std::fabs(a - b) < tol; }

bool ISCLOSE(float a, float b, float tol) {
  bool close = false;
  CLOSETO(a, b, tol, close);
  return close;
}

// The absolute test comes first; the second one scales with the values. For a = 1 the limit is
// 2**-24, about 6.0E-8, so the next float above 1, about 1.2E-7 away, already counts as different.
bool SAMEREAL(float a, float b) {
  if (!ISCLOSE(a, b, 0.001f)) return false;
  // The binary exponent e of the larger magnitude (1 <= |x| / 2**e < 2);
  // zero and values below the smallest normal exponent count as -126.
  constexpr int kSmallestExponent = -126;
  constexpr int kDigits = 24;
  auto exponent = [](float x) {
    if (x == 0.0f || !std::isnormal(x)) return kSmallestExponent;
    int e = 0;
    std::frexp(std::fabs(x), &e);
    // frexp gives a fraction from 0.5 up to 1, so its exponent is one more than the e defined
    // above: 1.0 comes back as 0.5 * 2**1 and yields 0.
    return e - 1;
  };
  const int e = std::max(exponent(a), exponent(b));
  // In double precision: 2**(e - 24) lies below the smallest float for
  // the smallest exponents.
  return std::fabs(static_cast<double>(a) - b) < std::ldexp(1.0, e - kDigits);
}

// Moves a value too near zero out to the limit on its own side, so that it can be a divisor;
// copysign keeps the sign even of -0.0. A NaN passes through.
double NONZERO(double x) {
  constexpr double kTiny = static_cast<double>(1.0E-35f);
  return std::fabs(x) < kTiny ? std::copysign(kTiny, x) : x;
}

float NONZEROF(float x) { return std::fabs(x) < 1.0E-10f ? std::copysign(1.0E-10f, x) : x; }

float RIDENT(float x) { return x; }

int IFLOOR(float x) {
  if (std::isnan(x)) return 0;
  // INT_MAX as a float rounds up to 2**31, so >= catches every value too large for the cast below,
  // whose result would be undefined.
  if (x >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<float>(INT_MIN)) return INT_MIN;
  const int t = static_cast<int>(x);
  return x < 0.0f ? t - 1 : t;
}

// DEG is the radians in one degree: multiplying by it turns degrees into radians, dividing turns
// them back.
float COSD(float x) { return std::cos(x * DEG); }
float SIND(float x) { return std::sin(x * DEG); }
float TAND(float x) { return std::tan(x * DEG); }

// The components of a and b are passed by value, so c may be a or b.
void CROSS3(const Vec3& a, const Vec3& b, Vec3& c) {
  CROSS3S(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]);
}

void CROSS3S(float ax, float ay, float az, float bx, float by, float bz, float& cx, float& cy,
             float& cz) {
  const float x = ay * bz - az * by;
  const float y = az * bx - ax * bz;
  const float z = ax * by - ay * bx;
  cx = x;
  cy = y;
  cz = z;
}

float DIST3V(const Vec3& p, const Vec3& q) {
  const Vec3 d = minus(p, q);
  return std::sqrt(dot(d, d));
}

float DIST3(float x1, float y1, float z1, float x2, float y2, float z2) {
  return DIST3V({x1, y1, z1}, {x2, y2, z2});
}

// The unit vector points from the second point to the first: (3,0,0) and (1,0,0) give (1,0,0).
// Points closer than 0.001 leave ux, uy and uz as they were, with no error code.
void UNITDIR(float x1, float y1, float z1, float x2, float y2, float z2, float& ux, float& uy,
             float& uz) {
  const float d = DIST3(x1, y1, z1, x2, y2, z2);
  if (d < 0.001f) return;
  ux = (x1 - x2) / d;
  uy = (y1 - y2) / d;
  uz = (z1 - z2) / d;
}

// A vector shorter than 0.001 has no usable direction: ierr is -1 and u keeps its old value.
void UNITVEC(const Vec3& v, Vec3& u, int& ierr) {
  const float len = std::sqrt(dot(v, v));
  if (len < 0.001f) {
    ierr = -1;
    return;
  }
  ierr = 0;
  u = {v[0] / len, v[1] / len, v[2] / len};
}

// Both vectors must already have unit length, as nothing here divides by it: (1,1,0) and (1,0,0)
// have the dot product 1 and would give 0 degrees, not 45.
void VECANGLE(const Vec3& a, const Vec3& b, float& ang) { ang = acos_deg(dot(a, b)); }

// The angle is the one at the second point, between the directions to the first and the third. If
// either lies within 0.001 of it, ang is left as it was.
void ANGLE3P(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
             float z3, float& ang) {
  const float d1 = DIST3(x1, y1, z1, x2, y2, z2);
  if (std::fabs(d1) < 0.001f) return;
  const float d2 = DIST3(x2, y2, z2, x3, y3, z3);
  if (std::fabs(d2) < 0.001f) return;
  const Vec3 u{(x1 - x2) / d1, (y1 - y2) / d1, (z1 - z2) / d1};
  const Vec3 v{(x3 - x2) / d2, (y3 - y2) / d2, (z3 - z2) / d2};
  ang = acos_deg(dot(u, v));
}

// The x values come first, then the y and z values, each in a column of ld places of which n are
// used. With ld = 3 and n = 2, x is at 1 and 2, y at 4 and 5, z at 7 and 8.
void CENTROID(int ld, int n, std::span<const float> xyz, Vec3& c) {
  if (n < 1) return;
  if (ld < n) index_fault(n, 1, ld);
  for (int k = 1; k <= 3; ++k) {
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) sum += xyz[checked(at(i, k, ld), xyz.size())];
    c[static_cast<std::size_t>(k - 1)] = sum / static_cast<float>(n);
  }
}

// Each axis is tested by itself, so the points may lie further apart than tol along a diagonal.
void SAMEPT(float x1, float y1, float z1, float x2, float y2, float z2, float tol, bool& same) {
  const bool sx = ISCLOSE(x1, x2, tol);
  const bool sy = ISCLOSE(y1, y2, tol);
  const bool sz = ISCLOSE(z1, z2, tol);
  same = sx && sy && sz;
}

// The plane is e[0]*x + e[1]*y + e[2]*z = e[3]. The value is zero on it and positive on the side
// its normal points to; it is a distance only when the normal has unit length.
void PLNVAL(const Plane& e, float x, float y, float z, float& v) {
  v = e[0] * x + e[1] * y + e[2] * z - e[3];
}

void LINEPLANE(float x1, float y1, float z1, float x2, float y2, float z2, const Plane& e,
               float& xi, float& yi, float& zi, int& ierr) {
  ierr = 0;
  const float len = DIST3(x2, y2, z2, x1, y1, z1);
  if (len == 0.0f) {
    ierr = -1;  // two equal points make no line
    return;
  }
  const Vec3 u{(x2 - x1) / len, (y2 - y1) / len, (z2 - z1) / len};
  const float h = u[0] * e[0] + u[1] * e[1] + u[2] * e[2];
  // h is the direction's component along the normal; near zero the line runs along the plane and
  // the division below would blow up. xi, yi and zi are not set then.
  if (std::fabs(h) < 1.0E-4f) {
    ierr = -1;
    return;
  }
  // From (0,0,5) towards (0,0,3) with the plane z = 1, h is -1 and t is 4, so zi = 5 - 4 = 1. The
  // hit may lie beyond either point, since t is not limited to the stretch between them.
  const float t = -(e[0] * x1 + e[1] * y1 + e[2] * z1 - e[3]) / h;
  xi = x1 + t * u[0];
  yi = y1 + t * u[1];
  zi = z1 + t * u[2];
}

// Finds the closest points q1 and q2 of the lines p1 + t1*d1 and p2 + t2*d2. The directions need
// not have unit length but must not be zero, as their squared lengths are divisors.
void LINEDIST(const Vec3& p1, const Vec3& d1, float& t1, const Vec3& p2, const Vec3& d2, float& t2,
              float& dist, Vec3& q1, Vec3& q2) {
  const float a11 = dot(d1, d1);
  const float a22 = dot(d2, d2);
  const float a12 = dot(d1, d2);
  bool coincide = false;
  if (std::fabs(std::fabs(a12) / (std::sqrt(a11) * std::sqrt(a22)) - 1.0f) < 1.0E-4f) {
    const Vec3 w = minus(p1, p2);
    const float off =
        std::fabs(std::fabs(dot(w, d2)) / (std::sqrt(a22) * std::sqrt(dot(w, w))) - 1.0f);
    // When p1 equals p2 the quotient is 0/0, a NaN, so this test is false and the lines count as
    // coincident, as they should. On the early return only dist has been set.
    if (off > 1.0E-4f) {
      dist = -99.0f;  // distinct parallel lines
      return;
    }
    coincide = true;
  }
  // This w runs from p1 to p2, opposite to the one in the parallel test; the signs in the formulas
  // below depend on it.
  const Vec3 w = minus(p2, p1);
  const float b1 = dot(w, d1);
  const float b2 = dot(w, d2);
  if (coincide) {
    // Every point of line 1 lies on line 2: take p1 and its foot on line 2.
    t1 = 0.0f;
    t2 = -b2 / a22;
  } else if (std::fabs(a12) < 1.0E-4f) {
    // Perpendicular lines separate into two single equations, and must, because the general case
    // divides by a12.
    t2 = -b2 / a22;
    t1 = b1 / a11;
  } else {
    t2 = (b1 * a12 / a11 - b2) / (a22 - a12 * a12 / a11);
    t1 = (a22 * t2 + b2) / a12;
  }
  q1 = {p1[0] + t1 * d1[0], p1[1] + t1 * d1[1], p1[2] + t1 * d1[2]};
  q2 = {p2[0] + t2 * d2[0], p2[1] + t2 * d2[1], p2[2] + t2 * d2[2]};
  dist = DIST3V(q1, q2);
}

// Gives a vector of length 1000, with azimuth clockwise from +y: az 90 and el 0 give x = 1000.
// Near the vertical, rounding can leave h tiny or negative, so x and y are set to exactly zero.
void AZELXYZ(float az, float el, float& x, float& y, float& z) {
  const float h = 1000.0f * std::cos(el * DEG);
  z = 1000.0f * std::sin(el * DEG);
  if (h < 1.0E-6f) {
    x = 0.0f;
    y = 0.0f;
  } else {
    x = h * std::sin(az * DEG);
    y = h * std::cos(az * DEG);
  }
}

void SUNPOS(float time, int iday, float lat, float londiff, int& isunup, float& azi, float& alt) {
  isunup = 1;
  azi = 0.0f;
  alt = 0.0f;
  const float d = static_cast<float>(iday);
  const float b2 = (1.978f * d - 160.22f) * DEG;
  const float b1 = (0.989f * d - 80.11f) * DEG;
  const float eqt = 0.1645f * std::sin(b2) - 0.1255f * std::cos(b1) - 0.025f * std::sin(b1);
  const float decl = 23.45f * std::sin((0.9863f * d + 280.1f) * DEG) * DEG;
  // Solar time in hours: 15 degrees of longitude make one hour, so a londiff of -3 takes off 0.2.
  // The hour angle below is therefore zero at solar noon and positive before it.
  const float ts = time + londiff / 15.0f + eqt;
  const float hour = (12.0f - ts) * 15.0f * DEG;
  const float rlat = lat * DEG;
  const float salt =
      std::cos(rlat) * std::cos(decl) * std::cos(hour) + std::sin(decl) * std::sin(rlat);
  const float altitude = std::asin(std::clamp(salt, -1.0f, 1.0f)) / DEG;
  // A sun lower than 0.1 degrees counts as down; azi and alt then stay at the zeros set above.
  if (altitude < 0.1f) {
    isunup = 0;
    return;
  }
  const float s = std::clamp(std::sin(std::fabs(hour)) * std::cos(decl) / std::cos(altitude * DEG),
                             -1.0f, 1.0f);
  // The arcsine cannot tell a bearing from its mirror image across the east-west line, so the
  // comparison of r with ch below picks the side.
  const float a = std::asin(s) / DEG;
  float r = 0.0f;
  if (ISCLOSE(lat, 0.0f, 0.01f))
    r = 10.0f * std::tan(decl);
  else if (ISCLOSE(lat, 90.0f, 0.01f))
    r = 0.0f;
  else
    r = std::tan(decl) / std::tan(rlat);
  const float ch = std::cos(hour);
  const bool morning = ts <= 12.0f;
  // Equality means due east or west. With no declination at solar noon, r is 0, ch is 1 and a is
  // 0: latitude 50 gives 180, south, and latitude -50 gives 0, north.
  if (r == ch)
    azi = morning ? 90.0f : 270.0f;
  else if ((r > ch && lat >= 0.0f) || (r < ch && lat < 0.0f))
    azi = morning ? a : 360.0f - a;
  else
    azi = morning ? 180.0f - a : 180.0f + a;
  alt = altitude;
}

void MAT4ZERO(Mat4& t) { t.v.fill(0.0f); }

// Points are row vectors in XFORMPT, so the product a*b applies a first and then b.
void MAT4MUL(const Mat4& a, const Mat4& b, Mat4& c) {
  Mat4 r;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      float s = 0.0f;
      for (int k = 1; k <= 4; ++k) s += a(i, k) * b(k, j);
      r(i, j) = s;
    }
  c = r;  // c may be a or b
}

void XFORMPT(float x, float y, float z, const Mat4& t, float& xo, float& yo, float& zo, int& ierr) {
  ierr = 0;
  float out[4];
  for (int j = 1; j <= 4; ++j) out[j - 1] = x * t(1, j) + y * t(2, j) + z * t(3, j) + t(4, j);
  // Set before the test, so that when the fourth component is too near zero to divide by, the
  // caller gets ierr = -1 and the undivided coordinates.
  xo = out[0];
  yo = out[1];
  zo = out[2];
  if (std::fabs(out[3]) < 1.0E-5f) {
    ierr = -1;
    return;
  }
  xo = out[0] / out[3];
  yo = out[1] / out[3];
  zo = out[2] / out[3];
}

// p's coordinates go in by value, so q may be p.
void XFORMPTV(const Vec3& p, const Mat4& t, Vec3& q, int& ierr) {
  XFORMPT(p[0], p[1], p[2], t, q[0], q[1], q[2], ierr);
}

// Builds the transform to eye coordinates, with the eye at the origin and z growing towards the
// viewed point, and its inverse directly. The fourth component is 1/scale, so the division in
// XFORMPT multiplies by scale, which must not be zero.
void EYEVIEW(const Vec3& ep, const Vec3& vp, float scale, Mat4& teye, Mat4& tinv) {
  const float dx = ep[0] - vp[0];
  const float dy = ep[1] - vp[1];
  const float dz = ep[2] - vp[2];
  const float h = std::sqrt(dx * dx + dy * dy);
  // These starting values look straight down with x to the right. They also stand when the two
  // points nearly coincide; a vertical view changes only se, to -1 when the eye is below.
  float ca = 0.0f, sa = -1.0f, ce = 0.0f, se = 1.0f;
  if (h > 1.0E-5f) {
    const float r = std::sqrt(dz * dz + h * h);
    ca = dx / h;
    sa = dy / h;
    ce = h / r;
    se = dz / r;
  } else if (std::fabs(dz) > 1.0E-5f) {
    se = dz / std::fabs(dz);
  } else {
    const int out = TerminalChannels.output;
    edisp(out, " ");
    edisp(out, cut(ff("EP is ") + ff(ep[0]) + ff(ep[1]) + ff(ep[2]) + ff("VP is ") + ff(vp[0]) +
                       ff(vp[1]) + ff(vp[2]),
                   kFeedbackLineWidth));
    edisp(out, "Eye point & viewed point too close together");
    edisp(out, "so a view || to the Z-axis is assumed.");
  }
  const float q = ca * ep[0] + sa * ep[1];
  const float e[4][4] = {
      {-sa, -ca * se, -ca * ce, 0.0f},
      {ca, -sa * se, -sa * ce, 0.0f},
      {0.0f, ce, -se, 0.0f},
      {sa * ep[0] - ca * ep[1], se * q - ce * ep[2], ce * q + se * ep[2], 1.0f / scale}};
  const float inv[4][4] = {{-sa, ca, 0.0f, 0.0f},
                           {-ca * se, -sa * se, ce, 0.0f},
                           {-ca * ce, -sa * ce, -se, 0.0f},
                           {ep[0] * scale, ep[1] * scale, ep[2] * scale, scale}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      teye(i, j) = e[i - 1][j - 1];
      tinv(i, j) = inv[i - 1][j - 1];
    }
}

void MAT4INV(const Mat4& t, Mat4& tinv, int& ierr) {
  // CROUT overwrites the matrix it is given, so it works on a copy and t is kept. For a singular
  // matrix tinv is left as the identity.
  Mat4 work = t;
  std::array<float, 4> w{};
  int ier = 0;
  CROUT(work.v, 4, w, tinv.v, 4, 4, ier);
  ierr = ier == -1 ? -1 : 0;
}

// Adds n products, stepping through each array by the distance from its first index to its second;
// an end before the start means an empty sum. c comes by value and r is written last, so both may
// be the same element.
void CRDOT(std::span<const float> a, int ia1, int ia2, int iaend, std::span<const float> b, int ib1,
           int ib2, int ibend, float c, float& r, int n, int mode) {
  double s = 0.0;
  if (iaend >= ia1 && ibend >= ib1 && n > 0) {
    for (int k = 0; k < n; ++k) {
      const double x = a[checked(ia1 + k * (ia2 - ia1), a.size())];
      const double y = b[checked(ib1 + k * (ib2 - ib1), b.size())];
      s += x * y;
    }
  }
  const double cd = c;
  switch (mode) {
    case 1:
      r = static_cast<float>(cd + s);
      break;
    case 2:
      r = static_cast<float>(cd - s);
      break;
    case 3:
      r = static_cast<float>(s - cd);
      break;
    case 4:
      r = static_cast<float>(-cd - s);
      break;
    default:
      break;
  }
}

// Inverts a by factoring it into a lower factor and a unit upper one, both stored over a. For rows
// (0,2) and (4,0) the rows are exchanged first, and the inverse has rows (0,0.25) and (0.5,0).
void CROUT(std::span<float> a, int n, std::span<float> w, std::span<float> ainv, int lda,
           int ldainv, int& ier) {
  ier = 0;
  if (n < 1) return;
  if (lda < n) index_fault(n, 1, lda);
  if (ldainv < n) index_fault(n, 1, ldainv);
  auto A = [&](int i, int j) -> float& { return a[checked(at(i, j, lda), a.size())]; };
  auto X = [&](int i, int j) -> float& { return ainv[checked(at(i, j, ldainv), ainv.size())]; };
  auto W = [&](int i) -> float& { return w[checked(i, w.size())]; };
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) X(i, j) = i == j ? 1.0f : 0.0f;

  // Implicit row scaling: the reciprocal of each row's length.
  for (int i = 1; i <= n; ++i) {
    float sum = 0.0f;
    for (int k = 1; k <= n; ++k) sum += A(i, k) * A(i, k);
    // A row of zeros gets an infinite scale; zero times that is a NaN, which never wins the pivot
    // search, so the matrix ends up reported as singular.
    W(i) = 1.0f / std::sqrt(sum);
  }

  for (int j = 1; j <= n; ++j) {
    // Column j of the lower factor, and the pivot row by scaled size.
    int p = j;
    float largest = 0.0f;
    for (int k = j; k <= n; ++k) {
      // For j = 1 the end index lies before the start, so nothing is subtracted and the column
      // stays as it is.
      CRDOT(a, at(k, 1, lda), at(k, 2, lda), at(k, j - 1, lda), a, at(1, j, lda), at(2, j, lda),
            at(j - 1, j, lda), A(k, j), A(k, j), j - 1, 2);
      const float scaled = std::fabs(A(k, j)) * W(k);
      if (scaled > largest) {
        largest = scaled;
        p = k;
      }
    }
    if (p != j) {
      for (int k = 1; k <= n; ++k) std::swap(A(j, k), A(p, k));
      // Row j's scale follows its row to p. This must come before W(j) is reused to record the
      // pivot row.
      W(p) = W(j);
    }
    W(j) = static_cast<float>(p);
    // Also guarantees a nonzero pivot for the division below. On this return a is partly factored
    // and ainv still holds the identity.
    if (largest < 1.6E-9f) {
      ier = -1;
      const int out = TerminalChannels.output;
      edisp(out, " ");
      edisp(out, "CROUT: matrix is singular");
      edisp(out, "       and cannot be inverted.");
      return;
    }
    // Row j of the upper factor (unit diagonal).
    for (int k = j + 1; k <= n; ++k) {
      CRDOT(a, at(j, 1, lda), at(j, 2, lda), at(j, j - 1, lda), a, at(1, k, lda), at(2, k, lda),
            at(j - 1, k, lda), A(j, k), A(j, k), j - 1, 2);
      A(j, k) /= A(j, j);
    }
  }

  // The recorded row exchanges, in order, on the identity's rows.
  for (int j = 1; j <= n; ++j) {
    const int p = static_cast<int>(std::lround(W(j)));
    if (p != j)
      for (int k = 1; k <= n; ++k) std::swap(X(j, k), X(p, k));
  }
  // Forward substitution with the lower factor, back substitution with the
  // upper one, column by column.
  const int li = ldainv;
  for (int c = 1; c <= n; ++c) {
    for (int i = 1; i <= n; ++i) {
      CRDOT(a, at(i, 1, lda), at(i, 2, lda), at(i, i - 1, lda), ainv, at(1, c, li), at(2, c, li),
            at(i - 1, c, li), X(i, c), X(i, c), i - 1, 2);
      X(i, c) /= A(i, i);
    }
    // The last row is already final, as the upper factor's diagonal is 1. For i = n - 1 the second
    // index points past the last column, but it only sets the step and is not read.
    for (int i = n - 1; i >= 1; --i)
      CRDOT(a, at(i, i + 1, lda), at(i, i + 2, lda), at(i, n, lda), ainv, at(i + 1, c, li),
            at(i + 2, c, li), at(n, c, li), X(i, c), X(i, c), n - i, 2);
  }
}

}  // namespace halv
