// Reading zone geometry files in the older GEN, REC and REG forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/format.h"
#include "common/program_stop.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "convert/version.h"
#include "geometry/geometry_reader.h"
#include "geometry/legacy_geometry_reader.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::HalvTest;
using test::write_file;

// Drives EGOMIN with small zone files and checks three things after a read: the returned status,
// the text sent to the terminal and the contents of the global stores. Most inputs start from
// GenBox, a valid box whose parts a test changes before text() joins them and read_text() writes
// and reads the file. Where two reads are compared, snapshot() copies the stores into plain
// values, so that reset_all_stores() can clear them before the second read. The stores outlive a
// read, so cases that depend on defaults, or on a table being empty, have to reset before they
// read.
constexpr int kUnit = 21;
constexpr int kOut = 6;

// Everything the geometry readers fill for a zone, taken right after a read.
struct ZoneSnapshot {
  // Outer and inner lists count from 0 while the stores count from 1: vertices[1][0] is the X of
  // vertex 2.
  std::vector<std::vector<float>> vertices;
  std::vector<std::vector<int>> lists;
  // Taken from ZoneGeometryStore, whereas the lengths of lists come from CurrentZoneGeometry. The
  // two are kept apart because they can differ: after a REC or REG read the stored counts are 0
  // although the lists are filled.
  std::vector<int> stored_list_counts;
  int surfaces = 0, vertex_count = 0, walls = 0;
  std::vector<float> shape_values;  // origin x, y, z, sizes 1, 2, 3
  std::string shape, name, description;
  int name_length = 0, description_length = 0;
  float version = 0.0f;
  std::vector<float> rotation;
  std::vector<int> insolation;
  std::vector<int> shading;
  float base_area = 0.0f;
  int base_source = 0;
  std::vector<int> base_surfaces;
  // The order inside a row matters, because tests pick items by position: 4 is the boundary, 5 and
  // 6 are its two data items.
  std::vector<std::vector<std::string>> attributes;
  std::vector<std::vector<float>> derived;  // area, azimuth, elevation
  float volume = 0.0f, total_area = 0.0f;
};

// CurrentZoneGeometry has no zone index, while the other stores are looked up by z. The vertices
// and lists therefore belong to whichever zone was read last, and z must be that zone or the
// snapshot mixes two of them.
ZoneSnapshot snapshot(int z) {
  ZoneSnapshot s;
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  for (int k = 1; k <= g.vertex_count; ++k) s.vertices.push_back({g.x[k], g.y[k], g.z[k]});
  for (int i = 1; i <= g.surface_count; ++i) {
    std::vector<int> list;
    for (int j = 1; j <= g.vertices_per_surface[i]; ++j) list.push_back(g.vertex_list(i, j));
    s.lists.push_back(list);
    s.stored_list_counts.push_back(ZoneGeometryStore.vertices_per_surface(z, i));
    const SurfaceAttributesType& a = SurfaceAttributes;
    s.attributes.push_back({a.name(z, i), a.optical(z, i), a.construction(z, i), a.position(z, i),
                            a.boundary(z, i), a.boundary_data_1(z, i), a.boundary_data_2(z, i),
                            a.use_1(z, i), a.use_2(z, i), a.parent(z, i)});
    const SurfaceDerivedGeometryType& d = SurfaceDerivedGeometry;
    s.derived.push_back({d.SURAREA(z, i), d.SURAZI(z, i), d.SURELV(z, i)});
  }
  const ZoneGeometryCountsType& c = ZoneGeometryCounts;
  s.surfaces = c.surfaces[z];
  s.vertex_count = c.vertices[z];
  s.walls = c.walls[z];
  s.shape_values = {c.origin_x[z], c.origin_y[z], c.origin_z[z],
                    c.size_1[z],   c.size_2[z],   c.size_3[z]};
  s.shape = ZoneShapeTypes.shape[z];
  s.name = ZoneNames.name[z];
  s.description = ZoneNames.description[z];
  s.name_length = ZoneNames.name_length[z];
  s.description_length = ZoneNames.description_length[z];
  s.version = GeometryFileVersions.version[z];
  s.rotation = {ZoneRotations.angle[z], ZoneRotations.x[z], ZoneRotations.y[z]};
  s.insolation = {ZoneInsolationDefaults.default_index[z], ZoneInsolationDefaults.items(z, 1),
                  ZoneInsolationDefaults.items(z, 2), ZoneInsolationDefaults.items(z, 3)};
  s.shading = {ShadingDirectives.shading_mode[z], ShadingDirectives.shading_count[z],
               ShadingDirectives.insolation_mode[z], ShadingDirectives.insolation_count[z]};
  s.base_area = ZoneBaseAreas.area[z];
  s.base_source = ZoneBaseAreas.source[z];
  // Copies as many entries as the store says are listed, zeros among them included, so a gap in a
  // base list stays visible: 5 0 0 0 2 comes back as five entries.
  for (int k = 1; k <= ZoneBaseAreas.listed[z]; ++k) {
    s.base_surfaces.push_back(ZoneBaseAreas.surfaces(z, k));
  }
  s.volume = ZoneVolumes.volume[z];
  s.total_area = ZoneVolumes.total_area[z];
  return s;
}

class LegacyGeometryReader : public HalvTest {
 protected:
  // Reads a file of the older form as zone z; returns the status.
  int read(const std::string& name, int z = 1, int check_mode = 1, int trace = 0) {
    // No test expects -99, so a read that returned without setting its status would show up as a
    // failure.
    int status = -99;
    EGOMIN(kUnit, name, z, check_mode, trace, kOut, status);
    return status;
  }
  int read_text(const std::string& text, int z = 1, int check_mode = 1, int trace = 0) {
    // The bare name zone.geo is also what the reader puts in its messages, and the expected texts
    // such as "in: zone.geo" rely on it.
    write_file(tmp.file("zone.geo"), text);
    return read("zone.geo", z, check_mode, trace);
  }
  std::string output() const { return term.output(); }
};

