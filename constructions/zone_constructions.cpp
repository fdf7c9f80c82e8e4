/*
 * Reads a zone's constructions file into the current-zone and all-zone stores, and writes it back
 * in a tagged or an untagged form. Reading takes the surface counts first, because they decide how
 * many gap and layer lines follow; then come the face lists or the TMC records, depending on the
 * form. A bad count or line stops the reading at once, while a bad single value is noted and fails
 * the file at the end. Writing first checks the stores against what the reader would refuse, then
 * fills a replacing file that is kept only when nothing went wrong.
 */
#include "constructions/zone_constructions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/array_getters.h"
#include "common/comment_lines.h"
#include "common/common_stores.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/read_status.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/construction_report.h"
#include "constructions/materials_db.h"
#include "constructions/materials_db_support.h"
#include "constructions/mlc_db.h"
#include "constructions/written_lines.h"
#include "constructions/zone_transparent.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

CurrentZoneConstructionType CurrentZoneConstruction;
ZoneLayerPropertiesType ZoneLayerProperties;
LayerDependenceFlagsType LayerDependenceFlags;

namespace {

// The three stores are cleared together, so that dependence flags cannot outlive the layer data
// they were derived from.
const StoreReset reset_zone_construction_stores{[] {
  CurrentZoneConstruction = {};
  ZoneLayerProperties = {};
  LayerDependenceFlags = {};
}};

constexpr std::string_view kTaggedHeader = "*Constructions 2.1";
constexpr int kCommentColumn = 48;
constexpr int kListWidth = 998;  // a face list line stays within the 1000 characters read
// Tolerance for a gap resistance that counts as 0 and fails the read, in m2K/W.
constexpr float kSmallGap = 0.0001f;
// In W/(m K). From this conductivity up, read_layers takes a solid layer's density without the
// usual limits.
constexpr float kMetalConductivity = 20.0f;
constexpr int kMessageLineWidth = 50;
constexpr int kShownFileWidth = 110;
constexpr int kLayerTextWidth = 72;
constexpr int kWrapWidth = 92;

std::string trimmed(std::string_view text) { return std::string(trim(text)); }

// The reading of one file: its unit, name and the line read last, and the
// exits that close the file.
class ConstructionsReader {
 public:
  // The file name and the status are held by reference, so both must outlive the reader; ECONST
  // keeps them for the whole read.
  ConstructionsReader(const std::string& file, int unit, int zone, int out, int& ier)
      : file_(file), unit_(unit), zone_(zone), out_(out), ier_(ier) {}

  bool read();
  // The worst status the getters met: a value that could not be read fails
  // the file, though the reading goes on past it.
  int worst() const { return worst_.worst(); }

 private:
  // Leaves the text in line_ and its item count in items_, which callers compare with the form
  // they expect before taking values. Any nonzero status is a failure here, including the 2 that
  // read_tmc_part accepts.
  bool line(std::string_view description, int expected = 99) {
    int st = 0;
    next_zone_data_line(unit_, line_, expected, items_, 1, description, st);
    return st == 0;
  }
  // The read/conversion error exit.
  bool conversion_error() {
    edisp(out_,
          "ECONST: Read/conversion error in..." + columns(line_, 1, kMessageLineWidth) + "...");
    edisp(out_, "in: " + cut(trim(file_), kShownFileWidth));
    return close_failed();
  }
  // Frees the unit and sets the caller's status, then returns false so that an error exit can be a
  // single return. ECONST relies on this and does not free the unit again after a failed read.
  bool close_failed() {
    int fst = 0;
    FREEUNIT(unit_, fst);
    ier_ = 1;
    return false;
  }
  bool read_surfaces(bool tagged, bool& tmc_condition);
  bool read_gaps();
  bool read_layers();
  bool read_face_lists();
  bool read_tmc_part();
  // The flag 2 and the name UNKNOWN are set as a pair; CONWRT sets the same pair when it writes
  // the TMC records into the constructions file.
  void tmc_in_this_file() {
    ZoneFileFlags.flags(zone_, kZoneFlagTransparent) = 2;
    ZoneFileNames.transparent[zone_] = "UNKNOWN";
  }

