#include "geometry/geometry_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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
#include "common/string_utils.h"
#include "common/waits.h"
#include "geometry/default_attributes.h"
#include "geometry/legacy_geometry_reader.h"
#include "geometry/shared_edges.h"
#include "geometry/surface_geometry.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr std::string_view kTaggedHeader = "*Geometry 1.1";
constexpr int kHeaderTagEnd = 13;       // reading position after the header tag
constexpr int kWordWidth = 32;          // tags and most items
constexpr int kLongPhraseWidth = 64;    // bridge types, block and visual tags
constexpr int kBoundaryWordWidth = 15;  // boundary tag and data items
constexpr int kDateWidth = 24;
constexpr std::size_t kQuotedLineWidth = 50;   // of a line quoted in a message
constexpr std::size_t kQuotedNameWidth = 110;  // of the file name quoted in a message
constexpr int kBlocksFromObstructionFile = 1;
constexpr int kBlocksFromGeometryFile = 2;
constexpr int kSurfaceLineItems = 11;
constexpr int kTokensWrapWidth = 120;
constexpr int kTokensPause = 2;     // seconds
constexpr float kUnchecked = 0.0f;  // limits of an item read without a check

using LineReader = void (*)(int, std::string&, int, int&, int, std::string_view, int&);

// How the reading goes on after a line.
enum class Next {
  Line,       // read the next line of the body
  EndOfBody,  // the body is over: measure the zone and return
  Stop        // the read has failed: the status is set and the unit freed
};

// The kinds of the block and visual sections.
enum class BodyKind { Box3, Polygon, Box1 };

// What the block section and the visual section share: the stores their
// boxes and bodies go into, the words of their item descriptions, and the
// limits of a one-rotation box's sizes.
struct BodyFamily {
  BlockPlacementsType& places;
  BlockNamesType& names;
  BlockPolygonsType& polygons;
  ObstructionNameLengthsType* name_lengths;  // kept for obstruction blocks only
  const char* prefix;                        // "obs" or "vis"
  const char* corner_letters;                // "BP" or "VP"
  const char* kinds[3];                      // by BodyKind
  float box1_minimum_size;
  LineReader corner_reader;
  int limit;
  const char* limit_what;
};

BodyFamily obstruction_family() {
  return {ObstructionBlocks,
          ObstructionNames,
          ObstructionPolygons,
          &ObstructionNameLengths,
          "obs",
          "BP",
          {"obs3", "obsp", "obs"},
          -150.0f,
          STRIPC1K,
          kMaxObstructionBlocks,
          "obstruction blocks"};
}

BodyFamily visual_family() {
  return {VisualEntities,
          VisualEntityNames,
          VisualPolygons,
          nullptr,
          "vis",
          "VP",
          {"vis3", "visp", "vis"},
          0.0f,
          LSTRIPC,
          kMaxVisualEntities,
          "visual entities"};
}

// One tagged read of one zone.
class TaggedRead {
 public:
  TaggedRead(int unit, std::string_view name, int zone, int check_mode, int feedback, int& status)
      : unit_(unit),
        name_(name),
        zone_(zone),
        check_mode_(check_mode),
        feedback_(feedback),
        status_(status) {}

  void run();

 private:
  using Handler = Next (TaggedRead::*)();
  struct Tag {
    std::string_view text;
    Handler handle;
  };
  static const Tag kBodyTags[];

  int out() const { return TerminalChannels.output; }
  std::string quoted_file() const {
    return cut(trim_right(CurrentFileName.name), kQuotedNameWidth);
  }
  void free_unit() {
    int ier = 0;
    FREEUNIT(unit_, ier);
  }
  Next fail(int status) {
    free_unit();
    status_ = status;
    return Next::Stop;
  }
  // The two lines of a refused read on the output channel: what went wrong
  // and the file.
  Next refuse(const std::string& first, int status) {
    edisp(out(), first);
    edisp(out(), "in: " + quoted_file());
    return fail(status);
  }
  Next conversion_error(const std::string& text) {
    return refuse("GEOREAD: conversion error in..." + cut(text, kQuotedLineWidth) + "...", 1);
  }
  // A file that holds more than a store can take is refused rather than
  // written past the store's end or cut short without notice.
  Next store_full(int limit, std::string_view what) {
    return refuse("GEOREAD: more than " + std::to_string(limit) + " " + std::string(what) + "..." +
                      cut(line_, kQuotedLineWidth) + "...",
                  1);
  }
  // Takes the next entry of a store that holds `limit` of them into
  // `entry`; false, and the read refused, when the store is full.
  bool next_entry(int& count, int limit, std::string_view what, int& entry) {
    if (count >= limit) {
      store_full(limit, what);
      return false;
    }
    entry = ++count;
    return true;
  }

  // The number getters on the current line. A word that does not convert
  // (for a real, also a missing one) marks the line, whose read then fails:
  // the store would otherwise keep a value an earlier read left there,
  // perhaps of another zone.
  void take_real(float& value, float minimum, float maximum, std::string_view act,
                 std::string_view description, int& ist) {
    EGETWR(line_, pos_, value, minimum, maximum, act, description, ist);
    if (ist == 2) unconverted_ = true;
  }
  void take_int(int& value, int minimum, int maximum, std::string_view act,
                std::string_view description, int& ist) {
    EGETWI(line_, pos_, value, minimum, maximum, act, description, ist);
    if (ist == 2) unconverted_ = true;
  }
  // The line's read is over: the next one, or a conversion error when a
  // number of the line did not convert.
  Next line_read() {
    if (!unconverted_) return Next::Line;
    unconverted_ = false;
    return conversion_error(line_);
  }

