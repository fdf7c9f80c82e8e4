// Number prompts: ask the user for one real or integer.
//
// Each prompt shows the value now in use, reads one answer line and settles
// it: "?", "h" or "H" shows the help and asks again, "d" or "D" takes the
// default, a blank answer keeps the value. A number beyond a limit is judged
// by that limit's letter:
//   "F" refused and asked again (the value is unchanged);
//   "W" shown with a warning and taken only when the user confirms it (a
//       declined number is not kept: the value stays what it was);
//   "-" taken without a word;
//   any other letter: the routine returns with the value unchanged.
// The limits are inclusive. End of input while a prompt waits ends the
// program (status 1) after one line naming the prompt.
#pragma once

#include <string_view>

namespace halv {

// A real. On entry a value beyond an "F" limit is replaced by the default.
// ier: 0, or 1 when a number could not be turned into text for a message.
void EASKR(float& value, std::string_view prompt1, std::string_view prompt2, float vmin,
           std::string_view min_letter, float vmax, std::string_view max_letter, float deflt,
           std::string_view label, int& ier, int nhelp);

// An integer; an answer with a decimal point or an exponent is not a number.
// The help lines get one more line naming the current and default values.
// ier: set to 0 on entry.
void EASKI(int& value, std::string_view prompt1, std::string_view prompt2, int vmin,
           std::string_view min_letter, int vmax, std::string_view max_letter, int deflt,
           std::string_view label, int& ier, int nhelp);

// A real shown in exponent form (1.235E+03). ier: set to 0 on entry.
void EASKE(float& value, std::string_view prompt1, std::string_view prompt2, float vmin,
           std::string_view min_letter, float vmax, std::string_view max_letter, float deflt,
           std::string_view label, int& ier, int nhelp);

}  // namespace halv
