// The drawing-command record file ("wwc" file): while it is open, every
// drawing command of the library leaves one record in it, so that a drawing
// can be replayed elsewhere (morphel turns such a file into an xfig figure).
//
// A record is a keyword line ("*eswline"), a line of numbers (integers in
// decimal, reals with six decimals, one blank between them) and, for text
// commands, the text without its trailing blanks. Every writer below writes
// nothing unless the file is open. The line and symbol records are not
// written while a plot point is being drawn (X11InterfaceState.inPlot): the
// "*etplot" record already stands for them.
#pragma once

#include <string_view>

namespace halv {

// Opens the record file `name` (trailing blanks dropped) for writing, created
// or emptied. A file that cannot be opened ends the program with status 1
// after "could not open wwc file <name>" on the error channel.
void wwcopen(std::string_view name);
// Writes "*end_wwc", a tab and the name, and closes the file; without an open
// file it says "ww commands file never opened..." on the error channel.
void wwcclose(std::string_view name);
// The set markers "*start_set" and "*end_set".
void wwcsetstart();
void wwcsetend();

// One writer per record; the arguments are the record's numbers in order.
void wwc_winfnt(long font_index);
void wwc_wstxpt(long x, long y, std::string_view text);
void wwc_viewtext(long line, long alignment, long size_class, std::string_view text);
void wwc_win3d(long menu_width, long left, long right, long top, long bottom, long left_x,
               long right_x, long top_y, long bottom_y, long width, long height);
void wwc_eline(long x, long y, long operation);
void wwc_eswline(long x1, long y1, long x2, long y2);
void wwc_edwline(long x1, long y1, long x2, long y2);
void wwc_edline(long x1, long y1, long x2, long y2, long spacing);
void wwc_edash(long x1, long y1, long x2, long y2, long dash_length);
void wwc_echain(long x1, long y1, long x2, long y2, long dash_length);
void wwc_esymbol(long x, long y, long kind, long size);
void wwc_linescale(long x_origin, float x_offset, float x_factor, long y_origin, float y_offset,
                   float y_factor);
void wwc_axiscale(long width, long height, float x_minimum, float x_maximum, float y_minimum,
                  float y_maximum, float x_factor, float y_factor, float factor, float x_offset,
                  float y_offset);
void wwc_etplot(float x, float y, long operation, long symbol);
void wwc_etlabel(float x, float y, long alignment, long size_class, std::string_view text);
void wwc_vrtaxis(float y_minimum, float y_maximum, long axis_x, long bottom_y, long top_y,
                 float y_offset, float y_factor, long mode, long side, std::string_view title);
void wwc_horaxis(float x_minimum, float x_maximum, long left_x, long right_x, long axis_y,
                 float x_offset, float x_factor, long mode, std::string_view title);
void wwc_horaxishdw(float x_minimum, float x_maximum, long left_x, long right_x, long axis_y,
                    float x_offset, float x_factor, long mode, std::string_view title);

}  // namespace halv
