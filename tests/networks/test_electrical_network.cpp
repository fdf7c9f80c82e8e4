// The electrical network: phase types, defaults, the file reader and
// writer, and the pick lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "model/model_description.h"
#include "field_edges.h"
#include "flow_dump.h"
#include "halv_test.h"
#include "networks/electrical_network.h"

namespace halv {
namespace {

namespace fs = std::filesystem;

// Everything the electrical network file carries.
std::string dump_electrical_network() {
  // The whole store becomes one string, so two networks are compared with a single EXPECT_EQ and a
  // failure shows the differing text. Each list is walked from 1 up to its own count, so leftovers
  // beyond the count stay out. A field that the file gains must be added here too, or the tests
  // that write and read back will not notice its loss.
  const ElectricalNetworkType& e = ElectricalNetwork;
  std::string d = "type " + std::to_string(e.network_type) + " [" + e.description + "]" +
                  test::g5(e.base_power) + test::g5(e.phase_angles[1]) +
                  test::g5(e.phase_angles[2]) + test::g5(e.phase_angles[3]) + "\n";
  // Gives three numbers, each after one blank, so that neighbouring lists cannot run together.
  const auto list = [](const Array1<int, 3>& v) {
    return " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + " " + std::to_string(v[3]);
  };
  // Takes the address of item 1 and counts from 0, because Array1 is indexed from 1 while a plain
  // pointer is not; callers therefore pass &data[1]. With n of 0 nothing is read and the text is
  // empty.
  const auto data = [](const float* v, int n) {
    std::string t;
    for (int k = 0; k < n; ++k) t += test::g5(v[k]);
    return t;
  };
  for (int i = 1; i <= e.node_count; ++i) {
    const ElectricalNode& n = e.nodes[i];
    // The component numbers count only for node types 3 and 4, and any other node shows 0.
    // ENETINIT leaves calc_pv_component alone, so a value left from an earlier network could
    // otherwise make two equal networks differ.
    d += "node " + std::to_string(n.index) + " " + n.name + " " + std::to_string(n.phase_type) +
         " " + std::to_string(n.phase) + " " + std::to_string(n.node_type) + " " +
         n.node_type_name + test::g5(n.base_voltage) + " " +
         std::to_string(n.node_type == 3 ? n.calc_pv_component : 0) + " " +
         std::to_string(n.node_type == 4 ? n.calc_plant_component : 0) + "\n";
  }
  for (int i = 1; i <= e.hybrid_count; ++i) {
    const HybridComponent& h = e.hybrids[i];
    d += "hybrid " + std::to_string(h.index) + " " + std::to_string(h.kind) + " " + h.kind_name +
         " " + h.name + " " + std::to_string(h.phase_type) + list(h.nodes) + list(h.location) +
         " [" + h.description + "]" + data(&h.data[1], h.data_count);
    // The plant links and the d.c. and a.c. nodes are compared only for kind 3, the plant
    // component.
    if (h.kind == 3) {
      d += " plant " + std::to_string(h.plant_links) + " " + std::to_string(h.dc_node) + " " +
           std::to_string(h.ac_node);
    }
    d += "\n";
  }
  for (int i = 1; i <= e.power_only_count; ++i) {
    const PowerOnlyComponent& p = e.power_only[i];
    d += "power " + std::to_string(p.index) + " " + std::to_string(p.identifier) + " " + p.name +
         " " + std::to_string(p.phase_type) + list(p.nodes) + " [" + p.description + "]" +
         data(&p.data[1], p.data_count);
    // Braces mark where each string ends, so an empty string or one with blanks still shows in a
    // comparison.
    for (int k = 1; k <= p.string_count; ++k) d += " {" + p.strings[k] + "}";
    // Sending and receiving nodes are compared only for identifier 20, the power conditioning
    // unit.
    if (p.identifier == 20) {
      d +=
          " pcu " + std::to_string(p.pcu_sending_node) + " " + std::to_string(p.pcu_receiving_node);
    }
    d += "\n";
  }
  for (int i = 1; i <= e.connecting_count; ++i) {
    const ConnectingComponent& c = e.connecting[i];
    d += "connecting " + std::to_string(c.index) + " " + std::to_string(c.database_reference) +
         " " + c.name + " " + std::to_string(c.phase_type) + " [" + c.description + "]" +
         data(&c.data[1], c.data_count) + "\n";
  }
  for (int i = 1; i <= e.connection_count; ++i) {
    const ElectricalConnection& c = e.connections[i];
    d += "connection " + std::to_string(c.index) + " " + std::to_string(c.phase_type) +
         list(c.phases) + " " + std::to_string(c.component) + list(c.start_nodes) +
         list(c.end_nodes) + "\n";
  }
  return d;
}

class Electrical : public test::HalvTest {
 protected:
  // Reads the file with the action, from a clean network.
  void read(const std::string& path, char action = 'S') {
    // ENETINIT has to come first: it sets the file name to UNKNOWN and given to 1, and would undo
    // the two lines below. Setting given to 2 also makes read_ok meaningful, since the 1 it looks
    // for must then have been put there by ENETREAD.
    ENETINIT();
    ElectricalNetworkFile.file = path;
    ElectricalNetworkFile.given = 2;
    ENETREAD(action);
  }
  void read_text(const std::string& text, char action = 'S') {
    // Written by its full path but read by its bare name, which works because the temporary folder
    // is the current folder.
    test::write_file(tmp.file("net.enf"), text);
    read("net.enf", action);
  }
  // True only after a read that went through; the failure tests rely on given being something
  // other than 1 after a read that broke off.
  bool read_ok() const { return ElectricalNetworkFile.given == 1; }
  // A copy of the fixture network in the temporary folder, named from there
  // (the current folder), so that the names the dialogues show and take fit
  // their 72 characters wherever the clone and the temporary folder lie.
  std::string office() const {
    // Overwriting is needed because one test may call this several times, as the round trips of
    // the edge values do, and copy_file reports an error for an existing target otherwise.
    std::filesystem::copy_file(test::fixture("networks/office.enf"), "office.enf",
                               std::filesystem::copy_options::overwrite_existing);
    return "office.enf";
  }
  std::vector<std::string> lines_of(const std::string& path) const {
    std::vector<std::string> lines;
    std::string text = test::read_file(path);
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }
};

TEST_F(Electrical, PhaseTypes) {
  // Mode 1 turns a text into a code and mode 2 a code into a text. On a failure text_out is the
  // message itself, as ENPHASE hands it back in the text argument.
  struct Case {
    std::string text;
    int mode;
    int code_in;
    int code_out;
    int status;
    std::string text_out;
  };
  // Starting codes such as 9 are no result of a conversion here, so an unchanged code is visible:
  // "d.c." turns 9 into 1, while "3-Phase" leaves 9. Trailing blanks do not matter, but a capital,
  // a missing last letter or a leading blank makes the name unknown.
  const std::vector<Case> cases = {
      {"d.c.", 1, 9, 1, 0, "d.c."},
      {"balanced      ", 1, 9, 5, 0, "balanced      "},
      {"3-Phase", 1, 9, 9, 1, "3-Phaseis not a known phase type."},
      {"3-phas", 1, 9, 9, 1, "3-phasis not a known phase type."},
      {" 1-phase", 1, 9, 9, 1, " 1-phaseis not a known phase type."},
      {"6-phase", 1, 4, 4, 1, "6-phaseis not a known phase type."},
      {"", 2, 3, 3, 0, "2-phase"},
      {"", 2, 0, 0, 1, "0 is not a known phase number."},
      {"d.c.", 3, 1, 1, 1, "3 is not a known mode."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.mode));
    term.clear_output();
    // ENPHASE changes both text and code, so each case works on copies and the table stays as
    // written.
    std::string text = c.text;
    int code = c.code_in;
    int status = -1;
    ENPHASE(text, code, c.mode, status);
    EXPECT_EQ(code, c.code_out);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(text, c.text_out);
    // A successful conversion prints nothing; a failed one also shows the returned message on the
    // terminal, followed by a line end.
    EXPECT_EQ(term.output(), c.status == 0 ? "" : c.text_out + "\n");
  }
}

TEST_F(Electrical, Defaults) {
  // Both stores are dirtied before ENETINIT, so the checks tell what the defaults overwrite from
  // what they leave alone.
  ElectricalNetworkFile.file = "  later text";
  ElectricalNetwork.nodes[7].calc_pv_component = 4;
  ENETINIT();
  const ElectricalNetworkType& e = ElectricalNetwork;
  EXPECT_EQ(ElectricalNetworkFile.file, "UNKNOWN");
  EXPECT_EQ(ElectricalNetworkFile.given, 1);
  EXPECT_EQ(e.network_type, 5);
  EXPECT_FLOAT_EQ(e.phase_angles[3], 240.0f);
  EXPECT_EQ(e.network_type_labels[3], "multi-phase");
  EXPECT_EQ(e.nodes[7].index, 7);
  EXPECT_EQ(e.nodes[7].calc_pv_component, 4);  // not set by the defaults
  EXPECT_EQ(e.hybrids[3].index, 3);
  EXPECT_EQ(e.power_only[2].index, 2);
  // Nodes, hybrid and power-only components are numbered by their place in the table, whereas
  // connecting components and connections still show 0 here.
  EXPECT_EQ(e.connecting[2].index, 0);
  EXPECT_EQ(e.connections[2].index, 0);
  // The default phase type depends on the table: 1 for a connecting component and 2 for a
  // connection.
  EXPECT_EQ(e.connecting[2].phase_type, 1);
  EXPECT_EQ(e.connections[2].phase_type, 2);
  EXPECT_EQ(e.power_only[1].strings[1], "UNKNOWN");
  EXPECT_EQ(e.power_only[1].strings[2], "none");
}

TEST_F(Electrical, ReadWrittenAndReadBack) {
  // The name carries folders on purpose: the written file is expected to hold "model.cfg" alone,
  // without "../cfg/".
  ModelConfigFile.name = "../cfg/model.cfg";
  read(office());
  ASSERT_TRUE(read_ok()) << term.output();
  EXPECT_TRUE(said(" File read successfully."));
  const ElectricalNetworkType& e = ElectricalNetwork;
  EXPECT_EQ(e.network_type, 6);
  EXPECT_EQ(e.description, "Office supply: grid, photovoltaic roof and a battery");
  ASSERT_EQ(e.node_count, 5);
  EXPECT_EQ(e.nodes[3].phase_type, 1);
  EXPECT_EQ(e.nodes[3].calc_pv_component, 2);
  EXPECT_EQ(e.nodes[4].calc_plant_component, 3);
  ASSERT_EQ(e.hybrid_count, 4);
  EXPECT_EQ(e.hybrids[2].data_count, 17);
  EXPECT_FLOAT_EQ(e.hybrids[2].data[17], 25.5f);
  EXPECT_EQ(e.hybrids[3].dc_node, 4);
  EXPECT_EQ(e.hybrids[4].description, "");
  ASSERT_EQ(e.power_only_count, 2);
  EXPECT_EQ(e.power_only[1].string_count, 2);
  EXPECT_EQ(e.power_only[1].strings[2], "mppt");
  EXPECT_EQ(e.power_only[1].pcu_receiving_node, 4);
  EXPECT_EQ(e.connections[1].end_nodes[3], 5);
  // Taken before the writer runs, so a change that ENETWRIT made to the store would also show in
  // the last comparison.
  const std::string first = dump_electrical_network();

  // One answer is enough, because written.enf does not exist yet and there is nothing to replace.
  term.set_input("written.enf\n");
  ENETWRIT();
  EXPECT_TRUE(said("Written electrical network file written.enf"));
  // The file is the fixture again but for the line that names the model.
  std::vector<std::string> written = lines_of("written.enf");
  std::vector<std::string> fixture = lines_of(test::fixture("networks/office.enf"));
  ASSERT_EQ(written.size(), fixture.size());
  // Index 4 is the fifth line, as the vector counts from 0. Once checked, it is overwritten with
  // the fixture's own line so that the remaining text can be compared in one step.
  EXPECT_EQ(written[4], "  model.cfg");
  written[4] = fixture[4];
  EXPECT_EQ(written, fixture);

  // read() starts with ENETINIT, which puts the network back to its defaults before the written
  // file is loaded.
  read("written.enf");
  ASSERT_TRUE(read_ok()) << term.output();
  EXPECT_EQ(dump_electrical_network(), first);
}

// Values at and past the edges of their fields are written whole and read
// back as they were; before, a base power of 12 345 678 VA was asterisks and
// the whole network was lost.
TEST_F(Electrical, ValuesAtAndPastTheirFieldsReadBack) {
  ElectricalNetworkType& e = ElectricalNetwork;
  // Each entry gives access to its field through a function returning a reference, so the helper
  // can set and read the field at any time, also after the network has been read again. The values
  // run across the edge of the field: 9999999 is followed by 12345678, which needs one more digit.
  const std::vector<test::RealEdges> reals = {
      {"base power",
       [&]() -> float& { return e.base_power; },
       2,
       {999999.99f, 9999999.0f, 12345678.0f, -999999.9f, -1.0e7f}},
      {"phase angle",
       [&]() -> float& { return e.phase_angles[2]; },
       2,
       {99999.99f, -9999.99f, 123456.0f, -10000.0f}},
      {"base voltage",
       [&]() -> float& { return e.nodes[2].base_voltage; },
       2,
       {9999999.0f, 12345678.0f}},
  };
  // Pairs of values straddle the width: 999 and -99 take three characters, 1000 and -100 take
  // four. A sign counts like a digit, which is why the negative values have limits of their own.
  const std::vector<test::IntegerEdges> integers = {
      {"node index", [&]() -> int& { return e.nodes[1].index; }, {999, 1000, -99, -100}},
      {"phase of a connection", [&]() -> int& { return e.connections[1].phases[2]; }, {9, 10, -1}},
      {"location of a hybrid",
       [&]() -> int& { return e.hybrids[1].location[3]; },
       {999, 12345, -100}},
      {"connecting component of a connection",
       [&]() -> int& { return e.connections[1].component; },
       {1000, -12}},
  };
  // One pass reads the fixture, changes a single field through set, writes the network and reads
  // it back. The change has to follow the first read, which would overwrite it, and precede the
  // writer. expect_edges_read_back receives this function and the fields to try.
  const auto round_trip = [&](const std::function<void()>& set) {
    read(office());
    EXPECT_TRUE(read_ok());
    set();
    // From the second pass on edges.enf already exists, and the y agrees to replace it.
    term.set_input("edges.enf\ny\n");
    ENETWRIT();
    // A number too wide for a fixed field would appear as a row of asterisks, so the text is
    // searched before it is read back.
    const std::string text = test::read_file("edges.enf");
    EXPECT_EQ(text.find("**********"), std::string::npos) << text;
    read("edges.enf");
    EXPECT_TRUE(read_ok()) << term.output() << text;
  };
  test::expect_edges_read_back(reals, integers, round_trip);
}

TEST_F(Electrical, ReadFailures) {
  const std::string full = test::read_file(test::fixture("networks/office.enf"));
  // Replaces the first occurrence only, so each search text has to be specific enough to hit the
  // intended line. If the fixture no longer contains it, the expectation fails and replace then
  // throws std::out_of_range, which keeps a case from running on unedited text.
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string text = full;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* shown;
  };
  // Each case breaks one thing in an otherwise good file. The two limits are tried one past the
  // edge, 31 where 30 fit. A third blank before "mixed" already counts as part of the name. For
  // the hybrid line the notice says that 1-phase is taken, yet the read still ends as failed.
  const std::vector<Case> cases = {
      {"a network type with a leading blank", edited("  mixed", "   mixed"),
       "Error: network type not recognised."},
      {"an unknown node type", edited("calc_plant", "calc_heat"),
       "calc_heatis not a known node type."},
      {"an unknown hybrid kind", edited("  flow  ", "  wind  "),
       " \n Undefined hybrid component defined."},
      {"an unknown phase type in a hybrid line",
       edited("  pv_roof       d.c.", "  pv_roof       dc"),
       "dcis not a known phase type.\n The phase type 1-phase is taken instead.\n"
       " Error reading the power network file."},
      {"the end line missing", full.substr(0, full.find("** electrical network end")),
       " \n File not read sucessfully, aborting."},
      {"more power-only components than the store holds",
       edited("* power-only components\n    2", "* power-only components\n   31"),
       "net.enf: more than 30 power-only components,\nwhich is all that the network can hold."},
      {"more data items than a hybrid component holds", edited("   17\n", "   31\n"),
       "more than 30 data items of a hybrid component,"},
      {"a line that is no keyword", edited("* base power", "base power"),
       " File not read sucessfully, aborting."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term.clear_output();
    read_text(c.text);
    EXPECT_FALSE(read_ok());
    EXPECT_TRUE(said(c.shown)) << term.output();
    // A failing path must close the file as well. The unit looked at is the one directly above
    // BaseFileUnit, and every case of the loop reads again after the one before it has failed.
    EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1));
  }
}

