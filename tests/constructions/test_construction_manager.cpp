// The zone construction manager on a one-room model with a window, using the
// installed databases: an automatic call composes and writes the zone's
// constructions and TMC files; an interactive session edits one surface.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "config/config_reader.h"
#include "constructions/cfc_db.h"
#include "constructions/construction_loading.h"
#include "constructions/construction_manager.h"
#include "constructions/zone_constructions.h"
#include "constructions/zone_transparent.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/preference_stores.h"
#include "halv_test.h"
#include "test_home.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::fixture;
using test::read_file;

const std::string kInstalled = std::string(HALV_FIXTURES) + "/../../install/databases";

class ConstructionManager : public test::HalvTest {
 protected:
  test::TestHome home;
  fs::path model;

  void SetUp() override {
    model = tmp.path() / "manager";
    fs::copy(fixture("constructions/manager_model"), model, fs::copy_options::recursive);
    ModelFolder.folder = (model / "cfg").string() + "/";
    std::string name = "manager.cfg";
    int unit = 15, aux = 16, trace = 0, status = -1;
    std::string mode = "ALL ";
    ersys(name, unit, aux, mode, trace, status);
    ASSERT_EQ(status, 0) << term.output();
    ModelConfigFile.name = "manager.cfg";
    ModelConfigFile.unit = 15;
    DatabaseStatusFlags.configDefined = 1;
    StandardFolders.databases = kInstalled;
    ModelDatabases.name[kCfcLayersDb] = "cfclayers.db1.a";
    ModelDatabases.flag[kCfcLayersDb] = kDbStandard;
    DatabaseUnits = {.optics = 34, .materials = 32, .mlc = 31, .cfc = 33};
    int ier = -1;
    LOADCONDBS(ier);
    SCANCFCDB(ier);
    ASSERT_EQ(ier, 0) << term.output();
    ASSERT_EQ(DatabaseStatusFlags.mlcLoaded, 1) << term.output();
    term.clear_output();
  }

  int manage(int automatic, const std::string& answers) {
    term.set_input(answers);
    int ier = -1;
    try {
      ZCONMANAGE(0, 6, 1, automatic, ier);
    } catch (const ProgramStop&) {
      ADD_FAILURE() << "the session ended at end of input:\n" << term.output();
    }
    return ier;
  }
  std::string zone_file(const std::string& name) { return read_file(model / "zones" / name); }
};

// An automatic call asks nothing: the constructions and the TMC file are
// written in the zone's own (legacy) form and read back, and the
// configuration names the TMC file.
TEST_F(ConstructionManager, AutomaticCallWritesConstructionsAndTmcFiles) {
  ASSERT_EQ(manage(1, ""), 0) << term.output();
  EXPECT_EQ(ZoneFileNames.transparent[1], "../zones/room.tmc");
  EXPECT_EQ(ZoneFileFlags.flags(1, kZoneFlagTransparent), 1);
  ASSERT_TRUE(fs::exists(model / "zones" / "room.tmc")) << term.output();
  EXPECT_NE(zone_file("room.con").find("placeholder"), 0u);
  EXPECT_NE(read_file(model / "cfg" / "manager.cfg").find("room.tmc"), std::string::npos);

  // What was written reads back: every surface composed from the database.
  const CurrentZoneConstructionType written = CurrentZoneConstruction;
  CurrentZoneConstruction = {};
  int ier = -1;
  ECONST("../zones/room.con", 40, 1, 0, 6, ier);
  ASSERT_EQ(ier, 0) << term.output();
  EXPECT_EQ(CurrentZoneConstruction, written);
  EXPECT_EQ(CurrentZoneConstruction.layers[2], 3);  // the double glazing
  EXPECT_EQ(CurrentZoneConstruction.gaps[2], 1);
  ZoneTmcCounts = {};
  TMCREAD(0, 6, 41, "../zones/room.tmc", 1, ier);
  ASSERT_EQ(ier, 0) << term.output();
  EXPECT_EQ(ZoneTmcCounts.count, 1);
  EXPECT_EQ(ZoneTmcData.index(1, 2), 1);
  EXPECT_EQ(ZoneTmcOpticsNames.name(1, 1), "DC_6_12_6");
}

// Without a constructions file an automatic call composes and writes nothing.
TEST_F(ConstructionManager, AutomaticCallWithoutConstructionsFileWritesNothing) {
  fs::remove(model / "zones" / "room.con");
  ASSERT_EQ(manage(1, ""), 0) << term.output();
  EXPECT_FALSE(fs::exists(model / "zones" / "room.con"));
  EXPECT_FALSE(fs::exists(model / "zones" / "room.tmc"));
}

// A zone whose TMC file is written as a separate file, saved again in the
// current form: the TMC data go into the constructions file and the manager
// offers to remove the TMC file that is no longer named.
TEST_F(ConstructionManager, CurrentFormOffersToRemoveTheTmcFile) {
  ASSERT_EQ(manage(1, ""), 0) << term.output();
  ASSERT_TRUE(fs::exists(model / "zones" / "room.tmc"));
  ZoneConstructionVersion.version[1] = kTaggedConstructionsVersion;
  ZoneConstructionVersion.tmc_in_file[1] = kTaggedConstructionsVersion;
  term.clear_output();
  ASSERT_EQ(manage(1, "y\n"), 0) << term.output();
  const std::string out = term.output();
  EXPECT_NE(out.find("Remove redundant zone tmc file?"), std::string::npos) << out;
  EXPECT_NE(out.find("Removing unused tmc file: ../zones/room.tmc"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(model / "zones" / "room.tmc"));
  EXPECT_EQ(ZoneFileFlags.flags(1, kZoneFlagTransparent), 2);
  EXPECT_NE(zone_file("room.con").find("*tmc YES"), std::string::npos);
  EXPECT_EQ(read_file(model / "cfg" / "manager.cfg").find("room.tmc"), std::string::npos);
}

// A scripted session: reuse the file, change the south wall's emissivities,
// leave and save.
TEST_F(ConstructionManager, InteractiveSessionEditsOneSurface) {
  ASSERT_EQ(manage(1, ""), 0) << term.output();
  term.clear_output();
  const std::string script = "a\na\nc\n0.9\n0.9\n-\n-\ny\na\ny\ny\n";
  ASSERT_EQ(manage(0, script), 0) << term.output();
  const std::string out = term.output();
  EXPECT_NE(out.find("Found an existing constructions file: ../zones/room.con."), std::string::npos)
      << out;
  EXPECT_NE(out.find("  a  south_wall  OPAQ  extern_wall  -"), std::string::npos) << out;
  EXPECT_NE(out.find("c emissivity   inside face: 0.900 other face: 0.900"), std::string::npos)
      << out;
  CurrentZoneConstruction = {};
  int ier = -1;
  ECONST("../zones/room.con", 40, 1, 0, 6, ier);
  ASSERT_EQ(ier, 0);
  EXPECT_FLOAT_EQ(CurrentZoneConstruction.emissivity_inside[1], 0.9f);
  EXPECT_FLOAT_EQ(CurrentZoneConstruction.emissivity_outside[1], 0.9f);
}

}  // namespace
}  // namespace halv
