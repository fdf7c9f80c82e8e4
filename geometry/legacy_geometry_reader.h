// Reader of a zone geometry file in the older, untagged form.
//
// The first line names the shape: "GEN" (vertices and surface vertex lists
// given), "REC" (a box) or "REG" (an extruded floor plan); REC and REG zones
// are built into ordinary vertices and surfaces as they are read, so that
// afterwards every zone looks like a GEN zone. A common tail follows: the
// unused index list, the surface indentations, the default insolation line,
// one attribute line per surface and the base line.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// The indentation (recess depth, m) of each surface of the zone in
// CurrentZoneGeometry, as the older form gives it. Filled by EGOMIN, read by
// the writer of the older form.
struct SurfaceIndentationsType {
  Array1<float, kMaxSurfaces> depth;
};
extern SurfaceIndentationsType SurfaceIndentations;

// Reads the older-form geometry file `name` (72 characters, relative to the
// model folder) of zone `zone` on `unit` into the geometry stores, as the
// tagged reader fills them: the zone in CurrentZoneGeometry, its counts,
// shape, names, version 1.0, rotation, insolation defaults, surface
// attributes (defaults first, then the attribute lines), base, volume and
// area, and SurfaceIndentations.
//
// check_mode 1: the insolation items are tested against the zone's surfaces.
// trace non-zero: reports a surface number that differs from its place in the
// list and a missing base description, and warns about a zero volume.
// Messages about the file go to `feedback`, the range messages to the output
// channel of TerminalChannels.
//
// Status: 0 read; 1 not opened, illegal shape, conversion error, an attribute
// line's surface number out of range or missing, or a count beyond what the
// stores hold (vertices, vertices on a surface, walls of a plan: refused with
// a message naming the file and the limit); 2 the file is in the tagged form,
// or an attribute line's surface number is not a number; 3 zone index
// outside 1..82; 4 more surfaces than a zone can hold. The unit is closed on
// return except after an open failure.
void EGOMIN(int unit, std::string_view name, int zone, int check_mode, int trace, int feedback,
            int& status);

// The fields of an attribute line as EGOMIN takes them from `pos` on (the
// reading position after the surface number): a line of six words by its
// words, any other line by its columns (name 6-17, optical tag 20-23,
// position 26-29, construction 32-43, other side 45-59), each without
// trailing blanks.
struct LegacyAttributeFields {
  std::string name;
  std::string optical_tag;
  std::string position;
  std::string construction;
  std::string other_side;
  bool operator==(const LegacyAttributeFields&) const = default;
};
LegacyAttributeFields legacy_attribute_fields(std::string_view line, int pos);

}  // namespace halv
