#include "geometry/legacy_geometry_reader.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>

#include "common/array_getters.h"
#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/string_utils.h"
#include "geometry/default_attributes.h"
#include "geometry/legacy_shapes.h"
#include "geometry/surface_geometry.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

SurfaceIndentationsType SurfaceIndentations;

namespace {

const StoreReset reset_surface_indentations{[] { SurfaceIndentations = {}; }};

constexpr std::size_t kMessageWidth = 124;
constexpr std::size_t kFileInMessage = 110;  // characters of the file name after "in: "
constexpr std::size_t kLineExcerpt = 50;     // characters of a line quoted in a message
constexpr int kWordWidth = 32;
constexpr int kOtherSideWidth = 15;
constexpr int kOpticalTagWidth = 4;
constexpr float kNoRotation = 0.01f;  // angles within this many degrees are not applied
constexpr int kBaseIndices = 6;       // base surfaces a base line can list

// Where each field of an attribute line stands when the line is read by
// columns (the columns the writer of the older form uses).
struct ColumnField {
  std::size_t first;
  std::size_t last;
};
constexpr ColumnField kNameColumns{6, 17};
constexpr ColumnField kOpticalColumns{20, 23};
constexpr ColumnField kPositionColumns{26, 29};
constexpr ColumnField kConstructionColumns{32, 43};
constexpr ColumnField kOtherSideColumns{45, 59};

// What lies on the other side of a surface, by the word the attribute line
// gives; the first row whose word the text begins with applies. Rows whose
// data are "-" take the data of the surface's connection when it has one.
struct OtherSideRule {
  std::string_view word;
  std::string_view data_1;
  std::string_view data_2;
};
constexpr OtherSideRule kOtherSideRules[] = {
    {"UNKNOWN", "000", "000"}, {"EXTERIOR", "000", "000"}, {"ADIABATIC", "000", "000"},
    {"SIMILAR", "-", "-"},     {"CONSTANT", "-", "-"},     {"BASESIMP", "-", "-"},
    {"GROUND", "-", "-"},      {"ANOTHER", "-", "-"},      {"IDENT_CEN", "00", "000"},
};

constexpr std::string_view kPositions[] = {"VERT", "SLOP", "CEIL", "FLOR"};
constexpr std::string_view kBaseOrdinals[kBaseIndices] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};

using AttributeLine = LegacyAttributeFields;

// A connection data item as the boundary data field holds it: three digits
// with leading zeros, or I3 when negative.
std::string connection_item(int value) { return value >= 0 ? fmt_I(value, 3, 3) : fmt_I(value, 3); }

// The optical name of a surface from the tag of its attribute line and its
// construction. A tag that begins "CFC" but names no known kind leaves the
// optical name as it is.
void set_optical_name(std::string_view tag, std::string_view construction, std::string& optical) {
  const std::string t = pad(tag, kOpticalTagWidth);
  if (t == "OPAQ") {
    optical = "OPAQUE";
  } else if (t == "CFC ") {
    optical = "CFC";
  } else if (t == "CFC2") {
    optical = "CFC2";
  } else if (t.starts_with("CFC")) {
    return;
  } else if (MlcDbData.count == 0) {
    optical = "TRAN";
  } else {
    int match = 0;
    for (int m = 1; m <= MlcDbData.count; ++m) {
      if (trim_right(MlcDbTexts.name[m]) == trim_right(construction)) match = m;
    }
    if (match > 0) {
      optical = MlcDbTexts.optics[match];
    } else {
      optical = t == "TRAN" ? "TRAN" : "OPAQUE";
    }
  }
}

// One call of the reader: the file, the zone and the line in hand.
class LegacyRead {
 public:
  LegacyRead(int unit, std::string_view name, int zone, int check_mode, int trace, int feedback)
      : unit_(unit),
        name_(trim_right(name)),
        z_(zone),
        check_mode_(check_mode),
        trace_(trace),
        feedback_(feedback) {}

  int run();

 private:
  enum class Next { GoOn, Stop };

