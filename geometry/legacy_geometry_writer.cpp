#include "geometry/legacy_geometry_writer.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "geometry/geometry_writer.h"
#include "geometry/legacy_geometry_reader.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr float kTaggedVersion = 1.1f;
constexpr float kLegacyVersion = 1.0f;
constexpr int kListTextWidth = 1000;
constexpr int kBaseEntriesWritten = 6;
constexpr int kOtherSideWidth = 15;

// Boundary tags written as they are; any other tag names the zone beyond.
constexpr const char* kWrittenBoundaryTags[] = {"EXTERIOR", "ADIABATIC", "SIMILAR",   "CONSTANT",
                                                "BASESIMP", "GROUND",    "IDENT_CEN", "ANOTHER"};

bool blank_start(std::string_view text) { return is_blank(cut(text, 2)); }

// A field of n characters taken by its stored length.
std::string by_length(std::string_view text, int length) {
  return length > 0 ? columns(text, 1, static_cast<std::size_t>(length)) : std::string();
}

// Writes the lines of one file; after a failed write it shows the warning,
// sets the status and refuses every further line.
class LegacyLines {
 public:
  LegacyLines(int unit, std::string_view file_name, int& status)
      : unit_(unit), file_(file_name), status_(status) {}

  // A line named by `label` in the failure message.
  bool put(std::string_view line, std::string_view label) {
    return put_checked(line, permission_words(label), error_words(label));
  }
  // A line of a number list.
  bool put_list(std::string_view line) {
    return put_checked(line, "No prmission to write array in ", "Long arrary write error in ");
  }
  // A fixed line, named by itself.
  bool put(std::string_view line) { return put(line, line); }

 private:
  static std::string permission_words(std::string_view label) {
    return "No permission to write " + std::string(label);
  }
  static std::string error_words(std::string_view label) {
    return "File write error in " + std::string(label);
  }
  bool put_checked(std::string_view line, std::string_view permission, std::string_view error) {
    if (status_ != 0) return false;
    const int st = write_line(unit_, line);
    if (st == 0) return true;
    USRMSG(is_permission_status(st) ? permission : error, file_, "W");
    status_ = 1;
    return false;
  }

  int unit_;
  std::string file_;
  int& status_;
};

// Writes a list as ILIST or RLIST16 places it, in lines of up to 1000
// characters, each after one blank.
template <class T, class Lister>
void write_list(LegacyLines& out, std::span<const T> values, Lister lister) {
  const int n = static_cast<int>(values.size());
  for (int first = 1; first <= n;) {
    std::string text;
    int length = 0;
    int next = 0;
    lister(first, n, values, 'C', text, kListTextWidth, length, next);
    if (!out.put_list(" " + cut(text, static_cast<std::size_t>(std::max(length, 0))))) return;
    if (next <= 0) return;
    first = next + 1;
  }
}

// The name, optical name and use tags of surface s as the older form holds
// them: blank or unsupported ones get a value it can hold.
struct HeldValues {
  std::string name;
  std::string optical;
  std::string use_1;
  std::string use_2;
};

HeldValues held_values(int z, int s) {
  const SurfaceAttributesType& a = SurfaceAttributes;
  HeldValues held{a.name(z, s), a.optical(z, s), a.use_1(z, s), a.use_2(z, s)};
  if (blank_start(held.name)) held.name = "Surf-" + std::to_string(s);
  if (blank_start(held.optical)) {
    held.optical = "OPAQUE";
  } else if (!held.optical.starts_with("OPAQ") && !held.optical.starts_with("CFC2")) {
    held.optical = "TRAN";
  }
  for (std::string* use : {&held.use_1, &held.use_2}) {
    if (blank_start(*use)) *use = "-";
  }
  return held;
}

// Those values of surface s go into the store itself.
void fill_surface_values(int z, int s) {
  SurfaceAttributesType& a = SurfaceAttributes;
  HeldValues held = held_values(z, s);
  a.name(z, s) = std::move(held.name);
  a.optical(z, s) = std::move(held.optical);
  a.use_1(z, s) = std::move(held.use_1);
  a.use_2(z, s) = std::move(held.use_2);
}

