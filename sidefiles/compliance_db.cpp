/*
 * Loads the compliance database, a sequential text file, into the Ncm tables. SBEMDBRD opens it
 * and passes one SbemReader down a fixed chain of section functions, which take their lines up to
 * an end marker or for a set count, so the calls must follow the order of the sections in the
 * file. The reader holds the current line, the position in it and the worst status, which becomes
 * the caller's status. Numeric fields are overwritten only by words that read without error, and
 * entries beyond a table are still parsed so that the following lines stay in step.
 */
#include "sidefiles/compliance_db.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/read_status.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "model/install_default_stores.h"
#include "model/model_description.h"
#include "sidefiles/hooks.h"

namespace halv {

float NcmDbVersion = 0.0f;
float NcmSfpDefault = 0.0f;
HALV_CONSTINIT NcmFuelsType NcmFuels;
HALV_CONSTINIT NcmSystemTypesType NcmSystemTypes;
HALV_CONSTINIT NcmHvacTypesType NcmHvacTypes;
HALV_CONSTINIT NcmBuildingTypesType NcmBuildingTypes;
HALV_CONSTINIT NcmServiceStrategiesType NcmServiceStrategies;
HALV_CONSTINIT NcmRegulationsType NcmRegulations;
HALV_CONSTINIT NcmDesignStagesType NcmDesignStages;
HALV_CONSTINIT NcmScottishBuildingTypesType NcmScottishBuildingTypes;
HALV_CONSTINIT NcmDhwGeneratorsType NcmDhwGenerators;
HALV_CONSTINIT NcmActivityTypesType NcmActivityTypes;
Array1<NcmActivity, kNcmActivities> NcmActivities;
HALV_CONSTINIT NcmLightingTypesType NcmLightingTypes;
HALV_CONSTINIT NcmClimatesType NcmClimates;
Array1<NcmCibseAirChange, kNcmAirChangeClasses> NcmCibseAirChanges;

namespace {

// Puts the tables back to their empty state. SBEMDBRD does not clear them before a read, so
// entries the new file does not reach keep their earlier values until this runs; a table added
// above needs a line here too.
const StoreReset reset_compliance_data{[] {
  NcmDbVersion = 0.0f;
  NcmSfpDefault = 0.0f;
  NcmFuels = {};
  NcmSystemTypes = {};
  NcmHvacTypes = {};
  NcmBuildingTypes = {};
  NcmServiceStrategies = {};
  NcmRegulations = {};
  NcmDesignStages = {};
  NcmScottishBuildingTypes = {};
  NcmDhwGenerators = {};
  NcmActivityTypes = {};
  NcmActivities = {};
  NcmLightingTypes = {};
  NcmClimates = {};
  NcmCibseAirChanges = {};
}};

// Cuts first and trims afterwards, so blanks that end up last because of the cut are removed as
// well. Leading blanks stay.
std::string line_text(std::string_view line, std::size_t width) {
  return std::string(trim_right(cut(line, width)));
}

// One reading of the database: the open unit, the line in hand, and the worst
// status met so far. Once a line cannot be read the reading stops: every
// later read returns false at once.
class SbemReader {
 public:
  explicit SbemReader(int unit) : unit_(unit) {}

  int worst() const { return worst_.worst(); }
  bool stopped() const { return stopped_; }

  bool next(std::string_view description) { return read(description, false); }
  // Same as next but through STRIPC1K; the activity and climate lines are read this way.
  bool next_wide(std::string_view description) { return read(description, true); }
  const std::string& line() const { return line_; }
  // Given out by reference so that a section can step over a fixed-width label before the first
  // word, as read_head does with 9 and 12. Each new line puts it back to 0.
  int& pos() { return pos_; }

