#include "gbxml/opening_fit.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/numeric.h"
#include "gbxml/gbxml_geometry.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/gbxml_trace.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

int count_of(int zone, int surface) {
  return ZoneGeometryStore.vertices_per_surface(zone, surface);
}

int entry(int zone, int surface, int k) {
  return k >= 1 ? ZoneGeometryStore.vertex_list(zone, surface, k) : 0;
}

std::vector<int> list_of(int zone, int surface, int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k) v[static_cast<std::size_t>(k - 1)] = entry(zone, surface, k);
  return v;
}

void set_list(int zone, int surface, const std::vector<int>& v) {
  for (std::size_t k = 0; k < v.size(); ++k)
    ZoneGeometryStore.vertex_list(zone, surface, static_cast<int>(k) + 1) = v[k];
  ZoneGeometryStore.vertices_per_surface(zone, surface) = static_cast<int>(v.size());
}

std::string free_list(const std::vector<int>& v) {
  std::string out;
  for (int e : v) out += ff(e);
  return out;
}

std::string int4_list(const std::vector<int>& v) {
  std::string out;
  for (int e : v) out += fmt_I(e, 4);
  return out;
}

void trace_coords(std::string_view label, int zone, int surface, int n) {
  for (int k = 1; k <= n; ++k) {
    const int v = entry(zone, surface, k);
    std::string line = std::string(label) + fmt_I(v, 3);
    if (v >= 1) {
      line += fmt_F(ZoneGeometryStore.x(zone, v), 7, 3) +
              fmt_F(ZoneGeometryStore.y(zone, v), 7, 3) + fmt_F(ZoneGeometryStore.z(zone, v), 7, 3);
    }
    gbx_trace(line);
  }
}

struct Corners {
  int ll = 0, lr = 0, ul = 0, ur = 0;  // positions in the list
  int ll_vertex = 0, lr_vertex = 0;
};

Corners frame_of(int zone, int surface) {
  Corners c;
  float width = 0.0f, height = 0.0f;
  GBXSURFFRAME(zone, surface, width, height, c.ll, c.lr, c.ul, c.ur);
  c.ll_vertex = entry(zone, surface, c.ll);
  c.lr_vertex = entry(zone, surface, c.lr);
  return c;
}

bool framed(const Corners& c) { return c.ll > 0 && c.lr > 0 && c.ul > 0 && c.ur > 0; }

// The state that the four routines share after their preparation.
struct Fit {
  Fit(int z, int ps, int os, char sd) : zone(z), parent(ps), opening(os), side(sd) {}
  int zone, parent, opening;
  char side;
  int nc = 0;  // the opening's points
  int np = 0;  // the parent's own outline
  Corners p, o;
};

enum class OpeningTrace { Window, Door };

// Preparation: the counts, the parent's corners and the opening's, with
// their traces. False when there is nothing to fit. set_count drops the
// appended points from the parent's count before its corners are found.
bool prepare(Fit& f, std::string_view routine, bool set_count, OpeningTrace kind) {
  gbx_trace(std::string(routine) + " focused on iz ips ics " +
            int_fields({f.zone, f.parent, f.opening}));
  f.nc = count_of(f.zone, f.opening);
  if (f.nc == 0) return false;
  f.np = count_of(f.zone, f.parent) - f.nc;
  if (f.np < 1) return false;
  if (set_count) ZoneGeometryStore.vertices_per_surface(f.zone, f.parent) = f.np;

  gbx_trace(std::string(routine) + " parent surf jvn " + list_fields(f.zone, f.parent, f.np));
  trace_coords("p coords ", f.zone, f.parent, f.np);
  f.p = frame_of(f.zone, f.parent);
  gbx_trace(ff("LL LR UL UR position for parent...") + ff(f.p.ll) + ff(f.p.lr) + ff(f.p.ul) +
            ff(f.p.ur));
  gbx_trace("llparentis v & pos" + int_fields({f.p.ll_vertex, f.p.ll}));
  gbx_trace("lrparentis v & pos" + int_fields({f.p.lr_vertex, f.p.lr}));

  f.o = frame_of(f.zone, f.opening);
  const bool near = f.side == 'i';
  const std::string head = fmt_I(f.nc, 3) + list_fields(f.zone, f.opening, f.nc);
  switch (kind) {
    case OpeningTrace::Window:
      gbx_trace(
          (near ? "gbxchild open window edges jvn " : "gbxchild other open window edges jvn ") +
          head);
      gbx_trace(ff(near ? "LL LR UL UR position for child..."
                        : "LL LR UL UR position for other child...") +
                ff(f.o.ll_vertex) + ff(f.o.lr_vertex) + ff(f.o.ll) + ff(f.o.lr) + ff(f.o.ul) +
                ff(f.o.ur));
      break;
    case OpeningTrace::Door:
      gbx_trace(std::string(routine) +
                (near ? " door iszjvn edges & list " : " other open isz equiv jvn ") + head);
      if (near) trace_coords("c coords ", f.zone, f.opening, f.nc);
      gbx_trace((near ? "lldooris v & pos" : "o mode lldooris v & pos") +
                int_fields({f.o.ll_vertex, f.o.ll}));
      gbx_trace((near ? "lrdooris v & pos" : "o mode lrdooris v & pos") +
                int_fields({f.o.lr_vertex, f.o.lr}));
      break;
  }
  return true;
}

