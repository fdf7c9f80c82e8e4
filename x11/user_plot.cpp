/*
 * Turns real-number coordinates into window pixels and draws lines, symbols, labels and shapes
 * from them. linescale puts the mapping into the shared X11InterfaceState, u2pixel applies it for
 * the drawing functions and pixel2u inverts it, so linescale has to come before them. axiscale
 * only hands factors and offsets back; they take effect once passed to linescale. The plotting pen
 * is kept in the same state as a pixel position, so a later change of mapping does not move it.
 */
#include "x11/user_plot.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "x11/boxes_layout.h"
#include "x11/draw_records.h"
#include "x11/entry_points.h"
#include "x11/fonts_text.h"
#include "x11/lines.h"
#include "x11/symbols.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr float kDegrees = 0.017453277f;  // degrees to radians

// Symbol kinds of the plot symbols 1 to 35.
constexpr std::array<int, 36> kPlotSymbolKind = {-1, 9,  13, 12, 0,  1,  8,  4,  5,  6,  7,  11,
                                                 14, 15, 3,  2,  10, 32, 16, 17, 18, 19, 20, 21,
                                                 22, 23, 24, 26, 28, 30, 31, 32, 33, 34, 35, 36};

constexpr int kPressedPanel = 26;  // inside fill and outline

struct UserPoint {
  float x;
  float y;
};

PixelPoint to_pixels(UserPoint u) {
  PixelPoint p;
  u2pixel(u.x, u.y, p.x, p.y);
  return p;
}

// Uses the width and style the graphics context already holds, which is why urect and utriangle
// call set_line first.
void line(PixelPoint a, PixelPoint b) {
  const X11InterfaceStateType& s = X11InterfaceState;
  XDrawLine(s.display, s.window, s.gc, a.x, a.y, b.x, b.y);
}

// The first three corners of a rectangle or right triangle: (x, y), the
// end of a side of `length` in the direction `angle`, and the point `side`
// from there at right angles; c and s are the direction's cosine and sine.
struct RightAngle {
  float c;
  float s;
  UserPoint p0;
  UserPoint p1;
  UserPoint p2;
};

// A positive side turns anticlockwise from the direction in user coordinates: from (1, 1) with
// length 4, side 2 and angle 0, p1 is (5, 1) and p2 is (5, 3).
RightAngle right_angle(float x, float y, float length, float side, float angle) {
  RightAngle r{};
  r.c = std::cos(angle * kDegrees);
  r.s = std::sin(angle * kDegrees);
  r.p0 = {x, y};
  r.p1 = {x + length * r.c, y + length * r.s};
  // Without a length the side still stands at right angles to the direction.
  r.p2 = length == 0.0f ? UserPoint{r.p1.x - side * r.s, r.p1.y + side * r.c}
                        : UserPoint{r.p1.x - (side / length) * (length * r.s),
                                    r.p1.y + (length * r.c) * (side / length)};
  return r;
}

}  // namespace

