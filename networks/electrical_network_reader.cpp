// The electrical network file reader: keyword lines hand their sections to
// section readers, whose checks end a section or the whole read; the read
// may report what it takes as tables or item by item.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "common/array_getters.h"
#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "model/model_description.h"
#include "networks/electrical_network.h"
#include "networks/electrical_parts.h"
#include "networks/network_files.h"

namespace halv {

namespace {

using namespace electrical_parts;

// Keywords are looked up at this width and cut to 12 characters only when stored, so the look-up
// sees more than the store keeps.
constexpr int kWordWidth = 24;
constexpr int kNameWidth12 = 12;

int out() { return TerminalChannels.output; }

// Any name beginning with "UNK" counts as missing, not just "UNKNOWN", so a file called "UNK1.enf"
// would be refused.
bool name_missing(std::string_view name) {
  return cut(name, 3) == "   " || name.starts_with("UNK");
}

// Characters 3 to 72 of a line: a description.
std::string description_of(std::string_view line) {
  return std::string(trim_right(columns(line, 3, kElectricalTextWidth)));
}

// One read of the file, from the name to the closing of the unit. next_line fills line_ and
// rewinds pos_, and the getters then take items from line_ one after another, so the order of
// getter calls is the order of items in the file. Problems met on the way clear status_, which is
// looked at when a section ends; a full table or an unknown keyword stops the read at once.
class Reader {
 public:
  // N and R ask for the file name, and R also reports item by item. Q takes the stored name and
  // prints tables. Any other action takes the stored name and shows only progress and problem
  // messages.
  explicit Reader(char action)
      : action_(action),
        asks_(action == 'N' || action == 'R'),
        detail_(action == 'R'),
        tables_(action == 'Q'),
        reports_(action == 'Q' || action == 'R') {}

  // The name lists are filled before any section because phase_name reads them for reports and
  // messages. Only the closing "** ele" line ends the read successfully; running out of lines
  // before it aborts.
  void read() {
    gethelptext("enetrewr", "elec_network_file", help_lines_);
    default_name_lists();
    if (!open()) return;
    for (;;) {
      if (!next_line()) return abort();
      const std::string line = line_;
      if (line.starts_with("* FileVersion")) {
        version_section();
      } else if (line.starts_with("* elec")) {
        header_section();
      } else if (line.starts_with("* net")) {
        if (!network_type_section()) return close();
      } else if (line.starts_with("* base")) {
        base_section();
      } else if (line.starts_with("* phas")) {
        angles_section();
      } else if (line.starts_with("* node")) {
        // The node section alone can ask for its status to be passed over, so it is handled here
        // and not through section(). The continue skips the common test below, which would undo
        // that.
        const Outcome o = node_section();
        if (o == Outcome::Ended) return close();
        if (o == Outcome::Tested && !status_test()) return;
        continue;
      } else if (line.starts_with("* hybr")) {
        if (!section(&Reader::hybrid_section)) return;
        continue;
      } else if (line.starts_with("* powe")) {
        if (!section(&Reader::power_only_section)) return;
        continue;
      } else if (line.starts_with("* connecting")) {
        if (!section(&Reader::connecting_section)) return;
        continue;
      } else if (line.starts_with("* connections")) {
        if (!section(&Reader::connections_section)) return;
        continue;
      } else if (line.starts_with("** ele")) {
        if (!tables_) USRMSG(" File read successfully.", "", "-");
        // The presence flag is set only here, after every section has been taken.
        ElectricalNetworkFile.given = 1;
        return close();
      } else if (line.starts_with("** end")) {
        // An end marker has no data; it puts the status back to good before the next section.
        status_ = 1;
        continue;
      } else {
        // Surplus lines of a section end up here: with a node count of 2 and three node lines, the
        // third is taken for a keyword, matches none and aborts the read.
        return abort();
      }
      if (!status_test()) return;
    }
  }

 private:
  // Tested asks the caller to check status_, Untested to go on without the check, and Ended to
  // close the file with no further message, since the section has shown its own. section() treats
  // anything but Ended as Tested.
  enum class Outcome { Tested, Untested, Ended };

