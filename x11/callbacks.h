// Routines of the dialogue and the model configuration that the graphics
// library calls back when the user works its window. They are defined by
// those subsystems; the library reads nothing back from them.
#pragma once

namespace halv {

// The window was laid out again: the dialogue, feedback and menu fonts, the
// graphic area (left x, right x, top y, bottom y, width, height) and the
// lines of the feedback box, which the dialogue keeps as its page length.
void GRSETUP(int dialogue_font, int feedback_font, int menu_font, int left_x, int right_x,
             int top_y, int bottom_y, int width, int height, int feedback_lines);

// The image-control button: opens the view options dialogue's pop-up.
// zones: the number of zones the graphics library holds for the image; a
// number other than ImageZones' is reported, as is a failing dialogue.
void IMGBTNPICK(int zones);

// The capture buttons: write the feedback history to a file the user names
// ("textbuffer.txt" by default, appending to an existing file), and export
// the current view as an image through the preferences' grab command
// ("currentview.gif" by default). Graphic mode only.
void EXPORTTXT();
void EXPORTIMG();

// The licence button: shows the licence text, keeping the caller's help
// lines.
void showlicense();

// An item of the Features box: shows the help of the category of letter:
// "r" registration, "s" site, "z" zones, "n" fluid flow, "e" electrical, "c"
// controls, "t" 3-D conduction and special materials, "p" HVAC, "a"
// automation. A category the model has no content in shows nothing; any
// other letter does nothing.
void CATPOPUP(char letter);

}  // namespace halv