  // Callers that drop the result still need the call, because it moves the position past a word
  // that is not stored. A failed word shows in last_ok() and in the worst status, not in the
  // returned number.
  int integer(std::string_view description, int minimum = 0, int maximum = 0,
              std::string_view act = "-") {
    int value = 0;
    int st = 0;
    EGETWI(line_, pos_, value, minimum, maximum, act, description, st);
    worst_.note(st);
    last_ok_ = st == 0;
    return value;
  }
  // As integer, into a field that keeps its value when the word is missing.
  void integer_into(int& field, std::string_view description, int minimum = 0, int maximum = 0,
                    std::string_view act = "-") {
    const int value = integer(description, minimum, maximum, act);
    if (last_ok_) field = value;
  }
  void real_into(float& field, std::string_view description, float minimum = 0.0f,
                 float maximum = 0.0f, std::string_view act = "-") {
    // Starts from the field's present value and writes back only on status 0, so a missing word
    // leaves the field unchanged. Callers rely on this by loading the table's value into a local
    // before the call.
    float value = field;
    int st = 0;
    EGETWR(line_, pos_, value, minimum, maximum, act, description, st);
    worst_.note(st);
    last_ok_ = st == 0;
    if (st == 0) field = value;
  }
  // Loops that gather a stated number of words test last_ok() after this call, so a count larger
  // than the words present ends the loop early instead of adding empty pieces.
  std::string word(int width, std::string_view description) {
    std::string w;
    int st = 0;
    EGETW(line_, pos_, w, width, "W", description, st);
    worst_.note(st);
    last_ok_ = st == 0;
    return w;
  }
  // Leaves last_ok_ alone, as quoted does too, so last_ok() after either of them still speaks of
  // the last integer, real or single word.
  std::string rest(int width, std::string_view description) {
    std::string w;
    int st = 0;
    EGETRM(line_, pos_, w, width, "W", description, st);
    worst_.note(st);
    return w;
  }
  std::string quoted(int width, std::string_view description) {
    std::string w;
    int st = 0;
    // Asks for one character more than wanted and cuts back afterwards: a width of 72 requests 73
    // and keeps at most 72.
    EGETDQ(line_, pos_, w, width + 1, "-", description, st);
    worst_.note(st);
    return cut(w, static_cast<std::size_t>(width));
  }
  bool last_ok() const { return last_ok_; }
  // The line goes on past the current position.
  bool goes_on() const { return static_cast<int>(trimmed_length(line_)) > pos_ + 1; }

  // An entry number or index beyond its table: reported once per table,
  // naming the file and the limit; the value is not stored.
  bool fits(int index, int limit, std::string_view what) {
    // Tables count from 1, so zero and negative numbers are refused as well as those above the
    // limit.
    if (index >= 1 && index <= limit) return true;
    // Noted on each refusal, although the message below appears once per table.
    worst_.note(1);
    const std::string key(what);
    // The bars make the search match whole names. Without them "system type" would count as
    // reported once "HVAC system type" had been.
    if (reported_.find("|" + key + "|") == std::string::npos) {
      reported_ += "|" + key + "|";
      USRMSG(std::string(current_file_trimmed()) + ": " + key + " beyond " + std::to_string(limit) +
                 ",",
             "which is all that the compliance tables hold; not stored.", "W");
    }
    return false;
  }

 private:
  bool read(std::string_view description, bool wide) {
    // This latch lets the section functions simply return on a failed read: the sections called
    // afterwards get false from their first read and fall through without touching the file.
    if (stopped_) return false;
    int items = 0;
    int st = 0;
    if (wide) {
      STRIPC1K(unit_, line_, 0, items, 1, description, st);
    } else {
      STRIPC(unit_, line_, 0, items, 1, description, st);
    }
    // Reset before the status test; word getters called after a successful read therefore start at
    // the beginning of the new line unless the section sets pos() itself.
    pos_ = 0;
    if (st != 0) {
      worst_.note(st);
      stopped_ = true;
      return false;
    }
    return true;
  }

