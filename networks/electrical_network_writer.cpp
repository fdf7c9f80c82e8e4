// The electrical network file writer, in the form its reader reads back.
#include <span>
#include <string>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/run_stores.h"
#include "common/written_numbers.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "model/model_description.h"
#include "networks/electrical_network.h"
#include "networks/electrical_parts.h"
#include "networks/network_files.h"

namespace halv {

namespace {

using namespace electrical_parts;

constexpr const char* kDefaultName = "electrical_network.enf";

int out() { return TerminalChannels.output; }

// The reader takes every item as a word: a number too wide for its
// column is written whole after the blanks that lead it.
std::string i3(int v) { return "  " + whole_I(v, 3); }
// The two leading blanks sit outside the column width, so a value that fills its column still
// stands apart from the one before. For example, -120 in {8, 2} is the seven characters -120.00,
// which gives three blanks and then the number.
std::string real_field(float v, FixedField field) { return "  " + whole_F(v, field); }
std::string a12(std::string_view text) { return "  " + pad(text, 12); }
std::string trimmed(std::string_view line) { return std::string(trim_right(line)); }

// Every code the file writes by name must have one; false (after the
// message) when one has not, before anything is opened.
bool codes_known() {
  const ElectricalNetworkType& e = ElectricalNetwork;
  // header() uses network_type - 1 as an index into kNetworkTypeLines, so type 1 takes element 0,
  // and a type of 0 would index before the start.
  if (e.network_type < 1 || e.network_type > kMixedNetwork) {
    edisp(out(), "Error: network type not recognised.");
    return false;
  }
  for (int i = 1; i <= e.hybrid_count; ++i) {
    if (e.hybrids[i].kind < kHybridZone || e.hybrids[i].kind > kHybridFlow) {
      edisp(out(), " ");
      edisp(out(), " Unknown hybrid component defined.");
      return false;
    }
  }
  // Only the status of ENPHASE matters here and the text it fills in is dropped; the section
  // methods get the name again through phase_name.
  const auto phase_known = [](int code) {
    std::string text;
    int st = 0;
    ENPHASE(text, code, 2, st);
    return st == 0;
  };
  // Lists in the network store are counted from 1, so the loops run up to and including the count,
  // and an empty list passes.
  for (int i = 1; i <= e.node_count; ++i) {
    if (!phase_known(e.nodes[i].phase_type)) return false;
  }
  for (int i = 1; i <= e.hybrid_count; ++i) {
    if (!phase_known(e.hybrids[i].phase_type)) return false;
  }
  for (int i = 1; i <= e.power_only_count; ++i) {
    if (!phase_known(e.power_only[i].phase_type)) return false;
  }
  for (int i = 1; i <= e.connecting_count; ++i) {
    if (!phase_known(e.connecting[i].phase_type)) return false;
  }
  for (int i = 1; i <= e.connection_count; ++i) {
    if (!phase_known(e.connections[i].phase_type)) return false;
  }
  return true;
}

// Turns the shared ElectricalNetwork into text, one private method per section. Each list section
// is a title line, the number of records, the records and an end marker, so an empty list still
// leaves its title, a count of 0 and its marker. The unit must already be open when write() is
// called.
class Writer {
 public:
  explicit Writer(int unit) : lines_(unit) {}

  // Individual put calls are not checked. A failure part way does not stop the later sections, and
  // it is the single failed() test after the last line that tells the caller whether the whole
  // text went out.
  bool write() {
    header();
    nodes();
    hybrids();
    power_only();
    connecting();
    connections();
    put("** electrical network end");
    return !lines_.failed();
  }

 private:
  void put(std::string_view line) { lines_.put(line); }
  // The callers pass a span that begins at element 1 of a data array, because element 0 is not
  // part of the items. The span covers the full capacity, and count says how many of those items
  // are written.
  void data(std::span<const float> items, int count) {
    for (const std::string& line : data_lines(items, count, "")) put(trimmed(line));
  }

  void header() {
    const ElectricalNetworkType& e = ElectricalNetwork;
    put("* FileVersion");
    put(fmt_F(1.0, 10, 2));
    put("* electrical network");
    put("# Halvetra Electrical network file created with configuration file:");
    std::string folder;
    std::string file;
    // Only the file part of the configuration path is written; the folder is split off and
    // dropped.
    fdroot(ModelConfigFile.name, folder, file);
    put("  " + trimmed(file));
    put("# Network description:");
    put("  " + trimmed(e.description));
    put("* net type ");
    put(kNetworkTypeLines[static_cast<std::size_t>(e.network_type - 1)]);
    put("* base power value (all nodes)");
    put(real_field(e.base_power, {10, 2}));
    put("* phase angles (for each phase)");
    std::string angles;
    // The three angles share one line, each taking ten characters when it fits: two blanks and a
    // column of eight.
    for (int k = 1; k <= 3; ++k) angles += real_field(e.phase_angles[k], {8, 2});
    put(angles);
  }

