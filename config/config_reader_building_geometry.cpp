// The two zone geometry passes of the configuration reader: the zone listing
// pass after the last zone block (names, descriptions, the zone listing) and
// the geometry pass after the surface connections (obstructions, derived
// surface data, shared edges and the model-wide geometry store).
#include <algorithm>
#include <cmath>
#include <string>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "config/config_reader_building.h"
#include "config/config_reading.h"
#include "geometry/geometry_reader.h"
#include "geometry/geometry_reports.h"
#include "geometry/legacy_geometry_reader.h"
#include "geometry/obstruction_file.h"
#include "geometry/shared_edges.h"
#include "geometry/surface_geometry.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

// Reads the zones' geometry files in two passes around the surface connections. The listing pass
// sees to it that every zone has a name and a description. The geometry pass needs
// SurfaceConnectionIndex already built; it reads each file again, derives the surface data and, in
// a full reading, adds obstruction files, shared edges and the copy into ZoneGeometryStore.
// CurrentZoneGeometry holds one zone at a time, so a zone's steps must be finished before the next
// file is read.
constexpr int kZoneNameWidth = 12;

void record_config_file(const ConfigReading& r) {
  CurrentFileName.name = std::string(trim(r.file_name));
}

bool file_exists(std::string_view name) {
  bool exists = false;
  FEXISTS(name, exists);
  return exists;
}

// Only the first three characters count, and mixed case such as "All" is not a full reading.
bool full_reading(const ConfigReading& r) {
  const std::string three = cut(r.mode, 3);
  return three == "ALL" || three == "all";
}

std::string trimmed(std::string_view s) { return std::string(trim(s)); }

// The zone's files, one line each, as the trace listing shows them.
void list_zone(int zone) {
  // The listing goes to the terminal's output channel, not to r.out_unit.
  const int out = TerminalChannels.output;
  edisp(out, " Zone" + fmt_I(zone, 3) + " index" +
                 fmt_I(ZoneFileFlags.flags(zone, kZoneFlagIndex), 3) +
                 "Named: " + pad(ZoneNames.name[zone], kZoneNameWidth));
  const auto line = [out](std::string_view label, std::string_view file) {
    edisp(out, std::string(label) + trimmed(file));
  };
  const auto flag = [zone](int column) { return ZoneFileFlags.flags(zone, column); };
  line(" Operations: ", ZoneFileNames.operations[zone]);
  line(" Geometry: ", ZoneFileNames.geometry[zone]);
  line(" Constructions: ", ZoneFileNames.constructions[zone]);
  // 1 means a separate obstruction file and 2 means blocks inside the geometry file; geometry_pass
  // opens a file only for 1.
  if (flag(kZoneFlagObstructions) == 1) line(" Obstructions: ", ZoneFileNames.obstructions[zone]);
  if (flag(kZoneFlagObstructions) == 2) edisp(out, " Obstructions:  in zone geometry.");
  if (flag(kZoneFlagTransparent) == 1) line(" Transp. constr: ", ZoneFileNames.transparent[zone]);
  if (ZoneFileNames.cfc_flag[zone] == 1) line(" CFC constr: ", ZoneFileNames.cfc[zone]);
  if (flag(kZoneFlagViewFactors) == 1) line(" View factors: ", ZoneFileNames.view_factors[zone]);
  if (flag(kZoneFlagGainControl) == 1) line(" Casual contrl: ", ZoneFileNames.gain_control[zone]);
  if (flag(kZoneFlagShading) == 1) line(" Shading/Ins: ", ZoneFileNames.shading[zone]);
  if (flag(kZoneFlagConvection) == 1) line(" Convect. coeff: ", ZoneFileNames.convection[zone]);
  const ZoneOptionalFilesType& o = ZoneOptionalFiles;
  // The flags are not tested alike: -1 would list moisture data but neither BASESIMP inputs nor a
  // CFD domain.
  if (o.shocc[zone] != 0) line(" SHOCC inputs: ", o.shocc_file[zone]);
  if (o.basesimp[zone] == 1) line(" BASESIMP inputs: ", o.basesimp_file[zone]);
  if (o.cfd_conflation[zone] > 0) line(" CFD domain: ", o.cfd[zone]);
  if (o.moisture[zone] != 0) line(" Moisture data: ", o.moisture_file[zone]);
  if (o.conduction_3d[zone] != 0) {
    line(" 3D volumes: ", o.volumes_3d[zone]);
    line(" 3D connections: ", o.connections_3d[zone]);
    line(" 3D coordinates: ", o.coordinates_3d[zone]);
    line(" 3D temps: ", o.temperatures_3d[zone]);
  }
  // This holds a zone number, not a flag per zone, so the line appears under one zone at most.
  if (o.structured_mesh_zone == zone) line(" Structured mesh: ", o.structured_mesh_file);
}

