// The event dispatcher of the window's standing controls. The library has no
// main event loop: each modal dialogue waits for its own events and hands
// whatever it does not handle itself (a press outside its own boxes above
// all) to eventdispatch, which runs the control under the press: the split
// handle and the scroll bar of the feedback box, the view bars, the tool and
// view buttons, the Features box, the mouse help box, and the mouse
// gestures of the 3-D view area. In network-editing mode, presses in the
// graphic box also go to the network editor's callbacks first.
#pragma once

#include <X11/Xlib.h>

namespace halv {

// What eventdispatch did.
inline constexpr int kNothingOfNote = 0;  // also a button of the dialogue area
inline constexpr int kCaptureRan = 1;     // a capture button ran its export
inline constexpr int kScrolled = 2;       // feedback or view scrolled, paged or resized
inline constexpr int kViewAreaPress = 5;  // a press in the 3-D view, handled to its release

// Handles one event; a visibility change to unobscured and every window
// configuration repaint the window.
int eventdispatch(XEvent& event);

// Network-editing mode on (not 0) or off; the selection kind handed to the
// selection callback and whether a connection is to be drawn.
void setnetmode(int on);
void setnetpick(int kind, int pending);

// Inside the library: the mouse gestures of the 3-D view area for a press
// of `button` at (x, y): 1 turns the view and 3 pans it while the pointer
// moves, 2 is handed to the view's middle-button hook, 4 and 5 zoom; each
// is followed to the button's release. False for other buttons.
bool view_gesture(int button, int x, int y);

}  // namespace halv
