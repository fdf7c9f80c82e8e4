// The end of an upgrade: a drawing added to a model that is there. The
// model keeps every line of its configuration and every file of its zones;
// what the drawing adds goes in beside them: the zones the model lacks with
// files of their own, and the surfaces and obstruction blocks it gives a
// zone of the model, into that zone's files in their own form. What would
// put a surface over one the zone holds, adds nothing, or goes into a file
// that cannot take it whole is refused before anything is written, and
// every file stays as it was.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/conversion_failures.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/zone_transparent.h"
#include "dxf/dxf_import.h"
#include "dxf/dxf_reading.h"
#include "dxf/model_files.h"
#include "dxf/model_texts.h"
#include "dxf/surface_overlaps.h"
#include "geometry/default_attributes.h"
#include "geometry/geometry_reader.h"
#include "geometry/geometry_writer.h"
#include "geometry/legacy_geometry_reader.h"
#include "geometry/legacy_geometry_writer.h"
#include "geometry/obstruction_file.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

using dxf::kZoneFileUnit;
using dxf::model_file_path;
using dxf::TextLines;

// A face this near a surface's plane lies in it.
constexpr double kPlaneTolerance = 0.01;
constexpr float kTaggedVersion = 1.1f;

int out() { return TerminalChannels.output; }

std::string trimmed(std::string_view text) { return std::string(trim_right(text)); }

const std::vector<dxf::ExistingZone>& existing() { return dxf::reading.existing_zones; }
int zones_had() { return static_cast<int>(existing().size()); }
const dxf::ExistingZone& had(int z) { return existing()[static_cast<std::size_t>(z - 1)]; }
// The surfaces the drawing gives zone z of the model.
int added_surfaces(int z) { return ZoneGeometryCounts.surfaces[z] - had(z).surfaces; }
std::string zone_name(int z) { return trimmed(ZoneNames.name[z]); }
const std::string& drawing() { return dxf::reading.drawing; }

// The obstruction blocks the drawing gives zone z.
int drawn_blocks(int z) {
  return static_cast<int>(std::ranges::count(dxf::reading.obstruction_zones, z));
}

bool reachable(const std::string& file) {
  return !file_name_unset(file) && reachable_file(model_file_path(trimmed(file)));
}

bool read_lines(const std::string& file, TextLines& lines) {
  lines.clear();
  UnitOpen how;
  how.status = UnitStatus::Old;
  if (open_unit(kZoneFileUnit, model_file_path(trimmed(file)), how) != 0) return false;
  std::string line;
  int status = 0;
  while ((status = read_line(kZoneFileUnit, line)) == 0) lines.push_back(line);
  close_unit(kZoneFileUnit);
  return status == kIoEnd;
}

// Writes a file of the model whole; one that cannot be written ends the run
// (the files written before are put back).
void write_lines(const std::string& file, const TextLines& lines) {
  const std::string name = trimmed(file);
  if (!dxf::open_model_file(name)) output_not_written(model_file_path(name));
  for (const std::string& line : lines) write_line(kZoneFileUnit, line);
  if (!dxf::close_model_file()) output_not_written(model_file_path(name));
}

// Stops an upgrade that is refused: its lines said, the token line.
[[noreturn]] void refuse(const std::vector<std::string>& lines, std::string_view token) {
  for (const std::string& line : lines) edisp248(out(), line, 100);
  stop_failed(token);
}

// ---------------------------------------------------------------------------
// Faces over the surfaces a zone holds.

// The vertex numbers of surface s of zone z, in order.
std::vector<int> vertex_numbers(int z, int s) {
  const ZoneGeometryStoreType& g = ZoneGeometryStore;
  std::vector<int> list;
  for (int k = 1; k <= g.vertices_per_surface(z, s); ++k) list.push_back(g.vertex_list(z, s, k));
  return list;
}

