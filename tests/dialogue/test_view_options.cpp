// The view options dialogue: its menu, each option, the zones in the image,
// the hidden-line viewer and the end of input.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "dialogue/view_options.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

// The question starts with a newline, so an expected transcript of menu plus question has an empty
// line between the last row and the prompt.
const std::string kQuestion = "\n Viewing environment:?> ";

// The menu as the first call shows it.
const std::vector<std::string> kDefaultRows{
    "  a eye point:   0.0   0.0   0.0    k site origin      >> display  ",
    "  b view point:   0.0   0.0   0.0   l site grid        >> display  ",
    "  c angle of view:   0.0            m grid distance    >> optimum  ",
    "  d view >> perspective             n surface normals  >> display  ",
    "   _____________________________     _____________________________ ",
    "  e display >> surfaces+obstr+vis   * zones in image               ",
    "  f highlight >> normal             ! refresh image                ",
    "  g view bounds >> static           1 hidden line view             ",
    "   _____________________________    2 views from sun               ",
    "  h zone names       >> display     * mouse controls               ",
    "  i surface names    >> display     ? help                         ",
    "  j vertex number    >> display     - exit menu                    "};

// Builds the text of one shown menu: the heading, then each row closed by a newline. Transcripts
// are compared whole, so the trailing blanks in the rows count too.
std::string listing(const std::vector<std::string>& rows) {
  std::string text = "Viewing environment:\n";
  for (const std::string& r : rows) text += r + "\n";
  return text;
}

class ViewOptions : public test::HalvTest {
 protected:
  // Runs before each test, and is called again by hand in the option loop after the stores are
  // reset, so that each case has the installation folder set.
  void SetUp() override { InstallFolder.folder = HALV_STAGE_DIR; }

  // Runs the dialogue on the answers; returns its status.
  int run(const std::string& answers) {
    term.set_input(answers);
    // Neither 0 nor a value the tests expect, so a status of 0 shows that VIEWOPTS wrote it.
    int status = 99;
    VIEWOPTS("-", status);
    return status;
  }
  // The last menu shown.
  std::string last_menu() {
    const std::string out = term.output();
    // The search includes the newline after the colon, so it finds the menu heading and not the
    // question, where "?>" follows the colon. At least one menu must have been shown: otherwise
    // rfind gives npos and substr throws.
    return out.substr(out.rfind("Viewing environment:\n"));
  }
  // Marks a model as defined with zones numbered from 1, while the names array counts from 0.
  // There are five names, so zones may be at most 5.
  void define_model(int zones) {
    DatabaseStatusFlags.configDefined = 1;
    ModelSize.zones = zones;
    const char* names[] = {"hall", "office", "store", "attic", "cellar"};
    for (int z = 1; z <= zones; ++z) ZoneNames.name[z] = names[z - 1];
  }
};

TEST_F(ViewOptions, MenuTranscripts) {
  EXPECT_EQ(run("-\n"), 0);
  EXPECT_EQ(term.output(), listing(kDefaultRows) + kQuestion);

  term.clear_output();
  EXPECT_EQ(run("c\n40\n-\n"), 0);
  std::vector<std::string> rows = kDefaultRows;
  // Only the third row differs after the angle is set to 40; the exact comparison below also shows
  // that the other rows are left alone.
  rows[2] = "  c angle of view:  40.0            m grid distance    >> optimum  ";
  EXPECT_EQ(term.output(), listing(kDefaultRows) + kQuestion +
                               "(currently: 0.00)\n \nAngle of view? " + listing(rows) + kQuestion);
  EXPECT_EQ(ViewGeometry.angle, 40.0f);
  // The half angle is kept in step with the angle: 40 / 2 = 20.
  EXPECT_EQ(ViewGeometry.half_angle, 20.0f);
}

// Each option changed once: the answers and the item of the last menu.
struct OptionCase {
  // Input lines without the closing "-", which the loop adds to leave the menu.
  const char* answers;
  const char* item;
};

TEST_F(ViewOptions, EachOptionRewritesItsItem) {
  const OptionCase cases[] = {
      {"a\n1 2 3\n", "a eye point:   1.0   2.0   3.0"},
      {"b\n4 -5 6\n", "b view point:   4.0  -5.0   6.0"},
      {"d\nb\n", "d view >> plan view"},
      {"d\nc\n", "d view >> south elevation"},
      {"e\n", "e display >> all surfaces"},  // no model: filter 1 without a question
      {"f\nc\nb\n", "f highlight >> transparent/opaq"},
      {"f\ne\n", "f highlight >> partial attribute"},
      {"g\n", "g view bounds >> optimum"},
      {"g\ng\n", "g view bounds >> static"},
      {"h\n", "h zone names       >> hidden"},
      {"i\n", "i surface names    >> hidden"},
      {"j\n", "j vertex number    >> hidden"},
      {"k\n", "k site origin      >> hidden"},
      {"l\n", "l site grid        >> hidden"},
      {"m\n2.5\n", "m grid distance:   >> 2.50 (m)"},
      {"m\n0.0005\n", "m grid distance    >> optimum"},
      {"n\n", "n surface normals  >> hidden"},
  };
  for (const OptionCase& c : cases) {
    // Each case must start from the defaults, since several options toggle: "g" once gives optimum
    // and twice gives static again, so a state left by the case before would turn the result
    // round.
    reset_all_stores();
    SetUp();
    term.clear_output();
    EXPECT_EQ(run(std::string(c.answers) + "-\n"), 0) << c.answers;
    EXPECT_NE(last_menu().find(c.item), std::string::npos) << c.answers << last_menu();
  }
}