  bool read(int width, int expected, int report, std::string_view description, int& read_status);
  void real(int& pos, float& value, float minimum, float maximum, std::string_view act,
            std::string_view description, int& get);
  void integer(int& pos, int& value, int minimum, int maximum, std::string_view act,
               std::string_view description, int& get);
  bool unconverted();
  bool read(int width, int expected, int report, std::string_view description);
  void tell(std::string_view text) const;
  void tell_feedback(std::string_view text) const;
  void tell_file() const;
  std::string excerpt() const;
  int close(int status);
  int refuse(std::string_view first, int status = 1);
  int conversion_error();
  int refuse_count(int limit, std::string_view what);

  Next shape_line(int& status);
  Next rectangular(int& status);
  Next regular(int& status);
  Next general(int& status);
  Next vertex_list(int surface, int& status);
  Next unused_and_indentations_and_insolation(int& status);
  Next attributes(int& status);
  bool attribute_line(int place, int surfaces, int& surface, AttributeLine& a, int& status);
  void store_attributes(int surface, const AttributeLine& a);
  Next base(int& status);
  void estimate_base();
  void rotate_in_plan(float angle);
  void set_shape_values(float origin_x, float origin_y, float origin_z, float size_1, float size_2,
                        float size_3);
  void set_rotation(float angle, float x, float y);
  void free_unit();
  void now_general();

  int unit_;
  std::string name_;
  int z_;
  int check_mode_;
  int trace_;
  int feedback_;
  std::string line_;  // the last line read
  int items_ = 0;
  bool estimate_base_ = false;
  bool unconverted_ = false;  // a number of the line in hand did not convert
};

// The number getters on the line in hand. A word there that is not a number
// marks the line, whose read then fails: the store would otherwise keep a
// value of an earlier zone, and the zone would be read as if it were whole.
// A value missing at the end of the line is left to the getter's rules.
void LegacyRead::real(int& pos, float& value, float minimum, float maximum, std::string_view act,
                      std::string_view description, int& get) {
  int next = pos;
  const bool word = getter_parts::pass_separators(line_, next, true);
  EGETWR(line_, pos, value, minimum, maximum, act, description, get);
  if (word && get == 2) unconverted_ = true;
}

void LegacyRead::integer(int& pos, int& value, int minimum, int maximum, std::string_view act,
                         std::string_view description, int& get) {
  EGETWI(line_, pos, value, minimum, maximum, act, description, get);
  if (get == 2) unconverted_ = true;
}

// Whether a number of the line in hand did not convert; the mark is cleared.
bool LegacyRead::unconverted() {
  const bool was = unconverted_;
  unconverted_ = false;
  return was;
}

bool LegacyRead::read(int width, int expected, int report, std::string_view description,
                      int& read_status) {
  read_status = 0;
  if (width == kStripc1kWidth) {
    STRIPC1K(unit_, line_, expected, items_, report, description, read_status);
  } else {
    LSTRIPC(unit_, line_, expected, items_, report, description, read_status);
  }
  return read_status == 0;
}

bool LegacyRead::read(int width, int expected, int report, std::string_view description) {
  int read_status = 0;
  return read(width, expected, report, description, read_status);
}

void LegacyRead::tell(std::string_view text) const {
  edisp(TerminalChannels.output, cut(text, kMessageWidth));
}

void LegacyRead::tell_feedback(std::string_view text) const {
  edisp(feedback_, cut(text, kMessageWidth));
}

void LegacyRead::tell_file() const {
  tell("in: " + cut(trim_right(CurrentFileName.name), kFileInMessage));
}

std::string LegacyRead::excerpt() const { return pad(line_, kLineExcerpt); }

void LegacyRead::free_unit() {
  int ier = 0;
  FREEUNIT(unit_, ier);
}

int LegacyRead::close(int status) {
  free_unit();
  return status;
}

// The two lines of a refused read on the output channel, what went wrong and
// the file; the unit is closed.
int LegacyRead::refuse(std::string_view first, int status) {
  tell(first);
  tell_file();
  return close(status);
}