// What the older form writes for the other side of surface s.
std::string other_side_text(int z, int s) {
  const std::string& tag = SurfaceAttributes.boundary(z, s);
  if (blank_start(tag)) return "UNKNOWN";
  for (const char* written : kWrittenBoundaryTags) {
    if (tag.starts_with(written)) return written;
  }
  const int connection = SurfaceConnectionIndex.index(z, s);
  if (connection <= 0) return "UNKNOWN";
  const int other_zone = SurfaceConnections.data_1[connection];
  // A zone the model cannot have is as good as no zone.
  if (other_zone < 1 || other_zone > kMaxZones) return "UNKNOWN";
  return cut(ZoneNames.name[other_zone], kNameWidth);
}

// The attribute line of surface s and the fields written in it.
struct AttributeLine {
  std::string text;
  LegacyAttributeFields fields;
};

AttributeLine attribute_line(int z, int s) {
  const SurfaceAttributesType& a = SurfaceAttributes;
  const HeldValues held = held_values(z, s);
  AttributeLine line;
  LegacyAttributeFields& f = line.fields;
  f.name = trim_right(cut(held.name, kNameWidth));
  f.optical_tag = trim_right(cut(held.optical, 4));
  f.position = trim_right(cut(a.position(z, s), kPositionWidth));
  f.construction = trim_right(a.construction(z, s));
  f.other_side = trim_right(cut(other_side_text(z, s), kOtherSideWidth));
  line.text = fmt_I(s, 3) + ", " + pad(f.name, kNameWidth) + "  " + pad(f.optical_tag, 4) + "  " +
              pad(f.position, kPositionWidth) + "  " +
              pad(f.construction, std::max<std::size_t>(f.construction.size(), kNameWidth)) + " " +
              pad(f.other_side, kOtherSideWidth);
  return line;
}

// Why the attribute line of surface s would not read back as written (a
// line of other than six words is read by columns, which cut a construction
// name at 12 characters and take the other side from fixed columns; a "#"
// begins a comment): the first field that comes back otherwise, with what
// comes back. Empty when the line reads back.
std::string unreadable_attributes(int z, int s) {
  const AttributeLine line = attribute_line(z, s);
  // As the line reader gives it: cut at a "#".
  const std::string read = line.text.substr(0, line.text.find('#'));
  int pos = 0;
  int get = 0;
  std::string number;
  EGETW(read, pos, number, kNameWidth, "-", "surface no", get);
  const LegacyAttributeFields back = legacy_attribute_fields(read, pos);
  if (back == line.fields) return "";
  struct Field {
    const char* what;
    std::string LegacyAttributeFields::*value;
  };
  constexpr Field kFields[] = {
      {"construction name", &LegacyAttributeFields::construction},
      {"surface name", &LegacyAttributeFields::name},
      {"position", &LegacyAttributeFields::position},
      {"other side", &LegacyAttributeFields::other_side},
      {"optical tag", &LegacyAttributeFields::optical_tag},
  };
  for (const Field& f : kFields) {
    if (back.*f.value == line.fields.*f.value) continue;
    return "the " + std::string(f.what) + " \"" + line.fields.*f.value + "\" of surface " +
           std::to_string(s) + " of zone " + std::string(trim_right(ZoneNames.name[z])) +
           " would read back as \"" + back.*f.value + "\" from the older geometry form";
  }
  return "";
}

void write_head(LegacyLines& out, int z, std::string_view file_name) {
  const std::string name = by_length(ZoneNames.name[z], ZoneNames.name_length[z]);
  out.put("# geometry of " + name + " defined in: " + std::string(trim_right(file_name)),
          "first comment line");
  out.put("GEN  " + name + "  " +
              by_length(ZoneNames.description[z], ZoneNames.description_length[z]) +
              "  # type, name, descr",
          "2nd line starting with GEN");
  std::string counts;
  append_whole_I(counts, ZoneGeometryCounts.vertices[z], 8);
  append_whole_I(counts, ZoneGeometryCounts.surfaces[z], 8);
  append_whole_F(counts, ZoneRotations.angle[z], {8, 3});
  out.put(counts + "    # vertices, surfaces, rotation angle",
          "3rd line with nb of surfs and vert");
}

