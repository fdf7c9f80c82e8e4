// A routine of a higher floor that the dialogue calls: the pick of a
// multilayer construction that the view options offer for highlighting. It
// is declared here, beside its caller, and defined with the multilayer
// construction look-ups (constructions/mlc_lookups.cpp), so that dialogue/
// includes only the floors below it.
#pragma once

#include <string_view>

namespace halv {

// Lets the user pick a construction of the database (loading it first when
// needed); k is its number, 0 for none. Status 0, the failing reader's
// status, or the pick's.
void SELECTMLC(int& k, std::string_view prompt1, std::string_view prompt2, int& ier);

}  // namespace halv
