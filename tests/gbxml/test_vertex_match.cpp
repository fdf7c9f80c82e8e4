// The vertex match check on small zones built in the current-zone store: a
// closed box, a wall under two ceiling panels whose middle vertex lies on
// the wall's top edge, and the edges it must not repair.
#include <string>
#include <vector>

#include "common/model_limits.h"
#include "common/run_stores.h"
#include "gbxml/vertex_match.h"
#include "geometry/geometry_reader.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

constexpr int kZone = 1;

struct V {
  float x, y, z;
};

class VertexMatch : public test::HalvTest {
 protected:
  void SetUp() override {
    GeometryTolerances.value[kVertexCloseness] = 0.002f;
    ZoneNames.name[kZone] = "box";
    ZoneNames.name_length[kZone] = 3;
    ZoneFileNames.geometry[kZone] = "box.geo";
    GeometryFileVersions.version[kZone] = 1.1f;
  }

  void zone(const std::vector<V>& vertices, const std::vector<std::vector<int>>& surfaces) {
    CurrentZoneGeometryType& c = CurrentZoneGeometry;
    c.vertex_count = static_cast<int>(vertices.size());
    for (int v = 1; v <= c.vertex_count; ++v) {
      c.x[v] = vertices[static_cast<std::size_t>(v - 1)].x;
      c.y[v] = vertices[static_cast<std::size_t>(v - 1)].y;
      c.z[v] = vertices[static_cast<std::size_t>(v - 1)].z;
    }
    c.surface_count = static_cast<int>(surfaces.size());
    for (int s = 1; s <= c.surface_count; ++s) {
      const std::vector<int>& list = surfaces[static_cast<std::size_t>(s - 1)];
      c.vertices_per_surface[s] = static_cast<int>(list.size());
      for (std::size_t j = 0; j < list.size(); ++j)
        c.vertex_list(s, static_cast<int>(j) + 1) = list[j];
      SurfaceAttributes.name(kZone, s) = "surf_" + std::to_string(s);
    }
    ZoneGeometryCounts.vertices[kZone] = c.vertex_count;
    ZoneGeometryCounts.surfaces[kZone] = c.surface_count;
  }

  static std::vector<int> list(int s) {
    std::vector<int> l;
    for (int j = 1; j <= CurrentZoneGeometry.vertices_per_surface[s]; ++j)
      l.push_back(CurrentZoneGeometry.vertex_list(s, j));
    return l;
  }

  struct Result {
    bool bound = false;
    int unbounded = -1;
    int reversed = -1;
    int status = -5;
  };
  Result check(int dialogue = 0, const std::string& action = "r") {
    Result r;
    VERTMATCH(dialogue, kZone, r.bound, r.unbounded, r.reversed, action, r.status);
    return r;
  }
};

// A 2 x 1 x 1 m box whose ceiling is split at x = 1 into two panels
// (vertices 9 and 10 in the middle of the long top edges).
const std::vector<V> kBoxVertices = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 1},
                                     {2, 0, 1}, {2, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
const std::vector<std::vector<int>> kSplitCeiling = {{1, 4, 3, 2}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                                     {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 9, 10, 8},
                                                     {9, 6, 7, 10}};

TEST_F(VertexMatch, ClosedBoxIsBoundedAndNothingIsWritten) {
  zone(kBoxVertices,
       {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}});
  const Result r = check(1);
  EXPECT_TRUE(r.bound);
  EXPECT_EQ(r.unbounded, 0);
  EXPECT_EQ(r.reversed, 0);
  EXPECT_EQ(r.status, -5);  // no file written
  EXPECT_FALSE(std::filesystem::exists("box.geo"));
  EXPECT_NE(term.output().find(" Enclosure is fully bounded."), std::string::npos);
}

