// Default attributes of a zone's surfaces.
#pragma once

namespace halv {

// Gives surfaces of zone `zone` (1..82) of CurrentZoneGeometry the
// attributes they have before a geometry file names any: optical name
// "OPAQUE", construction "UNKNOWN", boundary "UNKNOWN" with data "0" and "0",
// use tags and parent "-", and a position and name from the elevation of the
// surface's outward normal ("VERT"/"Wall-n", "CEIL"/"Top-n", "FLOR"/"Base-n",
// otherwise "SLOP"/"Surf-n"). The surface orientations are recomputed first.
// choice 0: every surface of the zone in hand; above 0: that surface only;
// below 0: none.
void SURFDEFATT(int zone, int choice);
// The same, giving the zone's total surface area and volume as measured on
// the way (ZGEOMVOL with report "q"); true when that measuring warned.
bool SURFDEFATT(int zone, int choice, float& total_area, float& volume);

}  // namespace halv
