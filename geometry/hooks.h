// A routine of a higher floor that the zone geometry routines call: the
// zone pick list that ASKZONE offers. It is declared here, beside its
// caller, and defined with the configuration's pick lists
// (config/pick_lists_config.h), so that geometry/ includes only the floors
// below it.
#pragma once

#include <string_view>

namespace halv {

void ZONEGEOPICK(std::string_view prompt, int config_defined, int& zone, char mode, int width,
                 int& status);

}  // namespace halv
