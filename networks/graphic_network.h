// The graphic network: a drawn network of icons, each an instance of an
// entry of an icon database with its own picture and typed attributes,
// joined by connections between attachment points of two icons. The graphic
// network file ("*Graphical_network") is read into GraphicNetwork; the check
// turns the icons and connections that carry flow attributes into the flow
// network; the writer writes the store back as a file.
//
// Texts are held trimmed, at most their field width; a blank field is an
// empty string.
#pragma once

#include <string>

#include "common/arrays.h"

namespace halv {

inline constexpr int kMaxGraphicAttributes = 40;
inline constexpr int kMaxIcons = 100;
inline constexpr int kMaxIconAttachments = 6;
inline constexpr int kMaxIconVertices = 30;
inline constexpr int kMaxIconEdges = 30;
inline constexpr int kMaxIconDots = 15;
inline constexpr int kMaxIconArcs = 15;
inline constexpr int kMaxIconLabels = 15;
inline constexpr int kMaxGraphicConnections = 200;
inline constexpr int kMaxConnectionWayPoints = 6;
inline constexpr int kGraphicFlowLinks = 200;
inline constexpr int kViewValues = 6;
inline constexpr int kGraphicWordWidth = 12;
inline constexpr int kAttributeMenuWidth = 32;
inline constexpr int kIconDatabaseNameWidth = 40;
inline constexpr int kIconMenuWidth = 36;
inline constexpr int kLabelTextWidth = 4;

// One typed attribute of the network, an icon or a connection. Values are
// held as text. The data type is "intg", "real" or "text" (either case).
struct GraphicAttribute {
  std::string group_tag;     // 12; the check looks for "flow" and "location"
  std::string data_type;     // 12
  std::string external;      // 12; "-" for none
  std::string external_tag;  // 12; "-" for none
  std::string value;         // 12
  std::string minimum;       // 12; blank for a text attribute
  std::string maximum;       // 12; blank for a text attribute
  std::string static_word;   // 12
  std::string menu;          // 32; the attribute's description
};

struct GraphicIcon {
  std::string name;                    // 12; becomes the flow node or component name
  std::string database_name;           // 40; the icon's entry in the icon database
  int selected = 0;                    // 0 normal, 1 selected
  std::string select_menu;             // 36
  float x = 0.0f, y = 0.0f, z = 0.0f;  // centre
  int attribute_count = 0;
  Array1<GraphicAttribute, kMaxGraphicAttributes> attributes;
  // Where connections meet the icon, named by their position 1..6.
  int attachment_count = 0;
  Array1<float, kMaxIconAttachments> attachment_x, attachment_y;
  Array1<int, kMaxIconAttachments> attachment_type;  // 0..9
  // The picture; vertex numbers refer to the icon's own vertices.
  int vertex_count = 0;
  Array1<float, kMaxIconVertices> vertex_x, vertex_y, vertex_z;
  int edge_count = 0;
  Array1<int, kMaxIconEdges> edge_start, edge_end, edge_colour, edge_colour_type, edge_style;
  int dot_count = 0;
  Array1<int, kMaxIconDots> dot_vertex, dot_colour, dot_colour_type, dot_size;
  int arc_count = 0;
  Array1<int, kMaxIconArcs> arc_centre, arc_radius, arc_angle1, arc_angle2, arc_colour,
      arc_colour_type, arc_fill;
  int label_count = 0;
  Array1<int, kMaxIconLabels> label_vertex, label_colour, label_colour_type;
  Array1<std::string, kMaxIconLabels> label_text;  // 4
};

struct GraphicConnection {
  int start_icon = 0, end_icon = 0;              // icon slots
  int start_attachment = 0, end_attachment = 0;  // 1..6
  int attachment_type = 0;                       // 0..9
  int way_point_count = 0;
  Array1<float, kMaxConnectionWayPoints> way_x, way_y, way_z;
  int attribute_count = 0;
  Array1<GraphicAttribute, kMaxGraphicAttributes> attributes;
};

struct GraphicNetworkType {
  std::string icon_database;  // 72
  int view_type = 0;          // 1 XY, 2 XZ, 3 YZ
  float view_factor = 0.0f;
  float view_centre_x = 0.0f, view_centre_y = 0.0f, view_centre_z = 0.0f;
  Array1<float, kViewValues> view_values;
  float view_angle = 0.0f;
  Array1<float, 3> view_angles;  // the three values ahead of the grid spacing
  int grid_on = 0;
  float grid_x = 0.0f, grid_y = 0.0f, grid_z = 0.0f;
  int snap_on = 0;
  int global_attribute_count = 0;  // 0..40
  Array1<GraphicAttribute, kMaxGraphicAttributes> global_attributes;

  int icon_count = 0;  // slots 1..icon_count are in use
  Array1<GraphicIcon, kMaxIcons> icons;
  int connection_count = 0;
  Array1<GraphicConnection, kMaxGraphicConnections> connections;

  // Flow links made by the check: for each icon its flow index (n for flow
  // node n, -m for flow component m) and node flag (1 node, 0 component);
  // for each flow node and component made from an icon, that icon.
  Array1<int, kGraphicFlowLinks> icon_flow_index;
  Array1<int, kGraphicFlowLinks> icon_node_flag;
  Array1<int, kGraphicFlowLinks> node_icon;
  Array1<int, kGraphicFlowLinks> component_icon;
};
extern GraphicNetworkType GraphicNetwork;

// Puts GraphicNetwork and the graphic header fields of FlowSolverPreferences
// to their defaults: an empty network in an XY view with grid and snap on,
// the installation's icon database.
void GNFINIT();

// Reads the graphic network file named in FlowNetworkFile on unit. mode 'S'
// never asks (a blank name or a missing file is only warned about); 'N' and
// 'R' ask for the name first; any other letter asks only about a missing
// file. status: 0 read to "*End_network", 1 after a reported error, 2 the
// file is a tagged flow network (left open for its reader), -301 no such
// file; otherwise as given. Counts come from what the file holds; anything
// beyond the store's tables is refused.
void GNFREAD(int unit, char mode, int& status);

// Turns the icons and connections that carry flow attributes into the flow
// network and fills the flow links. status is returned as given, or 1 when
// a value cannot be converted or the flow network is full.
void GNFCHECK(int& status);

// Writes the graphic network file. With ask 1 and a network file name set
// it is written there; otherwise the name is asked for first. An existing
// file is replaced once the user agrees (or another name is given); the new
// file is written beside it and renamed over it when complete.
void GNFWRITE(int ask);

}  // namespace halv
