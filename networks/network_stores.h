// Stores of the model's networks that the rest of the model uses, and the
// look-ups of a flow network node, component or connection by name. The
// network readers fill the stores; the configuration writer, the
// contaminants reader and the control file reader read them.
//
// Texts are held trimmed, at most their field width; a blank field is an
// empty string.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

inline constexpr int kMaxFlowNodes = 328;
inline constexpr int kMaxFlowComponents = 328;
inline constexpr int kMaxFlowConnections = 328;
inline constexpr int kMaxFlowComponentItems = 17;   // data items of one component
inline constexpr int kFlowComponentPoints = 5;      // positions kept per component
inline constexpr int kFlowComponentTextWidth = 60;  // catalogue text of a type

// One fluid flow network: nodes, components and the connections that join
// two nodes through one component. Node types 0 and 1 are internal nodes,
// 2 and 3 boundary nodes (3 with wind pressure).
struct FlowNetworkType {
  int node_count = 0;        // 0..328
  int component_count = 0;   // 0..328
  int connection_count = 0;  // 0..328

  Array1<std::string, kMaxFlowNodes> node_name;     // 12 characters
  Array1<std::string, kMaxFlowNodes> node_zone;     // 12 characters (tagged form)
  Array1<std::string, kMaxFlowNodes> node_surface;  // 12 characters (tagged form)
  Array1<int, kMaxFlowNodes> node_fluid;            // 1 air, 2 water
  Array1<int, kMaxFlowNodes> node_type;
  Array1<float, kMaxFlowNodes> node_x;
  Array1<float, kMaxFlowNodes> node_y;
  Array1<float, kMaxFlowNodes> node_z;  // the node height of the column form
  Array1<float, kMaxFlowNodes> node_temperature;
  Array1<int, kMaxFlowNodes> node_reference;  // node whose temperature it takes, 0 none
  Array1<float, kMaxFlowNodes> node_data1;
  Array1<float, kMaxFlowNodes> node_data2;  // azimuth of a wind pressure node

  Array1<std::string, kMaxFlowComponents> component_name;     // 12 characters
  Array1<std::string, kMaxFlowComponents> component_zone;     // 12 characters
  Array1<std::string, kMaxFlowComponents> component_surface;  // 12 characters
  Array1<int, kMaxFlowComponents> component_type;             // catalogue code
  Array1<int, kMaxFlowComponents> component_item_count;       // the fluid item included
  Array1<int, kMaxFlowComponents> component_link_item_count;  // 0..2
  Array2<float, kMaxFlowComponents, kMaxFlowComponentItems> component_data;
  Array1<std::string, kMaxFlowComponents> component_text;  // 60 characters
  Array1<int, kMaxFlowComponents> component_way_points;    // 0 start only, 1 start and end
  Array2<float, kMaxFlowComponents, kFlowComponentPoints> component_x;
  Array2<float, kMaxFlowComponents, kFlowComponentPoints> component_y;
  Array2<float, kMaxFlowComponents, kFlowComponentPoints> component_z;

  Array1<int, kMaxFlowConnections> connection_plus_node;
  Array1<int, kMaxFlowConnections> connection_minus_node;
  Array1<float, kMaxFlowConnections> connection_plus_height;
  Array1<float, kMaxFlowConnections> connection_minus_height;
  Array1<int, kMaxFlowConnections> connection_component;  // 0 for none
  Array1<int, kMaxFlowConnections> connection_extra_node1;  // supplementary nodes, 0 for none
  Array1<int, kMaxFlowConnections> connection_extra_node2;
};
extern FlowNetworkType FlowNetwork;

// Puts every node and component slot (all 328) to what the network readers
// start from: names blank, zones and surfaces "-", numbers 0, points 1 and 2
// at 0. The node data items, the component data and texts and the
// connections keep what they hold. The counts are left to the caller.
void reset_flow_slots();

inline constexpr int kFlowCatalogueRows = 25;

// The flow component types: code and equation text (60 characters) of
// each, in the order MFCMPTYPES gives them.
struct FlowComponentCatalogueType {
  Array1<int, kFlowCatalogueRows> code;
  Array1<std::string, kFlowCatalogueRows> text;
};
extern FlowComponentCatalogueType FlowComponentCatalogue;

inline constexpr int kNetworkDomains = 6;
inline constexpr int kNetworkDocWidth = 72;
inline constexpr int kSolverConstants = 4;

// The solver settings and header fields that the network files carry. The
// tagged flow network file and the graphic network file share the
// documentation, the domain and the version.
struct FlowSolverPreferencesType {
  int preferences_given = 0;   // 1: the writers write the preference lines
  float wind_reduction = 0.0f;  // wind speed reduction factor, normally 0..10
  int ipsmod = 0;  // stack calculation; 0 is written as 1
  int mfbsnc = 0;  // timing
  int mslvtp = 0;  // flow solution; 0 is written as 2
  int mftrac = 0;  // trace level
  // Set afresh (100; 0.01, 0.0005, 50.0, -0.5) whenever a preference line
  // is read.
  int solver_iterations = 0;
  Array1<float, kSolverConstants> solver_constants;
  std::string network_doc;  // 72 characters
  int network_domain = 0;   // 1..6
  Array1<std::string, kNetworkDomains> network_domain_names;  // 12 characters
  float network_version = 0.0f;
};
extern FlowSolverPreferencesType FlowSolverPreferences;

// The index of the first node named name (all 12 characters, letter case
// counting), or 0; when none matches and mode is 1, one line on the
// terminal: " could not find ", what, " node... ", name.
void MFNODIDX(std::string_view name, int& index, int mode, std::string_view what);
// The same over the component names (" component... ").
void MFCMPIDX(std::string_view name, int& index, int mode, std::string_view what);
// The index of the first connection from the node named plus to the node
// named minus through the component named component, or 0. Two equal node
// names give " Connection cannot be to same node!" whatever the mode.
void MFCNNIDX(std::string_view plus, std::string_view minus, std::string_view component,
              int& index, int mode, std::string_view what);

inline constexpr int kMaxPlantComponents = 200;
inline constexpr int kPlantComponentNameWidth = 15;
inline constexpr int kPlantComponentDataColumns = 9;
inline constexpr int kPlantNodeCountColumn = 8;  // column of PlantComponentData

// The plant network: its components as the control definitions refer to
// them (name, and the number of nodes in column 8 of the component data).
struct PlantNetworkType {
  int plant_component_count = 0;  // 0..200
  Array1<std::string, kMaxPlantComponents> plant_component_name;  // 15 characters
  Array2<int, kMaxPlantComponents, kPlantComponentDataColumns> plant_component_data;
};
extern PlantNetworkType PlantNetwork;

// Set to 1 by the plant network reader when the plant network had problems.
struct PlantProblemFlagType {
  int flag = 0;
};
extern PlantProblemFlagType PlantProblemFlag;

}  // namespace halv
