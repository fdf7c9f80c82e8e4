/*
 * Reads, checks, lists and writes the optical records of a zone's glazing types, held in global
 * stores that are mostly indexed by zone and type. TMCREAD stores the type index of the surfaces
 * first and then calls read_tmc_record for each type, because the layer check in the record reader
 * looks those indices up. TMCWRITE walks the same line order through write_tmc_record, so a change
 * to one side of that pair needs the same change on the other. Layer counts are kept by type alone
 * and belong to the zone read last, so writing needs that zone's counts still in place.
 */
#include "constructions/zone_transparent.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/array_getters.h"
#include "common/comment_lines.h"
#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/written_lines.h"
#include "constructions/zone_constructions.h"
#include "dialogue/help_texts.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

ZoneTmcDataType ZoneTmcData;
ZoneTmcCountsType ZoneTmcCounts;
ZoneTmcFlagsType ZoneTmcFlags;
ZoneTmcOpticsNamesType ZoneTmcOpticsNames;
ZoneTmcControlType ZoneTmcControl;
ZoneTmcReplacementType ZoneTmcReplacement;

namespace {

// Puts all six stores back to their default values. A store added above needs its own line here,
// or it is left out of the reset.
const StoreReset reset_zone_tmc_stores{[] {
  ZoneTmcData = {};
  ZoneTmcCounts = {};
  ZoneTmcFlags = {};
  ZoneTmcOpticsNames = {};
  ZoneTmcControl = {};
  ZoneTmcReplacement = {};
}};

constexpr int kCommentColumn = 48;
constexpr int kListWidth = 998;  // a TMC index list line stays within the 1000 read
// Bounds single values only. A transmission of 0.6 and an absorption of 0.5 both lie within it,
// yet their sum of 1.1 is refused by the check at 55 degrees in read_tmc_record.
constexpr float kMaxOptic = 0.999f;
// Position of 55 degrees in the 1-based angle order 0, 40, 55, 70, 80. The reflectance is derived
// from this angle alone.
constexpr int kAngle55 = 3;
// Optics are written with 3 decimals: a sum of 1 may come back a little off.
constexpr float kSumTolerance = 1.0e-5f;

struct SensorText {
  int code;
  std::string_view comment;  // written after the sensor line
  std::string_view listing;  // shown when the record is listed
};
// Searched by code and not by position, which lets -99 stand beside 0 to 4.
constexpr std::array<SensorText, 6> kSensors = {{
    {0, "sensing total radiation @ actuation point", "sensing total radiation"},
    {1, "sensing ambient temperature @ actuation point", "sensing ambient temperature"},
    {2, "sensing zone temperature @ actuation point", "sensing zone temperature"},
    {3, "sensing daylight coeff. @ actuation point", "sensing daylight coeff."},
    {4, "sensing lightswitch @ actuation point", "Lightswitch2002."},
    {-99, "sensing time @ actuation point", "sensing time"},
}};
// Its code is a filler: callers use only the two texts of what sensor_text returns.
constexpr SensorText kUnknownSensor = {0, "unknown sensor type @ actuation point",
                                       "sensing unknown quantity"};

// The reference points into constant tables, so it stays valid for the whole run.
const SensorText& sensor_text(int code) {
  for (const SensorText& s : kSensors) {
    if (s.code == code) return s;
  }
  return kUnknownSensor;
}

// Five values of an angle row as one text, each in width columns; its
// readers take words, so a value too wide for its field is written whole.
template <class Get>
std::string angle_row(Get get, int width, int decimals) {
  std::string text;
  // get is called with 1 to 5, the base the stores use. At width 7, five values that fit make a
  // row of 35 columns.
  for (int a = 1; a <= kTmcAngles; ++a) append_whole_F(text, get(a), {width, decimals});
  return text;
}

// Reads one line of five transmissions and, when it holds exactly six items,
// the visible transmission (else the default).
bool read_transmission_line(int unit, int zone, int t, bool replacement, std::string& last_line) {
  std::string line;
  int items = 0;
  int st = 0;
  // The count is left open with 99 because five and six items are both valid; items tells them
  // apart further down.
  next_zone_data_line(unit, line, 99, items, 1,
                      replacement ? "alt solar & vis trans" : "transmission @ 5 angles", st);
  if (st != 0) return false;
  // Set before the values are parsed, so that a bad value is reported with the line it stands on.
  last_line = line;
  auto& trans = replacement ? ZoneTmcReplacement.transmission : ZoneTmcData.transmission;
  auto& visible = replacement ? ZoneTmcReplacement.visible : ZoneTmcData.visible;
  // pos carries the reading place from one value to the next, so the visible transmission can only
  // be read after the five angles.
  int pos = 0;
  // A value that cannot be read fails the record.
  for (int a = 1; a <= kTmcAngles; ++a) {
    int gst = 0;
    EGETWR(line, pos, trans(zone, t, a), 0.0f, kMaxOptic, "W", "direct transmission", gst);
    if (gst != 0) return false;
  }
  if (items == kTmcAngles + 1) {
    int gst = 0;
    EGETWR(line, pos, visible(zone, t), 0.0f, kMaxOptic, "W", "visible transmission", gst);
    if (gst != 0) return false;
  } else {
    // Assigned rather than left alone, so that rereading a type does not keep the visible value of
    // an earlier record. A line with seven items also ends here and gets 0.85.
    visible(zone, t) = kDefaultVisibleTransmission;
  }
  return true;
}

// Reads m groups of five absorptions, each group from a new data line.
bool read_absorptions(int unit, int zone, int t, int m, bool replacement) {
  // EGETWRA takes its lines from the unit itself, so last_line is not updated here. After a
  // failure in a layer the caller's message still shows the transmission line before it.
  TmcLayerAngles& abs =
      replacement ? ZoneTmcReplacement.absorption[zone] : ZoneTmcData.absorption[zone];
  for (int l = 1; l <= m; ++l) {
    std::array<float, kTmcAngles> row{};
    // The row starts from the stored values, so an angle the reader does not set keeps what it
    // held.
    for (int a = 1; a <= kTmcAngles; ++a) row[static_cast<std::size_t>(a - 1)] = abs(t, l, a);
    int st = 0;
    EGETWRA(unit, row, kTmcAngles, 0.0f, kMaxOptic, "W", "layer absorption @ 5 angles", st);
    // Copied back before the status is tested: on failure the store holds whatever the reader left
    // in the row.
    for (int a = 1; a <= kTmcAngles; ++a) abs(t, l, a) = row[static_cast<std::size_t>(a - 1)];
    if (st != 0) return false;
  }
  return true;
}

// Shows what read_replacement has just stored, so it has to follow that call. Transmissions are
// listed with two decimals and absorptions with three.
void list_replacement(int zone, int t, int m, int out) {
  edisp(out, " Alt direct trans @ 5 angles & vis tran  ");
  edisp(out,
        "  " + angle_row([&](int a) { return ZoneTmcReplacement.transmission(zone, t, a); }, 6, 2) +
            fmt_F(ZoneTmcReplacement.visible(zone, t), 6, 2));
  edisp(out, " For each layer alt absorp @ 5 angles ");
  for (int l = 1; l <= m; ++l) {
    edisp(out, "  " + angle_row([&](int a) { return ZoneTmcReplacement.absorption[zone](t, l, a); },
                                7, 3));
  }
}

// The replacement block: transmissions, absorptions, alternative index.
bool read_replacement(int unit, int zone, int t, int m, std::string& last_line) {
  // The order is that of replacement_block in write_tmc_record. m must be the layer count from the
  // record's first line, since a wrong count would make the index line be taken for a layer or the
  // reverse.
  if (!read_transmission_line(unit, zone, t, true, last_line)) return false;
  if (!read_absorptions(unit, zone, t, m, true)) return false;
  std::string line;
  int items = 0;
  int st = 0;
  next_zone_data_line(unit, line, 99, items, 1, "alternative properties index", st);
  if (st != 0) return false;
  last_line = line;
  int pos = 0;
  EGETWI(line, pos, ZoneTmcControl.alternative(zone, t), 0, 1, "-", "alternative index", st);
  return st == 0;
}

// One integer of a line that steers the reading; a word that is not a number
// (status 2) cannot steer it.
bool steering_int(std::string_view line, int& pos, int& value, int minimum, int maximum,
                  std::string_view description) {
  // Whether a number outside the limits is refused rests with EGETWI. A caller that indexes arrays
  // with the value tests it again, as read_tmc_record does with the layer count.
  int st = 0;
  EGETWI(line, pos, value, minimum, maximum, "W", description, st);
  return st == 0;
}

}  // namespace

