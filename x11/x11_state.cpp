#include "x11/x11_state.h"

#include "common/store_reset.h"
#include "x11/entry_points.h"

namespace halv {

X11InterfaceStateType X11InterfaceState;

namespace {

// Gives back what an open window holds: its fonts, graphics context and
// cursors, the window itself and the display connection.
void release_window(X11InterfaceStateType& s) {
  for (XftFont*& font : s.font) {
    if (font != nullptr) XftFontClose(s.display, font);
    font = nullptr;
  }
  if (s.gc != nullptr) XFreeGC(s.display, s.gc);
  if (s.arrowCursor != 0) XFreeCursor(s.display, s.arrowCursor);
  if (s.crossCursor != 0) XFreeCursor(s.display, s.crossCursor);
  if (s.window != 0) XDestroyWindow(s.display, s.window);
  XCloseDisplay(s.display);
}

// The reset also releases what the state holds: the window and its display
// connection, and the record file.
const StoreReset reset_x11_state{[] {
  X11InterfaceStateType& s = X11InterfaceState;
  if (s.recordFile != nullptr) std::fclose(s.recordFile);
  if (s.display != nullptr) release_window(s);
  s = {};
}};

}  // namespace

void presetwinsize(int height, int width, int x, int y) {
  X11InterfaceStateType& s = X11InterfaceState;
  if (height >= kMinWindowSize) s.requestedHeight = height;
  if (width >= kMinWindowSize) s.requestedWidth = width;
  if (x > 0) s.requestedX = x;
  if (y > 0) s.requestedY = y;
}

void presetwinheight(int height, int x, int y) {
  X11InterfaceStateType& s = X11InterfaceState;
  if (height >= kMinWindowSize) {
    s.requestedHeight = height;
    // The window keeps the proportions of a 1024 x 780 screen.
    s.requestedWidth = static_cast<int>(static_cast<long long>(height) * 1024 / 780);
  }
  if (x > 0) s.requestedX = x;
  if (y > 0) s.requestedY = y;
}

void winclear() {
  X11InterfaceStateType& s = X11InterfaceState;
  XClearWindow(s.display, s.window);
}

void forceflush() { XFlush(X11InterfaceState.display); }

void pageskip() {}

int strtrimlen(std::string_view text) {
  int length = 1;
  ftrimlen(text, static_cast<int>(text.size()), length);
  return length;
}

}  // namespace halv
