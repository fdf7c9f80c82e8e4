// The model configuration writer: writes the whole model configuration file
// from the model stores and, after it, the surface connections file.
#pragma once

#include <string_view>

#include "common/format.h"

namespace halv {

// The fields of the site's latitude and longitude difference (degrees).
inline constexpr FixedField kLatitudeField{7, 3};
inline constexpr FixedField kLongitudeDifferenceField{7, 3};

// Writes the configuration file named in ModelConfigFile on that store's
// unit, then, when the model has surface connections, the connections file
// on the base file unit + 1.
//
// action "-" lets the writer ask for the connections file name when the
// model needs one; any other letter (callers pass "s") never asks, except
// after the user chose to save a model read in the old format in the latest
// one.
//
// Before writing it settles the version (asking once per call while the
// model is in the old format), the root name, the connections file name and
// the configuration type (registration, building, plant or both).
//
// status: 0 when both files were written; 1 when the configuration file
// could not be opened, when the user cancelled the old-format question
// (nothing written, the file keeps its content) or when a line could not be
// written or flushed (reported; the file ends at the failing line);
// otherwise the opening status of the connections file.
void EMKCFG(std::string_view action, int& status);

// While held, EMKCFG does all it does but open and write the configuration
// file, which keeps what it held (the connections file is still written).
// For a caller that saves the configuration after every step of building a
// model, has nothing read it in between and saves it whole at the end.
void hold_configuration_file(bool hold);

}  // namespace halv
