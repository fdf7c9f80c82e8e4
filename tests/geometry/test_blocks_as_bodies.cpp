// Boxes and stored corners become bodies of 8 corners and 6 outward faces.
#include <gtest/gtest.h>

#include <cmath>

#include "common/numeric.h"
#include "geometry/blocks_as_bodies.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

// Builds bodies through each of the block routines and compares the shared BlockBody with corners
// and faces worked out by hand. The routines write their result into that global, so a test must
// read or copy it before the next call replaces it. Corners 1 to 4 run round the base and 5 to 8
// stand above them in the same order, and the checks of the face table and of the outward normals
// rest on this numbering. The last test compares the zone left by BOXZONE with the body BLKBODY3
// makes from the same box.
class BlocksAsBodies : public ::testing::Test {
 protected:
  test::TerminalSession term;
};

struct Corner {
  float x, y, z;
};

// Body corners count from 1 and the expected list from 0, hence the shift by one. A tolerance of 0
// asks for exact equality, which suits only corners free of rounding.
void expect_corners(const Corner (&expected)[8], float tolerance) {
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("corner " + std::to_string(k));
    EXPECT_NEAR(BlockBody.x[k], expected[k - 1].x, tolerance);
    EXPECT_NEAR(BlockBody.y[k], expected[k - 1].y, tolerance);
    EXPECT_NEAR(BlockBody.z[k], expected[k - 1].z, tolerance);
  }
}

// Faces 1 to 4 are the sides, 5 the top and 6 the base. The base runs 1, 4, 3, 2, against the
// corner order, so that its normal points down: for a box 2 wide and 3 deep, edges (0,3,0) and
// (2,0,0) give the cross product (0,0,-6).
void expect_face_table() {
  const int faces[6][4] = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7},
                           {4, 1, 5, 8}, {5, 6, 7, 8}, {1, 4, 3, 2}};
  for (int f = 1; f <= 6; ++f) {
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(BlockBody.face(f, k), faces[f - 1][k - 1]);
  }
}

TEST_F(BlocksAsBodies, BoxTurnedByZeroAndNinetyDegrees) {
  BLKBODY(1.0f, 1.0f, 0.5f, 2.0f, 3.0f, 4.0f, 0.0f);
  expect_corners({{1, 1, 0.5f},
                  {3, 1, 0.5f},
                  {3, 4, 0.5f},
                  {1, 4, 0.5f},
                  {1, 1, 4.5f},
                  {3, 1, 4.5f},
                  {3, 4, 4.5f},
                  {1, 4, 4.5f}},
                 0.0f);
  expect_face_table();

  // A quarter turn sends the width along +Y and the depth along -X.
  BLKBODY(1.0f, 1.0f, 0.5f, 2.0f, 3.0f, 4.0f, 90.0f);
  // Corner 2 is 1 + 2 cos 90, 1 + 2 sin 90, so (1, 3); corner 4 is 1 - 3 sin 90, 1 + 3 cos 90, so
  // (-2, 1).
  expect_corners({{1, 1, 0.5f},
                  {1, 3, 0.5f},
                  {-2, 3, 0.5f},
                  {-2, 1, 0.5f},
                  {1, 1, 4.5f},
                  {1, 3, 4.5f},
                  {-2, 3, 4.5f},
                  {-2, 1, 4.5f}},
                 1.0e-6f);
  // Without snapping, corner 2 is off by the single-precision cosine of 90.
  EXPECT_EQ(BlockBody.x[2], 1.0f + 2.0f * std::cos(90.0f * 0.017453292f));
  // The leftover of about -9e-8 survives the addition because floats just below 1 lie about 6e-8
  // apart.
  EXPECT_NE(BlockBody.x[2], 1.0f);
  expect_face_table();
}

