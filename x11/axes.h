// Graph axes with ticks, number labels and a title, all in the dialogue
// font: a vertical axis, a horizontal axis, and a horizontal time axis whose
// numbers are divided by a unit divisor before they are shown. A label that
// would overlap the one before it is left out. Each axis maps a value v with
// its own pixel origin, offset and factor.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// A label: format 0 the value truncated to an integer ("%d"), 1 "%6.1f",
// 2 "%6.2f", any other "%6.1g"; half_width is half the label's width in
// characters of the current font for formats 0 to 2, else 0.
void axisnumber(int format, float value, int& half_width, std::string& text);

// A vertical axis at pixel x axis_x, v at pixel y bottom_y - (v + y_offset)
// x y_factor; labels every `step` from y_minimum; side 0 puts ticks, labels
// and the title (written downwards, when it fits between top_y and
// bottom_y) on the left, any other side on the right. Mode 1 starts a
// range whose minimum is not whole at the first whole step. Records
// "*vrtaxis".
void vrtaxis(float y_minimum, float y_maximum, int axis_x, int bottom_y, int top_y, float y_offset,
             float y_factor, int mode, float step, int format, int side, std::string_view title);
// A horizontal axis at pixel y axis_y, v at pixel x left_x + (v + x_offset)
// x x_factor, with ticks and labels below it and the title centred near the
// bottom of the graphic box. Records "*horaxis".
void horaxis(float x_minimum, float x_maximum, int left_x, int right_x, int axis_y, float x_offset,
             float x_factor, int mode, float step, int format, std::string_view title);
// As horaxis; for kind 0 to 3 the labels show the value divided by
// `divisor`, for any other kind (or a divisor of 0) the value itself.
// Records "*horaxishdw".
void horaxishdw(float x_minimum, float x_maximum, int left_x, int right_x, int axis_y,
                float x_offset, float x_factor, int mode, float step, int format, int kind,
                float divisor, std::string_view title);

}  // namespace halv