// The match is on the first letters and on case: "OPAQUE" is opaque, while "opaq" counts as
// transparent.
bool surface_is_transparent(int zone, int surface) {
  const std::string& optical = SurfaceAttributes.optical(zone, surface);
  return !optical.starts_with("OPAQ") && !optical.starts_with("CFC");
}

// The index is tested as well as the attribute, so a surface marked OPAQ that still carries a TMC
// index counts. A zone without surfaces gives false.
bool zone_has_transparent_constructions(int zone) {
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    if (surface_is_transparent(zone, s) || ZoneTmcData.index(zone, s) > 0) return true;
  }
  return false;
}

// This is the highest index, not the number of different ones: indices 1, 3 and 3 give 3, and a
// record for type 2 is expected too. Without any indexed surface the result is 0.
int zone_tmc_type_count(int zone) {
  int n = 0;
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s)
    n = std::max(n, ZoneTmcData.index(zone, s));
  return n;
}

int tmc_records_fault(int zone, bool check_layers) {
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[zone]; ++s) {
    const int t = ZoneTmcData.index(zone, s);
    // Has to come first, because t is used as an array index just below.
    if (t < 0 || t > kMaxTmcTypes) return s;
    if (t == 0) continue;
    const int m = ZoneTmcCounts.layers[t];
    if (m < 1 || m > kMaxTmcLayers) return s;
    // CurrentZoneConstruction holds one zone at a time, so check_layers makes sense only while it
    // holds this zone. TMCWRITE passes false and needs no such state.
    if (check_layers && CurrentZoneConstruction.layers[s] != m) return s;
  }
  return 0;
}

