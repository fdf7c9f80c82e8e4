// The DXF import: reads a whole drawing section by section and turns it into
// a new model, a viewer file or click data, by the run's output format.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/conversion_failures.h"
#include "common/dates.h"
#include "common/fast_paths.h"
#include "common/feedback.h"
#include "common/file_replacement.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/free_form.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/numeric.h"
#include "common/program_stop.h"
#include "common/run_files.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/zone_transparent.h"
#include "dxf/dxf_import.h"
#include "dxf/dxf_reading.h"
#include "dxf/dxf_reading_steps.h"
#include "dxf/geometry_from_dxf.h"
#include "dxf/point_output.h"
#include "dxf/zone_read_back.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

using dxf::begins;

constexpr int kZoneFileUnit = 11;
constexpr int kLayerListUnit = 12;  // the layer list, open from the road's start to its end
constexpr int kObstructionValues = 7;  // origin X Y Z, width, depth, height, angle
constexpr int kMinSurfaceDensity = 2;  // arcs need at least one segment

int out() { return TerminalChannels.output; }

// The run's path separator.
std::string separator() {
  int unix_like = 0;
  ONUNIX(unix_like);
  return unix_like == 1 ? "/" : "\\";
}

std::string trimmed(std::string_view text) { return std::string(trim_right(text)); }

// The layer list's name: the input name as typed, with ".lay".
std::string layer_list_name(const std::string& typed_name) { return trimmed(typed_name) + ".lay"; }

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

bool group_is(std::string_view name) {
  return DxfGroupValues.code == 0 && trim(DxfGroupValues.text) == name;
}

// ---------------------------------------------------------------------------
// Start.

// A zone the model had before the drawing was read (an upgrade of a model
// that has zones): its surface count and each surface's connection.
struct ExistingZone {
  int surfaces = 0;
  int obstruction_flag = 0;
  std::vector<std::array<int, 3>> connection;  // boundary type, data 1, data 2
};
std::vector<ExistingZone> existing_zones;

void keep_existing_zones() {
  existing_zones.clear();
  for (int z = 1; z <= ModelSize.zones; ++z) {
    ExistingZone e;
    e.surfaces = ZoneGeometryCounts.surfaces[z];
    e.obstruction_flag = ZoneFileFlags.flags(z, kZoneFlagObstructions);
    for (int s = 1; s <= e.surfaces; ++s) {
      const int c = SurfaceConnectionIndex.index(z, s);
      if (c >= 1 && c <= kMaxConnections) {
        const SurfaceConnectionsType& sc = SurfaceConnections;
        e.connection.push_back({sc.boundary_type[c], sc.data_1[c], sc.data_2[c]});
      } else {
        e.connection.push_back({kBoundaryUndefined, 0, 0});
      }
    }
    existing_zones.push_back(e);
  }
}

// True for a zone of the model that the drawing added no surface to: its
// files are kept as they are.
bool untouched_existing_zone(int z) {
  if (z > static_cast<int>(existing_zones.size())) return false;
  const ExistingZone& e = existing_zones[static_cast<std::size_t>(z - 1)];
  return ZoneGeometryCounts.surfaces[z] == e.surfaces &&
         ZoneFileFlags.flags(z, kZoneFlagObstructions) == e.obstruction_flag;
}

// The files of the model that were there before the run and that the
// import replaces, in the order it writes them.
std::vector<std::string> replaced_files;

// The file the unit is open on, when a file that was there before the run
// stands at its name (a replacing unit writes beside it until it is
// closed); empty otherwise.
std::string earlier_file_of(int unit) {
  const std::string path = unit_file_name(unit);
  return !path.empty() && reachable_file(path) && !made_by_run(path) ? path : std::string();
}

void remember_replaced(const std::string& earlier) {
  if (!earlier.empty()) replaced_files.push_back(earlier);
}

