// The flow network reports: the network description in its plain and its
// marked-up form, and the flow elements attached to a surface.
#include <gtest/gtest.h>

#include <string>

#include "common/common_stores.h"
#include "common/units.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/network_stores.h"
#include "networks/flow_components.h"
#include "networks/flow_network.h"

namespace halv {
namespace {

class FlowReports : public test::HalvTest {
 protected:
  // Zones 1 and 3 are given a flow node and zone 2 is not, which is what makes the marked-up
  // report say "corridor     -> node not defined".
  FlowReports() {
    MFCMPTYPES();
    ModelSize.zones = 3;
    const char* zones[] = {"office", "corridor", "store"};
    for (int z = 1; z <= 3; ++z) ZoneNames.name[z] = zones[z - 1];
    FlowNetworkFile.node[1] = 1;
    FlowNetworkFile.node[3] = 3;
  }
  // EMFREAD works on a unit that its caller opens and closes, where EMF3DREAD is given only the
  // name. The type is then set by hand to 1, the column form. A failed ASSERT leaves this helper
  // but not the test that called it. The output is cleared so that the tests see the report alone.
  void read_columns() {
    const std::string path = test::fixture("networks/office.afn");
    CurrentFileName.name = path;
    open_unit(21, path, UnitOpen{UnitAccess::Sequential, UnitForm::Formatted, UnitStatus::Old, 0});
    int ier = -1;
    EMFREAD(21, ier);
    close_unit(21);
    ASSERT_EQ(ier, 0);
    FlowNetworkFile.type = 1;
    term.clear_output();
  }
  void read_tagged() {
    FlowNetworkFile.file = test::fixture("networks/office.3dn");
    int ier = -1;
    EMF3DREAD(21, 'S', ier);
    ASSERT_EQ(ier, 0);
    term.clear_output();
  }
};

TEST_F(FlowReports, PlainDescription) {
  read_columns();
  MFDESCR(6, '-');
  EXPECT_EQ(term.output(), test::read_file(test::fixture("networks/office_description.txt")));
}

TEST_F(FlowReports, SummaryAndMarkedUpForms) {
  read_columns();
  MFDESCR(6, 'S');
  EXPECT_EQ(term.output(),
            " \n Flow network description.\n \n   7 nodes,   6 components,   5 connections;"
            "     wind reduction =  0.800\n");
  // The marked-up form of a tagged network: positions and associations.
  read_tagged();
  ReportTraceFlag.flag = 1;
  MFDESCR(6, 'F');
  const std::string out = term.output();
  for (const char* text :
       {" \n## Flow network description\nThe model includes a mass flow network.\n"
        "The details are shown below.  \n \n",
        "\n \n: Network summary\n \n   # Node        Fluid   Node Type            X       Y       "
        "Z       Temperature Data_1  Data_2\n",
        " Component    Type C+ L+ X Y Z Position Description\n \n"
        " door          130  5  0   4.0   2.0   1.0 Specific air flow door",
        " Associated with office:door_wall\n", ": Connection summary\n",
        "\n \nthermal zone -> air flow node  \noffice       -> office  \n"
        "corridor     -> node not defined  \n"}) {
    EXPECT_NE(out.find(text), std::string::npos) << text << "\nin\n" << out;
  }
}

TEST_F(FlowReports, MultiConfigurationComponentNamesItsParts) {
  FlowNetwork.component_count = 3;
  FlowNetwork.component_name[1] = "multi";
  FlowNetwork.component_type[1] = 500;
  FlowNetwork.component_item_count[1] = 6;
  // From item 2 on, component numbers and control actions alternate: 2.4 names component 2 (small)
  // up to 0.50, 3 names component 3 (large) up to 0.25, and 9 lies past the three components, so
  // its name is empty.
  const float items[] = {1.0f, 2.4f, 0.5f, 3.0f, 0.25f, 9.0f};
  for (int k = 1; k <= 6; ++k) FlowNetwork.component_data(1, k) = items[k - 1];
  FlowNetwork.component_name[2] = "small";
  FlowNetwork.component_name[3] = "large";
  MFDESCR(6, '-');
  // Item 2 of 2.4 names component 2; a number that names no component
  // gives an empty name.
  EXPECT_NE(term.output().find("   multi configuration flow component\n"
                               "  small above control action  0.50\n"
                               "  large between control action  0.50 and  0.25\n"
                               "   below control action  0.25\n"),
            std::string::npos)
      << term.output();
  EXPECT_EQ(term.output().find("thermal zone"), std::string::npos);  // no connections
}

TEST_F(FlowReports, ElementsAttachedToASurface) {
  read_tagged();
  // The association is by name: surface 4 of zone 1, the office, gets the name that node 4 and
  // component 2 carry in the file.
  SurfaceAttributes.name(1, 4) = "south_wall";
  int node = -1;
  int component = -1;
  MFASSOC(1, 4, node, component);
  EXPECT_EQ(node, 4);
  EXPECT_EQ(component, 2);
  EXPECT_EQ(term.output(),
            "south_wall is associated with flow node south_wind_n @   2.500 -0.500  2.000 wind "
            "boundary node\n"
            "south_wall is associated with flow cmp window       @   2.500  0.000  1.500 "
            "Specific air flow opening\n");
  // A column-form network has no associations.
  term.clear_output();
  // The store still holds the tagged network with its matching names, so the type alone turns the
  // search off. Both results must be set to 0, over the 4 and 2 of the first call.
  FlowNetworkFile.type = 1;
  MFASSOC(1, 4, node, component);
  EXPECT_EQ(node, 0);
  EXPECT_EQ(component, 0);
  EXPECT_EQ(term.output(), "");
}

}  // namespace
}  // namespace halv
