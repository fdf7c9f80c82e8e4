// The configuration file's assessment data: the assessment year and water
// properties, compliance lines, images, energy factors, the performance
// indicator reference, the wind calculator block, further side files, the
// temporal file, the simulation parameter sets, the notes file and the
// ground section.
#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

#include "common/environment.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/written_numbers.h"
#include "config/config_reader_keywords.h"
#include "config/config_writer_lines.h"
#include "model/model_description.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/ipv_definition.h"

namespace halv::config_writer {
namespace {

// The year a model gets when it has none: that of a new model.
constexpr int kNewModelYear = 2021;

// Whether the reader's check of the calendar against `year` leaves every day
// of the calendar as it is.
bool calendar_agrees(int year) {
  const CalendarDayTypesType& days = CalendarDayTypes;
  if (cut(CalendarNames.name, 7) == "UNKNOWN") return true;  // no calendar is written
  if (days.count > 4) return true;                           // the reader does not check it
  // Only types 1 to 3 follow the weekday, so days of another type are passed over. With 1 January
  // held as type 1, 2021 agrees because that day is a Friday, while 2022 makes it a Saturday, type
  // 2, and is refused. A date the year cannot place gives 0 and so counts as a disagreement.
  for (int doy = 1; doy <= kDaysInYear; ++doy) {
    const int type = days.day_type[doy];
    if (type >= 1 && type <= 3 && weekday_day_type(doy, year) != type) return false;
  }
  return true;
}

// Relies on settle_assessment_year having run: EMKCFG calls it before any line is written, so a
// year the reader would not take has been replaced by now.
void write_assessment(ConfigLines& out) {
  const SimulationOptionsType& options = SimulationOptions;
  out.commented(kWideComment, keyword_integers("*year ", {options.year}, 4), "assessment year");
  // The conductivity has a narrower field than the three values after it, which is why it starts
  // the line alone and the others are appended.
  std::string water = keyword_reals("*water_in_zones ", {options.water_conductivity}, {4, 1});
  for (float v : {options.water_density, options.water_specific_heat, options.water_absorptivity}) {
    append_whole_F(water, v, {7, 1});
  }
  out.commented(kWideComment, water, "water cond, density, spec heat, shortwave abs");
}

// The assessor's file and the model variant are tested separately, so a model can get both lines,
// one of them or neither. The variant keywords carry no value: the keyword itself is the
// information.
void write_compliance(ConfigLines& out) {
  if (NcmModelFlags.indicator >= 1 && not_unkn(NcmAssessorData.file)) {
    out.put(keyword_name("*ncm ", NcmAssessorData.file));
  }
  switch (NcmModelFlags.variant) {
    case kNcmNotional:
      out.commented(kNarrowComment, "*not", "UK NCM notional model (10% thermal bridges");
      break;
    case kNcmReference:
      out.commented(kNarrowComment, "*ref", "UK NCM reference model");
      break;
    case kNcmTypical:
      out.commented(kNarrowComment, "*typ", "UK NCM typical model");
      break;
    case kNcmStripped:
      out.commented(kNarrowComment, "*str", "UK NCM stripped model");
      break;
    default:
      break;
  }
}

void write_images(ConfigLines& out) {
  const ModelImagesType& images = ModelImages;
  const int count = std::min(images.count, kMaxImages);
  for (int i = 1; i <= count; ++i) {
    out.put("*img " + pad(images.format[i], kImageCodeWidth) + "  " +
            pad(images.focus[i], kImageCodeWidth) + "  " + std::string(trim_right(images.file[i])));
    // The documentation line belongs to the image line just before it and is written even for a
    // blank text, so from version 4 on the two kinds of line stay paired.
    if (ConfigVersion.version > 3) out.put(keyword_name("*imdoc ", images.documentation[i]));
  }
}

struct EmissionLine {
  const char* keyword;
  const char* comment;
};

// Indexed by end use less one, so the order here must match that of the end uses in EnergyFactors:
// heating, cooling, lighting, fans, small power, hot water. A row out of place would put one use's
// emissions under another's keyword.
constexpr std::array<EmissionLine, kEndUses> kEmissionLines{{
    {"*htemis ", "heating emissions CO2,NOX,SOX"},
    {"*clemis ", "cooling emissions CO2,NOX,SOX"},
    {"*ltemis ", "lighting emissions CO2,NOX,SOX"},
    {"*fnemis ", "fan/pump emissions CO2,NOX,SOX"},
    {"*spemis ", "small power emissions CO2,NOX,SOX"},
    {"*hwemis ", "DHW emissions CO2,NOX,SOX"},
}};

// Writes one line with the primary energy factors of all end uses side by side, then one line for
// each end use with its emissions by gas. Nothing is written unless the factors are marked as
// given.
void write_energy_factors(ConfigLines& out) {
  const EnergyFactorsType& factors = EnergyFactors;
  if (factors.given != 1) return;
  out.put("# prim energy conv (heat,cool,lights,fan,sml pwr,hot water)");
  std::string line = "*pmorphel ";
  for (int use = 1; use <= kEndUses; ++use) append_whole_F(line, factors.primary[use], {6, 3});
  out.put(line);
  for (int use = 1; use <= kEndUses; ++use) {
    std::string data = kEmissionLines[use - 1].keyword;
    for (int gas = 1; gas <= kEmissionGases; ++gas) {
      append_whole_F(data, factors.emission(use, gas), {9, 3});
    }
    out.commented(kNarrowComment, data, kEmissionLines[use - 1].comment);
  }
}

// The miscellaneous folder the performance-indicator file goes to is made
// when it is missing, in-process (no shell command is composed from it).
void make_misc_folder(const std::string& separator) {
  const std::string folder = ".." + separator + "msc";
  std::error_code error;
  // The error argument keeps a failed query from throwing; it then counts as a missing folder, and
  // making it is attempted.
  if (std::filesystem::is_directory(folder + separator, error)) return;
  USRMSG("Creating folder:", "mkdir " + folder, "-");
  make_folders(folder);
  ModelFolders.misc = folder;
}

// Besides adding a line to the configuration, this can make a folder, write the indicator file and
// change the stores. That is why it tests out.ok() itself: after a failed line nothing more should
// be created on disk. Without a metric or a demand there is nothing to refer to.
void write_ipv_reference(ConfigLines& out, const WriteContext& context) {
  IpvDefinitionType& ipv = IpvDefinition;
  if (!out.ok() || (ipv.metric_count < 1 && ipv.demand_count < 1)) return;
  make_misc_folder(context.separator);
  if (ipv.report_format == 0) ipv.report_format = 2;
  // Built after make_misc_folder, which may have just changed ModelFolders.misc. With the folder
  // "../msc", the separator "/" and the root "house" the name is "../msc/house.ipv", cut to the
  // file name width.
  const std::string default_name =
      cut(std::string(trim_right(ModelFolders.misc)) + context.separator +
              std::string(trim_right(ModelConfigFile.root)) + ".ipv",
          kFileNameWidth);
  // A definition that already has a file of its own is not written again here; just its reference
  // goes out.
  if (cut(ipv.file, 7) == "UNKNOWN" || cut(ipv.file, 8) == "internal") {
    // A definition that cannot be written keeps its old reference, and the
    // configuration names no file that was not written.
    int status = 0;
    // Borrows the unit of the connections file. EMKCFG writes that file after the configuration is
    // closed, so the two uses do not overlap.
    IPVWRITE(context.connections_unit, default_name, "ipv", status);
    if (status != 0) return;
    ipv.file = default_name;
  }
  out.put(keyword_name("*ipv ", ipv.file));
}

// The values have no keywords of their own and are told apart by position, so their order must
// stay that of the heading line: six dimensions and origin coordinates, orientation, roof type,
// then the four remaining reals.
void write_calculator_block(ConfigLines& out) {
  const WindCalculatorRecordType& wind = WindCalculatorRecord;
  if (wind.given != 1) return;
  out.put("# VENTORA data");
  out.put(std::string("# building lenght/width/hight,origin (x,y,z),") +
          "orientation,roof type,roof angle,SBH,PAD,Vexp");
  std::string line = keyword_reals(
      "*ventora ",
      {wind.length, wind.width, wind.height, wind.origin_x, wind.origin_y, wind.origin_z}, {7, 2});
  append_whole_F(line, wind.orientation, {6, 1});
  append_whole_I(line, wind.roof_type, 2);
  for (float v :
       {wind.roof_angle, wind.surrounding_height, wind.plan_area_density, wind.profile_exponent}) {
    append_whole_F(line, v, {7, 2});
  }
  out.put(line);
}

// Bi-directional optics: one flag per surface connection, packed with commas.
inline constexpr int kBioptLineWidth = 144;

void write_bioptics(ConfigLines& out) {
  const ModelSideFilesType& side = ModelSideFiles;
  if (!name_set(side.bioptics)) return;
  // The clamp keeps the span taken below inside the flag store, and the same count goes on the
  // keyword line, so the number announced equals the number of flags that follow. With no
  // connections the list is still one line, holding a blank.
  const int count = std::clamp(ModelSize.connections, 0, kMaxConnections);
  out.put(keyword_integers("*biopt ", {count}, 3) + " " + std::string(trim_right(side.bioptics)));
  const std::span<const int> flags(side.bioptics_flag.begin(), side.bioptics_flag.end());
  out.packed(flags.first(static_cast<std::size_t>(count)), 'C', kBioptLineWidth, Failure::Bioptics);
}

// Each file has its own test of being present: some go by the name alone, some by a flag or count,
// and the special materials need both a count and a name that starts in the first two columns.
void write_further_side_files(ConfigLines& out) {
  const ModelSideFilesType& side = ModelSideFiles;
  if (name_set(side.demands)) out.put(keyword_name("*dmds ", side.demands));
  write_calculator_block(out);
  if (name_set(side.radiance_scene)) out.put(keyword_name("*rif ", side.radiance_scene));
  if (NonLinearThermalFlags.model != 0) out.put(keyword_name("*nlt ", side.non_linear));
  if (side.gridding_1d.given != 0) out.put(keyword_name("*g1d ", side.gridding_1d.name));
  write_bioptics(out);
  if (side.special_materials.given >= 1 && starts_filled(side.special_materials.name)) {
    out.put(keyword_name("*spf ", side.special_materials.name));
  }
  if (ElectricalNetworkFile.given >= 1) out.put(keyword_name("*pnt ", ElectricalNetworkFile.file));
}

void write_temporal(ConfigLines& out) {
  const TemporalFilesType& temporal = TemporalFiles;
  if (temporal.format == kTemporalNone) return;
  // The two text forms are referred to by their text file, and the other formats by the temporal
  // database.
  const bool text_form = temporal.format == kTemporalText2 || temporal.format == kTemporalText3;
  out.put(keyword_name("*tdf ", text_form ? temporal.file : temporal.database));
  out.put("# tdf item id, item type, <related zone>, <related surface>");
  const TemporalItemLinksType& items = TemporalItemLinks;
  // No item count is written; the closing "* end tdf" line marks where the list stops.
  const int count = std::min(items.count, kMaxTemporalItems);
  // The reader takes each as a word, the type whole: a type longer than its
  // 8 columns widens them rather than come back cut.
  for (int i = 1; i <= count; ++i) {
    const std::string type(trim_right(items.type[i]));
    out.put(pad(items.id[i], kNameWidth) + " " + pad(type, std::max<std::size_t>(type.size(), 8)) +
            " " + fmt_A(pad(items.zone[i], kTemporalRelatedWidth), 16) +
            fmt_A(pad(items.surface[i], kTemporalRelatedWidth), 16));
  }
  out.put("* end tdf");
}

// Lays out one set as five integers, the period and the name. The name comes last, after two
// blanks, since it is free text of varying length.
void write_set_line(ConfigLines& out, int i) {
  const SimulationParameterSetsType& sets = SimulationParameterSets;
  std::string data =
      keyword_integers("",
                       {sets.set_startup[i], sets.set_zone_steps[i], sets.set_plant_steps[i],
                        sets.set_save_level[i], sets.set_save_hourly[i]},
                       4);
  // A dated set has a year after each day and month, six values in all; an undated one has four
  // values and takes its year from elsewhere. The bracketing lines put round dated sets by
  // write_parameter_sets tell the two layouts apart.
  if (sets.dated[i] != 0) {
    const int widths[] = {3, 3, 5, 3, 3, 5};
    const int values[] = {sets.start_day[i], sets.start_month[i], sets.start_year[i],
                          sets.end_day[i],   sets.end_month[i],   sets.end_year[i]};
    for (int k = 0; k < 6; ++k) append_whole_I(data, values[k], widths[k]);
  } else {
    for (int v : {sets.start_day[i], sets.start_month[i], sets.end_day[i], sets.end_month[i]}) {
      append_whole_I(data, v, 4);
    }
  }
  data += "  " + std::string(trim_right(sets.name[i]));
  // Only the first set explains its columns; the later ones have the same order.
  if (i == 1) {
    out.commented(
        kWideComment, data,
        std::string("startup, zone & plant ts, ") + "save level, @ ts, period start DM & end DM");
  } else {
    out.put(data);
  }
}

// Names a result file only for the domains the model has. A building and plant model without flow,
// moisture, electrical or CFD data gets "*sblr" and "*splr" and no more.
void write_result_files(ConfigLines& out, int i) {
  const SimulationParameterSetsType& sets = SimulationParameterSets;
  const int type = ConfigurationType.type;
  if (type != kPlantOnly) out.put(keyword_name("*sblr ", sets.results(i, kBuildingResults)));
  if (FlowNetworkFile.type > 0) out.put(keyword_name("*sflr ", sets.results(i, kFlowResults)));
  if (type == kPlantOnly || type == kBuildingAndPlant) {
    out.put(keyword_name("*splr ", sets.results(i, kPlantResults)));
  }
  if (ZoneOptionalFiles.moisture_model != 0) {
    out.put(keyword_name("*smstr ", sets.results(i, kMoistureResults)));
  }
  if (ElectricalNetworkFile.given > 0) {
    out.put(keyword_name("*selr ", sets.results(i, kElectricalResults)));
  }
  // A negative activation means no CFD for this set; 0 still writes the line.
  if (sets.cfd_activation[i] >= 0) {
    std::string line = keyword_integers(
        "*scfdr ", {sets.cfd_activation[i], sets.cfd_start[i], sets.cfd_finish[i]}, 4);
    append_whole_F(line, sets.cfd_start_time[i], {7, 3});
    append_whole_F(line, sets.cfd_finish_time[i], {7, 3});
    out.put(line + " " + std::string(trim_right(sets.results(i, kCfdResults))));
  }
}

void write_parameter_sets(ConfigLines& out) {
  const SimulationParameterSetsType& sets = SimulationParameterSets;
  if (sets.count < 1) return;
  const int count = std::min(sets.count, kMaxParameterSets);
  out.commented(kWideComment,
                keyword_integers("*sps ",
                                 {sets.count, sets.startup, sets.zone_steps, sets.plant_steps,
                                  sets.save_level, sets.save_hourly},
                                 4),
                std::string("parameter sets, default startup, ") +
                    (sets.save_hourly == 0 ? "zone & plant ts, save level & frequency"
                                           : "zone & plant ts, save level @ 1 ts/hr"));
  for (int i = 1; i <= count; ++i) {
    const bool dated = sets.dated[i] != 0;
    // Each unbroken run of dated sets gets one pair of brackets. With sets 2 and 3 dated out of
    // four, "*start_my_sets" comes before set 2 and "*end_my_sets" after set 3.
    if (dated && (i == 1 || sets.dated[i - 1] == 0)) out.put("*start_my_sets");
    write_set_line(out, i);
    write_result_files(out, i);
    out.put("*end_set");
    // The test of i against count comes first so that the entry after the last set is never looked
    // at.
    if (dated && (i == count || sets.dated[i + 1] == 0)) out.put("*end_my_sets");
  }
  out.put("*end_sps");
}

// The report line must come before "* PROJ LOG", because that line ends the reader's keyword loop.
// The notes file name has no keyword: it is simply the next line, and is written even when blank
// so that the following section is not taken for it.
void write_report_and_notes(ConfigLines& out) {
  const IpvDefinitionType& ipv = IpvDefinition;
  bool report = starts_filled(ipv.report_file) && cut(ipv.report_file, 7) != "UNKNOWN";
  // From version 4 on the report depends on there being assessments; before that it depends on the
  // indicator file having a name.
  if (ConfigVersion.version >= 4) {
    report = report && ipv.assessment_count >= 1;
  } else {
    report = report && !is_blank(ipv.file) && cut(ipv.file, 7) != "UNKNOWN";
  }
  if (report) out.put(keyword_name("*intipv ", ipv.report_file));
  out.put("* PROJ LOG");
  out.put(std::string(trim_right(ModelNotesFiles.notes)));
}

// Gives the twelve months of one profile as a bare line without keyword; the count line written
// before the profiles says how many such lines follow.
std::string monthly_line(const Array2<float, kMaxGroundProfiles, kMonthsInYear>& values,
                         int profile, FixedField field) {
  std::string line;
  for (int m = 1; m <= kMonthsInYear; ++m) append_whole_F(line, values(profile, m), field);
  return line;
}

void write_ground(ConfigLines& out) {
  const GroundProfilesType& ground = GroundProfiles;
  const std::string& topology = GroundTopologyFile.file;
  const bool topology_given = name_set(topology) && starts_filled(topology);
  if (ground.temperature_count < 1 && ground.model_3d == 0 && !topology_given &&
      ground.monthly_given != 1) {
    return;
  }
  out.put("* Ground ");
  if (ground.monthly_given == 1) {
    out.put("*gtmp ");
    std::string line;
    for (int m = 1; m <= kMonthsInYear; ++m) append_whole_F(line, ground.monthly[m], {7, 2});
    out.put(line);
  }
  // The four files of the three-dimensional ground model go together, under one flag and in a
  // fixed order.
  if (ground.model_3d != 0) {
    out.put(keyword_name("*cvs  ", ground.volumes_3d));
    out.put(keyword_name("*cnc  ", ground.connections_3d));
    out.put(keyword_name("*ndc  ", ground.coordinates_3d));
    out.put(keyword_name("*taq  ", ground.temperatures_3d));
  }
  if (topology_given) out.put(keyword_name("*gtp ", topology));
  // Limited to the store's size before it is written, so the count on the "*mgp" line equals the
  // number of profile lines below it. The humidities are handled the same way.
  const int temperatures = std::min(ground.temperature_count, kMaxGroundProfiles);
  if (temperatures >= 1) {
    out.put(keyword_integers("*mgp ", {temperatures}, 3));
    for (int p = 1; p <= temperatures; ++p) out.put(monthly_line(ground.temperature, p, {7, 2}));
  }
  const int humidities = std::min(ground.humidity_count, kMaxGroundProfiles);
  if (humidities >= 1) {
    out.put(keyword_integers("*mgh ", {humidities}, 3));
    for (int p = 1; p <= humidities; ++p) out.put(monthly_line(ground.humidity, p, {6, 0}));
  }
  out.put("*end");
}

}  // namespace

// A year within the reader's range is kept even where the calendar disagrees with it; only one
// outside the range is replaced.
void settle_assessment_year() {
  int& year = SimulationOptions.year;
  if (year >= kFirstSimulationYear && year <= kLastSimulationYear) return;
  // From the new model's year on, round the years the reader takes: the
  // first that agrees with the calendar, so that reading the model again
  // changes no day of it.
  const int years = kLastSimulationYear - kFirstSimulationYear + 1;
  // The range holds 152 years. The search starts at 2021 (k = 0), reaches 2051 at k = 30, wraps to
  // 1900 at k = 31 and ends with 2020 at k = 151, so each year is tried once.
  for (int k = 0; k < years; ++k) {
    const int candidate = kFirstSimulationYear + (kNewModelYear - kFirstSimulationYear + k) % years;
    if (calendar_agrees(candidate)) {
      year = candidate;
      return;
    }
  }
  // Reached when no year fits, as with a calendar whose days are all of type 1.
  year = kNewModelYear;
}

// The order matters in two places: the indicator reference may give the definition its file name,
// which the report test can look at later, and the ground section must follow the project log,
// since the reader takes it in the part after its keyword loop.
void write_assessment_to_ground(ConfigLines& out, const WriteContext& context) {
  write_assessment(out);
  write_compliance(out);
  write_images(out);
  write_energy_factors(out);
  write_ipv_reference(out, context);
  write_further_side_files(out);
  write_temporal(out);
  write_parameter_sets(out);
  write_report_and_notes(out);
  write_ground(out);
}

}  // namespace halv::config_writer