TEST_F(ViewOptions, UnreadableCoordinatesAreAskedAgainKeepingWhatWasRead) {
  // The first line fails at its second word, "x", so the dialogue asks again and takes all three
  // values from "8 9 10".
  EXPECT_EQ(run("a\n7 x 2\n8 9 10\n-\n"), 0);
  EXPECT_NE(term.output().find("Failed: conversion of Y cord value in x"), std::string::npos)
      << term.output();
  // Coordinates are indexed from 1, so eye[1] is 8 and replaces the 7 read from the refused line.
  EXPECT_EQ(ViewGeometry.eye[1], 8.0f);
  EXPECT_EQ(ViewGeometry.eye[3], 10.0f);
}

TEST_F(ViewOptions, HighlightCancelStoresFourAndKeepsTheWording) {
  // The first visit to "f" picks c and then a, which sets item 1. The second visit answers "f",
  // which stores kind 4 but leaves the item and the menu wording of the first visit.
  EXPECT_EQ(run("f\nc\na\nf\nf\n-\n"), 0);
  EXPECT_EQ(ViewDisplayOptions.highlight_kind, 4);
  EXPECT_EQ(ViewDisplayOptions.highlighted_item, 1);
  EXPECT_NE(last_menu().find("f highlight >> transparent/opaq"), std::string::npos);
}

TEST_F(ViewOptions, ViewBoundsTurnTwoIntoZero) {
  // From 2 a single "g" gives 0, whereas from the default the same key leads to optimum.
  ViewDisplayOptions.view_bounds = 2;
  EXPECT_EQ(run("g\n-\n"), 0);
  EXPECT_EQ(ViewDisplayOptions.view_bounds, 0);
}

// In a plan view the change flags stay set, so what an option sets shows.
TEST_F(ViewOptions, SiteOriginWithZeroExtentsSetsEveryFlag) {
  EXPECT_EQ(run("d\nb\nk\n-\n"), 0);
  EXPECT_EQ(ViewChangeFlags.redraw, 1);
  EXPECT_EQ(ViewChangeFlags.view_changed, 1);
  EXPECT_EQ(ViewChangeFlags.contents_changed, 1);
  // The next call starts in perspective and redraws at its first pass.
  EXPECT_EQ(run("-\n"), 0);
  EXPECT_EQ(ViewDisplayOptions.view_kind, 0);
  EXPECT_EQ(ViewChangeFlags.redraw, 0);
  EXPECT_EQ(ViewChangeFlags.contents_changed, 0);
}

TEST_F(ViewOptions, ImageFilterOfADefinedModelIsPicked) {
  define_model(2);
  // With zones defined, "e" asks which filter to use: "c" picks the exterior surfaces, the first
  // "-" leaves that list and the second leaves the menu.
  EXPECT_EQ(run("e\nc\n-\n-\n"), 0);
  EXPECT_NE(term.output().find("exterior surfaces only"), std::string::npos);
  EXPECT_EQ(ViewDisplayOptions.image_filter, 2);
  EXPECT_NE(last_menu().find("e display >> exterior surfaces"), std::string::npos);
}

TEST_F(ViewOptions, ZonesInImageAppendTheFocusZoneAndEnableRefresh) {
  define_model(5);
  // Zone 5 is the focus and is not among the picks below, so its place in the list can only come
  // from being appended.
  ImageZones.focus_zone = 5;
  // Refresh before any pick does nothing.
  ViewChangeFlags.view_changed = 1;
  // A marker value: it must survive the first refresh and be cleared to 0 by the one after the
  // pick.
  ZoneImageState.state[1] = 7;
  EXPECT_EQ(run("!\n-\n"), 0);
  EXPECT_EQ(ViewChangeFlags.view_changed, 1);
  EXPECT_EQ(ZoneImageState.state[1], 7);

  // Picks zones 1 and 2, closes the list, refreshes and leaves. The stored list becomes 1, 2, 5.
  EXPECT_EQ(run("*\na\nb\n-\n!\n-\n"), 0);
  ASSERT_EQ(ImageZones.count, 3);
  EXPECT_EQ(ImageZones.zone[1], 1);
  EXPECT_EQ(ImageZones.zone[2], 2);
  EXPECT_EQ(ImageZones.zone[3], 5);
  EXPECT_EQ(ZoneImageState.state[1], 0);
  EXPECT_EQ(ViewChangeFlags.view_changed, 0);
}

