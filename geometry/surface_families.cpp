#include "geometry/surface_families.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "geometry/surface_geometry.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

SurfaceFamiliesType SurfaceFamilies;

namespace {

const StoreReset reset_surface_families{[] { SurfaceFamilies = {}; }};

inline constexpr float kCoplanarDegrees = 2.0f;
inline constexpr float kFarCorner = 100.0f;  // corner places lie nearer than this
inline constexpr int kTraceWrapWidth = 120;
inline constexpr int kTraceCounts = 99;        // counts shown in a surface's trace line
inline constexpr int kMaxRepeatedPlaces = 48;  // repeated vertex places kept per surface

int connection(int zone, int surface) { return SurfaceConnectionIndex.index(zone, surface); }

std::string name12(int zone, int surface) {
  return pad(SurfaceAttributes.name(zone, surface), kNameWidth);
}

bool begins_with_dash(const std::string& text) { return column(text, 1) == '-'; }

void clear_family(int c) {
  SurfaceFamiliesType& f = SurfaceFamilies;
  f.nbchild[c] = 0;
  f.nbgchild[c] = 0;
  f.iparent[c] = 0;
  f.igparent[c] = 0;
  for (int k = 1; k <= kMaxFamilyMembers; ++k) {
    f.ichild(c, k) = 0;
    f.igchild(c, k) = 0;
  }
}

// Vertex places of one surface copied out of a geometry store (0, 0, 0 for
// an empty place).
struct Outline {
  std::vector<float> x, y, z;
};

template <class VertexIndex, class Coordinate>
Outline outline(int n, VertexIndex index, Coordinate coordinate) {
  Outline o;
  for (int p = 1; p <= n; ++p) {
    const int v = index(p);
    o.x.push_back(v > 0 ? coordinate(0, v) : 0.0f);
    o.y.push_back(v > 0 ? coordinate(1, v) : 0.0f);
    o.z.push_back(v > 0 ? coordinate(2, v) : 0.0f);
  }
  return o;
}

// Width, height and corner places of a surface in its own plane seen from
// outside.
void frame_of(const Outline& o, float& width, float& height, int& lower_left, int& lower_right,
              int& upper_left, int& upper_right) {
  width = 0.0f;
  height = 0.0f;
  const int n = static_cast<int>(o.x.size());
  Vec3 centre{};
  Plane eq{};
  int ierr = 0;
  PLEQN(o.x, o.y, o.z, n, centre, eq, ierr);
  // No vertices or no normal: the surface has no frame.
  if (ierr != 0) return;

  const Vec3 eye{centre[0] + eq[0], centre[1] + eq[1], centre[2] + eq[2]};
  Mat4 forward, inverse;
  EYEVIEW(eye, centre, 1.0f, forward, inverse);
  std::vector<float> u(o.x.size()), v(o.x.size());
  float umin = kFarCorner, vmin = kFarCorner, umax = 0.0f, vmax = 0.0f;
  for (std::size_t k = 0; k < o.x.size(); ++k) {
    float depth = 0.0f;
    int status = 0;
    XFORMPT(o.x[k], o.y[k], o.z[k], forward, u[k], v[k], depth, status);
    umin = std::min(umin, u[k]);
    vmin = std::min(vmin, v[k]);
    umax = std::max(umax, u[k]);
    vmax = std::max(vmax, v[k]);
  }
  width = umax - umin;
  height = vmax - vmin;

  const float corner_u[4] = {umin, umax, umin, umax};
  const float corner_v[4] = {vmin, vmin, vmax, vmax};
  int* places[4] = {&lower_left, &lower_right, &upper_left, &upper_right};
  for (int c = 0; c < 4; ++c) {
    float nearest = kFarCorner;
    *places[c] = 0;
    for (std::size_t k = 0; k < u.size(); ++k) {
      const float d = std::hypot(u[k] - corner_u[c], v[k] - corner_v[c]);
      if (d < nearest) {
        nearest = d;
        *places[c] = static_cast<int>(k) + 1;
      }
    }
  }
}

float width_of(int zone, int surface) {
  float width = 0.0f, height = 0.0f;
  int ll = 0, lr = 0, ul = 0, ur = 0;
  SURFFRAME(zone, surface, width, height, ll, lr, ul, ur);
  return width;
}

// Records surface i (connection ci) as a child of surface j (connection cj)
// unless j already has all the children it can hold.
void record_child(int zone, int i, int ci, int j, int cj, bool write_name) {
  SurfaceFamiliesType& f = SurfaceFamilies;
  if (f.nbchild[cj] >= kMaxFamilyMembers) return;
  f.nbchild[cj] += 1;
  f.ichild(cj, f.nbchild[cj]) = ci;
  if (write_name) SurfaceAttributes.parent(zone, i) = SurfaceAttributes.name(zone, j);
  f.iparent[ci] = cj;
}

std::string family_numbers(int c) {
  const SurfaceFamiliesType& f = SurfaceFamilies;
  return " nbchild nbgchild iparent igparent" + fmt_I(f.nbchild[c], 4) + fmt_I(f.nbgchild[c], 4) +
         fmt_I(f.iparent[c], 4) + fmt_I(f.igparent[c], 4);
}

// count(i, j): the edges of surface i that coplanar surface j also has.
using EdgeCounts = std::vector<std::vector<int>>;

EdgeCounts coplanar_edge_counts(int zone, int surfaces) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  // Owners of each edge, by its two vertex indices (lower first).
  std::map<std::pair<int, int>, std::vector<int>> owners;
  for (int s = 1; s <= surfaces; ++s) {
    const int n = g.vertices_per_surface[s];
    for (int k = 1; k <= n; ++k) {
      const int a = g.vertex_list(s, k);
      const int b = g.vertex_list(s, k == n ? 1 : k + 1);
      owners[{std::min(a, b), std::max(a, b)}].push_back(s);
    }
  }
  EdgeCounts count(static_cast<std::size_t>(surfaces) + 1,
                   std::vector<int>(static_cast<std::size_t>(surfaces) + 1, 0));
  for (const auto& [edge, list] : owners) {
    for (int i : list) {
      for (int j : list) {
        if (i != j && surfaces_coplanar(zone, i, j)) count[i][j] += 1;
      }
    }
  }
  return count;
}