int LegacyRead::conversion_error() {
  return refuse("EGOMIN: conversion error in..." + excerpt() + "...");
}

// A count beyond what the stores hold: the file is refused rather than the
// stores written past their end.
int LegacyRead::refuse_count(int limit, std::string_view what) {
  return refuse("EGOMIN: more than " + std::to_string(limit) + " " + std::string(what) + "..." +
                excerpt() + "...");
}

// The origin and sizes of the zone's shape line.
void LegacyRead::set_shape_values(float origin_x, float origin_y, float origin_z, float size_1,
                                  float size_2, float size_3) {
  ZoneGeometryCountsType& c = ZoneGeometryCounts;
  c.origin_x[z_] = origin_x;
  c.origin_y[z_] = origin_y;
  c.origin_z[z_] = origin_z;
  c.size_1[z_] = size_1;
  c.size_2[z_] = size_2;
  c.size_3[z_] = size_3;
}

void LegacyRead::set_rotation(float angle, float x, float y) {
  ZoneRotations.angle[z_] = angle;
  ZoneRotations.x[z_] = x;
  ZoneRotations.y[z_] = y;
}

// A generated zone's counts; from now on it is a GEN zone like any other.
void LegacyRead::now_general() {
  ZoneGeometryCounts.surfaces[z_] = CurrentZoneGeometry.surface_count;
  ZoneGeometryCounts.vertices[z_] = CurrentZoneGeometry.vertex_count;
  ZoneShapeTypes.shape[z_] = "GEN";
}

// Turns the zone about its first vertex; once turned it keeps no rotation.
void LegacyRead::rotate_in_plan(float angle) {
  if (angle >= -kNoRotation && angle <= kNoRotation) return;
  ROTZPLAN(angle, CurrentZoneGeometry.x[1], CurrentZoneGeometry.y[1]);
  set_rotation(0.0f, 0.0f, 0.0f);
}

int LegacyRead::run() {
  int status = 0;
  std::string file = name_;
  int ier = 0;
  OPENSEQ(unit_, file, 1, ier);
  if (ier != 0) {
    tell_feedback("Geometry file " + name_ + " could not be opened.");
    return 1;
  }
  CurrentFileName.name = std::string(name_);

  if (z_ < 1 || z_ > kMaxZones) return refuse("EGOMIN: zone index beyond range...", 3);

  if (shape_line(status) == Next::Stop) return status;
  const std::string shape = cut(ZoneShapeTypes.shape[z_], 3);
  Next next = Next::GoOn;
  if (shape == "REC") {
    next = rectangular(status);
  } else if (shape == "REG") {
    next = regular(status);
  } else if (shape == "GEN") {
    next = general(status);
  } else {
    tell_feedback(" Geometry shape type illegal in " + name_);
    return close(1);
  }
  if (next == Next::Stop) return status;

  if (unused_and_indentations_and_insolation(status) == Next::Stop) return status;
  SURFDEFATT(z_, 0);
  if (attributes(status) == Next::Stop) return status;

  free_unit();
  float total_area = 0.0f;
  float volume = 0.0f;
  ZGEOMVOL(z_, total_area, volume, trace_ != 0 ? "-" : "q");
  ZoneVolumes.volume[z_] = volume;
  ZoneVolumes.total_area[z_] = total_area;
  if (estimate_base_) estimate_base();
  return status;
}

