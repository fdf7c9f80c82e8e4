// Polygons placed in a surface's own plane: the point-in-polygon test, a
// window rectangle at an offset, the inner frame and the shift along the
// normal.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "geometry/surface_frames.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::TerminalSession;

struct Polygon {
  std::vector<float> x, y, z;
  int n() const { return static_cast<int>(x.size()); }
};

// A 2 m wide, 1 m high rectangle in the plane y = 0, seen from outside
// (from -y, so its normal points along -y and local x runs along +x).
Polygon wall_rectangle() { return {{0, 2, 2, 0}, {0, 0, 0, 0}, {0, 0, 1, 1}}; }

void expect_points(const std::vector<float>& x, const std::vector<float>& y,
                   const std::vector<float>& z, const std::vector<std::array<float, 3>>& expected) {
  ASSERT_GE(x.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(x[k], expected[k][0], 1e-4f) << "point " << k + 1;
    EXPECT_NEAR(y[k], expected[k][1], 1e-4f) << "point " << k + 1;
    EXPECT_NEAR(z[k], expected[k][2], 1e-4f) << "point " << k + 1;
  }
}

TEST(InsidePoly, DecidesInsideOutsideAndTheHalfOpenEdges) {
  TerminalSession term;
  const std::vector<float> sx{0, 1, 1, 0}, sy{0, 0, 1, 1};
  const std::vector<float> tx{0, 2, 0}, ty{0, 0, 2};
  struct Case {
    float px, py;
    bool triangle;
    int flag;
  };
  const Case cases[] = {
      {0.5f, 0.5f, false, 1}, {2.0f, 0.5f, false, -1}, {0.5f, 1.0f, false, 1},
      {1.0f, 0.5f, false, 1}, {0.5f, 0.0f, false, -1}, {0.0f, 0.5f, false, -1},
      {1.0f, 1.0f, true, 0},  {0.2f, 0.2f, true, 1},   {1.5f, 1.5f, true, -1},
  };
  for (const Case& c : cases) {
    int flag = 99;
    if (c.triangle) {
      INSIDEPOLY(c.px, c.py, tx, ty, 3, flag);
    } else {
      INSIDEPOLY(c.px, c.py, sx, sy, 4, flag);
    }
    EXPECT_EQ(flag, c.flag) << c.px << ", " << c.py;
  }
  int flag = 99;
  INSIDEPOLY(0.5f, 0.5f, sx, sy, 0, flag);
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(term.output(), "");
}

TEST(InsidePoly, RefusesMoreEdgesThanItCanHoldAndKeepsTheFlag) {
  TerminalSession term;
  const std::vector<float> x(201, 0.0f), y(201, 0.0f);
  int flag = 7;
  INSIDEPOLY(0.0f, 0.0f, x, y, 201, flag);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(term.output(), "Warning: 201 is beyond edge limits\n");
}

TEST(WinTrans, PlacesTheRectangleFromTheLowerLeftOfThePolygon) {
  TerminalSession term;
  const Polygon p = wall_rectangle();
  std::vector<float> x(4), y(4), z(4);
  // Offsets 0: corner 1 at the lower left of the polygon's bounding box.
  WINTRANS(0, 6, p.n(), p.x, p.y, p.z, 0.0f, 0.0f, 0.0f, 0.5f, 0.25f, x, y, z);
  expect_points(x, y, z, {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0.25f}, {0, 0, 0.25f}});

  // A depth of 0.1 m puts the rectangle that far out along the normal (-y).
  WINTRANS(2, 6, p.n(), p.x, p.y, p.z, 0.1f, 0.5f, 0.2f, 0.8f, 0.5f, x, y, z);
  expect_points(
      x, y, z,
      {{0.5f, -0.1f, 0.2f}, {1.3f, -0.1f, 0.2f}, {1.3f, -0.1f, 0.7f}, {0.5f, -0.1f, 0.7f}});
  EXPECT_EQ(term.output(),
            " Plane equation data:\n"
            " Center of grav:   1.000   0.000   0.500\n"
            " Equation:   0.000  -1.000   0.000   0.000\n"
            " Eye Point:   1.000  -1.000   0.500\n"
            " Transforming window coords:\n"
            " X coords:   0.500   1.300   1.300   0.500\n"
            " Y coords:  -0.100  -0.100  -0.100  -0.100\n"
            " Z coords:   0.200   0.200   0.700   0.700\n");
}

TEST(WinTrans, LeavesTheOutputsOfAPolygonWithoutPlane) {
  TerminalSession term;
  const Polygon line{{0, 1, 2}, {0, 0, 0}, {0, 0, 0}};
  std::vector<float> x(4, 9.0f), y(4, 9.0f), z(4, 9.0f);
  WINTRANS(0, 6, line.n(), line.x, line.y, line.z, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, x, y, z);
  EXPECT_EQ(x, std::vector<float>(4, 9.0f));
  std::vector<float> none;
  WINTRANS(0, 6, 0, none, none, none, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, x, y, z);
  EXPECT_EQ(z, std::vector<float>(4, 9.0f));
}

