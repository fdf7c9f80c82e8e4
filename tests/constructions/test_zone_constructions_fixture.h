// The fixture zone of the constructions tests: zone 1 "office" with five
// surfaces (an outside wall, a floor slab, a window and a skylight of one
// double glazing and a ceiling), as its geometry would leave the stores.
#pragma once

#include <array>
#include <string>

#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv::test {

inline constexpr int kOffice = 1;
inline constexpr int kOfficeSurfaces = 5;

inline void set_up_office_zone() {
  struct Surface {
    const char* name;
    const char* optical;
    const char* construction;
  };
  const std::array<Surface, kOfficeSurfaces> surfaces = {{
      {"north_wall", "OPAQUE", "ext_wall"},
      {"floor", "OPAQUE", "slab"},
      {"window", "DCF7671_06nb", "dbl_glz"},
      {"skylight", "SC_fictit", "dbl_glz"},
      {"ceiling", "OPAQUE", "ceiling"},
  }};
  ZoneNames.name[kOffice] = "office";
  ZoneNames.name_length[kOffice] = 6;
  ZoneGeometryCounts.surfaces[kOffice] = kOfficeSurfaces;
  for (int s = 1; s <= kOfficeSurfaces; ++s) {
    const Surface& f = surfaces[static_cast<std::size_t>(s - 1)];
    SurfaceAttributes.name(kOffice, s) = f.name;
    SurfaceAttributes.optical(kOffice, s) = f.optical;
    SurfaceAttributes.construction(kOffice, s) = f.construction;
    SurfaceConnectionIndex.index(kOffice, s) = s;
  }
}

}  // namespace halv::test
