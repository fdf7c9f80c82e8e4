// The ground topology of a model: the ground around the building as general
// polygons (vertices, surfaces made of them, a name and a construction per
// surface), kept in a text file that the configuration names.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"

namespace halv {

inline constexpr int kMaxGroundVertices = 500;
inline constexpr int kMaxGroundSurfaces = 400;
inline constexpr int kMaxGroundSurfaceVertices = 8;
inline constexpr int kMinGroundSurfaceVertices = 3;
inline constexpr int kGroundSurfaceNameWidth = 6;
inline constexpr int kGroundTopologyNameWidth = 15;

struct GroundTopologyType {
  int surface_count = 0;  // 0..400
  int vertex_count = 0;   // 3..500 once read
  Array1<float, kMaxGroundVertices> x;
  Array1<float, kMaxGroundVertices> y;
  Array1<float, kMaxGroundVertices> z;
  // Vertex numbers of each surface, anticlockwise seen from above.
  Array2<int, kMaxGroundSurfaces, kMaxGroundSurfaceVertices> vertex_list;
  Array1<int, kMaxGroundSurfaces> vertices_per_surface;  // 3..8
  Array1<int, kMaxGroundVertices> edge;  // 1: the file marks the vertex as an edge vertex
};
extern GroundTopologyType GroundTopology;

struct GroundSurfaceNamesType {
  Array1<std::string, kMaxGroundSurfaces> name;          // 6 characters
  Array1<std::string, kMaxGroundSurfaces> construction;  // 32 characters
};
extern GroundSurfaceNamesType GroundSurfaceNames;

struct GroundTopologyNameType {
  std::string name = "flat";  // 15 characters
};
extern GroundTopologyNameType GroundTopologyName;

// Reads the ground topology file into the ground stores. Trace above 0
// reports the ground's summary on `feedback`, above 1 also the full listing.
// Status: 0 read; 1 not opened, a conversion error on the type line or in a
// vertex list, or a count beyond the stores; otherwise the status of the line
// read that failed (1 read error, 2 end of file). A type other than "GRN"
// ends the program.
void EGRNIN(int unit, std::string_view file_name, int trace, int feedback, int& status);

// Lists the ground's vertices and surfaces on `feedback`.
void GRNDREPORT(int feedback);

// Writes the ground topology file from the stores; the user is asked before
// an existing file is replaced (a revised name may come back in file_name).
// Blank surface names and constructions are given their defaults in the
// stores. Status: 0 written; 1 not written or not completely written.
void GRNDWRITE(int unit, std::string& file_name, int& status);

// Turns the ground's vertices by `angle` degrees (anticlockwise seen from
// above) about the vertical axis through (x0, y0).
void ROTGRND(float angle, float x0, float y0);

}  // namespace halv
