/*
 * Defines the control stores and sets them back to their defaults through one reset object.
 */
#include "control/control_stores.h"

#include "common/store_reset.h"

namespace halv {

ZoneControlLinksType ZoneControlLinks;
ControlLoopCountType BuildingControlLoops;
ControlLoopCountType PlantControlLoops;
ControlLoopCountType FlowControlLoops;
ControlLoopCountType GlobalControlLoops;
SurfaceOpticalControlLoopType SurfaceOpticalControlLoop;

namespace {
// Each store is assigned an empty value, so the loop counts return to 0.
const StoreReset reset_control_stores{[] {
  ZoneControlLinks = {};
  BuildingControlLoops = {};
  PlantControlLoops = {};
  FlowControlLoops = {};
  GlobalControlLoops = {};
  SurfaceOpticalControlLoop = {};
}};
}  // namespace

}  // namespace halv
