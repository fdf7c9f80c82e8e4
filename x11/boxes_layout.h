// Boxes, the layout of the window's graphic area, text on the graphic box's
// character lines, saving window areas under pop-ups and X bitmap files.
// Every frame, button, field and panel is drawn with xbox and hit-tested
// with inbox.
#pragma once

#include <X11/Xlib.h>

#include <string_view>

#include "x11/x11_state.h"

namespace halv {

// Draws a box in fg with the fill colour bg; flags is a sum of 1 or 4 (fill
// the whole box), 2 or 8 (fill its inside) and 16 (outline it in fg, or in
// the foreground set last when nothing is filled). The usual values: 18 a
// white panel or button with its frame, 26 the same pressed, 2 the inside
// only. A box of negative size draws nothing, and so does one 2 pixels or
// less across when only its inside is asked for. Flags of 32 and above are
// reported ("unknown flag to xbox") and their low five bits used.
void xbox(PixelPoint lower, PixelPoint upper, unsigned long fg, unsigned long bg, int flags);
inline constexpr int kBoxWhole = 1;        // the whole box filled
inline constexpr int kBoxInside = 2;       // its inside filled
inline constexpr int kBoxInsideFill = 10;  // its inside filled (2 and 8)
inline constexpr int kBoxFrame = 16;       // its frame only
inline constexpr int kBoxPanel = 18;       // inside filled and framed
inline constexpr int kBoxPressed = 26;     // the same, as a pressed button
// 1 when lower x <= x < upper x and lower y <= y < upper y, else 0.
int inbox(PixelPoint lower, PixelPoint upper, int x, int y);

// Lays out and paints the area left of a menu column menu_chars characters
// wide (menu font) and above a dialogue strip of `lines` lines (dialogue
// font); returns its width and height.
void boxlayout(int menu_chars, int lines, int& width, int& height);
// Frames the graphic box and places the view area inside it with margins of
// left and right characters and top and bottom lines (dialogue font, which
// stays selected); returns the view area's edges and size and records
// "*win3d".
void win3d(int menu_chars, int left, int right, int top, int bottom, int& view_left,
           int& view_right, int& view_top, int& view_bottom, int& view_width, int& view_height);
// Redraws the graphic box's frame (and the scroll bars in network mode).
void win3dredraw();
// The scroll bars along the graphic box's left and bottom edges, with their
// thumbs where the network view says it is scrolled.
void viewbars();
// One line of text on character line `line` of the graphic box: alignment
// 0 left, 1 centred, 2 right; in the font of the size class, on a white
// ground. Records "*viewtext" first.
void viewtext(std::string_view text, int line, int alignment, int size_class);
// The pixel point of a character cell of the graphic box in the font of a
// size class.
void textpixpos(int column, int line, int size_class, int& x, int& y);

// Copies the window area of width x height at `lower` into pixmap (or tiles
// pixmap with `tile` when the box lower-upper, corners included, is
// smaller); restoreunder copies it back to `drawable` (or tiles the box with
// pixmap when the box is larger). A tiled fill leaves the tiled fill style.
void saveunder(Pixmap tile, PixelPoint lower, PixelPoint upper, Pixmap pixmap, int width,
               int height);
void restoreunder(Pixmap pixmap, int width, int height, PixelPoint lower, PixelPoint upper,
                  Drawable drawable);

// Shows the part of the X bitmap file that starts at (sx, sy), at most
// max_width x max_height, in black on white with its left at x and its
// bottom at `bottom` (at y 15 when it is not higher than that); returns the
// box it occupies. bitmapbox returns the box without drawing. A file that
// cannot be opened or read is reported and leaves the box unchanged.
void showbitmap(std::string_view file, int sx, int sy, int max_width, int max_height, int x,
                int bottom, int& lower_x, int& lower_y, int& upper_x, int& upper_y);
void bitmapbox(std::string_view file, int sx, int sy, int max_width, int max_height, int x,
               int bottom, int& lower_x, int& lower_y, int& upper_x, int& upper_y);
// Shows the whole bitmap with its bottom at `bottom` (at y 10 when it is not
// higher than that) for ms milliseconds, then puts back what was under it;
// below 10 milliseconds the bitmap stays.
void flashbitmap(std::string_view file, int ms, int x, int bottom);

}  // namespace halv
