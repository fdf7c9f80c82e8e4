// Steps shared by the DXF entity readers: the entity tables, the extrusion
// direction and thickness, and the refusal of a drawing (the layer handling
// and the output steps are declared with the layer table and the point
// output).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "dxf/dxf_reading.h"

namespace halv::dxf {

// One entity a section reads: the DXF entity, the start of the code 0 text
// that selects it (the entity's name or its first letters), its reader and
// the skip message shown before it, if any.
struct EntityReader {
  std::string_view entity;
  std::string_view prefix;
  void (*read)(int verbosity);
  std::string_view skip_message;
  int message_level;  // the message needs a verbosity above this
};

// The first reader of the table whose prefix begins the last group read,
// when that group is a code 0; nullptr otherwise (the prefixes are not
// empty: prefixes_begin_entities). Codes of an entity that is
// read past (a layer named "POLYLINES", say) never start a reader.
const EntityReader* entity_reader(std::span<const EntityReader> readers);

// True when every row's prefix begins the name of the entity it reads: a
// table whose rows name their entities for the reader, checked where it is
// made (static_assert).
template <std::size_t N>
consteval bool prefixes_begin_entities(const std::array<EntityReader, N>& readers) {
  for (const EntityReader& r : readers) {
    if (r.prefix.empty() || !r.entity.starts_with(r.prefix)) return false;
  }
  return true;
}

// True when the last group read is a code 0 whose text begins with name.
inline bool at_entity(std::string_view name) {
  return DxfGroupValues.code == 0 && DxfGroupValues.text.starts_with(name);
}

// Stops the run: the drawing "<fault> (<where>)." does not fit the stores,
// and is refused rather than cut ("morphel_error model_too_large").
[[noreturn]] void refuse_drawing(std::string_view fault, std::string_view where);

// Groups 210, 220 and 230 set the extrusion direction; true when the last
// group read was one of them.
bool take_extrusion();

// True when the extrusion direction has no length: the entity is refused.
bool extrusion_is_null();

// Sets the extrusion direction to the world Z axis, (0, 0, 1).
void world_extrusion();

// True when the entity being read has no thickness: DxfTransformState's
// extruded is 0 within 0.001.
bool thin();

}  // namespace halv::dxf
