/*
 * Turns item numbers into display names by looking them up in the model stores, read afresh at
 * each call. Six of the lookups share one range test; the surface lookup makes its own, since its
 * upper limit depends on the zone.
 */
#include "control/control_names.h"

#include "common/fixed_text.h"
#include "model/construction_stores.h"
#include "model/contaminant_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"

namespace halv {

namespace {

constexpr const char* kNoName = "-";

// Names are indexed from 1, so 0 is refused like a negative number. The test precedes
// names[index], so a bad number does not reach the array.
template <class Names>
std::string name_or_dash(const Names& names, int index, int count) {
  if (index < 1 || index > count) return kNoName;
  return std::string(trim_right(names[index]));
}

}  // namespace

std::string control_zone_name(int zone) {
  return name_or_dash(ZoneNames.name, zone, ModelSize.zones);
}

std::string control_surface_name(int zone, int surface) {
  // The zone is tested first because the surface count is itself read by zone number.
  if (zone < 1 || zone > ModelSize.zones) return kNoName;
  if (surface < 1 || surface > ZoneGeometryCounts.surfaces[zone]) return kNoName;
  return std::string(trim_right(SurfaceAttributes.name(zone, surface)));
}

std::string control_node_name(int node) {
  return name_or_dash(FlowNetwork.node_name, node, FlowNetwork.node_count);
}

std::string control_flow_component_name(int component) {
  return name_or_dash(FlowNetwork.component_name, component, FlowNetwork.component_count);
}

std::string control_plant_component_name(int component) {
  return name_or_dash(PlantNetwork.plant_component_name, component,
                      PlantNetwork.plant_component_count);
}

std::string control_contaminant_name(int contaminant) {
  return name_or_dash(ContaminantModel.name, contaminant, ContaminantModel.count);
}

std::string control_construction_name(int construction) {
  return name_or_dash(MlcDbTexts.name, construction, MlcDbData.count);
}

}  // namespace halv
