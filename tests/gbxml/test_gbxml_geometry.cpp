// The import's geometry routines and the fitting of openings into their
// parents, on zones set up directly in the geometry stores.
#include <array>
#include <vector>

#include "gbxml/gbxml_geometry.h"
#include "gbxml/opening_fit.h"
#include "gbxml_test_support.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::surface_area;
using test::vertex_list;

// Checks the geometry and fitting routines call by call on hand-made data, without a gbXML file.
// The helpers fill the global stores, vertices first and then the vertex lists that point at them;
// a test then calls the routines and reads the answers from the output arguments or from the
// rewritten lists. Zones, surfaces and vertices are numbered from 1. In the fitting tests zone 1
// holds the parent as surface 1 and the opening as surface 2, and because a fitting rewrites the
// parent's list, the pair must be set up again before the next one.
void put_vertices(int z, const std::vector<std::array<float, 3>>& points) {
  int v = 0;
  for (const auto& p : points) {
    ++v;
    ZoneGeometryStore.x(z, v) = p[0];
    ZoneGeometryStore.y(z, v) = p[1];
    ZoneGeometryStore.z(z, v) = p[2];
  }
  ZoneGeometryCounts.vertices[z] = v;
}

// The surface count is raised but never lowered, so listing surface 1 anew keeps surface 2
// counted. A shorter list leaves old entries behind it in the store; vertices_per_surface alone
// tells where the list ends.
void put_surface(int z, int s, const std::vector<int>& list) {
  ZoneGeometryStore.vertices_per_surface(z, s) = static_cast<int>(list.size());
  for (std::size_t k = 0; k < list.size(); ++k)
    ZoneGeometryStore.vertex_list(z, s, static_cast<int>(k) + 1) = list[k];
  ZoneGeometryCounts.surfaces[z] = std::max(ZoneGeometryCounts.surfaces[z], s);
}

// The wall 1 (0,0,0), 2 (10,0,0), 3 (10,0,3), 4 (0,0,3), facing -y, and an
// opening's further vertices from 5 on.
void wall_with(const std::vector<std::array<float, 3>>& more) {
  // The wall's area is 10 x 3 = 30, from which the tests take the opening's own area: 29 is left
  // beside a 1 x 1 window and 28 beside a 1 x 2 door.
  std::vector<std::array<float, 3>> points{{0, 0, 0}, {10, 0, 0}, {10, 0, 3}, {0, 0, 3}};
  points.insert(points.end(), more.begin(), more.end());
  put_vertices(1, points);
}

// Parent surface 1 holds the outline followed by the opening's points;
// surface 2 is the opening.
void parent_and_opening(const std::vector<int>& outline, const std::vector<int>& opening) {
  // For the outline {1,2,3,4} and the opening {5,6,7,8} surface 1 gets the eight entries 1 to 8,
  // simply appended and not yet a proper polygon, until a fitting call rewrites them.
  std::vector<int> parent = outline;
  parent.insert(parent.end(), opening.begin(), opening.end());
  put_surface(1, 1, parent);
  put_surface(1, 2, opening);
}

class GbxmlGeometry : public test::HalvTest {};

TEST_F(GbxmlGeometry, NameIndex) {
  Array1<std::string, kMaxZones> list;
  list[1] = "Hall";
  list[2] = "Office";
  list[3] = "Hall";
  int index = 0;
  // With a count of 0 the filled entries are not looked at. Both misses in this test equal -(count
  // + 1): -1 here and -4 for three names.
  GBXNAMEIDX("Hall", list, 0, index);
  EXPECT_EQ(index, -1);
  GBXNAMEIDX("Hall", list, 3, index);
  EXPECT_EQ(index, 1);
  // Trailing blanks do not count in the comparison, but letter case does, as the lower-case
  // "office" below finds nothing.
  GBXNAMEIDX("Office   ", list, 3, index);
  EXPECT_EQ(index, 2);
  GBXNAMEIDX("office", list, 3, index);
  EXPECT_EQ(index, -4);
}