TEST_F(BlocksAsBodies, ThreeRotationBoxSnapsQuarterTurns) {
  BLKBODY3(1.0f, 1.0f, 0.5f, 2.0f, 3.0f, 4.0f, 90.0f, 0.0f, 0.0f);
  EXPECT_EQ(BlockBody.x[2], 1.0f);
  EXPECT_EQ(BlockBody.y[2], 3.0f);
  EXPECT_EQ(BlockBody.z[2], 0.5f);
  EXPECT_EQ(BlockBody.x[4], -2.0f);
  EXPECT_EQ(BlockBody.y[4], 1.0f);

  struct Case {
    float angle;
    bool snapped;
  };
  // An angle 0.01 degrees off a quarter turn snaps and one 0.03 off does not. -90 and 450 stay
  // unsnapped although they are quarter turns, so angles are not first brought into 0 to 360.
  for (const Case& c : {Case{89.99f, true}, Case{270.01f, true}, Case{89.97f, false},
                        Case{-90.0f, false}, Case{180.01f, true}, Case{450.0f, false}}) {
    SCOPED_TRACE(c.angle);
    BLKBODY3(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, c.angle, 0.0f, 0.0f);
    // With a unit width at the origin, corner 2 holds the cosine in x and the sine in y.
    // Unsnapped, even 89.99 degrees would leave a cosine near 0.00017, so an exact zero shows
    // snapping.
    const bool cosine_zero = BlockBody.x[2] == 0.0f;
    const bool sine_zero = BlockBody.y[2] == 0.0f;
    EXPECT_EQ(cosine_zero || sine_zero, c.snapped);
  }
}

TEST_F(BlocksAsBodies, TiltRaisesTheWidthAndThirdRotationIsIgnored) {
  // Marks places past the eighth corner, to show later that building a body leaves them alone.
  BlockBody.x[9] = 77.0f;
  BlockBody.z[12] = -5.0f;
  BLKBODY3(0.0f, 0.0f, 0.0f, 2.0f, 3.0f, 4.0f, 0.0f, 30.0f, 0.0f);
  const float s = std::sin(30.0f * 0.017453292f);
  const float c = std::cos(30.0f * 0.017453292f);
  // The tilt lifts the width edge and leans the height towards -X, while depth stays along Y:
  // corner 2 is near (1.732, 0, 1) and corner 5 near (-2, 0, 3.464).
  expect_corners({{0, 0, 0},
                  {2 * c, 0, 2 * s},
                  {2 * c, 3, 2 * s},
                  {0, 3, 0},
                  {-4 * s, 0, 4 * c},
                  {2 * c - 4 * s, 0, 2 * s + 4 * c},
                  {2 * c - 4 * s, 3, 2 * s + 4 * c},
                  {-4 * s, 3, 4 * c}},
                 1.0e-6f);
  const BlockBodyType without_third = BlockBody;
  BLKBODY3(0.0f, 0.0f, 0.0f, 2.0f, 3.0f, 4.0f, 0.0f, 30.0f, 45.0f);
  EXPECT_TRUE(BlockBody.x == without_third.x && BlockBody.y == without_third.y &&
              BlockBody.z == without_third.z);
  EXPECT_EQ(BlockBody.x[9], 77.0f);
  EXPECT_EQ(BlockBody.z[12], -5.0f);
}

