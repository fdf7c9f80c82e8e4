// The ground topology file: read, listed, written back and turned.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/program_stop.h"
#include "common/store_reset.h"
#include "geometry/ground_topology.h"
#include "field_edges.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::read_file;
using test::write_file;

class GroundTopologyTest : public test::HalvTest {
 protected:
  static constexpr int kUnit = 20;
  int read(const std::string& name, int trace = 0) {
    int status = -1;
    EGRNIN(kUnit, name, trace, 6, status);
    return status;
  }
};

TEST_F(GroundTopologyTest, FixtureReadsIntoTheStores) {
  ASSERT_EQ(read(fixture("geometry/ground_yard.gtp")), 0);
  EXPECT_EQ(GroundTopologyName.name, "yard");
  EXPECT_EQ(GroundTopology.vertex_count, 5);
  EXPECT_EQ(GroundTopology.surface_count, 2);
  EXPECT_FLOAT_EQ(GroundTopology.y[5], -1200.5f);
  EXPECT_FLOAT_EQ(GroundTopology.z[3], 0.5f);
  EXPECT_EQ(GroundTopology.edge[1], 1);
  EXPECT_EQ(GroundTopology.edge[3], 0);
  EXPECT_EQ(GroundTopology.edge[4], 1);
  EXPECT_EQ(GroundTopology.vertices_per_surface[1], 4);
  EXPECT_EQ(GroundTopology.vertices_per_surface[2], 3);
  EXPECT_EQ(GroundTopology.vertex_list(2, 2), 5);
  EXPECT_EQ(GroundSurfaceNames.name[1], "lawn");
  EXPECT_EQ(GroundSurfaceNames.construction[1], "grass_turf");
  EXPECT_EQ(GroundSurfaceNames.name[2], "gt-2");
  EXPECT_EQ(GroundSurfaceNames.construction[2], "UNKNOWN");
}

// Read and written back, the file is the same; blank surface names and
// constructions are given their defaults in the store on the way.
TEST_F(GroundTopologyTest, FixtureWrittenBackIsTheSameFile) {
  ASSERT_EQ(read(fixture("geometry/ground_yard.gtp")), 0);
  GroundSurfaceNames.name[2].clear();
  GroundSurfaceNames.construction[2].clear();
  std::string name = "ground_yard.gtp";
  int status = -1;
  GRNDWRITE(kUnit, name, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(tmp.file("ground_yard.gtp")), read_file(fixture("geometry/ground_yard.gtp")));
  EXPECT_EQ(GroundSurfaceNames.name[2], "gt-2");
  EXPECT_EQ(GroundSurfaceNames.construction[2], "UNKNOWN");
}

// Every number of the file at and past the edges of its field reads back: a
// co-ordinate too wide for its ten columns is written whole (a Y of
// -12 000.5 was written as asterisks, and read back with status 0 and the
// old value kept), the counts and vertex numbers stay numbers of their own.
TEST_F(GroundTopologyTest, NumbersAtAndPastTheirFieldsReadBack) {
  const std::vector<float> values{9999.5f, 99999.5f, 123456.5f, -9999.5f, -12000.5f, -123456.5f};
  const std::vector<test::RealField> cases{
      {"X", [](float v) { GroundTopology.x[2] = v; }, [] { return GroundTopology.x[2]; }, 4,
       values},
      {"Y", [](float v) { GroundTopology.y[5] = v; }, [] { return GroundTopology.y[5]; }, 4,
       values},
      {"Z", [](float v) { GroundTopology.z[1] = v; }, [] { return GroundTopology.z[1]; }, 4,
       values},
  };
  for (const test::RealField& c : cases) {
    for (const float value : c.values) {
      SCOPED_TRACE(c.what + " " + std::to_string(value));
      reset_all_stores();
      ASSERT_EQ(read(fixture("geometry/ground_yard.gtp")), 0);
      c.set(value);
      GroundTopology.y[4] = -1000.0f;  // fills its field
      std::filesystem::remove(tmp.file("round.gtp"));
      std::string name = "round.gtp";
      int status = -1;
      GRNDWRITE(kUnit, name, status);
      ASSERT_EQ(status, 0) << term.output();
      c.set(0.0f);
      ASSERT_EQ(read("round.gtp"), 0) << term.output();
      EXPECT_FLOAT_EQ(c.get(), test::as_written(value, c.decimals));
      EXPECT_FLOAT_EQ(GroundTopology.y[4], -1000.0f);
      EXPECT_EQ(GroundTopology.vertex_list(2, 2), 5);
    }
  }
}

