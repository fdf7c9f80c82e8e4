// A text dump of the stores that reading a model configuration fills, for
// comparing a reading with the model's known values or with another reading.
#pragma once

#include <string>

#include "common/format.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/preference_stores.h"

namespace halv::test {

// Builds the text straight from the global stores, so it shows the last reading and must be called
// before they are reset. The stores count from 1, and each loop runs to the count its store holds;
// entries past a count do not appear.
inline std::string dump_model_stores() {
  std::string d;
  auto line = [&](const std::string& text) { d += text + "\n"; };
  // Three decimals in nine columns: 12.5 becomes "   12.500". The leading blanks part most values
  // from the label before them, and differences that vanish at three decimals do not show in a
  // comparison.
  auto f = [](float v) { return fmt_F(v, 9, 3); };
  line("title " + ModelTitle.title);
  line("type " + std::to_string(ConfigurationType.type) + " zones " +
       std::to_string(ModelSize.zones) + " connections " + std::to_string(ModelSize.connections));
  line("folders " + ModelFolders.zones + " " + ModelFolders.networks + " " + ModelFolders.controls +
       " " + ModelFolders.images + " " + ModelFolders.documents + " " + ModelFolders.databases);
  // Each database as the file it names: a name in the standard folder with
  // that folder, so that a default copied whole and the same file named
  // relative to the folder compare equal.
  for (int db = 1; db <= kModelDatabaseCount; ++db) {
    // The weather database has its own standard folder. The closing "/" keeps a folder whose name
    // merely begins the same from matching.
    const std::string folder =
        (db == kWeatherDb ? StandardFolders.climate : StandardFolders.databases) + "/";
    std::string name = ModelDatabases.name[db];
    // The folder is put in front first and both spellings are shortened afterwards. With
    // "/std/databases" as the folder, "multicon.db" flagged as standard and
    // "/std/databases/multicon.db" flagged otherwise both end as "<standard>/multicon.db".
    if (ModelDatabases.flag[db] == kDbStandard) name = folder + name;
    if (name.starts_with(folder)) name = "<standard>/" + name.substr(folder.size());
    line("database " + std::to_string(db) + " " + name);
  }
  line("site" + f(SiteLocation.latitude) + f(SiteLocation.longitude) + " exposure " +
       std::to_string(SiteLocation.exposure) + f(SiteLocation.ground_reflectance));
  line("notes " + ModelNotesFiles.notes);
  // The count is written ahead of the values, so a reading with no profiles still leaves a line to
  // compare.
  std::string ground = "ground profiles " + std::to_string(GroundProfiles.temperature_count);
  for (int p = 1; p <= GroundProfiles.temperature_count; ++p) {
    for (int m = 1; m <= kMonthsInYear; ++m) ground += f(GroundProfiles.temperature(p, m));
  }
  line(ground);
  for (int z = 1; z <= ModelSize.zones; ++z) {
    line("zone " + std::to_string(z) + " " + ZoneNames.name[z] + " | " + ZoneNames.description[z]);
    line("  files " + ZoneFileNames.operations[z] + " " + ZoneFileNames.geometry[z] + " " +
         ZoneFileNames.constructions[z] + " " + ZoneFileNames.obstructions[z]);
    std::string flags = "  flags";
    for (int c = 1; c <= kZoneFlagColumns; ++c) {
      flags += " " + std::to_string(ZoneFileFlags.flags(z, c));
    }
    line(flags);
    line("  surfaces " + std::to_string(ZoneGeometryCounts.surfaces[z]) + " vertices " +
         std::to_string(ZoneGeometryCounts.vertices[z]) + " volume" + f(ZoneVolumes.volume[z]) +
         " obstructions " + std::to_string(ObstructionBlocks.count[z]));
    for (int v = 1; v <= ZoneGeometryCounts.vertices[z]; ++v) {
      line("  vertex " + std::to_string(v) + f(ZoneGeometryStore.x(z, v)) +
           f(ZoneGeometryStore.y(z, v)) + f(ZoneGeometryStore.z(z, v)));
    }
    // Names, connection and vertex list go on one line, so a difference shows with the surface it
    // belongs to.
    for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
      std::string surface = "  surface " + std::to_string(s) + " " + SurfaceAttributes.name(z, s) +
                            " " + SurfaceAttributes.construction(z, s) + " " +
                            SurfaceAttributes.optical(z, s) + " connection " +
                            std::to_string(SurfaceConnectionIndex.index(z, s)) + " :";
      // The vertex numbers keep their stored order. The same outline started from another corner
      // therefore dumps differently.
      for (int v = 1; v <= ZoneGeometryStore.vertices_per_surface(z, s); ++v) {
        surface += " " + std::to_string(ZoneGeometryStore.vertex_list(z, s, v));
      }
      line(surface);
    }
  }
  line("connections file " + SurfaceConnections.file);
  // Connections are listed by their index, so two readings that hold the same ones in another
  // order do not compare equal.
  for (int k = 1; k <= ModelSize.connections; ++k) {
    line("connection " + std::to_string(k) + " " + std::to_string(SurfaceConnections.zone[k]) +
         " " + std::to_string(SurfaceConnections.surface[k]) + " " +
         std::to_string(SurfaceConnections.boundary_type[k]) + " " +
         std::to_string(SurfaceConnections.data_1[k]) + " " +
         std::to_string(SurfaceConnections.data_2[k]));
  }
  line("flow network " + std::to_string(FlowNetworkFile.type));
  return d;
}

}  // namespace halv::test
