// The graphic network file writer, in the form its reader reads back.
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "model/model_description.h"
#include "model/network_stores.h"
#include "networks/graphic_network.h"
#include "networks/network_files.h"

namespace halv {

namespace {

// A number in its column width; the reader takes the items between commas
// as words, so one that does not fit is written whole.
std::string number(int v, int w) { return whole_I(v, w); }
std::string number(float v) { return whole_F(v, {8, 4}); }

std::string xyz(float x, float y, float z) { return number(x) + "," + number(y) + "," + number(z); }

// Items joined by commas (the store holds its texts trimmed).
std::string items(std::initializer_list<std::string_view> list) {
  // An empty item still gets its comma, so later items keep their place: "a", "" and "b" give
  // "a,,b".
  std::string text;
  bool first = true;
  for (std::string_view item : list) {
    if (!first) text += ',';
    text += item;
    first = false;
  }
  return text;
}

// Value, minimum and maximum are at least one character wide.
std::string wide(std::string_view v) { return trimmed_or_blank(v); }

// An attribute line; nine_items writes every data type in the nine-item
// form. Empty when the data type is none of the three.
std::string attribute_line(const GraphicAttribute& a, bool nine_items) {
  // Only the first four characters choose the form, and letter case counts: "real" matches, "REAL"
  // does not.
  const std::string type = cut(a.data_type, 4);
  const bool numeric = type == "real" || type == "intg";
  if (nine_items || numeric) {
    return items({a.group_tag, a.data_type, a.external, a.external_tag, wide(a.value),
                  wide(a.minimum), wide(a.maximum), a.static_word, a.menu});
  }
  if (type == "text") {
    // Text has no range, so minimum and maximum are left out and seven items remain, with the
    // static word sixth instead of eighth.
    return items({a.group_tag, a.data_type, a.external, a.external_tag, wide(a.value),
                  a.static_word, a.menu});
  }
  // attributes() takes an empty line as the sign to write nothing for this slot.
  return {};
}

// Turns the GraphicNetwork store into the lines of one file on a unit that the caller has already
// opened and will close. The parts follow in a fixed order: header, icons, connections. Every line
// goes through put(), so one sink holds the state of the whole write.
class GraphicWriter {
 public:
  explicit GraphicWriter(int unit) : lines_(unit) {}

  bool write() {
    header();
    const GraphicNetworkType& g = GraphicNetwork;
    put("# ");
    put("*Nb_icons," + number(g.icon_count, 3) + " # Number of icons ");
    // Slots count from 1, and the second bound keeps a count above the store's size from reading
    // past the table. The other loops over stored tables are bounded the same way.
    for (int i = 1; i <= g.icon_count && i <= kMaxIcons; ++i) icon(i);
    put("# ");
    put("*Nb_connections," + number(g.connection_count, 3));
    put("# ");
    for (int c = 1; c <= g.connection_count && c <= kMaxGraphicConnections; ++c) connection(c);
    put("*End_connections");
    put("*End_network");
    // This is the one place where failure is looked at: after a failed line the sink drops the
    // rest, so the steps above need no checks of their own.
    return !lines_.failed();
  }
  int status() const { return lines_.status(); }

 private:
  void put(std::string_view line) { lines_.put(line); }

  void attributes(int count, const Array1<GraphicAttribute, kMaxGraphicAttributes>& table,
                  bool nine_items) {
    for (int k = 1; k <= count && k <= kMaxGraphicAttributes; ++k) {
      const std::string line = attribute_line(table[k], nine_items);
      if (!line.empty()) put(line);
    }
  }