void write_vertices_and_edges(LegacyLines& out, int z) {
  out.put("#  X co-ord, Y co-ord, Z co-ord");
  for (int k = 1; k <= ZoneGeometryCounts.vertices[z]; ++k) {
    std::string text = " ";
    for (float v : {CurrentZoneGeometry.x[k], CurrentZoneGeometry.y[k], CurrentZoneGeometry.z[k]}) {
      append_whole_F(text, v, kVertexCoordinateField);
    }
    out.put(text + "  # vert " + fmt_I(k, 3), "vertex data line");
  }
  out.put("# no of vertices followed by list of associated vert");
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
    const int m = CurrentZoneGeometry.vertices_per_surface[s];
    std::string text = " ";
    for (int j = 0; j <= m; ++j) {
      append_whole_I(text, j == 0 ? m : CurrentZoneGeometry.vertex_list(s, j), 3);
      text += ',';
    }
    out.put(text, "edge list data line");
  }
}

void write_lists_and_insolation(LegacyLines& out, int z) {
  const int n = ZoneGeometryCounts.surfaces[z];
  const std::vector<int> unused(static_cast<std::size_t>(std::max(n, 0)), 0);
  std::vector<float> depth;
  for (int s = 1; s <= n; ++s) depth.push_back(SurfaceIndentations.depth[s]);

  out.put("# unused index");
  write_list(out, std::span<const int>(unused), ILIST);
  out.put("# surfaces indentation (m)", "edge list data line");
  write_list(out, std::span<const float>(depth), RLIST16);

  std::string text;
  append_whole_I(text, ZoneInsolationDefaults.default_index[z], 5);
  for (int k = 1; k <= kInsolationItems; ++k) {
    append_whole_I(text, ZoneInsolationDefaults.items(z, k), 4);
  }
  out.put(text + "    # default insolation distribution", "default insolation line");
}

void write_attributes(LegacyLines& out, int z) {
  out.put("# surface attributes follow: ");
  out.put("# id  surface      geom  loc/  construction environment");
  out.put("# no  name         type  posn  name         other side");
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
    fill_surface_values(z, s);
    out.put(attribute_line(z, s).text, "surface data line");
  }
}

void write_base(LegacyLines& out, int z) {
  out.put("# base", "base area data line");
  std::string text;
  for (int i = 1; i <= kBaseEntriesWritten; ++i) {
    append_whole_I(text, ZoneBaseAreas.surfaces(z, i), 3);
  }
  append_whole_F(text, ZoneBaseAreas.area[z], kBaseAreaField);
  append_whole_I(text, ZoneBaseAreas.source[z], 2);
  out.put(text, "base area data line");
}

}  // namespace

void GEOWRITEGEN(int unit, std::string& file_name, int zone, int mode, int& status) {
  status = 0;
  // A surface whose attributes the form cannot hold is refused before the
  // file is touched.
  if (refuse_unreadable_surfaces(file_name, zone, unreadable_attributes)) {
    status = 1;
    return;
  }
  int ier = 0;
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, file_name, mode == 4 ? 4 : 3, ier);
  if (ier != 0) {
    status = 1;
    return;
  }
  const std::string trimmed(trim_right(file_name));
  LegacyLines out(unit, trimmed, status);
  write_head(out, zone, trimmed);
  write_vertices_and_edges(out, zone);
  write_lists_and_insolation(out, zone);
  write_attributes(out, zone);
  write_base(out, zone);

  int fst = 0;
  CLOSESEQREPLACE(unit, status == 0, fst);
  if (fst != 0) status = 1;
  if (status != 0) return;
  bool tagged = false;
  CLOSETO(GeometryFileVersions.version[zone], kTaggedVersion, 0.01f, tagged);
  if (tagged) GeometryFileVersions.version[zone] = kLegacyVersion;
}

}  // namespace halv
