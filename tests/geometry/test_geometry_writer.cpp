// The tagged zone geometry writer: its sections, defaults and layouts, and
// files that read back to what was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/store_reset.h"
#include "geometry/geometry_reader.h"
#include "geometry/geometry_writer.h"
#include "geometry/legacy_geometry_reader.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "zone_number_fields.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::read_file;

// The same unit number serves the writer and both readers, while 6 is passed to them as the place
// for messages. The tests read those messages back from the captured terminal text.
constexpr int kUnit = 22;
constexpr int kFeedback = 6;

// The line ends are dropped, and a newline at the very end of the text adds no empty last line, so
// the tests can count lines directly and use back() for the last written one.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines from the first one equal to `first` up to (not including) the
// first one that begins with `stop`.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& first,
                                 const std::string& stop) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : lines) {
    if (!in && l == first) in = true;
    // The prefix test is skipped until something has been collected, so the first line is kept
    // even if it begins with the stop text itself. When the stop text never comes the rest of the
    // file is returned, and when the first line is missing the result is empty.
    if (in && !out.empty() && l.rfind(stop, 0) == 0) break;
    if (in) out.push_back(l);
  }
  return out;
}

// A zone with one of each numbered record: a thermal bridge, a block of each
// kind, a sensor and a visual entity of each kind.
void every_record() {
  ThermalBridges.count[1] = 1;
  ThermalBridges.type(1, 1) = 1;
  // The value 2 makes the writer put the blocks into the zone file; with 1 they belong to a
  // separate obstruction file and are left out. The view-factor flag below is what lets the sensor
  // be written.
  ZoneFileFlags.flags(1, kZoneFlagObstructions) = 2;
  ZoneFileFlags.flags(1, kZoneFlagViewFactors) = 1;
  ObstructionBlocks.count[1] = 3;
  VisualEntities.count[1] = 2;
  // The order matters to the number tests below: block 1 has three rotations, block 2 has one and
  // block 3 is a polygon. Their setters use these indices, so moving a kind here would make them
  // set numbers that its line does not hold.
  const char* kinds[] = {"obs3", "obs", "obsp"};
  for (int b = 1; b <= 3; ++b) {
    ObstructionNames.kind(1, b) = kinds[b - 1];
    ObstructionNames.name(1, b) = "b" + std::to_string(b);
    ObstructionNames.material(1, b) = "brick";
    ObstructionBlocks.opacity(1, b) = 1.0f;
  }
  for (int e = 1; e <= 2; ++e) {
    // Entity 2 is the polygon, which is why the test of visual corners sets its value at index 2
    // and the test of visual origins at index 1.
    VisualEntityNames.kind(1, e) = e == 1 ? "vis" : "visp";
    VisualEntityNames.name(1, e) = "v" + std::to_string(e);
    VisualEntityNames.material(1, e) = "steel";
    VisualEntities.opacity(1, e) = 1.0f;
  }
  MrtSensors.count[1] = 1;
  MrtSensors.name[1] = "chair";
}

// The setup for the writer tests is zone 1 named "office" in otherwise default stores. Its helpers
// add geometry, write the zone, and return the file's lines or read the file back into the same
// stores.
class GeometryWriterTest : public test::HalvTest {
 protected:
  GeometryWriterTest() {
    ModelSize.zones = 1;
    ZoneNames.name[1] = "office";
    ZoneNames.name_length[1] = 6;
  }

  // Gives zone 1 a triangle of surfaces 1..n, each with an external
  // connection unless `connected` is false.
  void triangles(int n, bool connected = true) {
    // The counts are held twice, once per zone and once in the current geometry, and both are set
    // so that they agree.
    ZoneGeometryCounts.vertices[1] = 3;
    ZoneGeometryCounts.surfaces[1] = n;
    CurrentZoneGeometry.vertex_count = 3;
    CurrentZoneGeometry.surface_count = n;
    // The points are (0,0,0), (1,0,0) and (0,0,1). Just the two coordinates that are not zero are
    // set; the others rely on the stores starting at zero.
    CurrentZoneGeometry.x[2] = 1.0f;
    CurrentZoneGeometry.z[3] = 1.0f;
    for (int s = 1; s <= n; ++s) {
      CurrentZoneGeometry.vertices_per_surface[s] = 3;
      for (int j = 1; j <= 3; ++j) CurrentZoneGeometry.vertex_list(s, j) = j;
      SurfaceAttributes.name(1, s) = "w" + std::to_string(s);
      SurfaceAttributes.position(1, s) = "VERT";
      SurfaceAttributes.boundary(1, s) = "EXTERIOR";
      // Without a connection the surface keeps whatever index it had, so the helper does not
      // remove connections made by an earlier call.
      if (!connected) continue;
      // The index leads from the surface to its connection, and the connection names the same zone
      // and surface in return. Both directions are filled with the same number s.
      SurfaceConnectionIndex.index(1, s) = s;
      SurfaceConnections.zone[s] = 1;
      SurfaceConnections.surface[s] = s;
      SurfaceConnections.boundary_type[s] = kBoundaryExternal;
    }
  }

