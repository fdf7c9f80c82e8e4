#include "geometry/surface_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr float kSmallArea = 0.00001f;    // m2: a surface below it is suspect
constexpr float kSmallVolume = 0.00001f;  // m3: a zone at or below it has no volume
constexpr float kSmallSum = 0.0001f;      // Newell sums (twice projected areas) taken as 0
constexpr float kVolumeSixth = 0.16667f;  // the sixth of the volume terms, as rounded
constexpr float kWarpLimit = 0.01f;       // m in front of the plane before a warp is shown

// The Newell sums of a surface: twice its area vector.
using NewellSums = std::array<double, 3>;

float length3(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
double length3(const NewellSums& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Newell sums of surface i of the zone in hand, worked out in T; edges with
// an empty place (index 0 or below) are passed over.
template <class T>
std::array<T, 3> newell_sums_in(int i) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  const int n = g.vertices_per_surface[i];
  std::array<T, 3> s{0, 0, 0};
  for (int j = 1; j <= n; ++j) {
    const int v1 = g.vertex_list(i, j);
    const int v2 = g.vertex_list(i, j == n ? 1 : j + 1);
    if (v1 <= 0 || v2 <= 0) continue;
    const T x1 = g.x[v1], y1 = g.y[v1], z1 = g.z[v1];
    const T x2 = g.x[v2], y2 = g.y[v2], z2 = g.z[v2];
    s[0] += y1 * z2 - y2 * z1;
    s[1] += z1 * x2 - z2 * x1;
    s[2] += x1 * y2 - x2 * y1;
  }
  return s;
}

// In double precision: the products of the co-ordinates are exact there, so
// a surface measures the same wherever the model stands (in single
// precision a 10 x 10 m floor 12 km from the origin measured 96 m2).
NewellSums newell_sums(int i) { return newell_sums_in<double>(i); }

double area_of(const NewellSums& s) { return 0.5 * length3(s); }

// The surface's share of the zone volume, from its first vertex.
double volume_term(int i, const NewellSums& s) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  if (g.vertices_per_surface[i] < 1) return 0.0;
  const int v = g.vertex_list(i, 1);
  if (v <= 0) return 0.0;
  const double x = g.x[v], y = g.y[v], z = g.z[v];
  return (x * s[0] + y * s[1] + z * s[2]) * kVolumeSixth;
}

bool small(double sum) { return std::fabs(sum) < kSmallSum; }

float degrees(float radians) { return radians / DEG; }

// Azimuth and elevation of the outward normal from the Newell sums.
void orientation(const NewellSums& s, float& azimuth, float& elevation) {
  const double nx = s[0], ny = s[1], nz = s[2];
  azimuth = nx >= 0.0 ? 90.0f : -90.0f;
  if (small(nx)) azimuth = 0.0f;
  elevation = nz >= 0.0 ? 90.0f : -90.0f;
  if (small(nz)) elevation = 0.0f;
  if (!small(ny)) azimuth = degrees(static_cast<float>(std::atan2(nx, ny)));
  const double h = std::sqrt(nx * nx + ny * ny);
  if (azimuth < 0.0f) azimuth += 360.0f;
  if (!small(h)) elevation = degrees(static_cast<float>(std::atan2(nz, h)));
}

void store_orientation(int zone, int i, const NewellSums& s) {
  float azimuth = 0.0f;
  float elevation = 0.0f;
  orientation(s, azimuth, elevation);
  SurfaceDerivedGeometry.SURAZI(zone, i) = azimuth;
  SurfaceDerivedGeometry.SURELV(zone, i) = elevation;
}

// The compliance notional model has tiny surfaces by design: no warnings.
bool notional_model() { return NcmModelFlags.variant == kNcmNotional; }

void warn_small_area(std::string_view what, int number) {
  USRMSG(std::string(what) + fmt_I(number, 3) + " is less than 0.00001m^2!",
         "Other geometric properties may be incorrect.", "W");
}

void warn_no_volume() {
  USRMSG(" Negative or zero zone volume detected. Vertex",
         " information may be in error or surfaces incomplete.", "W");
}

std::string surface_name(int zone, int i) {
  return std::string(trim_right(SurfaceAttributes.name(zone, i)));
}