  // The name and the opening; false when nothing is to be read.
  bool open() {
    // This is a reference, so an answered name is stored before the opening is tried. After a
    // failed opening the next round therefore offers that name again.
    std::string& stored = ElectricalNetworkFile.file;
    for (;;) {
      std::string name = name_missing(stored) ? std::string("UNKNOWN") : stored;
      if (asks_) {
        int st = 0;
        EASKS(name, " Electrical network description file? ", " ", kElectricalTextWidth, "UNKNOWN",
              " file open", st, help_lines_);
        if (name_missing(name)) {
          USRMSG("File name was blank - try again...", "", "W");
          continue;
        }
        stored = name;
      } else if (name_missing(name)) {
        edisp(out(), "Warning: electrical network filename was");
        edisp(out(), "blank - network has not been read in (1)");
        return false;
      } else if (!tables_) {
        USRMSG(" Reading electrical network ..." + name, "", "-");
      }
      std::string open_name = name;
      // OPENSEQ is given a copy, so name stays as it was for the messages and for the stores
      // below.
      int st = 0;
      OPENSEQ(unit_, open_name, 1, st);
      if (st == 0) {
        if (!tables_) {
          edisp(out(), " ");
          USRMSG(" Opened electrical network file: " + name, "", "-");
        }
        CurrentFileName.name = name;
        // Kept for the messages about full tables, which name the file.
        file_ = name;
        return true;
      }
      int answer = 0;
      // The two questions end the loop on opposite answers. Here yes accepts the name for a new
      // network, leaving nothing to read, while in the other branch no gives up. The remaining
      // answers go round again.
      if (st == -301) {
        if (action_ == 'S') {
          edisp(out(), "Warning: electrical network filename was");
          edisp(out(), "blank - network has not been read in (2)");
          return false;
        }
        EASKOK("File " + name + " is as new network description.", "Proceed?", answer, help_lines_);
        if (answer == 1) return false;
      } else {
        EASKOK("Problem opening " + name + ".", "Retry?", answer, help_lines_);
        if (answer == 0) return false;
      }
    }
  }

  void close() {
    int st = 0;
    FREEUNIT(unit_, st);
  }
  // Entries taken before the abort stay in ElectricalNetwork, and ElectricalNetworkFile.given
  // keeps the value it had.
  void abort() {
    edisp(out(), " ");
    edisp(out(), " File not read sucessfully, aborting.");
    close();
  }
  // The test at a section's end; false (the read ended) when it failed.
  bool status_test() {
    if (status_ != 0) return true;
    edisp(out(), " Error reading the power network file.");
    close();
    return false;
  }
  // A section that sets the status first and ends with its test; false
  // when the read ended.
  bool section(Outcome (Reader::*reader)()) {
    // The status starts good for each section, so a failed test at its end speaks of that section
    // alone.
    status_ = 1;
    if ((this->*reader)() == Outcome::Ended) {
      close();
      return false;
    }
    return status_test();
  }

  // STRIPC also counts the items on the line into items_, which the phase angles use. Going back
  // to position 0 is essential, as the getters would otherwise start in the middle of the new
  // line.
  bool next_line() {
    int st = 0;
    STRIPC(unit_, line_, 99, items_, 0, "electrical network", st);
    pos_ = 0;
    return st == 0;
  }
  // A data line of a section; a read error clears the status.
  bool data_line() {
    if (next_line()) return true;
    status_ = 0;
    return false;
  }

  // Getters that clear the status when they fail.
  int integer(int minimum, int maximum, std::string_view act, std::string_view description) {
    int v = 0;
    int st = 0;
    EGETWI(line_, pos_, v, minimum, maximum, act, description, st);
    if (st != 0) status_ = 0;
    // A getter status of 2 is remembered separately because the node section sets status_ good
    // again after each line, which would lose it.
    if (st == 2) unconverted_ = true;
    return v;
  }
  float real(float minimum, float maximum, std::string_view act, std::string_view description) {
    float v = 0.0f;
    int st = 0;
    EGETWR(line_, pos_, v, minimum, maximum, act, description, st);
    if (st != 0) status_ = 0;
    if (st == 2) unconverted_ = true;
    return v;
  }
  std::string word(std::string_view description) {
    std::string w;
    int st = 0;
    EGETW(line_, pos_, w, kWordWidth, "W", description, st);
    if (st != 0) status_ = 0;
    return w;
  }

