#include "geometry/blocks_as_bodies.h"

#include <cmath>

#include "common/numeric.h"
#include "common/store_reset.h"
#include "model/geometry_stores.h"

namespace halv {

BlockBodyType BlockBody;
BodyListType BodyListA;
BodyListType BodyListB;

namespace {

const StoreReset reset_block_bodies{[] {
  BlockBody = {};
  BodyListA = {};
  BodyListB = {};
}};

// Corners of each face, anticlockwise seen from outside a box.
constexpr int kFaceTable[kBodyFaces][kFaceCorners] = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7},
                                                      {4, 1, 5, 8}, {5, 6, 7, 8}, {1, 4, 3, 2}};

void write_faces() {
  for (int f = 1; f <= kBodyFaces; ++f) {
    for (int k = 1; k <= kFaceCorners; ++k) BlockBody.face(f, k) = kFaceTable[f - 1][k - 1];
  }
}

void set_corner(int k, float x, float y, float z) {
  BlockBody.x[k] = x;
  BlockBody.y[k] = y;
  BlockBody.z[k] = z;
}

// Sine and cosine of an angle, each set to exactly 0 when the angle lies
// within 0.02 degrees of a quarter turn where it vanishes, so that boxes
// turned by right angles get exact corners.
void snapped_sine_cosine(float angle, float& s, float& c) {
  s = std::sin(angle * DEG);
  c = std::cos(angle * DEG);
  constexpr float kSnap = 0.02f;
  if (ISCLOSE(angle, 90.0f, kSnap) || ISCLOSE(angle, 270.0f, kSnap)) c = 0.0f;
  if (ISCLOSE(angle, 0.0f, kSnap) || ISCLOSE(angle, 180.0f, kSnap) ||
      ISCLOSE(angle, 360.0f, kSnap)) {
    s = 0.0f;
  }
}

// The eight corners of the box turned by a about the vertical and tilted by
// b about its depth edge through the origin.
void tilted_box(float x0, float y0, float z0, float dx, float dy, float dz, float a, float b,
                Array1<Vec3, kBodyCorners>& corner) {
  float sa = 0.0f;
  float ca = 0.0f;
  float sb = 0.0f;
  float cb = 0.0f;
  snapped_sine_cosine(a, sa, ca);
  snapped_sine_cosine(b, sb, cb);
  const Vec3 u{cb * ca, cb * sa, sb};
  const Vec3 v{-sa, ca, 0.0f};
  const Vec3 w{-sb * ca, -sb * sa, cb};
  // Multiples of width, depth and height from the origin to each corner.
  constexpr int kSteps[kBodyCorners][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                           {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  const Vec3 origin{x0, y0, z0};
  for (int k = 1; k <= kBodyCorners; ++k) {
    const int* step = kSteps[k - 1];
    for (std::size_t i = 0; i < 3; ++i) {
      float p = origin[i];
      if (step[0] != 0) p += dx * u[i];
      if (step[1] != 0) p += dy * v[i];
      if (step[2] != 0) p += dz * w[i];
      corner[k][i] = p;
    }
  }
}

// Copies the eight stored corners of one body into BlockBody.
template <class Table>
void copy_corners(const Table& x, const Table& y, const Table& z, int zone, int index) {
  for (int k = 1; k <= kBodyCorners; ++k)
    set_corner(k, x(zone, index, k), y(zone, index, k), z(zone, index, k));
  write_faces();
}

void copy_list_corners(const BodyListType& list, int entry) {
  for (int k = 1; k <= kBodyCorners; ++k) {
    set_corner(k, list.x(entry, k), list.y(entry, k), list.z(entry, k));
  }
  write_faces();
}

}  // namespace

void BLKBODY(float x0, float y0, float z0, float dx, float dy, float dz, float a) {
  const float c = std::cos(a * DEG);
  const float s = std::sin(a * DEG);
  set_corner(1, x0, y0, z0);
  set_corner(2, x0 + dx * c, y0 + dx * s, z0);
  set_corner(3, x0 + dx * c - dy * s, y0 + dx * s + dy * c, z0);
  set_corner(4, x0 - dy * s, y0 + dy * c, z0);
  for (int k = 1; k <= 4; ++k) set_corner(k + 4, BlockBody.x[k], BlockBody.y[k], z0 + dz);
  write_faces();
}

void BLKBODY3(float x0, float y0, float z0, float dx, float dy, float dz, float a, float b,
              float /*c: a third rotation is accepted and has no effect*/) {
  Array1<Vec3, kBodyCorners> corner;
  tilted_box(x0, y0, z0, dx, dy, dz, a, b, corner);
  for (int k = 1; k <= kBodyCorners; ++k) set_corner(k, corner[k][0], corner[k][1], corner[k][2]);
  write_faces();
}

void BLKBODYP(int zone, int block) {
  copy_corners(ObstructionPolygons.x, ObstructionPolygons.y, ObstructionPolygons.z, zone, block);
}

void VISBODYP(int zone, int entity) {
  copy_corners(VisualPolygons.x, VisualPolygons.y, VisualPolygons.z, zone, entity);
}

void LSTBODYA(int entry) { copy_list_corners(BodyListA, entry); }

void LSTBODYB(int entry) { copy_list_corners(BodyListB, entry); }

void BOXZONE(float x0, float y0, float z0, float dx, float dy, float dz, float a, float b) {
  Array1<Vec3, kBodyCorners> corner;
  tilted_box(x0, y0, z0, dx, dy, dz, a, b, corner);
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  for (int k = 1; k <= kBodyCorners; ++k) {
    g.x[k] = corner[k][0];
    g.y[k] = corner[k][1];
    g.z[k] = corner[k][2];
  }
  for (int f = 1; f <= kBodyFaces; ++f) {
    g.vertices_per_surface[f] = kFaceCorners;
    for (int k = 1; k <= kFaceCorners; ++k) g.vertex_list(f, k) = kFaceTable[f - 1][k - 1];
  }
  g.surface_count = kBodyFaces;
  g.vertex_count = kBodyCorners;
}

}  // namespace halv