// A GEN box file (a 1 m cube) put together from its parts, so that each test
// changes only the part it is about.
struct GenBox {
  std::string shape = "GEN  box  a 1 m cube";
  // Number of vertices, number of surfaces, rotation angle. A test that changes the first two must
  // also change the lines that follow, unless the disagreement is what it is about.
  std::string counts = "8 6 0.0";
  // Vertices 1 to 4 go round the bottom and 5 to 8 lie straight above them, so vertex 6 is above
  // vertex 2.
  std::vector<std::string> vertices = {"0 0 0", "1 0 0", "1 1 0", "0 1 0",
                                       "0 0 1", "1 0 1", "1 1 1", "0 1 1"};
  // The first number is the length of the list, the rest are vertex numbers, anticlockwise seen
  // from outside. Surface 1 runs 1, 2, 6, 5: along the bottom edge at Y = 0, up, and back along
  // the top.
  std::vector<std::string> lists = {"4 1 2 6 5", "4 2 3 7 6", "4 3 4 8 7",
                                    "4 4 1 5 8", "4 1 4 3 2", "4 5 6 7 8"};
  // The default index, followed by three items that can name surfaces of the zone.
  std::string insolation = "3 0 0 0";
  std::vector<std::string> attributes = {"  1, south         OPAQ  VERT  ext_wall     EXTERIOR",
                                         "  2, east          OPAQ  VERT  ext_wall     EXTERIOR",
                                         "  3, north         OPAQ  VERT  ext_wall     EXTERIOR",
                                         "  4, west          OPAQ  VERT  ext_wall     EXTERIOR",
                                         "  5, floor         OPAQ  FLOR  grnd_floor   GROUND",
                                         "  6, roof          OPAQ  CEIL  flat_roof    EXTERIOR"};
  // Six places for surface numbers, then the area, then its source: here surface 5 with 1.00 and
  // source 0.
  std::vector<std::string> base = {"  5  0  0  0  0  0     1.00 0"};

  std::string text() const {
    std::string t = "# a test zone\n" + shape + "\n" + counts + "\n";
    for (const auto& v : vertices) t += v + "\n";
    for (const auto& l : lists) t += l + "\n";
    // Both zero lines hold one value per surface, six here. A box with another number of surfaces
    // needs them replaced, as the test with eight floors does. The second line, with the decimal
    // points, holds the indentations.
    t += "0,0,0,0,0,0\n0.0,0.0,0.0,0.0,0.0,0.0\n" + insolation + "\n";
    for (const auto& a : attributes) t += a + "\n";
    for (const auto& b : base) t += b + "\n";
    return t;
  }
};

// The one box zone in the tagged form and in the three older forms: every
// store the readers fill holds the same zone. What the forms hold apart by
// design: the version (1.1 / 1.0), the walls and shape values that only the
// older form has, the vertex counts per surface that a REC or REG zone does
// not list in ZoneGeometryStore, the order of top and base of a generated
// zone (top 5, base 6), the first data item of an exterior surface ("000"
// in the older form, "00" in the tagged one), and the ground surface's data,
// which the older form takes from the surface's connection, not its line.
TEST_F(LegacyGeometryReader, OneBoxInEveryFormFillsTheSameStores) {
  int status = -99;
  GEOREAD(kUnit, fixture("geometry/tagged_box.geo"), 1, 1, kOut, status);
  ASSERT_EQ(status, 0) << output();
  // The tagged read is the reference; it has to be copied out now, since the loop below resets the
  // stores before each older form is read.
  const ZoneSnapshot tagged = snapshot(1);
  EXPECT_EQ(tagged.surfaces, 6);
  EXPECT_NEAR(tagged.volume, 1.0f, 1e-4f);

  struct Form {
    const char* file;
    bool generated;  // REC or REG: top and base swapped, walls 4
    std::vector<float> shape_values;
  };
  const Form forms[] = {
      {"geometry/legacy_box_gen.geo", false, {0, 0, 0, 0, 0, 0}},
      {"geometry/legacy_box_rec.geo", true, {0, 0, 0, 1, 1, 1}},
      {"geometry/legacy_box_reg.geo", true, {0, 1, 0, 0, 0, 0}},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.file);
    // Without the reset, values left by the tagged read or by the previous form could make a store
    // look filled by this one.
    reset_all_stores();
    term.clear_output();
    ASSERT_EQ(read(fixture(f.file)), 0) << output();
    EXPECT_EQ(output(), "");
    const ZoneSnapshot legacy = snapshot(1);

    // Surface i of the older form is surface map[i] of the tagged one.
    const std::vector<int> map =
        f.generated ? std::vector<int>{1, 2, 3, 4, 6, 5} : std::vector<int>{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(legacy.vertices, tagged.vertices);
    EXPECT_EQ(legacy.surfaces, tagged.surfaces);
    EXPECT_EQ(legacy.vertex_count, tagged.vertex_count);
    ASSERT_EQ(legacy.lists.size(), tagged.lists.size());
    for (std::size_t i = 0; i < legacy.lists.size(); ++i) {
      SCOPED_TRACE("surface " + std::to_string(i + 1));
      // The map holds surface numbers from 1, the lists count from 0. For a generated zone i = 4
      // is surface 5, its top; map[4] is 6, so t is 5, the roof of the tagged box.
      const std::size_t t = static_cast<std::size_t>(map[i] - 1);
      EXPECT_EQ(legacy.lists[i], tagged.lists[t]);
      EXPECT_EQ(legacy.stored_list_counts[i], f.generated ? 0 : tagged.stored_list_counts[t]);
      std::vector<std::string> expected = tagged.attributes[t];
      // No connection has been set for the ground surface, so both of its data items come out as
      // "-".
      if (expected[4] == "GROUND") {
        expected[5] = "-";
        expected[6] = "-";
      } else if (expected[4] == "EXTERIOR") {
        expected[5] = "000";  // the tagged form gives "00"
      }
      EXPECT_EQ(legacy.attributes[i], expected);
      EXPECT_EQ(legacy.derived[i], tagged.derived[t]);
    }
    EXPECT_EQ(legacy.shape, tagged.shape);
    EXPECT_EQ(legacy.name, tagged.name);
    EXPECT_EQ(legacy.description, tagged.description);
    EXPECT_EQ(legacy.name_length, tagged.name_length);
    EXPECT_EQ(legacy.description_length, tagged.description_length);
    EXPECT_EQ(legacy.rotation, tagged.rotation);
    EXPECT_EQ(legacy.insolation, tagged.insolation);
    EXPECT_EQ(legacy.shading, tagged.shading);
    EXPECT_EQ(legacy.base_area, tagged.base_area);
    EXPECT_EQ(legacy.base_source, tagged.base_source);
    ASSERT_EQ(legacy.base_surfaces.size(), 1u);
    // The base surface is a number itself, so it goes through the map before it is compared: a
    // generated zone lists 6, and map[5] gives 5, the floor of the tagged box.
    EXPECT_EQ(map[static_cast<std::size_t>(legacy.base_surfaces[0] - 1)], tagged.base_surfaces[0]);
    EXPECT_EQ(legacy.volume, tagged.volume);
    EXPECT_EQ(legacy.total_area, tagged.total_area);

    EXPECT_EQ(tagged.version, 1.1f);
    EXPECT_EQ(legacy.version, 1.0f);
    EXPECT_EQ(legacy.walls, f.generated ? 4 : 6);
    EXPECT_EQ(legacy.shape_values, f.shape_values);
    // The indentations are not part of the snapshot, so they are checked here straight from the
    // store.
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(SurfaceIndentations.depth[s], 0.0f);
  }

  // The tagged reader hands a file of the older form on whole.
  reset_all_stores();
  GEOREAD(kUnit, fixture("geometry/legacy_box_gen.geo"), 1, 1, kOut, status);
  EXPECT_EQ(status, 0);
  const ZoneSnapshot handed_on = snapshot(1);
  reset_all_stores();
  ASSERT_EQ(read(fixture("geometry/legacy_box_gen.geo")), 0);
  const ZoneSnapshot direct = snapshot(1);
  EXPECT_EQ(handed_on.attributes, direct.attributes);
  EXPECT_EQ(handed_on.lists, direct.lists);
  EXPECT_EQ(handed_on.name, direct.name);
  EXPECT_EQ(handed_on.version, 1.0f);
}