void next_zone_data_line(int unit, std::string& line, int expected, int& items, int report,
                         std::string_view description, int& status) {
  status = 0;
  // The loop reads without a count check, since a blank line has 0 items and would fail a check
  // for a set count.
  do {
    STRIPC(unit, line, 99, items, report, description, status);
  } while (status == 0 && items == 0 && is_blank(line));
  if (status != 0 || expected == 99 || expected < 1 || items == expected) return;
  // Let the line reader itself report the wrong count (it ends the program).
  if (backspace_unit(unit) == 0) STRIPC(unit, line, expected, items, report, description, status);
}

// Values go into the stores as their lines are read, so a failure leaves type t partly updated.
// DataFailure stands for a layer count that is unusable or does not match the surfaces, and for
// optics that do not add up; other failures are ReadFailure. TMCREAD chooses its message by this
// difference.
TmcRecordResult read_tmc_record(int unit, int zone, int t, int surfaces, int trace, int out,
                                TmcRecordSource source, std::string& last_line) {
  std::string line;
  int items = 0;
  int st = 0;
  next_zone_data_line(unit, line, 99, items, 1, "layers in tmc type", st);
  if (st != 0) return TmcRecordResult::ReadFailure;
  last_line = line;
  int pos = 0;
  int m = 0;
  // m bounds the loops and array indices that follow, so its range is tested here again whatever
  // EGETWI did with it.
  if (!steering_int(line, pos, m, 1, kMaxTmcLayers, "tmc glazing layers") || m < 1 ||
      m > kMaxTmcLayers) {
    return TmcRecordResult::DataFailure;
  }
  // Only a line with exactly two items carries a name. Otherwise the name already stored for the
  // type stays.
  if (items == 2) {
    std::string word;
    int wst = 0;
    EGETW(line, pos, word, kTmcOpticsNameWidth, "-", "optical set name", wst);
    ZoneTmcOpticsNames.name(zone, t) = cut(word, kTmcOpticsNameWidth);
  }
  const std::string& optics = ZoneTmcOpticsNames.name(zone, t);

  // surfaces may be a number taken from the file, as in TMCREAD, so it is held to the size of the
  // stores. The type indices and CurrentZoneConstruction must already be those of this zone.
  for (int s = 1; s <= std::min(surfaces, kMaxSurfaces); ++s) {
    if (ZoneTmcData.index(zone, s) != t || CurrentZoneConstruction.layers[s] == m) continue;
    edisp(TerminalChannels.output,
          " Mismatched TMC & mlc layers: " + std::string(trim(SurfaceAttributes.name(zone, s))) +
              " in " + std::string(trim(ZoneNames.name[zone])) + " composed of " +
              std::string(trim(SurfaceAttributes.construction(zone, s))) + " " +
              pad(optics, kTmcOpticsNameWidth));
    return TmcRecordResult::DataFailure;
  }
  // Stored only once the surfaces agree, so a refused record leaves the earlier count in place.
  ZoneTmcCounts.layers[t] = m;

  if (!read_transmission_line(unit, zone, t, false, last_line)) return TmcRecordResult::ReadFailure;
  if (!read_absorptions(unit, zone, t, m, false)) return TmcRecordResult::ReadFailure;

  // What is neither transmitted nor absorbed is reflected. With a transmission of 0.611 and layer
  // absorptions of 0.157 and 0.117 the sum is 0.885, which leaves a reflectance of 0.115.
  float s55 = ZoneTmcData.transmission(zone, t, kAngle55);
  for (int l = 1; l <= m; ++l) s55 += ZoneTmcData.absorption[zone](t, l, kAngle55);
  // A sum of 1.000005 passes as rounding, while 1.02 ends the reading.
  if (s55 < -kSumTolerance || s55 > 1.0f + kSumTolerance) {
    edisp(out, " In " + std::string(trim(ZoneNames.name[zone])) + " tmc " + fmt_I(t, 2) +
                   ": the optical reflectance is " + fmt_F(s55, 6, 3));
    edisp(out, " Reading of zone optics terminated.");
    return TmcRecordResult::DataFailure;
  }
  // A sum accepted slightly above 1 would give a tiny negative reflectance, so it is raised to 0.
  ZoneTmcData.reflectance(zone, t) = std::max(0.0f, 1.0f - s55);

  if (trace > 0) {
    edisp(out, " ");
    edisp(out, " For TMC type " + fmt_I(t, 2) +
                   " with visible trn:" + fmt_F(ZoneTmcData.visible(zone, t), 6, 3));
    edisp(out, " Direct transmission @ 5 angles  ");
    edisp(out, "  " + angle_row([&](int a) { return ZoneTmcData.transmission(zone, t, a); }, 7, 3));
    edisp(out, " For each layer absorption @ 5 angles ");
    for (int l = 1; l <= m; ++l) {
      edisp(out,
            "  " + angle_row([&](int a) { return ZoneTmcData.absorption[zone](t, l, a); }, 7, 3));
    }
  }

  next_zone_data_line(unit, line, 99, items, 1, "optical control flag", st);
  if (st != 0) return TmcRecordResult::ReadFailure;
  last_line = line;
  pos = 0;
  // A negative flag is the number of an optical control loop with its sign turned, so this limit
  // allows loops down to -99 in a constructions file and down to -10 in a TMC file.
  const int lowest = source == TmcRecordSource::ConstructionsFile ? -99 : -10;
  if (!steering_int(line, pos, ZoneTmcFlags.flag(zone, t), lowest, 1, "optical control flag")) {
    return TmcRecordResult::ReadFailure;
  }
  const int flag = ZoneTmcFlags.flag(zone, t);

  // The record ends with the flag. The control and replacement stores are not touched and may hold
  // values of an earlier record, so users of them must look at the flag first.
  if (flag == 0) {
    if (trace > 0 && source == TmcRecordSource::TmcFile)
      edisp(out, " There are no controls active.");
    return TmcRecordResult::Ok;
  }
  if (flag < 0) {
    if (trace > 0) edisp(out, " Points to an optical control loop.");
    // The record has no period or sensor lines when a loop is in charge. One period over the whole
    // day and a neutral sensor fill their place, and the replacement optics follow the flag
    // directly.
    ZoneTmcControl.periods(zone, t) = 1;
    ZoneTmcControl.start_hour(zone, t) = 0;
    ZoneTmcControl.end_hour(zone, t) = 24;
    ZoneTmcControl.sensor_location(zone, t) = 0;
    ZoneTmcControl.sensor_type(zone, t) = 0;
    ZoneTmcControl.actuation(zone, t) = 0.0f;
    return read_replacement(unit, zone, t, m, last_line) ? TmcRecordResult::Ok
                                                         : TmcRecordResult::ReadFailure;
  }

  next_zone_data_line(unit, line, 99, items, 1, "number of control periods & sensor loc", st);
  if (st != 0) return TmcRecordResult::ReadFailure;
  last_line = line;
  pos = 0;
  // The stores have room for one period per type, hence the upper limit of 1.
  if (!steering_int(line, pos, ZoneTmcControl.periods(zone, t), 0, 1, "control periods")) {
    return TmcRecordResult::ReadFailure;
  }
  EGETWI(line, pos, ZoneTmcControl.sensor_location(zone, t), 0, kMaxSurfaces, "W",
         "sensor location", st);
  if (st != 0) return TmcRecordResult::ReadFailure;
  const int periods = ZoneTmcControl.periods(zone, t);
  if (trace > 0) {
    const std::string name(trim(optics));
    const int location = ZoneTmcControl.sensor_location(zone, t);
    edisp(out, " ");
    if (location > 0) {
      edisp(out, " Surfaces with optic " + name + " sense surface " + fmt_I(location, 2) +
                     " over " + fmt_I(periods, 2) + " control periods.");
    } else {
      edisp(out, " Surfaces with optic " + name + " individually sensed " + "over " +
                     fmt_I(periods, 2) + " control periods.");
    }
  }
  // p only counts and labels; it does not index the stores, so a second period would overwrite the
  // first. With 0 periods the record ends here, without replacement optics.
  for (int p = 1; p <= periods; ++p) {
    next_zone_data_line(unit, line, 99, items, 1, "period start and end", st);
    if (st != 0) return TmcRecordResult::ReadFailure;
    last_line = line;
    pos = 0;
    EGETWI(line, pos, ZoneTmcControl.start_hour(zone, t), 0, 24, "W", "period start hour", st);
    if (st != 0) return TmcRecordResult::ReadFailure;
    // The start hour just read is the lower limit for the end: a start of 9 allows 9 to 24, an
    // equal start and end included.
    EGETWI(line, pos, ZoneTmcControl.end_hour(zone, t), ZoneTmcControl.start_hour(zone, t), 24, "W",
           "period end hour", st);
    if (st != 0) return TmcRecordResult::ReadFailure;
    next_zone_data_line(unit, line, 99, items, 1, "sensor type & actuation point", st);
    if (st != 0) return TmcRecordResult::ReadFailure;
    last_line = line;
    pos = 0;
    EGETWI(line, pos, ZoneTmcControl.sensor_type(zone, t), -99, 4, "W", "sensor type", st);
    if (st != 0) return TmcRecordResult::ReadFailure;
    EGETWR(line, pos, ZoneTmcControl.actuation(zone, t), 0.0f, 0.0f, "-", "actuation point", st);
    if (st != 0) return TmcRecordResult::ReadFailure;
    if (trace > 0) {
      edisp(out, " Period " + fmt_I(p, 2) + ": from " +
                     fmt_I(ZoneTmcControl.start_hour(zone, t), 2) + " to " +
                     fmt_I(ZoneTmcControl.end_hour(zone, t), 2) + " " +
                     std::string(sensor_text(ZoneTmcControl.sensor_type(zone, t)).listing) +
                     " set @ " + fmt_F(ZoneTmcControl.actuation(zone, t), 7, 2));
    }
    // The replacement block belongs to the period, so it is read inside the loop, after the sensor
    // line.
    if (!read_replacement(unit, zone, t, m, last_line)) return TmcRecordResult::ReadFailure;
    if (trace > 0) list_replacement(zone, t, m, out);
  }
  return TmcRecordResult::Ok;
}

