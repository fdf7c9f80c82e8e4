// The layout of the window's dialogue area and the one routine that repaints
// the whole window. The window holds the menu column on the right, the
// dialogue strip along the bottom, above it the text-feedback box with its
// row of tool and view buttons, and above that the framed graphic box.
#pragma once

namespace halv {

// Lays out and draws the dialogue area for a menu column menu_chars wide,
// feedback_lines lines of text feedback (lowered, for the caller too, when
// they do not fit) and dialogue_lines lines of dialogue: the feedback box
// with its scroll bar and the split handle above it that resizes it, and
// the buttons that are switched on. Returns the feedback box's inner size.
void dialogbox(int menu_chars, int& feedback_lines, int dialogue_lines, int& width, int& height);

// Repaints the whole window for its present size (after a resize, or when it
// became visible again) and hands the fonts and the layout to the dialogue
// routines (GRSETUP).
void redrawall();

// The right, top and bottom edges of the graphic area's layout box.
void getviewvals(int& right, int& top, int& bottom);

// Inside the library: the left edges of the six view controls (the view
// buttons and their two labels) from the feedback box's right edge and the
// character width cw; place_row_buttons also those of the image-control
// and capture buttons, and of the lower capture button when asked.
void place_view_controls(int cw);
void place_row_buttons(int cw, bool with_captext);

}  // namespace halv
