/*
 * Finds which constructions of the database some surface connection uses, then looks at each once,
 * layer by layer. Every solid layer competes for the largest diffusivity. The first layer is kept
 * apart from the rest, whose resistance and heat capacity are summed, and both parts together give
 * the time constant. The largest time constant is turned into start-up days, which stay in
 * SimulationStartupDays for other code after the report is printed.
 */
#include "constructions/time_constants.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/mlc_db_support.h"
#include "model/construction_stores.h"
#include "model/model_description.h"

namespace halv {

SimulationStartupDaysType SimulationStartupDays;

namespace {

// The layer of the construction that holds the largest diffusivity, kept
// between calls.
int diffusivity_layer = 0;

const StoreReset reset_time_constants{[] {
  SimulationStartupDays = {};
  diffusivity_layer = 0;
}};

constexpr float kSecondsPerHour = 3600.0f;
constexpr int kHoursPerDay = 24;

// Which constructions of the database some surface connection uses.
std::vector<bool> constructions_in_use(int count) {
  // One element more than count, so that database numbers, which start at 1, index it directly;
  // element 0 stays false.
  std::vector<bool> used(static_cast<std::size_t>(count) + 1, false);
  const int connections = std::clamp(ModelSize.connections, 0, kMaxConnections);
  for (int c = 1; c <= connections; ++c) {
    const int z = SurfaceConnections.zone[c];
    const int s = SurfaceConnections.surface[c];
    if (z < 1 || z > kMaxZones || s < 1 || s > kMaxSurfaces) continue;
    const int k = SurfaceMlcIndex.index(z, s);
    if (k >= 1 && k <= count) used[static_cast<std::size_t>(k)] = true;
  }
  return used;
}

// Gives "none" for 0, the value both construction numbers keep when no construction qualified.
std::string name_or_none(int k) {
  if (k < 1 || k > kMaxMlcConstructions) return "none";
  return std::string(trim_right(MlcDbTexts.name[k]));
}

}  // namespace

void TIMECONST(float& max_diffusivity, int& diffusivity_mlc, float& max_time_constant,
               int& time_constant_mlc) {
  // This test comes before any assignment, so SimulationStartupDays also keeps its former value.
  if (!mlcdb::version_known(MaterialsDbHeader.version)) {
    USRMSG("The materials arrays are incomplete so time",
           "constant of constructions could not be established.", "W");
    return;
  }
  SimulationStartupDays.days = 1;
  max_diffusivity = 0.0f;
  max_time_constant = 0.0f;
  diffusivity_mlc = 0;
  time_constant_mlc = 0;
  diffusivity_layer = 0;

  const int count = std::clamp(MlcDbData.count, 0, kMaxMlcConstructions);
  const std::vector<bool> used = constructions_in_use(count);
  for (int i = 1; i <= count; ++i) {
    if (!used[static_cast<std::size_t>(i)]) continue;
    const int n = std::clamp(MlcDbData.layers[i], 0, kMaxMlcLayers);
    float r_rest = 0.0f;  // resistance of the layers after the first
    float c_rest = 0.0f;  // heat capacity of the layers after the first
    float l1 = 0.0f, k1 = 0.0f, rho1 = 0.0f, c1 = 0.0f;
    for (int j = 1; j <= n; ++j) {
      const int p = MlcLayerMaterial.position(i, j);
      const float thickness = MlcDbData.thickness(i, j);
      if (p == 0 || mlcdb::gap_kind(p)) {
        // A gap as first layer sets l1 but leaves k1 at 0, so the construction gets no time
        // constant, though its later solid layers still count for the diffusivity.
        if (j == 1) l1 = thickness;
        // Takes the mean of the resistances for the three orientations: 0.18, 0.18 and 0.15 add
        // 0.17.
        r_rest += (MlcDbData.gap_vertical(i, j) + MlcDbData.gap_horizontal(i, j) +
                   MlcDbData.gap_sloped(i, j)) /
                  3.0f;
        continue;
      }
      // A material that could not be resolved has no properties to use.
      if (p < 0 || p > kMaxMaterials) continue;
      const float k = MaterialsDbData.conductivity[p];
      const float rho = MaterialsDbData.density[p];
      const float c = MaterialsDbData.specific_heat[p];
      if (j == 1) {
        l1 = thickness;
        k1 = k;
        rho1 = rho;
        c1 = c;
      } else {
        if (k > 0.0f) r_rest += thickness / k;
        c_rest += rho * c * thickness;
      }
      if (rho * c > 0.0f) {
        const float diffusivity = k / (rho * c);
        // The strict comparison keeps the earliest construction and layer when two are equal.
        if (diffusivity > max_diffusivity) {
          max_diffusivity = diffusivity;
          diffusivity_mlc = i;
          diffusivity_layer = j;
        }
      }
    }
    // Without a solid first layer the time constant is undefined.
    if (k1 <= 0.0f) continue;
    const float first = l1 / k1;
    // With l1 0.1, k1 0.5, rho1 2000, c1 1000, r_rest 1.0 and c_rest 20000, first is 0.2 and tau
    // is (100000 + 22000) * 1.2 = 146400 s.
    const float tau = (k1 * rho1 * c1 * (first - 0.1f * r_rest) + 1.1f * c_rest) * (first + r_rest);
    if (tau > max_time_constant) {
      max_time_constant = tau;
      time_constant_mlc = i;
    }
  }
  // Both divisions drop the fraction: 146400 s gives 40 hours, then 1 + 1 = 2 days. Anything under
  // 24 hours gives 1 day.
  const int hours = static_cast<int>(max_time_constant / kSecondsPerHour);
  SimulationStartupDays.days = hours / kHoursPerDay + 1;

  const int out = TerminalChannels.output;
  edisp(out, " Maximum thermal diffusivity is" + fmt_G(max_diffusivity, 12, 4));
  edisp(out, " Associated MLC is " + name_or_none(diffusivity_mlc) + " (" +
                 fmt_I(diffusivity_mlc, 3) + ") Layer" + fmt_I(diffusivity_layer, 3));
  edisp(out, " Maximum time constant is" + fmt_G(max_time_constant, 12, 4) + " secs.");
  edisp(out, " Associated MLC construction is " + name_or_none(time_constant_mlc));
  edisp(out, " Simulation start-up is" + fmt_I(SimulationStartupDays.days, 3) + " days.");
}

}  // namespace halv
