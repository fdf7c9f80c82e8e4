// The transparent construction (TMC type) editor: derives a zone's TMC types
// from its transparent surfaces and their optical sets, lists them, and
// edits their legacy optical controls; and the entry of one optical set.
#pragma once

#include <string_view>

namespace halv {

// With no TMC types held for the zone (ZoneTmcCounts.count 0) builds them
// from the surfaces; otherwise lists them and asks about each type's
// control. Status 1 when an optical set cannot be read, the zone would need
// more than 20 types or a control conversion could not be made; otherwise
// the status of the last routine called.
void TMCEDIT(int trace, int feedback, int zone, int& ier);

// Fills OpticalSetRecord from the optical database or by hand. mode "T"
// also asks the layer absorptions; "W" ends with a note on heat gain
// factors; other letters stop after the visible transmittance.
void OPTPROPED(int trace, int feedback, std::string_view mode, int& ier);

}  // namespace halv
