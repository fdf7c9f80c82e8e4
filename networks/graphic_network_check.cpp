// The graphic network check: icons that carry a flow type code become flow
// nodes or components, their attributes node and component data, and each
// pair of connections through a component icon one flow connection.
#include <cstdlib>
#include <string>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"
#include "networks/flow_components.h"
#include "networks/graphic_network.h"
#include "networks/network_files.h"

namespace halv {

namespace {

// Data items of the component types whose data the check reads.
struct TypeItems {
  // The type code, matched against the code an icon holds in its first attribute.
  int code;
  int items;
};
const TypeItems kTypeItems[] = {{10, 3},   {15, 3},   {17, 3},  {20, 3},   {25, 3},
                                {30, 2},   {35, 2},   {40, 3},  {50, 3},   {110, 2},
                                {120, 3},  {130, 5},  {210, 6}, {220, 13}, {230, 13},
                                {240, 17}, {250, 17}, {310, 7}, {410, 7},  {420, 6}};

// Scans the table for the code; one that is not listed gives 0, so make_component then stores no
// data items for it. Code 130 gives 5, for example.
int items_of(int code) {
  for (const TypeItems& t : kTypeItems) {
    if (t.code == code) return t.items;
  }
  return 0;
}

// One object serves one check: run calls the steps in a fixed order, and a step that returns false
// has already written its message and set status 1. Nothing is rolled back, so nodes and
// components made before a failure stay in FlowNetwork.
class Check {
 public:
  explicit Check(int& status) : status_(status) {}

  void run() {
    FlowNetworkType& f = FlowNetwork;
    const FlowSolverPreferencesType& p = FlowSolverPreferences;
    // In this case the flow network is emptied and built again from the icons; otherwise the icons
    // add to the nodes, components and connections already stored.
    if (p.network_domain == 2 && p.network_domain_names[2].starts_with("Flow")) {
      f.node_count = 0;
      f.component_count = 0;
      f.connection_count = 0;
      reset_flow_slots();
    }
    MFCMPTYPES();
    // Must be taken before the icons are read, because temperatures starts from here and leaves
    // earlier nodes alone. With 4 nodes stored it is 5.
    first_new_node_ = f.node_count + 1;
    if (!wind_reduction()) return;
    for (int i = 1; i <= GraphicNetwork.icon_count; ++i) {
      if (!icon(i)) return;
    }
    // Runs after the last icon, since a node's text may name a node that a later icon makes.
    if (!temperatures()) return;
    if (!heights_and_warnings()) return;
    // Needs the heights and the cleared pair flags that heights_and_warnings leaves for each
    // connection.
    pair_connections();
  }

 private:
  // A conversion that failed: the check ends with status 1.
  bool failed(std::string_view message, int number) {
    edisp(TerminalChannels.output, std::string(message) + fmt_I(number, 3));
    status_ = 1;
    return false;
  }
  bool value_failed(int number) {
    return failed(" Failed: conversion of temperature/node value @ icon ", number);
  }
  // Returns false so that a step can report and leave in one statement; pair_connections returns
  // nothing and ignores the value.
  bool full(std::string_view what, int limit) {
    network_store_full(FlowNetworkFile.file, what, limit);
    status_ = 1;
    return false;
  }

  static const GraphicAttribute& attribute(const GraphicIcon& icon, int k) {
    return icon.attributes[k];
  }

  bool wind_reduction() {
    const GraphicNetworkType& g = GraphicNetwork;
    // Without global attributes the stored wind reduction stays as it is. With at least one it
    // first falls back to 1.0, and then the last attribute of group flow and type real wins.
    if (g.global_attribute_count < 1) return true;
    float& wind = FlowSolverPreferences.wind_reduction;
    wind = 1.0f;
    for (int k = 1; k <= g.global_attribute_count; ++k) {
      const GraphicAttribute& a = g.global_attributes[k];
      if (!a.group_tag.starts_with("flow") || !a.data_type.starts_with("real")) continue;
      int failure = 0;
      const float v = RDREAL(a.value, failure);
      if (failure != 0) return value_failed(k);
      wind = v;
    }
    return true;
  }

