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

void DBLOCATE(std::string_view kind, std::string_view path, int& status);
void ZARLIST(int count, std::span<const int> zones, char letter, std::string& text, int& length,
             int& status);

}  // namespace halv