  // Besides writing, this changes the stores: it sets the version in FlowSolverPreferences and may
  // raise the global attribute count from 0 to 1.
  void header() {
    GraphicNetworkType& g = GraphicNetwork;
    FlowSolverPreferencesType& p = FlowSolverPreferences;
    p.network_version = 1.2f;
    std::string stamp;
    dstamp(stamp);
    // The number is four wide with one decimal, so 1.2 brings its own leading blank, which parts
    // it from the keyword.
    put("*Graphical_network" + fmt_F(p.network_version, 4, 1));
    put("*Date," + stamp);
    put("*Doc," + documentation_text(p.network_doc));
    // A domain outside 1..kNetworkDomains gets an empty name, because the name table must not be
    // indexed with it; the number is written all the same.
    const int domain = p.network_domain;
    const std::string domain_name =
        domain >= 1 && domain <= kNetworkDomains ? p.network_domain_names[domain] : std::string();
    put(items({"*Domain", domain_name, number(domain, 1)}) + " # domain for this network");
    put("*Icon_db," + std::string(trim_right(g.icon_database)));
    static const char* kViews[] = {" # XY view ", " # XZ view  ", " # YZ view "};
    // A view type outside 1..3 has no text in kViews and leaves the line out. Types count from 1
    // and the table from 0, hence the subtraction.
    if (g.view_type >= 1 && g.view_type <= 3) {
      put("*View," + number(g.view_type, 1) + kViews[g.view_type - 1]);
    }
    put("*Centre," + xyz(g.view_centre_x, g.view_centre_y, g.view_centre_z) + " # centre of view");
    // Any non-zero switch is written as 1, and the spacing is written even when the grid is off,
    // so it is not lost.
    put("*Grid," + number(g.grid_on != 0 ? 1 : 0, 1) + "," + xyz(g.grid_x, g.grid_y, g.grid_z) +
        (g.grid_on != 0 ? " # grid on & XYZ spacing " : " # grid off & XYZ spacing "));
    put("*Snap," + number(g.snap_on != 0 ? 1 : 0, 1) +
        (g.snap_on != 0 ? " # Snap on " : " # Snap off "));
    if (g.global_attribute_count == 0) {
      // A network without global attributes gets the wind pressure
      // reduction factor; the slot itself stays blank.
      g.global_attribute_count = 1;
      put("*Attribute_global," + number(1, 2));
      put("*flow,real,-,-,1.0,0.0,10.0,user,wind pressure reduction factor");
    } else {
      put("*Attribute_global," + number(g.global_attribute_count, 2));
      attributes(g.global_attribute_count, g.global_attributes, false);
    }
    put("*End_global_attribute");
    put("*End_header");
  }

  // Writes one icon, from its "*Icon" line to "*End_icon". Vertices come before the edges, dots,
  // arcs and labels, which refer to them by index. Those four groups, with their heading lines,
  // appear only when their count is above 0, while the attribute block is written even for a count
  // of 0.
  void icon(int i) {
    const GraphicIcon& icon = GraphicNetwork.icons[i];
    put("# ");
    // Only a selected value of exactly 1 counts as selected; any other value is written as 0.
    put(items({"*Icon", number(i, 2), icon.name, icon.database_name,
               number(icon.selected == 1 ? 1 : 0, 1)}) +
        (icon.selected == 1 ? " # name (user & icon db) & state (selected)"
                            : " # name (user & icon db) & state (normal)"));
    put("*Menu," + std::string(trim_right(icon.select_menu)));
    put("*Attribute," + number(icon.attribute_count, 2));
    attributes(icon.attribute_count, icon.attributes, false);
    put("*End_attribute");
    put("*Where," + xyz(icon.x, icon.y, icon.z) + " # Icon position XYZ:");
    for (int k = 1; k <= icon.vertex_count && k <= kMaxIconVertices; ++k) {
      put("*Vertex," + xyz(icon.vertex_x[k], icon.vertex_y[k], icon.vertex_z[k]) + " # XYZ ");
    }
    if (icon.edge_count > 0) {
      put("# Edge start & end, colour index, colour type & line type");
      for (int k = 1; k <= icon.edge_count && k <= kMaxIconEdges; ++k) {
        put(items({"*Edge", number(icon.edge_start[k], 2), number(icon.edge_end[k], 2),
                   number(icon.edge_colour[k], 2), number(icon.edge_colour_type[k], 2),
                   number(icon.edge_style[k], 2)}));
      }
    }
    if (icon.dot_count > 0) {
      put("# Dot vertex index, colour index, colour type & size");
      for (int k = 1; k <= icon.dot_count && k <= kMaxIconDots; ++k) {
        put(items({"*Dot", number(icon.dot_vertex[k], 2), number(icon.dot_colour[k], 2),
                   number(icon.dot_colour_type[k], 2), number(icon.dot_size[k], 2)}));
      }
    }
    if (icon.arc_count > 0) {
      put("# Arc centre&radius vert, angles, clr indx, clr type & size");
      for (int k = 1; k <= icon.arc_count && k <= kMaxIconArcs; ++k) {
        // The two angles get four columns where the indexes get two, enough for three digits and a
        // sign.
        put(items({"*Arc", number(icon.arc_centre[k], 2), number(icon.arc_radius[k], 2),
                   number(icon.arc_angle1[k], 4), number(icon.arc_angle2[k], 4),
                   number(icon.arc_colour[k], 2), number(icon.arc_colour_type[k], 2),
                   number(icon.arc_fill[k], 2)}));
      }
    }
    if (icon.label_count > 0) {
      put("# Label vertex index, colour index, colour type & the text");
      for (int k = 1; k <= icon.label_count && k <= kMaxIconLabels; ++k) {
        put(items({"*Label", number(icon.label_vertex[k], 2), number(icon.label_colour[k], 2),
                   number(icon.label_colour_type[k], 2), icon.label_text[k]}));
      }
    }
    put("# Icon attachment boxes:");
    for (int k = 1; k <= icon.attachment_count && k <= kMaxIconAttachments; ++k) {
      put("*Attach," + number(icon.attachment_x[k]) + "," + number(icon.attachment_y[k]) + "," +
          number(icon.attachment_type[k], 1) + " # X Y & type of attachment");
    }
    put("*End_icon");
  }