  // A phase-type word. A name that is not known is reported and the item
  // takes the phase type given as the default of its table.
  int phase(std::string_view description, int default_code) {
    std::string text = word(description);
    int code = default_code;
    int st = 0;
    ENPHASE(text, code, 1, st);
    if (st == 0) return code;
    edisp(out(), " The phase type " + phase_name(default_code) + " is taken instead.");
    status_ = 0;
    return default_code;
  }

  // A table's count; counts beyond the table end the read, naming the file
  // and what overflowed.
  bool count(int& value, int capacity, std::string_view description, std::string_view what) {
    if (!data_line()) return true;
    int v = integer(0, 100, "W", description);
    // The getter's range is 0 to 100 for all tables, so smaller ones depend on this check: 45
    // power-only components pass the range but exceed 30. The old count stays in that case,
    // because value is assigned last.
    if (v > capacity) {
      network_store_full(file_, what, capacity);
      return false;
    }
    // A negative count becomes 0 so that no entry is read, and the cleared status still fails the
    // section.
    if (v < 0) {
      v = 0;
      status_ = 0;
    }
    value = v;
    return true;
  }

  // A data count that must fit its table.
  bool data_count(int& value, int capacity, std::string_view description, std::string_view what) {
    const int v = integer(0, capacity, "W", description);
    if (v > capacity) {
      network_store_full(file_, what, capacity);
      return false;
    }
    value = std::max(v, 0);
    return true;
  }
  // The values are read from the unit, not from line_, so they start on a line after the one with
  // the count. For a count of 0 no line is taken, and the file must have none there.
  void data(std::span<float> items, int count, std::string_view description) {
    if (count < 1) return;
    int st = 0;
    EGETWRA(unit_, items, count, 0.0f, 0.0f, "-", description, st);
    if (st != 0) status_ = 0;
  }
  void show_data(std::span<const float> items, int count) {
    for (const std::string& l : data_lines(items, count, " ")) edisp(out(), l);
  }
  void show_count(std::string_view text, int count) {
    edisp(out(), " ");
    edisp(out(), std::string(text) + fmt_I(count, 3));
  }

  // The version has to come before the hybrid section, which uses it to decide how many lines a
  // plant component has. Without this section version_ stays 0 and the shorter form is expected.
  void version_section() {
    if (!data_line()) return;
    int st = 0;
    EGETWR(line_, pos_, version_, 0.01f, 100.0f, "F", "version number", st);
    if (st != 0) status_ = 0;
  }

  // Two lines follow the keyword. The first, naming what the file belongs to, is shown in the
  // detailed report but not stored; the second is the network's description.
  void header_section() {
    if (!data_line()) return;
    if (detail_) {
      edisp(out(), " ");
      edisp(out(), " Electrical network file associated with: " + std::string(trim_right(line_)));
    }
    if (!data_line()) return;
    ElectricalNetwork.description = description_of(line_);
    if (reports_) {
      edisp(out(), " ");
      edisp(out(), " Description: ");
      edisp(out(), "    " + ElectricalNetwork.description);
    }
  }

  bool network_type_section() {
    if (!data_line()) return true;
    const std::string text(trim_right(line_));
    // The whole line is compared, with only trailing blanks removed, so a comment or second word
    // on it makes the type unknown. That ends the read and leaves the stored type alone.
    const int type = code_of(kNetworkTypeLines, text);
    if (type == 0) {
      edisp(out(), "Error: network type not recognised.");
      return false;
    }
    ElectricalNetwork.network_type = type;
    if (reports_) {
      edisp(out(), " ");
      edisp(out(), " Network type: " + text);
    }
    return true;
  }

