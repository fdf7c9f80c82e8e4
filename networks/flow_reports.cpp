// The flow network reports: the description of the whole network and the
// flow node and component attached to one surface.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"
#include "networks/flow_network.h"
#include "networks/network_files.h"

namespace halv {

namespace {

// Wording that one node type adds to its row of the node table: the type text and the two labels
// printed ahead of the data values. Each label is four characters wide, blanks included, so that
// the numbers after it stay in column.
struct NodeTypeWords {
  const char* text;
  const char* first_label;
  const char* second_label;
};

// Indexed directly by the node type 0..3, so the order of the rows carries the meaning: type 3
// gives "boundary & wind ind" with the labels "coef" and "azim". A row added here also needs the
// upper bound in node_type_words raised.
const NodeTypeWords kNodeTypes[] = {
    {"internal & unknown", "(-) ", "vol "},
    {"internal & known", "(Pa)", "vol "},
    {"boundary & known", "(Pa)", "(-) "},
    {"boundary & wind ind", "coef", "azim"},
};
// A node type outside the table.
const NodeTypeWords kOtherNodeType{"unknown type", "    ", "    "};

// Checks the type before it indexes the table; a type outside 0..3 gets the "unknown type" row
// with blank labels, so the node is still listed.
const NodeTypeWords& node_type_words(int type) {
  return type >= 0 && type <= 3 ? kNodeTypes[type] : kOtherNodeType;
}

const char* fluid_word(int fluid) {
  switch (fluid) {
    case 1:
      return "air";
    case 2:
      return "water";
    default:
      return "other";
  }
}

// The bound is the size of the store, not node_count, so this only keeps the index inside the
// array. A caller that must know whether the node is in use has to check node_count itself, as
// zone_links does.
std::string node_name(int n) {
  return n >= 1 && n <= kMaxFlowNodes ? FlowNetwork.node_name[n] : std::string();
}

// Unlike node_name, this is bounded by the number of components in use; any other number gives an
// empty text, which the callers pad or print as blank.
std::string component_name(int c) {
  return c >= 1 && c <= FlowNetwork.component_count ? FlowNetwork.component_name[c] : std::string();
}

// Type 3 is the form whose nodes and components carry a zone and surface name. It decides whether
// positions and associations are shown, and MFASSOC finds nothing without it.
bool tagged() { return FlowNetworkFile.type == 3; }

// Writes one report to one unit. The unit and the layout flag are held as members so that the
// table methods agree on them.
class Description {
 public:
  // The trace flag is read once here, so headings and rows keep one layout through the whole
  // report.
  explicit Description(int unit) : unit_(unit), marked_(ReportTraceFlag.flag != 0) {}

  // Mode 'S' or 's' stops after the line of counts; any other letter goes on to the tables. A
  // table whose count is zero is left out with its heading, and the zone mapping appears only when
  // there are connections.
  void write(char mode) {
    put(" ");
    if (marked_) {
      put("## Flow network description");
      put("The model includes a mass flow network.");
      // 'F' adds just this sentence, and only in the marked layout; other letters than 'S' show
      // the same tables without it.
      if (mode == 'F' || mode == 'f') edisppad(unit_, "The details are shown below.");
    } else {
      put(" Flow network description.");
    }
    put(" ");
    const FlowNetworkType& f = FlowNetwork;
    put(" " + fmt_I(f.node_count, 3) + " nodes, " + fmt_I(f.component_count, 3) + " components, " +
        fmt_I(f.connection_count, 3) +
        " connections;     wind reduction = " + fmt_F(FlowSolverPreferences.wind_reduction, 6, 3));
    if (mode == 'S' || mode == 's') return;
    if (f.node_count > 0) nodes();
    if (f.component_count > 0) components();
    if (f.connection_count > 0) {
      connections();
      zone_links();
    }
  }

 private:
  void put(std::string_view line) { edisp(unit_, line); }

