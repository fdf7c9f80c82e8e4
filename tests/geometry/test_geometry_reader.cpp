// Reading zone geometry files in the tagged form.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/common_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "geometry/geometry_reader.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

// Each read in this file uses this one unit number. That works because read_file checks after
// every call that the unit has been closed again.
constexpr int kUnit = 16;
constexpr int kOut = 6;

// Tests build a zone file as text, read it with GEOREAD and then look at the global stores and the
// captured terminal output. The stores are not cleared between two reads within a test, and
// several tests depend on that to see what a second read replaces and what it leaves.
class GeometryReader : public test::HalvTest {
 protected:
  // Writes `text` as the file `name` in the test folder and reads it for
  // `zone`; returns the status.
  int read(const std::string& text, int zone = 1, const std::string& name = "zone.geo") {
    // The file is written under the test folder, but only its bare name goes on to GEOREAD.
    // Reading therefore depends on bare names resolving to that folder, and it is why the expected
    // messages quote names such as "zone.geo" without a path.
    test::write_file(tmp.path() / name, text);
    return read_file(name, zone);
  }
  int read_file(const std::string& name, int zone = 1) {
    // No test expects -99 (the expected codes are 0, 1, 3 and 4), so a return that forgets to set
    // the status fails the caller's comparison.
    int status = -99;
    GEOREAD(kUnit, name, zone, 1, kOut, status);
    // Checked for refused files as well as accepted ones, so each error exit that these tests
    // reach must also close the unit. A fatal ASSERT cannot be used here because the function
    // returns a value.
    EXPECT_FALSE(unit_is_open(kUnit));
    return status;
  }
};

// Three lines come first in the tagged form: the tag with version, shape and zone name, a date
// line, and a free description. Text after "#" is a remark. Each piece of text below ends in a
// newline so that pieces can simply be joined.
const char* const kHeader =
    "*Geometry 1.1,GEN,box # tag version, format, zone name\n"
    "*date Mon Jan 15 10:00:00 2024  # latest file modification \n"
    "test zone\n";

// Corners of a 1 m cube. Vertices are numbered from 1 in the order of their lines, and 5 to 8 lie
// directly above 1 to 4. The edge lists refer to these positions, so the order must not change.
const char* const kVertices =
    "*vertex,0.00000,0.00000,0.00000  #   1\n"
    "*vertex,1.00000,0.00000,0.00000  #   2\n"
    "*vertex,1.00000,1.00000,0.00000  #   3\n"
    "*vertex,0.00000,1.00000,0.00000  #   4\n"
    "*vertex,0.00000,0.00000,1.00000  #   5\n"
    "*vertex,1.00000,0.00000,1.00000  #   6\n"
    "*vertex,1.00000,1.00000,1.00000  #   7\n"
    "*vertex,0.00000,1.00000,1.00000  #   8\n";

// Each line gives a vertex count and then that many vertex indices, anticlockwise seen from
// outside. Surfaces 1 to 4 are the walls, 5 the floor and 6 the roof. Reversing a list would turn
// the surface's normal inwards and upset the expected orientation and volume.
const char* const kEdges =
    "*edges,4,1,2,6,5  #   1\n"
    "*edges,4,2,3,7,6  #   2\n"
    "*edges,4,3,4,8,7  #   3\n"
    "*edges,4,4,1,5,8  #   4\n"
    "*edges,4,1,4,3,2  #   5\n"
    "*edges,4,5,6,7,8  #   6\n";

// A complete line of 11 items, counting the tag. The position is VERT even when s is the floor or
// the roof, so tests that check positions write their own lines.
std::string surf_line(int s) {
  return "*surf,s" + std::to_string(s) + ",VERT,-,-,-,ext_wall,OPAQUE,EXTERIOR,000,000\n";
}

// A count above 6 gives more surface lines than kEdges has edge lists. Tests use 7 together with
// an added edge line, and 121 to overflow the store.
std::string surf_lines(int n = 6) {
  std::string text;
  for (int s = 1; s <= n; ++s) text += surf_line(s);
  return text;
}

// A whole box zone with `tail` after its surface lines.
std::string box(const std::string& tail = "") {
  return std::string(kHeader) + kVertices + kEdges + surf_lines() + tail;
}

// Used to write one entry more than a store holds, both as whole lines and as items within a line,
// such as ",1" 93 times.
std::string repeated(const std::string& line, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += line;
  return text;
}

