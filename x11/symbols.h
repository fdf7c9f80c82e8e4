// Plot and marker symbols: 39 small fixed shapes centred on a pixel point
// (squares, triangles, diamonds, crosses, small filled shapes, the arrows of
// the view buttons and a few pictograms), drawn in the current colour.
#pragma once

namespace halv {

// Records "*esymbol" (except while a plot point is drawn), sets line width 1
// and draws symbol `kind` at (x, y). `size` matters for kind 8 only (0, 1
// and 2 draw two, three and four short bars; other sizes nothing). Kinds
// outside 0 to 38 draw three short bars. The pulse (34) and the bold square
// (36) leave the line width at 2.
void esymbol(int x, int y, int kind, int size);

}  // namespace halv
