// Polygons placed on or near a planar polygon, in a 2-D frame that lies in
// its plane: a rectangle at an offset within it (a window in a wall), the
// polygon shrunk inwards by a frame width, and the polygon moved along its
// normal; with a point-in-polygon test and a filler of four-corner tables.
//
// The frame is the viewing frame of an eye one metre out from the polygon's
// centre along its normal, looking at the centre: local x runs to the right,
// local y up (horizontal and up for a vertical surface), and points of the
// plane have local depth 1.
//
// Polygons are coordinate tables holding at least n entries (entry k-1 is
// vertex k); output tables must hold what the routine writes. A table too
// short is a program fault (std::out_of_range), never an overrun.
// trace above 1 writes trace lines.
#pragma once

#include <span>
#include <string_view>

namespace halv {

inline constexpr int kMaxPolygonEdges = 200;  // edges of a polygon tested for a point
inline constexpr int kMaxFrameVertices = 92;  // vertices of a polygon given a frame
inline constexpr int kNormShiftDescriptionWidth = 28;

// Whether point (px, py) lies in the polygon of n vertices: flag 1 inside,
// -1 outside, 0 on an edge met exactly by the upward ray from the point.
// More than 200 edges: a warning on the output channel and the flag is left
// as it was.
void INSIDEPOLY(float px, float py, std::span<const float> x, std::span<const float> y, int n,
                int& flag);

// Puts the four points given into the tables of four, in order.
void QUADSET(std::span<float> x, std::span<float> y, std::span<float> z, float x1, float y1,
             float z1, float x2, float y2, float z2, float x3, float y3, float z3, float x4,
             float y4, float z4);

// The four corners (anticlockwise from the lower left) of a width x height
// rectangle whose lower-left corner lies at the offsets from the lower-left
// corner of the polygon's bounding box in its frame, `depth` metres out along
// the normal. A polygon without a usable plane leaves the outputs as they
// were. Trace lines go to `channel`.
void WINTRANS(int trace, int channel, int n, std::span<const float> x, std::span<const float> y,
              std::span<const float> z, float depth, float x_offset, float y_offset, float width,
              float height, std::span<float> xo, std::span<float> yo, std::span<float> zo);

// The polygon shrunk inwards by frame_width in its plane: count vertices,
// starting at the inner corner at the start of the first edge kept (straight
// vertices are passed over). ierr 0; 1 when the polygon is too complex (more
// than 92 vertices) or an edge has no length; then the outputs are
// incomplete and must not be used. A polygon without a usable plane sets
// ierr 1 and count 0. Messages go to the output channel.
void FRAMETRANS(int trace, int n, std::span<const float> x, std::span<const float> y,
                std::span<const float> z, float frame_width, std::span<float> xo,
                std::span<float> yo, std::span<float> zo, int& count, int& ierr);

// The polygon moved `distance` metres along its normal. A polygon without a
// usable plane is reported on `channel` with the description (28
// characters) and copied unchanged.
void NORMSHIFT(int trace, int channel, int n, std::span<const float> x, std::span<const float> y,
               std::span<const float> z, float distance, std::span<float> xo, std::span<float> yo,
               std::span<float> zo, std::string_view description);

}  // namespace halv
