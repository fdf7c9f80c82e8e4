// The DXF import: reads a whole drawing section by section and turns it into
// a new model, a viewer file or click data, by the run's output format (the
// files a new model and a viewer file end with: model_from_dxf.cpp).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/conversion_failures.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "dxf/dxf_import.h"
#include "dxf/dxf_reading.h"
#include "dxf/dxf_reading_steps.h"
#include "dxf/model_files.h"
#include "dxf/model_from_dxf.h"
#include "dxf/point_output.h"
#include "dxf/zone_layers.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kMinSurfaceDensity = 2;  // arcs need at least one segment

int out() { return TerminalChannels.output; }

std::string trimmed(std::string_view text) { return std::string(trim_right(text)); }

// The layer list's name: the input name as typed, with ".lay".
std::string layer_list_name(const std::string& typed_name) { return trimmed(typed_name) + ".lay"; }

bool group_is(std::string_view name) {
  return DxfGroupValues.code == 0 && trim(DxfGroupValues.text) == name;
}

// ---------------------------------------------------------------------------
// Start.

// Keeps the zones the model has before the drawing is read, for the files
// written at the import's end.
void keep_existing_zones() {
  std::vector<dxf::ExistingZone>& existing_zones = dxf::reading.existing_zones;
  existing_zones.clear();
  for (int z = 1; z <= ModelSize.zones; ++z) {
    dxf::ExistingZone e;
    e.surfaces = ZoneGeometryCounts.surfaces[z];
    e.vertices = ZoneGeometryCounts.vertices[z];
    existing_zones.push_back(e);
  }
  dxf::reading.model_layer_names = zone_layer_names(ModelSize.zones);
}

void reset_import_stores() {
  keep_existing_zones();
  dxf::reading.replaced_files.clear();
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
  // Every surface read gets a new connection number: after the model's own
  // in an upgrade, from the first in a new model.
  dxf::reading.existing_connections = dxf::reading.upgrade ? ModelSize.connections : 0;
  ModelSize.connections = dxf::reading.existing_connections;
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
  while (!DxfGroupValues.text.starts_with("ENDSEC")) {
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
  while (!(DxfGroupValues.code == 0 && DxfGroupValues.text.starts_with("ENDTAB"))) {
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
      default:
        break;
    }
    readgc(verbosity);
  }
  readgc(verbosity);
}

using dxf::zone_file_prefix;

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
  return numbered_apart(trimmed(cut(from_layer, kNameWidth)), kNameWidth,
                        [](const std::string& name) { return zone_named(name); });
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