// Zone 3 is read rather than zone 1, so a value stored under a fixed or wrong zone index would be
// noticed.
TEST_F(GeometryReader, BoxZoneFixtureReadsIntoTheStores) {
  // Values a previous read left that the tagged read must replace.
  ObstructionBlocks.count[3] = 4;
  VisualEntities.count[3] = 2;
  ZoneGeometryCounts.size_1[3] = 5.0f;

  int status = -99;
  GEOREAD(kUnit, test::fixture("geometry/tagged_box.geo"), 3, 1, kOut, status);
  // Fatal, since the checks below would only compare stale stores if the read had failed. The
  // terminal text is printed because it holds the reader's reason.
  ASSERT_EQ(status, 0) << term.output();
  EXPECT_FALSE(unit_is_open(kUnit));
  EXPECT_EQ(term.output(), "");
  EXPECT_EQ(CurrentFileName.name, test::fixture("geometry/tagged_box.geo"));

  EXPECT_EQ(ZoneShapeTypes.shape[3], "GEN");
  EXPECT_EQ(ZoneNames.name[3], "box");
  // The stored lengths count characters without padding: "box" is 3, and the description with its
  // inner blanks is 20.
  EXPECT_EQ(ZoneNames.name_length[3], 3);
  EXPECT_EQ(ZoneNames.description[3], "a 1 m cube for tests");
  EXPECT_EQ(ZoneNames.description_length[3], 20);
  EXPECT_FLOAT_EQ(GeometryFileVersions.version[3], 1.1f);

  // The counts are kept twice, once for the zone being worked on and once per zone, and both must
  // agree after a full read.
  EXPECT_EQ(CurrentZoneGeometry.vertex_count, 8);
  EXPECT_EQ(CurrentZoneGeometry.surface_count, 6);
  EXPECT_EQ(ZoneGeometryCounts.vertices[3], 8);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[3], 6);
  EXPECT_EQ(ZoneGeometryCounts.size_1[3], 0.0f);
  // Vertex 7 is the corner (1, 1, 1) and vertex 5 is (0, 0, 1). Exact comparison is fine because 0
  // and 1 have exact float values.
  EXPECT_EQ(CurrentZoneGeometry.x[7], 1.0f);
  EXPECT_EQ(CurrentZoneGeometry.y[7], 1.0f);
  EXPECT_EQ(CurrentZoneGeometry.z[7], 1.0f);
  EXPECT_EQ(CurrentZoneGeometry.x[5], 0.0f);
  EXPECT_EQ(CurrentZoneGeometry.z[5], 1.0f);
  const int lists[6][4] = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7},
                           {4, 1, 5, 8}, {1, 4, 3, 2}, {5, 6, 7, 8}};
  for (int s = 1; s <= 6; ++s) {
    EXPECT_EQ(CurrentZoneGeometry.vertices_per_surface[s], 4);
    EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(3, s), 4);
    for (int j = 1; j <= 4; ++j) {
      EXPECT_EQ(CurrentZoneGeometry.vertex_list(s, j), lists[s - 1][j - 1]) << s << " " << j;
    }
  }

  const char* names[] = {"south", "east", "north", "west", "floor", "roof"};
  const char* positions[] = {"VERT", "VERT", "VERT", "VERT", "FLOR", "CEIL"};
  const char* constructions[] = {"ext_wall", "ext_wall",   "ext_wall",
                                 "ext_wall", "grnd_floor", "flat_roof"};
  for (int s = 1; s <= 6; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(SurfaceAttributes.name(3, s), names[s - 1]);
    EXPECT_EQ(SurfaceAttributes.position(3, s), positions[s - 1]);
    EXPECT_EQ(SurfaceAttributes.construction(3, s), constructions[s - 1]);
    EXPECT_EQ(SurfaceAttributes.optical(3, s), "OPAQUE");
    EXPECT_EQ(SurfaceAttributes.parent(3, s), "-");
    EXPECT_EQ(SurfaceAttributes.use_1(3, s), "-");
    EXPECT_EQ(SurfaceAttributes.use_2(3, s), "-");
  }
  EXPECT_EQ(SurfaceAttributes.boundary(3, 1), "EXTERIOR");
  // Boundary data are kept as text, so the number of zeros matters in these comparisons.
  EXPECT_EQ(SurfaceAttributes.boundary_data_1(3, 1), "00");
  EXPECT_EQ(SurfaceAttributes.boundary_data_2(3, 1), "000");
  EXPECT_EQ(SurfaceAttributes.boundary(3, 5), "GROUND");
  EXPECT_EQ(SurfaceAttributes.boundary_data_1(3, 5), "01");
  EXPECT_EQ(SurfaceAttributes.boundary_data_2(3, 5), "000");

  EXPECT_EQ(ZoneInsolationDefaults.default_index[3], 3);
  EXPECT_EQ(ZoneInsolationDefaults.items(3, 3), 0);
  EXPECT_EQ(ShadingDirectives.shading_count[3], 0);
  EXPECT_EQ(ShadingDirectives.insolation_count[3], 0);
  EXPECT_EQ(ZoneBaseAreas.listed[3], 1);
  // Surface 5 is the floor, and its 1 m by 1 m face gives the base area of 1.0 checked next.
  EXPECT_EQ(ZoneBaseAreas.surfaces(3, 1), 5);
  EXPECT_FLOAT_EQ(ZoneBaseAreas.area[3], 1.0f);
  EXPECT_EQ(ZoneBaseAreas.source[3], 0);

  EXPECT_EQ(ObstructionBlocks.count[3], 0);
  EXPECT_EQ(VisualEntities.count[3], 0);
  EXPECT_EQ(VisualObjects.count[3], 0);
  // A cube of side 1 has volume 1 and six faces of area 1, so the total area is 6. The tolerance
  // allows for float rounding in the sums.
  EXPECT_NEAR(ZoneVolumes.volume[3], 1.0f, 0.0001f);
  EXPECT_NEAR(ZoneVolumes.total_area[3], 6.0f, 0.0001f);
}

TEST_F(GeometryReader, HeaderForms) {
  // Blanks separate the header items as commas do; a comment line before
  // the header is passed over; the description keeps its commas.
  EXPECT_EQ(read("# a comment\n*Geometry 1.1 GEN office\n*date x\nOffice, north side\n" +
                 std::string(kVertices)),
            0);
  EXPECT_EQ(ZoneNames.name[1], "office");
  EXPECT_EQ(ZoneNames.description[1], "Office, north side");
  EXPECT_EQ(CurrentZoneGeometry.vertex_count, 8);

  // The zone name is cleaned and cut to 12 characters; a date line of
  // another first word is accepted.
  EXPECT_EQ(read("*Geometry 1.1,GEN,a/very'long'zonename\n*modified\n\n"), 0);
  // The slash and the apostrophes become underscores, and the cut then falls after the third one:
  // "a_very_long_" is exactly 12 characters.
  EXPECT_EQ(ZoneNames.name[1], "a_very_long_");
  // An empty third line is a valid, empty description and not an early end of file. The file also
  // has no vertices, and the read still succeeds.
  EXPECT_EQ(ZoneNames.description[1], "");
  EXPECT_EQ(ZoneNames.description_length[1], 0);
}

