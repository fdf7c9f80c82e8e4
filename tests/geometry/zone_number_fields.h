// The numbers both forms of the zone geometry file hold, as the round-trip
// tests of their writers try them: the vertex co-ordinates (F12.5), the base
// area (F9.2) and the default insolation items (I4, one of them negative).
#pragma once

#include <vector>

#include "field_edges.h"
#include "model/geometry_stores.h"

namespace halv::test {

inline std::vector<RealField> zone_real_fields() {
  const std::vector<float> coordinate{99999.5f,  123456.5f,  1234567.0f,
                                      -12345.5f, -123456.5f, 1.0e7f};
  return {
      {"vertex X", [](float v) { CurrentZoneGeometry.x[1] = v; },
       [] { return CurrentZoneGeometry.x[1]; }, 5, coordinate},
      {"vertex Y", [](float v) { CurrentZoneGeometry.y[2] = v; },
       [] { return CurrentZoneGeometry.y[2]; }, 5, coordinate},
      {"vertex Z", [](float v) { CurrentZoneGeometry.z[3] = v; },
       [] { return CurrentZoneGeometry.z[3]; }, 5, coordinate},
      {"base area",
       [](float v) { ZoneBaseAreas.area[1] = v; },
       [] { return ZoneBaseAreas.area[1]; },
       2,
       {12345.5f, 123456.5f, 1234567.0f}},
  };
}

inline IntField insolation_items_field() {
  return {"insolation items",
          [](int n) {
            ZoneInsolationDefaults.items(1, 2) = n;
            ZoneInsolationDefaults.items(1, 3) = -n;
          },
          [] {
            return ZoneInsolationDefaults.items(1, 2) * 100000 - ZoneInsolationDefaults.items(1, 3);
          },
          {999, 1000, 12345}};
}

}  // namespace halv::test
