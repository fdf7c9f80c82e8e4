// The geometry file of one zone of a model made from a drawing.
#pragma once

#include <string>

namespace halv {

// Writes the older "GEN" form of zone `zone`'s geometry file `file_name`
// (72 characters, relative to the model folder) on `unit` from the
// model-wide geometry stores, every surface with a default name and
// attributes, and sets the zone's base area to 1.0 (source flag 1). The file
// is left open on the unit. status: 0 written, 1 not opened or not written
// (reported).
void DXFZONEGEO(int unit, int zone, const std::string& file_name, int& status);

}  // namespace halv