// Two known shape codes are refused with a message about the legacy form, while an unknown code
// gets a different one. Both give status 1.
TEST_F(GeometryReader, RejectedHeaders) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"*Geometry 1.1,REC,box\n",
       "Geometry file shape.geo has REC format so it must be a legacy file.\n"},
      {"*Geometry 1.1,REG,box\n",
       "Geometry file shape.geo has REG format so it must be a legacy file.\n"},
      {"*Geometry 1.1,XYZ,box\n", " Geometry shape type illegal in shape.geo\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The messages are compared whole below, so output from the previous case has to go first.
    term.clear_output();
    EXPECT_EQ(read(std::string(c.text) + "*date x\ndesc\n", 1, "shape.geo"), 1);
    EXPECT_EQ(term.output(), c.message);
  }

  term.clear_output();
  // read_file is called directly so that no file is written under this name.
  EXPECT_EQ(read_file("missing.geo"), 1);
  EXPECT_TRUE(said("Geometry file missing.geo could not be opened.\n"));
}

// The end of the file is accepted only between entries of the body. Inside the header, a counted
// list or an open section it is an error. For example, an *obsp entry with 8 corners needs 24
// coordinates, and the single line of 12 values covers just 4 corners.
TEST_F(GeometryReader, FileThatEndsEarlyIsAConversionError) {
  const std::string header(kHeader);
  const std::string cases[] = {
      "",                                                             // empty file
      "*Geometry 1.1,GEN,box\n",                                      // ends after line 1
      "*Geometry 1.1,GEN,box\n*date x\n",                             // ends after line 2
      header + kVertices + "*edges,4,1,2\n",                          // inside an edge list
      box("*block_start, 20 20\n*obs3,0,0,0,1,1,1,0,0,0,b m\n"),      // inside the block section
      box("*block_start\n*obsp,8,6,b m\n0,0,0,1,0,0,1,1,0,0,1,0\n"),  // before the 2nd corner line
      box("*visual_start\n*vis,0,0,0,1,1,1,0,v m\n"),                 // inside the visual section
      box("*shad_calc,list 3\n1 2\n"),                                // inside a shading list
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    term.clear_output();
    EXPECT_EQ(read(text, 1, "short.geo"), 1);
    EXPECT_TRUE(said("GEOREAD: conversion error in...")) << term.output();
    EXPECT_TRUE(said("\nin: short.geo\n")) << term.output();
  }
}

// A count larger than the values that follow must not make the reader take the next tagged line
// for data.
TEST_F(GeometryReader, CountsThatDisagreeWithTheirLinesAreRefused) {
  const std::string header(kHeader);
  // An edge list shorter than its count runs into the next tag.
  EXPECT_EQ(read(header + kVertices + "*edges,4,1,2,3\n*edges,4,2,3,7,6\n"), 1);
  EXPECT_TRUE(said(" reading continuation line...\n"));
  // The message quotes the second *edges line, because that is the line fetched as the
  // continuation when the first list lacked its fourth index.
  EXPECT_TRUE(said("GEOREAD: conversion error in...*edges,4,2,3,7,6"));

  // A shading list shorter than its count would swallow the next line.
  term.clear_output();
  EXPECT_EQ(read(box("*shad_calc,list 3\n1 2\n*insol_calc,none\n")), 1);
  // Here the quoted line is the one with the list's count, unlike the edge list above, where it is
  // the line that was read in its place.
  EXPECT_TRUE(said("GEOREAD: conversion error in...*shad_calc,list 3"));

  // An edge line without its count.
  term.clear_output();
  EXPECT_EQ(read(header + kVertices + "*edges\n"), 1);
  EXPECT_TRUE(said("GEOREAD: conversion error in...*edges"));
}

// A vertex index can be within the store's range and still name no vertex of this zone. Such a
// surface must be refused before the zone is measured from its coordinates.
TEST_F(GeometryReader, SurfaceNamingAVertexTheZoneLacksIsRefused) {
  const std::string header(kHeader);
  // Adds a seventh surface, a triangle whose third vertex is 9, while kVertices gives only 8.
  const std::string edges = std::string(kEdges) + "*edges,3,1,2,9\n";
  EXPECT_EQ(read(header + kVertices + edges + surf_lines(7)), 1);
  EXPECT_TRUE(
      said("GEOREAD: surface 7 names vertex 9 but the zone has 8 vertices...\n"
           "in: zone.geo\n"))
      << term.output();
  // The same without surface lines is found at the end of the file.
  term.clear_output();
  EXPECT_EQ(read(header + kVertices + edges), 1);
  EXPECT_TRUE(said("GEOREAD: surface 7 names vertex 9 but the zone has 8 vertices..."));
  // And so is an edge line that comes after the surface lines.
  term.clear_output();
  // The six surfaces are already read and valid when the bad edge line arrives, so a check made
  // only at the first surface line would miss it.
  EXPECT_EQ(read(header + kVertices + kEdges + surf_lines(6) + "*edges,3,1,2,9\n"), 1);
  EXPECT_TRUE(said("GEOREAD: surface 7 names vertex 9 but the zone has 8 vertices..."))
      << term.output();
}

// One index lies above the range and one below it, as zones are numbered from 1. The output is
// compared whole, so nothing else may be printed for either.
TEST_F(GeometryReader, ZoneIndexOutOfRange) {
  for (int zone : {83, 0}) {
    term.clear_output();
    EXPECT_EQ(read(box(), zone, "far.geo"), 3);
    EXPECT_EQ(term.output(), "GEOREAD: zone index beyond range...\nin: far.geo\n");
  }
}

