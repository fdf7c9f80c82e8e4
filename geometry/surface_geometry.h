// Measured geometry of zone surfaces: areas, orientation (azimuth and
// elevation of the outward normal), plane equations, centres and normal
// tips, warp checks, and each zone's volume and total surface area, kept in
// SurfaceDerivedGeometry and ZoneVolumes (model/geometry_stores.h).
//
// Conventions: a surface's vertices run anticlockwise seen from outside the
// zone, so that its right-hand normal points out of the zone. Azimuth runs
// from the +y axis towards the +x axis (clockwise seen from above), 0..360;
// elevation is the angle of the normal above the horizontal, -90 (floor) to
// 90 (roof). Lengths in metres, angles in degrees, single precision.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"
#include "common/numeric.h"

namespace halv {

// Areas, azimuths and elevations of the surfaces of the zone in
// CurrentZoneGeometry, stored as zone `zone`, with the zone's total surface
// area and enclosed volume, which are always set. A surface under 0.00001 m2
// is warned about (not in the notional compliance variant) and the work goes
// on, so the zone still gets its volume. report "-": a volume of 0.00001 m3
// or less is warned about; any other letter keeps it quiet.
void ZGEOMVOL(int zone, float& total_area, float& volume, std::string_view report);
// As ZGEOMVOL; true when it gave a warning.
bool measure_zone(int zone, float& total_area, float& volume, std::string_view report);

// The unit normal of surface s of the zone in CurrentZoneGeometry from its
// area vector, in double precision: right for any outline, also one that
// runs round openings, whichever way its corners turn. False (and the
// normal zero) when the surface encloses no area.
bool outline_normal(int s, std::array<double, 3>& normal);

// Twice the area of surface s of the zone in CurrentZoneGeometry, along its
// normal (its Newell sums in double precision); a hole walked round the
// other way counts against it.
std::array<double, 3> outline_area_vector(int s);

// Every derived property of the surfaces of zone `zone` (CurrentZoneGeometry
// must hold it; its surfaces are those counted in ZoneGeometryCounts), and the
// zone's volume into ZoneVolumes when it is above 0.00001 m3. trace 0 is
// silent; above 0 plane problems and warps are reported; above 1 trace lines
// are added. Status: 0; 2 a surface under 0.00001 m2; 3 a surface without a
// surface connection (skipped); 4 a surface without vertices, or a zero volume
// (not stored). The last problem met wins.
void ZSURFPROP(int trace, int zone, int& status);

// The plane of the n vertices (x[k-1], y[k-1], z[k-1], k = 1..n): centre is
// the vertex average, equation the unit normal (a, b, c), pointing as the
// outline winds (right hand), and d. ierr 0; 1 no vertices; -1 no usable
// normal: an outline of under 0.00001 m2 (the centre is set, the equation
// zero). The
// tables must hold at least n entries (a shorter table is a program fault).
void PLEQN(std::span<const float> x, std::span<const float> y, std::span<const float> z, int n,
           Vec3& centre, Plane& equation, int& ierr);

// The plane of a packed table: r[s] holds the vertex count N (its integer
// part) and vertex k follows in r[s+3k-2], r[s+3k-1], r[s+3k] (positions
// count from 1; at most 92 vertices are used). direction 1 the plane as the
// vertices run, 2 reversed. ierr 0; -2 fewer than 3 vertices; -1 no usable
// normal; -3 another direction (the equation as for direction 1). Errors are
// reported on `unit`. The equation is left as passed in after -2 and -1.
void PLNEQN(int unit, int direction, int s, std::span<const float> r, Vec3& centre, Plane& equation,
            int& ierr);

// Azimuth and elevation of a vector, which is normalised in place. Nothing
// is changed for a vector shorter than 0.001; the azimuth is left as it was
// when the vector's x or y is exactly 0 and no exact direction applies.
void AZIELEV(float& vx, float& vy, float& vz, float& azimuth, float& elevation);

// As AZIELEV for the direction from point 1 to point 2 (the points are not
// changed; nothing happens for points less than 0.001 m apart).
void AZIELEVPTS(float x1, float y1, float z1, float x2, float y2, float z2, float& azimuth,
                float& elevation);

// The unit vector of an azimuth and an elevation.
void AZELVEC(float azimuth, float elevation, float& x, float& y, float& z);

// How far the n vertices of surface `surface` lie off their plane: the
// number of vertices 0.005 m or more off it, the worst of them and its signed
// deviation (positive on the side the normal points to). worst_vertex is
// written only when a vertex off the plane is found. Messages go to `unit`;
// trace above 1 adds trace lines. A surface without a plane is reported and
// leaves all three results unset.
void CHECKWARP(int trace, int unit, int surface, int n, std::span<const float> x,
               std::span<const float> y, std::span<const float> z, int& worst_vertex,
               float& deviation, int& off_count);

}  // namespace halv