// Copies the zone's vertices, and the vertex lists of its connected
// surfaces, from CurrentZoneGeometry into ZoneGeometryStore.
void store_zone_geometry(int zone) {
  // Must run while the zone just read is still the current one; the zone argument only selects
  // where the copy goes.
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  const int vertices = std::min(g.vertex_count, kMaxZoneVertices);
  for (int v = 1; v <= vertices; ++v) {
    ZoneGeometryStore.x(zone, v) = g.x[v];
    ZoneGeometryStore.y(zone, v) = g.y[v];
    ZoneGeometryStore.z(zone, v) = g.z[v];
  }
  const int surfaces = std::min(ZoneGeometryCounts.surfaces[zone], kMaxSurfaces);
  for (int s = 1; s <= surfaces; ++s) {
    // A surface without a connection is skipped, and its entries in the store keep their former
    // values.
    if (SurfaceConnectionIndex.index(zone, s) == 0) continue;
    // The capped number is stored too, so the count matches the vertices copied.
    const int n = std::min(g.vertices_per_surface[s], kMaxSurfaceVertices);
    ZoneGeometryStore.vertices_per_surface(zone, s) = n;
    for (int j = 1; j <= n; ++j) ZoneGeometryStore.vertex_list(zone, s, j) = g.vertex_list(s, j);
  }
}

}  // namespace