  // Zone 1 with one of each numbered record (every_record), changed by
  // `set`, written and read back; gives the read's status.
  int written_and_read(const std::function<void()>& set) {
    // The stores are cleared for each value, so one extreme number cannot carry over into the next
    // case. That also clears what the constructor set, which is why the zone count and name are
    // given again. The caller's change comes last, on top of the standard records.
    reset_all_stores();
    ModelSize.zones = 1;
    ZoneNames.name[1] = "office";
    ZoneNames.name_length[1] = 6;
    triangles(1);
    every_record();
    set();
    // Starting from -1 makes a call that never sets the status fail the check for 0.
    int status = -1;
    write(status);
    EXPECT_EQ(status, 0) << term.output();
    // The file is read into the same stores it was written from, so a caller that needs the
    // earlier values has to keep them before this point.
    GEOREAD(kUnit, tmp.file("zone.geo"), 1, 1, kFeedback, status);
    EXPECT_EQ(status, 0) << term.output();
    return status;
  }

  std::vector<std::string> write(int& status, const std::string& name = "zone.geo") {
    // The writer gets the bare name, which is also how its messages show it, while the file is
    // read back through the temporary folder. The two have to lead to the same file.
    std::string file = name;
    GEOWRITE(kUnit, file, 1, kFeedback, 3, status);
    return lines_of(read_file(tmp.file(name)));
  }
  // For tests that expect success: a status other than 0 is recorded as a failure, but the lines
  // are still returned.
  std::vector<std::string> write() {
    int status = -1;
    std::vector<std::string> lines = write(status);
    EXPECT_EQ(status, 0);
    return lines;
  }
};

TEST_F(GeometryWriterTest, EmptyZoneGetsTheFixedLines) {
  const std::vector<std::string> lines = write();
  // This check has to stop the test when it fails, as the lines below index into the vector. The
  // 21 lines are the heading, the date and the 19 listed here.
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "*Geometry 1.1,GEN,office # tag version, format, zone name");
  EXPECT_EQ(lines[1].substr(0, 6), "*date ");
  // The date changes with each run, so the 24 characters from position 6 to 29 are not compared,
  // only the text on either side of them.
  EXPECT_EQ(lines[1].substr(30), "  # latest file modification ");
  const std::vector<std::string> rest(lines.begin() + 2, lines.end());
  const std::vector<std::string> expected = {
      "",
      "# tag, X co-ord, Y co-ord, Z co-ord",
      "# ",
      "# tag, number of vertices followed by list of associated vert",
      "# ",
      "# surf attributes:",
      "#  surf name, surf position VERT/CEIL/FLOR/SLOP/UNKN",
      "#  child of (surface name), useage (pair of tags) ",
      "#  construction name, optical name",
      "#  boundary condition tag followed by two data items",
      "# ",
      "*insol,3,0,0,0  # default insolation distribution",
      "# ",
      "# shading directives",
      "*shad_calc,none  # no temporal shading requested",
      "# ",
      "*insol_calc,none  # no insolation requested",
      "# ",
      "*base_list,0,0.00,0  # zone base",
  };
  EXPECT_EQ(rest, expected);
}

// Blank attributes are written with their defaults, which stay in the store;
// a surface without a connection is written with its own attributes.
TEST_F(GeometryWriterTest, SurfaceLinesFillDefaultsAndKeepUnconnectedSurfaces) {
  triangles(2);
  // An index of 0 means no connection. The line then ends in "izstocn index unknown" instead of a
  // description of the other side, while all ten fields still come from the surface's own
  // attributes.
  SurfaceConnectionIndex.index(1, 1) = 0;
  SurfaceAttributes.parent(1, 1) = "wall";
  SurfaceAttributes.use_1(1, 1) = "DOOR";
  SurfaceAttributes.use_2(1, 1) = "CLOSED";
  SurfaceAttributes.construction(1, 1) = "oak door";
  SurfaceAttributes.optical(1, 1) = "OPAQUE";
  SurfaceAttributes.boundary(1, 1) = "ANOTHER";
  SurfaceAttributes.boundary_data_1(1, 1) = "02";
  SurfaceAttributes.boundary_data_2(1, 1) = "05";
  const std::vector<std::string> lines = write();
  const std::vector<std::string> expected = {
      "*vertex,0.00000,0.00000,0.00000  #   1",
      "*vertex,1.00000,0.00000,0.00000  #   2",
      "*vertex,0.00000,0.00000,1.00000  #   3",
      "# ",
      "# tag, number of vertices followed by list of associated vert",
      "*edges,3,1,2,3  #   1",
      "*edges,3,1,2,3  #   2",
      "# ",
  };
  EXPECT_EQ(section(lines, expected[0], "# surf attributes:"), expected);
  // Stopping at the next "# " line leaves exactly the surface lines. The second one shows each
  // default in place: "-" for parent and uses, UNKNOWN for the construction, UNKN for the optical
  // name and 000 for both data items.
  EXPECT_EQ(section(lines,
                    "*surf,w1,VERT,wall,DOOR,CLOSED,oak door,OPAQUE,ANOTHER,02,05  #   1 "
                    "|| izstocn index unknown",
                    "# "),
            (std::vector<std::string>{
                "*surf,w1,VERT,wall,DOOR,CLOSED,oak door,OPAQUE,ANOTHER,02,05  #   1 "
                "|| izstocn index unknown",
                "*surf,w2,VERT,-,-,-,UNKNOWN,UNKN,EXTERIOR,000,000  #   2 ||< external"}));
  // The store is read after the write to show that the defaults were put there too, not just into
  // the file.
  EXPECT_EQ(SurfaceAttributes.optical(1, 2), "UNKN");
  EXPECT_EQ(SurfaceAttributes.construction(1, 2), "UNKNOWN");
  EXPECT_EQ(SurfaceAttributes.parent(1, 2), "-");
  EXPECT_EQ(SurfaceAttributes.use_1(1, 2), "-");
  EXPECT_EQ(SurfaceAttributes.boundary_data_1(1, 2), "000");
  EXPECT_EQ(SurfaceAttributes.boundary_data_2(1, 2), "000");
}

