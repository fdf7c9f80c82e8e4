/*
 * Gathers the names of the files the current model refers to, and looks for a model configuration
 * in a folder. The names are read straight from the global model stores, so a model must have been
 * read first. The list runs from the connections file through the zones' files, zone by zone, to
 * the structured mesh file and the model-wide side files. Names pass through one helper that drops
 * the unset ones, while a file named in two places is listed twice.
 */
#include "config/named_files.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/files.h"
#include "common/fixed_text.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/sidefiles_stores.h"

namespace halv {

namespace {

using Named = std::pair<const char*, const std::string*>;

// The unset test looks at the name as stored; what goes into the list is the trimmed copy, so
// padding in the stores never reaches the caller.
void add(std::vector<NamedFile>& files, std::string what, const std::string& name) {
  if (file_name_unset(name)) return;
  files.push_back({std::move(what), std::string(trim(name))});
}

}  // namespace

std::vector<NamedFile> model_file_names() {
  std::vector<NamedFile> files;
  add(files, "connections file", SurfaceConnections.file);
  const ZoneFileNamesType& z = ZoneFileNames;
  const ZoneOptionalFilesType& o = ZoneOptionalFiles;
  // Zones are numbered from 1. The second test keeps the index inside the per-zone stores should
  // the zone count exceed their limit.
  for (int i = 1; i <= ModelSize.zones && i <= kMaxZones; ++i) {
    const std::string zone = " of zone " + std::string(trim(ZoneNames.name[i]));
    // The table holds pointers into the global stores, so no name is copied until add accepts it.
    // A new per-zone file needs only a row here; its description becomes, for a zone called
    // "hall", "geometry file of zone hall".
    for (const auto& [what, name] : {Named{"operations file", &z.operations[i]},
                                     {"geometry file", &z.geometry[i]},
                                     {"shading file", &z.shading[i]},
                                     {"constructions file", &z.constructions[i]},
                                     {"view factor file", &z.view_factors[i]},
                                     {"convection file", &z.convection[i]},
                                     {"transparent constructions file", &z.transparent[i]},
                                     {"casual gain control file", &z.gain_control[i]},
                                     {"obstruction file", &z.obstructions[i]},
                                     {"complex fenestration file", &z.cfc[i]},
                                     {"CFD domain file", &o.cfd[i]},
                                     {"3D volumes file", &o.volumes_3d[i]},
                                     {"3D connections file", &o.connections_3d[i]},
                                     {"3D coordinates file", &o.coordinates_3d[i]},
                                     {"3D temperatures file", &o.temperatures_3d[i]},
                                     {"moisture file", &o.moisture_file[i]},
                                     {"SHOCC file", &o.shocc_file[i]},
                                     {"BASESIMP file", &o.basesimp_file[i]}}) {
      add(files, std::string(what) + zone, *name);
    }
  }
  add(files, "structured mesh file", o.structured_mesh_file);
  const ModelSideFilesType& s = ModelSideFiles;
  for (const auto& [what, name] : {
           Named{"flow network file", &FlowNetworkFile.file},
           {"plant network file", &PlantNetworkFile.file},
           {"electrical network file", &ElectricalNetworkFile.file},
           {"control file", &ModelControlFile.file},
           {"contaminants file", &s.contaminants},
           {"performance indicator file", &IpvDefinition.file},
           {"compliance data file", &NcmAssessorData.file},
           {"AIM-2 file", &Aim2InputFile.file},
           {"FMI file", &FmiFile.file},
           {"agents file", &AgentsFile.file},
           {"gremlins file", &GremlinsFile.file},
           {"temporal file", &TemporalFiles.file},
           {"ground topology file", &GroundTopologyFile.file},
           {"project log", &ModelNotesFiles.notes},
           {"bi-directional optics file", &s.bioptics},
           {"uncertainties file", &s.uncertainties},
           {"demands file", &s.demands},
           {"HVAC file", &s.hvac.name},
           {"hot water file", &s.hot_water.name},
           {"ventilation file", &s.ventilation.name},
           {"boundary conditions file", &s.boundary_conditions.name},
       }) {
    add(files, what, *name);
  }
  return files;
}

std::string configuration_in_folder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With the error code passed in, a missing or unreadable folder gives false here instead of an
  // exception, and the caller gets an empty path.
  if (!fs::is_directory(folder, ec)) return {};
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    // The match is on the exact extension, so "house.CFG" is passed over. Directory order is
    // unspecified: with several configurations in the folder, which one comes back is not fixed.
    if (e.path().extension() == ".cfg") return e.path().string();
  }
  return {};
}

}  // namespace halv
