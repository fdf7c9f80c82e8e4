// The end of a drawing's import: the files of the new model made from it
// (its zone, obstruction and connections files, and the zone lines and the
// tail of its configuration), the end of the viewer file, and the layer
// list.
#include "dxf/model_from_dxf.h"

#include <array>
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/conversion_failures.h"
#include "common/dates.h"
#include "common/fast_paths.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/free_form.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/program_stop.h"
#include "common/run_files.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/zone_transparent.h"
#include "geometry/far_from_origin.h"
#include "dxf/dxf_import.h"
#include "dxf/dxf_reading.h"
#include "dxf/geometry_from_dxf.h"
#include "dxf/zone_read_back.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kZoneFileUnit = 11;
constexpr int kObstructionValues = 7;  // origin X Y Z, width, depth, height, angle

int out() { return TerminalChannels.output; }

std::string trimmed(std::string_view text) { return std::string(trim_right(text)); }

// The zones the model had before the drawing was read.
const std::vector<dxf::ExistingZone>& existing_zones() { return dxf::reading.existing_zones; }

// A file of the conversion that could not be written whole ends the run
// with the message, the line naming the file and the token line.
[[noreturn]] void stop_unwritten(std::string_view message, std::string_view file) {
  edisp(out(), message);
  output_not_written(file);
}

// Writes a line of the configuration; a failed write ends the run.
void put_config(std::string_view line) {
  if (write_line(ConverterUnits.output, line) != 0) {
    stop_unwritten(" Problem writing config data config...", unit_file_name(ConverterUnits.output));
  }
}

// A model file's name as it is opened: in the model's folder unless it
// begins with '/'.
std::string model_file_path(const std::string& file) {
  std::string name = file;
  std::string full;
  int ier = 0;
  addpath(name, full, ier);
  return trimmed(full);
}

// True for a zone of the model that the drawing added no surface to: its
// files are kept as they are.
bool untouched_existing_zone(int z) {
  if (z > static_cast<int>(existing_zones().size())) return false;
  const dxf::ExistingZone& e = existing_zones()[static_cast<std::size_t>(z - 1)];
  return ZoneGeometryCounts.surfaces[z] == e.surfaces &&
         ZoneFileFlags.flags(z, kZoneFlagObstructions) == e.obstruction_flag;
}

// The file the unit is open on, when a file that was there before the run
// stands at its name (a replacing unit writes beside it until it is
// closed); empty otherwise.
std::string earlier_file_of(int unit) {
  const std::string path = unit_file_name(unit);
  return !path.empty() && reachable_file(path) && !made_by_run(path) ? path : std::string();
}

void remember_replaced(const std::string& earlier) {
  if (!earlier.empty()) dxf::reading.replaced_files.push_back(earlier);
}

// The zone lines of the configuration: the zone count, then each zone's
// files.
void write_zone_lines() {
  put_config(fmt_I(ModelSize.zones, 7) + "  # no of zones");
  for (int z = 1; z <= ModelSize.zones; ++z) {
    if (ConfigVersion.version <= 2) {
      USRMSG("Configuration file is an old format. ", "skipping read... ", "W");
      stop_failed("morphel_error corrupt_update_file");
    }
    put_config("*zon " + fmt_I(ZoneFileFlags.flags(z, kZoneFlagIndex), 3) + "   # reference for " +
               pad(ZoneNames.name[z], kNameWidth));
    put_config("*opr " + trimmed(ZoneFileNames.operations[z]) + "  # schedules");
    put_config("*geo " + trimmed(ZoneFileNames.geometry[z]) + "  # geometry");
    put_config("*con " + trimmed(ZoneFileNames.constructions[z]) + "  # construction");
    if (ZoneFileFlags.flags(z, kZoneFlagObstructions) == 1) {
      put_config("*obs " + trimmed(ZoneFileNames.obstructions[z]));
    }
    put_config("*zend ");
  }
}