// A co-ordinate or vertex number that fills its whole field, or overflows
// it, still stands as a field of its own between commas, written whole.
TEST_F(GeometryWriterTest, FullWidthFieldsOfVertexAndEdgeLines) {
  triangles(1);
  // With five decimals -10000 takes 12 characters and 1.0e9 takes 16. A float holds 1.0e9 exactly,
  // so the expected digits carry no rounding.
  CurrentZoneGeometry.x[1] = -10000.0f;
  CurrentZoneGeometry.y[1] = 1.0e9f;
  // The zone has just three vertices. The writer puts the numbers out as they stand without
  // looking the vertices up, which lets this test use 1000 and 12345 merely for their widths.
  CurrentZoneGeometry.vertex_list(1, 2) = 1000;
  CurrentZoneGeometry.vertex_list(1, 3) = 12345;
  const std::vector<std::string> lines = write();
  const std::vector<std::string> expected = {
      "*vertex,-10000.00000,1000000000.00000,0.00000  #   1",
      "*vertex,1.00000,0.00000,0.00000  #   2",
      "*vertex,0.00000,0.00000,1.00000  #   3",
      "# ",
      "# tag, number of vertices followed by list of associated vert",
      "*edges,3,1,1000,12345  #   1",
      "# ",
  };
  EXPECT_EQ(section(lines, expected[0], "# surf attributes:"), expected);
}

// A blank name, use tag or boundary tag would drop a field from the line:
// each gets the default a newly read surface has, so the line reads back.
TEST_F(GeometryWriterTest, BlankNameUseAndBoundaryKeepTheirFields) {
  triangles(2);
  SurfaceAttributes.name(1, 2) = "";
  // A single blank counts as empty just as "" does, and is written as "-".
  SurfaceAttributes.use_1(1, 2) = " ";
  SurfaceAttributes.boundary(1, 2) = "";
  const std::vector<std::string> lines = write();
  // The name is made from the surface number, giving Surf-2. The remark at the end still says
  // external, because it comes from the connection and not from the boundary tag that was blank.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "*surf,Surf-2,VERT,-,-,-,UNKNOWN,UNKN,UNKNOWN,000,000  #   2 ||< external"),
            lines.end());
  EXPECT_EQ(SurfaceAttributes.name(1, 2), "Surf-2");
  EXPECT_EQ(SurfaceAttributes.boundary(1, 2), "UNKNOWN");
}

TEST_F(GeometryWriterTest, DirectivesFollowTheirListCounts) {
  // A negative count leaves out the shading heading and its directive and keeps only the "# "
  // separator. A count of 0 writes the directive with "none", as the insolation line beside it
  // shows.
  ShadingDirectives.shading_count[1] = -1;
  ShadingDirectives.insolation_count[1] = 0;
  EXPECT_EQ(section(write(), "*insol,3,0,0,0  # default insolation distribution", "*base_list"),
            (std::vector<std::string>{"*insol,3,0,0,0  # default insolation distribution", "# ",
                                      "# ", "*insol_calc,none  # no insolation requested", "# "}));

  // Mode 0 is written as "list" and mode 1 as "all_applicable", so the two directives cover both
  // words.
  ShadingDirectives.shading_mode[1] = 0;
  // A line holds 48 entries, so 50 entries need a second line with 49 and 50.
  ShadingDirectives.shading_count[1] = 50;
  std::string first_48;
  for (int i = 1; i <= 50; ++i) {
    ShadingDirectives.shading_list(1, i) = i;
    // Each entry takes three columns, as in "  9" and " 10", so a full line is 48 x 3 = 144
    // characters long.
    if (i <= 48) first_48 += (i < 10 ? "  " : " ") + std::to_string(i);
  }
  ShadingDirectives.insolation_mode[1] = 1;
  ShadingDirectives.insolation_count[1] = 2;
  ShadingDirectives.insolation_list(1, 1) = 3;
  ShadingDirectives.insolation_list(1, 2) = 4;
  EXPECT_EQ(section(write(), "# shading directives", "*base_list"),
            (std::vector<std::string>{
                "# shading directives", "*shad_calc,list 50 # list of surfs", first_48, " 49 50",
                "# ", "*insol_calc,all_applicable   2 # insolation sources", "  3  4", "# "}));
}

