/*
 * Parses a compliance text file line by line into the global Ncm stores and returns one combined
 * status. NCMREAD opens the file and passes a single NcmReading through a chain of section
 * readers; that object holds the current line, the position on it and three failure marks. The
 * sections have to run in file order, because one may leave a line in hand for the next:
 * read_hvac_systems ends on the line from which read_hvac_links takes its count. A line that
 * cannot be read ends the chain, while a bad number or an excessive count is marked and reading
 * goes on. Loops over counted entries run to the count in the file, not to the table's limit, so
 * surplus entries are consumed and the next section starts at its own first line.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/common_stores.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "model/model_description.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/compliance_model.h"

namespace halv {

namespace {

// Width for words that are read mainly to move the position past them, or to test a key.
constexpr int kScratchWordWidth = 48;

// The project lines that may stand before the UPRN line; their content is
// not kept.
constexpr std::array<std::string_view, 14> kProjectKeys = {
    "Project name",           "Building address",    "Building city",
    "Building Postcode",      "Building owner name", "Building owner telephone",
    "Building owner address", "Building owner city", "Building owner Postcode",
    "Certifier name",         "Certifier telephone", "Certifier address",
    "Certifier city",         "Certifier postcode"};

// The key must stand at the very start of the line, in the same case; what follows it is not
// looked at.
bool project_line(std::string_view line) {
  return std::any_of(kProjectKeys.begin(), kProjectKeys.end(),
                     [&](std::string_view key) { return line.starts_with(key); });
}

// One reading of the file: the line in hand and the value position on it.
// Once a line cannot be read, every later read fails at once.
class NcmReading {
 public:
  explicit NcmReading(int unit) : unit_(unit) {}

  // The worst of what the reading met: a line that could not be read, a
  // count beyond its table, a value that is no number.
  int status() const { return std::max({read_status_, limit_status_, unconverted_status_}); }
  const std::string& line() const { return line_; }
  // Item count the line reader gave for the line in hand; the activity and lighting sections use
  // it to tell whether their heading carries a count.
  int items() const { return items_; }

  bool next(std::string_view description) { return read(description, false); }
  bool next_wide(std::string_view description) { return read(description, true); }
  // Reads the line and places the position after its key.
  bool line_at(std::string_view description, int column) {
    if (!next(description)) return false;
    // The position is the number of characters before the place where the value is looked for, so
    // 84 means starting at column 85. It has to be set after next(), which puts it back to 0.
    pos_ = column;
    return true;
  }
  void at(int column) { pos_ = column; }

  // Values; a number that cannot be taken leaves its field unchanged, and
  // one that is no number fails the reading, which goes on.
  void integer(int& field, std::string_view description, int minimum = 0, int maximum = 0,
               std::string_view act = "-") {
    // The getter works on a copy, so whatever it leaves there after a failure does not reach the
    // store.
    int value = field;
    int st = 0;
    EGETWI(line_, pos_, value, minimum, maximum, act, description, st);
    if (st == 0) field = value;
    // Status 2 marks the whole reading as failed; another non-zero status leaves the field as it
    // was without affecting status().
    if (st == 2) unconverted_status_ = st;
  }
  void real(float& field, std::string_view description, float minimum = 0.0f, float maximum = 0.0f,
            std::string_view act = "-") {
    // Same scheme as integer(): the field is replaced when the getter returns 0, and status 2 is
    // remembered.
    float value = field;
    int st = 0;
    EGETWR(line_, pos_, value, minimum, maximum, act, description, st);
    if (st == 0) field = value;
    if (st == 2) unconverted_status_ = st;
  }
  void text(std::string& field, int width, std::string_view description) {
    int st = 0;
    // The getter's status is dropped, so a missing text does not show in status().
    EGETRM(line_, pos_, field, width, "W", description, st);
  }
  // Takes the next word and moves the position on, so that the values behind it can be read in
  // turn. Failure is not recorded; callers that compare the word simply find no match.
  std::string word(int width, std::string_view description) {
    std::string w;
    int st = 0;
    EGETW(line_, pos_, w, width, "W", description, st);
    return w;
  }

  // A count of entries as the table may keep it: at most limit, and 0 for
  // a negative count; a count beyond the table is warned about.
  int kept(int count, int limit, std::string_view what) {
    // With a limit of 50, a count of 53 gives a warning, sets the limit mark and returns 50; a
    // count of -2 returns 0 without a warning. Callers keep the original count for their loops,
    // since the file still holds the lines of the surplus entries.
    if (count > limit) {
      report_store_limit(current_file_trimmed(), what, limit);
      limit_status_ = 1;
    }
    return std::clamp(count, 0, limit);
  }

 private:
  bool read(std::string_view description, bool wide) {
    // Once a line has failed the unit is not touched again, so the first failure's status is the
    // one kept.
    if (read_status_ != 0) return false;
    int st = 0;
    if (wide) {
      LSTRIPC(unit_, line_, 99, items_, 1, description, st);
    } else {
      STRIPC(unit_, line_, 99, items_, 1, description, st);
    }
    // Values on a new line are taken from its start unless the caller sets a position.
    pos_ = 0;
    read_status_ = st;
    return st == 0;
  }

  int unit_;
  std::string line_;
  int items_ = 0;
  int pos_ = 0;
  // Set by the first failing line and not reset; the two marks below do not stop the reading.
  // status() takes the largest of the three, so a limit mark of 1 together with an unconverted
  // mark of 2 gives 2.
  int read_status_ = 0;
  int limit_status_ = 0;
  int unconverted_status_ = 0;
};

// A day, a month and a year after the line's key.
void read_date(NcmReading& r, int& day, int& month, int& year, const char* const labels[3]) {
  // The three values are taken one after another from the same line, so their order here is the
  // order in the file. The caller must have placed the position after the key.
  r.integer(day, labels[0], 1, 31, "W");
  r.integer(month, labels[1], 1, 12, "W");
  r.integer(year, labels[2], 1900, 2051, "W");
}

// An assessor text of NcmAssessorData after its key.
struct TextLine {
  // Index of the text in NcmAssessorData.text.
  int text;
  // Characters to pass before the value, as line_at() expects.
  int column;
  const char* line_label;
  const char* value_label;
};
// read_project consumes one line per row, so the rows must stay in the order of the lines in the
// file. The complexity text is not listed because it comes later, after the insurance lines.
constexpr TextLine kAssessorLines[] = {
    {kNcmScheme, 13, "NCM Accr_Scheme", "NCM Accr_Scheme"},
    {kNcmRegistration, 19, "NCM assessRegNumber", "assessRegNumber"},
    {kNcmEmployer, 14, "NCM emplTradname", "emplTradname"},
    {kNcmAddress, 15, "NCM TradAddress", "TradAddress"},
    {kNcmDisclosure, 18, "NCM partyDisclosure", "partyDisclosure"},
    {kNcmQualification, 25, "NCM qualificAssessor", "qualificAssessor"},
    {kNcmInsurer, 17, "NCM insurerCompany", "insurerCompany"},
    {kNcmPolicy, 25, "NCM insurPolicyNumber", "insurPolicyNumber"},
};

// The key itself is not checked: the line is identified by its place in the sequence, and the
// labels serve the readers' messages.
bool assessor_text(NcmReading& r, const TextLine& t) {
  if (!r.line_at(t.line_label, t.column)) return false;
  r.text(NcmAssessorData.text[t.text], kAssessorTextWidth, t.value_label);
  return true;
}

// Lines 4 to 25: dates, assessor texts and the building's classification.
bool read_project(NcmReading& r) {
  NcmAssessorDataType& a = NcmAssessorData;
  NcmBuildingDataType& b = NcmBuildingData;
  static constexpr const char* kInspection[3] = {"NCM insp_day", "insp_month", "insp_year"};
  static constexpr const char* kStart[3] = {"insStartDay", "insStartMonth", "insStartYear"};
  static constexpr const char* kExpiry[3] = {"insExpDay", "insExpMonth", "insExpYear"};
  // The UPRN line, or whatever line ended the project lines, has already been consumed by
  // read_sections, so the inspection date is on the next one.
  if (!r.line_at("insp_date", 26)) return false;
  read_date(r, b.inspection_day, b.inspection_month, b.inspection_year, kInspection);
  for (const TextLine& t : kAssessorLines) {
    if (!assessor_text(r, t)) return false;
  }
  if (!r.line_at("NCM insurStart_date", 37)) return false;
  read_date(r, b.insurance_start_day, b.insurance_start_month, b.insurance_start_year, kStart);
  if (!r.line_at("NCM insExpiry_date", 39)) return false;
  read_date(r, b.insurance_expiry_day, b.insurance_expiry_month, b.insurance_expiry_year, kExpiry);
  if (!r.line_at("NCM insCoverLimit", 31)) return false;
  r.integer(b.insurance_cover_limit, "insCoverLimit");
  if (!assessor_text(r, {kNcmComplexity, 20, "NCM ComplexLevel", "ComplexLevel"})) return false;
  if (!r.line_at("NCM Building type index", 21)) return false;
  r.integer(b.building_type, "bldg typ index.");
  // This line is read and dropped; the building type is kept as the index from the line before.
  // Without this read, each later line of the block would be taken for its predecessor.
  if (!r.next("NCM Building type")) return false;
  if (!r.line_at("NCM bldg services strategy", 28)) return false;
  r.integer(b.services_strategy, "bldg services strategy");
  if (!r.line_at("NCM building regulations", 22)) return false;
  r.integer(b.regulations, "building regulations");
  if (!r.line_at("NCM bldg design stage", 23)) return false;
  r.integer(b.design_stage, "bldg design stage");
  if (!r.line_at("NCM Scottish bldg type", 24)) return false;
  r.integer(b.scottish_type, "Scottish bldg type");
  if (!r.line_at("Accredited const details", 54)) return false;
  r.text(a.accredited_details, kNcmFlagWidth, "NCM file");
  if (!r.line_at("NCM Building permeability", 44)) return false;
  r.real(b.air_permeability, "bldg permeability", 0.0f, 15.0f, "W");
  if (!r.line_at("NCM permeability compl chk", 60)) return false;
  r.text(a.air_permeability_check, kNcmFlagWidth, "perm compliance checking");
  return true;
}

// One line is consumed per zone, whether or not it carries the key. A line without it leaves that
// zone's permeability unchanged, and the following line still belongs to the next zone.
bool read_zone_permeability(NcmReading& r) {
  for (int i = 1; i <= std::min(ModelSize.zones, kMaxZones); ++i) {
    if (!r.next("NCM ach per zone")) return false;
    if (!r.line().starts_with("Zone_permeability")) continue;
    // Two words, the key and the zone, stand before the value; the zone word is not compared with
    // the model, as the line's rank decides the zone.
    r.word(kScratchWordWidth, "key word");
    r.word(kScratchWordWidth, "zone");
    r.real(NcmZoneLinks.air_permeability[i], "zone-light heat gains");
  }
  return true;
}

// Leading blanks are kept, trailing ones go; a line shorter than the width is taken whole.
std::string first_columns(std::string_view line, int width) {
  return std::string(trim_right(cut(line, static_cast<std::size_t>(width))));
}

// Lines 28 to 44 of one HVAC system.
bool read_hvac_system(NcmReading& r, NcmHvacSystem& h) {
  // A heading line stands before the name of the system; its content is not used.
  if (!r.next("NCM HVAC systems")) return false;
  if (!r.next("NCM HVAC system name")) return false;
  h.name = first_columns(r.line(), kNcmSystemNameWidth);
  if (!r.next("HVAC system index")) return false;
  r.integer(h.system_type, "HVAC systems index.");
  if (!r.next("HVAC system index")) return false;
  r.integer(h.ventilation, "vent index.");
  if (!r.next("heat generator")) return false;
  r.real(h.heating_efficiency, "heat eff.", 0.0f, 10.0f, "W");
  // The generator index follows the efficiency on the same line, so these two calls cannot be
  // swapped.
  r.integer(h.heating_generator, "heat index.");
  if (!r.next("BRUKL heat gen index")) return false;
  r.integer(h.brukl_heating, "fuel type");
  if (!r.next("fuel type")) return false;
  r.integer(h.fuel, "fuel type");
  if (!r.next("cool generator")) return false;
  r.real(h.cooling_efficiency, "cool eff.", 0.0f, 10.0f, "W");
  bool none = false;
  CLOSETO(h.cooling_efficiency, 0.0f, 0.00001f, none);
  // A cooling efficiency within the tolerance of zero, such as 0.0, means no cooling generator:
  // the index is then not looked for, and the field keeps its value.
  if (!none) r.integer(h.cooling_generator, "cool index.");
  if (!r.next("BRUKL cool gen index")) return false;
  r.integer(h.brukl_cooling, "brukl Cool");
  if (!r.next("SFP")) return false;
  r.real(h.sfp, "SFP", 0.0f, 10.0f, "W");
  if (!r.next("BRUKL fan index")) return false;
  r.integer(h.brukl_fan, "BRUKL index");
  // The leakage class line is consumed but not stored, which brings the calculation constants into
  // hand.
  if (!r.next("leakage class")) return false;
  if (!r.next("calc constants")) return false;
  // Reading the key word also moves the position past it, to the two constants. With another key
  // both leakage fields keep their values.
  if (r.word(kScratchWordWidth, "Auxil flag").starts_with("*AuxilEnergyCalculation")) {
    r.real(h.duct_leakage, "duct constant");
    r.real(h.ahu_leakage, "AHU constant");
  }
  return true;
}

// The HVAC systems, up to and including the zone-to-system count line.
bool read_hvac_systems(NcmReading& r) {
  // Lines are skipped until one of two headings turns up. If the zone linkage heading comes first
  // there are no systems, and that line is already the one read_hvac_links needs, so nothing more
  // is read and the stored count stays as it was.
  bool systems = false;
  for (;;) {
    if (!r.next("NCM HVAC systems")) return false;
    systems = r.line().starts_with("*HVAC Systems");
    if (systems || r.line().starts_with("*Zone to system linkage")) break;
  }
  if (!systems) return true;
  NcmHvacSystemsType& s = NcmHvacSystems;
  r.at(13);
  // Starting from the stored count means that an unreadable number leaves the earlier count in
  // force.
  int count = s.count;
  r.integer(count, "HVAC nb systems");
  s.count = r.kept(count, kMaxNcmHvacSystems, "HVAC systems");
  for (int i = 1; i <= count; ++i) {
    // A system beyond the table is parsed into this throwaway entry, so its lines are consumed
    // without writing past the end of the table.
    NcmHvacSystem scratch;
    if (!read_hvac_system(r, i <= kMaxNcmHvacSystems ? s.system[i] : scratch)) return false;
  }
  // Brings the linkage heading into hand, the same state in which the branch without systems
  // returns.
  return r.next("*Zone to systems linkage");
}

// A zone section's count (taken from the line in hand after column, or the
// number of zones when the line does not give it); zone lines beyond the
// zone tables are read and not kept.
int zone_count(NcmReading& r, int column, bool given, std::string_view label,
               std::string_view what) {
  // Also the result when a count is expected but cannot be read, since integer() then leaves it
  // unchanged.
  int count = ModelSize.zones;
  if (given) {
    r.at(column);
    r.integer(count, label);
  }
  // Called for its warning and limit mark; its clamped result is ignored. The full count is
  // returned, so callers must check the zone index against kMaxZones before storing.
  r.kept(count, kMaxZones, what);
  return count;
}

bool read_hvac_links(NcmReading& r) {
  const int count = zone_count(r, 24, true, "nb HVAC-Zn links", "zone to system links");
  for (int i = 1; i <= count; ++i) {
    if (!r.line_at("Zone to systems linkage data line", 44)) return false;
    // The stored link is the starting value, so an unreadable index keeps it. A line beyond the
    // zone tables is still parsed, and a bad number there still marks the reading.
    int system = i <= kMaxZones ? NcmZoneLinks.hvac_system[i] : 0;
    r.integer(system, "zone-system links");
    if (i <= kMaxZones) NcmZoneLinks.hvac_system[i] = system;
  }
  return true;
}

// A system takes four lines: number, name, data and supplementary values. The number line is
// dropped, and the system's place in the file decides its index.
bool read_dhw_systems(NcmReading& r) {
  NcmDhwSystemsType& s = NcmDhwSystems;
  if (!r.line_at("DHW generators", 16)) return false;
  int count = s.count;
  r.integer(count, "zone-system links");
  s.count = r.kept(count, kMaxNcmDhwSystems, "DHW generators");
  for (int i = 1; i <= count; ++i) {
    NcmDhwSystem scratch;
    NcmDhwSystem& d = i <= kMaxNcmDhwSystems ? s.system[i] : scratch;
    if (!r.next("DHW generators number")) return false;
    if (!r.next("DHW generators name")) return false;
    d.name = first_columns(r.line(), kNcmSystemNameWidth);
    if (!r.next("DHW generators data")) return false;
    r.real(d.efficiency, "DHW eff", 0.0f, 10.0f, "W");
    r.integer(d.generator_type, "dhw index");
    r.integer(d.fuel, "DHW fuel index");
    r.integer(d.brukl, "DHW IBRUKW");
    r.integer(d.storage_type, "DHW IDHWSS");
    if (!r.next("DHW supplementary data")) return false;
    for (int k = 1; k <= kNcmDhwSupplementary; ++k) r.real(d.supplementary[k], "NCM DHWSPD");
  }
  return true;
}

bool read_dhw_links(NcmReading& r) {
  if (!r.next("DHW zone links")) return false;
  const int count = zone_count(r, 21, true, "nb DHW-Zn links", "zone to DHW links");
  for (int i = 1; i <= count; ++i) {
    if (!r.line_at("Zone to DHW linkage", 13)) return false;
    // Surplus lines are passed over unparsed, so a bad number on them does not mark the reading,
    // unlike in read_hvac_links.
    if (i > kMaxZones) continue;
    r.real(NcmZoneLinks.dead_leg[i], "zone-DHW links deadleg length");
    r.integer(NcmZoneLinks.dhw_link[i], "zone-DHW links coupling index");
  }
  return true;
}

bool read_activity_links(NcmReading& r) {
  if (!r.next("activities zone links")) return false;
  // A heading of four items or fewer carries no count, and the number of zones is used; with five
  // or more the count is taken after 26 characters.
  const int count = zone_count(r, 26, r.items() > 4, "nb Act-Zn links", "zone to activity links");
  for (int i = 1; i <= count; ++i) {
    if (!r.next("Zone to activity linkage")) return false;
    if (i > kMaxZones) continue;
    r.word(kScratchWordWidth, "Zone");
    r.word(kScratchWordWidth, "name of zone");
    r.integer(NcmZoneLinks.high_level_activity[i], "high level zn-activity");
    r.integer(NcmZoneLinks.activity[i], "long list zn-activity");
    // The activity's label is read and dropped; the link is held by the two indexes before it.
    std::string label;
    r.text(label, kScratchWordWidth, "label for activity");
  }
  return true;
}

// The version is the code from version_code, not the number in the heading: "*SBEM 1.1" gives 2,
// the one case in which a controls line is read after the zone's lighting line.
bool read_lighting_links(NcmReading& r, int version) {
  NcmZoneLinksType& z = NcmZoneLinks;
  if (!r.next("lighting type zone links")) return false;
  const int count =
      zone_count(r, 30, r.items() > 5, "nb Act-Zn links", "zone to lighting type links");
  static constexpr const char* kControlFlags[kNcmControlFlags] = {
      "lighting control type", "daylighting sensor location front or front_back",
      "photoelectric control", "Occupancy sensing"};
  static constexpr const char* kControlValues[kNcmControlValues] = {
      "Photoelectric sensor parasitic power", "Occupancy sensor parasitic power",
      "Front daylight factor", "Rear daylight factor"};
  for (int i = 1; i <= count; ++i) {
    // The lighting line goes through the wide reader, as a user-defined entry has its value as far
    // out as column 85.
    if (!r.next_wide("Zone-lighting type linkage")) return false;
    const bool kept = i <= kMaxZones;
    if (kept && r.line().starts_with("User_defined")) {
      z.lighting_kind[i] = 1;
      // The heat gain's field begins in column 85: it is read whole.
      r.at(84);
      r.real(z.lighting_gain[i], "zone-light heat gains");
    } else if (kept) {
      z.lighting_kind[i] = 0;
      // The index stands further right on a default_type line: 66 characters are passed there, 52
      // otherwise.
      r.at(r.line().starts_with("default_type") ? 66 : 52);
      r.integer(z.lighting_type[i], "zone-light type links");
    }
    if (version != 2) continue;
    // This read has to come before the test for surplus zones, because the controls line is in the
    // file for them too.
    if (!r.next("lighting controls")) return false;
    if (!kept) continue;
    // Flags and then values follow one another on the same line; k counts from 1 for the stores
    // and the labels count from 0.
    for (int k = 1; k <= kNcmControlFlags; ++k) {
      r.integer(z.lighting_controls(i, k), kControlFlags[k - 1]);
    }
    for (int k = 1; k <= kNcmControlValues; ++k) {
      r.real(z.lighting_control_values(i, k), kControlValues[k - 1]);
    }
  }
  return true;
}

bool read_renewables(NcmReading& r) {
  NcmRenewablesType& s = NcmRenewables;
  if (!r.line_at("renewable energy systems", 36)) return false;
  int count = s.count;
  r.integer(count, "no. renewable systems");
  s.count = r.kept(count, kMaxNcmRenewables, "renewable energy systems");
  for (int i = 1; i <= count; ++i) {
    if (!r.next("renewable systems")) return false;
    // The line has been consumed by now, so skipping it keeps the file position right for the
    // entries that follow.
    if (i > kMaxNcmRenewables) continue;
    NcmAssessorData.renewable[i] = r.word(kRenewableNameWidth, "Name");
    r.integer(s.type[i], "Type");
    // The four values continue from the position the name and type left behind.
    for (int k = 1; k <= 4; ++k) r.real(s.data(i, k), "suppl. data");
  }
  return true;
}

void read_dsm_flag(NcmReading& r) {
  // The test for the key relies on the read having succeeded, hence the order of the two
  // conditions. A line with another key leaves the flag alone.
  if (!r.next("special flag") || !r.line().starts_with("*dsm_testing")) return;
  r.word(kScratchWordWidth, "skip flag");
  r.integer(NcmBuildingData.dsm_testing, "DSM flag");
}

// Gives 1, 2 or 3 by place in the list, and 0 for any other first line.
int version_code(std::string_view first_line) {
  static constexpr std::string_view kVersions[] = {"*SBEM 1.0", "*SBEM 1.1", "*SBEM 1.2"};
  for (int i = 0; i < 3; ++i) {
    if (first_line.starts_with(kVersions[i])) return i + 1;
  }
  return 0;
}

// The sections of the file in order; false once a line could not be read.
bool read_sections(NcmReading& r) {
  if (!r.next("ncm file")) return false;
  const int version = version_code(r.line());
  // Without this heading the file has no project block, and the zone permeabilities are expected
  // from the second line on.
  if (r.line().starts_with("*SBEM ")) {
    // The loop ends with the first line that is not a project line in hand. If that is the UPRN
    // line its text is kept; otherwise it is passed over.
    do {
      if (!r.next("NCM data line")) return false;
    } while (project_line(r.line()));
    if (r.line().starts_with("UPR number")) {
      r.at(12);
      r.text(NcmAssessorData.text[kNcmUprn], kAssessorTextWidth, "NCM UPRN");
    }
    if (!read_project(r)) return false;
  }
  // The && chain fixes the order of the sections and stops at the first one that fails, leaving
  // the stores of the later ones untouched.
  return read_zone_permeability(r) && read_hvac_systems(r) && read_hvac_links(r) &&
         read_dhw_systems(r) && read_dhw_links(r) && read_activity_links(r) &&
         read_lighting_links(r, version) && read_renewables(r);
}

}  // namespace

void NCMREAD(int& status) {
  const int unit = BaseFileUnit.unit + 1;
  std::string name(trim(NcmAssessorData.file));
  int ier = 0;
  OPENSEQ(unit, name, 1, ier);
  if (ier != 0) {
    status = 1;
    return;
  }
  // Set before the sections run, because the limit warning in kept() takes its file name from the
  // current file.
  CurrentFileName.name = name;
  NcmReading r(unit);
  if (read_sections(r)) read_dsm_flag(r);
  // The section readers return here whether they succeed or fail, so the unit is released in both
  // cases. The status of the release does not enter the result.
  FREEUNIT(unit, ier);
  status = r.status();
}

}  // namespace halv
