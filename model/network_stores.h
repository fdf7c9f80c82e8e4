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
  Array1<int, kMaxFlowConnections> connection_component;    // 0 for none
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
  int preferences_given = 0;    // 1: the writers write the preference lines
  float wind_reduction = 0.0f;  // wind speed reduction factor, normally 0..10
  int ipsmod = 0;               // stack calculation; 0 is written as 1
  int mfbsnc = 0;               // timing
  int mslvtp = 0;               // flow solution; 0 is written as 2
  int mftrac = 0;               // trace level
  // Set afresh (100; 0.01, 0.0005, 50.0, -0.5) whenever a preference line
  // is read.
  int solver_iterations = 0;
  Array1<float, kSolverConstants> solver_constants;
  std::string network_doc;                                    // 72 characters
  int network_domain = 0;                                     // 1..6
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
void MFCNNIDX(std::string_view plus, std::string_view minus, std::string_view component, int& index,
              int mode, std::string_view what);

// ---------------------------------------------------------------------------
// The plant network.

inline constexpr int kMaxPlantComponents = 200;
inline constexpr int kMaxPlantConnections = 250;
inline constexpr int kMaxPlantContainments = 200;
inline constexpr int kMaxPlantNodes = 20;        // nodes of one component
inline constexpr int kMaxPlantControlData = 5;   // control data items of one component
inline constexpr int kMaxPlantParameters = 140;  // parameters of one component
inline constexpr int kMaxPlantOutputs = 15;      // output names of one component
inline constexpr int kMaxPlantDbEntries = 460;   // entries of a binary plant component database
inline constexpr int kMaxTemplateControlNames = 4;
// A component's own matrix has at most 20 x 20 non-zero positions.
inline constexpr int kMaxTemplateMatrixPositions = kMaxPlantNodes * kMaxPlantNodes;
inline constexpr int kMaxPlantCoefficients = 2000;  // rows of the coefficient table
inline constexpr int kPlantCoefficientColumns = 5;  // row node, then column node four times
inline constexpr int kMaxPlantMatrixNodes = 500;    // rows of the node table
inline constexpr int kPlantContainmentData = 3;

inline constexpr int kPlantComponentNameWidth = 15;
inline constexpr int kPlantDescriptionWidth = 72;
inline constexpr int kPlantDbDescriptionWidth = 80;
inline constexpr int kPlantDbReferenceWidth = 16;
inline constexpr int kPlantCategoryTextWidth = 32;
inline constexpr int kPlantItemTextWidth = 72;
inline constexpr int kPlantOutputNameWidth = 30;
inline constexpr int kPlantParameterNameWidth = 68;

// Columns of PlantComponentData.
inline constexpr int kPlantComponentDataColumns = 9;
inline constexpr int kPlantIndexColumn = 1;             // the component's own index
inline constexpr int kPlantDbRecordColumn = 2;          // record of its binary database entry
inline constexpr int kPlantCodeColumn = 3;              // component code (TRNSYS components)
inline constexpr int kPlantTypeColumn = 4;              // component code divided by 10
inline constexpr int kPlantFirstCoefficientColumn = 5;  // TRNSYS components
inline constexpr int kPlantNonZeroColumn = 6;           // TRNSYS components
inline constexpr int kPlantMatrixFlagColumn = 7;        // set to 0 by the TRNSYS reader
inline constexpr int kPlantNodeCountColumn = 8;         // number of nodes
inline constexpr int kPlantFirstNodeColumn = 9;         // TRNSYS components

// Where the component templates come from.
inline constexpr int kPlantBinaryDatabase = 0;
inline constexpr int kPlantComponentsDatabase = 1;

// The binary database entry of the TRNSYS coupling component.
inline constexpr int kTrnsysDbEntry = 85;

// The plant network read from the model's plant network description: its
// components with their templates, the connections between component nodes,
// the containments, the electrical data and the links to the flow network.
// The reader overwrites what it reads and clears nothing else.
struct PlantNetworkType {
  std::string plant_description;    // 72 characters
  int plant_component_count = 0;    // 0..200
  int plant_matrix_type = 0;        // 1..4
  int plant_database_kind = 0;      // kPlantBinaryDatabase or kPlantComponentsDatabase
  int plant_connection_count = 0;   // 0..250
  int plant_containment_count = 0;  // 0..200
  int plant_flow_link_flag = 0;     // 1: a flow network link per connection
  int electrical_component_count = 0;
  // Component index to be processed in position 1, 2, ... (whole numbers).
  Array1<float, kMaxPlantComponents> plant_processing_order;
  Array1<std::string, kMaxPlantDbEntries> plant_db_descriptions;  // 80 characters