// A file with one entry more than its store holds is refused, naming the
// file and the limit, and the store holds no entry past its end.
TEST_F(GeometryReader, FullStoresAreRefused) {
  const std::string header(kHeader);
  const std::string obs = "*obs,0,0,0,1,1,1,0,b m\n";
  // The text in `what` must follow "more than" in the message. `held` is a function so that the
  // store is looked at after the read, and `limit` is the count expected there.
  struct Case {
    const char* what;
    std::string text;
    std::function<int()> held;
    int limit;
  };
  // Each text goes one past its limit, such as 361 vertices for 360. Where entries are counted as
  // they arrive, the store ends up full. Where the count is known in advance, as for a surface's
  // 93 vertices, nothing is recorded and 0 is expected. The sensor count also stays 0, although
  // sixteen lines fit. The surface case expects 6 because that per-zone count comes from the edge
  // lines.
  const Case cases[] = {
      {"360 vertices", header + repeated("*vertex,0,0,0\n", 361),
       [] { return CurrentZoneGeometry.vertex_count; }, 360},
      {"92 vertices on a surface", header + kVertices + "*edges,93" + repeated(",1", 93) + "\n",
       [] { return CurrentZoneGeometry.vertices_per_surface[1]; }, 0},
      {"120 surfaces", header + kVertices + kEdges + surf_lines(121),
       [] { return ZoneGeometryCounts.surfaces[1]; }, 6},
      {"20 base surfaces", box("*base_list,21" + repeated(",1", 21) + ",1.0,0\n"),
       [] { return ZoneBaseAreas.listed[1]; }, 0},
      {"120 surfaces in a shading list", box("*shad_calc,list 121\n" + repeated("1 ", 121) + "\n"),
       [] { return ShadingDirectives.shading_count[1]; }, 0},
      {"120 surfaces in an insolation list",
       box("*insol_calc,list 121\n" + repeated("1 ", 121) + "\n"),
       [] { return ShadingDirectives.insolation_count[1]; }, 0},
      {"16 thermal bridges",
       box("*bridge_start,0,0,0,0\n" + repeated("*ukt_bridge,roof-wall,1.0,0.1\n", 17)),
       [] { return ThermalBridges.count[1]; }, 16},
      {"200 obstruction blocks", box("*block_start\n" + repeated(obs, 201) + "*end_block\n"),
       [] { return ObstructionBlocks.count[1]; }, 200},
      {"16 MRT sensors",
       box("*block_start\n" + repeated("*mrt,0,0,0,1,1,1,0,sens\n", 17) + "*end_block\n"),
       [] { return MrtSensors.count[1]; }, 0},
      {"200 visual entities",
       box("*visual_start\n" + repeated("*vis,0,0,0,1,1,1,0,v m\n", 201) + "*end_visual\n"),
       [] { return VisualEntities.count[1]; }, 200},
      {"50 visual objects",
       box("*visual_start\n" + repeated("*vobject,o,desc,1,v\n", 51) + "*end_visual\n"),
       [] { return VisualObjects.count[1]; }, 50},
      {"14 members of an object",
       box("*visual_start\n*vobject,o,desc,15" + repeated(",v", 15) + "\n*end_visual\n"),
       [] { return VisualObjects.member_count(1, 1); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A refused file leaves its counts behind, and a read without certain lines keeps older ones,
    // so every case needs fresh stores for its 0 or its limit to mean anything.
    reset_all_stores();
    term.clear_output();
    EXPECT_EQ(read(c.text, 1, "full.geo"), 1);
    const std::string out = term.output();
    EXPECT_NE(out.find("GEOREAD: more than " + std::string(c.what) + "..."), std::string::npos)
        << out;
    EXPECT_NE(out.find("\nin: full.geo\n"), std::string::npos) << out;
    EXPECT_EQ(c.held(), c.limit);
  }
}

// Too many edge lines give status 4, while too many surface lines give 1. The 121st line is
// refused and quoted, and the zone keeps the 120 surfaces before it.
TEST_F(GeometryReader, MoreEdgeLinesThanAZoneHoldsGiveStatus4) {
  const std::string text = std::string(kHeader) + kVertices + repeated("*edges,3,1,2,3\n", 121);
  EXPECT_EQ(read(text, 1, "many.geo"), 4);
  EXPECT_TRUE(said("GEOREAD: surfaces beyond range...*edges,3,1,2,3"));
  EXPECT_TRUE(said("...\nin: many.geo\n"));
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 120);
}

TEST_F(GeometryReader, EdgeListsOverSeveralLines) {
  const std::string header(kHeader);
  // Six indices are announced, three stand on the tagged line and three on the next, so one
  // continuation is reported and the order runs on across the lines.
  EXPECT_EQ(read(header + kVertices + "*edges,6,1,2,3\n4,5,6\n"), 0);
  EXPECT_EQ(term.output(), " reading continuation line...\n");
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(CurrentZoneGeometry.vertex_list(1, j), j);

  // An index out of range counts as missing: the next line is read for it.
  term.clear_output();
  // The index 400 is above the 360 vertices a zone can hold, so only 1 is kept from the first
  // line, and 2 and 3 fill the second and third places. An index such as 9, in range but not in
  // the zone, is refused instead.
  EXPECT_EQ(read(header + kVertices + "*edges,3,1,400\n2,3\n"), 0);
  EXPECT_TRUE(said(" reading continuation line...\n"));
  EXPECT_EQ(CurrentZoneGeometry.vertex_list(1, 2), 2);
  EXPECT_EQ(CurrentZoneGeometry.vertex_list(1, 3), 3);
}

TEST_F(GeometryReader, EdgesWithoutSurfaceLines) {
  // A leftover volume that must not survive, because a zone without surface lines is not measured.
  ZoneVolumes.volume[1] = 5.0f;
  EXPECT_EQ(read(std::string(kHeader) + kVertices + kEdges), 0);
  // The two counts differ here: edge lines alone raise the per-zone count to 6, while the current
  // zone's count stays 0 without surface lines.
  EXPECT_EQ(CurrentZoneGeometry.surface_count, 0);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 6);
  EXPECT_EQ(SurfaceAttributes.name(1, 1), "");
  EXPECT_EQ(ZoneVolumes.volume[1], 0.0f);
  EXPECT_EQ(ZoneVolumes.total_area[1], 0.0f);

  // Without vertex and edge lines the zone's counts keep what they held.
  ZoneGeometryCounts.vertices[1] = 8;
  EXPECT_EQ(read(std::string(kHeader)), 0);
  // The current zone is emptied by a file with only a header, but the per-zone vertex count stays
  // at 8 and the surface count at the 6 from the read above.
  EXPECT_EQ(CurrentZoneGeometry.vertex_count, 0);
  EXPECT_EQ(ZoneGeometryCounts.vertices[1], 8);
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 6);
}

