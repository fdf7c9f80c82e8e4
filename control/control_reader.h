// The control file reader.
#pragma once

#include <string_view>

#include "constructions/hooks.h"

namespace halv {

// What a line of a control file heads, as the reader takes the lines
// between its sections: the building section, another domain's, the
// fuzzy-logic data (after which no section is read), or nothing.
enum class ControlHeading { None, Building, OtherDomain, Fuzzy };
ControlHeading control_section_heading(std::string_view line);

// EZCTLR, which reads the control file, is declared in
// constructions/hooks.h (included here), beside the transparent
// construction editor that calls it.

}  // namespace halv
