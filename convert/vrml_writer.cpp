// The model as a VRML 2.0 world and its HTML page of surface tables.
#include "convert/vrml_writer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/construction_loading.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/optics_db.h"
#include "convert/converters.h"
#include "convert/dxf_writer.h"
#include "convert/line_block.h"
#include "geometry/blocks_as_bodies.h"
#include "geometry/geometry_reader.h"
#include "geometry/ground_topology.h"
#include "geometry/surface_geometry.h"
#include "model/construction_stores.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

// Grey level of a construction face whose colour cannot be taken from the
// databases (an unknown construction, a ground surface without one).
constexpr float kDefaultAbsorptivity = 0.5f;
constexpr float kLowestTransparency = 0.02f;

const std::string kParameterLine = "parameter [ \"target = description\" ]";
// Every face set is told that its faces may not be convex: a wall's outline
// runs round its openings along bridge edges, and a viewer that took it
// for convex would fill the openings over.
constexpr std::string_view kNotConvex = "        convex FALSE";

void put(int unit, std::string_view line) { write_line(unit, line); }

void put(int unit, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) write_line(unit, line);
}

// A colour or transparency value held within 0 to 1.
float unit_range(float v) { return std::clamp(v, 0.0f, 1.0f); }

// An Aw field of a text held trimmed: its first w characters, blank-padded.
std::string field(std::string_view text, std::size_t w) { return pad(cut(text, w), w); }

std::string f52(float v) { return fmt_F(v, 5, 2); }
void append_grey3(std::string& line, float g) {
  for (int k = 0; k < 3; ++k) append_F(line, g, 5, 2);
}
std::string grey3(float g) {
  std::string text;
  append_grey3(text, g);
  return text;
}

// A co-ordinate of the world in metres. A browser reads the numbers as
// text, so one too wide for its field is written whole.
constexpr FixedField kPointField{10, 5};

// X, Z and -Y: the world's y axis points up. 0 - y keeps a zero positive.
void append_point(std::string& line, float x, float y, float z) {
  append_whole_F(line, x, kPointField);
  append_whole_F(line, z, kPointField);
  append_whole_F(line, 0.0f - y, kPointField);
}
std::string point(float x, float y, float z) {
  std::string text;
  append_point(text, x, y, z);
  return text;
}

// The numbers minus one as I4 words joined by `letter` (SEPSTR).
template <class Get>
std::string index_text(int count, Get vertex, char letter) {
  // Numbers of -99 to 999 leave a blank in front of their I4 word, so that
  // SEPSTR takes each as one word: joined here at once, as SEPSTR joins
  // them with a comma or a blank.
  if (letter == 'C' || letter == 'S') {
    std::string joined;
    bool plain = true;
    for (int j = 1; j <= count && plain; ++j) {
      const int number = vertex(j) - 1;
      plain = number >= -99 && number <= 999;
      if (j > 1) joined.push_back(letter == 'C' ? ',' : ' ');
      joined += std::to_string(number);
    }
    if (plain) return joined;
  }
  std::string words;
  for (int j = 1; j <= count; ++j) words += fmt_I(vertex(j) - 1, 4);
  std::string joined;
  int st = 0;
  SEPSTR(words, joined, letter, st);
  return joined;
}

bool opaque(int c) { return same_text(MlcDbTexts.type[c], "OPAQ"); }

std::string appearance_name(int c) {
  return vrml_node_name((opaque(c) ? "Solid_" : "Glass_") +
                        std::string(trim_right(MlcDbTexts.name[c])));
}

// The inside-face solar absorptivity of the material at a layer's materials
// database position: 0 is the air gap, negative a material not in the
// database, which leaves the value as it was.
void take_absorptivity(int position, float& a) {
  if (position > 0) {
    a = MaterialsDbData.absorptivity_in[position];
  } else if (position == 0 && MaterialsLegacyMap.material[0] > 0) {
    a = MaterialsDbData.absorptivity_in[MaterialsLegacyMap.material[0]];
  }
}

