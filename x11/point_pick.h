// Two small modal waits for model code that works in the 3-D view area: a
// digitising pick, and steering the view until Space is pressed.
#pragma once

namespace halv {

// Waits, with the crosshair cursor, for a key that gives a character (key
// is its code; x and y are left as they were) or a mouse press inside the
// 3-D view area (key is the button, x and y the point, marked with two
// pixels). A press elsewhere sets key, x and y and goes on waiting.
void waitpoint(int& key, int& x, int& y);

// The arrow keys turn the view (through the view buttons, whether or not
// they are shown); with the view buttons on, the mouse turns, pans and
// zooms it in the 3-D view area. Returns when Space is pressed.
void viewcontrolloop();

}  // namespace halv
