// The tagged form of the flow network file: reading, writing and reading
// back, and what the reader does with incomplete or oversized files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/units.h"
#include "model/model_description.h"
#include "field_edges.h"
#include "flow_dump.h"
#include "halv_test.h"
#include "model/network_stores.h"
#include "networks/flow_components.h"
#include "networks/flow_network.h"
#include "networks/flow_reading.h"

namespace halv {
namespace {

// The reader and the writer are both handed this unit and have to leave it closed; the
// unit_is_open checks below catch a path that returns with it still open.
constexpr int kUnit = 21;

class TaggedForm : public test::HalvTest {
 protected:
  // Runs before the body of each test, so ahead of any read. WrittenAndReadBack later takes a
  // component text straight from FlowComponentCatalogue.
  TaggedForm() { MFCMPTYPES(); }

  // EMF3DREAD takes no path: it finds the name in FlowNetworkFile.file. The status starts at -99,
  // a value no test expects, so a reader that left it unset would fail the comparison with 0, 1 or
  // -301.
  int read(const std::string& path, char mode = 'S') {
    FlowNetworkFile.file = path;
    int ier = -99;
    EMF3DREAD(kUnit, mode, ier);
    return ier;
  }
  // The file is written under its full path but read by its bare name, because the expected
  // messages quote the name as it was given, such as "net.3dn: more than 328 flow nodes".
  int read_text(const std::string& text) {
    test::write_file(tmp.file("net.3dn"), text);
    return read("net.3dn");
  }
  std::string write(const std::string& name) {
    // MF3DWRIT writes to a unit that is already open, so it is opened here. Replace lets the round
    // trips below write the same name again. Nothing is closed here: MF3DWRIT must do that before
    // the text is read.
    open_unit(kUnit, tmp.file(name),
              UnitOpen{UnitAccess::Sequential, UnitForm::Formatted, UnitStatus::Replace, 0});
    MF3DWRIT(kUnit);
    return test::read_file(tmp.file(name));
  }
};

TEST_F(TaggedForm, ReadsPositionsZonesAndSupplementaryNodes) {
  ASSERT_EQ(read(test::fixture("networks/office.3dn")), 0) << term.output();
  const FlowNetworkType& f = FlowNetwork;
  const FlowSolverPreferencesType& p = FlowSolverPreferences;
  // The reader itself sets the type; nothing in this test does. Type 3 marks the tagged form.
  EXPECT_EQ(FlowNetworkFile.type, 3);
  EXPECT_FLOAT_EQ(p.network_version, 1.0f);
  EXPECT_EQ(p.network_doc, "Three rooms of the office and the wind on two facades");
  EXPECT_EQ(p.network_domain, 2);
  EXPECT_FLOAT_EQ(p.wind_reduction, 0.75f);
  ASSERT_EQ(f.node_count, 5);
  EXPECT_EQ(f.node_name[4], "south_wind_n");  // cut to 12 characters
  EXPECT_EQ(f.node_zone[4], "office");
  EXPECT_EQ(f.node_surface[4], "south_wall");
  EXPECT_FLOAT_EQ(f.node_y[4], -0.5f);
  // Node 2, the corridor, takes its temperature from node 1 and holds none of its own. In the file
  // the name office stands in the temperature column instead of a number.
  EXPECT_EQ(f.node_reference[2], 1);
  ASSERT_EQ(f.component_count, 4);
  EXPECT_EQ(f.component_way_points[2], 1);
  // The indices are component and point. Component 2 is the window, whose line gives 1.5 as the
  // first Z and 2.2 as the Z of its end.
  EXPECT_FLOAT_EQ(f.component_z(2, 2), 2.2f);
  EXPECT_EQ(f.component_item_count[3], 0);  // its data line holds only its comment
  EXPECT_FLOAT_EQ(f.component_data(4, 13), 0.6f);
  ASSERT_EQ(f.connection_count, 3);
  EXPECT_EQ(f.connection_plus_node[2], 4);
  EXPECT_FLOAT_EQ(f.connection_minus_height[2], 0.7f);
  // The supplementary node after the component name is kept; the empty
  // item after it is no node.
  EXPECT_EQ(f.connection_extra_node1[3], 5);
  EXPECT_EQ(f.connection_extra_node2[3], 0);
  EXPECT_EQ(p.preferences_given, 1);
  EXPECT_EQ(p.mslvtp, 2);
}

TEST_F(TaggedForm, WrittenAndReadBack) {
  // The written file carries a *Date line, so the clock is held still to give the same text on
  // each run.
  set_fixed_clock(1712052000);
  ASSERT_EQ(read(test::fixture("networks/office.3dn")), 0);
  FlowNetwork.component_type[3] = 240;  // a four-leg junction with its counts
  FlowNetwork.component_item_count[3] = 17;
  FlowNetwork.component_link_item_count[3] = 2;
  // The dump prints the component's text and the writer puts it at the end of the way point line,
  // so it has to change along with the type.
  FlowNetwork.component_text[3] = FlowComponentCatalogue.text[19];
  // Seventeen items are the most a component holds. Item 17 becomes 0.5 * 17 = 8.5, which the
  // expected text looks for as the last value of its line; halves are exact as floats.
  for (int k = 1; k <= 17; ++k) FlowNetwork.component_data(3, k) = 0.5f * static_cast<float>(k);
  FlowNetwork.component_data(3, 1) = 1.0f;  // air
  FlowNetwork.connection_component[1] = 3;
  // The first supplementary node is left at 0 and the second is node 3, the store. The writer must
  // keep the empty place, giving "fan,,store", or the reader would take the store as the first
  // one.
  FlowNetwork.connection_extra_node2[1] = 3;
  // Values that fill their fields are not run together with their
  // neighbours.
  FlowNetwork.node_temperature[3] = -100.0f;
  FlowNetwork.node_data1[3] = 1000.0f;
  // Taken after the changes and before the write. The stores are emptied further down, so the
  // second dump can match this one only through what the file carries.
  const std::string first = test::dump_flow_network(true);
  const std::string text = write("written.3dn");
  // Fragments rather than the whole text, which leaves out the rest of the date line. Data items
  // have nine significant digits, enough for a float to read back unchanged: 0.05 is stored as
  // 0.0500000007 and appears as 5.00000007E-02.
  const std::vector<std::string> expected = {
      "*Flow_network 1.0\n*Date,",
      "*Doc,Three rooms of the office and the wind on two facades\n"
      "*Domain,Flow,2  # domain for this network\n"
      "*windpressure,0.750  # wind speed reduction\n"
      "# tag name fluid type assoc zone & surface\n# position & data\n"
      "*node,office,1,0,office,-   # internal unknown pressure\n"
      "2.500,2.000,1.500,20.0000,0.0000,60.0000  # position temp data\n"
      "*node,corridor,1,0,corridor,-   # internal unknown pressure\n"
      "6.000,2.000,1.500,office      ,0.0000,45.0000  # position ref node data\n",
      "9.500,2.000,1.200,-100.0000,1000.0000,30.0000  # position temp data\n"
      "*node,south_wind_n,1,3,office,south_wall   # boundary wind pressure\n",
      "*cmp,window,office,south_wall,110,2,0\n"
      "1,2.500,0.000,1.500,2.500,0.000,2.200,Specific air flow opening           m = rho.f(A,dP)"
      "         \n"
      "1.00000000,5.00000007E-02  # Fluid opening area(m)\n",
      "*cmp,fan,store,-,240,17,2\n",
      ",8.50000000  # Fluid hydr diam x-sect conduit ln roughness loss fac. x-sect of junct, Ccp "
      "coef a0 - a9.\n",
      "# connection +node deltaZ  -node deltaZ via component\n"
      "*cnn,office,  1.000,corridor,  1.000,fan,,store\n"
      "*cnn,south_wind_n,  0.000,office,  0.700,window\n"
      "*cnn,office,  0.200,store,  0.200,junction,duct_node,\n"
      "*End_network\n*IPSMOD 1  # stack calc\n",
  };
  for (const std::string& line : expected) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  EXPECT_FALSE(unit_is_open(kUnit));
  FlowNetwork = {};
  FlowSolverPreferences = {};
  ASSERT_EQ(read("written.3dn"), 0) << term.output();
  EXPECT_EQ(test::dump_flow_network(true), first);
  EXPECT_FLOAT_EQ(FlowSolverPreferences.network_version, 1.0f);
}

// Values at and past the edges of their fields are written so that they
// read back as they were: a value that fills its field, one that needs the
// field and more, one whose sign takes the room.
TEST_F(TaggedForm, ValuesAtAndPastTheirFieldsReadBack) {
  // Assigning {} to a store empties the object but does not move it, so these references and the
  // accessors below stay valid through the round trips.
  FlowNetworkType& f = FlowNetwork;
  FlowSolverPreferencesType& p = FlowSolverPreferences;
  // The 3 or 4 matches the decimals the writer gives the field. A linkage height is written as "
  // 1.000", seven characters: 100.000 and -99.999 just fill that, while 1000.000 and -100.000 need
  // eight.
  const std::vector<test::RealEdges> reals = {
      {"node X",
       [&]() -> float& { return f.node_x[1]; },
       3,
       {999.999f, 9999.999f, -999.999f, 10000.0f, -1000.0f, 123456.5f}},
      {"node volume",
       [&]() -> float& { return f.node_data1[1]; },
       4,
       {9999.999f, -999.9999f, 10000.0f, -1000.0f, 2500000.0f}},
      {"node temperature",
       [&]() -> float& { return f.node_temperature[1]; },
       4,
       {-100.0f, 999.9999f}},
      {"component end Z",
       [&]() -> float& { return f.component_z(2, 2); },
       3,
       {9999.999f, 12345.5f, -1000.0f}},
      {"linkage height",
       [&]() -> float& { return f.connection_plus_height[1]; },
       3,
       {100.0f, -99.999f, 1000.0f, -100.0f, -12345.5f}},
      {"wind reduction", [&]() -> float& { return p.wind_reduction; }, 3, {9.999f, 10.0f, -1.0f}},
  };
  const std::vector<test::IntegerEdges> integers = {
      {"domain", [&]() -> int& { return p.network_domain; }, {9, 12}},
      {"trace level", [&]() -> int& { return p.mftrac; }, {99, 100, -5}},
      {"timing", [&]() -> int& { return p.mfbsnc; }, {10, 12345}},
  };
  // Each trip starts from the fixture, so one changed value cannot carry over into the next. A
  // number too wide for its field would show as asterisks, which the reader refuses, hence the
  // search for "**". The checks are EXPECT because gtest's ASSERT cannot be used in a function
  // that returns a value.
  const auto round_trip = [&](const std::function<void()>& set) {
    FlowNetwork = {};
    FlowSolverPreferences = {};
    EXPECT_EQ(read(test::fixture("networks/office.3dn")), 0);
    set();
    const std::string text = write("edges.3dn");
    EXPECT_EQ(text.find("**"), std::string::npos) << text;
    FlowNetwork = {};
    FlowSolverPreferences = {};
    EXPECT_EQ(read("edges.3dn"), 0) << term.output() << text;
    return text;
  };
  // When round_trip returns, the store holds what was read back, so the accessors then give the
  // value from the file and not the one that was set.
  test::expect_edges_read_back(reals, integers, round_trip);
  // A network without documentation (as the column form reads one) is
  // written with the word a graphic network starts with.
  const std::string text = round_trip([&] { p.network_doc.clear(); });
  EXPECT_NE(text.find("\n*Doc,None\n"), std::string::npos) << text;
  EXPECT_EQ(p.network_doc, "None");
}

TEST_F(TaggedForm, IncompleteAndUnusualFiles) {
  // No version, no end line: read as complete, version 1.0.
  ASSERT_EQ(read_text("*Flow_network\n*node,a,1,0,-,-\n0,0,0,20,0,0\n"), 0) << term.output();
  EXPECT_FLOAT_EQ(FlowSolverPreferences.network_version, 1.0f);
  EXPECT_EQ(FlowNetwork.node_count, 1);
  // Preference lines within the network section are passed over.
  FlowSolverPreferences = {};
  // MFTRAC stands before *End_network here, so its 3 is not taken. After *End_network the tag is
  // read, as the bad preference in AValueThatIsNoNumberFailsTheRead shows.
  ASSERT_EQ(read_text("*Flow_network 1.0\n*MFTRAC 3\n*End_network\n"), 0);
  EXPECT_EQ(FlowSolverPreferences.preferences_given, 0);
  EXPECT_EQ(FlowSolverPreferences.mftrac, 0);
  // A network without components passes the checks without a word.
  term.clear_output();
  ASSERT_EQ(read_text("*Flow_network 1.0\n*node,a,1,0,-,-\n0,0,0,20,0,0\n*End_network\n"), 0);
  EXPECT_EQ(term.output(), "");
}

TEST_F(TaggedForm, ReadFailures) {
  std::string many = "*Flow_network 1.0\n";
  // One node past the 328 that the store holds.
  for (int n = 1; n <= 329; ++n) many += "*node,n" + std::to_string(n) + ",1,0,-,-\n0,0,0,20,0,0\n";
  const std::string cmp = "*cmp,d,-,-,110,2,0\n0,1,1,1,text\n1.0 0.05\n";
  struct Case {
    const char* name;
    std::string text;
    int status;
    const char* shown;
  };
  // The component with 18 items has no data line at all, so its announced count is enough to be
  // refused. In the last case the same record comes twice and the message points at component 2,
  // the repeat.
  const std::vector<Case> cases = {
      {"not a tagged network", "    0    0    0    1.0\n", 1,
       "Warning: File: net.3dn is not a 3D flow network file."},
      {"more nodes than the store holds", many, 1,
       "net.3dn: more than 328 flow nodes,\nwhich is all that the network can hold."},
      {"more data items than a component holds", "*Flow_network\n*cmp,d,-,-,110,18,0\n0,1,1,1\n", 1,
       "more than 17 data items of a flow component,"},
      {"an unknown supplementary node",
       "*Flow_network\n*node,a,1,0,-,-\n0,0,0,20,0,0\n*node,b,1,0,-,-\n0,0,0,20,0,0\n"
       "*cmp,j,-,-,220,13,1\n0,1,1,1\n1 0.2 0.0314 5 0.001 0.5 0.05 0 0 0 0 0 0\n"
       "*cnn,a,0,b,0,j,x\n",
       1, " could not find suppl node node... x\nEMF3DREAD: error reading mass flow file!"},
      {"a node record without its position line", "*Flow_network\n*node,a,1,0,-,-\n", 1,
       "Warning: Error reading network graphics file @\n*node,a,1,0,-,-"},
      {"a blank line in the network section", "*Flow_network\n \n", 1,
       "Error reading network graphics file @"},
      {"two components of one name", "*Flow_network\n" + cmp + cmp, 1,
       " Duplicate component!\nEMF3DREAD: error reading mass flow file!\n"
       " in node:  0 component:  2 and connection:  0"},
  };
  // The stores are not emptied between cases, so a read starts on whatever the failed one before
  // it left. The output is cleared, or a message from an earlier case could satisfy the search.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term.clear_output();
    EXPECT_EQ(read_text(c.text), c.status) << term.output();
    EXPECT_TRUE(said(c.shown)) << term.output();
    EXPECT_FALSE(unit_is_open(kUnit));
  }
}

// A value that is no number fails the read: the record is not taken as if
// its field held what it held before.
TEST_F(TaggedForm, AValueThatIsNoNumberFailsTheRead) {
  // The failing record is quoted without its trailing comment: "# position temp data" is missing
  // from the first message. The last case fails although its network section is already complete.
  const struct {
    const char* name;
    std::string text;
    const char* shown;
  } cases[] = {
      {"a node volume written as asterisks",
       "*Flow_network\n*node,a,1,0,-,-\n0,0,0,20,*********,0  # position temp data\n",
       "conversion of node data 1 value in *********\n"
       " Warning: EMF3DREAD: conversion error in\n0,0,0,20,*********,0\n"},
      {"a node type", "*Flow_network\n*node,a,1,x,-,-\n0,0,0,20,0,0\n",
       " Warning: EMF3DREAD: conversion error in\n*node,a,1,x,-,-\n"},
      {"a wind reduction", "*Flow_network\n*windpressure,*****\n",
       " Warning: EMF3DREAD: conversion error in\n*windpressure,*****\n"},
      {"a preference", "*Flow_network\n*End_network\n*MFTRAC **\n",
       " Warning: EMF3DREAD: conversion error in\n*MFTRAC **"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    term.clear_output();
    EXPECT_EQ(read_text(c.text), 1) << term.output();
    EXPECT_TRUE(said(c.shown)) << term.output();
    EXPECT_FALSE(unit_is_open(kUnit));
  }
}

TEST_F(TaggedForm, LinkedNodeThatDoesNotExist) {
  FlowNetwork.node_count = 3;
  for (int n = 1; n <= 3; ++n) FlowNetwork.node_name[n] = "n" + std::to_string(n);
  // Only three nodes exist, so the reference from node 2 to node 9 leads nowhere.
  FlowNetwork.node_reference[2] = 9;
  int at = 0;
  // The finding is the message that was passed in, and the index of the node at fault goes to at.
  // Nodes count from 1, so the starting 0 cannot be taken for one.
  EXPECT_EQ(flow_reading::node_finding(false, "Node temperature linked node doesn`t exist!", at),
            "Node temperature linked node doesn`t exist!");
  EXPECT_EQ(at, 2);
}

TEST_F(TaggedForm, NamingAndOpening) {
  // Silent mode: a blank name reads nothing, a missing file gives up.
  FlowNetworkFile.file = " ";
  int ier = -99;
  EMF3DREAD(kUnit, 'S', ier);
  // A blank name gives status 0, the same as a good read, so only the message tells that no
  // network was defined. A named file that is missing gives -301.
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(term.output(), "3D flow network filename was blank!\nNetwork not defined.\n");
  term.clear_output();
  EXPECT_EQ(read("missing.3dn"), -301);
  EXPECT_TRUE(said("Warning: 3D flow network filename was\nblank - network has not been read in"));
  // Asking mode: an illegal name, then the file.
  test::write_file(tmp.file("net.3dn"), "*Flow_network 1.1\n*End_network\n");
  term.set_input("UNKNOWN\ny\nnet.3dn\n");
  FlowNetworkFile.file = "UNKNOWN";
  EMF3DREAD(kUnit, 'N', ier);
  EXPECT_EQ(ier, 0) << term.output();
  EXPECT_TRUE(said("Illegal filename!"));
  // The name typed at the prompt replaces the one in the store, and version 1.1, unlike the
  // default 1.0, shows that this file was read.
  EXPECT_EQ(FlowNetworkFile.file, "net.3dn");
  EXPECT_FLOAT_EQ(FlowSolverPreferences.network_version, 1.1f);
}

}  // namespace
}  // namespace halv
