#include "geometry/geometry_writer.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/common_stores.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "geometry/other_side_texts.h"
#include "geometry/shared_edges.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

// What splits a field of a surface line when it is read back. The writer
// turns each run of blanks, tabs and commas in the groups around the
// construction into one comma; the reader takes phrases up to a comma or a
// tab and words up to a blank, comma, tab or "|"; a "#" begins a comment.
constexpr std::string_view kSplitsGroupedPhrase = " ,\t#";
constexpr std::string_view kSplitsGroupedWord = " ,\t|#";
constexpr std::string_view kSplitsPhrase = ",\t#";  // the construction, written as it is

}  // namespace

bool one_word(std::string_view name) {
  return !name.empty() && name.find_first_of(kSplitsGroupedWord) == std::string_view::npos;
}

void refuse_to_write(std::string_view file, std::string_view why) {
  constexpr int kWrapWidth = 144;  // the widest feedback line
  edisp248(TerminalChannels.output,
           std::string(trim_right(file)) + " is not written: " + std::string(why) + ".",
           kWrapWidth);
}

bool refuse_unreadable_surfaces(std::string_view file, int zone,
                                std::string (*unreadable)(int zone, int surface)) {
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    const std::string why = unreadable(zone, s);
    if (why.empty()) continue;
    refuse_to_write(file, why);
    return true;
  }
  return false;
}

namespace {

constexpr float kTaggedVersion = 1.1f;
constexpr int kListIndicesPerLine = 48;
constexpr int kBlocksInGeometryFile = 2;  // ZoneFileFlags: the blocks are in the geometry file

// The words of a composed text joined by single commas.
std::string comma_form(std::string_view text) {
  std::string result;
  int st = 0;
  SEPSTR(text, result, 'C', st);
  return result;
}

// Appends a number to a line in comma form (as comma_form would give it): a
// comma and the number's field without its blanks, the value whole when it
// is too wide for the field. A number has no blank or comma inside, so the
// vertex and edge lines, written for every vertex and surface, are composed
// so directly.
void append_comma_word(std::string& line, double value, FixedField field) {
  line += ',';
  line += trim(whole_F(value, field));
}
void append_comma_word(std::string& line, long long value, int width) {
  line += ',';
  line += trim(whole_I(value, width));
}

// Appends the words to text, a blank between each two.
void append_words(std::string& text, std::initializer_list<std::string_view> words) {
  bool first = true;
  for (const std::string_view word : words) {
    if (!first) text += ' ';
    text += word;
    first = false;
  }
}

// A field of n characters taken by its stored length.
std::string by_length(std::string_view text, int length) {
  return length > 0 ? columns(text, 1, static_cast<std::size_t>(length)) : std::string();
}

// Writes the lines of one file; after a failed write it shows the warning,
// sets the status and refuses every further line.
class GeometryLines {
 public:
  GeometryLines(int unit, std::string_view file_name, int& status)
      : unit_(unit), file_(file_name), status_(status) {}

  bool put(std::string_view line) { return put_checked(line, false); }
  // A line of a surface list, whose failure is worded as an array write.
  bool put_list(std::string_view line) { return put_checked(line, true); }
  bool ok() const { return status_ == 0; }

 private:
  bool put_checked(std::string_view line, bool list) {
    if (status_ != 0) return false;
    const int st = write_line(unit_, line);
    if (st == 0) return true;
    const bool permission = is_permission_status(st);
    const char* first =
        list ? (permission ? "No prmission to write array in " : "Long arrary write error in ")
             : (permission ? "No permission to write " : "File write error in ");
    USRMSG(first, file_, "W");
    status_ = 1;
    return false;
  }

