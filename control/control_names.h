// Names of the model items that control loops refer to by number, as the
// control texts show them: trimmed, and "-" for a number that names no item
// of the model as it stands (0, negative, or beyond the live count).
#pragma once

#include <string>

namespace halv {

std::string control_zone_name(int zone);
std::string control_surface_name(int zone, int surface);
std::string control_node_name(int node);
std::string control_flow_component_name(int component);
std::string control_plant_component_name(int component);
std::string control_contaminant_name(int contaminant);
std::string control_construction_name(int construction);  // whole name, trimmed

}  // namespace halv