// A missing name, or UNKNOWN, becomes "Zone-" and the zone number; a missing description becomes
// the name followed by " describes a". The lengths follow from that: "Zone-7" has 6 characters and
// the added text 12, giving 18, while "Zone-12" gives 19. The slash and the brackets in a/b(c)
// each turn into an underscore.
TEST_F(LegacyGeometryReader, ShapeLineGivesNamesAndDescriptions) {
  struct Case {
    std::string shape_line;
    int zone;
    std::string name;
    std::string description;
    int description_length;
  };
  const Case cases[] = {
      {"GEN", 7, "Zone-7", "Zone-7 describes a", 18},
      {"GEN UNKNOWN", 12, "Zone-12", "Zone-12 describes a", 19},
      {"GEN  office", 1, "office", "office describes a", 18},
      {"GEN a/b(c)", 1, "a_b_c_", "a_b_c_ describes a", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape_line);
    GenBox box;
    box.shape = c.shape_line;
    ASSERT_EQ(read_text(box.text(), c.zone), 0) << output();
    EXPECT_EQ(ZoneNames.name[c.zone], c.name);
    EXPECT_EQ(ZoneNames.name_length[c.zone], static_cast<int>(c.name.size()));
    EXPECT_EQ(ZoneNames.description[c.zone], c.description);
    EXPECT_EQ(ZoneNames.description_length[c.zone], c.description_length);
  }

  // With a description on the shape line, the first word after REC is the name and the remaining
  // words are the description.
  write_file(tmp.file("rec.geo"),
             "REC box1 a small room\n0 0 0 5 4 3 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n3 0 0 0\n");
  ASSERT_EQ(read("rec.geo"), 0) << output();
  EXPECT_EQ(ZoneNames.name[1], "box1");
  EXPECT_EQ(ZoneNames.description[1], "a small room");
}

// Status 2 tells the caller that the file is in the newer form. The name, shape and version on the
// *Geometry line are stored by then, so a caller cannot take status 2 to mean that the stores are
// untouched.
TEST_F(LegacyGeometryReader, TaggedFileIsLeftToTheTaggedReader) {
  write_file(tmp.file("new.geo"), "# a zone\n*Geometry 1.1,GEN,office # tag version\n");
  EXPECT_EQ(read("new.geo"), 2);
  EXPECT_EQ(ZoneNames.name[1], "office");
  EXPECT_EQ(ZoneNames.name_length[1], 6);
  EXPECT_EQ(ZoneShapeTypes.shape[1], "GEN");
  EXPECT_EQ(GeometryFileVersions.version[1], 1.1f);
  EXPECT_EQ(output(), "Geometry file new.geo was newer format than egeomin can read.\n");
}

// An illegal shape and a file that cannot be opened both give 1, a zone index out of range gives
// 3. The name and description are stored before the shape is refused, so they are present even
// though the read failed.
TEST_F(LegacyGeometryReader, IllegalShapeMissingFileAndZoneIndex) {
  write_file(tmp.file("box.geo"), "BOX hall the big hall\n");
  EXPECT_EQ(read("box.geo"), 1);
  EXPECT_EQ(output(), " Geometry shape type illegal in box.geo\n");
  EXPECT_EQ(ZoneNames.name[1], "hall");
  EXPECT_EQ(ZoneNames.description[1], "the big hall");
  EXPECT_EQ(GeometryFileVersions.version[1], 1.0f);

  term.clear_output();
  EXPECT_EQ(read("none.geo"), 1);
  EXPECT_NE(output().find("Geometry file none.geo could not be opened.\n"), std::string::npos);

  term.clear_output();
  GenBox box;
  EXPECT_EQ(read_text(box.text(), 83), 3);
  EXPECT_EQ(output(), "EGOMIN: zone index beyond range...\nin: zone.geo\n");
  EXPECT_FALSE(unit_is_open(kUnit));
}

