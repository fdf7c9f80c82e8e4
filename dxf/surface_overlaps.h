// Where the faces a drawing gives a zone meet the surfaces the zone has:
// the area two planar polygons share in one plane, and whether a set of
// faces closes on itself.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace halv {

using Point3 = std::array<double, 3>;

// The area of a planar polygon (its corners in order, either way round).
double polygon_area(std::span<const Point3> corners);

// The area that polygons a and b share when they lie in one plane: their
// normals within a degree of each other (either way round) and every corner
// of each within `plane_tolerance` of the other's plane. 0 for polygons in
// other planes, and for a polygon without area. A polygon may be concave,
// and may run into a hole of its own and back (a wall round its window).
double shared_area(std::span<const Point3> a, std::span<const Point3> b, double plane_tolerance);

// The longest distance between two corners of a polygon.
double polygon_width(std::span<const Point3> corners);

// Whether faces (each the numbers of its corners, in order) close on
// themselves: four faces at least, each edge between two corners an edge
// of exactly two of the faces.
bool closed_shell(const std::vector<std::vector<int>>& faces);

}  // namespace halv
