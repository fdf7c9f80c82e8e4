/*
 * Routes one X event to whatever it hits and answers with a result code. eventdispatch wraps
 * dispatch, which redraws on visibility and size changes and tests a button press against the
 * boxes kept in X11InterfaceState, in a fixed order. Drags run their own nested wait_event loops,
 * so the caller is held until they end. Changes to the network and the view leave through the
 * upper-case hooks, while setnetmode and setnetpick set the state that steers network presses.
 */
#include "x11/event_dispatch.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "common/units.h"
#include "x11/dialogue_kit.h"
#include "x11/features_box.h"
#include "x11/feedback_store.h"
#include "x11/fonts_text.h"
#include "x11/lines.h"
#include "x11/mouse_help.h"
#include "x11/popup_list.h"
#include "x11/tool_buttons.h"
#include "x11/view_buttons.h"
#include "x11/window_redraw.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr int kGestureStep = 10;  // pixels the pointer moves before the view follows
constexpr float kPanStep = 0.1f;
// XSelectInput replaces this client's whole event mask for the window, so the list must name the
// redraw events as well as the pointer and key events.
constexpr long kNetworkEvents = KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                                PointerMotionMask | ButtonMotionMask | ExposureMask |
                                VisibilityChangeMask | StructureNotifyMask;

X11InterfaceStateType& st() { return X11InterfaceState; }

// Reads events until the button is released, handing each pointer motion
// on; other events are dropped.
void follow_to_release(const std::function<void(int, int)>& on_motion) {
  // A null callback becomes an empty function, which the test before the call skips. The release
  // of whichever button comes first ends the loop.
  XEvent event{};
  for (;;) {
    wait_event(event);
    if (event.type == ButtonRelease) return;
    if (event.type == MotionNotify && on_motion) on_motion(event.xmotion.x, event.xmotion.y);
  }
}

void wait_release() { follow_to_release(nullptr); }

// The grid and view values of one dispatch, handed to the network view.
struct GridValues {
  // A fresh object holds zeros; a caller fills in the fields of its one request and then calls
  // update().
  int zoom = 0;
  int gridStep = 0;
  int gridToggle = 0;
  int snapToggle = 0;
  int panMode = 0;
  float panX = 0.0f;
  float panY = 0.0f;
  void update() { GRIDUPDT(zoom, gridStep, gridToggle, snapToggle, panMode, panX, panY); }
};

// Drags the top of the feedback box with the split handle.
int drag_split_handle(int press_y) {
  X11InterfaceStateType& s = st();
  const PixelBox& h = s.splitHandleBox;
  int top = press_y;
  XEvent event{};
  for (;;) {
    wait_event(event);
    if (event.type != MotionNotify) break;
    top = event.xmotion.y;
    xline2(h.lower.x + 15, h.upper.y - 5, h.lower.x + 15, top);
    // Xlib buffers output; the flush puts the guide line on the screen while the drag goes on.
    XFlush(s.display);
    wait_event(event);
    if (event.type == ButtonRelease) break;
  }
  // Pixel rows grow downwards, so the lower corner's y is the top edge of the box.
  s.feedbackBox.lower.y = top;
  redrawall();
  return kScrolled;
}

