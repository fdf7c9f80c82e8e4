/*
 * Runs LOADCONDBS on the installed databases and on missing, cut short and old-form files. The
 * tests name the files in the global ModelDatabases through use_installed or set_db, call load,
 * then read the global status flags, the filled stores and the terminal text. A database that
 * fails does not make the call itself fail, so the flags and messages are what tell a good load
 * from a bad one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/run_stores.h"
#include "constructions/cfc_db.h"
#include "constructions/construction_loading.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "model/model_description.h"
#include "model/preference_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::read_file;
using test::write_file;

const std::string kInstalled = std::string(HALV_FIXTURES) + "/../../install/databases";

class ConstructionLoading : public test::HalvTest {
 protected:
  ConstructionLoading() {
    DatabaseUnits.mlc = 31;
    DatabaseUnits.materials = 32;
    DatabaseUnits.cfc = 33;
    DatabaseUnits.optics = 34;
  }
  // With kDbStandard the name is looked up in StandardFolders.databases; with the default flag it
  // is used as a path as it stands. That is how the tests mix installed files with ones they write
  // themselves.
  static void set_db(int db, const std::string& name, int flag = kDbAsGiven) {
    ModelDatabases.name[db] = name;
    ModelDatabases.flag[db] = flag;
  }
  static void use_installed() {
    StandardFolders.databases = kInstalled;
    set_db(kMaterialsDb, "material.db", kDbStandard);
    set_db(kMultilayerDb, "multicon.db", kDbStandard);
    set_db(kOpticsDb, "optics.db", kDbStandard);
    set_db(kCfcLayersDb, "cfclayers.db1.a", kDbStandard);
  }
  int load() {
    // Starts at -1 so that a zero result shows LOADCONDBS set it.
    int ier = -1;
    LOADCONDBS(ier);
    return ier;
  }
};

TEST_F(ConstructionLoading, InstalledDatabasesLoadTogether) {
  use_installed();
  ASSERT_EQ(load(), 0);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 1);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 1);
  EXPECT_EQ(DatabaseStatusFlags.opticsLoaded, 1);
  EXPECT_EQ(ConstructionDbPath.path, kInstalled + "/multicon.db");
  EXPECT_EQ(term.output().find("not found"), std::string::npos) << term.output();
  EXPECT_EQ(term.output().find("WARNING"), std::string::npos) << term.output();

  // Every construction the gbXML import asks for by name.
  for (const char* name : {"brk_blk_2012", "Brk_sip2013", "partition",   "gyp_stud_acou_gyp_ptn",
                           "door_u1.5",    "door",        "dbl_glz",     "single_glaz",
                           "Pitch_rf2013", "susp_floor",  "cpt_cel2flr", "grnd_floor",
                           "susp_ceil",    "fictitious",  "susp_flr_re", "cpt_flr2cel",
                           "earth_side",   "extern_wall", "flat_roof",   "dbl_lowe_arg"}) {
    int k = 0;
    MLCINDEX(name, k);
    ASSERT_GT(k, 0) << name;
    EXPECT_GT(MlcDbData.layers[k], 0) << name;
    // Layers are numbered from 1. A negative position would be a layer whose material was not
    // found in the materials database, so this also checks that the two installed files agree.
    for (int j = 1; j <= MlcDbData.layers[k]; ++j) {
      EXPECT_GE(MlcLayerMaterial.position(k, j), 0) << name << " layer " << j;
    }
  }
  int k = 0;
  MLCINDEX("susp_floor", k);
  int other = 0;
  MLCINDEX("susp_flr_re", other);
  // The link is the index of the partner construction in the same store, not its name, so both
  // names are looked up first.
  EXPECT_EQ(MlcLinks.link[k], other);
  MLCINDEX("dbl_glz", k);
  EXPECT_EQ(MlcDbTexts.optics[k], "DC_6_12_6");
}

TEST_F(ConstructionLoading, FlagsFollowWhatReallyLoaded) {
  use_installed();
  // The cut at 2000 bytes is moved back to just after the last newline, so the file ends early but
  // on a whole line.
  const std::string truncated = read_file(kInstalled + "/multicon.db").substr(0, 2000);
  write_file("truncated.db", truncated.substr(0, truncated.rfind('\n') + 1));
  // The first line gives the number of constructions: 2 with only one following runs into the end
  // of the file, while the 1 in legacy.db matches its contents.
  write_file("legacy_short.db", "2\n1    wall\n1 0.1 outer brick : clay facing brick\n");
  write_file("legacy.db", "1\n1    wall\n1 0.1 outer brick : clay facing brick\n");
  struct Case {
    const char* file;
    int flag;
    int loaded;
    const char* message;
  };
  const Case cases[] = {
      {"missing.db", kDbStandard, 0, "Constructions db missing.db not found!"},
      {"truncated.db", kDbAsGiven, 0, nullptr},
      {"legacy_short.db", kDbAsGiven, 0, "EOF premature in constructions"},
      {"legacy.db", kDbAsGiven, 1, nullptr},
      {"multicon.db", kDbStandard, 1, nullptr},
  };
  for (const Case& c : cases) {
    // Set before each load so that an expected 0 must come from the load itself, not from the
    // state before it.
    DatabaseStatusFlags.mlcLoaded = 1;
    set_db(kMultilayerDb, c.file, c.flag);
    term.clear_output();
    EXPECT_EQ(load(), 0) << c.file;
    EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, c.loaded) << c.file;
    // The optics database must load even when the constructions database in the same call does
    // not.
    EXPECT_EQ(DatabaseStatusFlags.opticsLoaded, 1) << c.file;
    if (c.message) {
      EXPECT_NE(term.output().find(c.message), std::string::npos) << c.file << term.output();
    }
  }
  // The second read of the same run replaced the first.
  EXPECT_GT(MlcDbData.count, 1);

  // The constructions database is still the installed one from the last case; only the optics file
  // is now missing.
  set_db(kOpticsDb, "no_optics.db");
  term.clear_output();
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(DatabaseStatusFlags.opticsLoaded, 0);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 1);
  EXPECT_NE(term.output().find("Optical Properties db not found or"), std::string::npos);
}

TEST_F(ConstructionLoading, MissingMaterialsLeaveConstructionsUnloaded) {
  use_installed();
  set_db(kMaterialsDb, "no_materials.db");
  // The constructions file is present here, but its layers need materials to refer to, so the load
  // must take this flag down.
  DatabaseStatusFlags.mlcLoaded = 1;
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(DatabaseStatusFlags.materialsLoaded, 0);
  EXPECT_NE(term.output().find("Materials database data probably corrupt."), std::string::npos);
  EXPECT_EQ(DatabaseStatusFlags.mlcLoaded, 0);
}

}  // namespace
}  // namespace halv
