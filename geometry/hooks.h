// A routine of a higher floor that the zone geometry routines call: the
// zone pick list that ASKZONE offers. It is declared here, beside its
// caller, and defined with the configuration's pick lists
// (config/pick_lists_config.h), so that geometry/ includes only the floors
// below it.
#pragma once

#include <string_view>

namespace halv {

// One zone. Without a model configuration (config_defined 0) asks for a zone
// number and a geometry file name. Mode M offers add/delete/copy (results
// zones+1, -10-k, 100+k, 301), mode T the constructions file status of each
// zone with "# update all zones" (99) and "* non-linear properties" (-2);
// letters compared without regard to case. zone 0 when none was picked.
void ZONEGEOPICK(std::string_view prompt, int config_defined, int& zone, char mode, int width,
                 int& status);

}  // namespace halv