// One obstruction record: the zone name (first 12 columns) and seven values.
bool read_obstruction_record(std::string_view record, std::string& name,
                             std::array<float, kObstructionValues>& values) {
  name = std::string(trim(columns(record, 1, kNameWidth)));
  std::istringstream rest(columns(record, kNameWidth + 1, record.size()));
  for (float& value : values) {
    std::string word;
    double v = 0.0;
    if (!(rest >> word) || !free_form_real(word, v)) return false;
    value = static_cast<float>(v);
  }
  return true;
}

std::string obstruction_block_name(int record) {
  return "dxf" + (record < 100 ? fmt_I(record, 2, 2) : std::to_string(record));
}

void collect_obstructions(int z) {
  ObstructionBlocksType& o = ObstructionBlocks;
  o.count[z] = 0;
  for (int j = 1; j <= DxfLineCounts.obstructions; ++j) {
    std::string name;
    std::array<float, kObstructionValues> v{};
    if (!read_obstruction_record(DxfObstructionLines.line[j], name, v)) {
      edisp(out(), "Obstruction record not readable: " + trimmed(DxfObstructionLines.line[j]));
      continue;
    }
    if (name != trim(ZoneNames.name[z])) continue;
    if (o.count[z] >= kMaxObstructionBlocks) {
      dxf_store_full("obstruction blocks in one zone", kMaxObstructionBlocks, dxf_zone_text(z));
    }
    const int b = ++o.count[z];
    o.origin_x(z, b) = v[0];
    o.origin_y(z, b) = v[1];
    o.origin_z(z, b) = v[2];
    o.size_x(z, b) = v[3];
    o.size_y(z, b) = v[4];
    o.size_z(z, b) = v[5];
    o.rotation_a(z, b) = v[6];
    o.rotation_b(z, b) = 0.0f;
    o.rotation_c(z, b) = 0.0f;
    o.opacity(z, b) = 1.0f;
    ObstructionNames.name(z, b) = obstruction_block_name(j);
    ObstructionNames.kind(z, b) = "obs";
    ObstructionNameLengths.name_length(z, b) = static_cast<int>(ObstructionNames.name(z, b).size());
  }
}

// Opens a file of the new model on the zone file unit; false when it cannot
// be opened.
bool open_model_file(const std::string& file) {
  std::string name = file;
  int ier = 0;
  OPENSEQREPLACE(kZoneFileUnit, name, 3, ier);
  return ier == 0;
}

// Closes the model file of the zone file unit, and remembers the earlier
// file it replaced; false when it was not written whole (it then takes no
// earlier file's place).
bool close_model_file() {
  const std::string earlier = earlier_file_of(kZoneFileUnit);
  int ier = 0;
  CLOSESEQREPLACE(kZoneFileUnit, true, ier);
  if (ier != 0) return false;
  remember_replaced(earlier);
  return true;
}

// Writes the obstruction file of zone z; false when it could not be written.
bool write_obstruction_file(int z) {
  const std::string file = trimmed(ZoneFileNames.obstructions[z]);
  if (!open_model_file(file)) return false;
  const int u = kZoneFileUnit;
  const ObstructionBlocksType& o = ObstructionBlocks;
  write_line(u, "# DUMMY site obstruction file defined in " + file);
  write_line(u, "# associated with zone geom file " + trimmed(ZoneFileNames.geometry[z]));
  write_line(u, " 0.0  0.0  # dummy valuse");
  write_line(u, fmt_I(o.count[z], 4) + "     # no obstruction blocks");
  write_line(u, "# origin  X   Y   Z   width  depth  height  angle  descr");
  for (int b = 1; b <= o.count[z]; ++b) {
    std::string line;
    for (float v : {o.origin_x(z, b), o.origin_y(z, b), o.origin_z(z, b), o.size_x(z, b),
                    o.size_y(z, b), o.size_z(z, b), o.rotation_a(z, b)}) {
      append_F(line, v, kDxfObstructionField.width, kDxfObstructionField.decimals);
    }
    write_line(u, line + " " + pad(ObstructionNames.name(z, b), kNameWidth) + " # block ");
  }
  write_line(u, "# grid opq X opq Z win X win Z");
  write_line(u, "    20    20     5     5");
  return close_model_file();
}