TEST_F(VertexMatch, VertexOnAWallsTopEdgeIsInsertedAndTheFileWritten) {
  zone(kBoxVertices, kSplitCeiling);
  const Result r = check(0);
  EXPECT_TRUE(r.bound);
  EXPECT_EQ(r.unbounded, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(list(2), (std::vector<int>{1, 2, 6, 9, 5}));  // after the edge's start vertex
  EXPECT_EQ(list(4), (std::vector<int>{3, 4, 8, 10, 7}));
  EXPECT_TRUE(term.output().empty()) << term.output();  // silent

  // The file holds the repaired outlines.
  CurrentZoneGeometry = {};
  int status = -1;
  GEOREAD(40, "box.geo", kZone, 0, TerminalChannels.output, status);
  ASSERT_EQ(status, 0) << term.output();
  EXPECT_EQ(list(2), (std::vector<int>{1, 2, 6, 9, 5}));

  // In dialogue mode the same repair is told step by step.
  zone(kBoxVertices, kSplitCeiling);
  term.set_input("y\n");
  check(1);
  const std::string out = term.output();
  EXPECT_NE(out.find("The edge between vertices   6 &   5 of surf_2       may be unbounded."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Vertex   9 @   1.0000   0.0000   1.0000 is close (0.0000) to edge   6 &   5 "
                     "of surface surf_2"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("adj list:    1   2   6   9   5"), std::string::npos) << out;
  EXPECT_NE(out.find(" Enclosure is fully bounded."), std::string::npos) << out;
}

// The closeness test compares a distance in metres with the tolerance: a
// vertex 3 mm off the edge is not on it (its squared distance would have
// passed), one 1 mm off is.
TEST_F(VertexMatch, ClosenessIsADistanceNotItsSquare) {
  std::vector<V> v = kBoxVertices;
  v[8].z = 1.003f;
  zone(v, kSplitCeiling);
  float distance = -1.0f;
  bool inside = false;
  VERTEDGEDIST(9, 6, 5, distance, inside);
  EXPECT_TRUE(inside);
  EXPECT_NEAR(distance, 0.003f, 1e-5f);
  Result r = check(0);
  EXPECT_FALSE(r.bound);
  EXPECT_EQ(list(2), (std::vector<int>{1, 2, 6, 5}));

  v[8].z = 1.001f;
  zone(v, kSplitCeiling);
  r = check(0);
  EXPECT_EQ(list(2), (std::vector<int>{1, 2, 6, 9, 5}));
}

TEST_F(VertexMatch, DistanceOfAVertexFromAnEdge) {
  zone({{0, 0, 0}, {1, 0, 0}, {0.5f, 0.02f, 0}, {1.5f, 0.0001f, 0}, {0, 0, 0}}, {});
  struct Case {
    int p, a, b;
    float distance;
    bool inside;
  };
  for (const Case& c :
       std::vector<Case>{{3, 1, 2, 0.02f, true},
                         {4, 1, 2, 0.0f, false},    // beyond the end, however near the line
                         {3, 0, 2, 0.0f, false},    // no vertex
                         {3, 1, 5, 0.0f, true}}) {  // A and B at one point
    float distance = 9.0f;
    bool inside = !c.inside;
    VERTEDGEDIST(c.p, c.a, c.b, distance, inside);
    EXPECT_NEAR(distance, c.distance, 1e-5f) << c.p << " " << c.a << " " << c.b;
    EXPECT_EQ(inside, c.inside) << c.p << " " << c.a << " " << c.b;
  }
  // Vertices on the top edge of a 12 m wall, and on a slanting edge, lie on
  // it within the store's precision wherever they stand along it.
  for (const float t : {0.0875f, 0.175f, 0.325f, 0.5f, 0.61f, 0.9f}) {
    zone({{0, 0, 1}, {12, 0, 1}, {12 * t, 0, 1}, {0, 0, 0}, {12, 5, 3}, {12 * t, 5 * t, 3 * t}},
         {});
    for (const int p : {3, 6}) {
      float distance = 9.0f;
      bool inside = false;
      VERTEDGEDIST(p, p - 2, p - 1, distance, inside);
      EXPECT_TRUE(inside) << t;
      EXPECT_LT(distance, 2e-6f) << t << " vertex " << p;
    }
  }
}

// The wall under the split ceiling with the stop letter "-": the check
// returns at the first unbounded edge and writes nothing.
TEST_F(VertexMatch, StopLetterEndsAtTheFirstUnboundedEdge) {
  zone(kBoxVertices, kSplitCeiling);
  const Result r = check(0, "-");
  EXPECT_FALSE(r.bound);
  EXPECT_EQ(r.unbounded, 1);
  EXPECT_EQ(r.status, -5);
  EXPECT_EQ(list(2), (std::vector<int>{1, 2, 6, 5}));
}

// A closed box whose ceiling runs the same way as its walls' top edges
// (reversed): its four edges count as next to a reversed surface, are not
// repaired, and in dialogue mode the ceiling is offered for inversion.
TEST_F(VertexMatch, ReversedSurfaceIsOfferedForInversionInDialogueOnly) {
  const std::vector<std::vector<int>> reversed_ceiling = {{1, 4, 3, 2}, {8, 7, 6, 5}, {1, 2, 6, 5},
                                                          {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
  zone(kBoxVertices, reversed_ceiling);
  Result r = check(0);
  EXPECT_FALSE(r.bound);
  EXPECT_EQ(r.unbounded, 0);
  EXPECT_EQ(r.reversed, 8);  // the ceiling's four edges and the walls' top edges
  EXPECT_EQ(list(2), (std::vector<int>{8, 7, 6, 5}));

  zone(kBoxVertices, reversed_ceiling);
  term.set_input("y\ny\n");
  r = check(1);
  EXPECT_EQ(list(2), (std::vector<int>{7, 8, 5, 6}));
  EXPECT_EQ(r.status, 0);
  const std::string out = term.output();
  EXPECT_NE(out.find("may be adjacent to a reversed surface."), std::string::npos) << out;
  EXPECT_NE(out.find("inverted list is    7   8   5   6"), std::string::npos) << out;
  EXPECT_NE(out.find("there are   8 problem edges"), std::string::npos) << out;
}

// Edges that are counted and never repaired: one of no length (a vertex
// repeated), and edges of a surface that already holds 92 vertices.
TEST_F(VertexMatch, EdgesThatAreNotRepaired) {
  std::vector<std::vector<int>> repeated = kSplitCeiling;
  repeated[1] = {1, 2, 2, 6, 5};
  zone(kBoxVertices, repeated);
  Result r = check(0);
  EXPECT_FALSE(r.bound);
  EXPECT_EQ(list(2), (std::vector<int>{1, 2, 2, 6, 9, 5}));  // the top edge still repaired
  EXPECT_GE(r.unbounded, 1);                                 // the edge 2 -> 2

  // The south wall's bottom edge split into 88 vertices along the floor's
  // edge 1 -> 2 (which then has no opposite), so that the wall holds 92.
  std::vector<V> v = kBoxVertices;
  std::vector<int> wall = {1};
  for (int k = 1; k <= 88; ++k) {
    v.push_back({2.0f * static_cast<float>(k) / 89.0f, 0, 0});
    wall.push_back(static_cast<int>(v.size()));
  }
  for (int k : {2, 6, 5}) wall.push_back(k);
  std::vector<std::vector<int>> full = kSplitCeiling;
  full[1] = wall;
  zone(v, full);
  ASSERT_EQ(CurrentZoneGeometry.vertices_per_surface[2], kMaxSurfaceVertices);
  r = check(0);
  EXPECT_FALSE(r.bound);
  EXPECT_EQ(CurrentZoneGeometry.vertices_per_surface[2], kMaxSurfaceVertices);
  EXPECT_EQ(list(4), (std::vector<int>{3, 4, 8, 10, 7}));  // another surface is still repaired
}

// The ceiling in four panels listed before the walls, so that each vertex
// inserted into a wall's top edge bounds edges of surfaces checked earlier
// and leaves the rest of the edge to repair: three vertices go into each
// long wall, one after another, and the zone ends fully bounded. Silent and
// in dialogue the repairs are the same.
TEST_F(VertexMatch, RepairsInSeveralStepsBoundEarlierSurfaces) {
  const std::vector<V> vertices = {{0, 0, 0},    {2, 0, 0},    {2, 1, 0}, {0, 1, 0},    {0, 0, 1},
                                   {2, 0, 1},    {2, 1, 1},    {0, 1, 1}, {0.5f, 0, 1}, {1, 0, 1},
                                   {1.5f, 0, 1}, {0.5f, 1, 1}, {1, 1, 1}, {1.5f, 1, 1}};
  const std::vector<std::vector<int>> surfaces = {{5, 9, 12, 8},  {9, 10, 13, 12}, {10, 11, 14, 13},
                                                  {11, 6, 7, 14}, {1, 4, 3, 2},    {1, 2, 6, 5},
                                                  {2, 3, 7, 6},   {3, 4, 8, 7},    {4, 1, 5, 8}};
  for (const int dialogue : {0, 1}) {
    zone(vertices, surfaces);
    term.set_input("y\n");
    const Result r = check(dialogue);
    EXPECT_TRUE(r.bound) << dialogue;
    EXPECT_EQ(r.unbounded, 0) << dialogue;
    EXPECT_EQ(r.reversed, 0) << dialogue;
    EXPECT_EQ(r.status, 0) << dialogue;
    EXPECT_EQ(list(6), (std::vector<int>{1, 2, 6, 11, 10, 9, 5})) << dialogue;
    EXPECT_EQ(list(8), (std::vector<int>{3, 4, 8, 12, 13, 14, 7})) << dialogue;
    for (int s : {1, 2, 3, 4, 5, 7, 9})
      EXPECT_EQ(list(s), surfaces[static_cast<std::size_t>(s - 1)]) << s;
  }
}

}  // namespace
}  // namespace halv