// Two axes in a surface's plane, the first horizontal (along x for a
// horizontal surface).
struct PlaneAxes {
  std::array<double, 3> u{}, v{};
};

bool plane_axes(int s, PlaneAxes& axes) {
  std::array<double, 3> n{};
  if (!outline_normal(s, n)) return false;
  const double across = std::hypot(n[0], n[1]);
  axes.u = across > 1e-6 ? std::array<double, 3>{-n[1] / across, n[0] / across, 0.0}
                         : std::array<double, 3>{1.0, 0.0, 0.0};
  const std::array<double, 3>& u = axes.u;
  axes.v = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
  return true;
}

// The ranges a surface's vertices span along two plane axes.
struct Extent {
  double umin = 0.0, umax = 0.0, vmin = 0.0, vmax = 0.0;
};

Extent extent_of(int s, const PlaneAxes& axes) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  Extent e;
  for (int k = 1; k <= g.vertices_per_surface[s]; ++k) {
    const int p = g.vertex_list(s, k);
    const double u = g.x[p] * axes.u[0] + g.y[p] * axes.u[1] + g.z[p] * axes.u[2];
    const double v = g.x[p] * axes.v[0] + g.y[p] * axes.v[1] + g.z[p] * axes.v[2];
    const bool first = k == 1;
    e.umin = first ? u : std::min(e.umin, u);
    e.umax = first ? u : std::max(e.umax, u);
    e.vmin = first ? v : std::min(e.vmin, v);
    e.vmax = first ? v : std::max(e.vmax, v);
  }
  return e;
}

inline constexpr double kExtentTolerance = 0.01;  // m

