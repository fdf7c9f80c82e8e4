#include "gbxml/gbxml_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "common/fixed_text.h"
#include "common/format.h"
#include "common/numeric.h"
#include "geometry/surface_geometry.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

constexpr float kSquaredDistanceLimit = 0.0003f;  // below it the squared distance is given

Vec3 vertex_point(int zone, int v) {
  return {ZoneGeometryStore.x(zone, v), ZoneGeometryStore.y(zone, v), ZoneGeometryStore.z(zone, v)};
}

float squared_length(const Vec3& d) {
  float r = 0.0f;
  DOT3(d, d, r);
  return r;
}

Vec3 difference(const Vec3& p, const Vec3& q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }

bool name_taken(std::string_view name, int zone) {
  const std::string_view wanted = trim_right(name);  // as same_text compares, trimmed once
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s)
    if (trim_right(SurfaceAttributes.name(zone, s)) == wanted) return true;
  return false;
}

// Steps the list one place to the left into out; true when out then has the
// value at the end aimed at.
template <bool kLast>
void rotate_to(std::span<int> list, int n, int value, std::span<int> out) {
  if (n <= 0) return;
  const auto first = list.begin();
  const auto end = list.begin() + n;
  const bool present = std::find(first, end, value) != end;
  const int at_end = kLast ? list[static_cast<std::size_t>(n - 1)] : list[0];
  std::copy(first, end, out.begin());
  if (!present || at_end == value) return;
  // The value occurs, so at most n steps bring it to the end aimed at.
  for (int step = 0; step < n; ++step) {
    std::rotate_copy(list.begin(), list.begin() + 1, list.begin() + n, out.begin());
    const int now = kLast ? out[static_cast<std::size_t>(n - 1)] : out[0];
    if (now == value) return;
    std::copy(out.begin(), out.begin() + n, list.begin());
  }
}

}  // namespace

void GBXNAMEIDX(std::string_view name, const Array1<std::string, kMaxZones>& list, int n,
                int& index) {
  const int last = std::min(n, kMaxZones);
  for (int i = 1; i <= last; ++i) {
    if (same_text(list[i], name)) {
      index = i;
      return;
    }
  }
  index = n <= 0 ? -1 : -(n + 1);
}

void GBXVERTMATCH(float x, float y, float z, int zone, int& found, int& vertex) {
  found = 0;
  vertex = 0;
  for (int v = 1; v <= ZoneGeometryCounts.vertices[zone]; ++v) {
    // Most vertices already differ in X: the same point needs all three close.
    if (!ISCLOSE(x, ZoneGeometryStore.x(zone, v), kGbxmlSamePointTolerance)) continue;
    bool same = false;
    SAMEPT(x, y, z, ZoneGeometryStore.x(zone, v), ZoneGeometryStore.y(zone, v),
           ZoneGeometryStore.z(zone, v), kGbxmlSamePointTolerance, same);
    if (same) {
      found = 1;
      vertex = v;
      return;
    }
  }
}

void PTLINEDIST(int v, int zone, int a, int b, float& result, int& applies) {
  applies = 0;
  if (v == 0 || a == 0 || b == 0) return;
  const Vec3 pv = vertex_point(zone, v);
  const Vec3 pa = vertex_point(zone, a);
  const Vec3 pb = vertex_point(zone, b);
  const float c2 = squared_length(difference(pb, pa));
  const float b2 = squared_length(difference(pv, pa));
  const float a2 = squared_length(difference(pv, pb));
  if (std::fabs(a2 - b2) > c2) {
    result = 0.0f;
    return;
  }
  applies = 1;
  if (c2 == 0.0f) {
    result = 0.0f;
    return;
  }
  const float t = b2 + c2 - a2;
  const float h = b2 - t * t / c2 * 0.25f;
  result = std::fabs(h) < kSquaredDistanceLimit ? h : std::sqrt(h);
}

