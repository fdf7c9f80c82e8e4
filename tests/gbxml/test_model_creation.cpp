// The skeleton of a new model made in a temporary folder: its folder tree,
// model log and configuration (read back), the names made from outside
// text, and the refusals that keep existing models and other folders safe.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/model_creation.h"
#include "gbxml/model_names.h"
#include "model/model_description.h"
#include "model/preference_stores.h"
#include "gbxml_test_support.h"
#include "halv_test.h"
#include "test_home.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::read_file;

class ModelCreation : public test::HalvTest {
 protected:
  test::TestHome home;
  void SetUp() override {
    test::gbxml_road_settings();
    GbxmlImportSettings.calendar_year = 2016;
    GbxmlImportSettings.latitude = 55.95f;
    GbxmlImportSettings.longitude = -3.19f;
    ModelTitle.title = "Imported from gbXML";
  }
  int make(const std::string& root, const std::string& folder, const std::string& action = "new",
           const std::string& climate = "none") {
    int status = -9;
    silentxmlmodel(action, root, folder, climate, "------", status);
    return status;
  }
  // What was said, lines wrapped at word ends joined again.
  std::string said_text() const {
    std::string out = term.output();
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
  }
  // Every file of the tree, relative to the temporary folder.
  std::vector<std::string> files() const {
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(tmp.path())) {
      all.push_back(fs::relative(e.path(), tmp.path()).string() + (e.is_directory() ? "/" : ""));
    }
    std::sort(all.begin(), all.end());
    return all;
  }
};

