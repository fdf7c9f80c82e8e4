#include "geometry/other_side_texts.h"

#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "common/format.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "model/model_description.h"

namespace halv {

namespace {

// The connection of a surface of the model; 0 when the zone or surface lies
// outside the stores or the surface has none.
int connection_of(int zone, int surface) {
  if (zone < 1 || zone > kMaxZones || surface < 1 || surface > kMaxSurfaces) return 0;
  return SurfaceConnectionIndex.index(zone, surface);
}

// "dC &" and "W rad" texts of a temperature and a radiant gain.
std::string temperature_and_gain(int temperature, int gain) {
  return fmt_I(temperature, 3) + "dC &" + fmt_I(gain, 4) + "W rad";
}

// What lies in another zone: the partner surface and its zone.
std::string other_zone_text(int zone, int surface) {
  if (connection_of(zone, surface) <= 0) return "||< not_known:not_known";
  return "||< " + std::string(trim_right(SurfaceAttributes.name(zone, surface))) + ":" +
         std::string(trim_right(ZoneNames.name[zone]));
}

}  // namespace

void OTHERSIDETXT(int zone, int surface, std::string& text) {
  if (zone < 1 || zone > ModelSize.zones) {
    text = "|| zone unknown";
    return;
  }
  if (surface < 1 || surface > ZoneGeometryCounts.surfaces[zone]) {
    text = "|| surf unknown";
    return;
  }
  const int c = connection_of(zone, surface);
  if (c <= 0) {
    text = "|| izstocn index unknown";
    return;
  }
  const int d1 = SurfaceConnections.data_1[c];
  const int d2 = SurfaceConnections.data_2[c];
  const bool no_data = d1 == 0 && d2 == 0;
  std::string result;
  switch (SurfaceConnections.boundary_type[c]) {
    case kBoundaryUndefined:
      result = "||< not yet defined";
      break;
    case kBoundaryExternal:
      result = "||< external";
      break;
    case kBoundarySimilar:
      result =
          no_data ? "||< identical environment " : "||< similar+- " + temperature_and_gain(d1, d2);
      break;
    case kBoundaryConstant:
      result = "||< constant @" + temperature_and_gain(d1, d2);
      break;
    case kBoundaryAnotherZone:
      result = other_zone_text(d1, d2);
      break;
    case kBoundaryGround:
      if (d1 > 0) {
        result = "||< ground profile " + fmt_I(d1, 2);
      } else if (d1 == -3) {
        result = "||< 3D ground model";
      } else {
        result = "||< user def grnd profile " + fmt_I(d2, 2);
      }
      break;
    case kBoundaryAdiabatic:
      result = "||< adiabatic";
      break;
    case kBoundaryBasesimp:
      result = "||< BASESIMP config type " + fmt_I(d1, 3);
      break;
    case kBoundaryCen13791:
      // Without the blank after "+-" the numbers and units fit the 30 columns.
      result =
          no_data ? "||< Identical CEN 13791 " : "||< CEN13791+-" + temperature_and_gain(d1, d2);
      break;
    default:
      return;
  }
  text = std::string(trim_right(cut(result, kOtherSideTextWidth)));
}

void SURLIST(int zone, int n, const Array2<int, kMaxZones, kMaxShadingList>& list,
             std::string& text, int& total_length, int& status) {
  total_length = 0;
  std::vector<int> found;  // the listed surfaces that have a connection, in order
  for (int b = 1; b <= n; ++b) {
    const int e = list(zone, b);
    if (connection_of(zone, e) != 0) {
      found.push_back(e);
      total_length += static_cast<int>(trimmed_length1(SurfaceAttributes.name(zone, e))) + 1;
    } else {
      USRMSG("Base surface list item " + fmt_I(b, 2) + " in zone " + fmt_I(zone, 2) + " not found.",
             std::string_view("Check your model."), "W");
      status = 1;
    }
  }

  if (total_length > kSurfaceListTextWidth - 1) {
    // Too many names for one line: their indices instead.
    int length = 0, next = 0;
    ILIST(1, static_cast<int>(found.size()), found, 'S', text, kSurfaceListTextWidth, length, next);
    text = std::string(trim_right(cut(text, static_cast<std::size_t>(std::max(length, 0)))));
    return;
  }
  text.clear();
  for (int e : found) text += trimmed_or_blank(SurfaceAttributes.name(zone, e)) + " ";
  text = std::string(trim_right(text));
}

}  // namespace halv
