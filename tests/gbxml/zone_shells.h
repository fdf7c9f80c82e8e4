// Checks of the zones a gbXML import makes, on their polygons as the model
// winds them: the volume they enclose, the area of each, and whether each
// faces out of its zone as rays cast from it tell.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "gbxml_test_support.h"

namespace halv::test {

using Polygon = std::vector<P>;
using V3 = std::array<double, 3>;

// Twice the polygon's area, along its normal.
V3 area_vector(const Polygon& p);
double polygon_area(const Polygon& p);

// The volume polygons enclose as their windings give it: each counts with
// the sign of its normal, so one wound into the shell takes its share away
// twice, and one given twice counts twice.
double wound_volume(const std::vector<Polygon>& shell);

// The polygons of the zone in CurrentZoneGeometry, as its vertex lists
// wind them.
std::vector<Polygon> zone_polygons();

// Whether polygon s of a closed shell faces out of it: from a point just in
// front of it, inside its outline, a ray crosses the shell at an even
// number of places (two slanted rays, which must agree); polygons met at
// one place, a wall given twice, are crossed once.
bool faces_out(const std::vector<Polygon>& shell, std::size_t s);

// How the points of polygon s of a shell as it stands in a real export
// (surfaces given twice, surfaces with the zone on both sides) see the
// zone: from points spread over it, slanted rays into each side tell
// whether the zone lies there (an odd number of places where they cross
// the shell, a place where several polygons meet them counted once, a
// polygon within 1 cm of the point not crossed).
struct ZoneSides {
  int out = 0;      // the zone behind it only
  int in = 0;       // the zone in front of it only
  int both = 0;     // the zone on both sides
  int neither = 0;  // the zone on no side
};
ZoneSides zone_sides(const std::vector<Polygon>& shell, std::size_t s);

// Whether the polygon faces into its zone: more than twice as many of its
// points see the zone in front of it only as see it behind it only. One
// whose points split more evenly is part of what bounds the zone on one
// side here and on the other there: no facing is right for all of it.
bool faces_in(const ZoneSides& sides);

// The volume the shell encloses once each polygon that faces into its zone
// is turned round.
double ray_cast_volume(const std::vector<Polygon>& shell);

}  // namespace halv::test
