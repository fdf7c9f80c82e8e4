// Stores that the gbXML import keeps for each imported surface until the new
// model's zone files are written.
#pragma once

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// Boundary types of an imported surface.
inline constexpr int kGbxmlOutside = 0;
inline constexpr int kGbxmlOwnZone = 1;
inline constexpr int kGbxmlAnotherZone = 3;
inline constexpr int kGbxmlGround = 4;

struct GbxmlSurfaceBoundariesType {
  Array2<int, kMaxZones, kMaxSurfaces> type;    // (zone, surface)
  Array2<int, kMaxZones, kMaxSurfaces> data_1;  // the other zone (type 3); 1 for the ground
  Array2<int, kMaxZones, kMaxSurfaces> data_2;  // the other zone's surface (type 3)
};
extern GbxmlSurfaceBoundariesType GbxmlSurfaceBoundaries;

}  // namespace halv