  int unit_;
  std::string file_;
  int& status_;
};

void write_header(GeometryLines& out, int z, const std::string& stamp) {
  out.put("*Geometry 1.1,GEN," + by_length(ZoneNames.name[z], ZoneNames.name_length[z]) +
          " # tag version, format, zone name");
  out.put("*date " + pad(stamp, kStampWidth) + "  # latest file modification ");
  out.put(by_length(ZoneNames.description[z], ZoneNames.description_length[z]));
}

void write_vertices_and_edges(GeometryLines& out, int z) {
  out.put("# tag, X co-ord, Y co-ord, Z co-ord");
  for (int i = 1; i <= ZoneGeometryCounts.vertices[z]; ++i) {
    std::string text = "*vertex";
    for (float v : {CurrentZoneGeometry.x[i], CurrentZoneGeometry.y[i], CurrentZoneGeometry.z[i]}) {
      append_comma_word(text, v, kVertexCoordinateField);
    }
    text += "  # ";
    append_I(text, i, 3);
    out.put(text);
  }
  out.put("# ");
  out.put("# tag, number of vertices followed by list of associated vert");
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
    const int n = CurrentZoneGeometry.vertices_per_surface[s];
    std::string text = "*edges";
    append_comma_word(text, n, 4);
    for (int j = 1; j <= n; ++j) append_comma_word(text, CurrentZoneGeometry.vertex_list(s, j), 4);
    text += "  # ";
    append_I(text, s, 3);
    out.put(text);
  }
}

// The text fields of the line of surface s, as the store holds them.
struct SurfaceField {
  const char* what;  // the field's name in a refusal
  std::string& field;
  std::size_t blank_columns;  // the field counts as blank when these are
  std::string value;          // what a blank field becomes
  std::string_view splits;    // what would make it other fields
};

std::array<SurfaceField, 10> surface_fields(int z, int s) {
  SurfaceAttributesType& a = SurfaceAttributes;
  return {{
      {"surface name", a.name(z, s), kNameWidth, "Surf-" + std::to_string(s), kSplitsGroupedPhrase},
      {"first boundary data item", a.boundary_data_1(z, s), kBoundaryDataWidth, "000",
       kSplitsGroupedWord},
      {"second boundary data item", a.boundary_data_2(z, s), kBoundaryDataWidth, "000",
       kSplitsGroupedWord},
      {"construction", a.construction(z, s), kConstructionNameWidth, "UNKNOWN", kSplitsPhrase},
      {"position", a.position(z, s), kPositionWidth, "UNKN", kSplitsGroupedWord},
      {"optical name", a.optical(z, s), 4, "UNKN", kSplitsGroupedPhrase},
      {"parent", a.parent(z, s), 2, "-", kSplitsGroupedPhrase},
      {"first use tag", a.use_1(z, s), kUseTagWidth, "-", kSplitsGroupedPhrase},
      {"second use tag", a.use_2(z, s), kUseTagWidth, "-", kSplitsGroupedWord},
      {"boundary tag", a.boundary(z, s), kBoundaryTagWidth, "UNKNOWN", kSplitsGroupedWord},
  }};
}

bool blank_field(const SurfaceField& f) { return is_blank(cut(f.field, f.blank_columns)); }

// Blank attributes of surface s get their defaults in the store, so that
// every field of the surface line is written and the store says what the
// file says.
void fill_surface_defaults(int z, int s) {
  for (const SurfaceField& f : surface_fields(z, s)) {
    if (blank_field(f)) f.field = f.value;
  }
}

// Why the line of surface s would not read back as written: a field that
// holds what splits it into other fields. Empty when every field reads back
// (a blank one gets its default).
std::string unreadable_surface_field(int z, int s) {
  for (const SurfaceField& f : surface_fields(z, s)) {
    const std::string_view text = trim(f.field);
    if (blank_field(f) || text.find_first_of(f.splits) == std::string_view::npos) continue;
    return "the " + std::string(f.what) + " \"" + std::string(text) + "\" of surface " +
           std::to_string(s) + " of zone " + std::string(trim_right(ZoneNames.name[z])) +
           " would not read back whole";
  }
  return "";
}

