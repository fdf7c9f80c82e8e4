/*
 * Offers two blocking waits on the window's events. waitpoint hands back a key's character or a
 * press in viewBox, while viewcontrolloop turns arrow keys into presses of the view buttons and
 * mouse presses into view gestures until Space ends it. Both repaint the window through redrawall
 * when repaints accepts an event.
 */
#include "x11/point_pick.h"

#include <X11/keysym.h>

#include <string_view>

#include "x11/dialogue_kit.h"
#include "x11/event_dispatch.h"
#include "x11/lines.h"
#include "x11/view_buttons.h"
#include "x11/window_redraw.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

X11InterfaceStateType& st() { return X11InterfaceState; }

void press_view(int left, std::string_view name) {
  X11InterfaceStateType& s = st();
  int bottom = s.feedbackBox.lower.y;
  viewbutton(kViewButtonChars, s.currentFontIndex, s.buttonFont, bottom, left, name, '!');
}

}  // namespace

void waitpoint(int& key, int& x, int& y) {
  X11InterfaceStateType& s = st();
  const WindowSize noted = window_size();
  show_cross_cursor();
  for (bool waiting = true; waiting;) {
    XEvent event;
    wait_event(event);
    if (repaints(event, noted)) {
      redrawall();
    } else if (event.type == KeyPress) {
      const KeyPressed k = translate_key(event.xkey);
      // Keys without a character, such as Shift, do not end the wait.
      if (k.text.empty()) continue;
      // The code is taken as signed, so characters above 127 come back negative: byte 233 gives
      // -23.
      key = static_cast<signed char>(k.text[0]);
      waiting = false;
    } else if (event.type == ButtonPress) {
      x = event.xbutton.x;
      y = event.xbutton.y;
      key = static_cast<int>(event.xbutton.button);
      if (in_box(s.viewBox, x, y)) {
        xpoint(x, y);
        // The second mark lies 5 pixels right and down: a press at (100, 80) also marks (105, 85).
        xpoint(x + 5, y + 5);
        waiting = false;
      }
    }
  }
  drop_queued_events();
  show_arrow_cursor();
}

void viewcontrolloop() {
  X11InterfaceStateType& s = st();
  const WindowSize noted = window_size();
  for (;;) {
    XEvent event;
    wait_event(event);
    if (event.type == KeyPress) {
      const KeySym sym = translate_key(event.xkey).sym;
      const ButtonPositionsType& b = s.buttonX;
      // Compared by key symbol, before the arrow tests; this is the loop's way out.
      if (sym == XK_space) {
        drop_queued_events();
        return;
      }
      if (is_left_key(sym)) press_view(b.aziminusX, "aziminus");
      if (is_up_key(sym)) press_view(b.elevplusX, "elevplus");
      if (is_right_key(sym)) press_view(b.aziplusX, "aziplus");
      if (is_down_key(sym)) press_view(b.elevminusX, "elevminus");
    } else if (event.type == ButtonPress) {
      // The switch has to be positive: with zero or a negative value mouse presses are ignored.
      if (s.viewButtonsOn > 0 && in_box(s.viewBox, event.xbutton.x, event.xbutton.y)) {
        view_gesture(static_cast<int>(event.xbutton.button), event.xbutton.x, event.xbutton.y);
      }
    } else if (repaints(event, noted)) {
      redrawall();
    }
  }
}

}  // namespace halv
