// Exports of the graphic mode (the feedback history to a text file, the
// current view to an image through the preferences' grab command) and the
// small routines at the boundary with the graphics library. GRSETUP,
// IMGBTNPICK, EXPORTTXT and EXPORTIMG, which the library calls back, are
// declared in x11/callbacks.h. GRSETUP keeps the feedback lines as the page
// length with one line left on the page, and makes the next pass of the
// view dialogue redraw; EXPORTTXT and EXPORTIMG return at once outside the
// graphic mode.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "x11/callbacks.h"

namespace halv {

inline constexpr int kDrawReals = 8;
inline constexpr int kDrawIntegers = 14;
inline constexpr int kListItemSlots = 82;

// What the setters hand to the window side of the graphic mode; nothing in
// the program reads these copies back.
struct WindowSideCopiesType {
  // Texts without trailing blanks (a blank text as one blank).
  std::string model_root;        // 32 characters
  std::string model_folder;      // 72
  std::string home_folder;       // 72
  std::string images_folder;     // 24
  std::string documents_folder;  // 24
  int read_only = 0;
  int zones = 0;
  int connections = 0;
  Array1<float, kDrawReals> draw_reals;
  Array1<int, kDrawIntegers> draw_integers;
  int list_size_1 = 0;
  int list_size_2 = 0;
  Array1<int, kListItemSlots> list_item;
};
extern WindowSideCopiesType WindowSideCopies;

// The graphic-area layout that the graphics library hands back after each
// relayout of its window: the menu width in characters, then the drawing
// area's left x, right x, top y, bottom y, width and height in pixels.
struct GraphicViewportType {
  int menu_width = 0;
  int left_x = 0;
  int right_x = 0;
  int top_y = 0;
  int bottom_y = 0;
  int width = 0;
  int height = 0;
};
extern GraphicViewportType GraphicViewport;

// The fonts of dialogue boxes, the feedback box and menus (0..3 fixed-width,
// 4..7 their proportional twins), as the graphics library last laid them out.
struct FontIndicesType {
  int dialogue = 0;
  int feedback = 0;
  int menu = 0;
};
extern FontIndicesType FontIndices;

// Redraws the frame of the graphic box of the window (graphic mode only).
void REDRAWGB();

// Writes "X11" into the first three characters of name.
void GLIBNAME(std::string& name);

// Model identity for the window side: root name, model folder, home folder,
// images and documents folders, the read-only flag and the numbers of zones
// and surface connections.
void setmodelids(std::string_view root, std::string_view model_folder, std::string_view home_folder,
                 std::string_view images_folder, std::string_view documents_folder, int read_only,
                 int zones, int connections);

// Drawing values for the window side: seven reals, nine integers, one real
// and five integers, kept in that order.
void setdrawvals(float r1, float r2, float r3, float r4, float r5, float r6, float r7, int i1,
                 int i2, int i3, int i4, int i5, int i6, int i7, int i8, int i9, float r8, int i10,
                 int i11, int i12, int i13, int i14);
void setlistsize(int size_1, int size_2);
// position: 1..82.
void setlistitem(int position, int value);

void NOOP();
void NOOP2();

}  // namespace halv