  bool header();
  bool older_form();
  Next body();
  Next dispatch(std::string_view word);
  void end_of_body();
  bool vertices_named_exist();

  Next vertex();
  Next rotate();
  Next nothing() { return Next::Line; }
  Next edges();
  Next surface();
  Next base_list();
  Next shading_directive();
  Next insolation_directive();
  Next directive(std::string_view directive_description, std::string_view count_description,
                 std::string_view list_description, Array1<int, kMaxZones>& mode,
                 Array1<int, kMaxZones>& count, Array2<int, kMaxZones, kMaxShadingList>& list,
                 std::string_view what);
  Next default_insolation();
  Next bridge_start();
  Next bridge();
  Next block_section();
  Next visual_section();
  Next body_line(const BodyFamily& family, BodyKind kind);
  Next corner_lines(const BodyFamily& family, int index);
  Next skip_corner_lines();
  Next mrt_sensor();
  Next visual_object();

  void surface_optics(int s, int construction_index);
  // The zone's rows of SurfaceAttributes, looked up at the first surface line.
  ZoneSurfaceAttributes& zone_attributes() {
    if (!attributes_) attributes_.emplace(zone_);
    return *attributes_;
  }
  void surface_boundary(int s);

  int unit_;
  std::string name_;
  int zone_;
  int check_mode_;
  int feedback_;
  int& status_;
  std::string header_;  // lines 1 and 2 (248 characters)
  std::string line_;    // line 3 and the body (1000 characters)
  int items_ = 0;
  int pos_ = 0;
  int edge_lines_ = 0;
  int surface_lines_ = 0;
  int sensor_lines_ = 0;
  bool optics_corrected_ = false;
  bool unconverted_ = false;
  std::optional<ZoneSurfaceAttributes> attributes_;
  // The zone as measured when its first surface line gave the defaults,
  // while no vertex or edge line has come since and that measuring gave no
  // warning: the end of the body then takes these instead of measuring the
  // same geometry again.
  bool measured_ = false;
  // The vertex lists were found to name only the zone's vertices at the
  // first surface line, and no vertex or edge line has come since.
  bool vertices_checked_ = false;
  float measured_area_ = 0.0f;
  float measured_volume_ = 0.0f;
};

// In the order in which a first word is tried against them: the first tag
// it begins with wins ("*insol_calc" before "*insol").
const TaggedRead::Tag TaggedRead::kBodyTags[] = {
    {"*vertex", &TaggedRead::vertex},
    {"*rotate", &TaggedRead::rotate},
    {"*previous_rotate", &TaggedRead::nothing},
    {"*edges", &TaggedRead::edges},
    {"*surf", &TaggedRead::surface},
    {"*base_list", &TaggedRead::base_list},
    {"*shad_calc", &TaggedRead::shading_directive},
    {"*insol_calc", &TaggedRead::insolation_directive},
    {"*insol", &TaggedRead::default_insolation},
    {"*bridge_start", &TaggedRead::bridge_start},
    {"*ukt_bridge", &TaggedRead::bridge},
    {"*end_bridge", &TaggedRead::nothing},
    {"*block_start", &TaggedRead::block_section},
    {"*visual_start", &TaggedRead::visual_section},
    {"*zone_viewfactor_start", &TaggedRead::nothing},
    {"*sensor_viewfactor_start", &TaggedRead::nothing},
};

bool zone_in_range(int zone) { return zone >= 1 && zone <= kMaxZones; }

void TaggedRead::run() {
  status_ = 0;
  CurrentZoneGeometry.vertex_count = 0;
  CurrentZoneGeometry.surface_count = 0;
  if (zone_in_range(zone_) &&
      ZoneFileFlags.flags(zone_, kZoneFlagObstructions) != kBlocksFromObstructionFile) {
    ObstructionBlocks.count[zone_] = 0;
  }

  int ier = 0;
  std::string open_name = name_;
  OPENSEQ(unit_, open_name, 1, ier);
  if (ier < 0) {
    edisp(feedback_, "Geometry file " + std::string(trim_right(name_)) + " could not be opened.");
    status_ = 1;
    return;
  }
  CurrentFileName.name = std::string(trim_right(name_));

  // Zone indices below 1 are refused as those above 82 are.
  if (!zone_in_range(zone_)) {
    refuse("GEOREAD: zone index beyond range...", 3);
    return;
  }
  if (!header()) return;
  if (body() == Next::Stop) return;
  end_of_body();
}