std::string zone_name(int zone) {
  return cut(ZoneNames.name[zone],
             static_cast<std::size_t>(std::max(ZoneNames.name_length[zone], 0)));
}

// A table of vertex coordinates in the order the routines here take them.
struct VertexTables {
  std::vector<float> x, y, z;
};

// The coordinates of surface i of the zone in hand in vertex-list order,
// 0, 0, 0 for an empty place, in tables that keep their room from one
// surface to the next (good until the next call).
const VertexTables& surface_vertices(int i) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  const int n = g.vertices_per_surface[i];
  static VertexTables t;
  t.x.clear();
  t.y.clear();
  t.z.clear();
  for (int j = 1; j <= n; ++j) {
    const int v = g.vertex_list(i, j);
    t.x.push_back(v > 0 ? g.x[v] : 0.0f);
    t.y.push_back(v > 0 ? g.y[v] : 0.0f);
    t.z.push_back(v > 0 ? g.z[v] : 0.0f);
  }
  return t;
}

// A table entry a vertex routine was promised; a shorter table is a fault.
float entry(std::span<const float> t, int k) {
  if (k < 1 || static_cast<std::size_t>(k) > t.size()) {
    index_fault(k, 1, static_cast<long>(t.size()));
  }
  return t[static_cast<std::size_t>(k - 1)];
}

// The first pass of ZSURFPROP over surface i: area, plane, warp, centre and
// normal tip. Gives the surface's Newell sums for the second pass.
NewellSums surface_properties(int trace, int zone, int i, int connection, int& status) {
  SurfaceDerivedGeometryType& d = SurfaceDerivedGeometry;
  const NewellSums s = newell_sums(i);
  d.SURAREA(zone, i) = static_cast<float>(area_of(s));
  if (d.SURAREA(zone, i) < kSmallArea && !notional_model()) {
    warn_small_area(" Area of surf connection ", connection);
    status = 2;
  }
  const VertexTables& t = surface_vertices(i);
  const int n = static_cast<int>(t.x.size());
  Vec3 centre{0.0f, 0.0f, 0.0f};
  Plane eq{0.0f, 0.0f, 0.0f, 0.0f};
  int ierr = 0;
  PLEQN(t.x, t.y, t.z, n, centre, eq, ierr);
  const int out = TerminalChannels.output;
  // Composed only for a message: most surfaces have none.
  const auto where = [&] { return " Surface " + surface_name(zone, i) + " in " + zone_name(zone); };
  if (ierr != 0 && trace > 0) {
    edisp(out, where() + (ierr == 1 ? " not enough points for plneqn."
                                    : " issue with unit vector in plneqn."));
  }
  double warp = 0.0;
  for (int k = 0; k < n; ++k) {
    const std::size_t u = static_cast<std::size_t>(k);
    const double x = t.x[u], y = t.y[u], z = t.z[u];
    warp = std::max(warp, eq[0] * x + eq[1] * y + eq[2] * z - eq[3]);
  }
  if (warp > kWarpLimit && trace > 0) {
    edisp(out, where() + " is warped by " + fmt_F(warp, 6, 4) +
                   "m. Please check via surface transforms.");
  }
  for (int k = 1; k <= 4; ++k) d.SUREQN(zone, i, k) = eq[static_cast<std::size_t>(k - 1)];
  for (int k = 1; k <= 3; ++k) {
    const std::size_t u = static_cast<std::size_t>(k - 1);
    d.SURCOG(zone, i, k) = centre[u];
    d.SURVN(zone, i, k) = centre[u] + eq[u];
  }
  return s;
}

