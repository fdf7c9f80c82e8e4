// Numeric and 3-D helpers: the tolerance comparison, trigonometry in
// degrees, points and vectors, planes and lines, 4x4 homogeneous transforms
// with the viewing transform, the sun's position, and matrix inversion by
// Crout's method. Reals are single precision; angles are in degrees.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace halv {

// Degrees to radians (multiply) and back (divide), single precision.
inline constexpr float DEG = 0.017453292f;

// A point or vector: x, y, z (element 0 is x).
using Vec3 = std::array<float, 3>;
// A plane a*x + b*y + c*z = d as (a, b, c, d).
using Plane = std::array<float, 4>;

// A 4x4 transform stored column after column; m(i, j) is row i, column j
// (1..4). A point is the row (x, y, z, 1) multiplied on the left: row 4
// holds the translation and column 4 the homogeneous divisor.
struct Mat4 {
  std::array<float, 16> v{};
  float& operator()(int i, int j) { return v.at(static_cast<std::size_t>((i - 1) + 4 * (j - 1))); }
  float operator()(int i, int j) const {
    return v.at(static_cast<std::size_t>((i - 1) + 4 * (j - 1)));
  }
};

// Scalars and tolerances.
// close is true when |a - b| < tol, strictly (a NaN gives false; a tolerance
// of 0 or below never holds).
void CLOSETO(float a, float b, float tol, bool& close);
bool ISCLOSE(float a, float b, float tol);
// True when a and b are within 0.001 and differ by less than one unit in the
// 24th binary digit of the larger magnitude: equal single-precision values
// for all practical purposes. Works for zero, negative and tiny values.
bool SAMEREAL(float a, float b);
// x, or +-1.0E-35 (single precision's value) when |x| is below it.
double NONZERO(double x);
// x, or +-1.0E-10 when |x| is below it.
float NONZEROF(float x);
float RIDENT(float x);
// x truncated toward zero, less 1 when x < 0 (-2.0 gives -3); values
// beyond the integer range give its ends, a NaN 0.
int IFLOOR(float x);
float COSD(float x);
float SIND(float x);
float TAND(float x);

// Points and vectors.
inline void DOT3(const Vec3& a, const Vec3& b, float& d) {
  d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
void CROSS3(const Vec3& a, const Vec3& b, Vec3& c);
void CROSS3S(float ax, float ay, float az, float bx, float by, float bz, float& cx, float& cy,
             float& cz);
float DIST3V(const Vec3& p, const Vec3& q);
float DIST3(float x1, float y1, float z1, float x2, float y2, float z2);
// (p1 - p2) / |p1 - p2|; outputs unchanged when |p1 - p2| < 0.001.
void UNITDIR(float x1, float y1, float z1, float x2, float y2, float z2, float& ux, float& uy,
             float& uz);
// u = v / |v|, ierr 0; ierr -1 and u unchanged when |v| < 0.001.
void UNITVEC(const Vec3& v, Vec3& u, int& ierr);
// The angle in degrees between two unit vectors (a dot product that rounding
// carries past +-1 counts as +-1).
void VECANGLE(const Vec3& a, const Vec3& b, float& ang);
// The angle in degrees at point 2 between the directions to points 1 and 3;
// unchanged when point 1 or 3 lies within 0.001 of point 2.
void ANGLE3P(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
             float z3, float& ang);
// The mean of points 1..n of xyz, a (ld, 3) array stored column after column
// (point index first). c is unchanged when n is below 1.
void CENTROID(int ld, int n, std::span<const float> xyz, Vec3& c);
// True when each coordinate pair is within tol (CLOSETO).
void SAMEPT(float x1, float y1, float z1, float x2, float y2, float z2, float tol, bool& same);
// e1*x + e2*y + e3*z - e4.
void PLNVAL(const Plane& e, float x, float y, float z, float& v);
// Where the line through points 1 and 2 meets plane e; ierr -1 (outputs
// unchanged) when the line runs parallel to the plane or the two points are
// the same.
void LINEPLANE(float x1, float y1, float z1, float x2, float y2, float z2, const Plane& e,
               float& xi, float& yi, float& zi, int& ierr);
// The closest points q1 = p1 + t1*d1 and q2 = p2 + t2*d2 of two lines and
// their distance; distinct parallel lines give dist -99.0 and nothing else.
// Coinciding lines give t1 = 0 (q1 = p1), q2 the foot of p1 on line 2 and
// their distance (zero up to rounding).
void LINEDIST(const Vec3& p1, const Vec3& d1, float& t1, const Vec3& p2, const Vec3& d2, float& t2,
              float& dist, Vec3& q1, Vec3& q2);
// The point 1000 units from the origin at azimuth az (clockwise from the y
// axis) and elevation el.
void AZELXYZ(float az, float el, float& x, float& y, float& z);
// The sun's azimuth (clockwise from north) and altitude at a clock time in
// hours on a day of the year, at a latitude (north positive) with a
// longitude difference in degrees (adds londiff/15 hours); isunup 0 (azi and
// alt 0) when the sun is below 0.1 degree.
void SUNPOS(float time, int iday, float lat, float londiff, int& isunup, float& azi, float& alt);

// Transforms and matrices.
void MAT4ZERO(Mat4& t);
// c = a * b: with the row-point convention, c applies a first and b second.
void MAT4MUL(const Mat4& a, const Mat4& b, Mat4& c);
// The point transformed by t with the homogeneous divide; when |w| < 1.0E-5
// ierr is -1 and the outputs are the undivided values.
void XFORMPT(float x, float y, float z, const Mat4& t, float& xo, float& yo, float& zo, int& ierr);
void XFORMPTV(const Vec3& p, const Mat4& t, Vec3& q, int& ierr);
// The viewing transform from eye point ep towards viewed point vp (first
// axis to the right, second up, third along the line of sight, all times
// scale) and its inverse. Eye and viewed point together give a view along
// the z axis looking down, with a message on the output channel.
void EYEVIEW(const Vec3& ep, const Vec3& vp, float scale, Mat4& teye, Mat4& tinv);
// The inverse of t; ierr -1 (tinv the identity) when t is singular.
void MAT4INV(const Mat4& t, Mat4& tinv, int& ierr);
// The inverse of the n x n matrix a (column after column, leading dimension
// lda) into ainv (leading dimension ldainv); a is overwritten by its LU
// factors and w (n elements) by the row exchanges. ier 0, or -1 with ainv the
// identity and a message on the output channel when a is singular. Arrays
// too small for n and their leading dimensions are a program fault
// (std::out_of_range).
void CROUT(std::span<float> a, int n, std::span<float> w, std::span<float> ainv, int lda,
           int ldainv, int& ier);
// r = c + S (mode 1), c - S (2), S - c (3) or -c - S (4), S being the sum of
// n products a(ia1 + k*(ia2-ia1)) * b(ib1 + k*(ib2-ib1)), k = 0..n-1, in
// double precision (0 unless iaend >= ia1, ibend >= ib1 and n > 0); indices
// count from 1. Any other mode leaves r unchanged.
void CRDOT(std::span<const float> a, int ia1, int ia2, int iaend, std::span<const float> b, int ib1,
           int ib2, int ibend, float c, float& r, int n, int mode);

}  // namespace halv