void add_connections(int z) {
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
    if (ModelSize.connections >= kMaxConnections) {
      dxf_store_full("surfaces in the model", kMaxConnections, dxf_zone_text(z));
    }
    const int c = ++ModelSize.connections;
    SurfaceConnections.zone[c] = z;
    SurfaceConnections.surface[c] = s;
    std::array<int, 3> kept{kBoundaryUndefined, 0, 0};
    // The surfaces the model had keep what lies on their other side.
    if (z <= static_cast<int>(existing_zones().size())) {
      const dxf::ExistingZone& e = existing_zones()[static_cast<std::size_t>(z - 1)];
      if (s <= e.surfaces) kept = e.connection[static_cast<std::size_t>(s - 1)];
    }
    SurfaceConnections.boundary_type[c] = kept[0];
    SurfaceConnections.data_1[c] = kept[1];
    SurfaceConnections.data_2[c] = kept[2];
    SurfaceConnectionIndex.index(z, s) = c;
  }
}

void write_connections_file() {
  const std::string file = trimmed(SurfaceConnections.file);
  // The path is made only for a failure's message: making it shows again
  // the warnings the opener showed about the name.
  const auto path = [&file] { return model_file_path(file); };
  if (!open_model_file(file)) output_not_written(path());
  const int u = kZoneFileUnit;
  if (write_line(u, "*connections  for " + trimmed(ModelConfigFile.root)) != 0) {
    stop_unwritten(" Problem writing config data config...", path());
  }
  std::string stamp;
  dstamp(stamp);
  if (write_line(u, "*Date " + pad(stamp, 24)) != 0) {
    stop_unwritten(" Problem writing configuration name...", path());
  }
  if (write_line(u, fmt_I(ModelSize.connections, 7) + "   # number of connections") != 0) {
    stop_unwritten(" Problem writing config data config...", path());
  }
  const SurfaceConnectionsType& c = SurfaceConnections;
  // The connections' reader takes words: the data a model's surface kept
  // from before the import may fill its field.
  for (int i = 1; i <= ModelSize.connections; ++i) {
    std::string line;
    for (const int v : {c.zone[i], c.surface[i], c.boundary_type[i], c.data_1[i], c.data_2[i]}) {
      append_whole_I(line, v, 4);
    }
    write_line(u, line);
  }
  if (!close_model_file()) output_not_written(path());
}

// Moves zone `from` to the free index `to` (below it).
void move_zone(int from, int to) {
  DxfLayerZones.source[to] = DxfLayerZones.source[from];
  if (DxfLayerZones.first == from) DxfLayerZones.first = to;
  ZoneNames.name[to] = ZoneNames.name[from];
  ZoneNames.name_length[to] = ZoneNames.name_length[from];
  ZoneFileNames.geometry[to] = ZoneFileNames.geometry[from];
  ZoneFileNames.obstructions[to] = ZoneFileNames.obstructions[from];
  ZoneFileFlags.flags(to, kZoneFlagObstructions) = ZoneFileFlags.flags(from, kZoneFlagObstructions);
  ZoneFileFlags.flags(to, kZoneFlagIndex) = to;
  const int surfaces = ZoneGeometryCounts.surfaces[from];
  const int vertices = ZoneGeometryCounts.vertices[from];
  ZoneGeometryCounts.surfaces[to] = surfaces;
  ZoneGeometryCounts.vertices[to] = vertices;
  ZoneGeometryStoreType& g = ZoneGeometryStore;
  for (int v = 1; v <= vertices; ++v) {
    g.x(to, v) = g.x(from, v);
    g.y(to, v) = g.y(from, v);
    g.z(to, v) = g.z(from, v);
  }
  for (int s = 1; s <= surfaces; ++s) {
    const int n = g.vertices_per_surface(from, s);
    g.vertices_per_surface(to, s) = n;
    for (int k = 1; k <= n; ++k) g.vertex_list(to, s, k) = g.vertex_list(from, s, k);
    ZoneTmcData.index(to, s) = ZoneTmcData.index(from, s);
  }
}

