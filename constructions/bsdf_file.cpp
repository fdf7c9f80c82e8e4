/*
 * Reads a tagged text file of bidirectional optical data into one shared store and, for the two
 * formats with g values, condenses the angle tables into single results per type and set.
 * BIOPTREAD opens the file, empties the store, checks the header and passes each line to tag_line,
 * which acts on the leading tag. A Reader carries the current type and set between calls, so
 * "*item" must come before "*start_set", and that before the set's values. After "*data", tag_line
 * itself takes the angle lines up to the closing tag. Results are derived only when a tag ended
 * the reading, not when the lines ran out.
 */
#include "constructions/bsdf_file.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/model_limits.h"
#include "common/read_status.h"
#include "common/store_reset.h"
#include "constructions/materials_db_support.h"

namespace halv {

BidirectionalOpticsType BidirectionalOptics;

namespace {

const StoreReset reset_bidirectional_optics{[] { BidirectionalOptics = {}; }};

// These limits bound the numbers the getters accept as declared in the file. Whether the store has
// room is a separate matter, decided by the kMaxBiopt limits.
constexpr int kMaxDeclaredTypes = 20;
constexpr int kMaxDeclaredLayers = 8;
constexpr int kMaxDeclaredSets = 20;
constexpr int kMaxSetType = 100;
constexpr int kMaxAngle = 90;
constexpr float kDegree = 0.017453292f;
constexpr float kQuarterPi = 0.7853982f;
// Guards the two divisions in derive_results, by the U value and by the resistance between the
// surfaces.
constexpr float kNearZero = 0.001f;

// Other stands for any word not recognised, and it ends the reading just as "*end_file" does.
enum class Tag {
  Types,
  Item,
  EndItem,
  Datatype,
  Layers,
  Sets,
  StartSet,
  SetType,
  EndSet,
  EndFile,
  Uvalue,
  Rexternal,
  Rinternal,
  Tauvis,
  DiffuseAbs,
  DiffuseTrn,
  DirectAngs,
  Data,
  Other
};

struct TagName {
  std::string_view text;
  Tag tag;
};

// Tested in this order, each on as many characters as it has.
constexpr TagName kTags[] = {
    {"*types", Tag::Types},
    {"*item", Tag::Item},
    {"*end_item", Tag::EndItem},
    {"*datatype", Tag::Datatype},
    {"*layers", Tag::Layers},
    {"*sets", Tag::Sets},
    {"*start_set", Tag::StartSet},
    {"*set_type", Tag::SetType},
    {"*end_set", Tag::EndSet},
    {"*end_file", Tag::EndFile},
    {"*Uvalue", Tag::Uvalue},
    {"*Rexternal", Tag::Rexternal},
    {"*Rinternal", Tag::Rinternal},
    {"*tauvis", Tag::Tauvis},
    {"*diffuse_abs", Tag::DiffuseAbs},
    {"*diffuse_trn", Tag::DiffuseTrn},
    {"*direct_angs", Tag::DirectAngs},
};

// Table tags match by their beginning, but "*data" must be the whole word: "*data" gives Data,
// while "*data1" gives Other and so ends the reading.
Tag tag_of(std::string_view word) {
  for (const TagName& t : kTags) {
    if (word.starts_with(t.text)) return t.tag;
  }
  return word == "*data" ? Tag::Data : Tag::Other;
}

// The reading position: the current type and set.
struct Reader {
  int out = 6;
  int unit = 0;
  std::string file;
  // 0 until the first "*item"; the set is 0 until a "*start_set" and again after each new "*item".
  // Both count from 1 and index the store directly.
  int type = 0;
  int set = 0;
  // A value that could not be read is left as it was and the reading goes
  // on, but the file does not count as read.
  WorstStatus worst;
};

// False for any nonzero status, so callers treat the end of the file and a read error alike.
bool next_line(const Reader& r, std::string& line, std::string_view description, int& st) {
  int items = 0;
  dbtext::next_item_line(r.unit, line, items, true, 0, description, st);
  return st == 0;
}

// The file holds more than the store has room for: reported with the file
// and the limit.
void report_full(const Reader& r, std::string_view what, int limit) {
  edisp(r.out, "The file " + std::string(trim_right(r.file)) + " holds more " + std::string(what) +
                   " than the" + fmt_I(limit, 3) + " the store can hold.");
}

// Stops a value from being stored at index 0 when its line comes too early. The line is reported
// and dropped, and the status of the file is not affected.
bool in_set(const Reader& r, std::string_view tag) {
  if (r.type >= 1 && r.set >= 1) return true;
  edisp(r.out, std::string(tag) + " outside a set is ignored.");
  return false;
}

bool in_type(const Reader& r, std::string_view tag) {
  if (r.type >= 1) return true;
  edisp(r.out, std::string(tag) + " outside an item is ignored.");
  return false;
}

// The clamp keeps the layer loops inside the store. Since those loops rely on the count, "*layers"
// must come before "*diffuse_abs" and "*data".
int layers_of(int t) { return std::clamp(BidirectionalOptics.layers[t], 0, kMaxBioptLayers); }

// One angle line after "*data": the two angles and the values of the data
// format at their cell.
void read_angle_line(Reader& r, std::string_view line) {
  BidirectionalOpticsType& b = BidirectionalOptics;
  int pos = 0;
  int h = 0;
  int v = 0;
  int st = 0;
  // Without both angles there is no cell to fill, so a failure in either one leaves the tables
  // untouched.
  EGETWI(line, pos, h, -kMaxAngle, kMaxAngle, "W", "horizontal angle", st);
  r.worst.note(st);
  if (st != 0) return;
  EGETWI(line, pos, v, -kMaxAngle, kMaxAngle, "W", "vertical angle", st);
  r.worst.note(st);
  if (st != 0) return;
  // An angle off the grid (already reported) has no cell to hold it.
  if (h < -kMaxAngle || h > kMaxAngle || v < -kMaxAngle || v > kMaxAngle) return;
  // Reached for angle lines outside a set, which are read and dropped.
  if (r.type < 1 || r.set < 1) return;
  const int t = r.type;
  const int s = r.set;
  const int ih = biopt_angle_index(h);
  const int iv = biopt_angle_index(v);
  const auto take = [&](float& value, std::string_view description) {
    int gst = 0;
    EGETWR(line, pos, value, 0.0f, 0.0f, "-", description, gst);
    r.worst.note(gst);
  };
  // The calls below follow the order of the columns, as each one moves pos on. Transmittance comes
  // first in every format, and data_format decides the rest, so "*datatype" must come before
  // "*data".
  take(b.total_trans.at(t, s, ih, iv), "total transmittance");
  if (b.data_format == kBioptGAndRho || b.data_format == kBioptGOnly) {
    take(b.g_value.at(t, s, ih, iv), "g value");
    if (b.data_format == kBioptGAndRho) take(b.reflectance.at(t, s, ih, iv), "reflectance");
    return;
  }
  // The remaining format has one absorptance for each layer and then the diffuse part. A wrong
  // layer count would shift the last column.
  for (int l = 1; l <= layers_of(t); ++l)
    take(b.direct_abs.at(t, s, l, ih, iv), "direct absorptance");
  take(b.diffuse_part_trans.at(t, s, ih, iv), "direct-to-diffuse transmittance");
}

// Weight of the trapezoid rule at the ends of a range of angle indices.
float end_weight(int index, int first, int last) {
  return index == first || index == last ? 0.5f : 1.0f;
}

// The average of a table over one half of the vertical range.
template <class Table>
float half_average(const Table& q, int t, int s, int first_v, int last_v) {
  // Sums q * cos(h) * cos(v)^2 by the trapezoid rule in both directions. Over h from -90 to 90 and
  // v from 0 to 90 degrees the weights integrate to 2 * pi/4; the factor 0.5 and the division by
  // pi/4 bring this to 1, so a table filled with 0.6 averages to about 0.6.
  float half = 0.0f;
  for (int iv = first_v; iv <= last_v; ++iv) {
    float row = 0.0f;
    for (int ih = 1; ih <= kBioptAngles; ++ih) {
      // The reverse of biopt_angle_index: kBioptZeroAngle gives 0, and each index step adds
      // kBioptAngleStep degrees.
      const float h = static_cast<float>((ih - kBioptZeroAngle) * kBioptAngleStep) * kDegree;
      row += end_weight(ih, 1, kBioptAngles) * std::cos(h) * q(t, s, ih, iv);
    }
    const float v = static_cast<float>((iv - kBioptZeroAngle) * kBioptAngleStep) * kDegree;
    // The row at angle 0 is an end of both halves and so counts with weight 0.5 in each.
    half += end_weight(iv, first_v, last_v) * std::cos(v) * std::cos(v) * row;
  }
  const float delta = static_cast<float>(kBioptAngleStep) * kDegree;
  return half * delta * delta * 0.5f / kQuarterPi;
}

// Needs the complete tables, U values and resistances, so it runs after the reading. The results
// are kept for the positive and the negative vertical angles separately.
void derive_results() {
  BidirectionalOpticsType& b = BidirectionalOptics;
  const bool with_rho = b.data_format == kBioptGAndRho;
  struct Half {
    int first_v, last_v;
    BioptResult trans, g, refl, inner, outer;
  };
  // Each entry pairs a range of vertical indices with the five result rows it fills; the zero
  // angle belongs to both.
  const Half halves[] = {
      {kBioptZeroAngle, kBioptAngles, kTransPositive, kGPositive, kReflPositive, kInnerAbsPositive,
       kOuterAbsPositive},
      {1, kBioptZeroAngle, kTransNegative, kGNegative, kReflNegative, kInnerAbsNegative,
       kOuterAbsNegative},
  };
  for (int t = 1; t <= std::min(b.type_count, kMaxBioptTypes); ++t) {
    // The declared set count comes from the file unchecked against the store, so it is clamped
    // here.
    for (int s = 1; s <= std::clamp(b.sets[t], 0, kMaxBioptSets); ++s) {
      const float u = b.u_value(t, s);
      const float re = b.r_external(t, s);
      const float ri = b.r_internal(t, s);
      // What remains of the total resistance 1/U without the two surface resistances: U 2, re 0.04
      // and ri 0.13 give 0.5 - 0.17 = 0.33. For U near zero the term 1/U is left out to avoid the
      // division.
      const float rg = std::fabs(u) < kNearZero ? -re - ri : 1.0f / u - re - ri;
      for (const Half& half : halves) {
        const float trans = half_average(b.total_trans, t, s, half.first_v, half.last_v);
        const float g = half_average(b.g_value, t, s, half.first_v, half.last_v);
        const float refl =
            with_rho ? half_average(b.reflectance, t, s, half.first_v, half.last_v) : 0.0f;
        b.results(half.trans, t, s) = trans;
        b.results(half.g, t, s) = g;
        b.results(half.refl, t, s) = refl;
        // Without reflectance, half of what is not transmitted is taken as absorbed: a
        // transmittance of 0.3 gives 0.35.
        const float absorbed = with_rho ? 1.0f - trans - refl : (1.0f - trans) / 2.0f;
        const float inward = g - trans;
        float inner = 0.0f;
        float outer = 0.0f;
        // Splits the absorbed part between the inner and outer side so that the two add up to it.
        // With the resistances 0.04, 0.33 and 0.13, absorbed 0.5 and inward 0.2, inner is (0.1 -
        // 0.02) / 0.33 = 0.242 and outer (0.185 - 0.1) / 0.33 = 0.258. For rg near zero both stay
        // 0.
        if (std::fabs(rg) >= kNearZero) {
          inner = ((re + rg + ri) * inward - re * absorbed) / rg;
          outer = ((re + rg) * absorbed - (re + rg + ri) * inward) / rg;
        }
        b.results(half.inner, t, s) = inner;
        b.results(half.outer, t, s) = outer;
      }
    }
  }
}

// Reading asks for the next line. Ended allows the results to be derived, EndOfFile stops without
// them, and Failed also sets the status to 1.
enum class Outcome { Reading, Ended, EndOfFile, Failed };

// Acts on one tag line.
Outcome tag_line(Reader& r, std::string_view line) {
  BidirectionalOpticsType& b = BidirectionalOptics;
  int pos = 0;
  std::string word;
  int st = 0;
  EGETW(line, pos, word, kLongLineWidth, "-", "tag", st);
  int gst = 0;
  // Both helpers read the next item from the shared pos and note the status, so one bad value
  // marks the file but does not stop it.
  const auto integer = [&](int& value, int maximum, std::string_view description) {
    EGETWI(line, pos, value, 1, maximum, "W", description, gst);
    r.worst.note(gst);
  };
  const auto real = [&](float& value, std::string_view description) {
    EGETWR(line, pos, value, 0.0f, 0.0f, "-", description, gst);
    r.worst.note(gst);
  };
  switch (tag_of(word)) {
    case Tag::Types:
      integer(b.declared_types, kMaxDeclaredTypes, "number of types");
      break;
    case Tag::Item: {
      // Checked before the index moves, so the arrays are never written past their last type.
      if (r.type >= kMaxBioptTypes) {
        report_full(r, "types", kMaxBioptTypes);
        return Outcome::Failed;
      }
      r.type += 1;
      // Without this, values before the new item's first "*start_set" would land in a set number
      // left over from the previous type.
      r.set = 0;
      // Counts the items really met; the number from "*types" is only kept beside it.
      b.type_count = r.type;
      std::string name;
      st = 0;
      EGETW(line, pos, name, kBioptNameWidth, "W", "type name", st);
      b.type_name[r.type] = name;
      break;
    }
    case Tag::Datatype: {
      std::string name;
      st = 0;
      EGETW(line, pos, name, kLongLineWidth, "W", "data type", st);
      // Any name other than these two selects the format with layer absorptances.
      b.data_format = name == "Te_g_rho"    ? kBioptGAndRho
                      : name == "Te_g_only" ? kBioptGOnly
                                            : kBioptAbsAndDiffuse;
      break;
    }
    case Tag::Layers: {
      int n = 0;
      integer(n, kMaxDeclaredLayers, "number of layers");
      if (n > kMaxBioptLayers) {
        report_full(r, "layers", kMaxBioptLayers);
        return Outcome::Failed;
      }
      if (in_type(r, "*layers")) b.layers[r.type] = n;
      break;
    }
    case Tag::Sets: {
      int n = 0;
      integer(n, kMaxDeclaredSets, "number of sets");
      if (in_type(r, "*sets")) b.sets[r.type] = n;
      break;
    }
    case Tag::StartSet:
      if (!in_type(r, "*start_set")) break;
      if (r.set >= kMaxBioptSets) {
        report_full(r, "sets", kMaxBioptSets);
        return Outcome::Failed;
      }
      r.set += 1;
      break;
    case Tag::SetType: {
      // The number is checked and then dropped; a bad one still counts against the file.
      int unused = 0;
      integer(unused, kMaxSetType, "set type");
      break;
    }
    // Closing tags change nothing: the current type and set stay valid until the next "*item" or
    // "*start_set".
    case Tag::EndItem:
    case Tag::EndSet:
      break;
    case Tag::Uvalue:
      if (in_set(r, "*Uvalue")) real(b.u_value(r.type, r.set), "U value");
      break;
    case Tag::Rexternal:
      if (in_set(r, "*Rexternal")) real(b.r_external(r.type, r.set), "external resistance");
      break;
    case Tag::Rinternal:
      if (in_set(r, "*Rinternal")) real(b.r_internal(r.type, r.set), "internal resistance");
      break;
    case Tag::Tauvis:
      if (in_set(r, "*tauvis")) real(b.visible_trans(r.type, r.set), "visible transmittance");
      break;
    case Tag::DiffuseAbs:
      if (!in_set(r, "*diffuse_abs")) break;
      for (int l = 1; l <= layers_of(r.type); ++l)
        real(b.diffuse_abs(r.type, r.set, l), "diffuse absorptance");
      break;
    case Tag::DiffuseTrn:
      if (in_set(r, "*diffuse_trn")) real(b.diffuse_trans(r.type, r.set), "diffuse transmittance");
      break;
    case Tag::DirectAngs: {
      int first = 0;
      int second = 0;
      integer(first, kBioptAngles, "direct angles");
      integer(second, kBioptAngles, "direct angles");
      if (in_type(r, "*direct_angs")) b.direct_angles[r.type] = first;
      break;
    }
    case Tag::Data: {
      // Angle lines outside a set are passed over to their end.
      in_set(r, "*data");
      std::string data;
      // Only "*end_set" or "*end_item" ends this loop; any other tag in between would be taken for
      // an angle line.
      while (true) {
        if (!next_line(r, data, "bidirectional data", st)) {
          edisp(r.out, "Closing bi-directional file after *data.");
          return Outcome::EndOfFile;
        }
        // Trimmed so that an indented closing tag is recognised too.
        const std::string_view first = trim(data);
        if (first.starts_with("*end_set") || first.starts_with("*end_item")) break;
        read_angle_line(r, data);
      }
      break;
    }
    case Tag::EndFile:
    case Tag::Other:
      return Outcome::Ended;
  }
  return Outcome::Reading;
}

}  // namespace

// Integer division drops the remainder toward zero, so an angle between grid points goes to the
// one nearer zero. If the step were 15 degrees, 30 and 44 would both land 2 above kBioptZeroAngle,
// and -15 would land 1 below it.
int biopt_angle_index(int degrees) { return degrees / kBioptAngleStep + kBioptZeroAngle; }

void BIOPTREAD(int out, int unit, const std::string& file, int& ier) {
  ier = 0;
  std::string name = file;
  OPENSEQ(unit, name, 1, ier);
  int st = 0;
  if (ier != 0) {
    ier = 1;
    FREEUNIT(unit, st);
    return;
  }
  CurrentFileName.name = std::string(name);
  // Emptied only once the file is open: a failed open keeps the earlier data, while a wrong header
  // leaves the store empty.
  BidirectionalOptics = {};

  Reader r;
  r.out = out;
  r.unit = unit;
  r.file = name;
  std::string line;
  if (!next_line(r, line, "bidirectional header", st) ||
      !trim(line).starts_with("*BIDIRECTIONAL")) {
    edisp(out, "The file " + std::string(trim_right(name)));
    edisp(out, "does not contain bi-directional optical data.");
    FREEUNIT(unit, st);
    ier = 1;
    return;
  }
  while (true) {
    if (!next_line(r, line, "bidirectional tag", st)) {
      FREEUNIT(unit, st);
      edisp(out, "Closing bi-directional file");
      if (r.worst.worst() != 0) ier = 1;
      return;
    }
    const Outcome outcome = tag_line(r, line);
    if (outcome == Outcome::Reading) continue;
    FREEUNIT(unit, st);
    if (outcome == Outcome::Failed || r.worst.worst() != 0) ier = 1;
    // The third format already brings layer absorptances, so nothing is derived for it. Unreadable
    // values set the status but do not prevent the derivation.
    if (outcome == Outcome::Ended && (BidirectionalOptics.data_format == kBioptGAndRho ||
                                      BidirectionalOptics.data_format == kBioptGOnly)) {
      derive_results();
    }
    return;
  }
}

}  // namespace halv
