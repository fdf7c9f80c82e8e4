// The model as an AutoCAD release 12 DXF drawing or as the viewer's file.
#include "convert/dxf_writer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/conversion_failures.h"
#include "common/digit_pairs.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/numeric.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "convert/converters.h"
#include "convert/line_block.h"
#include "dialogue/terminal_mode.h"
#include "geometry/blocks_as_bodies.h"
#include "geometry/geometry_reader.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr float kMillimetres = 1000.0f;

// A DXF reader takes each group value as the text of its line, so a value
// too wide for its field is written whole (the inserts' F9.1, the
// vertices' F10.1).
constexpr FixedField kInsertField{9, 1};
constexpr int kCoordinateWidth = 10;
constexpr FixedField kCoordinateField{kCoordinateWidth, 1};

std::string code(int group) { return fmt_I(group, 3); }
std::string mm9(float metres) { return whole_F(metres * kMillimetres, kInsertField); }

// A coordinate in millimetres in its F10.1 field, as append_F writes it: ten
// times a float is exact in a double, so its rounding to a whole number of
// tenths (halfway cases to even) is append_F's. False, nothing written, for
// a value of 10**7 or more, or one that is not finite: append_whole_F takes
// those.
bool coordinate_field(float millimetres, char* field) {
  const double tenths = std::fabs(static_cast<double>(millimetres)) * 10.0;
  if (!(tenths < 1e8)) return false;
  const double whole = std::floor(tenths);
  const double rest = tenths - whole;
  auto q = static_cast<std::uint64_t>(whole);
  if (rest > 0.5 || (rest == 0.5 && (q & 1) != 0)) ++q;
  if (q >= 100000000) return false;
  // The digits from the last: the tenth, the point, the whole millimetres.
  std::memcpy(field, "          ", kCoordinateWidth);
  char* p = field + kCoordinateWidth;
  *--p = static_cast<char>('0' + q % 10);
  *--p = '.';
  p = put_digits_before(p, q / 10);
  if (millimetres < 0) *--p = '-';
  return true;
}

// The VERTEX entity of a polyline corner in millimetres, its lines composed
// in one text: the entities of the zones' surfaces are most of the drawing.
// Mostly composed in a small buffer and appended at once.
void vertex_entity(LineBlock& out, std::string_view layer, float x, float y, float z) {
  std::string& text = out.text();
  const float mm[3] = {x * kMillimetres, y * kMillimetres, z * kMillimetres};
  constexpr std::string_view kHead = "VERTEX\n  8\n";
  constexpr std::string_view kCodes[3] = {"\n 10\n", "\n 20\n", "\n 30\n"};
  constexpr std::size_t kCodeSize = 5;  // each of kCodes
  constexpr std::string_view kTail = "\n 70\n    32\n  0";
  constexpr std::size_t kLayerRoom = 64;
  char buffer[kHead.size() + kLayerRoom + 3 * (kCodeSize + kCoordinateWidth) + kTail.size()];
  bool quick = layer.size() <= kLayerRoom;
  char* p = buffer;
  if (quick) {
    std::memcpy(p, kHead.data(), kHead.size());
    p += kHead.size();
    std::memcpy(p, layer.data(), layer.size());
    p += layer.size();
    for (int k = 0; k < 3 && quick; ++k) {
      std::memcpy(p, kCodes[k].data(), kCodeSize);
      p += kCodeSize;
      quick = coordinate_field(mm[k], p);
      p += kCoordinateWidth;
    }
  }
  if (quick) {
    std::memcpy(p, kTail.data(), kTail.size());
    p += kTail.size();
    text.append(buffer, static_cast<std::size_t>(p - buffer));
  } else {
    text.append(kHead).append(layer);
    for (int k = 0; k < 3; ++k) {
      text.append(kCodes[k]);
      append_whole_F(text, mm[k], kCoordinateField);
    }
    text.append(kTail);
  }
  out.end_line();
}

// ---------------------------------------------------------------------------
// DXF form.

void layer_entry(LineBlock& out, std::string_view name) {
  out.put({"LAYER", "  2", name, " 70", "    64", " 62", "     7", "  6", "CONTINUOUS", "  0"});
}

