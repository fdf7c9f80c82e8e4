// The column form of the flow network file: a counts line, then the node,
// component and connection tables, each after a heading line, then the
// solver preference lines.
#include <string>

#include "common/array_getters.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "model/network_stores.h"
#include "networks/flow_components.h"
#include "networks/flow_network.h"
#include "networks/flow_reading.h"
#include "networks/network_files.h"

namespace halv {

namespace {

using flow_reading::ReadPlace;

// Node and component names are read up to this width and then cut to kNameWidth, so a somewhat
// longer name is still taken as one word.
constexpr int kWordWidth = 20;
constexpr const char* kTitle = "EMFREAD: error reading mass flow network file!";
constexpr const char* kConversion = "EMFREAD: conversion error in";
constexpr FixedField kHeightField{7, 3};  // a connection's linkage heights

int out() { return TerminalChannels.output; }

// The name shown when a store is too small: the current file's if one is known, else the one
// belonging to the unit.
std::string file_being_read(int unit) {
  return current_file_known() ? std::string(current_file_trimmed()) : unit_file_name(unit);
}

// Reads the file from top to bottom in one pass. The FileReader base holds the current line, the
// position in it and the place reached; this class adds the order of the tables and of the columns
// within each row.
class ColumnReader : flow_reading::FileReader {
 public:
  explicit ColumnReader(int unit) : FileReader(unit, kTitle, kConversion) {}

  // The order of the tables matters: connections name nodes and components, so both tables must be
  // complete before them. A failure returns at once and leaves in FlowNetwork what was read so
  // far, with the counts already set.
  int read() {
    FlowNetworkType& f = FlowNetwork;
    // Cleared first, so that a counts line that cannot be read leaves an empty network and not the
    // counts of the previous one.
    f.node_count = 0;
    f.component_count = 0;
    f.connection_count = 0;
    reset_flow_slots();
    int st = 0;
    if (!next_line("network counts", st)) return st;
    // The three counts and the wind reduction factor; further words on the line are allowed, such
    // as the remark the writer puts there.
    if (items_ < 4) {
      USRMSG("looking for at least 4 items in", trim_right(place_.line), "W");
      return 1;
    }
    if (!read_counts()) return 1;
    if (!next_line("node heading", st)) return st;
    for (int n = 1; n <= f.node_count; ++n) {
      place_.node = n;
      if (!next_line("node data", st)) return st;
      if (!read_node(n)) return conversion_error();
    }
    int failed = 0;
    // Waits until all node rows are in, because a temperature may be given as the name of another
    // node, possibly one further down the table.
    if (!flow_reading::resolve_temperatures(texts_, failed)) return conversion_error();
    int at = 0;
    std::string finding = flow_reading::node_finding(true, kLinkedNode, at);
    // An empty text means that nothing was found.
    if (!finding.empty()) return fail(finding);

    if (!next_line("component heading", st)) return st;
    for (int c = 1; c <= f.component_count; ++c) {
      place_.component = c;
      if (!next_line("component data", st)) return st;
      const int outcome = read_component(c);
      if (outcome != 0) return outcome;
    }
    if (!check_components()) return 1;

    if (!next_line("connection heading", st)) return st;
    for (int c = 1; c <= f.connection_count; ++c) {
      place_.connection = c;
      // Most components need no extra node and read_connection then leaves these alone, so values
      // from an earlier network must be cleared here.
      f.connection_extra_node1[c] = 0;
      f.connection_extra_node2[c] = 0;
      if (!next_line("connection data", st)) return st;
      if (!read_connection(c)) return 1;
    }
    finding = flow_reading::connection_finding(at);
    if (!finding.empty()) return fail(finding);
    if (!flow_reading::read_preference_lines(unit_, place_.line)) return conversion_error();
    return 0;
  }

 private:
  static constexpr const char* kLinkedNode = " Node temperature linked node doesn`t exist!";

  // Fetches the next line and puts the reading position back to its start. Without that, the first
  // word would be looked for where the previous line ended.
  bool next_line(std::string_view description, int& st) {
    STRIPC(unit_, place_.line, 99, items_, 1, description, st);
    pos_ = 0;
    return st == 0;
  }

  // One count of the counts line, refused above its store's size.
  bool count(int& value, int limit, std::string_view what) {
    // Read into a local, so a refused count never reaches the store, where the table loops would
    // run up to it.
    int v = 0;
    const int st = integer(v, 0, 0, "-", what);
    // A number that was read but is too large gets a message of its own, with the file and the
    // limit: 329 nodes against a store of 328, for instance. An unreadable or negative one is a
    // conversion error.
    if (st == 0 && v > limit) {
      network_store_full(file_being_read(unit_), what, limit);
      return false;
    }
    if (st != 0 || v < 0) {
      conversion_error();
      return false;
    }
    value = v;
    return true;
  }

