// A text dump of the flow network store and the solver preferences, for
// comparing a network read with one read back after writing it.
#pragma once

#include <cstdio>
#include <string>

#include "model/network_stores.h"

namespace halv::test {

// Values to five significant digits: what both file forms keep.
inline std::string g5(float v) {
  // Ample for five digits, a sign, a point and an exponent.
  char text[32];
  // The leading blank separates the values, so callers join them without adding one. 0.25 becomes
  // " 0.25" and 123456 becomes " 1.2346e+05"; a difference in the sixth digit does not show.
  std::snprintf(text, sizeof text, " %.5g", static_cast<double>(v));
  return text;
}

// tagged adds what only the tagged form carries: zones, surfaces and
// positions.
inline std::string dump_flow_network(bool tagged) {
  // References to the live stores: the dump shows them at the moment of the call, so take the
  // first one before the network is read back.
  const FlowNetworkType& f = FlowNetwork;
  const FlowSolverPreferencesType& p = FlowSolverPreferences;
  std::string d = "counts " + std::to_string(f.node_count) + " " +
                  std::to_string(f.component_count) + " " + std::to_string(f.connection_count) +
                  " wind" + g5(p.wind_reduction) + " prefs " + std::to_string(p.preferences_given) +
                  " " + std::to_string(p.ipsmod) + " " + std::to_string(p.mfbsnc) + " " +
                  std::to_string(p.mslvtp) + " " + std::to_string(p.mftrac) + "\n";
  for (int n = 1; n <= f.node_count; ++n) {
    d += "node " + f.node_name[n] + " " + std::to_string(f.node_fluid[n]) + " " +
         std::to_string(f.node_type[n]) + g5(f.node_z[n]) + " ref " +
         std::to_string(f.node_reference[n]) + g5(f.node_temperature[n]) + g5(f.node_data1[n]) +
         g5(f.node_data2[n]);
    // The plain form does not carry these, so dumping them there would report a difference after a
    // faultless round trip.
    if (tagged)
      d += " " + f.node_zone[n] + " " + f.node_surface[n] + g5(f.node_x[n]) + g5(f.node_y[n]);
    d += "\n";
  }
  for (int c = 1; c <= f.component_count; ++c) {
    // The brackets make an empty text or blanks at its ends visible when two dumps are compared.
    d += "component " + f.component_name[c] + " " + std::to_string(f.component_type[c]) + " " +
         std::to_string(f.component_item_count[c]) + " " +
         std::to_string(f.component_link_item_count[c]) + " [" + f.component_text[c] + "]";
    // The item count is printed as stored, but the loop also stops at the array's width, so a
    // larger count cannot read past the data.
    for (int k = 1; k <= f.component_item_count[c] && k <= kMaxFlowComponentItems; ++k) {
      d += g5(f.component_data(c, k));
    }
    if (tagged) {
      d += " " + f.component_zone[c] + " " + f.component_surface[c] + " way " +
           std::to_string(f.component_way_points[c]);
      // This p hides the preferences above. Both points are dumped whatever the number of way
      // points.
      for (int p = 1; p <= 2; ++p) {
        d += g5(f.component_x(c, p)) + g5(f.component_y(c, p)) + g5(f.component_z(c, p));
      }
    }
    d += "\n";
  }
  // Connections name their nodes and component by index, so two networks that differ only in order
  // give different dumps.
  for (int c = 1; c <= f.connection_count; ++c) {
    d += "connection " + std::to_string(f.connection_plus_node[c]) +
         g5(f.connection_plus_height[c]) + " " + std::to_string(f.connection_minus_node[c]) +
         g5(f.connection_minus_height[c]) + " via " + std::to_string(f.connection_component[c]) +
         " extra " + std::to_string(f.connection_extra_node1[c]) + " " +
         std::to_string(f.connection_extra_node2[c]) + "\n";
  }
  return d;
}

}  // namespace halv::test
