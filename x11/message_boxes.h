// Two more modal dialogues of the dialogue strip: the continue box (two
// message lines and one button, waiting until the user acknowledges them)
// and the choice box (two prompt lines, up to seven option buttons lettered
// 'a' to 'g' and a "?" button).
#pragma once

#include <array>
#include <string_view>

namespace halv {

// Returns when the user presses a key, the button, or anywhere else in the
// window (that press goes to the event dispatcher first); the strip is left
// cleared.
void continuebox(std::string_view message1, std::string_view message2, std::string_view label);

// Sets result to the option picked (1 to 7, by its button or its letter in
// either case) or to 8 for "?". The options shown run from 'a' to the last
// one of at least two characters; the letter of an option not shown rings
// the bell. With fewer than two options nothing is shown and result is left
// as it was. The strip is cleared after an option, and left as it is after
// "?".
void choicebox(std::string_view prompt1, std::string_view prompt2,
               const std::array<std::string_view, 7>& options, int& result);

}  // namespace halv