// Lines 1 to 3. False when the read is over (failed, or handed to EGOMIN).
bool TaggedRead::header() {
  LSTRIPC(unit_, header_, 99, items_, 1, "geo line 1", status_);
  if (status_ != 0) {
    conversion_error(header_);
    return false;
  }
  if (columns(header_, 1, kTaggedHeader.size()) != kTaggedHeader) return older_form();

  const int z = zone_;
  std::string word;
  pos_ = kHeaderTagEnd;
  EGETW(header_, pos_, word, kWordWidth, "W", "CTYPE", status_);
  ZoneShapeTypes.shape[z] = cut(word, kShapeTypeWidth);
  ZoneNames.name[z].clear();
  EGETW(header_, pos_, word, kWordWidth, "W", "Z name", status_);
  SAFENAME(word, ZoneNames.name[z], kNameWidth);
  ZoneNames.name_length[z] = static_cast<int>(ZoneNames.name[z].size());
  GeometryFileVersions.version[z] = 1.1f;
  if (status_ != 0) {
    conversion_error(header_);
    return false;
  }
  const std::string& shape = ZoneShapeTypes.shape[z];
  const std::string file(trim_right(name_));
  for (const char* legacy : {"REC", "REG"}) {
    if (shape.starts_with(legacy)) {
      edisp(feedback_,
            "Geometry file " + file + " has " + legacy + " format so it must be a legacy file.");
      fail(1);
      return false;
    }
  }
  if (!shape.starts_with("GEN")) {
    edisp(feedback_, " Geometry shape type illegal in " + file);
    fail(1);
    return false;
  }

  LSTRIPC(unit_, header_, 0, items_, 1, "date stamp", status_);
  if (status_ != 0) {
    conversion_error(header_);
    return false;
  }
  pos_ = 0;
  EGETW(header_, pos_, word, kWordWidth, "W", "header tags", status_);
  if (status_ != 0) {
    conversion_error(header_);
    return false;
  }
  if (word == "*Date" || word == "*date") {
    std::string date;  // the time of the last write is not kept
    int ist = 0;
    EGETRM(header_, pos_, date, kDateWidth, "-", "date stamp", ist);
  }

  ZoneNames.description[z].clear();
  ZoneNames.description_length[z] = 0;
  STRIPC1K(unit_, line_, 0, items_, 1, "Z description", status_);
  if (status_ != 0) {
    conversion_error(line_);
    return false;
  }
  ZoneNames.description[z] = std::string(trim_right(cut(line_, kZoneDescriptionWidth)));
  ZoneNames.description_length[z] = static_cast<int>(ZoneNames.description[z].size());

  ZoneGeometryCounts.origin_x[z] = 0.0f;
  ZoneGeometryCounts.origin_y[z] = 0.0f;
  ZoneGeometryCounts.origin_z[z] = 0.0f;
  ZoneGeometryCounts.size_1[z] = 0.0f;
  ZoneGeometryCounts.size_2[z] = 0.0f;
  ZoneGeometryCounts.size_3[z] = 0.0f;
  VisualEntities.count[z] = 0;
  VisualObjects.count[z] = 0;
  return true;
}

// A first line in the older form names the shape, the zone and its
// description; EGOMIN reads the file again from its start.
bool TaggedRead::older_form() {
  const int z = zone_;
  std::string word;
  pos_ = 0;
  if (items_ >= 1) {
    EGETW(header_, pos_, word, kWordWidth, "W", "CTYPE", status_);
    ZoneShapeTypes.shape[z] = cut(word, kShapeTypeWidth);
    ZoneNames.name[z].clear();
    ZoneNames.description[z].clear();
    if (items_ >= 2) {
      EGETW(header_, pos_, word, kWordWidth, "W", "Z name", status_);
      SAFENAME(word, ZoneNames.name[z], kNameWidth);
    }
    if (items_ > 2) {
      EGETRM(header_, pos_, ZoneNames.description[z], kZoneDescriptionWidth, "W", "Z description",
             status_);
    }
    ZoneNames.name_length[z] = static_cast<int>(ZoneNames.name[z].size());
    ZoneNames.description_length[z] = static_cast<int>(ZoneNames.description[z].size());
  }
  if (status_ != 0) {
    conversion_error(header_);
    return false;
  }
  free_unit();
  GeometryFileVersions.version[z] = 1.0f;
  EGOMIN(unit_, name_, z, check_mode_, 0, feedback_, status_);
  return false;
}

Next TaggedRead::body() {
  for (;;) {
    STRIPC1K(unit_, line_, 99, items_, 0, "*vertex *edges tags", status_);
    if (status_ == 2) {
      status_ = 0;
      return Next::EndOfBody;
    }
    if (status_ != 0) return conversion_error(line_);
    // The tag as a view of the line: the handler it picks reads on from pos_.
    std::string_view word;
    pos_ = 0;
    EGETW(line_, pos_, word, kWordWidth, "W", "*vertex or *surface tags", status_);
    Next next = dispatch(word);
    if (next == Next::Line) next = line_read();
    if (next != Next::Line) return next;
  }
}

Next TaggedRead::dispatch(std::string_view word) {
  for (const Tag& tag : kBodyTags) {
    if (word.starts_with(tag.text)) return (this->*tag.handle)();
  }
  edisp(out(), " Unknown tag in geometry file " + std::string(word));
  return Next::Line;
}

