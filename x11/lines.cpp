/*
 * Draws lines, arcs and points to the window with Xlib, and builds dotted, dashed and chain
 * patterns from separate short lines and points. The e-routines first pass their arguments to a
 * recording call and then draw. Three things outlive a call: the pen, the dash phase with the
 * length still owed, and the line attributes in the graphics context. Segments of one dashed
 * polyline must therefore be drawn in order, with a length 0 call before an unrelated line.
 */
#include "x11/lines.h"

#include <algorithm>
#include <cmath>

#include "x11/draw_records.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr int kFullCircle = 360;  // degrees
constexpr int kArcUnits = 64;     // X arcs count in 64ths of a degree

double exact_length(int x1, int y1, int x2, int y2) {
  const double dx = static_cast<double>(x1) - x2;
  const double dy = static_cast<double>(y1) - y2;
  return std::sqrt(dx * dx + dy * dy);
}

// Uses whatever width and style the graphics context holds. eline calls this without setting them,
// so it follows the last routine that did.
void draw(int x1, int y1, int x2, int y2) {
  const X11InterfaceStateType& s = X11InterfaceState;
  XDrawLine(s.display, s.window, s.gc, x1, y1, x2, y2);
}

struct Point {
  int x;
  int y;
};

// What dashed and chain lines share: the segment's length, the length left
// after the part the last segment still owed, how many dashes fit it, and
// the start of the first full dash or gap.
struct DashStart {
  int len;
  int rem;
  float f;
  Point start;
  float k;
  int carry_before;
};

// Steps 1 to 3 of a dashed or chain line: false when the segment is done
// (a pattern reset, or a segment inside the dash or gap still owed).
bool dash_start(int x1, int y1, int x2, int y2, int length, DashStart& d) {
  X11InterfaceStateType& s = X11InterfaceState;
  if (length == 0) {
    s.dashPhase = 0;
    s.dashCarry = 0;
    return false;
  }
  set_line(1, LineSolid);
  d.len = static_cast<int>(exact_length(x1, y1, x2, y2));
  d.rem = d.len - s.dashCarry;
  d.f = static_cast<float>(d.rem) / static_cast<float>(length);
  d.start = {x1, y1};
  d.k = 1.0f;
  d.carry_before = s.dashCarry;
  if (s.dashCarry > 0) {
    // dashPhase is 1 while a dash is owed and 0 for a gap. A segment shorter than the debt is
    // drawn or skipped whole and the debt shrinks: 10 owed and a segment of 4 leave 6.
    if (d.len < s.dashCarry) {
      if (s.dashPhase == 1) draw(x1, y1, x2, y2);
      s.dashCarry -= d.len;
      return false;
    }
    // len is at least dashCarry here, so it is above zero for the division. With x from 0 to 10, 3
    // owed and 7 remaining, p.x is 30 / 10 = 3.
    const Point p{(x2 * s.dashCarry + x1 * d.rem) / d.len, (y1 * d.rem + y2 * s.dashCarry) / d.len};
    if (s.dashPhase == 1) draw(x1, y1, p.x, p.y);
    d.start = p;
    d.k = static_cast<float>(s.dashCarry) / static_cast<float>(d.len) + 1.0f;
  }
  return true;
}

// The end of the k-th dash or gap of f along the segment.
Point dash_end(int x1, int y1, int x2, int y2, float f, float k) {
  // Weights the two ends by k / f. For x from 0 to 25 and f 2.5, k 1 gives 10 and k 2 gives 20.
  // The callers' loops start k at 1 or more and stop once it passes f, so f is not zero here.
  return {static_cast<int>((static_cast<float>(x1) * (f - k) + static_cast<float>(x2) * k) / f),
          static_cast<int>((static_cast<float>(y1) * (f - k) + static_cast<float>(y2) * k) / f)};
}

}  // namespace

void set_line(int width, int style) {
  const X11InterfaceStateType& s = X11InterfaceState;
  XSetLineAttributes(s.display, s.gc, static_cast<unsigned>(width), style, CapNotLast, JoinMiter);
}

void xpoint(int x, int y) {
  const X11InterfaceStateType& s = X11InterfaceState;
  XDrawPoint(s.display, s.window, s.gc, x, y);
}

void xlinew(int x1, int y1, int x2, int y2, int width) {
  set_line(width, LineSolid);
  draw(x1, y1, x2, y2);
}

void xline1(int x1, int y1, int x2, int y2) { xlinew(x1, y1, x2, y2, 1); }

void xline2(int x1, int y1, int x2, int y2) { xlinew(x1, y1, x2, y2, 2); }

void xonoffdash(int x1, int y1, int x2, int y2, int width) {
  set_line(width, LineOnOffDash);
  draw(x1, y1, x2, y2);
}

void xdoubledash(int x1, int y1, int x2, int y2, int width) {
  set_line(width, LineDoubleDash);
  draw(x1, y1, x2, y2);
}

