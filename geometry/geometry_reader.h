// Reader of a zone geometry file.
#pragma once

#include <string_view>

namespace halv {

// Reads the geometry file `name` (72 characters, relative to the model
// folder) of zone `zone` (1..82) on `unit` into the geometry stores: the
// vertices and surfaces into CurrentZoneGeometry, the rest into the per-zone
// stores. A file in the tagged form ("*Geometry 1.1") is read here; a file
// in the older form is handed to EGOMIN, which does the whole read.
//
// check_mode 1: the default insolation items are tested against the zone's
// surfaces (also passed on to EGOMIN). Messages about the file as a whole go
// to `feedback`; the others to the output channel of TerminalChannels.
//
// Status: 0 read; 1 failure, already reported; 3 zone index out of range;
// 4 more surfaces than a zone can hold; a file in the older form returns
// EGOMIN's status. A file that holds more than a store can take (vertices,
// surfaces, vertices on a surface, bridges, blocks, sensors, visual entities
// and objects, list entries) is refused with a message naming the file and
// the limit, status 1. The unit is free again on return.
void GEOREAD(int unit, std::string_view name, int zone, int check_mode, int feedback, int& status);

inline constexpr int kGeometryReadUnit = 19;  // zone geometry files are read again on it

// Reads the geometry file `name` of zone `zone` on `unit` into the
// current-zone stores (GEOREAD, messages to the output channel). False when
// the reader refused the file, or showed a FAILURE report about a value the
// file may not hold (such as fewer than 3 surfaces) and read on past it:
// such a zone is no zone of a model.
bool read_zone_geometry(int unit, int zone, std::string_view name);

}  // namespace halv