// True when surface j's extent in its plane holds surface i's and is larger:
// only then can i be an opening set in j. It cannot hold both ways, so no
// two surfaces become each other's parent, and a wall never becomes a child
// of one of its own openings.
bool surrounds(int j, int i) {
  PlaneAxes axes;
  if (CurrentZoneGeometry.vertices_per_surface[i] < 1 || !plane_axes(j, axes)) return false;
  const Extent outer = extent_of(j, axes);
  const Extent inner = extent_of(i, axes);
  const double t = kExtentTolerance;
  const bool within = inner.umin >= outer.umin - t && inner.umax <= outer.umax + t &&
                      inner.vmin >= outer.vmin - t && inner.vmax <= outer.vmax + t;
  return within && (outer.umax - outer.umin > inner.umax - inner.umin + t ||
                    outer.vmax - outer.vmin > inner.vmax - inner.vmin + t);
}

// How surface i may be the child of coplanar surface j.
enum class Kinship { None, Child, Frame };

// All of i's edges are j's, or all but one; or, for a surface of more than
// seven vertices sharing more than three edges, a frame round j (told by
// the widths). A surface that shares no edge with j is never its child.
Kinship plain_kinship_one_way(const EdgeCounts& count, int i, int j) {
  const int n = CurrentZoneGeometry.vertices_per_surface[i];
  const int c = count[i][j];
  if (c < 1) return Kinship::None;
  if (c == n || c == n - 1) return Kinship::Child;
  if (c > 3 && n > 7) return Kinship::Frame;
  return Kinship::None;
}

// As plain_kinship_one_way, but never the child of its own child: when j
// has all or all but one of its edges in i, j is set in i (or the two lie
// one on the other), so i is not j's child, even where i's width cannot be
// told (an outline running round several openings).
Kinship plain_kinship(const EdgeCounts& count, int i, int j) {
  if (plain_kinship_one_way(count, j, i) == Kinship::Child) return Kinship::None;
  return plain_kinship_one_way(count, i, j);
}

// An opening lies within its larger parent and shares at least two edges
// with it: all of its edges, or some, as an opening in a notch at the
// parent's edge or in one of its corners. A frame round an opening (more
// than three shared edges, but not all or all but one) must also be
// narrower than its parent.
Kinship opening_kinship(int i, int j, int c) {
  const int n = CurrentZoneGeometry.vertices_per_surface[i];
  if (c < 2 || !surrounds(j, i)) return Kinship::None;
  return c > 3 && n > 7 && c < n - 1 ? Kinship::Frame : Kinship::Child;
}

// The places of a surface's vertex list that repeat an earlier place.
std::vector<int> repeated_places(int s) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  std::vector<int> repeats;
  const int n = g.vertices_per_surface[s];
  for (int p = 1; p <= n; ++p) {
    if (g.vertex_list(s, p) <= 0) continue;
    for (int q = p + 1; q <= n; ++q) {
      if (g.vertex_list(s, q) == g.vertex_list(s, p) &&
          static_cast<int>(repeats.size()) < kMaxRepeatedPlaces) {
        repeats.push_back(q);
      }
    }
  }
  return repeats;
}

// Pairs (vertex of `vertices`, place of surface s) that hold the same vertex.
int common_places(const std::vector<int>& vertices, int s) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  int count = 0;
  for (int v : vertices) {
    for (int q = 1; q <= g.vertices_per_surface[s]; ++q) count += g.vertex_list(s, q) == v ? 1 : 0;
  }
  return count;
}

}  // namespace

bool surfaces_coplanar(int zone, int i, int j) {
  const SurfaceDerivedGeometryType& d = SurfaceDerivedGeometry;
  const float ai = d.SURAZI(zone, i), aj = d.SURAZI(zone, j);
  bool same_azimuth = false, across_north = false, same_elevation = false;
  CLOSETO(ai, aj, kCoplanarDegrees, same_azimuth);
  CLOSETO(std::fabs(ai - aj), 360.0f, kCoplanarDegrees, across_north);
  CLOSETO(d.SURELV(zone, i), d.SURELV(zone, j), kCoplanarDegrees, same_elevation);
  return (same_azimuth || across_north) && same_elevation;
}

