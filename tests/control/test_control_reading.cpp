// What the control file reader refuses, how it fills day types that a file
// lacks, and what it keeps from a reading for the writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../constructions/test_zone_constructions_fixture.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "constructions/zone_transparent.h"
#include "control/control_reader.h"
#include "control/control_writer.h"
#include "model/control_stores.h"
#include "model/model_description.h"
#include "control_model.h"
#include "halv_test.h"
#include "model/network_stores.h"

namespace halv {
namespace {

// A building section of one loop that is valid all year with one free
// floating period, with the zone links and anything after it.
std::string building(const std::string& loops_and_links) {
  return "*CONTROL\n*cdoc test\n*building\n*zdoc zones\n" + loops_and_links;
}

const std::string kFreeLoop =
    "*loop   1 one\n    0    0    0    0\n    0    0    0\n    1\n    1  365    1\n    0    2   "
    "0.000   0.\n";

using ControlReading = test::ControlFileTest;

TEST_F(ControlReading, StoresStartInTheResetState) {
  EXPECT_EQ(ZoneControlLinks.scope, "HEATCOOL");
  EXPECT_EQ(BuildingControlLoops.loop_name[3], "bld_loop_03");
  EXPECT_EQ(OpticalControlLoops.loop_name[82], "optical_loop_82");
  EXPECT_EQ(CfcControlLoops.loop_name[1], "cfc_loop_01");
  // A file written without any reading reads back.
  ASSERT_EQ(write(), 0);
  EXPECT_EQ(file(), "*CONTROL\n*cdoc no overall project control notes (yet)\n");
  EXPECT_EQ(read(), 0) << term.output();
}

// The reset keeps what each domain keeps; power loops of one file never
// reach the next.
TEST_F(ControlReading, ResetKeepsTheItemsEachDomainKeeps) {
  PlantControlLoops.sensor(1, 4) = 7;
  PlantControlLoops.sensor(1, 5) = 8;
  PlantControlLoops.actuator(1, 4) = 9;
  PlantControlLoops.sensor(1, 1) = 3;
  GlobalControlLoops.sensor(2, 1) = 4;
  GlobalControlLoops.day_types[2] = 3;
  PowerControlLoops.loop_count = 2;
  PowerControlLoops.loop_name[1] = "kept";
  CTLCLEAR();
  EXPECT_EQ(PlantControlLoops.sensor(1, 4), 7);
  EXPECT_EQ(PlantControlLoops.sensor(1, 5), 8);
  EXPECT_EQ(PlantControlLoops.actuator(1, 4), 9);
  EXPECT_EQ(PlantControlLoops.sensor(1, 1), 0);
  EXPECT_EQ(GlobalControlLoops.sensor(2, 1), 4);
  EXPECT_EQ(GlobalControlLoops.day_types[2], 0);
  EXPECT_EQ(PowerControlLoops.loop_count, 0);
  EXPECT_EQ(PowerControlLoops.loop_name[1], "kept");
}

TEST_F(ControlReading, NoControlFileLeavesTheStores) {
  ModelControlFile.file = "UNKNOWN";
  BuildingControlLoops.loop_count = 5;
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(BuildingControlLoops.loop_count, 5);
  ModelControlFile.file = "missing.ctl";
  EXPECT_EQ(read(), -301);
  EXPECT_NE(term.output().find("Control file missing.ctl could not be opened."), std::string::npos);
}

TEST_F(ControlReading, NoneDescriptorReadsNoSections) {
  use("*CONTROL\n*cdoc NONE\n*building\nrubbish\n");
  EXPECT_EQ(read(), 0);
  EXPECT_NE(term.output().find(" This is a protected character string meaning no control."),
            std::string::npos);
  EXPECT_EQ(BuildingControlLoops.loop_count, 0);
  // The writer stops after the descriptor too.
  ASSERT_EQ(write(), 0);
  EXPECT_EQ(file(), "*CONTROL\n*cdoc NONE\n");
}

// Each stop: its message, status 1, and stores that are not written back
// over the file.
TEST_F(ControlReading, StopsReportAndKeepTheFile) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"unknown section", "*CONTROL\n*cdoc x\n*nonsense\n",
       "Control file model.ctl unexpected end of file sensed."},
      {"undefined zone link", building("   1\n" + kFreeLoop + " 5,0\n"),
       " An undefined control was referenced. This may"},
      {"zone links missing", building("   1\n" + kFreeLoop + " 1\n"),
       "Warning reading zone - control loop links! Number of zones & control links differ."},
      {"sensor out of range", building("   1\n*loop   1 one\n   -8    0    0    0\n"),
       "Control sensor type out of range in zone control   1 on day  0 @    -8    0    0    0"},
      {"dates reversed",
       building(
           "   1\n*loop   1 one\n    0    0    0    0\n    0    0    0\n    1\n  200  100    1\n"),
       " Start & End dates reversed."},
      {"first period late",
       building("   1\n*loop   1 one\n    0    0    0    0\n    0    0    0\n    1\n    1  365    "
                "1\n    0    2   1.000   0.\n"),
       " 1st period must begin @ 0!"},
      {"word not a number", building("   1\n*loop   1 one\n    0    x    0    0\n"),
       "low level read/parsing error @"},
      {"unrecognised loop header", building("   1\n*lop   1 one\n"),
       "* CONTROL string (bui) not found"},
      {"fuzzy data missing",
       building("   1\n*loop   1 one\n    0    0    0    0\n    0    0    0\n    1\n    1  365    "
                "1\n    0   17   0.000   0.\n"
                " 1,1\n"),
       "Error reading fuzzy data."},
      {"flow connection unknown",
       "*CONTROL\n*cdoc x\n*mass flow\n*fdoc f\n   1\n*loop   1 door\n   -3    0    0    0\n   -4  "
       "  1    1\n    1\n"
       "    1  365    1\n    1    0   0.000   0.\nroom_a  nowhere  door\n",
       "Error reading connection  0 from nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    term.clear_output();
    use(c.text);
    EXPECT_EQ(read(), 1);
    EXPECT_NE(term.output().find(c.message), std::string::npos) << term.output();
    EXPECT_EQ(write(), 1);
    EXPECT_EQ(file(), c.text);
    EXPECT_NE(term.output().find("was not read completely: it is not written over."),
              std::string::npos);
  }
}

