// Terminal mode and page control: the mode word that chooses every
// dialogue's branch, and the page break that stops long output.
#pragma once

#include <string>
#include <string_view>

#include "common/run_stores.h"  // TerminalMode and the mode constants

namespace halv {

// Chooses the terminal mode: -6, -2, -1 and 8 are taken at once, any other
// value asks on the output channel and reads the answer from the input
// channel. Graphic mode (8) opens the graphics window with the title (its
// first title_length characters), of width x height pixels at x, y when the
// width is above 99, with a menu column of menu_width characters. When the
// window cannot be opened (no display) the graphics library says so on the
// error channel and the dialogues stay in text mode: a text mode chosen
// before is kept, otherwise text mode (-1) is chosen.
void SETTERM(int mode, int input, int output, int width, int height, int x, int y, int menu_width,
             std::string_view title, int title_length);

// The one-word name of a mode ("text", "page", "graphic", "script"), cut to
// width characters; blank for any other mode.
void TERMNAME(int mode, std::string& name, int width);

// The page break. brk 1 shows the current mode's break (-2: a break line and
// a wait for one line of input; -1: a line of two blanks; 8: the feedback
// box cleared); skip not 0 makes it do nothing. Every text mode resets lines
// left to the page length, graphic mode when brk is 1; mode 0 does nothing at
// all. confirm 1 asks the user to go on with a continue box in graphic mode.
void EMPAGE(int brk, int confirm, int skip);
void EMPAGE100();  // break
void EMPAGE110();  // break and confirm
void EMPAGE010();  // confirm only
void EMPAGE101();  // no break (before the program stops)

// Counts |lines| about to be written against the page and breaks when they
// do not fit; a negative count only asks whether they fit.
void CHKPAGE(int lines);

}  // namespace halv
