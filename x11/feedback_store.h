// The text-feedback box and its store, the prompt lines of the dialogue
// strip, and the help lines of the help box and the "?" buttons.
//
// In the graphic mode every feedback line the dialogue writes to the
// terminal goes into a store of 499 lines of 144 characters and is drawn in
// the feedback box, newest line at the bottom, with a narrow scroll bar on
// the box's left; after 499 lines the oldest line is dropped.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halv {

// Keeps the page length and how many lines above the newest the box shows
// (the first argument is not used); draws nothing.
void feedscroll(int lines_left, int page_length, int shown);
// Appends a line (at most 144 characters of it) and redraws the box; a width
// below 2 does nothing. The offset is not used.
void feedappend(std::string_view line, int offset, int width);
// Clears the feedback box to a white inside with its frame.
void feedframe();
// Draws the shown part of the store into the box, then the scroll bar.
void feedredraw();
void feedscrollbar();

// Lays the dialogue strip out for the window's size, clears it and shows the
// two lines (trimmed) in it.
void promptbox(std::string_view line1, std::string_view line2);
// The dialogue strip's place for the window's size, with the dialogue
// font's line height.
void layout_dialogue_box();

// Keeps `count` help lines (72 characters each, at most 60) and the width of
// the widest; the counters are set whatever the count.
void helpstore(std::span<const std::string> lines, int count, int width);

}  // namespace halv