  void nodes() {
    const FlowNetworkType& f = FlowNetwork;
    if (marked_) {
      put(" ");
      put(": Network summary");
      put(" ");
      put("   # Node        Fluid   Node Type            X       Y       "
          "Z       Temperature Data_1  Data_2");
      put(" --- ----------- -----  -------------------   ------  ------  "
          "------  ----------- ------  ------ ---- -------");
    } else {
      put("   # Node       Fluid   Node Type              X Y Z Position      Temperature    "
          "Data_1        Data_2");
    }
    for (int n = 1; n <= f.node_count; ++n) {
      const NodeTypeWords& words = node_type_words(f.node_type[n]);
      const int reference = f.node_reference[n];
      // A nonzero reference means the node takes its temperature from another node, so that node's
      // name is printed in place of a number.
      const std::string temperature = reference != 0 ? pad(node_name(reference), kNameWidth)
                                                     : network_G(f.node_temperature[n], 12, 5);
      put(fmt_I(n, 4) + " " + pad(f.node_name[n], kNameWidth) + " " +
          pad(fluid_word(f.node_fluid[n]), 6) + pad(words.text, 20) + fmt_F(f.node_x[n], 8, 3) +
          fmt_F(f.node_y[n], 8, 3) + fmt_F(f.node_z[n], 8, 3) + " " + temperature + " " +
          words.first_label + fmt_F(f.node_data1[n], 9, 3) + "  " + words.second_label +
          fmt_F(f.node_data2[n], 8, 3));
    }
  }

  float item(int c, int k) const { return FlowNetwork.component_data(c, k); }
  // Item 1 of the data is the fluid number, held as a real like the other items: fluid 1 is
  // printed as " Fluid  1.0".
  std::string fluid(int c) const { return " Fluid " + fmt_F(item(c, 1), 4, 1); }
  std::string g(int c, int k) const { return network_G(item(c, k), 12, 5); }
  std::string f(int c, int k, int w, int d) const { return fmt_F(item(c, k), w, d); }

  // The data items in columns: up to 9 on one line, more on two.
  void item_lines(int c) {
    // The count is capped at the store's width, so a larger stored count cannot lead the loops
    // past the component's row.
    const int count = std::min(FlowNetwork.component_item_count[c], kMaxFlowComponentItems);
    std::string line = f(c, 1, 5, 1);
    if (count <= 9) {
      for (int k = 2; k <= count; ++k) line += f(c, k, 9, 3);
      put(line);
      return;
    }
    // With more than 9 items the fields narrow from 9 to 8 characters and lose a decimal. With 12
    // items, 1 to 9 go on this line and 10 to 12 on the next.
    for (int k = 2; k <= 9; ++k) line += f(c, k, 8, 2);
    put(line);
    // Five blanks take the place of item 1's field, so item 10 stands under item 2.
    line = "     ";
    for (int k = 10; k <= count; ++k) line += f(c, k, 8, 2);
    put(line);
  }

  // The item holds a component number as a real. It is rounded rather than cut off, so 2.9999
  // names component 3 and not 2; a number with no component gives an empty name.
  std::string named(int c, int k) const {
    return std::string(trim(component_name(static_cast<int>(std::lround(item(c, k))))));
  }