// The trace lines of ZSURFPROP's second pass for surface i.
void trace_orientation(int zone, int i) {
  const SurfaceDerivedGeometryType& d = SurfaceDerivedGeometry;
  float vx = d.SUREQN(zone, i, 1), vy = d.SUREQN(zone, i, 2), vz = d.SUREQN(zone, i, 3);
  float azimuth = 0.0f;
  float elevation = 0.0f;
  AZIELEV(vx, vy, vz, azimuth, elevation);
  const bool same_azimuth = ISCLOSE(azimuth, d.SURAZI(zone, i), 0.001f);
  const bool same_elevation = ISCLOSE(elevation, d.SURELV(zone, i), 0.001f);
  const int out = TerminalChannels.output;
  edisp(out, ff("name azi elv m2 ") + pad(SurfaceAttributes.name(zone, i), kNameWidth) +
                 ff(d.SURAZI(zone, i)) + ff(d.SURELV(zone, i)) + ff(d.SURAREA(zone, i)));
  edisp(out, ff("Unit vector azi elv         ") + ff(azimuth) + ff(elevation) + ff(same_azimuth) +
                 ff(same_elevation));
  edisp(out, ff("SUREQN ") + ff(d.SUREQN(zone, i, 1)) + ff(d.SUREQN(zone, i, 2)) +
                 ff(d.SUREQN(zone, i, 3)) + ff(d.SUREQN(zone, i, 4)));
  edisp(out, ff("SURCOG ") + ff(d.SURCOG(zone, i, 1)) + ff(d.SURCOG(zone, i, 2)) +
                 ff(d.SURCOG(zone, i, 3)) + ff(" SURVN ") + ff(d.SURVN(zone, i, 1)) +
                 ff(d.SURVN(zone, i, 2)) + ff(d.SURVN(zone, i, 3)));
}

// Corner normals of PLNEQN: the cross product of the two edges at a corner,
// shortened to the square root of its length.
Vec3 corner_normal(const Vec3& e1, const Vec3& e2) {
  Vec3 c{};
  CROSS3(e1, e2, c);
  const float l = length3(c);
  if (l < 0.0001f) return {0.0f, 0.0f, 0.0f};
  const float r = std::sqrt(l);
  return {c[0] / r, c[1] / r, c[2] / r};
}

// acos of a cosine that rounding may have carried just past +-1.
float acos_degrees(float c) { return degrees(std::acos(std::clamp(c, -1.0f, 1.0f))); }

}  // namespace

bool measure_zone(int zone, float& total_area, float& volume, std::string_view report) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  double total = 0.0;
  double sum = 0.0;
  bool warned = false;
  for (int i = 1; i <= g.surface_count; ++i) {
    const NewellSums s = newell_sums(i);
    const float area = static_cast<float>(area_of(s));
    SurfaceDerivedGeometry.SURAREA(zone, i) = area;
    // A sliver is worth a warning, but the rest of the zone still counts.
    if (area < kSmallArea && !notional_model()) {
      warn_small_area(" Area of zone surf ", i);
      warned = true;
    }
    total += area;
    sum += volume_term(i, s);
    store_orientation(zone, i, s);
  }
  total_area = static_cast<float>(total);
  volume = static_cast<float>(std::fabs(sum));
  if (volume <= kSmallVolume && !report.empty() && report.front() == '-') {
    warn_no_volume();
    warned = true;
  }
  return warned;
}

void ZGEOMVOL(int zone, float& total_area, float& volume, std::string_view report) {
  measure_zone(zone, total_area, volume, report);
}

std::array<double, 3> outline_area_vector(int s) { return newell_sums_in<double>(s); }

bool outline_normal(int s, std::array<double, 3>& normal) {
  normal = newell_sums_in<double>(s);
  const double length =
      std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  if (length <= 0.0) {
    normal = {0.0, 0.0, 0.0};
    return false;
  }
  for (double& c : normal) c /= length;
  return true;
}

void ZSURFPROP(int trace, int zone, int& status) {
  status = 0;
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  const int out = TerminalChannels.output;
  Array1<NewellSums, kMaxSurfaces> sums{NewellSums{0.0, 0.0, 0.0}};
  for (int i = 1; i <= surfaces; ++i) {
    const int connection = SurfaceConnectionIndex.index(zone, i);
    if (connection == 0) {
      edisp(out, ff("Zone ") + ff(zone) + ff(" & surface ") + ff(i) +
                     ff(" did not resolve to a known item in connection list."));
      status = 3;
      continue;
    }
    if (CurrentZoneGeometry.vertices_per_surface[i] < 1) {
      edisp(out, ff("Zone ") + ff(zone) + ff(" & surface ") + ff(i) + ff(" has no edges."));
      status = 4;
      continue;
    }
    sums[i] = surface_properties(trace, zone, i, connection, status);
  }
  double sum = 0.0;
  for (int i = 1; i <= surfaces; ++i) {
    if (SurfaceConnectionIndex.index(zone, i) == 0) continue;
    sum += volume_term(i, sums[i]);
    store_orientation(zone, i, sums[i]);
    if (trace > 1) trace_orientation(zone, i);
  }
  const float volume = static_cast<float>(std::fabs(sum));
  if (volume > kSmallVolume) {
    ZoneVolumes.volume[zone] = volume;
    return;
  }
  warn_no_volume();
  status = 4;
}