void write_surfaces(GeometryLines& out, int z) {
  for (const char* line :
       {"# ", "# surf attributes:", "#  surf name, surf position VERT/CEIL/FLOR/SLOP/UNKN",
        "#  child of (surface name), useage (pair of tags) ", "#  construction name, optical name",
        "#  boundary condition tag followed by two data items"}) {
    out.put(line);
  }
  const SurfaceAttributesType& a = SurfaceAttributes;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
    std::string other_side;
    OTHERSIDETXT(z, s, other_side);
    fill_surface_defaults(z, s);
    // Each part composed in one text, without a copy per field: the
    // writer writes a line for every surface of every zone it saves.
    const std::string position = pad(a.position(z, s), kPositionWidth);
    std::string text = "*surf ";
    append_words(text, {trim_right(a.name(z, s)), position, trim_right(a.parent(z, s)),
                        trim_right(a.use_1(z, s)), trim_right(a.use_2(z, s))});
    std::string line = comma_form(text);
    line += ',';
    line += trim_right(a.construction(z, s));
    line += ',';
    text.clear();
    append_words(text, {trim_right(a.optical(z, s)), trim_right(a.boundary(z, s)),
                        trim_right(a.boundary_data_1(z, s)), trim_right(a.boundary_data_2(z, s))});
    line += comma_form(text);
    line += "  # ";
    append_I(line, s, 3);
    line += ' ';
    line += trim(other_side);
    out.put(line);
  }
}

void write_insolation_defaults(GeometryLines& out, int z) {
  out.put("# ");
  std::string text = "*insol ";
  append_whole_I(text, ZoneInsolationDefaults.default_index[z], 4);
  for (int k = 1; k <= kInsolationItems; ++k) {
    append_whole_I(text, ZoneInsolationDefaults.items(z, k), 4);
  }
  out.put(comma_form(text) + "  # default insolation distribution");
}

// The surface indices of a shading or insolation list, 48 to a line.
void write_surface_list(GeometryLines& out, const Array2<int, kMaxZones, kMaxShadingList>& list,
                        int z, int count) {
  for (int first = 1; first <= count; first += kListIndicesPerLine) {
    std::string text;
    for (int i = first; i <= std::min(count, first + kListIndicesPerLine - 1); ++i) {
      append_whole_I(text, list(z, i), 3);
    }
    out.put_list(text);
  }
}

// One calculation directive: "*shad_calc" or "*insol_calc" with its list.
struct Directive {
  const char* tag;
  const char* none_line;
  const char* list_comment;
};

void write_directive(GeometryLines& out, const Directive& d, int mode, int count,
                     const Array2<int, kMaxZones, kMaxShadingList>& list, int z) {
  if (count == 0) {
    out.put(d.none_line);
    return;
  }
  if (count < 0) return;
  if (mode != 0 && mode != 1) return;
  std::string text = std::string(d.tag) + (mode == 1 ? ",all_applicable " : ",list");
  append_whole_I(text, count, 3);
  out.put(text + d.list_comment);
  write_surface_list(out, list, z, count);
}

void write_directives(GeometryLines& out, int z) {
  const ShadingDirectivesType& sd = ShadingDirectives;
  out.put("# ");
  if (sd.shading_count[z] >= 0) out.put("# shading directives");
  write_directive(
      out, {"*shad_calc", "*shad_calc,none  # no temporal shading requested", " # list of surfs"},
      sd.shading_mode[z], sd.shading_count[z], sd.shading_list, z);
  out.put("# ");
  write_directive(
      out, {"*insol_calc", "*insol_calc,none  # no insolation requested", " # insolation sources"},
      sd.insolation_mode[z], sd.insolation_count[z], sd.insolation_list, z);
}

void write_base(GeometryLines& out, int z) {
  out.put("# ");
  const ZoneBaseAreasType& b = ZoneBaseAreas;
  const int n = b.listed[z];
  std::string text = "*base_list ";
  if (n == 0) {
    append_whole_I(text, n, 2);
    append_whole_F(text, b.area[z], kBaseAreaField);
    append_whole_I(text, b.source[z], 2);
    out.put(comma_form(text) + "  # zone base");
    return;
  }
  append_whole_I(text, n, 4);
  for (int i = 1; i <= n; ++i) append_whole_I(text, b.surfaces(z, i), 4);
  std::string area;
  append_whole_F(area, b.area[z], kBaseAreaField);
  append_whole_I(area, b.source[z], 2);
  out.put(comma_form(text) + "," + std::string(trim_right(area)) + "  # zone base list");
}

