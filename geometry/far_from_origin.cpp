/*
 * Warns when a model stands so far from the origin that single precision shifts its vertices
 * noticeably. The vertices of all zones are searched for the largest possible rounding shift, and
 * one message naming the worst vertex is sent if that shift exceeds kLargestStoreRounding.
 */
#include "geometry/far_from_origin.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/run_stores.h"
#include "common/written_numbers.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kWrapWidth = 100;

// The most the store moves a value standing at v: half the step to the
// next float beyond it.
double rounding_at(float v) {
  const float a = std::fabs(v);
  return 0.5 * (std::nextafter(a, std::numeric_limits<float>::infinity()) - a);
}

// Only formats the number and strips the padding of the 12-wide field; the caller supplies the
// unit, and also passes millimetres.
std::string metres(double v, int decimals) { return std::string(trim(whole_F(v, {12, decimals}))); }

}  // namespace

bool warn_far_from_origin() {
  double worst = 0.0;
  int worst_zone = 0, worst_vertex = 0;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    for (int v = 1; v <= ZoneGeometryCounts.vertices[z]; ++v) {
      // The three axis shifts combine as a diagonal: 0.03125 m on each gives about 0.054 m.
      const double move =
          std::hypot(rounding_at(ZoneGeometryStore.x(z, v)), rounding_at(ZoneGeometryStore.y(z, v)),
                     rounding_at(ZoneGeometryStore.z(z, v)));
      // On a tie the vertex found first is kept.
      if (move <= worst) continue;
      worst = move;
      worst_zone = z;
      worst_vertex = v;
    }
  }
  if (worst <= kLargestStoreRounding) return false;
  // Held as double so that the squares summed for the distance below lose no further precision.
  const double x = ZoneGeometryStore.x(worst_zone, worst_vertex);
  const double y = ZoneGeometryStore.y(worst_zone, worst_vertex);
  const double z = ZoneGeometryStore.z(worst_zone, worst_vertex);
  edisp248(TerminalChannels.output,
           " Warning: the building lies " +
               std::to_string(std::llround(std::sqrt(x * x + y * y + z * z))) +
               " m from the origin (vertex " + std::to_string(worst_vertex) + " of zone " +
               std::string(trim(ZoneNames.name[worst_zone])) + " at " + metres(x, 1) + ", " +
               metres(y, 1) + ", " + metres(z, 1) +
               " m), where a model, which keeps its co-ordinates in single precision, moves a "
               "vertex by up to " +
               metres(1000.0 * worst, 1) +
               " mm and its areas and volumes come out off. Place the building near the origin "
               "in the program that wrote the file, and import it again.",
           kWrapWidth);
  return true;
}

}  // namespace halv