void PLEQN(std::span<const float> x, std::span<const float> y, std::span<const float> z, int n,
           Vec3& centre, Plane& equation, int& ierr) {
  ierr = 0;
  centre = {0.0f, 0.0f, 0.0f};
  equation = {0.0f, 0.0f, 0.0f, 0.0f};
  if (n <= 0) {
    ierr = 1;
    return;
  }
  const auto point = [&](int k) {
    const int j = (k - 1) % n + 1;
    return Vec3{entry(x, j), entry(y, j), entry(z, j)};
  };
  // The centre and the plane in double precision, so that they do not depend
  // on where the model stands more than the store's floats.
  std::array<double, 3> mean{0.0, 0.0, 0.0};
  for (int k = 1; k <= n; ++k) {
    const Vec3 p = point(k);
    for (std::size_t u = 0; u < 3; ++u) mean[u] += p[u];
  }
  for (double& m : mean) m /= n;
  for (std::size_t u = 0; u < 3; ++u) centre[u] = static_cast<float>(mean[u]);
  // Newell's sums over the edges, taken about the centre: twice the area
  // vector, which points as the outline winds whatever its corners (a
  // crescent or a star has as many corners turning the other way as not).
  std::array<double, 3> sum{0.0, 0.0, 0.0};
  for (int k = 1; k <= n; ++k) {
    const Vec3 a = point(k), b = point(k + 1);
    const double x1 = a[0] - mean[0], y1 = a[1] - mean[1], z1 = a[2] - mean[2];
    const double x2 = b[0] - mean[0], y2 = b[1] - mean[1], z2 = b[2] - mean[2];
    sum[0] += (y1 - y2) * (z1 + z2);
    sum[1] += (z1 - z2) * (x1 + x2);
    sum[2] += (x1 - x2) * (y1 + y2);
  }
  // An outline with less area than the smallest surface the measures take
  // (a line, or points in one place) has no plane.
  const double l = length3(sum);
  if (l < 2.0 * kSmallArea) {
    ierr = -1;
    return;
  }
  double d = 0.0;
  for (std::size_t u = 0; u < 3; ++u) {
    equation[u] = static_cast<float>(sum[u] / l);
    d += sum[u] / l * mean[u];
  }
  equation[3] = static_cast<float>(d);
}