// Each face's right-hand normal points away from the body's centre.
TEST_F(BlocksAsBodies, FacesRunAnticlockwiseSeenFromOutside) {
  BLKBODY3(2.0f, -1.0f, 0.0f, 2.0f, 3.0f, 4.0f, 30.0f, 20.0f, 0.0f);
  Vec3 centre{0, 0, 0};
  for (int k = 1; k <= 8; ++k) {
    centre[0] += BlockBody.x[k] / 8;
    centre[1] += BlockBody.y[k] / 8;
    centre[2] += BlockBody.z[k] / 8;
  }
  for (int f = 1; f <= 6; ++f) {
    Vec3 p[4];
    for (int k = 0; k < 4; ++k) {
      const int v = BlockBody.face(f, k + 1);
      p[k] = {BlockBody.x[v], BlockBody.y[v], BlockBody.z[v]};
    }
    const Vec3 a{p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const Vec3 b{p[2][0] - p[1][0], p[2][1] - p[1][1], p[2][2] - p[1][2]};
    Vec3 n{};
    CROSS3(a, b, n);
    // Any corner of the face serves here, since all points of a plane give the same product with
    // its normal. For this box it is near 12 on each face: the top has a normal of length 2 x 3 =
    // 6 and lies 2 from the centre.
    const Vec3 out{p[0][0] - centre[0], p[0][1] - centre[1], p[0][2] - centre[2]};
    EXPECT_GT(n[0] * out[0] + n[1] * out[1] + n[2] * out[2], 0.0f) << "face " << f;
  }
}

TEST_F(BlocksAsBodies, StoredCornersAreCopiedAsTheyStand) {
  for (int k = 1; k <= 8; ++k) {
    // Each store gets its own number pattern, so a copy from the wrong store, block or coordinate
    // would show.
    ObstructionPolygons.x(3, 200, k) = static_cast<float>(k);
    ObstructionPolygons.y(3, 200, k) = static_cast<float>(10 * k);
    ObstructionPolygons.z(3, 200, k) = static_cast<float>(-k);
    VisualPolygons.x(82, 1, k) = static_cast<float>(9 - k);  // stored in reverse order
    BodyListA.y(32, k) = static_cast<float>(100 + k);
    BodyListB.z(1, k) = static_cast<float>(200 + k);
  }
  // Spoils one entry, so the table check below passes only if BLKBODYP writes the faces as well as
  // the corners.
  BlockBody.face(6, 4) = 0;
  BLKBODYP(3, 200);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(BlockBody.x[k], static_cast<float>(k));
    EXPECT_EQ(BlockBody.y[k], static_cast<float>(10 * k));
    EXPECT_EQ(BlockBody.z[k], static_cast<float>(-k));
  }
  expect_face_table();
  VISBODYP(82, 1);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(BlockBody.x[k], static_cast<float>(9 - k));
  LSTBODYA(32);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(BlockBody.y[k], static_cast<float>(100 + k));
  LSTBODYB(1);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(BlockBody.z[k], static_cast<float>(200 + k));
  expect_face_table();
}

TEST_F(BlocksAsBodies, BoxAsTheZoneInHand) {
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  // Starts from a larger zone, 10 surfaces of 5 vertices, to tell what BOXZONE replaces from what
  // it leaves.
  g.surface_count = 10;
  g.vertex_count = 20;
  for (int i = 1; i <= 10; ++i) {
    g.vertices_per_surface[i] = 5;
    g.vertex_list(i, 5) = 20;
  }
  BOXZONE(0.0f, 0.0f, 0.0f, 5.0f, 4.0f, 3.0f, 90.0f, 0.0f);
  EXPECT_EQ(g.surface_count, 6);
  EXPECT_EQ(g.vertex_count, 8);
  BLKBODY3(0.0f, 0.0f, 0.0f, 5.0f, 4.0f, 3.0f, 90.0f, 0.0f, 0.0f);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(g.x[k], BlockBody.x[k]);
    EXPECT_EQ(g.y[k], BlockBody.y[k]);
    EXPECT_EQ(g.z[k], BlockBody.z[k]);
  }
  for (int f = 1; f <= 6; ++f) {
    EXPECT_EQ(g.vertices_per_surface[f], 4);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.vertex_list(f, k), BlockBody.face(f, k));
    EXPECT_EQ(g.vertex_list(f, 5), 20);  // places past the fourth are left alone
  }
  // Surfaces 7 to 10 keep their old entries; only the lowered surface count marks them as out of
  // use.
  for (int i = 7; i <= 10; ++i) {
    EXPECT_EQ(g.vertices_per_surface[i], 5);
    EXPECT_EQ(g.vertex_list(i, 5), 20);
  }
}

}  // namespace
}  // namespace halv