void SURFFRAME(int zone, int surface, float& width, float& height, int& lower_left,
               int& lower_right, int& upper_left, int& upper_right) {
  const ZoneGeometryStoreType& g = ZoneGeometryStore;
  const Outline o = outline(
      g.vertices_per_surface(zone, surface), [&](int p) { return g.vertex_list(zone, surface, p); },
      [&](int axis, int v) {
        return axis == 0 ? g.x(zone, v) : axis == 1 ? g.y(zone, v) : g.z(zone, v);
      });
  frame_of(o, width, height, lower_left, lower_right, upper_left, upper_right);
}

void CURSURFFRAME(int surface, float& width, float& height, int& lower_left, int& lower_right,
                  int& upper_left, int& upper_right) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  const Outline o = outline(
      g.vertices_per_surface[surface], [&](int p) { return g.vertex_list(surface, p); },
      [&](int axis, int v) { return axis == 0   ? g.x[v]
                                    : axis == 1 ? g.y[v]
                                                : g.z[v]; });
  frame_of(o, width, height, lower_left, lower_right, upper_left, upper_right);
}

void SURFPERIM(int zone, Array1<float, kMaxSurfaces>& perimeter) {
  const ZoneGeometryStoreType& g = ZoneGeometryStore;
  perimeter.fill(0.0f);
  for (int i = 1; i <= ZoneGeometryCounts.surfaces[zone]; ++i) {
    const int n = g.vertices_per_surface(zone, i);
    for (int k = 1; k <= n; ++k) {
      const int a = g.vertex_list(zone, i, k);
      const int b = g.vertex_list(zone, i, k == n ? 1 : k + 1);
      if (a <= 0 || b <= 0) continue;
      perimeter[i] +=
          DIST3(g.x(zone, a), g.y(zone, a), g.z(zone, a), g.x(zone, b), g.y(zone, b), g.z(zone, b));
    }
  }
}

