// A recorded drawing-command file as an xfig 3.1 figure: WW2XFIG itself is
// declared with the other converters.
#pragma once

#include "common/arrays.h"

namespace halv {

inline constexpr int kMaxXfigPoints = 1440;    // points of one pending polyline
inline constexpr int kXfigUnitsPerPixel = 16;  // xfig units (1/1200 inch) per recorded pixel

using XfigPointList = Array1<int, kMaxXfigPoints>;

// The scale and offsets of the recorded drawing, from the first set's
// "*axiscale" and "*linescale" records; each keeps its value until a record
// sets it.
struct XfigScalingType {
  float scale = 0.0f;
  float x_offset = 0.0f;
  float y_offset = 0.0f;
};
extern XfigScalingType XfigScaling;

// Writes one polyline of `count` points (xfig co-ordinates) on the output
// unit. Its line style comes from the pen code of its second point: above 0
// solid; -1 to -100 dashed, -101 to -200 dashed (less 100); -201 to -300
// dotted (less 200); -301 to -400 solid and thick; below -400 (or 0) solid.
// The symbol codes are kept with the points and not written.
void XFIGPOLY(int count, const XfigPointList& x, const XfigPointList& y, const XfigPointList& pen,
              const XfigPointList& symbol);

}  // namespace halv
