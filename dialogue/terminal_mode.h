// Terminal mode and page control: the mode word that chooses every
// dialogue's branch, and the page break that stops long output.
#pragma once

#include <string>
#include <string_view>

#include "common/run_stores.h"  // TerminalMode and the mode constants

namespace halv {

// Chooses the terminal mode: -6, -2 and -1 are taken at once, any other value
// asks on the output channel and reads the answer from the input channel.
// Graphic mode (8) is not part of this build: asking for it keeps the mode
// as it is and shows a warning. The window size, place, menu width and title
// are those of the graphics window.
void SETTERM(int mode, int input, int output, int width, int height, int x, int y,
             int menu_width, std::string_view title, int title_length);

// The one-word name of a mode ("text", "page", "graphic", "script"), cut to
// width characters; blank for any other mode.
void TERMNAME(int mode, std::string& name, int width);

// The page break. brk 1 shows the current mode's break (-2: a break line and
// a wait for one line of input; -1: a line of two blanks); skip not 0 makes
// it do nothing. Every text mode resets lines left to the page length; mode 0
// does nothing at all. confirm only matters in graphic mode.
void EMPAGE(int brk, int confirm, int skip);
void EMPAGE100();  // break
void EMPAGE110();  // break and confirm
void EMPAGE010();  // confirm only
void EMPAGE101();  // no break (before the program stops)

// Counts |lines| about to be written against the page and breaks when they
// do not fit; a negative count only asks whether they fit.
void CHKPAGE(int lines);

}  // namespace halv