// Every vertex that a surface names must be one of the zone's: coordinates
// beyond them would be left from another zone and measure the surface wrongly.
bool TaggedRead::vertices_named_exist() {
  const int vertices = CurrentZoneGeometry.vertex_count;
  for (int s = 1; s <= edge_lines_; ++s) {
    for (int j = 1; j <= CurrentZoneGeometry.vertices_per_surface[s]; ++j) {
      const int v = CurrentZoneGeometry.vertex_list(s, j);
      if (v > vertices) {
        refuse("GEOREAD: surface " + std::to_string(s) + " names vertex " + std::to_string(v) +
                   " but the zone has " + std::to_string(vertices) + " vertices...",
               1);
        return false;
      }
    }
  }
  return true;
}

void TaggedRead::end_of_body() {
  free_unit();
  if (!vertices_checked_ && !vertices_named_exist()) return;
  float total_area = measured_area_;
  float volume = measured_volume_;
  if (!measured_) ZGEOMVOL(zone_, total_area, volume, "q");
  ZoneVolumes.volume[zone_] = volume;
  ZoneVolumes.total_area[zone_] = total_area;
  if (optics_corrected_) {
    edisp(out(), " Optic mismatch corrected in memory. Save geometry to record.");
  }
}

Next TaggedRead::vertex() {
  measured_ = false;
  vertices_checked_ = false;
  int v = 0;
  if (!next_entry(CurrentZoneGeometry.vertex_count, kMaxZoneVertices, "vertices", v)) {
    return Next::Stop;
  }
  int ist = 0;
  take_real(CurrentZoneGeometry.x[v], kUnchecked, kUnchecked, "-", "X coord", ist);
  take_real(CurrentZoneGeometry.y[v], kUnchecked, kUnchecked, "-", "Y coord", ist);
  take_real(CurrentZoneGeometry.z[v], kUnchecked, kUnchecked, "-", "Z coord", ist);
  ZoneGeometryCounts.vertices[zone_] = v;
  return Next::Line;
}

Next TaggedRead::rotate() {
  const int z = zone_;
  int ist = 0;
  take_real(ZoneRotations.angle[z], -360.0f, 360.0f, "W", "rotation angle", ist);
  if (items_ > 2) {
    take_real(ZoneRotations.x[z], kUnchecked, kUnchecked, "-", "rotation point X", ist);
    take_real(ZoneRotations.y[z], kUnchecked, kUnchecked, "-", "rotation point Y", ist);
  } else {
    ZoneRotations.x[z] = 0.0f;
    ZoneRotations.y[z] = 0.0f;
  }
  return Next::Line;
}

Next TaggedRead::edges() {
  measured_ = false;
  vertices_checked_ = false;
  const int e = ++edge_lines_;
  if (e > kMaxSurfaces) {
    return refuse("GEOREAD: surfaces beyond range..." + cut(line_, kQuotedLineWidth) + "...", 4);
  }
  // Without its count the line cannot say which vertices follow.
  if (items_ < 2) return conversion_error(line_);
  int k = 0;
  int ist = 0;
  take_int(k, kMinSurfaceVertices, kMaxSurfaceVertices, "F", "nb assoc vertices", ist);
  if (k > kMaxSurfaceVertices) return store_full(kMaxSurfaceVertices, "vertices on a surface");
  CurrentZoneGeometry.vertices_per_surface[e] = k;
  ZoneGeometryStore.vertices_per_surface(zone_, e) = k;
  for (int j = 1; j <= k; ++j) {
    int v = 0;
    EGETWI(line_, pos_, v, 0, kMaxZoneVertices, "F", "vertex", ist);
    if (ist != 0) {
      edisp(feedback_, " reading continuation line...");
      int items = 0;
      STRIPC1K(unit_, line_, 0, items, 0, "vertex", ist);
      if (ist != 0) return conversion_error(line_);
      pos_ = 0;
      EGETWI(line_, pos_, v, 0, kMaxZoneVertices, "F", "vertex", ist);
      if (ist != 0) return conversion_error(line_);
    }
    CurrentZoneGeometry.vertex_list(e, j) = v;
  }
  ZoneGeometryCounts.surfaces[zone_] = e;
  return Next::Line;
}

Next TaggedRead::surface() {
  const int z = zone_;
  const int s = ++surface_lines_;
  if (items_ < kSurfaceLineItems) {
    const std::string message = "Insufficient tokens in line for zone " + fmt_I(z, 2) + " surf " +
                                fmt_I(s, 3) + " tokens " + fmt_I(items_, 2) + " in " +
                                std::string(trim_right(line_));
    edisp248(out(), cut(message, kLongLineWidth), kTokensWrapWidth);
    pause_after_message(kTokensPause);
  }
  if (s == 1) {
    CurrentZoneGeometry.surface_count = edge_lines_;
    if (!vertices_named_exist()) return Next::Stop;
    vertices_checked_ = true;
    measured_ = !SURFDEFATT(z, 0, measured_area_, measured_volume_);
  }
  if (s > kMaxSurfaces) return store_full(kMaxSurfaces, "surfaces");

  ZoneSurfaceAttributes& attributes = zone_attributes();
  int ist = 0;
  std::string text;
  EGETP(line_, pos_, text, kWordWidth, "W", "surface name", ist);
  attributes.name(s).assign(text, 0, kNameWidth);

  // Words kept as they are read: views of the line, copied once into place.
  std::string_view word;
  EGETW(line_, pos_, word, kPositionWidth, "W", "surface position", ist);
  if (word == "VERT" || word == "SLOP" || word == "CEIL" || word == "FLOR") {
    attributes.position(s) = word;
  }

  EGETP(line_, pos_, text, kWordWidth, "W", "surface parent", ist);
  attributes.parent(s).assign(text, 0, kNameWidth);

  // A first use tag longer than a tag can be is the construction of a line
  // written without use tags.
  EGETP(line_, pos_, text, kWordWidth, "W", "surface use 1", ist);
  if (static_cast<int>(trimmed_length(text)) <= kUseTagWidth) {
    attributes.use_1(s) = text;
    EGETW(line_, pos_, word, kWordWidth, "W", "surface use 2", ist);
    attributes.use_2(s).assign(word.substr(0, kUseTagWidth));
    EGETP(line_, pos_, text, kWordWidth, "W", "surface construction", ist);
  } else {
    attributes.use_1(s) = "-";
    attributes.use_2(s) = "-";
  }
  attributes.construction(s).assign(text, 0, kConstructionNameWidth);

  int construction_index = 0;
  const std::string_view construction = trim_right(attributes.construction(s));
  for (int i = 1; i <= MlcDbData.count; ++i) {
    if (trim_right(MlcDbTexts.name[i]) == construction) construction_index = i;
  }
  surface_optics(s, construction_index);
  surface_boundary(s);
  return Next::Line;
}