TEST_F(ControlReading, SecondTimeStepLawStopsTheProgram) {
  // The first loop follows the calendar: its fourth day type counts too.
  const std::string loops =
      "   2\n*loop   1 a\n    0    0    0    0\n    0    0    0\n    0\n"
      "    1  365    1\n    0    2   0.000   0.\n    1  365    1\n    0    2   0.000   0.\n"
      "    1  365    1\n    0    2   0.000   0.\n    1  365    1\n    0   16   0.000   0.\n"
      "*loop   2 b\n    0    0    0    0\n    0    0    0\n    1\n    1  365    1\n    0   15   "
      "0.000   0.\n 1,2\n";
  use(building(loops));
  HALV_EXPECT_STOP(read(), kFailureStatus);
  EXPECT_NE(term.output().find("TSCDTA: Fatal error - time rewind"), std::string::npos);
}

// A follow-calendar loop written for a calendar of fewer day types gets every
// missing day type, and the file is written again with them.
TEST_F(ControlReading, MissingBuildingDayTypesArePlaceholders) {
  const std::string two_blocks =
      "*loop   1 a\n    0    0    0    0\n    0    0    0\n    0\n"
      "    1  365    1\n    0    1   0.000   0.\n    1  200    1\n    0    1   0.000   0.\n";
  use(building("   2\n" + two_blocks + kFreeLoop.substr(0, 5) + "   2 one" + kFreeLoop.substr(13) +
               " 1,2\n"));
  ASSERT_EQ(read(), 0) << term.output();
  EXPECT_NE(term.output().find("Added placeholder day types to zone or flow controls."),
            std::string::npos);
  const ControlLoopSet& b = BuildingControlLoops;
  EXPECT_EQ(b.validity(1, 2, 2), 200);
  for (int d = 3; d <= 4; ++d) {
    EXPECT_EQ(b.validity(1, d, 1), 1);
    EXPECT_EQ(b.validity(1, d, 2), 365);
    EXPECT_EQ(b.period_count(1, d), 1);
    EXPECT_EQ(b.law(1, d, 1), 2);
  }
  EXPECT_EQ(b.loop_name[2], "one");
  EXPECT_NE(file().find("periods in holiday"), std::string::npos);
  term.clear_output();
  ASSERT_EQ(read(), 0);
  EXPECT_EQ(term.output().find("Added placeholder"), std::string::npos);
}