  void base_section() {
    if (!data_line()) return;
    ElectricalNetwork.base_power = real(0.0f, 0.0f, "-", "base power");
  }

  void angles_section() {
    if (!data_line()) return;
    // The loop follows the number of items on the line, yet only three have a place. With "0 120
    // 240 360" the fourth is read and dropped; with two items the third angle keeps its earlier
    // value.
    for (int k = 1; k <= items_; ++k) {
      const float angle = real(0.0f, 0.0f, "-", "phase angle");
      if (k <= 3) ElectricalNetwork.phase_angles[k] = angle;
    }
    if (reports_) {
      edisp(out(), " ");
      edisp(out(), " Phase angles for each phase:");
      std::string line;
      for (int k = 1; k <= 3; ++k) line += "  " + fmt_F(ElectricalNetwork.phase_angles[k], 7, 2);
      edisp(out(), line);
    }
  }

  // Takes one line per node. Most problems on a node line are let through after their message; an
  // unknown node type ends the read, and a value that is no number fails the section.
  Outcome node_section() {
    ElectricalNetworkType& e = ElectricalNetwork;
    // These are set here because the node section is not called through section().
    status_ = 1;
    unconverted_ = false;
    if (!count(e.node_count, kMaxElectricalNodes, "no. nodes", "electrical nodes"))
      return Outcome::Ended;
    if (reports_) {
      show_count(" Number of electrical nodes: ", e.node_count);
      if (e.node_count > 0) {
        edisp(out(), std::string(" Node no.  Node name     Phase type  Phase  Node type") +
                         "      Base volt ");
      }
    }
    for (int i = 1; i <= e.node_count; ++i) {
      // A line that cannot be read leaves the rest to the main loop, which
      // then meets the same end of the file.
      if (!next_line()) break;
      // The position in the file decides the table entry; the number on the line is only kept in
      // index. A third line numbered 7 still fills entry 3.
      ElectricalNode& n = e.nodes[i];
      n.index = integer(0, kMaxElectricalNodes, "W", "node no.");
      n.name = cut(word("node name."), kNameWidth12);
      n.phase_type = phase("phase type", kOnePhase);
      n.phase = integer(0, 3, "W", "phase no.");
      const std::string type_word = word("node type");
      const int type = code_of(kNodeTypes, type_word);
      // An unknown phase type has a default to fall back on, but a node type has none, so it stops
      // the read before the entry's type is touched.
      if (type == 0) {
        edisp(out(), type_word + "is not a known node type.");
        return Outcome::Ended;
      }
      n.node_type = type;
      n.node_type_name = cut(type_word, kNameWidth12);
      n.base_voltage = real(0.0f, 1.0e15f, "W", "base V.");
      // Only the two calculated node types have an item after the base voltage.
      if (type == kCalcPvNode) n.calc_pv_component = integer(0, 0, "-", "plant comp no.");
      if (type == kCalcPlantNode) n.calc_plant_component = integer(0, 0, "-", "PV comp no.");
      if (reports_) {
        edisp(out(), "    " + fmt_I(n.index, 3) + "    " + pad(n.name, 12) + "  " +
                         pad(phase_name(n.phase_type), 12) + "  " + fmt_I(n.phase, 3) + "  " +
                         pad(n.node_type_name, 12) + "  " + fmt_F(n.base_voltage, 10, 2));
      }
      // Forgives what this line's getters reported; without it one value out of range would leave
      // the status bad after the loop.
      status_ = 1;
    }
    // The other problems of a node line pass; a value that is no number
    // fails the section, as it fails every other section.
    if (unconverted_) {
      status_ = 0;
      return Outcome::Tested;
    }
    // With no nodes, the loop never sets the status good again, so a bad count is still visible:
    // -1 is stored as 0 with the status cleared, and the test then fails the read.
    return e.node_count == 0 ? Outcome::Tested : Outcome::Untested;
  }