// One line naming the earlier files the import replaced, when there were any.
void name_replaced_files() {
  if (replaced_files.empty()) return;
  std::string line = "The import replaced the earlier files ";
  for (std::size_t i = 0; i < replaced_files.size(); ++i) {
    if (i > 0) line += i + 1 == replaced_files.size() ? " and " : ", ";
    line += replaced_files[i];
  }
  edisp(out(), line + ".");
}

void reset_import_stores() {
  keep_existing_zones();
  replaced_files.clear();
  DxfReaderState.line_counter = 0;
  DxfReaderState.surface_density = 6;
  DxfReaderState.elevation = 0.0f;
  DxfReaderState.thickness = 0.0f;
  DxfReaderState.default_elevation = 0.0f;
  DxfReaderState.default_thickness = 0.0f;
  DxfLineCounts = {};
  DxfObstructionLines = {};
  DxfBlockLines = {};
  // Layers make zones as they are met, except while the layer table is read:
  // its layers make theirs at its end.
  DxfLayerZones = {};
  DxfLayerZones.open = true;
  // Every surface read gets a new connection number; the numbers start again.
  ModelSize.connections = 0;
}

// ---------------------------------------------------------------------------
// HEADER: the surface density (from the $SURF variables) and the units the
// drawing declares ($INSUNITS), which only tell the user when they differ
// from the scale the drawing is read with.

// The integer value of the header variable whose name is the text value;
// false when the drawing gives anything else there. The variables only
// advise: such a value is passed over with one warning line, and the
// drawing is read on.
bool header_integer(const std::string& drawing, int& value) {
  const std::string variable(trim(DxfGroupValues.text));
  if (read_integer_group()) {
    value = DxfGroupValues.integer;
    return true;
  }
  edisp(out(), " Warning: the drawing " + drawing + " gives " + variable + " the value " +
                   std::string(trim(DxfGroupValues.text)) +
                   ", where a whole number is read: the value is passed over.");
  return false;
}

// The surface density of a header variable: a density above what cuts an
// arc into as many segments as the longest arcs get is that one, with a
// warning (a density of millions cut one arc into gigabytes).
int bounded_density(const std::string& drawing, const std::string& variable, int value) {
  if (value <= kDxfArcMostSteps) return value;
  edisp(out(), " Warning: the drawing " + drawing + " gives " + variable + " the value " +
                   std::to_string(value) + ", beyond the " + std::to_string(kDxfArcMostSteps) +
                   " that cuts an arc into " + std::to_string(kDxfArcLongDivisions) +
                   " segments, the most any arc gets: " + std::to_string(kDxfArcMostSteps) +
                   " is used.");
  return kDxfArcMostSteps;
}

void read_header(int verbosity, const std::string& drawing, int& declared_units) {
  if (verbosity > 1) edisp(out(), " ");
  if (verbosity > 0) edisp(out(), " Processing dxf head...");
  while (!begins(DxfGroupValues.text, "ENDSEC")) {
    const bool density = columns(DxfGroupValues.text, 2, 5) == "SURF";
    if (density || trim(DxfGroupValues.text) == "$INSUNITS") {
      const std::string variable(trim(DxfGroupValues.text));
      int value = 0;
      if (header_integer(drawing, value)) {
        // A density below 2 would give arcs no segment to walk by.
        if (density && value >= kMinSurfaceDensity) {
          DxfReaderState.surface_density = bounded_density(drawing, variable, value);
        }
        if (!density && DxfGroupValues.code == 70) declared_units = value;
      }
      readgc(verbosity);
    } else {
      read_raw_line();
    }
  }
  if (verbosity > 0) edisp(out(), " Head processed...");
}

// ---------------------------------------------------------------------------
// TABLES: the layer table, and for a new model the zones made from it.

