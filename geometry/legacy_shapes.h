// Shapes of the older zone geometry form turned into vertices and surfaces.
//
// A zone in the older form may be given as a rectangular box ("REC") or as a
// floor plan extruded between a floor and a ceiling height ("REG"), each with
// a rotation angle. These generators build such a zone in CurrentZoneGeometry
// with a fixed vertex numbering: every generated surface lists its vertices
// anticlockwise seen from outside (for a plan that runs anticlockwise seen
// from above), walls first, then the top, then the base. The attribute lines
// of the older form and the default surface names rely on that order.
//
// Coordinates are metres; angles degrees, a positive angle turning from +X
// towards +Y. Entries of CurrentZoneGeometry beyond those created keep their
// values; no other store is changed.
#pragma once

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// Floor plan corners a plan table can hold, and the walls an extruded plan
// may have: n walls make n + 2 surfaces and 2n vertices.
inline constexpr int kMaxPlanCorners = 120;
inline constexpr int kMaxPlanWalls = kMaxSurfaces - 2;  // 118
static_assert(2 * kMaxPlanWalls <= kMaxZoneVertices, "an extruded plan fits the vertex table");

// The box of first floor corner (x0, y0, z0), length, width and height,
// turned by angle about that corner: vertices 1-4 the floor (the length runs
// along +X at angle 0, the width along +Y), 5-8 the ceiling above them;
// surfaces 1-4 the walls, 5 the top, 6 the base.
void RECBOX(float x0, float y0, float z0, float length, float width, float height, float angle);

// The plan of n corners (px, py: corners 1..n) extruded from floor height
// `floor` to ceiling height `ceiling`: vertices 1..n at the floor, n+1..2n at
// the ceiling; surfaces 1..n the walls, n+1 the top, n+2 the base. A top or
// base of more than 92 corners keeps its first 92, with a notice on the
// output channel. n must lie in 0..kMaxPlanWalls (the older-form reader
// refuses other counts before calling).
void EXTRUDEPLAN(int n, float floor, float ceiling, const Array1<float, kMaxPlanCorners>& px,
                 const Array1<float, kMaxPlanCorners>& py);

// Turns X and Y of every vertex of the zone in hand by angle about (x0, y0);
// Z is unchanged.
void ROTZPLAN(float angle, float x0, float y0);

}  // namespace halv
