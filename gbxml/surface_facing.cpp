// The zone-side judge: each surface's outline and plane, and the lines
// followed from points spread over a surface through the zone's others.
#include "gbxml/surface_facing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/geometry_stores.h"

namespace halv {

namespace {

constexpr double kClear =
    0.005;  // m: a point this near an edge of a surface the line meets is not used
constexpr double kSameHeight = 0.01;  // m: a surface met this near the one judged lies in its plane
// A surface whose normal is this near square to the line: the line runs
// along it.
constexpr double kAlong = 0.001;
constexpr double kFlat = 0.05;  // m: a surface with a vertex this far off its plane is not judged
// m: surfaces the line meets this near each other are one boundary of the
// zone, given twice (as a wall between two spaces given once for each).
constexpr double kOneBoundary = 0.001;
// Where the points are tried: scanlines at these fractions of the surface's
// depth, and on each the points at these fractions of the widest stretch of
// the scanline inside the surface. Uneven fractions keep the points off
// ridges and the edges of regular panels; several points along each
// scanline keep one column, where a step of the zone may stand, from
// deciding alone.
constexpr std::array<double, 7> kScanlines{0.4871, 0.3119, 0.6637, 0.1873, 0.8291, 0.0917, 0.9413};
constexpr std::array<double, 3> kAlongStretch{0.4513, 0.2269, 0.7187};
// Where a point is moved to, in steps of kClear, when the line through it
// meets a surface of the zone near an edge: along its scanline and across
// it, nearest first.
constexpr std::array<std::array<double, 2>, 8> kMoves{
    {{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {6, 0}, {-6, 0}, {0, 6}, {0, -6}}};

using Vec = std::array<double, 3>;

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A point of a surface's outline seen along the axis its normal is nearest:
// a horizontal surface in plan, a wall from the side it faces most.
struct Point {
  double a, b;
};
using Outline = std::vector<Point>;

// Even-odd rule, so that a hole walked round through a bridge of two
// coincident edges is left out.
bool inside(const Outline& o, Point p) {
  bool in = false;
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
    const Point& u = o[i];
    const Point& w = o[j];
    if ((u.b > p.b) != (w.b > p.b) && p.a < u.a + (p.b - u.b) * (w.a - u.a) / (w.b - u.b)) in = !in;
  }
  return in;
}

double distance_to_edge(Point p, Point u, Point w) {
  const double da = w.a - u.a;
  const double db = w.b - u.b;
  const double length2 = da * da + db * db;
  double t = length2 > 0.0 ? ((p.a - u.a) * da + (p.b - u.b) * db) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.a - (u.a + t * da), p.b - (u.b + t * db));
}

// Whether p lies more than kClear beyond the box of the edge u-w along
// either axis, with room to spare for rounding: the distance to the edge,
// which is no less than that gap, is then not below kClear either.
bool clear_of_box(Point p, Point u, Point w) {
  constexpr double kMargin = kClear + 1e-6;
  return p.a < std::min(u.a, w.a) - kMargin || p.a > std::max(u.a, w.a) + kMargin ||
         p.b < std::min(u.b, w.b) - kMargin || p.b > std::max(u.b, w.b) + kMargin;
}

bool near_an_edge(const Outline& o, Point p) {
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
    if (clear_of_box(p, o[j], o[i])) continue;  // most edges: far off, told without a square root
    if (distance_to_edge(p, o[j], o[i]) < kClear) return true;
  }
  return false;
}

// The widest stretch of the scanline at b inside the outline, if one is
// wide enough to hold a point clear of its ends.
bool widest_stretch(const Outline& o, double b, double& from, double& width) {
  std::vector<double> as;
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
    const Point& u = o[i];
    const Point& w = o[j];
    if ((u.b > b) != (w.b > b)) as.push_back(u.a + (b - u.b) * (w.a - u.a) / (w.b - u.b));
  }
  std::sort(as.begin(), as.end());
  width = 2.0 * kClear;
  bool found = false;
  for (std::size_t k = 0; k + 1 < as.size(); k += 2) {
    if (as[k + 1] - as[k] <= width) continue;
    from = as[k];
    width = as[k + 1] - as[k];
    found = true;
  }
  return found;
}