  bool read_counts() {
    FlowNetworkType& f = FlowNetwork;
    // The counts are taken in the order of the line, and the first one refused ends the reading.
    if (!count(f.node_count, kMaxFlowNodes, "flow nodes") ||
        !count(f.component_count, kMaxFlowComponents, "flow components") ||
        !count(f.connection_count, kMaxFlowConnections, "flow connections")) {
      return false;
    }
    if (real(FlowSolverPreferences.wind_reduction, 0.0f, 10.0f, "W", "wind reduction factor") !=
        0) {
      conversion_error();
      return false;
    }
    return true;
  }

  bool read_node(int n) {
    FlowNetworkType& f = FlowNetwork;
    int st = 0;
    // The calls below follow the columns of the row, each taking the next word, so their order
    // cannot be changed.
    f.node_name[n] = cut(word(kWordWidth, "node name", st), kNameWidth);
    integer(f.node_fluid[n], 1, 2, "F", "node fluid");
    integer(f.node_type[n], 0, 3, "F", "node type");
    st = real(f.node_z[n], -1000.0f, 1000.0f, "F", "node height");
    // The column form has no x and y, so they are set to zero and do not keep the values of an
    // earlier network.
    f.node_x[n] = 0.0f;
    f.node_y[n] = 0.0f;
    if (st != 0 || unconverted()) return false;
    // Kept as text for now; resolve_temperatures decides later whether it is a number or a node's
    // name.
    texts_[n] = word(kNameWidth, "node temperature", st);
    real(f.node_data1[n], 0.0f, 0.0f, "-", "node data 1");
    st = real(f.node_data2[n], 0.0f, 0.0f, "-", "node data 2");
    return st == 0 && !unconverted();
  }

  // 0 when the component was read, else the read's status.
  int read_component(int c) {
    FlowNetworkType& f = FlowNetwork;
    int st = 0;
    f.component_name[c] = cut(word(kWordWidth, "component name", st), kNameWidth);
    integer(f.component_type[c], 0, 0, "-", "component type");
    // The text comes from the catalogue and not from the file. An unknown type gets the text of
    // the last row here, so the text does not show that the type is valid.
    f.component_text[c] = FlowComponentCatalogue.text[flow_catalogue_row(f.component_type[c])];
    st = integer(f.component_item_count[c], 0, 0, "-", "number of data items");
    if (st != 0 || unconverted()) return fail();
    st = integer(f.component_link_item_count[c], 0, 0, "-", "number of connection items");
    if (unconverted()) return fail();
    // A word that is no number has already failed above. What is left, such as a missing column,
    // is taken as an early file: the user is told, the count becomes 0 and the reading goes on.
    if (st != 0) {
      edisp(out(), " ");
      edisp(out(), " Probably an early version mass flow network file! ");
      edisp(out(), " Number of connection level supplementary data items set to");
      edisp(out(), " zero. Please refer to manual and change file. ");
      f.component_link_item_count[c] = 0;
    }
    if (!data_items(c, file_being_read(unit_))) return 1;
    return unconverted() ? conversion_error() : 0;
  }

  // Compares each component with those before it and then has its data checked, stopping at the
  // first failure. Names must be unique because connections refer to their component by name
  // alone.
  bool check_components() {
    const FlowNetworkType& f = FlowNetwork;
    for (int c = 1; c <= f.component_count; ++c) {
      place_.component = c;
      for (int e = 1; e < c; ++e) {
        if (same_text(f.component_name[e], f.component_name[c])) {
          edisp(out(), "Duplicate components! " + fmt_I(e, 4) +
                           pad(f.component_name[e], kNameWidth) + " & " + fmt_I(c, 4) +
                           pad(f.component_name[c], kNameWidth));
          fail();
          return false;
        }
      }
      if (!type_checked(c)) {
        fail();
        return false;
      }
    }
    return true;
  }