// The optical name of surface s: the CFC kinds as read; a transparent set
// is taken from the surface's construction when the database knows it.
void TaggedRead::surface_optics(int s, int construction_index) {
  std::string optics;
  int ist = 0;
  EGETP(line_, pos_, optics, kWordWidth, "W", "surface optics", ist);
  std::string& stored = zone_attributes().optical(s);
  if (optics.starts_with("OPAQ")) {
    stored = "OPAQUE";
  } else if (columns(optics, 1, 4) == "CFC ") {
    stored = "CFC";
  } else if (optics.starts_with("CFC2")) {
    stored = "CFC2";
  } else if (optics.starts_with("CFC")) {
    // an unknown CFC kind keeps the surface's optical name
  } else if (MlcDbData.count == 0) {
    stored = optics;
  } else if (construction_index == 0) {
    stored = "OPAQUE";
  } else {
    const std::string& construction_optics = MlcDbTexts.optics[construction_index];
    stored = cut(construction_optics, kOpticalNameWidth);
    if (!same_text(optics, construction_optics) && !optics.starts_with("TRAN")) {
      edisp(out(), cut(" Optics " + optics + " in geo file does not match optics of the MLC " +
                           std::string(trim_right(MlcDbTexts.name[construction_index])) + " " +
                           std::string(trim_right(construction_optics)),
                       kLineWidth));
      optics_corrected_ = true;
    }
  }
}

// What lies on the other side of surface s. The tags without data of their
// own get the placeholder data of the written form.
void TaggedRead::surface_boundary(int s) {
  struct Boundary {
    const char* tag;
    bool with_data;
  };
  static constexpr Boundary kBoundaries[] = {
      {"UNKNOWN", false}, {"EXTERIOR", false}, {"ADIABATIC", false},
      {"SIMILAR", true},  {"CONSTANT", true},  {"BASESIMP", true},
      {"GROUND", true},   {"IDENT_CEN", true}, {"ANOTHER", true},
  };
  std::string_view tag, data_1, data_2;
  int ist = 0;
  EGETW(line_, pos_, tag, kBoundaryWordWidth, "W", "surface other 1", ist);
  EGETW(line_, pos_, data_1, kBoundaryWordWidth, "W", "surface other 2", ist);
  EGETW(line_, pos_, data_2, kBoundaryWordWidth, "W", "surface other 3", ist);
  const Boundary* found = nullptr;
  for (const Boundary& boundary : kBoundaries) {
    if (tag.starts_with(boundary.tag)) {
      found = &boundary;
      break;
    }
  }
  ZoneSurfaceAttributes& attributes = zone_attributes();
  attributes.boundary(s) = found != nullptr ? found->tag : "ANOTHER";
  const bool with_data = found == nullptr || found->with_data;
  attributes.boundary_data_1(s) = with_data ? data_1 : std::string_view("00");
  attributes.boundary_data_2(s) = with_data ? data_2 : std::string_view("000");
}

Next TaggedRead::base_list() {
  const int z = zone_;
  int listed = 0;
  int ist = 0;
  take_int(listed, 0, kMaxBaseSurfaces, "-", "zn base list", ist);
  if (listed > kMaxBaseSurfaces) return store_full(kMaxBaseSurfaces, "base surfaces");
  ZoneBaseAreas.listed[z] = listed;
  for (int i = 1; i <= listed; ++i) {
    ZoneBaseAreas.surfaces(z, i) = 0;
    take_int(ZoneBaseAreas.surfaces(z, i), 0, 0, "-", "zn base surface list item", ist);
  }
  take_real(ZoneBaseAreas.area[z], 0.0f, 99999.0f, "W", "zn base area", ist);
  take_int(ZoneBaseAreas.source[z], 0, 2, "-", "zn base area user flag", ist);
  return Next::Line;
}

Next TaggedRead::shading_directive() {
  return directive("shad directive", "nsurfcalc", "lstsfcalc", ShadingDirectives.shading_mode,
                   ShadingDirectives.shading_count, ShadingDirectives.shading_list,
                   "surfaces in a shading list");
}

