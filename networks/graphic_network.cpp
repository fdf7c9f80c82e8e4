/*
 * Holds the drawn network's store and gives it its starting state in two ways. The reset replaces
 * the whole store with a fresh value, while GNFINIT sets the view, grid and domain defaults and
 * then clears icons, connections and global attributes field by field, leaving some icon and
 * connection fields as they were.
 */
#include "networks/graphic_network.h"

#include "common/store_reset.h"
#include "model/install_default_stores.h"
#include "model/network_stores.h"

namespace halv {

GraphicNetworkType GraphicNetwork;

namespace {

const StoreReset reset_graphic_network{[] { GraphicNetwork = {}; }};

constexpr const char* kDomainNames[kNetworkDomains] = {"HVAC",    "Flow",        "Electrical",
                                                       "Control", "Hygroscopic", "PrimitivePt"};

}  // namespace

void GNFINIT() {
  GraphicNetworkType& g = GraphicNetwork;
  FlowSolverPreferencesType& p = FlowSolverPreferences;
  g.icon_database = DefaultModelFiles.icons;
  g.view_type = 1;
  g.view_angles.fill(30.0f);
  g.grid_on = 1;
  g.snap_on = 1;
  g.grid_x = 0.5f;
  g.grid_y = 0.5f;
  g.grid_z = 1.0f;
  g.view_factor = 1.0f;
  g.view_centre_x = 5.0f;
  g.view_centre_y = 5.0f;
  g.view_centre_z = 3.0f;
  const float view_values[kViewValues] = {0.0f, 10.0f, 0.0f, 10.0f, 3.0f, 8.0f};
  for (int i = 1; i <= kViewValues; ++i) g.view_values[i] = view_values[i - 1];
  // A domain already chosen is kept, together with the name in slot 1; the other names are
  // rewritten on each call.
  if (p.network_domain == 0) {
    p.network_domain = 1;
    p.network_domain_names[1] = kDomainNames[0];
  }
  for (int d = 2; d <= kNetworkDomains; ++d) p.network_domain_names[d] = kDomainNames[d - 1];
  p.network_doc = "None";
  g.view_angle = 90.0f;

  // Dots, arcs and labels, and the attributes' descriptive fields, are
  // left as they are; reading an icon starts its counts afresh.
  g.icon_count = 0;
  // Runs over all slots, not just those in use: icon_count is already 0, and old pictures would
  // otherwise remain in the slots.
  for (GraphicIcon& icon : g.icons) {
    icon.attribute_count = 0;
    icon.name.clear();
    icon.database_name.clear();
    icon.label_text.fill(std::string());
    for (GraphicAttribute& a : icon.attributes) {
      a.value.clear();
      a.minimum.clear();
      a.maximum.clear();
    }
    icon.selected = 0;
    icon.x = icon.y = icon.z = 0.0f;
    icon.edge_count = 0;
    icon.edge_start.fill(0);
    icon.edge_end.fill(0);
    icon.edge_colour.fill(0);
    icon.edge_colour_type.fill(0);
    icon.edge_style.fill(0);
    icon.vertex_count = 0;
    icon.vertex_x.fill(0.0f);
    icon.vertex_y.fill(0.0f);
    icon.vertex_z.fill(0.0f);
    icon.attachment_count = 0;
    icon.attachment_x.fill(0.0f);
    icon.attachment_y.fill(0.0f);
    icon.attachment_type.fill(0);
  }
  g.connection_count = 0;
  // The attachment numbers at both ends are not touched here. Attributes are replaced whole,
  // unlike those of the icons, which lose only value, minimum and maximum.
  for (GraphicConnection& c : g.connections) {
    c.start_icon = 0;
    c.end_icon = 0;
    c.attachment_type = 0;
    c.way_x.fill(0.0f);
    c.way_y.fill(0.0f);
    c.way_z.fill(0.0f);
    c.way_point_count = 0;
    c.attribute_count = 0;
    c.attributes.fill(GraphicAttribute{});
  }
  g.global_attribute_count = 0;
  g.global_attributes.fill(GraphicAttribute{});
}

}  // namespace halv
