// morphel's main program: one run takes the command line's request through
// one conversion road and ends the program.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Runs morphel once; every road ends by stopping the program.
[[noreturn]] void MORPHELMAIN();

// The session log's file name in the home folder: ".", the user name, the
// process id right-aligned in 7 columns and ".log", with blanks dropped and
// any '/' or ".." of the user name made harmless so the log stays in the
// home folder. The name is only opened, so it is whole, however long.
std::string session_log_name(std::string_view home, std::string_view user, int pid);

// The name opened for a drawing: the input name as given when it ends with
// ".dxf" or ".DXF", else the trimmed name followed by ".dxf".
std::string dxf_name_to_open(std::string_view input);

}  // namespace halv
