#include "geometry/shared_edges.h"

#include <cmath>
#include <algorithm>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/sorting.h"
#include "common/store_reset.h"
#include "dialogue/ask_choice.h"
#include "dialogue/help_texts.h"
#include "dialogue/pick_lists.h"
#include "geometry/surface_families.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

SharedEdgesType SharedEdges;
BridgeEdgeLengthsType BridgeEdgeLengths;

const std::array<BridgeTypeText, kMaxThermalBridges> kBridgeTypeTexts = {{
    {"roof-wall ", "roof-wall"},
    {"wall-ground floor ", "wall-ground floor"},
    {"wall-wall (convex corner)", "wall-wall (convex corner)"},
    {"wall-wall (concave corner)", "wall-wall (concave corner)"},
    {"wall-floor (not ground floor) ", "wall-floor (not ground floor)"},
    {"lintel above window or door ", "lintel above window or door"},
    {"Sill below window ", "Sill below window"},
    {"jamb at window or door ", "jamb at window or door"},
    {"roof-wall-mc", "roof-wall-mc"},
    {"wall-ground floor-mc", "wall-ground floor-mc"},
    {"wall-wall (corner)-mc", "wall-wall (corner)-mc"},
    {"wall-floor (not ground floor)-mc", "wall-floor (not ground floor)-mc"},
    {"lintel above window or door-mc", "lintel above window or door-mc"},
    {"Sill below window-mc", "Sill below window-mc"},
    {"jamb at window or door-mc", "jamb at window or door-mc"},
    {"", "user-defined"},
}};

int bridge_type_of(std::string_view item) {
  for (int type = 1; type < kUserDefinedBridge; ++type) {
    const std::string_view compare = kBridgeTypeTexts[static_cast<std::size_t>(type - 1)].compare;
    if (columns(item, 1, compare.size()) == compare) return type;
  }
  return kUserDefinedBridge;
}

std::string_view bridge_type_text(int type) {
  if (type < 1 || type > kMaxThermalBridges) type = kUserDefinedBridge;
  return kBridgeTypeTexts[static_cast<std::size_t>(type - 1)].written;
}

namespace {

const StoreReset reset_shared_edges{[] {
  SharedEdges = {};
  BridgeEdgeLengths = {};
}};

inline constexpr float kAxisTolerance = 0.002f;  // an edge direction this close to an axis
inline constexpr float kSameFacing = 2.0f;       // degrees between walls facing one way
inline constexpr int kParentHelpLines = 5;

int connection(int zone, int surface) { return SurfaceConnectionIndex.index(zone, surface); }

// The positions asked about have no trailing blanks: only the stored one
// needs trimming (as same_text would).
bool at(int zone, int surface, std::string_view position) {
  return trim_right(SurfaceAttributes.position(zone, surface)) == position;
}

// The positions of one zone's surfaces, each looked up once when first asked
// about: the junctions of a surface ask about it several times.
class Positions {
 public:
  Positions(int zone, int surfaces)
      : zone_(zone), codes_(static_cast<std::size_t>(std::max(surfaces, 0)) + 1, kUnknown) {}
  // As at(zone, surface, position).
  bool is(int surface, std::string_view position) {
    const signed char wanted = code_of(position);
    if (wanted == kOther || surface < 1 || static_cast<std::size_t>(surface) >= codes_.size()) {
      return at(zone_, surface, position);
    }
    signed char& code = codes_[static_cast<std::size_t>(surface)];
    if (code == kUnknown) code = code_of(trim_right(SurfaceAttributes.position(zone_, surface)));
    return code == wanted;
  }

