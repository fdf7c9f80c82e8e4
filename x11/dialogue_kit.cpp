/*
 * Gives modal dialogues their event waiting, key translation, box drawing and pop-up handling on
 * the one window in X11InterfaceState. Events read here pass a check that ends the program when
 * that window is destroyed, so a dialogue loop need not test for it. A pop-up saves the area under
 * it before it draws, and close_pop_up puts the area back or has the whole window redrawn.
 */
#include "x11/dialogue_kit.h"

#include <X11/keysym.h>

#include <algorithm>

#include "common/program_stop.h"
#include "x11/boxes_layout.h"
#include "x11/fonts_text.h"
#include "x11/window_redraw.h"

namespace halv {

namespace {

constexpr int kBellVolume = 50;
constexpr int kKeyBuffer = 80;

X11InterfaceStateType& st() { return X11InterfaceState; }

// Nothing can answer a dialogue once the window is gone.
void window_closed() {
  // The window no longer exists: releasing the state must not destroy it.
  st().window = 0;
  stop_program(kFailureStatus, "The graphic window was closed.");
}

// Xlib calls this when the connection breaks. There is no return value because stop_program ends
// the program.
int display_lost(Display*) {
  stop_program(kFailureStatus, "The connection to the X display was lost.");
}

void check_closed(const XEvent& event) {
  if (event.type == DestroyNotify && event.xdestroywindow.window == st().window) window_closed();
}

}  // namespace

void wait_event(XEvent& event) {
  XNextEvent(st().display, &event);
  check_closed(event);
}

// XPending also sends the requests still buffered, so events already caused by them may be dropped
// too.
void drop_queued_events() {
  XEvent event;
  while (XPending(st().display) > 0) {
    XNextEvent(st().display, &event);
    check_closed(event);
  }
}

void drop_next_event() {
  XEvent event;
  wait_event(event);
}

void watch_display() { XSetIOErrorHandler(display_lost); }

void ring_bell() { XBell(st().display, kBellVolume); }

KeyPressed translate_key(XKeyEvent& key) {
  char buffer[kKeyBuffer] = {};
  KeyPressed k;
  const int n = XLookupString(&key, buffer, kKeyBuffer, &k.sym, nullptr);
  // XLookupString does not end the text with a zero, so the length comes from its result. Keys
  // that give no characters leave the text empty.
  k.text.assign(buffer, static_cast<std::size_t>(std::clamp(n, 0, kKeyBuffer)));
  return k;
}

bool is_left_key(KeySym sym) { return sym == XK_Left || sym == XK_KP_Left; }
bool is_right_key(KeySym sym) { return sym == XK_Right || sym == XK_KP_Right; }
bool is_up_key(KeySym sym) { return sym == XK_Up || sym == XK_KP_Up; }
bool is_down_key(KeySym sym) { return sym == XK_Down || sym == XK_KP_Down; }

WindowSize window_size() {
  XWindowAttributes a{};
  XGetWindowAttributes(st().display, st().window, &a);
  return {a.width, a.height};
}

bool became_visible(const XEvent& event) {
  return event.type == VisibilityNotify && event.xvisibility.state == VisibilityUnobscured;
}

// A ConfigureNotify also comes when the window merely moves, so the size is compared. The server
// is asked only for that event type.
bool repaints(const XEvent& event, const WindowSize& noted) {
  return became_visible(event) || (event.type == ConfigureNotify && window_size() != noted);
}

// After a resize the saved pixels no longer fit the layout and are not put back. The redraw comes
// last, with the font selected again and the old events gone, so events it causes stay queued.
void close_pop_up(SavedArea& under, bool resized, int font) {
  if (!resized) under.restore();
  drop_queued_events();
  if (font >= 0) winfnt(font);
  XFlush(st().display);
  if (resized) redrawall();
}

void show_cross_cursor() { XDefineCursor(st().display, st().window, st().crossCursor); }
void show_arrow_cursor() { XDefineCursor(st().display, st().window, st().arrowCursor); }

FontScope::FontScope(int index) : noted_(st().currentFontIndex), index_(index) {
  if (noted_ != index_) winfnt(index_);
}

FontScope::~FontScope() { restore(); }

void FontScope::restore() {
  // Clearing active_ afterwards makes the destructor do nothing after an explicit restore.
  if (active_ && noted_ != index_) winfnt(noted_);
  active_ = false;
}

PixelBox make_box(int x1, int y1, int x2, int y2) { return {{x1, y1}, {x2, y2}}; }

// The upper edges do not count as hits, as inbox excludes them.
bool in_box(const PixelBox& box, int x, int y) { return inbox(box.lower, box.upper, x, y) == 1; }

void draw_box(const PixelBox& box, unsigned long fill, int flags) {
  xbox(box.lower, box.upper, st().foregroundPixel, fill, flags);
}

void clear_box(const PixelBox& box, bool exposures) {
  const int w = box.upper.x - box.lower.x + 1;
  const int h = box.upper.y - box.lower.y + 1;
  // XClearArea takes a width or height of 0 as reaching to the window's edge, and a negative one
  // would turn into a huge unsigned number.
  if (w <= 0 || h <= 0) return;
  XClearArea(st().display, st().window, box.lower.x, box.lower.y, static_cast<unsigned>(w),
             static_cast<unsigned>(h), exposures ? True : False);
}

void draw_label(int x, int y, std::string_view text) { draw_text(x, y, text, st().textDefault); }

// A negative n gives an empty text. The result points into the caller's text and must not outlive
// it.
std::string_view first_chars(std::string_view text, int n) {
  return text.substr(0, static_cast<std::size_t>(std::max(n, 0)));
}

// Sizes are raised to at least 1 because X refuses an empty pixmap.
SavedArea::SavedArea(PixelPoint lower, int width, int height)
    : lower_(lower), width_(std::max(width, 1)), height_(std::max(height, 1)) {
  X11InterfaceStateType& s = st();
  pixmap_ = XCreatePixmap(s.display, s.window, static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), static_cast<unsigned>(s.depth));
  // The box is exactly width_ by height_: from x 10 with width 5 it ends at 14, corners included.
  // The area is therefore copied and the tile argument goes unused.
  saveunder(pixmap_, lower_, upper(), pixmap_, width_, height_);
}

SavedArea::~SavedArea() { XFreePixmap(st().display, pixmap_); }

void SavedArea::restore() { restoreunder(pixmap_, width_, height_, lower_, upper(), st().window); }

}  // namespace halv
