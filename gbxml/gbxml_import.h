// The whole gbXML import: a gbXML file read into zones, then made into a new
// model with its folders, zone files, basic controls and configuration.
#pragma once

#include <string>

#include "gbxml/model_creation.h"

namespace halv {

// Outcomes of the import besides 0 (the model is made).
inline constexpr int kGbxmlNotRead = 1;  // cannot be opened, not XML, or refused for its content
inline constexpr int kGbxmlModelExists = kModelExists;  // a model is already there, left as it was
inline constexpr int kGbxmlModelNotMade = 3;            // a step of the model's creation failed
inline constexpr int kGbxmlPastLimit = 4;  // the file would take a store or a field past its limit

// Reads the gbXML file gbxml_file and creates the model
// whose folder is model_folder: the skeleton, the zone use question (asked
// once; at the end of input every zone is taken as empty), one ideal control
// loop for each conditioned zone, each zone's files, the control file and
// the configuration, written, read back and written again. mode "- " or
// "v " traces at level 1, "vv" at level 2. The model stores must have been
// reset (CLRMODEL) and the database names set.
//
// status 0, or one of the outcomes above (the reason shown). The import
// stops at the first step that fails; a model it had begun is then removed:
// the whole model folder when the import made it, otherwise the
// configuration file. A program stop inside the import (the end of input at
// a question the user has chosen to answer) removes it the same way.
void SILENTREAD(const std::string& gbxml_file, const std::string& mode,
                const std::string& model_folder, int& status);

}  // namespace halv