// A node value that is no number fails the node section, as a value that
// is no number fails every other section; before, a node line was passed
// whatever it held.
TEST_F(Electrical, ANodeValueThatIsNoNumberFailsTheRead) {
  std::string text = test::read_file(test::fixture("networks/office.enf"));
  // Search text and replacement have the same length: ten blanks and "230.00" make 16 characters,
  // and so do six blanks and ten asterisks. Only the value changes, not the columns of the line.
  const std::string voltage = "  variable          230.00";
  text.replace(text.find(voltage), voltage.size(), "  variable      **********");
  read_text(text);
  EXPECT_FALSE(read_ok());
  EXPECT_TRUE(said("**********\n Error reading the power network file.")) << term.output();
  EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1));
}

TEST_F(Electrical, UnknownPhaseTypeTakesItsTablesDefault) {
  // The node before it converts 3-phase; the unknown name does not inherit
  // that code.
  read_text(
      "* nodes\n    2\n    1  a  3-phase  1  variable  230.0\n"
      "    2  b  4-phase  1  variable  230.0\n** end nodes\n"
      "* connecting components\n    1\n    1    1  link  5-phase\n  none\n    0\n"
      "** end\n** electrical network end\n");
  // Each table falls back to its own default: the node gets 2, the code that goes with 1-phase in
  // the notice, and the connecting component gets 1, which is d.c. Had the code of the preceding
  // 3-phase node been carried over, this check would fail.
  EXPECT_EQ(ElectricalNetwork.nodes[2].phase_type, 2);
  EXPECT_EQ(ElectricalNetwork.connecting[1].phase_type, 1);
  EXPECT_TRUE(
      said("4-phaseis not a known phase type.\n The phase type 1-phase is taken instead.\n"));
}

