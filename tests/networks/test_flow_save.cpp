// Saving the model's flow network: the form by type index, the column-form
// companion of a tagged network, and where a save may write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/common_stores.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "model/model_description.h"
#include "flow_dump.h"
#include "halv_test.h"
#include "model/network_stores.h"
#include "networks/flow_components.h"
#include "networks/flow_network.h"

namespace halv {
namespace {

namespace fs = std::filesystem;

// A model folder tree with the network of the tagged fixture in the store.
class FlowSave : public test::HalvTest {
 protected:
  FlowSave() {
    fs::create_directories(tmp.path() / "model" / "cfg");
    fs::create_directories(tmp.path() / "model" / "nets");
    ModelFolder.folder = (tmp.path() / "model" / "cfg").string() + "/";
    MFCMPTYPES();
    FlowNetworkFile.file = test::fixture("networks/office.3dn");
    int ier = -1;
    EMF3DREAD(21, 'S', ier);
    EXPECT_EQ(ier, 0);
    term.clear_output();
  }
  fs::path nets() const { return tmp.path() / "model" / "nets"; }
  int save(const std::string& name, int type) {
    FlowNetworkFile.file = name;
    FlowNetworkFile.type = type;
    int ier = -99;
    MFSAVE(ier);
    return ier;
  }
};

TEST_F(FlowSave, TaggedNetworkWithItsColumnFormCompanion) {
  const std::string stored = test::dump_flow_network(false);
  ASSERT_EQ(save("../nets/office.3Dnet", 3), 0) << term.output();
  EXPECT_EQ(FlowNetworkFile.type, 3);
  EXPECT_EQ(FlowSolverPreferences.preferences_given, 1);
  ASSERT_TRUE(fs::exists(nets() / "office.3Dnet"));
  const std::string companion = test::read_file(nets() / "office.afn");
  EXPECT_NE(companion.find("*IPSMOD 1  # stack calc"), std::string::npos);
  // The companion reads back as the same network.
  FlowNetwork = {};
  CurrentFileName.name = "office.afn";
  open_unit(21, (nets() / "office.afn").string(),
            UnitOpen{UnitAccess::Sequential, UnitForm::Formatted, UnitStatus::Old, 0});
  int ier = -1;
  EMFREAD(21, ier);
  EXPECT_EQ(ier, 0) << term.output();
  EXPECT_EQ(test::dump_flow_network(false), stored);
  // The companion's name replaces the extension, whatever its length.
  ASSERT_EQ(save("../nets/net.tg", 3), 0);
  EXPECT_TRUE(fs::exists(nets() / "net.afn"));
  // No scratch files are left behind.
  for (const auto& entry : fs::directory_iterator(nets())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

// A network file that cannot be written whole (the file size limit) leaves
// the earlier file byte for byte, and nothing beside it.
TEST_F(FlowSave, FileThatCannotBeWrittenWholeLeavesTheEarlierOne) {
  const std::string earlier(3000, '#');
  test::write_file(nets() / "office.afn", earlier);
  EXPECT_EQ(test::with_file_size_limit(512, [this] { return save("../nets/office.afn", 1); }), 1);
  EXPECT_EQ(test::read_file(nets() / "office.afn"), earlier);
  EXPECT_EQ(test::folder_entries(nets()), std::set<std::string>{"office.afn"});
}

TEST_F(FlowSave, FormsByTypeIndex) {
  FlowSolverPreferences.preferences_given = 1;
  ASSERT_EQ(save("../nets/office.afn", 1), 0);
  EXPECT_EQ(FlowSolverPreferences.preferences_given, 0);
  const std::string columns = test::read_file(nets() / "office.afn");
  EXPECT_EQ(columns.find("*IPSMOD"), std::string::npos);
  EXPECT_EQ(columns.substr(0, 20), "    5    4    3    0");
  // A graphic network is not written here; a tagged network named with the
  // column-form extension gets no companion in its place.
  EXPECT_EQ(save("../nets/office.gnf", 2), 0);
  EXPECT_FALSE(fs::exists(nets() / "office.gnf"));
  EXPECT_EQ(FlowSolverPreferences.preferences_given, 1);
  EXPECT_EQ(save("../nets/tagged.afn", 3), 0);
  EXPECT_EQ(test::read_file(nets() / "tagged.afn").substr(0, 17), "*Flow_network 1.0");
  EXPECT_NE(term.output().find("would replace the network file"), std::string::npos);
  // An unset name writes nothing.
  EXPECT_EQ(save(" ", 1), -301);
  EXPECT_EQ(save("UNKNOWN", 3), -301);
}

TEST_F(FlowSave, TargetsOutsideTheModel) {
  const fs::path outside = tmp.path() / "outside.afn";
  test::write_file(outside, "keep me\n");
  fs::create_symlink(outside, nets() / "link.afn");
  TerminalMode.mode = kScriptMode;
  EXPECT_EQ(save(outside.string(), 1), 1);
  EXPECT_EQ(save("../../outside.afn", 1), 1);
  EXPECT_EQ(save("../nets/link.afn", 1), 1);
  EXPECT_EQ(test::read_file(outside), "keep me\n");
  EXPECT_NE(term.output().find("Flow network file not written (outside the model):"),
            std::string::npos);
  EXPECT_NE(term.output().find("Flow network file not written (a link):"), std::string::npos);
  // At the terminal the user decides; a link agreed to stays, and the file
  // it leads to is written.
  TerminalMode.mode = kTextMode;
  term.set_input("n\ny\n");
  EXPECT_EQ(save(outside.string(), 1), 1);
  EXPECT_EQ(test::read_file(outside), "keep me\n");
  EXPECT_EQ(save("../nets/link.afn", 1), 0);
  EXPECT_TRUE(fs::is_symlink(nets() / "link.afn"));
  EXPECT_EQ(test::read_file(outside).substr(0, 20), "    5    4    3    0");
}

}  // namespace
}  // namespace halv