  bool icon(int i) {
    GraphicNetworkType& g = GraphicNetwork;
    GraphicIcon& icon = g.icons[i];
    bool node = false;
    bool component = false;
    // The first attribute alone decides the icon's role; a flow attribute further down the list
    // does not make it a node or component.
    if (icon.attribute_count >= 1 && attribute(icon, 1).group_tag.starts_with("flow") &&
        attribute(icon, 1).data_type.starts_with("intg")) {
      int failure = 0;
      const int code = RDINT(attribute(icon, 1).value, failure);
      if (failure != 0) return value_failed(i);
      // Codes 0 to 9 make a node and codes from 10 up a component. A negative code makes neither
      // and is no error.
      if (code >= 0 && code <= 9) {
        if (!make_node(i, code)) return false;
        node = true;
      } else if (code >= 10) {
        if (!make_component(i, code)) return false;
        component = true;
      }
    }
    return location(i, node, component);
  }

  bool make_node(int i, int type) {
    FlowNetworkType& f = FlowNetwork;
    GraphicNetworkType& g = GraphicNetwork;
    const GraphicIcon& icon = g.icons[i];
    // Both limits are tested before the count grows, so the entry index n stays within each of
    // them.
    if (f.node_count >= kMaxFlowNodes) return full("flow nodes", kMaxFlowNodes);
    if (f.node_count >= kGraphicFlowLinks)
      return full("flow nodes made from icons", kGraphicFlowLinks);
    const int n = ++f.node_count;
    f.node_name[n] = icon.name;
    f.node_type[n] = type;
    // The sign tells the kind of icon: a node is stored as n and a component as -m, so
    // pair_connections takes the absolute value to get a component index back.
    g.icon_flow_index[i] = n;
    g.icon_node_flag[i] = 1;
    g.node_icon[n] = i;
    f.node_x[n] = icon.x;
    f.node_y[n] = icon.y;
    f.node_z[n] = icon.z;
    // The five attribute words are joined here only to be shown if a conversion below fails.
    std::string summary = "atributes=";
    for (int k = 1; k <= 5; ++k) summary += pad(attribute(icon, k).value, kGraphicWordWidth);
    // Which attributes hold the fluid, the temperature text and the two
    // data items, by node type (0: not given).
    struct NodeAttributes {
      int fluid, temperature, data1, data2;
    };
    // Attribute 1 holds the type code, so the positions start at 2. A type 1 node takes its fluid
    // from attribute 2, its temperature text from 3 and its data items from 4 and 5.
    static const NodeAttributes kByType[] = {
        {2, 3, 0, 4}, {2, 3, 4, 5}, {2, 4, 3, 4}, {2, 0, 3, 4}};
    texts_[n].clear();
    // Types 4 to 9 are accepted as nodes but have no row in the table, so they end here with name,
    // type and position, an empty text, and no fluid or data read.
    if (type > 3) return true;
    const NodeAttributes& at = kByType[type];
    const auto attribute_failed = [&]() {
      return failed(" Failed: icon atribute " + std::string(trim_right(summary)) + " @ icon ", i);
    };
    // Type 3 has no temperature attribute, so this fixed text goes to temperatures instead and
    // gives 0.0, unless a node bears that very name.
    if (type == 3) texts_[n] = "0.000";
    int failure = 0;
    f.node_fluid[n] = RDINT(attribute(icon, at.fluid).value, failure);
    if (failure != 0) return attribute_failed();
    if (at.temperature != 0) texts_[n] = attribute(icon, at.temperature).value;
    if (at.data1 != 0) {
      f.node_data1[n] = RDREAL(attribute(icon, at.data1).value, failure);
      if (failure != 0) return attribute_failed();
    }
    f.node_data2[n] = RDREAL(attribute(icon, at.data2).value, failure);
    if (failure != 0) return attribute_failed();
    return true;
  }

