// Version queries of morphel.
#pragma once

#include <string>
#include <string_view>

#include "common/run_stores.h"  // QuorvActiveFlag, QUORVACT

namespace halv {

// Shows the welcome line of the application whose code is app_code on the
// channel; mode "details" adds the owners' notice and the build information.
// Modes are matched by their leading characters: "details", "summary" or
// "silent" (the welcome line only, details flag kept); any other mode stops
// the program with " Argument to HalvetraVersion must be 'summary' or
// 'details'".
void HalvetraVersion(std::string_view mode, std::string_view app_code, int channel);

// "Release " + the release text + "." (38 characters).
void RELEASETEXT(std::string& text);

}  // namespace halv
