// The model's electrical power network: electrical nodes, hybrid components
// (loads and generators tied to a zone, a special material, a plant
// component or a flow element), power-only components, connecting
// components and the connections between nodes through connecting
// components; its file reader and writer, the phase-type names and the pick
// lists over its tables. The file's name and presence flag are kept in
// ElectricalNetworkFile (model/model_description.h).
//
// Texts are held trimmed, at most their field width; a blank field is an
// empty string. Table entries are numbered from 1; a reference of 0 is none.
#pragma once

#include <span>
#include <string>

#include "common/arrays.h"

namespace halv {

inline constexpr int kMaxElectricalNodes = 100;
inline constexpr int kMaxHybridComponents = 100;
inline constexpr int kMaxPowerOnlyComponents = 30;
inline constexpr int kMaxConnectingComponents = 100;
inline constexpr int kMaxElectricalConnections = 100;
inline constexpr int kMaxHybridData = 30;
inline constexpr int kMaxPowerOnlyData = 100;
inline constexpr int kMaxPowerOnlyStrings = 30;
inline constexpr int kMaxConnectingData = 30;
inline constexpr int kPhaseTypes = 5;
inline constexpr int kNetworkTypeLabels = 5;
inline constexpr int kElectricalTextWidth = 72;  // descriptions and string data
inline constexpr int kPhaseTextWidth = 124;      // the text of ENPHASE

// Phase-type codes (the network type adds 6, mixed).
inline constexpr int kDirectCurrent = 1;
inline constexpr int kOnePhase = 2;
inline constexpr int kTwoPhase = 3;
inline constexpr int kThreePhase = 4;
inline constexpr int kBalanced = 5;
inline constexpr int kMixedNetwork = 6;

// Node types.
inline constexpr int kVariableNode = 1;
inline constexpr int kFixedVoltageNode = 2;
inline constexpr int kCalcPvNode = 3;
inline constexpr int kCalcPlantNode = 4;

// Hybrid kinds.
inline constexpr int kHybridZone = 1;
inline constexpr int kHybridSpecialMaterial = 2;
inline constexpr int kHybridPlant = 3;
inline constexpr int kHybridFlow = 4;

inline constexpr int kPcuIdentifier = 20;  // a power-only component that is a PCU

struct ElectricalNode {
  int index = 0;
  std::string name;            // 12
  int phase_type = 0;          // phase-type code
  int phase = 0;               // 0..3
  int node_type = 0;           // node-type code
  std::string node_type_name;  // 12, the keyword as read
  float base_voltage = 0.0f;   // V
  int calc_pv_component = 0;
  int calc_plant_component = 0;
};

struct HybridComponent {
  int index = 0;
  int kind = 0;           // hybrid-kind code, 0 until set
  std::string kind_name;  // 12
  std::string name;       // 12
  int phase_type = 0;
  Array1<int, 3> nodes;     // node for phase 1, 2 and 3
  Array1<int, 3> location;  // location data
  std::string description;  // 72
  int data_count = 0;       // 0..30
  Array1<float, kMaxHybridData> data;
  int plant_links = 0;  // plant kind: nodes the plant component connects to, 0..2
  int dc_node = 0;      // plant kind
  int ac_node = 0;      // plant kind
};

struct PowerOnlyComponent {
  int index = 0;
  int identifier = 0;  // kPcuIdentifier marks a PCU
  std::string name;    // 12
  int phase_type = 0;
  Array1<int, 3> nodes;
  std::string description;  // 72
  int data_count = 0;       // 0..100
  Array1<float, kMaxPowerOnlyData> data;
  int string_count = 0;                               // 0..30
  Array1<std::string, kMaxPowerOnlyStrings> strings;  // 72 each, no blank inside
  int pcu_sending_node = 0;
  int pcu_receiving_node = 0;
};

struct ConnectingComponent {
  int index = 0;
  int database_reference = 0;
  std::string name;  // 12
  int phase_type = 0;
  std::string description;  // 72
  int data_count = 0;       // 0..30
  Array1<float, kMaxConnectingData> data;
};

struct ElectricalConnection {
  int index = 0;
  int phase_type = 0;
  Array1<int, 3> phases;  // 0..3 per conductor
  int component = 0;      // the connecting component
  Array1<int, 3> start_nodes;
  Array1<int, 3> end_nodes;
};

struct ElectricalNetworkType {
  int network_type = 0;                                         // 1..6
  std::string description;                                      // 72
  float base_power = 0.0f;                                      // VA
  Array1<float, 3> phase_angles;                                // degrees
  Array1<std::string, kPhaseTypes> phase_type_names;            // 12, indexed by code
  Array1<std::string, kNetworkTypeLabels> network_type_labels;  // 12
  int node_count = 0;
  Array1<ElectricalNode, kMaxElectricalNodes> nodes;
  int hybrid_count = 0;
  Array1<HybridComponent, kMaxHybridComponents> hybrids;
  int power_only_count = 0;
  Array1<PowerOnlyComponent, kMaxPowerOnlyComponents> power_only;
  int connecting_count = 0;
  Array1<ConnectingComponent, kMaxConnectingComponents> connecting;
  int connection_count = 0;
  Array1<ElectricalConnection, kMaxElectricalConnections> connections;
};
extern ElectricalNetworkType ElectricalNetwork;

// Puts every field to its default (a balanced network of 1000 VA with no
// elements) and marks the model as having a network.
void ENETINIT();

// Converts between a phase-type name and its code: mode 1 name to code,
// mode 2 code to name (text padded to 124 characters). A name, code or mode
// it does not know leaves the code as it was, puts a message into text,
// shows it, and gives status 1.
void ENPHASE(std::string& text, int& code, int mode, int& status);

// Reads the electrical network file (see the reader for the actions: N and
// R ask for the name, Q reports in tables, R in detail, S stays silent about
// a missing file).
void ENETREAD(char action);

// Asks for the file's name and writes the network to it. Every code is
// checked first, so a network that cannot be written leaves the file as it
// was; the file is written beside its target and renamed over it.
void ENETWRIT();

// Pick lists: the user picks entries of one table from a paged menu until
// "- exit"; count is the number picked, picked their numbers in the order
// picked (at least as long as the table's capacity).
void ENNODSEL(int& count, std::span<int> picked);
void ENHYBSEL(int& count, std::span<int> picked);
void ENPOWSEL(int& count, std::span<int> picked);
void ENCNCSEL(int& count, std::span<int> picked);
void ENCONSEL(int& count, std::span<int> picked);

}  // namespace halv