  bool make_component(int i, int code) {
    FlowNetworkType& f = FlowNetwork;
    GraphicNetworkType& g = GraphicNetwork;
    const GraphicIcon& icon = g.icons[i];
    if (f.component_count >= kMaxFlowComponents) {
      return full("flow components", kMaxFlowComponents);
    }
    if (f.component_count >= kGraphicFlowLinks) {
      return full("flow components made from icons", kGraphicFlowLinks);
    }
    const int m = ++f.component_count;
    f.component_name[m] = icon.name;
    f.component_type[m] = code;
    f.component_text[m] = FlowComponentCatalogue.text[flow_catalogue_row(code)];
    g.icon_flow_index[i] = -m;
    g.icon_node_flag[i] = 0;
    g.component_icon[m] = i;
    // A component icon is a single point, so both ends of the component get the same position.
    for (int p = 1; p <= 2; ++p) {
      f.component_x(m, p) = icon.x;
      f.component_y(m, p) = icon.y;
      f.component_z(m, p) = icon.z;
    }
    const int items = items_of(code);
    f.component_item_count[m] = items;
    for (int k = 1; k <= items; ++k) {
      int failure = 0;
      // Item k sits in attribute k + 1, after the type code: code 130 with its 5 items reads
      // attributes 2 to 6.
      f.component_data(m, k) = RDREAL(attribute(icon, k + 1).value, failure);
      if (failure != 0) return value_failed(i);
    }
    return true;
  }

  // A "location" attribute of type real gives the height of the icon's own
  // flow node, or of the icon of a flow component; other icons keep theirs.
  bool location(int i, bool node, bool component) {
    if (!node && !component) return true;
    GraphicNetworkType& g = GraphicNetwork;
    GraphicIcon& icon = g.icons[i];
    for (int k = 1; k <= icon.attribute_count; ++k) {
      const GraphicAttribute& a = attribute(icon, k);
      if (!a.group_tag.starts_with("location")) continue;
      // The first location attribute settles the matter: if it is not real, later ones are not
      // looked at and the height stays.
      if (!a.data_type.starts_with("real")) return true;
      int failure = 0;
      const float height = RDREAL(a.value, failure);
      if (failure != 0) return value_failed(i);
      bool close = false;
      // The flow node takes the height in any case; the tolerance of 0.01 only decides whether the
      // icon is moved as well.
      CLOSETO(height, icon.z, 0.01f, close);
      if (node) {
        FlowNetworkType& f = FlowNetwork;
        const int n = g.icon_flow_index[i];
        f.node_z[n] = height;
        if (!close) {
          // x and y come back unchanged, because make_node copied them from this same icon; z is
          // what moves.
          icon.x = f.node_x[n];
          icon.y = f.node_y[n];
          icon.z = f.node_z[n];
        }
      } else if (!close) {
        icon.z = height;
      }
      return true;
    }
    return true;
  }

  // Each node made from an icon takes its temperature text as the name of
  // its reference node (the last of that name) or as its temperature.
  bool temperatures() {
    FlowNetworkType& f = FlowNetwork;
    for (int n = first_new_node_; n <= f.node_count; ++n) {
      f.node_reference[n] = 0;
      const std::string& text = texts_[n];
      // Searches the nodes stored earlier too, and does not stop at a match, which is what lets
      // the last of several equal names win. Padding both sides keeps trailing blanks from
      // mattering.
      for (int m = 1; m <= f.node_count; ++m) {
        if (pad(text, kNameWidth) == pad(f.node_name[m], kNameWidth)) f.node_reference[n] = m;
      }
      // The name match comes before the conversion, so a text such as 18.5 is read as a
      // temperature only if no node is called that.
      if (f.node_reference[n] != 0) continue;
      if (text.empty()) {
        f.node_temperature[n] = 0.0f;
        continue;
      }
      int failure = 0;
      f.node_temperature[n] = RDREAL(text, failure);
      // The message gives an icon number, so the node index is turned back into its icon.
      if (failure != 0) return value_failed(GraphicNetwork.node_icon[n]);
    }
    return true;
  }

  // This and the two lookups below accept an index outside the icon table and answer with an empty
  // name or 0, so their callers need no range test.
  std::string icon_name(int i) const {
    return i >= 1 && i <= kMaxIcons ? GraphicNetwork.icons[i].name : std::string();
  }
  int node_flag(int i) const {
    return i >= 1 && i <= kMaxIcons ? GraphicNetwork.icon_node_flag[i] : 0;
  }
  int flow_index(int i) const {
    return i >= 1 && i <= kMaxIcons ? GraphicNetwork.icon_flow_index[i] : 0;
  }

