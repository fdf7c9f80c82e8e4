// One scratch slot that keeps a zone's geometry and surface attributes while
// a step that may load another zone's geometry runs: ZONSAVE fills it,
// ZONRESTORE writes it back (as often as asked) until the next ZONSAVE.
//
// The slot holds no zone index: the caller restores the zone it saved.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"
#include "constructions/hooks.h"
#include "model/geometry_stores.h"

namespace halv {

struct ZoneScratchSlotType {
  // A copy of CurrentZoneGeometry.
  CurrentZoneGeometryType geometry;
  // The zone's insolation defaults: default index, first and second
  // receiving surface, third insolation datum.
  Array1<int, 4> insolation;
  // The ten attribute texts of surfaces 1..120.
  Array1<std::string, kMaxSurfaces> name;
  Array1<std::string, kMaxSurfaces> optical;
  Array1<std::string, kMaxSurfaces> construction;
  Array1<std::string, kMaxSurfaces> position;
  Array1<std::string, kMaxSurfaces> boundary;
  Array1<std::string, kMaxSurfaces> boundary_data_1;
  Array1<std::string, kMaxSurfaces> boundary_data_2;
  Array1<std::string, kMaxSurfaces> use_1;
  Array1<std::string, kMaxSurfaces> use_2;
  Array1<std::string, kMaxSurfaces> parent;
  std::string shape;     // 4 characters
  float version = 0.0f;  // geometry file version
};
extern ZoneScratchSlotType ZoneScratchSlot;

// ZONSAVE and ZONRESTORE, which fill and empty the slot, are declared in
// constructions/hooks.h (included here), beside the construction manager
// that calls them.

}  // namespace halv