void write_bridges(GeometryLines& out, int z) {
  const ThermalBridgesType& t = ThermalBridges;
  if (t.count[z] <= 0 && !(t.loss_percentage[z] > 0.0f)) return;
  out.put("# ");
  std::string text = "*bridge_start ";
  append_whole_F(text, t.user_fraction, {6, 3});
  for (float v : {t.loss_percentage[z], t.total_heat_loss[z], t.total_ua[z]}) {
    append_whole_F(text, v, {9, 3});
  }
  out.put(comma_form(text) +
          "  # user fraction,losspercent W/K, total heat loss W/K and total UA W/K");
  for (int j = 1; j <= t.count[z]; ++j) {
    std::string line = "*ukt_bridge," + std::string(bridge_type_text(t.type(z, j))) + ",";
    append_whole_F(line, t.length(z, j), {7, 3});
    line += ',';
    append_whole_F(line, t.psi(z, j), {8, 4});
    out.put(line + "  # type length psi value");
  }
  out.put("*end_bridge");
}

// How blocks or visual entities are written.
struct BlockStyle {
  const char* box3_tag;      // three-rotation box: "*obs3", "*vis3"
  const char* box_tag;       // one-rotation box: "*obs", "*vis"
  const char* polygon_tag;   // body of 8 corners: "*obsp", "*visp"
  int box_width;             // the origin and size fields of a box
  const char* box3_comment;  // followed by the index
  const char* box_comment;
  const char* polygon_comment;
};

constexpr BlockStyle kObstructionStyle{"*obs3",      "*obs",       "*obsp",     9,
                                       "  # block ", "  # block ", "  # block "};
constexpr BlockStyle kVisualStyle{"*vis3",       "*vis",       "*visp", 10, "  # visual block ",
                                  "  # visual ", "  # visual "};

void write_corner_line(GeometryLines& out, const BlockPolygonsType& p, int z, int b, int first,
                       const char* comment) {
  std::string text;
  for (int k = first; k < first + 4; ++k) {
    for (float v : {p.x(z, b, k), p.y(z, b, k), p.z(z, b, k)}) append_whole_F(text, v, {9, 4});
  }
  out.put(comma_form(text) + comment);
}

void write_block(GeometryLines& out, const BlockStyle& style, const BlockPlacementsType& blocks,
                 const BlockNamesType& names, const BlockPolygonsType& polygons, int z, int b) {
  const std::string& kind = names.kind(z, b);
  const std::string material = " " + std::string(trim_right(names.material(z, b)));
  const std::string name = pad(names.name(z, b), kNameWidth);
  const int w = style.box_width;
  const bool box3 = same_text(kind, style.box3_tag + 1);
  const bool box = same_text(kind, style.box_tag + 1);
  if (box3 || box) {
    std::string text = std::string(box3 ? style.box3_tag : style.box_tag) + ",";
    for (float v : {blocks.origin_x(z, b), blocks.origin_y(z, b), blocks.origin_z(z, b),
                    blocks.size_x(z, b), blocks.size_y(z, b), blocks.size_z(z, b)}) {
      append_whole_F(text, v, {w, 4});
    }
    append_whole_F(text, blocks.rotation_a(z, b), {8, 2});
    if (box3) {
      append_whole_F(text, blocks.rotation_b(z, b), {8, 2});
      append_whole_F(text, blocks.rotation_c(z, b), {8, 2});
    }
    append_whole_F(text, blocks.opacity(z, b), {6, 2});
    text += " " + name;
    out.put(comma_form(text) + material + (box3 ? style.box3_comment : style.box_comment) +
            fmt_I(b, 3));
  } else if (same_text(kind, style.polygon_tag + 1)) {
    std::string text = std::string(style.polygon_tag) + " 8 6 ";
    append_whole_F(text, blocks.opacity(z, b), {7, 2});
    text += " " + name;
    out.put(comma_form(text) + material + style.polygon_comment + fmt_I(b, 3) + " coords follow:");
    write_corner_line(out, polygons, z, b, 1, "  # 1-4 ");
    write_corner_line(out, polygons, z, b, 5, "  # 5-8 ");
  }
}

void write_sensor(GeometryLines& out, int k) {
  const MrtSensorsType& m = MrtSensors;
  std::string text = "*mrt,";
  for (float v :
       {m.origin_x[k], m.origin_y[k], m.origin_z[k], m.size_x[k], m.size_y[k], m.size_z[k]}) {
    append_whole_F(text, v, {9, 4});
  }
  append_whole_F(text, m.rotation[k], {8, 2});
  text += " " + pad(m.name[k], kSensorNameWidth);
  out.put(comma_form(text) + "  # mrt " + fmt_I(k, 3));
}

