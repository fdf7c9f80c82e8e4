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
constexpr Orientation kOrientations[] = {
    {-1.5f, 1.5f, "VERT", "Wall-"},
    {88.5f, 91.5f, "CEIL", "Top-"},
    {-91.5f, -88.5f, "FLOR", "Base-"},
};

void give_defaults(int zone, int surface) {
  SurfaceAttributes.optical(zone, surface) = "OPAQUE";
  SurfaceAttributes.construction(zone, surface) = "UNKNOWN";
  SurfaceAttributes.boundary(zone, surface) = "UNKNOWN";
  SurfaceAttributes.boundary_data_1(zone, surface) = "0";
  SurfaceAttributes.boundary_data_2(zone, surface) = "0";
  SurfaceAttributes.use_1(zone, surface) = "-";
  SurfaceAttributes.use_2(zone, surface) = "-";
  SurfaceAttributes.parent(zone, surface) = "-";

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
  SurfaceAttributes.position(zone, surface) = position;
  std::string& stored_name = SurfaceAttributes.name(zone, surface);
  stored_name = name;
  stored_name += std::to_string(surface);
}

}  // namespace

void SURFDEFATT(int zone, int choice) {
  float total_area = 0.0f;
  float volume = 0.0f;
  SURFDEFATT(zone, choice, total_area, volume);
}

bool SURFDEFATT(int zone, int choice, float& total_area, float& volume) {
  const bool warned = measure_zone(zone, total_area, volume, "q");
  if (choice == 0) {
    for (int i = 1; i <= CurrentZoneGeometry.surface_count; ++i) give_defaults(zone, i);
  } else if (choice > 0) {
    give_defaults(zone, choice);
  }
  return warned;
}

}  // namespace halv
