// The vertex match check of a zone being generated: every edge of every
// surface should be met by the same edge, run the other way, of another
// surface of the zone. Edges that a vertex of a neighbour lies on are
// repaired by inserting that vertex into them.
#pragma once

#include <string_view>

#include "common/arrays.h"

namespace halv {

inline constexpr int kGeometryTolerances = 5;
inline constexpr int kVertexCloseness = 2;  // the tolerance the check reads

// Five geometry tolerances that the zone generation sets before it checks
// a zone; the second is the distance (m) within which a vertex counts as
// lying on an edge.
struct GeometryTolerancesType {
  Array1<float, kGeometryTolerances> value;
};
extern GeometryTolerancesType GeometryTolerances;

// Distance (m) of vertex p from the line through vertices a and b of
// CurrentZoneGeometry, and whether the foot of the perpendicular lies on
// the segment a-b. Both results start at 0 and false: an index of 0, a foot
// outside the segment or a segment of zero length leave the distance 0.
void VERTEDGEDIST(int p, int a, int b, float& distance, bool& inside);

// Checks zone `zone` (CurrentZoneGeometry holds it). dialogue 0 runs
// silently (no messages, no questions; the geometry file is written
// without asking when anything changed); any other value shows every
// message and asks before inverting a surface and before writing the file.
// action "-" stops at the first unbounded edge; any other letter repairs.
// bound: every edge met its opposite in the last pass; unbounded: edges met
// by one edge too many or too few; reversed: edges met by two same-way
// edges too many (next to a reversed surface). status: the geometry
// writer's when the file is written, else unchanged.
void VERTMATCH(int dialogue, int zone, bool& bound, int& unbounded, int& reversed,
               std::string_view action, int& status);

// Turns surface s of CurrentZoneGeometry the other way round: V1 V2 V3 ..
// Vn becomes V2 V1 Vn .. V3 (two vertices are swapped).
void reverse_outline(int s);

}  // namespace halv
