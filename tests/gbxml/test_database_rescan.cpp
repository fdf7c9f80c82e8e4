// The databases of a new model loaded and flagged: the installed ones, a
// missing constructions or optics database, and the ASCII materials copy
// used when the constructions find their materials empty.
#include <filesystem>
#include <string>

#include "common/run_stores.h"
#include "gbxml/database_rescan.h"
#include "model/construction_stores.h"
#include "model/model_description.h"
#include "gbxml_test_support.h"
#include "halv_test.h"
#include "test_home.h"

namespace halv {
namespace {

namespace fs = std::filesystem;

class DatabaseRescan : public test::HalvTest {
 protected:
  test::TestHome home;
  void SetUp() override { test::gbxml_road_settings(); }
  int rescan() {
    int status = -9;
    opendb(status);
    return status;
  }
};

TEST_F(DatabaseRescan, InstalledDatabasesLoad) {
  EXPECT_EQ(rescan(), 0) << term.output();
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 1);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 1);  // the tagged form
  EXPECT_EQ(DatabaseStatusFlags.opticsLoaded, 1);
  EXPECT_GT(MlcDbData.count, 10);
}

TEST_F(DatabaseRescan, MissingDatabasesAreFlaggedAndTheOpticsDecideTheStatus) {
  ModelDatabases.name[kMultilayerDb] = "no_such.db";
  EXPECT_EQ(rescan(), 0);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 0);
  EXPECT_TRUE(said("Constructions db no_such.db not found!"));

  test::gbxml_road_settings();
  ModelDatabases.name[kOpticsDb] = "no_optics.db";
  EXPECT_NE(rescan(), 0);
  EXPECT_EQ(DatabaseStatusFlags.opticsLoaded, 0);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 1);
  EXPECT_TRUE(said("Optical Properties db not found or there was a problem reading it!"));
}

// The constructions find six layers of a material without data: the ASCII
// copy of the materials database is read, becomes the model's, and the
// constructions are read again.
TEST_F(DatabaseRescan, AsciiMaterialsReplaceEmptyOnes) {
  for (const char* file : {"zero_materials.db", "zero_materials.db.a", "six_boards.db"}) {
    fs::copy_file(test::fixture(std::string("gbxml/") + file), file);
  }
  ModelDatabases.name[kMaterialsDb] = "zero_materials.db";
  ModelDatabases.name[kMultilayerDb] = "six_boards.db";
  EXPECT_EQ(rescan(), 0) << term.output();
  EXPECT_TRUE(said("An ASCII Materials db was found and used. Re-scanning constructions ... done."))
      << term.output();
  EXPECT_EQ(ModelDatabases.name[kMaterialsDb], "zero_materials.db.a");
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 1);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 1);
  EXPECT_EQ(MlcDbData.count, 1);
}

}  // namespace
}  // namespace halv