// Leaves out each zone made from the drawing for which `reason` gives a
// text (shown after "Zone <name> "); the zones after it close up. The zones
// the model had before are kept whatever the drawing holds.
void leave_out_zones(const std::function<std::string(int)>& reason) {
  int kept = 0;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    const bool created = z > static_cast<int>(existing_zones().size());
    if (const std::string why = created ? reason(z) : std::string(); !why.empty()) {
      edisp248(out(), "Zone " + trimmed(ZoneNames.name[z]) + " " + why, 100);
      continue;
    }
    if (++kept != z) move_zone(z, kept);
  }
  for (int z = kept + 1; z <= ModelSize.zones; ++z) {
    ZoneGeometryCounts.surfaces[z] = 0;
    ZoneGeometryCounts.vertices[z] = 0;
    ZoneFileFlags.flags(z, kZoneFlagObstructions) = 0;
    ZoneFileFlags.flags(z, kZoneFlagIndex) = 0;
    ZoneFileNames.geometry[z] = "UNKNOWN";
    ZoneFileNames.obstructions[z] = "UNKNOWN";
    ZoneNames.name[z].clear();
    ZoneNames.name_length[z] = 0;
    DxfLayerZones.source[z].clear();
  }
  ModelSize.zones = kept;
}

[[noreturn]] void stop_without_zones(const std::string& opened_name) {
  edisp248(out(), "The drawing " + trimmed(opened_name) + " gives no zones.", 100);
  // The drawing is the whole reason: the note on where the installation was
  // looked for does not come before this token line.
  set_failed_note(nullptr);
  stop_failed("dxf2v_error no_zones");
}

// The name, relative to the model folder as the zone's own file name is, of
// the new file that the zone file unit writes for `file` beside it; empty
// when it cannot be named so (the unit writes its target itself, or the name
// would not fit a file name's field).
std::string written_zone_file(const std::string& file) {
  const std::string target = unit_file_name(kZoneFileUnit);
  const std::string written = unit_written_file(kZoneFileUnit);
  if (written.size() <= target.size() || !written.starts_with(target)) return {};
  std::string name = file + written.substr(target.size());
  if (name.size() > static_cast<std::size_t>(kFileNameWidth)) return {};
  return name;
}

enum class ZoneFile { Written, Unwritten, Unreadable };

