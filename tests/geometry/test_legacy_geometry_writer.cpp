// The writer of zone geometry files in the older GEN form.
#include <gtest/gtest.h>

#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "geometry/legacy_geometry_reader.h"
#include "geometry/legacy_geometry_writer.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "common/store_reset.h"
#include "zone_number_fields.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::read_file;
using test::write_file;

constexpr int kUnit = 23;
constexpr int kFeedback = 6;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class LegacyWriterTest : public test::HalvTest {
 protected:
  int read(const std::string& name) {
    int status = -1;
    EGOMIN(kUnit, name, 1, 1, 0, kFeedback, status);
    return status;
  }
  std::vector<std::string> write(const std::string& name = "zone.geo") {
    std::string file = name;
    int status = -1;
    GEOWRITEGEN(kUnit, file, 1, 3, status);
    EXPECT_EQ(status, 0);
    return lines_of(read_file(tmp.file(name)));
  }
  // Zone 1 as n triangles sharing three vertices.
  void triangles(int n) {
    ZoneNames.name[1] = "office";
    ZoneNames.name_length[1] = 6;
    ZoneGeometryCounts.vertices[1] = 3;
    ZoneGeometryCounts.surfaces[1] = n;
    CurrentZoneGeometry.x[2] = 1.0f;
    CurrentZoneGeometry.z[3] = 1.0f;
    for (int s = 1; s <= n; ++s) {
      CurrentZoneGeometry.vertices_per_surface[s] = 3;
      for (int j = 1; j <= 3; ++j) CurrentZoneGeometry.vertex_list(s, j) = j;
      SurfaceAttributes.name(1, s) = "w" + std::to_string(s);
      SurfaceAttributes.position(1, s) = "VERT";
      SurfaceAttributes.construction(1, s) = "wall";
      SurfaceAttributes.optical(1, s) = "OPAQUE";
      SurfaceAttributes.boundary(1, s) = "EXTERIOR";
    }
  }
};

TEST_F(LegacyWriterTest, FixtureReadAndWrittenBackIsTheSameFile) {
  ASSERT_EQ(read(fixture("geometry/writer_legacy_office.geo")), 0) << term.output();
  write("writer_legacy_office.geo");
  EXPECT_EQ(read_file(tmp.file("writer_legacy_office.geo")),
            read_file(fixture("geometry/writer_legacy_office.geo")));
}

TEST_F(LegacyWriterTest, RectangularZoneIsWrittenAsGeneral) {
  write_file(tmp.file("box.geo"),
             "REC box1 a small room\n1 2 0 5 4 3 90\n0 0 0 0 0 0\n0 0 0 0 0 0\n3 0 0 0\n");
  ASSERT_EQ(read("box.geo"), 0) << term.output();
  const std::vector<std::string> lines = write();
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[1], "GEN  box1  a small room  # type, name, descr");
  EXPECT_EQ(lines[2], "       8       6   0.000    # vertices, surfaces, rotation angle");
}

// Names, optical names and other sides the older form cannot hold are
// written as it can, and the store keeps what was written.
TEST_F(LegacyWriterTest, AttributesTakeTheValuesTheOlderFormHolds) {
  triangles(5);
  ModelSize.zones = 3;
  ZoneNames.name[3] = "lab";
  SurfaceAttributes.name(1, 1).clear();
  SurfaceAttributes.optical(1, 1) = "CFC";
  SurfaceAttributes.optical(1, 2) = "TRANS_x";
  SurfaceAttributes.boundary(1, 2) = "ANOTHER";
  SurfaceAttributes.optical(1, 3) = "CFC2";
  SurfaceAttributes.boundary(1, 3) = "UNKNOWN";
  SurfaceConnectionIndex.index(1, 3) = 1;
  SurfaceConnections.data_1[1] = 3;
  SurfaceAttributes.optical(1, 4).clear();
  SurfaceAttributes.boundary(1, 4) = "UNKNOWN";
  SurfaceAttributes.boundary(1, 5).clear();
  SurfaceAttributes.construction(1, 5) = "very_long_construction";
  GeometryFileVersions.version[1] = 1.1f;
  const std::vector<std::string> lines = write();
  const std::vector<std::string> attributes(lines.end() - 7, lines.end() - 2);
  EXPECT_EQ(attributes, (std::vector<std::string>{
                            "  1, Surf-1        TRAN  VERT  wall         EXTERIOR       ",
                            "  2, w2            TRAN  VERT  wall         ANOTHER        ",
                            "  3, w3            CFC2  VERT  wall         lab            ",
                            "  4, w4            OPAQ  VERT  wall         UNKNOWN        ",
                            "  5, w5            OPAQ  VERT  very_long_construction UNKNOWN        ",
                        }));
  EXPECT_EQ(SurfaceAttributes.name(1, 1), "Surf-1");
  EXPECT_EQ(SurfaceAttributes.optical(1, 1), "TRAN");
  EXPECT_EQ(SurfaceAttributes.optical(1, 2), "TRAN");
  EXPECT_EQ(SurfaceAttributes.optical(1, 3), "CFC2");
  EXPECT_EQ(SurfaceAttributes.optical(1, 4), "OPAQUE");
  EXPECT_EQ(SurfaceAttributes.use_1(1, 1), "-");
  EXPECT_EQ(SurfaceAttributes.use_2(1, 5), "-");
  EXPECT_FLOAT_EQ(GeometryFileVersions.version[1], 1.0f);
  write();
  EXPECT_FLOAT_EQ(GeometryFileVersions.version[1], 1.0f);
}

