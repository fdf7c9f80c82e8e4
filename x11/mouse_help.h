// The mouse help box in the bottom right corner of the graphic box: the word
// " mouse " and three small button boxes; pressing one shows what that
// mouse button does in the 3-D view just above the box until the button is
// released.
#pragma once

#include <string_view>

namespace halv {

// Keeps the three help texts (left, middle, right button; without trailing
// blanks, at most 15 characters each), places the box and draws it.
void mousehelp(std::string_view text1, std::string_view text2, std::string_view text3);
// Draws the box again at its right edge (a menu may have moved it aside).
void mousehelpdraw();
// Switches the box off and wipes it.
void mousehelphide();

// Inside the library: a press of mouse button `button` on the box.
void press_mouse_help(int button);

}  // namespace halv