std::vector<Point3> corners(int z, int s) {
  const ZoneGeometryStoreType& g = ZoneGeometryStore;
  std::vector<Point3> p;
  for (const int v : vertex_numbers(z, s)) p.push_back({g.x(z, v), g.y(z, v), g.z(z, v)});
  return p;
}

// Whether surfaces s and t of zone z have the same vertices, in whatever
// order, within the tolerance by which the import reuses a vertex.
bool same_surface(int z, int s, int t) {
  const ZoneGeometryStoreType& g = ZoneGeometryStore;
  const int n = g.vertices_per_surface(z, s);
  if (n != g.vertices_per_surface(z, t)) return false;
  const auto close = [&, z](int v, int w) {
    return ISCLOSE(g.x(z, v), g.x(z, w), kDxfVertexTolerance) &&
           ISCLOSE(g.y(z, v), g.y(z, w), kDxfVertexTolerance) &&
           ISCLOSE(g.z(z, v), g.z(z, w), kDxfVertexTolerance);
  };
  // Every vertex of surface a is one of surface b's.
  const auto within = [&](int a, int b) {
    for (int i = 1; i <= n; ++i) {
      bool found = false;
      for (int j = 1; j <= n && !found; ++j) {
        found = close(g.vertex_list(z, a, i), g.vertex_list(z, b, j));
      }
      if (!found) return false;
    }
    return true;
  };
  return within(s, t) && within(t, s);
}

// What the drawing puts over the surfaces zone z holds, after "Zone <name>
// "; empty when it puts nothing there. A transparent face that lies within
// an opaque surface is an opening, which a new model takes as it is drawn.
std::string drawn_over(int z) {
  const int first = had(z).surfaces + 1;
  const int last = ZoneGeometryCounts.surfaces[z];
  std::vector<std::vector<int>> faces;
  for (int s = first; s <= last; ++s) faces.push_back(vertex_numbers(z, s));
  if (closed_shell(faces)) {
    return "gets from the drawing " + drawing() +
           " faces that close on themselves beside its own surfaces: the zone drawn again, or "
           "moved.";
  }
  for (int s = first; s <= last; ++s) {
    const std::vector<Point3> face = corners(z, s);
    for (int t = 1; t < first; ++t) {
      const std::vector<Point3> surface = corners(z, t);
      const double shared = shared_area(face, surface, kPlaneTolerance);
      const double slack =
          kDxfVertexTolerance * std::max(polygon_width(face), polygon_width(surface));
      if (shared <= slack) continue;
      if (ZoneTmcData.index(z, s) == 1 && !surface_is_transparent(z, t) &&
          shared >= polygon_area(face) - slack) {
        continue;
      }
      return "holds a surface (" + trimmed(SurfaceAttributes.name(z, t)) +
             ") that a face the drawing " + drawing() + " gives it overlaps.";
    }
  }
  return {};
}

// ---------------------------------------------------------------------------
// What an upgrade adds, and the files that must take it.

// The drawing's surfaces and blocks of a zone of the model, and where the
// blocks go.
enum class BlocksTo { Nowhere, ObstructionFile, GeometryFile, NewObstructionFile };

struct ZoneAddition {
  int zone = 0;
  int surfaces = 0;  // added
  int blocks = 0;    // added
  bool tagged = false;
  BlocksTo blocks_to = BlocksTo::Nowhere;
  TextLines obstruction_lines;  // the zone's obstruction file, when the blocks go there
  dxf::ObstructionLines obstructions;
};

// A file of a zone that holds an entry for each surface: the drawing's
// surfaces cannot be added to it.
struct SurfaceFile {
  std::string_view what;
  std::function<bool(int)> named;
  std::function<std::string(int)> file;
};