 private:
  static constexpr signed char kUnknown = -1;
  static constexpr signed char kOther = 0;
  static constexpr std::string_view kNames[] = {"VERT", "CEIL", "SLOP", "FLOR"};
  static signed char code_of(std::string_view position) {
    for (std::size_t k = 0; k < std::size(kNames); ++k) {
      if (position == kNames[k]) return static_cast<signed char>(k + 1);
    }
    return kOther;
  }
  int zone_;
  std::vector<signed char> codes_;
};

// A parent name that marks a surface without parent.
bool no_parent(const std::string& parent) { return columns(parent, 1, 2) == "- "; }

bool facing_same_way(int zone, int i, int j) {
  const float ai = SurfaceDerivedGeometry.SURAZI(zone, i);
  const float aj = SurfaceDerivedGeometry.SURAZI(zone, j);
  bool same = false, across_north = false;
  CLOSETO(ai, aj, kSameFacing, same);
  CLOSETO(std::fabs(ai - aj), 360.0f, kSameFacing, across_north);
  return same || across_north;
}

// The point a tenth of a metre out from a surface's centre along its normal.
Vec3 just_outside(int zone, int s) {
  const SurfaceDerivedGeometryType& d = SurfaceDerivedGeometry;
  Vec3 p{};
  for (int k = 1; k <= 3; ++k) {
    p[static_cast<std::size_t>(k - 1)] = 0.9f * d.SURCOG(zone, s, k) + 0.1f * d.SURVN(zone, s, k);
  }
  return p;
}

Vec3 centre_of(int zone, int s) {
  const SurfaceDerivedGeometryType& d = SurfaceDerivedGeometry;
  return {d.SURCOG(zone, s, 1), d.SURCOG(zone, s, 2), d.SURCOG(zone, s, 3)};
}

// The thermal-bridge type of the junction of surface i (connection c) with
// surface j (connection d) along the edge from vertex a to vertex b; 0 none.
int bridge_type(Positions& positions, int zone, int i, int c, int j, int d, int a, int b) {
  const int type_i = SurfaceConnections.boundary_type[c];
  const int type_j = SurfaceConnections.boundary_type[d];
  if (type_i == kBoundaryExternal && type_j == kBoundaryExternal && positions.is(i, "VERT")) {
    if (positions.is(j, "CEIL") || positions.is(j, "SLOP")) return kBridgeRoofWall;
    if (positions.is(j, "FLOR")) return kBridgeWallFloor;
    if (!positions.is(j, "VERT")) return 0;
    if (!facing_same_way(zone, i, j)) {
      // Walls turning away from each other: their points just outside lie
      // further apart than their centres at an outside corner.
      const float centres = DIST3V(centre_of(zone, i), centre_of(zone, j));
      const float outside = DIST3V(just_outside(zone, i), just_outside(zone, j));
      return outside > centres ? kBridgeConvexCorner : kBridgeConcaveCorner;
    }
    // An opening and the wall round it.
    if (no_parent(SurfaceAttributes.parent(zone, i))) return 0;
    const CurrentZoneGeometryType& g = CurrentZoneGeometry;
    float ux = 0.0f, uy = 0.0f, uz = 0.0f;
    UNITDIR(g.x[a], g.y[a], g.z[a], g.x[b], g.y[b], g.z[b], ux, uy, uz);
    if (std::fabs(uz) < kAxisTolerance) {
      return g.z[a] <= SurfaceDerivedGeometry.SURCOG(zone, i, 3) ? kBridgeSill : kBridgeLintel;
    }
    if (std::fabs(ux) < kAxisTolerance && std::fabs(uy) < kAxisTolerance) return kBridgeJamb;
    return 0;
  }
  if (type_i == kBoundaryGround && type_j == kBoundaryExternal && positions.is(i, "FLOR") &&
      positions.is(j, "VERT")) {
    return kBridgeWallGroundFloor;
  }
  return 0;
}

bool same_known_construction(int zone, int i, int j) {
  const std::string& ci = SurfaceAttributes.construction(zone, i);
  return same_text(ci, SurfaceAttributes.construction(zone, j)) && columns(ci, 1, 4) != "UNKN";
}

// The surface of the zone whose connection is c; 0 when none is.
int surface_with(int zone, int c) {
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    if (connection(zone, s) == c) return s;
  }
  return 0;
}

