/*
 * Draws small symbols from tables of pixel offsets around a point. esymbol records the call, sets
 * the line width and chooses a Symbol: from bars for the one kind that depends on size, from the
 * fixed table for the other known kinds, or the fallback. draw_symbol then adds the offsets to the
 * point and sends the lines straight to the window with the shared graphics context. Offsets
 * follow the window's axes, so a negative dy lies above the point.
 */
#include "x11/symbols.h"

#include <array>
#include <vector>

#include "x11/draw_records.h"
#include "x11/lines.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

// How a symbol's offsets are drawn: one connected polyline through them, or
// separate lines between successive pairs, one or two pixels wide.
enum class Stroke { Path, Lines, WideLines };

// A shape and the way its numbers are read. In a Path, n pairs make n - 1 joined lines, and a
// closed outline repeats its first pair at the end. In the other strokes four numbers make one
// separate line, so lines that meet repeat the shared end.
struct Symbol {
  Stroke stroke;
  std::vector<int> xy;  // dx, dy, dx, dy, ... from the symbol's point
};

// Also the size of the table: with fewer entries than this the last kinds would be empty and draw
// nothing.
constexpr int kSymbolKinds = 39;
constexpr int kBarsKind = 8;  // its bars depend on the size

const std::array<Symbol, kSymbolKinds>& symbols() {
  // Built on the first call and kept. An entry's position is its kind number, so entries must not
  // be moved or removed; the empty one at position 8 holds the place of the bars, which esymbol
  // takes from elsewhere.
  static const std::array<Symbol, kSymbolKinds> table = {{
      {Stroke::Path, {-2, -2, 2, -2, 2, 2, -2, 2, -2, -2}},
      {Stroke::Path, {0, -3, 2, 2, -2, 2, 0, -3}},
      {Stroke::Path, {0, 3, 2, -2, -2, -2, 0, 3}},
      {Stroke::Path, {0, -3, 3, 0, 0, 3, -3, 0, 0, -3, 0, -3}},
      {Stroke::Path, {-3, 2, 2, 2, 2, -3, -3, 2}},
      {Stroke::Path, {-2, 2, 3, 2, -2, -3, -2, 2}},
      {Stroke::Path, {-2, 3, 3, -2, -2, -2, -2, 3}},
      {Stroke::Path, {2, 3, 2, -2, -3, -2, 2, 3}},
      {Stroke::Lines, {}},
      {Stroke::Lines, {-2, -2, 3, 3, -2, 3, 3, -2}},
      {Stroke::Lines, {-2, -2, 3, 3, -2, 3, 3, -2, -2, 0, 3, 0}},
      {Stroke::Lines, {-2, 0, 3, 0, 0, -2, 0, 3}},
      {Stroke::Path, {-2, 2, 0, -2, 3, 3}},
      {Stroke::Path, {-2, -2, 0, 2, 3, -3}},
      {Stroke::Path, {-2, 2, 2, 0, -3, -3}},
      {Stroke::Path, {2, 2, -2, 0, 3, -3}},
      {Stroke::Lines, {0, -3, 0, 3, -1, -1, 2, -1, -1, 0, 2, 0, -1, 1, 2, 1}},
      {Stroke::Lines, {-3, 0, 3, 0, -1, -1, 1, -1, -1, 0, 1, 0, -1, 1, 1, 1}},
      {Stroke::Lines,
       {0, -3, 0, 2, -1, 2, -1, -1, 1, 2, 1, -1, 0, -3, 2, 2, 2, 2, -2, 2, -2, 2, 0, -3}},
      {Stroke::Lines,
       {0, -2, 0, 3, -1, -2, -1, 1, 1, -2, 1, 1, 0, 3, 2, -2, 2, -2, -2, -2, -2, -2, 0, 3}},
      {Stroke::Lines,
       {-1, 1, 2, 1, 0, 0, 2, 0, 1, -1, 2, -1, -3, 2, 2, 2, 2, 2, 2, -3, 2, -3, -3, 2}},
      {Stroke::Lines,
       {-2, 1, 2, 1, -2, 0, 1, 0, -2, -1, 1, -1, -2, 2, 3, 2, 3, 2, -2, -3, -2, -3, -2, 2}},
      {Stroke::Lines,
       {-2, 1, 0, 1, -2, 0, 1, 0, -2, -1, 2, -1, -2, 3, 3, -2, 3, -2, -2, -2, -2, -2, -2, 3}},
      {Stroke::Lines,
       {-1, -1, 2, -1, 0, 0, 2, 0, 1, 1, 2, 1, 2, 3, 2, -2, 2, -2, -3, -2, -3, -2, 2, 3}},
      {Stroke::Lines, {0, -3, 0, 3, -3, 0, 3, 0, -1, -1, -1, 2, 1,  -1, 1, 2,
                       0, -3, 3, 0, 3,  0, 0, 3, 0,  3,  -3, 0, -3, 0,  0, -3}},
      {Stroke::Lines, {-2, -2, 3, 3, -2, -2, 3, -2, 3, -2, 3, 3, 3, 3, -2, 3, -2, 3, -2, -2}},
      {Stroke::Lines, {0, -3, 0, 3, 0, -3, 3, 0, 3, 0, 0, 3, 0, 3, -3, 0, -3, 0, 0, -3}},
      {Stroke::Lines, {-2, 3, 3, -2, -2, -2, 3, -2, 3, -2, 3, 3, 3, 3, -2, 3, -2, 3, -2, -2}},
      {Stroke::Lines, {-3, 0, 3, 0, 0, -3, 3, 0, 3, 0, 0, 3, 0, 3, -3, 0, -3, 0, 0, -3}},
      {Stroke::Lines,
       {-12, 2,  -6,  5,  -6, 5,  -1, 1,  -1, 1,  -1,  -3, -1, -3, -5, -5, -6, -5, -12, -2,
        -12, -2, -12, 2,  -6, 5,  -6, 0,  -6, 0,  -12, -2, -6, 0,  -2, -2, 6,  1,  12,  -4,
        12,  -4, 3,   -7, 7,  -5, 6,  -4, 6,  -4, 6,   -2, 6,  -2, 7,  0,  7,  -3, 7,   -1}},
      {Stroke::Lines, {-3, 2, 2, 0, 2, 0, -3, -3, -3, -3, -3, 2}},
      {Stroke::Lines, {3, 2, -2, 0, -2, 0, 3, -3, 3, -3, 3, 2}},
      {Stroke::Lines, {-1, -1, 1, -1, -1, 0, 1, 0}},
      {Stroke::Lines, {-2, -2, 2, -2, -2, -1, 2, -1, -2, 0, 2, 0, -2, 1, 2, 1}},
      {Stroke::WideLines, {-8, 0, -3, 0, -3, 0, 0, -4, 0, -4, 2, 4, 2, 4, 5, 0, 5, 0, 9, 0}},
      {Stroke::Lines, {-1, 7,  4,  5,  4,  5,  -1, 2,  -1, 2,  -1, 7,  -6, 5,  -1, 5,
                       1,  -3, -4, -5, -4, -5, 1,  -8, 1,  -8, 1,  -3, 1,  -5, 6,  -5}},
      {Stroke::WideLines, {-4, -4, 3, -4, 3, -4, 3, 3, 3, 3, -4, 3, -4, 3, -4, -4}},
      {Stroke::Lines, {-7, 5,  0,  8, 0,  8,  5, 7, 5, 7, 5, 0, 5, 0, -3, -4, -3, -4, -7, -2,
                       -7, -2, -7, 5, -7, -2, 0, 3, 0, 3, 5, 0, 0, 3, 0,  8,  0,  4,  5,  7}},
      {Stroke::Lines, {3,  -2, 3,  5,  3, 5,  -2, 7,  -2, 7, -7, 3,  -7, 3, -7, -2, -7, -2,
                       -2, -4, -2, -4, 3, -2, -7, -2, -2, 1, 3,  -2, -2, 1, -2, 7,  -2, 1}},
  }};
  return table;
}

