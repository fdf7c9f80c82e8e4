// Writer of a zone geometry file in the tagged "*Geometry 1.1" form.
#pragma once

#include <string>
#include <string_view>

#include "common/format.h"

namespace halv {

// The fields of the zone's numbers that come from outside the program: a
// vertex co-ordinate (m) and the zone's base area (m2).
inline constexpr FixedField kVertexCoordinateField{12, 5};
inline constexpr FixedField kBaseAreaField{9, 2};

// True when `name` reads back whole as one word of a line: not blank, and
// holding neither a separator of the word getters (blank, comma, tab, "|")
// nor a "#", where the line readers cut a comment.
bool one_word(std::string_view name);

// Refuses to write `file` before it is touched, with the one line
// "<file> is not written: <why>." on the output channel.
void refuse_to_write(std::string_view file, std::string_view why);

// Refuses to write `file` of zone `zone` (refuse_to_write) at its first
// surface for which `unreadable` (zone, surface) gives why its line would
// not read back; true when it refused.
bool refuse_unreadable_surfaces(std::string_view file, int zone,
                                std::string (*unreadable)(int zone, int surface));

// Writes zone `zone` as the geometry stores hold it (its vertices and
// surfaces taken from CurrentZoneGeometry, which the caller has filled for
// that zone) to `file_name` on `unit`. Existence mode 4 asks before an
// existing file is replaced (and may take a revised name into file_name);
// any other mode creates or rewrites the file. Blank surface attributes are
// given their defaults in SurfaceAttributes before the surface is written.
// A complete write records version 1.1 for the zone in GeometryFileVersions.
// A surface whose attribute line would not read back (a name "south wall"
// becomes the fields "south" and "wall") is refused before the file is touched, with the
// line of refuse_to_write. Status: 0 written; 1 not written or not
// completely written, reported on `feedback` (open failure), by the refusal
// or as a warning. The unit is closed on return except after an open
// failure.
void GEOWRITE(int unit, std::string& file_name, int zone, int feedback, int mode, int& status);

}  // namespace halv