// Writes the geometry file of zone z and reads it back with the geometry
// reader before it takes the place of a file of that name, so that a zone
// the reader refuses (fewer than 3 surfaces, and the like) leaves no file
// and every earlier file stays as it was. A zone the reader takes by its
// counts alone is not read back (with HALV_CHECK_FAST_PATHS it is, and the
// reader must take it). Where the new file cannot be named for the reader
// it is read in its place; one the reader refuses there ends the run (the
// files the run made are removed).
ZoneFile write_zone_file(int z, const std::string& opened_name) {
  const std::string file = trimmed(cut(ZoneFileNames.geometry[z], kFileNameWidth));
  int status = 0;
  DXFZONEGEO(kZoneFileUnit, z, ZoneFileNames.geometry[z], status);
  const std::string earlier = earlier_file_of(kZoneFileUnit);
  const bool taken = reader_takes_zone_file(z);
  const bool read_back = !taken || kCheckFastPaths;
  bool readable = true;
  bool read = false;
  if (read_back && status == 0 && flush_unit(kZoneFileUnit) == 0) {
    if (const std::string written = written_zone_file(file); !written.empty()) {
      readable = zone_file_read_back(z, written, file);
      read = true;
    }
  }
  int ier = 0;
  CLOSESEQREPLACE(kZoneFileUnit, status == 0 && readable, ier);
  if (status != 0 || ier != 0) return ZoneFile::Unwritten;
  if (read_back && !read) readable = zone_file_read_back(z, file, file);
  if (taken && !readable) {
    fast_path_differs("DXF zone read-back", "zone file " + file + " taken by its counts",
                      "refused by the geometry reader");
  }
  if (readable) {
    remember_replaced(earlier);
    return ZoneFile::Written;
  }
  // A zone the model had, or a file already in place, cannot be left out.
  if (read && z > static_cast<int>(existing_zones().size())) return ZoneFile::Unreadable;
  edisp248(out(),
           "The zone " + trimmed(ZoneNames.name[z]) + " made from the drawing " +
               trimmed(opened_name) + " cannot be read back: the drawing is refused.",
           100);
  stop_failed("morphel_error corrupt_zone_file");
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

// An upgrade adds the zones and surfaces a model does not have. A zone of
// the model to which the drawing gives a surface it holds already (the
// drawing it was made from, imported again) would hold it twice: each such
// zone is named, and the upgrade changes nothing.
void refuse_zones_drawn_again(const std::string& opened_name) {
  bool refused = false;
  for (int z = 1; z <= static_cast<int>(existing_zones().size()); ++z) {
    const int had = existing_zones()[static_cast<std::size_t>(z - 1)].surfaces;
    bool again = false;
    for (int s = had + 1; s <= ZoneGeometryCounts.surfaces[z] && !again; ++s) {
      for (int t = 1; t <= had && !again; ++t) again = same_surface(z, s, t);
    }
    if (!again) continue;
    edisp248(out(),
             "Zone " + trimmed(ZoneNames.name[z]) + " already holds surfaces that the drawing " +
                 trimmed(opened_name) + " gives again.",
             100);
    refused = true;
  }
  if (!refused) return;
  edisp(out(),
        "An upgrade adds only the zones and surfaces a model does not have: nothing was changed.");
  stop_failed("morphel_error zone_already_drawn");
}

}  // namespace

