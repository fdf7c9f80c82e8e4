/*
 * Runs CTMREAD on contaminant files and checks the stores it fills, the status it returns, the
 * terminal text and whether its unit is closed again. The fixture first fills a small flow
 * network, because the names of nodes and components in a contaminant file are matched against it.
 * Its read() puts the path into ModelSideFiles, where CTMREAD finds it, and hands the status back.
 * The tests go from a complete file to one that names another network, then to a table that
 * damages one place of a short text at a time, and end with a file that does not exist.
 */
#include <string>
#include <vector>

#include "common/units.h"
#include "config/contaminants.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/contaminant_stores.h"
#include "model/network_stores.h"

namespace halv {
namespace {

// Unit 87, which the tests expect to find closed after a good read and after a failed one.
constexpr int kCtmUnit = 15 + 72;

// The two-room office network: rooms a and b are its internal nodes, the
// outside node is not; the door component is present twice.
class Contaminants : public test::HalvTest {
 protected:
  // Every list is filled from index 1. The file name equals the network name in the contaminant
  // file; a different one brings up the message that AnotherNetworkIsNamedAndReadAllTheSame looks
  // for. The internal nodes are network nodes 1 and 3, so room_b is the second internal node and
  // has index 2 in the concentrations.
  Contaminants() {
    FlowNetworkFile.file = "office.afn";
    FlowNetwork.node_count = 3;
    FlowNetwork.node_name[1] = "room_a";
    FlowNetwork.node_type[1] = 0;
    FlowNetwork.node_name[2] = "outside";
    FlowNetwork.node_type[2] = 3;
    FlowNetwork.node_name[3] = "room_b";
    FlowNetwork.node_type[3] = 1;
    FlowNetwork.component_count = 3;
    FlowNetwork.component_name[1] = "door";
    FlowNetwork.component_name[2] = "filter_a";
    FlowNetwork.component_name[3] = "door";
  }
  int read(const std::string& file) {
    ModelSideFiles.contaminants = file;
    // CTMREAD reports 0 or 1 here, so a -1 that comes back means the status was never written.
    int status = -1;
    CTMREAD(status);
    return status;
  }
};

TEST_F(Contaminants, ReadsEverySection) {
  // Set beforehand, so that the 0 expected below can only come from the read.
  PlantProblemFlag.flag = 1;
  EXPECT_EQ(read(test::fixture("config/contam_office.ctm")), 0);
  const ContaminantModelType& m = ContaminantModel;
  EXPECT_EQ(PlantProblemFlag.flag, 0);
  EXPECT_EQ(m.flag, 1);
  EXPECT_EQ(m.count, 2);
  EXPECT_EQ(m.time_steps, 1);
  EXPECT_EQ(m.name[1], "CO2");
  EXPECT_EQ(m.name[2], "VOC");
  EXPECT_FLOAT_EQ(m.ambient(1, 1), 400.0f);
  // Entries 12 and 13 lie on either side of a line break: the 24 ambient values of a contaminant
  // stand in two lines of twelve, as in kSmallFile.
  EXPECT_FLOAT_EQ(m.ambient(1, 12), 460.0f);
  EXPECT_FLOAT_EQ(m.ambient(1, 13), 470.0f);
  EXPECT_FLOAT_EQ(m.ambient(1, 24), 420.0f);
  EXPECT_FLOAT_EQ(m.ambient(2, 12), -0.7f);  // kept whatever its value
  EXPECT_EQ(m.source_sink_list(1, 1), 1);
  EXPECT_EQ(m.source_sink_list(2, 1), 2);
  EXPECT_EQ(m.source_sink_list(1, 2), 0);
  // Rates by the pair of names; a name that is no contaminant sets nothing.
  EXPECT_FLOAT_EQ(m.rate(1, 2), 0.25f);
  EXPECT_FLOAT_EQ(m.rate(2, 1), -0.5f);
  EXPECT_FLOAT_EQ(m.rate(1, 1), 0.0f);
  EXPECT_FLOAT_EQ(m.node_concentration(1, 1), 450.0f);
  EXPECT_FLOAT_EQ(m.node_concentration(1, 2), 500.0f);
  // The first index is the contaminant and the second the internal node: 0.3 is VOC in room_a, and
  // 0.2 below is VOC in room_b.
  EXPECT_FLOAT_EQ(m.node_concentration(2, 1), 0.3f);
  EXPECT_FLOAT_EQ(m.node_concentration(2, 2), 0.2f);
  // Filters by component name: both doors, no missing component.
  EXPECT_FLOAT_EQ(m.filter_efficiency(1, 2), 0.8f);
  // The second index is the component. The value for "door" lands on components 1 and 3, since
  // both carry that name, while filter_a is component 2.
  EXPECT_FLOAT_EQ(m.filter_efficiency(2, 1), 0.1f);
  EXPECT_FLOAT_EQ(m.filter_efficiency(2, 3), 0.1f);
  EXPECT_FLOAT_EQ(m.filter_efficiency(1, 1), 0.0f);
  EXPECT_EQ(m.source_sink_count, 3);
  EXPECT_EQ(m.source_sink_name[1], "people");
  EXPECT_EQ(m.source_sink_type[1], 1);
  EXPECT_FLOAT_EQ(m.source_sink_data(1, 1), 1.5f);  // out of its range: warned, kept
  EXPECT_EQ(m.source_sink_type[2], 6);
  EXPECT_FLOAT_EQ(m.source_sink_data(2, 1), -1.0f);
  EXPECT_FLOAT_EQ(m.source_sink_data(2, 2), 0.0f);
  EXPECT_EQ(m.source_sink_type[3], 3);
  EXPECT_FLOAT_EQ(m.source_sink_data(3, 2), 2.0f);
  EXPECT_FLOAT_EQ(m.source_sink_data(3, 5), 12.0f);
  // The first internal node has two links, to source/sink models 1 and 3; the second node has
  // none. In node_link the link comes first and the node second.
  EXPECT_EQ(m.node_link_count[1], 2);
  EXPECT_EQ(m.node_link(1, 1), 1);
  EXPECT_EQ(m.node_link(2, 1), 3);
  EXPECT_EQ(m.node_link_count[2], 0);
  // The only message is the range warning of the people model.
  EXPECT_NE(term.output().find("1.5"), std::string::npos) << term.output();
  EXPECT_EQ(term.output().find("Reference to flow network"), std::string::npos);
  EXPECT_FALSE(unit_is_open(kCtmUnit));
}

TEST_F(Contaminants, AnotherNetworkIsNamedAndReadAllTheSame) {
  // Only the name differs from the first line of the file. The mismatch is reported before any
  // other output, yet the status stays 0 and both contaminants are read.
  FlowNetworkFile.file = "other.afn";
  EXPECT_EQ(read(test::fixture("config/contam_office.ctm")), 0);
  EXPECT_EQ(term.output().find("Reference to flow network in ctm file is:\n"
                               "office.afn\n"
                               "Flow network in configuration file is:\n"
                               "other.afn\n"),
            0u)
      << term.output();
  EXPECT_EQ(ContaminantModel.count, 2);
}

// One contaminant and one internal node; each case mends one line.
const std::string kSmallFile =
    "office.afn\n"
    "SECTION_1\n"
    "1 1\n"
    "SECTION_2\n"
    "CO2\n"
    "1 1 1 1 1 1 1 1 1 1 1 1\n"
    "1 1 1 1 1 1 1 1 1 1 1 1\n"
    "0\n"
    "SECTION_3\n"
    "SECTION_4\n"
    "CO2 at the nodes\n"
    "room_a 1 450\n"
    "SECTION_5\n"
    "0\n"
    "SECTION_6\n"
    "1\n"
    "src 1 5 0.5 1 1 0 31 12 24\n"
    "SECTION_7\n"
    "room_a 1 0\n";

// One edit of kSmallFile and its outcome. An empty find leaves the text as it is, and a null
// warning marks the case that must succeed in silence.
struct FailureCase {
  const char* name;
  const char* find;
  const char* replace;
  const char* warning;
  int flag;  // the contaminant flag after the read
};

TEST_F(Contaminants, FailuresTable) {
  // Leaves room_a as the only node, to match the single node line of kSmallFile.
  FlowNetwork.node_count = 1;
  // The flag tells how far the read came: a failure in the first section leaves 0, one from the
  // second section on leaves 1. The text to find must be chosen so that its first occurrence is
  // the intended one. The short ambient line, for instance, includes the "0" after it, which picks
  // the second line of twelve and not the first.
  const std::vector<FailureCase> cases = {
      {"complete", "", "", nullptr, 1},
      {"no first section", "SECTION_1\n", "SECTION_X\n", " problem reading no. of contaminants", 0},
      {"no contaminants", "1 1\n", "0 1\n", " no contaminants defined", 0},
      {"five contaminants", "1 1\n", "5 1\n", " error reading contaminant file", 0},
      {"no time steps", "1 1\n", "1\n", " error reading contaminant file", 0},
      {"no second section", "SECTION_2\n", "CO2x\n", " problem reading ambient concentrations", 1},
      {"short ambient line", "1 1 1 1 1 1 1 1 1 1 1 1\n0\n", "1 1 1\n0\n",
       " error reading contaminant file", 1},
      {"no third section", "SECTION_3\n", "\n#\n", " problem reading chemical rate constants", 1},
      {"no fourth section: rates run to the end", "SECTION_4\n", "CO2 CO2 1\n",
       " error reading contaminant file", 1},
      {"node index too large", "room_a 1 450\n", "room_a 400 450\n",
       " error reading contaminant file", 1},
      {"no fifth section", "SECTION_5\n", "SECTION_9\n", " problem reading filter efficiencies", 1},
      {"no sixth section", "SECTION_6\n", "SECTION_5\n", " problem reading source/sink models", 1},
      {"unknown source/sink type", "src 1 5", "src 1 7", " error reading contaminant file", 1},
      {"source/sink last value out of range", "31 12 24\n", "31 12 25\n",
       " prob reading source sink suppl data items", 1},
      {"source/sink middle value out of range", "1 1 0 31", "1 13 0 31",
       " prob reading source sink suppl data items", 1},
      {"source/sink values missing", "0.5 1 1 0 31 12 24\n", "0.5 1 1\n",
       " prob reading source sink suppl data items", 1},
      {"no seventh section", "SECTION_7\n", "SECTION_8\n",
       " problem reading source/sink - node links", 1},
      {"file ends early", "room_a 1 0\n", "", " error reading contaminant file", 1},
  };
  for (const FailureCase& c : cases) {
    std::string text = kSmallFile;
    // Replaces the first occurrence only. If the text is not in kSmallFile, find gives npos and
    // replace throws std::out_of_range, so a change to kSmallFile must keep these strings.
    if (*c.find != '\0') text.replace(text.find(c.find), std::string(c.find).size(), c.replace);
    test::write_file(tmp.file("small.ctm"), text);
    term.clear_output();
    const int status = read(tmp.file("small.ctm"));
    // The store is not cleared between cases, so a 0 after a case that left 1 shows that the read
    // itself resets the flag.
    EXPECT_EQ(ContaminantModel.flag, c.flag) << c.name;
    EXPECT_FALSE(unit_is_open(kCtmUnit)) << c.name;
    if (c.warning == nullptr) {
      EXPECT_EQ(status, 0) << c.name << "\n" << term.output();
      EXPECT_EQ(term.output(), "") << c.name;
      continue;
    }
    EXPECT_EQ(status, 1) << c.name;
    const std::string warning = std::string(" Warning: ") + c.warning + "\n";
    const std::string out = term.output();
    // Other messages may come first; only the end of the output is fixed. The table's texts start
    // with a blank, which gives two blanks after "Warning:".
    EXPECT_TRUE(out.size() >= warning.size() && out.ends_with(warning)) << c.name << "\n" << out;
  }
}

TEST_F(Contaminants, MissingFile) {
  // A flag left from an earlier model must drop to 0 even when there is no file to read.
  ContaminantModel.flag = 1;
  EXPECT_EQ(read(tmp.file("none.ctm")), 1);
  EXPECT_EQ(term.output(), " Warning:  error reading contaminant file\n");
  EXPECT_EQ(ContaminantModel.flag, 0);
}

}  // namespace
}  // namespace halv
