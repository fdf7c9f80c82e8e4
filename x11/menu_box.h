// Menus of the graphic mode: the dialogue hands a menu's entries to the
// library (menustore), may ask how wide they are in the menu font
// (fontwidth), and runs the modal pick (menubox): a framed list over the
// window, picked by a key or the mouse, which puts back what was under it
// when it closes.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halv {

// Keeps the first item_width characters (at most 124) of each of `count`
// items as the next menu's entries; count 0 means no menu. At most 41
// entries are kept: more are reported on the error channel and left out.
// The title is not used.
void menustore(std::span<const std::string> items, std::string_view title, int count,
               int item_width);

// Measures the stored entries in the menu font (which stays current), in
// pixels: the box width of `width` characters plus 2, the widest entry
// (leaving out separators of underscores), the average character, a blank
// and an underscore; also says "average font width ..." on the error
// channel. Does nothing without stored entries.
void fontwidth(std::string_view title, int width, int& box_width, int& widest, int& average,
               int& blank, int& underscore);

// Shows the stored entries, `width` characters each, in a menu whose lower
// left corner is (x, y) (x 0: at the top right of the window), and waits.
// A key picks the first entry that starts with it (in either case); a click
// on an entry picks it; pick is then its number from 1 and button 0. Return
// leaves with pick unchanged and button 0. A press outside the menu leaves
// with out_x, out_y at the press, after the event dispatcher has handled
// it; a press in the 3-D view area also sets button to the mouse button.
// With the view buttons on, the arrow keys turn the view and leave. The
// menu font stays current, unless a tall menu needed smaller fonts. Does
// nothing without stored entries.
void menubox(std::string_view title, int x, int y, int width, int& out_x, int& out_y, int& pick,
             int& button);

}  // namespace halv