  const std::string& file_;
  int unit_;
  int zone_;
  int out_;
  int& ier_;
  std::string line_;
  int items_ = 0;
  WorstStatus worst_;
};

// Takes one line per surface. A tagged line needs at least 5 items: "2 0 0.90 0.90 0.60" gives 2
// layers, no gaps, both emissivities and the inside absorptivity. An untagged line must hold
// exactly the two counts. tmc_condition comes in with the caller's answer and is only raised here,
// not cleared.
bool ConstructionsReader::read_surfaces(bool tagged, bool& tmc_condition) {
  CurrentZoneConstructionType& c = CurrentZoneConstruction;
  const int nsur = ZoneGeometryCounts.surfaces[zone_];
  for (int s = 1; s <= nsur; ++s) {
    if (!line("surface layers & air gaps")) return conversion_error();
    if (tagged ? items_ < 5 : items_ != 2) return conversion_error();
    int pos = 0;
    int layers = 0;
    int gaps = 0;
    int st = 0;
    // The counts go through locals and a bad one ends the reading: the gap and layer steps take
    // their number of lines from them, so a wrong count would put all later lines out of step.
    EGETWI(line_, pos, layers, 1, kMaxSurfaceLayers, "F", "no of layers", st);
    if (st != 0) return conversion_error();
    EGETWI(line_, pos, gaps, 0, kMaxSurfaceGaps, "F", "no of air gaps", st);
    if (st != 0) return conversion_error();
    // Counts outside their range never reach the store.
    c.layers[s] = layers;
    c.gaps[s] = gaps;
    if (!tagged) continue;
    EGETWR(line_, pos, c.emissivity_inside[s], 0.0f, 1.0f, "W", "inside emissivity", st);
    worst_.note(st);
    EGETWR(line_, pos, c.emissivity_outside[s], 0.0f, 1.0f, "W", "outside emissivity", st);
    worst_.note(st);
    EGETWR(line_, pos, c.absorptivity_inside[s], 0.0f, 1.0f, "W", "inside absorptivity", st);
    worst_.note(st);
    // A line of 5 items keeps the outside absorptivity as it was.
    if (items_ >= 6) {
      EGETWR(line_, pos, c.absorptivity_outside[s], 0.0f, 1.0f, "W", "outside absorptivity", st);
      worst_.note(st);
    }
    if (items_ >= 7) {
      // Starts from the stored index and is stored only after a good read, so a failed item leaves
      // the store alone. A line with fewer than 7 items also keeps the earlier index.
      int index = ZoneTmcData.index(zone_, s);
      EGETWI(line_, pos, index, 0, kMaxTmcTypes, "F", "tmc index", st);
      if (st != 0) return conversion_error();
      ZoneTmcData.index(zone_, s) = index;
      if (index > 0) tmc_condition = true;
    }
  }
  // The condition may already have been true on entry, so the version and flag can be set even
  // when no index on these lines is above 0.
  if (tagged && tmc_condition) {
    ZoneConstructionVersion.tmc_in_file[zone_] = kTaggedConstructionsVersion;
    ZoneFileFlags.flags(zone_, kZoneFlagTransparent) = 2;
  }
  return true;
}

// Needs the counts from read_surfaces. Surfaces without gaps have no line; the others have one
// line of position and resistance pairs, so "2 0.170 4 0.170" for 2 gaps is 4 items and puts gaps
// at layers 2 and 4.
bool ConstructionsReader::read_gaps() {
  CurrentZoneConstructionType& c = CurrentZoneConstruction;
  const int nsur = ZoneGeometryCounts.surfaces[zone_];
  for (int s = 1; s <= nsur; ++s) {
    const int g = c.gaps[s];
    if (g <= 0) continue;
    // A line without a position and a resistance for every gap is a failed
    // read, not a stop of the program.
    if (!line("air gap positions & resistances") || items_ != 2 * g) return conversion_error();
    int pos = 0;
    for (int k = 1; k <= g; ++k) {
      int st = 0;
      // The highest position allowed is the surface's own layer count, not the array limit, so a
      // gap points at a layer that exists.
      EGETWI(line_, pos, c.gap_position(s, k), 1, c.layers[s], "F", "air gap position", st);
      worst_.note(st);
      EGETWR(line_, pos, c.gap_resistance(s, k), -10.0f, 10.0f, "W", "air gap resistance", st);
      worst_.note(st);
      bool small = false;
      // Only nearness to 0 is refused: 0.00005 stops the read at once, while -0.2 is within the
      // getter's range and passes this test.
      CLOSETO(c.gap_resistance(s, k), 0.0f, kSmallGap, small);
      if (small) {
        USRMSG(" Air gap resistance too small in zone" + fmt_I(zone_, 3) + " surface" +
                   fmt_I(s, 3) + " gap " + fmt_I(k, 3) + " please increase!",
               " ", "W");
        return close_failed();
      }
    }
  }
  return true;
}

// Takes one line per layer, by surface and then by layer, and fills both the current-zone store
// and the all-zone store. The gap positions must be read before this, as they decide which limits
// a layer gets.
bool ConstructionsReader::read_layers() {
  CurrentZoneConstructionType& c = CurrentZoneConstruction;
  ZoneLayerPropertiesType& p = ZoneLayerProperties;
  const int z = zone_;
  const int nsur = ZoneGeometryCounts.surfaces[z];
  // Cleared before the layers are read, so a zone whose layers have all become constant loses its
  // flag.
  LayerDependenceFlags.zone[z] = 0;
  for (int s = 1; s <= nsur; ++s) {
    for (int l = 1; l <= c.layers[s]; ++l) {
      if (!line("layer thermophysical properties")) return conversion_error();
      if (items_ != 4 && items_ != 8) {
        edisp248(TerminalChannels.output,
                 "In the file " + trimmed(file_) +
                     " when reading layer thermophysical properties expected" +
                     " to find 4 or 8 items but got " + fmt_I(items_, 2) +
                     " items in line: " + columns(line_, 1, kLayerTextWidth),
                 kWrapWidth);
        USRMSG(" incorrect number of thermophysical data", " ", "W");
        return close_failed();
      }
      bool gap = false;
      // A layer is an air gap when one of the surface's gap positions names it; with positions 2
      // and 4, layers 2 and 4 are gaps and the rest solid.
      for (int k = 1; k <= c.gaps[s]; ++k) gap = gap || c.gap_position(s, k) == l;
      int pos = 0;
      // The calls share pos, so their order below is the order of the items on the line and must
      // not be changed.
      const auto real = [&](float& value, float minimum, float maximum, std::string_view act,
                            std::string_view description) {
        int st = 0;
        EGETWR(line_, pos, value, minimum, maximum, act, description, st);
        worst_.note(st);
      };
      real(c.conductivity(s, l), 0.0f, 250.0f, "W", "conductivity");
      // The choice rests on the conductivity just read. A gap may have density 0, and an ordinary
      // solid needs at least 0.1. Lead, at 35 W/(m K) and 11340 kg/m3, takes the last branch,
      // which does not apply the 8900 limit of the other two.
      if (gap) {
        real(c.density(s, l), 0.0f, 8900.0f, "W", "air gap density");
      } else if (c.conductivity(s, l) < kMetalConductivity) {
        real(c.density(s, l), 0.1f, 8900.0f, "W", "density");
      } else {
        real(c.density(s, l), 0.0f, 0.0f, "-", "density");
      }
      real(c.specific_heat(s, l), gap ? 0.0f : 0.1f, 4200.0f, "W", "specific heat");
      real(c.thickness(s, l), 0.0f, 0.5f, "W", "thickness");
      // The 8-item form adds the dependence type, reference temperature and two factors. The
      // 4-item form sets these to 0, so that values from an earlier read of the zone do not stay
      // behind.
      if (items_ == 8) {
        int st = 0;
        EGETWI(line_, pos, p.dependence(z, s, l), 0, 3, "W", "dependence type", st);
        worst_.note(st);
        real(p.reference_temperature(z, s, l), -20.0f, 40.0f, "W", "reference temperature");
        real(p.temperature_factor(z, s, l), -1.0f, 1.0f, "W", "temperature factor");
        real(p.moisture_factor(z, s, l), -1.0f, 1.0f, "W", "moisture factor");
        if (p.dependence(z, s, l) != 0) LayerDependenceFlags.zone[z] = 1;
      } else {
        p.dependence(z, s, l) = 0;
        p.reference_temperature(z, s, l) = 0.0f;
        p.temperature_factor(z, s, l) = 0.0f;
        p.moisture_factor(z, s, l) = 0.0f;
      }
      // The current-zone store holds one zone at a time; this copy keeps the layer data by zone
      // after another zone is read.
      p.conductivity(z, s, l) = c.conductivity(s, l);
      p.density(z, s, l) = c.density(s, l);
      p.specific_heat(z, s, l) = c.specific_heat(s, l);
      p.thickness(z, s, l) = c.thickness(s, l);
    }
  }
  // The model flag is only raised here. Rereading a zone that no longer has dependent layers does
  // not lower it, since other zones may still have some.
  if (LayerDependenceFlags.zone[z] == 1) LayerDependenceFlags.model = 1;
  return true;
}

// Used for the untagged form only, where each face property is a list over all surfaces. The lists
// carry no tag that is checked, so their order here must match the one in
// ConstructionsWriter::face_lists.
bool ConstructionsReader::read_face_lists() {
  CurrentZoneConstructionType& c = CurrentZoneConstruction;
  const int nsur = ZoneGeometryCounts.surfaces[zone_];
  if (nsur < 1) return true;
  struct FaceList {
    Array1<float, kMaxSurfaces>& values;
    std::string_view description;
  };
  const std::array<FaceList, 4> lists = {{
      {c.emissivity_inside, "inside face emissivity"},
      {c.emissivity_outside, "outside face emissivity"},
      {c.absorptivity_inside, "inside face solar absorptivity"},
      {c.absorptivity_outside, "outside face solar absorptivity"},
  }};
  std::vector<float> values(static_cast<std::size_t>(nsur));
  for (const FaceList& list : lists) {
    // The stores count surfaces from 1 and the vector from 0. Loading the stored values first
    // means that an entry the getter leaves untouched goes back unchanged.
    for (int s = 1; s <= nsur; ++s) values[static_cast<std::size_t>(s - 1)] = list.values[s];
    int st = 0;
    EGETWRA(unit_, values, nsur, 0.0001f, 0.999f, "W", list.description, st);
    // Copied back before the status is tested, so after a failure the store holds whatever the
    // getter left in the vector.
    for (int s = 1; s <= nsur; ++s) list.values[s] = values[static_cast<std::size_t>(s - 1)];
    if (st != 0) return conversion_error();
  }
  return true;
}

// Called only for a tagged file whose zone has the TMC condition, after the layers. Reads the
// "*tmc" line and, after "*tmc YES", the records that follow it.
bool ConstructionsReader::read_tmc_part() {
  int st = 0;
  next_zone_data_line(unit_, line_, 99, items_, 0, "tmc", st);
  // Status 2 is taken to mean that there is no TMC part, which is accepted; any other nonzero
  // status fails the file.
  if (st == 2) return true;
  if (st != 0) return conversion_error();
  int pos = 0;
  std::string first;
  std::string second;
  EGETW(line_, pos, first, 4, "-", "tmc tag", st);
  EGETW(line_, pos, second, 3, "-", "tmc tag", st);
  // The getters' statuses are not tested, so a missing word ends up here like "*tmc NONE" does: no
  // records are read and the held count of types stays as it was.
  if (first != "*tmc" || second != "YES") {
    tmc_in_this_file();
    return true;
  }
  ZoneTmcCounts.count = 0;
  const int nsur = ZoneGeometryCounts.surfaces[zone_];
  // These checks only report; neither message stops the reading or changes an index.
  for (int s = 1; s <= nsur; ++s) {
    if (SurfaceConnectionIndex.index(zone_, s) == 0) {
      edisp(out_, "While rebulding optics found surface " + fmt_I(s, 3) + " in zone " +
                      fmt_I(zone_, 2) + " does not exist in master connections list.");
    } else if (ZoneTmcData.index(zone_, s) > 0 &&
               SurfaceAttributes.optical(zone_, s).starts_with("OPAQ")) {
      edisp(out_, "The TMC file " + trimmed(file_) + " not sure if " +
                      pad(SurfaceAttributes.name(zone_, s), kNameWidth) + " is transparent.");
      edisp(out_, " Check your zone files.");
    }
  }
  // The number of records is not written in the file but follows from the surface indices, up to
  // the largest: indices 0, 3 and 1 call for 3 records. The indices must therefore be stored
  // before this point.
  const int n = zone_tmc_type_count(zone_);
  ZoneTmcCounts.count = n;
  if (n == 0 || n > kMaxTmcTypes) {
    edisp(out_, " No. of transparent types out of range.");
    return conversion_error();
  }
  for (int t = 1; t <= n; ++t) {
    if (read_tmc_record(unit_, zone_, t, nsur, 0, out_, TmcRecordSource::ConstructionsFile,
                        line_) != TmcRecordResult::Ok) {
      return conversion_error();
    }
  }
  tmc_in_this_file();
  return true;
}

bool ConstructionsReader::read() {
  if (!line("constructions file header")) return conversion_error();
  // Only the first 18 characters are compared, so the comment that CONWRT puts after the tag does
  // not matter.
  const bool tagged = columns(line_, 1, kTaggedHeader.size()) == kTaggedHeader;
  if (tagged) {
    ZoneConstructionVersion.version[zone_] = kTaggedConstructionsVersion;
    // The line after the header is the date line, whatever it holds.
    if (!line("date line")) return conversion_error();
  } else if (rewind_unit(unit_) != 0) {
    return conversion_error();
  }
  // Asked before the surface lines are read, so it reflects the stores as they stood;
  // read_surfaces may then raise it. Only the tagged path uses the result.
  bool tmc_condition = zone_has_transparent_constructions(zone_);
  if (!read_surfaces(tagged, tmc_condition)) return false;
  if (!read_gaps() || !read_layers()) return false;
  // The untagged form ends with the four face lists. The tagged form has those values on its
  // surface lines and ends with the TMC part, which is looked for only when the condition holds.
  if (!tagged) return read_face_lists();
  return !tmc_condition || read_tmc_part();
}

// The material of a layer for the writer's layer comments.
std::string layer_material(int mlc, int layer) {
  // The text is used only in comments, so a construction that is not found, or has fewer layers
  // than the zone's surface, gives "unknown" and does not stop the writing.
  if (mlc < 1 || layer > MlcDbData.layers[mlc]) return " unknown";
  const int p = MlcLayerMaterial.position(mlc, layer);
  if (p == 0) return " AIR";
  if (p < 0 || material_name_at(p).empty()) return " unknown";
  return " " + pad(material_name_at(p), kConstructionNameWidth);
}

// The first surface whose data the reader would refuse, 0 when none.
int unreadable_surface(int zone, bool tagged) {
  // Applies the reader's own limits to the counts and gap resistances, then the TMC record check
  // for the tagged form only. The result is used by CONWRT to look up a surface name, so it must
  // be a valid surface number or 0.
  const CurrentZoneConstructionType& c = CurrentZoneConstruction;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    if (c.layers[s] < 1 || c.layers[s] > kMaxSurfaceLayers) return s;
    if (c.gaps[s] < 0 || c.gaps[s] > kMaxSurfaceGaps) return s;
    for (int k = 1; k <= c.gaps[s]; ++k) {
      // Written with three decimals: what reads back as 0 is refused.
      if (std::fabs(c.gap_resistance(s, k)) < 0.0005f) return s;
    }
  }
  if (tagged && zone_tmc_type_count(zone) > 0) return tmc_records_fault(zone, true);
  if (tagged) return tmc_records_fault(zone, false);
  return 0;
}