TEST_F(GeometryWriterTest, BaseListAndBridges) {
  // The listed surfaces follow their count, then come the area and its source. For surfaces 3 and
  // 4 this gives "2,3,4," with 25.00 and 1 behind it. The zone with no list above has the shorter
  // form "0,0.00,0".
  ZoneBaseAreas.listed[1] = 2;
  ZoneBaseAreas.surfaces(1, 1) = 3;
  ZoneBaseAreas.surfaces(1, 2) = 4;
  ZoneBaseAreas.area[1] = 25.0f;
  ZoneBaseAreas.source[1] = 1;
  std::vector<std::string> lines = write();
  // The base list is the last line as long as the zone has neither bridges nor a loss percentage.
  EXPECT_EQ(lines.back(), "*base_list,2,3,4,    25.00 1  # zone base list");

  // A loss percentage alone is enough to open the bridge section, even with a bridge count of 0.
  // It is the second of the four numbers on the start line, and the section then closes without
  // any bridge between.
  ThermalBridges.loss_percentage[1] = 0.5f;
  lines = write();
  EXPECT_EQ(section(lines, "*base_list,2,3,4,    25.00 1  # zone base list", "*end_bridge"),
            (std::vector<std::string>{
                "*base_list,2,3,4,    25.00 1  # zone base list", "# ",
                "*bridge_start,0.000,0.500,0.000,0.000  # user fraction,losspercent W/K, total "
                "heat loss W/K and total UA W/K"}));
  EXPECT_EQ(lines.back(), "*end_bridge");

  // Types are stored as numbers and written as words: 1 becomes roof-wall and 16 becomes
  // user-defined.
  ThermalBridges.count[1] = 2;
  ThermalBridges.type(1, 1) = 1;
  ThermalBridges.length(1, 1) = 5.0f;
  ThermalBridges.psi(1, 1) = 0.12f;
  ThermalBridges.type(1, 2) = 16;
  ThermalBridges.length(1, 2) = 1.5f;
  ThermalBridges.psi(1, 2) = -0.05f;
  lines = write();
  // The closing "*end_bridge" is the last line, so the two bridges stand third and second from the
  // end.
  EXPECT_EQ(lines[lines.size() - 3],
            "*ukt_bridge,roof-wall,  5.000,  0.1200  # type length psi value");
  EXPECT_EQ(lines[lines.size() - 2],
            "*ukt_bridge,user-defined,  1.500, -0.0500  # type length psi value");
}

// A block with a coordinate of -100 m or less keeps it as a number of its own.
TEST_F(GeometryWriterTest, BlockSectionWithSensors) {
  // Both flags are needed here: the view-factor flag for the sensor and the value 2 for writing
  // the blocks into this file.
  ZoneFileFlags.flags(1, kZoneFlagViewFactors) = 1;
  ZoneFileFlags.flags(1, kZoneFlagObstructions) = 2;
  MrtSensors.count[1] = 1;
  MrtSensors.origin_x[1] = 1.5f;
  MrtSensors.origin_y[1] = -250.0f;
  MrtSensors.size_x[1] = 0.25f;
  MrtSensors.rotation[1] = 45.0f;
  MrtSensors.name[1] = "chair";
  ObstructionBlocks.count[1] = 2;
  const float tree[] = {1, 2, 0, 3, 1, 2};
  const float wall[] = {1, -120.5f, -100, 3, 1, 2};
  // Position k picks the field and the number together, in the order the line writes them: origin
  // x, y, z, then size x, y, z. The tree therefore has its origin at (1, 2, 0) and the size 3 by 1
  // by 2.
  for (int k = 0; k < 6; ++k) {
    Array2<float, kMaxZones, kMaxObstructionBlocks>* fields[] = {
        &ObstructionBlocks.origin_x, &ObstructionBlocks.origin_y, &ObstructionBlocks.origin_z,
        &ObstructionBlocks.size_x,   &ObstructionBlocks.size_y,   &ObstructionBlocks.size_z};
    (*fields[k])(1, 1) = tree[k];
    (*fields[k])(1, 2) = wall[k];
  }
  ObstructionBlocks.opacity(1, 1) = 1.0f;
  ObstructionBlocks.opacity(1, 2) = 1.0f;
  // An "obs" block is written with this one rotation before its opacity, while the "obs3" block
  // has three. That is why the two expected lines differ in length.
  ObstructionBlocks.rotation_a(1, 2) = -180.0f;
  ObstructionNames.name(1, 1) = "tree";
  ObstructionNames.material(1, 1) = "leaves";
  ObstructionNames.kind(1, 1) = "obs3";
  ObstructionNames.name(1, 2) = "wall";
  ObstructionNames.material(1, 2) = "old brick";
  ObstructionNames.kind(1, 2) = "obs";
  EXPECT_EQ(
      section(write(), "# block entities:", "# visual"),
      (std::vector<std::string>{
          "# block entities:", "#  *obs = obstructions", "*block_start, 20 20 # geometric blocks",
          "*obs3,1.0000,2.0000,0.0000,3.0000,1.0000,2.0000,0.00,0.00,0.00,1.00,tree leaves  "
          "# block   1",
          "*obs,1.0000,-120.5000,-100.0000,3.0000,1.0000,2.0000,-180.00,1.00,wall old brick  "
          "# block   2",
          "*mrt,1.5000,-250.0000,0.0000,0.2500,0.0000,0.0000,45.00,chair  # mrt   1",
          "*end_block"}));

  // Blocks held in an obstruction file are not written; the sensors are.
  ZoneFileFlags.flags(1, kZoneFlagObstructions) = 1;
  // The sensor still needs the surrounding block_start and end_block lines. Under them comes the
  // heading "# mrt blocks:" in place of the two headings for obstructions.
  const std::vector<std::string> lines = write();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 6, lines.end()),
            (std::vector<std::string>{
                "*base_list,0,0.00,0  # zone base", "# ",
                "*block_start, 20  20  # geometric blocks", "# mrt blocks:",
                "*mrt,1.5000,-250.0000,0.0000,0.2500,0.0000,0.0000,45.00,chair  # mrt   1",
                "*end_block"}));
}