void GBXSURFFRAME(int zone, int surface, float& width, float& height, int& lower_left,
                  int& lower_right, int& upper_left, int& upper_right) {
  width = 0.0f;
  height = 0.0f;
  lower_left = lower_right = upper_left = upper_right = 0;
  const int n = ZoneGeometryStore.vertices_per_surface(zone, surface);
  std::array<float, kMaxSurfaceVertices> x{}, y{}, z{};
  for (int k = 1; k <= n; ++k) {
    const int v = ZoneGeometryStore.vertex_list(zone, surface, k);
    if (v <= 0) continue;  // counts as the point (0, 0, 0)
    const Vec3 p = vertex_point(zone, v);
    x[static_cast<std::size_t>(k - 1)] = p[0];
    y[static_cast<std::size_t>(k - 1)] = p[1];
    z[static_cast<std::size_t>(k - 1)] = p[2];
  }
  Vec3 centre{};
  Plane plane{};
  int ierr = 0;
  PLEQN(x, y, z, n, centre, plane, ierr);
  if (ierr < 0) return;

  const Vec3 eye{centre[0] + plane[0], centre[1] + plane[1], centre[2] + plane[2]};
  Mat4 view{}, inverse{};
  EYEVIEW(eye, centre, 1.0f, view, inverse);
  std::array<float, kMaxSurfaceVertices> u{}, w{};
  // The vertex average sits at the frame's origin: the true minima are never
  // above 0 and the true maxima never below it.
  float u_min = 100.0f, w_min = 100.0f, u_max = 0.0f, w_max = 0.0f;
  for (int k = 0; k < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    float depth = 0.0f;
    int status = 0;
    XFORMPT(x[i], y[i], z[i], view, u[i], w[i], depth, status);
    u_min = std::min(u_min, u[i]);
    u_max = std::max(u_max, u[i]);
    w_min = std::min(w_min, w[i]);
    w_max = std::max(w_max, w[i]);
  }
  width = std::fabs(u_max - u_min);
  height = std::fabs(w_max - w_min);

  // Nearest list position to a corner of the box; the lowest position wins a
  // tie. Every corner finds a position, whatever the size of the surface.
  const auto nearest = [&](float cu, float cw) {
    float best = std::numeric_limits<float>::infinity();
    int at = 0;
    for (int k = 0; k < n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const float d = DIST3(u[i], w[i], 0.0f, cu, cw, 0.0f);
      if (d < best) {
        best = d;
        at = k + 1;
      }
    }
    return at;
  };
  lower_left = nearest(u_min, w_min);
  lower_right = nearest(u_max, w_min);
  upper_left = nearest(u_min, w_max);
  upper_right = nearest(u_max, w_max);
}

void ROTLISTLAST(std::span<int> list, int n, int value, std::span<int> out) {
  rotate_to<true>(list, n, value, out);
}

void ROTLISTFIRST(std::span<int> list, int n, int value, std::span<int> out) {
  rotate_to<false>(list, n, value, out);
}

void GBXUNIQNAME(std::string_view name, int zone, int& unique, std::string& result) {
  unique = 1;
  result.clear();
  const std::string base(trim_right(cut(name, kNameWidth)));
  if (!base.empty() && !name_taken(base, zone)) {
    result = base;
    return;
  }
  unique = 0;
  if (!base.empty()) {
    for (char letter = 'A'; letter <= 'L'; ++letter) {
      std::string candidate = base;
      candidate.back() = letter;
      if (!name_taken(candidate, zone)) {
        result = candidate;
        return;
      }
    }
  }
  // A zone holds at most 120 surfaces, so one of the first 121 numbers is free.
  const std::string stem = base.empty() ? std::string("Surf") : base;
  for (int k = 1; k <= kMaxSurfaces + 1; ++k) {
    const std::string candidate = cut(stem, kNameWidth - 3) + fmt_I(k, 3, 3);
    if (!name_taken(candidate, zone)) {
      result = candidate;
      return;
    }
  }
}

void reverse_vertex_list(std::span<int> list, int n) {
  if (n < 2) return;
  std::swap(list[0], list[1]);
  std::reverse(list.begin() + 2, list.begin() + n);
}

}  // namespace halv