const std::vector<SurfaceFile>& surface_files() {
  const auto flag = [](int column) {
    return [column](int z) { return ZoneFileFlags.flags(z, column) == 1; };
  };
  static const std::vector<SurfaceFile> files = {
      {"constructions file", [](int) { return true; },
       [](int z) { return ZoneFileNames.constructions[z]; }},
      {"transparent constructions file", flag(kZoneFlagTransparent),
       [](int z) { return ZoneFileNames.transparent[z]; }},
      {"complex fenestration file", [](int z) { return ZoneFileNames.cfc_flag[z] == 1; },
       [](int z) { return ZoneFileNames.cfc[z]; }},
      {"view factor file", flag(kZoneFlagViewFactors),
       [](int z) { return ZoneFileNames.view_factors[z]; }},
      {"shading and insolation file",
       [](int z) {
         return ZoneFileFlags.flags(z, kZoneFlagShading) == 1 &&
                SimulationOptions.shading_mode == kPreconstructedShading;
       },
       [](int z) { return ZoneFileNames.shading[z]; }},
      {"convection coefficient file", flag(kZoneFlagConvection),
       [](int z) { return ZoneFileNames.convection[z]; }},
      {"3D conduction files", [](int z) { return ZoneOptionalFiles.conduction_3d[z] != 0; },
       [](int z) { return ZoneOptionalFiles.volumes_3d[z]; }},
      {"construction moisture file", [](int z) { return ZoneOptionalFiles.moisture[z] != 0; },
       [](int z) { return ZoneOptionalFiles.moisture_file[z]; }},
      {"structured mesh file", [](int z) { return ZoneOptionalFiles.structured_mesh_zone == z; },
       [](int) { return ZoneOptionalFiles.structured_mesh_file; }},
  };
  return files;
}

// The lines refusing the drawing's surfaces for the zones whose files hold
// an entry per surface.
std::vector<std::string> surfaces_not_taken(const std::vector<ZoneAddition>& additions) {
  std::vector<std::string> lines;
  for (const ZoneAddition& a : additions) {
    if (a.surfaces == 0) continue;
    for (const SurfaceFile& f : surface_files()) {
      if (!f.named(a.zone) || !reachable(f.file(a.zone))) continue;
      lines.push_back("Zone " + zone_name(a.zone) + " cannot take the " +
                      std::to_string(a.surfaces) + " surface(s) the drawing " + drawing() +
                      " gives it: its " + std::string(f.what) + " " + trimmed(f.file(a.zone)) +
                      " holds an entry for each of its surfaces, which the drawing cannot give.");
    }
  }
  return lines;
}

// Where the drawing's blocks for zone z go: into its obstruction file, or
// into its geometry file where it holds its blocks (or, without an
// obstruction file, is in the tagged form), else into a new obstruction
// file. A zone would hold at most 200 blocks.
void place_blocks(ZoneAddition& a, std::vector<std::string>& refused) {
  const int z = a.zone;
  const int flag = ZoneFileFlags.flags(z, kZoneFlagObstructions);
  if (flag == 1) {
    a.blocks_to = BlocksTo::ObstructionFile;
    const std::string file = ZoneFileNames.obstructions[z];
    std::string why;
    if (!read_lines(file, a.obstruction_lines)) {
      why = "cannot be read";
    } else if (const std::string missing =
                   dxf::find_obstruction_blocks(a.obstruction_lines, a.obstructions);
               !missing.empty()) {
      why = "has not " + missing + " where its reader reads them";
    }
    if (!why.empty()) {
      refused.push_back("Zone " + zone_name(z) +
                        " cannot take the obstruction blocks the drawing " + drawing() +
                        " gives it: its obstruction file " + trimmed(file) + " " + why + ".");
      return;
    }
  } else if (flag == 2 || a.tagged) {
    a.blocks_to = BlocksTo::GeometryFile;
  } else {
    a.blocks_to = BlocksTo::NewObstructionFile;
  }
  const int held = a.blocks_to == BlocksTo::ObstructionFile ? a.obstructions.count
                   : a.blocks_to == BlocksTo::GeometryFile  ? ObstructionBlocks.count[z]
                                                            : 0;
  if (held + a.blocks > kMaxObstructionBlocks) {
    dxf_store_full("obstruction blocks in one zone", kMaxObstructionBlocks, dxf_zone_text(z));
  }
}

