#include "zone_shells.h"

#include <algorithm>
#include <cmath>

#include "model/geometry_stores.h"

namespace halv::test {

namespace {

double dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

V3 unit(const V3& a) {
  const double length = std::sqrt(dot(a, a));
  return length == 0.0 ? V3{0, 0, 0} : V3{a[0] / length, a[1] / length, a[2] / length};
}

// A polygon seen along the axis its normal is nearest, and whether a point
// so seen lies inside it (even-odd, so a hole walked round through a slit
// is left out).
struct Seen {
  int u = 0, v = 1;
  std::vector<std::array<double, 2>> points;
  Seen(const Polygon& p, const V3& n) {
    const double ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
    if (ax >= ay && ax >= az)
      u = 1, v = 2;
    else if (ay >= az)
      u = 0, v = 2;
    for (const P& q : p) points.push_back(at({q.x, q.y, q.z}));
  }
  std::array<double, 2> at(const V3& q) const {
    return {q[static_cast<std::size_t>(u)], q[static_cast<std::size_t>(v)]};
  }
  bool holds(const std::array<double, 2>& q) const {
    bool in = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto& a = points[i];
      const auto& b = points[j];
      if ((a[1] > q[1]) != (b[1] > q[1]) &&
          q[0] < a[0] + (q[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
        in = !in;
    }
    return in;
  }
  // Where the line at height `line` runs inside the polygon: pairs of
  // crossings, in order.
  std::vector<double> crossings(double line) const {
    std::vector<double> out;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto& q = points[i];
      const auto& r = points[j];
      if ((q[1] > line) != (r[1] > line))
        out.push_back(q[0] + (line - q[1]) * (r[0] - q[0]) / (r[1] - q[1]));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // The point of the polygon's plane (normal n through c) seen at (a, b).
  V3 lifted(double a, double b, const V3& n, const P& c) const {
    V3 point{};
    const int dropped = 3 - u - v;
    point[static_cast<std::size_t>(u)] = a;
    point[static_cast<std::size_t>(v)] = b;
    const V3 c3{c.x, c.y, c.z};
    double off = 0.0;
    for (int k : {u, v})
      off += n[static_cast<std::size_t>(k)] *
             (point[static_cast<std::size_t>(k)] - c3[static_cast<std::size_t>(k)]);
    point[static_cast<std::size_t>(dropped)] =
        c3[static_cast<std::size_t>(dropped)] - off / n[static_cast<std::size_t>(dropped)];
    return point;
  }
  double low() const {
    double l = points[0][1];
    for (const auto& q : points) l = std::min(l, q[1]);
    return l;
  }
  double high() const {
    double h = points[0][1];
    for (const auto& q : points) h = std::max(h, q[1]);
    return h;
  }
};

// The distances along the ray from start at which it meets the shell's
// polygons (all but `skip`) beyond `beyond`, in order.
std::vector<double> meetings(const std::vector<Polygon>& shell, std::size_t skip, const V3& start,
                             const V3& d, double beyond = 1e-9) {
  std::vector<double> out;
  for (std::size_t t = 0; t < shell.size(); ++t) {
    if (t == skip || shell[t].size() < 3) continue;
    const V3 m = area_vector(shell[t]);
    const double square = dot(m, d);
    if (std::fabs(square) < 1e-12) continue;
    const P& q = shell[t][0];
    const double along =
        (m[0] * (q.x - start[0]) + m[1] * (q.y - start[1]) + m[2] * (q.z - start[2])) / square;
    if (along <= beyond) continue;
    const Seen other(shell[t], m);
    if (other.holds(
            other.at({start[0] + along * d[0], start[1] + along * d[1], start[2] + along * d[2]})))
      out.push_back(along);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// How many places apart the sorted distances hold: polygons met at one
// place (a wall the file gives twice) are crossed once.
int places(const std::vector<double>& at) {
  int n = 0;
  for (std::size_t k = 0; k < at.size(); ++k) {
    if (k == 0 || at[k] - at[k - 1] > 1e-3) ++n;
  }
  return n;
}

}  // namespace

V3 area_vector(const Polygon& p) {
  V3 n{0, 0, 0};
  for (std::size_t i = 0; i < p.size(); ++i) {
    const P& a = p[i];
    const P& b = p[(i + 1) % p.size()];
    n[0] += (a.y - b.y) * (a.z + b.z);
    n[1] += (a.z - b.z) * (a.x + b.x);
    n[2] += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

double polygon_area(const Polygon& p) {
  return 0.5 * std::sqrt(dot(area_vector(p), area_vector(p)));
}

double wound_volume(const std::vector<Polygon>& shell) {
  double v = 0.0;
  for (const Polygon& p : shell) {
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
      const P& a = p[0];
      const P& b = p[i];
      const P& c = p[i + 1];
      v += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
            a.z * (b.x * c.y - b.y * c.x)) /
           6.0;
    }
  }
  return v;
}

std::vector<Polygon> zone_polygons() {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  std::vector<Polygon> polygons;
  for (int s = 1; s <= g.surface_count; ++s) {
    Polygon p;
    for (int j = 1; j <= g.vertices_per_surface[s]; ++j) {
      const int v = g.vertex_list(s, j);
      p.push_back({g.x[v], g.y[v], g.z[v]});
    }
    polygons.push_back(p);
  }
  return polygons;
}

bool faces_out(const std::vector<Polygon>& shell, std::size_t s) {
  const Polygon& p = shell[s];
  const V3 n = unit(area_vector(p));
  if (dot(n, n) == 0.0) return false;
  // A point inside the outline: the middle of the widest stretch of a line
  // across it.
  const Seen own(p, n);
  const double line = own.low() + 0.4321 * (own.high() - own.low());
  const std::vector<double> crossings = own.crossings(line);
  double widest = 0.0, middle = 0.0;
  for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
    if (crossings[k + 1] - crossings[k] <= widest) continue;
    widest = crossings[k + 1] - crossings[k];
    middle = crossings[k] + 0.5 * widest;
  }
  V3 start = own.lifted(middle, line, n, p[0]);
  for (std::size_t k = 0; k < 3; ++k) start[k] += 1e-4 * n[k];

  int odd = 0;
  for (const V3 skew : {V3{0.0123, 0.0217, 0.0311}, V3{-0.0271, 0.0133, -0.0191}}) {
    const V3 d{n[0] + skew[0], n[1] + skew[1], n[2] + skew[2]};
    odd += places(meetings(shell, s, start, d)) % 2;
  }
  return odd == 0;
}

ZoneSides zone_sides(const std::vector<Polygon>& shell, std::size_t s) {
  ZoneSides sides;
  const Polygon& p = shell[s];
  const V3 n = unit(area_vector(p));
  if (dot(n, n) == 0.0) return sides;
  constexpr std::array<V3, 5> kSkews{{{0.31, 0.17, 0.23},
                                      {-0.27, 0.33, -0.11},
                                      {0.19, -0.29, 0.37},
                                      {-0.23, -0.21, -0.31},
                                      {0.35, -0.13, -0.19}}};
  // Whether the zone lies on the side of p that `toward` points to: most
  // rays into that side cross the shell at an odd number of places. A
  // polygon met within 1 cm lies in p's plane (as a piece of wall the file
  // gives over another): the rays do not cross it.
  const auto zone_there = [&](const V3& start, const V3& toward) {
    int odd = 0;
    for (const V3& skew : kSkews) {
      const V3 d = unit({toward[0] + skew[0], toward[1] + skew[1], toward[2] + skew[2]});
      odd += places(meetings(shell, s, start, d, 0.01)) % 2;
    }
    return 2 * odd > static_cast<int>(kSkews.size());
  };
  const Seen own(p, n);
  const V3 back{-n[0], -n[1], -n[2]};
  for (int k = 0; k < 5; ++k) {
    const double line = own.low() + (k + 0.5) / 5.0 * (own.high() - own.low());
    const std::vector<double> crossings = own.crossings(line);
    for (std::size_t j = 0; j + 1 < crossings.size(); j += 2) {
      for (double place : {0.17, 0.5, 0.83}) {
        const V3 start =
            own.lifted(crossings[j] + place * (crossings[j + 1] - crossings[j]), line, n, p[0]);
        const bool front = zone_there(start, n);
        const bool behind = zone_there(start, back);
        if (behind && !front) ++sides.out;
        if (front && !behind) ++sides.in;
        if (front && behind) ++sides.both;
        if (!front && !behind) ++sides.neither;
      }
    }
  }
  return sides;
}

bool faces_in(const ZoneSides& sides) { return sides.in > 2 * sides.out; }

double ray_cast_volume(const std::vector<Polygon>& shell) {
  double v = 0.0;
  for (std::size_t s = 0; s < shell.size(); ++s) {
    v += (faces_in(zone_sides(shell, s)) ? -1.0 : 1.0) * wound_volume({shell[s]});
  }
  return v;
}

}  // namespace halv::test
