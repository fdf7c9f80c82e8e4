/*
 * Measures flat polygons in space and the area two of them have in common. A pair is first
 * screened by normals and plane distance, then both are flattened into one 2D frame and cut into
 * signed triangle fans, and the overlaps of the triangle pairs are summed with their signs.
 * Separately, a count of edge uses tells whether a set of faces closes.
 */
#include "dxf/surface_overlaps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>

namespace halv {

namespace {

using Point2 = std::array<double, 2>;

constexpr double kOneDegreeCosine = 0.99984769515639;  // cos(1 degree)

Point3 minus(const Point3& a, const Point3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Point3& a, const Point3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Point3 cross(const Point3& a, const Point3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double length(const Point3& a) { return std::sqrt(dot(a, a)); }

// Newell's normal of a polygon: twice its area long, right for concave
// polygons as for convex ones.
Point3 newell(std::span<const Point3> p) {
  // Each edge adds to all three components, the modulo joining the last corner to the first. A
  // unit square in the xy plane, anticlockwise from above, gives (0, 0, 2).
  Point3 n{0.0, 0.0, 0.0};
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point3& a = p[i];
    const Point3& b = p[(i + 1) % p.size()];
    n[0] += (a[1] - b[1]) * (a[2] + b[2]);
    n[1] += (a[2] - b[2]) * (a[0] + b[0]);
    n[2] += (a[0] - b[0]) * (a[1] + b[1]);
  }
  return n;
}

// Positive for anticlockwise corners, negative for clockwise ones; fan relies on that sign.
double signed_area(std::span<const Point2> p) {
  double twice = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point2& a = p[i];
    const Point2& b = p[(i + 1) % p.size()];
    twice += a[0] * b[1] - b[0] * a[1];
  }
  return twice / 2.0;
}

// The part of polygon `subject` on the left of the line from a to b.
std::vector<Point2> clip_left(const std::vector<Point2>& subject, const Point2& a,
                              const Point2& b) {
  // Positive on the left of a to b, zero on the line. The value grows with the edge's length, so
  // only signs and ratios of it mean anything.
  const auto side = [&](const Point2& p) {
    return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
  };
  std::vector<Point2> kept;
  for (std::size_t i = 0; i < subject.size(); ++i) {
    const Point2& p = subject[i];
    const Point2& q = subject[(i + 1) % subject.size()];
    const double sp = side(p);
    const double sq = side(q);
    if (sp >= 0.0) kept.push_back(p);
    if ((sp >= 0.0) != (sq >= 0.0)) {
      // The signs differ here, so the divisor cannot be zero: sides 1 and -3 cut a quarter of the
      // way from p to q. A corner on the line may be put in twice, which adds no area.
      const double t = sp / (sp - sq);
      kept.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
    }
  }
  return kept;
}

// The area two triangles share, each given anticlockwise.
double triangles_shared(const std::array<Point2, 3>& t, const std::array<Point2, 3>& u) {
  // Cuts t by each edge of u in turn; the left side is the inside only because u is anticlockwise.
  std::vector<Point2> part(t.begin(), t.end());
  for (std::size_t i = 0; i < 3 && part.size() >= 3; ++i)
    part = clip_left(part, u[i], u[(i + 1) % 3]);
  return part.size() >= 3 ? std::abs(signed_area(part)) : 0.0;
}

// The fan of triangles from a polygon's first corner, each anticlockwise,
// with the sign its turn gives it: their signed sum is the polygon (its
// inside counted once, a hole it runs round not at all).
struct FanTriangle {
  std::array<Point2, 3> corners;
  double sign;
};
std::vector<FanTriangle> fan(const std::vector<Point2>& p) {
  std::vector<FanTriangle> triangles;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    std::array<Point2, 3> t{p[0], p[i], p[i + 1]};
    const double area = signed_area(t);
    // Corners in line make a triangle without area, which would have no inside to clip against.
    if (area == 0.0) continue;
    // Turned round for clip_left, while area keeps the sign of the original turn. The dart (4,0),
    // (1,1), (0,4), (0,0) gives -4 and +8, together its area of 4.
    if (area < 0.0) std::swap(t[1], t[2]);
    triangles.push_back({t, area > 0.0 ? 1.0 : -1.0});
  }
  return triangles;
}

// The normal must have length 1 for the dot product to be a distance comparable with the
// tolerance.
bool within_plane(std::span<const Point3> points, const Point3& origin, const Point3& normal,
                  double tolerance) {
  return std::ranges::all_of(points, [&](const Point3& p) {
    return std::abs(dot(minus(p, origin), normal)) <= tolerance;
  });
}

}  // namespace