Next TaggedRead::insolation_directive() {
  return directive("insolation directive", "nsurfinso", "isurfinso",
                   ShadingDirectives.insolation_mode, ShadingDirectives.insolation_count,
                   ShadingDirectives.insolation_list, "surfaces in an insolation list");
}

// A shading or insolation directive and the list of surfaces on the lines
// after it.
Next TaggedRead::directive(std::string_view directive_description,
                           std::string_view count_description, std::string_view list_description,
                           Array1<int, kMaxZones>& mode, Array1<int, kMaxZones>& count,
                           Array2<int, kMaxZones, kMaxShadingList>& list, std::string_view what) {
  const int z = zone_;
  std::string word;
  int ist = 0;
  EGETW(line_, pos_, word, kWordWidth, "W", directive_description, ist);
  if (word == "none") {
    mode[z] = 0;
    count[z] = 0;
    return Next::Line;
  }
  if (word == "all_applicable") mode[z] = 1;
  if (word == "list") mode[z] = 0;
  int c = 0;
  take_int(c, 0, kMaxShadingList, "-", count_description, ist);
  if (c > kMaxShadingList) return store_full(kMaxShadingList, what);
  std::vector<int> surfaces(static_cast<std::size_t>(std::max(c, 0)));
  for (int i = 1; i <= c; ++i) surfaces[static_cast<std::size_t>(i - 1)] = list(z, i);
  ist = 0;
  EGETWIA(unit_, surfaces, c, 0, 0, "-", list_description, ist);
  // A list shorter than its count, or one that runs into the next tag,
  // would take that tag's line with it.
  if (ist != 0) return conversion_error(line_);
  // A surface index out of range is reported and left out of the list; the
  // rest of the list and of the zone is read on.
  std::string listed;
  for (int v : surfaces) listed += std::to_string(v) + " ";
  int at = 0;
  int kept = 0;
  for (int i = 1; i <= c; ++i) {
    int v = 0;
    ist = 0;
    EGETWI(listed, at, v, 0, kMaxShadingList, "F", list_description, ist);
    if (ist == 0) list(z, ++kept) = v;
  }
  count[z] = kept;
  return Next::Line;
}

Next TaggedRead::default_insolation() {
  const int z = zone_;
  const int n = CurrentZoneGeometry.surface_count;
  int ist = 0;
  take_int(ZoneInsolationDefaults.default_index[z], 1, 3, "W", "Def insol index", ist);
  take_int(ZoneInsolationDefaults.items(z, 1), 0, n, "W", "1st recv surf", ist);
  take_int(ZoneInsolationDefaults.items(z, 2), 0, n, "W", "2nd recv surf", ist);
  take_int(ZoneInsolationDefaults.items(z, 3), -1, n, "W", "3rd insol data", ist);
  if (check_mode_ == 1) {
    for (int i = 1; i <= kInsolationItems; ++i) {
      const int item = ZoneInsolationDefaults.items(z, i);
      if (item < -1 || item > n) {
        LUSRMSG(" Nonexistent insolation plane!", std::string_view(line_), "W");
      }
    }
  }
  return Next::Line;
}

Next TaggedRead::bridge_start() {
  const int z = zone_;
  ThermalBridges.count[z] = 0;
  int ist = 0;
  take_real(ThermalBridges.user_fraction, kUnchecked, kUnchecked, "-", "user fraction thbr", ist);
  take_real(ThermalBridges.loss_percentage[z], kUnchecked, kUnchecked, "-", "W/K from loss %", ist);
  take_real(ThermalBridges.total_heat_loss[z], kUnchecked, kUnchecked, "-", "W/K total", ist);
  take_real(ThermalBridges.total_ua[z], kUnchecked, kUnchecked, "-", "W/K total", ist);
  return Next::Line;
}

Next TaggedRead::bridge() {
  const int z = zone_;
  int b = 0;
  if (!next_entry(ThermalBridges.count[z], kMaxThermalBridges, "thermal bridges", b)) {
    return Next::Stop;
  }
  std::string type;
  int ist = 0;
  EGETP(line_, pos_, type, kLongPhraseWidth, "W", "bridge tag", ist);
  ThermalBridges.type(z, b) = bridge_type_of(type);
  take_real(ThermalBridges.length(z, b), kUnchecked, kUnchecked, "-", "length of bridge", ist);
  take_real(ThermalBridges.psi(z, b), kUnchecked, kUnchecked, "-", "bridge psi", ist);
  return Next::Line;
}