// Two failures are kept apart: write_status holds a failed write, refused marks data too long to
// be read back whole. After either one the remaining steps write nothing, so they need no test of
// their own.
bool write_tmc_record(int unit, std::string_view file, int zone, int t, int& write_status) {
  write_status = 0;
  bool refused = false;
  auto put = [&](std::string_view text) {
    if (write_status == 0 && !refused) write_status = write_line(unit, text);
    return write_status == 0 && !refused;
  };
  // A data line its reader would take cut refuses the record.
  auto put_data = [&](std::string_view data) {
    // Decided before put is called, so the line that would be cut is not written either.
    if (!refused && !read_whole(data, kStripcWidth, file)) refused = true;
    return put(data);
  };
  auto put_commented = [&](std::string_view data, std::string_view comment) {
    // Only the data is measured. The comment behind it may run past the reader's width without
    // refusing the record.
    if (!refused && !read_whole(data, kStripcWidth, file)) refused = true;
    std::string text;
    CMTLINE(kCommentColumn, data, comment, text);
    return put(text);
  };
  // The integers of the record, each in its columns.
  auto integers = [](std::initializer_list<int> values) {
    // Each number takes four columns, so 0 and 24 become "   0  24".
    std::string text;
    for (int v : values) append_whole_I(text, v, 4);
    return text;
  };
  const int m = ZoneTmcCounts.layers[t];
  // The name is written as the second item, which is what makes the reader take it. A blank name
  // leaves one item, and the reader then keeps the name it has.
  put_commented(integers({m}) + "  " + pad(ZoneTmcOpticsNames.name(zone, t), kTmcOpticsNameWidth),
                "layers in tmc type" + fmt_I(t, 2));
  std::string row = angle_row([&](int a) { return ZoneTmcData.transmission(zone, t, a); }, 7, 3);
  // The sixth value matters when the line is read back: with five items the reader would put in
  // the default of 0.85.
  append_whole_F(row, ZoneTmcData.visible(zone, t), {7, 3});
  put_commented(row, "transmission @ 5 angles & visible tr.");
  for (int l = 1; l <= m; ++l) {
    row = angle_row([&](int a) { return ZoneTmcData.absorption[zone](t, l, a); }, 7, 3);
    if (l == 1) {
      put_commented(row, "for each layer absorption @ 5 angles");
    } else {
      put_data(row);
    }
  }
  const int flag = ZoneTmcFlags.flag(zone, t);
  put_commented(integers({flag}), flag > 0    ? "optical control flag"
                                  : flag == 0 ? "no alternative optics"
                                              : "links to an optical control loop");
  // The reader stops at a flag of 0 as well, so any further line would be taken for the start of
  // the next record.
  if (flag == 0) return write_status == 0 && !refused;

  auto replacement_block = [&] {
    std::string trans =
        angle_row([&](int a) { return ZoneTmcReplacement.transmission(zone, t, a); }, 7, 3);
    append_whole_F(trans, ZoneTmcReplacement.visible(zone, t), {7, 3});
    put_commented(trans, "alt solar & vis trans followed by absorp for each layer");
    for (int l = 1; l <= m; ++l) {
      // The columns are one wider than for the normal optics, which makes no difference in reading
      // because the values are taken as words.
      put_data(
          angle_row([&](int a) { return ZoneTmcReplacement.absorption[zone](t, l, a); }, 8, 3));
    }
    // read_replacement takes this line as the alternative index. Without it the reader would use
    // up the line that follows the block.
    put(fmt_I(0, 4));
  };
  // Matches the branch for negative flags in the reader: no period or sensor lines, only the
  // replacement block.
  if (flag < 0) {
    replacement_block();
    return write_status == 0 && !refused;
  }
  const int periods = ZoneTmcControl.periods(zone, t);
  put_commented(integers({periods, ZoneTmcControl.sensor_location(zone, t)}),
                "number of control periods & sensor loc");
  // Goes through put and not put_data, since a comment line is passed over by the reader and its
  // width does not matter.
  put("# Replacement properties for each control period");
  for (int p = 1; p <= periods; ++p) {
    put_commented(integers({ZoneTmcControl.start_hour(zone, t), ZoneTmcControl.end_hour(zone, t)}),
                  "period start and end");
    std::string sensor = integers({ZoneTmcControl.sensor_type(zone, t)});
    append_whole_F(sensor, ZoneTmcControl.actuation(zone, t), {6, 1});
    put_commented(sensor, sensor_text(ZoneTmcControl.sensor_type(zone, t)).comment);
    replacement_block();
  }
  return write_status == 0 && !refused;
}