// Every member of a visual object is written, however long the list.
TEST_F(GeometryWriterTest, VisualObjectKeepsAllItsMembers) {
  VisualEntities.count[1] = 1;
  VisualEntityNames.kind(1, 1) = "vis";
  VisualEntityNames.name(1, 1) = "leg";
  VisualEntityNames.material(1, 1) = "steel";
  VisualEntities.size_z(1, 1) = 0.7f;
  VisualObjects.count[1] = 1;
  VisualObjectNames.name(1, 1) = "desk";
  // The lengths of names and descriptions are kept beside the texts and set by hand to match: 4
  // for "desk" and 11 for "office desk".
  VisualObjects.name_length(1, 1) = 4;
  VisualObjectNames.description(1, 1) = "office desk";
  VisualObjects.description_length(1, 1) = 11;
  // The object is filled to the limit of the store, the longest member list that can occur.
  VisualObjects.member_count(1, 1) = kMaxObjectMembers;
  std::string members;
  for (int i = 1; i <= kMaxObjectMembers; ++i) {
    // The zeros keep each name at 12 characters, as in member_00001 and member_00010, so the fixed
    // length set below fits them all. This padding holds for numbers up to 99.
    const std::string name = "member_" + std::string(i < 10 ? "0000" : "000") + std::to_string(i);
    VisualObjectNames.member(1, 1, i) = name;
    VisualObjects.member_name_length(1, 1, i) = 12;
    members += (i > 1 ? "," : "") + name;
  }
  const std::vector<std::string> lines = write();
  // The last nine lines run from the separator before the visual section to its closing tag, so
  // the long object line has to come out as one line.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 9, lines.end()),
            (std::vector<std::string>{
                "# ", "# visual entities:", "#  *vis = visual blocks", "#  *vis3 = visual 3 axis",
                "#  *visp = visual polys", "*visual_start",
                "*vis,0.0000,0.0000,0.0000,0.0000,0.0000,0.7000,0.00,0.00,leg steel  # visual   1",
                "*vobject,desk,office desk,14," + members, "*end_visual"}));
}

// Every number of the file, at and past the edges of its field, reads back
// as a number of its own to the field's decimals: a value too wide is
// written whole, one that fills its field stays apart from the one before.
TEST_F(GeometryWriterTest, NumbersAtAndPastTheirFieldsReadBack) {
  // These values serve the fields written with four decimals. Both -100.0000 and 1000.0000 take 9
  // characters, -1000.0000 takes 10, and -123456.0000 takes 12, so the width grows step by step.
  const std::vector<float> block{-100.0f, 1000.0f, -1000.0f, 12345.0f, 123456.0f, -123456.0f};
  // The shared list comes first, and the fields below are added to it. Each entry has a name, a
  // setter, a getter, the decimals in the file, and the values to try. The indices used in the
  // setters match the records made by every_record.
  std::vector<test::RealField> fields = test::zone_real_fields();
  const std::vector<test::RealField> more{
      {"bridge length",
       [](float v) { ThermalBridges.length(1, 1) = v; },
       [] { return ThermalBridges.length(1, 1); },
       3,
       {99.999f, 999.5f, 1000.0f, -99.5f, -1000.0f, 123456.0f}},
      {"bridge psi",
       [](float v) { ThermalBridges.psi(1, 1) = v; },
       [] { return ThermalBridges.psi(1, 1); },
       4,
       {99.5f, 999.5f, 1000.0f, -99.5f, -100.0f}},
      {"user fraction",
       [](float v) { ThermalBridges.user_fraction = v; },
       [] { return ThermalBridges.user_fraction; },
       3,
       {9.5f, 10.5f, 100.5f, -9.5f, -10.5f}},
      {"loss percentage",
       [](float v) { ThermalBridges.loss_percentage[1] = v; },
       [] { return ThermalBridges.loss_percentage[1]; },
       3,
       {12345.5f, 123456.5f, -12345.5f}},
      {"total UA",
       [](float v) { ThermalBridges.total_ua[1] = v; },
       [] { return ThermalBridges.total_ua[1]; },
       3,
       {12345.5f, 123456.5f, -1234.5f, -12345.5f}},
      {"listed base area",
       [](float v) {
         // The area is set together with a list of one surface, so that the line for a listed base
         // is written, the one this entry is meant to test.
         ZoneBaseAreas.area[1] = v;
         ZoneBaseAreas.listed[1] = 1;
         ZoneBaseAreas.surfaces(1, 1) = 1;
       },
       [] { return ZoneBaseAreas.area[1]; },
       2,
       {123456.5f, 1234567.0f}},
      {"block origin X", [](float v) { ObstructionBlocks.origin_x(1, 1) = v; },
       [] { return ObstructionBlocks.origin_x(1, 1); }, 4, block},
      {"block size Y", [](float v) { ObstructionBlocks.size_y(1, 2) = v; },
       [] { return ObstructionBlocks.size_y(1, 2); }, 4, block},
      {"block rotation c",
       [](float v) { ObstructionBlocks.rotation_c(1, 1) = v; },
       [] { return ObstructionBlocks.rotation_c(1, 1); },
       2,
       {-180.0f, 99999.5f, -9999.5f, -99999.5f}},
      {"block opacity",
       [](float v) { ObstructionBlocks.opacity(1, 2) = v; },
       [] { return ObstructionBlocks.opacity(1, 2); },
       2,
       {100.5f, 1000.5f, -10.5f}},
      {"polygon opacity",
       [](float v) { ObstructionBlocks.opacity(1, 3) = v; },
       [] { return ObstructionBlocks.opacity(1, 3); },
       2,
       {1000.5f, 10000.5f, -1000.5f}},
      {"polygon corner", [](float v) { ObstructionPolygons.y(1, 3, 5) = v; },
       [] { return ObstructionPolygons.y(1, 3, 5); }, 4, block},
      {"sensor origin", [](float v) { MrtSensors.origin_z[1] = v; },
       [] { return MrtSensors.origin_z[1]; }, 4, block},
      {"sensor rotation",
       [](float v) { MrtSensors.rotation[1] = v; },
       [] { return MrtSensors.rotation[1]; },
       2,
       {99999.5f, -99999.5f}},
      {"visual origin",
       [](float v) { VisualEntities.origin_x(1, 1) = v; },
       [] { return VisualEntities.origin_x(1, 1); },
       4,
       {12345.5f, 123456.5f, -12345.5f}},
      {"visual corner", [](float v) { VisualPolygons.x(1, 2, 8) = v; },
       [] { return VisualPolygons.x(1, 2, 8); }, 4, block},
  };
  fields.insert(fields.end(), more.begin(), more.end());
  for (const test::RealField& f : fields) {
    // Each value gets its own write and read on cleared stores, so a failure points to one field
    // and one number, which the trace names.
    for (const float value : f.values) {
      SCOPED_TRACE(f.what + " " + std::to_string(value));
      // A failed write or read has already been recorded by the helper. Comparing what is left in
      // the stores would only add a misleading second failure.
      if (written_and_read([&] { f.set(value); }) != 0) continue;
      // The expected value is the number as the file's decimals leave it, not the number that was
      // set, because digits beyond them are lost in writing.
      EXPECT_FLOAT_EQ(f.get(), test::as_written(value, f.decimals));
    }
  }
}

