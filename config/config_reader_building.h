// The building part of the configuration reader (ground, title, zones,
// surface connections, zone geometry, anchors, groups, networks, plant and
// side files) and the small routines built on the stores it fills.
#pragma once

#include <string>
#include <string_view>

namespace halv {

struct ConfigReading;

inline constexpr int kConnectionReportWidth = 78;

// One line of the connection list (78 characters) for connection k; 0 gives
// the header. The first argument is not used.
void CONXRPT(int unused, int k, std::string& line);

// Rebuilds SurfaceConnectionIndex from SurfaceConnections and the number of
// connections; a later connection of the same surface wins.
void CONXINDEX();

// Whether item is a member of anchor `anchor` of type `type` (4 characters):
// found 1 or 0. An unknown anchor, a type that does not match (error 1) or an
// anchor without members (error 0) is warned about and found is not written.
void INANCHOR(int item, int anchor, std::string_view type, int& found, int& error);

// Steps of the building part, shared between its source files. Each returns
// true when reading goes on; false when the reading has ended (normal end,
// failure exit or an early return), r.status then says how.
namespace building_steps {

// The surface connections, entered with the connections line in r.line.
bool read_connections(ConfigReading& r);

// The zone listing pass, run when the last zone block has been read.
void zone_listing_pass(ConfigReading& r);

// The geometry pass, run after the surface connections.
void geometry_pass(ConfigReading& r);

// Anchors or groups, the flow network, compliance data, the plant part, the
// side files and the normal end.
void read_after_geometry(ConfigReading& r);

// The plant part of a plant-only configuration, then the side files and the
// normal end.
void read_plant_only(ConfigReading& r);

// Monthly ground profiles (12 values each) of a "*mgp" or "*mgh" line into
// the temperature (humidity false) or humidity table; count already checked
// against the store. trace above 0 lists each profile.
void read_ground_profiles(ConfigReading& r, int count, bool humidity);

// The current line starts with "* Ground" or "* GROUND".
bool ground_section_line(const ConfigReading& r);

// Reads the next configuration line; on a read failure takes the failure
// exit and returns false.
bool next_line_or_fail(ConfigReading& r, std::string_view description, int expected_items = 0);

}  // namespace building_steps

}  // namespace halv