// Writes the lines of a constructions file; after a failed write the rest
// is refused and the status kept.
class ConstructionsWriter {
 public:
  ConstructionsWriter(int unit, int zone, std::string_view file)
      : unit_(unit), zone_(zone), file_(file) {}
  // Makes no width check, so it suits headings and short lines. Once a write has failed nothing
  // more is sent, which keeps the first status for the final message.
  void put(std::string_view text) {
    if (status_ == 0 && !refused_) status_ = write_line(unit_, text);
  }
  // A data line and its comment; a data line its reader would take cut
  // refuses the file.
  void put(std::string_view data, std::string_view comment) {
    // Only the data counts towards the width, as the comment is joined on afterwards. Testing
    // refused_ first means that one over-long line is reported and those after it are not.
    if (refused_ || !read_whole(data, kStripcWidth, file_)) {
      refused_ = true;
      return;
    }
    std::string text;
    CMTLINE(kCommentColumn, data, comment, text);
    put(text);
  }
  // Given out by reference so that write_tmc_record reports into the same status, and a failure
  // there also stops the later calls of put.
  int& status() { return status_; }
  bool refused() const { return refused_; }
  void refuse() { refused_ = true; }
  void gaps_and_layers();
  void face_lists();

 private:
  int unit_;
  int zone_;
  std::string_view file_;
  int status_ = 0;
  bool refused_ = false;
};