// The shape line: keyword, zone name and description, or the header of a
// file in the tagged form, which this reader leaves to the tagged reader.
LegacyRead::Next LegacyRead::shape_line(int& status) {
  if (!read(kLstripcWidth, 99, 1, "geo line 1")) {
    status = conversion_error();
    return Next::Stop;
  }
  std::string word;
  int get = 0;
  if (line_.starts_with("*Geometry 1.1")) {
    int pos = 13;
    EGETW(line_, pos, word, kShapeTypeWidth, "W", "CTYPE", get);
    ZoneShapeTypes.shape[z_] = word;
    ZoneNames.name[z_].clear();
    word.clear();
    EGETW(line_, pos, word, kWordWidth, "W", "Z name", get);
    SAFENAME(word, ZoneNames.name[z_], kNameWidth);
    ZoneNames.name_length[z_] = static_cast<int>(ZoneNames.name[z_].size());
    GeometryFileVersions.version[z_] = 1.1f;
    close(0);
    tell_feedback("Geometry file " + name_ + " was newer format than egeomin can read.");
    status = 2;
    return Next::Stop;
  }

  int pos = 0;
  EGETW(line_, pos, word, kShapeTypeWidth, "W", "CTYPE", get);
  ZoneShapeTypes.shape[z_] = word;
  std::string& name = ZoneNames.name[z_];
  std::string& description = ZoneNames.description[z_];
  name.clear();
  description.clear();
  if (items_ >= 2) {
    word.clear();
    EGETW(line_, pos, word, kWordWidth, "W", "Z name", get);
    SAFENAME(word, name, kNameWidth);
  }
  if (items_ >= 3) {
    EGETRM(line_, pos, description, kZoneDescriptionWidth, "W", "Z description", get);
  }
  if (get != 0) {
    status = conversion_error();
    return Next::Stop;
  }
  GeometryFileVersions.version[z_] = 1.0f;

  // A zone without a name of its own is named after its index.
  if (is_blank(cut(name, 2)) || name.starts_with("UNKNOWN")) name = "Zone-" + std::to_string(z_);
  if (column(description, 1) == ' ') description = std::string(trim_right(name)) + " describes a";
  ZoneNames.name_length[z_] = static_cast<int>(trimmed_length(name));
  ZoneNames.description_length[z_] = static_cast<int>(trimmed_length(description));
  return Next::GoOn;
}

// REC: origin, length, width, height and rotation of a box, on one line or
// with the origin alone on the first of two lines.
LegacyRead::Next LegacyRead::rectangular(int& status) {
  if (!read(kLstripcWidth, 99, 1, "line 2")) {
    status = conversion_error();
    return Next::Stop;
  }
  float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f, length = 0.0f, width = 0.0f, height = 0.0f;
  float angle = 0.0f;
  int pos = 0;
  int get = 0;
  real(pos, x0, 0.0f, 0.0f, "-", "rec X origin", get);
  real(pos, y0, 0.0f, 0.0f, "-", "rec Y origin", get);
  real(pos, z0, 0.0f, 0.0f, "-", "rec Z origin", get);
  if (items_ == 3) {
    if (unconverted() || !read(kLstripcWidth, 0, 1, "line 2")) {
      status = conversion_error();
      return Next::Stop;
    }
    pos = 0;
  }
  real(pos, length, 0.0f, 0.0f, "-", "length", get);
  real(pos, width, 0.0f, 0.0f, "-", "width", get);
  real(pos, height, 0.0f, 0.0f, "-", "height", get);
  real(pos, angle, -360.0f, 360.0f, "W", "rotation angle", get);
  if (unconverted()) {
    status = conversion_error();
    return Next::Stop;
  }

  set_shape_values(x0, y0, z0, length, width, height);
  ZoneGeometryCounts.walls[z_] = 4;
  set_rotation(angle, x0, y0);

  // The box is built already turned, so the zone keeps no rotation.
  RECBOX(x0, y0, z0, length, width, height, angle);
  set_rotation(0.0f, 0.0f, 0.0f);
  now_general();
  return Next::GoOn;
}

