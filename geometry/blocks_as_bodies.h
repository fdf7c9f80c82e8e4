// Box-like objects (obstruction blocks, visual entities, listed bodies) as
// closed bodies of eight corners and six four-sided faces, for the
// exporters that draw them.
//
// Corners of a box: 1 to 4 the base, 5 to 8 the top, corner k+4 above corner
// k; corner 1 the origin, corner 2 along the width (first size), corner 4
// along the depth (second size). Faces: 1: 1 2 6 5, 2: 2 3 7 6, 3: 3 4 8 7,
// 4: 4 1 5 8, 5 (top): 5 6 7 8, 6 (base): 1 4 3 2; for positive sizes each
// face runs anticlockwise seen from outside the body.
#pragma once

#include "common/arrays.h"

namespace halv {

inline constexpr int kBodyCornerSlots = 12;  // corners the body store holds; 1..8 are used
inline constexpr int kBodyCorners = 8;
inline constexpr int kBodyFaces = 6;
inline constexpr int kFaceCorners = 4;
inline constexpr int kBodyListEntries = 32;

// The body built by the last call; corners 9 to 12 are never written here.
struct BlockBodyType {
  Array1<float, kBodyCornerSlots> x;
  Array1<float, kBodyCornerSlots> y;
  Array1<float, kBodyCornerSlots> z;
  Array2<int, kBodyFaces, kFaceCorners> face;  // corner numbers, face first
};
extern BlockBodyType BlockBody;

// Two lists of bodies kept as eight corners each (box numbering). Nothing in
// morphel fills them; LSTBODYA and LSTBODYB read their corners.
struct BodyListType {
  Array2<float, kBodyListEntries, kBodyCorners> x;
  Array2<float, kBodyListEntries, kBodyCorners> y;
  Array2<float, kBodyListEntries, kBodyCorners> z;
};
extern BodyListType BodyListA;
extern BodyListType BodyListB;

// A box of origin (x0, y0, z0) and sizes dx (width), dy (depth), dz (height)
// turned by a degrees about the vertical through its origin (a positive angle
// turns the width from +X towards +Y).
void BLKBODY(float x0, float y0, float z0, float dx, float dy, float dz, float a);

// As BLKBODY, and tilted by b degrees about its depth edge through the
// origin (a positive b raises the far end of the width). c is not used.
// Sines and cosines within 0.02 degrees of a quarter turn are snapped to 0.
void BLKBODY3(float x0, float y0, float z0, float dx, float dy, float dz, float a, float b,
              float c);

// The eight stored corners of polygon block `block` of zone `zone`
// (ObstructionPolygons), of polygon entity `entity` (VisualPolygons), or of
// entry `entry` of BodyListA or BodyListB, in stored order.
void BLKBODYP(int zone, int block);
void VISBODYP(int zone, int entity);
void LSTBODYA(int entry);
void LSTBODYB(int entry);

// The BLKBODY3 box written as the zone in hand: vertices 1 to 8, surfaces 1
// to 6 (the faces above) of 4 vertices; nothing else of CurrentZoneGeometry
// is touched.
void BOXZONE(float x0, float y0, float z0, float dx, float dy, float dz, float a, float b);

}  // namespace halv