// The zone's geometry, attributes, surface connections and CurrentZoneConstruction must be loaded
// beforehand, as the indices and layer counts are checked against them. After a failure the stores
// keep what was read up to that point.
void TMCREAD(int trace, int out, int unit, const std::string& file, int zone, int& ier) {
  ier = 0;
  int fst = 0;
  std::string name = file;
  int st = 0;
  OPENSEQ(unit, name, 1, st);
  if (st != 0) {
    ier = 1;
    FREEUNIT(unit, fst);
    return;
  }
  CurrentFileName.name = std::string(file);

  // Every failure after the file is open goes through here, so the unit is freed and ier set on
  // each of those paths. The line is shown only for a read problem; otherwise the message names
  // the file.
  auto fail = [&](bool read_problem, std::string_view line) {
    if (read_problem) {
      USRMSG(" Problem reading data in:", trim_right(line), "W");
    } else {
      USRMSG(" Please check data in: " + std::string(trim(file)), " and try the model again!", "W");
    }
    FREEUNIT(unit, fst);
    ier = 1;
  };

  std::string line;
  int items = 0;
  // The expected count of 1 is strict: a line with more items ends the program inside the line
  // reader.
  next_zone_data_line(unit, line, 1, items, 1, "number of surfaces", st);
  int pos = 0;
  // The number stated in the file only limits the layer check in read_tmc_record. The length of
  // the index list comes from the geometry instead.
  int checked = 0;
  if (st != 0 || !steering_int(line, pos, checked, 4, kMaxSurfaces, "number of surfaces")) {
    fail(true, line);
    return;
  }

  const int nsur = ZoneGeometryCounts.surfaces[zone];
  // The indices are gathered here first, so a bad one fails the file before ZoneTmcData is
  // changed.
  std::vector<int> list(static_cast<std::size_t>(nsur), 0);
  EGETWIA(unit, list, nsur, 0, kMaxTmcTypes, "W", "tmc index for each surface", st);
  if (st != 0) {
    fail(false, line);
    return;
  }
  // An index outside the types a zone can hold would be used as a type.
  if (std::any_of(list.begin(), list.end(), [](int i) { return i < 0 || i > kMaxTmcTypes; })) {
    edisp(out, " No. of transparent types out of range.");
    fail(false, line);
    return;
  }
  for (int s = 1; s <= nsur; ++s) {
    // A surface without a connection is reported and skipped, which leaves its earlier index in
    // the store.
    if (SurfaceConnectionIndex.index(zone, s) == 0) {
      edisp(out, "While rebulding optics found surface " + fmt_I(s, 3) + " in zone " +
                     fmt_I(zone, 2) + " does not exist in master connections list.");
      continue;
    }
    ZoneTmcData.index(zone, s) = list[static_cast<std::size_t>(s - 1)];
    // This is a warning only: the index is kept and the record of the type is still read.
    if (ZoneTmcData.index(zone, s) > 0 && SurfaceAttributes.optical(zone, s).starts_with("OPAQ")) {
      edisp(out, "The TMC file " + std::string(trim(file)) + " not sure if " +
                     pad(SurfaceAttributes.name(zone, s), kNameWidth) + " is transparent.");
      edisp(out, " Check your zone files.");
    }
  }
  // Counted from the store and not from the list, so an index kept by a skipped surface counts
  // too. A file that gives no surface a type is a failure.
  const int n = zone_tmc_type_count(zone);
  ZoneTmcCounts.count = n;
  if (n == 0 || n > kMaxTmcTypes) {
    edisp(out, " No. of transparent types out of range.");
    fail(false, line);
    return;
  }

  if (trace > 0) {
    edisp(out, " ");
    edisp(out, " Transparent construction file details for " + ZoneNames.name[zone]);
    edisp(out, " ");
    edisp(out, " Surface      Construction OPAQ/   Optical  ");
    edisp(out, " Name         Description  TRANS   Reference");
    for (int s = 1; s <= nsur; ++s) {
      edisp(out, " " + pad(SurfaceAttributes.name(zone, s), kNameWidth) + "  " +
                     std::string(trim(SurfaceAttributes.construction(zone, s))) + "  " +
                     columns(SurfaceAttributes.optical(zone, s), 1, 6) +
                     fmt_I(ZoneTmcData.index(zone, s), 4));
    }
  }

  // Records stand in type order, and a type that no surface uses needs one as well: if the highest
  // index is 2, two records are read even when no surface has index 1.
  for (int t = 1; t <= n; ++t) {
    const TmcRecordResult r =
        read_tmc_record(unit, zone, t, checked, trace, out, TmcRecordSource::TmcFile, line);
    if (r != TmcRecordResult::Ok) {
      fail(r == TmcRecordResult::ReadFailure, line);
      return;
    }
  }
  FREEUNIT(unit, fst);
}