  // Per component.
  Array1<std::string, kMaxPlantComponents> plant_component_name;  // 15 characters
  Array1<int, kMaxPlantComponents> plant_component_name_length;
  Array1<int, kMaxPlantComponents> plant_db_entry;              // binary database entry
  Array1<std::string, kMaxPlantComponents> plant_db_reference;  // 16 characters: item tag
  Array2<int, kMaxPlantComponents, kPlantComponentDataColumns> plant_component_data;
  Array1<int, kMaxPlantComponents> plant_control_count;  // 0..5
  Array2<float, kMaxPlantComponents, kMaxPlantControlData> plant_control_data;
  Array1<int, kMaxPlantComponents> plant_modified_count;
  Array2<float, kMaxPlantComponents, kMaxPlantParameters> plant_modified_data;
  Array1<int, kMaxPlantComponents> plant_electrical_flag;
  Array1<float, kMaxPlantComponents> plant_power_factor;      // 0..1
  Array1<int, kMaxPlantComponents> plant_power_factor_sense;  // -1..1
  Array1<float, kMaxPlantComponents> plant_power;
  Array1<float, kMaxPlantComponents> plant_voltage;
  Array1<int, kMaxPlantComponents> plant_phase;                                   // 1..4
  Array1<std::string, kMaxPlantComponents> plant_category_text;                   // 32 characters
  Array1<std::string, kMaxPlantComponents> plant_item_text;                       // 72 characters
  Array1<int, kMaxPlantComponents> plant_output_count;                            // 0..15
  Array2<std::string, kMaxPlantComponents, kMaxPlantOutputs> plant_output_names;  // 30 characters
  // Per node: the connections it may receive, and its state-variable index.
  Array2<int, kMaxPlantComponents, kMaxPlantNodes> plant_node_connections;
  Array2<int, kMaxPlantComponents, kMaxPlantNodes> plant_node_state_index;

  // Per connection.
  Array1<int, kMaxPlantConnections> plant_conn_receiver;
  Array1<int, kMaxPlantConnections> plant_conn_receiver_node;
  Array1<int, kMaxPlantConnections> plant_conn_type;  // 1..4
  Array1<int, kMaxPlantConnections> plant_conn_sender;
  Array1<int, kMaxPlantConnections> plant_conn_sender_node;
  Array1<float, kMaxPlantConnections> plant_conn_ratio;  // mass diversion ratio, 0..1
  Array1<float, kMaxPlantConnections> plant_conn_data1;  // type 2 temperature, type 4 zone
  Array1<float, kMaxPlantConnections> plant_conn_data2;  // type 2 humidity ratio
  Array1<int, kMaxPlantConnections> plant_conn_link;     // flow network link

  // Per containment.
  Array1<int, kMaxPlantContainments> plant_cont_component;
  Array1<int, kMaxPlantContainments> plant_cont_type;  // 0..5
  Array2<float, kMaxPlantContainments, kPlantContainmentData> plant_cont_data;

  // The template of the component last taken from a components database.
  int template_node_count = 0;
  int template_non_zero_count = 0;
  int template_parameter_count = 0;
  int template_component_code = 0;
  Array1<int, kMaxTemplateMatrixPositions> template_matrix_positions;
  Array1<std::string, kMaxPlantParameters> template_parameter_names;     // 68 characters
  Array1<std::string, kMaxTemplateControlNames> template_control_names;  // 68 characters

  // The matrix description of TRNSYS components.
  Array2<int, kMaxPlantComponents, kMaxPlantNodes> plant_matrix_positions;
  Array2<int, kMaxPlantCoefficients, kPlantCoefficientColumns> plant_coefficient_table;
  Array2<int, kMaxPlantMatrixNodes, 2> plant_node_table;  // component, local node
};
extern PlantNetworkType PlantNetwork;

// The parameter values of each plant component.
struct PlantComponentParametersType {
  Array2<float, kMaxPlantComponents, kMaxPlantParameters> plant_parameter_values;
};
extern PlantComponentParametersType PlantComponentParameters;

// Set to 1 by the plant network reader when reading the plant component
// database failed; the reader never clears it.
struct PlantProblemFlagType {
  int flag = 0;
};
extern PlantProblemFlagType PlantProblemFlag;

// The position of the first component (1..count) whose name equals the first
// 15 characters of name exactly (letter case and blanks counting), or 0.
void PCNAMEIDX(int count, std::string_view name, int& index);

}  // namespace halv
