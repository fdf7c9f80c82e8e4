// A model whose configuration names a plant network: the configuration
// reader reads the network with the model.
#include <filesystem>
#include <string>

#include "common/run_stores.h"
#include "config/config_reader.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/network_stores.h"
#include "model/sidefiles_stores.h"

namespace halv {
namespace {

namespace fs = std::filesystem;

// Reads whole models through ersys and checks that the plant network named in the configuration
// reaches the shared stores, or makes the model fail. The constructor copies a model tree into the
// test's folder and turns its configuration into one with a plant. A test then appends the plant
// lines, or writes a configuration of its own, before it calls read, which takes the files from
// disk.
class PlantModel : public test::HalvTest {
 protected:
  PlantModel() {
    fs::copy(test::fixture("config/model3"), tmp.path() / "model3", fs::copy_options::recursive);
    // The folder must exist before the copy below, since copy_file creates no directories.
    fs::create_directory(tmp.path() / "model3" / "nets");
    fs::copy_file(test::fixture("networks/plant_cdb.pln"),
                  tmp.path() / "model3" / "nets" / "heat.pln");
    fs::copy_file(test::fixture("networks/components.cdb"),
                  tmp.path() / "model3" / "dbs" / "components.cdb");
    // The configurations name their files as ../nets and ../dbs, which lead from cfg to its
    // sibling folders.
    ModelFolder.folder = (tmp.path() / "model3" / "cfg").string() + "/";
    std::string text = test::read_file(cfg());
    replace(text, "*indx    1 # Building only", "*indx    3 # Building and plant");
    // The new line goes in front of the *sbem line, whose start is put back by the replacement.
    replace(text, "*sbem ", "*pdb    ../dbs/components.cdb\n*sbem ");
    test::write_file(cfg(), text);
  }
  fs::path cfg() const { return tmp.path() / "model3" / "cfg" / "model3.cfg"; }
  // Changes the first occurrence only. A missing pattern fails the test instead of leaving the
  // fixture silently unedited, but the assertion returns from this helper alone and the caller
  // goes on.
  static void replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  void append(const std::string& lines) { test::write_file(cfg(), test::read_file(cfg()) + lines); }
  // Returns the status of ersys. It starts at -99, so a 0 or 1 seen by a test was set by the call.
  int read(int trace, const std::string& file = "model3.cfg") {
    std::string name = file;
    int unit = 1;
    int aux = 17;
    std::string mode = "ALL ";
    int status = -99;
    ersys(name, unit, aux, mode, trace, status);
    return status;
  }
};

TEST_F(PlantModel, PlantNetworkIsReadWithTheModel) {
  append("* Plant\n../nets/heat.pln\n* Boundary\nnone\n*FMI ../nets/none.fmi\n");
  EXPECT_EQ(read(1), 0) << term.output();
  EXPECT_TRUE(said("Plant network file successfully scanned.")) << term.output();
  EXPECT_EQ(PlantNetwork.plant_component_count, 3);
  EXPECT_EQ(PlantNetwork.plant_component_name[2], "pump");
  EXPECT_EQ(PlantNetworkFile.file, "../nets/heat.pln");
  EXPECT_EQ(ConfigurationType.type, kBuildingAndPlant);
  // The side-file lines after the plant are read.
  EXPECT_EQ(FmiFile.file, "../nets/none.fmi") << term.output();
}

TEST_F(PlantModel, PlantNetworkThatCannotBeReadFailsTheModel) {
  std::string plant = test::read_file(tmp.path() / "model3" / "nets" / "heat.pln");
  // A mass diversion ratio of 2.0 is refused where 1.0 passes, so this one number turns the good
  // network of the test above into a failing one.
  replace(plant, "pump 1 3 boiler 1 1.0", "pump 1 3 boiler 1 2.0");
  test::write_file(tmp.path() / "model3" / "nets" / "heat.pln", plant);
  append("* Plant\n../nets/heat.pln\n");
  EXPECT_EQ(read(1), 1) << term.output();
  EXPECT_TRUE(said(" Circuit mass div ratio out of range."));
  EXPECT_TRUE(said("Plant network scanned, but with problems!"));
  EXPECT_FALSE(said("successfully scanned"));
}

// A plant-only model takes its title from the line after the plant file.
TEST_F(PlantModel, PlantOnlyModel) {
  // The file lies in cfg beside model3.cfg, so the same relative paths reach the database and the
  // network that the constructor copied.
  test::write_file(tmp.path() / "model3" / "cfg" / "plant.cfg",
                   "* CONFIGURATION4.0\n# plant only\n*date Tue Apr  2 10:00:00 2024\n*root plant\n"
                   "*indx    2 # Plant only\n 52.000    0.500\n      1   0.200\n* DATABASES\n"
                   "*pdb    ../dbs/components.cdb\n* PROJ LOG\nplant.log\n../nets/heat.pln\n"
                   "Heating plant alone\n");
  EXPECT_EQ(read(0, "plant.cfg"), 0) << term.output();
  EXPECT_EQ(PlantNetwork.plant_component_count, 3);
  EXPECT_EQ(ModelTitle.title, "Heating plant alone");
}

}  // namespace
}  // namespace halv
