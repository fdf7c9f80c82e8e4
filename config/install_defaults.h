// The installation defaults reader: READDEFLTS sets the installation's
// defaults (model/install_default_stores.h) to their built-in names under
// the built-in installation folder and then reads the defaults file that the
// preferences name (PreferenceLists.defaults), whose lines override them.
#pragma once

#include <string_view>

namespace halv {

// Sets the built-in defaults, then reads the defaults file on `unit`. Action
// "s" makes a missing file silent. Status 0 when the file was read to its
// "*end" without problems; 1 when it is missing, is not a defaults file, a
// value is missing or the construction sets overflow; the line reader's
// status (1 or 2) when reading stops early. The built-in values are in place
// whatever the status.
void READDEFLTS(int unit, std::string_view act, int& ier);

}  // namespace halv
