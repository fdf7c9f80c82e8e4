// Models that name a flow network: the reader its first line calls for, the
// links between zones and flow nodes, and the contaminants that follow.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/run_stores.h"
#include "config/config_reader.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/contaminant_stores.h"
#include "model/network_stores.h"
#include "networks/graphic_network.h"

namespace halv {
namespace {

namespace fs = std::filesystem;

// The three-zone fixture model with the network fixtures in its nets folder.
class ModelNetworks : public test::HalvTest {
 protected:
  ModelNetworks() {
    fs::copy(test::fixture("config/model3"), model(), fs::copy_options::recursive);
    fs::create_directories(model() / "nets");
    for (const char* name : {"office.afn", "office.3dn", "office.gnf", "office.ctm"}) {
      fs::copy_file(test::fixture(std::string("networks/") + name), model() / "nets" / name);
    }
    ModelFolder.folder = (model() / "cfg").string() + "/";
    original_ = test::read_file(cfg());
  }
  fs::path model() const { return tmp.path() / "model3"; }
  fs::path cfg() const { return model() / "cfg" / "model3.cfg"; }

  // The model with its flow network line replaced by the lines given, and
  // extra lines after the databases.
  int read(const std::string& network, const std::string& keywords = "", int trace = 0) {
    std::string text = original_;
    text.replace(text.find("   0   # no fluid flow network"), 30, network);
    if (!keywords.empty()) text.replace(text.find("* PROJ LOG"), 0, keywords + "\n");
    test::write_file(cfg(), text);
    std::string name = "model3.cfg";
    int unit = 1;
    int aux = 17;
    std::string mode = "ALL ";
    int status = -99;
    term.clear_output();
    ersys(name, unit, aux, mode, trace, status);
    return status;
  }

 private:
  std::string original_;
};

TEST_F(ModelNetworks, TaggedNetworkWithContaminants) {
  ASSERT_EQ(read("3\n../nets/office.3dn\noffice corridor store", "*ctm ../nets/office.ctm", 1), 0)
      << term.output();
  EXPECT_EQ(FlowNetworkFile.type, 3);
  EXPECT_EQ(FlowNetwork.node_count, 5);
  EXPECT_EQ(FlowNetworkFile.node[1], 1);
  EXPECT_EQ(FlowNetworkFile.node[2], 2);
  EXPECT_EQ(FlowNetworkFile.node[3], 3);
  EXPECT_EQ(ContaminantModel.count, 1);
  EXPECT_FLOAT_EQ(ContaminantModel.node_concentration(1, 5), 400.0f);
  EXPECT_EQ(ContaminantModel.node_link(1, 1), 1);
  EXPECT_TRUE(said("An air flow network file exists:\n../nets/office.3dn.\n"));
  EXPECT_TRUE(
      said("Building zone/flow node association:\n Zone >office corridor store\n"
           " Node >office corridor store\n"));
  EXPECT_TRUE(said("System configuration file scanned successfully."));
}

TEST_F(ModelNetworks, ColumnAndGraphicNetworks) {
  ASSERT_EQ(read("1\n../nets/office.afn\noffice corridor 0"), 0) << term.output();
  EXPECT_EQ(FlowNetworkFile.type, 1);
  EXPECT_EQ(FlowNetwork.connection_count, 5);
  EXPECT_EQ(FlowNetworkFile.node[3], 0);
  EXPECT_FALSE(said("Did not find"));

  ASSERT_EQ(read("2\n../nets/office.gnf\noffice 0 south_wind"), 0) << term.output();
  EXPECT_EQ(FlowNetworkFile.type, 2);
  EXPECT_EQ(GraphicNetwork.icon_count, 4);
  EXPECT_EQ(FlowNetwork.node_count, 3);
  EXPECT_EQ(FlowNetwork.connection_count, 1);
  EXPECT_EQ(FlowNetworkFile.node[3], 2);
  EXPECT_TRUE(said("are both flow nodes."));

  // The kind on the flow network line does not matter: the first line of
  // the file decides.
  ASSERT_EQ(read("1\n../nets/office.3dn\n1\n0 0 0"), 0) << term.output();
  EXPECT_EQ(FlowNetworkFile.type, 3);
}

TEST_F(ModelNetworks, ZoneNodeLinks) {
  // The older layout: one or two lines of one item before the words.
  ASSERT_EQ(read("3\n../nets/office.3dn\n1\n1\noffice corridor store"), 0) << term.output();
  EXPECT_EQ(FlowNetworkFile.node[3], 3);
  // A number that is no node's name is taken as a node index.
  ASSERT_EQ(read("3\n../nets/office.3dn\n4 office store"), 0) << term.output();
  EXPECT_TRUE(said("Did not find matching node name 4            in the cfg file zone-node list"));
  EXPECT_EQ(FlowNetworkFile.node[1], 4);
  // A word that is neither ends the reading.
  EXPECT_EQ(read("3\n../nets/office.3dn\nattic office store"), 1);
  EXPECT_TRUE(said("Problem with configuration line:"));
  // No link line: the user is asked whether to go on.
  term.set_input("n\n");
  EXPECT_EQ(read("3\n../nets/office.3dn"), 1);
  EXPECT_TRUE(said("Problem with flow node to zone linking!"));
}

TEST_F(ModelNetworks, NetworksThatCannotBeRead) {
  EXPECT_EQ(read("3\n../nets/missing.3dn\noffice corridor store"), -301);
  EXPECT_TRUE(said("Problem opening flow network file, aborting cfg scan!"));
  test::write_file(model() / "nets" / "bad.3dn", "*Flow_network 1.0\n*cnn,a,0,b,0,c\n");
  EXPECT_EQ(read("3\n../nets/bad.3dn\noffice corridor store"), 1);
  EXPECT_TRUE(said("EMF3DREAD: error reading mass flow file!"));
  EXPECT_TRUE(said("Problem scanning flow network file, aborting cfg scan!"));
  EXPECT_EQ(FlowNetworkFile.node[1], 0);  // the links are not read
  test::write_file(model() / "nets" / "empty.afn", "");
  EXPECT_EQ(read("1\n../nets/empty.afn\noffice corridor store"), 2);
  // A contaminants file that fails is only reported.
  test::write_file(model() / "nets" / "bad.ctm", "../nets/office.3dn\nSECTION_1\n0 1\n");
  EXPECT_EQ(read("3\n../nets/office.3dn\noffice corridor store", "*ctm ../nets/bad.ctm"), 0);
  EXPECT_TRUE(said(" \nProblem scanning contaminants file!"));
}

}  // namespace
}  // namespace halv