TEST_F(Electrical, SmallAndOlderFiles) {
  // Only the version and the end line: read, everything else as it was.
  ENETINIT();
  // The steps of read() are spelled out here because read() would call ENETINIT after this value
  // is set. Finding 77 afterwards shows that a section absent from the file leaves its values
  // alone.
  ElectricalNetwork.base_power = 77.0f;
  test::write_file("net.enf", "* FileVersion\n 1.0\n** electrical network end\n");
  ElectricalNetworkFile.file = "net.enf";
  ElectricalNetworkFile.given = 2;
  ENETREAD('S');
  EXPECT_TRUE(read_ok());
  EXPECT_FLOAT_EQ(ElectricalNetwork.base_power, 77.0f);
  // Without a version a plant component has no plant link line.
  read_text(
      "* hybrid components\n    1\n    1  plant  inv  1-phase  1 0 0  0 0 0\n"
      "  the inverter\n    0\n** end hybrid\n** electrical network end\n");
  // The component line is followed directly by its description and a data count of 0. A reader
  // that expected a plant link line here would take one of these lines for it.
  EXPECT_TRUE(read_ok()) << term.output();
  EXPECT_EQ(ElectricalNetwork.hybrids[1].description, "the inverter");
  // A name of more than 12 characters is cut.
  read_text(
      "* nodes\n    1\n    1  a_very_long_node_name  d.c.  0  variable  48\n"
      "** end nodes\n** electrical network end\n");
  // The first 12 characters remain, including the last underscore. Two longer names that agree up
  // to there become the same name.
  EXPECT_EQ(ElectricalNetwork.nodes[1].name, "a_very_long_");
}

