// The column form of the flow network file: reading, the checks, writing
// and reading back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/common_stores.h"
#include "common/units.h"
#include "field_edges.h"
#include "flow_dump.h"
#include "halv_test.h"
#include "model/network_stores.h"
#include "networks/flow_components.h"
#include "networks/flow_network.h"

namespace halv {
namespace {

constexpr int kUnit = 21;

class ColumnForm : public test::HalvTest {
 protected:
  // The catalogue is filled before any read, because the component texts checked below are the
  // catalogue's wording.
  ColumnForm() { MFCMPTYPES(); }

  int read(const std::string& path) {
    // The reader takes the file name for its messages from here, as in "net.afn: more than 328
    // flow nodes".
    CurrentFileName.name = path;
    EXPECT_EQ(open_unit(kUnit, path,
                        UnitOpen{UnitAccess::Sequential, UnitForm::Formatted, UnitStatus::Old, 0}),
              0);
    // A value that is no status of the reader, so a return without setting it would not pass for
    // success.
    int ier = -99;
    EMFREAD(kUnit, ier);
    // Closed after failed reads too, since the next call opens the same unit number again.
    close_unit(kUnit);
    return ier;
  }
  int read_text(const std::string& text) {
    test::write_file(tmp.file("net.afn"), text);
    return read(tmp.file("net.afn"));
  }
  std::string write(const std::string& name) {
    open_unit(kUnit, tmp.file(name),
              UnitOpen{UnitAccess::Sequential, UnitForm::Formatted, UnitStatus::Replace, 0});
    // The unit is closed before the text is fetched, so that everything written has reached the
    // file.
    MFWRIT(kUnit);
    close_unit(kUnit);
    return test::read_file(tmp.file(name));
  }
};

TEST_F(ColumnForm, ReadsNodesComponentsAndConnections) {
  ASSERT_EQ(read(test::fixture("networks/office.afn")), 0) << term.output();
  const FlowNetworkType& f = FlowNetwork;
  EXPECT_EQ(f.node_count, 7);
  EXPECT_EQ(f.component_count, 6);
  EXPECT_EQ(f.connection_count, 5);
  EXPECT_FLOAT_EQ(FlowSolverPreferences.wind_reduction, 0.8f);
  // Every node type, a temperature taken from another node, the column
  // form's height as Z.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(f.node_type[n], n == 4 ? 2 : (n == 3 ? 1 : 0));
  EXPECT_EQ(f.node_type[5], 3);
  // Node 2 follows the temperature of node 1: the reference holds the node's number and its own
  // temperature stays 0.
  EXPECT_EQ(f.node_reference[2], 1);
  EXPECT_FLOAT_EQ(f.node_temperature[2], 0.0f);
  EXPECT_FLOAT_EQ(f.node_temperature[3], 18.5f);
  EXPECT_FLOAT_EQ(f.node_z[3], 1.2f);
  EXPECT_FLOAT_EQ(f.node_data2[5], 180.0f);
  EXPECT_EQ(f.node_zone[1], "-");
  // Components: the catalogue text, data over two lines, none at all.
  EXPECT_EQ(f.component_text[3], "Specific air flow opening           m = rho.f(A,dP)");
  EXPECT_EQ(f.component_item_count[4], 13);
  EXPECT_FLOAT_EQ(f.component_data(4, 13), 0.6f);
  EXPECT_EQ(f.component_link_item_count[5], 2);
  // A component without any data is still stored, with a count of 0, and does not fail the read.
  EXPECT_EQ(f.component_item_count[6], 0);
  // Connections with their supplementary nodes.
  EXPECT_EQ(f.connection_plus_node[2], 2);
  EXPECT_EQ(f.connection_minus_node[2], 3);
  EXPECT_FLOAT_EQ(f.connection_minus_height[2], -0.5f);
  EXPECT_EQ(f.connection_component[2], 2);
  EXPECT_EQ(f.connection_extra_node1[4], 7);
  // 0 marks a supplementary node that is not given; connection 4 has one such node and connection
  // 5 has both.
  EXPECT_EQ(f.connection_extra_node2[4], 0);
  EXPECT_EQ(f.connection_extra_node1[5], 7);
  EXPECT_EQ(f.connection_extra_node2[5], 6);
  // Preferences: a flow solution of 0 stands for 2 and sets nothing.
  EXPECT_EQ(FlowSolverPreferences.preferences_given, 1);
  EXPECT_EQ(FlowSolverPreferences.mslvtp, 2);
  EXPECT_EQ(FlowSolverPreferences.mftrac, 3);
  EXPECT_EQ(FlowSolverPreferences.solver_iterations, 100);
  // The component without data is reported by the check and stays.
  EXPECT_TRUE(said(" FC460I: illegal data, component   6 = fan"));
  EXPECT_TRUE(said("component check: error in network file!"));
}

TEST_F(ColumnForm, WrittenAndReadBack) {
  ASSERT_EQ(read(test::fixture("networks/office.afn")), 0);
  // The dump is taken before writing, and the same call after reading back must give the same
  // text.
  const std::string first = test::dump_flow_network(false);
  const std::string text = write("written.afn");
  // Heights and values in G12.5 (zero in the fixed form), a reference
  // node in place of the temperature, the 60-character catalogue text, the
  // data in free form (an empty line for none) and the supplementary nodes
  // right-aligned.
  const std::vector<std::string> expected = {
      "    7    6    5    0.800    (nodes, components, connections, wind reduction)\n"
      " Node         Fld. Type   Height    Temperature    Data_1       Data_2\n"
      " office          1    0   1.5000       20.000       0.0000       60.000    \n"
      " corridor        1    0   1.5000        office            0.0000       45.000    \n",
      " ground_out      1    2   0.0000       10.000       0.0000       0.0000    \n",
      " Component    Type C+ L+ Description\n"
      " door          130  5  0 Specific air flow door              m = rho.f(W,H,dP)       \n"
      "   1.00000000      0.899999976       2.09999990       1.00000000      0.649999976    \n",
      " fan           460  0  0 Fixed flow rates controller" + std::string(33, ' ') + "\n\n",
      " +Node         dHght   -Node         dHght   via Component\n"
      " office        1.000   corridor      1.000   door" +
          std::string(36, ' ') + "\n",
      " office        0.200   store         0.200   junction          duct_node" +
          std::string(13, ' ') +
          "\n"
          " store         0.000   ground_out    0.000   cross             duct_node   north_wind\n",
      "*IPSMOD 1  # stack calc\n*MFBSNC 2  # timing\n*MSLVTP 2  # flow solution\n"
      "*MFTRAC 3  # trace level\n",
  };
  for (const std::string& line : expected) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  // Both stores are emptied, so whatever the second dump shows must have come from the written
  // file.
  FlowNetwork = {};
  FlowSolverPreferences = {};
  ASSERT_EQ(read(tmp.file("written.afn")), 0) << term.output();
  EXPECT_EQ(test::dump_flow_network(false), first);
}

// Values at and past the edges of their columns read back as they were: the
// reader takes words, so a value that fills its column after a name of 12
// characters, or needs more room, is kept apart from the name.
TEST_F(ColumnForm, ValuesAtAndPastTheirColumnsReadBack) {
  FlowNetworkType& f = FlowNetwork;
  FlowSolverPreferencesType& p = FlowSolverPreferences;
  // Access goes through functions because the stores are reset and read again in every pass. The
  // first one also renames node 1 to a name of exactly 12 characters each time it is called, since
  // the fixture read restores "office"; that node is the plus node of connection 1, so name and
  // height stand side by side.
  const std::vector<test::RealEdges> reals = {
      {"linkage height after a name of 12 characters",
       [&]() -> float& {
         f.node_name[1] = "office_north";
         return f.connection_plus_height[1];
       },
       3,
       {99.999f, 100.0f, -99.999f, 1000.0f, -100.0f}},
      {"negative linkage height",
       [&]() -> float& { return f.connection_minus_height[2]; },
       3,
       {-100.0f, -1234.5f}},
      {"wind reduction",
       [&]() -> float& { return p.wind_reduction; },
       3,
       {9.999f, 10.0f, 12.5f, -1.0f}},
      {"node data 1, of 5 significant digits",
       [&]() -> float& { return f.node_data1[3]; },
       5,
       {99999.0f, 123456.0f, -1.0e30f},
       true},
  };
  const std::vector<test::IntegerEdges> integers = {
      {"trace level", [&]() -> int& { return p.mftrac; }, {10, 123, -5}},
  };
  // Clears both stores, loads the fixture, changes one field, writes, clears again and reads back.
  // Without the second clearing a value that the file lost could survive in the store and the test
  // would still pass.
  const auto round_trip = [&](const std::function<void()>& set) {
    FlowNetwork = {};
    FlowSolverPreferences = {};
    EXPECT_EQ(read(test::fixture("networks/office.afn")), 0);
    set();
    const std::string text = write("edges.afn");
    // Two asterisks in a row would mean a number that did not fit its field. A single one is
    // normal, as it opens each preference line.
    EXPECT_EQ(text.find("**"), std::string::npos) << text;
    FlowNetwork = {};
    FlowSolverPreferences = {};
    EXPECT_EQ(read(tmp.file("edges.afn")), 0) << term.output() << text;
  };
  test::expect_edges_read_back(reals, integers, round_trip);
}

// Reads that fail, each with its status and message.
TEST_F(ColumnForm, ReadFailures) {
  const std::string nodes = " head\n a 1 0 1.0 20.0 0 0\n b 1 0 1.0 20.0 0 0\n";
  const std::string components = " head\n d 110 2 0 text\n 1.0 0.05\n";
  // Counts for two nodes, one component and one connection, followed by their tables. The text
  // stops after the connection heading, so each case adds just its own connection line.
  const std::string net = "    2    1    1    1.000\n" + nodes + components + " head\n";
  struct Case {
    const char* name;
    std::string text;
    int status;
    const char* shown;
  };
  // Status 1 is a fault found in the data and 2 the end of the file inside a table. Counts are
  // refused before their tables are read, so 329 nodes need no node lines. The limits are 328
  // nodes and 17 data items, the latter tried with 18.
  const std::vector<Case> cases = {
      {"a complete network", net + " a 0.0 b 0.0 d\n", 0, ""},
      {"a short counts line", "    2    1    1\n" + nodes, 1, "looking for at least 4 items in"},
      {"more nodes than the store holds", "  329    0    0    1.000\n", 1,
       "net.afn: more than 328 flow nodes,\nwhich is all that the network can hold."},
      {"more connections than the store holds", "    0    0  400    1.000\n", 1,
       "more than 328 flow connections,"},
      {"more data items than a component holds",
       "    0    1    0    1.000\n head\n head\n d 110 18 0 text\n", 1,
       "more than 17 data items of a flow component,"},
      {"a temperature that is neither a node nor a number",
       "    1    0    0    1.000\n head\n a 1 0 1.0 warm 0 0\n", 1,
       "EMFREAD: conversion error in\n a 1 0 1.0 warm 0 0\n"},
      {"a node temperature out of range", "    1    0    0    1.000\n head\n a 1 0 1.0 1200 0 0\n",
       1,
       " Node temperature out of range!\nEMFREAD: error reading mass flow network file!\n"
       " in node:  1 component:  0 and connection:  0"},
      {"two nodes of one name",
       "    2    0    0    1.000\n head\n a 1 0 1.0 20 0 0\n a 1 0 1.0 20 0 0\n", 1,
       " duplicate namesa           a\n"},
      {"water at a wind node", "    1    0    0    1.000\n head\n w 2 3 1.0 20 0 90\n", 1,
       " Cannot have water at this node!"},
      {"an unknown node", net + " a 0.0 c 0.0 d\n", 1, " could not find -ve node node... c\n"},
      {"an unknown component", net + " a 0.0 b 0.0 e\n", 1,
       " could not find linked component name component... e"},
      {"a connection to one node", net + " a 0.0 a 0.0 d\n", 1,
       " Connection cannot be to same node!\nEMFREAD: error reading mass flow network file!"},
      {"the end of the file in the node table",
       "    2    0    0    1.000\n head\n a 1 0 1 20 0 0\n", 2, ""},
      {"a withdrawn component type stays", net + " a 0.0 b 0.0 d\n", 0, " Invalid component type!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term.clear_output();
    std::string text = c.text;
    // The same text as the complete network, with type 110 turned into 450. The type is reported,
    // yet the status stays 0.
    if (std::string(c.name) == "a withdrawn component type stays") {
      text.replace(text.find("d 110"), 5, "d 450");
    }
    EXPECT_EQ(read_text(text), c.status) << term.output();
    EXPECT_TRUE(said(c.shown)) << term.output();
  }
  // The withdrawn type's own notice names the component read.
  EXPECT_TRUE(said(" FC450I: illegal data, component   1 = d"));
  EXPECT_EQ(FlowNetwork.component_type[1], 450);
}

// A value that is no number fails the read wherever it stands, also where
// the reader tests only the last value of a line.
TEST_F(ColumnForm, AValueThatIsNoNumberFailsTheRead) {
  // One bad value in each kind of line. For the component type the message names the place, node 0
  // and component 1, while the others quote the line being read; bad component data quotes the
  // component's heading line and not the data line.
  const struct {
    const char* name;
    std::string text;
    const char* shown;
  } cases[] = {
      {"a node value", "    1    0    0    1.000\n head\n a 1 0 1.0 20 ****** 0\n",
       "EMFREAD: conversion error in\n a 1 0 1.0 20 ****** 0\n"},
      {"a component type", "    0    1    0    1.000\n head\n head\n d ***  2 0 text\n 1.0 0.05\n",
       "EMFREAD: error reading mass flow network file!\n in node:  0 component:  1"},
      {"component data", "    0    1    0    1.000\n head\n head\n d 110  2 0 text\n 1.0 *****\n",
       "EMFREAD: conversion error in\n d 110  2 0 text\n"},
      {"a preference", "    0    0    0    1.000\n head\n head\n head\n*MFTRAC **\n",
       "EMFREAD: conversion error in\n*MFTRAC **\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    term.clear_output();
    EXPECT_EQ(read_text(c.text), 1) << term.output();
    EXPECT_TRUE(said(c.shown)) << term.output();
  }
}

TEST_F(ColumnForm, EarlyVersionComponentLine) {
  // The component line has three words and lacks the link item count and the text. The reader
  // gives a notice, takes the link count as 0 and goes on to the data.
  ASSERT_EQ(read_text("    1    1    0    1.000\n head\n a 1 0 1.0 20 0 0\n head\n"
                      " d 110 2\n 1.0 0.05\n head\n"),
            0);
  EXPECT_TRUE(said(" Probably an early version mass flow network file!"));
  EXPECT_EQ(FlowNetwork.component_link_item_count[1], 0);
  EXPECT_FLOAT_EQ(FlowNetwork.component_data(1, 2), 0.05f);
}

TEST_F(ColumnForm, PreferencesOnlyWhenGiven) {
  // Set to 0 beforehand, so the check after the read shows that a file without preference lines
  // does not switch the mark on. The writer in turn leaves out the preference lines while the mark
  // is 0.
  FlowSolverPreferences.preferences_given = 0;
  ASSERT_EQ(read_text("    0    0    0    1.000\n head\n head\n head\n"), 0);
  EXPECT_EQ(FlowSolverPreferences.preferences_given, 0);
  EXPECT_EQ(write("empty.afn").find("*IPSMOD"), std::string::npos);
  FlowSolverPreferences.preferences_given = 1;
  // An ipsmod of 0 is written as 1, and the writer also puts that 1 into the store, which the last
  // check confirms.
  FlowSolverPreferences.ipsmod = 0;
  EXPECT_NE(write("prefs.afn").find("*IPSMOD 1  # stack calc\n"), std::string::npos);
  EXPECT_EQ(FlowSolverPreferences.ipsmod, 1);
}

}  // namespace
}  // namespace halv