// The control file's zone links, which the new zones join unlinked.
struct ControlLinks {
  bool edit = false;
  TextLines lines;
  std::size_t line = 0;
  std::size_t end = 0;
};

// The model-wide files that list the zones one by one, for the new zones:
// the control file's zone links take them unlinked; the compliance data
// cannot take them.
std::vector<std::string> zones_not_taken(ControlLinks& control) {
  std::vector<std::string> lines;
  const int added = ModelSize.zones - zones_had();
  if (added == 0) return lines;
  const std::string start = "The model cannot take the " + std::to_string(added) +
                            " new zone(s) of the drawing " + drawing() + ": ";
  if (reachable(NcmAssessorData.file)) {
    lines.push_back(start + "its compliance data file " + trimmed(NcmAssessorData.file) +
                    " holds the data of each of its zones, which the drawing cannot give.");
  }
  const std::string& file = ModelControlFile.file;
  if (reachable(file)) {
    std::string why;
    if (!read_lines(file, control.lines)) {
      why = "cannot be read";
    } else if (const std::string missing = dxf::find_zone_links(
                   control.lines, zones_had(), control.edit, control.line, control.end);
               !missing.empty()) {
      why = "has not " + missing + " where its reader reads them";
    }
    if (!why.empty()) {
      lines.push_back(start + "its control file " + trimmed(file) + " " + why +
                      ", where each zone is linked to its control.");
    }
  }
  return lines;
}

// ---------------------------------------------------------------------------
// The files written.

// Numbers the surface connections: the model's own keep theirs, the
// drawing's surfaces follow, zone by zone.
void number_connections() {
  ModelSize.connections = dxf::reading.existing_connections;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    const int first = z <= zones_had() ? had(z).surfaces + 1 : 1;
    for (int s = first; s <= ZoneGeometryCounts.surfaces[z]; ++s) dxf::add_connection(z, s);
  }
}

// The rows of the connections that follow the model's own.
std::vector<std::string> new_connection_rows() {
  std::vector<std::string> rows;
  const SurfaceConnectionsType& c = SurfaceConnections;
  for (int i = dxf::reading.existing_connections + 1; i <= ModelSize.connections; ++i) {
    std::string line;
    for (const int v : {c.zone[i], c.surface[i], c.boundary_type[i], c.data_1[i], c.data_2[i]}) {
      append_whole_I(line, v, 4);
    }
    rows.push_back(line);
  }
  return rows;
}

// A surface name no other surface of zone z (1 to s - 1) has: the default
// one, or one numbered further.
void name_apart(int z, int s) {
  std::string& name = SurfaceAttributes.name(z, s);
  const auto taken = [&](const std::string& candidate) {
    for (int t = 1; t < s; ++t) {
      if (trim(SurfaceAttributes.name(z, t)) == candidate) return true;
    }
    return false;
  };
  name = numbered_apart(trim(name), kNameWidth, taken, "-");
}