// A surface's plane (its unit normal and the average of its vertices), its
// outline seen along the axis `dropped` (the one its normal is nearest;
// the other two, in order, are a and b) and the box of that outline.
struct SurfaceOutline {
  Vec normal{};
  Vec centre{};
  int dropped = 2;
  Outline flat;
  bool planar = true;  // every vertex within kFlat of the plane
  double amin = 0.0, amax = 0.0, bmin = 0.0, bmax = 0.0;

  int axis_a() const { return dropped == 0 ? 1 : 0; }
  int axis_b() const { return dropped == 2 ? 1 : 2; }
  Point seen(const Vec& p) const {
    return {p[static_cast<std::size_t>(axis_a())], p[static_cast<std::size_t>(axis_b())]};
  }
  // The point of the plane seen at p.
  Vec lifted(Point p) const {
    const auto a = static_cast<std::size_t>(axis_a());
    const auto b = static_cast<std::size_t>(axis_b());
    const auto d = static_cast<std::size_t>(dropped);
    Vec v{};
    v[a] = p.a;
    v[b] = p.b;
    v[d] = centre[d] - (normal[a] * (p.a - centre[a]) + normal[b] * (p.b - centre[b])) / normal[d];
    return v;
  }
  bool usable() const { return flat.size() >= 3; }
  bool beyond_box(Point p) const {
    return p.a < amin - kClear || p.a > amax + kClear || p.b < bmin - kClear || p.b > bmax + kClear;
  }
};

SurfaceOutline outline_of(int s, const SurfaceNormal& normal) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  SurfaceOutline o;
  if (!normal(s, o.normal)) return o;
  const Vec& n = o.normal;
  const double nx = std::fabs(n[0]), ny = std::fabs(n[1]), nz = std::fabs(n[2]);
  o.dropped = nz >= nx && nz >= ny ? 2 : nx >= ny ? 0 : 1;
  std::vector<Vec> points;
  for (int j = 1; j <= g.vertices_per_surface[s]; ++j) {
    const int v = g.vertex_list(s, j);
    if (v >= 1 && v <= g.vertex_count) points.push_back({g.x[v], g.y[v], g.z[v]});
  }
  if (points.empty()) return o;
  for (const Vec& p : points) {
    for (std::size_t k = 0; k < 3; ++k) o.centre[k] += p[k] / static_cast<double>(points.size());
  }
  for (const Vec& p : points) {
    o.flat.push_back(o.seen(p));
    Vec off{};
    for (std::size_t k = 0; k < 3; ++k) off[k] = p[k] - o.centre[k];
    if (std::fabs(dot(off, n)) > kFlat) o.planar = false;
  }
  const auto [alow, ahigh] = std::minmax_element(
      o.flat.begin(), o.flat.end(), [](const Point& u, const Point& w) { return u.a < w.a; });
  const auto [blow, bhigh] = std::minmax_element(
      o.flat.begin(), o.flat.end(), [](const Point& u, const Point& w) { return u.b < w.b; });
  o.amin = alow->a;
  o.amax = ahigh->a;
  o.bmin = blow->b;
  o.bmax = bhigh->b;
  return o;
}

// What the line through one point of a surface, along its normal, meets of
// the zone's other surfaces on each side, counted once where several meet
// it at one place; not clean when it meets one near an edge, where a
// crossing cannot be told from a miss.
struct Crossings {
  bool clean = true;
  int front = 0;
  int back = 0;
};

// The surfaces the line can cross, with how square to it they stand.
using Others = std::vector<std::pair<const SurfaceOutline*, double>>;

// How many places apart by more than kOneBoundary the sorted distances hold.
int places(const std::vector<double>& sorted) {
  int n = 0;
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    if (k == 0 || sorted[k] - sorted[k - 1] > kOneBoundary) ++n;
  }
  return n;
}