TEST_F(Electrical, NamesAndMissingFiles) {
  // The number in brackets tells the two reasons apart: 2 for a name whose file does not exist, 1
  // for the name UNKNOWN, which stands for no name at all. With action S neither case asks a
  // question.
  read("missing.enf", 'S');
  EXPECT_TRUE(
      said("Warning: electrical network filename was\n"
           "blank - network has not been read in (2)"));
  term.clear_output();
  read("UNKNOWN", 'S');
  EXPECT_TRUE(said("blank - network has not been read in (1)"));
  // Other actions ask about a missing file.
  term.set_input("y\n");
  read("missing.enf", 'Q');
  EXPECT_TRUE(said("File missing.enf is as new network description."));
  // Asking for the name: a blank answer is asked again.
  test::write_file("net.enf", "** electrical network end\n");
  // UNKNOWN typed as an answer counts as blank, so it uses up the first line and the second
  // supplies the real name. That name is then kept in the store.
  term.set_input("UNKNOWN\nnet.enf\n");
  read("UNKNOWN", 'N');
  EXPECT_TRUE(said("File name was blank - try again..."));
  EXPECT_TRUE(read_ok());
  EXPECT_EQ(ElectricalNetworkFile.file, "net.enf");
}

TEST_F(Electrical, Reports) {
  // Action Q loads the file and shows the report, but without the notice that a file was opened.
  read(office(), 'Q');
  ASSERT_TRUE(read_ok());
  EXPECT_FALSE(said("Opened electrical network file"));
  // Adjacent literals join into one text and commas separate the expected pieces, so a lost comma
  // would silently merge two of them. The pieces pin down the column spacing of each table, blanks
  // included.
  for (const char* text :
       {" Network type:   mixed",
        " Number of electrical nodes:   5\n Node no.  Node name     Phase type  Phase  Node type"
        "      Base volt\n      1    grid          3-phase         1  fixed_V           400.00\n",
        "   1 zone         office_load  1-phase      lighting          0            0       "
        "   1    0    0\n",
        "   1  20  pcu          d.c.         pv_array     battery           0       "
        "pv_array     battery      Power conditioning unit",
        "   1  3-phase      1 2 3  cable_1      grid         grid         grid         to -> "
        "bus_bar      bus_bar      bus_bar"}) {
    EXPECT_TRUE(said(text)) << text << "\nin\n" << term.output();
  }
  term.clear_output();
  // office() copies the fixture again and returns its bare name, which is what the dialogue then
  // takes as the answer.
  term.set_input(office() + "\n");  // R asks for the name
  read("UNKNOWN", 'R');
  EXPECT_TRUE(said(" Electrical network file associated with:   office_power.cfg"));
  EXPECT_TRUE(said(" Component has  17 data items:\n     1.5000        3.0000"));
  EXPECT_TRUE(said(" Component has   2 string data items:\n pcu_curve.dat\n mppt\n"));
  EXPECT_TRUE(
      said(" The hybrid plant component is connected to   2 nodes.\n"
           " DC node id:   4 AC node id:   1\n"));
}