// Zone z's geometry file again, with the drawing's surfaces (and, where
// they go there, blocks) after its own, in the form it has; read back once
// written. The zone's own surfaces, attributes and sections stay as they
// are.
void write_zone_geometry(const ZoneAddition& a) {
  const int z = a.zone;
  const std::string file = trimmed(ZoneFileNames.geometry[z]);
  // The drawing's vertices and surfaces, kept before the file is read again.
  const ZoneGeometryStoreType& g = ZoneGeometryStore;
  const int vertices = ZoneGeometryCounts.vertices[z];
  const int surfaces = ZoneGeometryCounts.surfaces[z];
  std::vector<std::array<float, 3>> points;
  for (int v = had(z).vertices + 1; v <= vertices; ++v) {
    points.push_back({g.x(z, v), g.y(z, v), g.z(z, v)});
  }
  std::vector<std::vector<int>> lists;
  std::vector<bool> transparent;
  for (int s = had(z).surfaces + 1; s <= surfaces; ++s) {
    lists.push_back(vertex_numbers(z, s));
    transparent.push_back(ZoneTmcData.index(z, s) == 1);
  }
  const auto unreadable = [&](std::string_view why) {
    edisp248(out(),
             "Zone " + zone_name(z) + " of the model cannot be upgraded: its geometry file " +
                 file + " " + std::string(why) + ".",
             100);
    stop_failed("morphel_error corrupt_zone_file");
  };
  if (!read_zone_geometry(kGeometryReadUnit, z, file)) unreadable("cannot be read again");
  CurrentZoneGeometryType& c = CurrentZoneGeometry;
  if (c.vertex_count != had(z).vertices || c.surface_count != had(z).surfaces) {
    unreadable("has changed since the model was read");
  }
  for (const auto& p : points) {
    const int v = ++c.vertex_count;
    c.x[v] = p[0];
    c.y[v] = p[1];
    c.z[v] = p[2];
  }
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const int s = ++c.surface_count;
    c.vertices_per_surface[s] = static_cast<int>(lists[i].size());
    for (std::size_t k = 0; k < lists[i].size(); ++k) {
      c.vertex_list(s, static_cast<int>(k) + 1) = lists[i][k];
    }
  }
  ZoneGeometryCounts.vertices[z] = c.vertex_count;
  ZoneGeometryCounts.surfaces[z] = c.surface_count;
  for (int s = had(z).surfaces + 1; s <= c.surface_count; ++s) {
    SURFDEFATT(z, s);
    name_apart(z, s);
    if (transparent[static_cast<std::size_t>(s - had(z).surfaces - 1)]) {
      SurfaceAttributes.optical(z, s) = "TRAN";
    }
    SurfaceIndentations.depth[s] = 0.0f;
  }
  if (a.blocks_to == BlocksTo::GeometryFile && a.blocks > 0) {
    ZoneFileFlags.flags(z, kZoneFlagObstructions) = 2;
    dxf::collect_obstructions(z, ObstructionBlocks.count[z] + 1);
  }
  std::string name = file;
  int status = 0;
  if (a.tagged) {
    GEOWRITE(kZoneFileUnit, name, z, out(), 3, status);
  } else {
    GEOWRITEGEN(kZoneFileUnit, name, z, 3, status);
  }
  if (status != 0) output_not_written(model_file_path(file));
  dxf::remember_replaced(model_file_path(file));
  if (!read_zone_geometry(kGeometryReadUnit, z, file)) unreadable("is not read back as written");
}

// Zone z's obstruction file again, with the drawing's blocks after its own;
// read back once written.
void write_zone_obstructions(ZoneAddition& a) {
  const int z = a.zone;
  if (a.blocks_to == BlocksTo::NewObstructionFile) {
    ZoneFileFlags.flags(z, kZoneFlagObstructions) = 1;
    ZoneFileNames.obstructions[z] =
        cut(dxf::zone_file_prefix() + zone_name(z) + ".obs", kFileNameWidth);
  }
  const std::string file = trimmed(ZoneFileNames.obstructions[z]);
  if (a.blocks_to == BlocksTo::NewObstructionFile) {
    ObstructionBlocks.count[z] = 0;
    dxf::collect_obstructions(z);
    if (!dxf::write_obstruction_file(z)) output_not_written(model_file_path(file));
  } else {
    ObstructionBlocks.count[z] = a.obstructions.count;
    dxf::collect_obstructions(z, a.obstructions.count + 1);
    TextLines& lines = a.obstruction_lines;
    std::vector<std::string> blocks;
    for (int b = a.obstructions.count + 1; b <= ObstructionBlocks.count[z]; ++b) {
      blocks.push_back(dxf::obstruction_block_line(z, b));
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a.obstructions.blocks_end),
                 blocks.begin(), blocks.end());
    lines[a.obstructions.count_line] =
        dxf::with_first_number(lines[a.obstructions.count_line], ObstructionBlocks.count[z]);
    write_lines(file, lines);
  }
  int status = 0;
  EGOMST(kGeometryReadUnit, z, ZoneFileNames.obstructions[z], 0, 0, out(), status);
  if (status != 0) {
    edisp248(out(),
             "Zone " + zone_name(z) + " of the model cannot be upgraded: its obstruction file " +
                 trimmed(ZoneFileNames.obstructions[z]) + " is not read back as written.",
             100);
    stop_failed("morphel_error corrupt_zone_file");
  }
}

