// The control file writer.
#pragma once

#include "constructions/hooks.h"

namespace halv {

// CTLWRT, which writes the whole control file, is declared in
// constructions/hooks.h (included here), beside the transparent
// construction editor that calls it.

}  // namespace halv
