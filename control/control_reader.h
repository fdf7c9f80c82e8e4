// The control file reader.
#pragma once

#include "constructions/hooks.h"

namespace halv {

// EZCTLR, which reads the control file, is declared in
// constructions/hooks.h (included here), beside the transparent
// construction editor that calls it.

}  // namespace halv
