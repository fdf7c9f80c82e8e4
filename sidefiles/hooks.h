// Routines of a higher floor that the side-file readers and listings call:
// the classification of a database path into the model's databases, and
// the zone list line of the listings. They are declared here, beside their
// callers, and defined by the configuration reader and its helpers
// (config/config_reader.h, config/config_reader_helpers.h), so that
// sidefiles/ includes only the floors below it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halv {

// Classifies a database path of kind ("prs", "opt", "pdb", "evn", "mat",
// "mul", "clm", "sbm", "msc", "mld", "cfc", "pre") and stores its name and
// location flag in ModelDatabases: in the model ("../dbs/", flag 1), under
// the standard database folder (or, for weather, the standard climate
// folder; flag 2, stored without that folder) or as given (flag 0). status
// becomes 2 when the path or the standard database folder is blank and is
// otherwise left as it was.
void DBLOCATE(std::string_view kind, std::string_view path, int& status);

// The zones of the list as one line "Zones: a bb ..." (or their numbers when
// the names would not fit); length is the sum of the name lengths plus one
// each; status 1 when the names overflow the line.
void ZARLIST(int count, std::span<const int> zones, char letter, std::string& text, int& length,
             int& status);

}  // namespace halv
