// The model configuration writer: writes the whole model configuration file
// from the model stores and, after it, the surface connections file.
#pragma once

#include <string_view>

#include "common/format.h"
#include "constructions/hooks.h"

namespace halv {

// The fields of the site's latitude and longitude difference (degrees).
inline constexpr FixedField kLatitudeField{7, 3};
inline constexpr FixedField kLongitudeDifferenceField{7, 3};

// EMKCFG, which writes both files, is declared in constructions/hooks.h
// (included here), beside the construction manager that calls it.

// While held, EMKCFG does all it does but open and write the configuration
// file, which keeps what it held (the connections file is still written).
// For a caller that saves the configuration after every step of building a
// model, has nothing read it in between and saves it whole at the end.
void hold_configuration_file(bool hold);

}  // namespace halv