// Asks the user to confirm, or to name, the parent surface of surface i,
// whose edges are shared with the coplanar partners given.
void ask_parent(int zone, int i, Array1<int, kMaxSurfaceVertices>& partner, int n, int& status) {
  const std::string name = pad(SurfaceAttributes.name(zone, i), kNameWidth);
  const std::string zone_name = pad(ZoneNames.name[zone], kNameWidth);
  std::vector<int> sorted(partner.begin(), partner.begin() + n);
  std::vector<int> carried(sorted.size(), 0);
  SORTINT(sorted, carried, n, -1);
  bool several = false;
  for (int k = 1; k < n; ++k) {
    const int p = sorted[static_cast<std::size_t>(k - 1)];
    const int q = sorted[static_cast<std::size_t>(k)];
    if (p != 0 && q != 0 && p != q) several = true;
  }
  const int p = n > 0 ? sorted.front() : 0;
  const int partner_surface = p != 0 ? surface_with(zone, p) : 0;

  std::string& parent = SurfaceAttributes.parent(zone, i);
  if (!several && partner_surface != 0) {
    const std::string& partner_name = SurfaceAttributes.name(zone, partner_surface);
    int yes = 1;
    if (!same_text(parent, partner_name)) {
      EASKOK("Is " + name + " a subsurface of " + pad(partner_name, kNameWidth) + "?", " ", yes,
             kParentHelpLines);
    }
    if (yes == 1) parent = partner_name;
    return;
  }
  int yes = 0;
  EASKOK("Does " + name + " have a parent surface in " + zone_name + "?", " ", yes,
         kParentHelpLines);
  if (yes != 1) {
    parent.clear();
    return;
  }
  // One surface picked from the zone's surfaces.
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  std::vector<std::string> names;
  for (int s = 1; s <= surfaces; ++s) names.push_back(SurfaceAttributes.name(zone, s));
  int picks = 1;
  std::vector<int> picked_list(static_cast<std::size_t>(std::max(surfaces, 1)), 0);
  EPICKS(picks, picked_list, "Specify parent surface for " + name + " in " + zone_name + ".", " ",
         kNameWidth, surfaces, names,
         " Surfaces in " + std::string(trim_right(ZoneNames.name[zone])), status, kParentHelpLines);
  const int picked = picks >= 1 ? picked_list.front() : 0;
  if (picked >= 1 && picked <= surfaces && connection(zone, picked) != 0) {
    parent = SurfaceAttributes.name(zone, picked);
  } else {
    parent.clear();
  }
}

}  // namespace

