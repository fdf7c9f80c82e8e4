/*
 * Prints the layers, surface properties and U values of one surface or a whole zone. CONINF checks
 * that the materials and CFC stores are of a usable version, has describe gather names and
 * resistances for the chosen surfaces, then has report_surface print them. Thicknesses and
 * properties come from CurrentZoneConstruction, which holds a single zone and must already be
 * filled for the one asked for. Layer names come from the construction, materials and CFC stores.
 */
#include "constructions/construction_report.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/optics_db.h"
#include "constructions/zone_constructions.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

// Surface resistances after ISO 6946, m2K/W.
constexpr float kOutsideResistance = 0.04f;
// The inside value depends on the direction of heat flow, so one construction gets three U values.
// A partition has a room on both sides and takes its face value twice, with no outside resistance.
constexpr float kInsideHorizontal = 0.13f;
constexpr float kInsideUpward = 0.10f;
constexpr float kInsideDownward = 0.17f;
constexpr float kPartitionFace = 0.13f;

constexpr float kVersionTolerance = 0.01f;
constexpr int kOpticsNameWidth = 12;
constexpr int kShownDescriptionWidth = 32;

// Versions are compared with a tolerance because they are floats: 1.105 passes as 1.1. The CFC
// store starts at version 0.0, so it is refused until a database has been read.
bool known_version(float version) {
  bool v11 = false;
  bool v12 = false;
  CLOSETO(version, 1.1f, kVersionTolerance, v11);
  CLOSETO(version, 1.2f, kVersionTolerance, v12);
  return v11 || v12;
}

// What the report shows of one surface.
struct SurfaceReport {
  std::string optics;  // 12 characters
  float resistance = 0.0f;
  std::vector<std::string> description;  // per layer, from 0
  std::vector<std::string> material;     // 4-character column
};

// The extents are tested first because CfcArray treats an index outside them as a fault. An item
// beyond the names gives an empty text and leaves the column as it was. The caller passes only
// items above 0.
std::string cfc_layer_name(int item, std::string& column) {
  const CFC_ModuleType& m = CFC_Module;
  if (!m.cfcname.allocated() || item > m.cfcname.extent()) return {};
  if (m.cfcitmindex.allocated() && item <= m.cfcitmindex.extent()) {
    column = fmt_I(m.cfcitmindex[item], 4);
  }
  return m.cfcname[item];
}

SurfaceReport describe(int zone, int s) {
  const CurrentZoneConstructionType& c = CurrentZoneConstruction;
  SurfaceReport r;
  // The counts are clamped because they size the vectors and bound the store indices in the loops
  // below.
  const int layers = std::clamp(c.layers[s], 0, kMaxSurfaceLayers);
  const int gaps = std::clamp(c.gaps[s], 0, kMaxSurfaceGaps);
  r.description.assign(static_cast<std::size_t>(layers), std::string());
  r.material.assign(static_cast<std::size_t>(layers), std::string(4, ' '));
  int m = 0;
  MLCINDEX(SurfaceAttributes.construction(zone, s), m);
  // Without a database match the layers have no names to show, but their thickness and properties
  // are still printed from the zone's own data.
  if (m <= 0) {
    edisp(TerminalChannels.output, "Warning: no matching MLC defined!");
    r.optics = "UNKNOWN";
    for (int l = 1; l <= layers; ++l) {
      r.description[static_cast<std::size_t>(l - 1)] = "user defined";
      r.material[static_cast<std::size_t>(l - 1)] = "  - ";
    }
    for (int k = 1; k <= gaps; ++k) r.resistance += c.gap_resistance(s, k);
    return r;
  }
  r.optics = cut(MlcDbTexts.optics[m], kOpticsNameWidth);
  // For CFC2 the names come from the CFC layer index, where -1 means none. No resistance is summed
  // for these layers, and report_surface prints no U value line for them.
  const bool cfc2 = SurfaceAttributes.optical(zone, s).starts_with("CFC2");
  for (int l = 1; l <= layers; ++l) {
    std::string& description = r.description[static_cast<std::size_t>(l - 1)];
    std::string& column = r.material[static_cast<std::size_t>(l - 1)];
    if (cfc2) {
      const int item = CFC_Module.mlccfcindex(m, l);
      if (item > 0) description = cfc_layer_name(item, column);
      continue;
    }
    const int p = MlcLayerMaterial.position(m, l);
    std::string working;
    if (p == 0) {
      working = "AIR";
    } else if (p > 0) {
      working = material_name_at(p);
    }
    const int reference = MlcDbData.legacy_material(m, l);
    // The reference decides how a layer counts. Nonzero is a solid adding thickness over
    // conductivity: 0.1 m at 0.5 W/(m K) gives 0.2 m2K/W, and a conductivity of 0 is passed over
    // to avoid dividing by it. Zero is an air gap, which adds the resistance of the gap whose
    // position equals this layer.
    if (reference != 0) {
      description = working;
      if (c.conductivity(s, l) > 0.0f) r.resistance += c.thickness(s, l) / c.conductivity(s, l);
    } else {
      for (int k = 1; k <= gaps; ++k) {
        if (c.gap_position(s, k) != l) continue;
        description = "air gap (R=" + fmt_F(c.gap_resistance(s, k), 6, 3) + ")";
        r.resistance += c.gap_resistance(s, k);
      }
    }
    column = fmt_I(reference, 4);
  }
  return r;
}