TEST_F(ViewOptions, ZonesOfAnUndefinedModelEndTheDialogue) {
  // No "-" follows the "*", because the warning itself ends the dialogue with status 0; another
  // question would run into the end of the input.
  EXPECT_EQ(run("*\n"), 0);
  EXPECT_TRUE(term.output().ends_with(kQuestion + " Warning:\nModel not yet defined!\n"))
      << term.output();
}

TEST_F(ViewOptions, SunHelpAndEndOfInput) {
  EXPECT_EQ(run("2\n?\n-\n"), 0);
  EXPECT_NE(term.output().find("Setup initial date and time for solar view.\n"), std::string::npos);
  EXPECT_NE(term.output().find("The view menu sets how the 3-D image"), std::string::npos);

  term.clear_output();
  // With no input at all the program stops with status 1 instead of returning to the caller.
  HALV_EXPECT_STOP(run(""), 1);
  EXPECT_TRUE(term.output().ends_with(" EMENU: EOF detected, error in input commands.\n"))
      << term.output();
}

TEST_F(ViewOptions, ImageControlActionInTextModeReturnsAtOnce) {
  // A value of its own, so that finding 5 afterwards shows the status was not touched.
  int status = 5;
  VIEWOPTS("B", status);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(term.output(), "");
}

// The viewer starts in the background as a program of its own with the file
// name as one argument; a fake viewer first on the search path records them.
class HiddenLineView : public ViewOptions {
 protected:
  // Initialised when the fixture is constructed, before SetUp changes PATH, so it holds the path
  // to put back.
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  void SetUp() override {
    ViewOptions::SetUp();
    const fs::path viewer = tmp.path() / "viewer";
    // The script writes its arguments, one bracketed per line, to a temporary name and then
    // renames it. The log therefore appears only when complete, and the waiting test cannot read
    // half of it.
    write_file(viewer,
               "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > viewer.tmp\n"
               "mv viewer.tmp viewer.log\n");
    fs::permissions(viewer, fs::perms(0755));
    // The fake viewer's folder goes first so that it is found before any other; the old path stays
    // behind it because the script needs mv.
    setenv("PATH", (tmp.path().string() + ":" + old_path).c_str(), 1);
  }
  // The environment belongs to the whole process, so later tests would otherwise inherit the
  // changed path.
  void TearDown() override { setenv("PATH", old_path.c_str(), 1); }

  std::string viewer_log() {
    // The viewer runs in the background, so the log is polled for up to 100 x 50 ms, about 5
    // seconds. If it never comes, the empty result fails the comparison instead of hanging the
    // test.
    for (int i = 0; i < 100 && !fs::exists("viewer.log"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists("viewer.log") ? read_file("viewer.log") : "";
  }
};

TEST_F(HiddenLineView, StartsTheViewerWithTheFileAsItsOwnArgument) {
  // The blank and the semicolon would split the name if a shell read it. It must arrive as one
  // argument, and the model file must carry the whole name.
  EXPECT_EQ(run("1\nmy model; touch pwned\ny\n-\n"), 0);
  EXPECT_EQ(viewer_log(),
            "[-mode]\n[graph]\n[-s]\n[0]\n[0]\n[0]\n[-file]\n[my model; touch pwned]\n");
  EXPECT_TRUE(fs::exists("my model; touch pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
  // The dialogue has to close the model file's unit, leaving it free for the next use.
  EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 2));
}

TEST_F(HiddenLineView, PlacementAndRemoteFolderGoIntoTheCommand) {
  const fs::path remote = tmp.path() / "remote";
  fs::create_directory(remote);
  ModelFolder.folder = remote.string() + "/";
  ViewerPlacement.value[1] = 10;
  ViewerPlacement.value[2] = 5;
  ViewerPlacement.value[3] = 1;
  // With a model folder set, one more answer, "a", comes before the file name.
  EXPECT_EQ(run("1\na\nm.vew\ny\n-\n"), 0);
  EXPECT_NE(term.output().find("The current path is: " + remote.string() + "/\n"),
            std::string::npos);
  // Stored placement 10, 5, 1 reaches the viewer as 10, 30, 21, while the unset placement in the
  // test above gives 0, 0, 0. The file argument is the name joined to the model folder.
  EXPECT_EQ(viewer_log(), "[-mode]\n[graph]\n[-s]\n[10]\n[30]\n[21]\n[-file]\n[" +
                              (remote / "m.vew").string() + "]\n");
  EXPECT_TRUE(fs::exists(remote / "m.vew"));
}

TEST_F(HiddenLineView, AFileThatCannotBeOpenedStartsNoViewer) {
  // There is no "y" here: after the failed opening the display question is not asked, so the next
  // answer already goes to the menu.
  EXPECT_EQ(run("1\nno/such/folder/m.vew\n-\n"), 0);
  EXPECT_NE(term.output().find(" Warning:\nProblem creating model file!\n"), std::string::npos)
      << term.output();
  EXPECT_EQ(term.output().find("Display perspective views?"), std::string::npos);
}

}  // namespace
}  // namespace halv