// A press on the feedback box's scroll bar: the thumb is dragged, the track
// below or above it pages.
int scroll_feedback(int press_x, int press_y) {
  X11InterfaceStateType& s = st();
  const PixelBox& thumb = s.scrollThumb;
  if (in_box(thumb, press_x, press_y)) {
    // Position and press point stay fixed during the drag, and each motion is computed from them,
    // so rounding does not add up. With 200 lines, a height of 100 and a start of 50, moving 10
    // pixels down gives 50 + 20 = 70.
    const int start = s.feedLast;
    const int height = s.feedbackBox.upper.y - s.feedbackBox.lower.y - 2;
    follow_to_release([&](int, int y) {
      // The height is a divisor below, and without lines there is nothing to scroll.
      if (height == 0 || s.feedCount == 0) return;
      const int last = std::max(
          s.feedPageLength, std::min(s.feedCount, start - (press_y - y) * s.feedCount / height));
      // Small motions often give the same line; this avoids a redraw for them.
      if (last == s.feedLast) return;
      s.feedLast = last;
      feedredraw();
    });
  } else if (press_y > thumb.upper.y) {
    // Paging moves one line less than a page, so neighbouring pages share a line: with pages of
    // 10, feedLast goes from 30 to 39.
    s.feedLast = std::min(s.feedLast + s.feedPageLength - 1, s.feedCount);
    feedredraw();
  } else if (press_y < thumb.lower.y) {
    // The first full page is the limit: with pages of 10, feedLast 15 would become 6 and is held
    // at 10.
    s.feedLast = std::max(s.feedLast - s.feedPageLength + 1, s.feedPageLength);
    feedredraw();
  }
  // Beside the thumb or on its lower edge row nothing more happens.
  return kScrolled;
}

// A press on a view bar: its thumb is dragged, the bar past it (below or
// right) or before it steps the view.
int scroll_view(bool vertical, int press_x, int press_y) {
  const ViewBarBoxesType& bars = st().viewBarBoxes;
  const PixelBox& thumb = vertical ? bars.verticalThumb : bars.horizontalThumb;
  GridValues g;
  // Bound to the one axis this bar moves; the other pan value stays 0.
  float& pan = vertical ? g.panY : g.panX;
  const int at = vertical ? press_y : press_x;
  const int low = vertical ? thumb.lower.y : thumb.lower.x;
  const int high = vertical ? thumb.upper.y : thumb.upper.x;
  if (in_box(thumb, press_x, press_y)) {
    const float size = static_cast<float>(high - low);
    int previous = at;
    follow_to_release([&](int x, int y) {
      const int now = vertical ? y : x;
      g.panMode = 2;
      // The step is a fraction of the thumb's size, and the two axes have opposite signs: with a
      // 50 pixel thumb, 5 pixels right give 0.1 and 5 pixels down give -0.1.
      pan = static_cast<float>(vertical ? previous - now : now - previous) / size;
      g.update();
      g.panMode = 0;
      pan = 0.0f;
      // Moving the reference along makes each update carry the step since the last motion, not the
      // whole drag.
      previous = now;
    });
  } else if (at > high || at < low) {
    // A press level with the thumb but beside it matches neither case and leaves the view alone.
    g.panMode = 1;
    pan = at > high ? kPanStep : -kPanStep;
    g.update();
  }
  return kScrolled;
}

// In the inverting drawing mode a line drawn twice leaves nothing.
void invert_mode(bool on) {
  X11InterfaceStateType& s = st();
  // GXinvert flips the pixels already there. The graphics context is shared, so each switch on
  // needs its switch off before ordinary drawing goes on.
  XSetFunction(s.display, s.gc, on ? GXinvert : GXcopy);
  XSetForeground(s.display, s.gc, s.foregroundPixel);
  if (!on) XSetBackground(s.display, s.gc, s.backgroundPixel);
}

// The new connection from (x, y): fixed segments at presses of buttons 2
// and 3, a rubber line to the pointer; a press of 1 or 3 ends it.
void draw_connection(int x, int y) {
  X11InterfaceStateType& s = st();
  invert_mode(true);
  // (ax, ay) is the last fixed point and (px, py) the end of the rubber line; `rubber` tells
  // whether that line is on the screen and must be drawn again to erase it.
  int ax = x;
  int ay = y;
  bool rubber = false;
  int px = x;
  int py = y;
  XEvent event{};
  for (bool drawing = true; drawing;) {
    wait_event(event);
    if (event.type == ButtonPress) {
      int b = static_cast<int>(event.xbutton.button);
      if (b == 2 || b == 3) {
        // Erased with its old end points while still inverting, before the fixed segment is drawn.
        if (rubber) xline1(ax, ay, px, py);
        rubber = false;
        int bx = event.xbutton.x;
        int by = event.xbutton.y;
        int gx = bx;
        int gy = by;
        GCONAD(bx, by, gx, gy, b);
        // The fixed segment is drawn in copy mode so that it stays, and ends at the point held in
        // gx and gy after GCONAD.
        invert_mode(false);
        xline1(ax, ay, gx, gy);
        invert_mode(true);
        ax = gx;
        ay = gy;
      }
      // Button 2 fixes a point and goes on, button 3 fixes one and ends, button 1 ends without
      // fixing one.
      drawing = b != 1 && b != 3;
    } else if (event.type == MotionNotify) {
      if (rubber) xline1(ax, ay, px, py);
      px = event.xmotion.x;
      py = event.xmotion.y;
      xline1(ax, ay, px, py);
      rubber = true;
    }
  }
  invert_mode(false);
  GridValues g;
  g.update();
  // Clearing this lets the next press of button 1 select again instead of starting another
  // connection.
  s.connectPending = 0;
  s.netSelectKind = 1;
}

