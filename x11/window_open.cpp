/*
 * Opens the X display and creates the main window, filling the shared X11InterfaceState with the
 * handles, colours and sizes that drawing needs. winopen gives up before creating anything if
 * there is no display. Otherwise it sets up fonts, cursors and colours, then the window and its
 * graphics context, and finally maps the window and waits for a first event before it clears it.
 */
#include "x11/window_open.h"

#include <X11/cursorfont.h>
#include <X11/extensions/Xrender.h>

#include <ostream>
#include <string>

#include "common/units.h"
#include "x11/colours.h"
#include "x11/dialogue_kit.h"
#include "x11/entry_points.h"
#include "x11/fonts_text.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr unsigned kBorderWidth = 2;
// An index into interfacePixel, used both for the window and for the background of the graphics
// context, so the two match.
constexpr int kWindowBackground = 1;  // grey94
constexpr unsigned short kOpaque = 65535;
constexpr long kWindowEvents = KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                               PointerMotionMask | ExposureMask | VisibilityChangeMask |
                               StructureNotifyMask;

bool open_display() {
  X11InterfaceStateType& s = X11InterfaceState;
  // A null name makes Xlib take the display from DISPLAY; XDisplayName below reports that same
  // choice, or an empty string when the variable is unset.
  s.display = XOpenDisplay(nullptr);
  if (s.display != nullptr) {
    // The rendering extension is set up before the font library's display
    // data, so that closing the display lets the font library go first: it
    // frees its text colours through the extension, which would otherwise
    // set itself up again for the closing display and keep its details.
    int event_base = 0;
    int error_base = 0;
    XRenderQueryExtension(s.display, &event_base, &error_base);
    return true;
  }
  const std::string name = XDisplayName(nullptr);
  error_channel() << "could not open display "
                  << (name.empty() ? std::string("(DISPLAY is not set)") : name)
                  << "; the graphic mode is not available\n";
  return false;
}

// The help, feedback, menu and form stores start blank.
void blank_dialogue_stores() {
  X11InterfaceStateType& s = X11InterfaceState;
  // Every entry becomes a blank string of its store's full width rather than an empty one.
  s.helpLines.fill(std::string(kHelpStoreWidth, ' '));
  s.feedLines.fill(std::string(kFeedbackStoreWidth, ' '));
  s.menuItems.fill(std::string(kMenuItemWidth, ' '));
  s.formLines.fill(std::string(kFormLineWidth, ' '));
  s.formFields.fill(std::string(kFormFieldWidth, ' '));
}

}  // namespace

int winopen(int, std::string_view title) {
  X11InterfaceStateType& s = X11InterfaceState;
  s.monochrome = 0;
  if (!open_display()) return 1;
  watch_display();
  s.screen = DefaultScreen(s.display);
  s.visual = DefaultVisual(s.display, s.screen);
  s.rootWindow = RootWindow(s.display, s.screen);
  s.depth = DefaultDepth(s.display, s.screen);
  s.colormap = DefaultColormap(s.display, s.screen);
  XWindowAttributes root{};
  XGetWindowAttributes(s.display, s.rootWindow, &root);
  // Compared here because the screen's default visual need not be the one the root window uses;
  // find_window_colours takes the answer.
  const bool default_visual_is_root = root.visual == s.visual;

  const XRenderColor black{0, 0, 0, kOpaque};
  XftColorAllocValue(s.display, s.visual, s.colormap, &black, &s.textDefault);
  open_fonts();
  s.arrowCursor = XCreateFontCursor(s.display, XC_top_left_arrow);
  s.crossCursor = XCreateFontCursor(s.display, XC_crosshair);
  // Has to precede XCreateSimpleWindow, which takes its border and background from the pixel
  // values in the state.
  find_window_colours(default_visual_is_root);
  if (s.visual->c_class == StaticGray || s.visual->c_class == GrayScale) {
    s.monochrome = 1;
    error_channel() << "using monochrome mode " << s.monochrome << " \n";
  }

  // These flags mark place and size as the program's choice, not the user's, so a window manager
  // may override them.
  s.sizeHints.flags = PPosition | PSize;
  s.sizeHints.x = s.requestedX;
  s.sizeHints.y = s.requestedY;
  s.sizeHints.width = s.requestedWidth;
  s.sizeHints.height = s.requestedHeight;
  s.windowWidth = s.requestedWidth;
  s.windowHeight = s.requestedHeight;
  s.window = XCreateSimpleWindow(s.display, s.rootWindow, s.requestedX, s.requestedY,
                                 static_cast<unsigned>(s.requestedWidth),
                                 static_cast<unsigned>(s.requestedHeight), kBorderWidth,
                                 s.borderPixel, s.interfacePixel[kWindowBackground]);
  const std::string name = field_text(title);
  XSetStandardProperties(s.display, s.window, name.c_str(), name.c_str(), None, nullptr, 0,
                         &s.sizeHints);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  XSetWMHints(s.display, s.window, &hints);
  XSetWindowAttributes attributes{};
  // Keeps the existing contents at the top left when the window is resized; the X default would
  // discard them.
  attributes.bit_gravity = NorthWestGravity;
  attributes.colormap = s.colormap;
  XChangeWindowAttributes(s.display, s.window, CWBitGravity | CWColormap, &attributes);
  XGCValues values{};
  values.foreground = s.foregroundPixel;
  values.background = s.interfacePixel[kWindowBackground];
  s.gc = XCreateGC(s.display, s.window, GCForeground | GCBackground, &values);
  // Events are selected before the window is mapped, otherwise the first Expose could be missed
  // and the wait below might not end.
  XSelectInput(s.display, s.window, kWindowEvents);

  XMapWindow(s.display, s.window);
  XEvent event{};
  // Blocks until the window is exposed or gets a key or button press, because X does not keep what
  // is drawn into an unmapped window. Events queued up by then are thrown away before returning,
  // so early key presses and clicks do not reach the program.
  XWindowEvent(s.display, s.window, ExposureMask | KeyPressMask | ButtonPressMask, &event);
  winclear();
  blank_dialogue_stores();
  while (XPending(s.display) > 0) XNextEvent(s.display, &event);
  XDefineCursor(s.display, s.window, s.arrowCursor);
  return 0;
}

}  // namespace halv