void tables(LineBlock& out, const std::vector<std::string>& layers, int& block_flag) {
  out.put({"  0", "SECTION", "  2", "HEADER", "  0", "ENDSEC", "  0", "SECTION", "  2", "TABLES"});
  out.put({"  0", "TABLE",      "  2", "LTYPE",  " 70", "     1",     "  0", "LTYPE",
           "  2", "CONTINUOUS", " 70", "    64", "  3", "Solid line", " 72", "    65",
           " 73", "     0",     " 40", "0.0",    "  0", "ENDTAB"});
  out.put({"  0", "TABLE", "  2", "LAYER", " 70", "     4", "  0"});
  layer_entry(out, "0");
  layer_entry(out, "1");
  for (int z = 1; z <= ModelSize.zones; ++z) {
    const std::string& name = layers[static_cast<std::size_t>(z - 1)];
    layer_entry(out, name);
    if (ZoneFileFlags.flags(z, kZoneFlagObstructions) > 0) {
      layer_entry(out, "OBS_" + name);
      block_flag = 1;
    }
    if (ZoneFileFlags.flags(z, kZoneFlagTransparent) == 1 || ZoneFileNames.cfc_flag[z] == 1) {
      layer_entry(out, "TRN_" + name);
    }
  }
  out.put({"ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS", "  0"});
}

// The unit box that every obstruction insert places.
void unit_box_block(LineBlock& out) {
  struct Corner {
    int x, y, z;
  };
  static constexpr Corner kFaces[6][4] = {
      {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}}, {{1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}},
      {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
      {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
  const auto unit_value = [](int v) { return v == 0 ? "0.0" : "1.0"; };
  out.put({"BLOCK", "  8", "0", "  2", "OBSTRUCTION", " 70", "    64", " 10", "0.0", " 20", "0.0",
           " 30", "0.0", "  3", "OBSTRUCTION", "  0"});
  for (const auto& face : kFaces) {
    out.put({"3DFACE", "  8", "0"});
    for (int c = 0; c < 4; ++c) {
      out.put({code(10 + c), unit_value(face[c].x), code(20 + c), unit_value(face[c].y),
               code(30 + c), unit_value(face[c].z)});
    }
    out.put("  0");
  }
  out.put({"ENDBLK", "  8", "0", "  0"});
}

void inserts(LineBlock& out, int z, std::string_view name) {
  const ObstructionBlocksType& b = ObstructionBlocks;
  for (int k = 1; k <= b.count[z]; ++k) {
    out.put({"INSERT",
             "  8",
             "OBS_" + std::string(name),
             "  2",
             "OBSTRUCTION",
             " 10",
             mm9(b.origin_x(z, k)),
             " 20",
             mm9(b.origin_y(z, k)),
             " 30",
             mm9(b.origin_z(z, k)),
             " 41",
             mm9(b.size_x(z, k)),
             " 42",
             mm9(b.size_y(z, k)),
             " 43",
             mm9(b.size_z(z, k)),
             " 50",
             whole_F(b.rotation_a(z, k), kInsertField),
             "  0"});
  }
}

// The optical name trimmed once: the names it is compared with have no
// trailing blanks (as same_text would compare them).
bool transparent_optics(std::string_view optics) {
  const std::string_view name = trim_right(optics);
  return name == "TRAN" || name == "CFC" || name == "CFC2";
}

void polylines(LineBlock& out, int z, const std::string& name) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  for (int s = 1; s <= g.surface_count; ++s) {
    const std::string layer =
        transparent_optics(SurfaceAttributes.optical(z, s)) ? "TRN_" + name : name;
    // The polyline's lines, and those of its end, each composed in one text.
    out.text()
        .append("POLYLINE\n  8\n")
        .append(layer)
        .append("\n 66\n     1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n     9\n  0");
    out.end_line();
    for (int j = 1; j <= g.vertices_per_surface[s]; ++j) {
      const int v = g.vertex_list(s, j);
      vertex_entity(out, name, g.x[v], g.y[v], g.z[v]);
    }
    out.text().append("SEQEND\n  8\n0\n  0");
    out.end_line();
  }
}

void write_dxf(LineBlock& out, int obstructions, int block_flag) {
  // Each zone on a layer of its own, also where zone names differ only in
  // case.
  const std::vector<std::string> layers = zone_layer_names(ModelSize.zones);
  tables(out, layers, block_flag);
  if (block_flag == 1) unit_box_block(out);
  out.put({"ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0"});
  for (int z = 1; z <= ModelSize.zones; ++z) {
    out.flush();  // a zone file the reader cannot take ends the program
    read_zone_again(z);
    const std::string& name = layers[static_cast<std::size_t>(z - 1)];
    if (ObstructionBlocks.count[z] > 0 && obstructions != 0) inserts(out, z, name);
    polylines(out, z, name);
  }
  out.put({"ENDSEC", "  0", "EOF"});
  out.flush();
}

// ---------------------------------------------------------------------------
// Viewer form: every surface and block face in the opposite orientation.

void viewer_zone(LineBlock& out, int z, int obstructions) {
  check_zone_columns(ColumnFile::Viewer, z, obstructions != 0);
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  for (int s = 1; s <= g.surface_count; ++s) {
    const int n = g.vertices_per_surface[s];
    for (int j = 1; j <= n / 2; ++j) std::swap(g.vertex_list(s, j), g.vertex_list(s, n + 1 - j));
  }
  std::string upper;
  DXFUPNAME(ZoneNames.name[z], upper);
  out.put("GEN " + upper);
  out.put(fmt_I(g.vertex_count, 7) + fmt_I(g.surface_count, 7));
  for (int v = 1; v <= g.vertex_count; ++v) out.put(metres_line(g.x[v], g.y[v], g.z[v]));
  for (int s = 1; s <= g.surface_count; ++s) {
    std::string line = fmt_I(g.vertices_per_surface[s], 4) + " ";
    for (int j = 1; j <= g.vertices_per_surface[s]; ++j) line += fmt_I(g.vertex_list(s, j), 4);
    out.put(line);
  }
  if (ObstructionBlocks.count[z] <= 0 || obstructions == 0) return;
  for (int k = 1; k <= ObstructionBlocks.count[z]; ++k) {
    block_body(z, k);
    BlockBodyType& body = BlockBody;
    for (int f = 1; f <= kBodyFaces; ++f) {
      std::swap(body.face(f, 1), body.face(f, 4));
      std::swap(body.face(f, 2), body.face(f, 3));
    }
    out.put({"GEN " + fmt_A(upper, 15) + " obstructions", "  8  6"});
    for (int c = 1; c <= kBodyCorners; ++c) out.put(metres_line(body.x[c], body.y[c], body.z[c]));
    for (int f = 1; f <= kBodyFaces; ++f) out.put(block_face_line(f));
  }
}

// ---------------------------------------------------------------------------
// The numbers of the viewer and THF files, whose readers take their fields
// by columns: a value that does not fit its field cannot be written at all.

// Stops the export for a value that does not fit its field (`misfit` names
// it): the line naming it, then the token line; the output takes no earlier
// file's place.
[[noreturn]] void refuse_export(const std::string& misfit) {
  const int unit = ConverterUnits.output;
  edisp248(TerminalChannels.output,
           "The model cannot be exported to " + std::string(trim(unit_file_name(unit))) + ": " +
               misfit + ".",
           100);
  abandon_unit(unit);
  stop_failed("morphel_error model_too_large");
}

// The co-ordinates of a point, each in F9.4; `owner` ("of vertex 3 of zone
// Room") is made only for a point that does not fit.
template <class Owner>
void check_point(std::string_view file, float x, float y, float z, Owner owner) {
  const std::string_view names[3] = {"X co-ordinate", "Y co-ordinate", "Z co-ordinate"};
  const float values[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    const WrittenNumber number{names[k], file, kMetresField};
    if (!written_number_fits(number, values[k])) {
      refuse_export(written_number_misfit(number, values[k], owner()));
    }
  }
}

}  // namespace

