/*
 * Checks READDEFLTS, which fills the stores of default file names, the installation folder and the
 * construction sets from a defaults file named in PreferenceLists. Each call starts from the
 * built-in names, and keyword lines then replace them one by one until "*end". The fixture's
 * read() writes such a file into the temporary folder, runs the reader, checks that the unit is
 * closed and returns the status: 0 for a good read, 1 for a problem and 2 when the file ends too
 * soon. The last test follows the route through the preferences, where SCANPREFS has to run before
 * READDEFLTS.
 */
#include <functional>
#include <string>
#include <vector>

#include "common/units.h"
#include "config/install_defaults.h"
#include "config/preferences.h"
#include "model/install_default_stores.h"
#include "model/model_description.h"
#include "model/preference_stores.h"
#include "halv_test.h"
#include "test_home.h"

namespace halv {
namespace {

// The unit handed to the readers; read() expects it closed again whatever the outcome.
constexpr int kUnit = 20;
// Must expand to a string literal: the tests write a path straight after it and rely on the
// compiler joining the two, as in BUILT_IN "/climate/clm67".
#define BUILT_IN HALV_INSTALL_DIR

// Tests that need a defaults file go through read(). A missing file and the staged installation
// need their own setup and call READDEFLTS directly.
class InstallDefaults : public test::HalvTest {
 protected:
  // Reads a defaults file holding the lines after its first line.
  int read(const std::string& body, const char* act = "-",
           const std::string& first = "*Halvetra Defaults\n") {
    test::write_file(tmp.file("default"), first + body);
    PreferenceLists.defaults.file = tmp.file("default");
    int status = -1;
    READDEFLTS(kUnit, act, status);
    EXPECT_FALSE(unit_is_open(kUnit));
    return status;
  }
};

TEST_F(InstallDefaults, MissingFile) {
  // A leftover name, to show that a missing file still brings back the built-in names and does not
  // leave the stores as they were.
  DefaultDatabaseNames.climate = "old";
  PreferenceLists.defaults.file = tmp.file("none");
  int status = -1;
  READDEFLTS(kUnit, "-", status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(test::folded(term.output())
                  .starts_with(test::folded("The file " + tmp.file("none") +
                                            " was not found (assuming standard databases).")))
      << term.output();
  EXPECT_EQ(DefaultDatabaseNames.climate, BUILT_IN "/climate/clm67");
  EXPECT_EQ(DefaultModelFiles.configuration, BUILT_IN "/training/basic/cfg/bld_basic.cfg");
  term.clear_output();
  // With "s" the missing file is passed over in silence, but the status is still 1.
  READDEFLTS(kUnit, "s", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(term.output(), "");
}

TEST_F(InstallDefaults, HeaderAndEndOnly) {
  // The smallest valid file: no keyword line replaces anything, so the built-in names can be read
  // off the stores.
  EXPECT_EQ(read("*end\n"), 0);
  EXPECT_EQ(InstallFolder.folder, BUILT_IN);
  EXPECT_EQ(DefaultDatabaseNames.materials, BUILT_IN "/databases/material.db");
  EXPECT_EQ(DefaultDatabaseNames.cfc_layers, BUILT_IN "/databases/cfclayers.db1.a");
  EXPECT_EQ(DefaultModelFiles.icons, BUILT_IN "/databases/icons.db1");
  EXPECT_EQ(DefaultConstructionSets.count, 0);
  EXPECT_EQ(term.output(), "");
}

// The field is a function because its value must be fetched after the case's file has been read; a
// plain string would be taken while the table is built.
struct KeywordCase {
  std::string line;
  std::function<std::string()> field;
  const char* expected;
};

TEST_F(InstallDefaults, EachKeyword) {
  // References to the stores themselves, so the lambdas that capture them see the result of each
  // new read.
  const DefaultDatabaseNamesType& d = DefaultDatabaseNames;
  const DefaultModelFilesType& f = DefaultModelFiles;
  // The lengths expected in the last three cases include the leading slash: 80 + 1 = 81, 200 + 1 =
  // 201 and 150 + 1 = 151.
  const std::vector<KeywordCase> cases = {
      {"*ipth /srv/halv", [] { return InstallFolder.folder; }, "/srv/halv"},
      // *ipth moves the installation folder only.
      {"*ipth /srv/halv", [&] { return d.materials; }, BUILT_IN "/databases/material.db"},
      {"*cfg /m/a.cfg", [&] { return f.configuration; }, "/m/a.cfg"},
      {"*ctl /m/a.ctl", [&] { return f.control; }, "/m/a.ctl"},
      {"*mfn /m/a.afn", [&] { return f.flow_network; }, "/m/a.afn"},
      {"*pnf /m/p.cfg", [&] { return f.plant_network; }, "/m/p.cfg"},
      {"*dfd /m/a.dfd", [&] { return f.cfd_domain; }, "/m/a.dfd"},
      {"*res /m/a.res", [&] { return f.results; }, "/m/a.res"},
      {"*mfr /m/a.mfr", [&] { return f.flow_results; }, "/m/a.mfr"},
      {"*prm /d/mat", [&] { return d.materials; }, "/d/mat"},
      {"*mlc /d/mlc", [&] { return d.multilayer; }, "/d/mlc"},
      {"*opt /d/opt", [&] { return d.optics; }, "/d/opt"},
      {"*prs /d/prs", [&] { return d.pressure; }, "/d/prs"},
      {"*evn /d/evn", [&] { return d.profiles; }, "/d/evn"},
      {"*clm /d/clm", [&] { return d.climate; }, "/d/clm"},
      {"*pdb /d/pdb", [&] { return d.plant_components; }, "/d/pdb"},
      {"*pre /d/pre", [&] { return d.predefined; }, "/d/pre"},
      {"*ecdb /d/ec", [&] { return f.electrical_components; }, "/d/ec"},
      {"*mcdb /d/mc", [&] { return d.misc_components; }, "/d/mc"},
      {"*icdb /d/ic", [&] { return f.icons; }, "/d/ic"},
      {"*mldb /d/ml", [&] { return d.mould; }, "/d/ml"},
      {"*sbem /d/sbem", [&] { return d.sbem; }, "/d/sbem"},
      {"*cfcdb /d/cfc", [&] { return d.cfc_layers; }, "/d/cfc"},
      // The value is the rest of the line, blanks inside kept.
      {"*prm  /d/my materials.db", [&] { return d.materials; }, "/d/my materials.db"},
      // A longer word selects the first keyword it begins with.
      {"*predefined /d/objects", [&] { return d.predefined; }, "/d/objects"},
      {"*prmx /d/m2", [&] { return d.materials; }, "/d/m2"},
      // Names are kept whole, past their fields (72 for the icons database,
      // 60 for the folder) and past the 124 characters of a model line.
      {"*icdb /" + std::string(80, 'i'), [&] { return std::to_string(f.icons.size()); }, "81"},
      {"*ipth /" + std::string(200, 'p'),
       [] { return std::to_string(InstallFolder.folder.size()); }, "201"},
      {"*cfcdb /" + std::string(150, 'c'), [&] { return std::to_string(d.cfc_layers.size()); },
       "151"},
  };
  // Every case has a file of its own. As each read starts from the built-in names, no value from
  // the row before can satisfy the next one.
  for (const KeywordCase& c : cases) {
    EXPECT_EQ(read(c.line + "\n*end\n"), 0) << c.line << "\n" << term.output();
    EXPECT_EQ(c.field(), c.expected) << c.line;
  }
}

TEST_F(InstallDefaults, SecondCallStartsFromTheBuiltInNames) {
  // The first file changes a database name and the folder; the second mentions neither, so both
  // must return to the built-in values.
  EXPECT_EQ(read("*clm /d/clm\n*ipth /srv\n*end\n"), 0);
  EXPECT_EQ(read("*end\n"), 0);
  EXPECT_EQ(DefaultDatabaseNames.climate, BUILT_IN "/climate/clm67");
  EXPECT_EQ(InstallFolder.folder, BUILT_IN);
}

TEST_F(InstallDefaults, Problems) {
  // A value keyword without a value stops the reading; what came before stays.
  EXPECT_EQ(read("*prm /d/mat\n*clm\n*opt /d/opt\n*end\n"), 1);
  EXPECT_EQ(DefaultDatabaseNames.materials, "/d/mat");
  // The *opt line comes after the faulty one and is not reached, so the built-in name remains.
  EXPECT_EQ(DefaultDatabaseNames.optics, BUILT_IN "/databases/optics.db");
  EXPECT_TRUE(said("Problem detected in " + tmp.file("default") + " while reading"))
      << term.output();
  // The faulty line itself is shown last, on a line of its own.
  EXPECT_TRUE(term.output().ends_with("\n*clm\n")) << term.output();
  // An unknown keyword is warned about and passed over.
  term.clear_output();
  EXPECT_EQ(read("*colour red\n*opt /d/opt\n*end\n"), 0);
  EXPECT_EQ(term.output(), " Warning:  Unknown default in ...\n*colour red\n");
  EXPECT_EQ(DefaultDatabaseNames.optics, "/d/opt");
  // Not a defaults file.
  term.clear_output();
  // "s" silences the message about a missing file but not this one: a wrong first line is still
  // reported.
  EXPECT_EQ(read("*end\n", "s", "*HALVRC\n"), 1);
  EXPECT_TRUE(said("is not a default file.")) << term.output();
  // The file ends before "*end", in the keyword lines and in the sets.
  EXPECT_EQ(read("*opt /d/opt\n"), 2);
  EXPECT_EQ(read("*constructions\n*set A menu\n"), 2);
}

TEST_F(InstallDefaults, ConstructionSets) {
  // The first word after *set is the type and the rest of the line is the menu text, so "*set
  // UK_2010 UK 2010 set" gives "UK_2010" and "UK 2010 set". The lines that follow fill that set
  // until *end_set.
  const std::string sets =
      "*constructions\n"
      "*ext_wall before_any_set\n"  // no set to fill yet
      "*set UK_2010 UK 2010 set\n"
      "*ext_wall ext_cavity\n"
      "*ext_glz dbl_glz\n"
      "*ext_slrf slope_roof\n"
      "*int_ceil ceiling_a\n"
      "*int_glz int_glazing\n"
      "*note anything\n"
      "*end_set\n"
      "*set light\n"
      "*int_floor\n"  // missing name: warned, status 1, reading goes on
      "*int_ptn stud_ptn\n"
      "*end_set\n"
      "*end_constructions\n"
      "*opt /d/opt\n"
      "*end\n";
  // The status is 1 because of the nameless *int_floor. Unlike a value keyword without a value, it
  // does not stop the reading, so everything after it is still checked below.
  EXPECT_EQ(read(sets), 1) << term.output();
  const DefaultConstructionSetsType& s = DefaultConstructionSets;
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.type[1], "UK_2010");
  EXPECT_EQ(s.menu[1], "UK 2010 set");
  EXPECT_EQ(s.construction(1, kSetExtWall), "ext_cavity");
  EXPECT_EQ(s.construction(1, kSetExtGlazing), "dbl_glz");
  EXPECT_EQ(s.construction(1, kSetExtSlopedRoof), "slope_roof");
  EXPECT_EQ(s.construction(1, kSetIntCeiling), "ceiling_a");
  EXPECT_EQ(s.construction(1, kSetIntGlazing), "int_glazing");
  EXPECT_EQ(s.type[2], "light");
  // "*set light" has nothing after its type, which leaves the menu text empty.
  EXPECT_EQ(s.menu[2], "");
  EXPECT_EQ(s.construction(2, kSetIntPartition), "stud_ptn");
  EXPECT_EQ(DefaultConstructionSets.construction(2, kSetIntFloor), "");
  // Shows that ordinary keywords are taken up again after *end_constructions.
  EXPECT_EQ(DefaultDatabaseNames.optics, "/d/opt");

  // A sixth set does not fit: reported, its lines fill no set.
  std::string six = "*constructions\n";
  // These sets have no *end_set; the next *set line alone is enough to begin a new one.
  for (int i = 1; i <= 6; ++i)
    six += "*set s" + std::to_string(i) + " m\n*ext_wall w" + std::to_string(i) + "\n";
  term.clear_output();
  EXPECT_EQ(read(six + "*end_constructions\n*end\n"), 1);
  EXPECT_EQ(s.count, 5);
  // Still "w5": the wall of the rejected sixth set must not overwrite the last one that fitted.
  EXPECT_EQ(s.construction(5, kSetExtWall), "w5");
  EXPECT_NE(term.output().find("*set s6 m"), std::string::npos) << term.output();
  // Every call starts with no sets.
  EXPECT_EQ(read("*end\n"), 0);
  EXPECT_EQ(s.count, 0);
}

// The installation's own defaults file, staged, read as the programs read
// it: the home folder's preferences name it, its *ipth names the stage.
TEST_F(InstallDefaults, StagedInstallation) {
  // Has to exist before its preferences file is asked for, and stays in place until the test ends.
  test::TestHome home;
  std::string prefs = home.preferences_file();
  int status = -1;
  SCANPREFS(prefs, kUnit, 0, status);
  // Stops here on failure, because READDEFLTS depends on the defaults file name that this scan
  // puts into PreferenceLists.
  ASSERT_EQ(status, 0);
  READDEFLTS(kUnit, "-", status);
  EXPECT_EQ(status, 0) << term.output();
  const std::string stage = test::TestHome::stage_folder();
  EXPECT_EQ(InstallFolder.folder, stage);
  const DefaultDatabaseNamesType& d = DefaultDatabaseNames;
  // *ipth moves only the folder, as EachKeyword shows. Where the stage is not the built-in folder,
  // these paths therefore come from the file's own database lines.
  EXPECT_EQ(d.materials, stage + "/databases/material.db");
  EXPECT_EQ(d.multilayer, stage + "/databases/multicon.db");
  EXPECT_EQ(d.optics, stage + "/databases/optics.db");
  EXPECT_EQ(d.cfc_layers, stage + "/databases/cfclayers.db1.a");
  EXPECT_EQ(d.sbem, stage + "/databases/SBEM.db1");
}

}  // namespace
}  // namespace halv