// The zone is measured when its first surface line gives the defaults and
// again at the end of the body: a sliver is warned about each time, and the
// volume and area stored are those of the whole zone.
TEST_F(GeometryReader, ZoneMeasuresAndSliverWarnings) {
  const std::string warning = " Area of zone surf   6 is less than 0.00001m^2!";
  // Counts how often the warning appears in the output. Each search starts one character after the
  // last hit, so the same hit is not found twice.
  const auto count = [&] {
    int n = 0;
    for (std::size_t at = term.output().find(warning); at != std::string::npos;
         at = term.output().find(warning, at + 1)) {
      ++n;
    }
    return n;
  };
  std::string edges = kEdges;
  // Replaces the 16 characters of the roof's list. The new list 5,6,6,5 runs along one edge and
  // back, so the roof has no area and falls under the warning's limit.
  edges.replace(edges.find("*edges,4,5,6,7,8"), 16, "*edges,4,5,6,6,5");
  ASSERT_EQ(read(std::string(kHeader) + kVertices + edges + surf_lines()), 0) << term.output();
  EXPECT_EQ(count(), 2) << term.output();
  // The five remaining faces of area 1 add up to 5; the collapsed roof adds nothing.
  EXPECT_NEAR(ZoneVolumes.total_area[1], 5.0f, 0.0001f);

  term.clear_output();
  // Cleared so that the values checked below must come from the next read.
  ZoneVolumes.volume[1] = 0.0f;
  ZoneVolumes.total_area[1] = 0.0f;
  // The extra vertex comes after the surface lines and belongs to no surface. It must change
  // neither the volume of 1 nor the area of 6.
  ASSERT_EQ(read(box("*vertex,2.00000,2.00000,2.00000  #   9\n")), 0) << term.output();
  EXPECT_EQ(count(), 0);
  EXPECT_NEAR(ZoneVolumes.volume[1], 1.0f, 0.0001f);
  EXPECT_NEAR(ZoneVolumes.total_area[1], 6.0f, 0.0001f);
}

TEST_F(GeometryReader, SurfaceLines) {
  const std::string header(kHeader);
  const std::string text =
      header + kVertices + kEdges +
      // A line written without use tags: 9 items, the construction in the
      // place of the first use tag.
      "*surf,w1,VERT,-,ext_wall_construction,OPAQUE,EXTERIOR,000,000\n"
      "*surface,w2 with blanks,SLOP,w1,door,frame,ext_wall,CFC ,SIMILAR,2.5,10\n"
      "*surf,w3,XXXX,-,-,-,c,CFC2,CONSTANT,20,0\n"
      "*surf,w4,CEIL,-,-,-,c,CFCX,ADJACENT,2,5\n";
  EXPECT_EQ(read(text), 0);
  // Wrapped at 120 columns.
  EXPECT_TRUE(
      said("Insufficient tokens in line for zone  1 surf   1 tokens  9 in\n"
           "*surf,w1,VERT,-,ext_wall_construction,OPAQUE,EXTERIOR,000,000\n"))
      << term.output();
  EXPECT_EQ(SurfaceAttributes.use_1(1, 1), "-");
  EXPECT_EQ(SurfaceAttributes.use_2(1, 1), "-");
  // The construction name is kept at its full 21 characters, while surface names are cut to 12, as
  // the next surface shows.
  EXPECT_EQ(SurfaceAttributes.construction(1, 1), "ext_wall_construction");
  EXPECT_EQ(SurfaceAttributes.optical(1, 1), "OPAQUE");
  EXPECT_EQ(SurfaceAttributes.boundary(1, 1), "EXTERIOR");

  // The first 12 characters, blanks included.
  EXPECT_EQ(SurfaceAttributes.name(1, 2), "w2 with blan");
  EXPECT_EQ(SurfaceAttributes.position(1, 2), "SLOP");
  EXPECT_EQ(SurfaceAttributes.parent(1, 2), "w1");
  EXPECT_EQ(SurfaceAttributes.use_1(1, 2), "door");
  EXPECT_EQ(SurfaceAttributes.use_2(1, 2), "frame");
  // The file has "CFC " with a trailing blank, which is dropped.
  EXPECT_EQ(SurfaceAttributes.optical(1, 2), "CFC");
  EXPECT_EQ(SurfaceAttributes.boundary(1, 2), "SIMILAR");
  EXPECT_EQ(SurfaceAttributes.boundary_data_1(1, 2), "2.5");
  EXPECT_EQ(SurfaceAttributes.boundary_data_2(1, 2), "10");

  // An unknown position keeps the one from the surface's orientation; an
  // unknown CFC kind keeps the default optics; an unknown boundary tag is
  // another zone.
  EXPECT_EQ(SurfaceAttributes.position(1, 3), "VERT");
  EXPECT_EQ(SurfaceAttributes.optical(1, 3), "CFC2");
  EXPECT_EQ(SurfaceAttributes.boundary(1, 3), "CONSTANT");
  EXPECT_EQ(SurfaceAttributes.optical(1, 4), "OPAQUE");
  EXPECT_EQ(SurfaceAttributes.boundary(1, 4), "ANOTHER");
  EXPECT_EQ(SurfaceAttributes.boundary_data_1(1, 4), "2");
  EXPECT_EQ(SurfaceAttributes.boundary_data_2(1, 4), "5");

  // Surfaces without a line keep the defaults.
  EXPECT_EQ(SurfaceAttributes.name(1, 5), "Base-5");
  EXPECT_EQ(SurfaceAttributes.position(1, 5), "FLOR");
  EXPECT_EQ(SurfaceAttributes.name(1, 6), "Top-6");
  EXPECT_EQ(SurfaceAttributes.construction(1, 6), "UNKNOWN");
}

