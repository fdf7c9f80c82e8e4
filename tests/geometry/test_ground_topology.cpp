// The ground topology file: read, listed, written back and turned.
#include <gtest/gtest.h>

#include <string>

#include "common/program_stop.h"
#include "common/store_reset.h"
#include "geometry/ground_topology.h"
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
      {"GRN\n3 1\n0 0 0\n1 0 0\n0 1 0\n9 1 2 3 1 2 3 1 2\n", " Warning: EGRNIN: conversion error in...\n9 1 2 3 1 2 3 1 2\n"},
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