// Reads the TABLES section from the group after its name to its ENDSEC. A
// table is taken only where the drawing opens one: a code 0 TABLE followed
// by its name under code 2.
void read_tables(int verbosity) {
  if (verbosity > 1) edisp(out(), " ");
  if (verbosity > 0) edisp(out(), " Tables being processed....");
  DxfLayerZones.open = false;
  readgc(verbosity);
  while (!(DxfGroupValues.code == 0 && DxfGroupValues.text.starts_with("ENDSEC"))) {
    if (group_is("TABLE")) {
      readgc(verbosity);
      if (DxfGroupValues.code == 2 && DxfGroupValues.text.starts_with("LAYER")) {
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
    {"LINE", "LINE", genlin, "", 0},
    {"ARC", "ARC", genarc, "", 0},
    {"POINT", "POINT", read_next, " skipping POINT ", 1},
    {"TRACE", "TRACE", read_next, " skipping TRACE ", 1},
    {"SOLID", "SOLID", read_next, " skipping SOLID ", 1},
    {"INSERT", "INSERT", DXFINSERT, "", 0},
    {"CIRCLE", "CIRCL", DXFCIRCLE, " skipping CIRCLE ", 1},
    {"POLYLINE", "POLYL", genplin, "", 0},
    {"LWPOLYLINE", "LWPOLYL", DXFLWPOLY, "", 0},
    {"3DFACE", "3DFACE", face3d, "", 0},
    {"3DLINE", "3DLINE", read_next, " skipping single line ", 0},
    {"TEXT", "TEXT", gentext, " skipping text ", 1},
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
      case 8:
        DXFLAYFIND(DxfGroupValues.current_layer, verbosity);
        break;
      case 39:
        DxfReaderState.thickness = DxfGroupValues.real;
        break;
      case 62:
        DxfGroupValues.current_colour = DxfGroupValues.integer;
        break;
      default:
        break;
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
    {1, "inches", 0.0254},
    {2, "feet", 0.3048},
    {3, "miles", 1609.344},
    {4, "millimetres", 0.001},
    {5, "centimetres", 0.01},
    {6, "metres", 1.0},
    {7, "kilometres", 1000.0},
    {8, "microinches", 2.54e-8},
    {9, "mils", 2.54e-5},
    {10, "yards", 0.9144},
    {11, "angstroms", 1e-10},
    {12, "nanometres", 1e-9},
    {13, "microns", 1e-6},
    {14, "decimetres", 0.1},
    {15, "decametres", 10.0},
    {16, "hectometres", 100.0},
    {17, "gigametres", 1e9},
    {18, "astronomical units", 1.495978707e11},
    {19, "light years", 9.4607304725808e15},
    {20, "parsecs", 3.0856775814913673e16},
    {21, "US survey feet", 1200.0 / 3937.0},
}};
constexpr double kSmallestModel = 0.5;  // metres across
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

// The largest extent (metres) of what the drawing gave: the vertices of the
// zones' surfaces it gave (in an upgrade, not those the model's zones had)
// with the points of the faces left out without area, the click points;
// below 0 when it gave none (or for a viewer file, whose blocks are placed
// by the viewer).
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
    const std::vector<dxf::ExistingZone>& had = dxf::reading.existing_zones;
    for (int z = 1; z <= ModelSize.zones; ++z) {
      if (z > static_cast<int>(had.size())) {
        if (ZoneGeometryCounts.surfaces[z] == 0) continue;
        for (int v = 1; v <= ZoneGeometryCounts.vertices[z]; ++v) {
          take(g.x(z, v), g.y(z, v), g.z(z, v));
        }
        continue;
      }
      for (int s = had[static_cast<std::size_t>(z - 1)].surfaces + 1;
           s <= ZoneGeometryCounts.surfaces[z]; ++s) {
        for (int k = 1; k <= g.vertices_per_surface(z, s); ++k) {
          const int v = g.vertex_list(z, s, k);
          take(g.x(z, v), g.y(z, v), g.z(z, v));
        }
      }
    }
    if (const dxf::ReadingState& r = dxf::reading; r.any_left_out_point) {
      take(r.left_out_low[0], r.left_out_low[1], r.left_out_low[2]);
      take(r.left_out_high[0], r.left_out_high[1], r.left_out_high[2]);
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
         factor_text(unit.metres / kMillimetres) + ") or metres (by " + factor_text(unit.metres) +
         ") and import it again.";
}

// What may read a drawing without declared units that gives a model too
// small (or too large) across at the scale: the option of a larger (or
// smaller) scale, where the command line has one, for a drawing in that
// option's units, and rescaling for one in other units (inches, feet ...),
// which no option reads right; otherwise only rescaling the drawing.
std::string reading_larger(double scale, bool larger) {
  constexpr std::string_view kOtherUnits =
      "; if in other units, rescale it in the CAD program into millimetres or metres and "
      "import it again.";
  if (larger && scale < kMetres && !same_scale(scale, kMetres)) {
    return "if it is drawn in metres, -metre reads it in metres" + std::string(kOtherUnits);
  }
  if (!larger && scale > kMillimetres && !same_scale(scale, kMillimetres)) {
    return "if it is drawn in millimetres, -mm reads it in millimetres" + std::string(kOtherUnits);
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
// What the import left out of the model or the viewer file: one line for
// each kind of face, with how many and why.

std::string faces_text(int n) { return std::to_string(n) + (n == 1 ? " face" : " faces"); }

void say_left_out(const std::string& drawing) {
  if (!to_halv() && !to_viewer()) return;
  const std::string into = to_halv() ? "the model" : "the viewer file";
  const dxf::LeftOutFaces& left = dxf::reading.left_out;
  if (left.without_area > 0) {
    edisp248(out(),
             "Left out of " + into + ": " + faces_text(left.without_area) + " of " + drawing +
                 " without area, " + (left.without_area == 1 ? "its" : "their") +
                 " corners on one line.",
             100);
  }
  const auto [on_0, on_1] = left.on_block_layer;
  if (on_0 + on_1 > 0) {
    const std::string layers = on_1 == 0 ? "layer 0" : on_0 == 0 ? "layer 1" : "layers 0 and 1";
    const std::string them = on_0 + on_1 == 1 ? "it" : "them";
    edisp248(out(),
             "Left out of " + into + ": " + faces_text(on_0 + on_1) + " of " + drawing + " on " +
                 layers +
                 ", as a drawing with named layers keeps layers 0 and 1 for the faces of blocks, "
                 "placed where a block is inserted; put " +
                 them + " on " + (to_halv() ? "a zone's layer" : "another layer") + " to import " +
                 them + ".",
             100);
  }
}

}  // namespace

std::string dxf::zone_file_prefix() {
  const std::string& folder = ModelFolders.zones;
  const std::string first_two = columns(folder, 1, 2);
  if (is_blank(first_two) || first_two == "./") return {};
  return trimmed(folder) + dxf::path_separator();
}

void make_layer_zone(int layer, int verbosity) {
  const DxfLayerTableType& t = DxfLayerTable;
  if (t.count == 1 && column(t.name[1], 1) == '0') {
    if (DxfLayerZones.first > 0) return;
    edisp(out(), "DXF file has no named layers. Dumping layer 0 into zone First");
    // The zone First of a model made from such a drawing is met again.
    if (const int m = dxf::reading.existing_zones.empty() ? 0 : dxf::layer_zone("First").model_zone;
        m > 0) {
      DxfLayerZones.first = m;
      return;
    }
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
  } else if (kind == "OBS_" && ZoneFileFlags.flags(zone, kZoneFlagObstructions) != 1 &&
             zone > static_cast<int>(dxf::reading.existing_zones.size())) {
    // A zone of the model keeps its blocks where it has them; an upgrade
    // adds the drawing's there.
    ZoneFileFlags.flags(zone, kZoneFlagObstructions) = 1;
    const std::string& zname = ZoneNames.name[zone];
    ZoneFileNames.obstructions[zone] =
        cut(zone_file_prefix() + trimmed(zname) + ".obs", kFileNameWidth);
    if (verbosity > 0) edisp(out(), "Creating obstructions for " + trimmed(zname));
  }
}

void open_dxf_layer_list(const std::string& typed_name) {
  if (!to_halv() && !to_viewer()) return;
  const std::string name = layer_list_name(typed_name);
  const int status = open_unit_replacing(dxf::kLayerListUnit, name, UnitOpen{});
  if (status == 0) return;
  edisp248(out(),
           "The layer list " + name + " goes beside the drawing and cannot be written there (" +
               std::strerror(status) +
               "): copy the drawing into a folder you may write and import it from there.",
           100);
  open_failed("NEW", name);
}

void start_dxf_reading(float scale) {
  dxf::reset_reading();
  DxfTransformState.scale = scale;
}

void DXFIMPORT(const std::string& typed_name, const std::string& opened_name,
               const std::string& output_file, int remove_scratch, int verbosity) {
  int declared_units = 0;
  reset_import_stores();
  dxf::reading.drawing = trimmed(opened_name);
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
      if (DxfGroupValues.code == 0 && DxfGroupValues.text.starts_with("EOF")) break;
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
  say_left_out(trimmed(opened_name));
  if (to_viewer()) {
    dxf::finish_viewer(output_file);
    dxf::handle_third_unit(remove_scratch);
    dxf::write_layer_list(typed_name, opened_name);
  } else if (to_halv()) {
    dxf::finish_model(opened_name, verbosity);
    dxf::handle_third_unit(remove_scratch);
    dxf::write_layer_list(typed_name, opened_name);
    dxf::name_replaced_files();
  }
  edisp(out(), " End of conversion.");
  if (to_click()) dxf::write_click_trailer();
  // The reading is over: what it kept besides its stores is let go.
  dxf::reading = {};
}

}  // namespace halv
