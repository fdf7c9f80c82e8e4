#include "gbxml/horizontal_facing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/surface_geometry.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

constexpr double kClear = 0.005;       // m: a point this near an edge in plan is not used
constexpr double kSameHeight = 0.01;   // m: a surface this near the height of the one judged
constexpr double kUpright = 0.001;     // a normal whose z is below this: a wall
// Where the points are tried: scanlines at these fractions of the surface's
// depth, each point at kAlong of the widest stretch of the scanline inside
// the surface. Uneven fractions keep the points off ridges and the edges of
// regular panels.
constexpr std::array<double, 7> kScanlines{0.4871, 0.3119, 0.6637, 0.1873, 0.8291, 0.0917, 0.9413};
constexpr double kAlong = 0.4513;

struct Point {
  double x, y;
};
using Outline = std::vector<Point>;

Outline plan_of(int s) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  Outline o;
  for (int j = 1; j <= g.vertices_per_surface[s]; ++j) {
    const int v = g.vertex_list(s, j);
    if (v >= 1 && v <= g.vertex_count) o.push_back({g.x[v], g.y[v]});
  }
  return o;
}

// Even-odd rule, so that a hole walked round through a bridge of two
// coincident edges is left out.
bool inside(const Outline& o, Point p) {
  bool in = false;
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
    const Point& a = o[i];
    const Point& b = o[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
  }
  return in;
}

double distance_to_edge(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Whether p lies more than kClear beyond the box of the edge a-b along x
// or y, with room to spare for rounding: the distance to the edge, which is
// no less than that gap, is then not below kClear either.
bool clear_of_box(Point p, Point a, Point b) {
  constexpr double kMargin = kClear + 1e-6;
  return p.x < std::min(a.x, b.x) - kMargin || p.x > std::max(a.x, b.x) + kMargin ||
         p.y < std::min(a.y, b.y) - kMargin || p.y > std::max(a.y, b.y) + kMargin;
}

bool near_an_edge(const Outline& o, Point p) {
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
    if (clear_of_box(p, o[j], o[i])) continue;  // most edges: far off, told without a square root
    if (distance_to_edge(p, o[j], o[i]) < kClear) return true;
  }
  return false;
}

// A point inside the outline on the scanline at height y, if the scanline
// has a stretch inside it wide enough.
bool point_on_scanline(const Outline& o, double y, Point& p) {
  std::vector<double> xs;
  for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
    const Point& a = o[i];
    const Point& b = o[j];
    if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  std::sort(xs.begin(), xs.end());
  double widest = 2.0 * kClear;
  bool found = false;
  for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
    if (xs[k + 1] - xs[k] <= widest) continue;
    widest = xs[k + 1] - xs[k];
    p = {xs[k] + kAlong * widest, y};
    found = true;
  }
  return found;
}

// A surface's plane: its unit normal and a point on it.
struct Plane3 {
  std::array<double, 3> normal{};
  std::array<double, 3> point{};
};

Plane3 plane_of(int s) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  Plane3 p;
  outline_normal(s, p.normal);
  const int n = g.vertices_per_surface[s];
  for (int j = 1; j <= n; ++j) {
    const int v = g.vertex_list(s, j);
    p.point[0] += g.x[v] / n;
    p.point[1] += g.y[v] / n;
    p.point[2] += g.z[v] / n;
  }
  return p;
}

// The height of a plane above point p.
double height_at(const Plane3& plane, Point p) {
  const std::array<double, 3>& n = plane.normal;
  const std::array<double, 3>& c = plane.point;
  return c[2] - (n[0] * (p.x - c[0]) + n[1] * (p.y - c[1])) / n[2];
}

bool upright(const Plane3& plane) { return std::fabs(plane.normal[2]) < kUpright; }

// A surface's plan and plane.
struct SurfaceOutline {
  Plane3 plane;
  Outline plan;
};

}  // namespace

// The outlines worked out so far, by surface.
struct ZoneSideJudge::Kept {
  std::vector<std::optional<SurfaceOutline>> outlines;

  // The room for every surface of the zone is made before any outline is
  // handed out, so that what was handed out stays where it is.
  void make_room(int surfaces) {
    const auto n = static_cast<std::size_t>(std::max(surfaces, 0)) + 1;
    if (outlines.size() < n) outlines.resize(n);
  }

  const SurfaceOutline& of(int s) {
    std::optional<SurfaceOutline>& kept = outlines.at(static_cast<std::size_t>(s));
    if (!kept) kept = SurfaceOutline{plane_of(s), plan_of(s)};
    return *kept;
  }
};

ZoneSideJudge::ZoneSideJudge() : kept_(std::make_unique<Kept>()) {}
ZoneSideJudge::~ZoneSideJudge() = default;

void ZoneSideJudge::outline_changed(int surface) {
  const auto i = static_cast<std::size_t>(surface);
  if (i < kept_->outlines.size()) kept_->outlines[i].reset();
}

ZoneSide ZoneSideJudge::side(int surface) {
  kept_->make_room(std::max(surface, CurrentZoneGeometry.surface_count));
  const SurfaceOutline& self = kept_->of(surface);
  const Outline& own = self.plan;
  const Plane3& own_plane = self.plane;
  if (own.size() < 3 || upright(own_plane)) return ZoneSide::Unknown;
  // The surfaces a vertical line can cross.
  std::vector<const SurfaceOutline*> others;
  for (int t = 1; t <= CurrentZoneGeometry.surface_count; ++t) {
    if (t == surface) continue;
    const SurfaceOutline& o = kept_->of(t);
    if (o.plan.size() >= 3 && !upright(o.plane)) others.push_back(&o);
  }
  const auto [low, high] = std::minmax_element(own.begin(), own.end(),
                                               [](const Point& a, const Point& b) { return a.y < b.y; });
  const double y0 = low->y;
  const double depth = high->y - low->y;
  int above_votes = 0;
  int below_votes = 0;
  for (double fraction : kScanlines) {
    Point p{};
    if (!point_on_scanline(own, y0 + fraction * depth, p)) continue;
    if (std::any_of(others.begin(), others.end(),
                    [&](const SurfaceOutline* o) { return near_an_edge(o->plan, p); })) {
      continue;
    }
    const double h = height_at(own_plane, p);
    int above = 0;
    int below = 0;
    for (const SurfaceOutline* o : others) {
      if (!inside(o->plan, p)) continue;
      const double ht = height_at(o->plane, p);
      if (ht > h + kSameHeight) ++above;
      if (ht < h - kSameHeight) ++below;
    }
    // Where the line meets nothing of the zone on one side, the zone does
    // not lie on that side, even where it is open on the other.
    if ((above % 2 == 1 && below % 2 == 0) || (below == 0 && above > 0)) ++above_votes;
    if ((below % 2 == 1 && above % 2 == 0) || (above == 0 && below > 0)) ++below_votes;
  }
  if (above_votes > below_votes) return ZoneSide::Above;
  if (below_votes > above_votes) return ZoneSide::Below;
  return ZoneSide::Unknown;
}

ZoneSide zone_side(int surface) { return ZoneSideJudge().side(surface); }

}  // namespace halv