  void nodes() {
    const ElectricalNetworkType& e = ElectricalNetwork;
    put("# List and details of nodes in the network");
    put("* nodes");
    put(i3(e.node_count));
    put("# Index  Node name   Phase type   Phase Node type         Base volt");
    for (int i = 1; i <= e.node_count; ++i) {
      const ElectricalNode& n = e.nodes[i];
      // The last column of a node line is the number of the component that calculates the node:
      // the PV component for a kCalcPvNode, the plant component for a kCalcPlantNode, and 0 for
      // other node types.
      const int component = n.node_type == kCalcPvNode      ? n.calc_pv_component
                            : n.node_type == kCalcPlantNode ? n.calc_plant_component
                                                            : 0;
      put(trimmed(i3(n.index) + a12(n.name) + a12(phase_name(n.phase_type)) + i3(n.phase) +
                  a12(n.node_type_name) + real_field(n.base_voltage, {10, 2}) + i3(component)));
    }
    put("** end nodes");
  }

  void hybrids() {
    // Not const, unlike in the other sections, because the loop stores into the network as it
    // writes.
    ElectricalNetworkType& e = ElectricalNetwork;
    put("# List and details of load and generator connections to nodes");
    put("* hybrid components");
    put(i3(e.hybrid_count));
    for (int i = 1; i <= e.hybrid_count; ++i) {
      HybridComponent& h = e.hybrids[i];
      put("# Component          Component     Phase         Connects to nodes    location");
      put("# Index  type        name          type          pha1 pha2 pha3       data");
      // The kind's word is derived afresh from the code and kept in the record, so whatever
      // kind_name held before is replaced. codes_known has already confined kind to kHybridZone
      // through kHybridFlow.
      h.kind_name = word_of(kHybridKinds, h.kind);
      std::string line =
          i3(h.index) + a12(h.kind_name) + a12(h.name) + a12(phase_name(h.phase_type));
      for (int k = 1; k <= 3; ++k) line += i3(h.nodes[k]);
      line += " ";
      for (int k = 1; k <= 3; ++k) line += i3(h.location[k]);
      put(line);
      // Plant components alone carry this extra line, between the node line and the description.
      // The kind on the first line of the record is what tells a reader to expect it.
      if (h.kind == kHybridPlant) {
        put("# plt comp node connections   DC node id   AC node id");
        put(i3(h.plant_links) + i3(h.dc_node) + i3(h.ac_node));
      }
      put("# description:");
      put("  " + trimmed(h.description));
      put("# Number of additional data items:");
      put(i3(h.data_count));
      data(std::span<const float>(&h.data[1], kMaxHybridData), h.data_count);
    }
    put("** end hybrid");
  }

  void power_only() {
    const ElectricalNetworkType& e = ElectricalNetwork;
    put("# List and details of power only components");
    put("* power-only components");
    put(i3(e.power_only_count));
    for (int i = 1; i <= e.power_only_count; ++i) {
      const PowerOnlyComponent& p = e.power_only[i];
      put("# No.   i.d.  Comp. name   Phase type  links to nodes ");
      std::string line =
          i3(p.index) + i3(p.identifier) + a12(p.name) + a12(phase_name(p.phase_type));
      for (int k = 1; k <= 3; ++k) line += i3(p.nodes[k]);
      put(trimmed(line));
      put("# description:");
      put("  " + trimmed(p.description));
      put("# Number of additional data items:");
      // Two counts go on this line, numbers first and strings second, and the items follow in the
      // same order.
      put(i3(p.data_count) + i3(p.string_count) + "  ");
      data(std::span<const float>(&p.data[1], kMaxPowerOnlyData), p.data_count);
      for (int k = 1; k <= p.string_count && k <= kMaxPowerOnlyStrings; ++k) {
        put("  " + trimmed(p.strings[k]));
      }
      // A component with this identifier ends with one more line, its sending and receiving nodes,
      // after all data and strings.
      if (p.identifier == kPcuIdentifier) {
        put(trimmed(i3(p.pcu_sending_node) + i3(p.pcu_receiving_node)));
      }
    }
    put("** end power-only ");
  }

