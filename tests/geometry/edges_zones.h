// Fixture zones for the tests of surface families, shared edges, other-side
// texts and zone reports: a zone read from its geometry file, given one
// surface connection per surface and its derived geometry, as the
// configuration reader leaves a zone.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/fixed_text.h"
#include "geometry/geometry_reader.h"
#include "geometry/surface_geometry.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv::test {

// The boundary type of a connection for the boundary tag the file gives.
inline int boundary_type_of(const std::string& tag) {
  if (same_text(tag, "GROUND")) return kBoundaryGround;
  if (same_text(tag, "ADIABATIC")) return kBoundaryAdiabatic;
  if (same_text(tag, "ANOTHER")) return kBoundaryAnotherZone;
  return kBoundaryExternal;
}

// Gives surface `surface` of zone `zone` the next connection of the model.
inline int connect_surface(int zone, int surface, int type, int data_1 = 0, int data_2 = 0) {
  const int c = ++ModelSize.connections;
  SurfaceConnections.zone[c] = zone;
  SurfaceConnections.surface[c] = surface;
  SurfaceConnections.boundary_type[c] = type;
  SurfaceConnections.data_1[c] = data_1;
  SurfaceConnections.data_2[c] = data_2;
  SurfaceConnectionIndex.index(zone, surface) = c;
  return c;
}

// Copies the zone in CurrentZoneGeometry into ZoneGeometryStore as `zone`.
inline void store_current_zone(int zone) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  for (int v = 1; v <= g.vertex_count; ++v) {
    ZoneGeometryStore.x(zone, v) = g.x[v];
    ZoneGeometryStore.y(zone, v) = g.y[v];
    ZoneGeometryStore.z(zone, v) = g.z[v];
  }
  for (int s = 1; s <= g.surface_count; ++s) {
    ZoneGeometryStore.vertices_per_surface(zone, s) = g.vertices_per_surface[s];
    for (int p = 1; p <= g.vertices_per_surface[s]; ++p) {
      ZoneGeometryStore.vertex_list(zone, s, p) = g.vertex_list(s, p);
    }
  }
}

// Reads geometry file `path` as zone `zone` of the model, connects each
// surface by its boundary tag and derives its geometry.
// A zone that is no closed body (`closed` false) may have no volume.
inline void load_zone_file(const std::string& path, int zone, bool closed = true) {
  if (ModelSize.zones < zone) ModelSize.zones = zone;
  int status = -1;
  GEOREAD(31, path, zone, 0, 6, status);
  ASSERT_EQ(status, 0) << path;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    const std::string& tag = SurfaceAttributes.boundary(zone, s);
    connect_surface(
        zone, s, boundary_type_of(tag),
        same_text(tag, "GROUND") ? std::stoi(SurfaceAttributes.boundary_data_1(zone, s)) : 0);
  }
  ZSURFPROP(0, zone, status);
  if (!closed && status == 4) status = 0;
  ASSERT_EQ(status, 0) << path;
  store_current_zone(zone);
}

// The same for fixture geometry file `name`.
inline void load_fixture_zone(const std::string& name, int zone) {
  load_zone_file(fixture("geometry/" + name), zone);
}

// The connection index of surface `surface` of zone `zone`.
inline int conn(int zone, int surface) { return SurfaceConnectionIndex.index(zone, surface); }

// A tagged geometry file of one facade: a wall 3 m high with `windows`
// windows of 1 m x 1 m in a row, the wall polygon running round each window
// through a slit from its bottom-left corner. Surface 1 is the wall, surface
// k + 1 window k ("win_01" ...), all external, every parent "-".
inline std::string facade_file(int windows) {
  std::string f =
      "*Geometry 1.1,GEN,facade # tag version, format, zone name\n"
      "*date Mon Mar  4 09:30:00 2024  # latest file modification\n"
      "a wall with a row of windows\n";
  int vertex = 0;
  auto add_vertex = [&](double x, double z) {
    char line[96];
    std::snprintf(line, sizeof line, "*vertex,%.5f,0.00000,%.5f  # %3d\n", x, z, ++vertex);
    f += line;
  };
  const double length = 2.0 * windows + 1.0;
  add_vertex(0, 0);
  add_vertex(length, 0);
  add_vertex(length, 3);
  add_vertex(0, 3);
  for (int k = 0; k < windows; ++k) {
    add_vertex(1 + 2 * k, 1);
    add_vertex(2 + 2 * k, 1);
    add_vertex(2 + 2 * k, 2);
    add_vertex(1 + 2 * k, 2);
  }
  auto corner = [](int k, int c) { return std::to_string(5 + 4 * k + c); };
  std::string wall;
  for (int k = 0; k < windows; ++k) {
    wall += ",1," + corner(k, 0) + "," + corner(k, 3) + "," + corner(k, 2) + "," + corner(k, 1) +
            "," + corner(k, 0);
  }
  f += "*edges," + std::to_string(6 * windows + 4) + wall + ",1,2,3,4  #   1\n";
  for (int k = 0; k < windows; ++k) {
    f += "*edges,4," + corner(k, 0) + "," + corner(k, 1) + "," + corner(k, 2) + "," + corner(k, 3) +
         "\n";
  }
  f += "*surf,wall,VERT,-,-,-,ext_wall,OPAQUE,EXTERIOR,000,000\n";
  for (int k = 1; k <= windows; ++k) {
    char line[96];
    std::snprintf(line, sizeof line, "*surf,win_%02d,VERT,-,-,-,glazing,OPAQUE,EXTERIOR,000,000\n",
                  k);
    f += line;
  }
  f += "*insol,3,0,0,0\n*shad_calc,none\n*insol_calc,none\n*base_list,0,0.00,0\n";
  return f;
}

}  // namespace halv::test
