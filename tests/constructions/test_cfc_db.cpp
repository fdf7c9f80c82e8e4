/*
 * Loads layer databases with SCANCFCDB, writes them with WRCFCDB and checks the arrays of
 * CFC_Module, the loaded flag, the status and the messages. Both functions work on the same global
 * store: a load replaces its arrays and the writer writes what they hold at that moment. Most
 * tests load a fixture or a short text written on the spot. The round trips change the store,
 * write it, load the result and compare.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/run_stores.h"
#include "constructions/cfc_db.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "test_field_edges.h"

namespace halv {
namespace {

using test::fixture;
using test::read_file;
using test::write_file;

constexpr int kUnit = 25;

class CfcDbTest : public test::HalvTest {
 protected:
  // Name, flag and unit have to be in their stores before the scan, which takes the status as its
  // one argument. The status starts at -99, so a value the scan did not set would stand out.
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
  // The path climbs from the fixtures to the installed database, so the counts below must follow
  // whenever that database gains or loses a class or layer.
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
  // Compared with a small tolerance, as 1.2 has no exact form in a float.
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
  // Layer 5 is a gas gap, so it carries gas fractions in whole percent where the others carry
  // optical values.
  EXPECT_EQ(s.cfcfillar[5], 90);
  EXPECT_EQ(s.cfcshdtp[5], kCfcGasGap);
}

TEST_F(CfcDbTest, WriterOutputReadsBackAtBothVersions) {
  ASSERT_EQ(load(fixture("constructions/cfc_layers.db")), 0);
  for (const float version : {1.2f, 1.1f}) {
    // The version held in the store selects the format written. The second pass starts from what
    // the first one wrote and loaded again.
    CFC_Module.cfcdbversion = version;
    // The writer asks before it replaces a file, and no answer is supplied here, so the file of
    // the first pass has to go.
    std::filesystem::remove("out.db");
    int ier = -1;
    WRCFCDB(kUnit, "out.db", ier);
    ASSERT_EQ(ier, 0);
    // Copies are taken before the load, which replaces these arrays and would leave nothing to
    // compare with.
    const CfcArray<std::string> ids = CFC_Module.cfc_igdb_id;
    const CfcArray<float> visible = CFC_Module.cfcvistrandir;
    const CfcArray<float> conductivity = CFC_Module.cfcdbcon;
    ASSERT_EQ(load("out.db"), 0) << version;
    EXPECT_EQ(DatabaseStatusFlags.cfcLoaded, 1);
    ASSERT_EQ(CFC_Module.ncfcread, 5);
    // A glazing with a blank identifier keeps its visible values in place.
    EXPECT_EQ(CFC_Module.cfc_igdb_id[1], ids[1]);
    EXPECT_EQ(CFC_Module.cfc_igdb_id[2], "GL1234");
    // The limit of 1.15 lies between the two versions, which spares an exact comparison of floats.
    for (int k = 1; k <= 5; ++k) {
      // Version 1.1 carries no visible values of its own.
      if (version > 1.15f) {
        EXPECT_FLOAT_EQ(CFC_Module.cfcvistrandir[k], visible[k]) << k;
      }
      EXPECT_FLOAT_EQ(CFC_Module.cfcdbcon[k], conductivity[k]) << k;
    }
  }
}

// Values at and past the fields of the data lines, each row in a layer and
// field of its own: written, read back and compared to its field's decimals.
TEST_F(CfcDbTest, ValuesAtAndPastTheirFieldsReadBack) {
  ASSERT_EQ(load(fixture("constructions/cfc_layers.db")), 0);
  CFC_ModuleType& s = CFC_Module;
  // Slat values belong to a venetian blind, so layer 3 changes its type to give the slat rows a
  // place in the file.
  s.cfcshdtp[3] = kCfcVenetian;  // the roller becomes a venetian blind
  s.cfcslatorient[3] = "HORZ";
  // Just one of real and integer is set in a row. Both point to whole arrays inside the global
  // store, not to their elements, so they still lead to the current values after the reload has
  // replaced the contents.
  struct Row {
    const char* what;
    int layer;
    CfcArray<float>* real;
    CfcArray<int>* integer;
    double value;
    int decimals;
  };
  // A filling value takes the whole width of its field: 1.0e8 with three decimals is
  // 100000000.000, the 13 characters of F13.3. A value marked past needs more, as 1.0e10 does with
  // 15 characters. The minus sign takes a place too, so -123.500 fills 8.
  const Row rows[] = {
      {"conductivity filling F13.3", 1, &s.cfcdbcon, nullptr, 1.0e8, 3},
      {"conductivity past", 2, &s.cfcdbcon, nullptr, 1.0e10, 3},
      {"density filling F10.3", 1, &s.cfcdbden, nullptr, 123456.5, 3},
      {"density past", 2, &s.cfcdbden, nullptr, 1234567.5, 3},
      {"thickness negative filling", 4, &s.cfcdbthick, nullptr, -12345.5, 3},
      {"glazing reflectance filling F8.4", 2, &s.cfcsolreflout, nullptr, 123.5, 4},
      {"glazing visible transmittance past", 2, &s.cfcvistrandir, nullptr, 1234.5, 4},
      {"glazing emissivity negative filling F8.3", 1, &s.cfcemissin, nullptr, -123.5, 3},
      {"slat width filling", 3, &s.cfcslatwidth, nullptr, 1234.5, 3},
      {"slat spacing of 123 456 mm", 3, &s.cfcslatspacing, nullptr, 123456.0, 3},
      {"slat angle negative filling", 3, &s.cfcslatangle, nullptr, -123.5, 3},
      {"slat thickness past", 3, &s.cfcslatthk, nullptr, 12345.5, 3},
      {"wire spacing filling", 4, &s.cfcwirespace, nullptr, 1234.5, 3},
      {"wire diameter past", 4, &s.cfcwirediam, nullptr, 99999.5, 3},
      {"air fraction filling I4", 5, nullptr, &s.cfcfillair, 1000, 0},
      {"argon fraction negative filling", 5, nullptr, &s.cfcfillar, -100, 0},
      {"xenon fraction past", 5, nullptr, &s.cfcfillxe, 12345, 0},
  };
  for (const Row& r : rows) {
    // Each value in the table has an exact float form, so a difference found later comes from
    // writing or reading and not from this conversion.
    if (r.real != nullptr) (*r.real)[r.layer] = static_cast<float>(r.value);
    if (r.integer != nullptr) (*r.integer)[r.layer] = static_cast<int>(r.value);
  }
  int ier = -1;
  WRCFCDB(kUnit, "out.db", ier);
  ASSERT_EQ(ier, 0);
  const std::string written = read_file("out.db");
  // A number too wide for a fixed Fortran field turns into asterisks, which could not be read
  // back, so no line may hold them.
  EXPECT_EQ(test::lines_with_asterisks(written), "");
  ASSERT_EQ(load("out.db"), 0) << term.output();
  ASSERT_EQ(s.ncfcread, 5);
  EXPECT_EQ(s.cfcshdtp[3], kCfcVenetian);
  EXPECT_EQ(s.cfcslatorient[3], "HORZ");
  for (const Row& r : rows) {
    const double read = r.real != nullptr ? (*r.real)[r.layer] : (*r.integer)[r.layer];
    EXPECT_TRUE(test::same_to_decimals(read, r.value, r.decimals)) << r.what;
  }
  EXPECT_FLOAT_EQ(s.cfcslatcrown[3], 0.0f);  // the value after the spacing stays in its place

  // Numbers far past any layer's make a line longer than its reader takes:
  // nothing is written in the earlier database's place.
  for (CfcArray<float>* a : {&s.cfcsolreflout, &s.cfcsolreflin, &s.cfcslattran, &s.cfcemissout,
                             &s.cfcemissin, &s.cfclwtran, &s.cfcslatwidth, &s.cfcslatspacing}) {
    (*a)[3] = 1.0e30f;
  }
  term.set_input("y\n");  // replace the file
  WRCFCDB(kUnit, "out.db", ier);
  // The user agreed to the replacement, yet the writer gives status 1 and the earlier file must be
  // the same to the last character.
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(read_file("out.db"), written);
}

// A value the reader cannot convert is reported and read on, but the load
// fails.
TEST_F(CfcDbTest, ValueThatCannotBeReadFailsTheLoad) {
  // The word "wide" stands where a number belongs, next to last on the data line. The 25 after it
  // must still reach its own place.
  write_file("c.db",
             "*CFClayers 1.2\n*doc,x\n1\n*class,1,1,A\ndoc\n*item,a,1,1,d\n"
             "1,1,1,1,3,0.1,0.1,0.1,0.1,0.1,wide,25\n*end\n");
  EXPECT_NE(load("c.db"), 0);
  EXPECT_EQ(DatabaseStatusFlags.cfcLoaded, 0);
  EXPECT_FLOAT_EQ(CFC_Module.cfcdrpspacing[1], 25.0f);  // read on past it
}

TEST_F(CfcDbTest, FailedReadsLeaveTheDatabaseUnloaded) {
  struct Case {
    const char* name;
    const char* text;
    int status;
  };
  // The status alone does not tell whether a database is there: the unknown version ends with 0
  // and still leaves nothing loaded.
  const Case cases[] = {
      {"truncated", "*CFClayers 1.2\n*doc,x\n1\n*class,1,1,A\ndoc\n*item,a,1,1,d\n", 2},
      {"not a cfc file", "*Materials 1.2\n*end\n", -2},
      {"unknown keyword", "*CFClayers 1.2\n*doc,x\n1\n*what\n*end\n", -2},
      {"unknown version", "*CFClayers 1.7\n*doc,x\n1\n*end\n", 0},
  };
  for (const Case& c : cases) {
    // Set to 1 before each case, so the scan has to clear the flag itself.
    DatabaseStatusFlags.cfcLoaded = 1;
    write_file("c.db", c.text);
    EXPECT_EQ(load("c.db"), c.status) << c.name;
    EXPECT_EQ(DatabaseStatusFlags.cfcLoaded, 0) << c.name;
  }
  // The output is not cleared between the cases, so this holds as soon as one of them gave the
  // message.
  EXPECT_NE(term.output().find("No readable CFC layers database was found"), std::string::npos);
}

TEST_F(CfcDbTest, ClassIndexOutsideTheCountedClassesStoresNothing) {
  // The count line announces one class, but the class that follows calls itself number 2. Its name
  // and text have no place and are dropped, while its layer is still read.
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
  // The class number is written four characters wide, so this text is how a second class would
  // begin.
  EXPECT_EQ(read_file("out.db").find("*class,   2"), std::string::npos);
}

TEST_F(CfcDbTest, ReadingAgainReplacesTheArrays) {
  ASSERT_EQ(load(fixture("constructions/cfc_layers.db")), 0);
  write_file("c.db",
             "*CFClayers 1.1\n*doc,x\n1\n*class,1,1,A\ndoc\n*item,only,1,1,d\n"
             "1,1,1,1,0,100,0,0,0,0\n*end\n");
  ASSERT_EQ(load("c.db"), 0);
  // The fixture's five layers must be gone, not just hidden behind a smaller count, so the size of
  // the array is checked too.
  EXPECT_EQ(CFC_Module.cfcname.extent(), 1);
  EXPECT_EQ(CFC_Module.cfcname[1], "only");
  EXPECT_EQ(CFC_Module.cfcfillair[1], 100);
}

TEST_F(CfcDbTest, DuplicateNamesAreReportedAndKept) {
  // Two layers share the name "same". The load succeeds and keeps both; the message names the
  // later one first, with its number, and then the earlier.
  write_file("c.db",
             "*CFClayers 1.1\n*doc,x\n1\n*class,1,2,A\ndoc\n*item,same,1,1,d\n"
             "1,1,1,1,0,100,0,0,0,0\n*item,same,2,1,d\n1,1,1,1,0,100,0,0,0,0\n*end\n");
  ASSERT_EQ(load("c.db"), 0);
  EXPECT_EQ(CFC_Module.ncfcread, 2);
  EXPECT_NE(term.output().find("Duplicate names same (   2) vs same (   1). CFC layer names must "
                               "be unique!"),
            std::string::npos);
}

}  // namespace
}  // namespace halv
