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

constexpr double kClear = 0.005;      // m: a point this near an edge of a surface the line meets is not used
constexpr double kSameHeight = 0.01;  // m: a surface met this near the one judged lies in its plane
// A surface whose normal is this near square to the line: the line runs
// along it.
constexpr double kAlong = 0.001;
constexpr double kFlat = 0.05;        // m: a surface with a vertex this far off its plane is not judged
// Where the points are tried: scanlines at these fractions of the surface's
// depth, each point at kWidest of the widest stretch of the scanline inside
// the surface. Uneven fractions keep the points off ridges and the edges of
// regular panels.
constexpr std::array<double, 7> kScanlines{0.4871, 0.3119, 0.6637, 0.1873, 0.8291, 0.0917, 0.9413};
constexpr double kWidest = 0.4513;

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

// A point inside the outline on the scanline at b, if the scanline has a
// stretch inside it wide enough.
bool point_on_scanline(const Outline& o, double b, Point& p) {
  std::vector<double> as;
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
    const Point& u = o[i];
    const Point& w = o[j];
    if ((u.b > b) != (w.b > b)) as.push_back(u.a + (b - u.b) * (w.a - u.a) / (w.b - u.b));
  }
  std::sort(as.begin(), as.end());
  double widest = 2.0 * kClear;
  bool found = false;
  for (std::size_t k = 0; k + 1 < as.size(); k += 2) {
    if (as[k + 1] - as[k] <= widest) continue;
    widest = as[k + 1] - as[k];
    p = {as[k] + kWidest * widest, b};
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
  const auto [alow, ahigh] =
      std::minmax_element(o.flat.begin(), o.flat.end(),
                          [](const Point& u, const Point& w) { return u.a < w.a; });
  const auto [blow, bhigh] =
      std::minmax_element(o.flat.begin(), o.flat.end(),
                          [](const Point& u, const Point& w) { return u.b < w.b; });
  o.amin = alow->a;
  o.amax = ahigh->a;
  o.bmin = blow->b;
  o.bmax = bhigh->b;
  return o;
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
  const Vec& along = self.normal;
  // The surfaces the line can cross, with how square to it they stand.
  std::vector<std::pair<const SurfaceOutline*, double>> others;
  for (int t = 1; t <= CurrentZoneGeometry.surface_count; ++t) {
    if (t == surface) continue;
    const SurfaceOutline& o = kept_->of(t);
    const double square = dot(o.normal, along);
    if (o.usable() && std::fabs(square) >= kAlong) others.emplace_back(&o, square);
  }
  const double depth = self.bmax - self.bmin;
  int front_votes = 0;
  int back_votes = 0;
  for (double fraction : kScanlines) {
    Point p{};
    if (!point_on_scanline(self.flat, self.bmin + fraction * depth, p)) continue;
    const Vec start = self.lifted(p);
    int front = 0;
    int back = 0;
    bool clean = true;
    for (const auto& [o, square] : others) {
      Vec to_plane{};
      for (std::size_t k = 0; k < 3; ++k) to_plane[k] = o->centre[k] - start[k];
      const double t = dot(o->normal, to_plane) / square;
      Vec met{};
      for (std::size_t k = 0; k < 3; ++k) met[k] = start[k] + t * along[k];
      const Point q = o->seen(met);
      if (o->beyond_box(q)) continue;
      if (near_an_edge(o->flat, q)) {
        clean = false;
        break;
      }
      if (std::fabs(t) <= kSameHeight || !inside(o->flat, q)) continue;
      if (t > 0.0) {
        ++front;
      } else {
        ++back;
      }
    }
    if (!clean) continue;
    // Where the line meets nothing of the zone on one side, the zone does
    // not lie on that side, even where it is open on the other.
    if ((front % 2 == 1 && back % 2 == 0) || (back == 0 && front > 0)) ++front_votes;
    if ((back % 2 == 1 && front % 2 == 0) || (front == 0 && back > 0)) ++back_votes;
  }
  if (front_votes > back_votes) return ZoneSide::Front;
  if (back_votes > front_votes) return ZoneSide::Back;
  return ZoneSide::Unknown;
}

}  // namespace halv