// The connections file as the model has it, which takes the rows of the
// drawing's surfaces after its own (none yet: a new file is written).
struct ConnectionsText {
  bool there = false;
  TextLines lines;
  dxf::ConnectionRows at;
};

// Empty when the connections file is as its reader read it, or not there.
std::string read_connections_text(ConnectionsText& text) {
  const std::string& file = SurfaceConnections.file;
  text.there = reachable(file);
  if (!text.there) return {};
  if (!read_lines(file, text.lines) ||
      !dxf::find_connection_rows(text.lines, dxf::reading.existing_connections, text.at).empty()) {
    return "The connections file " + trimmed(file) +
           " is not as the model was read: nothing was changed.";
  }
  return {};
}

void write_connections_text(ConnectionsText& text) {
  if (!text.there) {
    dxf::write_connections_file();
    return;
  }
  TextLines& lines = text.lines;
  const std::vector<std::string> rows = new_connection_rows();
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(text.at.rows_end), rows.begin(),
               rows.end());
  lines[text.at.count_line] =
      dxf::with_first_number(lines[text.at.count_line], ModelSize.connections);
  std::string stamp;
  dstamp(stamp);
  lines[text.at.date_line] = "*Date " + pad(stamp, 24);
  write_lines(SurfaceConnections.file, lines);
}

// The configuration as it was, with the new zone count, the new zones'
// blocks and flow nodes, the obstruction files its zones gained and the
// connections it holds itself.
TextLines upgraded_configuration(const dxf::BuildingPart& part,
                                 const std::vector<ZoneAddition>& additions) {
  TextLines lines = dxf::reading.configuration;
  const int added = ModelSize.zones - zones_had();
  // Each change in its place, the last first, so that the places before it
  // stay where they were found; at one place a line is changed before
  // lines are put before it, and the new zones' blocks come last there.
  enum Order { Replace, ZoneBlocks, Other };
  struct Change {
    std::size_t at;
    Order order;
    std::function<void(TextLines&)> make;
  };
  const auto replace = [](std::size_t at, std::function<std::string(const std::string&)> with) {
    return Change{at, Replace, [at, with](TextLines& l) { l[at] = with(l[at]); }};
  };
  const auto insert = [](std::size_t at, Order order, TextLines added_lines) {
    return Change{at, order, [at, added_lines](TextLines& l) {
                    l.insert(l.begin() + static_cast<std::ptrdiff_t>(at), added_lines.begin(),
                             added_lines.end());
                  }};
  };
  std::vector<Change> changes;
  changes.push_back(replace(part.zone_count, [](const std::string& line) {
    return dxf::with_first_number(line, ModelSize.zones);
  }));
  TextLines blocks;
  for (int z = zones_had() + 1; z <= ModelSize.zones; ++z) {
    for (const std::string& line : dxf::zone_block_lines(z)) blocks.push_back(line);
  }
  changes.push_back(insert(part.new_zones_at, ZoneBlocks, blocks));
  if (added > 0 && part.node_list) {
    const std::vector<std::string> nodes(static_cast<std::size_t>(added), "0");
    changes.push_back(replace(part.node_line, [&part, nodes](const std::string& line) {
      return dxf::with_words_after(line, part.node_end, nodes);
    }));
  }
  for (const ZoneAddition& a : additions) {
    if (a.blocks_to != BlocksTo::NewObstructionFile) continue;
    const auto z = static_cast<std::size_t>(a.zone - 1);
    const std::size_t at = part.ends_with_zend[z] ? part.zone_end[z] : part.zone_end[z] + 1;
    changes.push_back(insert(at, Other, {dxf::obstruction_line(a.zone)}));
  }
  if (!part.connections_in_file) {
    changes.push_back(insert(part.connection_rows_end, Other, new_connection_rows()));
    changes.push_back(replace(part.connection_count, [](const std::string& line) {
      return dxf::with_first_number(line, ModelSize.connections);
    }));
  }
  std::ranges::stable_sort(changes, [](const Change& x, const Change& y) {
    return x.at != y.at ? x.at > y.at : x.order < y.order;
  });
  for (const Change& c : changes) c.make(lines);
  return lines;
}