  // A component takes a line of identity and connections, a node line for plant components from
  // version 1.0 on, a description line, a count line, and its data if there are any. A line that
  // fails to read breaks out with the status cleared, so the test in section() ends the read.
  Outcome hybrid_section() {
    ElectricalNetworkType& e = ElectricalNetwork;
    if (!count(e.hybrid_count, kMaxHybridComponents, "int. hyb", "hybrid components"))
      return Outcome::Ended;
    if (reports_) show_count(" Number of hybrid components: ", e.hybrid_count);
    if (tables_) {
      edisp(out(), std::string(" No. Type         Name         Phase type  ") +
                       " Nodal connections                       Comp. loc.");
    }
    for (int i = 1; i <= e.hybrid_count; ++i) {
      if (!data_line()) break;
      HybridComponent& h = e.hybrids[i];
      h.index = integer(0, kMaxHybridComponents, "W", "hybc no.");
      const std::string kind_word = word("comp. type");
      h.kind_name = cut(kind_word, kNameWidth12);
      h.kind = code_of(kHybridKinds, kind_word);
      // The kind is looked up from the full word, and one that is not found ends the read, as the
      // lines that follow depend on it.
      if (h.kind == 0) {
        edisp(out(), " ");
        edisp(out(), " Undefined hybrid component defined.");
        return Outcome::Ended;
      }
      h.name = cut(word("comp. name"), kNameWidth12);
      h.phase_type = phase("phase. type", kOnePhase);
      for (int k = 1; k <= 3; ++k) h.nodes[k] = integer(0, kMaxElectricalNodes, "W", "3-con comp");
      for (int k = 1; k <= 3; ++k) h.location[k] = integer(0, 0, "-", "con loc");
      if (detail_) {
        edisp(out(), " ");
        edisp(out(), " Comp. no. Comp. type    Comp. name    Phase type ");
        edisp(out(), "     " + fmt_I(h.index, 3) + "  " + pad(h.kind_name, 12) + "  " +
                         pad(h.name, 12) + "  " + pad(phase_name(h.phase_type), 12));
        edisp(out(), " Nodal connections and comp. location:");
        std::string line = " ";
        for (int k = 1; k <= 3; ++k) line += "  " + fmt_I(h.nodes[k], 3);
        line += "     ";
        for (int k = 1; k <= 3; ++k) line += "  " + fmt_I(h.location[k], 3);
        edisp(out(), line);
      }
      // Both conditions must match the file exactly, or all later lines shift by one: a plant
      // component in a file of version 0.9 has its description right here.
      if (version_ >= 1.0f && h.kind == kHybridPlant) {
        if (!data_line()) break;
        h.plant_links = integer(0, 2, "W", "pltcon");
        h.dc_node = integer(0, kMaxElectricalNodes, "W", "dcnode");
        h.ac_node = integer(0, kMaxElectricalNodes, "W", "acnode");
        if (detail_) {
          edisp(out(), " ");
          if (h.plant_links == 2) {
            edisp(out(), " The hybrid plant component is connected to " + fmt_I(h.plant_links, 3) +
                             " nodes.");
          }
          edisp(out(),
                " DC node id: " + fmt_I(h.dc_node, 3) + " AC node id: " + fmt_I(h.ac_node, 3));
        }
      }
      if (!data_line()) break;
      h.description = description_of(line_);
      if (detail_) {
        edisp(out(), " Description: ");
        edisp(out(), " " + h.description);
      }
      if (!data_line()) break;
      if (!data_count(h.data_count, kMaxHybridData, "hybdat", "data items of a hybrid component")) {
        return Outcome::Ended;
      }
      // The table is numbered from 1, so the span starts at element 1, and its items 0 to 29 are
      // entries 1 to 30.
      const std::span<float> items(&h.data[1], kMaxHybridData);
      data(items, h.data_count, "hybdat");
      if (detail_) {
        edisp(out(), " ");
        edisp(out(), " Component has " + fmt_I(h.data_count, 3) + " data items:");
        show_data(items, h.data_count);
      }
      // The table report leaves out components with no node on any phase, so it can have fewer
      // rows than the count shown above it.
      if (tables_ && (h.nodes[1] > 0 || h.nodes[2] > 0 || h.nodes[3] > 0)) {
        std::string line = " " + fmt_I(h.index, 3) + " " + pad(h.kind_name, 12) + " " +
                           pad(h.name, 12) + " " + pad(phase_name(h.phase_type), 12);
        for (int k = 1; k <= 3; ++k) line += " " + node_label(h.nodes[k]);
        for (int k = 1; k <= 3; ++k) line += "  " + fmt_I(h.location[k], 3);
        edisp(out(), line);
      }
    }
    return Outcome::Tested;
  }