// The seven numbers are the origin, the three sizes and the angle; if the first line has just the
// origin, the others come from the next one. A turn of 90 about (1, 2) sends vertex 2 from (6, 2)
// to (1, 7) and vertex 3 from (6, 6) to (-3, 7). The stored rotation is 0 because the co-ordinates
// already contain the turn, and the shape is stored as GEN.
TEST_F(LegacyGeometryReader, BoxOnOneOrTwoLinesIsTurnedAsItIsBuilt) {
  const std::string tail = "0 0 0 0 0 0\n0 0 0 0 0 0\n3 0 0 0\n";
  ASSERT_EQ(read_text("REC box\n1 2 0 5 4 3 90\n" + tail), 0) << output();
  const ZoneSnapshot one_line = snapshot(1);
  reset_all_stores();
  ASSERT_EQ(read_text("REC box\n1 2 0\n5 4 3 90\n" + tail), 0) << output();
  const ZoneSnapshot two_lines = snapshot(1);

  EXPECT_EQ(two_lines.vertices, one_line.vertices);
  EXPECT_EQ(two_lines.lists, one_line.lists);
  EXPECT_NEAR(two_lines.vertices[1][0], 1.0f, 1e-5f);  // vertex 2: 5 m along +Y from (1, 2)
  EXPECT_NEAR(two_lines.vertices[1][1], 7.0f, 1e-5f);
  EXPECT_NEAR(two_lines.vertices[2][0], -3.0f, 1e-5f);
  EXPECT_EQ(two_lines.rotation, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(two_lines.walls, 4);
  EXPECT_EQ(two_lines.shape, "GEN");
  EXPECT_EQ(two_lines.surfaces, 6);
  EXPECT_EQ(two_lines.vertex_count, 8);
  EXPECT_EQ(two_lines.shape_values, (std::vector<float>{1, 2, 0, 5, 4, 3}));
  EXPECT_NEAR(two_lines.volume, 60.0f, 1e-2f);
}

// An angle of 0.005 is stored and the vertices stay put; 0.02 is applied to the vertices and the
// stored angle goes back to 0, so the turn is not counted twice. In the REG plan vertex 2 lies 4 m
// from the pivot at (2, 1), so 0.02 degrees lifts its Y from 1 to about 1.0014. While the angle is
// kept, the pivot is kept with it as 2 and 1.
TEST_F(LegacyGeometryReader, SmallAnglesAreKeptLargerOnesApplied) {
  const std::string reg_tail = "0 0 0 0 0\n0 0 0 0 0\n3 0 0 0\n";
  const std::string reg_plan = "2 1\n6 1\n6 5\n";
  struct Case {
    std::string angle;
    bool rotated;
  };
  for (const Case& c : {Case{"0.005", false}, Case{"0.02", true}}) {
    SCOPED_TRACE(c.angle);
    reset_all_stores();
    GenBox box;
    box.counts = "8 6 " + c.angle;
    ASSERT_EQ(read_text(box.text()), 0) << output();
    if (c.rotated) {
      EXPECT_EQ(ZoneRotations.angle[1], 0.0f);
      EXPECT_NE(CurrentZoneGeometry.y[2], 0.0f);
    } else {
      EXPECT_EQ(ZoneRotations.angle[1], 0.005f);
      EXPECT_EQ(CurrentZoneGeometry.y[2], 0.0f);
    }
    EXPECT_EQ(ZoneRotations.x[1], 0.0f);
    EXPECT_EQ(ZoneRotations.y[1], 0.0f);

    reset_all_stores();
    ASSERT_EQ(read_text("REG hall\n3 0 3 " + c.angle + "\n" + reg_plan + reg_tail), 0) << output();
    // Three walls with a top and a base make 5 surfaces, and three corners at two heights make 6
    // vertices. The two heights of the REG line, 0 and 3, are stored as origin_x and origin_y.
    EXPECT_EQ(ZoneGeometryCounts.walls[1], 3);
    EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 5);
    EXPECT_EQ(ZoneGeometryCounts.vertices[1], 6);
    EXPECT_EQ(ZoneGeometryCounts.origin_x[1], 0.0f);
    EXPECT_EQ(ZoneGeometryCounts.origin_y[1], 3.0f);
    EXPECT_EQ(CurrentZoneGeometry.x[1], 2.0f);  // turned about its own first corner
    if (c.rotated) {
      EXPECT_EQ(ZoneRotations.angle[1], 0.0f);
      EXPECT_EQ(ZoneRotations.x[1], 0.0f);
      EXPECT_EQ(ZoneRotations.y[1], 0.0f);
      EXPECT_NE(CurrentZoneGeometry.y[2], 1.0f);
    } else {
      EXPECT_EQ(ZoneRotations.angle[1], 0.005f);
      EXPECT_EQ(ZoneRotations.x[1], 2.0f);
      EXPECT_EQ(ZoneRotations.y[1], 1.0f);
      EXPECT_EQ(CurrentZoneGeometry.y[2], 1.0f);
    }
  }
}

// The first list announces four vertices but its line holds three, so the reader fetches the 5
// from the next line. Checking the second list as well shows that exactly one extra line was taken
// and the lists after it are not shifted.
TEST_F(LegacyGeometryReader, VertexListGoesOnInTheNextLine) {
  GenBox box;
  box.lists[0] = "4, 1, 2, 6";
  box.lists.insert(box.lists.begin() + 1, "5");
  ASSERT_EQ(read_text(box.text()), 0) << output();
  EXPECT_EQ(output(), " reading continuation line...\n");
  EXPECT_EQ(snapshot(1).lists[0], (std::vector<int>{1, 2, 6, 5}));
  EXPECT_EQ(snapshot(1).lists[1], (std::vector<int>{2, 3, 7, 6}));
}

