// Opening a temporal definitions file named by the model.
#pragma once

#include <string_view>

namespace halv {

// A text temporal file is scanned, its items tied to the model's zones,
// surfaces, flow nodes, control loops and plant components through the
// configuration links (TemporalSimulationIndices), and its rows imported
// into a scratch file in binary form. A binary temporal file is read and
// written out as a text file beside it. The mode letter picks the steps:
//   "S", "R"   associate, import and associate model-wide items; a binary
//              file is refused
//   "P"        associate only (no import)
//   "T", "f"   import without association
//   other      associate and import
// (case does not matter except for "T" and "f"). Links and items match by
// their whole names. Status 0, 1 after a reported failure, 2 when the file
// does not exist.
void TDFOPEN(std::string_view file, std::string_view mode, int& status);

}  // namespace halv