TEST_F(GbxmlGeometry, VertexMatchIsPerAxisAndTakesTheLowest) {
  put_vertices(1, {{1, 1, 1}, {1.0005f, 1, 1}});
  int found = 0, v = 0;
  // The point is 0.0009 off vertex 1 on each axis, about 0.0016 in a straight line, so a tolerance
  // of 0.001 on the true distance would miss it.
  GBXVERTMATCH(1.0009f, 1.0009f, 0.9991f, 1, found, v);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(v, 1);
  GBXVERTMATCH(1.0011f, 1.0f, 1.0f, 1, found, v);
  EXPECT_EQ(found, 1);  // the second vertex lies within tolerance of it
  EXPECT_EQ(v, 2);
  // Off by 0.0011 in z from both vertices: one axis out of tolerance is enough for no match, and
  // the vertex number goes back to 0.
  GBXVERTMATCH(1.0f, 1.0f, 1.0011f, 1, found, v);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(v, 0);
}

TEST_F(GbxmlGeometry, PointLineDistance) {
  // a (0,0,0), b (10,0,0); vertices at a, beyond b, 0.01 and 0.02 off the line.
  put_vertices(1, {{0, 0, 0}, {10, 0, 0}, {12, 0, 0}, {5, 0, 0.01f}, {5, 0, 0.02f}});
  struct Case {
    int v;
    float result;
    int applies;
  };
  for (const Case c :
       {Case{1, 0.0f, 1}, Case{3, 0.0f, 0}, Case{4, 0.0001f, 1}, Case{5, 0.02f, 1}}) {
    // Neither -1 is an expected answer, so an output the routine leaves unwritten fails the check.
    float result = -1.0f;
    int applies = -1;
    PTLINEDIST(c.v, 1, 1, 2, result, applies);
    EXPECT_EQ(applies, c.applies) << c.v;
    // The tolerance is absolute and has to stay well below 0.0001, or vertex 4 could not be told
    // from a point on the line.
    EXPECT_NEAR(result, c.result, 2e-5) << c.v;
  }
  // Vertex 0 is no vertex: the distance keeps the caller's value and only the flag is cleared, so
  // callers must look at the flag first.
  float kept = 7.0f;
  int applies = 1;
  PTLINEDIST(0, 1, 1, 2, kept, applies);
  EXPECT_EQ(kept, 7.0f);
  EXPECT_EQ(applies, 0);
}

TEST_F(GbxmlGeometry, SurfaceFrameSeesTheSurfaceFromInFront) {
  wall_with({});
  put_surface(1, 1, {1, 2, 3, 4});
  float w = 0, h = 0;
  int ll = 0, lr = 0, ul = 0, ur = 0;
  GBXSURFFRAME(1, 1, w, h, ll, lr, ul, ur);
  EXPECT_NEAR(w, 10.0f, 1e-4);
  EXPECT_NEAR(h, 3.0f, 1e-4);
  EXPECT_EQ((std::array{ll, lr, ul, ur}), (std::array{1, 2, 4, 3}));
  // Walked the other way round the wall faces +y: left and right swap.
  put_surface(1, 1, {4, 3, 2, 1});
  GBXSURFFRAME(1, 1, w, h, ll, lr, ul, ur);
  // The corners come back as positions in the surface's list, not as vertex numbers. Seen from +y
  // the lower-left corner is (10,0,0), which is vertex 2 but stands third in {4,3,2,1}, hence 3.
  EXPECT_EQ((std::array{ll, lr, ul, ur}), (std::array{3, 4, 2, 1}));
}

TEST_F(GbxmlGeometry, SurfaceFrameFindsCornersOfALargeSurface) {
  // 400 m long: every corner lies more than 100 m from the centre.
  put_vertices(1, {{0, 0, 0}, {400, 0, 0}, {400, 0, 3}, {0, 0, 3}});
  put_surface(1, 1, {1, 2, 3, 4});
  float w = 0, h = 0;
  int ll = 0, lr = 0, ul = 0, ur = 0;
  GBXSURFFRAME(1, 1, w, h, ll, lr, ul, ur);
  EXPECT_EQ((std::array{ll, lr, ul, ur}), (std::array{1, 2, 4, 3}));
}

