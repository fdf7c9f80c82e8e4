// What the library's modal dialogues share: waiting for the window's events,
// dropping queued events, the bell, key translation, the window's size, the
// two cursors, a font selected for the length of a drawing, boxes, and the
// window area saved under a pop-up.
//
// A dialogue waits until the user answers it through the window. Once the
// window has been destroyed, or the connection to the display is lost,
// nothing can answer it any more: the program then ends with a failure
// status (as end of input at a text prompt does) instead of waiting forever.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <string_view>

#include "x11/x11_state.h"

namespace halv {

// Characters of keys the dialogues act on.
inline constexpr char kLineFeedKey = 10;
inline constexpr char kReturnKey = 13;
inline constexpr char kBackspaceKey = 8;
inline constexpr char kDeleteKey = 127;
inline constexpr char kTabKey = 9;
inline constexpr char kEscapeKey = 27;

// Waits for the next event of the window's display. A destroyed window ends
// the program (status 1) after "The graphic window was closed." on the
// error channel.
void wait_event(XEvent& event);
// Reads and drops every event already queued (a destroyed window is still
// noticed), and the next event to come.
void drop_queued_events();
void drop_next_event();
// Makes a lost display connection end the program (status 1) after "The
// connection to the X display was lost." on the error channel; set when the
// window opens.
void watch_display();

// Rings the bell at volume 50.
void ring_bell();

// A key press translated: its key symbol and the characters it gives (at
// most 80).
struct KeyPressed {
  KeySym sym = NoSymbol;
  std::string text;
};
KeyPressed translate_key(XKeyEvent& key);
bool is_left_key(KeySym sym);
bool is_right_key(KeySym sym);
bool is_up_key(KeySym sym);
bool is_down_key(KeySym sym);

// The window's size as the server has it now.
struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};
WindowSize window_size();
// A visibility change to unobscured.
bool became_visible(const XEvent& event);
// An event after which a dialogue repaints the window: the window became
// visible again, or its size is no longer the one noted.
bool repaints(const XEvent& event, const WindowSize& noted);

void show_cross_cursor();
void show_arrow_cursor();

// Selects font `index` when it is not current and selects the font current
// before again when it goes (or at restore()), if it was another one.
class FontScope {
 public:
  explicit FontScope(int index);
  ~FontScope();
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;
  void restore();
  int noted() const { return noted_; }

 private:
  int noted_;
  int index_;
  bool active_ = true;
};

// Boxes from their corners, hit tests and drawing: draw_box frames in the
// foreground (xbox) with `fill` as the fill colour.
PixelBox make_box(int x1, int y1, int x2, int y2);
bool in_box(const PixelBox& box, int x, int y);
void draw_box(const PixelBox& box, unsigned long fill, int flags);
// Clears a box's area of the window, its edges included, to the background,
// with exposure events unless `exposures` is false.
void clear_box(const PixelBox& box, bool exposures = true);
// Text in black in the current font, as it stands (no record).
void draw_label(int x, int y, std::string_view text);
// The first n characters of a text (all of it when shorter).
std::string_view first_chars(std::string_view text, int n);

// The window area from `lower`, width x height pixels, copied into a pixmap
// at once, put back by restore() and given back when it goes.
class SavedArea;
// Closes a pop-up: puts back what was under it, unless the window was
// resized meanwhile (the whole window is then redrawn instead), drops the
// events still queued and selects `font` again (none for -1).
void close_pop_up(SavedArea& under, bool resized, int font);

class SavedArea {
 public:
  SavedArea(PixelPoint lower, int width, int height);
  ~SavedArea();
  SavedArea(const SavedArea&) = delete;
  SavedArea& operator=(const SavedArea&) = delete;
  void restore();

 private:
  PixelPoint upper() const { return {lower_.x + width_ - 1, lower_.y + height_ - 1}; }
  PixelPoint lower_;
  int width_;
  int height_;
  Pixmap pixmap_ = 0;
};

}  // namespace halv