  // A component takes an identity line with its three nodes, a description line, a line with two
  // counts, the numbers, the strings and, for a PCU, a pair of nodes. The order is fixed, since
  // nothing in the file marks where one part ends.
  Outcome power_only_section() {
    ElectricalNetworkType& e = ElectricalNetwork;
    if (!count(e.power_only_count, kMaxPowerOnlyComponents, "int. powc", "power-only components"))
      return Outcome::Ended;
    if (reports_) show_count(" Number of power only components: ", e.power_only_count);
    if (tables_) {
      edisp(out(), std::string(" No. i.d. Name         Phase type  ") +
                       " Connected to nodes                      => PCU     " +
                       "  PCU =>      Description");
    }
    for (int i = 1; i <= e.power_only_count; ++i) {
      if (!data_line()) break;
      PowerOnlyComponent& p = e.power_only[i];
      p.index = integer(0, kMaxPowerOnlyComponents, "W", "hybc no.");
      p.identifier = integer(0, 0, "-", "pwoc no.");
      p.name = cut(word("powoc. type"), kNameWidth12);
      p.phase_type = phase("phase. type", kOnePhase);
      if (detail_) {
        edisp(out(), " ");
        edisp(out(), " Comp No. i.d.  Comp. name   Phase type  ");
        edisp(out(), "     " + fmt_I(p.index, 3) + "  " + fmt_I(p.identifier, 3) + "  " +
                         pad(p.name, 12) + "  " + pad(phase_name(p.phase_type), 12));
      }
      for (int k = 1; k <= 3; ++k) p.nodes[k] = integer(0, kMaxElectricalNodes, "W", "3-con comp");
      if (detail_) {
        edisp(out(), " ");
        edisp(out(), " Connected to network nodes: ");
        std::string line = "   ";
        for (int k = 1; k <= 3; ++k) line += "  " + fmt_I(p.nodes[k], 3);
        edisp(out(), line);
      }
      if (!data_line()) break;
      p.description = description_of(line_);
      if (detail_) {
        edisp(out(), " ");
        edisp(out(), " Description: ");
        edisp(out(), " " + p.description);
      }
      if (!data_line()) break;
      // Both counts stand on one line and are taken in this order. If the first is too large, the
      // second is not read at all.
      if (!data_count(p.data_count, kMaxPowerOnlyData, "pwcdat",
                      "data items of a power-only component") ||
          !data_count(p.string_count, kMaxPowerOnlyStrings, "pwcdats",
                      "string items of a power-only component")) {
        return Outcome::Ended;
      }
      const std::span<float> items(&p.data[1], kMaxPowerOnlyData);
      data(items, p.data_count, "hybdat");
      // String items, one to a line as the writer writes them.
      for (int k = 1; k <= p.string_count; ++k) {
        // This leaves only the string loop; the cleared status still fails the section at its end.
        if (!data_line()) break;
        p.strings[k] = cut(trim(line_), kElectricalTextWidth);
      }
      if (detail_) {
        edisp(out(), " ");
        edisp(out(), " Component has " + fmt_I(p.data_count, 3) + " data items:");
        show_data(items, p.data_count);
        if (p.string_count > 0) {
          edisp(out(), " ");
          edisp(out(), " Component has " + fmt_I(p.string_count, 3) + " string data items:");
          for (int k = 1; k <= p.string_count; ++k) edisp(out(), " " + p.strings[k]);
        }
      }
      // The pair exists only for identifier 20. Reading it for another component would swallow the
      // next component's first line.
      if (p.identifier == kPcuIdentifier) {
        int pcu[2] = {0, 0};
        int st = 0;
        EGETWIA(unit_, pcu, 2, 1, kMaxElectricalNodes, "W", "pcudat", st);
        if (st != 0) status_ = 0;
        p.pcu_sending_node = pcu[0];
        p.pcu_receiving_node = pcu[1];
        if (detail_) {
          edisp(out(), " ");
          edisp(out(), "ID of node sending current to PCU: " + fmt_I(p.pcu_sending_node, 3));
          edisp(out(), "ID of node receiving current from PCU: " + fmt_I(p.pcu_receiving_node, 3));
        }
      }
      if (tables_) {
        // A dash marks an entry without a PCU node, where node_label would show a 0. It has the
        // same 12 characters, which keeps the columns in line.
        const auto pcu_label = [](int n) {
          return n <= 0 ? std::string("     -      ") : node_label(n);
        };
        std::string line = " " + fmt_I(p.index, 3) + " " + fmt_I(p.identifier, 3) + "  " +
                           pad(p.name, 12) + " " + pad(phase_name(p.phase_type), 12);
        for (int k = 1; k <= 3; ++k) line += " " + node_label(p.nodes[k]);
        line += " " + pcu_label(p.pcu_sending_node) + " " + pcu_label(p.pcu_receiving_node) + " " +
                p.description;
        // The columns before the description take 101 characters, so a full description of 72
        // makes a row of 173 before the cut.
        edisp(out(), cut(line, kLongLineWidth));
      }
    }
    return Outcome::Tested;
  }