// The same for the integer fields: list entries and counts of 100 to 120
// fill their three columns, which ran them into the word before.
TEST_F(GeometryWriterTest, IntegersThatFillTheirFieldsReadBack) {
  // Fills the list with 1 to n and sets the count to n, so entry i holds the value i and a shifted
  // or merged entry shows up as a wrong number.
  const auto list_of = [](Array2<int, kMaxZones, kMaxShadingList>& list,
                          Array1<int, kMaxZones>& count, int n) {
    count[1] = n;
    for (int i = 1; i <= n; ++i) list(1, i) = i;
  };
  // Each getter packs two numbers into one int, so a single comparison covers both of them.
  const std::vector<test::IntField> fields{
      {"shading list",
       [&](int n) { list_of(ShadingDirectives.shading_list, ShadingDirectives.shading_count, n); },
       [] {
         // For 120 entries this gives 120 x 1000 + 99 = 120099. Entry 99 exists even in the
         // shortest case and is the last one with two digits.
         return ShadingDirectives.shading_count[1] * 1000 + ShadingDirectives.shading_list(1, 99);
       },
       {99, 100, 120}},
      {"insolation list",
       [&](int n) {
         ShadingDirectives.insolation_mode[1] = 1;
         list_of(ShadingDirectives.insolation_list, ShadingDirectives.insolation_count, n);
       },
       [] {
         // Entry 100 is the first with three digits and so the first to fill its columns. Both
         // cases have at least 100 entries, so it is always present.
         return ShadingDirectives.insolation_count[1] * 1000 +
                ShadingDirectives.insolation_list(1, 100);
       },
       {100, 120}},
      {"block grid",
       [](int n) {
         // Both divisions get the same value, so 120 is compared as 120120, and a number that ran
         // into its neighbour would change the sum.
         ShadingGrid.x_divisions[1] = n;
         ShadingGrid.z_divisions[1] = n;
       },
       [] { return ShadingGrid.x_divisions[1] * 1000 + ShadingGrid.z_divisions[1]; },
       {99, 100, 120}},
      test::insolation_items_field(),
      {"base surfaces",
       [](int n) {
         // The second entry is negative, which adds a sign to its width: -999 already takes four
         // characters.
         ZoneBaseAreas.listed[1] = 2;
         ZoneBaseAreas.surfaces(1, 1) = n;
         ZoneBaseAreas.surfaces(1, 2) = -n;
       },
       [] { return ZoneBaseAreas.surfaces(1, 1) * 100000 - ZoneBaseAreas.surfaces(1, 2); },
       {999, 1000, 12345}},
  };
  for (const test::IntField& f : fields) {
    for (const int value : f.values) {
      SCOPED_TRACE(f.what + " " + std::to_string(value));
      // The expected value has to be taken inside the setter, after the stores were cleared and
      // the field was set but before the file is read back. Later the same getter returns what was
      // read.
      int expected = 0;
      if (written_and_read([&] {
            f.set(value);
            expected = f.get();
          }) != 0) {
        continue;
      }
      EXPECT_EQ(f.get(), expected);
    }
  }
}