// Absorptivities of construction c's first (a1) and last (a2) layers.
void construction_colours(int c, float& a1, float& a2) {
  const int layers = MlcDbData.layers[c];
  if (layers < 1) return;
  take_absorptivity(MlcLayerMaterial.position(c, 1), a1);
  take_absorptivity(MlcLayerMaterial.position(c, layers), a2);
}

// Transparency of construction c from the visible transmittance of its
// optical set; a set that is not found counts as no transmittance.
float construction_transparency(int c, int trace, int& status) {
  if (opaque(c)) return 0.0f;
  std::string description;
  OPTDBSCAN(trace, TerminalChannels.output, cut(MlcDbTexts.optics[c], kOpticalIdWidth), description,
            status);
  const float vt = status == 0 ? OpticalSetRecord.visibleTrans : 0.0f;
  if (vt <= kLowestTransparency) return kLowestTransparency;
  const float t =
      (std::sqrt(0.0072522239f * vt * vt + 0.8402528435f) - 0.9166530661f) / 0.0036261119f / vt;
  return unit_range(t);
}

void materials_section(int world, int trace, int& status) {
  put(world, "# VRML materials derived from Halvetra constructions...");
  float a1 = 0.0f;
  float a2 = 0.0f;
  for (int c = 1; c <= MlcDbData.count; ++c) {
    construction_colours(c, a1, a2);
    const float g1 = unit_range(1.0f - a1);
    const float t = construction_transparency(c, trace, status);
    put(world, {"Anchor {", kParameterLine, "  children [ Shape {"});
    if (opaque(c)) {
      put(world,
          {"    appearance DEF " + appearance_name(c) + " Appearance {",
           "      material Material { diffuseColor " + grey3(g1) + " specularColor " + grey3(g1),
           "        shininess 0.5  transparency " + f52(t) + " } "});
    } else {
      put(world, {"   appearance DEF " + appearance_name(c) + " Appearance {",
                  // A colour component lies within 0 to 1: a blue glint of
                  // "0 0 100" would be refused or clipped by VRML browsers.
                  "     material Material { diffuseColor 1 1 1 "
                  " ambientIntensity 1.0 specularColor 0 0 1  ",
                  "        shininess 0.725 transparency " + f52(t) + " } "});
    }
    put(world, {"      } ", "    } ", "  ] ", "} ", "  "});
  }
}

// The appearance of a shape: the construction's own, or a plain grey one
// when the construction is not in the database.
std::string appearance_line(int c, int indent) {
  const std::string lead(static_cast<std::size_t>(indent), ' ');
  if (c <= 0) {
    return lead + "appearance Appearance { material Material { diffuseColor " +
           grey3(1.0f - kDefaultAbsorptivity) + " } }";
  }
  return lead + "appearance USE " + appearance_name(c);
}

std::string url_line(std::string_view root, std::string_view target) {
  return "  url [ " + vrml_string(std::string(root) + ".html#" + std::string(target)) + " ]";
}

// An Aw field of a text held trimmed, escaped for the page, appended.
void append_escaped_field(std::string& line, std::string_view text, std::size_t w) {
  line += html_escape(field(text, w));
}

void surface_table(LineBlock& page, int z, int s, const std::string& anchor) {
  const SurfaceAttributesType& a = SurfaceAttributes;
  const SurfaceDerivedGeometryType& d = SurfaceDerivedGeometry;
  const std::string escaped = html_escape(anchor);
  page.put({" ", "<a name=\"" + escaped + "\">About " + escaped + "</a>", "<PRE>",
            " Sur| Area  |Azim|Elev| surface    |geometry| construction |environment",
            "    | m^2   |deg |deg | name       |type|loc| name         |other side "});
  std::string& row = page.text();
  // The page is read by people: a number that fills its field or is too
  // wide for it is written whole, apart from the one before it.
  append_whole_I(row, s, 3);
  append_whole_F(row, d.SURAREA(z, s), {9, 3});
  append_whole_F(row, d.SURAZI(z, s), {5, 0});
  append_whole_F(row, d.SURELV(z, s), {5, 0});
  row.push_back(' ');
  append_escaped_field(row, a.name(z, s), 12);
  row.push_back(' ');
  append_escaped_field(row, a.optical(z, s), 4);
  row.push_back(' ');
  append_escaped_field(row, a.position(z, s), 4);
  row.push_back(' ');
  append_escaped_field(row, a.construction(z, s), 12);
  row.append("  ");
  append_escaped_field(row, a.boundary(z, s), 13);
  page.end_line();
  page.put({"</PRE>", " "});
}

