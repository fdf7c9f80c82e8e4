/*
 * Feeds typed answers to the zone and surface pick lists and checks the index or count they hand
 * back, their status and the text they showed. The fixture fills global stores with a small model
 * and the picks read those stores, so a test sets its stores and its input first and calls the
 * pick last. Rows are chosen by letter, a for the first, and "-" leaves the list. Two further
 * tests turn a text into a zone number and save and restore the geometry of one zone.
 */
#include <array>
#include <string>

#include "config/construction_scratch.h"
#include "config/pick_lists_config.h"
#include "geometry/zone_lookups.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

// Blanks in part count like other characters, which lets the tests below check column spacing as
// well as words.
bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class PickLists : public test::HalvTest {
 protected:
  // A model of five zones; zone 1 has three connected surfaces.
  PickLists() {
    ModelSize.zones = 5;
    const char* names[] = {"office", "hall", "store", "plant", "roof"};
    // The stores count from 1 and the literal arrays from 0, hence z - 1 here and s - 1 below.
    for (int z = 1; z <= 5; ++z) ZoneNames.name[z] = names[z - 1];
    ZoneGeometryCounts.surfaces[1] = 3;
    const char* surfaces[][3] = {{"w1", "ext_wall", "EXTERIOR"},
                                 {"floor", "grnd_floor_construction", "GROUND"},
                                 {"door", "door", "ANOTHER"}};
    for (int s = 1; s <= 3; ++s) {
      SurfaceAttributes.name(1, s) = surfaces[s - 1][0];
      SurfaceAttributes.construction(1, s) = surfaces[s - 1][1];
      SurfaceAttributes.boundary(1, s) = surfaces[s - 1][2];
      // Zone 1 is the only zone given surfaces, so connection numbers can equal its surface
      // numbers.
      SurfaceConnectionIndex.index(1, s) = s;
    }
  }
};

TEST_F(PickLists, SurfacePickShowsTheModeColumnsAndReturnsThePick) {
  term.set_input("b\n");
  int surface = 0;
  int status = -1;
  SURFPICK(1, surface, 'A', "Pick one", " ", status);
  EXPECT_EQ(surface, 2);
  EXPECT_EQ(status, 0);
  const std::string out = term.output();
  EXPECT_TRUE(has(out, "  Name         Composition   Facing")) << out;
  // The blanks after w1 belong to the check: name, construction and boundary must stay in their
  // columns.
  EXPECT_TRUE(has(out, "a w1        ext_wall    EXTERIOR")) << out;
  EXPECT_TRUE(has(out, "  Surfaces in office")) << out;
}

