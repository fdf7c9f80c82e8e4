/*
 * Defines the flow and plant network stores as global objects, restores their defaults, and turns
 * flow network names into 1-based indices. The look-ups read names and counts straight from
 * FlowNetwork, so they see what it holds at the time of the call. The result comes back through
 * index, 0 for no match, and mode 1 adds a terminal line on a miss.
 */
#include "model/network_stores.h"

#include <algorithm>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/run_stores.h"
#include "common/store_reset.h"

namespace halv {

HALV_CONSTINIT FlowNetworkType FlowNetwork;
FlowComponentCatalogueType FlowComponentCatalogue;
FlowSolverPreferencesType FlowSolverPreferences;
HALV_CONSTINIT PlantNetworkType PlantNetwork;
PlantProblemFlagType PlantProblemFlag;

namespace {

// Assigning {} brings back the member defaults, counts included, whereas reset_flow_slots leaves
// the counts and puts "-" in zones and surfaces.
const StoreReset reset_network_stores{[] {
  FlowNetwork = {};
  FlowComponentCatalogue = {};
  FlowSolverPreferences = {};
  PlantNetwork = {};
  PlantProblemFlag = {};
}};

// Names are compared on their 12 characters: trailing blanks do not count,
// leading blanks and letter case do.
bool same_name(std::string_view a, std::string_view b) {
  // Longer names that agree in the first 12 characters are equal: "SupplyFanNode_A" and
  // "SupplyFanNode_B" both become "SupplyFanNod".
  return trim_right(cut(a, kNameWidth)) == trim_right(cut(b, kNameWidth));
}

// Slots start at 1, which frees 0 to mean no match. Among duplicates the lowest index wins, and a
// blank name matches the first blank slot within count.
template <class Names>
int first_named(const Names& names, int count, std::string_view name) {
  for (int i = 1; i <= count; ++i) {
    if (same_name(names[i], name)) return i;
  }
  return 0;
}

void report_not_found(std::string_view what, std::string_view kind, std::string_view name) {
  edisp(TerminalChannels.output, " could not find " + std::string(trim_right(what)) + " " +
                                     std::string(kind) + "... " + pad(name, kNameWidth));
}

}  // namespace

void reset_flow_slots() {
  FlowNetworkType& f = FlowNetwork;
  for (int n = 1; n <= kMaxFlowNodes; ++n) {
    f.node_name[n].clear();
    f.node_zone[n] = "-";
    f.node_surface[n] = "-";
    f.node_fluid[n] = 0;
    f.node_type[n] = 0;
    f.node_x[n] = 0.0f;
    f.node_y[n] = 0.0f;
    f.node_z[n] = 0.0f;
    f.node_temperature[n] = 0.0f;
    f.node_reference[n] = 0;
  }
  for (int c = 1; c <= kMaxFlowComponents; ++c) {
    f.component_name[c].clear();
    f.component_zone[c] = "-";
    f.component_surface[c] = "-";
    f.component_type[c] = 0;
    f.component_item_count[c] = 0;
    f.component_link_item_count[c] = 0;
    f.component_way_points[c] = 0;
    for (int p = 1; p <= 2; ++p) {
      f.component_x(c, p) = 0.0f;
      f.component_y(c, p) = 0.0f;
      f.component_z(c, p) = 0.0f;
    }
  }
}

void MFNODIDX(std::string_view name, int& index, int mode, std::string_view what) {
  // The cap keeps the scan inside the array: a count of 400 would still search slots 1..328 only.
  index = first_named(FlowNetwork.node_name, std::min(FlowNetwork.node_count, kMaxFlowNodes), name);
  if (index == 0 && mode == 1) report_not_found(what, "node", name);
}

void MFCMPIDX(std::string_view name, int& index, int mode, std::string_view what) {
  index = first_named(FlowNetwork.component_name,
                      std::min(FlowNetwork.component_count, kMaxFlowComponents), name);
  if (index == 0 && mode == 1) report_not_found(what, "component", name);
}

void MFCNNIDX(std::string_view plus, std::string_view minus, std::string_view component, int& index,
              int mode, std::string_view what) {
  index = 0;
  if (same_name(plus, minus)) {
    edisp(TerminalChannels.output, " Connection cannot be to same node!");
    return;
  }
  const FlowNetworkType& f = FlowNetwork;
  // A stored index outside 1..328 reads as an empty name, so a connection with component 0 is
  // matched by a blank component argument.
  auto node_name = [&](int n) -> std::string_view {
    return n >= 1 && n <= kMaxFlowNodes ? std::string_view(f.node_name[n]) : std::string_view();
  };
  auto component_name = [&](int c) -> std::string_view {
    return c >= 1 && c <= kMaxFlowComponents ? std::string_view(f.component_name[c])
                                             : std::string_view();
  };
  const int count = std::min(f.connection_count, kMaxFlowConnections);
  for (int i = 1; i <= count; ++i) {
    // Direction counts: a connection stored from A to B is not found when asked for from B to A.
    if (same_name(node_name(f.connection_plus_node[i]), plus) &&
        same_name(node_name(f.connection_minus_node[i]), minus) &&
        same_name(component_name(f.connection_component[i]), component)) {
      index = i;
      return;
    }
  }
  if (mode == 1) {
    edisp(TerminalChannels.output, " could not find " + std::string(trim_right(what)) +
                                       " connection... " + pad(plus, kNameWidth) + "  " +
                                       pad(minus, kNameWidth) + "  " + pad(component, kNameWidth));
  }
}

}  // namespace halv
