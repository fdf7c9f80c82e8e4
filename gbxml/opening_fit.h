// Fitting an opening (a window or a door) into the surface that holds it,
// its parent. While an opening is read its points are appended to the
// parent's vertex list as well as to its own; these routines take them off
// the parent again and reshape the parent's outline so that it leaves the
// opening out:
//   gbxisadoor  tells whether the opening stands on the parent's outline (two
//               of its vertices lie on edges of it) and whether it shares the
//               parent's lower-left or lower-right corner; changes nothing.
//   gbxchild    makes the opening a hole: the outline runs out along a bridge
//               edge to the nearest corner of the opening, once around the
//               opening the other way, and back along the bridge.
//   gbxdoor     splices a door standing on an edge into the outline as a
//               notch.
// An opening that shares a corner with its parent becomes a notch at that
// corner either way.
//
// Arguments: the zone holding both surfaces, the parent's and the opening's
// surface numbers, and the side: 'i' for the zone being read, 'o' for the
// other zone's copies of a partition and its opening. On entry the parent's
// list holds its outline followed by the opening's points. The opening must
// run the same way round as its parent. Every routine writes trace lines.
#pragma once

namespace halv {

// A vertex counts as lying on an edge when its distance result is below this.
inline constexpr float kOnEdgeResult = 0.002f;

void gbxisadoor(int zone, int parent, int opening, char side, int& is_door, int& shares_corner);

// status 1 (the parent left with its outline alone) when the parent's list
// would pass the 92 entries a surface holds; otherwise 0.
void gbxchild(int zone, int parent, int opening, char side, int& status);

// As gbxchild, whose hole it makes instead of a notch when the door does not
// stand on the outline by its lower-left corner.
void gbxdoor(int zone, int parent, int opening, char side, int& status);

}  // namespace halv