void write_blocks(GeometryLines& out, int z) {
  const int blocks = ObstructionBlocks.count[z];
  const int sensors = ZoneFileFlags.flags(z, kZoneFlagViewFactors) == 1 ? MrtSensors.count[z] : 0;
  if (ZoneFileFlags.flags(z, kZoneFlagObstructions) == kBlocksInGeometryFile && blocks > 0) {
    out.put("# ");
    out.put("# block entities:");
    out.put("#  *obs = obstructions");
    std::string text = "*block_start,";
    append_whole_I(text, ShadingGrid.x_divisions[z], 3);
    append_whole_I(text, ShadingGrid.z_divisions[z], 3);
    out.put(text + " # geometric blocks");
    for (int b = 1; b <= blocks; ++b) {
      write_block(out, kObstructionStyle, ObstructionBlocks, ObstructionNames, ObstructionPolygons,
                  z, b);
    }
  } else if (sensors > 0) {
    out.put("# ");
    out.put("*block_start, 20  20  # geometric blocks");
    out.put("# mrt blocks:");
  } else {
    return;
  }
  for (int k = 1; k <= sensors; ++k) write_sensor(out, k);
  out.put("*end_block");
}

void write_visual_object(GeometryLines& out, int z, int o) {
  const VisualObjectNamesType& n = VisualObjectNames;
  const VisualObjectsType& v = VisualObjects;
  const std::string head = "*vobject," + by_length(n.name(z, o), v.name_length(z, o)) + "," +
                           by_length(n.description(z, o), v.description_length(z, o)) + "," +
                           whole_I(v.member_count(z, o), 2) + ",";
  // The member list is not cut: every member name is written.
  std::string members;
  for (int i = 1; i <= v.member_count(z, o); ++i) {
    if (i > 1) members += ",";
    members += by_length(n.member(z, o, i), v.member_name_length(z, o, i));
  }
  out.put(std::string(trim(head)) + std::string(trim(members)));
}

void write_visuals(GeometryLines& out, int z) {
  const int entities = VisualEntities.count[z];
  if (entities <= 0) return;
  for (const char* line :
       {"# ", "# visual entities:", "#  *vis = visual blocks", "#  *vis3 = visual 3 axis",
        "#  *visp = visual polys", "*visual_start"}) {
    out.put(line);
  }
  for (int e = 1; e <= entities; ++e) {
    write_block(out, kVisualStyle, VisualEntities, VisualEntityNames, VisualPolygons, z, e);
  }
  for (int o = 1; o <= VisualObjects.count[z]; ++o) write_visual_object(out, z, o);
  out.put("*end_visual");
}

}  // namespace

void GEOWRITE(int unit, std::string& file_name, int zone, int feedback, int mode, int& status) {
  status = 0;
  // A surface line that would read back as another is refused before the
  // file is touched.
  if (refuse_unreadable_surfaces(file_name, zone, unreadable_surface_field)) {
    status = 1;
    return;
  }
  std::string stamp;
  dstamp(stamp);
  int ier = 0;
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, file_name, mode == 4 ? 4 : 3, ier);
  const std::string trimmed(trim_right(file_name));
  if (ier != 0) {
    edisp(feedback, cut("Geometry file " + trimmed + " could not be written.", kLongFileNameWidth));
    status = 1;
    return;
  }
  CurrentFileName.name = trimmed;

  GeometryLines out(unit, trimmed, status);
  write_header(out, zone, stamp);
  write_vertices_and_edges(out, zone);
  write_surfaces(out, zone);
  write_insolation_defaults(out, zone);
  write_directives(out, zone);
  write_base(out, zone);
  write_bridges(out, zone);
  write_blocks(out, zone);
  write_visuals(out, zone);

  int fst = 0;
  CLOSESEQREPLACE(unit, out.ok(), fst);
  if (fst != 0) status = 1;
  if (out.ok()) {
    bool close = false;
    CLOSETO(GeometryFileVersions.version[zone], kTaggedVersion, 0.01f, close);
    if (!close) GeometryFileVersions.version[zone] = kTaggedVersion;
  }
}

}  // namespace halv
