// The graphic network: its defaults, its file reader and writer, and its
// conversion into the flow network.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/units.h"
#include "model/model_description.h"
#include "field_edges.h"
#include "flow_dump.h"
#include "halv_test.h"
#include "model/install_default_stores.h"
#include "model/network_stores.h"
#include "networks/graphic_network.h"

namespace halv {
namespace {

constexpr int kUnit = 22;

// The bars keep the places apart, so an empty field still shows: a text attribute without limits
// gives "20.0|||user". The order is that of the fields in GraphicAttribute, as its brace
// initialisers below use them.
std::string attribute_text(const GraphicAttribute& a) {
  return "[" + a.group_tag + "|" + a.data_type + "|" + a.external + "|" + a.external_tag + "|" +
         a.value + "|" + a.minimum + "|" + a.maximum + "|" + a.static_word + "|" + a.menu + "]";
}

// Everything the graphic network file carries.
std::string dump_graphic_network() {
  // Two dumps are compared to tell whether two stores agree. The loops run to the stored counts,
  // so entries left over beyond a count do not show. The file version is not part of the text and
  // has to be checked apart.
  const GraphicNetworkType& g = GraphicNetwork;
  const FlowSolverPreferencesType& p = FlowSolverPreferences;
  std::string d =
      "header " + g.icon_database + " view " + std::to_string(g.view_type) +
      test::g5(g.view_centre_x) + test::g5(g.view_centre_y) + test::g5(g.view_centre_z) + " grid " +
      std::to_string(g.grid_on) + test::g5(g.grid_x) + test::g5(g.grid_y) + test::g5(g.grid_z) +
      " snap " + std::to_string(g.snap_on) + " doc " + p.network_doc + " domain " +
      std::to_string(p.network_domain) + " " + p.network_domain_names[p.network_domain] + "\n";
  for (int k = 1; k <= g.global_attribute_count; ++k) {
    d += "global " + attribute_text(g.global_attributes[k]) + "\n";
  }
  for (int i = 1; i <= g.icon_count; ++i) {
    const GraphicIcon& c = g.icons[i];
    d += "icon " + std::to_string(i) + " " + c.name + " " + c.database_name + " " +
         std::to_string(c.selected) + " " + c.select_menu + test::g5(c.x) + test::g5(c.y) +
         test::g5(c.z) + "\n";
    // Each attribute of an icon takes a line of its own, with a blank before and a newline after.
    // WrittenAndReadBack cuts one such line out of the dump and relies on this layout.
    for (int k = 1; k <= c.attribute_count; ++k) d += " " + attribute_text(c.attributes[k]) + "\n";
    for (int k = 1; k <= c.vertex_count; ++k) {
      d += " vertex" + test::g5(c.vertex_x[k]) + test::g5(c.vertex_y[k]) + test::g5(c.vertex_z[k]);
    }
    for (int k = 1; k <= c.edge_count; ++k) {
      d += " edge " + std::to_string(c.edge_start[k]) + " " + std::to_string(c.edge_end[k]) + " " +
           std::to_string(c.edge_colour[k]) + " " + std::to_string(c.edge_colour_type[k]) + " " +
           std::to_string(c.edge_style[k]);
    }
    for (int k = 1; k <= c.dot_count; ++k) {
      d += " dot " + std::to_string(c.dot_vertex[k]) + " " + std::to_string(c.dot_colour[k]) + " " +
           std::to_string(c.dot_colour_type[k]) + " " + std::to_string(c.dot_size[k]);
    }
    for (int k = 1; k <= c.arc_count; ++k) {
      d += " arc " + std::to_string(c.arc_centre[k]) + " " + std::to_string(c.arc_radius[k]) + " " +
           std::to_string(c.arc_angle1[k]) + " " + std::to_string(c.arc_angle2[k]) + " " +
           std::to_string(c.arc_colour[k]) + " " + std::to_string(c.arc_colour_type[k]) + " " +
           std::to_string(c.arc_fill[k]);
    }
    for (int k = 1; k <= c.label_count; ++k) {
      d += " label " + std::to_string(c.label_vertex[k]) + " " + std::to_string(c.label_colour[k]) +
           " " + std::to_string(c.label_colour_type[k]) + " " + c.label_text[k];
    }
    for (int k = 1; k <= c.attachment_count; ++k) {
      d += " attach" + test::g5(c.attachment_x[k]) + test::g5(c.attachment_y[k]) + " " +
           std::to_string(c.attachment_type[k]);
    }
    d += "\n";
  }
  for (int k = 1; k <= g.connection_count; ++k) {
    const GraphicConnection& c = g.connections[k];
    d += "connection " + std::to_string(c.start_icon) + " " + std::to_string(c.end_icon) + " " +
         std::to_string(c.start_attachment) + " " + std::to_string(c.end_attachment) + " " +
         std::to_string(c.attachment_type);
    for (int a = 1; a <= c.attribute_count; ++a) d += " " + attribute_text(c.attributes[a]);
    for (int w = 1; w <= c.way_point_count; ++w) {
      d += " way" + test::g5(c.way_x[w]) + test::g5(c.way_y[w]) + test::g5(c.way_z[w]);
    }
    d += "\n";
  }
  return d;
}

class GraphicNetworks : public test::HalvTest {
 protected:
  // GNFREAD finds its path in FlowNetworkFile.file, the same field the flow network reader uses.
  // The call therefore changes the name that a later GNFWRITE writes to.
  int read(const std::string& path, char mode = 'S') {
    FlowNetworkFile.file = path;
    int status = 0;
    GNFREAD(kUnit, mode, status);
    return status;
  }
  int read_text(const std::string& text) {
    test::write_file(tmp.file("net.gnf"), text);
    return read("net.gnf");
  }
};

// A header and the start of the icon section, for files that differ in
// what follows.
const std::string kHead = "*Graphical_network 1.2\n*Domain,Flow,2\n*End_header\n*Nb_icons,1\n";

TEST_F(GraphicNetworks, Defaults) {
  // With a domain already chosen, GNFINIT keeps it along with the name of domain 1, but puts the
  // name of domain 3 back to its default.
  FlowSolverPreferences.network_domain = 2;
  FlowSolverPreferences.network_domain_names[1] = "Mine";
  FlowSolverPreferences.network_domain_names[3] = "Changed";
  GraphicNetwork.icon_count = 4;
  GraphicNetwork.connection_count = 3;
  GraphicNetwork.global_attribute_count = 2;
  // Set on an icon beyond the count that GNFINIT leaves, to show which parts of an icon slot it
  // clears: the label text goes, the dot count stays.
  GraphicNetwork.icons[2].dot_count = 3;
  GraphicNetwork.icons[2].label_text[1] = "abc";
  GNFINIT();
  const GraphicNetworkType& g = GraphicNetwork;
  const FlowSolverPreferencesType& p = FlowSolverPreferences;
  EXPECT_EQ(g.icon_database, DefaultModelFiles.icons);
  EXPECT_EQ(g.view_type, 1);
  EXPECT_FLOAT_EQ(g.view_centre_z, 3.0f);
  EXPECT_FLOAT_EQ(g.grid_z, 1.0f);
  EXPECT_EQ(g.grid_on, 1);
  EXPECT_EQ(g.snap_on, 1);
  EXPECT_EQ(g.icon_count + g.connection_count + g.global_attribute_count, 0);
  EXPECT_EQ(g.icons[2].dot_count, 3);  // dots, arcs and label counts stay
  EXPECT_EQ(g.icons[2].label_text[1], "");
  EXPECT_EQ(p.network_domain, 2);
  EXPECT_EQ(p.network_domain_names[1], "Mine");
  EXPECT_EQ(p.network_domain_names[3], "Electrical");
  EXPECT_EQ(p.network_doc, "None");
  // Domain 0 stands for none chosen. Now GNFINIT picks domain 1 and also puts back its default
  // name, so "Mine" gives way to "HVAC".
  FlowSolverPreferences.network_domain = 0;
  GNFINIT();
  EXPECT_EQ(p.network_domain, 1);
  EXPECT_EQ(p.network_domain_names[1], "HVAC");
}

TEST_F(GraphicNetworks, ReadsTheFile) {
  ASSERT_EQ(read(test::fixture("networks/office.gnf")), 0) << term.output();
  const GraphicNetworkType& g = GraphicNetwork;
  const FlowSolverPreferencesType& p = FlowSolverPreferences;
  EXPECT_FLOAT_EQ(p.network_version, 1.2f);
  EXPECT_EQ(p.network_doc, "Office drawn as icons: two rooms, an opening and the wind");
  EXPECT_EQ(p.network_domain, 2);
  EXPECT_EQ(g.view_type, 2);
  EXPECT_FLOAT_EQ(g.view_centre_y, 6.0f);
  EXPECT_EQ(g.snap_on, 0);
  ASSERT_EQ(g.global_attribute_count, 1);
  EXPECT_EQ(g.global_attributes[1].menu, "wind pressure reduction factor");
  ASSERT_EQ(g.icon_count, 4);
  const GraphicIcon& office = g.icons[1];
  EXPECT_EQ(office.database_name, "flow_node_int");
  EXPECT_EQ(office.select_menu, "internal air node");
  ASSERT_EQ(office.attribute_count, 5);
  // A text attribute of an icon has no limits in the file, "flow,text,-,-,20.0,user,temperature",
  // where a number has two more fields. The reader has to leave minimum and maximum empty and
  // still put the last two words in their own places.
  EXPECT_EQ(attribute_text(office.attributes[3]), "[flow|text|-|-|20.0|||user|temperature]");
  EXPECT_EQ(office.edge_count, 2);
  EXPECT_EQ(office.edge_colour[2], 6);  // the colour and style of a short edge line
  EXPECT_EQ(office.edge_style[2], 1);
  EXPECT_EQ(office.arc_angle2[1], 360);
  EXPECT_EQ(office.label_text[1], "ofc");
  EXPECT_EQ(office.attachment_type[1], 1);
  EXPECT_EQ(office.attachment_type[2], 0);
  EXPECT_EQ(g.icons[2].selected, 1);
  ASSERT_EQ(g.connection_count, 3);
  EXPECT_EQ(g.connections[2].start_icon, 2);
  EXPECT_EQ(g.connections[2].attachment_type, 0);
  EXPECT_EQ(g.connections[1].way_point_count, 1);
  EXPECT_EQ(g.connections[1].attributes[1].value, "0.5");
  EXPECT_FALSE(unit_is_open(kUnit));
  // A second read gives the same store, attribute counts included.
  const std::string first = dump_graphic_network();
  // The store is not emptied first, so the reader has to start its counts anew; otherwise the
  // second read would add to the first.
  ASSERT_EQ(read(test::fixture("networks/office.gnf")), 0);
  EXPECT_EQ(dump_graphic_network(), first);
}

TEST_F(GraphicNetworks, ConvertsIntoTheFlowNetwork) {
  ASSERT_EQ(read(test::fixture("networks/office.gnf")), 0);
  term.clear_output();
  int status = 0;
  // Takes the icons and connections in GraphicNetwork and builds FlowNetwork from them. Two nodes
  // joined directly bring only a warning: the status stays 0 and that connection is left out.
  GNFCHECK(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.output(),
            " Warning: Icons office       & corridor     are both flow nodes.\n"
            "and cannot be directly connected.\n");
  // Three graphic connections give one flow connection: office to window and window to south_wind
  // become node 1 to node 2 via component 1, and office to corridor is the one warned about. The
  // 0.5 is the height attribute of the first connection. The corridor's temperature attribute
  // holds the name office, which becomes ref 1.
  EXPECT_EQ(test::dump_flow_network(false),
            "counts 3 1 1 wind 0.8 prefs 0 0 0 0 0\n"
            "node office 1 0 1.5 ref 0 20 0 60\n"
            "node south_wind 1 3 2 ref 0 0 0.6 180\n"
            "node corridor 1 0 1 ref 1 0 0 45\n"
            "component window 110 2 0 [Specific air flow opening           m = rho.f(A,dP)] "
            "1 0.05\n"
            "connection 1 0.5 2 -0.2 via 1 extra 0 0\n");
  // The location attribute moved the node and its icon.
  EXPECT_FLOAT_EQ(GraphicNetwork.icons[1].z, 1.5f);
  EXPECT_FLOAT_EQ(FlowNetwork.component_z(1, 1), 1.2f);
  // A component is kept as a negative index: icon 2, the window, is component 1. An icon that is
  // no part of the flow network has 0, as ConversionCases shows.
  EXPECT_EQ(GraphicNetwork.icon_flow_index[2], -1);
  EXPECT_EQ(GraphicNetwork.icon_node_flag[3], 1);
  // Nodes are numbered in icon order and components are passed over, so with the window as icon 2
  // the third node is icon 4.
  EXPECT_EQ(GraphicNetwork.node_icon[3], 4);
}

TEST_F(GraphicNetworks, ConversionCases) {
  const std::string icons =
      "*Icon,1,a,x,0\n*Attribute,1\nflow,intg,-,-,0,0,9,user,m\n*End_attribute\n"
      "*Icon,2,b,x,0\n*Attribute,2\nflow,intg,-,-,460,0,999,user,m\nflow,real,-,-,1,0,2,u,m\n"
      "*End_attribute\n*Icon,3,c,x,0\n*Attribute,1\nflow,INTG,-,-,0,0,9,user,m\n"
      "*End_attribute\n*Nb_connections,1\n*End_network\n";
  // A domain other than the flow domain adds to the flow network; a type
  // without a data table gets no data items; "INTG" is no flow icon.
  FlowSolverPreferences.network_domain = 1;
  ASSERT_EQ(read_text("*Graphical_network\n*Domain,Air,1\n*End_header\n" + icons), 0);
  // A header without a version gives 0 here, whereas the tagged flow network reader takes it as
  // 1.0.
  EXPECT_FLOAT_EQ(FlowSolverPreferences.network_version, 0.0f);
  // Two nodes are already stored, so the node made from icon 1 must become number 3 and may refer
  // to one of them.
  FlowNetwork.node_count = 2;
  FlowNetwork.node_name[1] = "old1";
  FlowNetwork.node_name[2] = "old2";
  FlowNetwork.node_temperature[2] = 17.0f;
  // The file gave this icon one attribute and its count stays 1, yet the conversion uses the
  // values put in the later slots: slot 3 holds "old2", which names node 2, and so node 3 gets
  // reference 2.
  GraphicNetwork.icons[1].attributes[2].value = "1";  // fluid
  GraphicNetwork.icons[1].attributes[3].value = "old2";
  GraphicNetwork.icons[1].attributes[4].value = "9";
  int status = 0;
  GNFCHECK(status);
  EXPECT_EQ(status, 0) << term.output();
  EXPECT_EQ(FlowNetwork.node_count, 3);
  EXPECT_EQ(FlowNetwork.node_name[3], "a");
  EXPECT_EQ(FlowNetwork.node_reference[3], 2);
  EXPECT_FLOAT_EQ(FlowNetwork.node_temperature[2], 17.0f);  // earlier nodes keep theirs
  EXPECT_EQ(FlowNetwork.component_count, 1);
  EXPECT_EQ(FlowNetwork.component_item_count[1], 0);
  EXPECT_EQ(GraphicNetwork.icon_flow_index[3], 0);

  // A data item that is not a number ends the check.
  FlowNetwork = {};
  // As type 240 the icon needs seventeen data items, from attributes 2 to 18, but the file gave it
  // a single value after its type.
  GraphicNetwork.icons[2].attributes[1].value = "240";
  status = 0;
  GNFCHECK(status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(said(" Failed: conversion of temperature/node value @ icon   2"));

  // Seventeen data items from attributes 2 to 18 of a four-leg junction.
  FlowNetwork = {};
  // The flow network was emptied, so "old2" no longer names a node; a plain temperature takes its
  // place.
  GraphicNetwork.icons[1].attributes[3].value = "20";
  GraphicIcon& junction = GraphicNetwork.icons[2];
  junction.attribute_count = 18;
  // Attribute k holds the value k, and data item n comes from attribute n + 1, so item 17 must be
  // 18.
  for (int k = 2; k <= 18; ++k) junction.attributes[k].value = std::to_string(k);
  status = 0;
  GNFCHECK(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(FlowNetwork.component_item_count[1], 17);
  EXPECT_FLOAT_EQ(FlowNetwork.component_data(1, 17), 18.0f);
}

TEST_F(GraphicNetworks, LocationOnlyForTheIconsOwnNode) {
  // Icon 2 is not a flow icon; its location must not move node 1.
  ASSERT_EQ(
      read_text(kHead +
                "*Icon,1,a,x,0\n*Attribute,4\nflow,intg,-,-,3,0,9,u,m\nflow,intg,-,-,1,0,2,u,m\n"
                "flow,real,-,-,0.5,0,1,u,m\nflow,real,-,-,90,0,360,u,m\n*End_attribute\n"
                "*Where,1,1,2\n*Icon,2,b,x,0\n*Attribute,2\nlabel,text,-,-,note,u,m\n"
                "location,real,-,-,7.5,0,99,u,m\n*End_attribute\n*Where,1,1,3\n"
                "*Nb_connections,1\n*End_network\n"),
      0);
  // Icon 1 becomes node 1 at Z = 2 from its *Where line. Icon 2 carries a location of 7.5 but has
  // no node, so neither node 1 nor the icon itself may move to 7.5.
  int status = 0;
  GNFCHECK(status);
  EXPECT_EQ(status, 0) << term.output();
  EXPECT_FLOAT_EQ(FlowNetwork.node_z[1], 2.0f);
  EXPECT_FLOAT_EQ(GraphicNetwork.icons[2].z, 3.0f);
  // Attribute 3 holds 0.5, but for a node of type 3 that is not a temperature: in the conversion
  // of the fixture, south_wind likewise has temperature 0 and carries its values as node data.
  EXPECT_FLOAT_EQ(FlowNetwork.node_temperature[1], 0.0f);
}

TEST_F(GraphicNetworks, FullFlowNetworkIsRefused) {
  ASSERT_EQ(
      read_text(kHead +
                "*Icon,1,a,x,0\n*Attribute,4\nflow,intg,-,-,3,0,9,u,m\nflow,intg,-,-,1,0,2,u,m\n"
                "flow,real,-,-,0.5,0,1,u,m\nflow,real,-,-,90,0,360,u,m\n*End_attribute\n"
                "*Nb_connections,1\n*End_network\n"),
      0);
  // Any domain but the flow domain makes the conversion add to the stored network. With 328 nodes
  // already there, this icon would be the 329th, so the check must stop with the count unchanged.
  FlowSolverPreferences.network_domain = 1;
  FlowNetwork.node_count = 328;
  FlowNetworkFile.file = "net.gnf";
  int status = 0;
  GNFCHECK(status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(FlowNetwork.node_count, 328);
  EXPECT_TRUE(said("net.gnf: more than 328 flow nodes,"));
}

TEST_F(GraphicNetworks, WrittenAndReadBack) {
  set_fixed_clock(1712052000);
  ASSERT_EQ(read(test::fixture("networks/office.gnf")), 0);
  // The writer counts this attribute but gives it no line, so the file announces four and holds
  // three. The reader must accept that, ending the list at *End_attribute.
  GraphicNetwork.icons[4].attributes[2].data_type = "INTG";  // counted, not written
  const std::string first = dump_graphic_network();
  // Named from the current folder (tmp), within the field's 72 characters.
  FlowNetworkFile.file = "written.gnf";
  // The whole output is compared next, so anything the read has printed must go first.
  term.clear_output();
  GNFWRITE(1);
  EXPECT_EQ(term.output(), "Written graphical network file written.gnf\n");
  const std::string text = test::read_file(tmp.file("written.gnf"));
  // Fragments, since the rest of the date line is left open. They also fix the column widths, such
  // as "  4.0000" for a coordinate, on which the edge values of a later test depend.
  const std::vector<std::string> expected = {
      "*Graphical_network 1.2\n*Date,",
      "*Domain,Flow,2 # domain for this network\n*Icon_db,/opt/halvetra/databases/icons.db1\n"
      "*View,2 # XZ view  \n*Centre,  4.0000,  6.0000,  2.0000 # centre of view\n"
      "*Grid,1,  0.2500,  0.2500,  0.5000 # grid on & XYZ spacing \n*Snap,0 # Snap off \n"
      "*Attribute_global, 1\nflow,real,-,-,0.8,0.0,10.0,user,wind pressure reduction factor\n"
      "*End_global_attribute\n*End_header\n# \n*Nb_icons,  4 # Number of icons \n# \n"
      "*Icon, 1,office,flow_node_int,0 # name (user & icon db) & state (normal)\n",
      "flow,text,-,-,20.0,user,temperature\n",
      "# Edge start & end, colour index, colour type & line type\n*Edge, 1, 2, 3, 0, 1\n"
      "*Edge, 2, 3, 6, 0, 1\n",
      "*Arc, 1, 2,   0, 360, 5, 0, 1\n",
      "*Label, 1, 4, 0,ofc\n# Icon attachment boxes:\n"
      "*Attach,  0.5000,  0.2500,1 # X Y & type of attachment\n",
      "*Attribute, 4\nflow,intg,-,-,0,0,9,user,node type\nflow,text,-,-,office,user,temperature "
      "from\n",
      "*Nb_connections,  3\n# \n# Icon at start, (name index), Icon at end, (name index)\n"
      "*Conn,office,  1,window,  2\n  1,  1,  1 # attach index @ each icon & type\n"
      "*Attribute_cnn, 1\nlocation,real,-,-,0.5,-9.0,9.0,user,height at start\n"
      "*End_cnn_attribute\n*Waypoint,  3.0000,  3.0000,  1.0000 # XYZ point along this "
      "connection\n",
      "*End_connections\n*End_network\n",
  };
  for (const std::string& line : expected) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  ASSERT_EQ(read(tmp.file("written.gnf")), 0) << term.output();
  // Read back, the attribute the writer left out is missing from its icon.
  std::string expected_back = first;
  const std::string left_out = " [flow|INTG|-|-|1|1|2|user|fluid]\n";
  // Only icon 4 was given "INTG", so the first match is the right one. If the dump ever changes
  // its layout and nothing matches, erase throws on the npos position and the test fails there.
  expected_back.erase(expected_back.find(left_out), left_out.size());
  EXPECT_EQ(dump_graphic_network(), expected_back);
}

TEST_F(GraphicNetworks, WriterDefaultsAndWideNumbers) {
  GNFINIT();
  // View type 0 makes the writer leave out the *View line.
  GraphicNetwork.view_type = 0;
  // A hundred icons fill the store, and the last index needs three digits where the others are
  // written in two, as in "*Icon, 1".
  GraphicNetwork.icon_count = 100;
  for (int i = 1; i <= 100; ++i) {
    GraphicNetwork.icons[i].name = "icon" + std::to_string(i);
    GraphicNetwork.icons[i].database_name = "db";
  }
  GraphicNetwork.connection_count = 1;
  GraphicNetwork.connections[1].start_icon = 100;
  GraphicNetwork.connections[1].end_icon = 1;
  GraphicNetwork.connections[1].attribute_count = 1;
  // A text attribute with empty limits. For this connection the writer keeps all nine fields and
  // puts a blank for each limit, "hi, , ,u,m"; the reader must turn those blanks back into empty
  // strings.
  GraphicNetwork.connections[1].attributes[1] = {"note", "text", "-", "-", "hi", "", "", "u", "m"};
  FlowNetworkFile.file = tmp.file("net.gnf");
  GNFWRITE(1);
  std::string text = test::read_file(tmp.file("net.gnf"));
  EXPECT_EQ(text.find("*View"), std::string::npos);
  // With no global attributes stored, the writer supplies a default wind reduction line of its own
  // and raises the count to 1.
  EXPECT_NE(text.find("*Attribute_global, 1\n*flow,real,-,-,1.0,0.0,10.0,user,wind pressure "
                      "reduction factor\n*End_global_attribute\n"),
            std::string::npos);
  EXPECT_NE(text.find("*Icon, 100,icon100,db,0"), std::string::npos);
  EXPECT_NE(text.find("*Attribute_cnn, 1\nnote,text,-,-,hi, , ,u,m\n"), std::string::npos);
  // The default attribute was counted but its slot stays blank.
  EXPECT_EQ(GraphicNetwork.global_attribute_count, 1);
  EXPECT_EQ(GraphicNetwork.global_attributes[1].group_tag, "");
  term.set_input("y\n");  // the file is there: replace it
  GNFWRITE(1);
  text = test::read_file(tmp.file("net.gnf"));
  // The count of 1 left by the first write now announces one attribute, but its slot is blank and
  // gives no line. The default is not written again, as the count is no longer 0.
  EXPECT_NE(text.find("*Attribute_global, 1\n*End_global_attribute\n"), std::string::npos);
  // Icon 100 and the text attribute read back.
  ASSERT_EQ(read(tmp.file("net.gnf")), 0) << term.output();
  EXPECT_EQ(GraphicNetwork.icon_count, 100);
  EXPECT_EQ(GraphicNetwork.connections[1].start_icon, 100);
  EXPECT_EQ(attribute_text(GraphicNetwork.connections[1].attributes[1]),
            "[note|text|-|-|hi|||u|m]");
}

// Numbers at and past the edges of their columns, and a network without
// documentation, are written so that the reader takes them back.
TEST_F(GraphicNetworks, ValuesAtAndPastTheirColumnsReadBack) {
  GraphicNetworkType& g = GraphicNetwork;
  // Coordinates are written eight characters wide with four decimals. 999.9999 and -99.9999 just
  // fill that; 1000.0000 needs nine and -1000.0000 needs ten.
  const std::vector<test::RealEdges> reals = {
      {"view centre X",
       [&]() -> float& { return g.view_centre_x; },
       4,
       {999.9999f, 1000.0f, -99.9999f, -1000.0f, 1.0e12f}},
      {"icon position Y", [&]() -> float& { return g.icons[1].y; }, 4, {-99.9999f, 123456.5f}},
      {"way point Z", [&]() -> float& { return g.connections[1].way_z[1]; }, 4, {12345.5f}},
  };
  // The widths differ: an edge colour has two characters, an arc angle four and an attachment type
  // three. So 99 and -1 fit a colour while 100 and -10 do not, and 9999 and -999 fill an angle
  // while 10000 goes past it.
  const std::vector<test::IntegerEdges> integers = {
      {"edge colour", [&]() -> int& { return g.icons[1].edge_colour[1]; }, {99, 100, -1, -10}},
      {"arc angle", [&]() -> int& { return g.icons[1].arc_angle2[1]; }, {9999, -999, 10000}},
      {"attachment type",
       [&]() -> int& { return g.connections[1].attachment_type; },
       {999, 1000, -100}},
  };
  const auto round_trip = [&](const std::function<void()>& set) {
    GraphicNetwork = {};
    EXPECT_EQ(read(test::fixture("networks/office.gnf")), 0);
    set();
    // Must come after the fixture is read: read() leaves the fixture's own path in this field, and
    // GNFWRITE would write there.
    FlowNetworkFile.file = tmp.file("edges.gnf");
    // From the second trip on, edges.gnf exists and GNFWRITE asks before replacing it.
    term.set_input("y\n");
    GNFWRITE(1);
    const std::string text = test::read_file(tmp.file("edges.gnf"));
    // A number that does not fit its column would show as asterisks and could not be read back.
    EXPECT_EQ(text.find("**"), std::string::npos) << text;
    // Emptied so that the values compared afterwards come from the file and not from what was set.
    GraphicNetwork = {};
    EXPECT_EQ(read(tmp.file("edges.gnf")), 0) << term.output() << text;
    return text;
  };
  test::expect_edges_read_back(reals, integers, round_trip);
  const std::string text = round_trip([] { FlowSolverPreferences.network_doc.clear(); });
  EXPECT_NE(text.find("\n*Doc,None\n"), std::string::npos) << text;
  // An empty text does not come back as empty: it is written as None and read as that word.
  EXPECT_EQ(FlowSolverPreferences.network_doc, "None");
}

// A snap switch that is missing only warns, as it always did; one that is no
// number ends the read like every other number of the header.
TEST_F(GraphicNetworks, ASnapSwitchThatIsNoNumberEndsTheRead) {
  // No icons and no *Conn line are needed for status 0, even though one connection is announced,
  // so the *Snap line alone decides the outcome.
  const std::string tail = "\n*End_header\n*Nb_connections,1\n*End_network\n";
  EXPECT_EQ(read_text("*Graphical_network\n*Snap" + tail), 0) << term.output();
  EXPECT_EQ(read_text("*Graphical_network\n*Snap,*" + tail), 1);
  EXPECT_TRUE(said(" Warning: Error reading network graphics file @\n*Snap,*")) << term.output();
}

TEST_F(GraphicNetworks, ReaderCases) {
  struct Case {
    const char* name;
    std::string text;
    int status;
    const char* shown;
  };
  const std::string icon = "*Icon,1,a,x,0\n";
  std::string many_attributes = kHead + icon + "*Attribute,41\n";
  // Forty-one attributes, one more than an icon holds; the 201 connections below go one past their
  // limit in the same way.
  for (int k = 1; k <= 41; ++k) many_attributes += "g,real,-,-,1,0,2,u,m\n";
  std::string many_connections = kHead + icon + "*Nb_connections,201\n";
  for (int k = 1; k <= 201; ++k) many_connections += "*Conn,a,1,a,1\n1,1\n";
  // Status 0 means the reader went on despite the message, 1 that it gave up, and 2 that the file
  // turned out to be a tagged flow network. kHead.substr(0, 23) is just the first line of the
  // header: 18 characters of tag, 4 of version and the newline.
  const std::vector<Case> cases = {
      {"a tagged flow network", "*Flow_network 1.1\n", 2,
       " \nOpened 3D flow network file: net.gnf."},
      {"not a graphic network", "nothing\n", 1,
       " Warning: File: net.gnf is not a network graphics file."},
      {"an unknown header tag",
       kHead.substr(0, 23) + "*Colour,red\n*End_header\n*Nb_connections,1\n"
                             "*End_network\n",
       0, "Unknown gnf tag *Colour                  continuing..."},
      {"the grid switch out of its range",
       "*Graphical_network\n*Grid,5,1,1,1\n*End_header\n*Nb_connections,1\n*End_network\n", 0,
       "gnf grid on/off"},
      {"the end of the file in the header", "*Graphical_network\n*Snap,1\n", 1,
       " Warning: Error reading network graphics file @\n*Snap,1"},
      {"icons out of order", kHead + "*Icon,3,c,x,0\n*Nb_connections,1\n*End_network\n", 0,
       "Ordering of icons is inconsistent (index after *Icon in\n"
       "the file) continuing to read the gnf file..."},
      {"fewer connections than announced",
       kHead + icon + "*Nb_connections,5\n*Conn,a,1,a,1\n1,1\n*End_connections\n*End_network\n", 0,
       "Expected number of icon connections not found\nplease check the network!"},
      {"an icon beyond the store", kHead + "*Icon,101,c,x,0\n", 1, "more than 100 icons"},
      {"a connection to an icon beyond the store",
       kHead + icon + "*Nb_connections,1\n*Conn,a,1,z,150\n1,1\n", 1, "more than 100 icons"},
      {"too many attributes of an icon", many_attributes, 1, "more than 40 attributes"},
      {"too many attachment points",
       kHead + icon +
           "*Attach,1,1\n*Attach,1,1\n*Attach,1,1\n*Attach,1,1\n*Attach,1,1\n"
           "*Attach,1,1\n*Attach,1,1\n",
       1, "more than 6 attachment points of an icon"},
      {"too many connections", many_connections, 1, "more than 200 icon connections"},
      {"a vertex before the first icon", kHead + "*Vertex,1,1,1\n", 1,
       "Error reading network graphics file @\n*Vertex,1,1,1"},
      {"a connection line that fails", kHead + "*Nb_connections,1\n*Conn,a,x,b,1\n1,1\n", 1,
       " Error reading the network graphics file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one terminal, so without this a message from an earlier case could pass for
    // the one expected here.
    term.clear_output();
    EXPECT_EQ(read_text(c.text), c.status) << term.output();
    EXPECT_TRUE(said(c.shown)) << term.output();
  }
  // After "fewer connections than announced" the count is what was read.
  ASSERT_EQ(read_text(kHead + icon +
                      "*Nb_connections,5\n*Conn,a,1,a,1\n1,1\n*End_connections\n*End_network\n"),
            0);
  // The file announced five connections and held one, and the count must not keep the announced
  // number, or later loops would run over connections that were not read.
  EXPECT_EQ(GraphicNetwork.connection_count, 1);
  // An attribute of an unknown data type sets only its first fields.
  GraphicNetwork.icons[1].attributes[1] = {"old", "real", "x", "x", "kept", "0", "2", "u", "m"};
  ASSERT_EQ(read_text(kHead + icon +
                      "*Attribute,1\ng,word,e,t,new,5,9,s,n\n*End_attribute\n"
                      "*Nb_connections,1\n*End_network\n"),
            0);
  EXPECT_EQ(GraphicNetwork.icons[1].attribute_count, 1);
  // Group and the two external fields come from the file as g, e and t. The word "word" is not
  // taken as a type, and the old type, value, limits and last two fields stay, so new, 5, 9, s and
  // n are lost. The attribute still counts.
  EXPECT_EQ(attribute_text(GraphicNetwork.icons[1].attributes[1]), "[g|real|e|t|kept|0|2|u|m]");
  // Silent mode with no such file.
  term.clear_output();
  EXPECT_EQ(read("missing.gnf"), -301);
  EXPECT_TRUE(said("Warning: graphics network filename was\nblank - network has not been read in"));
}

}  // namespace
}  // namespace halv