  // These components carry no nodes of their own; the connections refer to them by number. An
  // unknown phase type becomes d.c. here, the same default that ENETINIT gives them, and not
  // 1-phase as in the other tables.
  Outcome connecting_section() {
    ElectricalNetworkType& e = ElectricalNetwork;
    if (!count(e.connecting_count, kMaxConnectingComponents, "int. powc", "connecting components"))
      return Outcome::Ended;
    if (reports_) show_count(" Number of connecting components: ", e.connecting_count);
    if (tables_) edisp(out(), " No. i.d. Name         Phase type   Description");
    for (int i = 1; i <= e.connecting_count; ++i) {
      if (!data_line()) break;
      ConnectingComponent& c = e.connecting[i];
      c.index = integer(0, kMaxConnectingComponents, "W", "hybcno.");
      c.database_reference = integer(0, 0, "-", "pwoc no.");
      c.name = cut(word("powoc. type"), kNameWidth12);
      c.phase_type = phase("phase. type", kDirectCurrent);
      if (detail_) {
        edisp(out(), " ");
        edisp(out(), " Comp No. i.d. Comp. name    Phase type  ");
        edisp(out(), "     " + fmt_I(c.index, 3) + "  " + fmt_I(c.database_reference, 3) + "  " +
                         pad(c.name, 12) + "  " + pad(phase_name(c.phase_type), 12));
      }
      if (!data_line()) break;
      c.description = description_of(line_);
      if (detail_) {
        edisp(out(), " ");
        edisp(out(), " Description: ");
        edisp(out(), " " + c.description);
      }
      if (!data_line()) break;
      if (!data_count(c.data_count, kMaxConnectingData, "concdat",
                      "data items of a connecting component")) {
        return Outcome::Ended;
      }
      const std::span<float> items(&c.data[1], kMaxConnectingData);
      data(items, c.data_count, "concdat");
      if (detail_) {
        edisp(out(), " ");
        edisp(out(), " Component has " + fmt_I(c.data_count, 3) + " data items:");
        show_data(items, c.data_count);
      }
      if (tables_) {
        edisp(out(), " " + fmt_I(c.index, 3) + " " + fmt_I(c.database_reference, 3) + "  " +
                         pad(c.name, 12) + " " + pad(phase_name(c.phase_type), 12) + " " +
                         c.description);
      }
    }
    return Outcome::Tested;
  }