// The same three bars as size 1 of the bars kind, so an unknown kind still leaves a mark.
const Symbol kOtherKind{Stroke::Lines, {-1, -1, 1, -1, -1, 0, 1, 0, -1, 1, 1, 1}};

// Bars are stacked one pixel apart: size 0 puts them at dy -1 and 0, size 2 at dy -2 to 1 and one
// pixel longer on both sides.
Symbol bars(int size) {
  switch (size) {
    case 0:
      return {Stroke::Lines, {-1, -1, 1, -1, -1, 0, 1, 0}};
    case 1:
      return {Stroke::Lines, {-1, -1, 1, -1, -1, 0, 1, 0, -1, 1, 1, 1}};
    case 2:
      return {Stroke::Lines, {-2, -2, 2, -2, -2, -1, 2, -1, -2, 0, 2, 0, -2, 1, 2, 1}};
    default:
      return {Stroke::Lines, {}};
  }
}

void draw_symbol(int x, int y, const Symbol& symbol) {
  const X11InterfaceStateType& s = X11InterfaceState;
  const std::vector<int>& xy = symbol.xy;
  if (symbol.stroke == Stroke::Path) {
    std::vector<XPoint> points;
    // Adding to i rather than subtracting from the unsigned size keeps the test right for an empty
    // list.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
      // XPoint holds 16-bit coordinates, so the sums are narrowed explicitly; they have to stay
      // within -32768 to 32767.
      points.push_back(XPoint{static_cast<short>(x + xy[i]), static_cast<short>(y + xy[i + 1])});
    }
    // CoordModeOrigin takes the points as window positions, not as steps from the point before.
    // Kind 0 at (100, 50) starts at (98, 48) and runs through five points, which makes four lines.
    XDrawLines(s.display, s.window, s.gc, points.data(), static_cast<int>(points.size()),
               CoordModeOrigin);
    return;
  }
  if (symbol.stroke == Stroke::WideLines) set_line(2, LineSolid);
  // Takes four numbers at a time, so 12 numbers draw three lines; a list without a full group
  // draws nothing.
  for (std::size_t i = 0; i + 3 < xy.size(); i += 4) {
    XDrawLine(s.display, s.window, s.gc, x + xy[i], y + xy[i + 1], x + xy[i + 2], y + xy[i + 3]);
  }
}

}  // namespace

void esymbol(int x, int y, int kind, int size) {
  esymbolwwc(x, y, kind, size);
  // Set on every call because a wide symbol drawn earlier may have left the width at 2.
  set_line(1, LineSolid);
  // Has to be tested before the range check: 8 also lies inside the table, where its entry is
  // empty.
  if (kind == kBarsKind) {
    draw_symbol(x, y, bars(size));
  } else if (kind >= 0 && kind < kSymbolKinds) {
    draw_symbol(x, y, symbols()[static_cast<std::size_t>(kind)]);
  } else {
    draw_symbol(x, y, kOtherKind);
  }
}

}  // namespace halv