// The faces passed over, said once.
void say_passed_over() {
  const int passed = dxf::reading.passed_over;
  if (passed == 0) return;
  edisp248(out(),
           std::to_string(passed) + " face(s) the drawing " + drawing() +
               " gives the model's zones are surfaces they hold already: they are passed over.",
           100);
}

}  // namespace

namespace dxf {

bool upgrading() { return reading.upgrade; }

void pass_over_own_surface(int z) {
  if (!reading.upgrade || z < 1 || z > zones_had()) return;
  const int k = ZoneGeometryCounts.surfaces[z];
  if (k <= had(z).surfaces) return;
  for (int t = 1; t <= had(z).surfaces; ++t) {
    if (!same_surface(z, k, t)) continue;
    // Its vertices are the zone's own: a vertex apart from them would not
    // be one of the surface's.
    ZoneGeometryStoreType& g = ZoneGeometryStore;
    for (int i = 1; i <= g.vertices_per_surface(z, k); ++i) g.vertex_list(z, k, i) = 0;
    g.vertices_per_surface(z, k) = 0;
    if (SurfaceConnectionIndex.index(z, k) == ModelSize.connections) --ModelSize.connections;
    SurfaceConnectionIndex.index(z, k) = 0;
    ZoneTmcData.index(z, k) = 0;
    ZoneGeometryCounts.surfaces[z] = k - 1;
    ++reading.passed_over;
    return;
  }
}

void refuse_surfaces_over_the_model() {
  for (int z = 1; z <= zones_had(); ++z) pass_over_own_surface(z);
  std::vector<std::string> lines;
  for (int z = 1; z <= zones_had(); ++z) {
    if (added_surfaces(z) <= 0) continue;
    if (const std::string over = drawn_over(z); !over.empty()) {
      lines.push_back("Zone " + zone_name(z) + " " + over);
    }
  }
  if (lines.empty()) return;
  lines.emplace_back(
      "An upgrade adds only the zones and surfaces a model does not have: nothing was changed.");
  lines.emplace_back(
      "To bring in an edited drawing of the model, import it as a new model (without -u).");
  refuse(lines, "morphel_error zone_already_drawn");
}

void finish_upgrade(int verbosity) {
  refuse_surfaces_over_the_model();
  say_passed_over();
  leave_out_zones([](int z) {
    return std::string(ZoneGeometryCounts.surfaces[z] == 0 ? "has no surfaces and is left out."
                                                           : "");
  });
  // What the drawing gives the model's zones.
  std::vector<ZoneAddition> additions;
  for (int z = 1; z <= zones_had(); ++z) {
    ZoneAddition a;
    a.zone = z;
    a.surfaces = added_surfaces(z);
    a.blocks = drawn_blocks(z);
    bool tagged = false;
    CLOSETO(GeometryFileVersions.version[z], kTaggedVersion, 0.01f, tagged);
    a.tagged = tagged;
    if (a.surfaces > 0 || a.blocks > 0) additions.push_back(a);
  }
  const std::string configuration = trimmed(unit_file_name(ConverterUnits.output));
  const auto refuse_if_nothing_added = [&] {
    if (!additions.empty() || ModelSize.zones > zones_had()) return;
    refuse({"The drawing " + drawing() + " adds nothing to the model " + configuration +
            ": nothing was changed."},
           "morphel_error nothing_to_add");
  };
  refuse_if_nothing_added();
  // Every file that is to take what the drawing adds must take it whole.
  dxf::BuildingPart part;
  if (const std::string missing = find_building_part(reading.configuration, zones_had(),
                                                     reading.existing_connections, part);
      !missing.empty()) {
    refuse({"The configuration " + configuration + " cannot be upgraded: " + missing +
            " is not where its reader reads it. Nothing was changed."},
           "morphel_error corrupt_update_file");
  }
  ConnectionsText connections;
  if (part.connections_in_file) {
    if (const std::string why = read_connections_text(connections); !why.empty()) {
      refuse({why}, "morphel_error corrupt_update_file");
    }
  }
  std::vector<std::string> refused = surfaces_not_taken(additions);
  for (ZoneAddition& a : additions) {
    if (a.blocks > 0) place_blocks(a, refused);
  }
  ControlLinks control;
  for (const std::string& line : zones_not_taken(control)) refused.push_back(line);
  if (!refused.empty()) {
    refused.emplace_back(
        "An upgrade adds only what the model's files can take whole: nothing was changed. Draw "
        "new surfaces on a layer of a zone of their own, or import the drawing as a new model.");
    refuse(refused, "morphel_error files_not_upgraded");
  }

  // The new zones' files, read back: a zone the reader refuses is left out.
  if (const std::vector<std::string> unwritten = write_zone_files(zones_had() + 1, verbosity);
      !unwritten.empty()) {
    output_not_written(unwritten.front());
  }
  refuse_if_nothing_added();
  number_connections();
  // The zones of the model that the drawing adds to.
  for (ZoneAddition& a : additions) {
    if (a.surfaces > 0 || a.blocks_to == BlocksTo::GeometryFile) write_zone_geometry(a);
    if (a.blocks_to == BlocksTo::ObstructionFile || a.blocks_to == BlocksTo::NewObstructionFile) {
      write_zone_obstructions(a);
    }
  }
  for (int z = zones_had() + 1; z <= ModelSize.zones; ++z) {
    if (ZoneFileFlags.flags(z, kZoneFlagObstructions) != 1) continue;
    ObstructionBlocks.count[z] = 0;
    collect_obstructions(z);
    if (!write_obstruction_file(z)) {
      output_not_written(model_file_path(trimmed(ZoneFileNames.obstructions[z])));
    }
  }
  if (part.connections_in_file && ModelSize.connections > reading.existing_connections) {
    write_connections_text(connections);
  }
  const TextLines lines = upgraded_configuration(part, additions);
  if (control.edit && ModelSize.zones > zones_had()) {
    control.lines[control.line] = with_words_after(
        control.lines[control.line], control.end,
        std::vector<std::string>(static_cast<std::size_t>(ModelSize.zones - zones_had()), "0"));
    write_lines(ModelControlFile.file, control.lines);
  }
  // The configuration last, written beside the file it replaces.
  remember_replaced(earlier_file_of(ConverterUnits.output));
  for (const std::string& line : lines) put_config(line);
  if (flush_unit(ConverterUnits.output) != 0) {
    output_not_written(unit_file_name(ConverterUnits.output));
  }
  close_conversion_output(ConverterUnits.output);
}

}  // namespace dxf

void keep_configuration_lines(std::vector<std::string> lines) {
  dxf::reading.upgrade = true;
  dxf::reading.configuration = std::move(lines);
}

}  // namespace halv