TEST_F(Electrical, WriterChecksCodesFirst) {
  // The known contents show whether a refused write touched the file: after every bad code they
  // must still be there.
  test::write_file("kept.enf", "old contents\n");
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing and change the global
    // store directly.
    void (*spoil)();
    const char* shown;
  };
  const Case cases[] = {
      {"network type", [] { ElectricalNetwork.network_type = 7; },
       "Error: network type not recognised."},
      {"hybrid kind",
       [] {
         // The count is raised along with the bad kind, because after ENETINIT the network has no
         // hybrid component and entry 1 would not belong to it.
         ElectricalNetwork.hybrid_count = 1;
         ElectricalNetwork.hybrids[1].kind = 5;
       },
       " \n Unknown hybrid component defined."},
      {"phase type",
       [] {
         ElectricalNetwork.connection_count = 1;
         ElectricalNetwork.connections[1].phase_type = 0;
       },
       "0 is not a known phase number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ENETINIT();
    ElectricalNetworkFile.file = "kept.enf";
    c.spoil();
    term.clear_output();
    // The empty line accepts the offered name, kept.enf, and the y agrees to replace the file. The
    // answers would thus allow the write, so only the bad code can be what stops it.
    term.set_input("\ny\n");
    ENETWRIT();
    EXPECT_TRUE(said(c.shown)) << term.output();
    EXPECT_EQ(test::read_file("kept.enf"), "old contents\n");
  }
  // An empty network: every section, counts of 0, no connection comments;
  // an existing file is replaced once the user agrees.
  ENETINIT();
  // Type 1 replaces the default of 5, which is why "d.c." is expected under the network type
  // below.
  ElectricalNetwork.network_type = 1;
  ElectricalNetworkFile.file = "kept.enf";
  term.set_input("\ny\n");
  ENETWRIT();
  const std::string text = test::read_file("kept.enf");
  EXPECT_NE(text.find("* net type \n  d.c.\n"), std::string::npos) << text;
  EXPECT_NE(text.find("* connections\n    0\n** end connections\n"), std::string::npos);
  EXPECT_NE(text.find("# Network description:\n  none\n"), std::string::npos);
  // No entry whose name starts with a dot may remain beside the file, neither from the refused
  // writes nor from the one that went through.
  for (const auto& entry : fs::directory_iterator(tmp.path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
  read("kept.enf");
  EXPECT_TRUE(read_ok());
  EXPECT_EQ(ElectricalNetwork.node_count + ElectricalNetwork.connection_count, 0);
}

TEST_F(Electrical, PickLists) {
  read(test::fixture("networks/office.enf"));
  // Nodes c, a and c again: two picks, the repeat refused.
  term.clear_output();
  // Letters choose table rows, so c is node 3 and a is node 1, and the minus sign leaves the list.
  // Picks come back in the order chosen, not in table order.
  term.set_input("c\na\nc\n-\n");
  int count = -1;
  // Filled with -1 so that the 0 found behind the last pick can only come from the routine.
  std::vector<int> picked(kMaxElectricalNodes, -1);
  ENNODSEL(count, picked);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(picked[0], 3);
  EXPECT_EQ(picked[1], 1);
  EXPECT_EQ(picked[2], 0);
  const std::string out = term.output();
  // Equal first and last positions mean the notice appears at most once. They would also be equal
  // if it never appeared, both being npos, so the next check is needed as well.
  EXPECT_EQ(out.find("Already picked this item..."), out.rfind("Already picked this item..."));
  EXPECT_NE(out.find("Already picked this item..."), std::string::npos);
  EXPECT_NE(out.find("  Node name   | Phase Type   |No| Node type   |Vbase"), std::string::npos);
  EXPECT_NE(out.find("c pv_array      d.c.           0  calc_PV         48."), std::string::npos)
      << out;
  // The other tables, each with its own entry line and prompt.
  struct Case {
    // All four routines share the signature of ENNODSEL, which lets one loop drive them. Each is
    // asked for row b and has to return index 2.
    void (*routine)(int&, std::span<int>);
    const char* entry;
    const char* prompt;
  };
  const Case cases[] = {
      {ENHYBSEL, "b pv_roof       spmaterial    d.c.           3  0  0    1  3  0",
       "Select node(s) then exit"},
      {ENPOWSEL, "b meter          7  1-phase        2  0  0", "Select component(s) then exit"},
      {ENCNCSEL, "b dc_link        3  d.c.", "Select component(s) then exit"},
      {ENCONSEL, "b dc_link       d.c.           0 0 0    3  0  0    4  0  0",
       "Select connection(s) then exit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    term.clear_output();
    term.set_input("b\n-\n");
    // Put back to -1 so that the 1 expected below comes from this call and not from the one
    // before.
    count = -1;
    c.routine(count, picked);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(picked[0], 2);
    EXPECT_NE(term.output().find(c.entry), std::string::npos) << term.output();
    EXPECT_NE(term.output().find(c.prompt), std::string::npos);
  }
  // An empty table: the heading and the five control items, no picks.
  ENETINIT();
  term.clear_output();
  term.set_input("-\n");
  // count still holds the 1 of the last loop pass, so the 0 shows that the routine sets it even
  // when there is nothing to pick.
  ENNODSEL(count, picked);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace halv
