/*
 * Holds the electrical network store, its default state, and the helpers that turn codes, node
 * numbers and data into text for reports. The phase names exist twice: a constant table that
 * ENPHASE searches, and a copy in the store that phase_name reads. default_name_lists fills that
 * copy, so it has to run before phase_name gives anything but blanks.
 */
#include "networks/electrical_network.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "model/model_description.h"
#include "networks/electrical_parts.h"
#include "networks/network_files.h"

namespace halv {

ElectricalNetworkType ElectricalNetwork;

namespace {

// This leaves network type 0 and blank names; ENETINIT is what gives a balanced network with its
// name lists filled.
const StoreReset reset_electrical_network{[] { ElectricalNetwork = {}; }};

constexpr std::array<std::string_view, kPhaseTypes> kPhaseNames = {"d.c.", "1-phase", "2-phase",
                                                                   "3-phase", "balanced"};
constexpr std::array<std::string_view, kNetworkTypeLabels> kNetworkLabels = {
    "d.c.", "1-phase", "multi-phase", "balanced", "mixed"};

}  // namespace

namespace electrical_parts {

// Codes outside 1 to 5, such as 6 for a mixed network, give an empty string and never index the
// list.
std::string phase_name(int code) {
  return code >= 1 && code <= kPhaseTypes ? ElectricalNetwork.phase_type_names[code]
                                          : std::string();
}

// Every branch is meant for a 12-character column. Node 0 has its digit in column 6, where the
// 6-wide number of a node above the table's 100 also ends, so neither indexes the table.
std::string node_label(int n) {
  if (n <= 0) return "     0      ";
  if (n > kMaxElectricalNodes) return pad(fmt_I(n, 6), 12);
  return pad(ElectricalNetwork.nodes[n].name, 12);
}

// Each line starts with lead and takes up to 8 values: 19 items give lines of 8, 8 and 3. A count
// above the span's size is cut to it, and a count of 0 gives no lines.
std::vector<std::string> data_lines(std::span<const float> items, int count,
                                    std::string_view lead) {
  constexpr int kPerLine = 8;
  std::vector<std::string> lines;
  const int n = std::min(count, static_cast<int>(items.size()));
  for (int first = 0; first < n; first += kPerLine) {
    std::string line(lead);
    for (int k = first; k < std::min(first + kPerLine, n); ++k) {
      line += "  " + network_G(items[static_cast<std::size_t>(k)], 12, 5);
    }
    lines.push_back(line);
  }
  return lines;
}

// The two name lists, as every read starts them.
void default_name_lists() {
  // One loop serves both lists because each has 5 entries; i - 1 bridges the store's numbering
  // from 1 and the arrays' from 0.
  for (int i = 1; i <= kPhaseTypes; ++i) {
    ElectricalNetwork.phase_type_names[i] = kPhaseNames[static_cast<std::size_t>(i - 1)];
    ElectricalNetwork.network_type_labels[i] = kNetworkLabels[static_cast<std::size_t>(i - 1)];
  }
}

}  // namespace electrical_parts

void ENETINIT() {
  ElectricalNetworkType& e = ElectricalNetwork;
  e.network_type = kBalanced;
  e.description = "none";
  e.base_power = 1000.0f;
  e.phase_angles[1] = 0.0f;
  e.phase_angles[2] = 120.0f;
  e.phase_angles[3] = 240.0f;
  electrical_parts::default_name_lists();
  e.node_count = 0;
  e.hybrid_count = 0;
  e.power_only_count = 0;
  e.connecting_count = 0;
  e.connection_count = 0;
  for (int i = 1; i <= kMaxElectricalNodes; ++i) {
    ElectricalNode& n = e.nodes[i];
    n.index = i;
    n.name = "UNKNOWN";
    n.phase_type = kOnePhase;
    n.phase = 1;
    n.node_type = kVariableNode;
    n.node_type_name = "variable";
    n.base_voltage = 220.0f;
  }
  for (int i = 1; i <= kMaxHybridComponents; ++i) {
    HybridComponent& h = e.hybrids[i];
    h.index = i;
    h.kind = 0;
    h.name = "UNKNOWN";
    h.phase_type = kOnePhase;
    h.nodes.fill(0);
    h.location.fill(0);
    h.description = "none";
    h.data_count = 0;
    h.data.fill(0.0f);
  }
  for (int i = 1; i <= kMaxPowerOnlyComponents; ++i) {
    PowerOnlyComponent& p = e.power_only[i];
    p.index = i;
    p.identifier = 0;
    p.name = "UNKNOWN";
    p.phase_type = kOnePhase;
    p.description = "none";
    p.data_count = 0;
    p.data.fill(0.0f);
    p.string_count = 0;
    // Odd entries become "UNKNOWN" and even ones "none", so entry 1 is "UNKNOWN" and entry 2
    // "none".
    for (int k = 1; k <= kMaxPowerOnlyStrings; ++k) p.strings[k] = k % 2 == 1 ? "UNKNOWN" : "none";
  }
  for (int i = 1; i <= kMaxConnectingComponents; ++i) {
    ConnectingComponent& c = e.connecting[i];
    c.index = 0;
    c.database_reference = 0;
    c.name = "UNKNOWN";
    c.phase_type = kDirectCurrent;
    c.description = "none";
    c.data_count = 0;
    c.data.fill(0.0f);
  }
  for (int i = 1; i <= kMaxElectricalConnections; ++i) {
    e.connections[i] = ElectricalConnection{};
    e.connections[i].phase_type = kOnePhase;
  }
  // A file name already set is kept; only one whose first two characters are blank is replaced.
  if (is_blank(cut(ElectricalNetworkFile.file, 2))) ElectricalNetworkFile.file = "UNKNOWN";
  ElectricalNetworkFile.given = 1;
}

// On failure the message overwrites text, so a caller that still needs the original word must keep
// its own copy. For example, mode 2 with code 6 puts "6 is not a known phase number." into text
// and leaves code at 6.
void ENPHASE(std::string& text, int& code, int mode, int& status) {
  status = 0;
  const int out = TerminalChannels.output;
  if (mode == 1) {
    const std::string name(trim_right(text));
    const int found = electrical_parts::code_of(kPhaseNames, name);
    if (found != 0) {
      code = found;
      return;
    }
    text = name + "is not a known phase type.";
  } else if (mode == 2) {
    if (code >= 1 && code <= kPhaseTypes) {
      text = kPhaseNames[static_cast<std::size_t>(code - 1)];
      return;
    }
    text = std::to_string(code) + " is not a known phase number.";
  } else {
    text = std::to_string(mode) + " is not a known mode.";
  }
  edisp(out, text);
  status = 1;
}

}  // namespace halv