// The line of the saved outline: its count and list.
void trace_saved_outline(char side) {
  const GbxmlParentOutlineType& o = GbxmlParentOutline;
  const bool near = side == 'i';
  const int n = near ? o.near_count : o.far_count;
  std::string line = ff(n);
  for (int k = 1; k <= n; ++k) line += ff(near ? o.near_list[k] : o.far_list[k]);
  gbx_trace(line);
}

enum class SharedCorner { None, LowerLeft, LowerRight };

SharedCorner shared_corner(const Fit& f) {
  if (f.o.ll_vertex == f.p.ll_vertex) return SharedCorner::LowerLeft;
  if (f.o.lr_vertex == f.p.lr_vertex) return SharedCorner::LowerRight;
  return SharedCorner::None;
}

struct Hit {
  int vertex = 0, position = 0;  // the opening vertex and its place in the opening's list
  int first_end = 0, edge = 0, second_end = 0;  // the parent edge: its ends, and k
  bool filled() const { return vertex != 0; }
};

struct EdgeSearch {
  Hit first, second;
  int stopped_at = 0;  // the parent position at which the search ended; np + 1 when it ran through
};

bool on_edge(int zone, int v, int a, int b) {
  float result = 0.0f;
  int applies = 0;
  PTLINEDIST(v, zone, a, b, result, applies);
  return applies == 1 && result < kOnEdgeResult;
}

// The first two different opening vertices found on edges of the parent's
// outline; on_shared is told of every opening vertex at an edge's end whose
// corner the opening shares with the parent.
template <class OnShared>
EdgeSearch edge_search(const Fit& f, OnShared on_shared) {
  EdgeSearch s;
  s.stopped_at = f.np + 1;
  for (int i = 1; i <= f.nc; ++i) {
    const int c = entry(f.zone, f.opening, i);
    for (int k = 1; k <= f.np; ++k) {
      const int a = entry(f.zone, f.parent, k);
      const int b = entry(f.zone, f.parent, k == f.np ? 1 : k + 1);
      if (c == a || c == b) {
        const SharedCorner shared = shared_corner(f);
        if (shared != SharedCorner::None) on_shared(shared);
      }
      if (!on_edge(f.zone, c, a, b)) continue;
      const Hit hit{c, i, a, k, b};
      if (!s.first.filled()) {
        s.first = hit;
      } else {
        s.second = hit;
        if (c != s.first.vertex) {
          s.stopped_at = k;
          return s;
        }
      }
    }
  }
  return s;
}

// True when vertex b comes right after vertex a in the opening's list.
bool follows(const Fit& f, int a, int b) {
  for (int k = 1; k <= f.nc; ++k)
    if (entry(f.zone, f.opening, k) == a)
      return entry(f.zone, f.opening, k == f.nc ? 1 : k + 1) == b;
  return false;
}

Vec3 at(int zone, int v) {
  return {ZoneGeometryStore.x(zone, v), ZoneGeometryStore.y(zone, v), ZoneGeometryStore.z(zone, v)};
}