// A co-ordinate that is not a number is reported and the ground is read on,
// but the reading does not end as a success.
TEST_F(GroundTopologyTest, CoordinateThatIsNotANumberFailsTheRead) {
  std::string text = read_file(fixture("geometry/ground_yard.gtp"));
  text.replace(text.find("5.0000,-1200.5000"), 17, "5.0000,**********");
  write_file(tmp.file("stars.gtp"), text);
  GroundTopology.y[5] = 7.0f;
  EXPECT_EQ(read("stars.gtp"), 2);
  EXPECT_EQ(GroundSurfaceNames.construction[1], "grass_turf");
  EXPECT_NE(term.output().find("conversion of Y coord value in **********"), std::string::npos);
}

// A name its reader would split or cut is refused before the file is
// touched: the construction names (12 characters read), the surface names
// (6) and the ground's name, each one word.
TEST_F(GroundTopologyTest, NamesThatCannotBeReadBackAreRefused) {
  struct Case {
    const char* what;
    void (*change)();
    const char* refusal;  // nullptr: written and read back
  };
  const Case cases[] = {
      {"twelve characters", [] { GroundSurfaceNames.construction[1] = "grass_turf12"; }, nullptr},
      {"thirteen characters", [] { GroundSurfaceNames.construction[1] = "grass_turf_13"; },
       "the construction name \"grass_turf_13\" of ground surface 1 is longer than the 12 "
       "characters its reader takes"},
      {"construction of two words", [] { GroundSurfaceNames.construction[2] = "wet sand"; },
       "the construction name \"wet sand\" of ground surface 2 is not one word"},
      {"surface name of seven", [] { GroundSurfaceNames.name[2] = "terrace"; },
       "the name \"terrace\" of ground surface 2 is longer than the 6 characters its reader takes"},
      {"ground name of two words", [] { GroundTopologyName.name = "back yard"; },
       "the ground topology name \"back yard\" is not one word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_all_stores();
    ASSERT_EQ(read(fixture("geometry/ground_yard.gtp")), 0);
    c.change();
    term.clear_output();
    write_file(tmp.file("named.gtp"), "earlier\n");
    term.set_input("y\n");  // the earlier file is replaced only when it is written
    std::string name = "named.gtp";
    int status = -1;
    GRNDWRITE(kUnit, name, status);
    if (c.refusal != nullptr) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(term.output(), std::string("named.gtp is not written: ") + c.refusal + ".\n");
      EXPECT_EQ(read_file(tmp.file("named.gtp")), "earlier\n");
      EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"named.gtp"});
      continue;
    }
    EXPECT_EQ(status, 0);
    ASSERT_EQ(read("named.gtp"), 0);
    EXPECT_EQ(GroundSurfaceNames.construction[1], "grass_turf12");
  }
}

TEST_F(GroundTopologyTest, TypeLineGivesTheGroundItsName) {
  const std::string body = "3 1\n0 0 0\n1 0 0\n0 1 0\n3 1 2 3\n";
  write_file(tmp.file("a.gtp"), "GRN\n" + body);
  write_file(tmp.file("b.gtp"), "GRN,yard/plot\n" + body);
  ASSERT_EQ(read("a.gtp"), 0);
  EXPECT_EQ(GroundTopologyName.name, "grnd_topo");
  ASSERT_EQ(read("b.gtp"), 0);
  EXPECT_EQ(GroundTopologyName.name, "yard_plot");
  // No attribute lines: every surface keeps its default name.
  EXPECT_EQ(GroundSurfaceNames.name[1], "gt-1");
  EXPECT_EQ(GroundSurfaceNames.construction[1], "UNKNOWN");
}