void xarc(int x, int y, int r, int start, int extent, int fill) {
  const X11InterfaceStateType& s = X11InterfaceState;
  const unsigned d = static_cast<unsigned>(2 * r);
  if (fill == 0) {
    // X wants the corner of the bounding square, hence x - r and y - r. A quarter turn of 90
    // degrees is passed as 5760.
    XDrawArc(s.display, s.window, s.gc, x - r, y - r, d, d, start * kArcUnits, extent * kArcUnits);
  } else if (fill == 1) {
    XSetForeground(s.display, s.gc, s.foregroundPixel);
    XFillArc(s.display, s.window, s.gc, x - r, y - r, d, d, start * kArcUnits, extent * kArcUnits);
    XSetForeground(s.display, s.gc, s.foregroundPixel);
    XSetBackground(s.display, s.gc, s.backgroundPixel);
  }
}

void xcircle(int x, int y, int r, int fill) { xarc(x, y, r, 0, kFullCircle, fill); }

void eline(int x, int y, int op) {
  X11InterfaceStateType& s = X11InterfaceState;
  elinewwc(x, y, op);
  switch (op) {
    case 0:
      draw(s.penX, s.penY, x, y);
      s.penX = x;
      s.penY = y;
      break;
    case 1:
      s.penX = x;
      s.penY = y;
      break;
    case 2:
      draw(s.penX, s.penY, s.penX + x, s.penY + y);
      s.penX += x;
      s.penY += y;
      break;
    case 3:
      s.penX += x;
      s.penY += y;
      break;
    default:
      break;
  }
}

void eswline(int x1, int y1, int x2, int y2) {
  eswlinewwc(x1, y1, x2, y2);
  xline1(x1, y1, x2, y2);
}

void edwline(int x1, int y1, int x2, int y2) {
  edwlinewwc(x1, y1, x2, y2);
  xline2(x1, y1, x2, y2);
}

void edline(int x1, int y1, int x2, int y2, int spacing) {
  edlinewwc(x1, y1, x2, y2, spacing);
  if (spacing <= 0) return;
  const double length = exact_length(x1, y1, x2, y2);
  if (static_cast<int>(length) < spacing) {
    xpoint(x1, y1);
    return;
  }
  const int n = static_cast<int>(length / spacing);
  // The step comes to (x2 - x1) / n, so the spacing stretches until the last point meets the far
  // end: 0 to 25 at spacing 10 gives n 2, a step of 12.5 and points at 12 and 25.
  const float step_x = static_cast<float>(x1 * (n - 1) + x2) / static_cast<float>(n) - x1;
  const float step_y = static_cast<float>(y1 * (n - 1) + y2) / static_cast<float>(n) - y1;
  float x = static_cast<float>(x1);
  float y = static_cast<float>(y1);
  for (int k = 1; k <= n; ++k) {
    x += step_x;
    y += step_y;
    xpoint(static_cast<int>(x), static_cast<int>(y));
  }
}

void edash(int x1, int y1, int x2, int y2, int length) {
  X11InterfaceStateType& s = X11InterfaceState;
  edashwwc(x1, y1, x2, y2, length);
  DashStart d{};
  if (!dash_start(x1, y1, x2, y2, length, d)) return;
  for (; d.k <= d.f; d.k += 1.0f) {
    ++s.dashPhase;
    const Point q = dash_end(x1, y1, x2, y2, d.f, d.k);
    if (s.dashPhase == 1) draw(d.start.x, d.start.y, q.x, q.y);
    if (s.dashPhase >= 2) s.dashPhase = 0;
    d.start = q;
  }
  // From a fresh pattern, 25 pixels at length 10 draw 0 to 10, skip to 20 and draw 20 to 25. That
  // leaves phase 1 and 5 owed, which the start of the next segment draws. After a carried-in start
  // the block below runs even with owed 0, since the old debt must be replaced.
  const int owed = d.rem % length;
  if (owed > 0 || d.carry_before > 0) {
    s.dashCarry = std::max(0, length - owed);
    ++s.dashPhase;
    if (s.dashPhase == 1) draw(d.start.x, d.start.y, x2, y2);
    if (s.dashPhase >= 2) s.dashPhase = 0;
  }
}

void echain(int x1, int y1, int x2, int y2, int length) {
  X11InterfaceStateType& s = X11InterfaceState;
  echainwwc(x1, y1, x2, y2, length);
  DashStart d{};
  if (!dash_start(x1, y1, x2, y2, length, d)) return;
  for (; d.k <= d.f; d.k += 1.0f) {
    ++s.dashPhase;
    if (s.dashPhase > 1) s.dashPhase = 0;
    const Point q = dash_end(x1, y1, x2, y2, d.f, d.k);
    if (s.dashPhase == 1) {
      draw(d.start.x, d.start.y, q.x, q.y);
    } else {
      xpoint((d.start.x + q.x) / 2, (d.start.y + q.y) / 2);
    }
    d.start = q;
  }
  const int owed = d.rem % length;
  if (owed > 0 || d.carry_before > 0) {
    // Set before the early return below, because a dash cut short must pass on its remaining part
    // just as a gap does.
    s.dashCarry = std::max(0, length - owed);
    ++s.dashPhase;
    if (s.dashPhase == 1) {
      draw(d.start.x, d.start.y, x2, y2);
      return;
    }
    s.dashPhase = 0;
    // The dot of the gap that runs on into the next segment, if it falls in
    // this one.
    const int h = length / 2;
    const int c = s.dashCarry;
    if (c > 0 && h <= c) {
      xpoint(((c - h) * d.start.x + h * x2) / c, (h * y2 + (c - h) * d.start.y) / c);
    }
  }
}

}  // namespace halv