  // Writes one connection as two lines, then its optional attributes and way points. No end line
  // closes a single connection; "*End_connections" follows the last one.
  void connection(int c) {
    const GraphicNetworkType& g = GraphicNetwork;
    const GraphicConnection& cn = g.connections[c];
    // An index outside the icon table gives an empty name, so the "*Conn" line keeps its five
    // items. The test is against the table's size, not the number of icons in use.
    const auto icon_name = [&](int i) {
      return i >= 1 && i <= kMaxIcons ? g.icons[i].name : std::string();
    };
    put("# Icon at start, (name index), Icon at end, (name index)");
    put(items({"*Conn", icon_name(cn.start_icon), number(cn.start_icon, 3), icon_name(cn.end_icon),
               number(cn.end_icon, 3)}));
    // This second line carries no keyword, so it has to stay directly behind its "*Conn" line.
    put(items({number(cn.start_attachment, 3), number(cn.end_attachment, 3),
               number(cn.attachment_type, 3)}) +
        " # attach index @ each icon & type");
    if (cn.attribute_count > 0) {
      put("*Attribute_cnn," + number(cn.attribute_count, 2));
      // Connection attributes are written in the nine-item form whatever their type, so text keeps
      // its minimum and maximum here, unlike in the header and icons.
      attributes(cn.attribute_count, cn.attributes, true);
      put("*End_cnn_attribute");
    }
    for (int k = 1; k <= cn.way_point_count && k <= kMaxConnectionWayPoints; ++k) {
      put("*Waypoint," + xyz(cn.way_x[k], cn.way_y[k], cn.way_z[k]) +
          " # XYZ point along this connection");
    }
  }

  // Keeps the status of the first failed line, which status() passes on after write() has returned
  // false.
  NetworkLines lines_;
};

}  // namespace

// Settles the file name, opens a replacement for that file, has GraphicWriter fill it, then
// commits or abandons it. With ask equal to 1 the stored name is used without a question, unless
// it is unset.
void GNFWRITE(int ask) {
  std::string& name = FlowNetworkFile.file;
  const int out = TerminalChannels.output;
  // Leading blanks are skipped and three characters compared, so "UNKNOWN" counts as no name,
  // while "unk" is taken as a real one.
  const bool unnamed = is_blank(name) || cut(trim_left(name), 3) == "UNK";
  if (ask != 1 || unnamed) {
    int help_lines = 0;
    gethelptext("nwkrewr", "graphics_network", help_lines);
    // The question works on a copy, so that a blank answer leaves the stored name as it was.
    std::string answer = name;
    int st = 0;
    EASKS(answer, " ", " Graphical network filename?", kFileNameWidth, "net_graphics_file.gnf",
          "graphic network file", st, help_lines);
    if (!is_blank(answer)) name = answer;
  }
  // The file is written beside the one it replaces and renamed over it when
  // complete, so a failed write leaves the earlier file as it was.
  const std::string problem =
      " Problem opening " + std::string(trim_right(name)) + " aborting write.";
  // The name is tested again because the question may have been answered with a blank while no
  // name was stored.
  if (file_name_unset(name)) {
    edisp(out, problem);
    return;
  }
  std::string full;
  int st = 0;
  choose_replaced_file(name, full, st);
  const int unit = BaseFileUnit.unit + 1;
  ReplacementFile file(full);
  if (file.open(unit) != 0) {
    edisp(out, problem);
    return;
  }
  GraphicWriter writer(unit);
  if (!writer.write()) {
    // The writer keeps its own copy of the status, so the message can still be chosen after the
    // unit has been given up.
    file.abandon(unit);
    edisp(out, is_permission_status(writer.status()) ? "No permission to write network file."
                                                     : "Error writing network file.");
    return;
  }
  // Closing and renaming can fail even when every line was written, so success is reported only
  // after this.
  if (!file.commit(unit)) {
    edisp(out, "Error writing network file.");
    return;
  }
  edisp(out, "Written graphical network file " + pad(name, kFileNameWidth));
}

}  // namespace halv
