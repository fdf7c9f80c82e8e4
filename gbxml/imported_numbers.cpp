/*
 * Tests values against the fields they will be written in, before the writing. Both public checks
 * go through fits, which takes the field from one table and, on a misfit, has the import refused
 * and returns false. The values come from the import settings and the model's stores, which must
 * be filled first.
 */
#include "gbxml/imported_numbers.h"

#include <array>
#include <string>
#include <string_view>

#include "common/written_numbers.h"
#include "config/config_writer.h"
#include "gbxml/gbxml_reading.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/model_creation.h"
#include "geometry/geometry_writer.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

// These index the rows of kWrittenNumbers, so both must keep the same order; kNumbers, last, is
// the number of rows.
enum Number { kLatitude, kLongitude, kVertexX, kVertexY, kVertexZ, kBaseArea, kNumbers };
constexpr std::array<WrittenNumber, kNumbers> kWrittenNumbers{{
    {"site latitude", "model configuration file", kLatitudeField},
    {"site longitude difference", "model configuration file", kLongitudeDifferenceField},
    {"X co-ordinate", "zone geometry file", kVertexCoordinateField},
    {"Y co-ordinate", "zone geometry file", kVertexCoordinateField},
    {"Z co-ordinate", "zone geometry file", kVertexCoordinateField},
    {"base area", "zone geometry file", kBaseAreaField},
}};

// True when the value fits its field; otherwise the import is refused with
// a message naming the value (`owner` tells whose it is) and the field.
bool fits(Number which, float value, std::string_view owner) {
  const WrittenNumber& n = kWrittenNumbers[static_cast<std::size_t>(which)];
  if (written_number_fits(n, value)) return true;
  gbxml_refuse_at_limit(written_number_misfit(n, value, owner) + ".");
  return false;
}

}  // namespace

bool imported_numbers_fit() {
  const GbxmlImportSettingsType& site = GbxmlImportSettings;
  // Longitude is tested as the difference the model keeps: 100 degrees is nearest the meridian at
  // 105 and gives -5.
  if (!fits(kLatitude, site.latitude, "") ||
      !fits(kLongitude, site_longitude_difference(site.longitude), "")) {
    return false;
  }
  for (int z = 1; z <= ModelSize.zones; ++z) {
    const std::string owner = "of a vertex of space " + space_of(z);
    for (int v = 1; v <= ZoneGeometryCounts.vertices[z]; ++v) {
      // The first misfit ends the whole check, so one import gets one refusal message, not one for
      // each bad co-ordinate.
      if (!fits(kVertexX, ZoneGeometryStore.x(z, v), owner) ||
          !fits(kVertexY, ZoneGeometryStore.y(z, v), owner) ||
          !fits(kVertexZ, ZoneGeometryStore.z(z, v), owner)) {
        return false;
      }
    }
  }
  return true;
}

bool base_area_fits(int zone) {
  return fits(kBaseArea, ZoneBaseAreas.area[zone], "of space " + space_of(zone));
}

}  // namespace halv