TEST_F(ControlReading, MissingFlowDayTypesCopyTheOneBefore) {
  const std::string text =
      "*CONTROL\n*cdoc x\n*mass flow\n*fdoc f\n   3\n"
      "*loop   1 a\n   -3    0    0    0\n   -3    1    0\n    0\n"
      "    1  365    1\n    1    0   0.000   3.\n  21.0 1.0 0.5\n    1  100    1\n    1    0   "
      "0.000   3.\n  22.0 1.0 0.5\n"
      "*loop   2 b\n   -3    0    0    0\n   -4    1    2\n    1\n"
      "*loop   3 c\n   -3    0    0    0\n   -3    2    0\n    1\n    1  365    1\n    1    0   "
      "0.000   0.\n";
  use(text);
  ASSERT_EQ(read(), 0) << term.output();
  const ControlLoopSet& f = FlowControlLoops;
  for (int d = 3; d <= 4; ++d) {
    EXPECT_EQ(f.validity(1, d, 2), 100);
    EXPECT_EQ(f.law_data(1, d, 1, 2), 22.0f);
  }
  // A loop without any day type gets an on/off period; a component actuator
  // cut short keeps no connections.
  EXPECT_EQ(f.period_count(2, 1), 1);
  EXPECT_EQ(f.controller_type(2, 1, 1), 1);
  EXPECT_EQ(f.law_data(2, 1, 1, 1), 2.0f);
  EXPECT_EQ(f.actuator(2, 3), 0);
  EXPECT_EQ(f.loop_name[3], "c");
  const test::ControlSnapshot read_first;
  ASSERT_EQ(read(), 0) << term.output() << file();
  EXPECT_TRUE(test::ControlSnapshot() == read_first) << file();
}

// The fuzzy-logic data are read before the file is written again, and kept
// in it.
TEST_F(ControlReading, RewriteKeepsTheFuzzyLogicData) {
  // Loop 1 follows the calendar but gives three day types; loop 2 uses the
  // fuzzy-logic law. An empty plant section ends the sections before the
  // fuzzy-logic data.
  const std::string block = "    1  365    1\n    0    2   0.000   0.\n";
  const std::string text =
      building("   2\n*loop   1 a\n    0    0    0    0\n    0    0    0\n    0\n" + block + block +
               block +
               "*loop   2 f\n    0    0    0    0\n    0    0    0\n    1\n    1  365    1\n    0  "
               " 17   0.000   0.\n"
               " 1,2\n") +
      "*plant\n*pdoc none\n   0\n* FUZZY\n 1\n 1\n 1\n A\n 1 2 3 4 5 6\n 1\n B\n 1 2 3 4 5 6\n 1\n "
      "C\n"
      " 1 2 3 4 5 6\n X\n";
  use(text);
  ASSERT_EQ(read(), 0) << term.output();
  EXPECT_NE(term.output().find("Added placeholder day types"), std::string::npos);
  EXPECT_EQ(FuzzyControlData.lookup(1, 1, 1), "X       ");
  const std::string written = file();
  EXPECT_NE(written.find("* FUZZY logic data"), std::string::npos) << written;
  FuzzyControlData = {};
  ASSERT_EQ(read(), 0) << term.output();
  EXPECT_EQ(FuzzyControlData.label(1, 3, 1), "C       ");
}