// The sides are 2 * half long around (x, y). In inverting mode a second call with the same values
// removes the outline.
void square(int x, int y, int half) {
  xline1(x - half, y - half, x + half, y - half);
  xline1(x + half, y - half, x + half, y + half);
  xline1(x + half, y + half, x - half, y + half);
  xline1(x - half, y + half, x - half, y - half);
}

std::vector<std::string> display_control_entries() {
  // The order is a contract with the switch in display_control_menu, which acts on the entry's
  // index. The grid and snap entries name the change on offer, not the present state.
  const X11InterfaceStateType& s = st();
  return {"functions: zoom IN  ",
          "           zoom OUT ",
          "           grid +   ",
          "           grid -   ",
          s.gridShown > 0 ? "           grid OFF " : "           grid ON  ",
          s.snapOn > 0 ? "           snap OFF " : "           snap ON  ",
          "           close    "};
}

void display_control_menu(int x, int y) {
  X11InterfaceStateType& s = st();
  GridValues g;
  error_channel() << " menu: display grid " << g.gridToggle << " snap " << g.snapToggle << " \n";
  int pick = -1;
  popuplist("Display control", display_control_entries(), x, y, pick);
  switch (pick) {
    case 0:
    case 1:
      g.zoom = pick == 0 ? 1 : -1;
      break;
    case 2:
    case 3:
      g.gridStep = pick == 2 ? 1 : -1;
      break;
    case 4:
      // The request is taken from gridShown before the next line flips it; in the other order its
      // sign would be reversed. A shown grid gives -1, a hidden one 1.
      g.gridToggle = s.gridShown > 0 ? -1 : 1;
      s.gridShown = s.gridShown > 0 ? 0 : 1;
      break;
    case 5:
      g.snapToggle = s.snapOn > 0 ? -1 : 1;
      s.snapOn = s.snapOn > 0 ? 0 : 1;
      break;
    // "close" is index 6 and an untouched pick is -1; both leave without an update.
    default:
      return;
  }
  g.update();
}