void check_zone_columns(ColumnFile file, int zone, bool blocks) {
  const std::string_view name = file == ColumnFile::Viewer ? "viewer file" : "THF file";
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  const auto of_zone = [zone] { return "of zone " + std::string(trim(ZoneNames.name[zone])); };
  if (file == ColumnFile::Thf) {
    // A zone's block begins with its vertex count, and its surfaces with
    // their count: a reader of their columns would read another number.
    for (const auto& [what, count] :
         {std::pair{"vertex count", g.vertex_count}, std::pair{"surface count", g.surface_count}}) {
      const WrittenInteger number{what, name, kThfCountWidth};
      if (!written_integer_fits(number, count)) {
        refuse_export(written_integer_misfit(number, count, of_zone()));
      }
    }
  }
  for (int v = 1; v <= g.vertex_count; ++v) {
    check_point(name, g.x[v], g.y[v], g.z[v],
                [&] { return "of vertex " + std::to_string(v) + " " + of_zone(); });
  }
  if (!blocks) return;
  for (int k = 1; k <= ObstructionBlocks.count[zone]; ++k) {
    block_body(zone, k);
    for (int c = 1; c <= kBodyCorners; ++c) {
      check_point(name, BlockBody.x[c], BlockBody.y[c], BlockBody.z[c], [&] {
        return "of corner " + std::to_string(c) + " of obstruction block " +
               std::string(trim(ObstructionNames.name(zone, k))) + " " + of_zone();
      });
    }
  }
}