TEST_F(ModelCreation, FolderTreeLogAndConfigurationThatReadsBack) {
  ASSERT_EQ(make("office", "proj"), 0) << term.output();
  EXPECT_EQ(files(), (std::vector<std::string>{
                         "proj/", "proj/cfg/", "proj/cfg/office.cfg", "proj/ctl/", "proj/dbs/",
                         "proj/doc/", "proj/doc/office.log", "proj/images/", "proj/msc/",
                         "proj/nets/", "proj/rad/", "proj/tmp/", "proj/zones/"}));
  EXPECT_EQ(ModelFolder.folder, "proj/cfg/");
  EXPECT_EQ(ModelFolders.zones, "../zones");
  EXPECT_EQ(ModelFolders.radiance, "../rad");
  EXPECT_EQ(ModelNotesFiles.notes, "../doc/office.log");

  std::istringstream log(read_file("proj/doc/office.log"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  // The configuration where it is, not in the current folder.
  EXPECT_EQ(lines[0],
            "System configuration file: " + fs::current_path().string() + "/proj/cfg/office.cfg");
  EXPECT_EQ(lines[1], "Synopsis: Imported from gbXML");
  EXPECT_TRUE(lines[2].starts_with("Created: ")) << lines[2];
  EXPECT_EQ(lines[2].size(), 9u + 24u);
  EXPECT_EQ(lines[3], "Notes:");

  const std::string out = term.output();
  for (const char* trace : {" action new      office", " menu Imported from gbXML", " mpath proj",
                            " weather none", " clm ", " mat ", " mlc ", " assessments ------"}) {
    EXPECT_NE(out.find(trace), std::string::npos) << trace << "\n" << out;
  }
  EXPECT_NE(out.find("System configuration file is located in folder:\nproj/cfg/"),
            std::string::npos)
      << out;

  // Climate "none": the default seasons (written only once seasons are
  // given).
  EXPECT_EQ(SeasonDefinitions.typical[kSummerWeek], 192);
  EXPECT_EQ(SeasonDefinitions.season[kAutumnSeason + 1], 304);

  ASSERT_EQ(test::read_configuration_back(), 0) << term.output();
  EXPECT_EQ(ModelConfigFile.root, "office");
  EXPECT_EQ(SimulationOptions.year, 2016);
  EXPECT_NEAR(SiteLocation.latitude, 55.95f, 1e-4f);
  EXPECT_NEAR(SiteLocation.longitude, -3.19f, 1e-4f);
  ASSERT_EQ(CalendarDayTypes.count, 4);
  EXPECT_EQ(CalendarNames.name, "standard weekday Sat Sun hol");
  EXPECT_EQ(CalendarDayTypes.days[1], 259);
  EXPECT_EQ(CalendarDayTypes.day_type[1], 4);
  EXPECT_EQ(CalendarNames.tag[2], "saturday");
  ASSERT_EQ(SimulationParameterSets.count, 1);
  EXPECT_EQ(SimulationParameterSets.name[1], "spr");
  EXPECT_EQ(SimulationParameterSets.results(1, kBuildingResults), "office_spr.res");
  EXPECT_EQ(SimulationParameterSets.start_day[1], 6);
  EXPECT_EQ(SimulationParameterSets.end_month[1], 3);
  // Every file the configuration names is there.
  bool exists = false;
  FEXISTS(ModelNotesFiles.notes, exists);
  EXPECT_TRUE(exists) << ModelNotesFiles.notes;
  for (int db : {kMaterialsDb, kMultilayerDb, kOpticsDb}) {
    const std::string& name = ModelDatabases.name[db];
    EXPECT_TRUE(fs::exists(
        ModelDatabases.flag[db] == kDbStandard ? StandardFolders.databases + "/" + name : name))
        << name;
  }
  // Databases loaded along the way.
  EXPECT_EQ(DatabaseStatusFlags.configDefined, 1);
}

// Root names from a gbXML file become file names that stay inside the
// model's folder.
// A gbXML file gives the geographic longitude; the model holds its
// difference from the time meridian, which its configuration can write and
// read back. One within -15 to 15 degrees is kept.
TEST_F(ModelCreation, LongitudeBecomesADifferenceFromTheTimeMeridian) {
  struct Case {
    float longitude, difference;
  };
  int n = 0;
  for (const Case c : {Case{-122.53f, -2.53f}, Case{135.727f, 0.727f}, Case{-97.6f, 7.4f},
                       Case{15.0f, 15.0f}, Case{-14.9f, -14.9f}}) {
    GbxmlImportSettings.longitude = c.longitude;
    const std::string name = "site" + std::to_string(++n);
    ASSERT_EQ(make(name, name), 0) << term.output();
    ASSERT_EQ(test::read_configuration_back(), 0) << c.longitude << term.output();
    EXPECT_NEAR(SiteLocation.longitude, c.difference, 1e-3f) << c.longitude;
  }
  EXPECT_NE(said_text().find(
                "The site's longitude -122.530 is kept as -2.530 from the time meridian -120.0."),
            std::string::npos)
      << term.output();
}

TEST_F(ModelCreation, RootNamesAreCleanedForFileNames) {
  struct Case {
    std::string given;
    std::string root;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"office.cfg", "office", "office.cfg"},
      {"office", "office", "office.cfg"},
      {"ab", "ab", "ab.cfg"},
      {"Office Building 2", "OfficeBuilding2", "OfficeBuilding2.cfg"},
      {"../../etc/x", ".._.._etc_x", ".._.._etc_x.cfg"},
      {"a*b;c|d", "a_b_c_d", "a_b_c_d.cfg"},
      {"", "gbxml_model", "gbxml_model.cfg"},
      {"..", "gbxml_model", "gbxml_model.cfg"},
      {"  \t", "gbxml_model", "gbxml_model.cfg"},
      {"..cfg", "gbxml_model", "gbxml_model.cfg"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("root '" + c.given + "'");
    const std::string folder = "m" + std::to_string(++n);
    ModelFolders = {};
    ASSERT_EQ(make(c.given, folder), 0) << term.output();
    EXPECT_EQ(ModelConfigFile.root, c.root);
    EXPECT_EQ(ModelConfigFile.name, c.file);
    EXPECT_TRUE(fs::exists(folder + "/cfg/" + c.file));
    EXPECT_TRUE(fs::exists(folder + "/doc/" + c.root + ".log"));
  }
  EXPECT_FALSE(fs::exists(tmp.path().parent_path() / "etc"));
  EXPECT_EQ(clean_file_name("Zone:1/ä", 12), "Zone_1___");
  EXPECT_EQ(clean_file_name("...", 12), "");
}

// A second import into a folder that holds a model refuses, whatever its
// root name, and leaves the model as it was.
TEST_F(ModelCreation, ExistingConfigurationIsNeverOverwritten) {
  ASSERT_EQ(make("office", "proj"), 0);
  const std::string config = read_file("proj/cfg/office.cfg");
  const std::string log = read_file("proj/doc/office.log");
  const auto stamp = fs::last_write_time("proj/cfg/office.cfg");
  for (const char* root : {"office", "other"}) {
    term.clear_output();
    EXPECT_EQ(make(root, "proj"), kModelExists) << root;
    EXPECT_NE(term.output().find("A model configuration exists already"), std::string::npos)
        << term.output();
  }
  EXPECT_EQ(read_file("proj/cfg/office.cfg"), config);
  EXPECT_EQ(read_file("proj/doc/office.log"), log);
  EXPECT_EQ(fs::last_write_time("proj/cfg/office.cfg"), stamp);
  EXPECT_FALSE(fs::exists("proj/cfg/other.cfg"));
  EXPECT_FALSE(fs::exists("proj/doc/other.log"));
}

TEST_F(ModelCreation, RefusalsBeforeAnythingIsMade) {
  GbxmlImportSettings.calendar_year = 1599;
  EXPECT_EQ(make("office", "proj"), 1);
  EXPECT_NE(term.output().find("weekdays are known for the years 1600 to 2099"), std::string::npos);
  GbxmlImportSettings.calendar_year = 2100;
  EXPECT_EQ(make("office", "proj"), 1);
  GbxmlImportSettings.calendar_year = 2016;

  // The configuration folder would not fit its 72 characters; no folder
  // given at all.
  EXPECT_EQ(make("office", std::string(68, 'p')), 1);
  EXPECT_NE(said_text().find("is longer than 72 characters"), std::string::npos) << term.output();
  EXPECT_EQ(make("office", "  "), 1);
  EXPECT_TRUE(files().empty());

  int status = -1;
  pregist("xx", "office", "proj", "t", status);
  EXPECT_EQ(status, 1);
  pregist("sc", "office", "proj", "t", status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(files().empty());
}

TEST_F(ModelCreation, FolderSettingsOfTheModel) {
  // A documents folder of its own is made under its name and kept; one that
  // is already standard stays standard; a blank one makes nothing.
  ModelFolders.documents = "notes";
  ModelFolders.controls = "../ctl";
  ModelFolders.images = "";
  ASSERT_EQ(make("office", "proj"), 0) << term.output();
  EXPECT_TRUE(fs::is_directory("proj/notes"));
  EXPECT_FALSE(fs::exists("proj/doc"));
  EXPECT_FALSE(fs::exists("proj/images"));
  EXPECT_EQ(ModelFolders.documents, "notes");
  EXPECT_EQ(ModelFolders.controls, "../ctl");
  EXPECT_TRUE(ModelFolders.images.empty());
  EXPECT_TRUE(fs::is_directory("proj/ctl"));
}

// Any other action makes no folders but fills the stores and writes the
// configuration named by the caller; a known climate keeps the seasons.
TEST_F(ModelCreation, OtherActionWritesOnlyTheConfiguration) {
  ModelFolder.folder = "./";
  ModelConfigFile.name = "here.cfg";
  ModelConfigFile.root = "here";
  SeasonDefinitions.season[1] = 7;
  ASSERT_EQ(make("here", "proj", "update", "clm67"), 0) << term.output();
  EXPECT_EQ(files(), (std::vector<std::string>{"here.cfg"}));
  EXPECT_EQ(SeasonDefinitions.season[1], 7);
  EXPECT_EQ(CalendarDayTypes.count, 4);
  EXPECT_EQ(SimulationParameterSets.results(1, kBuildingResults), "here_spr.res");
}

// Mode "sw": a tree inside the current folder, the synopsis and the log
// asked for, and the editor started on the log with the name as its own
// argument, after "--" when the name begins with "-".
TEST_F(ModelCreation, TreeWithinTheCurrentFolderAndTheEditor) {
  HALV_SKIP_UNLESS_FITS(tmp.path().string() + "-rf", 65,
                        "the current folder and the root name together");
  const std::string editor = tmp.file("editor.sh");
  test::write_file(editor, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" +
                               tmp.file("args.txt") + "\"\n");
  fs::permissions(editor, fs::perms::owner_all);
  PreferenceTools.editor.command = editor;
  ModelNotesFiles.notes = "UNKNOWN";
  term.set_input("Test of a model\n\ny\n");
  int status = -1;
  silentxmlmodel("within", "-rf", "unused", "none", "------", status);
  ASSERT_EQ(status, 0) << term.output();
  for (const char* folder :
       {"-rf/cfg", "-rf/ctl", "-rf/aim2", "-rf/zones", "-rf/nets", "-rf/images", "-rf/doc",
        "-rf/rad", "-rf/dbs", "-rf/hvac", "-rf/bsm"}) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  }
  EXPECT_TRUE(fs::exists("-rf/cfg/-rf.cfg"));
  EXPECT_EQ(ModelTitle.title, "Test of a model");
  EXPECT_EQ(ModelNotesFiles.notes, "../doc/-rf.log");
  const std::string log = read_file("-rf/doc/-rf.log");
  EXPECT_NE(log.find("First created: "), std::string::npos) << log;
  EXPECT_EQ(read_file("args.txt"), "--\n-rf/cfg/../doc/-rf.log\n");
  EXPECT_NE(term.output().find("Resetting model path to: -rf/cfg/"), std::string::npos);
}

// The dialogue mode asks for everything, the year and calendar included,
// and reads the new configuration back.
TEST_F(ModelCreation, InteractiveRegistration) {
  HALV_SKIP_UNLESS_FITS(tmp.path().string() + "house", 65,
                        "the current folder and the root name together");
  term.set_input("house\nA house of two storeys\n\nn\n56.0\n-3.0\n2024\n");
  int status = -1;
  try {
    pregist("i", "", "", "", status);
  } catch (const ProgramStop&) {
    ADD_FAILURE() << "the dialogue ended at end of input:\n" << term.output();
  }
  ASSERT_EQ(status, 0) << term.output();
  EXPECT_TRUE(fs::exists("house/cfg/house.cfg"));
  EXPECT_NE(read_file("house/doc/house.log").find("Synopsis: A house of two storeys"),
            std::string::npos);
  EXPECT_EQ(SimulationOptions.year, 2024);
  EXPECT_FLOAT_EQ(SiteLocation.latitude, 56.0f);
  EXPECT_EQ(CalendarDayTypes.count, 4);
  EXPECT_EQ(CalendarDayTypes.day_type[6], 2);  // 6 January 2024, a Saturday
  EXPECT_EQ(DatabaseStatusFlags.configDefined, 1);
}

}  // namespace
}  // namespace halv
