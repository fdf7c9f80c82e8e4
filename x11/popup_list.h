// A small modal list that pops up at a point, shows a title and a few fixed
// entries in font 5, and returns the entry the user clicks: the library's
// own menus (font options, and the network editor's "Transform" and
// "Display control").
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halv {

// Shows the list with its lower left corner at (x, y) (x 0: at the top
// right of the window, which sets x and y) and returns after a click on an
// entry, with pick its number from 0; keys and presses elsewhere are
// dropped together with the event after them. An empty list sets pick to
// -1 at once.
void popuplist(std::string_view title, std::span<const std::string> entries, int& x, int& y,
               int& pick);

}  // namespace halv
