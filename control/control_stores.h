// Stores of the control definitions that the rest of the model uses: which
// building control loop serves each zone. The control file reader fills
// them; the model reset clears the zone links.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

inline constexpr int kControlScopeWidth = 12;

struct ZoneControlLinksType {
  // "HEATCOOL", "HEATONLY" or "COOLONLY" (12 characters).
  std::string scope;
  // The building control loop that controls each zone, 0 for none.
  Array1<int, kMaxZones> loop;
};
extern ZoneControlLinksType ZoneControlLinks;

// The number of control loops of one control domain.
struct ControlLoopCountType {
  int count = 0;
};
extern ControlLoopCountType BuildingControlLoops;
extern ControlLoopCountType PlantControlLoops;
extern ControlLoopCountType FlowControlLoops;
extern ControlLoopCountType GlobalControlLoops;

// Per zone and surface the optical control loop acting on the surface, 0 for
// none.
struct SurfaceOpticalControlLoopType {
  Array2<int, kMaxZones, kMaxSurfaces> loop;  // (zone, surface)
};
extern SurfaceOpticalControlLoopType SurfaceOpticalControlLoop;

}  // namespace halv