// REG: a floor plan of n corners extruded between a floor and a ceiling.
LegacyRead::Next LegacyRead::regular(int& status) {
  if (!read(kLstripcWidth, 4, 1, "line 2")) {
    status = conversion_error();
    return Next::Stop;
  }
  int walls = 0;
  float floor = 0.0f, ceiling = 0.0f, angle = 0.0f;
  int pos = 0;
  int get = 0;
  integer(pos, walls, 3, kMaxPlanWalls, "W", "no of walls", get);
  real(pos, floor, 0.0f, 1000.0f, "W", "floor height", get);
  real(pos, ceiling, floor, 1000.0f, "F", "ceiling ht", get);
  real(pos, angle, -360.0f, 360.0f, "W", "rot angle", get);
  if (unconverted()) {
    status = conversion_error();
    return Next::Stop;
  }
  if (walls < 0) {
    status = refuse("EGOMIN: negative number of walls..." + excerpt() + "...");
    return Next::Stop;
  }
  if (walls > kMaxPlanWalls) {
    status = refuse_count(kMaxPlanWalls, "walls");
    return Next::Stop;
  }

  ZoneGeometryCounts.walls[z_] = walls;
  set_shape_values(floor, ceiling, 0.0f, 0.0f, 0.0f, 0.0f);
  ZoneRotations.angle[z_] = angle;

  Array1<float, kMaxPlanCorners> px, py;
  for (int k = 1; k <= walls; ++k) {
    if (!read(kLstripcWidth, 2, 1, "vertex data")) {
      status = conversion_error();
      return Next::Stop;
    }
    pos = 0;
    real(pos, px[k], 0.0f, 0.0f, "-", "Base X", get);
    real(pos, py[k], 0.0f, 0.0f, "-", "Base Y", get);
    if (unconverted()) {
      status = conversion_error();
      return Next::Stop;
    }
  }
  set_rotation(angle, px[1], py[1]);

  EXTRUDEPLAN(walls, floor, ceiling, px, py);
  rotate_in_plan(angle);
  now_general();
  return Next::GoOn;
}

