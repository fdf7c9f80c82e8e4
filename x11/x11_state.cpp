#include "x11/x11_state.h"

#include "common/store_reset.h"
#include "x11/entry_points.h"

namespace halv {

X11InterfaceStateType X11InterfaceState;

namespace {
const StoreReset reset_x11_state{[] { X11InterfaceState = {}; }};
}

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

void pageskip() {}

int strtrimlen(std::string_view text) {
  int length = 1;
  ftrimlen(text, static_cast<int>(text.size()), length);
  return length;
}

}  // namespace halv