namespace building_steps {

void zone_listing_pass(ConfigReading& r) {
  for (int zone = 1; zone <= ModelSize.zones; ++zone) {
    // Set before the file is read, so that a name left from an earlier model cannot pass for this
    // zone's; the test after the reading replaces it if it is still there.
    ZoneNames.name[zone] = "UNKNOWN";
    const std::string geometry = ZoneFileNames.geometry[zone];
    if (file_exists(geometry)) {
      CurrentFileName.name = geometry;
      int ier = 0;
      FREEUNIT(r.aux_unit, ier);
      GEOREAD(r.aux_unit, geometry, zone, 1, r.out_unit, ier);
      record_config_file(r);
    } else {
      USRMSG(" geometry file not found ", cut(geometry, kFileNameWidth), "W");
      // Zero counts make later loops over this zone's surfaces do nothing.
      ZoneGeometryCounts.surfaces[zone] = 0;
      ZoneGeometryCounts.vertices[zone] = 0;
      ZoneVolumes.volume[zone] = 0.0f;
      ZoneNames.name_length[zone] = 0;
    }
    std::string& name = ZoneNames.name[zone];
    // Zone 3 without a usable name becomes "Zone-3" with length 6. This has to come before the
    // description, which is built from the name.
    if (is_blank(columns(name, 1, 2)) || cut(name, 7) == "UNKNOWN") {
      name = "Zone-" + std::to_string(zone);
      ZoneNames.name_length[zone] = static_cast<int>(name.size());
    }
    std::string& description = ZoneNames.description[zone];
    // A description that starts with a space counts as missing; zone 3 would then get "Zone-3
    // describes a". The length is taken after the cut, so it fits the stored text.
    if (column(description, 1) == ' ') {
      description = cut(std::string(trim_right(name)) + " describes a", kZoneDescriptionWidth);
      ZoneNames.description_length[zone] = static_cast<int>(trimmed_length(description));
    }
    if (r.trace >= 1 && r.trace <= 3) list_zone(zone);
  }
}

void geometry_pass(ConfigReading& r) {
  const bool full = full_reading(r);
  for (int zone = 1; zone <= ModelSize.zones; ++zone) {
    const std::string geometry = ZoneFileNames.geometry[zone];
    if (!file_exists(geometry)) continue;
    // A geometry file its reader refuses leaves the reading as it is: every
    // export reads each zone again and fails on it there.
    int ier = 0;
    // The version is a float, so it is compared with a tolerance: 1.1 goes to GEOREAD, while 1.0
    // differs by 0.1 and goes to EGOMIN.
    if (std::fabs(GeometryFileVersions.version[zone] - 1.1f) < 0.01f) {
      CurrentFileName.name = geometry;
      GEOREAD(r.aux_unit, geometry, zone, 1, r.out_unit, ier);
    } else {
      EGOMIN(r.aux_unit, geometry, zone, 1, 0, r.out_unit, ier);
    }
    const std::string obstructions = ZoneFileNames.obstructions[zone];
    if (full && ZoneFileFlags.flags(zone, kZoneFlagObstructions) == 1 &&
        file_exists(obstructions)) {
      // The obstruction file is read on the same auxiliary unit as the geometry, so the unit is
      // released first.
      FREEUNIT(r.aux_unit, ier);
      EGOMST(r.aux_unit, zone, obstructions, 0, r.trace, r.out_unit, ier);
      // The blocks are not read again: an obstruction file its reader
      // refused (a value it could not convert, its end before the grid)
      // fails the reading, which goes on.
      if (ier != 0) r.value_failed = true;
    }
    const int surfaces = std::min(ZoneGeometryCounts.surfaces[zone], kMaxSurfaces);
    for (int s = 1; s <= surfaces; ++s) {
      // Only reported: the zone is still processed, and store_zone_geometry leaves the surface
      // out.
      if (SurfaceConnectionIndex.index(zone, s) == 0) {
        edisp(r.out_unit,
              "zero icc associated with zone " + fmt_I(zone, 3) + " & surface" + fmt_I(s, 3));
      }
    }
    // Surface data is derived in every mode. The shared edges and the copy belong to a full
    // reading only.
    ZSURFPROP(0, zone, ier);
    if (full) {
      suredgeadj(r.trace, "-", zone, ier);
      store_zone_geometry(zone);
    }
    if (r.trace >= 1 && r.trace <= 3) {
      ZONESUMMARY(r.out_unit, zone);
      ZSURFSUMMARY(zone, r.out_unit, 0);
      // The vertex list is the one part that needs trace 2 or 3; trace 1 gives the other reports.
      if (r.trace >= 2) ZVERTLIST(zone, r.out_unit);
      ZSHADINSREP(zone, r.out_unit);
    }
  }
  // Listed after the zone loop because a line can name surfaces of two zones, and the other zone
  // may have the higher number.
  if (r.trace >= 1 && r.trace <= 3) {
    std::string line;
    CONXRPT(0, 0, line);
    edisp(TerminalChannels.output, line);
    for (int k = 1; k <= ModelSize.connections; ++k) {
      // Blanked each time because CONXRPT leaves the string alone for an unknown boundary type;
      // the previous connection would otherwise be printed again.
      line = std::string(kConnectionReportWidth, ' ');
      CONXRPT(0, k, line);
      edisp(TerminalChannels.output, line);
    }
  }
  // The loop may leave a geometry file as the current name; it is set back once, after the last
  // zone.
  record_config_file(r);
}

}  // namespace building_steps

}  // namespace halv
