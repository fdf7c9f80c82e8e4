// Reading the geometry of a whole model, finding surfaces and visual
// entities by name, what lies on the other side of a surface, and the ticks
// of a graph axis.
//
// Names are compared without their trailing blanks, case kept.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// Reads the geometry file of each zone 1..`zones` in turn, derives its
// surface properties, volume and shared edges, and copies its vertices and
// the vertex lists of its connected surfaces into ZoneGeometryStore. A zone
// whose file cannot be read is offered again ("Problem found!" / "Retry?")
// until the user says no: status 1, the zones read so far stay. Otherwise
// status 0. `surface_total` grows by the surface count of every zone read.
// trace above 1 shows each file name and four trace lines per surface.
void READALLGEO(int trace, int& status, int zones, int& surface_total);

// The zone index of a zone text: -n (n the number of zones) for a text
// beginning "ALL", the first zone of that name, the number a numeric text
// gives (returned as read when not above n; 0 for a number above n and for a
// text that is neither a name nor a number, each with a warning). "UNKNOWN"
// and 0 let the user pick from the zone list until a zone is picked.
int ASKZONE(std::string_view text);

// 1 when no surface of zone `zone` other than `leave_out` (0 for none) has
// the name, among surfaces 1..S-1; 0 when one has it, or when one of them
// has no surface connection.
int SURNAMEUNIQ(std::string_view name, int zone, int leave_out);

// The first surface of zone `zone` with the name; 0 when none has it.
int SURNAMEIDX(std::string_view name, int zone);

// Finds, for every member of every visual object of zone `zone`, the visual
// entity of that name; a member without one keeps its index.
void VISOBJLINK(int zone);

// What lies on the other side of surface `surface` of zone `zone`: boundary
// type, the constant temperature (type 2), the zone and surface on the other
// side (type 3), the connection index, and a description (at most 25
// characters, such as " surface  5 in zone  2"). All results but the
// description are 0 when the surface has no connection; the description is
// then, and for an unknown boundary type, left as it was.
void SURADJ(int zone, int surface, int& boundary_type, float& temperature, int& other_zone,
            int& other_surface, int& connection, std::string& description);

// A tick step and a number of decimals for a graph axis from `start` to
// `end`; time_flag not 0 for a time axis in hours.
void AXISSTEP(float start, float end, int time_flag, float& step, int& decimals);

}  // namespace halv