// A value that fills its whole field stays a number of its own.
TEST_F(LegacyWriterTest, FullFieldsStaySeparate) {
  triangles(1);
  ZoneRotations.angle[1] = -120.0f;
  ZoneBaseAreas.surfaces(1, 1) = 100;
  ZoneBaseAreas.surfaces(1, 2) = 101;
  ZoneBaseAreas.area[1] = 20.0f;
  const std::vector<std::string> lines = write();
  EXPECT_EQ(lines[2], "       3       1 -120.000    # vertices, surfaces, rotation angle");
  EXPECT_EQ(lines.back(), "100 101  0  0  0  0    20.00 0");
}

// Every number of the file at and past the edges of its field reads back as
// written, to the field's decimals: a value too wide is written whole, one
// that fills its field stays apart from the number before it (the counts
// line ran a rotation of -360 into the surface count; the insolation line
// ran an item of 1000 into the one before it, which stopped the program at
// the next read).
TEST_F(LegacyWriterTest, NumbersAtAndPastTheirFieldsReadBack) {
  const std::vector<test::RealField> reals = test::zone_real_fields();
  const std::vector<test::IntField> integers{
      {"surfaces after a rotation",
       [](int n) { ZoneRotations.angle[1] = static_cast<float>(n); },
       [] { return ZoneGeometryCounts.surfaces[1]; },
       {-99, -360}},
      test::insolation_items_field(),
      {"base surfaces",
       [](int n) {
         ZoneBaseAreas.surfaces(1, 1) = n;
         ZoneBaseAreas.surfaces(1, 6) = -n;
       },
       [] { return ZoneBaseAreas.surfaces(1, 1) * 100000 - ZoneBaseAreas.surfaces(1, 6); },
       {99, 100, 1000}},
  };
  const auto write_and_read = [this](const std::string& what) {
    SCOPED_TRACE(what);
    std::string file = "zone.geo";
    int status = -1;
    GEOWRITEGEN(kUnit, file, 1, 3, status);
    EXPECT_EQ(status, 0) << term.output();
    EXPECT_EQ(read("zone.geo"), 0) << term.output();
  };
  for (const test::RealField& f : reals) {
    for (const float value : f.values) {
      reset_all_stores();
      triangles(1);
      f.set(value);
      write_and_read(f.what + " " + std::to_string(value));
      EXPECT_FLOAT_EQ(f.get(), test::as_written(value, f.decimals)) << f.what << " " << value;
    }
  }
  for (const test::IntField& f : integers) {
    for (const int value : f.values) {
      reset_all_stores();
      triangles(1);
      f.set(value);
      const int expected = f.what.starts_with("surfaces") ? 1 : f.get();
      write_and_read(f.what + " " + std::to_string(value));
      EXPECT_EQ(f.get(), expected) << f.what << " " << value;
    }
  }
}

// A construction name is read back whole from a line of six words, and from
// the 12 columns of any other line: one with a blank that needs more is
// refused before the file is touched (it read back as another name and a
// zone beyond: a ground floor facing another zone).
TEST_F(LegacyWriterTest, ConstructionNamesReadBackOrAreRefused) {
  struct Case {
    const char* construction;
    bool written;
  };
  const Case cases[] = {
      {"ext_wall", true},
      {"ext wall", true},
      {"concrete slab", false},  // 13 characters with a blank
      {"ground floor slab", false},
      {"a_very_long_construction_name", true},
      {"wall#2", false},  // the reader takes "#" for a comment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.construction);
    reset_all_stores();
    triangles(2);
    SurfaceAttributes.construction(1, 2) = c.construction;
    SurfaceAttributes.boundary(1, 2) = "GROUND";
    SurfaceAttributes.position(1, 2) = "FLOR";
    const std::string earlier = "an earlier file\n";
    write_file(tmp.file("zone.geo"), earlier);
    std::string file = "zone.geo";
    int status = -1;
    GEOWRITEGEN(kUnit, file, 1, 3, status);
    if (!c.written) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(read_file(tmp.file("zone.geo")), earlier);
      EXPECT_NE(term.output().find("zone.geo is not written: the construction name \"" +
                                   std::string(c.construction) + "\" of surface 2 of zone office"),
                std::string::npos)
          << term.output();
      EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"zone.geo"});
      continue;
    }
    ASSERT_EQ(status, 0) << term.output();
    ASSERT_EQ(read("zone.geo"), 0) << term.output();
    EXPECT_EQ(SurfaceAttributes.construction(1, 2), c.construction);
    EXPECT_EQ(SurfaceAttributes.boundary(1, 2), "GROUND");
    EXPECT_EQ(SurfaceAttributes.position(1, 2), "FLOR");
  }
}

}  // namespace
}  // namespace halv