  int unit_;
  std::string line_;
  int pos_ = 0;
  WorstStatus worst_;
  bool stopped_ = false;
  bool last_ok_ = true;
  std::string reported_;
};

// Reads the lines of a list section up to its end marker, handing each
// entry line with its entry number to `entry`.
template <class Entry>
void list_section(SbemReader& r, std::string_view description, std::string_view marker,
                  Entry entry) {
  // The running count, not an index written in the line, is the table slot. It goes on past the
  // table's size so that surplus entries are consumed up to the marker and the next section starts
  // on its own first line.
  int n = 0;
  while (r.next(description)) {
    // The marker line is consumed here, so the section that follows must not expect to see it.
    if (r.line().starts_with(marker)) return;
    ++n;
    entry(n);
  }
}

// Takes four lines: the first and last are skipped, the second holds the version behind 9
// characters and the third the SFP default behind 12. The version must be read before the
// activities, since it decides how many columns their lines have.
void read_head(SbemReader& r) {
  if (!r.next("SBEM db")) return;
  if (!r.next("SBEM db")) return;
  r.pos() = 9;
  r.real_into(NcmDbVersion, "Version no.", 1.0f, 2.0f, "W");
  if (!r.next("SBEM db")) return;
  r.pos() = 12;
  r.real_into(NcmSfpDefault, "SFP default.", 0.0f, 20.0f, "W");
  r.next("SBEM db");
}

void read_fuels(SbemReader& r) {
  list_section(r, "SBEM db", "*end_fuel", [&](int n) {
    // Read only to move past it; the slot is the count n.
    r.integer("fuel index no.");
    const int words = r.integer("nb items");
    // The name is built behind a single blank, so it begins with two.
    std::string name = " ";
    // With the words "Natural" and "Gas" the result is two blanks followed by "Natural Gas". Those
    // blanks count towards the 42 characters kept below, leaving 40 for the words.
    for (int i = 1; i <= words; ++i) {
      const std::string w = r.word(42, "fuel name");
      if (!r.last_ok()) break;  // no more words on the line
      name += " " + std::string(trim_right(w));
    }
    float co2 = 0.0f;
    const bool keep = r.fits(n, kNcmFuels, "fuel");
    // Preloaded so that an unreadable rating puts back the value already in the table.
    if (keep) co2 = NcmFuels.co2[n];
    r.real_into(co2, "fuel CO2 rating", 0.001f, 10.0f, "W");
    if (!keep) return;
    NcmFuels.name[n] = line_text(name, 42);
    NcmFuels.co2[n] = co2;
  });
}

void read_system_types(SbemReader& r) {
  if (!r.next("SBEM db")) return;
  list_section(r, "SBEM db", "*end_system_types", [&](int n) {
    r.integer("system index no.");
    const int words = r.integer("nb items");
    // The first word is taken outside the loop, so this name has no leading blank, unlike the fuel
    // names. One word is read even when the stated count is 0.
    std::string name(trim_right(r.word(42, "system name")));
    for (int i = 2; i <= words; ++i) {
      const std::string w = r.word(42, "system name");
      if (!r.last_ok()) break;
      name += " " + std::string(trim_right(w));
    }
    const bool keep = r.fits(n, kNcmSystemTypes, "system type");
    float efficiency = keep ? NcmSystemTypes.efficiency[n] : 0.0f;
    r.real_into(efficiency, "default efficiency", -1.0f, 10.0f, "W");
    const int listed = r.integer("nb items");
    for (int i = 1; i <= listed; ++i) {
      const int index = r.integer("system index no.");
      if (!r.last_ok()) break;
      // keep is tested first, so a system type that is itself beyond the table does not also raise
      // messages about its indexes.
      if (keep && r.fits(index, kNcmSystemIndexes, "system index")) {
        // Flags are only ever set here; clearing them is left to the reset above.
        NcmSystemTypes.listed(n, index) = 1;
      }
    }
    if (!keep) return;
    NcmSystemTypes.name[n] = line_text(name, 60);
    NcmSystemTypes.efficiency[n] = efficiency;
  });
}

// One HVAC system type block after its "HVAC system no." line. keep is false
// for a block beyond the table: its lines are read and nothing is stored.
void read_hvac_block(SbemReader& r, int n, bool keep) {
  if (!r.next("HVAC system name")) return;
  if (keep) NcmHvacTypes.name[n] = line_text(r.line(), 70);
  if (!r.next("HVACGUIDE-HEAT no.s")) return;
  r.pos() = 15;
  const int heating_lines = r.integer("HVACGUIDE-HEAT no.");
  for (int i = 1; i <= heating_lines; ++i) {
    if (!r.next("BRUKL HEAT no.s")) return;
    // A row gives a fuel, a code, a count and then that many system types. The row "2 5 2 1 3"
    // stores code 5 for fuel 2 with system types 1 and 3.
    const int fuel = r.integer("nb items");
    const int code = r.integer("nb items");
    const int count = r.integer("nb items");
    for (int j = 1; j <= count; ++j) {
      const int system = r.integer("nb items");
      if (!r.last_ok()) break;
      if (keep && r.fits(fuel, kNcmFuels, "heating fuel number") &&
          r.fits(system, kNcmSystemTypes, "heating system type number")) {
        NcmHvacTypes.heating_code(n, fuel, system) = code;
      }
    }
  }
  if (!r.next("HVACGUIDE-COOL no.s")) return;
  // The count sits behind a 15-character label, and the codes themselves are on the next line.
  r.pos() = 15;
  const int cooling = r.integer("nb items");
  if (!r.next("HVACGUIDE-COOL no.s")) return;
  // The first code decides further down whether an efficiency line follows, so it is tracked for
  // blocks that are not kept too. With a count of 0 it stays at the value taken here.
  int first_code = keep ? NcmHvacTypes.cooling_code(n, 1) : 0;
  for (int j = 1; j <= cooling; ++j) {
    // Leaving the loop early does no harm to the line order, since all the codes are on one line
    // and the next read moves on.
    if (!r.fits(j, kNcmCoolingCodes, "cooling code")) break;
    int code = keep ? NcmHvacTypes.cooling_code(n, j) : 0;
    r.integer_into(code, "nb items");
    if (j == 1) first_code = code;
    if (keep) NcmHvacTypes.cooling_code(n, j) = code;
  }
  // The efficiency line is expected for any first code but this one. Reading it in the wrong case
  // would shift all later lines of the block by one.
  if (first_code != kNcmNoCoolingEfficiencies) {
    if (!r.next("HVACGUIDE-COOL COP")) return;
    for (int j = 1; j <= kNcmCoolingEfficiencies; ++j) {
      float e = keep ? NcmHvacTypes.cooling_efficiency(n, j) : 0.0f;
      r.real_into(e, "default efficiency", -1.0f, 10.0f, "W");
      if (keep) NcmHvacTypes.cooling_efficiency(n, j) = e;
    }
  }
  // The first of these two lines is passed over; the index is on the second.
  if (!r.next("HVACGUIDE-SFP")) return;
  if (!r.next("HVACGUIDE-SFP")) return;
  int sfp = keep ? NcmHvacTypes.sfp_index[n] : 0;
  r.integer_into(sfp, "nb items");
  if (keep) NcmHvacTypes.sfp_index[n] = sfp;
  if (!r.next("HVACGUIDE-SFP") || !r.next("HVACGUIDE-SFP")) return;
  if (!r.next("Auxiliary energy")) return;
  const std::string flag = r.word(42, "Auxiliary flag");
  // The auxiliary data are optional. The line tested has been consumed either way, and without the
  // tag the block ends here with the five fields unchanged.
  if (!flag.starts_with("*Auxiliary_energy")) return;
  if (!r.next("table data")) return;
  float scratch[5] = {};
  // Pointing at scratch values lets one loop read the five numbers whether or not the block is
  // stored.
  float* fields[5] = {&scratch[0], &scratch[1], &scratch[2], &scratch[3], &scratch[4]};
  if (keep) {
    fields[0] = &NcmHvacTypes.aux_reference_energy[n];
    fields[1] = &NcmHvacTypes.aux_sfp_1[n];
    fields[2] = &NcmHvacTypes.aux_sfp_2[n];
    fields[3] = &NcmHvacTypes.aux_leakage_1[n];
    fields[4] = &NcmHvacTypes.aux_leakage_2[n];
  }
  static constexpr const char* kAuxDescriptions[5] = {"reference energy", "SFP coefficient",
                                                      "SFP coefficient", "leakage coefficient",
                                                      "leakage coefficient"};
  for (int i = 0; i < 5; ++i) r.real_into(*fields[i], kAuxDescriptions[i]);
}

void read_hvac_types(SbemReader& r) {
  if (!r.next("start HVAC systems")) return;
  int n = 0;
  while (r.next("HVAC system no.")) {
    if (r.line().starts_with("*end_HVAC_system")) return;
    ++n;
    // A block beyond the table is still walked line by line, because its length depends on its own
    // counts and cooling code and cannot be skipped blindly.
    read_hvac_block(r, n, r.fits(n, kNcmHvacTypes, "HVAC system type"));
  }
}

void read_building_types(SbemReader& r) {
  if (!r.next("SBEM bldg type")) return;
  // No end marker is looked for: the file must hold exactly this many lines between the heading
  // and the two closing lines, or the sections after it start in the wrong place.
  for (int n = 1; n <= kNcmBuildingTypes; ++n) {
    if (!r.next("SBEM bldg type")) return;
    r.integer("bldg order in list");
    r.integer_into(NcmBuildingTypes.building_class[n], "bldg type index 1-2-3");
    NcmBuildingTypes.name[n] = line_text(r.rest(50, "building type name"), 50);
  }
  if (!r.next("SBEM bldg type")) return;
  r.next("SBEM bldg type");
}

void read_service_strategies(SbemReader& r) {
  // No heading is skipped, unlike in most sections, so the line straight after the building types'
  // closing pair is already entry 1.
  list_section(r, "SBEM bldg serv strategy", "*end_bldg_serv", [&](int n) {
    const bool keep = r.fits(n, kNcmServiceStrategies, "building service strategy");
    float improvement = keep ? NcmServiceStrategies.improvement[n] : 0.0f;
    float lzc = keep ? NcmServiceStrategies.lzc[n] : 0.0f;
    r.real_into(improvement, "improvement factor", -1.0f, 1.0f, "W");
    r.real_into(lzc, "low and zero Carbon technology", -1.0f, 1.0f, "W");
    const std::string name = r.rest(40, "bldg serv strategy");
    if (!keep) return;
    NcmServiceStrategies.improvement[n] = improvement;
    NcmServiceStrategies.lzc[n] = lzc;
    NcmServiceStrategies.name[n] = line_text(name, 40);
  });
}

// A section of names, one per line, after a heading line.
template <int N>
void name_section(SbemReader& r, std::string_view description, std::string_view marker,
                  Array1<std::string, N>& names, std::size_t width, std::string_view what) {
  if (!r.next(description)) return;
  list_section(r, description, marker, [&](int n) {
    // The entire line is the name, and the limit is the size of the array passed in.
    if (r.fits(n, N, what)) names[n] = line_text(r.line(), width);
  });
}

void read_dhw_generators(SbemReader& r) {
  if (!r.next("DHW generators")) return;
  list_section(r, "DHW generators", "*end_DHW_generators", [&](int n) {
    const bool keep = r.fits(n, kNcmDhwGenerators, "DHW generator");
    float before = keep ? NcmDhwGenerators.efficiency_before_1998[n] : 0.0f;
    float after = keep ? NcmDhwGenerators.efficiency_after_1998[n] : 0.0f;
    // The name fills the first 25 characters and may contain blanks, so the numbers are read from
    // a fixed position instead of after a word.
    r.pos() = 25;
    r.real_into(before, "system eff before 1998", -1.0f, 1.0f, "W");
    r.real_into(after, "system eff after 1998", -1.0f, 1.0f, "W");
    // One element larger than the number of fuels, so that it can be indexed from 1 like the
    // table.
    int index[kNcmDhwFuels + 1] = {};
    for (int f = 1; f <= kNcmDhwFuels; ++f) {
      if (keep) index[f] = NcmDhwGenerators.brukl_index(n, f);
      r.integer_into(index[f], "BRUKL DHW indices");
    }
    if (!keep) return;
    NcmDhwGenerators.name[n] = line_text(r.line(), 25);
    NcmDhwGenerators.efficiency_before_1998[n] = before;
    NcmDhwGenerators.efficiency_after_1998[n] = after;
    for (int f = 1; f <= kNcmDhwFuels; ++f) NcmDhwGenerators.brukl_index(n, f) = index[f];
  });
}

// Used when a line ends before its statistics. Zeroing keeps figures from an earlier reading from
// being taken as belonging to the new activity.
void clear_statistics(NcmActivity& a) {
  a.occupied_hours = a.lit_hours = a.equipment_hours = 0.0f;
  a.occupied_days = a.lit_days = a.equipment_days = 0.0f;
  a.occupant_fractions = a.lighting_fractions = a.equipment_fractions = 0.0f;
  a.manual_switching = 0;
}

// One activity line of activity type t.
void read_activity_line(SbemReader& r, int t, bool type_kept) {
  const int building = r.integer("crrspnd bld typ index");
  // Here the slot comes from the file's own index, not from counting lines, so a repeated index
  // writes the same activity again.
  const int index = r.integer("activity index");
  NcmActivity scratch;
  const bool keep = r.fits(index, kNcmActivities, "activity index");
  // An index outside the table sends all the values to scratch, so the line is parsed the same way
  // in both cases.
  NcmActivity& a = keep ? NcmActivities[index] : scratch;
  // Version 1.0 lines lack these two lighting columns. At 1.1 the difference is 0.1 and both are
  // read; the tolerance allows for the rounding of a decimal held as float.
  if (std::fabs(NcmDbVersion - 1.0f) > 0.001f) {
    r.real_into(a.notional_lighting, "notional Lght", 0.0f, 10.0f, "W");
    r.real_into(a.typical_lighting, "typical Lght", 0.0f, 10.0f, "W");
  }
  a.label = r.quoted(72, "room activity type");
  r.integer_into(a.building_type, "crrspnd bld typ index");
  r.real_into(a.occupant_density, "occupant density", 0.0f, 10.0f, "W");
  r.integer_into(a.metabolic_rate, "metabolic rate", 0, 1000, "W");
  r.real_into(a.cooling_setpoint, "cooling setpoint", 0.0f, 100.0f, "W");
  r.real_into(a.heating_setpoint, "heating setpoint", -50.0f, 100.0f, "W");
  // Parsed to reach the next column and then dropped, like the two humidity limits below.
  float set_back = 0.0f;
  r.real_into(set_back, "set-back", -50.0f, 100.0f, "W");
  r.real_into(a.outside_air, "outside air per prs", 0.0f, 200.0f, "W");
  r.integer_into(a.illuminance, "lighting lux", 0, 10000, "W");
  r.real_into(a.equipment_gain, "equipment W/m2", 0.0f, 1000.0f, "W");
  r.real_into(a.hot_water, "domestic hot water litres/year/m2", 0.0f, 50000.0f, "W");
  r.integer("humidity minimum %", 0, 100, "W");
  r.integer("humidity max %", 0, 100, "W");
  a.description = r.quoted(124, "activity description");
  r.integer_into(a.occupant_latent, "occupant latent percentage", 0, 100, "W");
  r.integer_into(a.equipment_latent, "equipment latent percentage", 0, 100, "W");
  r.real_into(a.display_lighting, "lighting displ W/m2", 0.0f, 100.0f, "W");
  // A line may stop here, stop after the run hours or carry the statistics as well. goes_on needs
  // more than one character after the position: with a trimmed length of 40, position 38 goes on
  // and 39 does not.
  if (r.goes_on()) {
    for (int p = 1; p <= kNcmRunPeriods; ++p) {
      r.real_into(a.run_hours[p], "est sys run hours", 0.0f, 750.0f, "W");
    }
    r.real_into(a.annual_run_hours, "annual est sys run hours", 0.0f, 8760.0f, "W");
    if (r.goes_on()) {
      r.real_into(a.occupied_hours, "non-zero hours with occupant", 0.0f, 8760.0f, "W");
      r.real_into(a.occupant_fractions, "summation of occupant fractions", 0.0f, 8760.0f, "W");
      r.real_into(a.occupied_days, "days with at least some occupants", 0.0f, 370.0f, "W");
      r.real_into(a.lit_hours, "non-zero hours with lights", 0.0f, 8760.0f, "W");
      r.real_into(a.lighting_fractions, "summation of lighting fracctions", 0.0f, 8760.0f, "W");
      r.real_into(a.lit_days, "days with at least some lights", 0.0f, 370.0f, "W");
      r.real_into(a.equipment_hours, "non-zero hours with equipment", 0.0f, 8760.0f, "W");
      r.real_into(a.equipment_fractions, "summation of equipment fractions", 0.0f, 8760.0f, "W");
      r.real_into(a.equipment_days, "days with at least some equipment", 0.0f, 370.0f, "W");
      r.integer_into(a.manual_switching, "local manual switching flag", 0, 1, "W");
    } else {
      clear_statistics(a);
    }
  } else {
    a.run_hours.fill(0.0f);
    a.annual_run_hours = 0.0f;
    clear_statistics(a);
  }
  if (type_kept && r.fits(building, kNcmBuildingTypes, "activity building type")) {
    // Marks activity type t as available in this building type; several lines of one type can set
    // flags for different buildings.
    NcmActivityTypes.allowed(t, building) = 1;
  }
}

void read_activities(SbemReader& r) {
  if (!r.next("Activity types")) return;
  if (!r.line().starts_with("*activities_by_building")) {
    // A wrong heading brings a warning but neither stops the reading nor changes the status.
    USRMSG("expecting *activities_by_building and got...", trim_right(r.line()), "W");
  }
  int t = 0;
  while (r.next("Activity types")) {
    if (r.line().starts_with("*end_activities_by_")) return;
    ++t;
    // Each type starts with a line giving its number of activity lines and its quoted name. The
    // count must be right, as the line after the last activity is taken as the next type or the
    // end marker.
    const int lines = r.integer("correspnd bld types");
    const std::string name = r.quoted(48, "room activity type");
    const bool keep = r.fits(t, kNcmActivityTypes, "activity type");
    if (keep) NcmActivityTypes.name[t] = line_text(name, 48);
    for (int i = 1; i <= lines; ++i) {
      if (!r.next_wide("Activity types")) return;
      read_activity_line(r, t, keep);
    }
  }
}

void read_lighting(SbemReader& r) {
  if (!r.next("Lighting types")) return;
  list_section(r, "Lighting types", "*end_Lighting_type", [&](int n) {
    const bool keep = r.fits(n, kNcmLightingTypes, "lighting type");
    float commercial = keep ? NcmLightingTypes.commercial[n] : 0.0f;
    float industrial = keep ? NcmLightingTypes.industrial[n] : 0.0f;
    r.integer("index no.");
    r.real_into(commercial, "light pwr den com", 0.0f, 35.0f, "W");
    r.real_into(industrial, "light pwr den ind", 0.0f, 35.0f, "W");
    // The name runs from the column after the separator to the line's end.
    const std::string_view line = r.line();
    // Held at 0 or above because a negative position would turn into a huge unsigned offset.
    const auto from = static_cast<std::size_t>(std::max(r.pos(), 0));
    // A position at or past the end gives an empty name instead of an out-of-range substr.
    const std::string name = from < line.size() ? std::string(line.substr(from)) : "";
    if (!keep) return;
    NcmLightingTypes.commercial[n] = commercial;
    NcmLightingTypes.industrial[n] = industrial;
    NcmLightingTypes.name[n] = line_text(name, 70);
  });
}

void read_climates(SbemReader& r) {
  if (!r.next("Insolation")) return;
  int n = 0;
  // The loop is written out because list_section reads with next, while these lines need
  // next_wide.
  while (r.next_wide("Insolation")) {
    if (r.line().starts_with("*end_solar_insolation")) return;
    ++n;
    const bool keep = r.fits(n, kNcmClimates, "climate");
    const std::string name = r.word(42, "climate name");
    float wind = keep ? NcmClimates.wind[n] : 0.0f;
    float cubed = keep ? NcmClimates.wind_cubed[n] : 0.0f;
    r.real_into(wind, "annual wind speed m/s", 0.0f, 50.0f, "W");
    r.real_into(cubed, "annual wind speed m/s**3", 0.0f, 50000000.0f, "W");
    for (int i = 1; i <= kNcmInsolationValues; ++i) {
      float v = keep ? NcmClimates.insolation(n, i) : 0.0f;
      r.real_into(v, "Solar insolation kwh/m2", 0.0f, 1400.0f, "W");
      if (keep) NcmClimates.insolation(n, i) = v;
    }
    // Goes on to the next line instead of returning, so that the end marker is still found.
    if (!keep) continue;
    NcmClimates.name[n] = line_text(name, 42);
    NcmClimates.wind[n] = wind;
    NcmClimates.wind_cubed[n] = cubed;
  }
}

void read_air_changes(SbemReader& r) {
  if (!r.next("CIBSE ach")) return;
  // A fixed number of blocks without an end marker. Each has a name line, a description line, a
  // line of floors, a line of areas and then one line per row of rates.
  for (int k = 1; k <= kNcmAirChangeClasses; ++k) {
    NcmCibseAirChange& a = NcmCibseAirChanges[k];
    if (!r.next("CIBSE ach")) return;
    a.name = line_text(r.line(), 14);
    if (!r.next("CIBSE ach")) return;
    a.description = line_text(r.line(), 34);
    // Padding the name makes the descriptions line up when the labels are listed. The parts come
    // to 14 + 2 + 34 = 50 characters, within the 54 allowed.
    a.label = line_text(pad(a.name, 14) + "; " + pad(a.description, 34), 54);
    if (!r.next("CIBSE ach")) return;
    for (int c = 1; c <= kNcmAirChangeColumns; ++c) r.integer_into(a.floors[c], "no. floors");
    if (!r.next("CIBSE ach")) return;
    for (int c = 1; c <= kNcmAirChangeColumns; ++c) r.integer_into(a.areas[c], "area");
    for (int row = 1; row <= kNcmAirChangeRows; ++row) {
      if (!r.next("CIBSE ach")) return;
      for (int c = 1; c <= kNcmAirChangeColumns; ++c) r.real_into(a.rates(row, c), "ACH");
    }
  }
}

}  // namespace

void SBEMDBRD(int& status) {
  // With indicator 0 the default database name is handed to DBLOCATE first. Its status is not
  // passed on; what counts is whether the open below succeeds.
  if (NcmModelFlags.indicator == 0) {
    int st = 0;
    DBLOCATE("sbm", trim_right(DefaultDatabaseNames.sbem), st);
  }
  const int unit = BaseFileUnit.unit + 6;
  std::string name = database_file(kSbemDb);
  int ier = 0;
  OPENSEQ(unit, name, 0, ier);
  if (ier != 0) {
    edisp(TerminalChannels.output, "error while opening " + name);
    // The tables and the current file name are still untouched at this point.
    status = 1;
    return;
  }
  // Set before the first read, because the messages from fits name the current file.
  CurrentFileName.name = std::string(trim_right(name));

  SbemReader r(unit);
  read_head(r);
  read_fuels(r);
  read_system_types(r);
  read_hvac_types(r);
  read_building_types(r);
  read_service_strategies(r);
  name_section(r, "bldg regs", "*end_bld_regs", NcmRegulations.name, 50, "building regulation");
  name_section(r, "bldg des stage", "*end_br_stage", NcmDesignStages.name, 12, "design stage");
  name_section(r, "scot bldg type", "*end_scottish_bldg_types", NcmScottishBuildingTypes.name, 40,
               "Scottish building type");
  read_dhw_generators(r);
  read_activities(r);
  read_lighting(r);
  read_climates(r);
  read_air_changes(r);

  // A separate variable, so that freeing the unit cannot replace the status of the reading.
  int st = 0;
  FREEUNIT(unit, st);
  status = r.worst();
}

}  // namespace halv
