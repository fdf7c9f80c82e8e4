// The output of the points the entity readers give, by the run's output
// format ("viewer", "click" or "halv"): the viewer file, the click data, the
// zone surfaces of a new model and the block line store.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Marks layer and colour changes before an entity's geometry.
void DXFLAYCOL();

// Sends the point (x, y, z) of DxfGroupValues to the run's output.
void DXFVERTEX();

// Adds the point to surface (zone, surface), reusing a zone vertex within
// 0.001 in each coordinate; found 1 when one was reused.
void DXFVERTADD(int zone, int surface, int& found, float x, float y, float z);

namespace dxf {

// Writes a line at the next position of the block line store.
void store_block_line(std::string_view line);

// Writes a line to the output unit.
void write_output(std::string_view line);

// A polygon header for viewer output (header text and count line): into
// the block line store for a block layer, else to the output unit. A
// polygon on a block layer outside a block definition is left out, and
// counted: nothing would place it.
void write_header(std::string_view text, std::string_view count);

// What the entity's zone holds before a face is started in it, so that the
// face can be taken back.
struct ZoneMark {
  int zone = 0;
  int surfaces = 0;
  int vertices = 0;
  int connections = 0;
  int transparent = 0;  // the transparent flag of the next surface
};
ZoneMark mark_zone();

// Starts a new surface in the entity's zone (halv output); trace names the
// reader in the trace line. An entity whose zone is not known starts none.
// Returns the mark before the surface, for leave_out_face_without_area.
ZoneMark start_zone_surface(std::string_view trace, int verbosity);

// Starts a polygon of an entity for halv output. Inside a block definition
// the polygon is kept with it: a "LAYER" line with the current layer, the
// header text and the count line. Elsewhere an entity on a zone layer starts
// a zone surface, and the mark before it is returned for
// leave_out_face_without_area; obstruction and block layers start nothing
// (a face on a block layer is counted as left out).
ZoneMark start_halv_polygon(std::string_view header, std::string_view count, std::string_view trace,
                            int verbosity);

// Adds a point (in metres) to the surface last started in the entity's zone;
// a point with no zone or surface to go to is dropped.
void add_zone_point(float x, float y, float z);

// Takes back the one surface started in the zone since the mark when it
// has no area: its vertices, fewer than three or all within the vertex
// tolerance of one line, bound nothing that an export could use. The face
// is counted as left out; true when it was.
bool leave_out_face_without_area(const ZoneMark& before);

// Counts a face on the current layer, a block layer ("0" or "1"), as left
// out.
void count_face_on_block_layer();

// Adds a click edge from one point number to another with the current
// layer and colour.
void add_click_edge(int from, int to);

// Adds the click edge from the point before the last to the last point.
void add_click_edge_to_last();

// Writes "*startline  # from <source>" and the "*edge" lines of edges first
// to last; number_all, when above 0, is written as every line's number.
void write_click_edges(std::string_view source, int first, int number_all = 0);

// Writes the click data's trailer after its points and edges (their bounds,
// counts and the layers) and closes the output unit.
void write_click_trailer();

// A point of the viewer file, "(3f12.4)"; the caller has checked that it
// fits (dxf_check_viewer_point).
std::string viewer_point_line(float x, float y, float z);

// Sets the point values and calls DXFVERTEX.
void emit(float x, float y, float z);

}  // namespace dxf

}  // namespace halv