// The file names optics for each surface, but the construction database decides when it has
// entries.
TEST_F(GeometryReader, TransparentOpticsFollowTheConstructionDatabase) {
  const std::string text = std::string(kHeader) + kVertices + kEdges +
                           "*surf,w1,VERT,-,-,-,dbl_glz,glaze_x,EXTERIOR,000,000\n"
                           "*surf,w2,VERT,-,-,-,dbl_glz,TRAN_x,EXTERIOR,000,000\n"
                           "*surf,w3,VERT,-,-,-,not_in_db,glaze_x,EXTERIOR,000,000\n";
  // Without a database the name is kept as read.
  EXPECT_EQ(read(text), 0);
  // The database has no entries yet, so there is nothing to compare with and no message.
  EXPECT_EQ(SurfaceAttributes.optical(1, 1), "glaze_x");
  EXPECT_EQ(term.output(), "");

  // Two entries share one name and differ in optics, which shows which of them the reader uses:
  // the expected glaze_y belongs to the second.
  MlcDbData.count = 2;
  MlcDbTexts.name[1] = "dbl_glz";
  MlcDbTexts.optics[1] = "glaze_old";
  MlcDbTexts.name[2] = "dbl_glz";
  MlcDbTexts.optics[2] = "glaze_y";
  EXPECT_EQ(read(text), 0);
  EXPECT_EQ(SurfaceAttributes.optical(1, 1), "glaze_y");
  // TRAN_x is replaced without a message; the exact output below reports only the mismatch of the
  // first surface.
  EXPECT_EQ(SurfaceAttributes.optical(1, 2), "glaze_y");
  // A construction missing from the database makes the surface opaque, also without a message.
  EXPECT_EQ(SurfaceAttributes.optical(1, 3), "OPAQUE");
  EXPECT_EQ(term.output(),
            " Optics glaze_x in geo file does not match optics of the MLC dbl_glz glaze_y\n"
            " Optic mismatch corrected in memory. Save geometry to record.\n");
}

TEST_F(GeometryReader, TagsAndDirectives) {
  // Mixes blank, known, ignored and unknown lines. Reading must go on past each of them, since the
  // lists and the base area that follow are checked too.
  const std::string tail =
      "\n"
      "*rotate,15.0\n"
      "*previous_rotate,anything\n"
      "*unknown_tag,1\n"
      "*insol,2,1,7,-1\n"
      "*shad_calc,list 3\n"
      "1 2\n"
      "5\n"
      "*insol_calc,all_applicable  2\n"
      "3 4\n"
      "*base_list,0,25.00,1\n"
      "*zone_viewfactor_start,x\n";
  // The *rotate line gives only an angle, so this old x value must be reset to 0 and not kept
  // beside the new angle.
  ZoneRotations.x[1] = 3.0f;
  EXPECT_EQ(read(box(tail)), 0);
  EXPECT_TRUE(said(" Unknown tag in geometry file\n"));
  EXPECT_TRUE(said(" Unknown tag in geometry file *unknown_tag\n"));
  EXPECT_TRUE(said(" Warning:  Nonexistent insolation plane!\n*insol,2,1,7,-1\n")) << term.output();
  EXPECT_EQ(ZoneRotations.angle[1], 15.0f);
  EXPECT_EQ(ZoneRotations.x[1], 0.0f);
  EXPECT_EQ(ZoneInsolationDefaults.default_index[1], 2);
  // The value 7 is stored although the zone has six surfaces; the warning quotes the line but does
  // not change it.
  EXPECT_EQ(ZoneInsolationDefaults.items(1, 2), 7);
  // The word "list" gives mode 0 and "all_applicable" gives mode 1. In both cases the number after
  // it says how many indices follow, over as many lines as needed.
  EXPECT_EQ(ShadingDirectives.shading_mode[1], 0);
  EXPECT_EQ(ShadingDirectives.shading_count[1], 3);
  EXPECT_EQ(ShadingDirectives.shading_list(1, 1), 1);
  EXPECT_EQ(ShadingDirectives.shading_list(1, 2), 2);
  EXPECT_EQ(ShadingDirectives.shading_list(1, 3), 5);
  EXPECT_EQ(ShadingDirectives.insolation_mode[1], 1);
  EXPECT_EQ(ShadingDirectives.insolation_count[1], 2);
  EXPECT_EQ(ShadingDirectives.insolation_list(1, 2), 4);
  // No surfaces are listed, so the area of 25 and the source of 1 come straight from the line.
  EXPECT_EQ(ZoneBaseAreas.listed[1], 0);
  EXPECT_EQ(ZoneBaseAreas.area[1], 25.0f);
  EXPECT_EQ(ZoneBaseAreas.source[1], 1);

  // A second file without those lines leaves them as the first read set them.
  EXPECT_EQ(read(box()), 0);
  EXPECT_EQ(ZoneRotations.angle[1], 15.0f);
  EXPECT_EQ(ShadingDirectives.shading_count[1], 3);
  EXPECT_EQ(ZoneBaseAreas.area[1], 25.0f);
}