TEST_F(GroundTopologyTest, IllegalTypeEndsTheProgram) {
  for (const char* type : {"XYZ", "GRN a b"}) {
    write_file(tmp.file("bad.gtp"), std::string(type) + "\n3 1\n");
    HALV_EXPECT_STOP(read("bad.gtp"), kFailureStatus);
    EXPECT_NE(term.output().find(" Fatal error:  Shape type illegal"), std::string::npos) << type;
    term.clear_output();
  }
}

TEST_F(GroundTopologyTest, VertexListGoesOnInTheNextLine) {
  write_file(tmp.file("c.gtp"),
             "GRN\n4 1\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4, 1, 2, 3\n4\n1 pad concrete_slab_long\n");
  ASSERT_EQ(read("c.gtp"), 0);
  EXPECT_NE(term.output().find(" reading continuation line..."), std::string::npos);
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(GroundTopology.vertex_list(1, j), j);
  EXPECT_EQ(GroundSurfaceNames.name[1], "pad");
  EXPECT_EQ(GroundSurfaceNames.construction[1], "concrete_sla");
}

// Counts the stores cannot hold are refused; nothing is stored past them.
TEST_F(GroundTopologyTest, CountsBeyondTheStoresAreRefused) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"GRN\n3 401\n", "over.gtp holds 401 ground surfaces; at most 400 can be read."},
      {"GRN\n501 1\n", "no of vertices"},
      {"GRN\n3 1\n0 0 0\n1 0 0\n0 1 0\n9 1 2 3 1 2 3 1 2\n",
       " Warning: EGRNIN: conversion error in...\n9 1 2 3 1 2 3 1 2\n"},
  };
  for (const Case& c : cases) {
    reset_all_stores();
    write_file(tmp.file("over.gtp"), c.text);
    EXPECT_EQ(read("over.gtp"), 1) << c.text;
    EXPECT_NE(term.output().find(c.message), std::string::npos) << term.output();
    EXPECT_LE(GroundTopology.surface_count, kMaxGroundSurfaces);
    EXPECT_LE(GroundTopology.vertex_count, kMaxGroundVertices);
    term.clear_output();
  }
}

TEST_F(GroundTopologyTest, ReportListsVerticesAndSurfaces) {
  ASSERT_EQ(read(fixture("geometry/ground_yard.gtp"), 2), 0);
  const std::string expected =
      " \n"
      " Ground yard is a set of general polygons\n"
      " composed of   2 surfaces and   5 vertices.\n"
      " \n"
      " \n"
      " The ground is defined by the following vertices:\n"
      " Vertex|X-coord.| Y-coord.| Z-coord.|Associated surfaces     |\n"
      "    1     0.000     0.000     0.000    1,\n"
      "    2    10.000     0.000     0.000    1,  2,\n"
      "    3    10.000    10.000     0.500    1,  2,\n"
      "    4     0.000    10.000     0.500\n"
      "    5     5.000 -1200.500     0.000    2,\n"
      " \n"
      " Each surface (polygon) is composed of vertices as follows:\n"
      " Surface|const- |No. | vertex list (anticlockwise from top)\n"
      "        |ruction|Vert|\n"
      " lawn   grass_turf      4,  1,  2,  3,  4\n"
      " gt-2   UNKNOWN         3,  2,  5,  3\n";
  EXPECT_EQ(term.output(), expected);
}

TEST_F(GroundTopologyTest, TurningMovesVerticesAnticlockwise) {
  GroundTopology.vertex_count = 1;
  GroundTopology.x[1] = 1.0f;
  GroundTopology.y[1] = 0.0f;
  GroundTopology.z[1] = 5.0f;
  ROTGRND(90.0f, 0.0f, 0.0f);
  EXPECT_NEAR(GroundTopology.x[1], 0.0f, 1e-6f);
  EXPECT_NEAR(GroundTopology.y[1], 1.0f, 1e-6f);
  EXPECT_EQ(GroundTopology.z[1], 5.0f);
}

}  // namespace
}  // namespace halv