// The network editor's part of a press in the graphic box; x and y may be
// moved to the point the editor snapped them to.
void network_press(int button, int& x, int& y) {
  X11InterfaceStateType& s = st();
  XSelectInput(s.display, s.window, kNetworkEvents);
  int kind = 0;
  int count = 0;
  int extra = 0;
  int mode = 0;
  if (button == 1) {
    int select_kind = s.netSelectKind;
    NWKSLCTC(x, y, kind, count, extra, select_kind, mode);
    // With a connection pending, the start is passed through GCONAD first, so that draw_connection
    // and the caller work from the adjusted point.
    if (count > 0 && s.connectPending != 0) {
      int gx = x;
      int gy = y;
      int b = button;
      GCONAD(x, y, gx, gy, b);
      x = gx;
      y = gy;
    }
    if (count > 0 && kind == 1 && s.connectPending != 0) draw_connection(x, y);
    return;
  }
  int fresh = 0;
  NWKSLCTC(x, y, kind, count, extra, fresh, mode);
  if (button == 3) {
    if (count <= 0 || mode <= 0) return;
    // The dragged outline is 32 pixels wide for kind 1 and 10 for other kinds.
    const int half = kind == 1 ? 16 : 5;
    invert_mode(true);
    int px = x;
    int py = y;
    square(px, py, half);
    XEvent event{};
    for (;;) {
      wait_event(event);
      if (event.type == ButtonRelease) break;
      if (event.type != MotionNotify) continue;
      // Erases the outline at its old place; this has to happen before px and py change.
      square(px, py, half);
      px = event.xmotion.x;
      py = event.xmotion.y;
      square(px, py, half);
    }
    // The last outline goes while inverting is still on; in copy mode this call would paint it
    // instead.
    square(px, py, half);
    invert_mode(false);
    // The event still holds the release that ended the loop, so this is the drop point.
    int rx = event.xbutton.x;
    int ry = event.xbutton.y;
    NWKUPDTPOS(count, extra, kind, rx, ry);
    int again = 0;
    // Selects again at the drop point, after the move has been handed over.
    NWKSLCTC(rx, ry, kind, count, extra, again, mode);
  } else if (button == 2) {
    int mx = x;
    int my = y;
    if (count > 0 && kind == 1 && mode > 0) {
      static const std::vector<std::string> kTransform = {
          "functions: rotate     ", "           flip vert  ", "           flip horiz  ",
          "           close      "};
      int pick = -1;
      popuplist("Transform", kTransform, mx, my, pick);
      if (pick >= 0 && pick <= 2) {
        // Picks 0 to 2 become transforms 1 to 3; "close" (3) and no pick (-1) do nothing.
        int transform = pick + 1;
        NETHOOK(transform);
      }
    } else {
      display_control_menu(mx, my);
    }
  }
}

bool press_view_button(int x, int y) {
  X11InterfaceStateType& s = st();
  struct Named {
    const PixelBox& box;
    std::string_view name;
  };
  const std::array<Named, 4> buttons = {{{s.aziplusBox, "aziplus"},
                                         {s.aziminusBox, "aziminus"},
                                         {s.elevplusBox, "elevplus"},
                                         {s.elevminusBox, "elevminus"}}};
  for (const Named& b : buttons) {
    if (!in_box(b.box, x, y)) continue;
    int bottom = b.box.upper.y + 2;
    int left = b.box.lower.x;
    viewbutton(kViewButtonChars, s.currentFontIndex, s.buttonFont, bottom, left, b.name, '!');
    return true;
  }
  return false;
}

}  // namespace

bool view_gesture(int button, int x, int y) {
  // The reference point moves only when a step is sent, so slow motion adds up: at 4, 8 and 12
  // pixels from the start, the third motion sends 12. Under button 1 the two axes do this
  // separately.
  int x0 = x;
  int y0 = y;
  switch (button) {
    case 1: {
      follow_to_release([&](int mx, int my) {
        int dx = mx - x0;
        int dy = my - y0;
        int active = 1;
        if (std::abs(dx) > kGestureStep) {
          VIEWAZIHOOK(dx, active);
          x0 = mx;
        }
        if (std::abs(dy) > kGestureStep) {
          VIEWELEVHOOK(dy, active);
          y0 = my;
        }
      });
      int none = 0;
      int off = 0;
      // After the release, a zero movement with the active argument at 0 closes the rotation.
      VIEWAZIHOOK(none, off);
      return true;
    }
    case 3: {
      follow_to_release([&](int mx, int my) {
        int dx = mx - x0;
        int dy = my - y0;
        // One axis over the threshold sends both: a motion of (12, 3) pans by 12 and 3, where
        // button 1 would hold the 3 back.
        if (std::abs(dx) > kGestureStep || std::abs(dy) > kGestureStep) {
          VIEWPANHOOK(dx, dy);
          x0 = mx;
          y0 = my;
        }
      });
      int none_x = 0;
      int none_y = 0;
      VIEWPANHOOK(none_x, none_y);
      return true;
    }
    case 2:
      VIEWBTN2HOOK();
      wait_release();
      return true;
    case 4:
    case 5: {
      // Button 4 gives step 1 and button 5 step 2; X servers commonly report the mouse wheel as
      // these buttons.
      int step = button - 3;
      VIEWZOOMHOOK(step);
      wait_release();
      return true;
    }
    default:
      return false;
  }
}