void TMCWRITE(int unit, int zone, int overwrite, int& ier) {
  ier = 0;
  int fst = 0;
  const int out = TerminalChannels.output;
  const int n = zone_tmc_type_count(zone);
  // A file that TMCREAD would refuse is not written.
  if (n < 1 || n > kMaxTmcTypes) {
    edisp(out, " No. of transparent types out of range.");
    ier = 1;
    return;
  }
  if (const int s = tmc_records_fault(zone, false); s != 0) {
    USRMSG(" FAILURE: writing out " + pad(SurfaceAttributes.name(zone, s), kNameWidth),
           " Please check!....", "W");
    ier = 1;
    return;
  }

  // Written beside the old file, which it replaces only whole.
  std::string& name = ZoneFileNames.transparent[zone];
  int st = 0;
  // With overwrite set there are three cases: the file exists and is opened for replacement, a
  // named file is missing and is created, or the name is unset. The last opens nothing and takes
  // status -301, which brings up the help text instead of the write error.
  if (overwrite != 0) {
    bool exists = false;
    FEXISTS(name, exists);
    if (exists) {
      OPENSEQREPLACE(unit, name, 1, st);
    } else if (file_name_unset(name)) {
      st = -301;
    } else {
      OPENSEQREPLACE(unit, name, 4, st);
    }
  } else {
    OPENSEQREPLACE(unit, name, 4, st);
  }
  if (st != 0) {
    if (st == -301) {
      int lines = 0;
      gethelptext("edcon", "tmc_file_not_found", lines);
      int hst = 0;
      EHELPD("file error", lines, "-", 0, 0, hst);
    } else {
      edisp(out, " TMC file write error ");
    }
    FREEUNIT(unit, fst);
    ier = 1;
    return;
  }

  int wst = 0;
  auto put = [&](std::string_view text) {
    if (wst == 0) wst = write_line(unit, text);
  };
  const int nsur = ZoneGeometryCounts.surfaces[zone];
  put("# transparent properties of " + std::string(trim(ZoneNames.name[zone])));
  std::string text;
  CMTLINE(kCommentColumn, whole_I(nsur, 4),
          "number of surfaces followed by tmc index for each surface:", text);
  put(text);
  std::vector<int> list(static_cast<std::size_t>(nsur));
  for (int s = 1; s <= nsur; ++s)
    list[static_cast<std::size_t>(s - 1)] = ZoneTmcData.index(zone, s);
  // One line may not hold the indices of a large zone. next is the last surface placed on the
  // line, so if it is 400 the following line starts at 401; 0 or less ends the list.
  for (int first = 1; first <= nsur && wst == 0;) {
    int length = 0;
    int next = 0;
    ILIST(first, nsur, list, 'C', text, kListWidth, length, next);
    // A negative length would turn into a huge size in the cast, so it is raised to 0 first.
    put(cut(text, static_cast<std::size_t>(std::max(length, 0))));
    if (next <= 0) break;
    first = next + 1;
  }
  bool written = true;
  for (int t = 1; t <= n && written; ++t) written = write_tmc_record(unit, name, zone, t, wst);
  if (wst != 0) edisp(out, " TMC file write error ");
  // Both conditions are needed: a refused record leaves wst at 0 and shows only in written. The
  // new file takes the old one's place only when it is complete.
  CLOSESEQREPLACE(unit, written && wst == 0, fst);
  // Closing includes the replacement of the old file and can fail by itself, so fst counts as
  // well.
  ier = written && wst == 0 && fst == 0 ? 0 : 1;
}

}  // namespace halv