Crossings crossings(const SurfaceOutline& self, const Others& others, Point p) {
  const Vec start = self.lifted(p);
  const Vec& along = self.normal;
  Crossings c;
  std::vector<double> ahead;
  std::vector<double> behind;
  for (const auto& [o, square] : others) {
    Vec to_plane{};
    for (std::size_t k = 0; k < 3; ++k) to_plane[k] = o->centre[k] - start[k];
    const double t = dot(o->normal, to_plane) / square;
    Vec met{};
    for (std::size_t k = 0; k < 3; ++k) met[k] = start[k] + t * along[k];
    const Point q = o->seen(met);
    if (o->beyond_box(q)) continue;
    if (near_an_edge(o->flat, q)) {
      c.clean = false;
      return c;
    }
    if (std::fabs(t) <= kSameHeight || !inside(o->flat, q)) continue;
    if (t > 0.0) {
      ahead.push_back(t);
    } else {
      behind.push_back(-t);
    }
  }
  std::sort(ahead.begin(), ahead.end());
  std::sort(behind.begin(), behind.end());
  c.front = places(ahead);
  c.back = places(behind);
  return c;
}

// The crossings at p, or, when its line meets a surface near an edge, at
// the first of the moves from p that stays inside the surface, clear of its
// edges, and whose line is clean; not clean when none is.
Crossings clean_crossings(const SurfaceOutline& self, const Others& others, Point p) {
  Crossings c = crossings(self, others, p);
  for (std::size_t k = 0; !c.clean && k < kMoves.size(); ++k) {
    const Point q{p.a + kMoves[k][0] * kClear, p.b + kMoves[k][1] * kClear};
    if (!inside(self.flat, q) || near_an_edge(self.flat, q)) continue;
    c = crossings(self, others, q);
  }
  return c;
}

}  // namespace

// The outlines worked out so far, by surface.
struct ZoneSideJudge::Kept {
  SurfaceNormal normal;
  std::vector<std::optional<SurfaceOutline>> outlines;

  // The room for every surface of the zone is made before any outline is
  // handed out, so that what was handed out stays where it is.
  void make_room(int surfaces) {
    const auto n = static_cast<std::size_t>(std::max(surfaces, 0)) + 1;
    if (outlines.size() < n) outlines.resize(n);
  }

  const SurfaceOutline& of(int s) {
    std::optional<SurfaceOutline>& kept = outlines.at(static_cast<std::size_t>(s));
    if (!kept) kept = outline_of(s, normal);
    return *kept;
  }
};

ZoneSideJudge::ZoneSideJudge(SurfaceNormal normal) : kept_(std::make_unique<Kept>()) {
  kept_->normal = std::move(normal);
}
ZoneSideJudge::~ZoneSideJudge() = default;

void ZoneSideJudge::outline_changed(int surface) {
  const auto i = static_cast<std::size_t>(surface);
  if (i < kept_->outlines.size()) kept_->outlines[i].reset();
}

ZoneSide ZoneSideJudge::side(int surface) {
  kept_->make_room(std::max(surface, CurrentZoneGeometry.surface_count));
  const SurfaceOutline& self = kept_->of(surface);
  // A surface that is not flat has no one side to tell.
  if (!self.usable() || !self.planar) return ZoneSide::Unknown;
  Others others;
  for (int t = 1; t <= CurrentZoneGeometry.surface_count; ++t) {
    if (t == surface) continue;
    const SurfaceOutline& o = kept_->of(t);
    const double square = dot(o.normal, self.normal);
    if (o.usable() && std::fabs(square) >= kAlong) others.emplace_back(&o, square);
  }
  const double depth = self.bmax - self.bmin;
  int front_votes = 0;
  int back_votes = 0;
  for (double fraction : kScanlines) {
    const double b = self.bmin + fraction * depth;
    double from = 0.0;
    double width = 0.0;
    if (!widest_stretch(self.flat, b, from, width)) continue;
    for (double place : kAlongStretch) {
      const Crossings c = clean_crossings(self, others, {from + place * width, b});
      if (!c.clean) continue;
      // Where the line meets nothing of the zone on one side, the zone does
      // not lie on that side, even where it is open on the other.
      if ((c.front % 2 == 1 && c.back % 2 == 0) || (c.back == 0 && c.front > 0)) ++front_votes;
      if ((c.back % 2 == 1 && c.front % 2 == 0) || (c.front == 0 && c.back > 0)) ++back_votes;
    }
  }
  if (front_votes > back_votes) return ZoneSide::Front;
  if (back_votes > front_votes) return ZoneSide::Back;
  return ZoneSide::Unknown;
}

}  // namespace halv