// A fuzzy-logic header among the sections ends them: what follows is not
// read, and the file is not written again even when day types were added.
TEST_F(ControlReading, FuzzyHeaderEndsTheSections) {
  const std::string block = "    1  365    1\n    0    2   0.000   0.\n";
  const std::string text =
      building("   2\n*loop   1 a\n    0    0    0    0\n    0    0    0\n    0\n" + block + block +
               block + kFreeLoop.substr(0, 5) + "   2 one" + kFreeLoop.substr(13) + " 1,1\n") +
      "* FUZZY\n 1\n*optics\n*odoc o\n   1\n";
  use(text);
  ASSERT_EQ(read(), 0) << term.output();
  EXPECT_EQ(BuildingControlLoops.law(1, 4, 1), 2);
  EXPECT_EQ(OpticalControlLoops.loop_count, 0);
  EXPECT_EQ(term.output().find("Added placeholder"), std::string::npos);
  EXPECT_EQ(file(), text);
}

// Numbers too wide for their columns are written so that they read back;
// zone links that do not fit one line go on on the next.
TEST_F(ControlReading, WideNumbersAndLongLinkListsReadBack) {
  ModelSize.zones = 82;
  ControlLoopSet& b = BuildingControlLoops;
  b.loop_count = 12;
  for (int i = 1; i <= 12; ++i) {
    b.sensor(i, 2) = 123456;
    b.day_types[i] = 1;
    b.validity(i, 1, 1) = 1;
    b.validity(i, 1, 2) = 365;
    b.period_count(i, 1) = 1;
    b.law(i, 1, 1) = 1;
    b.law_data(i, 1, 1, 1) = 2.0f;
    b.law_data(i, 1, 1, 2) = 123456789.0f;
    b.law_data(i, 1, 1, 3) = -0.5f;
  }
  for (int z = 1; z <= 82; ++z) ZoneControlLinks.zone_link[z] = -(10 + z % 3);
  ASSERT_EQ(write(), 0);
  const std::string written = file();
  EXPECT_EQ(written.find('*', written.find("*building") + 1), written.find("*zdoc"));
  const test::ControlSnapshot before;
  ASSERT_EQ(read(), 0) << term.output() << written;
  EXPECT_EQ(BuildingControlLoops.sensor(12, 2), 123456);
  EXPECT_EQ(BuildingControlLoops.law_data(12, 1, 1, 2), 123456789.0f);
  EXPECT_TRUE(ZoneControlLinks == before.links);
}