// Reads the LAYER table from its name group to the group after its ENDTAB.
void read_layer_table(int verbosity) {
  int& layer = DxfGroupValues.current_layer;
  layer = 0;
  readgc(verbosity);
  while (!(DxfGroupValues.code == 0 && begins(DxfGroupValues.text, "ENDTAB"))) {
    switch (DxfGroupValues.code) {
      case 2:
        DXFLAYFIND(layer, verbosity);
        DxfLayerTable.colour[layer] = 1;
        break;
      case 62:
        // A negative colour marks a layer that is off.
        if (layer > 0) DxfLayerTable.colour[layer] = std::abs(DxfGroupValues.integer);
        break;
      case 70:
        if (layer > 0) DxfLayerTable.flags[layer] = DxfGroupValues.integer;
        break;
      default: break;
    }
    readgc(verbosity);
  }
  readgc(verbosity);
}

// The zones folder and separator put in front of a zone file name, unless
// the zones folder is blank or "./".
std::string zone_file_prefix() {
  const std::string& folder = ModelFolders.zones;
  const std::string first_two = columns(folder, 1, 2);
  if (is_blank(first_two) || first_two == "./") return {};
  return trimmed(folder) + separator();
}

bool zone_named(std::string_view name) {
  for (int z = 1; z <= ModelSize.zones; ++z) {
    if (trim(ZoneNames.name[z]) == name) return true;
  }
  return false;
}

// The zone name of a layer's zone name: its first 12 characters, or, when a
// zone of that name exists already (a layer whose name differs only after
// the 12th character), the name cut shorter and ended by the first number
// from 2 on that makes it unique.
std::string unique_zone_name(std::string_view from_layer) {
  const std::string name = trimmed(cut(from_layer, kNameWidth));
  if (!zone_named(name)) return name;
  for (int n = 2;; ++n) {
    const std::string number = std::to_string(n);
    const std::string numbered =
        trimmed(cut(name, kNameWidth - static_cast<int>(number.size()))) + number;
    if (!zone_named(numbered)) return numbered;
  }
}

void create_zone(std::string_view name_from_layer, int layer, int verbosity) {
  if (ModelSize.zones >= kMaxZones) dxf_store_full("zones", kMaxZones, dxf_layer_text(layer));
  const std::string name = unique_zone_name(name_from_layer);
  const int z = ++ModelSize.zones;
  DxfLayerZones.source[z] = trimmed(name_from_layer);
  if (verbosity > 0) {
    edisp(out(), "Creating new zone " + fmt_I(z, 2) + " named " + pad(name, kNameWidth));
  }
  ZoneFileFlags.flags(z, kZoneFlagIndex) = z;
  ZoneNames.name[z] = name;
  ZoneNames.name_length[z] = static_cast<int>(name.size());
  ZoneFileNames.geometry[z] = cut(zone_file_prefix() + name + ".geo", kFileNameWidth);
}

void make_zones(int verbosity) {
  for (int i = 1; i <= DxfLayerTable.count; ++i) make_layer_zone(i, verbosity);
}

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

// Reads the TABLES section from the group after its name to its ENDSEC. A
// table is taken only where the drawing opens one: a code 0 TABLE followed
// by its name under code 2.
void read_tables(int verbosity) {
  if (verbosity > 1) edisp(out(), " ");
  if (verbosity > 0) edisp(out(), " Tables being processed....");
  DxfLayerZones.open = false;
  readgc(verbosity);
  while (!(DxfGroupValues.code == 0 && begins(DxfGroupValues.text, "ENDSEC"))) {
    if (group_is("TABLE")) {
      readgc(verbosity);
      if (DxfGroupValues.code == 2 && begins(DxfGroupValues.text, "LAYER")) {
        read_layer_table(verbosity);
      }
      continue;
    }
    readgc(verbosity);
  }
  if (verbosity > 0) edisp(out(), " Tables processed....");
  DxfLayerZones.open = true;
  if (!to_halv()) return;
  make_zones(verbosity);
}

// ---------------------------------------------------------------------------
// ENTITIES.

using dxf::EntityReader;

void read_next(int verbosity) { readgc(verbosity); }

