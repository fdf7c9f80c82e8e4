// The library's colours: five sets chosen by a set letter and an index.
//   'c' the 49-step colour scale (red, yellow, green, cyan, blue),
//   'g' the 84 greys (grey96 down to grey13),
//   'z' the 99 zone colours,
//   'i' the nine interface colours (grey96, grey94, grey92, grey86, grey64,
//       grey50, grey43, black, white),
//   '-' the default foreground (black) and background.
// The set letter is the first character of a text. A set that was never
// allocated, or an index outside what was allocated, gives the default.
#pragma once

#include <X11/Xft/Xft.h>

#include <string_view>

namespace halv {

// Makes the letter's colour the foreground of the lines, fills and frames
// that follow ('-' also sets the default background); any other letter
// changes nothing.
void setcolour(std::string_view letter, int index);
// The pixel value the letter and index stand for. For 'i', index 6 is black
// and 7 white, and 8 (like a letter of no set) leaves pixel unchanged.
void colourpixel(std::string_view letter, int index, unsigned long& pixel);
// The screen's depth and the number of colours of each set.
void colourinfo(int& depth, int& interface_count, int& scale_count, int& grey_count,
                int& zone_count);

// Allocate the scale, the greys and the zone colours. A scale of which fewer
// than 46 colours can be allocated is replaced by its 24 odd entries, and
// greys that cannot all be allocated by their 40 odd entries; a zone colour
// that cannot be allocated takes the grey of its index, or black.
void openscale();
void opengreys();
void openzonecolours();
// Give the scale's or the greys' pixels back; the set is empty afterwards.
void freescale();
void freegreys();

// Inside the library: the pixel setcolour would choose (false for a letter
// of no set), and the text colour of a letter and index (none when such
// text is not drawn: 'i' 8 and letters of no set).
bool drawing_pixel(std::string_view letter, int index, unsigned long& pixel);
const XftColor* text_colour(std::string_view letter, int index);

// Black, white, the border, the defaults and (on a screen of more than one
// plane) the interface colours of a window being opened.
void find_window_colours(bool default_visual_is_root);

}  // namespace halv
