// The four buttons beside the graphic box that turn the 3-D view: "aziplus"
// and "aziminus" change its azimuth, "elevplus" and "elevminus" its
// elevation.
#pragma once

#include <string_view>

namespace halv {

// The width in characters the library draws the view buttons with.
inline constexpr int kViewButtonChars = 2;

// Places the button `name` (a name that begins with one of the four counts
// as it) `chars` characters wide in the button font, with its left at
// `left` and its bottom at `bottom`, and keeps its box for the hit tests.
// State '-' draws it; '!' shows it pressed, turns the view through the
// view hook with the button's step (after 200 milliseconds, with the
// caller's font selected) and draws it released again; any other state
// only keeps the box. The caller's font is current again afterwards.
void viewbutton(int chars, int caller_font, int button_font, int& bottom, int& left,
                std::string_view name, char state);

}  // namespace halv
