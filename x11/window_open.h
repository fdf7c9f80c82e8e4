// Opening the graphic mode's one main window.
#pragma once

#include <string_view>

namespace halv {

// Opens the display named by DISPLAY and the main window, titled `title`
// (without trailing blanks), at the preset place and size, with its fonts,
// cursors and colours; `mode` is not used. Returns 0. Without a display it
// says so on the error channel and returns 1, and the program stays in text
// mode. A font that cannot be opened ends the program (see open_fonts).
int winopen(int mode, std::string_view title);

}  // namespace halv