  // The component number comes straight from the file, so it is checked before it indexes the
  // table; 0 or a number above 100 gives a blank name. The names are there only if the connecting
  // components were read earlier.
  static std::string component_name(int c) {
    return c >= 1 && c <= kMaxConnectingComponents ? ElectricalNetwork.connecting[c].name
                                                   : std::string();
  }

  // Each connection is one line of 12 items: number, phase type, three phases, component, three
  // start nodes and three end nodes. Unused conductors need their 0 written out, because the items
  // are told apart by position alone.
  Outcome connections_section() {
    ElectricalNetworkType& e = ElectricalNetwork;
    if (!count(e.connection_count, kMaxElectricalConnections, "int. ncon",
               "electrical connections"))
      return Outcome::Ended;
    if (reports_) show_count(" Number of connections: ", e.connection_count);
    if (tables_) {
      edisp(out(), std::string(" No.  Type         Phase  Comp.       ") +
                       " Connects                              " + "   ");
    }
    for (int i = 1; i <= e.connection_count; ++i) {
      if (!data_line()) break;
      ElectricalConnection& c = e.connections[i];
      c.index = integer(0, kMaxElectricalConnections, "W", "hybc no.");
      c.phase_type = phase("phase. type", kOnePhase);
      for (int k = 1; k <= 3; ++k) c.phases[k] = integer(0, 3, "W", "phas no.");
      c.component = integer(0, 0, "-", "pwoc no.");
      // The node numbers are not compared with the table's size here; node_label shows one above
      // 100 as a plain number.
      for (int k = 1; k <= 3; ++k) c.start_nodes[k] = integer(0, 0, "-", "3-con comp");
      for (int k = 1; k <= 3; ++k) c.end_nodes[k] = integer(0, 0, "-", "3-con comp");
      // Built once for both reports; conductors on phases 1, 2 and 3 give "1 2 3".
      const std::string phases =
          fmt_I(c.phases[1], 1) + " " + fmt_I(c.phases[2], 1) + " " + fmt_I(c.phases[3], 1);
      if (detail_) {
        edisp(out(), " ");
        edisp(out(), " Conn. no. Conn. type  Phase. Conn. comp.");
        edisp(out(), "     " + fmt_I(c.index, 3) + "  " + pad(phase_name(c.phase_type), 12) + " " +
                         phases + " " + pad(component_name(c.component), 12));
        edisp(out(), " Connects electrical node(s):");
        std::string line = " ";
        for (int k = 1; k <= 3; ++k) line += fmt_I(c.start_nodes[k], 3) + "  ";
        line += "to ->  ";
        for (int k = 1; k <= 3; ++k) line += fmt_I(c.end_nodes[k], 3) + "  ";
        edisp(out(), line);
      }
      if (tables_) {
        std::string line = " " + fmt_I(c.index, 3) + "  " + pad(phase_name(c.phase_type), 12) +
                           " " + phases + "  " + pad(component_name(c.component), 12) + " ";
        for (int k = 1; k <= 3; ++k) line += node_label(c.start_nodes[k]) + " ";
        line += "to -> ";
        for (int k = 1; k <= 3; ++k) line += node_label(c.end_nodes[k]) + " ";
        edisp(out(), line);
      }
    }
    return Outcome::Tested;
  }

  const char action_;
  const bool asks_;
  const bool detail_;
  const bool tables_;
  const bool reports_;
  // The file is read on the unit after the base one, fixed when the Reader is made: base unit 10
  // gives 11. Whatever else uses that unit must be closed first.
  const int unit_ = BaseFileUnit.unit + 1;
  int help_lines_ = 0;
  std::string file_;
  std::string line_;
  int items_ = 0;
  int pos_ = 0;
  float version_ = 0.0f;
  // Here 1 is good and 0 is bad, the reverse of the st values that the getters return.
  int status_ = 1;
  bool unconverted_ = false;  // a node line held a value that is no number
};

}  // namespace

// Each call makes a new Reader, so version and status never carry over from an earlier file. The
// results go into ElectricalNetwork, where anything the file does not give, apart from the two
// name lists, keeps its previous value.
void ENETREAD(char action) {
  Reader reader(action);
  reader.read();
}

}  // namespace halv
