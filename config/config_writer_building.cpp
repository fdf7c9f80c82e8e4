// The configuration file's last stretch: the model title, the building with
// one block per zone, the connections file name, anchors, zone groups, the
// flow network reference, the plant part and the closing references.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/format.h"
#include "common/written_numbers.h"
#include "config/config_writer_lines.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"
#include "model/sidefiles_stores.h"

namespace halv::config_writer {
namespace {

// Packed lists of anchors, groups and flow nodes: at most 124 characters.
inline constexpr int kListLineWidth = 124;
// Newest constructions file form that may still name a separate
// transparent-constructions file.
inline constexpr int kLastSeparateTmcVersion = 20;

// keyword + name with the comment when first is still unset (which it then
// sets), else without a comment.
void first_commented(ConfigLines& out, bool& first, std::string_view keyword, std::string_view name,
                     std::string_view comment) {
  // Composing the text is pointless once lines are dropped, but the flag is still set, so a
  // discarding run leaves the flags as a writing run would.
  if (out.drops_lines()) {
    first = true;
    return;
  }
  const std::string data = keyword_name(keyword, name);
  if (!first) {
    first = true;
    out.commented(kWideComment, data, comment);
  } else {
    out.put(data);
  }
}

// Unlike first_commented, this repeats the comment on every line it writes, so it needs no flag in
// FirstComments.
void commented_name(ConfigLines& out, std::string_view keyword, std::string_view name,
                    std::string_view comment) {
  out.commented(kWideComment, keyword_name(keyword, name), comment);
}

// Writes at most one shading line for zone j. Both keywords share the flag first.shading, so if
// zone 1 writes "*ise" with its comment, no later shading line carries one. A shading mode other
// than the two tested here writes nothing, even with the zone's flag at 1.
void write_shading(ConfigLines& out, int j, FirstComments& first) {
  if (ZoneFileFlags.flags(j, kZoneFlagShading) != 1) return;
  const int mode = SimulationOptions.shading_mode;
  if (mode == kEmbeddedShading) {
    // The embedded calculation's file name is derived from the zone number, so zone 3 gets
    // "../tmp/Z3.shd". It is stored in the model before the line below reads it back. After a
    // failed write the stored name is left as it was; a discarding run still sets it, since ok()
    // looks only at failures.
    if (out.ok()) ZoneFileNames.shading[j] = "../tmp/Z" + std::to_string(j) + ".shd";
    first_commented(out, first.shading, "*ise ", ZoneFileNames.shading[j],
                    "embedded S/I calculation");
  } else if (mode == kPreconstructedShading) {
    first_commented(out, first.shading, "*isi ", ZoneFileNames.shading[j],
                    "pre-constructed S/I file");
  }
}

// Writes one zone's lines from "*zon" to "*zend". Each optional line has its own test, and the
// tests differ: some flags must equal 1, others need only be nonzero, and the cfd line depends on
// its name. The caller passes the same first for every zone, so the commented lines fall in the
// earliest zone that writes each keyword.
void write_zone_block(ConfigLines& out, int j, FirstComments& first) {
  const ZoneFileNamesType& files = ZoneFileNames;
  const ZoneOptionalFilesType& optional = ZoneOptionalFiles;
  auto flag = [j](int column) { return ZoneFileFlags.flags(j, column); };

  // Guarded separately because the zone line is put together here rather than in a helper that
  // checks for dropped lines.
  if (!out.drops_lines()) {
    std::string zon = keyword_integers("*zon ", {flag(kZoneFlagIndex)}, 3);
    if (SimulationOptions.fluid[j] != 0) zon += " Water";
    out.commented(kWideComment, zon, "reference for " + cut(ZoneNames.name[j], kNameWidth));
  }
  first_commented(out, first.opr, "*opr ", files.operations[j], "schedules");
  first_commented(out, first.geo, "*geo ", files.geometry[j], "geometry");
  first_commented(out, first.con, "*con ", files.constructions[j], "constructions");
  if (flag(kZoneFlagObstructions) == 1) {
    commented_name(out, "*obs ", files.obstructions[j], "obstructions");
  }
  // Both conditions must hold. A version 20 constructions file with the flag at 1 gets a "*tmc"
  // line; a version 21 file gets none, whatever its flag says.
  if (ZoneConstructionVersion.version[j] <= kLastSeparateTmcVersion &&
      flag(kZoneFlagTransparent) == 1) {
    first_commented(out, first.tmc, "*tmc ", files.transparent[j], "transparent constructions");
  }
  if (files.cfc_flag[j] == 1) {
    commented_name(out, "*cfc ", files.cfc[j], "complex fenestration constructions");
  }
  if (flag(kZoneFlagViewFactors) == 1) {
    first_commented(out, first.ivf, "*ivf ", files.view_factors[j], "view factors");
  }
  if (flag(kZoneFlagGainControl) == 1) {
    commented_name(out, "*cgc ", files.gain_control[j], "casual gain control");
  }
  write_shading(out, j, first);
  if (flag(kZoneFlagConvection) == 1) {
    commented_name(out, "*ihc ", files.convection[j], "convective heat transfer coefficient file");
  }
  // The two tests reject different names: name_set refuses blank and "UNKNOWN" names, while
  // starts_filled also refuses a name that begins with two blanks but has text after them.
  if (name_set(optional.cfd[j]) && starts_filled(optional.cfd[j])) {
    commented_name(out, "*cfd ", optional.cfd[j], "cfd domain file");
  }
  // One value governs all four 3D files, so their lines appear together or not at all.
  if (optional.conduction_3d[j] != 0) {
    commented_name(out, "*cvs ", optional.volumes_3d[j], "3D volumes file");
    commented_name(out, "*cnc ", optional.connections_3d[j], "3D connections file");
    commented_name(out, "*ndc ", optional.coordinates_3d[j], "3D coordinates file");
    commented_name(out, "*3dt ", optional.temperatures_3d[j], "3D temperatures file");
  }
  if (optional.moisture[j] != 0) {
    commented_name(out, "*mst ", optional.moisture_file[j], "construction moisture file");
  }
  // This holds a single zone number, not a flag per zone, so at most one zone block carries the
  // "*csm" line. Zones count from 1, so 0 matches none.
  if (optional.structured_mesh_zone == j) {
    commented_name(out, "*csm ", optional.structured_mesh_file,
                   "construction structured mesh file");
  }
  if (optional.shocc[j] != 0) commented_name(out, "*shz ", optional.shocc_file[j], "SHOCC file");
  if (optional.basesimp[j] == 1) {
    commented_name(out, "*bsm ", optional.basesimp_file[j], "BASESIMP file");
  }
  out.put("*zend ");
}

// Every listed connection's entry in SurfaceConnectionIndex. A connection
// whose zone or surface lies outside the model's limits has no entry (the
// connections file still lists it; the reader rejects it there).
void index_connections() {
  const SurfaceConnectionsType& connections = SurfaceConnections;
  const int count = std::min(ModelSize.connections, kMaxConnections);
  for (int k = 1; k <= count; ++k) {
    const int zone = connections.zone[k];
    const int surface = connections.surface[k];
    // Checked before the write below, which would otherwise index the table with numbers outside
    // its bounds.
    if (zone < 1 || zone > kMaxZones || surface < 1 || surface > kMaxSurfaces) continue;
    // If two connections name the same zone and surface, the one with the higher number stays,
    // because k rises. Entries that no connection names keep their earlier value.
    SurfaceConnectionIndex.index(zone, surface) = k;
  }
}

void write_anchors(ConfigLines& out) {
  const ModelAnchorsType& anchors = ModelAnchors;
  // With no anchors the whole section is left out, "*End" included.
  if (anchors.count < 1) return;
  // The limited count goes into the heading as well as the loop, so the number after "*Anchor"
  // matches the anchors that follow.
  const int count = std::min(anchors.count, kMaxAnchors);
  out.put(keyword_integers("*Anchor ", {count}, 2), Failure::Name);
  for (int a = 1; a <= count; ++a) {
    // Keeps the loop and the span inside the fixed buffer. A negative count becomes 0, which gives
    // packed an empty span.
    const int members = std::clamp(anchors.members[a], 0, kMaxAnchorMembers);
    out.put(keyword_integers(
                pad(anchors.name[a], kNameWidth) + " " + pad(anchors.type[a], kAnchorTypeWidth),
                {anchors.members[a]}, 3),
            Failure::Name);
    std::array<int, kMaxAnchorMembers> items{};
    // The model's lists count from 1 and the buffer from 0, so member 1 goes to items[0].
    for (int m = 1; m <= members; ++m) items[static_cast<std::size_t>(m - 1)] = anchors.item(a, m);
    out.packed(std::span<const int>(items.data(), static_cast<std::size_t>(members)), 'S',
               kListLineWidth, Failure::Name);
  }
  out.put("*End", Failure::Name);
}

void write_groups(ConfigLines& out) {
  const ZoneGroupsType& groups = ZoneGroups;
  if (groups.count < 1) return;
  const int count = std::min(groups.count, kMaxZoneGroups);
  out.put(keyword_integers("*Group ", {count}, 2), Failure::Name);
  for (int g = 1; g <= count; ++g) {
    const int members = std::clamp(groups.members[g], 0, kMaxGroupMembers);
    // The group name is trimmed and so varies in length; the comma marks where it ends. Anchor
    // names are instead padded to a fixed width.
    out.put(keyword_integers(std::string(trim_right(cut(groups.name[g], kGroupNameWidth))) + ", ",
                             {groups.members[g]}, 3),
            Failure::Name);
    std::array<int, kMaxGroupMembers> zones{};
    for (int m = 1; m <= members; ++m) zones[static_cast<std::size_t>(m - 1)] = groups.zone(g, m);
    out.packed(std::span<const int>(zones.data(), static_cast<std::size_t>(members)), 'S',
               kListLineWidth, Failure::Name);
  }
  out.put("*End", Failure::Name);
}

// The name of the flow node linked to zone j; blank when it has none.
std::string zone_node_name(int j) {
  const int node = FlowNetworkFile.node[j];
  // A link is used only if it points at an existing node within the store: with 4 nodes, a link of
  // 5 gives a blank name, as does 0.
  if (node < 1 || node > std::min(FlowNetwork.node_count, kMaxFlowNodes)) return "";
  return cut(FlowNetwork.node_name[node], kNameWidth);
}

// Type 0 writes a single line saying there is no network. A positive type writes the type, the
// network file and the zones' nodes. A negative type writes nothing.
void write_flow_network(ConfigLines& out, int zones) {
  const FlowNetworkFileType& flow = FlowNetworkFile;
  if (flow.type == 0) {
    out.commented(kWideComment, keyword_integers("", {0}, 4), "no fluid flow network");
  } else if (flow.type > 0) {
    out.commented(kWideComment, keyword_integers("", {flow.type}, 4), "fluid flow network");
    out.put(std::string(trim_right(flow.file)) + " # flow file network file");
    std::vector<std::string> nodes;
    // Zones without a node add a blank entry instead of being skipped, so the position in the list
    // identifies the zone: the third name belongs to zone 3.
    for (int j = 1; j <= zones; ++j) nodes.push_back(zone_node_name(j));
    out.packed(std::span<const std::string>(nodes), 'C', kListLineWidth);
  }
}

void write_building(ConfigLines& out, FirstComments& first) {
  out.put("* Building");
  out.put(std::string(trim_right(ModelTitle.title)));
  const int zones = std::clamp(ModelSize.zones, 0, kMaxZones);
  out.commented(kWideComment, keyword_integers("", {ModelSize.zones}, 7), "number of zones");
  for (int j = 1; j <= zones; ++j) write_zone_block(out, j, first);
  commented_name(out, "*cnn ", SurfaceConnections.file, "surface connections file");
  // Indexing is skipped once a write has failed, but a discarding run still does it.
  if (out.ok()) index_connections();
  write_anchors(out);
  write_groups(out);
  write_flow_network(out, zones);
}

void write_plant(ConfigLines& out) {
  out.put("* Plant");
  // The empty keyword makes the line begin with the file name itself.
  commented_name(out, "", PlantNetworkFile.file, "plant network file");
  const std::string& boundary = ModelSideFiles.boundary_model;
  // Only a path that begins with "../" counts as a boundary model; a blank or other name writes
  // neither line.
  if (boundary.starts_with("../")) {
    out.put("* Boundary");
    out.put(pad(boundary, kFileNameWidth));
  }
}

void write_closing(ConfigLines& out) {
  struct Closing {
    const char* keyword;
    // A reference to the model's store, so the table copies no file names.
    const CosimulationFileType& file;
    const char* trailer;
  };
  const Closing closing[] = {
      {"*FMI ", FmiFile, "  # FMI specification file"},
      {"*agent ", AgentsFile, "  # agent file"},
      {"*gremlin ", GremlinsFile, "  # gremlin file"},
  };
  for (const Closing& line : closing) {
    // The given flag alone is not enough: a name whose first seven characters are "UNKNOWN" is
    // also left out.
    if (line.file.given != 0 && cut(line.file.file, 7) != "UNKNOWN") {
      out.put(keyword_name(line.keyword, line.file.file) + line.trailer);
    }
  }
}

}  // namespace

// The configuration type picks the parts. A registration-only model ends after its title, without
// the closing references. A plant-only model writes its title after the plant part, because
// write_building, which otherwise writes it, does not run. Types not named here are handled as
// building only, as configuration_type_comment also does.
void write_building_to_end(ConfigLines& out, WriteContext& context) {
  const std::string title(trim_right(ModelTitle.title));
  switch (ConfigurationType.type) {
    case kRegistrationOnly:
      out.put(title);
      return;
    case kPlantOnly:
      write_plant(out);
      out.put(title);
      break;
    case kBuildingAndPlant:
      write_building(out, context.first);
      write_plant(out);
      break;
    default:
      write_building(out, context.first);
      break;
  }
  write_closing(out);
}

}  // namespace halv::config_writer