TEST_F(PickLists, SurfacePickEndings) {
  struct Case {
    char mode;
    const char* input;
    int surface;
  };
  // The star depends on the mode: 'M' returns -2 for it, while '-' asks again, so that case needs
  // a second answer to end. Leaving gives 0, and c gives the third surface.
  const Case cases[] = {
      {'M', "*\n", -2},    // attribute many
      {'-', "*\n-\n", 0},  // blank item: asked again, then exit
      {'V', "-\n", 0},
      {'-', "c\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    term.set_input(c.input);
    // No case expects 99, so an ending of 0 or -2 must have been written by the call.
    int surface = 99;
    int status = -1;
    SURFPICK(1, surface, c.mode, "p", " ", status);
    EXPECT_EQ(surface, c.surface);
  }
  // Zone 0 lies below the first zone. The call reports status 1 and leaves the caller's 7
  // untouched.
  int surface = 7;
  int status = 0;
  SURFPICK(0, surface, '-', "p", " ", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(surface, 7);
  EXPECT_TRUE(has(term.output(), "Zone number out of range!"));
}

TEST_F(PickLists, NarrowSurfaceLineCutsLongConstructions) {
  SurfaceAttributes.name(1, 1) = "abcdefghijkl";
  SurfaceAttributes.construction(1, 1) = "twenty_character_con";  // sum 32: cut to 16
  SurfaceAttributes.construction(1, 3) = "door_of_eighteen_c";    // 4 + 18 = 22: whole
  term.set_input("-\n");
  int surface = 0;
  int status = 0;
  SURFPICK(1, surface, '-', "p", " ", status);
  EXPECT_TRUE(has(term.output(), "a abcdefghijkl twenty_character"));
  // Sixteen characters end just before this underscore, so finding it would mean that the cut came
  // too late.
  EXPECT_FALSE(has(term.output(), "twenty_character_"));
  EXPECT_TRUE(has(term.output(), "c door door_of_eighteen_c"));
}

TEST_F(PickLists, ZoneGeometryPickCodings) {
  struct Case {
    char mode;
    const char* input;
    int zone;
  };
  // The returned number carries the action as well as the zone. Zone 4 comes back as -14 when it
  // is to be deleted and as 104 when it is to be copied. Adding gives 6, one past the five zones,
  // and a plain pick gives the zone itself.
  const Case cases[] = {
      {'M', "*\nb\nd\n", -14},  // delete zone, then zone 4
      {'m', "*\nc\nd\n", 104},  // copy zone, then zone 4
      {'M', "*\na\n", 6},       // add zone
      {'M', "*\ne\n", 301},     // copy zones or group (option letters a b c e)
      {'T', "#\n", 99},        {'T', "*\n", -2}, {'-', "b\n", 2}, {'-', "-\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    term.set_input(c.input);
    int zone = -99;
    int status = -1;
    ZONEGEOPICK("Which zone?", 1, zone, c.mode, 34, status);
    EXPECT_EQ(zone, c.zone) << term.output();
  }
}

TEST_F(PickLists, ZoneGeometryPickWithoutConfigurationAsksForTheFile) {
  // Three answers are consumed in turn: the zone number, an empty line and the file name. The name
  // must end up in the geometry entry of the zone typed first, zone 3.
  term.set_input("3\n\nnew.geo\n");
  int zone = 0;
  int status = -1;
  ZONEGEOPICK("Which zone?", 0, zone, '-', 34, status);
  EXPECT_EQ(zone, 3);
  EXPECT_EQ(ZoneFileNames.geometry[3], "new.geo");
}

TEST_F(PickLists, ConstructionStatusInModeT) {
  // The three states need three set-ups: zone 1 names a file that exists, zone 2 names one that
  // was not written, and zone 3 has no name at all. The file must be on disk before the list is
  // drawn.
  test::write_file(tmp.file("office.con"), "x\n");
  ZoneFileNames.constructions[1] = tmp.file("office.con");
  ZoneFileNames.constructions[2] = tmp.file("gone.con");
  term.set_input("-\n");
  int zone = 0;
  int status = 0;
  ZONEGEOPICK("Which zone?", 1, zone, 'T', 34, status);
  const std::string out = term.output();
  EXPECT_TRUE(has(out, "a office       (defined)")) << out;
  EXPECT_TRUE(has(out, "b hall         (not found)")) << out;
  EXPECT_TRUE(has(out, "c store        (undefined)")) << out;
}

TEST_F(PickLists, ZonePickDefaultAndExit) {
  // The star takes the default passed as second argument, zone 2, whose name the list shows as
  // hall.
  term.set_input("*\n");
  int zone = 0;
  int status = 0;
  ZONEPICK(zone, 2, "Zones", 'c', "p", 34, status);
  EXPECT_EQ(zone, 2);
  EXPECT_TRUE(has(term.output(), "* default is hall"));

  term.set_input("-\nc\n");  // mode '-' cannot be left without a pick
  ZONEPICK(zone, 0, "Zones", '-', "p", 34, status);
  EXPECT_EQ(zone, 3);
  EXPECT_TRUE(has(term.output(), "You must select one."));

  ZoneFileNames.operations[1] = "../zones/office.opr";
  // Leaving in mode 'o' keeps the 5 set below, unlike the exits above that return 0.
  term.set_input("-\n");
  zone = 5;
  ZONEPICK(zone, 0, "Zones", 'o', "p", 40, status);
  EXPECT_EQ(zone, 5);
  EXPECT_TRUE(has(term.output(), "a office       (not found)"));
}

// Operations files are read to show their version.
TEST_F(PickLists, OperationsFilesShowTheirVersion) {
  CalendarDayTypes.count = 3;
  ZoneFileNames.operations[1] = test::fixture("operations/office_oldest.opr");
  ZoneFileNames.operations[2] = test::fixture("operations/office_v10.opr");
  ZoneFileNames.operations[3] = test::fixture("operations/office_v21.opr");
  ZoneFileNames.operations[4] = tmp.file("gone.opr");
  term.set_input("-\n");
  int zone = 0;
  int status = 0;
  ZONEPICK(zone, 0, "Zones", 'o', "p", 40, status);
  std::string out = term.output();
  EXPECT_TRUE(has(out, "Operations for office      needs update (periods unsorted).")) << out;
  EXPECT_TRUE(has(out, "a office       (older)")) << out;
  EXPECT_TRUE(has(out, "b hall         (defined)")) << out;
  EXPECT_TRUE(has(out, "c store        (defined)")) << out;
  EXPECT_TRUE(has(out, "d plant        (not found)")) << out;
  EXPECT_TRUE(has(out, "e roof         (undefined)")) << out;

  // A 1.0 file keeps its version when it has no labels line to convert it.
  std::string v10 = test::read_file(ZoneFileNames.operations[2]);
  // Everything from the labels line on is cut away. Were that text not in the fixture, find would
  // give npos and substr would keep the whole file, so the check for v1 depends on the fixture's
  // wording.
  test::write_file(tmp.file("v10.opr"), v10.substr(0, v10.find("Occupt Lights")));
  ZoneFileNames.operations[2] = tmp.file("v10.opr");
  std::array<int, 5> selected{};
  int count = 0;
  term.clear_output();
  term.set_input("-\n");
  ZONESPICK(count, selected, "p", "Zones", 'o', status);
  out = term.output();
  EXPECT_TRUE(has(out, "hall         (defined v1)")) << out;
  EXPECT_TRUE(has(out, "store        (definedv2+)")) << out;
}

TEST_F(PickLists, ZonesPickTogglesAndGroups) {
  std::array<int, 5> selected{};
  int count = 0;
  int status = 0;
  // Each letter toggles its zone: b, e and c add 2, 5 and 3, and the second e takes 5 out again.
  // What is left closes up at the front and the rest of the array is 0.
  term.set_input("b\ne\nc\ne\n-\n");
  ZONESPICK(count, selected, "p", "Zones", '-', status);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(selected, (std::array<int, 5>{2, 3, 0, 0, 0}));
  EXPECT_TRUE(has(term.output(), "removed roof"));

  // The selection 2, 3 from the first call does not carry over. The first c adds zone 3 and the
  // second removes it, leaving 0; had the old selection been kept, zone 2 would still be counted.
  term.set_input("c\nc\n-\n");
  ZONESPICK(count, selected, "p", "Zones", '-', status);
  EXPECT_EQ(count, 0);

  ZoneGroups.count = 1;
  ZoneGroups.name[1] = "upstairs";
  ZoneGroups.members[1] = 3;
  ZoneGroups.zone(1, 1) = 4;
  ZoneGroups.zone(1, 2) = 1;
  ZoneGroups.zone(1, 3) = 5;
  term.clear_output();
  // Zone 1 is picked first, then the group of 4, 1 and 5. The result follows the group's own order
  // with zone 1 in it once, so the group replaces the single pick instead of being added to it.
  term.set_input("a\n!\na\n-\n");
  ZONESPICK(count, selected, "p", "Zones", '-', status);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(selected, (std::array<int, 5>{4, 1, 5, 0, 0}));
  EXPECT_TRUE(has(term.output(), "Includes  3zones.")) << term.output();
}

TEST_F(PickLists, SurfacesPickStopsAtEight) {
  ZoneGeometryCounts.surfaces[1] = 9;
  for (int s = 1; s <= 9; ++s) {
    SurfaceAttributes.name(1, s) = "s" + std::to_string(s);
    SurfaceConnectionIndex.index(1, s) = s;
  }
  std::array<int, 120> selected{};
  int count = 0;
  int status = 0;
  // The ninth surface, i, is refused. The b typed after it does not take s2 out either: a toggle
  // there would leave 7 instead of 8.
  term.set_input("a\nb\nc\nd\ne\nf\ng\nh\ni\nb\n-\n");
  SURFSPICK(1, count, selected, "p", " ", status);
  EXPECT_EQ(count, 8);
  // The array counts from 0, so the eighth pick sits at index 7 and index 8 must still be 0.
  EXPECT_EQ(selected[7], 8);
  EXPECT_EQ(selected[8], 0);
  EXPECT_TRUE(has(term.output(), "Only 8 surfaces can be acted upon."));
  EXPECT_TRUE(has(term.output(), "Selected: s1"));
}

TEST_F(PickLists, AskZoneTexts) {
  struct Case {
    const char* text;
    int zone;
    const char* warning;
  };
  // ALL, or a word beginning with it, gives minus the number of zones, here -5. A name or a number
  // gives the zone, and 0 stands for a text that was refused.
  const Case cases[] = {
      {"ALL", -5, ""},
      {"ALLsorts", -5, ""},
      {"store", 3, ""},
      {"2", 2, ""},
      {"-3", -3, ""},
      {"7", 0, "index > number of zones..."},
      {"xyz", 0, "Did not understand zone id..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    term.clear_output();
    EXPECT_EQ(ASKZONE(c.text), c.zone);
    // An empty text would be found in whatever was printed, so rows without a warning skip the
    // check.
    if (*c.warning != '\0') {
      EXPECT_TRUE(has(term.output(), c.warning));
    }
  }
}

TEST(ZoneScratch, RestoreBringsBackWhatWasSaved) {
  test::TerminalSession term;
  CurrentZoneGeometry.surface_count = 6;
  CurrentZoneGeometry.vertex_count = 8;
  for (int s = 1; s <= 6; ++s) {
    CurrentZoneGeometry.vertices_per_surface[s] = 4;
    // Each surface is marked with its own number, so a restored entry can be told from the 100 + s
    // written later.
    CurrentZoneGeometry.vertex_list(s, 1) = s;
    SurfaceAttributes.construction(3, s) = "wall";
  }
  CurrentZoneGeometry.x[8] = 5.0f;
  ZoneShapeTypes.shape[3] = "REC";
  ZoneInsolationDefaults.items(3, 2) = 4;
  // Both kinds of store are covered by one call: the current geometry, which has no zone index,
  // and the entries filed under zone 3.
  ZONSAVE(3);
  // Another zone of ten surfaces loaded meanwhile.
  CurrentZoneGeometry.surface_count = 10;
  for (int s = 1; s <= 10; ++s) CurrentZoneGeometry.vertex_list(s, 1) = 100 + s;
  CurrentZoneGeometry.x[8] = -1.0f;
  SurfaceAttributes.construction(3, 2) = "changed";
  ZoneShapeTypes.shape[3] = "GEN";
  ZoneInsolationDefaults.items(3, 2) = 0;
  ZONRESTORE(3);
  EXPECT_EQ(CurrentZoneGeometry.surface_count, 6);
  EXPECT_EQ(CurrentZoneGeometry.vertex_list(6, 1), 6);
  EXPECT_EQ(CurrentZoneGeometry.vertex_list(7, 1), 107);  // beyond the saved count
  EXPECT_FLOAT_EQ(CurrentZoneGeometry.x[8], 5.0f);
  EXPECT_EQ(SurfaceAttributes.construction(3, 2), "wall");
  EXPECT_EQ(ZoneShapeTypes.shape[3], "REC");
  EXPECT_EQ(ZoneInsolationDefaults.items(3, 2), 4);
}

}  // namespace
}  // namespace halv