void PLNEQN(int unit, int direction, int s, std::span<const float> r, Vec3& centre, Plane& equation,
            int& ierr) {
  ierr = 0;
  int n = static_cast<int>(entry(r, s));
  if (n < 3) {
    ierr = -2;
  } else {
    n = std::min(n, kMaxSurfaceVertices);
    const auto point = [&](int k) {
      const int j = (k - 1) % n + 1;
      return Vec3{entry(r, s + 3 * j - 2), entry(r, s + 3 * j - 1), entry(r, s + 3 * j)};
    };
    const auto edge = [&](int k) {
      const Vec3 p = point(k), q = point(k + 1);
      return Vec3{q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    };
    std::vector<float> xyz(static_cast<std::size_t>(3 * n));
    Vec3 mean{0.0f, 0.0f, 0.0f};
    for (int k = 1; k <= n; ++k) {
      const Vec3 p = point(k);
      for (std::size_t u = 0; u < 3; ++u) {
        xyz[u * static_cast<std::size_t>(n) + static_cast<std::size_t>(k - 1)] = p[u];
      }
      const Vec3 c = corner_normal(edge(k), edge(k + 1));
      for (std::size_t u = 0; u < 3; ++u) mean[u] += c[u];
    }
    CENTROID(n, n, xyz, centre);
    for (float& m : mean) m /= static_cast<float>(n);
    const float l = length3(mean);
    if (l < 0.001f) {
      edisp(unit, " PLNEQN: SNORM=" + fmt_F(l, 10, 5));
      ierr = -1;
    } else {
      for (std::size_t u = 0; u < 3; ++u) equation[u] = mean[u] / l;
      equation[3] = equation[0] * centre[0] + equation[1] * centre[1] + equation[2] * centre[2];
      if (direction == 1) return;
      if (direction == 2) {
        for (float& e : equation) e = -e;
        return;
      }
      ierr = -3;
    }
  }
  edisp(unit, " PLNEQN: error flag IERR =" + fmt_I(ierr, 3));
}

void AZIELEV(float& vx, float& vy, float& vz, float& azimuth, float& elevation) {
  const float l = std::sqrt(vx * vx + vy * vy + vz * vz);
  if (l < 0.001f) return;
  vx /= l;
  vy /= l;
  vz /= l;
  elevation = 90.0f - acos_degrees(vz);
  const float h = std::sqrt(vx * vx + vy * vy);
  struct Exact {
    float x, y, azimuth;
  };
  constexpr Exact kExact[] = {
      {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 90.0f}, {0.0f, -1.0f, 180.0f}, {-1.0f, 0.0f, 270.0f}};
  for (const Exact& e : kExact) {
    if (ISCLOSE(vx, e.x, 0.001f) && ISCLOSE(vy, e.y, 0.001f)) {
      azimuth = e.azimuth;
      return;
    }
  }
  if (vx > 0.0f && vy != 0.0f) azimuth = acos_degrees(vy / h);
  if (vx < 0.0f && vy != 0.0f) azimuth = 360.0f - acos_degrees(vy / h);
}

void AZIELEVPTS(float x1, float y1, float z1, float x2, float y2, float z2, float& azimuth,
                float& elevation) {
  float vx = x2 - x1, vy = y2 - y1, vz = z2 - z1;
  AZIELEV(vx, vy, vz, azimuth, elevation);
}

void AZELVEC(float azimuth, float elevation, float& x, float& y, float& z) {
  z = SIND(elevation);
  const float c = COSD(elevation);
  if (c < 0.000001f) {
    x = 0.0f;
    y = 0.0f;
    return;
  }
  x = c * SIND(azimuth);
  y = c * COSD(azimuth);
}

void CHECKWARP(int trace, int unit, int surface, int n, std::span<const float> x,
               std::span<const float> y, std::span<const float> z, int& worst_vertex,
               float& deviation, int& off_count) {
  Vec3 centre{};
  Plane eq{};
  int ierr = 0;
  PLEQN(x, y, z, n, centre, eq, ierr);
  if (ierr == -1) {
    edisp(unit, " CHECKWARP Plane equation error for surface: " + fmt_I(surface, 3));
    return;
  }
  const Vec3 eye{centre[0] + eq[0], centre[1] + eq[1], centre[2] + eq[2]};
  const auto f83 = [](float v) { return fmt_F(v, 8, 3); };
  if (trace > 1) {
    edisp(unit, " CHECKWARP Plane equation data for surface: " + fmt_I(surface, 3));
    edisp(unit, " Center of grav:" + f83(centre[0]) + f83(centre[1]) + f83(centre[2]));
    edisp(unit, " Equation:" + f83(eq[0]) + f83(eq[1]) + f83(eq[2]) + f83(eq[3]));
    edisp(unit, " Eye Point:" + f83(eye[0]) + f83(eye[1]) + f83(eye[2]));
  }
  Mat4 teye;
  Mat4 tinv;
  EYEVIEW(eye, centre, 1.0f, teye, tinv);
  deviation = 0.0f;
  off_count = 0;
  for (int j = 1; j <= n; ++j) {
    const float px = entry(x, j), py = entry(y, j), pz = entry(z, j);
    float xo = 0.0f, yo = 0.0f, depth = 0.0f;
    int xerr = 0;
    XFORMPT(px, py, pz, teye, xo, yo, depth, xerr);
    if (std::fabs(depth - 1.0f) < 0.005f) continue;
    ++off_count;
    const float off = 1.0f - depth;
    if (std::fabs(off) > std::fabs(deviation)) {
      worst_vertex = j;
      deviation = off;
    }
    if (trace > 1) {
      edisp(unit, " Point " + fmt_I(j, 3) + " @ " + fmt_F(px, 9, 4) + fmt_F(py, 9, 4) +
                      fmt_F(pz, 9, 4) + " in surf " + fmt_I(surface, 3) + " is off by " +
                      fmt_F(off, 7, 5));
    }
  }
}

}  // namespace halv