TEST_F(LegacyGeometryReader, AttributeLinesByWordsOrByColumns) {
  GenBox box;
  box.attributes[0] = "1 Wall-1 OPAQ VERT ext_wall EXTERIOR";
  // A construction name with a blank: the line is read by its columns.
  box.attributes[1] = "  2, east wing     OPAQ  SLOP  ext wall     EXTERIOR";
  box.attributes[2] = "  3, north         OPAQ  XXXX  ext_wall     SIMILAR";
  box.attributes[3] = "4 west OPAQUE VERT a_very_long_construction_name office2";
  ASSERT_EQ(read_text(box.text()), 0) << output();
  const SurfaceAttributesType& a = SurfaceAttributes;
  // In the order of a snapshot row, which differs from the order of words on the line: the
  // construction comes before the position. OPAQ is stored as OPAQUE.
  const std::vector<std::string> wall_1 = {"Wall-1", "OPAQUE", "ext_wall", "VERT", "EXTERIOR",
                                           "000",    "000",    "-",        "-",    "-"};
  EXPECT_EQ(snapshot(1).attributes[0], wall_1);
  EXPECT_EQ(a.name(1, 2), "east wing");
  EXPECT_EQ(a.construction(1, 2), "ext wall");
  EXPECT_EQ(a.position(1, 2), "SLOP");
  EXPECT_EQ(a.boundary(1, 2), "EXTERIOR");
  EXPECT_EQ(a.position(1, 3), "VERT");  // an unknown position keeps the default
  EXPECT_EQ(a.boundary(1, 3), "SIMILAR");
  EXPECT_EQ(a.boundary_data_1(1, 3), "-");
  EXPECT_EQ(a.boundary_data_2(1, 3), "-");
  EXPECT_EQ(a.construction(1, 4), "a_very_long_construction_name");
  EXPECT_EQ(a.optical(1, 4), "OPAQUE");
  // office2 is no known boundary word, so it is taken as the name of what lies on the other side:
  // the boundary becomes ANOTHER and the word itself goes into the second data item.
  EXPECT_EQ(a.boundary(1, 4), "ANOTHER");
  EXPECT_EQ(a.boundary_data_1(1, 4), "-");
  EXPECT_EQ(a.boundary_data_2(1, 4), "office2");
}

// The index store leads from zone and surface to a connection, whose two numbers are written three
// wide: 3 and 12 become 003 and 012, and -3 becomes " -3" with a blank in front. All of it must be
// set before the read, which looks it up. Surface 1 points at connection 1 too, yet keeps 000
// because it is EXTERIOR; surface 5 has no connection and gets the default items.
TEST_F(LegacyGeometryReader, OtherSideTakesTheSurfacesConnection) {
  SurfaceConnectionIndex.index(1, 4) = 2;
  SurfaceConnectionIndex.index(1, 3) = 1;
  SurfaceConnectionIndex.index(1, 1) = 1;
  SurfaceConnections.data_1[1] = -3;
  SurfaceConnections.data_2[1] = 0;
  SurfaceConnections.data_1[2] = 3;
  SurfaceConnections.data_2[2] = 12;
  GenBox box;
  box.attributes[2] = "3 north OPAQ VERT ext_wall GROUND";
  box.attributes[3] = "4 west OPAQ VERT ext_wall office2";
  box.attributes[4] = "5 floor OPAQ FLOR grnd_floor IDENT_CEN";
  ASSERT_EQ(read_text(box.text()), 0) << output();
  const SurfaceAttributesType& a = SurfaceAttributes;
  EXPECT_EQ(a.boundary(1, 4), "ANOTHER");
  EXPECT_EQ(a.boundary_data_1(1, 4), "003");
  EXPECT_EQ(a.boundary_data_2(1, 4), "012");
  EXPECT_EQ(a.boundary(1, 3), "GROUND");
  EXPECT_EQ(a.boundary_data_1(1, 3), " -3");
  EXPECT_EQ(a.boundary_data_2(1, 3), "000");
  EXPECT_EQ(a.boundary_data_1(1, 1), "000");  // EXTERIOR keeps its own data
  EXPECT_EQ(a.boundary_data_2(1, 1), "000");
  EXPECT_EQ(a.boundary(1, 5), "IDENT_CEN");
  EXPECT_EQ(a.boundary_data_1(1, 5), "00");
  EXPECT_EQ(a.boundary_data_2(1, 5), "000");
}