void suredgeadj(int trace, std::string_view mode, int zone, int& status) {
  static const char* const kParentHelp[kParentHelpLines] = {
      "The shape & edges of the two surfaces suggest", "that one is a subsurface.", " ",
      "You may also be asked if the parent surface is in the", "current zone."};
  for (int k = 1; k <= kParentHelpLines; ++k) HelpBuffer.line[k] = kParentHelp[k - 1];

  if (zone < 1 || zone > ModelSize.zones) return;
  const bool confirm_parents = column(mode, 1) == 'c';
  if (confirm_parents) SURFFAMILY("s", zone, status);
  for (int t = 1; t <= kBridgeEdgeTypes; ++t) BridgeEdgeLengths.length(zone, t) = 0.0f;

  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  SharedEdgesType& e = SharedEdges;
  const int surfaces = ZoneGeometryCounts.surfaces[zone];

  // The edges of the zone's known surfaces, found by their two vertices: in
  // the order of (from, to, surface, place), so that the edges that run
  // from b to a come in the order the surfaces and their places are met.
  // Made when the first edge is looked for.
  struct Edge {
    int from, to, surface, place;
    auto operator<=>(const Edge&) const = default;
  };
  std::vector<Edge> edges;
  bool edges_made = false;
  const auto make_edges = [&] {
    edges_made = true;
    for (int j = 1; j <= surfaces; ++j) {
      if (connection(zone, j) == 0) continue;
      const int nj = g.vertices_per_surface[j];
      for (int q = 1; q <= nj; ++q) {
        edges.push_back({g.vertex_list(j, q), g.vertex_list(j, q == nj ? 1 : q + 1), j, q});
      }
    }
    std::sort(edges.begin(), edges.end());
  };

  Positions positions(zone, surfaces);

  // The coplanar partners of each surface's edges, cleared for each surface.
  Array1<int, kMaxSurfaceVertices> partner;
  for (int i = 1; i <= surfaces; ++i) {
    const int c = connection(zone, i);
    if (c == 0) {
      edisp(TerminalChannels.output, " Zone " + fmt_I(zone, 2) + " surface " + fmt_I(i, 3) +
                                         " is an unknown connection, skipping suredgeadj.");
      status = 1;
      return;
    }
    const int n = g.vertices_per_surface[i];
    auto vertex = [&](int s, int place) { return g.vertex_list(s, place); };
    auto next = [](int place, int count) { return place == count ? 1 : place + 1; };

    // Edges the surface runs along twice, once each way (a slit).
    e.nbedgself[c] = 0;
    // A list longer than the surface's places is a fault, as the store's
    // own check of the first place past them.
    if (n > kMaxSurfaceVertices) index_fault(kMaxSurfaceVertices + 1, 1, kMaxSurfaceVertices);
    // The surface's vertices looked at in place (0-based): every pair of
    // its edges is compared.
    const int* const list = &g.vertex_list(i, 1);
    for (int a = 0; a < n; ++a) {
      const int after_a = list[a + 1 == n ? 0 : a + 1];
      for (int b = a + 1; b < n; ++b) {
        if (list[b] == after_a && list[b + 1 == n ? 0 : b + 1] == list[a]) {
          e.nbedgself[c] += 2;
          e.iedgself(c, a + 1) = 1;
          e.iedgself(c, b + 1) = 1;
        }
      }
    }

    e.nbedgshr[c] = 0;
    partner.fill(0);
    for (int k = 1; k <= n; ++k) {
      const int a = vertex(i, k);
      const int b = vertex(i, next(k, n));
      e.iedgshr(c, k) = 0;
      e.iedgshrcon(c, k) = 0;
      e.iedgbrg(c, k) = 0;
      if (a <= 0 || b <= 0) continue;
      if (!edges_made) make_edges();
      // Every edge of another surface that runs from b to a, surface by
      // surface; a surface's edges after its first coplanar one are passed.
      auto it = std::lower_bound(edges.begin(), edges.end(), Edge{b, a, 0, 0});
      int passed_surface = 0;
      for (; it != edges.end() && it->from == b && it->to == a; ++it) {
        const int j = it->surface;
        if (j == i || j == passed_surface) continue;
        const int d = connection(zone, j);
        const int type = bridge_type(positions, zone, i, c, j, d, a, b);
        if (type != 0) {
          e.iedgbrg(c, k) = type;
          BridgeEdgeLengths.length(zone, type) +=
              DIST3(g.x[a], g.y[a], g.z[a], g.x[b], g.y[b], g.z[b]);
        }
        if (surfaces_coplanar(zone, i, j)) {
          e.iedgshr(c, k) = d;
          partner[k] = d;
          if (same_known_construction(zone, i, j)) e.iedgshrcon(c, k) = d;
          e.nbedgshr[c] += 1;
          passed_surface = j;
        }
      }
    }

    if (trace > 1) {
      edisp(TerminalChannels.output, ff("nbedgshr for ") +
                                         std::string(trim_right(SurfaceAttributes.name(zone, i))) +
                                         " is " + ff(e.nbedgshr[c]));
    }
    if (confirm_parents && columns(SurfaceAttributes.parent(zone, i), 1, 2) == "  " &&
        (e.nbedgshr[c] == n || e.nbedgshr[c] == n - 1)) {
      ask_parent(zone, i, partner, n, status);
    }
  }

  // Each corner edge was counted from both walls.
  BridgeEdgeLengths.length(zone, kBridgeConvexCorner) /= 2.0f;
  BridgeEdgeLengths.length(zone, kBridgeConcaveCorner) /= 2.0f;
  if (trace > 0) {
    std::string line = "bridge len ";
    for (int t = 1; t <= 9; ++t) line += fmt_F(BridgeEdgeLengths.length(zone, t), 7, 2);
    edisp(TerminalChannels.output, line);
  }
}

}  // namespace halv
