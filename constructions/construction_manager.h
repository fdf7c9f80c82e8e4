// The zone construction manager: brings one zone's construction data into
// being from its geometry and the multilayer construction database, keeps
// its transparent-construction and CFC needs in step, offers the editing
// menu and saves the constructions, TMC and configuration files.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// What the manager keeps between calls.
struct ConstructionEditorStateType {
  int attributes_changed = 0;         // a surface attribute changed: the geometry must be saved
  int constructions_changed = 0;      // the zone's construction data changed
  std::string default_constructions;  // 72; default file names of the zone being handled
  std::string default_tmc;
  std::string default_cfc;
  Array2<int, kMaxZones, kMaxSurfaces> cfc_marker;  // 1 where the surface was a CFC surface
};
extern ConstructionEditorStateType ConstructionEditorState;

// Manages the constructions of zone. automatic not 0: no menu and no
// optional questions; the zone's constructions are saved in the format it
// has, without asking for one. Status 0 after a normal end, a cancel or a refusal;
// otherwise the status of the failing step.
void ZCONMANAGE(int trace, int feedback, int zone, int automatic, int& ier);

}  // namespace halv