// True when the outline runs from a to v and straight back along itself
// towards b: v is the tip of a spike of no area.
bool doubles_back(int zone, int a, int v, int b) {
  const Vec3 pv = at(zone, v);
  const Vec3 pa = at(zone, a), pb = at(zone, b);
  const Vec3 u{pa[0] - pv[0], pa[1] - pv[1], pa[2] - pv[2]};
  const Vec3 w{pb[0] - pv[0], pb[1] - pv[1], pb[2] - pv[2]};
  float uu = 0.0f, ww = 0.0f, uw = 0.0f;
  DOT3(u, u, uu);
  DOT3(w, w, ww);
  DOT3(u, w, uw);
  if (uu <= 0.0f || ww <= 0.0f || uw <= 0.0f) return false;
  Vec3 c{};
  CROSS3(u, w, c);
  float cc = 0.0f;
  DOT3(c, c, cc);
  return cc <= 1.0e-8f * uu * ww;
}

// Takes out of a fitted outline what an opening that touches the outline
// leaves behind: a vertex repeated at once, and the tip of a spike where the
// outline runs out and back along itself. A hole bridged to a shared corner
// thereby becomes a notch.
void tidy_outline(int zone, std::vector<int>& list) {
  bool changed = true;
  while (changed && list.size() > 3) {
    changed = false;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
      const int a = list[(i + n - 1) % n];
      const int v = list[i];
      const int b = list[(i + 1) % n];
      if (v == a || doubles_back(zone, a, v, b)) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
}

void trace_door_vertices(std::string_view routine, const Fit& f, const EdgeSearch& s) {
  const Hit& a = s.first;
  const Hit& b = s.second;
  gbx_trace(std::string(routine) + " door verts @ edge " + fmt_I(f.o.ll_vertex, 3) + " child " +
            int_fields({a.vertex, a.position, b.vertex, b.position}) + " parent " +
            int_fields({a.first_end, a.edge, a.second_end, a.edge + 1, b.first_end, b.edge,
                        b.second_end, b.edge + 1}));
}

// The trace of a shared corner in gbxdoor.
auto joint_trace(char side) {
  return [side](SharedCorner c) {
    gbx_trace(ff(c == SharedCorner::LowerLeft ? "joint LL for parent and door the orig p is"
                                              : "joint LR for parent and door the orig p is"));
    trace_saved_outline(side);
  };
}

}  // namespace

void gbxisadoor(int zone, int parent, int opening, char side, int& is_door, int& shares_corner) {
  Fit f{zone, parent, opening, side};
  if (count_of(zone, opening) == 0) return;
  is_door = 0;
  shares_corner = 0;
  if (!prepare(f, "gbxisadoor", false, OpeningTrace::Door)) return;
  const EdgeSearch s = edge_search(f, [&](SharedCorner c) {
    gbx_trace(ff(c == SharedCorner::LowerLeft ? "joint LL for parent and door"
                                              : "joint LR for parent and door"));
    shares_corner = 1;
  });
  trace_door_vertices("gbxisadoor", f, s);
  is_door = s.first.filled() && s.second.filled() ? 1 : 0;
  gbx_trace(ff(is_door == 1 ? "***Child is a door topology***"
                            : "***Child not really a door topology***"));
}