// GEN: the vertex and surface counts, every vertex and every surface's
// vertex list.
LegacyRead::Next LegacyRead::general(int& status) {
  if (!read(kLstripcWidth, 3, 1, "# of verticies, surfices, rotation angle")) {
    status = conversion_error();
    return Next::Stop;
  }
  int vertices = 0, surfaces = 0;
  float angle = 0.0f;
  int pos = 0;
  int get = 0;
  integer(pos, vertices, 4, kMaxZoneVertices, "F", "# of vertices", get);
  integer(pos, surfaces, 3, kMaxSurfaces, "F", "# of surfaces", get);
  real(pos, angle, -360.0f, 360.0f, "W", "rotation angle", get);
  if (unconverted()) {
    status = conversion_error();
    return Next::Stop;
  }
  if (surfaces > kMaxSurfaces) {
    status = refuse("EGOMIN: surfaces beyond range..." + excerpt() + "...", 4);
    return Next::Stop;
  }
  if (vertices > kMaxZoneVertices) {
    status = refuse_count(kMaxZoneVertices, "vertices");
    return Next::Stop;
  }

  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  g.vertex_count = vertices;
  g.surface_count = surfaces;
  ZoneGeometryCounts.surfaces[z_] = surfaces;
  ZoneGeometryCounts.walls[z_] = surfaces;
  ZoneGeometryCounts.vertices[z_] = vertices;
  set_shape_values(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  set_rotation(angle, 0.0f, 0.0f);

  for (int k = 1; k <= vertices; ++k) {
    if (!read(kLstripcWidth, 3, 1, "vertex data")) {
      status = conversion_error();
      return Next::Stop;
    }
    pos = 0;
    for (auto [c, description] :
         {std::pair{&g.x[k], "X coord"}, {&g.y[k], "Y coord"}, {&g.z[k], "Z coord"}}) {
      real(pos, *c, 0.0f, 0.0f, "-", description, get);
    }
    if (unconverted()) {
      status = conversion_error();
      return Next::Stop;
    }
  }
  for (int s = 1; s <= surfaces; ++s) {
    if (vertex_list(s, status) == Next::Stop) return Next::Stop;
  }
  rotate_in_plan(angle);
  return Next::GoOn;
}

// The vertex list of one surface: its count and its vertex indices, which
// may go on in the following lines.
LegacyRead::Next LegacyRead::vertex_list(int surface, int& status) {
  CurrentZoneGeometryType& g = CurrentZoneGeometry;
  if (!read(kStripc1kWidth, 99, 1, "vertex list")) {
    status = conversion_error();
    return Next::Stop;
  }
  // A line of three items or fewer gives the surface no vertices.
  int count = 0;
  int pos = 0;
  int get = 0;
  if (items_ > 3) EGETWI(line_, pos, count, 3, kMaxSurfaceVertices, "F", "nb assoc vertices", get);
  if (count > kMaxSurfaceVertices) {
    status = refuse_count(kMaxSurfaceVertices, "vertices on a surface");
    return Next::Stop;
  }
  g.vertices_per_surface[surface] = count;
  ZoneGeometryStore.vertices_per_surface(z_, surface) = count;

  for (int j = 1; j <= count; ++j) {
    int vertex = 0;
    EGETWI(line_, pos, vertex, 0, kMaxZoneVertices, "F", "vertex", get);
    if (get != 0) {
      tell_feedback(" reading continuation line...");
      if (!read(kStripc1kWidth, 0, 0, "vertex XYZ")) {
        status = conversion_error();
        return Next::Stop;
      }
      pos = 0;
      EGETWI(line_, pos, vertex, 0, kMaxZoneVertices, "F", "vertex", get);
      if (get != 0) {
        status = conversion_error();
        return Next::Stop;
      }
    }
    // A surface must be made of the zone's own vertices (0 marks an empty place).
    if (vertex > g.vertex_count) {
      status = refuse("EGOMIN: surface " + std::to_string(surface) + " names vertex " +
                      std::to_string(vertex) + " but the zone has " +
                      std::to_string(g.vertex_count) + " vertices...");
      return Next::Stop;
    }
    g.vertex_list(surface, j) = vertex;
  }
  return Next::GoOn;
}

// The unused index list, the surface indentations and the default insolation.
LegacyRead::Next LegacyRead::unused_and_indentations_and_insolation(int& status) {
  const int surfaces = ZoneGeometryCounts.surfaces[z_];
  std::array<int, kMaxSurfaces> unused{};
  std::array<float, kMaxSurfaces> depth{};
  int list = 0;
  EGETWIA(unit_, unused, surfaces, 0, 0, "F", "def window list", list);
  // Indentations that cannot be read fail the read; the unused index, whose
  // entries were once window counts, is passed over whatever it holds.
  list = 0;
  EGETWRA(unit_, depth, surfaces, 0.0f, 1.0f, "W", "surfaces recess", list);
  if (list != 0) {
    status = conversion_error();
    return Next::Stop;
  }
  for (int s = 1; s <= surfaces; ++s) SurfaceIndentations.depth[s] = depth[s - 1];

  if (!read(kLstripcWidth, 4, 1, "insolation data")) {
    status = conversion_error();
    return Next::Stop;
  }
  int index = 0;
  std::array<int, kInsolationItems> item{};
  int pos = 0;
  int get = 0;
  integer(pos, index, 1, 3, "W", "Def insol index", get);
  integer(pos, item[0], 0, surfaces, "W", "1st recv surf", get);
  integer(pos, item[1], 0, surfaces, "W", "2nd recv surf", get);
  integer(pos, item[2], -1, surfaces, "W", "3rd insol data", get);
  if (unconverted()) {
    status = conversion_error();
    return Next::Stop;
  }
  ZoneInsolationDefaults.default_index[z_] = index;
  for (int k = 1; k <= kInsolationItems; ++k) {
    ZoneInsolationDefaults.items(z_, k) = item[k - 1];
    if (check_mode_ == 1 && (item[k - 1] < -1 || item[k - 1] > surfaces)) {
      USRMSG(" Nonexistent insolation plane!", trim_right(line_), "W");
    }
  }
  return Next::GoOn;
}

// One attribute line per surface. The end of the file leaves the remaining
// surfaces at their defaults and the base as it was.
LegacyRead::Next LegacyRead::attributes(int& status) {
  const int surfaces = ZoneGeometryCounts.surfaces[z_];
  for (int i = 1; i <= surfaces; ++i) {
    int read_status = 0;
    if (!read(kLstripcWidth, 0, 0, "surface attributes", read_status)) {
      if (read_status == 2) {
        status = 0;
        return Next::GoOn;
      }
      status = conversion_error();
      return Next::Stop;
    }
    int surface = 0;
    AttributeLine a;
    if (!attribute_line(i, surfaces, surface, a, status)) {
      if (status != 0) return Next::GoOn;  // no surface number: the reading ends here
      continue;                            // a line that is passed over
    }
    if (surface != i && trace_ != 0) {
      tell_feedback("Disagreement between surface index and position in list.");
    }
    store_attributes(surface, a);
  }
  return base(status);
}

// Takes the fields of the attribute line in hand. False when the line gives
// no surface: with status 1 or 2 the reading ends, with status 0 the line is
// passed over.
bool LegacyRead::attribute_line(int place, int surfaces, int& surface, AttributeLine& a,
                                int& status) {
  if (QUORVACT() != 0) {
    Array1<std::string, kSplitWords> words;
    if (SPLITWORDS(line_, words) != 6) {
      tell_feedback("Could not intrepret attributes for surface" + fmt_I(place, 3) + ".");
      return false;
    }
    int failure = 0;
    surface = STR2INT(words[1], "Surface position in .geo file", failure);
    if (failure != 0) return false;
    if (surface < 1 || surface > surfaces) {
      tell_feedback("Attributes for surface" + fmt_I(surface, 4) + " ignored: the zone has" +
                    fmt_I(surfaces, 4) + " surfaces.");
      return false;
    }
    a.name = cut(words[2], kNameWidth);
    a.optical_tag = cut(words[3], kOpticalTagWidth);
    a.position = cut(words[4], kPositionWidth);
    a.construction = cut(words[5], kConstructionNameWidth);
    a.other_side = cut(words[6], kOtherSideWidth);
    return true;
  }

  int pos = 0;
  int get = 0;
  EGETWI(line_, pos, surface, 1, surfaces, "F", "surface no", get);
  if (get != 0) {
    status = get;
    return false;
  }
  a = legacy_attribute_fields(line_, pos);
  return true;
}

void LegacyRead::store_attributes(int s, const AttributeLine& a) {
  SurfaceAttributesType& sa = SurfaceAttributes;
  sa.name(z_, s) = a.name;
  if (std::find(std::begin(kPositions), std::end(kPositions), a.position) != std::end(kPositions)) {
    sa.position(z_, s) = a.position;
  }
  sa.construction(z_, s) = a.construction;
  set_optical_name(a.optical_tag, a.construction, sa.optical(z_, s));

  const OtherSideRule* rule = nullptr;
  for (const OtherSideRule& r : kOtherSideRules) {
    if (a.other_side.starts_with(r.word)) {
      rule = &r;
      break;
    }
  }
  // Any other text names the zone on the other side.
  sa.boundary(z_, s) = rule != nullptr ? std::string(rule->word) : "ANOTHER";
  sa.boundary_data_1(z_, s) = rule != nullptr ? std::string(rule->data_1) : "-";
  sa.boundary_data_2(z_, s) = rule != nullptr ? std::string(rule->data_2) : a.other_side;
  const int connection = SurfaceConnectionIndex.index(z_, s);
  if ((rule == nullptr || rule->data_1 == "-") && connection > 0) {
    sa.boundary_data_1(z_, s) = connection_item(SurfaceConnections.data_1[connection]);
    sa.boundary_data_2(z_, s) = connection_item(SurfaceConnections.data_2[connection]);
  }
  sa.use_1(z_, s) = "-";
  sa.use_2(z_, s) = "-";
  sa.parent(z_, s) = "-";
}

// The base line: up to six base surfaces, the base area and its source. A
// file without it has its base estimated from its floors once the surface
// areas are known.
LegacyRead::Next LegacyRead::base(int& status) {
  ZoneBaseAreasType& b = ZoneBaseAreas;
  int read_status = 0;
  const bool line_read = read(kLstripcWidth, 99, 0, "base", read_status);
  if (!line_read && read_status != 2) {
    status = conversion_error();
    return Next::Stop;
  }
  for (int k = 1; k <= kMaxBaseSurfaces; ++k) b.surfaces(z_, k) = 0;
  b.area[z_] = 0.0f;
  if (!line_read) {
    estimate_base_ = true;
    status = 0;
    return Next::GoOn;
  }

  const int indices = items_ == 6 ? 5 : (items_ > 6 ? 6 : 4);
  std::array<int, kBaseIndices> index{};
  float area = 0.0f;
  int flag = 0;
  int pos = 0;
  int get = 0;
  for (int k = 1; k <= indices; ++k) {
    integer(pos, index[k - 1], 0, 0, "-", "zn base " + std::string(kBaseOrdinals[k - 1]) + " index",
            get);
  }
  real(pos, area, 0.0f, 99999.0f, "W", "zn base area m2", get);
  if (items_ == 8) integer(pos, flag, 0, 0, "-", "zn base area user flag", get);
  if (unconverted()) {
    status = conversion_error();
    return Next::Stop;
  }

  int listed = 0;
  for (int k = 1; k <= kBaseIndices; ++k) {
    b.surfaces(z_, k) = index[k - 1];
    if (index[k - 1] != 0) listed = k;
  }
  if (listed == 0) {
    if (area > 0.0f) {
      b.source[z_] = 1;
      b.area[z_] = area;
    } else {
      b.source[z_] = 0;
      b.area[z_] = 0.0f;
      if (trace_ != 0) tell_feedback("Zone base area description missing.");
    }
    b.listed[z_] = 0;
  } else {
    b.source[z_] = flag;
    b.area[z_] = area;
    b.listed[z_] = listed;
  }
  return Next::GoOn;
}

// The base of a file without a base line: its floors (furniture apart),
// at most six of them.
void LegacyRead::estimate_base() {
  ZoneBaseAreasType& b = ZoneBaseAreas;
  int counted = 0;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z_]; ++s) {
    if (SurfaceAttributes.position(z_, s) != "FLOR") continue;
    if (SurfaceAttributes.use_1(z_, s).starts_with("FURNI")) continue;
    ++counted;
    if (counted <= kBaseIndices) {
      b.surfaces(z_, counted) = s;
      b.area[z_] += SurfaceDerivedGeometry.SURAREA(z_, s);
    }
  }
  tell_feedback("Base area estimated at " + fmt_F(b.area[z_], 6, 2) + "m^2 for " +
                pad(ZoneNames.name[z_], kNameWidth) + " (probably an older file).");
  if (counted > 0) {
    b.source[z_] = 0;
    b.listed[z_] = std::min(counted, kBaseIndices);
  }
}

}  // namespace

LegacyAttributeFields legacy_attribute_fields(std::string_view line, int pos) {
  LegacyAttributeFields a;
  if (NWORDS(line) == 6) {
    int get = 0;
    EGETW(line, pos, a.name, kNameWidth, "W", "surface name", get);
    EGETW(line, pos, a.optical_tag, kOpticalTagWidth, "W", "surface optics", get);
    EGETW(line, pos, a.position, kPositionWidth, "W", "surface position", get);
    EGETW(line, pos, a.construction, kConstructionNameWidth, "W", "surface construction", get);
    EGETW(line, pos, a.other_side, kOtherSideWidth, "W", "surface other side", get);
    return a;
  }
  const auto field = [line](ColumnField c) {
    return std::string(trim_right(columns(line, c.first, c.last)));
  };
  a.name = field(kNameColumns);
  a.optical_tag = field(kOpticalColumns);
  a.position = field(kPositionColumns);
  a.construction = field(kConstructionColumns);
  a.other_side = field(kOtherSideColumns);
  return a;
}

void EGOMIN(int unit, std::string_view name, int zone, int check_mode, int trace, int feedback,
            int& status) {
  status = LegacyRead(unit, name, zone, check_mode, trace, feedback).run();
}

}  // namespace halv
