// The look-up of plant components by name, and the processing order of
// plant networks with chains (type 140) and junctions (type 139).
#include <string>
#include <vector>

#include "halv_test.h"
#include "model/network_stores.h"
#include "networks/plant_network.h"

namespace halv {
namespace {

// Checks the processing order that PLTORDER gives small networks, and the look-up of component
// names by PCNAMEIDX. Each order case is a list of these records, which order_of loads into the
// shared plant store before it runs PLTORDER and reads the order back. In the cases, p2 of a type
// 140 record matches p1 of its successor, and 99 in p1 begins a chain; a type 139 record takes p1
// and p2 and passes on p3.
struct Component {
  int type;
  float p1, p2, p3;
};

std::vector<int> order_of(const std::vector<Component>& components) {
  PlantNetworkType& p = PlantNetwork;
  // The store is shared by all cases, so it is emptied first; a longer network would otherwise
  // leave its values behind the new one.
  p = {};
  p.plant_component_count = static_cast<int>(components.size());
  for (int i = 1; i <= p.plant_component_count; ++i) {
    // The store counts components from 1 and the vector from 0.
    const Component& c = components[static_cast<std::size_t>(i - 1)];
    p.plant_component_data(i, kPlantTypeColumn) = c.type;
    p.plant_modified_data(i, 1) = c.p1;
    p.plant_modified_data(i, 2) = c.p2;
    p.plant_modified_data(i, 3) = c.p3;
  }
  PLTORDER();
  std::vector<int> order;
  for (int i = 1; i <= p.plant_component_count; ++i) {
    // The store keeps the order as floating-point numbers, hence the cast back to an index.
    order.push_back(static_cast<int>(p.plant_processing_order[i]));
  }
  // The entry after the last component must stay zero, which shows that no component was listed
  // beyond the count.
  EXPECT_EQ(p.plant_processing_order[p.plant_component_count + 1], 0.0f);
  return order;
}

TEST(PlantOrder, NetworksOfChainsLoopsAndBranches) {
  constexpr int kOther = 30;
  struct Case {
    const char* name;
    std::vector<Component> components;
    std::vector<int> order;
    bool unordered;  // ends with the message
  };
  // Other components come first in index order, and of several chain starts the later index comes
  // first. With two branches joined at a junction, 1 is no chain member, 3 and 2 are starts giving
  // 6 and 5, junction 4 takes both and gives 9, and 5 takes 9. The cases with the message still
  // list each component once.
  const std::vector<Case> cases = {
      {"no chain components", {{kOther, 0, 0, 0}, {kOther, 99, 7, 0}}, {1, 2}, false},
      {"a chain start alone", {{140, 99, 7, 0}, {kOther, 0, 0, 0}}, {2, 1}, false},
      {"a chain", {{kOther, 0, 0, 0}, {140, 99, 7, 0}, {140, 7, 8, 0}}, {1, 2, 3}, false},
      {"a chain with its successor first",
       {{kOther, 0, 0, 0}, {140, 7, 8, 0}, {140, 99, 7, 0}},
       {1, 3, 2},
       false},
      // A chain is followed from its start wherever its members stand.
      {"a chain whose second member has the lowest index",
       {{140, 7, 8, 0}, {140, 99, 7, 0}, {140, 8, 9, 0}},
       {2, 1, 3},
       false},
      {"the same chain after another component",
       {{kOther, 0, 0, 0}, {140, 7, 8, 0}, {140, 99, 7, 0}, {140, 8, 9, 0}},
       {1, 3, 2, 4},
       false},
      {"a chain after a junction, in index order",
       {{140, 99, 5, 0}, {140, 99, 6, 0}, {139, 5, 6, 9}, {140, 9, 10, 0}, {140, 10, 11, 0}},
       {2, 1, 3, 4, 5},
       false},
      {"a junction whose two inputs each appear once",
       {{140, 99, 6, 0}, {140, 99, 5, 0}, {139, 5, 6, 0}},
       {2, 1, 3},
       false},
      {"two branches joined at a junction",
       {{kOther, 0, 0, 0}, {140, 99, 5, 0}, {140, 99, 6, 0}, {139, 5, 6, 9}, {140, 9, 10, 0}},
       {1, 3, 2, 4, 5},
       false},
      {"a loop through a junction", {{139, 5, 7, 5}, {140, 5, 7, 0}}, {2, 1}, false},
      {"a junction with one input and a present one",
       {{140, 99, 6, 0}, {139, 999, 6, 0}},
       {1, 2},
       false},
      {"a junction whose inputs never appear",
       {{140, 99, 5, 0}, {139, 5, 6, 0}, {140, 8, 9, 0}},
       {1, 2, 3},
       true},
      {"a chain member that no chain reaches",
       {{140, 99, 5, 0}, {140, 8, 9, 0}, {kOther, 0, 0, 0}},
       {3, 1, 2},
       true},
      {"a junction that counts an input twice",
       {{140, 99, 5, 0}, {140, 99, 5, 0}, {140, 99, 6, 0}, {139, 5, 6, 0}},
       {3, 2, 1, 4},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session for each case keeps the message of one case out of the output checked for the
    // next.
    test::TerminalSession term;
    EXPECT_EQ(order_of(c.components), c.order);
    EXPECT_EQ(term.output().find("cannot all be ordered") != std::string::npos, c.unordered)
        << term.output();
  }
}

TEST(PlantLookup, ComponentsByTheirFirstFifteenCharacters) {
  test::TerminalSession term;
  PlantNetwork.plant_component_count = 3;
  PlantNetwork.plant_component_name[1] = "boiler";
  PlantNetwork.plant_component_name[2] = "heat_exchanger1";
  PlantNetwork.plant_component_name[3] = "boiler";
  struct Case {
    const char* name;
    int count;
    int index;
  };
  // The result is 0 when no name matches. In the last case the store still holds three names, so
  // the count argument, not the stored count, bounds the search.
  const Case cases[] = {
      {"boiler", 3, 1},                 // the first of two equal names
      {"Boiler", 3, 0},                 // letter case counts
      {" boiler", 3, 0},                // and leading blanks
      {"heat_exchanger1_spare", 3, 2},  // only 15 characters compared
      {"pump", 3, 0},
      {"boiler", 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 tells a written 0 for "not found" from an index that was never set.
    int index = -1;
    PCNAMEIDX(c.count, c.name, index);
    EXPECT_EQ(index, c.index) << c.name;
  }
}

}  // namespace
}  // namespace halv