void SURFFAMILY(std::string_view mode, int zone, int& /*status: not changed*/,
                const std::vector<ChildRule>& rules) {
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  if (surfaces < 1) return;
  const char m = column(mode, 1);
  const bool silent = m == 's';
  const bool from_names = m == 'u';
  const int out = TerminalChannels.output;
  SurfaceFamiliesType& f = SurfaceFamilies;

  for (int i = 1; i <= surfaces; ++i) {
    if (connection(zone, i) != 0) clear_family(connection(zone, i));
  }
  const EdgeCounts count =
      from_names ? EdgeCounts(static_cast<std::size_t>(surfaces) + 1,
                              std::vector<int>(static_cast<std::size_t>(surfaces) + 1, 0))
                 : coplanar_edge_counts(zone, surfaces);

  // Children.
  for (int i = 1; i <= surfaces; ++i) {
    const int ci = connection(zone, i);
    if (ci == 0) continue;
    const std::string& parent = SurfaceAttributes.parent(zone, i);
    if (!silent && !(from_names && begins_with_dash(parent))) {
      std::string line = name12(zone, i);
      for (int j = 1; j <= std::min(surfaces, kTraceCounts); ++j) line += fmt_I(count[i][j], 3);
      edisp248(out, line, kTraceWrapWidth);
    }
    if (from_names && begins_with_dash(parent)) continue;
    const int n = CurrentZoneGeometry.vertices_per_surface[i];
    for (int j = 1; j <= surfaces; ++j) {
      const int cj = connection(zone, j);
      if (j == i || cj == 0) continue;
      if (from_names) {
        // A blank parent name names no surface.
        const std::size_t length = trimmed_length(parent);
        if (length > 0 &&
            columns(SurfaceAttributes.name(zone, j), 1, length) == columns(parent, 1, length)) {
          record_child(zone, i, ci, j, cj, false);
          break;
        }
        continue;
      }
      const int c = count[i][j];
      const auto at = static_cast<std::size_t>(i);
      const ChildRule r = at < rules.size() ? rules[at] : ChildRule::Plain;
      const Kinship k = r == ChildRule::Opening ? opening_kinship(i, j, c)
                        : r == ChildRule::Plain ? plain_kinship(count, i, j)
                                                : Kinship::None;
      if (k == Kinship::None) continue;
      if (k != Kinship::Frame) {
        if (!silent) {
          edisp248(
              out,
              name12(zone, i) + (c == n ? " is child of " : " is? child of ") + name12(zone, j),
              kTraceWrapWidth);
        }
        record_child(zone, i, ci, j, cj, true);
      } else {
        const float wi = width_of(zone, i);
        const float wj = width_of(zone, j);
        if (wj > wi) {
          edisp248(out,
                   name12(zone, i) + "frame child of " + name12(zone, j) + fmt_I(i, 3) +
                       fmt_I(j, 3) + fmt_F(wi, 7, 3) + fmt_F(wj, 7, 3),
                   kTraceWrapWidth);
          record_child(zone, i, ci, j, cj, true);
        }
      }
    }
  }

  if (!silent) {
    for (int i = 1; i <= surfaces; ++i) {
      const int ci = connection(zone, i);
      if (ci != 0) edisp248(out, name12(zone, i) + family_numbers(ci), kTraceWrapWidth);
    }
  }

  // Grandchildren: one through each child.
  for (int i = 1; i <= surfaces; ++i) {
    const int ci = connection(zone, i);
    if (ci == 0 || f.nbchild[ci] <= 0) continue;
    for (int k = 1; k <= surfaces; ++k) {
      const int ck = connection(zone, k);
      if (ck == 0 || f.iparent[ck] != ci) continue;
      if (!silent && !from_names) {
        edisp248(out,
                 name12(zone, i) + " is parent of " + name12(zone, k) + " @" + fmt_I(i, 4) +
                     fmt_I(ci, 4) + fmt_I(k, 4) + fmt_I(ck, 4),
                 kTraceWrapWidth);
      }
      if (f.nbchild[ck] <= 0) continue;
      for (int l = 1; l <= surfaces; ++l) {
        const int cl = connection(zone, l);
        if (cl == 0 || f.iparent[cl] != ck) continue;
        if (f.nbgchild[ci] < kMaxFamilyMembers) {
          f.nbgchild[ci] += 1;
          f.igchild(ci, f.nbgchild[ci]) = cl;
          f.igparent[cl] = ci;
          edisp248(out, name12(zone, i) + " has grandchild " + name12(zone, l), kTraceWrapWidth);
        }
        break;
      }
    }
  }

  if (!silent && !from_names) {
    for (int i = 1; i <= surfaces; ++i) {
      const int ci = connection(zone, i);
      if (ci != 0)
        edisp248(out, "revised " + name12(zone, i) + family_numbers(ci), kTraceWrapWidth);
    }
  }
}

bool adopt_child(int zone, int child, int parent) {
  SurfaceFamiliesType& f = SurfaceFamilies;
  const int ci = connection(zone, child);
  const int cj = connection(zone, parent);
  if (ci == 0 || cj == 0 || ci == cj || f.iparent[ci] != 0 || f.iparent[cj] == ci ||
      f.nbchild[cj] >= kMaxFamilyMembers) {
    return false;
  }
  record_child(zone, child, ci, parent, cj, true);
  return true;
}