std::string metres_line(float x, float y, float z) {
  std::string line;
  for (float v : {x, y, z}) append_F(line, v, kMetresField.width, kMetresField.decimals);
  return line;
}

void read_zone_again(int zone) {
  ObstructionBlocks.count[zone] = 0;
  edisp(TerminalChannels.output, " Scanning : " + ZoneFileNames.geometry[zone]);
  if (!read_zone_geometry(kGeometryReadUnit, zone, ZoneFileNames.geometry[zone])) {
    zone_export_failed({ConverterUnits.output});
  }
  check_vertex_lists(zone, {ConverterUnits.output});
}

void check_vertex_lists(int zone, std::initializer_list<int> units) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  for (int s = 1; s <= g.surface_count; ++s) {
    for (int j = 1; j <= g.vertices_per_surface[s]; ++j) {
      const int v = g.vertex_list(s, j);
      if (v >= 1 && v <= g.vertex_count) continue;
      edisp(TerminalChannels.output, " Surface " + std::to_string(s) + " of " +
                                         std::string(trim_right(ZoneFileNames.geometry[zone])) +
                                         " names vertex " + std::to_string(v) +
                                         " but the zone has " + std::to_string(g.vertex_count) +
                                         " vertices.");
      zone_export_failed(units);
    }
  }
}

void zone_export_failed(std::initializer_list<int> units) {
  // The outputs begun take no earlier file's place.
  for (int unit : units) abandon_unit(unit);
  stop_failed("morphel_error corrupt_zone_file");
}

void block_body(int zone, int block) {
  const ObstructionBlocksType& b = ObstructionBlocks;
  const std::string& kind = ObstructionNames.kind(zone, block);
  if (same_text(kind, "obs3")) {
    BLKBODY3(b.origin_x(zone, block), b.origin_y(zone, block), b.origin_z(zone, block),
             b.size_x(zone, block), b.size_y(zone, block), b.size_z(zone, block),
             b.rotation_a(zone, block), b.rotation_b(zone, block), b.rotation_c(zone, block));
  } else if (same_text(kind, "obsp")) {
    BLKBODYP(zone, block);
  } else {
    BLKBODY(b.origin_x(zone, block), b.origin_y(zone, block), b.origin_z(zone, block),
            b.size_x(zone, block), b.size_y(zone, block), b.size_z(zone, block),
            b.rotation_a(zone, block));
  }
}

std::string block_face_line(int face) {
  std::string line = "  4 ";
  for (int c = 1; c <= kFaceCorners; ++c) line += fmt_I(BlockBody.face(face, c), 3);
  return line;
}

void LINEAZEL(float x1, float y1, float z1, float x2, float y2, float z2, float& azimuth,
              float& elevation) {
  constexpr float kPi = 3.1415927f;
  constexpr float kDegrees = 180.0f / kPi;
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float dz = z2 - z1;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  elevation = distance > 0.0f ? std::asin(dz / distance) * kDegrees : 0.0f;
  bool close = false;
  CLOSETO(x1, x2, 0.001f, close);
  azimuth = (close ? kPi / 2.0f : std::atan(dy / dx)) * kDegrees;
}

void DXFWRT(int obstructions) {
  const int block_flag = obstructions == 1 ? 1 : 0;
  BaseFileUnit.unit = 11;
  const int out = ConverterUnits.output;
  const bool viewer = cut(OutputFormat.format, 4) == "view";
  {
    LineBlock lines(out);
    if (viewer) {
      for (int z = 1; z <= ModelSize.zones; ++z) {
        lines.flush();  // a zone file the reader cannot take ends the program
        read_zone_again(z);
        viewer_zone(lines, z, obstructions);
      }
    } else {
      write_dxf(lines, obstructions, block_flag);
    }
  }
  close_conversion_output(out);
  int ier = 0;
  FREEUNIT(TerminalChannels.log, ier);
  edisp(TerminalChannels.output, " End of conversion.");
  EMPAGE101();
  stop_program(0);
}

}  // namespace halv