// The database index of each construction name the zones' surfaces give
// (MLCINDEX), looked up once per name: the database does not change while
// the world is written.
class ConstructionIndices {
 public:
  int index(const std::string& name) {
    const auto found = indices_.find(name);
    if (found != indices_.end()) return found->second;
    int c = 0;
    MLCINDEX(name, c);
    indices_.emplace(name, c);
    return c;
  }

 private:
  std::unordered_map<std::string, int> indices_;
};

// A zone surface is two faces on the zone's coordinates: in stored order,
// seen from outside in the colour of the construction's first layer, and
// reversed, seen from inside in that of its last. Both are solid, so a
// viewer draws only the face turned towards it and never the two at once.
void zone_surface(LineBlock& world, int z, int s, std::string_view root,
                  ConstructionIndices& constructions, float& a1, float& a2) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  const std::string zone(trim_right(ZoneNames.name[z]));
  const std::string surface(trim_right(SurfaceAttributes.name(z, s)));
  const std::string anchor = cut(zone + ":" + surface, 25);
  const int c = constructions.index(SurfaceAttributes.construction(z, s));
  if (c > 0) {
    construction_colours(c, a1, a2);
  } else {
    a1 = a2 = kDefaultAbsorptivity;
  }
  const bool first = s == 1;
  world.put({"Anchor {", kParameterLine, url_line(root, anchor), "  children [", "    Shape {",
             appearance_line(c, first ? 6 : 5),
             "      geometry DEF " + vrml_node_name(surface) + " IndexedFaceSet {",
             "        ccw TRUE", "        solid TRUE", kNotConvex});
  const std::string coord = vrml_node_name("COORD_" + zone);
  if (first) {
    world.put("        coord DEF " + coord + " Coordinate { point [");
    for (int v = 1; v <= g.vertex_count; ++v) {
      append_point(world.text(), g.x[v], g.y[v], g.z[v]);
      world.text().append(v == g.vertex_count ? "  ]" : ",");
      world.end_line();
    }
    world.put("        } ");
  } else {
    world.put("        coord USE " + coord);
  }
  const int n = g.vertices_per_surface[s];
  world.put({"        coordIndex [ ",
             "    " +
                 index_text(
                     n, [&](int j) { return g.vertex_list(s, j); }, 'C') +
                 ",-1,",
             "    " +
                 index_text(
                     n, [&](int j) { return g.vertex_list(s, n + 1 - j); }, 'C') +
                 ",-1",
             "        ] "});
  std::string& colours = world.text();
  colours.append("        color Color {  color [ ");
  append_grey3(colours, unit_range(1.0f - a1));
  colours.push_back(',');
  append_grey3(colours, unit_range(1.0f - a2));
  colours.append(" ]  } ");
  world.end_line();
  world.put({"        colorIndex [ 0, 1  ]", "        colorPerVertex FALSE ", "      } ", "    } ",
             "  ] ", "} ", "  "});
}