TEST(QuadSet, FillsTheTablesPointByPoint) {
  std::vector<float> x(4), y(4), z(4);
  QUADSET(x, y, z, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  EXPECT_EQ(x, (std::vector<float>{1, 4, 7, 10}));
  EXPECT_EQ(y, (std::vector<float>{2, 5, 8, 11}));
  EXPECT_EQ(z, (std::vector<float>{3, 6, 9, 12}));
}

TEST(FrameTrans, ShrinksARectangleByTheFrameWidth) {
  TerminalSession term;
  const std::vector<std::array<float, 3>> inner{
      {0.1f, 0, 0.1f}, {1.9f, 0, 0.1f}, {1.9f, 0, 0.9f}, {0.1f, 0, 0.9f}};
  std::vector<float> x(8), y(8), z(8);
  int count = 0, ierr = 9;
  const Polygon p = wall_rectangle();
  FRAMETRANS(0, p.n(), p.x, p.y, p.z, 0.1f, x, y, z, count, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(count, 4);
  expect_points(x, y, z, inner);

  // A vertex in the middle of the bottom side is passed over.
  const Polygon five{{0, 1, 2, 2, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 1, 1}};
  FRAMETRANS(0, five.n(), five.x, five.y, five.z, 0.1f, x, y, z, count, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(count, 4);
  expect_points(x, y, z, inner);
  EXPECT_EQ(term.output(), "");
}

TEST(FrameTrans, RefusesWhatItCannotFrame) {
  TerminalSession term;
  std::vector<float> x(200), y(200), z(200);
  int count = 5, ierr = 0;
  // 180 vertices: beyond the frame's working tables (so are 93).
  for (int n : {180, 93}) {
    ierr = 0;
    FRAMETRANS(0, n, x, y, z, 0.1f, x, y, z, count, ierr);
    EXPECT_EQ(ierr, 1) << n;
  }
  EXPECT_EQ(term.output(),
            "Frame more complex than Halvetra can work with. Returning.\n"
            "Frame more complex than Halvetra can work with. Returning.\n");

  // No plane: nothing to frame, and the caller is told.
  const Polygon line{{0, 1, 2}, {0, 0, 0}, {0, 0, 0}};
  ierr = 0;
  FRAMETRANS(0, line.n(), line.x, line.y, line.z, 0.1f, x, y, z, count, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(count, 0);

  // A frame wider than the rectangle is high drops the top and bottom edges;
  // the two sides left are parallel and make no frame.
  const Polygon p = wall_rectangle();
  ierr = 0;
  FRAMETRANS(0, p.n(), p.x, p.y, p.z, 1.2f, x, y, z, count, ierr);
  EXPECT_EQ(ierr, 1);
}

TEST(NormShift, MovesThePolygonAlongItsNormal) {
  TerminalSession term;
  const Polygon p = wall_rectangle();
  std::vector<float> x(4), y(4), z(4);
  NORMSHIFT(0, 6, p.n(), p.x, p.y, p.z, 0.0f, x, y, z, "wall");
  EXPECT_EQ(x, p.x);
  EXPECT_EQ(y, p.y);
  EXPECT_EQ(z, p.z);
  NORMSHIFT(0, 6, p.n(), p.x, p.y, p.z, 0.5f, x, y, z, "wall");
  expect_points(x, y, z, {{0, -0.5f, 0}, {2, -0.5f, 0}, {2, -0.5f, 1}, {0, -0.5f, 1}});
  EXPECT_EQ(term.output(), "");

  // Three points in a row have no plane: reported and copied unchanged.
  const Polygon line{{0, 1, 2}, {0, 0, 0}, {0, 0, 0}};
  std::vector<float> lx(3, 9.0f), ly(3, 9.0f), lz(3, 9.0f);
  NORMSHIFT(0, 6, line.n(), line.x, line.y, line.z, 0.5f, lx, ly, lz, "strip of three points");
  EXPECT_EQ(lx, line.x);
  EXPECT_EQ(ly, line.y);
  EXPECT_EQ(term.output(), " PLEQN problem with strip of three points\n");
}

TEST(NormShift, TracesTheMovedCoordinatesAsLists) {
  TerminalSession term;
  const Polygon p = wall_rectangle();
  std::vector<float> x(4), y(4), z(4);
  NORMSHIFT(2, 6, p.n(), p.x, p.y, p.z, 0.5f, x, y, z, "wall");
  EXPECT_EQ(term.output(),
            " Plane equation data:\n"
            " Center of grav:   1.000   0.000   0.500\n"
            " Equation:   0.000  -1.000   0.000   0.000\n"
            " Transforming coords:\n"
            " X coords:0.00 2.0 2.0 0.00\n"
            " Y coords:-0.50 -0.50 -0.50 -0.50\n"
            " Z coords:0.00 0.00 1.0 1.0\n");
}

}  // namespace
}  // namespace halv
