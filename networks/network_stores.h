// Stores of the model's flow network that the rest of the model uses. The
// flow network readers fill them; the configuration writer and the
// contaminants reader read them.
//
// Texts are held trimmed, at most their field width; a blank field is an
// empty string.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

inline constexpr int kMaxFlowNodes = 328;
inline constexpr int kMaxFlowComponents = 328;
inline constexpr int kMaxFlowConnections = 328;

// Node types 0 and 1 are the internal nodes.
struct FlowNetworkType {
  int node_count = 0;                                   // 0..328
  Array1<std::string, kMaxFlowNodes> node_name;         // 12 characters
  Array1<int, kMaxFlowNodes> node_type;
  int component_count = 0;                              // 0..328
  Array1<std::string, kMaxFlowComponents> component_name;  // 12 characters
  int connection_count = 0;                             // 0..328
};
extern FlowNetworkType FlowNetwork;

// Set to 1 by the plant network reader when the plant network had problems.
struct PlantProblemFlagType {
  int flag = 0;
};
extern PlantProblemFlagType PlantProblemFlag;

}  // namespace halv