namespace dxf {

std::string path_separator() {
  int unix_like = 0;
  ONUNIX(unix_like);
  return unix_like == 1 ? "/" : "\\";
}

void handle_third_unit(int remove_scratch) {
  const int unit = ConverterUnits.html;
  if (!unit_is_open(unit)) return;
  close_unit(unit, remove_scratch == 1);
}

void write_layer_list(const std::string& typed_name, const std::string& opened_name) {
  const int unit = kLayerListUnit;
  if (!unit_is_open(unit)) open_dxf_layer_list(typed_name);
  write_line(unit, "Layer names used in the file : " + trimmed(opened_name));
  write_line(unit, "Number  Name       Default Colour");
  for (int i = 1; i <= DxfLayerTable.count; ++i) write_line(unit, layer_list_line(i));
  close_conversion_output(unit);
}

void finish_viewer(const std::string& output_file) {
  const int unit = ConverterUnits.output;
  write_line(unit, "NAM");
  write_line(unit, "AutoCAD" + path_separator() + trimmed(output_file));
  write_line(unit, "END");
  // The file is checked whole before the run says it is complete.
  if (const int status = flush_unit(unit); status != 0) {
    output_not_written(unit_file_name(unit), status);
  }
  edisp(out(), " ");
  edisp(out(), "morphel conversion is complete.");
  edisp248(out(), "dxf2v_finished " + trimmed(output_file), 100);
  close_conversion_output(unit);
}

void finish_model(const std::string& opened_name, int verbosity) {
  refuse_zones_drawn_again(opened_name);
  warn_far_from_origin();
  // The configuration is written beside the file it replaces, which stands
  // at its name until the import is complete.
  remember_replaced(earlier_file_of(ConverterUnits.output));
  // A layer on which nothing was drawn made a zone without surfaces, which
  // no model reader accepts: such zones are left out.
  leave_out_zones([](int z) {
    return std::string(ZoneGeometryCounts.surfaces[z] == 0 ? "has no surfaces and is left out."
                                                           : "");
  });
  if (ModelSize.zones == 0) stop_without_zones(opened_name);
  // The zone files come first: a zone whose file the geometry reader would
  // refuse is left out, and no conversion meets it later.
  std::vector<bool> unreadable(static_cast<std::size_t>(ModelSize.zones) + 1, false);
  std::vector<std::string> unwritten;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    if (verbosity > 0) {
      edisp248(out(),
               "Writing zone " + fmt_I(ZoneFileFlags.flags(z, kZoneFlagIndex), 3) + " named " +
                   pad(ZoneNames.name[z], kNameWidth),
               100);
    }
    if (untouched_existing_zone(z)) continue;
    switch (write_zone_file(z, opened_name)) {
      case ZoneFile::Written:
        break;
      case ZoneFile::Unwritten:
        unwritten.push_back(model_file_path(ZoneFileNames.geometry[z]));
        break;
      case ZoneFile::Unreadable:
        unreadable[static_cast<std::size_t>(z)] = true;
        break;
    }
  }
  leave_out_zones([&unreadable](int z) {
    if (!unreadable[static_cast<std::size_t>(z)]) return std::string();
    return "is left out: the geometry reader refuses its file " +
           trimmed(ZoneFileNames.geometry[z]) + " (see above).";
  });
  if (ModelSize.zones == 0) stop_without_zones(opened_name);
  // The zone lines follow the layer table in the configuration; they are
  // written once the drawing has shown which zones are kept. A model that
  // had zones keeps them in its configuration whatever the drawing holds.
  write_zone_lines();
  ModelSize.connections = 0;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    add_connections(z);
    if (!untouched_existing_zone(z) && ZoneFileFlags.flags(z, kZoneFlagObstructions) == 1) {
      collect_obstructions(z);
      if (!write_obstruction_file(z)) {
        unwritten.push_back(model_file_path(ZoneFileNames.obstructions[z]));
      }
    }
  }
  // The other files have been written, so that every file that cannot be
  // written is named; a model that lacks one is no result.
  if (!unwritten.empty()) {
    for (std::size_t i = 0; i + 1 < unwritten.size(); ++i) say_not_written(unwritten[i]);
    output_not_written(unwritten.back());
  }
  if (SurfaceConnections.file.starts_with("UNKNOWN")) {
    SurfaceConnections.file = cut(trimmed(ModelConfigFile.root) + ".cnn", kFileNameWidth);
  }
  if (ConfigVersion.version > 2) {
    put_config("*cnn  " + trimmed(SurfaceConnections.file) + "  # connections ");
    write_connections_file();
  }
  put_config(fmt_I(0, 7) + "   # no mass flow analysis");
  if (flush_unit(ConverterUnits.output) != 0) {
    stop_unwritten(" Problem writing config data config...", unit_file_name(ConverterUnits.output));
  }
  close_conversion_output(ConverterUnits.output);
}

// One line naming the earlier files the import replaced, when there were any.
void name_replaced_files() {
  const std::vector<std::string>& replaced_files = reading.replaced_files;
  if (replaced_files.empty()) return;
  std::string line = "The import replaced the earlier files ";
  for (std::size_t i = 0; i < replaced_files.size(); ++i) {
    if (i > 0) line += i + 1 == replaced_files.size() ? " and " : ", ";
    line += replaced_files[i];
  }
  edisp(out(), line + ".");
}

}  // namespace dxf

}  // namespace halv