// A surface index out of range in a shading or insolation list is reported
// and left out of the list; the lines after the list are read as usual.
TEST_F(GeometryReader, ListEntryOutOfRangeIsReportedAndLeftOut) {
  // A refused entry still counts towards the number announced: -1 and 4 complete the list of 2.
  // Otherwise the reader would go on into the *base_list line looking for another index.
  const std::string tail =
      "*shad_calc,list 3\n"
      "1 999 5\n"
      "*insol_calc,list 2\n"
      "-1\n"
      "4\n"
      "*base_list,0,25.00,1\n";
  EXPECT_EQ(read(box(tail), 1, "lists.geo"), 0);
  EXPECT_TRUE(
      said("FAILURE: in lists.geo: 1 999 5\n"
           " the lstsfcalc value (999) > allowable maximum 120!\n"))
      << term.output();
  EXPECT_TRUE(said(" the isurfinso value (-1) < allowable minimum 0!\n")) << term.output();
  // Of 1, 999 and 5 two remain, and they close up, so 5 moves to the second place.
  EXPECT_EQ(ShadingDirectives.shading_count[1], 2);
  EXPECT_EQ(ShadingDirectives.shading_list(1, 1), 1);
  EXPECT_EQ(ShadingDirectives.shading_list(1, 2), 5);
  EXPECT_EQ(ShadingDirectives.insolation_count[1], 1);
  EXPECT_EQ(ShadingDirectives.insolation_list(1, 1), 4);
  EXPECT_EQ(ZoneBaseAreas.area[1], 25.0f);
}

TEST_F(GeometryReader, ThermalBridges) {
  const std::string tail =
      "*bridge_start,0.500,1.000,2.000,3.000  # user fraction\n"
      "*ukt_bridge,roof-wall-mc,  5.000,  0.1200\n"
      "*ukt_bridge,roof-wall,  1.000,  0.5\n"
      "*ukt_bridge,wall-wall (convex corner) east,2,0.2\n"
      "*ukt_bridge,wall wall,3,0.3\n"
      "*end_bridge\n";
  // Leftover count, to show that the section starts counting afresh instead of adding its four
  // bridges to nine.
  ThermalBridges.count[1] = 9;
  EXPECT_EQ(read(box(tail)), 0);
  EXPECT_EQ(ThermalBridges.count[1], 4);
  // The user fraction has no zone index, so it is one value shared by all zones, unlike the three
  // that follow it.
  EXPECT_EQ(ThermalBridges.user_fraction, 0.5f);
  EXPECT_EQ(ThermalBridges.loss_percentage[1], 1.0f);
  EXPECT_EQ(ThermalBridges.total_heat_loss[1], 2.0f);
  EXPECT_EQ(ThermalBridges.total_ua[1], 3.0f);
  // The type is found from the name. "roof-wall-mc" must give 9 and not the 1 of "roof-wall",
  // which it begins with. Words after a full name are allowed, as in the third line, but "wall
  // wall" without its hyphen gives 16.
  EXPECT_EQ(ThermalBridges.type(1, 1), 9);
  EXPECT_EQ(ThermalBridges.type(1, 2), 1);
  EXPECT_EQ(ThermalBridges.type(1, 3), 3);
  EXPECT_EQ(ThermalBridges.type(1, 4), 16);
  EXPECT_EQ(ThermalBridges.length(1, 1), 5.0f);
  EXPECT_FLOAT_EQ(ThermalBridges.psi(1, 1), 0.12f);
}

TEST_F(GeometryReader, BlockSection) {
  const std::string tail =
      "*block_start\n"
      "*obs3,1.0000,2.0000,0.0000,3.0000,1.0000,2.0000,0.00,0.00,0.00,tree leaves  # block   1\n"
      "*obs3,1,2,0,3,1,2,10,20,30,0.5,hedge green\n"
      "*obs,1,2,0,-3,1,2,45,wall brick\n"
      "*obsp,8,6,0.8,body concrete\n"
      "0,0,0,1,0,0,1,1,0,0,1,0  # 1-4\n"
      "0,0,1,1,0,1,1,1,1,0,1,1  # 5-8\n"
      "*photo,ignored\n"
      "*mrt,1,1,1,0.5,0.5,0.5,0,sensor7\n"
      "*end_block\n";
  EXPECT_EQ(read(box(tail)), 0);
  // The *block_start line gives no grid values here, so both divisions take 20.
  EXPECT_EQ(ShadingGrid.x_divisions[1], 20);
  EXPECT_EQ(ShadingGrid.z_divisions[1], 20);
  // The value 2 is set by blocks read from the geometry file itself; the next test uses 1 for a
  // zone with its own obstruction file.
  EXPECT_EQ(ZoneFileFlags.flags(1, 6), 2);
  EXPECT_EQ(ObstructionBlocks.count[1], 4);
  // The first *obs3 line has nine numbers and no opacity, so it gets 1.0. A tenth number, as in
  // the second line, is the opacity.
  EXPECT_EQ(ObstructionBlocks.opacity(1, 1), 1.0f);
  EXPECT_EQ(ObstructionNames.name(1, 1), "tree");
  EXPECT_EQ(ObstructionNames.material(1, 1), "leaves");
  EXPECT_EQ(ObstructionNameLengths.material_length(1, 1), 6);
  EXPECT_EQ(ObstructionNames.kind(1, 1), "obs3");
  EXPECT_EQ(ObstructionBlocks.opacity(1, 2), 0.5f);
  EXPECT_EQ(ObstructionBlocks.rotation_c(1, 2), 30.0f);
  EXPECT_EQ(ObstructionNames.kind(1, 3), "obs");
  // A negative size is stored as given and not made positive.
  EXPECT_EQ(ObstructionBlocks.size_x(1, 3), -3.0f);
  EXPECT_EQ(ObstructionBlocks.rotation_a(1, 3), 45.0f);
  EXPECT_EQ(ObstructionBlocks.rotation_b(1, 3), 0.0f);
  EXPECT_EQ(ObstructionNames.kind(1, 4), "obsp");
  EXPECT_EQ(ObstructionBlocks.opacity(1, 4), 0.8f);
  // Corners are stored in reading order, three values each: corner 2 is (1, 0, 0) from the first
  // line, while 7 is (1, 1, 1) and 8 is (0, 1, 1) from the second.
  EXPECT_EQ(ObstructionPolygons.x(1, 4, 2), 1.0f);
  EXPECT_EQ(ObstructionPolygons.z(1, 4, 8), 1.0f);
  EXPECT_EQ(ObstructionPolygons.y(1, 4, 7), 1.0f);
  EXPECT_EQ(MrtSensors.count[1], 1);
  // Sensor names are cut to 6 characters, so the digit of "sensor7" is lost.
  EXPECT_EQ(MrtSensors.name[1], "sensor");
  EXPECT_EQ(MrtSensors.size_x[1], 0.5f);

  // Grid values on the section's line.
  EXPECT_EQ(read(box("*block_start, 10 30 # geometric blocks\n*end_block\n")), 0);
  EXPECT_EQ(ShadingGrid.x_divisions[1], 10);
  EXPECT_EQ(ShadingGrid.z_divisions[1], 30);
  // An empty section replaces the four blocks of the read before it.
  EXPECT_EQ(ObstructionBlocks.count[1], 0);
}