// Follows the order of read_gaps and read_layers: first a line for each surface with gaps, then a
// line for each layer of each surface.
void ConstructionsWriter::gaps_and_layers() {
  const CurrentZoneConstructionType& c = CurrentZoneConstruction;
  const ZoneLayerPropertiesType& p = ZoneLayerProperties;
  const int z = zone_;
  const int nsur = ZoneGeometryCounts.surfaces[z];
  put("# air gap layer positions and restances");
  bool first_gap_line = true;
  for (int s = 1; s <= nsur; ++s) {
    if (c.gaps[s] <= 0) continue;
    std::string data;
    // Position and resistance alternate as read_gaps takes them, so a surface with 2 gaps gets the
    // 4 items its line must have.
    for (int k = 1; k <= c.gaps[s]; ++k) {
      append_whole_I(data, c.gap_position(s, k), 3);
      append_whole_F(data, c.gap_resistance(s, k), {7, 3});
    }
    put(data, (first_gap_line ? "for " : "and for ") + trimmed(SurfaceAttributes.name(z, s)));
    first_gap_line = false;
  }
  put("# layer thermophysical properties");
  put(std::string("# conduc-  | density |specific | thick- |dpnd|") +
      "ref.| temp. |moisture|surface|layer");
  put(std::string("# tivity   |         |heat     |ness(m) |type|") +
      "temp|factor | factor |       |  ");
  for (int s = 1; s <= nsur; ++s) {
    // Looked up once per surface, not per layer. An index below 1 makes layer_material answer
    // "unknown".
    int mlc = 0;
    MLCINDEX(SurfaceAttributes.construction(z, s), mlc);
    for (int l = 1; l <= c.layers[s]; ++l) {
      // Every field appended in place: a zone has hundreds of layer lines.
      // Its reader takes words: a value too wide for its field is written
      // whole, and one that fills it (a temperature factor of -0.0025) keeps
      // its separator.
      std::string data = " ";
      // All eight fields are written even for constant properties, with dependence 0, so
      // read_layers takes its 8-item branch for these lines.
      append_whole_F(data, c.conductivity(s, l), {10, 4});
      append_whole_F(data, c.density(s, l), {10, 1});
      append_whole_F(data, c.specific_heat(s, l), {10, 1});
      append_whole_F(data, c.thickness(s, l), {8, 4});
      data += "   ";
      append_whole_I(data, p.dependence(z, s, l), 1);
      append_whole_F(data, p.reference_temperature(z, s, l), {7, 2});
      append_whole_F(data, p.temperature_factor(z, s, l), {8, 5});
      append_whole_F(data, p.moisture_factor(z, s, l), {8, 5});
      // Both forms are 7 characters wide, which keeps the material names in line: surface 12 shows
      // " 12   1" on its first layer and "      2" on the second.
      const std::string where = l == 1 ? fmt_I(s, 3) + fmt_I(l, 4) : fmt_I(l, 7);
      put(data, where + layer_material(mlc, l));
    }
  }
}

