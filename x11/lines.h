// Lines in window pixels: a pen that moves and draws in absolute or relative
// steps, solid lines of one or two pixels, dotted lines, and dashed and
// chain (dash-dot) lines whose pattern carries on from one segment to the
// next, so that a polyline drawn segment by segment keeps an even pattern;
// besides these, points, circles and arcs. Everything is drawn in the
// colour last chosen with setcolour.
#pragma once

namespace halv {

// Records "*eline", then: op 0 draws from the pen to (x, y), 1 moves the pen
// there, 2 draws to the pen + (x, y), 3 moves the pen by (x, y); any other
// op does nothing.
void eline(int x, int y, int op);
// Solid lines one and two pixels wide.
void eswline(int x1, int y1, int x2, int y2);
void edwline(int x1, int y1, int x2, int y2);
// A dotted line: a point every `spacing` pixels after (x1, y1), or the one
// point (x1, y1) on a segment shorter than that.
void edline(int x1, int y1, int x2, int y2, int spacing);
// Dashed lines of dashes and gaps `length` long, and chain lines whose gaps
// carry a dot; length 0 starts the pattern afresh.
void edash(int x1, int y1, int x2, int y2, int length);
void echain(int x1, int y1, int x2, int y2, int length);
// The line, dashed and dotted routines above record themselves except while
// a plot point is drawn.

// Primitives without records.
void xpoint(int x, int y);
void xline1(int x1, int y1, int x2, int y2);
void xline2(int x1, int y1, int x2, int y2);
void xlinew(int x1, int y1, int x2, int y2, int width);
// With the X line styles on-off dash and double dash; the style stays set
// until a routine next sets line attributes.
void xonoffdash(int x1, int y1, int x2, int y2, int width);
void xdoubledash(int x1, int y1, int x2, int y2, int width);
// A circle of radius r round (x, y): fill 0 outlines it in the current
// colour, 1 fills it in the default foreground (which stays set); any other
// value draws nothing. xarc does the same for the angles start to start +
// extent, in degrees (1 fills the pie slice).
void xcircle(int x, int y, int r, int fill);
void xarc(int x, int y, int r, int start, int extent, int fill);

// Sets the line width and style, with the cap style not-last and miter
// joins that every line of the library uses.
void set_line(int width, int style);

}  // namespace halv
