// The calendar, weekend, seasons, simulation year, simulation parameter
// sets, temporal item links and project log of the configuration's keyword
// loop.
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "common/array_getters.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/units.h"
#include "config/config_reader_keywords.h"
#include "model/model_description.h"

namespace halv {

namespace {

// Ends the reading through the failure exit.
KeywordOutcome fail(ConfigReading& r) {
  config_failure_exit(r);
  return KeywordOutcome::Ended;
}

}  // namespace

// Takes the calendar name from the current line, then tagged lines until one is neither
// "*calentag" nor "*list"; such a line ends the block, whatever it holds. Day types are numbered
// from 1 in the order of their "*calentag" lines.
KeywordOutcome read_calendar(ConfigReading& r) {
  CalendarNamesType& names = CalendarNames;
  CalendarDayTypesType& days = CalendarDayTypes;
  int st = 0;
  EGETRM(r.line, r.pos, names.name, kCalendarNameWidth, "W", "calendar name", st);
  while (true) {
    if (!next_config_line(r, "calendar data", "calendar tag", 0)) return fail(r);
    if (starts_as(r.tag, "*calentag", 9)) {
      // Tested before the increment, so slots 1 to kMaxDayTypes can be filled and a further tag
      // ends the reading instead of writing past the arrays.
      if (r.day_type_tags >= kMaxDayTypes) {
        config_store_full(r, "day types", kMaxDayTypes);
        return KeywordOutcome::Ended;
      }
      const int d = ++r.day_type_tags;
      EGETP(r.line, r.pos, names.tag[d], kDayTypeTagWidth, "W", "cal tag", st);
      EGETP(r.line, r.pos, names.day_name[d], kDayTypeNameWidth, "W", "cal day name", st);
      config_int(r, days.days[d], 0, kDaysInYear, "W", "days assoc with day type", st);
    } else if (starts_as(r.tag, "*list", 5)) {
      // Skips the five characters of "*list" and one separator, so that the count is the next
      // value read.
      r.pos = 6;
      int count = 0;
      config_int(r, count, kMinDayTypes, kMaxDayTypes, "W", "day types", st);
      if (count > kMaxDayTypes) {
        config_store_full(r, "day types", kMaxDayTypes);
        return KeywordOutcome::Ended;
      }
      days.count = count;
      int ls = 0;
      // The values come from r.unit and not from r.line. A failure here ends the whole reading,
      // which is why it has a status apart from st, whose value is not looked at.
      EGETWIA(r.unit, std::span<int>(&*days.day_type.begin(), kDaysInYear), kDaysInYear, 0,
              kMaxDayTypes, "W", "calendar day types", ls);
      if (ls != 0) return fail(r);
    } else {
      return KeywordOutcome::Next;  // the block's end line ("*end_list")
    }
  }
}

KeywordOutcome read_weekend(ConfigReading& r) {
  static const std::array<const char*, 7> day_names{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                    "Friday", "Saturday", "Sunday"};
  SimulationOptionsType& o = SimulationOptions;
  int st = 0;
  for (int i = 1; i <= kWeekendDays; ++i) {
    config_int(r, o.weekend[i], 1, 7, "W", "weekend day", st);
    const int d = o.weekend[i];
    // Days count from Monday as 1, so 6 gives "Saturday". The test keeps d - 1 inside the table;
    // another number gets an empty name.
    o.weekend_name[i] = d >= 1 && d <= 7 ? day_names[static_cast<std::size_t>(d - 1)] : "";
  }
  return KeywordOutcome::Next;
}

namespace {

// A season line: its label, the labels of its values and the days it sets.
struct SeasonTag {
  const char* tag;
  const char* label;
  int pairs;  // day and month pairs: 2 (one period) or 4 (two periods)
  bool typical;
  int first;   // first day of the first period
  int second;  // first day of the second period
  // Pair p uses entries 2p (day) and 2p + 1 (month), so a line with two pairs needs just the first
  // four.
  std::array<const char*, 8> value_labels;
};

// Winter lines hold an early and a late period, spring lines hold spring and autumn. Summer has
// one period, and its second stays unused because read_season_line turns to it from the third pair
// on.
const std::array<SeasonTag, 6> kSeasonTags{{
    {"*winter_t",
     "winter typ",
     4,
     true,
     kEarlyWinterWeek,
     kLateWinterWeek,
     {"s day", "s month", "f day", "f month", "s day", "s month", "f day", "f month"}},
    {"*spring_t",
     "spring typ",
     4,
     true,
     kSpringWeek,
     kAutumnWeek,
     {"day", "month", "day", "month", "s day", "s month", "f day", "f month"}},
    {"*summer_t",
     "summer typ",
     2,
     true,
     kSummerWeek,
     0,
     {"day", "month", "day", "month", "", "", "", ""}},
    {"*winter_s",
     "winter sea",
     4,
     false,
     kEarlyWinterSeason,
     kLateWinterSeason,
     {"day", "month", "day", "month", "day", "month", "day", "month"}},
    {"*spring_s",
     "trans sea",
     4,
     false,
     kSpringSeason,
     kAutumnSeason,
     {"day", "month", "day", "month", "day", "month", "day", "month"}},
    {"*summer_s",
     "summer sea",
     2,
     false,
     kSummerSeason,
     0,
     {"day", "month", "day", "month", "", "", "", ""}},
}};

void read_season_line(ConfigReading& r, const SeasonTag& t) {
  std::string text;
  int st = 0;
  EGETRM(r.line, r.pos, text, 40, "W", t.label, st);
  text = pad(text, 40);  // the getters expect a blank-padded field
  auto& store = t.typical ? SeasonDefinitions.typical : SeasonDefinitions.season;
  int pos = 0;
  for (int p = 0; p < t.pairs; ++p) {
    int day = 0;
    int month = 0;
    const auto li = static_cast<std::size_t>(2 * p);
    EGETWI(text, pos, day, 1, 31, "F", t.value_labels[li], st);
    // Status 2 is noted for the caller and the loop goes on, so the remaining pairs are still read
    // and stored.
    if (st == 2) r.value_failed = true;
    EGETWI(text, pos, month, 1, 12, "F", t.value_labels[li + 1], st);
    if (st == 2) r.value_failed = true;
    // Each period takes two neighbouring slots. For "*winter_s", p = 0 to 3 gives
    // kEarlyWinterSeason, the slot after it, kLateWinterSeason and the slot after that.
    const int slot = (p < 2 ? t.first : t.second) + p % 2;
    DM2DOY(day, month, store[slot]);
  }
}

}  // namespace

// The block ends at the first unknown tag, or at the "*season_end" that closes a help text. The
// given flag is set before any line is read, so it holds even for a block without season lines.
KeywordOutcome read_seasons(ConfigReading& r) {
  SeasonDefinitions.given = 1;
  ClimateListEntryType& clm = ClimateListEntry;
  int st = 0;
  while (true) {
    if (!next_config_line(r, "seasons data", "seasons tag", 0)) return fail(r);
    const std::string& t = r.tag;
    if (starts_as(t, "*aide", 5)) {
      EGETRM(r.line, r.pos, clm.description, kFileNameWidth, "W", "brief description", st);
      continue;
    }
    if (starts_as(t, "*name", 5)) {
      EGETRM(r.line, r.pos, clm.menu, kClimateMenuWidth, "W", "menu entry", st);
      continue;
    }
    if (starts_as(t, "*help_start", 11)) {
      // The help text is read past and not kept, hence a count of 0. The inner loop leaves at
      // "*season_end" or on a failed read.
      clm.help_lines = 0;
      std::string line;
      int items = 0;
      while (true) {
        LSTRIPC(r.unit, line, 0, items, 0, "seasons help", r.status);
        if (r.status != 0) return fail(r);
        if (starts_as(line, "*season_end", 11)) return KeywordOutcome::Next;
      }
    }
    bool season_line = false;
    for (const SeasonTag& s : kSeasonTags) {
      if (starts_as(t, s.tag, 9)) {
        read_season_line(r, s);
        season_line = true;
        break;
      }
    }
    if (!season_line) return KeywordOutcome::Next;  // the block's end line ("*season_end")
  }
}

// Weekday numbers 1 to 5 give day type 1, 6 gives 2 and 7 gives 3. A result of 0 means that
// WEEKDAY found no weekday, and read_simulation_year then leaves the day alone.
int weekday_day_type(int doy, int year) {
  int day = 0;
  int month = 0;
  DOY2DM(doy, day, month);
  int weekday = 0;
  WEEKDAY(day, month, year, weekday);
  if (weekday == 0) return 0;
  return weekday <= 5 ? 1 : (weekday == 6 ? 2 : 3);
}

// Stores the year and brings the day types into line with it. The calendar has to be read first,
// since its "*list" would overwrite the corrections made here.
KeywordOutcome read_simulation_year(ConfigReading& r) {
  SimulationOptionsType& o = SimulationOptions;
  CalendarDayTypesType& days = CalendarDayTypes;
  int st = 0;
  config_int(r, o.year, kFirstSimulationYear, kLastSimulationYear, "W", "year", st);
  if (days.count > 4) return KeywordOutcome::Next;
  bool last_was_correction = false;
  for (int doy = 1; doy <= kDaysInYear; ++doy) {
    const int type = days.day_type[doy];
    // Types above 3 have no counterpart in weekday_day_type, so a day marked 4 keeps its type.
    // Calendars with more than four types are not touched at all.
    if (type < 0 || type > 3) continue;
    const int expected = weekday_day_type(doy, o.year);
    if (expected == 0) continue;  // an illegal date: nothing to compare with
    if (type == expected) continue;
    // Filling in a day of type 0 is not a correction. The flag follows the last day changed: 1
    // turned into 2 sets it, 0 turned into 3 clears it.
    last_was_correction = type != 0;
    days.day_type[doy] = expected;
  }
  if (last_was_correction) {
    edisp(r.out_unit, "  ");
    edisp(r.out_unit, "Simulation year and calendar mismatch rectified");
  }
  return KeywordOutcome::Next;
}

namespace {

struct ResultTag {
  const char* tag;
  int chars;
  int file;
  const char* label;
};
constexpr std::array<ResultTag, 5> kResultTags{{
    {"*sblr", 5, kBuildingResults, "zone res"},
    {"*sflr", 5, kFlowResults, "netw res"},
    {"*splr", 5, kPlantResults, "plnt res"},
    {"*smstr", 6, kMoistureResults, "moist res"},
    {"*selr", 5, kElectricalResults, "elect res"},
}};

void read_cfd_result(ConfigReading& r, int set) {
  SimulationParameterSetsType& p = SimulationParameterSets;
  int st = 0;
  config_int(r, p.cfd_activation[set], -1, 1, "W", "activate", st);
  // The period values are read even for activation -1, but in mode "-" instead of "W". The result
  // name then becomes "UNKNOWN" without a look at the line.
  const char* act = p.cfd_activation[set] == -1 ? "-" : "W";
  config_int(r, p.cfd_start[set], 1, kDaysInYear, act, "cfd start", st);
  config_int(r, p.cfd_finish[set], 1, kDaysInYear, act, "cfd finish", st);
  config_real(r, p.cfd_start_time[set], 1.0f, 25.0f, act, "cfd start time", st);
  config_real(r, p.cfd_finish_time[set], 1.0f, 25.0f, act, "cfd finish time", st);
  if (p.cfd_activation[set] == -1) {
    p.results(set, kCfdResults) = "UNKNOWN";
  } else {
    EGETRM(r.line, r.pos, p.results(set, kCfdResults), kFileNameWidth, "W", "cfd res", st);
  }
}

enum class SetEnd { NextSet, AllSets, Failed };

// Reads the result lines of a set up to its "*end_set" (or "*end_sps").
SetEnd read_result_lines(ConfigReading& r, int set) {
  SimulationParameterSetsType& p = SimulationParameterSets;
  // A set without an "*scfdr" line thus has activation -1 and not a value left from earlier.
  p.cfd_activation[set] = -1;
  while (true) {
    // Lines with an unknown tag are passed over; one of the two end tags or a failed read ends the
    // loop.
    if (!next_config_line(r, "res names", "res tags", 0)) return SetEnd::Failed;
    const std::string& t = r.tag;
    bool done = false;
    for (const ResultTag& k : kResultTags) {
      if (starts_as(t, k.tag, k.chars)) {
        int st = 0;
        EGETRM(r.line, r.pos, p.results(set, k.file), kFileNameWidth, "W", k.label, st);
        done = true;
        break;
      }
    }
    if (done) continue;
    if (starts_as(t, "*scfdr", 6)) {
      read_cfd_result(r, set);
    } else if (starts_as(t, "*end_set", 8)) {
      return SetEnd::NextSet;
    } else if (starts_as(t, "*end_sps", 8)) {
      return SetEnd::AllSets;
    }
  }
}

// Reads one set's line and its result lines.
SetEnd read_one_set(ConfigReading& r, int set, int& multi_year) {
  SimulationParameterSetsType& p = SimulationParameterSets;
  for (int k = 1; k <= kResultFilesPerSet; ++k) p.results(set, k).clear();
  while (true) {
    if (!next_config_line(r, "sim set", 99)) return SetEnd::Failed;
    if (starts_as(r.line, "*start_my_sets", 14)) {
      // The flag belongs to read_parameter_sets, so it stays on for the following sets until
      // "*end_my_sets" appears.
      multi_year = 1;
    } else if (starts_as(r.line, "*end_my_sets", 12)) {
      multi_year = 0;
    } else {
      break;
    }
  }
  p.dated[set] = multi_year;
  r.pos = 0;
  int st = 0;
  // Without years, a line holds two dates and a name, five items if the name is one word; with its
  // own five settings it holds ten. Above six, the settings are expected first.
  if (r.items > 6) {
    // Zero plant steps are within range unless the configuration includes plant.
    const int plant_min =
        ConfigurationType.type == kPlantOnly || ConfigurationType.type == kBuildingAndPlant ? 1 : 0;
    config_int(r, p.set_startup[set], 0, 300, "W", "startup", st);
    config_int(r, p.set_zone_steps[set], 1, 60, "W", "bld ts", st);
    config_int(r, p.set_plant_steps[set], plant_min, 100, "W", "pl ts", st);
    config_int(r, p.set_save_level[set], 0, 5, "W", "save lv", st);
    config_int(r, p.set_save_hourly[set], 0, 1, "W", "save hr", st);
  } else {
    // These common values were read by read_parameter_sets before the first set.
    p.set_startup[set] = p.startup;
    p.set_zone_steps[set] = p.zone_steps;
    p.set_plant_steps[set] = p.plant_steps;
    p.set_save_level[set] = p.save_level;
    p.set_save_hourly[set] = p.save_hourly;
  }
  config_int(r, p.start_day[set], 1, 31, "W", "start day", st);
  config_int(r, p.start_month[set], 1, 12, "W", "start month", st);
  // The year stands directly after its month; read elsewhere, it would shift the fields behind it.
  if (multi_year == 1) config_int(r, p.start_year[set], 1900, 2100, "W", "start year", st);
  config_int(r, p.end_day[set], 1, 31, "W", "end day", st);
  config_int(r, p.end_month[set], 1, 12, "W", "end month", st);
  if (multi_year == 1) config_int(r, p.end_year[set], 1900, 2100, "W", "end year", st);
  EGETRM(r.line, r.pos, p.name[set], kSetNameWidth, "W", "set name", st);
  return read_result_lines(r, set);
}

}  // namespace

KeywordOutcome read_parameter_sets(ConfigReading& r) {
  SimulationParameterSetsType& p = SimulationParameterSets;
  int st = 0;
  config_int(r, p.count, 1, kMaxParameterSets, "W", "no. of sets", st);
  config_int(r, p.startup, 0, 300, "W", "startup", st);
  config_int(r, p.zone_steps, 1, 60, "W", "zone_ts", st);
  config_int(r, p.plant_steps, 0, 100, "W", "plant_ts", st);
  config_int(r, p.save_level, 0, 6, "W", "save_lv", st);
  p.save_hourly = 0;
  // Seven items are the tag, the number of sets, four common settings and the hourly flag.
  if (r.items == 7) config_int(r, p.save_hourly, 0, 1, "W", "save_hourly", st);
  // The set number indexes fixed stores, so too high a count has to stop here, before the loop.
  if (p.count > kMaxParameterSets) {
    config_store_full(r, "simulation parameter sets", kMaxParameterSets);
    return KeywordOutcome::Ended;
  }
  int multi_year = 0;
  for (int set = 1; set <= p.count; ++set) {
    switch (read_one_set(r, set, multi_year)) {
      case SetEnd::NextSet:
        break;
      case SetEnd::AllSets:
        return KeywordOutcome::Next;
      case SetEnd::Failed:
        return fail(r);
    }
  }
  return KeywordOutcome::Next;
}

namespace {

// The format code of the temporal file named by "*tdf".
int temporal_format(ConfigReading& r) {
  TemporalFilesType& tf = TemporalFiles;
  bool exists = false;
  FEXISTS(tf.file, exists);
  // A missing file still gets a format, so the item lines of the configuration are read all the
  // same.
  if (!exists) return kTemporalDatabaseText;
  int ier = 0;
  std::string name = tf.file;
  OPENSEQ(tf.unit, name, 1, ier);
  if (ier == 0) {
    std::string line;
    int items = 0;
    int rs = 0;
    LSTRIPC(tf.unit, line, 0, items, 1, "header", rs);
    if (rs == 0) {
      // A recognised file leaves tf.unit open; read_temporal_links frees it after the item lines.
      if (starts_as(line, "ASCIITDF3", 9)) return kTemporalText3;
      if (starts_as(line, "ASCIITDF2", 9)) return kTemporalText2;
      if (starts_as(line, "TDFdatabase2", 12)) return kTemporalDatabaseText;
    }
  }
  // The unit is freed from the sequential opening before it is opened again for direct access.
  FREEUNIT(tf.unit, ier);
  tf.record_width = 140;
  ier = 0;
  OPENDAF(tf.unit, name, 141, 1, ier);
  unsigned char record[16] = {};
  if (ier != 0 || read_record(tf.unit, 1, record, sizeof record) != 0) {
    USRMSG(" could not read header record 1", "in the temporal file", "W");
    FREEUNIT(tf.unit, ier);
    return kTemporalNone;
  }
  // The width is stored lowest byte first after the 12-character tag: bytes 44, 1, 0, 0 give 44 +
  // 256 = 300. The unsigned casts keep the shift by 24 out of an int's sign bit.
  tf.record_width = static_cast<int>(
      static_cast<unsigned>(record[12]) | static_cast<unsigned>(record[13]) << 8 |
      static_cast<unsigned>(record[14]) << 16 | static_cast<unsigned>(record[15]) << 24);
  const std::string tag(reinterpret_cast<const char*>(record), 12);
  (void)r;
  if (tag == "TDFdatabase2") return kTemporalBinary2;
  if (tag == "TDFdatabase3") return kTemporalBinary3;
  return kTemporalNone;
}

}  // namespace

KeywordOutcome read_temporal_links(ConfigReading& r) {
  TemporalFilesType& tf = TemporalFiles;
  TemporalItemLinksType& links = TemporalItemLinks;
  int st = 0;
  EGETRM(r.line, r.pos, tf.file, kFileNameWidth, "W", "TDF file name", st);
  FREEUNIT(tf.unit, st);
  tf.format = temporal_format(r);
  if (tf.format == kTemporalNone) return KeywordOutcome::Next;
  int count = 0;
  while (true) {
    std::string line;
    int items = 0;
    int rs = 0;
    LSTRIPC(r.unit, line, 99, items, 1, "instance names", rs);
    // A failed read closes the list in the same way as its end line, and the items read so far are
    // kept.
    if (rs != 0 || starts_as(line, "* end tdf", 9)) break;
    if (count >= kMaxTemporalItems) {
      // The item lines are read into a local string, so the line that no longer fits is put into r
      // before r is passed on.
      r.line = line;
      config_store_full(r, "temporal items", kMaxTemporalItems);
      return KeywordOutcome::Ended;
    }
    ++count;
    // Fields are read just as far as the line has items, so a line with two items would otherwise
    // keep an old zone and surface.
    links.id[count].clear();
    links.type[count].clear();
    links.zone[count].clear();
    links.surface[count].clear();
    int pos = 0;
    EGETW(line, pos, links.id[count], kDayTypeTagWidth, "W", "tdf instance name", st);
    if (items > 1) EGETW(line, pos, links.type[count], 12, "W", "related task/type", st);
    if (items > 2) {
      EGETW(line, pos, links.zone[count], kTemporalRelatedWidth, "W", "related zone", st);
    }
    if (items > 3) {
      EGETW(line, pos, links.surface[count], kTemporalRelatedWidth, "W", "related surface", st);
    }
    if (r.trace >= 1) {
      edisp(r.out_unit, " Tdf item:" + fmt_I(count, 2) + ":" + pad(links.id[count], 12) +
                            " of type: " + pad(links.type[count], 12) + " associated with " +
                            pad(links.zone[count], 15) + "and surface" +
                            pad(links.surface[count], 15));
    }
  }
  links.count = count;
  FREEUNIT(tf.unit, st);
  return KeywordOutcome::Next;
}

// Here the notes file name stands alone on the next line of the file, while read_notes_line finds
// it behind its tag. Both fill the same field and return ProjectLog.
KeywordOutcome read_project_log(ConfigReading& r) {
  std::string line;
  int items = 0;
  LSTRIPC(r.unit, line, 0, items, 1, "notes file", r.status);
  if (r.status != 0) return fail(r);
  ModelNotesFiles.notes = cut(trim(line), kLongFileNameWidth);
  return KeywordOutcome::ProjectLog;
}

KeywordOutcome read_notes_line(ConfigReading& r) {
  int st = 0;
  r.pos = 6;  // the name follows "*notes"
  EGETRM(r.line, r.pos, ModelNotesFiles.notes, kLongFileNameWidth, "W", "notes file", st);
  return KeywordOutcome::ProjectLog;
}

}  // namespace halv
