// A routine of a higher floor that the dialogue calls: the pick of a
// multilayer construction that the view options offer for highlighting. It
// is declared here, beside its caller, and defined with the multilayer
// construction look-ups (constructions/mlc_db.h), so that dialogue/
// includes only the floors below it.
#pragma once

#include <string_view>

namespace halv {

void SELECTMLC(int& k, std::string_view prompt1, std::string_view prompt2, int& ier);

}  // namespace halv
