// The configuration file's model options: side data files, solar, site and
// solver options, model documents, the calendar and the seasons.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "common/dates.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/written_numbers.h"
#include "config/config_writer_lines.h"
#include "model/contaminant_stores.h"
#include "model/model_description.h"

namespace halv::config_writer {
namespace {

// Side data files written when their given flag is 1.
struct SideFileLine {
  const char* keyword;
  // Held by reference, so whatever it refers to must outlive the row.
  const GivenFile& file;
};

void write_side_files(ConfigLines& out) {
  const ModelSideFilesType& side = ModelSideFiles;
  // This input file lives in its own store rather than among the side files, so its flag and name
  // are put into a local GivenFile to fit the table. It is declared before the table, whose row
  // refers to it.
  const GivenFile aim{Aim2InputFile.given, Aim2InputFile.file};
  const std::array<SideFileLine, 8> lines{{
      {"*hvac ", side.hvac},
      {"*dhw ", side.hot_water},
      {"*aim ", aim},
      {"*mvnt ", side.ventilation},
      {"*fcl ", side.fuel_cell_loads},
      {"*gshp ", side.heat_pump},
      {"*gcep  ", side.gcep},
      {"*wnd ", side.wind_supply},
  }};
  for (const SideFileLine& line : lines) {
    // The flag must be exactly 1 here, whereas the document lines further down accept any nonzero
    // value.
    if (line.file.given == 1) out.put(keyword_name(line.keyword, line.file.name));
  }
}

void write_solar_site_solver(ConfigLines& out) {
  const SimulationOptionsType& options = SimulationOptions;
  // This line is written for either setting, and 0 selects the hour-centred comment.
  out.commented(
      kWideComment, keyword_integers("*slr_half_hr ", {options.half_hour_solar}, 2),
      options.half_hour_solar == 0 ? "solar data hour centred" : "solar data half-hour centred");
  out.put(keyword_reals("*sitealt ", {SiteLocation.altitude}, {6, 1}));
  const int zones = std::min(ModelSize.zones, kMaxZones);
  for (int z = 1; z <= zones; ++z) {
    // One line for each zone that has the option, with the flag before the zone number: zone 4
    // gives the values 1 and 4. Zones without it are simply absent.
    if (options.wet_bulb[z] == 1) {
      std::string line = keyword_integers("*Twb_evCool ", {options.wet_bulb[z]}, 2);
      append_whole_I(line, z, 3);
      out.put(line + "  # indoor = outdoor wet bulb temperature");
    }
  }
  // Written only when the option is on, unlike "*quick_run" below, which is written for both
  // settings.
  if (options.exclude_diffuse_shading == 1) {
    out.put(keyword_integers("*exclude_diff_shad  ", {options.exclude_diffuse_shading}, 2) +
            "  # diffuse shading is excluded");
  }
  out.commented(kWideComment, keyword_integers("*quick_run ", {options.quick_run}, 2),
                options.quick_run == 0 ? "no" : "yes");
}

// Each entry has its own test for being present. Most rely on a given flag, the control and
// contents files have only their names to go by, and the electrical control file needs both a flag
// and a filled name.
void write_documents(ConfigLines& out) {
  const ModelSideFilesType& side = ModelSideFiles;
  if (side.shocc_library.given != 0) {
    out.commented(kWideComment, keyword_name("*shl ", side.shocc_library.name),
                  "SHOCC project library");
  }
  if (side.boundary_conditions.given != 0) {
    out.commented(kWideComment, keyword_name("*bcd ", side.boundary_conditions.name),
                  "BCD file name");
  }
  if (side.lookup_table.given != 0) {
    out.commented(kWideComment, keyword_name("*tab ", side.lookup_table.name), "Lookup table file");
  }
  const std::string& control = ModelControlFile.file;
  if (name_set(control) && starts_filled(control)) {
    out.commented(kWideComment, keyword_name("*ctl ", control), "building/system control file");
  }
  if (side.electrical_control.given > 0 && starts_filled(side.electrical_control.name)) {
    out.put(keyword_name("*resel ", side.electrical_control.name));
  }
  const std::string& contents = ModelNotesFiles.contents;
  if (name_set(contents) && starts_filled(contents)) out.put(keyword_name("*contents ", contents));
  if (ContaminantModel.flag > 0) out.put(keyword_name("*ctm ", side.contaminants));
  const SimulationOptionsType& options = SimulationOptions;
  if (options.view_given == 1) {
    std::string line = "*vew ";
    // Stops one short of the last value, which is added after the loop because it uses a narrower
    // field. Indices start at 1.
    for (int i = 1; i < kViewRecordValues; ++i) append_whole_F(line, options.view[i], {8, 1});
    append_whole_F(line, options.view[kViewRecordValues], {5, 1});
    out.put(line);
  }
  if (options.implicitness_given != 0) {
    out.put(keyword_reals("*sim-toggle bld-soln-implicitness ", {options.implicitness}, {8, 4}));
  }
  // The given flag separates a choice that was made from one left unset, which writes no line. The
  // stored value is inverted: 0 means not switched off, hence "enabled".
  if (options.solar_processing_given != 0) {
    out.put(std::string("*sim-toggle bld-solar-processing ") +
            (options.solar_processing_off == 0 ? "enabled " : "disabled "));
  }
}

// Values per packed day-type line: each line at most 96 characters.
inline constexpr int kDayTypeLineWidth = 96;

void write_calendar(ConfigLines& out) {
  const CalendarNamesType& names = CalendarNames;
  const CalendarDayTypesType& days = CalendarDayTypes;
  // A calendar whose name begins with "UNKNOWN" writes nothing at all: no day types, no list and
  // no "*end_list".
  if (cut(names.name, 7) == "UNKNOWN") return;
  out.put(keyword_name("*calename ", names.name));
  const int day_types = std::min(days.count, kMaxDayTypes);
  for (int d = 1; d <= day_types; ++d) {
    // Tag, menu name and number of days are separated by commas because both texts are trimmed to
    // varying lengths.
    std::string line = keyword_name("*calentag ", names.tag[d]) + ", " +
                       std::string(trim_right(names.day_name[d])) + ", ";
    append_whole_I(line, days.days[d], 3);
    // Only the first day type carries the comment that explains the fields.
    if (d == 1) {
      out.commented(kWideComment, line, "day type name, menu entry, instances");
    } else {
      out.put(line);
    }
  }
  out.commented(kWideComment, keyword_integers("*list ", {days.count}, 4),
                "day types & type for each day of year");
  // The type of every stored day follows in day order with no day numbers, so a value's position
  // identifies its day. The list may run over several lines, and "*end_list" closes it.
  out.packed(std::span<const int>(days.day_type.begin(), days.day_type.end()), 'C',
             kDayTypeLineWidth);
  out.put("*end_list");
}

void write_roaming_to_weekend(ConfigLines& out) {
  const ModelSideFilesType& side = ModelSideFiles;
  if (side.roaming.given == 1) out.put("*roaming " + pad(side.roaming.name, kFileNameWidth));
  if (name_set(side.uncertainties)) out.put(keyword_name("*ual ", side.uncertainties));
  const auto& weekend = SimulationOptions.weekend;
  // The pair 6 and 7 is the ordinary weekend and needs no line. A pair such as 5 and 6 is written,
  // and so is 7 and 6, because the order counts.
  if (weekend[1] != 6 || weekend[2] != 7) {
    out.commented(kNarrowComment, keyword_integers("*weekend ", {weekend[1], weekend[2]}, 3),
                  "alternative weekend definition");
  }
}

// One season line: the days of one or two periods (first and last day each)
// as day and month, with their dates in the comment.
struct SeasonLine {
  const char* keyword;
  const char* label;
  const Array1<int, kSeasonDays>& days;
  // A position in days, not a running number: the period's first day is at this index and its last
  // day at the next.
  int first_period;
  int second_period;  // 0: the line has one period
};

// STDATE returns the date in three forms and only the named one is kept. Padding it to 10
// characters keeps the dates in the comments at an even width.
std::string named_date(int doy) {
  std::string short_date;
  std::string named;
  std::string numeric;
  STDATE(SimulationOptions.year, doy, short_date, named, numeric);
  return pad(named, 10);
}

// Appends one period to both texts, so a second call extends the same line. A period running from
// day 1 to day 32 adds 1 1 and 1 2 to the data, day before month, and the two named dates joined
// by "--" to the comment.
void add_period(const SeasonLine& line, int period, std::string& data, std::string& comment) {
  for (int i = period; i <= period + 1; ++i) {
    int day = 0;
    int month = 0;
    DOY2DM(line.days[i], day, month);
    append_whole_I(data, day, 3);
    append_whole_I(data, month, 3);
  }
  comment += named_date(line.days[period]) + "--" + named_date(line.days[period + 1]);
}

void write_seasons(ConfigLines& out) {
  const SeasonDefinitionsType& seasons = SeasonDefinitions;
  // Without given seasons the whole section is omitted, including "*season_end".
  if (seasons.given <= 0) return;
  out.put("*seasons ");
  out.put("*name \t" + std::string(trim_right(ClimateListEntry.menu)));
  out.put("*aide \t" + std::string(trim_right(ClimateListEntry.description)));
  // Winter and spring rows hold two periods, since early and late winter share a line, as do
  // spring and autumn. Summer has one, marked by 0 as its second period.
  const std::array<SeasonLine, 6> lines{{
      {"*winter_s ", "winter season ", seasons.season, kEarlyWinterSeason, kLateWinterSeason},
      {"*spring_s ", "spring season ", seasons.season, kSpringSeason, kAutumnSeason},
      {"*summer_s ", "summer season ", seasons.season, kSummerSeason, 0},
      {"*winter_t ", "winter typical ", seasons.typical, kEarlyWinterWeek, kLateWinterWeek},
      {"*spring_t ", "spring typical ", seasons.typical, kSpringWeek, kAutumnWeek},
      {"*summer_t ", "summer typical ", seasons.typical, kSummerWeek, 0},
  }};
  for (const SeasonLine& line : lines) {
    std::string data = line.keyword;
    std::string comment = line.label;
    add_period(line, line.first_period, data, comment);
    // Two-period lines carry eight numbers and one-period lines four; " & " separates the periods
    // in the comment only.
    if (line.second_period != 0) {
      comment += " & ";
      add_period(line, line.second_period, data, comment);
    }
    out.commented(kWideComment, data, comment);
  }
  out.put("*season_end");
}

}  // namespace

void write_options_to_seasons(ConfigLines& out) {
  write_side_files(out);
  write_solar_site_solver(out);
  write_documents(out);
  write_calendar(out);
  write_roaming_to_weekend(out);
  write_seasons(out);
}

}  // namespace halv::config_writer