void VERTFAMILY(std::string_view mode, int zone) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  const char m = column(mode, 1);
  SurfaceFamiliesType& f = SurfaceFamilies;

  std::vector<std::vector<int>> repeats(static_cast<std::size_t>(std::max(surfaces, 0)) + 1);
  for (int i = 1; i <= surfaces; ++i) {
    const int ci = connection(zone, i);
    if (ci == 0) continue;
    SurfaceAttributes.parent(zone, i) = "-";
    clear_family(ci);
    repeats[i] = repeated_places(i);
  }

  // Children by the vertices they have in common with a coplanar surface.
  for (int i = 1; i <= surfaces; ++i) {
    const int ci = connection(zone, i);
    if (ci == 0) continue;
    const int ni = g.vertices_per_surface[i];
    std::vector<int> own;  // vertices of i's places that are not repeats
    for (int p = 1; p <= ni; ++p) {
      if (std::find(repeats[i].begin(), repeats[i].end(), p) == repeats[i].end()) {
        own.push_back(g.vertex_list(i, p));
      }
    }
    for (int j = 1; j <= surfaces; ++j) {
      const int cj = connection(zone, j);
      if (j == i || cj == 0) continue;
      const int nj = g.vertices_per_surface[j];
      const int shared = common_places(own, j);
      bool child = false;
      if (nj == 3) {
        child = ni == 0 || shared >= 3;
      } else if (nj > 3) {
        child = ni != nj && ((m == '-' || m == ' ') ? shared >= nj - 1 : m == 's' && shared >= nj);
      } else {
        child = true;
      }
      if (!child || !surfaces_coplanar(zone, i, j)) continue;
      SurfaceAttributes.parent(zone, j) = SurfaceAttributes.name(zone, i);
      f.iparent[cj] = ci;
      if (f.nbchild[ci] < kMaxFamilyMembers) {
        f.nbchild[ci] += 1;
        f.ichild(ci, f.nbchild[ci]) = cj;
      }
    }
  }

  // A surface that holds the vertices a child leaves over in its parent is
  // the parent's own parent.
  std::vector<int> children_found(static_cast<std::size_t>(std::max(surfaces, 0)) + 1, 0);
  for (int i = 1; i <= surfaces; ++i) {
    if (connection(zone, i) != 0) children_found[i] = f.nbchild[connection(zone, i)];
  }
  std::map<int, int> surface_of;  // connection index -> surface of this zone
  for (int s = 1; s <= surfaces; ++s) {
    if (connection(zone, s) != 0) surface_of.emplace(connection(zone, s), s);
  }
  for (int i = 1; i <= surfaces; ++i) {
    const int ci = connection(zone, i);
    if (ci == 0) continue;
    for (int k = 1; k <= children_found[i]; ++k) {
      const auto child = surface_of.find(f.ichild(ci, k));
      if (child == surface_of.end()) continue;
      int named = 0;  // the first surface with the child's name
      for (int s = 1; s <= surfaces && named == 0; ++s) {
        if (same_text(SurfaceAttributes.name(zone, s),
                      SurfaceAttributes.name(zone, child->second))) {
          named = s;
        }
      }
      std::vector<int> left_over;
      for (int p = 1; p <= g.vertices_per_surface[i]; ++p) {
        const int v = g.vertex_list(i, p);
        if (common_places({v}, named) == 0 &&
            std::find(left_over.begin(), left_over.end(), v) == left_over.end() &&
            static_cast<int>(left_over.size()) < kMaxSurfaceVertices) {
          left_over.push_back(v);
        }
      }
      if (left_over.empty()) continue;
      for (int s = 1; s <= surfaces; ++s) {
        const int cs = connection(zone, s);
        if (s == i || cs == 0) continue;
        if (common_places(left_over, s) >= static_cast<int>(left_over.size()) &&
            f.nbchild[cs] < kMaxFamilyMembers) {
          SurfaceAttributes.parent(zone, i) = SurfaceAttributes.name(zone, s);
          f.nbchild[cs] += 1;
          f.ichild(cs, f.nbchild[cs]) = ci;
        }
      }
    }
  }

  // Grandchildren: the children of each child.
  for (int i = 1; i <= surfaces; ++i) {
    const int ci = connection(zone, i);
    if (ci == 0) continue;
    for (int k = 1; k <= f.nbchild[ci]; ++k) {
      const int c = f.ichild(ci, k);
      for (int l = 1; l <= f.nbchild[c]; ++l) {
        if (f.nbgchild[ci] >= kMaxFamilyMembers) break;
        const int grandchild = f.ichild(c, l);
        f.nbgchild[ci] += 1;
        f.igchild(ci, f.nbgchild[ci]) = grandchild;
        f.igparent[grandchild] = ci;
      }
    }
  }
}

}  // namespace halv