  // Cases that return have printed their values inside the sentence. Cases that break have printed
  // only a heading, and item_lines then lists the values under it, in the order the heading names
  // them.
  void data(int c) {
    const char* conduit = "   Fluid, hydr diam, x-sect, conduit ln, roughness, loss fac.";
    switch (FlowNetwork.component_type[c]) {
      case 10:
      case 15:
      case 17:
        put(fluid(c) + " coef a " + g(c, 2) + " exponent b " + g(c, 3));
        return;
      case 11:
        put(fluid(c) + " Rated flow " + g(c, 2) + " Nb devices " + g(c, 3));
        return;
      case 12:
        put(fluid(c) + " coef a " + g(c, 2) + " exponent b " + g(c, 3) + " max val " + g(c, 4) +
            " switch val" + f(c, 5, 4, 1));
        return;
      case 20:
        put(fluid(c) + " coef a (Pa.s/m^3)" + g(c, 2) + " exponent b (Pa.(s/m^3)^2)" + g(c, 3));
        return;
      case 25:
        put(fluid(c) + " coef a (Pa.s/kg)" + g(c, 2) + " exponent b (Pa.(s/kg)^2)" + g(c, 3));
        return;
      case 30:
        put(fluid(c) + " flow rate (m^3/s) " + g(c, 2));
        return;
      case 35:
        put(fluid(c) + " flow rate (kg/s) " + g(c, 2));
        return;
      case 40:
        put(fluid(c) + " opening area (m^2)" + f(c, 2, 7, 3) + " discharge factor (-)" +
            f(c, 3, 6, 3));
        return;
      case 50:
        put(fluid(c) + " path length(m)" + f(c, 2, 7, 3) + " opening radius(m)" + f(c, 3, 7, 3));
        return;
      case 110:
        put(fluid(c) + " opening area(m)" + f(c, 2, 7, 3));
        return;
      case 120:
        put(fluid(c) + " crack width(m)" + f(c, 2, 8, 4) + " crack length(m)" + f(c, 3, 7, 3));
        return;
      case 130:
        put(fluid(c) + " width " + f(c, 2, 6, 3) + " height" + f(c, 3, 6, 3) + " ref ht " +
            f(c, 4, 6, 3) + " discharge factor " + f(c, 5, 5, 3));
        return;
      case 210:
        put(conduit);
        break;
      case 211:
        put("   Fluid, cowl hyd dia, loc loss, coef B coef n, include wind");
        break;
      case 220:
        put(conduit);
        put(" x-sect of junct, Ccp coef a0 - a5.");
        break;
      case 230:
        put(" Fluid, hydr diam, x-sect, conduit ln, roughness, loss fac.");
        put(" x-sect of junct, Ccp coef a0 - a5.");
        break;
      case 240:
      case 250:
        put(conduit);
        put("   x-sect of junct, Ccp coef a0 - a9.");
        break;
      case 310:
        put("   Fluid, lower & upper vol rate, flow coef a0 - a3");
        break;
      case 410:
        put("   Fluid, density, pres dif, lin/log, open & closed vol flow,");
        put("   low validity limit");
        break;
      case 420:
        put("   Fluid, x-sec, coef a0-a3");
        break;
      case 460:
        put("   Fluid, flow when S < Ssp, flow when S > Ssp.");
        break;
      // Items 2, 4 and 6 are component numbers, items 3 and 5 the control limits between them.
      // With item 3 at 25 and item 5 at 20, the component of item 2 serves above 25.00, that of
      // item 4 between the two and that of item 6 below 20.00.
      case 500:
        put("   multi configuration flow component ");
        put("  " + named(c, 2) + " above control action " + f(c, 3, 5, 2));
        put("  " + named(c, 4) + " between control action " + f(c, 3, 5, 2) + " and " +
            f(c, 5, 5, 2));
        put("  " + named(c, 6) + " below control action " + f(c, 5, 5, 2));
        return;
      // A type without wording still gets its items listed, just without a heading.
      default:
        break;
    }
    item_lines(c);
  }

  void components() {
    const FlowNetworkType& fn = FlowNetwork;
    put(" ");
    put(tagged() ? " Component    Type C+ L+ X Y Z Position Description"
                 : " Component    Type C+ L+ Description");
    for (int c = 1; c <= fn.component_count; ++c) {
      put(" ");
      std::string line = " " + pad(fn.component_name[c], kNameWidth) +
                         fmt_I(fn.component_type[c], 5) + fmt_I(fn.component_item_count[c], 3) +
                         fmt_I(fn.component_link_item_count[c], 3);
      // Only the first stored position of the component is shown; the heading above makes room for
      // it under the same condition.
      if (tagged()) {
        line += fmt_F(fn.component_x(c, 1), 6, 1) + fmt_F(fn.component_y(c, 1), 6, 1) +
                fmt_F(fn.component_z(c, 1), 6, 1);
      }
      put(line + " " + pad(fn.component_text[c], kFlowComponentTextWidth));
      if (tagged()) {
        put(" Associated with " + std::string(trim(fn.component_zone[c])) + ":" +
            std::string(trim(fn.component_surface[c])));
      }
      data(c);
    }
  }

