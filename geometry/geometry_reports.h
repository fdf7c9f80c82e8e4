// Reports on one zone's geometry, written line by line on a feedback channel:
// what the zone is made of, a table of its surfaces, its shading and
// insolation directives, and its vertex table with each surface's vertex list.
//
// The reports read the geometry stores of the zone (ZVERTLIST expects the
// zone's geometry in CurrentZoneGeometry) and its derived areas, orientation
// and volume; they change no store and return no status. While the report
// trace flag is set they compose their document form (superscripts between
// carets, lines that end in two blanks).
#pragma once

namespace halv {

// Surfaces, vertices, volume, total and floor area, and the description.
void ZONESUMMARY(int channel, int zone);

// One row per surface: area, azimuth, elevation, name, use or optical name
// and position, construction; the last column holds the boundary tag with
// mode 0 and the other-side text with any other mode.
void ZSURFSUMMARY(int zone, int channel, int mode);

// The zone's default insolation and its shading and insolation lists.
void ZSHADINSREP(int zone, int channel);

// Each vertex with its coordinates and the surfaces that use it, then each
// surface's vertex list.
void ZVERTLIST(int zone, int channel);

}  // namespace halv
