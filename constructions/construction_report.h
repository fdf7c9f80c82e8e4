// The zone construction report: for each surface of a zone its multilayer
// construction, a table of its layers, its ISO 6946 U values and, for
// glazing, the listing of its optical set.
#pragma once

namespace halv {

// Writes the report of the zone's constructions as they stand in
// CurrentZoneConstruction on unit out: all surfaces (surface 0) or one.
// Nothing is reported unless the materials and CFC layer databases are
// loaded in version 1.1 or 1.2.
void CONINF(int zone, int surface, int out);

}  // namespace halv