  void connections() {
    const FlowNetworkType& fn = FlowNetwork;
    put(" ");
    if (marked_) {
      put(" ");
      put(": Connection summary");
      put(" ");
      put("   # +Node         dHght   -Node         dHght   Component       Z @+    Z @-");
      put(" --- ------------ -------  -----------  -------  ------------   ------  ------");
    } else {
      put("    # +Node         dHght   -Node         dHght   Component       Z @+    Z @-");
    }
    // Height of a node, or 0 for a number outside the store, so that a connection with such an end
    // is still listed. Added to the connection's own height difference it gives the Z columns: a
    // node at 1.500 with 0.250 shows 1.750.
    const auto height = [&](int n) { return n >= 1 && n <= kMaxFlowNodes ? fn.node_z[n] : 0.0f; };
    for (int c = 1; c <= fn.connection_count; ++c) {
      const int plus = fn.connection_plus_node[c];
      const int minus = fn.connection_minus_node[c];
      const float dplus = fn.connection_plus_height[c];
      const float dminus = fn.connection_minus_height[c];
      put(" " + fmt_I(c, 4) + " " + pad(node_name(plus), kNameWidth) + fmt_F(dplus, 7, 3) + "   " +
          pad(node_name(minus), kNameWidth) + fmt_F(dminus, 7, 3) + "   " +
          pad(component_name(fn.connection_component[c]), kNameWidth) + " " +
          fmt_F(height(plus) + dplus, 8, 3) + fmt_F(height(minus) + dminus, 8, 3));
    }
  }

  void zone_links() {
    if (marked_) {
      put(" ");
      edisppad(unit_, "thermal zone -> air flow node");
    } else {
      put("thermal zone to air flow node mapping:");
      put("thermal zone -> air flow node");
    }
    // Bounded by the table size as well as the zone count, since both name and node arrays are
    // indexed by zone.
    for (int z = 1; z <= ModelSize.zones && z <= kMaxZones; ++z) {
      const int node = FlowNetworkFile.node[z];
      const std::string line =
          pad(ZoneNames.name[z], kNameWidth) + " -> " +
          (node >= 1 && node <= FlowNetwork.node_count ? pad(node_name(node), kNameWidth)
                                                       : std::string("node not defined"));
      if (marked_) {
        edisppad(unit_, line);
      } else {
        put(line);
      }
    }
  }

  int unit_;
  bool marked_;
};

// Indexed by node type 0..3 in the same order as kNodeTypes; the leading blank parts the text from
// the coordinates before it.
const char* kAssociatedNodeTypes[] = {" internal unknown pressure", " internal known pressure",
                                      " boundary node known pres", " wind boundary node"};

std::string place(float x, float y, float z) {
  return fmt_F(x, 7, 3) + fmt_F(y, 7, 3) + fmt_F(z, 7, 3);
}

}  // namespace

void MFDESCR(int itru, char mode) {
  Description description(itru);
  description.write(mode);
}

// Matches nodes and components to the surface by zone and surface name. Each match is printed, and
// when several match, the last one is returned. The two searches are independent, so either result
// may stay 0.
void MFASSOC(int iz, int is, int& inode, int& icmp) {
  // Cleared before the checks, so that each early return reports "none" as 0.
  inode = 0;
  icmp = 0;
  // Has to come before the next test, which already uses iz as an index.
  if (iz < 1 || iz > kMaxZones || is < 1 || is > kMaxSurfaces) return;
  if (!tagged() || FlowNetworkFile.node[iz] == 0) return;
  const FlowNetworkType& f = FlowNetwork;
  const std::string& zone = ZoneNames.name[iz];
  const std::string& surface = SurfaceAttributes.name(iz, is);
  const std::string surface_text(trim_right(surface));
  const int out = TerminalChannels.output;
  for (int n = 1; n <= f.node_count; ++n) {
    if (!same_text(f.node_zone[n], zone) || !same_text(f.node_surface[n], surface)) continue;
    const int type = f.node_type[n];
    edisp(out, surface_text + " is associated with flow node " + pad(f.node_name[n], kNameWidth) +
                   " @ " + place(f.node_x[n], f.node_y[n], f.node_z[n]) +
                   (type >= 0 && type <= 3 ? kAssociatedNodeTypes[type] : ""));
    inode = n;
  }
  for (int c = 1; c <= f.component_count; ++c) {
    if (!same_text(f.component_zone[c], zone) || !same_text(f.component_surface[c], surface)) {
      continue;
    }
    edisp(out, surface_text + " is associated with flow cmp " +
                   pad(f.component_name[c], kNameWidth) + " @ " +
                   place(f.component_x(c, 1), f.component_y(c, 1), f.component_z(c, 1)) + " " +
                   std::string(trim_right(cut(f.component_text[c], 28))));
    icmp = c;
  }
}

}  // namespace halv