TEST_F(GbxmlGeometry, SurfaceFrameOfASurfaceWithoutVertices) {
  float w = 0, h = 0;
  // Starting at 9 shows that the routine really writes the zeros. The size falls back to 100 by
  // 100, so a caller can't tell from the size alone that the surface was empty.
  int ll = 9, lr = 9, ul = 9, ur = 9;
  GBXSURFFRAME(1, 1, w, h, ll, lr, ul, ur);
  EXPECT_EQ(w, 100.0f);
  EXPECT_EQ(h, 100.0f);
  EXPECT_EQ((std::array{ll, lr, ul, ur}), (std::array{0, 0, 0, 0}));
  EXPECT_NE(term.output().find("Eye point & viewed point too close together"), std::string::npos);
}

TEST_F(GbxmlGeometry, ListRotation) {
  struct Case {
    bool last;
    int value;
    std::vector<int> out, input_after;
  };
  // The input list is turned in place as well. In the first three rows the output is the input's
  // final state turned one place further: {7,9,5} gives {9,5,7}. A value already in its place, or
  // one not in the list, leaves both as they were.
  for (const Case& c : {Case{true, 5, {7, 9, 5}, {5, 7, 9}}, Case{true, 7, {9, 5, 7}, {7, 9, 5}},
                        Case{false, 9, {9, 5, 7}, {7, 9, 5}}, Case{true, 9, {5, 7, 9}, {5, 7, 9}},
                        Case{true, 4, {5, 7, 9}, {5, 7, 9}}}) {
    std::vector<int> list{5, 7, 9}, out(3);
    if (c.last) {
      ROTLISTLAST(list, 3, c.value, out);
    } else {
      ROTLISTFIRST(list, 3, c.value, out);
    }
    EXPECT_EQ(out, c.out) << c.value;
    EXPECT_EQ(list, c.input_after) << c.value;
  }
}

TEST_F(GbxmlGeometry, UniqueSurfaceNames) {
  const auto names = [](const std::vector<std::string>& n) {
    for (std::size_t s = 0; s < n.size(); ++s)
      SurfaceAttributes.name(1, static_cast<int>(s) + 1) = n[s];
    ZoneGeometryCounts.surfaces[1] = static_cast<int>(n.size());
  };
  int unique = -1;
  std::string r;
  names({"door"});
  GBXUNIQNAME("wall", 1, unique, r);
  EXPECT_EQ(r, "wall");
  EXPECT_EQ(unique, 1);
  names({"wall"});
  GBXUNIQNAME("wall", 1, unique, r);
  // The last character gives way to a letter, so the name keeps its length; unique is 0 whenever
  // the name had to be changed.
  EXPECT_EQ(r, "walA");
  EXPECT_EQ(unique, 0);
  names({"wall", "walA"});
  GBXUNIQNAME("wall", 1, unique, r);
  EXPECT_EQ(r, "walB");
  // Every letter taken: a number takes over; a blank name gets one too.
  names({"wall", "walA", "walB", "walC", "walD", "walE", "walF", "walG", "walH", "walI", "walJ",
         "walK", "walL"});
  GBXUNIQNAME("wall", 1, unique, r);
  EXPECT_EQ(r, "wall001");
  EXPECT_EQ(unique, 0);
  GBXUNIQNAME("", 1, unique, r);
  EXPECT_EQ(r, "Surf001");
}

TEST_F(GbxmlGeometry, ReversedListWalksThePolygonTheOtherWay) {
  std::vector<int> list{11, 12, 13, 14, 15};
  reverse_vertex_list(list, 5);
  // The second entry comes first in the result, and the rest follow backwards round the polygon:
  // 12, 11, then 15, 14, 13.
  EXPECT_EQ(list, (std::vector<int>{12, 11, 15, 14, 13}));
}