// The entities of the ENTITIES section, in the order they are tried.
constexpr std::array<EntityReader, 12> kEntityReaders = {{
    // entity      prefix     reader     skip message              shown above verbosity
    {"LINE",       "LINE",    genlin,    "", 0},
    {"ARC",        "ARC",     genarc,    "", 0},
    {"POINT",      "POINT",   read_next, " skipping POINT ", 1},
    {"TRACE",      "TRACE",   read_next, " skipping TRACE ", 1},
    {"SOLID",      "SOLID",   read_next, " skipping SOLID ", 1},
    {"INSERT",     "INSERT",  DXFINSERT, "", 0},
    {"CIRCLE",     "CIRCL",   DXFCIRCLE, " skipping CIRCLE ", 1},
    {"POLYLINE",   "POLYL",   genplin,   "", 0},
    {"LWPOLYLINE", "LWPOLYL", DXFLWPOLY, "", 0},
    {"3DFACE",     "3DFACE",  face3d,    "", 0},
    {"3DLINE",     "3DLINE",  read_next, " skipping single line ", 0},
    {"TEXT",       "TEXT",    gentext,   " skipping text ", 1},
}};
static_assert(dxf::prefixes_begin_entities(kEntityReaders));

void read_entities(int verbosity) {
  if (verbosity > 1) edisp(out(), " ");
  if (verbosity > 0) edisp(out(), " Entities processing...");
  DxfReaderState.scale_x = 1.0f;
  DxfReaderState.scale_y = 1.0f;
  DxfReaderState.scale_z = 1.0f;
  DxfReaderState.rotation = 0.0f;
  DxfReaderState.elevation = DxfReaderState.default_elevation;
  DxfReaderState.thickness = DxfReaderState.default_thickness;
  DxfGroupValues.base_x = 0.0f;
  DxfGroupValues.base_y = 0.0f;
  DxfGroupValues.base_z = 0.0f;
  DxfGroupValues.current_layer = 0;
  DxfGroupValues.current_colour = 1;
  readgc(verbosity);
  while (!dxf::at_entity("ENDSEC") && !dxf::at_entity("ENDBLK")) {
    DxfReaderState.elevation = DxfReaderState.default_elevation;
    DxfReaderState.thickness = DxfReaderState.default_thickness;
    if (const EntityReader* reader = dxf::entity_reader(kEntityReaders)) {
      if (!reader->skip_message.empty() && verbosity > reader->message_level) {
        edisp(out(), reader->skip_message);
      }
      reader->read(verbosity);
      continue;
    }
    switch (DxfGroupValues.code) {
      case 8: DXFLAYFIND(DxfGroupValues.current_layer, verbosity); break;
      case 39: DxfReaderState.thickness = DxfGroupValues.real; break;
      case 62: DxfGroupValues.current_colour = DxfGroupValues.integer; break;
      default: break;
    }
    readgc(verbosity);
  }
  if (verbosity > 0) edisp(out(), " Entities processed....");
}

// ---------------------------------------------------------------------------
// The drawing's units: a drawing read at a scale it was not drawn in makes a
// model a thousand times too small or too large, without any other sign.

struct DeclaredUnit {
  int code;
  std::string_view name;
  double metres;
};
constexpr std::array<DeclaredUnit, 21> kDeclaredUnits = {{
    {1, "inches", 0.0254},           {2, "feet", 0.3048},
    {3, "miles", 1609.344},          {4, "millimetres", 0.001},
    {5, "centimetres", 0.01},        {6, "metres", 1.0},
    {7, "kilometres", 1000.0},       {8, "microinches", 2.54e-8},
    {9, "mils", 2.54e-5},            {10, "yards", 0.9144},
    {11, "angstroms", 1e-10},        {12, "nanometres", 1e-9},
    {13, "microns", 1e-6},           {14, "decimetres", 0.1},
    {15, "decametres", 10.0},        {16, "hectometres", 100.0},
    {17, "gigametres", 1e9},         {18, "astronomical units", 1.495978707e11},
    {19, "light years", 9.4607304725808e15}, {20, "parsecs", 3.0856775814913673e16},
    {21, "US survey feet", 1200.0 / 3937.0},
}};
constexpr double kSmallestModel = 0.5;    // metres across
constexpr double kLargestModel = 10000.0;
// The scales the command line reads a drawing at (-mm, -metre).
constexpr double kMillimetres = 0.001;
constexpr double kMetres = 1.0;

