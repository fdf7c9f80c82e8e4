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
//
// The routines named ...wwc are the record-only twins of the drawing
// routines: they write the record the drawing routine writes and draw
// nothing, so that a drawing can be recorded without a window. The drawing
// routines write their records through them.
#pragma once

#include <string_view>

namespace halv {

// Opens the record file `name` (trailing blanks dropped) for writing, created
// or emptied; a record file still open is closed first. A file that cannot
// be opened ends the program with status 1 after "could not open wwc file
// <name>" on the error channel, and so does a record that cannot be written
// ("could not write wwc file <name>").
void wwcopen(std::string_view name);
// Writes "*end_wwc", a tab and the name, and closes the file; without an open
// file it says "ww commands file never opened..." on the error channel.
void wwcclose(std::string_view name);
// The set markers "*start_set" and "*end_set".
void wwcsetstart();
void wwcsetend();

// Records of commands that have no twin: the font selected, the two scale
// settings (inputs, then results for axiscale) and the time axis.
void wwc_winfnt(int font_index);
void wwc_linescale(int x_origin, float x_offset, float x_factor, int y_origin, float y_offset,
                   float y_factor);
void wwc_axiscale(int width, int height, float x_minimum, float x_maximum, float y_minimum,
                  float y_maximum, float x_factor, float y_factor, float factor, float x_offset,
                  float y_offset);
void wwc_horaxishdw(float x_minimum, float x_maximum, int left_x, int right_x, int axis_y,
                    float x_offset, float x_factor, int mode, std::string_view title);

// Text at a pixel point ("*wstxpt"); the colour and size class of the
// drawing routines are not part of the record.
void wstxptwwc(int x, int y, std::string_view text);
void textatxywwc(int x, int y, std::string_view text, std::string_view letter, int index);
void textatxyfontwwc(int x, int y, std::string_view text, int size_class, std::string_view letter,
                     int index);
// Text on a character line of the graphic box ("*viewtext").
void viewtextwwc(std::string_view text, int line, int alignment, int size_class);
// The graphic box's margins and the view area they leave ("*win3d").
void win3dwwc(int menu_width, int left, int right, int top, int bottom, int left_x, int right_x,
              int top_y, int bottom_y, int width, int height);
// Lines in pixels.
void elinewwc(int x, int y, int operation);
void eswlinewwc(int x1, int y1, int x2, int y2);
void edwlinewwc(int x1, int y1, int x2, int y2);
void edlinewwc(int x1, int y1, int x2, int y2, int spacing);
void edashwwc(int x1, int y1, int x2, int y2, int dash_length);
void echainwwc(int x1, int y1, int x2, int y2, int dash_length);
void esymbolwwc(int x, int y, int kind, int size);
// Plot points and labels in user coordinates.
void etplotwwc(float x, float y, int operation, int symbol);
void etlabelwwc(std::string_view text, float x, float y, int alignment, int size_class);
// Graph axes; the label step and format are not part of the record.
void vrtaxiswwc(float y_minimum, float y_maximum, int axis_x, int bottom_y, int top_y,
                float y_offset, float y_factor, int mode, float step, int format, int side,
                std::string_view title);
void horaxiswwc(float x_minimum, float x_maximum, int left_x, int right_x, int axis_y,
                float x_offset, float x_factor, int mode, float step, int format,
                std::string_view title);

}  // namespace halv
