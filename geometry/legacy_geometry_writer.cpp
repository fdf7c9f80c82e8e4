#include "geometry/legacy_geometry_writer.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/units.h"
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
constexpr const char* kWrittenBoundaryTags[] = {"EXTERIOR", "ADIABATIC", "SIMILAR",
                                                "CONSTANT", "BASESIMP",  "GROUND",
                                                "IDENT_CEN", "ANOTHER"};

bool begins_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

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

// Blank or unsupported names, optical names and use tags of surface s get
// a value the older form can hold, in the store itself.
void fill_surface_values(int z, int s) {
  SurfaceAttributesType& a = SurfaceAttributes;
  if (blank_start(a.name(z, s))) a.name(z, s) = "Surf-" + std::to_string(s);
  std::string& optical = a.optical(z, s);
  if (blank_start(optical)) {
    optical = "OPAQUE";
  } else if (!begins_with(optical, "OPAQ") && !begins_with(optical, "CFC2")) {
    optical = "TRAN";
  }
  if (blank_start(a.use_1(z, s))) a.use_1(z, s) = "-";
  if (blank_start(a.use_2(z, s))) a.use_2(z, s) = "-";
}

// What the older form writes for the other side of surface s.
std::string other_side_text(int z, int s) {
  const std::string& tag = SurfaceAttributes.boundary(z, s);
  if (blank_start(tag)) return "UNKNOWN";
  for (const char* written : kWrittenBoundaryTags) {
    if (begins_with(tag, written)) return written;
  }
  const int connection = SurfaceConnectionIndex.index(z, s);
  if (connection <= 0) return "UNKNOWN";
  const int other_zone = SurfaceConnections.data_1[connection];
  // A zone the model cannot have is as good as no zone.
  if (other_zone < 1 || other_zone > kMaxZones) return "UNKNOWN";
  return cut(ZoneNames.name[other_zone], kNameWidth);
}

void write_head(LegacyLines& out, int z, std::string_view file_name) {
  const std::string name = by_length(ZoneNames.name[z], ZoneNames.name_length[z]);
  out.put("# geometry of " + name + " defined in: " + std::string(trim_right(file_name)),
          "first comment line");
  out.put("GEN  " + name + "  " +
              by_length(ZoneNames.description[z], ZoneNames.description_length[z]) +
              "  # type, name, descr",
          "2nd line starting with GEN");
  std::string counts = fmt_I(ZoneGeometryCounts.vertices[z], 8);
  append_field(counts, fmt_I(ZoneGeometryCounts.surfaces[z], 8));
  append_field(counts, fmt_F(ZoneRotations.angle[z], 8, 3));
  out.put(counts + "    # vertices, surfaces, rotation angle",
          "3rd line with nb of surfs and vert");
}

void write_vertices_and_edges(LegacyLines& out, int z) {
  out.put("#  X co-ord, Y co-ord, Z co-ord");
  for (int k = 1; k <= ZoneGeometryCounts.vertices[z]; ++k) {
    std::string text = " ";
    for (float v : {CurrentZoneGeometry.x[k], CurrentZoneGeometry.y[k], CurrentZoneGeometry.z[k]}) {
      append_field(text, fmt_F(v, 12, 5));
    }
    out.put(text + "  # vert " + fmt_I(k, 3), "vertex data line");
  }
  out.put("# no of vertices followed by list of associated vert");
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
    const int m = CurrentZoneGeometry.vertices_per_surface[s];
    std::string text = " " + fmt_I(m, 3) + ",";
    for (int j = 1; j <= m; ++j) text += fmt_I(CurrentZoneGeometry.vertex_list(s, j), 3) + ",";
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

  std::string text = fmt_I(ZoneInsolationDefaults.default_index[z], 5);
  for (int k = 1; k <= kInsolationItems; ++k) text += fmt_I(ZoneInsolationDefaults.items(z, k), 4);
  out.put(text + "    # default insolation distribution", "default insolation line");
}

void write_attributes(LegacyLines& out, int z) {
  out.put("# surface attributes follow: ");
  out.put("# id  surface      geom  loc/  construction environment");
  out.put("# no  name         type  posn  name         other side");
  const SurfaceAttributesType& a = SurfaceAttributes;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
    fill_surface_values(z, s);
    const std::string construction(trim_right(a.construction(z, s)));
    out.put(fmt_I(s, 3) + ", " + pad(a.name(z, s), kNameWidth) + "  " + pad(a.optical(z, s), 4) +
                "  " + pad(a.position(z, s), kPositionWidth) + "  " +
                pad(construction, std::max<std::size_t>(construction.size(), kNameWidth)) + " " +
                pad(other_side_text(z, s), kOtherSideWidth),
            "surface data line");
  }
}

void write_base(LegacyLines& out, int z) {
  out.put("# base", "base area data line");
  std::string text;
  for (int i = 1; i <= kBaseEntriesWritten; ++i) {
    append_field(text, fmt_I(ZoneBaseAreas.surfaces(z, i), 3));
  }
  append_field(text, fmt_F(ZoneBaseAreas.area[z], 9, 2));
  append_field(text, fmt_I(ZoneBaseAreas.source[z], 2));
  out.put(text, "base area data line");
}

}  // namespace

void GEOWRITEGEN(int unit, std::string& file_name, int zone, int mode, int& status) {
  status = 0;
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