void gbxchild(int zone, int parent, int opening, char side, int& status) {
  status = 0;
  if (zone == 0 || parent == 0 || opening == 0) {
    gbx_trace(ff("passed a ZERO to gbxchild") + ff(zone) + ff(parent) + ff(opening));
    return;
  }
  Fit f{zone, parent, opening, side};
  if (!prepare(f, "gbxchild", true, OpeningTrace::Window)) return;
  // Without a plane for either surface there are no corners to pair: the
  // parent keeps its outline.
  if (!framed(f.p) || !framed(f.o)) return;

  // Pair the opening corner and the parent vertex that lie nearest each
  // other. The search starts from an infinite distance, so a pair is found
  // however large the building.
  const float infinity = std::numeric_limits<float>::infinity();
  const std::array<int, 4> corner_order{f.o.ll, f.o.lr, f.o.ur, f.o.ul};
  float best_overall = infinity;
  int p = 0, c = 0;
  for (std::size_t which = 0; which < corner_order.size(); ++which) {
    const int cv = entry(zone, opening, corner_order[which]);
    float best = infinity;
    int at = 0;
    for (int k = 1; k <= f.np; ++k) {
      const int pv = entry(zone, parent, k);
      if (which == 0 && pv == f.o.ll_vertex && shared_corner(f) != SharedCorner::None) {
        // The opening shares the parent's corner: the bridge has no length
        // and the tidying below turns the hole into a notch at that corner.
        gbx_trace(ff(shared_corner(f) == SharedCorner::LowerLeft
                         ? "joint LL for parent and opening the orig p is"
                         : "joint LR for parent and opening the orig p is"));
        trace_saved_outline(side);
      }
      const float d = DIST3(ZoneGeometryStore.x(zone, pv), ZoneGeometryStore.y(zone, pv),
                            ZoneGeometryStore.z(zone, pv), ZoneGeometryStore.x(zone, cv),
                            ZoneGeometryStore.y(zone, cv), ZoneGeometryStore.z(zone, cv));
      if (d < best) {
        best = d;
        at = k;
      }
    }
    if (best < best_overall) {
      best_overall = best;
      p = at;
      c = cv;
    }
  }
  if (p == 0) return;

  std::vector<int> copy = list_of(zone, opening, f.nc);
  std::vector<int> b(copy.size());
  ROTLISTLAST(copy, f.nc, c, b);
  const std::vector<int> outline = list_of(zone, parent, f.np);
  std::vector<int> result(outline.begin(), outline.begin() + p);
  for (int k = f.nc; k >= 1; --k) result.push_back(b[static_cast<std::size_t>(k - 1)]);
  result.push_back(b[static_cast<std::size_t>(f.nc - 1)]);
  result.push_back(outline[static_cast<std::size_t>(p - 1)]);
  result.insert(result.end(), outline.begin() + p, outline.end());
  tidy_outline(zone, result);
  if (static_cast<int>(result.size()) > kMaxSurfaceVertices) {
    status = 1;
    return;
  }
  set_list(zone, parent, result);
  if (p == f.np) {
    gbx_trace("parent surf after " + int4_list(result));
  } else {
    gbx_trace("parent surf after opening " + fmt_I(-2, 3) + int4_list(result));
  }
}

void gbxdoor(int zone, int parent, int opening, char side, int& status) {
  status = 0;
  Fit f{zone, parent, opening, side};
  if (!prepare(f, "gbxdoor", true, OpeningTrace::Door)) return;
  const EdgeSearch s = edge_search(f, joint_trace(side));
  trace_door_vertices("gbxdoor", f, s);

  const auto as_hole = [&] {
    ZoneGeometryStore.vertices_per_surface(zone, parent) = f.np + f.nc;
    gbxchild(zone, parent, opening, side, status);
  };
  if (!s.first.filled() && !s.second.filled()) {
    gbx_trace(ff("***Child not really a door trying as child***"));
    as_hole();
    return;
  }
  if (s.first.vertex == f.o.ll_vertex) {
    gbx_trace(ff("case lldooris.eq.icwhich1"));
  } else if (s.second.vertex == f.o.ll_vertex) {
    gbx_trace(ff("case lldooris.eq.icwhich2"));
  } else {
    gbx_trace(ff("case lldooris NOT icwhich1 or icwhich2"));
  }
  // The door is spliced in at the vertex of its own edge along the parent's
  // edge from which that edge runs on (its lower-left vertex for a door
  // standing on the parent's lower edge). A door that touches the outline
  // otherwise is cut out as a hole.
  const Hit* entry_hit = nullptr;
  if (s.first.filled() && s.second.filled() && s.first.edge == s.second.edge) {
    if (follows(f, s.first.vertex, s.second.vertex)) entry_hit = &s.first;
    if (follows(f, s.second.vertex, s.first.vertex)) entry_hit = &s.second;
  }
  if (entry_hit == nullptr) {
    as_hole();
    return;
  }
  const int used = entry_hit->vertex;
  std::vector<int> copy = list_of(zone, opening, f.nc);
  std::vector<int> w(copy.size());
  ROTLISTLAST(copy, f.nc, used, w);
  gbx_trace(ff("jvn1 ") + free_list(copy));
  gbx_trace(ff("jvn2 ") + free_list(w));

  const int q = entry_hit->edge;
  const std::vector<int> outline = list_of(zone, parent, f.np);
  gbx_trace("ivll parent surf jvn " + fmt_I(q, 3) + int4_list(outline));
  std::vector<int> result(outline.begin(), outline.begin() + q);
  for (int k = f.nc; k >= 1; --k) result.push_back(w[static_cast<std::size_t>(k - 1)]);
  result.insert(result.end(), outline.begin() + q, outline.end());
  tidy_outline(zone, result);
  set_list(zone, parent, result);
  gbx_trace("parent surf after door added" + fmt_I(0, 3) + int4_list(result));
}

}  // namespace halv