double polygon_area(std::span<const Point3> corners) { return length(newell(corners)) / 2.0; }

double polygon_width(std::span<const Point3> corners) {
  double widest = 0.0;
  for (const Point3& a : corners) {
    for (const Point3& b : corners) widest = std::max(widest, length(minus(a, b)));
  }
  return widest;
}

double shared_area(std::span<const Point3> a, std::span<const Point3> b, double plane_tolerance) {
  if (a.size() < 3 || b.size() < 3) return 0.0;
  const Point3 na = newell(a);
  const Point3 nb = newell(b);
  const double la = length(na);
  const double lb = length(nb);
  if (la == 0.0 || lb == 0.0) return 0.0;
  const Point3 ua{na[0] / la, na[1] / la, na[2] / la};
  const Point3 ub{nb[0] / lb, nb[1] / lb, nb[2] / lb};
  if (std::abs(dot(ua, ub)) < kOneDegreeCosine) return 0.0;
  // Tested both ways: a small polygon can lie close to a large one's plane while the large one's
  // far corners leave the small one's plane.
  if (!within_plane(b, a[0], ua, plane_tolerance) || !within_plane(a, b[0], ub, plane_tolerance)) {
    return 0.0;
  }
  // Both in the frame of a's plane: x along the axis a's normal leans on
  // least, crossed with the normal.
  std::size_t least = 0;
  // The smallest component of a unit normal is at most about 0.58, so the cross product below
  // cannot come near zero length.
  for (std::size_t k = 1; k < 3; ++k) {
    if (std::abs(ua[k]) < std::abs(ua[least])) least = k;
  }
  Point3 axis{0.0, 0.0, 0.0};
  axis[least] = 1.0;
  Point3 x = cross(axis, ua);
  const double lx = length(x);
  x = {x[0] / lx, x[1] / lx, x[2] / lx};
  const Point3 y = cross(ua, x);
  const auto flat = [&](std::span<const Point3> p) {
    std::vector<Point2> q;
    for (const Point3& c : p) {
      const Point3 d = minus(c, a[0]);
      q.push_back({dot(d, x), dot(d, y)});
    }
    return q;
  };
  const std::vector<FanTriangle> ta = fan(flat(a));
  const std::vector<FanTriangle> tb = fan(flat(b));
  double shared = 0.0;
  for (const FanTriangle& t : ta) {
    for (const FanTriangle& u : tb)
      shared += t.sign * u.sign * triangles_shared(t.corners, u.corners);
  }
  // Polygons facing opposite ways give a negative sum.
  return std::abs(shared);
}

bool closed_shell(const std::vector<std::vector<int>>& faces) {
  // Two copies of one triangle would pass the edge count, so the number of faces is tested too.
  if (faces.size() < 4) return false;
  std::map<std::pair<int, int>, int> edges;
  for (const std::vector<int>& f : faces) {
    for (std::size_t i = 0; i < f.size(); ++i) {
      const int a = f[i];
      const int b = f[(i + 1) % f.size()];
      if (a == b) continue;
      // The smaller number goes first, so both directions of an edge share one count.
      ++edges[{std::min(a, b), std::max(a, b)}];
    }
  }
  return !edges.empty() &&
         std::ranges::all_of(edges, [](const auto& edge) { return edge.second == 2; });
}

}  // namespace halv
