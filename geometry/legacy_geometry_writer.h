// Writer of a zone geometry file in the older, untagged GEN form.
#pragma once

#include <string>

namespace halv {

// Writes zone `zone` as the geometry stores hold it (its vertices and
// surfaces taken from CurrentZoneGeometry, its indentations from
// SurfaceIndentations) to `file_name` on `unit` in the GEN form, whatever
// shape the zone was read from. Existence mode 4 asks before an existing file
// is replaced; any other mode creates or rewrites the file. Blank or
// unsupported surface names, optical names and use tags are given a value in
// SurfaceAttributes before the surface is written. At the end (also after a
// failed write) a zone recorded as version 1.1 is recorded as 1.0.
// Status: 0 written; 1 not opened (reported by the opener) or a write failed
// (reported as a warning). The unit is closed on return except after an open
// failure.
void GEOWRITEGEN(int unit, std::string& file_name, int zone, int mode, int& status);

}  // namespace halv