  // The columns are the plus node and its height, the minus node and its height, then the
  // component. The component's link item count decides how many extra node names follow.
  bool read_connection(int c) {
    FlowNetworkType& f = FlowNetwork;
    if (!node_of(f.connection_plus_node[c], "+ve node") ||
        !height_of(f.connection_plus_height[c], " could not convert +ve linkage point...") ||
        !node_of(f.connection_minus_node[c], "-ve node") ||
        !height_of(f.connection_minus_height[c], " could not convert -ve linkage point...")) {
      return false;
    }
    int st = 0;
    const std::string component = word(kNameWidth, "linked component name", st);
    MFCMPIDX(component, f.connection_component[c], 1, "linked component name");
    const int k = f.connection_component[c];
    // MFCMPIDX leaves 0 for a name that is not in the component table, and 0 must not be used as
    // an index below.
    if (k == 0) {
      fail();
      return false;
    }
    // Types 220 and 230 have one link item and thus one extra node here; types 240 and 250 have
    // two.
    const int links = f.component_link_item_count[k];
    if (links >= 1 && !node_of(f.connection_extra_node1[c], "suppl node")) return false;
    if (links == 2 && !node_of(f.connection_extra_node2[c], "2nd suppl cnn node")) return false;
    return true;
  }
};

// Every number of the column form is read as a word: one too wide for its
// column is written whole, and one that fills its column is kept apart from
// the name before it.
std::string node_line(int n) {
  const FlowNetworkType& f = FlowNetwork;
  std::string line = " " + pad(f.node_name[n], kNameWidth);
  append_whole_I(line, f.node_fluid[n], 5);
  append_whole_I(line, f.node_type[n], 5);
  line += " " + network_G(f.node_z[n], 12, 5) + " ";
  // A temperature taken from another node is written as that node's name, which the reader
  // resolves again; otherwise the number itself is written.
  const int reference = f.node_reference[n];
  if (reference >= 1 && reference <= kMaxFlowNodes) {
    line += "   " + pad(f.node_name[reference], kNameWidth) + "   ";
  } else {
    line += network_G(f.node_temperature[n], 12, 5);
  }
  return line + " " + network_G(f.node_data1[n], 12, 5) + " " + network_G(f.node_data2[n], 12, 5);
}

std::string component_line(int c) {
  const FlowNetworkType& f = FlowNetwork;
  std::string line = " " + pad(f.component_name[c], kNameWidth);
  append_whole_I(line, f.component_type[c], 5);
  append_whole_I(line, f.component_item_count[c], 3);
  append_whole_I(line, f.component_link_item_count[c], 3);
  // The description is there for people: read_component takes its text from the catalogue by type.
  return line + " " + pad(f.component_text[c], kFlowComponentTextWidth);
}

// Blank for 0 or a number outside the store, so unused extra nodes come out as empty columns.
std::string node_name(int n) {
  return n >= 1 && n <= kMaxFlowNodes ? FlowNetwork.node_name[n] : std::string();
}

std::string connection_line(int c) {
  const FlowNetworkType& f = FlowNetwork;
  const int k = f.connection_component[c];
  // A connection whose component number lies outside the store gets a blank name instead of an
  // access beyond the table.
  const std::string component =
      k >= 1 && k <= kMaxFlowComponents ? f.component_name[k] : std::string();
  std::string line = " " + pad(node_name(f.connection_plus_node[c]), kNameWidth);
  append_whole_F(line, f.connection_plus_height[c], kHeightField);
  line += "   " + pad(node_name(f.connection_minus_node[c]), kNameWidth);
  append_whole_F(line, f.connection_minus_height[c], kHeightField);
  return line + "   " + pad(component, kNameWidth) + "   " +
         fmt_A(trim_right(node_name(f.connection_extra_node1[c])), kNameWidth) + " " +
         fmt_A(trim_right(node_name(f.connection_extra_node2[c])), kNameWidth);
}

}  // namespace

void EMFREAD(int iunit, int& ier) {
  // A new reader for each call, so neither position nor texts carry over from an earlier file.
  ColumnReader reader(iunit);
  ier = reader.read();
}

// Drops the result, as a failure has already been reported; a caller that must know the outcome
// uses write_column_form.
void MFWRIT(int iunit) { flow_reading::write_column_form(iunit); }

bool flow_reading::write_column_form(int iunit) {
  const FlowNetworkType& f = FlowNetwork;
  // Writing starts at the head of the unit, whatever was read or written on it before. The
  // sections then follow in the order ColumnReader expects, including one heading line before each
  // table, which it skips without looking at the words.
  rewind_unit(iunit);
  NetworkLines lines(iunit);
  std::string counts =
      fmt_I(f.node_count, 5) + fmt_I(f.component_count, 5) + fmt_I(f.connection_count, 5) + "    ";
  // Stands fourth on the line, where read_counts looks for it; the remark after it comes too late
  // to be taken for a value.
  append_whole_F(counts, FlowSolverPreferences.wind_reduction, {5, 3});
  lines.put(counts + "    (nodes, components, connections, wind reduction)");
  lines.put(" Node         Fld. Type   Height    Temperature    Data_1       Data_2");
  for (int n = 1; n <= f.node_count; ++n) lines.put(node_line(n));
  lines.put(" Component    Type C+ L+ Description");
  for (int c = 1; c <= f.component_count; ++c) {
    lines.put(component_line(c));
    // The data items take a line of their own, directly after the component's row.
    lines.put(flow_reading::free_form_data(c));
  }
  lines.put(" +Node         dHght   -Node         dHght   via Component");
  for (int c = 1; c <= f.connection_count; ++c) lines.put(connection_line(c));
  flow_reading::write_preference_lines(lines);
  // Asked once at the end, after the last line has been put, so a failure anywhere in the file
  // gives a single warning.
  if (lines.failed()) {
    USRMSG(is_permission_status(lines.status()) ? " MFWRIT: no permission to write fluid flow file!"
                                                : " MFWRIT: error writing fluid flow file!",
           "", "W");
  }
  return !lines.failed();
}

}  // namespace halv
