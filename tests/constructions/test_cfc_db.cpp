#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/run_stores.h"
#include "constructions/cfc_db.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::read_file;
using test::write_file;

constexpr int kUnit = 25;

class CfcDbTest : public test::HalvTest {
 protected:
  int load(const std::string& file) {
    ModelDatabases.name[kCfcLayersDb] = file;
    ModelDatabases.flag[kCfcLayersDb] = kDbAsGiven;
    DatabaseUnits.cfc = kUnit;
    int ier = -99;
    SCANCFCDB(ier);
    return ier;
  }
};

TEST_F(CfcDbTest, InstalledDatabaseLoads) {
  ASSERT_EQ(load(std::string(HALV_FIXTURES) + "/../../install/databases/cfclayers.db1.a"), 0);
  EXPECT_EQ(DatabaseStatusFlags.cfcLoaded, 1);
  EXPECT_EQ(CFC_Module.ncfccat, 4);
  EXPECT_EQ(CFC_Module.ncfcread, 8);
  EXPECT_EQ(CFC_Module.cfcslatorient[5], "HORZ");
  EXPECT_EQ(CFC_Module.cfc_igdb_id[1], "");
}

TEST_F(CfcDbTest, LayersOfEachTypeAndBlankLines) {
  ASSERT_EQ(load(fixture("constructions/cfc_layers.db")), 0);
  const CFC_ModuleType& s = CFC_Module;
  EXPECT_NEAR(s.cfcdbversion, 1.2f, 1e-6);
  EXPECT_EQ(s.ncfccat, 3);
  EXPECT_EQ(s.ncfcitems, 5);
  ASSERT_EQ(s.ncfcread, 5);  // the blank line inside does not end it
  EXPECT_EQ(s.cfccatname[2], "Shades");
  EXPECT_EQ(s.cfccatdoc[3], "Cavities");
  // 11 items: no identifier, visible values from the solar ones.
  EXPECT_EQ(s.cfc_igdb_id[1], "");
  EXPECT_FLOAT_EQ(s.cfcvisreflin[1], 0.072f);
  EXPECT_FLOAT_EQ(s.cfcvistrandir[1], 0.775f);
  EXPECT_FLOAT_EQ(s.cfcemissin[1], 0.83f);
  // 15 items: identifier and visible values of its own.
  EXPECT_EQ(s.cfc_igdb_id[2], "GL1234");
  EXPECT_FLOAT_EQ(s.cfcvistrandir[2], 0.82f);
  // Roller blind of 10 items: visible totals from the solar direct.
  EXPECT_FLOAT_EQ(s.cfcvistrantotout[3], 0.1f);
  EXPECT_FLOAT_EQ(s.cfcvistrantotin[3], 0.1f);
  // Insect screen: visible totals from the solar totals.
  EXPECT_FLOAT_EQ(s.cfcvistrantotin[4], 0.65f);
  EXPECT_FLOAT_EQ(s.cfcwirespace[4], 1.6f);
  EXPECT_EQ(s.cfcfillar[5], 90);
  EXPECT_EQ(s.cfcshdtp[5], kCfcGasGap);
}

TEST_F(CfcDbTest, WriterOutputReadsBackAtBothVersions) {
  ASSERT_EQ(load(fixture("constructions/cfc_layers.db")), 0);
  for (const float version : {1.2f, 1.1f}) {
    CFC_Module.cfcdbversion = version;
    std::filesystem::remove("out.db");
    int ier = -1;
    WRCFCDB(kUnit, "out.db", ier);
    ASSERT_EQ(ier, 0);
    const CfcArray<std::string> ids = CFC_Module.cfc_igdb_id;
    const CfcArray<float> visible = CFC_Module.cfcvistrandir;
    const CfcArray<float> conductivity = CFC_Module.cfcdbcon;
    ASSERT_EQ(load("out.db"), 0) << version;
    EXPECT_EQ(DatabaseStatusFlags.cfcLoaded, 1);
    ASSERT_EQ(CFC_Module.ncfcread, 5);
    // A glazing with a blank identifier keeps its visible values in place.
    EXPECT_EQ(CFC_Module.cfc_igdb_id[1], ids[1]);
    EXPECT_EQ(CFC_Module.cfc_igdb_id[2], "GL1234");
    for (int k = 1; k <= 5; ++k) {
      // Version 1.1 carries no visible values of its own.
      if (version > 1.15f) {
        EXPECT_FLOAT_EQ(CFC_Module.cfcvistrandir[k], visible[k]) << k;
      }
      EXPECT_FLOAT_EQ(CFC_Module.cfcdbcon[k], conductivity[k]) << k;
    }
  }
}

