// Looking up flow network nodes, components and connections by name.
#include <gtest/gtest.h>

#include "halv_test.h"
#include "model/network_stores.h"

namespace halv {
namespace {

using test::TerminalSession;

void small_network() {
  // Nodes 2 and 3 share a name to show which one a search returns. The two connections join the
  // same nodes through the same door in opposite directions, so only the order of the nodes tells
  // them apart.
  FlowNetwork.node_count = 3;
  FlowNetwork.node_name[1] = "hall";
  FlowNetwork.node_name[2] = "office";
  FlowNetwork.node_name[3] = "office";
  FlowNetwork.component_count = 1;
  FlowNetwork.component_name[1] = "door";
  FlowNetwork.connection_count = 2;
  FlowNetwork.connection_plus_node[1] = 2;
  FlowNetwork.connection_minus_node[1] = 1;
  FlowNetwork.connection_component[1] = 1;
  FlowNetwork.connection_plus_node[2] = 1;
  FlowNetwork.connection_minus_node[2] = 2;
  FlowNetwork.connection_component[2] = 1;
}

TEST(FlowLookups, NodesAndComponentsByExactName) {
  TerminalSession term;
  small_network();
  int index = -1;
  // The number after index decides whether a failed search is reported: 1 prints a line, 0 stays
  // silent. Either way index becomes 0.
  MFNODIDX("office", index, 1, "+ve node");
  EXPECT_EQ(index, 2);  // the first of two equal names
  MFNODIDX("Office", index, 0, "+ve node");
  EXPECT_EQ(index, 0);  // letter case counts
  EXPECT_EQ(term.output(), "");
  // The trailing blanks of the description do not reach the message, which shows a single blank
  // after it.
  MFNODIDX("attic", index, 1, "+ve node   ");
  EXPECT_EQ(index, 0);
  MFCMPIDX("door", index, 1, "Component name");
  EXPECT_EQ(index, 1);
  MFCMPIDX("fan", index, 1, "Component name");
  EXPECT_EQ(term.output(),
            " could not find +ve node node... attic\n"
            " could not find Component name component... fan\n");
}

TEST(FlowLookups, ConnectionsByTheirNodesInOrder) {
  TerminalSession term;
  small_network();
  int index = -1;
  // The plus node comes first: hall to office is connection 2, office to hall is connection 1.
  MFCNNIDX("hall", "office", "door", index, 1, "assoc ctl conn");
  EXPECT_EQ(index, 2);
  MFCNNIDX("office", "hall", "door", index, 1, "assoc ctl conn");
  EXPECT_EQ(index, 1);
  MFCNNIDX("office", "hall", "fan", index, 1, "assoc ctl conn");
  EXPECT_EQ(index, 0);
  // Naming one node twice is reported even with the flag at 0, unlike a plain miss.
  MFCNNIDX("hall", "hall", "door", index, 0, "assoc ctl conn");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(term.output(),
            " could not find assoc ctl conn connection... office        hall          fan\n"
            " Connection cannot be to same node!\n");
}

}  // namespace
}  // namespace halv
