// Graphs in user coordinates: one linear mapping per axis turns the data's
// real numbers into window pixels (user y grows upwards); a plotting pen
// draws solid, dashed, chain, dotted or wide lines with a symbol at each
// point; labels at user points; and shapes in user coordinates. Angles are
// in degrees.
#pragma once

#include <string_view>

namespace halv {

// The mapping: pixel x = x_origin + (x_offset + x) * x_factor, pixel y =
// y_origin - (y_offset + y) * y_factor, truncated towards zero. Records
// "*linescale".
void linescale(int x_origin, float x_offset, float x_factor, int y_origin, float y_offset,
               float y_factor);
// The factors and offsets that fit the ranges into a width x height area:
// per axis, size / (max - min) and -min when the range reaches below or
// above 0, else 0 and 0; a range of no extent also gives 0 and 0. `factor`
// is the smaller factor. Records "*axiscale".
void axiscale(int width, int height, float x_minimum, float x_maximum, float y_minimum,
              float y_maximum, float& x_factor, float& y_factor, float& factor, float& x_offset,
              float& y_offset);
// A user point in pixels and back; along an axis whose factor is 0 every
// pixel stands for the user value -offset.
void u2pixel(float x, float y, int& px, int& py);
void pixel2u(int px, int py, float& x, float& y);
// Plots one point: a line from the pen by `op` (0 none, above 0 solid, -1 to
// -99 dashed of that length, -102 to -199 chain of -op - 100, -202 to -299
// dotted every -op - 200 pixels, -302 to -399 two pixels wide; other
// values none), then plot symbol 1 to 35 at the point; the pen moves there.
// Records "*etplot" (and nothing for the line and symbol).
void etplot(float x, float y, int op, int symbol);
// A text label at a user point in the font of a size class: alignment 0
// centred on the point, 1 ending at it, 2 centred below, 3 starting at it,
// 4 centred above; other alignments draw nothing. Records "*etlabel".
void etlabel(std::string_view text, float x, float y, int alignment, int size_class);
// Outlines of a rectangle with one corner at (x, y), a side of `length` in
// the direction `angle` and the other of `width` at right angles to it, and
// of the right triangle whose second corner lies `length` along `angle`
// and third `height` from the second at right angles.
void urect(float x, float y, float length, float width, float angle);
void utriangle(float x, float y, float length, float height, float angle);
// An arc of `radius` from (x, y) at start_angle towards end_angle, as
// steps - 1 chords: mode 0 whole chords, above 0 their middle halves,
// below 0 nothing.
void uarc(float x, float y, float start_angle, float end_angle, float radius, int steps, int mode);
// A box from (x, y) to (x + w, y + h) filled with grey `index` (without
// greys allocated: 2 to 13 a light grey, 14 to 35 a mid grey, 36 and above
// black; 0 and 1 nothing) and outlined; nothing for a box 2 pixels or less
// across.
void ugreybox(float x, float y, float w, float h, int index);

// Inside the library: a real truncated towards zero to a whole pixel count,
// held at the ends of the integer range (a NaN gives 0).
int truncate_pixel(float v);

}  // namespace halv
