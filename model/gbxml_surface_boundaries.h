// What lies on the other side of each surface that the gbXML import made:
// the import fills it while it reads the file and writes the new model's
// surface connections from it; the model reset clears it.
#pragma once

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// Boundary types of an imported surface.
inline constexpr int kGbxmlOutside = 0;
inline constexpr int kGbxmlOwnZone = 1;
inline constexpr int kGbxmlAnotherZone = 3;
inline constexpr int kGbxmlGround = 4;

// Per zone and surface: what lies on the other side of an imported surface.
struct GbxmlSurfaceBoundariesType {
  Array2<int, kMaxZones, kMaxSurfaces> boundary_type;  // kGbxmlOutside .. kGbxmlGround
  Array2<int, kMaxZones, kMaxSurfaces> data_1;         // the other zone (type 3); 1 for the ground
  Array2<int, kMaxZones, kMaxSurfaces> data_2;         // the other zone's surface (type 3)
};
extern GbxmlSurfaceBoundariesType GbxmlSurfaceBoundaries;

}  // namespace halv
