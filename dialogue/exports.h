// Exports of the graphic mode (the feedback history to a text file, the
// current view to an image through the preferences' grab command) and the
// small routines at the boundary with the graphics library.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"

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

// Writes the feedback history to a file the user names ("textbuffer.txt"
// by default), appending to an existing file. Graphic mode only: in any
// other terminal mode it returns at once.
void EXPORTTXT();

// Runs the preferences' grab command with the image file the user names
// ("currentview.gif" by default) as its last argument. Graphic mode only.
void EXPORTIMG();

// Writes "X11" into the first three characters of name.
void GLIBNAME(std::string& name);

// Model identity for the window side: root name, model folder, home folder,
// images and documents folders, the read-only flag and the numbers of zones
// and surface connections.
void setmodelids(std::string_view root, std::string_view model_folder,
                 std::string_view home_folder, std::string_view images_folder,
                 std::string_view documents_folder, int read_only, int zones, int connections);

// Drawing values for the window side: seven reals, nine integers, one real
// and five integers, kept in that order.
void setdrawvals(float r1, float r2, float r3, float r4, float r5, float r6, float r7, int i1,
                 int i2, int i3, int i4, int i5, int i6, int i7, int i8, int i9, float r8,
                 int i10, int i11, int i12, int i13, int i14);
void setlistsize(int size_1, int size_2);
// position: 1..82.
void setlistitem(int position, int value);

void NOOP();
void NOOP2();

}  // namespace halv