void ConstructionsWriter::face_lists() {
  const CurrentZoneConstructionType& c = CurrentZoneConstruction;
  const int nsur = ZoneGeometryCounts.surfaces[zone_];
  struct FaceList {
    const Array1<float, kMaxSurfaces>& values;
    std::string_view heading;
  };
  const std::array<FaceList, 4> lists = {{
      {c.emissivity_inside, "# for each surface: inside face emissivity"},
      {c.emissivity_outside, "# for each surface: outside face emissivity"},
      {c.absorptivity_inside, "# for each surface: inside face solar absorptivity"},
      {c.absorptivity_outside, "# for each surface: outside face solar absorptivity"},
  }};
  std::vector<float> values(static_cast<std::size_t>(nsur));
  for (const FaceList& list : lists) {
    put(list.heading);
    for (int s = 1; s <= nsur; ++s) values[static_cast<std::size_t>(s - 1)] = list.values[s];
    // RLIST10 packs as many values as fit and gives in next the last surface it took: if a line
    // ends at surface 80, the following one starts at 81. A next of 0 or less means that the list
    // is finished.
    for (int first = 1; first <= nsur;) {
      std::string text;
      int length = 0;
      int next = 0;
      RLIST10(first, nsur, values, 'C', text, kListWidth, length, next);
      // The length is held at 0 or more, since a negative one would turn into a huge size. With
      // the leading space a line reaches at most 999 characters, within the 1000 that are read.
      put(" " + cut(text, static_cast<std::size_t>(std::max(length, 0))));
      if (next <= 0) break;
      first = next + 1;
    }
  }
}

}  // namespace

