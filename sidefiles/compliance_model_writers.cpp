/*
 * Writes the compliance model held in the shared Ncm stores to disk in two layouts: NCMWRITE makes
 * the text form and NCMWRCSV the comma-separated one. Both take the file name from file_root, open
 * an NcmLines and pass it through section writers in a fixed order: head, HVAC, hot water, zone
 * links, tail. The section writers read the stores directly and look up names and BRUKL codes
 * through range-checked helpers. A failed open or write does not stop them; later lines are
 * dropped, and finish settles whether the new file replaces the old. The writers change the stores
 * in two places: the permeability flag and, for the text form, the recorded file name.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/compliance_db.h"
#include "sidefiles/compliance_model.h"

namespace halv {

namespace {

// Written in place of a BRUKL heating or cooling code when an index lies outside its table or the
// table holds no positive code.
constexpr int kNoBruklCode = -5555;
// System types up to and including this one have no cooling, so brukl_cooling answers for them
// without looking at the cooling generator.
constexpr int kLastUncooledHvacType = 11;
// Heating generators index NcmSystemTypes directly, while cooling generator 1 is entry 29 of the
// same table.
constexpr int kCoolingGeneratorOffset = 28;  // cooling generators follow in NcmSystemTypes
constexpr int kActivityLabelWidth = 40;

// The lines of one writing: the open and every write are checked; after
// the first failure it is reported once and later lines are dropped. The
// file is written beside the one of that name, which it replaces only when
// finished whole.
class NcmLines {
 public:
  // The unit number is derived from BaseFileUnit and is the same for each instance, so two
  // NcmLines must not be alive at once. A failed open leaves the object usable: put then drops its
  // lines and finish returns false.
  explicit NcmLines(const std::string& file) : unit_(BaseFileUnit.unit + 1), file_(file) {
    int ier = 0;
    OPENSEQREPLACE(unit_, file_, 3, ier);
    if (ier != 0) fail(file_);
  }
  // A writing left unfinished replaces nothing.
  ~NcmLines() {
    // Reached without finish when a writer leaves early, for example through an exception. After
    // finish the unit is already closed and must not be touched again.
    if (!finished_) abandon_unit(unit_);
  }
  // A copy would hold the same unit, and both destructors could then abandon it.
  NcmLines(const NcmLines&) = delete;
  NcmLines& operator=(const NcmLines&) = delete;

  bool ok() const { return !failed_; }
  void put(std::string_view line) {
    // Testing failed_ before writing keeps the message to one per file, however many lines the
    // section writers still send.
    if (!failed_ && write_line(unit_, line) != 0) fail(" ");
  }
  // Closes the file; true when it took the place of the old one whole.
  bool finish() {
    // Set before anything else, so that the destructor leaves the unit alone whatever happens
    // below.
    finished_ = true;
    // Flushing brings out write errors still held back by buffering while they can still stop the
    // replacement.
    if (!failed_ && flush_unit(unit_) != 0) fail(" ");
    int ier = 0;
    // Called after a failure too, since the unit still has to be closed; the second argument then
    // says that the new file is not to take the old one's place.
    CLOSESEQREPLACE(unit_, !failed_, ier);
    return !failed_ && ier == 0;
  }

 private:
  void fail(std::string_view second) {
    failed_ = true;
    USRMSG("Problem writing data to sbem file", second, "W");
  }
  int unit_;
  std::string file_;
  bool failed_ = false;
  bool finished_ = false;
};

// Stored names may carry trailing blanks from fixed-width fields; this gives a copy without them,
// so that an all-blank name also tests as empty.
std::string text(std::string_view s) { return std::string(trim_right(s)); }

// An entry's name, or a blank one for an index outside its table.
template <int N>
std::string name_of(const Array1<std::string, N>& names, int index) {
  // The range test comes before the access, so a model with a wrong index yields a line with a
  // blank name instead of a read outside the table.
  return Array1<std::string, N>::in_range(index) ? text(names[index]) : "";
}

// Padded to 12 so that the columns after the name line up in the text form. The comma-separated
// writers pass the result through text() to take the padding off again.
std::string zone_name(int zone) { return pad(name_of(ZoneNames.name, zone), 12); }

std::string hvac_name(int system) {
  // Also serves hot-water links, where the caller negates the link first. An index outside the
  // array gives an empty name.
  return Array1<NcmHvacSystem, kMaxNcmHvacSystems>::in_range(system)
             ? text(NcmHvacSystems.system[system].name)
             : "";
}

std::string dhw_name(int system) {
  return Array1<NcmDhwSystem, kMaxNcmDhwSystems>::in_range(system)
             ? text(NcmDhwSystems.system[system].name)
             : "";
}

// The writers' file name: the project root, else the model's root name.
std::string file_root() {
  const std::string root = text(NcmProjectRoot.name);
  // The test is made after trimming, so a project root of blanks counts as unset and the model's
  // root name is used.
  return root.empty() ? text(ModelConfigFile.root) : root;
}

// The permeability check is done unless the model says "NO".
void settle_permeability_check() {
  std::string& flag = NcmAssessorData.air_permeability_check;
  // Padding first lets NO match with or without its trailing blank. An empty flag, a lower-case
  // "no" or any other text becomes "YES". The store itself is changed, so the settled value
  // outlives the writing.
  if (pad(flag, kNcmFlagWidth) != "NO ") flag = "YES";
}

// The index is not checked here; the section writers pass only the kNcm constants.
std::string assessor(int which) { return text(NcmAssessorData.text[which]); }

// The BRUKL codes of an HVAC system, from the database's code tables.
int brukl_heating(const NcmHvacSystem& h) {
  // The code table is indexed by all three values together, so each must be in range before the
  // lookup; a single bad one gives kNoBruklCode.
  if (!Array1<int, kNcmHvacTypes>::in_range(h.system_type) ||
      !Array1<int, kNcmFuels>::in_range(h.fuel) ||
      !Array1<int, kNcmSystemTypes>::in_range(h.heating_generator)) {
    return kNoBruklCode;
  }
  const int code = NcmHvacTypes.heating_code(h.system_type, h.fuel, h.heating_generator);
  // A table entry of zero or less means there is no code for that combination, and it is reported
  // the same way as a bad index.
  return code < 1 ? kNoBruklCode : code;
}

int brukl_cooling(const NcmHvacSystem& h) {
  // Must come before the range tests: an uncooled system may have cooling generator 0, and would
  // otherwise risk being reported as having no known code. Type 11 returns here, type 12 goes on
  // to the table.
  if (h.system_type <= kLastUncooledHvacType) return kNcmNoCoolingEfficiencies;
  if (!Array1<int, kNcmHvacTypes>::in_range(h.system_type) ||
      !Array1<int, kNcmCoolingCodes>::in_range(h.cooling_generator)) {
    return kNoBruklCode;
  }
  const int code = NcmHvacTypes.cooling_code(h.system_type, h.cooling_generator);
  return code > 0 ? code : kNoBruklCode;
}

int brukl_fan(const NcmHvacSystem& h) {
  // Depends on the system type alone. An unknown type gives 0, not the kNoBruklCode used for
  // heating and cooling.
  return Array1<int, kNcmHvacTypes>::in_range(h.system_type) ? NcmHvacTypes.sfp_index[h.system_type]
                                                             : 0;
}

int brukl_dhw(const NcmDhwSystem& d) {
  const bool known = Array1<int, kNcmDhwGenerators>::in_range(d.generator_type) &&
                     Array1<int, kNcmDhwFuels>::in_range(d.fuel);
  // Generator and fuel select the entry together; if either is outside its table the index is 0,
  // as for fans.
  return known ? NcmDhwGenerators.brukl_index(d.generator_type, d.fuel) : 0;
}

std::string cooling_generator_name(const NcmHvacSystem& h) {
  // The sum is what gets range-checked, against the whole of NcmSystemTypes. Callers handle
  // generator 0 themselves, because 28 + 0 would name the entry before the first cooling
  // generator.
  return name_of(NcmSystemTypes.name, kCoolingGeneratorOffset + h.cooling_generator);
}

std::string activity_label(int activity) {
  return Array1<NcmActivity, kNcmActivities>::in_range(activity)
             ? text(NcmActivities[activity].label)
             : "";
}

// Capped because the zone loops index the link arrays directly, from 1 to this number, without
// testing each index.
int zones() { return ModelSize.zones < kMaxZones ? ModelSize.zones : kMaxZones; }
// The three system counts are held between 0 and their array sizes. The section writers use them
// both for the totals they print and as loop limits, so the total and the number of entries
// written agree.
int hvac_count() { return std::clamp(NcmHvacSystems.count, 0, kMaxNcmHvacSystems); }
int dhw_count() { return std::clamp(NcmDhwSystems.count, 0, kMaxNcmDhwSystems); }
int renewable_count() { return std::clamp(NcmRenewables.count, 0, kMaxNcmRenewables); }

// Every number of both forms is read as a word (after its line's key in
// the text form): a value too wide for its field is written whole, and one
// that fills its field is kept apart from the name or number before it.
std::string field(int value, int width) { return whole_I(value, width); }
std::string field(float value, int width, int decimals) {
  return whole_F(value, {width, decimals});
}
// text and then the field.
std::string with_field(std::string text, int value, int width) {
  // The string is taken by value, so the caller's own is untouched and calls can be nested to
  // build several columns. The parameter hides the text() function inside this body.
  append_whole_I(text, value, width);
  return text;
}
std::string with_field(std::string text, float value, int width, int decimals) {
  append_whole_F(text, value, {width, decimals});
  return text;
}

std::string date(int day, int month, int year, std::string_view separator) {
  // With a one-character separator and values that fit, a date takes 2 + 1 + 2 + 1 + 4 = 10
  // characters. The text form passes a blank and the comma-separated form a comma.
  return field(day, 2) + std::string(separator) + field(month, 2) + std::string(separator) +
         field(year, 4);
}

// ---------------------------------------------------------------------------
// The text form.

void text_head(NcmLines& out) {
  const NcmBuildingDataType& b = NcmBuildingData;
  out.put("*SBEM 1.1");
  out.put("UPR number, " + assessor(kNcmUprn));
  out.put("Inspection date (D/M/Y) , " +
          date(b.inspection_day, b.inspection_month, b.inspection_year, " "));
  out.put("Accr scheme, " + assessor(kNcmScheme));
  out.put("assessor reg numb, " + assessor(kNcmRegistration));
  out.put("trading name, " + assessor(kNcmEmployer));
  out.put("trade address, " + assessor(kNcmAddress));
  out.put("party disclosure, " + assessor(kNcmDisclosure));
  out.put("qualifications assessor, " + assessor(kNcmQualification));
  out.put("insurer company, " + assessor(kNcmInsurer));
  out.put("insurance policy number, " + assessor(kNcmPolicy));
  out.put("Insurance policy start date (D/M/Y) , " +
          date(b.insurance_start_day, b.insurance_start_month, b.insurance_start_year, " "));
  out.put("Insurance policy expiry date (D/M/Y) , " +
          date(b.insurance_expiry_day, b.insurance_expiry_month, b.insurance_expiry_year, " "));
  out.put("Insurance policy cover limit , " + field(b.insurance_cover_limit, 9));
  out.put("project complexity, " + assessor(kNcmComplexity));
  out.put("Building type index, " + field(b.building_type, 4));
  // Zero means the type has not been chosen, so words are written in place of a table name. An
  // index outside the table leaves the name blank.
  out.put("Building type, " + (b.building_type == 0
                                   ? std::string("not defined yet")
                                   : name_of(NcmBuildingTypes.name, b.building_type)));
  // A strategy of 0 is likewise spelled out and never looked up in the table.
  if (b.services_strategy == 0) {
    out.put("Building services strategy, 0 not defined yet");
  } else {
    out.put("Building services strategy, " + field(b.services_strategy, 3) + " " +
            name_of(NcmServiceStrategies.name, b.services_strategy));
  }
  out.put("Building Regulations, " + field(b.regulations, 3) + " " +
          name_of(NcmRegulations.name, b.regulations));
  out.put("Building Design Stage, " + field(b.design_stage, 3) + " " +
          name_of(NcmDesignStages.name, b.design_stage));
  // Type 0 means the Scottish regulations do not apply. Both lines are still written, so the head
  // has the same number of lines either way; the second then says N/A instead of the stored
  // answer.
  if (b.scottish_type == 0) {
    out.put("Scottish building type, " + field(0, 3) + " " +
            " Scottish regulations not being followed! ");
    out.put("Accredited construction details (Scotland) followed?  N/A");
  } else {
    out.put("Scottish building type, " + field(b.scottish_type, 3) + " " +
            name_of(NcmScottishBuildingTypes.name, b.scottish_type));
    out.put("Accredited construction details (Scotland) followed?  " +
            text(NcmAssessorData.accredited_details));
  }
  out.put("Building permeability at 50Pa in m3/m2.hour, " + field(b.air_permeability, 5, 2));
  // Must run before the next line, which prints the flag this call settles.
  settle_permeability_check();
  out.put("Compliance check to be performed on air permeability value? " +
          text(NcmAssessorData.air_permeability_check));
  for (int i = 1; i <= zones(); ++i) {
    out.put(
        with_field("Zone_permeability " + zone_name(i), NcmZoneLinks.air_permeability[i], 7, 4) +
        " # ach");
  }
}

// Writes the systems first and the zone links after them, so that the system numbers in the links
// refer to entries already listed above.
void text_hvac(NcmLines& out) {
  out.put(with_field("*HVAC Systems", hvac_count(), 4) + " # total number of systems");
  for (int s = 1; s <= hvac_count(); ++s) {
    const NcmHvacSystem& h = NcmHvacSystems.system[s];
    out.put("HVAC system number, " + field(s, 3));
    out.put("# HVAC system name, index and type ");
    out.put(text(h.name));
    out.put(" " + field(h.system_type, 4) + " " + name_of(NcmHvacTypes.name, h.system_type));
    out.put(" " + field(h.ventilation, 4) + " #Ventilation strategy ");
    out.put("# heat generator efficiency, index and name");
    out.put(" " + field(h.heating_efficiency, 6, 3) + " " + field(h.heating_generator, 4) + " " +
            name_of(NcmSystemTypes.name, h.heating_generator));
    // The width of 5 just holds -5555, the value for a missing code.
    out.put(" " + field(brukl_heating(h), 5) + " " + " # BRUKL heat generator index number");
    out.put("# fuel type index and name");
    out.put(" " + field(h.fuel, 4) + " " + name_of(NcmFuels.name, h.fuel));
    out.put("# cool generator efficiency, index and name ");
    // Generator 0 means none was given. The efficiency is still written first in its usual place,
    // with a remark where the index and name would stand.
    if (h.cooling_generator != 0) {
      out.put(" " + field(h.cooling_efficiency, 6, 3) + " " + field(h.cooling_generator, 4) + " " +
              cooling_generator_name(h));
    } else {
      out.put(" " + field(h.cooling_efficiency, 6, 3) + " # No cool generator specified");
    }
    out.put(" " + field(brukl_cooling(h), 5) + " # BRUKL cool generator index number");
    out.put(" " + field(h.sfp, 6, 3) + " " + " # Specific fan power W/l/s (0 if fans N/A)");
    out.put(" " + field(brukl_fan(h), 5) + " " + " # BRUKL fan index number");
    out.put("*LeakageClass," + text(h.duct_leakage_class) + "," + text(h.ahu_leakage_class) +
            " #classes for ductwork leakage & AHU leakage");
    out.put("*AuxilEnergyCalculation," + field(h.duct_leakage, 6, 4) + "," +
            field(h.ahu_leakage, 6, 4) + " # constants for ductwork leakage & AHU leakage");
  }
  out.put(with_field("*Zone to system linkage", zones(), 4) + " # total number of zones");
  for (int i = 1; i <= zones(); ++i) {
    const int system = NcmZoneLinks.hvac_system[i];
    // Only system 0 gets the remark. Another number without an entry in the array is written as it
    // is, followed by a blank name.
    out.put("Zone " + zone_name(i) + " is linked to system number " + field(system, 3) +
            (system == 0 ? " No HVAC system for this zone!" : " " + hvac_name(system)));
  }
}

// The hot-water system of a zone as the zone lines name it.
std::string zone_dhw_text(int link) {
  // The sign of the link selects the table: 2 names hot-water system 2, -3 names HVAC system 3
  // heating the water, and 0 is the default system.
  if (link > 0) return " " + pad(dhw_name(link), kNcmSystemNameWidth);
  if (link < 0) return " (HVAC system) " + pad(hvac_name(-link), kNcmSystemNameWidth);
  return " Default DHW system";
}

// Lists the hot-water generators and then the zone links, where the number keeps its sign: a zone
// served by HVAC system 3 shows -3.
void text_dhw(NcmLines& out) {
  out.put(with_field("*DHW generators", dhw_count(), 4) + " # total number of DHW generators");
  for (int s = 1; s <= dhw_count(); ++s) {
    const NcmDhwSystem& d = NcmDhwSystems.system[s];
    out.put(with_field("DHW generator number", s, 4));
    out.put("# name, efficiency, type index, fuel type index, BRUKL index");
    out.put("# type (0=simple,1=storage,2=storage with circulation loop)");
    out.put(pad(d.name, kNcmSystemNameWidth));
    out.put(field(d.efficiency, 6, 3) + " " + field(d.generator_type, 4) + " " + field(d.fuel, 4) +
            " " + field(brukl_dhw(d), 4) + " " + field(d.storage_type, 4));
    out.put("# storage tank m3, system loss MJ/mnth, circ loss W/m,");
    out.put("# pump power kW, loop length m");
    // The five values follow the order given in the two comment lines just written. They are
    // written for each storage type, including simple systems without a tank.
    out.put(field(d.supplementary[1], 6, 0) + " " + field(d.supplementary[2], 7, 2) + " " +
            field(d.supplementary[3], 6, 3) + " " + field(d.supplementary[4], 6, 3) + " " +
            field(d.supplementary[5], 6, 0));
  }
  out.put(with_field("*Zone to DHW linkage", zones(), 4) + " # total number of zones");
  out.put("#Zone        dead-leg (m)    linked DHW system no. & name");
  for (int i = 1; i <= zones(); ++i) {
    const int link = NcmZoneLinks.dhw_link[i];
    // The description is cut to 64 characters and then trimmed, which removes the padding
    // zone_dhw_text adds after a name.
    out.put(zone_name(i) + "   " + field(NcmZoneLinks.dead_leg[i], 6, 2) + "      " +
            field(link, 3) + " " + text(cut(zone_dhw_text(link), 64)));
  }
}

void text_zone_links(NcmLines& out) {
  const NcmZoneLinksType& z = NcmZoneLinks;
  out.put(with_field("*Zone to activity linkage", zones(), 4) + " # total number of zones");
  for (int i = 1; i <= zones(); ++i) {
    // An activity below 1 is undefined. Both numbers are then written as 0, even if a high-level
    // activity is stored.
    if (z.activity[i] < 1) {
      out.put("Zone " + zone_name(i) + " 0" + " 0" +
              " # is linked to activity number 0 (undefined activity)");
    } else {
      // The inner call adds the high-level activity in 4 columns, the outer one the activity in 6.
      // Padding the label keeps the trailing remark in one column.
      out.put(with_field(with_field("Zone " + zone_name(i), z.high_level_activity[i], 4),
                         z.activity[i], 6) +
              " " + pad(activity_label(z.activity[i]), kActivityLabelWidth) +
              " # is linked to activity number ");
    }
  }
  out.put("*Zone to lighting type linkage");
  for (int i = 1; i <= zones(); ++i) {
    // Kind 1 gives the zone's own lighting gain. Kind 0 refers to a lighting type, which counts as
    // undefined below 1. Any other kind writes no linkage line.
    if (z.lighting_kind[i] == 1) {
      out.put("User_defined Zone" + zone_name(i) +
              " uses heat gains from lights of (W/m2 per 100 lux): " + "  " + " " +
              field(z.lighting_gain[i], 7, 2));
    } else if (z.lighting_kind[i] == 0 && z.lighting_type[i] >= 1) {
      // The reader takes the type from column 67 on, the second of its field.
      out.put(with_field(
                  "default_type Zone" + zone_name(i) + " is linked to lighting type number " + "  ",
                  z.lighting_type[i], 3) +
              " " + pad(name_of(NcmLightingTypes.name, z.lighting_type[i]), 70));
    } else if (z.lighting_kind[i] == 0) {
      out.put("Zone " + zone_name(i) + " is linked to lighting type number     0 (undefined type)");
    }
    out.put(std::string("# Light control type, daylight sensor, photoelectric control") +
            " occupancy sensing, PEsensor & occupancy sensor parasitic " +
            "power, approximate daylight factors for front and rear");
    // Flags come first, 4 columns each, then the values in 7 columns with 2 decimals, all on one
    // line. This line follows for each zone, whatever its lighting kind.
    std::string controls;
    for (int k = 1; k <= kNcmControlFlags; ++k) {
      controls = with_field(controls, z.lighting_controls(i, k), 4);
    }
    for (int k = 1; k <= kNcmControlValues; ++k) {
      controls = with_field(controls, z.lighting_control_values(i, k), 7, 2);
    }
    out.put(controls);
  }
}

void text_tail(NcmLines& out) {
  out.put("*Number of renewable energy systems " + field(renewable_count(), 4));
  for (int r = 1; r <= renewable_count(); ++r) {
    // The name is padded to its full width so that the type and the four values after it start in
    // the same columns on each line.
    std::string line = with_field(pad(NcmAssessorData.renewable[r], kRenewableNameWidth),
                                  NcmRenewables.type[r], 4);
    for (int k = 1; k <= 4; ++k) line = with_field(line, NcmRenewables.data(r, k), 10, 3);
    out.put(line);
  }
  out.put("*dsm_testing " + field(NcmBuildingData.dsm_testing, 1));
}

// ---------------------------------------------------------------------------
// The comma-separated form.

void csv_head(NcmLines& out) {
  const NcmBuildingDataType& b = NcmBuildingData;
  // These lines are fixed: the names and addresses marked xxxx are not taken from the stores.
  for (const char* line : {"*SBEM 1.1", "Project_name,xxxx", "*Site", "Building_address,xxxx",
                           "Building_owner_name,xxxx", "Building_owner_address,xxxx", "*Certifier",
                           "Certifier_name,xxxx", "Certifier_address,xxxx"}) {
    out.put(line);
  }
  out.put("UPR_number," + assessor(kNcmUprn));
  out.put("Inspection_date," + date(b.inspection_day, b.inspection_month, b.inspection_year, ",") +
          " # (D/M/Y)");
  out.put("Accr_scheme," + assessor(kNcmScheme));
  out.put("Assessor_reg_numb," + assessor(kNcmRegistration));
  out.put("Trading_name," + assessor(kNcmEmployer));
  out.put("Trade_address," + assessor(kNcmAddress));
  out.put("Party_disclosure," + assessor(kNcmDisclosure));
  out.put("Qualifications_assessor," + assessor(kNcmQualification));
  out.put("*Insurance");
  out.put("Insurer_company," + assessor(kNcmInsurer));
  out.put("Insurance_policy_number," + assessor(kNcmPolicy));
  out.put("Insurance_policy_start_date," +
          date(b.insurance_start_day, b.insurance_start_month, b.insurance_start_year, ",") +
          "  # (D/M/Y)");
  out.put("Insurance_policy_expiry_date," +
          date(b.insurance_expiry_day, b.insurance_expiry_month, b.insurance_expiry_year, ",") +
          "  # (D/M/Y)");
  out.put("Insurance_policy_cover_limit," + field(b.insurance_cover_limit, 9));
  out.put("Project_complexity," + assessor(kNcmComplexity));
  out.put("*Building");
  out.put("Building_type_index," + field(b.building_type, 3));
  out.put("Building_type," + (b.building_type == 0
                                  ? std::string("not defined yet")
                                  : name_of(NcmBuildingTypes.name, b.building_type)));
  if (b.services_strategy == 0) {
    out.put("Building_services_strategy, 0, not defined yet");
  } else {
    out.put("Building_services_strategy," + field(b.services_strategy, 2) + "," +
            name_of(NcmServiceStrategies.name, b.services_strategy));
  }
  out.put("Building_regulations," + field(b.regulations, 2) + "," +
          name_of(NcmRegulations.name, b.regulations));
  out.put("Building_design_stage," + field(b.design_stage, 2) + "," +
          name_of(NcmDesignStages.name, b.design_stage));
  if (b.scottish_type == 0) {
    out.put("Scottish_building_type," + field(0, 2) + "," +
            "Scottish regulations not being followed");
    out.put("Accredited_construction_details_Scotland,N/A");
  } else {
    out.put("Scottish_building_type," + field(b.scottish_type, 2) + "," +
            name_of(NcmScottishBuildingTypes.name, b.scottish_type));
    out.put("Accredited_construction_details_Scotland," + text(NcmAssessorData.accredited_details));
  }
  out.put("*Permeability");
  out.put("Building_permeability_at_50Pa," + field(b.air_permeability, 5, 2));
  // Called here as well as in the text form, because either writer may be run without the other; a
  // second call changes nothing.
  settle_permeability_check();
  out.put("Compliance_check_on_air_permeability," + text(NcmAssessorData.air_permeability_check));
  for (int i = 1; i <= zones(); ++i) {
    out.put("Zone_permeability," + text(zone_name(i)) + "," +
            field(NcmZoneLinks.air_permeability[i], 6, 4) + " # zone name, ach");
  }
}

// Carries the same values as text_hvac, but puts a tag before most of them and opens each system
// with a start line.
void csv_hvac(NcmLines& out) {
  out.put("*HVAC," + field(hvac_count(), 4) + " # total number of HVAC systems");
  for (int s = 1; s <= hvac_count(); ++s) {
    const NcmHvacSystem& h = NcmHvacSystems.system[s];
    out.put("HVAC_system_start");
    out.put("HVAC_system_name," + text(h.name) + " # system name (from user)");
    out.put("HVAC_system_type," + field(h.system_type, 3) + "," +
            name_of(NcmHvacTypes.name, h.system_type) + " # index & type name");
    out.put("HVAC_heat_gen_eff," + field(h.heating_efficiency, 6, 3) + " # heat gen efficiency");
    out.put("HVAC_heat_gen_index," + field(h.heating_generator, 4) + "," +
            name_of(NcmSystemTypes.name, h.heating_generator) + " # HVAC heat gen index & name");
    // The field is 4 wide, yet -5555 has 5 characters; it comes out whole because field never cuts
    // a number.
    out.put("BRUKL_heat_gen_index," + field(brukl_heating(h), 4) +
            " # BRUKL heat generator index number");
    out.put("HVAC_heat_gen_fuel," + field(h.fuel, 4) + "," + name_of(NcmFuels.name, h.fuel) +
            " # HVAC heat fuel type index & name");
    if (h.cooling_generator != 0) {
      out.put("HVAC_cool_gen_eff," + field(h.cooling_efficiency, 6, 3) + " # cool gen efficiency");
      out.put("HVAC_cool_gen_index," + field(h.cooling_generator, 4) + "," +
              cooling_generator_name(h) + " # HVAC cool gen index & name");
    } else {
      out.put("HVAC_cool_gen_eff," + field(h.cooling_efficiency, 6, 3) +
              " # No cool generator specified");
    }
    out.put("BRUKL_cool_gen_index," + field(brukl_cooling(h), 5) +
            " # BRUKL cool generator index number");
    out.put("HVAC_fan_power," + field(h.sfp, 6, 3) + " # Specific fan power W/l/s (0 if fans N/A)");
    out.put("BRUKL_fan_index," + field(brukl_fan(h), 5) + " # BRUKL fan index number");
    out.put("*LeakageClass," + text(h.duct_leakage_class) + "," + text(h.ahu_leakage_class) +
            " # classes for ductwork leakage & AHU leakage respectively");
    out.put("*AuxilEnergyCalculation," + field(h.duct_leakage, 6, 4) + "," +
            field(h.ahu_leakage, 6, 4) +
            " # constants for ductwork leakage & AHU leakage respectively");
  }
  out.put("*Zone_to_system_linkage");
  out.put("# Tag, Zone, HVAC index, HVAC name");
  for (int i = 1; i <= zones(); ++i) {
    const int system = NcmZoneLinks.hvac_system[i];
    out.put("Zone_Sys_link," + text(zone_name(i)) + "," + field(system, 3) + "," +
            (system == 0 ? std::string("No HVAC system for this zone!") : hvac_name(system)));
  }
}

void csv_dhw(NcmLines& out) {
  out.put("*DHW_generators," + field(dhw_count(), 4) + " # total number of DHW generators");
  for (int s = 1; s <= dhw_count(); ++s) {
    const NcmDhwSystem& d = NcmDhwSystems.system[s];
    out.put("DHW_generator_number," + field(s, 4));
    out.put("# name, efficiency, type index, fuel type index, BRUKL index");
    out.put("# type (0=simple,1=storage,2=storage with circulation loop)");
    out.put(text(d.name) + "," + field(d.efficiency, 6, 3) + "," + field(d.generator_type, 4) +
            "," + field(d.fuel, 4) + "," + field(brukl_dhw(d), 4) + "," + field(d.storage_type, 4));
    out.put(std::string("# storage tank m3, system loss MJ/mnth, circ loss W/m,") +
            " pump power kW, loop length m");
    // Separated by blanks as in the text form, not by commas.
    out.put(field(d.supplementary[1], 6, 0) + " " + field(d.supplementary[2], 7, 2) + " " +
            field(d.supplementary[3], 6, 3) + " " + field(d.supplementary[4], 6, 3) + " " +
            field(d.supplementary[5], 6, 0));
  }
  out.put("*Zone_to_DHW_linkage");
  out.put("# Tag, Zone, dead-leg (m), linked DHW system no. & name");
  for (int i = 1; i <= zones(); ++i) {
    const int link = NcmZoneLinks.dhw_link[i];
    // Follows the same sign rule as zone_dhw_text, but without the padding and the leading blanks.
    const std::string linked = link > 0   ? dhw_name(link)
                               : link < 0 ? "(HVAC system) " + hvac_name(-link)
                                          : std::string("Default DHW system");
    out.put("Zone_DHW_link," + text(zone_name(i)) + "," + field(NcmZoneLinks.dead_leg[i], 5, 2) +
            "," + field(link, 3) + "," + text(linked));
  }
}

// Covers activities and lighting types only; the lighting control lines of the text form have no
// counterpart here.
void csv_zone_links(NcmLines& out) {
  const NcmZoneLinksType& z = NcmZoneLinks;
  out.put("*Zone_to_activity_linkage");
  out.put("# Tag, Zone, activity type, activity (csv) index, name");
  for (int i = 1; i <= zones(); ++i) {
    const std::string head = "Zone_activity_link," + text(zone_name(i));
    // The two zeros stand in for the high-level activity and the activity, so the numbers keep
    // their places after the zone name.
    if (z.activity[i] < 1) {
      out.put(head + ",0" + ",0" + " # is linked to activity number 0 (undefined activity)");
    } else {
      out.put(head + "," + field(z.high_level_activity[i], 3) + "," + field(z.activity[i], 4) +
              "," + activity_label(z.activity[i]));
    }
  }
  out.put("*Zone_to_lighting_type_linkage");
  for (int i = 1; i <= zones(); ++i) {
    const std::string name = text(zone_name(i));
    if (z.lighting_kind[i] == 1) {
      out.put("User_defined,Zone," + name + "," + field(z.lighting_gain[i], 7, 2) +
              " # uses heat gains from lights of (W/m2 per 100 lux)");
    } else if (z.lighting_kind[i] == 0 && z.lighting_type[i] >= 1) {
      out.put("Default_type,Zone" + name + "," + field(z.lighting_type[i], 3) + "," +
              name_of(NcmLightingTypes.name, z.lighting_type[i]) +
              " # linked to lighting type number");
    } else if (z.lighting_kind[i] == 0) {
      out.put("Undefined_type,Zone" + name +
              " # is linked to lighting type number 0 (undefined type)");
    }
  }
}

void csv_tail(NcmLines& out) {
  out.put("*Number_of_renewable_systems," + field(renewable_count(), 3));
  for (int r = 1; r <= renewable_count(); ++r) {
    std::string line =
        text(NcmAssessorData.renewable[r]) + "," + field(NcmRenewables.type[r], 4) + ",";
    // The four values are appended as 10-column fields after the last comma, with no commas
    // between them.
    for (int k = 1; k <= 4; ++k) line = with_field(line, NcmRenewables.data(r, k), 10, 3);
    out.put(line);
  }
  out.put("*dsm_testing " + field(NcmBuildingData.dsm_testing, 1));
}

}  // namespace

void NCMWRITE() {
  // The model names the new file, in its field, only once it is written
  // whole; a name too long for that field is refused, never cut into another.
  const std::string file = file_root() + "_str.ncm";
  // Tested before NcmLines is made, so a refused name opens no file and leaves the recorded name
  // as it was.
  if (report_long_name("The compliance data file's name", file, kFileNameWidth)) return;
  NcmLines out(file);
  text_head(out);
  text_hvac(out);
  text_dhw(out);
  text_zone_links(out);
  text_tail(out);
  // If a write fails halfway, the remaining sections still run but add nothing, finish returns
  // false and the model keeps naming its earlier file.
  if (out.finish()) NcmAssessorData.file = file;
}

void NCMWRCSV() {
  // Only opened while it is written: kept whole.
  NcmLines out(file_root() + "_str.ncm1");
  csv_head(out);
  csv_hvac(out);
  csv_dhw(out);
  csv_zone_links(out);
  csv_tail(out);
  // Needed even though the result is not used: without this call the destructor would abandon the
  // unit and the new file would never take its place.
  out.finish();
}

}  // namespace halv