// The version in the store changes only with a write that succeeds, so it keeps describing the
// file that is really there.
TEST_F(GeometryWriterTest, CompleteWriteRecordsTheTaggedVersion) {
  int status = -1;
  // The folder does not exist, so the file cannot be created. The writer reports status 1 and
  // names the path as it was given.
  std::string missing_folder = "nofolder/zone.geo";
  GEOWRITE(kUnit, missing_folder, 1, kFeedback, 3, status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(term.output().find("Geometry file nofolder/zone.geo could not be written."),
            std::string::npos);
  // No line here sets the version, so 1.0 is what the stores start with. The failed write has to
  // leave it alone, and the good one below raises it to 1.1.
  EXPECT_FLOAT_EQ(GeometryFileVersions.version[1], 1.0f);
  write(status);
  EXPECT_EQ(status, 0);
  EXPECT_FLOAT_EQ(GeometryFileVersions.version[1], 1.1f);
}

// The surroundings a configuration gives the fixture zone: a view-factor
// file (so its sensor is written) and a connection for every surface.
void connect_fixture_zone() {
  ModelSize.zones = 1;
  ZoneFileFlags.flags(1, kZoneFlagViewFactors) = 1;
  for (int s = 1; s <= 7; ++s) {
    SurfaceConnectionIndex.index(1, s) = s;
    SurfaceConnections.zone[s] = 1;
    SurfaceConnections.surface[s] = s;
    SurfaceConnections.boundary_type[s] = kBoundaryExternal;
  }
  // This has to follow the loop, which makes every surface external. Surface 5 becomes a ground
  // connection, with 1 as its data item.
  SurfaceConnections.boundary_type[5] = kBoundaryGround;
  SurfaceConnections.data_1[5] = 1;
}

// A zone file that cannot be written whole (the file size limit) leaves the
// earlier file byte for byte and keeps the zone's version.
TEST_F(GeometryWriterTest, FileThatCannotBeWrittenWholeLeavesTheEarlierOne) {
  // Each surface line has more than 49 characters, so 40 of them alone need over 1960 bytes, well
  // past the limit of 1024 set below.
  triangles(40);
  GeometryFileVersions.version[1] = 1.0f;
  // The earlier file is itself larger than the limit, so it has to be written before the limit
  // applies. Its length also makes a shortened or partly replaced file easy to tell.
  const std::string earlier(3000, '#');
  test::write_file(tmp.file("zone.geo"), earlier);
  EXPECT_EQ(test::with_file_size_limit(1024,
                                       [this] {
                                         int status = 0;
                                         write(status);
                                         // One number has to carry two results: the writer's
                                         // status if the version is still 1.0, and 9 if it
                                         // changed. The expected 1 therefore means that the write
                                         // failed and the version was kept.
                                         return GeometryFileVersions.version[1] == 1.0f ? status
                                                                                        : 9;
                                       }),
            1);
  EXPECT_EQ(read_file(tmp.file("zone.geo")), earlier);
  // The earlier file has to be the only entry, so a failed write may not leave a partly written
  // helper file in the folder.
  EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"zone.geo"});
}

TEST_F(GeometryWriterTest, ReadAndWrittenAgainDiffersOnlyInTheDate) {
  // The connections come from the configuration and not from the zone file, yet the remarks at the
  // ends of the surface lines depend on them. Without this call those lines and the sensor would
  // differ from the fixture.
  connect_fixture_zone();
  int status = -1;
  GEOREAD(kUnit, fixture("geometry/writer_office.geo"), 1, 1, kFeedback, status);
  ASSERT_EQ(status, 0) << term.output();
  std::vector<std::string> written = write();
  std::vector<std::string> original = lines_of(read_file(fixture("geometry/writer_office.geo")));
  // Equal sizes are required first, so that removing the second line from both leaves lists that
  // can be matched line by line.
  ASSERT_EQ(written.size(), original.size());
  // The date line has to differ, which shows that the writer puts in a new date and does not carry
  // the old one over. It is then taken out of both lists.
  EXPECT_NE(written[1], original[1]);
  written.erase(written.begin() + 1);
  original.erase(original.begin() + 1);
  EXPECT_EQ(written, original);
}

// A zone in the older form, written in the tagged form, reads back to the
// same stores. The tagged form gives an exterior surface the data items "00"
// and "000"; the older form's reader gives "000" and "000".
TEST_F(GeometryWriterTest, LegacyZoneWrittenTaggedReadsBackTheSame) {
  int status = -1;
  EGOMIN(kUnit, fixture("geometry/writer_legacy_office.geo"), 1, 1, 0, kFeedback, status);
  ASSERT_EQ(status, 0) << term.output();
  // These are full copies and not references. The write fills defaults into the stores and the
  // read overwrites them, so only copies taken now still show what the older form gave.
  const CurrentZoneGeometryType geometry = CurrentZoneGeometry;
  const SurfaceAttributesType attributes = SurfaceAttributes;
  const ZoneNamesType names = ZoneNames;
  const ZoneBaseAreasType base = ZoneBaseAreas;
  const ZoneInsolationDefaultsType insolation = ZoneInsolationDefaults;
  const int surfaces = ZoneGeometryCounts.surfaces[1];
  const int vertices = ZoneGeometryCounts.vertices[1];
  // Stops the test if the older file did not give its seven surfaces, since with none the loop
  // below would compare nothing.
  ASSERT_EQ(surfaces, 7);

  write();
  GEOREAD(kUnit, tmp.file("zone.geo"), 1, 1, kFeedback, status);
  ASSERT_EQ(status, 0) << term.output();
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], surfaces);
  EXPECT_EQ(ZoneGeometryCounts.vertices[1], vertices);
  // The coordinate arrays are compared whole, so entries beyond the zone's vertices have to agree
  // as well.
  EXPECT_EQ(CurrentZoneGeometry.x, geometry.x);
  EXPECT_EQ(CurrentZoneGeometry.y, geometry.y);
  EXPECT_EQ(CurrentZoneGeometry.z, geometry.z);
  EXPECT_EQ(CurrentZoneGeometry.vertices_per_surface, geometry.vertices_per_surface);
  EXPECT_EQ(CurrentZoneGeometry.vertex_list, geometry.vertex_list);
  EXPECT_EQ(ZoneNames.name, names.name);
  EXPECT_EQ(ZoneNames.description, names.description);
  EXPECT_EQ(ZoneNames.description_length, names.description_length);
  for (int s = 1; s <= surfaces; ++s) {
    const SurfaceAttributesType& a = SurfaceAttributes;
    EXPECT_EQ(a.name(1, s), attributes.name(1, s));
    EXPECT_EQ(a.optical(1, s), attributes.optical(1, s));
    EXPECT_EQ(a.construction(1, s), attributes.construction(1, s));
    EXPECT_EQ(a.position(1, s), attributes.position(1, s));
    EXPECT_EQ(a.boundary(1, s), attributes.boundary(1, s));
    // The saved boundary decides the case, not the one just read, so a tag that was lost on the
    // way cannot also change what is expected. Only the first data item differs for exterior
    // surfaces.
    const bool exterior = attributes.boundary(1, s) == "EXTERIOR";
    EXPECT_EQ(a.boundary_data_1(1, s), exterior ? "00" : attributes.boundary_data_1(1, s));
    EXPECT_EQ(a.boundary_data_2(1, s), attributes.boundary_data_2(1, s));
    EXPECT_EQ(a.use_1(1, s), attributes.use_1(1, s));
    EXPECT_EQ(a.use_2(1, s), attributes.use_2(1, s));
    EXPECT_EQ(a.parent(1, s), attributes.parent(1, s));
  }
  // Area, list and source are all compared, because the base line carries all three.
  EXPECT_EQ(ZoneBaseAreas.area, base.area);
  EXPECT_EQ(ZoneBaseAreas.listed, base.listed);
  EXPECT_EQ(ZoneBaseAreas.surfaces, base.surfaces);
  EXPECT_EQ(ZoneBaseAreas.source, base.source);
  EXPECT_EQ(ZoneInsolationDefaults.default_index, insolation.default_index);
  EXPECT_EQ(ZoneInsolationDefaults.items, insolation.items);
}