TEST_F(GeometryReader, BlocksOfAnObstructionFileStay) {
  // Marks the zone as having a separate obstruction file, whose two blocks are already in the
  // store.
  ZoneFileFlags.flags(1, 6) = 1;
  ObstructionBlocks.count[1] = 2;
  ZoneNames.name[1] = "box";
  const std::string tail =
      "*block_start\n"
      "*obs,1,2,0,3,1,2,45,wall brick\n"
      "*obsp,8,6,body concrete\n"
      "0,0,0,1,0,0,1,1,0,0,1,0\n"
      "0,0,1,1,0,1,1,1,1,0,1,1\n"
      "*end_block\n"
      "*visual_start\n"
      "*vis,0,0,0,1,1,1,0,desk wood\n"
      "*end_visual\n";
  EXPECT_EQ(read(box(tail)), 0);
  EXPECT_EQ(term.output(),
            " Warning: In zone box          there is a zone obstructions file as well as block\n"
            "definitions in this geometry file. Skipping data.\n");
  EXPECT_EQ(ObstructionBlocks.count[1], 2);
  EXPECT_EQ(ZoneFileFlags.flags(1, 6), 1);
  // The skipped body's corner lines do not end the file's reading.
  EXPECT_EQ(VisualEntities.count[1], 1);
}

TEST_F(GeometryReader, VisualSection) {
  const std::string tail =
      "*visual_start\n"
      "*vis3,1,2,0,3,1,2,0,0,0,desk wood\n"
      "*vis,1,2,0,3,1,2,0,0.3,legs metal\n"
      "*visp,8,6,lamp glass\n"
      "0,0,0,1,0,0,1,1,0,0,1,0\n"
      "0,0,1,1,0,1,1,1,1,0,1,1\n"
      "*vobject,desk,office desk, 2,desk,legs\n"
      "*end_visual\n"
      "*rotate,5\n";
  EXPECT_EQ(read(box(tail)), 0);
  EXPECT_EQ(term.output(), "");
  EXPECT_EQ(VisualEntities.count[1], 3);
  EXPECT_EQ(VisualEntityNames.kind(1, 1), "vis3");
  EXPECT_EQ(VisualEntityNames.kind(1, 2), "vis");
  // For *vis the eighth number is the opacity, after position, size and one rotation.
  EXPECT_EQ(VisualEntities.opacity(1, 2), 0.3f);
  EXPECT_EQ(VisualEntityNames.kind(1, 3), "visp");
  EXPECT_EQ(VisualEntityNames.material(1, 3), "glass");
  // Corner 5 is (0, 0, 1), the first on the second corner line, so both lines must have been read.
  EXPECT_EQ(VisualPolygons.z(1, 3, 5), 1.0f);
  EXPECT_EQ(VisualObjects.count[1], 1);
  EXPECT_EQ(VisualObjectNames.name(1, 1), "desk");
  EXPECT_EQ(VisualObjectNames.description(1, 1), "office desk");
  EXPECT_EQ(VisualObjects.description_length(1, 1), 11);
  EXPECT_EQ(VisualObjects.member_count(1, 1), 2);
  // Members keep the order of the line, and each has its own stored length.
  EXPECT_EQ(VisualObjectNames.member(1, 1, 2), "legs");
  EXPECT_EQ(VisualObjects.member_name_length(1, 1, 2), 4);
  // The body goes on after the section.
  EXPECT_EQ(ZoneRotations.angle[1], 5.0f);

  // A file without a visual section leaves no visual entities or objects.
  EXPECT_EQ(read(box()), 0);
  EXPECT_EQ(VisualEntities.count[1], 0);
  EXPECT_EQ(VisualObjects.count[1], 0);
}

// A first line without the *Geometry tag selects the older form. Its items are taken before the
// older reader runs, so they are in the stores although the read then fails.
TEST_F(GeometryReader, OlderFormGoesToTheOlderReader) {
  // The first line names the zone; the older reader then reads the file
  // itself and reports that its second line is missing.
  GeometryFileVersions.version[1] = 1.1f;
  EXPECT_EQ(read("GEN office test zone\n", 1, "old.geo"), 1);
  EXPECT_TRUE(said("EGOMIN: ")) << term.output();
  EXPECT_FALSE(said("GEOREAD"));
  EXPECT_EQ(ZoneShapeTypes.shape[1], "GEN");
  EXPECT_EQ(ZoneNames.name[1], "office");
  // Everything after the shape and the zone name is the description, blanks included.
  EXPECT_EQ(ZoneNames.description[1], "test zone");
  // Replaces the 1.1 set above, so a version from an earlier tagged file does not stay with a zone
  // in the older form.
  EXPECT_FLOAT_EQ(GeometryFileVersions.version[1], 1.0f);
}

}  // namespace
}  // namespace halv
