// File-name prompts.
#pragma once

#include <string>
#include <string_view>

namespace halv {

inline constexpr int kLongFileName = 144;  // the longest name the prompts keep

// Asks for a file name, showing the name now in use: "?", "h" or "H" shows the
// help and asks again, "d" or "D" offers the default (confirmed with a yes/no
// question), a blank answer keeps the current name. A name that starts with
// "UNKNOWN" is shown as blank but is kept on a blank answer. At most `width`
// characters of the answer (itself read up to 144 characters) are taken.
// End of input ends the program (status 1). In graphic mode the name is
// edited in the window's dialogue box, which also has a "cancel" button.
// ier: 0, or -3 when the user cancels the dialogue box (name as the box
// left it).
void EASKF(std::string& name, std::string_view prompt1, std::string_view prompt2, int width,
           std::string_view deflt, std::string_view label, int& ier, int nhelp);

// EASKF for names of up to 144 characters, in an answer field sized to the
// current name (72, 96, 124 or 144 characters). result receives the chosen
// name, or the current name after a cancel; current is not changed.
void ASKFILE(std::string_view current, std::string_view prompt1, std::string_view prompt2,
             std::string_view deflt, std::string& result, std::string_view label, int& ier,
             int nhelp);

}  // namespace halv