const DeclaredUnit* declared_unit(int code) {
  for (const DeclaredUnit& unit : kDeclaredUnits)
    if (unit.code == code) return &unit;
  return nullptr;
}

bool same_scale(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(a, b); }

// The largest extent (metres) of what the drawing gave: the zones' vertices
// of a model, the click points; below 0 when it gave none (or for a viewer
// file, whose blocks are placed by the viewer).
double model_across() {
  std::array<float, 3> low{};
  std::array<float, 3> high{};
  bool any = false;
  const auto take = [&](float x, float y, float z) {
    const std::array<float, 3> p{x, y, z};
    for (std::size_t i = 0; i < 3; ++i) {
      low[i] = any ? std::min(low[i], p[i]) : p[i];
      high[i] = any ? std::max(high[i], p[i]) : p[i];
    }
    any = true;
  };
  if (to_halv()) {
    const ZoneGeometryStoreType& g = ZoneGeometryStore;
    for (int z = 1; z <= ModelSize.zones; ++z) {
      if (ZoneGeometryCounts.surfaces[z] == 0) continue;
      for (int v = 1; v <= ZoneGeometryCounts.vertices[z]; ++v) {
        take(g.x(z, v), g.y(z, v), g.z(z, v));
      }
    }
  } else if (to_click() && ClickGeometry.points > 0) {
    const ClickBoundsType& b = ClickBounds;
    take(b.min_x, b.min_y, b.min_z);
    take(b.max_x, b.max_y, b.max_z);
  }
  if (!any) return -1.0;
  return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

std::string metres_text(double metres) {
  std::ostringstream text;
  if (metres >= 100.0) {
    text << std::fixed << std::setprecision(0) << metres;
  } else {
    text << std::setprecision(3) << metres;
  }
  return text.str() + " m";
}

// The unit a drawing is read in at the scale.
std::string unit_read_in(double scale) {
  if (same_scale(scale, kMetres)) return "metres";
  if (same_scale(scale, kMillimetres)) return "millimetres";
  return "units of " + metres_text(scale);
}

// A factor of a unit to millimetres or metres, as short as it reads.
std::string factor_text(double factor) {
  std::ostringstream text;
  text << std::setprecision(6) << factor;
  return text.str();
}

// What reads a drawing drawn in the declared unit right: the option of its
// scale, or, for a unit no option reads (inches, feet ...), rescaling the
// drawing in the CAD program.
std::string reading_in(const DeclaredUnit& unit) {
  if (same_scale(unit.metres, kMillimetres)) return "-mm reads it in millimetres.";
  if (same_scale(unit.metres, kMetres)) return "-metre reads it in metres.";
  return "no option reads " + std::string(unit.name) +
         ": rescale the drawing in the CAD program into millimetres (by " +
         factor_text(unit.metres / kMillimetres) + ") or metres (by " +
         factor_text(unit.metres) + ") and import it again.";
}

// What may read a drawing that gives a model too small (or too large)
// across at the scale: the option of a larger (or smaller) scale, where the
// command line has one; otherwise only rescaling the drawing.
std::string reading_larger(double scale, bool larger) {
  if (larger && scale < kMetres && !same_scale(scale, kMetres)) {
    return "-metre reads it in metres.";
  }
  if (!larger && scale > kMillimetres && !same_scale(scale, kMillimetres)) {
    return "-mm reads it in millimetres.";
  }
  return std::string("no option reads it ") + (larger ? "larger" : "smaller") +
         ": if it is drawn in other units, rescale it in the CAD program into " +
         (larger ? "metres" : "millimetres") + " and import it again.";
}

// One warning line when the drawing declares units other than the scale it
// is read with, or when the model it gives is under half a metre or over
// ten kilometres across; it names what reads the drawing right, never an
// option that reads it wrong too. The scale stays as the options set it.
void warn_of_units(const std::string& opened_name, int declared_code) {
  const double scale = DxfTransformState.scale;
  const std::string read_in = unit_read_in(scale);
  const double across = model_across();
  const std::string drawing = trimmed(opened_name);
  const DeclaredUnit* unit = declared_unit(declared_code);
  if (unit != nullptr && !same_scale(unit->metres, scale)) {
    const std::string size =
        across >= 0.0 ? " (the model is " + metres_text(across) + " across)" : "";
    edisp(out(), " Warning: the drawing " + drawing + " declares its units as " +
                     std::string(unit->name) + " ($INSUNITS " + std::to_string(declared_code) +
                     ") and is read in " + read_in + size + "; " + reading_in(*unit));
  } else if (across >= 0.0 && (across < kSmallestModel || across > kLargestModel)) {
    edisp(out(), " Warning: the model from " + drawing + " is " + metres_text(across) +
                     " across with the drawing read in " + read_in + "; " +
                     reading_larger(scale, across < kSmallestModel));
  }
}

// ---------------------------------------------------------------------------
// End of the drawing.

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
  write_line(unit, "AutoCAD" + separator() + trimmed(output_file));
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
    if (z <= static_cast<int>(existing_zones.size())) {
      const ExistingZone& e = existing_zones[static_cast<std::size_t>(z - 1)];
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
    const bool created = z > static_cast<int>(existing_zones.size());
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
  if (written.size() <= target.size() || written.compare(0, target.size(), target) != 0) return {};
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
  if (read && z > static_cast<int>(existing_zones.size())) return ZoneFile::Unreadable;
  edisp248(out(), "The zone " + trimmed(ZoneNames.name[z]) + " made from the drawing " +
                      trimmed(opened_name) + " cannot be read back: the drawing is refused.", 100);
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
  for (int z = 1; z <= static_cast<int>(existing_zones.size()); ++z) {
    const int had = existing_zones[static_cast<std::size_t>(z - 1)].surfaces;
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

void finish_model(const std::string& opened_name, int verbosity) {
  refuse_zones_drawn_again(opened_name);
  // The configuration is written beside the file it replaces, which stands
  // at its name until the import is complete.
  remember_replaced(earlier_file_of(ConverterUnits.output));
  // A layer on which nothing was drawn made a zone without surfaces, which
  // no model reader accepts: such zones are left out.
  leave_out_zones([](int z) {
    return std::string(ZoneGeometryCounts.surfaces[z] == 0 ? "has no surfaces and is left out." : "");
  });
  if (ModelSize.zones == 0) stop_without_zones(opened_name);
  // The zone files come first: a zone whose file the geometry reader would
  // refuse is left out, and no conversion meets it later.
  std::vector<bool> unreadable(static_cast<std::size_t>(ModelSize.zones) + 1, false);
  std::vector<std::string> unwritten;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    if (verbosity > 0) {
      edisp248(out(), "Writing zone " + fmt_I(ZoneFileFlags.flags(z, kZoneFlagIndex), 3) +
                          " named " + pad(ZoneNames.name[z], kNameWidth), 100);
    }
    if (untouched_existing_zone(z)) continue;
    switch (write_zone_file(z, opened_name)) {
      case ZoneFile::Written: break;
      case ZoneFile::Unwritten: unwritten.push_back(model_file_path(ZoneFileNames.geometry[z])); break;
      case ZoneFile::Unreadable: unreadable[static_cast<std::size_t>(z)] = true; break;
    }
  }
  leave_out_zones([&unreadable](int z) {
    if (!unreadable[static_cast<std::size_t>(z)]) return std::string();
    return "is left out: the geometry reader refuses its file " + trimmed(ZoneFileNames.geometry[z]) +
           " (see above).";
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
  if (begins(SurfaceConnections.file, "UNKNOWN")) {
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

}  // namespace

void make_layer_zone(int layer, int verbosity) {
  const DxfLayerTableType& t = DxfLayerTable;
  if (t.count == 1 && column(t.name[1], 1) == '0') {
    if (DxfLayerZones.first > 0) return;
    edisp(out(), "DXF file has no named layers. Dumping layer 0 into zone First");
    create_zone("First", 1, verbosity);
    DxfLayerZones.first = ModelSize.zones;
    return;
  }
  const std::string_view name = trim(t.name[layer]);
  if (name == "0" || name == "1") return;  // block layers
  std::string kind;
  std::string zone_name;
  int found = 0;
  int zone = 0;
  DXFLAYER(layer, kind, zone_name, found, zone);
  if (found == 0) {
    create_zone(zone_name, layer, verbosity);
  } else if (kind == "OBS_" && ZoneFileFlags.flags(zone, kZoneFlagObstructions) != 1) {
    ZoneFileFlags.flags(zone, kZoneFlagObstructions) = 1;
    const std::string& zname = ZoneNames.name[zone];
    ZoneFileNames.obstructions[zone] = cut(zone_file_prefix() + trimmed(zname) + ".obs",
                                           kFileNameWidth);
    if (verbosity > 0) edisp(out(), "Creating obstructions for " + trimmed(zname));
  }
}

void open_dxf_layer_list(const std::string& typed_name) {
  if (!to_halv() && !to_viewer()) return;
  const std::string name = layer_list_name(typed_name);
  const int status = open_unit_replacing(kLayerListUnit, name, UnitOpen{});
  if (status == 0) return;
  edisp248(out(),
           "The layer list " + name + " goes beside the drawing and cannot be written there (" +
               std::strerror(status) +
               "): copy the drawing into a folder you may write and import it from there.",
           100);
  open_failed("NEW", name);
}

void start_dxf_reading(float scale) {
  DxfReaderState = {};
  DxfGroupValues.current_layer = 0;
  DxfGroupValues.current_colour = 1;
  DxfGroupValues.layer_emitted = 0;
  DxfGroupValues.colour_emitted = 1;
  DxfTransformState.block_shift = 0;
  DxfTransformState.scale = scale;
  if (to_click()) {
    ClickGeometry = {};
    ClickBounds = {};
  }
}

void DXFIMPORT(const std::string& typed_name, const std::string& opened_name,
               const std::string& output_file, int remove_scratch, int verbosity) {
  int declared_units = 0;
  reset_import_stores();
  if (verbosity > 0) {
    edisp(out(), " ");
    edisp(out(), "Start of debug of DXF file contents...");
  }
  DxfGroupValues.text = "start";

  // Sections are taken only where the drawing opens one: a code 0 SECTION
  // followed by its name under code 2. Everything else between them (the
  // CLASSES and OBJECTS sections among it) is passed over.
  {
    DxfHeldReading reading;
    while (true) {
      readgc(verbosity);
      if (DxfGroupValues.code == 0 && begins(DxfGroupValues.text, "EOF")) break;
      if (!group_is("SECTION")) continue;
      readgc(verbosity);
      if (DxfGroupValues.code != 2) continue;
      const std::string name = columns(DxfGroupValues.text, 1, 4);
      if (name == "HEAD") {
        read_header(verbosity, trimmed(opened_name), declared_units);
      } else if (name == "TABL") {
        read_tables(verbosity);
      } else if (name == "BLOC") {
        DXFBLOCKS(verbosity);
      } else if (name == "ENTI") {
        read_entities(verbosity);
      }
    }
  }

  warn_of_units(opened_name, declared_units);
  if (to_viewer()) {
    finish_viewer(output_file);
    handle_third_unit(remove_scratch);
    write_layer_list(typed_name, opened_name);
  } else if (to_halv()) {
    finish_model(opened_name, verbosity);
    handle_third_unit(remove_scratch);
    write_layer_list(typed_name, opened_name);
    name_replaced_files();
  }
  edisp(out(), " End of conversion.");
  if (to_click()) dxf::write_click_trailer();
}

}  // namespace halv
