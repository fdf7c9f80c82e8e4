// The DXF import's check that the geometry reader takes each zone file it
// writes, before the file takes the place of one of its name.
#pragma once

#include <string>

namespace halv {

// Whether the geometry reader takes the geometry file DXFZONEGEO writes for
// zone `zone`, judged from the zone's counts and vertex lists alone: a zone
// of 4 vertices or more and 3 surfaces or more, each surface of 3 or more of
// the zone's vertices, each co-ordinate written with a blank before it.
// False where only a reading of the file can tell.
bool reader_takes_zone_file(int zone);

// Reads the geometry file `read` (relative to the model folder) of zone
// `zone` with the geometry reader; true when it takes it with no failure.
// What the reader says meanwhile is held and shown only when it refuses the
// file, with `shown` in place of each `read` in it (the name the file gets
// where `read` is the new file written beside it). A run that stops during
// the reading shows what was held first.
bool zone_file_read_back(int zone, const std::string& read, const std::string& shown);

}  // namespace halv