TEST_F(CfcDbTest, FailedReadsLeaveTheDatabaseUnloaded) {
  struct Case {
    const char* name;
    const char* text;
    int status;
  };
  const Case cases[] = {
      {"truncated", "*CFClayers 1.2\n*doc,x\n1\n*class,1,1,A\ndoc\n*item,a,1,1,d\n", 2},
      {"not a cfc file", "*Materials 1.2\n*end\n", -2},
      {"unknown keyword", "*CFClayers 1.2\n*doc,x\n1\n*what\n*end\n", -2},
      {"unknown version", "*CFClayers 1.7\n*doc,x\n1\n*end\n", 0},
  };
  for (const Case& c : cases) {
    DatabaseStatusFlags.cfcLoaded = 1;
    write_file("c.db", c.text);
    EXPECT_EQ(load("c.db"), c.status) << c.name;
    EXPECT_EQ(DatabaseStatusFlags.cfcLoaded, 0) << c.name;
  }
  EXPECT_NE(term.output().find("No readable CFC layers database was found"), std::string::npos);
}

TEST_F(CfcDbTest, ClassIndexOutsideTheCountedClassesStoresNothing) {
  write_file("c.db",
             "*CFClayers 1.2\n*doc,x\n1\n*class,2,1,Second\ndoc two\n"
             "*item,a,1,2,d\n1,1,1,1,3,0.1,0.1,0.1,0.1,0.1,20,25\n*end\n");
  ASSERT_EQ(load("c.db"), 0);
  EXPECT_EQ(CFC_Module.ncfccat, 1);
  EXPECT_EQ(CFC_Module.cfccatname[1], "");
  EXPECT_FLOAT_EQ(CFC_Module.cfcdrpspacing[1], 25.0f);
  // The writer writes no class beyond those that exist.
  CFC_Module.cfcdbnclass = 5;
  int ier = -1;
  WRCFCDB(kUnit, "out.db", ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(read_file("out.db").find("*class,   2"), std::string::npos);
}

TEST_F(CfcDbTest, ReadingAgainReplacesTheArrays) {
  ASSERT_EQ(load(fixture("constructions/cfc_layers.db")), 0);
  write_file("c.db", "*CFClayers 1.1\n*doc,x\n1\n*class,1,1,A\ndoc\n*item,only,1,1,d\n"
                     "1,1,1,1,0,100,0,0,0,0\n*end\n");
  ASSERT_EQ(load("c.db"), 0);
  EXPECT_EQ(CFC_Module.cfcname.extent(), 1);
  EXPECT_EQ(CFC_Module.cfcname[1], "only");
  EXPECT_EQ(CFC_Module.cfcfillair[1], 100);
}

TEST_F(CfcDbTest, DuplicateNamesAreReportedAndKept) {
  write_file("c.db", "*CFClayers 1.1\n*doc,x\n1\n*class,1,2,A\ndoc\n*item,same,1,1,d\n"
                     "1,1,1,1,0,100,0,0,0,0\n*item,same,2,1,d\n1,1,1,1,0,100,0,0,0,0\n*end\n");
  ASSERT_EQ(load("c.db"), 0);
  EXPECT_EQ(CFC_Module.ncfcread, 2);
  EXPECT_NE(term.output().find("Duplicate names same (   2) vs same (   1). CFC layer names must "
                               "be unique!"),
            std::string::npos);
}

}  // namespace
}  // namespace halv