// ---------------------------------------------------------------------------
// Fitting.

TEST_F(GbxmlGeometry, WindowBecomesAHole) {
  wall_with({{1, 0, 1}, {2, 0, 1}, {2, 0, 2}, {1, 0, 2}});
  parent_and_opening({1, 2, 3, 4}, {5, 6, 7, 8});
  int is_door = -1, corner = -1;
  gbxisadoor(1, 1, 2, 'i', is_door, corner);
  EXPECT_EQ(is_door, 0);
  int status = -1;
  gbxchild(1, 1, 2, 'i', status);
  EXPECT_EQ(status, 0);
  // The list goes from corner 1 to the window at 5, round it against its own order, and back to 1.
  // That makes 4 + 4 + 2 = 10 entries; the link 1-5 is walked both ways and so adds no area.
  EXPECT_EQ(vertex_list(1, 1), (std::vector<int>{1, 5, 8, 7, 6, 5, 1, 2, 3, 4}));
  EXPECT_NEAR(surface_area(1, 1), 29.0, 1e-5);
  EXPECT_EQ(vertex_list(1, 2), (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(GbxmlGeometry, DoorOnTheLowerEdgeBecomesANotch) {
  wall_with({{4, 0, 0}, {5, 0, 0}, {5, 0, 2}, {4, 0, 2}});
  parent_and_opening({1, 2, 3, 4}, {5, 6, 7, 8});
  int is_door = -1, corner = -1;
  gbxisadoor(1, 1, 2, 'i', is_door, corner);
  EXPECT_EQ(is_door, 1);
  EXPECT_EQ(corner, 0);
  int status = -1;
  gbxdoor(1, 1, 2, 'i', status);
  // The door's two lower points lie on the edge from 1 to 2, so the outline climbs round the door
  // through 5, 8, 7, 6 and needs no link: 8 entries instead of 10.
  EXPECT_EQ(vertex_list(1, 1), (std::vector<int>{1, 5, 8, 7, 6, 2, 3, 4}));
  EXPECT_NEAR(surface_area(1, 1), 28.0, 1e-5);

  // The same wall listed from its lower-right corner: both hits lie on the
  // closing edge from vertex 1 back to vertex 2.
  parent_and_opening({2, 3, 4, 1}, {5, 6, 7, 8});
  gbxisadoor(1, 1, 2, 'i', is_door, corner);
  EXPECT_EQ(is_door, 1);
  gbxdoor(1, 1, 2, 'i', status);
  EXPECT_EQ(vertex_list(1, 1), (std::vector<int>{2, 3, 4, 1, 5, 8, 7, 6}));
}

TEST_F(GbxmlGeometry, OpeningsAtTheParentsCornerAreCutOutAsNotches) {
  // A door 1 (shared), 5 (1,0,0), 6 (1,0,2), 7 (0,0,2) at the lower-left
  // corner, and a window with the same points given to gbxchild.
  wall_with({{1, 0, 0}, {1, 0, 2}, {0, 0, 2}});
  parent_and_opening({1, 2, 3, 4}, {1, 5, 6, 7});
  int is_door = -1, corner = -1, status = -1;
  gbxisadoor(1, 1, 2, 'i', is_door, corner);
  EXPECT_EQ(is_door, 1);
  EXPECT_EQ(corner, 1);
  gbxdoor(1, 1, 2, 'i', status);
  // Corner 1 belongs to the door now and leaves the wall's outline, which starts at the door's
  // upper-left point 7 instead.
  EXPECT_EQ(vertex_list(1, 1), (std::vector<int>{7, 6, 5, 2, 3, 4}));
  EXPECT_NEAR(surface_area(1, 1), 28.0, 1e-5);

  parent_and_opening({1, 2, 3, 4}, {1, 5, 6, 7});
  gbxchild(1, 1, 2, 'i', status);
  EXPECT_NEAR(surface_area(1, 1), 28.0, 1e-5);
  EXPECT_EQ(vertex_list(1, 1).size(), 6u);
}

TEST_F(GbxmlGeometry, DoorOnASideEdgeIsCutOut) {
  // A door touching the right edge: its lower-left vertex is on no edge.
  wall_with({{9, 0, 0.5f}, {10, 0, 0.5f}, {10, 0, 2.5f}, {9, 0, 2.5f}});
  parent_and_opening({1, 2, 3, 4}, {5, 6, 7, 8});
  int status = -1;
  gbxdoor(1, 1, 2, 'i', status);
  EXPECT_EQ(status, 0);
  // Only status and area are checked, 30 - 1 x 2 = 28, which leaves the form of the list open.
  EXPECT_NEAR(surface_area(1, 1), 28.0, 1e-5);
}

TEST_F(GbxmlGeometry, HolePairingWorksFarFromEveryParentVertex) {
  // Every corner of the window lies about 200 m from the wall's corners.
  put_vertices(1, {{0, 0, 0},
                   {400, 0, 0},
                   {400, 0, 3},
                   {0, 0, 3},
                   {200, 0, 1},
                   {201, 0, 1},
                   {201, 0, 2},
                   {200, 0, 2}});
  parent_and_opening({1, 2, 3, 4}, {5, 6, 7, 8});
  int status = -1;
  gbxchild(1, 1, 2, 'i', status);
  EXPECT_EQ(vertex_list(1, 1).size(), 10u);
  EXPECT_NEAR(surface_area(1, 1), 1199.0, 1e-3);
}

TEST_F(GbxmlGeometry, HoleThatWouldPassTheListLimitIsRefused) {
  // An outline of n points along the lower edge and up; a window adds 6.
  const auto outline_of = [](int n) {
    std::vector<std::array<float, 3>> pts;
    // Spreads n - 2 points evenly from x = 0 to x = 10; for n = 86 that is 84 points in 83 steps.
    // Two upper corners complete the outline.
    for (int k = 0; k < n - 2; ++k) pts.push_back({static_cast<float>(k) * 10.0f / (n - 3), 0, 0});
    pts.push_back({10, 0, 3});
    pts.push_back({0, 0, 3});
    for (const auto& p :
         std::vector<std::array<float, 3>>{{4, 0, 1}, {5, 0, 1}, {5, 0, 2}, {4, 0, 2}})
      pts.push_back(p);
    std::vector<int> outline;
    for (int v = 1; v <= n; ++v) outline.push_back(v);
    put_vertices(1, pts);
    parent_and_opening(outline, {n + 1, n + 2, n + 3, n + 4});
  };
  int status = -1;
  outline_of(86);
  gbxchild(1, 1, 2, 'i', status);
  EXPECT_EQ(status, 0);
  // 86 + 6 = 92 just fits. With 87 the hole would need 93, so it is refused and the parent keeps
  // its bare outline, without the four points appended to it.
  EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(1, 1), 92);
  outline_of(87);
  gbxchild(1, 1, 2, 'i', status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ZoneGeometryStore.vertices_per_surface(1, 1), 87);
}

TEST_F(GbxmlGeometry, NothingToFitIsLeftAlone) {
  wall_with({});
  put_surface(1, 1, {1, 2, 3, 4});
  put_surface(1, 2, {});
  int is_door = 7, corner = 7, status = -1;
  gbxisadoor(1, 1, 2, 'i', is_door, corner);
  EXPECT_EQ(is_door, 7);  // an opening without points leaves the answers alone
  gbxchild(1, 1, 2, 'i', status);
  EXPECT_EQ(vertex_list(1, 1), (std::vector<int>{1, 2, 3, 4}));
  gbxchild(0, 1, 2, 'i', status);
  EXPECT_NE(term.output().find("passed a ZERO to gbxchild"), std::string::npos);
}

}  // namespace
}  // namespace halv