void obstruction_block(LineBlock& world, int z, int b, std::string_view root) {
  block_body(z, b);
  const std::string name(trim_right(ObstructionNames.name(z, b)));
  int c = 0;
  MLCINDEX(ObstructionNames.material(z, b), c);
  const std::string coord = vrml_node_name("COORD_" + name);
  for (int f = 1; f <= kBodyFaces; ++f) {
    world.put({"Anchor {", kParameterLine, url_line(root, name), "  children [", "    Shape {",
               appearance_line(c, 5),
               "      geometry DEF " + vrml_node_name(name + fmt_I(f, 1)) + " IndexedFaceSet {",
               "        ccw TRUE", f == 1 ? "        solid FALSE" : "        solid TRUE",
               kNotConvex});
    if (f == 1) {
      world.put("        coord DEF " + coord + " Coordinate { point [");
      for (int k = 1; k <= kBodyCorners; ++k) {
        world.put(point(BlockBody.x[k], BlockBody.y[k], BlockBody.z[k]) +
                  (k == kBodyCorners ? "  ]" : ","));
      }
      world.put("        } ");
    } else {
      world.put("        coord USE " + coord);
    }
    const auto corner = [&](int j) { return BlockBody.face(f, j); };
    world.put("        coordIndex [ " + index_text(kFaceCorners, corner, f == 1 ? 'C' : 'S') +
              ",-1 ]");
    world.put({"      } ", "    } ", "  ] ", "} ", "  "});
  }
}

void zones(int world_unit, int page_unit, std::string_view root) {
  LineBlock world(world_unit);
  LineBlock page(page_unit);
  ConstructionIndices constructions;
  float a1 = 0.0f;
  float a2 = 0.0f;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    // A zone file the reader cannot take ends the program.
    world.flush();
    page.flush();
    edisp(TerminalChannels.output, " Scanning : " + ZoneFileNames.geometry[z]);
    if (!read_zone_geometry(kVrmlReadUnit, z, ZoneFileNames.geometry[z])) {
      zone_export_failed({world_unit, page_unit});
    }
    check_vertex_lists(z, {world_unit, page_unit});
    float area = 0.0f;
    float volume = 0.0f;
    ZGEOMVOL(z, area, volume, "q");
    ZoneVolumes.volume[z] = volume;
    ZoneVolumes.total_area[z] = area;
    world.put({" ", "# zone " + field(ZoneNames.name[z], 12) + " starts here...."});
    for (int s = 1; s <= CurrentZoneGeometry.surface_count; ++s) {
      const std::string anchor = cut(std::string(trim_right(ZoneNames.name[z])) + ":" +
                                         std::string(trim_right(SurfaceAttributes.name(z, s))),
                                     25);
      surface_table(page, z, s, anchor);
      zone_surface(world, z, s, root, constructions, a1, a2);
    }
    const int flag = ZoneFileFlags.flags(z, kZoneFlagObstructions);
    if (flag == 1 || flag == 2) {
      world.put({" ", "# zone " + field(ZoneNames.name[z], 12) + "obstructions start here...."});
    }
    for (int b = 1; b <= ObstructionBlocks.count[z]; ++b) obstruction_block(world, z, b, root);
  }
}