// OPAQ, CFC and CFC2 decide the optical name by themselves. For GLAZ the construction is looked
// up: dbl_glz gives the optics of its entry, an unknown name gives OPAQUE, and with no database
// loaded the result is TRAN. TRAN with an unknown construction stays TRAN.
TEST_F(LegacyGeometryReader, OpticalNameFromTagAndConstruction) {
  struct Case {
    std::string tag;
    std::string construction;
    bool database;
    std::string optical;
  };
  const Case cases[] = {
      {"OPAQ", "ext_wall", true, "OPAQUE"}, {"CFC", "ext_wall", true, "CFC"},
      {"CFC2", "ext_wall", true, "CFC2"},   {"CFCX", "ext_wall", true, "OPAQUE"},
      {"GLAZ", "nowhere", true, "OPAQUE"},  {"GLAZ", "nowhere", false, "TRAN"},
      {"TRAN", "nowhere", true, "TRAN"},    {"GLAZ", "dbl_glz", true, "DCF7671_06nb"},
      {"TRAN", "dbl_glz", false, "TRAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag + " " + c.construction);
    // The reset comes before the database is filled; cases without one rely on it to empty the
    // table left by the case before.
    reset_all_stores();
    if (c.database) {
      MlcDbData.count = 3;
      MlcDbTexts.name[1] = "dbl_glz";
      MlcDbTexts.optics[1] = "SC_fictit";
      MlcDbTexts.name[2] = "ext_wall";
      MlcDbTexts.optics[2] = "OPAQUE";
      MlcDbTexts.name[3] = "dbl_glz";  // the last of equal names counts
      MlcDbTexts.optics[3] = "DCF7671_06nb";
    }
    GenBox box;
    box.attributes[0] = "1 south " + c.tag + " VERT " + c.construction + " EXTERIOR";
    ASSERT_EQ(read_text(box.text()), 0) << output();
    EXPECT_EQ(SurfaceAttributes.optical(1, 1), c.optical);
  }
}

// The number of items on the line decides which one is the area: the fifth of five, the sixth of
// six, otherwise the seventh, with a source of 0 if there is no eighth. Zeros after the last
// surface are dropped, as in 3 4 0 0 0 0, but zeros before it keep their places, as in 5 0 0 0 2.
TEST_F(LegacyGeometryReader, BaseLineVariants) {
  struct Case {
    std::string line;
    int source;
    float area;
    std::vector<int> surfaces;
  };
  const Case cases[] = {
      {"0 0 0 0 25", 1, 25.0f, {}},
      {"3 4 0 0 0 0 30.5 2", 2, 30.5f, {3, 4}},
      {"0 0 0 0 0", 0, 0.0f, {}},
      {"5 0 0 0 2 12.0", 0, 12.0f, {5, 0, 0, 0, 2}},
      {"1 2 3 4 5 6 8.0", 0, 8.0f, {1, 2, 3, 4, 5, 6}},
      {"1 2 3 4 5 6 9.5 1", 1, 9.5f, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    reset_all_stores();
    term.clear_output();
    GenBox box;
    box.base = {c.line};
    ASSERT_EQ(read_text(box.text()), 0) << output();
    EXPECT_EQ(ZoneBaseAreas.source[1], c.source);
    EXPECT_EQ(ZoneBaseAreas.area[1], c.area);
    EXPECT_EQ(snapshot(1).base_surfaces, c.surfaces);
    EXPECT_EQ(output(), "");
  }

  GenBox box;
  box.base = {"0 0 0 0 0"};
  // The same empty base line passed silently in the loop above; the message needs a trace level of
  // 1.
  ASSERT_EQ(read_text(box.text(), 1, 1, 1), 0);
  EXPECT_EQ(output(), "Zone base area description missing.\n");
}

// With no base line the areas of the FLOR surfaces are added up; here that is surface 5 alone, 1 m
// by 1 m. The estimate is made after complete attribute lines, not when the file stops among them.
TEST_F(LegacyGeometryReader, MissingBaseLineIsEstimatedFromTheFloors) {
  GenBox box;
  box.base.clear();
  ASSERT_EQ(read_text(box.text()), 0) << output();
  EXPECT_EQ(output(),
            "Base area estimated at   1.00m^2 for box          (probably an older file).\n");
  EXPECT_EQ(ZoneBaseAreas.area[1], 1.0f);
  EXPECT_EQ(ZoneBaseAreas.source[1], 0);
  EXPECT_EQ(snapshot(1).base_surfaces, (std::vector<int>{5}));

  // A file that ends inside its attribute lines estimates nothing.
  reset_all_stores();
  term.clear_output();
  // A value no estimate for this box would give, so finding it again shows that the area was left
  // alone.
  ZoneBaseAreas.area[1] = 7.0f;
  box.attributes.resize(3);
  ASSERT_EQ(read_text(box.text()), 0) << output();
  EXPECT_EQ(output(), "");
  EXPECT_EQ(ZoneBaseAreas.area[1], 7.0f);
  EXPECT_EQ(SurfaceAttributes.name(1, 3), "north");
  EXPECT_EQ(SurfaceAttributes.name(1, 4), "Wall-4");
  // Surface 5 has its default name Base-5 although its FLOR line was never read.
  EXPECT_EQ(SurfaceAttributes.name(1, 5), "Base-5");
  EXPECT_EQ(SurfaceAttributes.construction(1, 6), "UNKNOWN");
}

// More floors than a base line can list: the first six are entered and
// counted, the store holds no entry that was not made.
TEST_F(LegacyGeometryReader, BaseEstimateTakesAtMostSixFloors) {
  // All eight surfaces are marked FLOR below, walls and roof included, and each has an area of 1,
  // so the estimate of 6.00 shows that surfaces 7 and 8 were left out of the sum as well as out of
  // the list.
  GenBox box;
  box.counts = "8 8 0.0";
  box.lists.push_back("4 1 4 3 2");
  box.lists.push_back("4 1 4 3 2");
  box.attributes.clear();
  for (int s = 1; s <= 8; ++s) {
    box.attributes.push_back(fmt_I(s, 3) + ", floor" + std::to_string(s) +
                             "        OPAQ  FLOR  grnd_floor   GROUND");
  }
  box.base.clear();
  std::string text = box.text();
  const std::string six = "0,0,0,0,0,0\n0.0,0.0,0.0,0.0,0.0,0.0\n";
  text.replace(text.find(six), six.size(), "0,0,0,0,0,0,0,0\n0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0\n");
  ASSERT_EQ(read_text(text), 0) << output();
  EXPECT_EQ(output(),
            "Base area estimated at   6.00m^2 for box          (probably an older file).\n");
  EXPECT_EQ(ZoneBaseAreas.listed[1], 6);
  EXPECT_EQ(snapshot(1).base_surfaces, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ZoneBaseAreas.surfaces(1, 7), 0);
}

// A number beyond the zone's surfaces gives status 1, one that is not a number gives 2, and both
// end the reading at that line. What was read before stays stored, the volume is still worked out
// and the unit is closed.
TEST_F(LegacyGeometryReader, SurfaceNumberOfAnAttributeLine) {
  struct Case {
    std::string line;
    int status;
  };
  for (const Case& c : {Case{"9 south OPAQ VERT ext_wall EXTERIOR", 1},
                        Case{"x south OPAQ VERT ext_wall EXTERIOR", 2}}) {
    SCOPED_TRACE(c.line);
    reset_all_stores();
    GenBox box;
    box.attributes[1] = c.line;
    EXPECT_EQ(read_text(box.text()), c.status);
    EXPECT_EQ(SurfaceAttributes.name(1, 1), "south");
    EXPECT_EQ(SurfaceAttributes.name(1, 2), "Wall-2");  // the reading ended there
    EXPECT_NEAR(ZoneVolumes.volume[1], 1.0f, 1e-4f);    // the closing steps still ran
    EXPECT_FALSE(unit_is_open(kUnit));
  }

  reset_all_stores();
  term.clear_output();
  GenBox box;
  // The number on the line, not its place in the file, chooses the surface. The second line
  // therefore fills surface 3, and the third line then overwrites it; the disagreement is reported
  // at trace level 1 and the status stays 0.
  box.attributes[1] = "3 east OPAQ VERT ext_wall EXTERIOR";
  ASSERT_EQ(read_text(box.text(), 1, 1, 1), 0);
  EXPECT_EQ(output(), "Disagreement between surface index and position in list.\n");
  EXPECT_EQ(SurfaceAttributes.name(1, 3), "north");  // the later line for surface 3
}

// With the flag set, a name of two words makes seven words and the line is rejected, where the
// ordinary layout would fall back to columns. A rejected line leaves its surface with the default
// name and the reading goes on with status 0, unlike a bad surface number in the ordinary layout,
// which ends it.
TEST_F(LegacyGeometryReader, QuorvLayoutNeedsSixWords) {
  QuorvActiveFlag.flag = 1;
  GenBox box;
  box.attributes[0] = "  1, south wall    OPAQ  VERT  ext_wall     EXTERIOR";
  box.attributes[1] = "y east OPAQ VERT ext_wall EXTERIOR";
  box.attributes[2] = "9 north OPAQ VERT ext_wall EXTERIOR";
  box.attributes[3] = "4 west OPAQUE VERT ext_wall EXTERIOR";
  ASSERT_EQ(read_text(box.text()), 0) << output();
  const std::string out = output();
  EXPECT_NE(out.find("Could not intrepret attributes for surface  1.\n"), std::string::npos);
  EXPECT_NE(out.find("Error converting Surface position in .geo file (y) to integer."),
            std::string::npos);
  EXPECT_EQ(SurfaceAttributes.name(1, 1), "Wall-1");
  EXPECT_EQ(SurfaceAttributes.name(1, 2), "Wall-2");
  EXPECT_EQ(SurfaceAttributes.name(1, 3), "Wall-3");
  EXPECT_EQ(SurfaceAttributes.name(1, 4), "west");
  EXPECT_EQ(SurfaceAttributes.optical(1, 4), "OPAQUE");
}

// Item 9 names no surface of a six-surface box and draws a warning that repeats the line, but the
// read still succeeds. Items of 0 and -1 pass without one. The check depends on check_mode: with 0
// the same line is accepted silently.
TEST_F(LegacyGeometryReader, InsolationItemsCheckedAgainstTheSurfaces) {
  GenBox box;
  box.insolation = "2 5 0 -1";
  ASSERT_EQ(read_text(box.text()), 0);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(snapshot(1).insolation, (std::vector<int>{2, 5, 0, -1}));

  term.clear_output();
  box.insolation = "1 9 0 0";
  ASSERT_EQ(read_text(box.text()), 0);
  const std::string out = output();
  EXPECT_NE(out.find("1st recv surf"), std::string::npos);
  EXPECT_NE(out.find(" Warning:  Nonexistent insolation plane!\n1 9 0 0\n"), std::string::npos);

  term.clear_output();
  ASSERT_EQ(read_text(box.text(), 1, 0), 0);
  EXPECT_EQ(output().find("Nonexistent"), std::string::npos);
}

// A number that is not one fails the read with the conversion error, on
// every line that holds numbers (a surface count that was not one was read
// as 0 surfaces, and the zone read on from the wrong lines with status 0); a
// number missing at the end of a base line is left as the base line's rules
// say.
TEST_F(LegacyGeometryReader, NumberThatIsNotOneFailsTheRead) {
  struct Case {
    std::string what;
    std::string text;
  };
  // Builds a fresh box for each case, so that the one change made to it is the sole difference
  // from a file that reads with status 0.
  const auto gen = [](void (*change)(GenBox&)) {
    GenBox box;
    change(box);
    return box.text();
  };
  const Case cases[] = {
      {"counts", gen([](GenBox& b) { b.counts = "8 six 0.0"; })},
      {"rotation", gen([](GenBox& b) { b.counts = "8 6 ********"; })},
      {"vertex", gen([](GenBox& b) { b.vertices[2] = "1 ************ 0"; })},
      {"insolation", gen([](GenBox& b) { b.insolation = "3 0 0 ****"; })},
      {"base area", gen([](GenBox& b) { b.base = {"  5  0  0  0  0  0 *********"}; })},
      {"base index", gen([](GenBox& b) { b.base = {"  5 ***  0  0  0  0     1.00 0"}; })},
      {"indentation",
       [] {
         std::string t = GenBox().text();
         // Replaces the first indentation. The search text cannot match the line of whole numbers
         // above it, which has no decimal points.
         t.replace(t.find("0.0,0.0,0.0,0.0,0.0,0.0"), 3, "***");
         return t;
       }()},
      {"box", "REC box\n1 2 0 5 **** 3 90\n"},
      {"plan", "REG hall\n3 0 3 0\n0 0\n1 ***\n0 1\n"},
      {"walls", "REG hall\n3.5 0 3 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_all_stores();
    term.clear_output();
    EXPECT_EQ(read_text(c.text), 1) << output();
    EXPECT_NE(output().find("EGOMIN: conversion error in..."), std::string::npos) << output();
    EXPECT_FALSE(unit_is_open(kUnit));
  }
  GenBox short_base;
  // Four numbers and then the end of the line: missing numbers are accepted here, in contrast to
  // the unreadable ones above.
  short_base.base = {"  5  0  0  0"};
  reset_all_stores();
  EXPECT_EQ(read_text(short_base.text()), 0) << output();
}

// Counts beyond what the stores hold are refused before anything is stored
// past a table's end.
TEST_F(LegacyGeometryReader, CountsBeyondTheStoresAreRefused) {
  GenBox box;
  box.counts = "8 121 0";
  // Too many surfaces has a status of its own, 4; the other counts refused below give 1.
  EXPECT_EQ(read_text(box.text()), 4);
  // The message holds the line filled up with blanks to 50 characters: 7 for "8 121 0" and 43
  // blanks.
  EXPECT_NE(output().find("EGOMIN: surfaces beyond range...8 121 0" + std::string(43, ' ') +
                          "...\nin: zone.geo\n"),
            std::string::npos);
  EXPECT_EQ(CurrentZoneGeometry.surface_count, 0);

  struct Case {
    std::string text;
    std::string message;
  };
  // The count and all 93 numbers stand on the line, so the list is complete and its length is the
  // one thing wrong with it.
  std::string long_list = "93";
  for (int k = 1; k <= 93; ++k) long_list += " 1";
  GenBox many_on_a_surface;
  many_on_a_surface.lists[2] = long_list;
  GenBox many_vertices;
  many_vertices.counts = "361 6 0";
  const Case cases[] = {
      {many_vertices.text(), "EGOMIN: more than 360 vertices...361 6 0"},
      {many_on_a_surface.text(), "EGOMIN: more than 92 vertices on a surface...93 1 1"},
      {"REG hall\n119 0 3 0\n", "EGOMIN: more than 118 walls...119 0 3 0"},
      {"REG hall\n-1 0 3 0\n", "EGOMIN: negative number of walls...-1 0 3 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    reset_all_stores();
    term.clear_output();
    EXPECT_EQ(read_text(c.text), 1);
    EXPECT_NE(output().find(c.message), std::string::npos) << output();
    EXPECT_NE(output().find("...\nin: zone.geo\n"), std::string::npos) << output();
    EXPECT_FALSE(unit_is_open(kUnit));
    EXPECT_LE(CurrentZoneGeometry.vertex_count, kMaxZoneVertices);
  }
}

// Vertex 9 would fit in the store but not in this zone, so the limit that counts is the zone's own
// number of vertices. The message names the surface and the vertex, and the status is 1.
TEST_F(LegacyGeometryReader, SurfaceNamingAVertexTheZoneDoesNotHaveIsRefused) {
  GenBox box;
  box.lists[3] = "4 4 1 5 9";
  EXPECT_EQ(read_text(box.text()), 1);
  EXPECT_EQ(output(),
            "EGOMIN: surface 4 names vertex 9 but the zone has 8 vertices...\nin: zone.geo\n");
  EXPECT_FALSE(unit_is_open(kUnit));

  // An index beyond any zone's vertices is taken from the next line instead,
  // which here is no vertex of the zone either.
  term.clear_output();
  box.lists[3] = "4 4 1 5 400";
  // The 99 completes surface 4. It is below the limit of 360, so it is accepted as an index while
  // reading and refused when compared with the 8 vertices.
  box.lists[4] = "99 4 3 2";
  EXPECT_EQ(read_text(box.text()), 1);
  const std::string out = output();
  EXPECT_NE(out.find(" reading continuation line...\n"), std::string::npos) << out;
  EXPECT_NE(out.find("EGOMIN: surface 4 names vertex 99 but the zone has 8 vertices...\n"),
            std::string::npos)
      << out;
}

// A wrong number of items on a line stops the program, whereas an unreadable number returns status
// 1. With 9 vertices announced, "4 1 2 6 5" is met where three items are due; the REG hall
// announces four walls but gives three corners, so the line of six zeros is met where two are due.
TEST_F(LegacyGeometryReader, CountThatDisagreesWithTheLinesThatFollowEndsTheProgram) {
  struct Case {
    std::string text;
    std::string message;
  };
  GenBox nine_vertices;
  nine_vertices.counts = "9 6 0";  // the first vertex list is read as a ninth vertex
  GenBox five_items;
  five_items.counts = "8 6 0 1 2";
  const Case cases[] = {
      {nine_vertices.text(), "In zone.geo expecting  3 items (vertex data)"},
      {five_items.text(),
       "In zone.geo expecting  3 items (# of verticies, surfices, rotation angle)"},
      {"REG hall\n3 0 3\n", "In zone.geo expecting  4 items (line 2)"},
      {"REG hall\n4 0 3 0\n0 0\n1 0\n1 1\n0,0,0,0,0,0\n",
       "In zone.geo expecting  2 items (vertex data)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    term.clear_output();
    HALV_EXPECT_STOP(read_text(c.text), 1);
    EXPECT_NE(output().find(c.message), std::string::npos) << output();
  }
}

TEST_F(LegacyGeometryReader, FileThatEndsEarlyIsAConversionError) {
  GenBox box;
  box.vertices.resize(5);
  box.lists.clear();
  box.attributes.clear();
  box.base.clear();
  std::string text = box.text();
  // text() writes the two zero lines whatever the lists hold, so they are cut off here. Eight
  // vertices are announced and five are present; the message repeats the last line that was read,
  // "0 0 1".
  text = text.substr(0, text.find("0,0,0"));  // ends after the fifth vertex
  EXPECT_EQ(read_text(text), 1);
  const std::string out = output();
  EXPECT_NE(out.find("EOF sensed."), std::string::npos) << out;
  EXPECT_NE(out.find("EGOMIN: conversion error in...0 0 1"), std::string::npos) << out;
  EXPECT_NE(out.find("in: zone.geo\n"), std::string::npos);
  EXPECT_FALSE(unit_is_open(kUnit));
}

}  // namespace
}  // namespace halv
