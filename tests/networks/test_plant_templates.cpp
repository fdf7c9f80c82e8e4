// Plant component templates from the attributes of a components database
// item.
#include <string>
#include <vector>

#include "halv_test.h"
#include "model/network_stores.h"
#include "networks/plant_cdb.h"
#include "networks/plant_network.h"

namespace halv {
namespace {

// Each test builds a component item with item(), hands it to cdb2plant with a component number and
// a mode word, then checks the global stores and the terminal messages. With "detailed" the item's
// attributes are decoded; with "light" the modified data already held in PlantNetwork are used
// instead. The member p refers to the global PlantNetwork itself, so the expectations read what
// cdb2plant wrote there, and values set through p before a call are input to it.
class Templates : public test::HalvTest {
 protected:
  // An item whose attributes are (group, value, menu text).
  void item(const std::vector<std::vector<std::string>>& attributes) {
    // The attributes are appended by count, so without this reset a second item() in a test would
    // add to the first. The count is raised before use, which puts the first attribute at index 1.
    ComponentItemData = {};
    ComponentItemData.category_description = "Heat sources";
    ComponentItemData.item_description = "Gas boiler";
    for (const auto& a : attributes) {
      ComponentAttribute& p = ComponentItemData.parameter[++ComponentItemData.parameter_count];
      p.group = a[0];
      p.value = a[1];
      p.menu_text = a[2];
    }
  }
  PlantNetworkType& p = PlantNetwork;
};

TEST_F(Templates, CountsPositionsNodesNamesAndOutputs) {
  item({{"matrix", "2", "no. of nodes"},
        {"matrix", "310", "component code"},
        {"matrix", "2", "no. non zero"},
        {"matrix", "1", "matrix position"},
        {"matrix", "4", "matrix position"},
        {"matrix", "5", "matrix position"},
        {"matrix", "1", "no. connections"},
        {"matrix", "0", "no. connections"},
        {"matrix", "3", "no. connections"},
        {"matrix", "20", "ISV of node"},
        {"matrix", "3", "no. adata"},
        {"matrix", "2", "no. bdata"},
        {"matrix", "1", "no. cdata"},
        {"thermal_data", "25", "Full load efficiency"},
        {"thermal_data", "4180.5", "Heat capacity"},
        {"controls", "0.5", "Firing rate"},
        {"output", "0", "Flue gas temperature"},
        {"outputs", "0", "not an output"}});
  cdb2plant(3, "detailed");
  EXPECT_EQ(p.template_node_count, 2);
  EXPECT_EQ(p.template_component_code, 310);
  EXPECT_EQ(p.template_non_zero_count, 2);
  EXPECT_EQ(p.template_matrix_positions[2], 4);
  // Three matrix positions are given against 2 non-zero elements, so the third is one too many.
  // The number in the message is the count that was kept, 2, not the position of the surplus one.
  EXPECT_TRUE(said("cdb2plant: error decoding matrix element           2"));
  EXPECT_EQ(p.plant_node_connections(3, 2), 0);
  // Same rule for connections: the item has 2 nodes, so the third value, 3, has no node to go to.
  EXPECT_TRUE(said("cdb2plant: error decoding nodal connection           2")) << term.output();
  EXPECT_EQ(p.plant_node_state_index(3, 1), 20);
  // The 5 is 3 adata plus 2 bdata; it does not follow the number of thermal_data attributes, of
  // which there are two.
  EXPECT_EQ(p.template_parameter_count, 5);
  EXPECT_EQ(p.plant_control_count[3], 1);
  // Parameter names in the order of the thermal_data attributes; values
  // are read as written.
  EXPECT_EQ(p.template_parameter_names[1], "Full load efficiency");
  EXPECT_FLOAT_EQ(p.plant_modified_data(3, 1), 25.0f);
  EXPECT_FLOAT_EQ(p.plant_modified_data(3, 2), 4180.5f);
  EXPECT_EQ(p.template_control_names[1], "Firing rate");
  EXPECT_FLOAT_EQ(p.plant_control_data(3, 1), 0.5f);
  // The group must be exactly "output", so the "outputs" attribute is not counted. Control data
  // are less strict: "controls" is taken here and "control" in the limits test.
  EXPECT_EQ(p.plant_output_count[3], 1);
  EXPECT_EQ(p.plant_output_names(3, 1), "Flue gas temperature");
  EXPECT_EQ(p.plant_category_text[3], "Heat sources");
  EXPECT_EQ(p.plant_item_text[3], "Gas boiler");
}

TEST_F(Templates, IntegersFromThreeColumnsAndTextsThatAreNoNumbers) {
  item({{"matrix", "1234", "component code"},
        {"matrix", " 7", "no. of nodes"},
        {"thermal_data", "heavy", "Mass"},
        {"thermal_data", "1.5", "Length"}});
  cdb2plant(1, "detailed");
  // Only the first three characters of an integer are read, so "1234" gives 123, while the leading
  // blank of " 7" does no harm.
  EXPECT_EQ(p.template_component_code, 123);
  EXPECT_EQ(p.template_node_count, 7);
  EXPECT_TRUE(said("cdb2plant: error decoding Mass value heavy"));
  EXPECT_EQ(p.template_parameter_names[1], "Length");  // the bad one is skipped
  EXPECT_FLOAT_EQ(p.plant_modified_data(1, 1), 1.5f);
}

TEST_F(Templates, LightModeTakesTheModifiedParameters) {
  item({{"thermal_data", "1", "Mass"}});
  PlantComponentParameters.plant_parameter_values(2, 1) = 7.0f;
  cdb2plant(2, "light");
  EXPECT_FLOAT_EQ(PlantComponentParameters.plant_parameter_values(2, 1), 7.0f);  // count 0
  EXPECT_FLOAT_EQ(p.plant_modified_data(2, 1), 0.0f);  // the item's values are not taken
  // A count of 1 is enough to have entry 140 copied as well, so the count works as a switch for
  // the copy and not as its length. With count 0 above, the 7 was left alone.
  p.plant_modified_count[2] = 1;
  p.plant_modified_data(2, 1) = 3.0f;
  p.plant_modified_data(2, 140) = 9.0f;
  cdb2plant(2, "light");
  EXPECT_FLOAT_EQ(PlantComponentParameters.plant_parameter_values(2, 1), 3.0f);
  EXPECT_FLOAT_EQ(PlantComponentParameters.plant_parameter_values(2, 140), 9.0f);
  cdb2plant(2, "detailed");
  // After a detailed call the value is 0, neither the 3 copied by the light call nor the item's
  // own 1.
  EXPECT_FLOAT_EQ(PlantComponentParameters.plant_parameter_values(2, 1), 0.0f);
}

// Attributes beyond what a component holds are dropped with a warning.
TEST_F(Templates, LimitsOfTheComponentStores) {
  // 30 nodes are more than the 22 connections below, so it is the store's limit of 20 that stops
  // them and not the node count.
  std::vector<std::vector<std::string>> attributes = {{"matrix", "30", "no. of nodes"}};
  for (int k = 1; k <= 22; ++k) attributes.push_back({"matrix", "1", "no. connections"});
  for (int k = 1; k <= 16; ++k) attributes.push_back({"output", "0", "out " + std::to_string(k)});
  for (int k = 1; k <= 6; ++k) attributes.push_back({"control", "1", "ctl"});
  for (int k = 1; k <= 141; ++k) attributes.push_back({"thermal_data", "1", "p"});
  item(attributes);
  cdb2plant(1, "detailed");
  EXPECT_TRUE(said("cdb2plant: error decoding nodal connection          20"));
  EXPECT_TRUE(said("cdb2plant: error decoding output          15"));
  EXPECT_TRUE(said("cdb2plant: error decoding control data           5"));
  EXPECT_TRUE(said("cdb2plant: error decoding parameter         140"));
  EXPECT_EQ(p.plant_output_count[1], 15);
}

}  // namespace
}  // namespace halv
