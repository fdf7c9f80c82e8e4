// Where the message layer's lines go while the terminal mode is graphic (8):
// into the window of the graphic mode instead of onto the terminal. The
// dialogue layer, which owns the window's dialogues, provides them.
#pragma once

#include <string_view>

namespace halv {

// A feedback line for the terminal channel (at most 144 characters, blank
// padded), with the page counters as the feedback routine has just counted
// them and how many lines above the newest the feedback box shows.
void window_feedback(std::string_view line, int lines_left, int page_length, int shown);

// A message of severity '-', '?', 'P', 'W' or any letter that is none (the
// fatal one ends the program in the message layer itself). long_form: the
// message came through LUSRMSG, which words its syntax error its own way.
void window_message(std::string_view first, std::string_view second, char severity, bool long_form);

}  // namespace halv
