// Fixture zones for the tests of surface families, shared edges, other-side
// texts and zone reports: a zone read from its geometry file, given one
// surface connection per surface and its derived geometry, as the
// configuration reader leaves a zone.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/fixed_text.h"
#include "config/config_stores.h"
#include "geometry/geometry_reader.h"
#include "geometry/geometry_stores.h"
#include "geometry/surface_geometry.h"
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

// Reads fixture geometry file `name` as zone `zone` of the model, connects
// each surface by its boundary tag and derives its geometry.
inline void load_fixture_zone(const std::string& name, int zone) {
  if (ModelSize.zones < zone) ModelSize.zones = zone;
  int status = -1;
  GEOREAD(31, fixture("geometry/" + name), zone, 0, 6, status);
  ASSERT_EQ(status, 0) << name;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    const std::string& tag = SurfaceAttributes.boundary(zone, s);
    connect_surface(zone, s, boundary_type_of(tag),
                    same_text(tag, "GROUND") ? std::stoi(SurfaceAttributes.boundary_data_1(zone, s)) : 0);
  }
  ZSURFPROP(0, zone, status);
  ASSERT_EQ(status, 0) << name;
  store_current_zone(zone);
}

}  // namespace halv::test