void setnetmode(int on) { st().netMode = on; }

void setnetpick(int kind, int pending) {
  st().netSelectKind = kind;
  st().connectPending = pending;
}

namespace {

int dispatch(XEvent& event) {
  X11InterfaceStateType& s = st();
  {
    // The inner braces end the font scope here, so it covers the button placing and not the
    // handling of the event.
    FontScope font(s.dialogueFont);
    place_row_buttons(s.charWidth, false);
  }
  if (event.type == VisibilityNotify) {
    if (became_visible(event)) redrawall();
    return kNothingOfNote;
  }
  if (event.type == ConfigureNotify) {
    redrawall();
    return kNothingOfNote;
  }
  if (event.type != ButtonPress) return kNothingOfNote;

  int x = event.xbutton.x;
  int y = event.xbutton.y;
  const int button = static_cast<int>(event.xbutton.button);
  // There is no return after the network's part: the same press goes on to the box tests below,
  // with x and y as network_press left them.
  if (s.viewMargins.placed != 0 && in_box(s.graphicBox, x, y) && s.netMode != 0) {
    network_press(button, x, y);
  }
  // The first box that matches takes the press, so the order of these tests decides where boxes
  // overlap.
  if (in_box(s.splitHandleBox, x, y)) return drag_split_handle(y);
  if (in_box(s.scrollTrack, x, y)) return scroll_feedback(x, y);
  if (in_box(s.viewBarBoxes.vertical, x, y)) return scroll_view(true, x, y);
  if (in_box(s.viewBarBoxes.horizontal, x, y)) return scroll_view(false, x, y);
  // The flag is tested along with the box, so a control that is switched off takes no press at its
  // old place.
  if (s.imageControlOn > 0 && in_box(s.wireButtonBox, x, y)) {
    tool_button(ToolButton::ImageControl, '!');
    return kNothingOfNote;
  }
  if (s.captureButtonsOn > 0) {
    if (in_box(s.captureButtonBox, x, y)) {
      tool_button(ToolButton::Capture, '!');
      return kCaptureRan;
    }
    if (in_box(s.captextButtonBox, x, y)) {
      tool_button(ToolButton::Captext, '!');
      return kCaptureRan;
    }
  }
  if (s.viewButtonsOn > 0 && press_view_button(x, y)) return kNothingOfNote;
  if (s.setupButtonOn == 1 && in_box(s.setupButtonBox, x, y)) {
    tool_button(ToolButton::Setup, '!');
    return kNothingOfNote;
  }
  if (s.licenceButtonOn > 0 && in_box(s.licenceButtonBox, x, y)) {
    tool_button(ToolButton::Licence, '!');
    return kNothingOfNote;
  }
  if (press_features_box(x, y)) return kNothingOfNote;
  if (s.mouseHelpOn > 0 && in_box(s.mouseHelpBox, x, y)) {
    press_mouse_help(button);
    return kNothingOfNote;
  }
  if (in_box(s.viewBox, x, y)) {
    // Without the view buttons no gesture is followed here; a press of buttons 1 to 5 is just
    // reported to the caller.
    if (s.viewButtonsOn <= 0) return button >= 1 && button <= 5 ? kViewAreaPress : kNothingOfNote;
    return view_gesture(button, x, y) ? kViewAreaPress : kNothingOfNote;
  }
  return kNothingOfNote;
}

}  // namespace

int eventdispatch(XEvent& event) {
  // dispatch has many ways out and may leave another font selected; comparing here restores the
  // font after whichever one was taken.
  const int entry_font = st().currentFontIndex;
  const int result = dispatch(event);
  if (st().currentFontIndex != entry_font) winfnt(entry_font);
  return result;
}

}  // namespace halv
