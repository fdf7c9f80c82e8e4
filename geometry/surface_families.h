// Surface families: which surfaces of a zone are openings (children) set in
// another surface (their parent), and which are grandchildren, found from
// coplanar edges or vertices in common; the size of a surface in its own
// plane with its corner vertices; and the perimeters of a zone's surfaces.
//
// Surfaces are identified in SurfaceFamilies by their connection index (the
// surface's place in the surface connection list, SurfaceConnectionIndex); a
// surface without a connection takes no part. The parent is also kept by name
// in the parent field of SurfaceAttributes, "-" for a surface without parent.
// Single precision; metres and degrees.
#pragma once

#include <string_view>
#include <vector>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

inline constexpr int kMaxFamilyMembers = 12;  // children or grandchildren of one surface

// Per connection index (1..3300).
struct SurfaceFamiliesType {
  Array1<int, kMaxConnections> nbchild;                     // number of children
  Array1<int, kMaxConnections> nbgchild;                    // number of grandchildren
  Array2<int, kMaxConnections, kMaxFamilyMembers> ichild;   // children, in the order found
  Array2<int, kMaxConnections, kMaxFamilyMembers> igchild;  // grandchildren
  Array1<int, kMaxConnections> iparent;                     // parent; 0 none
  Array1<int, kMaxConnections> igparent;                    // grandparent; 0 none
};
extern SurfaceFamiliesType SurfaceFamilies;

// True when surfaces i and j of zone `zone` face the same way: azimuths
// within 2 degrees (or within 2 degrees of 360 apart) and elevations within
// 2 degrees, by their derived geometry.
bool surfaces_coplanar(int zone, int i, int j);

// The width and height of surface `surface` of zone `zone` (vertices from
// ZoneGeometryStore) in its own plane seen from outside, and the vertex-list
// places nearest its lower-left, lower-right, upper-left and upper-right
// corners (0 when none lies within 100 m). A surface without a usable plane
// gives width and height 0 and leaves the places as they were.
void SURFFRAME(int zone, int surface, float& width, float& height, int& lower_left,
               int& lower_right, int& upper_left, int& upper_right);

// As SURFFRAME for a surface of the zone in CurrentZoneGeometry.
void CURSURFFRAME(int surface, float& width, float& height, int& lower_left, int& lower_right,
                  int& upper_left, int& upper_right);

// The perimeter (m) of each surface of zone `zone`, from ZoneGeometryStore;
// an edge with an empty vertex place adds 0.
void SURFPERIM(int zone, Array1<float, kMaxSurfaces>& perimeter);

// How a surface may be found the child of another.
enum class ChildRule {
  Plain,    // as SURFFAMILY finds it
  Opening,  // an opening: also the child of a surface it shares at least two
            // edges with and lies within, that surface being the larger, as an
            // opening in a notch or a corner of its wall is; never the child of
            // its own opening or of its own child
  None,     // set in no other surface
};

// Finds the children and grandchildren of the surfaces of zone `zone` from
// the edges they share with coplanar surfaces (CurrentZoneGeometry and
// ZoneGeometryStore must both hold the zone, its derived geometry must be
// current) and writes the parent names. A surface is the child of one that
// has all its edges or all but one, or, with more than seven vertices and
// more than three edges in common, of a wider one it frames; never of a
// surface that is its own child that way, so two surfaces that lie one on
// the other are not each other's child, nor a wall its window's. mode "s" silent
// (the frame-child and grandchild lines are still shown), "u" parents taken
// from the stored parent names, any other letter with trace lines. status
// is not changed.
// rules: how each surface may be found a child (by surface; Plain for one
// past the end, and for every surface when none are given).
void SURFFAMILY(std::string_view mode, int zone, int& status,
                const std::vector<ChildRule>& rules = std::vector<ChildRule>());

// Records surface `child` of zone `zone` as a child of surface `parent` (in
// SurfaceFamilies and by the parent name) when the child has no parent yet,
// the parent is not the child's own child and holds fewer than 12
// children; true when it is recorded.
bool adopt_child(int zone, int child, int parent);

// Finds children and grandchildren from the vertices surfaces have in common
// (CurrentZoneGeometry) and writes the parent names. mode "-" or blank: a
// child of more than 3 vertices may miss one vertex of its parent; "s": it
// must have all of them.
void VERTFAMILY(std::string_view mode, int zone);

}  // namespace halv
