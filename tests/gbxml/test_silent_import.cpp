// The whole gbXML import run in-process: a file becomes a model whose
// configuration reads back, with one ideal control loop for each
// conditioned zone; the zone use question; and what a failed import leaves.
#include <filesystem>
#include <set>
#include <string>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "config/model_reset.h"
#include "control/control_reader.h"
#include "gbxml/gbxml_import.h"
#include "gbxml/gbxml_stores.h"
#include "model/control_stores.h"
#include "model/model_description.h"
#include "gbxml_test_support.h"
#include "halv_test.h"
#include "test_home.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::document;
using test::read_file;
using test::surface;
using test::wall;

// Three spaces in a row, each with one wall; the second heated and cooled.
std::string three_spaces() {
  std::string spaces, surfaces;
  for (int n = 1; n <= 3; ++n) {
    const std::string id = "s" + std::to_string(n);
    const std::string condition = n == 2 ? "HeatedAndCooled" : "Unconditioned";
    spaces += "<Space id=\"" + id + "\" conditionType=\"" + condition + "\"><Name>Room " + id +
              "</Name></Space>\n";
    surfaces += surface("w" + id, "ExteriorWall", {id}, wall(3.0 * n, 3, 2.5));
  }
  return document("lengthUnit=\"Meters\"", spaces, surfaces);
}

class SilentImport : public test::HalvTest {
 protected:
  test::TestHome home;

  int import(const std::string& text, const std::string& answers,
             const std::string& folder = "model") {
    test::write_file(tmp.file("in.xml"), text);
    CLRMODEL();
    test::gbxml_road_settings();
    term.set_input(answers);
    int status = -1;
    try {
      SILENTREAD(tmp.file("in.xml"), "- ", folder, status);
    } catch (const ProgramStop&) {
      ADD_FAILURE() << "the import stopped:\n" << term.output();
    }
    return status;
  }
};

TEST_F(SilentImport, ConditionedZonesGetAnIdealLoopAndTheModelReadsBack) {
  ASSERT_EQ(import(three_spaces(), "e\n"), 0) << term.output();
  EXPECT_EQ(GbxmlImportSettings.zone_use_mode, 3);  // open plan offices
  EXPECT_EQ(ModelControlFile.file, "../ctl/b.ctl");
  const std::string ctl = read_file("model/ctl/b.ctl");
  EXPECT_NE(ctl.find("*zdoc basic ideal controls"), std::string::npos) << ctl;
  EXPECT_NE(ctl.find("   1                        # number of loops"), std::string::npos) << ctl;
  EXPECT_NE(ctl.find("  999000.000 0.000 999000.000 0.000 18.000 24.000 0.000"), std::string::npos)
      << ctl;
  EXPECT_NE(ctl.find("# Function:Zone links\n 0,1,0\n"), std::string::npos) << ctl;

  // The model and its control file read back.
  ASSERT_EQ(test::read_configuration_back(), 0) << term.output();
  EXPECT_EQ(ModelSize.zones, 3);
  EXPECT_EQ(ModelTitle.title, "Imported from gbXML");
  EXPECT_EQ(ModelControlFile.file, "../ctl/b.ctl");
  CTLCLEAR();
  int status = -1;
  EZCTLR(BaseFileUnit.unit + 1, 0, TerminalChannels.output, status);
  ASSERT_EQ(status, 0) << term.output();
  EXPECT_EQ(BuildingControlLoops.loop_count, 1);
  EXPECT_EQ(ZoneControlLinks.zone_link[1], 0);
  EXPECT_EQ(ZoneControlLinks.zone_link[2], 1);
  EXPECT_EQ(ZoneControlLinks.zone_link[3], 0);
  EXPECT_EQ(BuildingControlLoops.law(1, 1, 1), 1);
  EXPECT_EQ(BuildingControlLoops.law_data(1, 1, 1, 6), 18.0f);
  EXPECT_EQ(BuildingControlLoops.law_data(1, 1, 1, 7), 24.0f);
  EXPECT_EQ(BuildingControlLoops.validity(1, 1, 2), 365);
  for (const char* zone : {"Room_s1", "Room_s2", "Room_s3"}) {
    for (const char* ending : {".geo", ".con", ".opr"}) {
      EXPECT_TRUE(fs::exists(fs::path("model/zones") / (std::string(zone) + ending)))
          << zone << ending;
    }
  }
}

// Without an answer (the end of input) every zone is taken as empty, and
// nothing else is asked.
TEST_F(SilentImport, EndOfInputAtTheZoneUseQuestion) {
  GbxmlImportSettings.zone_use_mode = kZoneUseAsk;
  ASSERT_EQ(import(three_spaces(), ""), 0) << term.output();
  EXPECT_EQ(GbxmlImportSettings.zone_use_mode, 1);
  EXPECT_NE(term.output().find("No answer to the zone use question: every zone is taken as empty."),
            std::string::npos);
}

// A file with no Space makes the skeleton only, without the question.
TEST_F(SilentImport, NoSpaceMakesASkeleton) {
  ASSERT_EQ(import(document("", "", ""), ""), 0) << term.output();
  EXPECT_EQ(term.output().find("Define zone use:"), std::string::npos);
  EXPECT_TRUE(fs::exists("model/cfg/b.cfg"));
  EXPECT_FALSE(fs::exists("model/ctl/b.ctl"));
}

TEST_F(SilentImport, FailuresLeaveNoModel) {
  // A file that cannot be read makes nothing.
  EXPECT_EQ(import("<gbXML><Campus>", ""), kGbxmlNotRead);
  EXPECT_FALSE(fs::exists("model"));
  EXPECT_EQ(import(three_spaces(), "", "missing/model"), kGbxmlModelNotMade) << term.output();
  EXPECT_FALSE(fs::exists("missing"));

  // A model already there is left as it is.
  ASSERT_EQ(import(three_spaces(), "b\n"), 0) << term.output();
  const std::string before = read_file("model/cfg/b.cfg");
  EXPECT_EQ(import(three_spaces(), "b\n"), kGbxmlModelExists);
  EXPECT_EQ(read_file("model/cfg/b.cfg"), before);

  // A zone that cannot be written ends the import; in a folder that was
  // there before, the configuration begun goes.
  fs::create_directories("other");
  test::write_file("other/zones", "not a folder\n");
  EXPECT_EQ(import(three_spaces(), "b\n", "other"), kGbxmlModelNotMade);
  EXPECT_FALSE(fs::exists("other/cfg/b.cfg"));
  EXPECT_TRUE(fs::exists("other/zones"));
  // So do the folders it made there, and the model made before stays.
  EXPECT_EQ(test::folder_entries("other"), std::set<std::string>{"zones"});
  EXPECT_EQ(read_file("model/cfg/b.cfg"), before);
}

}  // namespace
}  // namespace halv