// Rows, nodes and connections beyond what the stores hold are refused.
TEST_F(ControlReading, MoreThanTheStoresHoldIsRefused) {
  std::string sensors;
  for (int i = 1; i <= 3; ++i) {
    sensors += "*loop" + std::string("   ") + std::to_string(i) +
               " p\n   -1    1    1   -1\n 1 2 3 4 5\n 1 2 3 4 5\n 1 2 3 4 5\n"
               "   -1    1    1\n    1\n    1  365    1\n    0    6   0.000   0.\n";
  }
  use("*CONTROL\n*cdoc x\n*plant\n*pdoc p\n   3\n" + sensors);
  EXPECT_EQ(read(), 1);
  EXPECT_NE(term.output().find("more non-ideal plant sensors than the 2 it can hold."),
            std::string::npos)
      << term.output();

  term.clear_output();
  use("*CONTROL\n*cdoc x\n*mass flow\n*fdoc f\n   1\n*loop   1 door\n   -3    0    0    0\n   -4   "
      " 1    1\n    1\n"
      "    1  365    1\n    1    0   0.000   0.\nroom_a  room_b  door  outside room_a room_b\n");
  EXPECT_EQ(read(), 1);
  EXPECT_NE(term.output().find("names more than 2 supplementary nodes"), std::string::npos)
      << term.output();

  term.clear_output();
  use("*CONTROL\n*cdoc x\n*mass flow\n*fdoc f\n   1\n*loop   1 door\n   -3    0    0    0\n   -4   "
      " 1  329\n    1\n"
      "    1  365    1\n    1    0   0.000   0.\n");
  EXPECT_EQ(read(), 1);
  EXPECT_NE(term.output().find("lists more connections than the 328 a loop can hold."),
            std::string::npos);

  // An ideal multi-sensor period whose count of auxiliary sensors (item 7)
  // is more than its 40 items hold: five sensors are read, six are not.
  for (const char* count : {"5.", "5.4", "5.5", "6.", "100000000."}) {
    SCOPED_TRACE(count);
    term.clear_output();
    use(
        building("   1\n*loop   1 one\n    0    0    0    0\n    0    0    0\n    1\n    1  365    "
                 "1\n    0   19   0.000   7.\n  1000. 0. 2000. 0. 20. 24. " +
                 std::string(count) + "\n 1,0\n"));
    const bool held = std::stof(count) < 5.5f;
    EXPECT_EQ(read(), held ? 0 : 1) << term.output();
    EXPECT_EQ(
        term.output().find("zone control  1 day type  1 period  1 counts more auxiliary "
                           "sensors (item 7) than the 5 a period holds.") != std::string::npos,
        !held)
        << term.output();
  }
}

// Items that name nothing of the model are never looked up: a component
// beyond the flow network and an optical loop of a zone the model lacks.
TEST_F(ControlReading, ItemsBeyondTheModelAreNotLookedUp) {
  use("*CONTROL\n*cdoc x\n*mass flow\n*fdoc f\n   1\n*loop   1 fan\n   -3    0    0    0\n   -4    "
      "9    0\n    1\n"
      "    1  365    1\n    1    0   0.000   0.\n# node\n"
      "*global\n*gdoc g\n   0\n");
  ASSERT_EQ(read(), 0) << term.output();
  EXPECT_EQ(FlowControlLoops.actuator(1, 2), 9);
  use("*CONTROL\n*cdoc x\n*optics\n*odoc o\n   1\n*loop   1 far\n   -3    0    0\n    0    7    "
      "1\n    1\n"
      "    1  365    1\n    0    0   0.000   0.\n");
  ASSERT_EQ(read(), 0) << term.output();
  EXPECT_EQ(term.output().find(" z "), std::string::npos);
}

// Optical loops tie the zone's controlled transparent surfaces (the later
// loop of a zone wins), and a later stop keeps the reading's status 1 even
// though the construction readings of the ties succeed.
TEST_F(ControlReading, OpticalTiesKeepTheReadersStatus) {
  test::set_up_office_zone();
  test::write_file("office.con", test::read_file(test::fixture("constructions/zone_office.con")));
  ZoneFileNames.constructions[1] = "office.con";
  const std::string loop =
      "   -3    0    0\n    0    1    1\n    1\n    1  365    1\n    0    0   0.000   0.\n";
  use("*CONTROL\n*cdoc x\n*optics\n*odoc o\n   2\n*loop   1 a\n" + loop + "*loop   2 b\n" + loop +
      "*cfc\n*cfcdoc c\n   1\n*nonsense\n");
  EXPECT_EQ(read(), 1);
  EXPECT_NE(term.output().find("* CONTROL string (CFC) not found"), std::string::npos);
  EXPECT_EQ(SurfaceOpticalControlLoop.loop(1, 3), 2);
  EXPECT_EQ(SurfaceOpticalControlLoop.loop(1, 4), 2);
  EXPECT_EQ(SurfaceOpticalControlLoop.loop(1, 1), 0);
}

}  // namespace
}  // namespace halv