  // The first pass: each connection's height from its location attribute,
  // and the warnings about icons joined directly.
  bool heights_and_warnings() {
    const GraphicNetworkType& g = GraphicNetwork;
    for (int c = 1; c <= g.connection_count; ++c) {
      const GraphicConnection& cn = g.connections[c];
      paired_[c] = false;
      height_[c] = 0.0f;
      for (int k = 1; k <= cn.attribute_count; ++k) {
        const GraphicAttribute& a = cn.attributes[k];
        if (!a.group_tag.starts_with("location")) continue;
        if (a.data_type.starts_with("real")) {
          int failure = 0;
          height_[c] = RDREAL(a.value, failure);
          if (failure != 0) return value_failed(c);
        }
        // Only the first location attribute counts; one that is not real leaves the height at 0.
        break;
      }
      const std::string names = "Icons " + pad(icon_name(cn.start_icon), kNameWidth) + " & " +
                                pad(icon_name(cn.end_icon), kNameWidth);
      const int start = node_flag(cn.start_icon);
      const int end = node_flag(cn.end_icon);
      // These are warnings only: the connection is neither dropped nor marked, and the check goes
      // on.
      if (start == 0 && end == 0) {
        USRMSG(names + " are both flow components and cannot be directly connected.",
               "and cannot be directly connected.", "W");
      } else if (start == 1 && end == 1) {
        USRMSG(names + " are both flow nodes.", "and cannot be directly connected.", "W");
      }
    }
    return true;
  }

  // The second pass: a connection from a node icon pairs with every other
  // connection at its end icon not paired yet, each pair one flow
  // connection.
  void pair_connections() {
    const GraphicNetworkType& g = GraphicNetwork;
    FlowNetworkType& f = FlowNetwork;
    for (int c = 1; c <= g.connection_count; ++c) {
      const GraphicConnection& cc = g.connections[c];
      // A connection that starts at a component is skipped as c but can still be picked up as d.
      // That is why d runs from 1: with F to B first and A to F second, c is 2 and d is 1.
      if (paired_[c] || node_flag(cc.start_icon) != 1) continue;
      const int e = cc.end_icon;
      const bool e_node = node_flag(e) == 1;
      for (int d = 1; d <= g.connection_count; ++d) {
        if (d == c || paired_[d]) continue;
        const GraphicConnection& dc = g.connections[d];
        int other = 0;  // the icon at d's far end
        if (dc.start_icon == e) {
          other = dc.end_icon;
        } else if (dc.end_icon == e) {
          other = dc.start_icon;
        } else {
          continue;
        }
        // Marking d keeps it from starting pairs of its own, while c goes on to pair with further
        // connections at the same icon. With connections from A, B and C into one component, the
        // first gives A-B and A-C, and there is no B-C.
        paired_[d] = true;
        if (f.connection_count >= kMaxFlowConnections) {
          full("flow connections", kMaxFlowConnections);
          return;
        }
        const int k = ++f.connection_count;
        f.connection_plus_node[k] = e_node ? flow_index(e) : flow_index(cc.start_icon);
        f.connection_plus_height[k] = height_[c];
        f.connection_minus_height[k] = height_[d];
        f.connection_extra_node1[k] = 0;
        f.connection_extra_node2[k] = 0;
        if (!e_node) {
          // For node A to component F and F to node B, the plus node is A, the minus node B and
          // the component F; an index stored as -4 for F becomes component 4.
          f.connection_minus_node[k] = flow_index(other);
          f.connection_component[k] = std::abs(flow_index(e));
        } else {
          f.connection_minus_node[k] = flow_index(e);
          f.connection_component[k] = std::abs(flow_index(other));
        }
      }
    }
  }

  int& status_;
  int first_new_node_ = 1;
  // Temperature texts by node index, written by make_node and used by temperatures once all the
  // nodes exist.
  Array1<std::string, kMaxFlowNodes> texts_;
  Array1<bool, kMaxGraphicConnections> paired_;
  Array1<float, kMaxGraphicConnections> height_;
};

}  // namespace

// Sets status to 1 on failure and leaves it untouched on success, so the caller must give it a
// value beforehand.
void GNFCHECK(int& status) {
  Check check(status);
  check.run();
}

}  // namespace halv
