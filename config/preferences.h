// The preferences reader: SCANPREFS reads the user's ".halvrc" or the
// installation's standard "halvrc" into the preference stores
// (model/preference_stores.h), the rectangular area grab (GrabCommand,
// model/model_description.h) and the journal (JournalSettings,
// common/run_stores.h).
#pragma once

#include <string>

namespace halv {

// Sets every preference to its built-in value, then reads the preferences
// file `name` (the home folder's ".halvrc") on `unit` or, when that cannot
// be opened, the installation's standard "halvrc", whose name then replaces
// `name`. Verbosity 0 is quiet; 1 says which file was loaded; 2 also echoes
// each setting. Status 0 when a file was scanned without problems; 1 when
// no file could be opened, its first line is wrong, a value is missing or
// the image viewers overflow; otherwise the line reader's status.
void SCANPREFS(std::string& name, int unit, int verbosity, int& ier);

}  // namespace halv