Next TaggedRead::block_section() {
  const int z = zone_;
  int& blocks_from = ZoneFileFlags.flags(z, kZoneFlagObstructions);
  if (blocks_from == kBlocksFromObstructionFile) {
    USRMSG("In zone " + pad(ZoneNames.name[z], kNameWidth) +
               " there is a zone obstructions file as well as block",
           "definitions in this geometry file. Skipping data.", "W");
  }
  if (items_ > 2) {
    int ist = 0;
    take_int(ShadingGrid.x_divisions[z], 4, 120, "F", "opq grid X", ist);
    take_int(ShadingGrid.z_divisions[z], 4, 120, "F", "opq grid Z", ist);
    if (line_read() == Next::Stop) return Next::Stop;
  } else {
    ShadingGrid.x_divisions[z] = kDefaultShadingDivisions;
    ShadingGrid.z_divisions[z] = kDefaultShadingDivisions;
  }
  const BodyFamily family = obstruction_family();
  for (;;) {
    STRIPC1K(unit_, line_, 99, items_, 0, "*obs *mrt tags", status_);
    // A file that ends inside the section has lost its end.
    if (status_ != 0) return conversion_error(line_);
    std::string tag;
    pos_ = 0;
    EGETP(line_, pos_, tag, kLongPhraseWidth, "W", "block tag", status_);
    BodyKind kind = BodyKind::Box1;
    if (tag.starts_with("*obs3")) {
      kind = BodyKind::Box3;
    } else if (tag.starts_with("*obsp")) {
      kind = BodyKind::Polygon;
    } else if (tag.starts_with("*obs")) {
      kind = BodyKind::Box1;
    } else if (tag.starts_with("*mrt")) {
      if (mrt_sensor() == Next::Stop) return Next::Stop;
      continue;
    } else if (tag.starts_with("*photo")) {
      continue;
    } else if (tag.starts_with("*end_block")) {
      if (sensor_lines_ > 0 && MrtSensors.count[z] == 0) MrtSensors.count[z] = sensor_lines_;
      return Next::Line;
    } else {
      return Next::EndOfBody;
    }
    if (blocks_from == kBlocksFromObstructionFile) {
      // The corner lines of a skipped body go with it, so that they are not
      // taken for the end of the section.
      if (kind == BodyKind::Polygon && skip_corner_lines() == Next::Stop) return Next::Stop;
      continue;
    }
    if (blocks_from == 0) blocks_from = kBlocksFromGeometryFile;
    if (body_line(family, kind) == Next::Stop) return Next::Stop;
  }
}

Next TaggedRead::visual_section() {
  const BodyFamily family = visual_family();
  for (;;) {
    STRIPC1K(unit_, line_, 99, items_, 0, "*vis tags", status_);
    // A file that ends inside the section has lost its end.
    if (status_ != 0) return conversion_error(line_);
    std::string tag;
    pos_ = 0;
    int ist = 0;
    EGETP(line_, pos_, tag, kLongPhraseWidth, "W", "visual tag", ist);
    Next next = Next::Line;
    if (tag.starts_with("*vis3")) {
      next = body_line(family, BodyKind::Box3);
    } else if (tag.starts_with("*visp")) {
      next = body_line(family, BodyKind::Polygon);
    } else if (tag.starts_with("*vis")) {
      next = body_line(family, BodyKind::Box1);
    } else if (tag.starts_with("*vobject")) {
      next = visual_object();
    } else {
      return Next::Line;
    }
    if (next == Next::Stop) return Next::Stop;
  }
}

// A box or body line of the block or visual section.
Next TaggedRead::body_line(const BodyFamily& family, BodyKind kind) {
  const int z = zone_;
  BlockPlacementsType& places = family.places;
  int b = 0;
  if (!next_entry(places.count[z], family.limit, family.limit_what, b)) return Next::Stop;
  const std::string prefix = family.prefix;
  const auto description = [&prefix](const char* rest) { return prefix + " " + rest; };
  int ist = 0;
  const auto real = [&](float& value, float minimum, float maximum, const char* rest) {
    take_real(value, minimum, maximum, "W", description(rest), ist);
  };

  int opacity_after = 5;  // items of a line without its opacity
  if (kind == BodyKind::Polygon) {
    int count = 0;
    take_int(count, 8, 8, "F", description("nb vertices"), ist);
    take_int(count, 6, 6, "F", description("nb faces"), ist);
  } else {
    const float minimum_size = kind == BodyKind::Box1 ? family.box1_minimum_size : 0.0f;
    real(places.origin_x(z, b), -999.0f, 998.0f, "X org");
    real(places.origin_y(z, b), -999.0f, 998.0f, "Y org");
    real(places.origin_z(z, b), -99.0f, 99.0f, "Z org");
    real(places.size_x(z, b), minimum_size, 150.0f, "X dis");
    real(places.size_y(z, b), minimum_size, 150.0f, "Y dis");
    real(places.size_z(z, b), minimum_size, 150.0f, "Z dis");
    if (kind == BodyKind::Box3) {
      real(places.rotation_a(z, b), -359.0f, 359.0f, "rot ang a");
      real(places.rotation_b(z, b), -359.0f, 359.0f, "rot ang b");
      real(places.rotation_c(z, b), -359.0f, 359.0f, "rot ang c");
      opacity_after = 12;
    } else {
      real(places.rotation_a(z, b), -359.0f, 359.0f, "rot ang");
      places.rotation_b(z, b) = 0.0f;
      places.rotation_c(z, b) = 0.0f;
      opacity_after = 10;
    }
  }
  if (items_ > opacity_after) {
    real(places.opacity(z, b), 0.0f, 1.0f, "opacity");
  } else {
    places.opacity(z, b) = 1.0f;
  }
  std::string text;
  EGETW(line_, pos_, text, kWordWidth, "W", description("blk name"), ist);
  family.names.name(z, b) = cut(text, kNameWidth);
  EGETP(line_, pos_, text, kWordWidth, "W", description("mat name"), ist);
  family.names.material(z, b) = cut(text, kMaterialNameWidth);
  if (family.name_lengths != nullptr) {
    family.name_lengths->name_length(z, b) = static_cast<int>(family.names.name(z, b).size());
    family.name_lengths->material_length(z, b) =
        static_cast<int>(family.names.material(z, b).size());
  }
  family.names.kind(z, b) = family.kinds[static_cast<int>(kind)];
  if (kind == BodyKind::Polygon && line_read() == Next::Line) return corner_lines(family, b);
  return line_read();
}