int truncate_pixel(float v) {
  if (std::isnan(v)) return 0;
  // INT_MAX has no exact float and rounds up to 2^31, which no longer fits an int, so the
  // comparison has to include equality. Casting such a value unchecked would be undefined.
  constexpr float kHigh = static_cast<float>(std::numeric_limits<int>::max());
  if (v >= kHigh) return std::numeric_limits<int>::max();
  if (v <= -kHigh) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

void linescale(int x_origin, float x_offset, float x_factor, int y_origin, float y_offset,
               float y_factor) {
  X11InterfaceStateType& s = X11InterfaceState;
  s.xOrigin = x_origin;
  s.xOffset = x_offset;
  s.xFactor = x_factor;
  s.yOrigin = y_origin;
  s.yOffset = y_offset;
  s.yFactor = y_factor;
  wwc_linescale(x_origin, x_offset, x_factor, y_origin, y_offset, y_factor);
}

namespace {

// One axis of axiscale.
void axis_scale(int size, float minimum, float maximum, float& factor, float& offset) {
  // For size 400 and a range of -2 to 8 the factor is 40 and the offset 2, so linescale puts -2 on
  // the origin and 8 at 400 pixels from it. Equal ends are excluded because they would divide by
  // zero.
  if ((minimum < 0.0f || maximum > 0.0f) && maximum != minimum) {
    factor = static_cast<float>(size) / (maximum - minimum);
    offset = -minimum;
  } else {
    factor = 0.0f;
    offset = 0.0f;
  }
}

}  // namespace

void axiscale(int width, int height, float x_minimum, float x_maximum, float y_minimum,
              float y_maximum, float& x_factor, float& y_factor, float& factor, float& x_offset,
              float& y_offset) {
  axis_scale(width, x_minimum, x_maximum, x_factor, x_offset);
  axis_scale(height, y_minimum, y_maximum, y_factor, y_offset);
  // One factor for both axes keeps shapes undistorted; if one axis has factor 0 and the other a
  // positive one, the result is 0.
  factor = x_factor < y_factor ? x_factor : y_factor;
  wwc_axiscale(width, height, x_minimum, x_maximum, y_minimum, y_maximum, x_factor, y_factor,
               factor, x_offset, y_offset);
}

void u2pixel(float x, float y, int& px, int& py) {
  const X11InterfaceStateType& s = X11InterfaceState;
  // The distance from the origin is truncated, not the final pixel, so points on both sides of the
  // origin are pulled towards it. With y origin 500, offset 2 and factor 40, y = 8 lands on 500 -
  // 400 = 100.
  px = static_cast<int>(s.xOrigin) + truncate_pixel((s.xOffset + x) * s.xFactor);
  py = static_cast<int>(s.yOrigin) - truncate_pixel((s.yOffset + y) * s.yFactor);
}

void pixel2u(int px, int py, float& x, float& y) {
  const X11InterfaceStateType& s = X11InterfaceState;
  const float dx = static_cast<float>(px - s.xOrigin);
  const float dy = static_cast<float>(s.yOrigin - py);
  // The fraction u2pixel cut off cannot be recovered, so a round trip may differ by up to a
  // pixel's worth of user units.
  x = (s.xFactor == 0.0f ? 0.0f : dx / s.xFactor) - s.xOffset;
  y = (s.yFactor == 0.0f ? 0.0f : dy / s.yFactor) - s.yOffset;
}

void etplot(float x, float y, int op, int symbol) {
  X11InterfaceStateType& s = X11InterfaceState;
  etplotwwc(x, y, op, symbol);
  int px = 0;
  int py = 0;
  u2pixel(x, y, px, py);
  // Marks the line and symbol as part of a plotted point while they are drawn; the point itself
  // has already gone to etplotwwc.
  s.inPlot = 1;
  if (op > 0) {
    // The ranges leave gaps: -100, -101, -200, -201, -300 and -301 draw no line. An op of -215
    // gives edline a spacing of 15.
    line({s.penX, s.penY}, {px, py});
  } else if (op <= -1 && op >= -99) {
    edash(s.penX, s.penY, px, py, -op);
  } else if (op <= -102 && op >= -199) {
    echain(s.penX, s.penY, px, py, -op - 100);
  } else if (op <= -202 && op >= -299) {
    edline(s.penX, s.penY, px, py, -op - 200);
  } else if (op <= -302 && op >= -399) {
    edwline(s.penX, s.penY, px, py);
  }
  if (symbol >= 1 && symbol < static_cast<int>(kPlotSymbolKind.size())) {
    esymbol(px, py, kPlotSymbolKind[static_cast<std::size_t>(symbol)], 0);
  }
  s.inPlot = 0;
  // The pen moves even when no line was drawn, so an op of 0 starts a new curve.
  s.penX = px;
  s.penY = py;
}

void etlabel(std::string_view text, float x, float y, int alignment, int size_class) {
  X11InterfaceStateType& s = X11InterfaceState;
  const std::string t = field_text(text);
  const int n = static_cast<int>(t.size());
  etlabelwwc(text, x, y, alignment, size_class);
  const int noted = s.currentFontIndex;
  // The font has to be selected before charWidth and lineHeight are read, since both belong to the
  // current font. The width is a plain character count times charWidth: 5 characters of 8 pixels
  // take 40.
  winfnt(size_class_font(size_class));
  int px = 0;
  int py = 0;
  u2pixel(x, y, px, py);
  const int w = s.charWidth * n;
  const int h = s.lineHeight;
  switch (alignment) {
    case 0:
      draw_text(px - w / 2, py + h / 2, t, s.textDefault);
      break;
    case 1:
      draw_text(px - w, py + h / 2, t, s.textDefault);
      break;
    case 2:
      draw_text(px - w / 2, py + h, t, s.textDefault);
      break;
    case 3:
      draw_text(px, py + h / 2, t, s.textDefault);
      break;
    case 4:
      draw_text(px - w / 2, py, t, s.textDefault);
      break;
    default:
      break;
  }
  winfnt(noted);
}

// The right angles hold in user coordinates; with different x and y factors a turned rectangle
// comes out skewed on the screen.
void urect(float x, float y, float length, float width, float angle) {
  const RightAngle r = right_angle(x, y, length, width, angle);
  const UserPoint p3{r.p2.x - length * r.c, r.p2.y - length * r.s};
  const PixelPoint q0 = to_pixels(r.p0), q1 = to_pixels(r.p1), q2 = to_pixels(r.p2),
                   q3 = to_pixels(p3);
  set_line(1, LineSolid);
  line(q0, q1);
  line(q1, q2);
  line(q2, q3);
  line(q3, q0);
}

void utriangle(float x, float y, float length, float height, float angle) {
  const RightAngle r = right_angle(x, y, length, height, angle);
  const PixelPoint q0 = to_pixels(r.p0), q1 = to_pixels(r.p1), q2 = to_pixels(r.p2);
  set_line(1, LineSolid);
  line(q0, q1);
  line(q1, q2);
  line(q2, q0);
}

void uarc(float x, float y, float start_angle, float end_angle, float radius, int steps, int mode) {
  if (steps <= 1) return;
  const float start = start_angle * kDegrees;
  // The start point lies on the circle, so the centre is found by going back one radius along the
  // start angle.
  const UserPoint centre{x - radius * std::cos(start), y - radius * std::sin(start)};
  UserPoint previous{x, y};
  PixelPoint previous_pixel = to_pixels(previous);
  const float per_step = 1.0f / static_cast<float>(steps);
  for (int i = 1; i <= steps - 1; ++i) {
    // The last i is steps - 1, so from 0 to 90 degrees in 10 steps the final point is at 81
    // degrees.
    const float a =
        ((end_angle - start_angle) * per_step * static_cast<float>(i) + start_angle) * kDegrees;
    const UserPoint u{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    if (mode > 0) {
      // Leaving out the first and last quarter of each chord makes the gaps of the broken arc.
      const UserPoint from{previous.x + 0.25f * (u.x - previous.x),
                           previous.y + 0.25f * (u.y - previous.y)};
      const UserPoint to{previous.x + 0.75f * (u.x - previous.x),
                         previous.y + 0.75f * (u.y - previous.y)};
      line(to_pixels(from), to_pixels(to));
      previous = u;
    } else if (mode == 0) {
      const PixelPoint p = to_pixels(u);
      line(previous_pixel, p);
      previous_pixel = p;
    }
  }
}

void ugreybox(float x, float y, float w, float h, int index) {
  const X11InterfaceStateType& s = X11InterfaceState;
  const PixelPoint p0 = to_pixels({x, y});
  const PixelPoint p1 = to_pixels({x + w, y + h});
  // Pixel y grows downwards, so p0.y is the larger one for a positive h; a negative w or h is
  // dropped here as well.
  if (p0.y - p1.y <= 2 || p1.x - p0.x <= 2) return;
  unsigned long fill = 0;
  // Allocated greys win; the fixed bands also serve an index beyond them, so with 16 greys an
  // index of 20 gives kGrey86.
  if (index >= 0 && index < s.greyCount) {
    fill = s.greyPixel[index];
  } else if (index >= 2 && index <= 13) {
    fill = s.interfacePixel[kGrey94];
  } else if (index >= 14 && index <= 35) {
    fill = s.interfacePixel[kGrey86];
  } else if (index >= 36) {
    fill = s.interfacePixel[kBlack];
  } else {
    return;
  }
  xbox({p0.x, p1.y}, {p1.x, p0.y}, s.foregroundPixel, fill, kPressedPanel);
}

}  // namespace halv