// A field of a surface line that would read back as other fields
// ("*surf,south,wall,..." a surface "south" beside another zone) is refused
// before the file is touched: a name read by columns from the older form,
// and fields holding a comma, a tab, a "#", a blank where the writer makes
// it a comma, or a "|" where the reader takes a word. A construction keeps
// its blanks: it is written as it is, and read as a phrase.
TEST_F(GeometryWriterTest, SurfaceFieldsThatWouldNotReadBackAreRefused) {
  std::string legacy = read_file(fixture("geometry/writer_legacy_office.geo"));
  const std::string line = "  1, south_wall    OPAQ";
  // The search has to succeed before the replacement: with a position of npos, replace would
  // throw.
  ASSERT_NE(legacy.find(line), std::string::npos);
  // The new text has the same length as the old, with a blank in place of the underscore. The
  // older form is read by columns, so a change in length would shift every field behind it.
  legacy.replace(legacy.find(line), line.size(), "  1, south wall    OPAQ");
  test::write_file(tmp.file("legacy.geo"), legacy);
  int status = -1;
  EGOMIN(kUnit, tmp.file("legacy.geo"), 1, 1, 0, kFeedback, status);
  ASSERT_EQ(status, 0) << term.output();
  // Confirms that the older reader kept the blank inside the name; otherwise the refusal below
  // would be tested on a name that is fine.
  ASSERT_EQ(SurfaceAttributes.name(1, 1), "south wall");
  // Drops any text from reading, as the message is compared with the whole output.
  term.clear_output();
  write(status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(term.output(),
            "zone.geo is not written: the surface name \"south wall\" of surface "
            "1 of zone office would not read back whole.\n");
  // The legacy file is still the only entry, so the refusal came before a zone file or any helper
  // file was created.
  EXPECT_EQ(test::folder_entries(tmp.path()), (std::set<std::string>{"legacy.geo"}));

  using Field = std::string& (*)();
  // Each entry holds a function that returns a reference into the store, so the loop can read,
  // change and restore the field through the same call. The last text is the field's name as the
  // message gives it.
  const struct {
    Field field;
    const char* value;
    const char* what;
  } cases[] = {
      {[]() -> std::string& { return SurfaceAttributes.name(1, 2); }, "w,2", "surface name"},
      {[]() -> std::string& { return SurfaceAttributes.construction(1, 2); }, "ext#wall",
       "construction"},
      {[]() -> std::string& { return SurfaceAttributes.boundary(1, 2); }, "EXTERIOR\tX",
       "boundary tag"},
      {[]() -> std::string& { return SurfaceAttributes.use_2(1, 2); }, "a|b", "second use tag"},
      {[]() -> std::string& { return SurfaceAttributes.optical(1, 2); }, "dbl glz", "optical name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Gives surfaces 1 and 2 their plain names and tags again on each pass. On the first pass this
    // also removes "south wall" from surface 1, which would otherwise be refused before surface 2
    // is reached.
    triangles(2);
    const std::string earlier = "earlier\n";
    test::write_file(tmp.file("zone.geo"), earlier);
    // A copy is needed, since the getter returns a reference that the next line writes through.
    const std::string kept = c.field();
    c.field() = c.value;
    term.clear_output();
    write(status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(term.output(), std::string("zone.geo is not written: the ") + c.what + " \"" +
                                 c.value +
                                 "\" of surface 2 of zone office would not read back whole.\n");
    // The file made before the call has to be unchanged, which shows that the fields are checked
    // before it is opened for writing.
    EXPECT_EQ(read_file(tmp.file("zone.geo")), earlier);
    // The triangle helper does not set the construction, the second use tag or the optical name.
    // Without this step a bad value would stay and the next pass would be refused for the wrong
    // field.
    c.field() = kept;
  }
}

}  // namespace
}  // namespace halv