constexpr const char* kCornerLineDescriptions[] = {"first 4 coord", "2nd 4 coord"};
constexpr int kCornersPerLine = 4;

// The two lines of the 8 corners of body b.
Next TaggedRead::corner_lines(const BodyFamily& family, int b) {
  const int z = zone_;
  BlockPolygonsType& corners = family.polygons;
  for (int half = 0; half < 2; ++half) {
    int ist = 0;
    family.corner_reader(unit_, line_, 99, items_, 1, kCornerLineDescriptions[half], ist);
    if (ist != 0) return conversion_error(line_);
    pos_ = 0;
    for (int c = half * kCornersPerLine + 1; c <= (half + 1) * kCornersPerLine; ++c) {
      const std::string suffix = std::string(family.corner_letters) + " " + std::to_string(c);
      take_real(corners.x(z, b, c), -999.0f, 998.0f, "W", "X" + suffix, ist);
      take_real(corners.y(z, b, c), -999.0f, 998.0f, "W", "Y" + suffix, ist);
      take_real(corners.z(z, b, c), -999.0f, 998.0f, "W", "Z" + suffix, ist);
    }
    if (line_read() == Next::Stop) return Next::Stop;
  }
  return Next::Line;
}

Next TaggedRead::skip_corner_lines() {
  for (const char* description : kCornerLineDescriptions) {
    int ist = 0;
    STRIPC1K(unit_, line_, 99, items_, 1, description, ist);
    if (ist != 0) return conversion_error(line_);
  }
  return Next::Line;
}

Next TaggedRead::mrt_sensor() {
  int m = 0;
  if (!next_entry(sensor_lines_, kMaxMrtSensors, "MRT sensors", m)) return Next::Stop;
  int ist = 0;
  const auto real = [&](float& value, float minimum, float maximum, const char* description) {
    take_real(value, minimum, maximum, "W", description, ist);
  };
  real(MrtSensors.origin_x[m], -999.0f, 998.0f, "mrt X org");
  real(MrtSensors.origin_y[m], -999.0f, 998.0f, "mrt Y org");
  real(MrtSensors.origin_z[m], -99.0f, 99.0f, "mrt Z org");
  real(MrtSensors.size_x[m], 0.0f, 150.0f, "mrt X dis");
  real(MrtSensors.size_y[m], 0.0f, 150.0f, "mrt Y dis");
  real(MrtSensors.size_z[m], 0.0f, 150.0f, "mrt Z dis");
  real(MrtSensors.rotation[m], -359.0f, 359.0f, "mrt rot ang");
  std::string name;
  EGETW(line_, pos_, name, kWordWidth, "W", "mrt blk name", ist);
  MrtSensors.name[m] = cut(name, kSensorNameWidth);
  return line_read();
}

Next TaggedRead::visual_object() {
  const int z = zone_;
  int o = 0;
  if (!next_entry(VisualObjects.count[z], kMaxVisualObjects, "visual objects", o)) {
    return Next::Stop;
  }
  std::string text;
  int ist = 0;
  EGETW(line_, pos_, text, kWordWidth, "W", "vis obj name", ist);
  VisualObjectNames.name(z, o) = cut(text, kNameWidth);
  VisualObjects.name_length(z, o) = static_cast<int>(VisualObjectNames.name(z, o).size());
  EGETP(line_, pos_, text, kWordWidth, "W", "vis obj desc", ist);
  VisualObjectNames.description(z, o) = cut(text, kVisualObjectDescriptionWidth);
  VisualObjects.description_length(z, o) =
      static_cast<int>(VisualObjectNames.description(z, o).size());
  int members = 0;
  take_int(members, 1, kMaxObjectMembers, "F", "nb vis entities", ist);
  if (members > kMaxObjectMembers) return store_full(kMaxObjectMembers, "members of an object");
  VisualObjects.member_count(z, o) = members;
  for (int i = 1; i <= members; ++i) {
    EGETW(line_, pos_, text, kWordWidth, "W", "entity name", ist);
    VisualObjectNames.member(z, o, i) = cut(text, kNameWidth);
    VisualObjects.member_name_length(z, o, i) =
        static_cast<int>(VisualObjectNames.member(z, o, i).size());
  }
  return line_read();
}

}  // namespace

void GEOREAD(int unit, std::string_view name, int zone, int check_mode, int feedback, int& status) {
  TaggedRead(unit, name, zone, check_mode, feedback, status).run();
}

bool read_zone_geometry(int unit, int zone, std::string_view name) {
  const int failures = GetterFailures.shown();
  int status = 0;
  GEOREAD(unit, name, zone, 1, TerminalChannels.output, status);
  return status == 0 && GetterFailures.shown() == failures;
}

}  // namespace halv
