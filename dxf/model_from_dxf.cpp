// The end of a drawing's import: the files of the new model made from it
// (its zone, obstruction and connections files, and the zone lines and the
// tail of its configuration), the end of the viewer file, and the layer
// list. An upgrade of a model ends in model_upgrade.cpp.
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
#include "dxf/model_files.h"
#include "dxf/zone_read_back.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kObstructionValues = 7;  // origin X Y Z, width, depth, height, angle

int out() { return TerminalChannels.output; }

std::string trimmed(std::string_view text) { return std::string(trim_right(text)); }

// A file of the conversion that could not be written whole ends the run
// with the message, the line naming the file and the token line.
[[noreturn]] void stop_unwritten(std::string_view message, std::string_view file) {
  edisp(out(), message);
  output_not_written(file);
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

// Whether obstruction record j goes to zone z: the zone of the layer its
// insert lay on, or, where that was not known, the zone of its name.
bool record_of_zone(int j, int z, const std::string& name) {
  const std::vector<int>& zones = dxf::reading.obstruction_zones;
  const int zone = j <= static_cast<int>(zones.size()) ? zones[static_cast<std::size_t>(j - 1)] : 0;
  return zone > 0 ? zone == z : name == trim(ZoneNames.name[z]);
}

// Moves zone `from` to the free index `to` (below it).
void move_zone(int from, int to) {
  DxfLayerZones.source[to] = DxfLayerZones.source[from];
  if (DxfLayerZones.first == from) DxfLayerZones.first = to;
  for (int& zone : dxf::reading.obstruction_zones) {
    if (zone == from) zone = to;
  }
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

// The name, relative to the model folder as the zone's own file name is, of
// the new file that the zone file unit writes for `file` beside it; empty
// when it cannot be named so (the unit writes its target itself, or the name
// would not fit a file name's field).
std::string written_zone_file(const std::string& file) {
  const std::string target = unit_file_name(dxf::kZoneFileUnit);
  const std::string written = unit_written_file(dxf::kZoneFileUnit);
  if (written.size() <= target.size() || !written.starts_with(target)) return {};
  std::string name = file + written.substr(target.size());
  if (name.size() > static_cast<std::size_t>(kFileNameWidth)) return {};
  return name;
}

// The zone lines of a new model's configuration: the zone count, then each
// zone's files.
void write_zone_lines() {
  dxf::put_config(fmt_I(ModelSize.zones, 7) + "  # no of zones");
  for (int z = 1; z <= ModelSize.zones; ++z) {
    for (const std::string& line : dxf::zone_block_lines(z)) dxf::put_config(line);
  }
}

}  // namespace

namespace dxf {

void put_config(std::string_view line) {
  if (write_line(ConverterUnits.output, line) != 0) {
    stop_unwritten(" Problem writing config data config...", unit_file_name(ConverterUnits.output));
  }
}

std::string model_file_path(const std::string& file) {
  std::string name = file;
  std::string full;
  int ier = 0;
  addpath(name, full, ier);
  return trimmed(full);
}

std::string earlier_file_of(int unit) {
  const std::string path = unit_file_name(unit);
  return !path.empty() && reachable_file(path) && !made_by_run(path) ? path : std::string();
}

void remember_replaced(const std::string& earlier) {
  if (!earlier.empty()) reading.replaced_files.push_back(earlier);
}

std::vector<std::string> zone_block_lines(int z) {
  if (ConfigVersion.version <= 2) {
    USRMSG("Configuration file is an old format. ", "skipping read... ", "W");
    stop_failed("morphel_error corrupt_update_file");
  }
  std::vector<std::string> lines{
      "*zon " + fmt_I(ZoneFileFlags.flags(z, kZoneFlagIndex), 3) + "   # reference for " +
          pad(ZoneNames.name[z], kNameWidth),
      "*opr " + trimmed(ZoneFileNames.operations[z]) + "  # schedules",
      "*geo " + trimmed(ZoneFileNames.geometry[z]) + "  # geometry",
      "*con " + trimmed(ZoneFileNames.constructions[z]) + "  # construction"};
  if (ZoneFileFlags.flags(z, kZoneFlagObstructions) == 1) lines.push_back(obstruction_line(z));
  lines.emplace_back("*zend ");
  return lines;
}

std::string obstruction_line(int z) { return "*obs " + trimmed(ZoneFileNames.obstructions[z]); }

void add_connection(int z, int s) {
  if (ModelSize.connections >= kMaxConnections) {
    dxf_store_full("surfaces in the model", kMaxConnections, dxf_zone_text(z));
  }
  const int c = ++ModelSize.connections;
  SurfaceConnections.zone[c] = z;
  SurfaceConnections.surface[c] = s;
  SurfaceConnections.boundary_type[c] = kBoundaryUndefined;
  SurfaceConnections.data_1[c] = 0;
  SurfaceConnections.data_2[c] = 0;
  SurfaceConnectionIndex.index(z, s) = c;
}

void collect_obstructions(int z, int first_name) {
  ObstructionBlocksType& o = ObstructionBlocks;
  int named = first_name;
  for (int j = 1; j <= DxfLineCounts.obstructions; ++j) {
    std::string name;
    std::array<float, kObstructionValues> v{};
    if (!read_obstruction_record(DxfObstructionLines.line[j], name, v)) {
      edisp(out(), "Obstruction record not readable: " + trimmed(DxfObstructionLines.line[j]));
      continue;
    }
    if (!record_of_zone(j, z, name)) continue;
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
    // A new model's blocks are named by their records; the blocks an
    // upgrade adds, after the zone's own.
    ObstructionNames.name(z, b) = obstruction_block_name(first_name == 1 ? j : named++);
    ObstructionNames.material(z, b) = "NONE";
    ObstructionNames.kind(z, b) = "obs";
    ObstructionNameLengths.name_length(z, b) = static_cast<int>(ObstructionNames.name(z, b).size());
    ObstructionNameLengths.material_length(z, b) = 4;
  }
}

bool open_model_file(const std::string& file) {
  std::string name = file;
  int ier = 0;
  OPENSEQREPLACE(kZoneFileUnit, name, 3, ier);
  return ier == 0;
}

bool close_model_file() {
  const std::string earlier = earlier_file_of(kZoneFileUnit);
  int ier = 0;
  CLOSESEQREPLACE(kZoneFileUnit, true, ier);
  if (ier != 0) return false;
  remember_replaced(earlier);
  return true;
}

std::string obstruction_block_line(int z, int b) {
  const ObstructionBlocksType& o = ObstructionBlocks;
  std::string line;
  for (float v : {o.origin_x(z, b), o.origin_y(z, b), o.origin_z(z, b), o.size_x(z, b),
                  o.size_y(z, b), o.size_z(z, b), o.rotation_a(z, b)}) {
    append_F(line, v, kDxfObstructionField.width, kDxfObstructionField.decimals);
  }
  return line + " " + pad(ObstructionNames.name(z, b), kNameWidth) + " # block ";
}

bool write_obstruction_file(int z) {
  const std::string file = trimmed(ZoneFileNames.obstructions[z]);
  if (!open_model_file(file)) return false;
  const int u = kZoneFileUnit;
  write_line(u, "# DUMMY site obstruction file defined in " + file);
  write_line(u, "# associated with zone geom file " + trimmed(ZoneFileNames.geometry[z]));
  write_line(u, " 0.0  0.0  # dummy valuse");
  write_line(u, fmt_I(ObstructionBlocks.count[z], 4) + "     # no obstruction blocks");
  write_line(u, "# origin  X   Y   Z   width  depth  height  angle  descr");
  for (int b = 1; b <= ObstructionBlocks.count[z]; ++b) {
    write_line(u, obstruction_block_line(z, b));
  }
  write_line(u, "# grid opq X opq Z win X win Z");
  write_line(u, "    20    20     5     5");
  return close_model_file();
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
  // The connections' reader takes words: a number may fill its field.
  for (int i = 1; i <= ModelSize.connections; ++i) {
    std::string line;
    for (const int v : {c.zone[i], c.surface[i], c.boundary_type[i], c.data_1[i], c.data_2[i]}) {
      append_whole_I(line, v, 4);
    }
    write_line(u, line);
  }
  if (!close_model_file()) output_not_written(path());
}

void leave_out_zones(const std::function<std::string(int)>& reason) {
  const int had = static_cast<int>(reading.existing_zones.size());
  int kept = 0;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    if (const std::string why = z > had ? reason(z) : std::string(); !why.empty()) {
      edisp248(out(), "Zone " + trimmed(ZoneNames.name[z]) + " " + why, 100);
      for (int& zone : reading.obstruction_zones) {
        if (zone == z) zone = 0;
      }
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

void stop_without_zones(const std::string& opened_name) {
  edisp248(out(), "The drawing " + trimmed(opened_name) + " gives no zones.", 100);
  // The drawing is the whole reason: the note on where the installation was
  // looked for does not come before this token line.
  set_failed_note(nullptr);
  stop_failed("dxf2v_error no_zones");
}

// The zone file is read back with the geometry reader before it takes the
// place of a file of that name, so that a zone the reader refuses (fewer
// than 3 surfaces, and the like) leaves no file and every earlier file
// stays as it was. A zone the reader takes by its counts alone is not read
// back (with HALV_CHECK_FAST_PATHS it is, and the reader must take it).
// Where the new file cannot be named for the reader it is read in its
// place; one the reader refuses there ends the run (the files the run made
// are removed).
std::vector<std::string> write_zone_files(int first, int verbosity) {
  std::vector<bool> unreadable(static_cast<std::size_t>(ModelSize.zones) + 1, false);
  std::vector<std::string> unwritten;
  for (int z = first; z <= ModelSize.zones; ++z) {
    if (verbosity > 0) {
      edisp248(out(),
               "Writing zone " + fmt_I(ZoneFileFlags.flags(z, kZoneFlagIndex), 3) + " named " +
                   pad(ZoneNames.name[z], kNameWidth),
               100);
    }
    switch (write_zone_file(z)) {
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
  return unwritten;
}

ZoneFile write_zone_file(int z) {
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
  // A file already in place cannot be left out.
  if (read) return ZoneFile::Unreadable;
  edisp248(out(),
           "The zone " + trimmed(ZoneNames.name[z]) + " made from the drawing " + reading.drawing +
               " cannot be read back: the drawing is refused.",
           100);
  stop_failed("morphel_error corrupt_zone_file");
}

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
  warn_far_from_origin();
  if (upgrading()) {
    finish_upgrade(verbosity);
    return;
  }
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
  std::vector<std::string> unwritten = write_zone_files(1, verbosity);
  if (ModelSize.zones == 0) stop_without_zones(opened_name);
  // The zone lines follow the layer table in the configuration; they are
  // written once the drawing has shown which zones are kept.
  write_zone_lines();
  ModelSize.connections = 0;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) add_connection(z, s);
    if (ZoneFileFlags.flags(z, kZoneFlagObstructions) == 1) {
      ObstructionBlocks.count[z] = 0;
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
