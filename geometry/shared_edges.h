// Shared edges of a zone's surfaces and the thermal-bridge junctions along
// them: for every surface, which of its edges it has in common with which
// surface of the zone, the kind of junction of each (roof-wall, wall-ground
// floor, outside and inside wall corners, wall-floor, lintel, sill, jamb) and
// the summed junction lengths of the zone; optionally the user confirms the
// parent surface of each surface that looks like an opening.
//
// Surfaces are identified by their connection index (SurfaceConnectionIndex).
#pragma once

#include <array>
#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"
#include "model/geometry_stores.h"

namespace halv {

inline constexpr int kBridgeEdgeTypes = 10;  // types 1..8 found; 9 and 10 stay 0

// Thermal-bridge types of a junction.
inline constexpr int kBridgeRoofWall = 1;
inline constexpr int kBridgeWallGroundFloor = 2;
inline constexpr int kBridgeConvexCorner = 3;
inline constexpr int kBridgeConcaveCorner = 4;
inline constexpr int kBridgeWallFloor = 5;
inline constexpr int kBridgeLintel = 6;
inline constexpr int kBridgeSill = 7;
inline constexpr int kBridgeJamb = 8;

// The thermal bridge types 1..16 of a zone geometry file: the text a type
// item is recognised by (it begins with it; the blank that ends some keeps
// "roof-wall-mc" from counting as "roof-wall"; the user-defined type has none
// and takes every item no other type takes) and the text written for it.
struct BridgeTypeText {
  std::string_view compare;
  std::string_view written;
};
inline constexpr int kUserDefinedBridge = kMaxThermalBridges;
extern const std::array<BridgeTypeText, kMaxThermalBridges> kBridgeTypeTexts;

// The bridge type (1..16) of a type item read from a file.
int bridge_type_of(std::string_view item);
// The written text of bridge type 1..16; a type outside that range is
// written as the user-defined type.
std::string_view bridge_type_text(int type);

// Per connection index (1..3300) and, for the tables of two indices, per
// edge place (1..92): edge k runs from vertex-list place k to k+1 (the last
// to place 1).
struct SharedEdgesType {
  // Per connection and edge; a surface uses the first of its places only,
  // so the tables lie by edge place.
  using EdgeTable = Array2<int, kMaxConnections, kMaxSurfaceVertices, Layout::ByColumn>;
  // Own edges that the surface runs along twice in opposite directions (2
  // for each such pair), and 1 for each edge of such a pair (never cleared).
  Array1<int, kMaxConnections> nbedgself;
  EdgeTable iedgself;
  // Edges shared with coplanar surfaces (each coplanar partner counts once).
  Array1<int, kMaxConnections> nbedgshr;
  // The last coplanar surface found sharing the edge; 0 none.
  EdgeTable iedgshr;
  // The same when both have one construction not beginning "UNKN"; 0 otherwise.
  EdgeTable iedgshrcon;
  // Thermal-bridge type of the junction at the edge (1..8); 0 none.
  EdgeTable iedgbrg;
};
extern SharedEdgesType SharedEdges;

// Per zone and bridge type, the summed length (m) of its junction edges.
struct BridgeEdgeLengthsType {
  Array2<float, kMaxZones, kBridgeEdgeTypes> length;
};
extern BridgeEdgeLengthsType BridgeEdgeLengths;

// Finds the shared edges and bridge junctions of zone `zone`
// (CurrentZoneGeometry holds it, its derived geometry is current). mode "c"
// first finds the surface families silently and then asks the user to
// confirm or name the parent of each surface that looks like an opening; any
// other letter asks nothing. trace above 0 shows the bridge lengths, above 1
// the shared-edge count of each surface. status becomes 1 at the first
// surface without a connection (the rest of the zone is not examined); when
// the user picks a parent it is the pick's status; otherwise it is unchanged.
void suredgeadj(int trace, std::string_view mode, int zone, int& status);

}  // namespace halv
