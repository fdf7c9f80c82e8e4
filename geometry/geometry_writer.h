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

// Appends a fixed-width field to a geometry file line being composed. A
// field that fills its whole width (such as -100.0000 under F9.4) would run
// into the text before it; it gets a blank in front, so that every value is
// read back as a number of its own. Other fields are appended as they are.
void append_field(std::string& text, std::string_view field);

// Writes zone `zone` as the geometry stores hold it (its vertices and
// surfaces taken from CurrentZoneGeometry, which the caller has filled for
// that zone) to `file_name` on `unit`. Existence mode 4 asks before an
// existing file is replaced (and may take a revised name into file_name);
// any other mode creates or rewrites the file. Blank surface attributes are
// given their defaults in SurfaceAttributes before the surface is written.
// A complete write records version 1.1 for the zone in GeometryFileVersions.
// Status: 0 written; 1 not written or not completely written, reported on
// `feedback` (open failure) or as a warning. The unit is closed on return
// except after an open failure.
void GEOWRITE(int unit, std::string& file_name, int zone, int feedback, int mode, int& status);

}  // namespace halv