  void connecting() {
    const ElectricalNetworkType& e = ElectricalNetwork;
    put("# Listing and Description of components connecting the nodes");
    put("* connecting components");
    put(i3(e.connecting_count));
    for (int i = 1; i <= e.connecting_count; ++i) {
      const ConnectingComponent& c = e.connecting[i];
      put("# Index db  Component     Phase");
      put("#       ref name          type");
      put(trimmed(i3(c.index) + i3(c.database_reference) + a12(c.name) +
                  a12(phase_name(c.phase_type))));
      put("# description: ");
      put("  " + trimmed(c.description));
      put("# Number of additional data items:");
      put(i3(c.data_count));
      data(std::span<const float>(&c.data[1], kMaxConnectingData), c.data_count);
    }
    put("** end connecting components");
  }

  void connections() {
    const ElectricalNetworkType& e = ElectricalNetwork;
    put("# Connections between nodes in the network ");
    put("* connections");
    put(i3(e.connection_count));
    // The column headings are written once for the whole list, and left out when there are no
    // connections.
    if (e.connection_count > 0) {
      put("# Connection        Phases  Connection  Start nodes       End nodes");
      put("# Index type        1 2 3   component   pha1 pha2 pha3    pha1 pha2 pha3");
    }
    for (int i = 1; i <= e.connection_count; ++i) {
      const ElectricalConnection& c = e.connections[i];
      std::string line = i3(c.index) + a12(phase_name(c.phase_type)) + " ";
      // The phases are single-digit columns with a blank after each, so phases 1, 0 and 1 come out
      // as "1 0 1 ".
      for (int k = 1; k <= 3; ++k) {
        append_whole_I(line, c.phases[k], 1);
        line += " ";
      }
      line += i3(c.component) + "     ";
      for (int k = 1; k <= 3; ++k) line += i3(c.start_nodes[k]);
      line += "   ";
      for (int k = 1; k <= 3; ++k) line += i3(c.end_nodes[k]);
      put(trimmed(line));
    }
    put("** end connections");
  }

  NetworkLines lines_;
};

}  // namespace

// Checks the network, asks for a file name, and writes through a ReplacementFile that is committed
// only after every line has gone out. A network that fails codes_known ends the call before the
// user is asked anything.
void ENETWRIT() {
  int help_lines = 0;
  gethelptext("enetrewr", "elec_network_write", help_lines);
  if (!codes_known()) return;
  std::string& stored = ElectricalNetworkFile.file;
  // The question starts from the name used last, or from kDefaultName when none is stored. A
  // non-zero status from addpath makes it start from the full path instead, cut to kFileNameWidth.
  std::string name = is_blank(stored) ? std::string(kDefaultName) : stored;
  std::string full;
  int path_status = 0;
  addpath(name, full, path_status);
  if (path_status != 0) name = cut(full, kFileNameWidth);
  int st = 0;
  EASKS(name, " ", " Electrical network filename ?", kFileNameWidth, kDefaultName, " elec file", st,
        help_lines);
  // Only the first two characters of the answer are tested. An answer that begins with two blanks
  // leaves the stored name unchanged, even if text follows them.
  if (!is_blank(cut(name, 2))) stored = name;
  // Built once the stored name is settled, since both early exits below show it.
  const std::string problem = " Problem reading " + std::string(trim_right(stored)) + " aborting.";
  if (file_name_unset(stored)) {
    edisp(out(), problem);
    return;
  }
  // Until here full was set from the name before the question was asked, so this call, which is
  // given the name finally stored, must come before ReplacementFile takes the path.
  choose_replaced_file(stored, full, st);
  // The same unit number must go to open, the Writer, abandon and commit, as they all work on the
  // one open file.
  const int unit = BaseFileUnit.unit + 1;
  ReplacementFile file(full);
  if (file.open(unit) != 0) {
    edisp(out(), problem);
    return;
  }
  Writer writer(unit);
  const bool written = writer.write();
  if (!written) file.abandon(unit);
  // The order of the two tests matters: after a failed write the file has been abandoned, and the
  // short circuit keeps commit from being called on it. A commit that fails ends with the same
  // message.
  if (!written || !file.commit(unit)) {
    edisp(out(),
          " Problem writing " + std::string(trim_right(stored)) + "; the file is as it was.");
    return;
  }
  edisp(out(), "Written electrical network file " + pad(stored, kFileNameWidth));
}

}  // namespace halv
