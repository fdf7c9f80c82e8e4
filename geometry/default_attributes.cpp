/*
 * Fills in the attributes a zone's surfaces start with, straight in the SurfaceAttributes store.
 * SURFDEFATT first has the zone measured, because give_defaults picks a surface's position and
 * name from the elevation in SurfaceDerivedGeometry. The chosen surfaces are then overwritten
 * through one ZoneSurfaceAttributes, which holds views of the zone's rows.
 */
#include "geometry/default_attributes.h"

#include <string>

#include "geometry/surface_geometry.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

// Position and name prefix of a surface by the elevation of its outward
// normal; anything outside the three bands (also an elevation that is not a
// number) is a slope.
struct Orientation {
  float lowest;
  float highest;
  const char* position;
  const char* name;
};
// Both ends of a band belong to it: 1.5 degrees is still VERT, while 45 degrees meets no band and
// leaves surface 3 as SLOP, "Surf-3".
constexpr Orientation kOrientations[] = {
    {-1.5f, 1.5f, "VERT", "Wall-"},
    {88.5f, 91.5f, "CEIL", "Top-"},
    {-91.5f, -88.5f, "FLOR", "Base-"},
};

// Overwrites whatever the surface had, its name included, so call it before attributes from
// elsewhere are stored.
void give_defaults(ZoneSurfaceAttributes& attributes, int zone, int surface) {
  attributes.optical(surface) = "OPAQUE";
  attributes.construction(surface) = "UNKNOWN";
  attributes.boundary(surface) = "UNKNOWN";
  attributes.boundary_data_1(surface) = "0";
  attributes.boundary_data_2(surface) = "0";
  attributes.use_1(surface) = "-";
  attributes.use_2(surface) = "-";
  attributes.parent(surface) = "-";

  const float elevation = SurfaceDerivedGeometry.SURELV(zone, surface);
  const char* position = "SLOP";
  const char* name = "Surf-";
  for (const Orientation& band : kOrientations) {
    if (elevation >= band.lowest && elevation <= band.highest) {
      position = band.position;
      name = band.name;
      break;
    }
  }
  attributes.position(surface) = position;
  std::string& stored_name = attributes.name(surface);
  stored_name = name;
  stored_name += std::to_string(surface);
}

}  // namespace

// The members are spans over the store's rows, not copies, so a write through an accessor changes
// SurfaceAttributes itself.
ZoneSurfaceAttributes::ZoneSurfaceAttributes(int zone)
    : name_(SurfaceAttributes.name.row(zone)),
      optical_(SurfaceAttributes.optical.row(zone)),
      construction_(SurfaceAttributes.construction.row(zone)),
      position_(SurfaceAttributes.position.row(zone)),
      boundary_(SurfaceAttributes.boundary.row(zone)),
      boundary_data_1_(SurfaceAttributes.boundary_data_1.row(zone)),
      boundary_data_2_(SurfaceAttributes.boundary_data_2.row(zone)),
      use_1_(SurfaceAttributes.use_1.row(zone)),
      use_2_(SurfaceAttributes.use_2.row(zone)),
      parent_(SurfaceAttributes.parent.row(zone)) {}

void SURFDEFATT(int zone, int choice) {
  float total_area = 0.0f;
  float volume = 0.0f;
  SURFDEFATT(zone, choice, total_area, volume);
}

bool SURFDEFATT(int zone, int choice, float& total_area, float& volume) {
  const bool warned = measure_zone(zone, total_area, volume, "q");
  // The area, volume and warning are already set here, so a negative choice serves to measure a
  // zone without touching its attributes.
  if (choice < 0 || (choice == 0 && CurrentZoneGeometry.surface_count < 1)) return warned;
  ZoneSurfaceAttributes attributes(zone);
  if (choice == 0) {
    for (int i = 1; i <= CurrentZoneGeometry.surface_count; ++i) give_defaults(attributes, zone, i);
  } else {
    give_defaults(attributes, zone, choice);
  }
  return warned;
}

}  // namespace halv