void ground(int world, int trace, std::string_view root, int& status) {
  const std::string file(trim_right(GroundTopologyFile.file));
  bool exists = false;
  if (!file.empty()) FEXISTS(file, exists);
  if (!exists) return;
  edisp(TerminalChannels.output, " Scanning : " + file);
  put(world, {" ", "# ground surfaces start here..."});
  EGRNIN(kVrmlReadUnit, file, trace, TerminalChannels.output, status);
  const GroundTopologyType& gt = GroundTopology;
  if (status != 0 || gt.surface_count <= 0) return;
  put(world, {" ", "# ground topology starts here...."});
  for (int s = 1; s <= gt.surface_count; ++s) {
    float a1 = kDefaultAbsorptivity;
    int c = 0;
    MLCINDEX(GroundSurfaceNames.construction[s], c);
    if (c > 0 && MlcDbData.layers[c] >= 1 && MlcLayerMaterial.position(c, 1) >= 0) {
      take_absorptivity(MlcLayerMaterial.position(c, 1), a1);
    }
    const float g1 = unit_range(1.0f - a1);
    const std::string name(trim_right(GroundSurfaceNames.name[s]));
    put(world, {"Anchor {", kParameterLine, url_line(root, name), "  children [", "    Shape {",
                "     appearance Appearance {", "        material Material {",
                "          diffuseColor " + grey3(g1), "          specularColor " + grey3(g1),
                "          shininess 0.4 ", "          transparency " + f52(0.0f), "        } ",
                "      } ", "      geometry DEF " + vrml_node_name(name) + " IndexedFaceSet {",
                "        ccw TRUE", "        solid FALSE", kNotConvex});
    if (s == 1) {
      put(world, "        coord DEF ground_COORD Coordinate { point [");
      for (int v = 1; v <= gt.vertex_count; ++v) {
        put(world, point(gt.x[v], gt.y[v], gt.z[v]) + (v == gt.vertex_count ? "  ]" : ","));
      }
      put(world, {"        } ", "        coordIndex [ "});
    } else {
      put(world, {"        coord USE ground_COORD", "        coordIndex [ "});
    }
    const auto vertex = [&](int j) { return gt.vertex_list(s, j); };
    put(world, "    " + index_text(gt.vertices_per_surface[s], vertex, 'C') + ",-1");
    put(world, {"        ] ", "      } ", "    } ", "  ] ", "} ", "  "});
  }
}

bool vrml_id_char(char c, bool first) {
  const auto code = static_cast<unsigned char>(c);
  if (code <= ' ' || code == 127) return false;
  if (std::string_view("\"#',.[\\]{}").find(c) != std::string_view::npos) return false;
  return !(first && (c == '+' || c == '-'));
}

}  // namespace

void VRMLDIGIT(std::string_view name, int& flag) {
  flag = !name.empty() && name[0] >= '0' && name[0] <= '9' ? 1 : 0;
}

std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string vrml_string(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string vrml_node_name(std::string_view name) {
  int digit = 0;
  VRMLDIGIT(name, digit);
  std::string out = digit == 1 ? "a" : "";
  for (char c : name) out += vrml_id_char(c, out.empty()) ? c : '_';
  return out;
}

namespace {

// The world takes its appearances from a materials database of version 1.1
// or 1.2; with any other (or none loaded) it cannot be written.
bool materials_usable() {
  const float version = MaterialsDbHeader.version;
  bool v11 = false;
  bool v12 = false;
  CLOSETO(version, 1.1f, 0.01f, v11);
  CLOSETO(version, 1.2f, 0.01f, v12);
  return v11 || v12;
}

// True when a construction of the database takes its transparency from
// the optics database.
bool needs_optics() {
  for (int c = 1; c <= MlcDbData.count; ++c) {
    if (!opaque(c)) return true;
  }
  return false;
}

}  // namespace

bool write_vrml_world(int trace, int& status) {
  BaseFileUnit.unit = 11;
  set_failed_stop("morphel_error vrml_databases_not_loaded", "morphel aborted.");
  LOADCONDBS(status);
  if (!materials_usable()) {
    USRMSG("The materials arrays are incomplete so VRML", "export is not possible.", "W");
    status = 1;
    return false;
  }
  // The appearances come from the constructions database and the glass from
  // the optics database: one that could not be read (its readers have said
  // so) would give every surface a made-up appearance.
  if (DatabaseStatusFlags.mlcLoaded != 1 ||
      (DatabaseStatusFlags.opticsLoaded != 1 && needs_optics())) {
    status = 1;
    return false;
  }
  set_failed_stop("morphel_error corrupt_zone_file", "morphel aborted.");
  const int world = ConverterUnits.output;
  const int page = ConverterUnits.html;
  const std::string root(trim_right(ModelConfigFile.root));
  materials_section(world, trace, status);
  zones(world, page, root);
  ground(world, trace, root, status);
  return true;
}

void VRMLWRT(int verbosity, int chop, int& status) {
  int work = chop;
  status = write_vrml_world(verbosity, work) ? 0 : 1;
}

}  // namespace halv