std::string optics_tail(const std::string& optics) {
  if (optics.starts_with("OPAQ")) return " and is opaque:";
  if (optics.starts_with("USE Pelundo") || optics.starts_with("N/A")) {
    return " and is complex fenestration const.";
  }
  if (optics.starts_with("UNKNOWN")) return " and has unknown optical properties:";
  return " & optics " + pad(optics, kOpticsNameWidth);
}

void report_surface(int zone, int s, const SurfaceReport& r, int out) {
  const CurrentZoneConstructionType& c = CurrentZoneConstruction;
  const std::string construction(trim(SurfaceAttributes.construction(zone, s)));
  edisp(out, std::string(trim(SurfaceAttributes.name(zone, s))) + " is composed of " +
                 construction + optics_tail(r.optics));
  const int layers = static_cast<int>(r.description.size());
  for (int l = 1; l <= layers; ++l) {
    std::string faces(10, ' ');
    // The last layer is tested first, so a surface with a single layer shows its inside face
    // values. Layers in between keep ten blanks, the width of the two 5-character fields.
    if (l == layers) {
      faces = fmt_F(c.emissivity_inside[s], 5, 2) + fmt_F(c.absorptivity_inside[s], 5, 2);
    } else if (l == 1) {
      faces = fmt_F(c.emissivity_outside[s], 5, 2) + fmt_F(c.absorptivity_outside[s], 5, 2);
    }
    edisp(out, fmt_I(l, 6) + " " + pad(r.material[static_cast<std::size_t>(l - 1)], 4) +
                   fmt_F(c.thickness(s, l) * 1000.0f, 7, 1) + fmt_F(c.conductivity(s, l), 9, 3) +
                   fmt_F(c.density(s, l), 8, 1) + fmt_F(c.specific_heat(s, l), 8, 1) + faces +
                   "  " +
                   cut(r.description[static_cast<std::size_t>(l - 1)], kShownDescriptionWidth));
  }
  if (!SurfaceAttributes.optical(zone, s).starts_with("CFC2")) {
    // With a layer resistance of 1.0 the four values are 1/1.17 = 0.855, 1/1.14 = 0.877, 1/1.21 =
    // 0.826 and, for a partition, 1/1.26 = 0.794.
    const float rr = r.resistance;
    edisp(out, " ISO 6946 U values (hor/up/dn heat flow) for " + construction + " is" +
                   fmt_F(1.0f / (rr + kOutsideResistance + kInsideHorizontal), 7, 3) +
                   fmt_F(1.0f / (rr + kOutsideResistance + kInsideUpward), 7, 3) +
                   fmt_F(1.0f / (rr + kOutsideResistance + kInsideDownward), 7, 3) + " (partn)" +
                   fmt_F(1.0f / (rr + kPartitionFace + kPartitionFace), 7, 3));
  }
  // These markers stand in place of an optical set's name, so there is nothing to look up in the
  // optics database for them.
  if (!r.optics.starts_with("OPAQ") && !r.optics.starts_with("USE Pelundo") &&
      !r.optics.starts_with("N/A") && !r.optics.starts_with("UNKNOWN")) {
    std::string description;
    int ier = 0;
    OPTDBSCAN(1, out, r.optics, description, ier);
  }
  edisp(out, "______________________________________________________");
}

}  // namespace

void CONINF(int zone, int surface, int out) {
  if (!known_version(MaterialsDbHeader.version)) {
    USRMSG("CONINF: The materials arrays are incomplete so", "this report is not available.", "W");
    return;
  }
  if (!known_version(CFC_Module.cfcdbversion)) {
    USRMSG("CONINF: The CFC layer arrays are incomplete so", "this report is not available.", "W");
    return;
  }
  if (surface == 0) {
    edisp(out, " ");
    edisp(out, " Zone construction details for " + std::string(trim(ZoneNames.name[zone])) + " (" +
                   fmt_I(zone, 2) + ")");
  }
  edisp(out, " ");
  edisp(out,
        std::string("Surface|Mat|Thick  |Conduc-|") + "Density |Specif|IR  |Solr| Description");
  edisp(out, std::string("layer  |db | (mm)  |tivity |") + "        |heat  |emis|abs |");
  const int nsur = ZoneGeometryCounts.surfaces[zone];
  // Surface 0 means the whole zone. A number outside the zone's surfaces ends the report after the
  // headings.
  if (nsur < 1 || surface < 0 || surface > nsur) return;
  const int first = surface == 0 ? 1 : surface;
  const int last = surface == 0 ? nsur : surface;
  std::vector<SurfaceReport> reports;
  // All surfaces are described before any is printed, so warnings about missing constructions come
  // ahead of the table rows and do not break into them.
  for (int s = first; s <= last; ++s) reports.push_back(describe(zone, s));
  for (int s = first; s <= last; ++s) {
    report_surface(zone, s, reports[static_cast<std::size_t>(s - first)], out);
  }
}

}  // namespace halv
