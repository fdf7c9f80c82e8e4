// Steps shared by the DXF entity readers: the run's output kind, layer
// handling, zone surfaces, click edges and polygon headers.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "dxf/dxf_reading.h"

namespace halv::dxf {

// One entity a section reads: the name (compared as a prefix of the code 0
// text), its reader and the skip message shown before it, if any.
struct EntityReader {
  std::string_view name;
  void (*read)(int verbosity);
  std::string_view skip_message;
  int message_level;  // the message needs a verbosity above this
};

// The first reader of the table whose name begins the last group read, when
// that group is a code 0; nullptr otherwise. Codes of an entity that is read
// past (a layer named "POLYLINES", say) never start a reader.
const EntityReader* entity_reader(std::span<const EntityReader> readers);

inline bool begins(std::string_view text, std::string_view start) {
  // Most texts tried differ from the start at its first character, which
  // is looked at before the rest.
  if (!start.empty() && (text.empty() || text.front() != start.front())) return false;
  return text.starts_with(start);
}
bool to_viewer();
bool to_click();
bool to_halv();

// True when the last group read is a code 0 whose text begins with name.
inline bool at_entity(std::string_view name) {
  return DxfGroupValues.code == 0 && begins(DxfGroupValues.text, name);
}

// A group 8 of an entity that emits geometry: finds the layer, takes its
// kind and, when it names a zone, that zone.
void take_layer(int verbosity);

// The kind of the current layer becomes the entity's; when the layer names
// a zone, that zone becomes the entity's zone.
void target_current_layer();

// Writes a line at the next position of the block line store.
void store_block_line(std::string_view line);

// Writes a line to the output unit.
void write_output(std::string_view line);

// A polygon header for viewer output (header text and count line): into
// the block line store for a block layer, else to the output unit.
void write_header(std::string_view text, std::string_view count);

// Starts a new surface in the entity's zone (halv output); trace names the
// reader in the trace line. An entity whose zone is not known starts none.
void start_zone_surface(std::string_view trace, int verbosity);

// Starts a polygon of an entity for halv output. Inside a block definition
// the polygon is kept with it: a "LAYER" line with the current layer, the
// header text and the count line. Elsewhere an entity on a zone layer starts
// a zone surface; obstruction and block layers start nothing.
void start_halv_polygon(std::string_view header, std::string_view count, std::string_view trace,
                        int verbosity);

// Adds a point (in metres) to the surface last started in the entity's zone;
// a point with no zone or surface to go to is dropped.
void add_zone_point(float x, float y, float z);

// Adds a click edge from one point number to another with the current
// layer and colour.
void add_click_edge(int from, int to);

// Adds the click edge from the point before the last to the last point.
void add_click_edge_to_last();

// Writes "*startline  # from <source>" and the "*edge" lines of edges first
// to last; number_all, when above 0, is written as every line's number.
void write_click_edges(std::string_view source, int first, int number_all = 0);

// Sets the point values and calls DXFVERTEX.
void emit(float x, float y, float z);

// Groups 210, 220 and 230 set the extrusion direction; true when the last
// group read was one of them.
bool take_extrusion();

// True when the extrusion direction has no length: the entity is refused.
bool extrusion_is_null();

}  // namespace halv::dxf