// Opens the file, hands it to the reader and closes it. A failed read returns early, because the
// reader has by then freed the unit and set the status.
void ECONST(const std::string& file, int unit, int zone, int trace, int out, int& ier) {
  ier = 0;
  std::string name = file;
  int st = 0;
  OPENSEQ(unit, name, 1, st);
  if (st != 0) {
    edisp(out, "Constructions file " + trimmed(file) + " could not be opened.");
    ier = 1;
    return;
  }
  CurrentFileName.name = std::string(file);
  ConstructionsReader reader(file, unit, zone, out, ier);
  if (!reader.read()) return;
  int fst = 0;
  FREEUNIT(unit, fst);
  // A value the getters could not read (each reported where it stands)
  // fails the file.
  if (reader.worst() != 0) ier = 1;
  // The report also runs when single values were bad and the status is 1; it is skipped only when
  // the reading was broken off.
  if (trace > 0) CONINF(zone, 0, out);
}

// Checks the stores, opens a replacing file, writes in the reader's order and closes. The data
// check comes before the opening, so refused data touches no file.
void CONWRT(std::string& file, int unit, int zone, int overwrite, int& ier) {
  ier = 0;
  const bool tagged = ZoneConstructionVersion.version[zone] == kTaggedConstructionsVersion;
  // A file that its reader would refuse is not written: the file on disk is
  // left as it was.
  if (const int s = unreadable_surface(zone, tagged); s != 0) {
    USRMSG(" FAILURE: writing out " + pad(SurfaceAttributes.name(zone, s), kNameWidth),
           " Please check!....", "W");
    ier = 1;
    return;
  }
  int st = 0;
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, file, overwrite != 0 ? 1 : 4, st);
  if (st != 0) {
    ier = 1;
    return;
  }

  const CurrentZoneConstructionType& c = CurrentZoneConstruction;
  const int nsur = ZoneGeometryCounts.surfaces[zone];
  const std::string zone_name = trimmed(ZoneNames.name[zone]);
  ConstructionsWriter w(unit, zone, file);
  auto surface_comment = [&](int s) {
    return fmt_I(s, 3) + "  " + pad(SurfaceAttributes.name(zone, s), kNameWidth) + " " +
           trimmed(SurfaceAttributes.construction(zone, s));
  };
  if (tagged) {
    w.put(kTaggedHeader, "thermophysical properties of " + zone_name);
    std::string stamp;
    dstamp(stamp);
    w.put("*date " + stamp, "latest file modification");
    w.put(std::string("# layers|air | emissivity |absorptivity| tmc | ") +
          "surface|surface     |construction ");
    w.put(std::string("#       |gaps|inside other|inside other|index| ") +
          "index  |name        |name ");
    // Seven items per line: two counts, four face values and the TMC index. Their order must stay
    // that of read_surfaces, which takes the items by position and the index only from a seventh
    // item.
    for (int s = 1; s <= nsur; ++s) {
      std::string data;
      append_whole_I(data, c.layers[s], 6);
      append_whole_I(data, c.gaps[s], 6);
      for (float v : {c.emissivity_inside[s], c.emissivity_outside[s], c.absorptivity_inside[s],
                      c.absorptivity_outside[s]}) {
        append_whole_F(data, v, {7, 2});
      }
      append_whole_I(data, ZoneTmcData.index(zone, s), 4);
      w.put(data, surface_comment(s));
    }
  } else {
    w.put("# thermophysical properties of " + zone_name);
    w.put(std::string("# no. of |no. of  |              surface|surface     ") + "|construction ");
    w.put(std::string("# layers |air gaps|              index  |name        ") + "|name ");
    for (int s = 1; s <= nsur; ++s) {
      std::string data;
      append_whole_I(data, c.layers[s], 6);
      append_whole_I(data, c.gaps[s], 6);
      // The reader wants exactly two items on an untagged surface line, so the surface number and
      // names stand behind a "#".
      w.put(data + std::string(24, ' ') + "# " + surface_comment(s));
    }
  }
  w.gaps_and_layers();
  if (!tagged) {
    w.face_lists();
  } else if (zone_has_transparent_constructions(zone) && zone_tmc_type_count(zone) > 0) {
    // The records written are those its reader expects: one per TMC index
    // up to the largest; a zone without TMC types is written as "*tmc NONE".
    w.put("*tmc YES", "optical properties:");
    ZoneFileFlags.flags(zone, kZoneFlagTransparent) = 2;
    ZoneFileNames.transparent[zone] = "UNKNOWN";
    const int n = zone_tmc_type_count(zone);
    // Stops at the first failure. A false result with status 0 means that the record was not
    // written though no write failed, so the whole file is refused.
    for (int t = 1; t <= n && w.status() == 0 && !w.refused(); ++t) {
      if (!write_tmc_record(unit, file, zone, t, w.status()) && w.status() == 0) w.refuse();
    }
  } else {
    // The zone's transparent flag and file name are left as they were in this case.
    w.put("*tmc NONE", "all surfaces are opaque");
  }

  if (w.status() != 0) {
    USRMSG(
        (is_permission_status(w.status()) ? " No permission to write " : " File write error in ") +
            trimmed(file),
        " ", "W");
    ier = 1;
  }
  if (w.refused()) ier = 1;
  int fst = 0;
  // The new file takes the old one's place only when ier is still 0; after a failed write or a
  // refused line it is dropped. A failure in this last step counts as a failed write too.
  CLOSESEQREPLACE(unit, ier == 0, fst);
  if (fst != 0) ier = 1;
}

}  // namespace halv
