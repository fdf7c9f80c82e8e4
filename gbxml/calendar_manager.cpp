/*
 * Lets the user edit the model's calendar by menus: its name, the day type of each of the 365
 * days, and the day types themselves. calenmanage either builds the standard calendar or enters
 * calendar_menu, whose choices change the shared stores at once and note in a Session that
 * something changed. Leaving that menu after a change recounts the days and writes the
 * configuration. A new day type must reach the controls and the zone operations too, so it goes
 * through append_day_type and then after_appending, in that order, before a set is applied to the
 * days.
 */
#include "gbxml/calendar_manager.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "config/config_writer.h"
#include "control/control_reader.h"
#include "control/control_writer.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_number.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/period_prompts.h"
#include "dialogue/pick_lists.h"
#include "gbxml/calendar_listing.h"
#include "gbxml/control_day_types.h"
#include "model/model_description.h"
#include "model/operations_stores.h"
#include "model/preference_stores.h"
#include "operations/operations_reader.h"
#include "operations/operations_update.h"
#include "operations/operations_writer.h"
#include "sidefiles/climate_list.h"

namespace halv {

// Outlives a call of the manager, unlike Session: it holds the day type last used as a pattern and
// the months last listed, which the next call starts from.
CalendarManagerStateType CalendarManagerState;

namespace {

// Without this, a second model handled in the same process would start from the first one's
// pattern source and months.
const StoreReset reset_calendar_manager{[] { CalendarManagerState = {}; }};

constexpr int kStandardDayTypes = 4;
constexpr int kNamedDayTypeSlots = 10;  // slots the standard calendar names
constexpr int kHoliday = 4;
constexpr int kCalendarItemWidth = 33;
constexpr int kDayTypeItemWidth = 52;
// The highest count that still leaves room for one more day type.
constexpr int kMostDayTypesToAdd = kMaxDayTypes - 1;

int out() { return TerminalChannels.output; }
// The control file and the operations files use this unit one after the other, which is why
// update_files_for_day_types frees it before each of them.
int control_unit() { return BaseFileUnit.unit + 1; }
int year() { return SimulationOptions.year; }

bool year_known(int y) { return y >= kFirstWeekdayYear && y <= kLastWeekdayYear; }

// Weekday (1 Monday .. 7 Sunday) of a day of the model's year.
int weekday_of(int doy) {
  // The result depends on the model's year, so a day number may fall on another weekday when the
  // year is changed.
  int day = 0;
  int month = 0;
  DOY2DM(doy, day, month);
  int weekday = 0;
  WEEKDAY(day, month, year(), weekday);
  return weekday;
}

// The day type a weekday takes in the standard calendar.
int weekday_type(int weekday) { return weekday <= 5 ? 1 : (weekday == 6 ? 2 : 3); }

std::string named_date(int doy) {
  std::string short_date;
  std::string named;
  std::string numeric;
  STDATE(year(), doy, short_date, named, numeric);
  return named;
}

std::string key_of(int index) {
  std::string key;
  int status = 0;
  EMKEY(index, key, status);
  return key;
}

// The tag of a day's day type, blank for a day without one.
std::string tag_of_day(int doy) {
  // The range is checked before the names are read, since a day may hold 0 or a number outside the
  // slots. The padding keeps the menu rows equally wide.
  const int t = CalendarDayTypes.day_type[doy];
  return pad(t >= 1 && t <= kMaxDayTypes ? CalendarNames.tag[t] : "", kDayTypeTagWidth);
}

// Counts afresh from the days themselves. Single edits add to the type a day receives but do not
// take from the one it loses, and patterns and sets count nothing, so after an edit the counts
// hold only once this has run.
void recount_days() {
  CalendarDayTypesType& c = CalendarDayTypes;
  for (int t = 1; t <= kMaxDayTypes; ++t) c.days[t] = 0;
  for (int d = 1; d <= kDaysInYear; ++d) {
    const int t = c.day_type[d];
    if (t >= 1 && t <= kMaxDayTypes) ++c.days[t];
  }
}

// What one call of the manager keeps.
struct Session {
  // Decides whether leaving the calendar menu writes the configuration.
  bool calendar_changed = false;
  // Handed to DAYTYPECTL with each new day type; when it is not 0, after_appending writes the
  // control file.
  int controls_changed = 0;
  int several_day_types = 0;
  int status = 0;
};

// The line shown for one day: "For day: " or "Revised day: " with the day,
// its date, its day type and that day type's description.
void show_day(std::string_view prefix, int doy) {
  const int t = CalendarDayTypes.day_type[doy];
  const std::string description = t >= 1 && t <= kMaxDayTypes ? CalendarNames.day_name[t] : "";
  edisp(out(), cut(std::string(prefix) + std::to_string(doy) + " " + named_date(doy) + " " +
                       std::to_string(t) + " " + description,
                   kLineWidth));
}

std::vector<std::string> day_type_items() {
  std::vector<std::string> items;
  for (int t = 1; t <= CalendarDayTypes.count; ++t) {
    items.push_back(cut(CalendarNames.tag[t] + " " + CalendarNames.day_name[t], kDayTypeItemWidth));
  }
  return items;
}

// One item picked from a list in a menu level of its own; 0 for none.
int pick_one(std::string_view prompt1, std::string_view prompt2, std::vector<std::string> items,
             std::string_view title, int help_lines) {
  MENUPUSH();
  // Goes in as the most items that may be picked and comes back as the number picked.
  int picks = 1;
  // One place more than there are items, so that picked[0] exists even for an empty list.
  std::vector<int> picked(items.size() + 1, 0);
  int status = 0;
  EPICKS(picks, picked, prompt1, prompt2, kDayTypeItemWidth, static_cast<int>(items.size()), items,
         title, status, help_lines);
  // The menu level is closed before the result is looked at, so a cancelled pick leaves the menus
  // as they were found too.
  MENUPOP();
  return picks >= 1 && status == 0 ? picked[0] : 0;
}

int pick_day_type(std::string_view title, int help_lines) {
  return pick_one(" ", " Available day types:", day_type_items(), title, help_lines);
}

// A reply that is not blank and differs from the text replaces it.
bool replace_if_new(std::string& text, const std::string& reply) {
  // Both texts are trimmed for the comparison, so a reply that differs only in padding does not
  // count as a change.
  if (prompt_parts::starts_blank(reply) || trim(reply) == trim(text)) return false;
  text = reply;
  return true;
}

// ---------------------------------------------------------------------------
// Calendar name and single days.

void describe_calendar(Session& s, int help_lines) {
  std::string reply = CalendarNames.name;
  int ier = 0;
  EASKS(reply, " Description of calendar: ", " ", kCalendarNameWidth, "weekday sat sun all year",
        "calen descr", ier, help_lines);
  if (replace_if_new(CalendarNames.name, cut(reply, kCalendarNameWidth))) s.calendar_changed = true;
}

void one_day(Session& s, int count, int pick, int help_lines) {
  int doy = 0;
  int in_list = 0;
  MENUPICK(count, pick, doy, in_list);
  // The row may hold no day, so both the list flag and the range are checked before doy is used as
  // an index.
  if (in_list == 0 || doy < 1 || doy > kDaysInYear) return;
  show_day("For day: ", doy);
  const int t = pick_day_type("avail day types", help_lines);
  if (t < 1) return;
  CalendarDayTypes.day_type[doy] = t;
  // Remembered as the source a later new day type starts from when the user picks no other.
  CalendarManagerState.pattern_source = t;
  ++CalendarDayTypes.days[t];
  show_day("Revised day: ", doy);
  s.calendar_changed = true;
}

void days_one_by_one(Session& s, int t, int help_lines) {
  CalendarManagerState.pattern_source = t;
  std::vector<std::string> items;
  // Row d is day d, so what the list returns serves directly as the day of the year.
  for (int d = 1; d <= kDaysInYear; ++d) {
    items.push_back(named_date(d) + "  " + tag_of_day(d));
  }
  MENUPUSH();
  int picks = kDaysInYear;
  std::vector<int> picked(kDaysInYear + 1, 0);
  int status = 0;
  EPICKS(picks, picked, " ", " Days in the year:", kDayTypeItemWidth, kDaysInYear, items,
         "available days", status, help_lines);
  MENUPOP();
  for (int j = 0; j < picks; ++j) {
    const int doy = picked[static_cast<std::size_t>(j)];
    if (doy < 1 || doy > kDaysInYear) continue;
    CalendarDayTypes.day_type[doy] = t;
    ++CalendarDayTypes.days[t];
    show_day("Revised day: ", doy);
  }
  if (picks >= 1) s.calendar_changed = true;
}

void days_by_pattern(Session& s, int t, int help_lines) {
  int first = 1;
  int last = kDaysInYear;
  int ier = 0;
  ASKPERNY("Dates during which to add new day type", first, last, 0, ier);
  int step = 1;
  EASKI(step, " Enter number of days to repeat pattern after ",
        " E.g. 7=weekly, 30=monthly, 1=daily ", 1, "F", 30, "F", 1, "frequency ", ier, help_lines);
  if (first > last || step < 1) return;
  // The first day gets the type, then each step-th day after it: days 1 to 31 with a step of 7
  // change 1, 8, 15, 22 and 29. Nothing is counted here; recount_days does that on leaving the
  // menu.
  for (int d = first; d <= last; d += step) CalendarDayTypes.day_type[d] = t;
  s.calendar_changed = true;
}

void apply_to_many_days(Session& s, int help_lines) {
  MENUPUSH();
  const int t = pick_day_type("available day types", help_lines);
  if (t >= 1) {
    int pick = 0;
    CHOOSE3(" ", "Add day types:", "one-by-one", "by pattern", "cancel", pick, help_lines);
    if (pick == 1) days_one_by_one(s, t, help_lines);
    if (pick == 2) days_by_pattern(s, t, help_lines);
  }
  MENUPOP();
}

// Leaving the display options lists the months chosen before (none before
// any choice: the year line alone).
void list_calendar(int help_lines) {
  static constexpr std::array<std::string_view, 5> kOptions{"a january - march", "b april - june",
                                                            "c july - september",
                                                            "d october - december ", "e all year"};
  const int pick = ask_option_or_exit(" ", "Display options:", kOptions, 1, 0, help_lines);
  // First month and number of months, in the order of the options: pick 2 gives month 4 and 3
  // months, so April to June.
  static constexpr std::array<std::array<int, 2>, 5> kChoices{
      {{1, 3}, {4, 3}, {7, 3}, {10, 3}, {1, 12}}};
  if (pick >= 1 && pick <= 5) {
    CalendarManagerState.first_month = kChoices[static_cast<std::size_t>(pick - 1)][0];
    CalendarManagerState.months = kChoices[static_cast<std::size_t>(pick - 1)][1];
  }
  const CalendarManagerStateType& m = CalendarManagerState;
  CALLIST(out(), "t", year(), m.first_month, m.months);
  edisp(out(), " ");
  CALLIST(out(), "g", year(), m.first_month, m.months);
  edisp(out(), " ");
}

// ---------------------------------------------------------------------------
// Day types.

// The control file and every zone's operations file written again so that
// they carry the day types as they now are.
void update_files_for_day_types(Session& s) {
  int ier = 0;
  FREEUNIT(control_unit(), ier);
  bool exists = false;
  FEXISTS(ModelControlFile.file, exists);
  if (exists) {
    edisp(out(), " Updating control to reflect new daytype name...");
    EZCTLR(control_unit(), 0, out(), s.status);
    // The file is written from what was just read into the stores, so after a failed read it is
    // left alone rather than overwritten.
    if (s.status == 0) CTLWRT(control_unit(), s.status);
  }
  edisp(out(), " Updating zone schedules to reflect new daytype name...");
  for (int z = 1; z <= ModelSize.zones; ++z) {
    FEXISTS(ZoneFileNames.operations[z], exists);
    if (!exists) continue;
    FREEUNIT(control_unit(), ier);
    EROPER(0, out(), control_unit(), z, s.status);
    // A file that did not read whole is left as it is.
    if (s.status == 1) continue;
    ZoneOperationsVersion.version[z] = kOperations21;
    EMKOPER(control_unit(), ZoneFileNames.operations[z], z, s.status);
  }
  USRMSG(" ", " ", "-");
}

// Asks for a day type's tag and description; true when either changed.
bool ask_day_type_names(Session& s, int t, int help_lines, bool& description_changed) {
  std::string reply = CalendarNames.tag[t];
  int ier = 0;
  EASKS(reply, " Calendar day type tag: ", " ", kDayTypeTagWidth, "holiday", "day tag", ier,
        help_lines);
  // The reply is cut to the tag's width before it is compared and kept, so no wider tag enters the
  // store from here.
  const bool tag_changed = replace_if_new(CalendarNames.tag[t], cut(reply, kDayTypeTagWidth));
  reply = CalendarNames.day_name[t];
  EASKS(reply, " Calendar day type descripton: ", " ", kDayTypeNameWidth, "holiday", "day descr",
        ier, help_lines);
  description_changed = replace_if_new(CalendarNames.day_name[t], cut(reply, kDayTypeNameWidth));
  if (tag_changed || description_changed) s.calendar_changed = true;
  return tag_changed || description_changed;
}

void edit_day_type(Session& s, int t, int help_lines) {
  bool description_changed = false;
  ask_day_type_names(s, t, help_lines, description_changed);
  if (description_changed || s.calendar_changed) update_files_for_day_types(s);
}

// Seasons for the weather file of the model when the configuration gives
// none: from the installation's climate list, else the defaults.
void look_for_seasons() {
  std::string weather = ModelDatabases.name[kWeatherDb];
  // A weather file marked as standard is named relative to the installation's climate folder, so
  // the folder is put in front of it before the lookup.
  if (ModelDatabases.flag[kWeatherDb] == kDbStandard) {
    weather = std::string(trim(StandardFolders.climate)) + "/" + std::string(trim(weather));
  }
  bool exists = false;
  FEXISTS(PreferenceLists.weather.file, exists);
  if (!exists) return;
  int found = 0;
  int status = 0;
  CLMLOOKUP(BaseFileUnit.unit + 2, weather, 'p', found, status);
  if (found == 0) set_default_seasons();
}

// Appends one day type: the control loops and every zone's operations get
// an entry for it, copied from the pattern source.
void append_day_type(Session& s, int source, std::string_view tag, std::string_view description) {
  // The control loops are extended while the count still has its old value; raising it first would
  // show DAYTYPECTL a calendar that already counts the new type. Room for the type is not checked
  // here, so the callers must make sure that a slot is free.
  DAYTYPECTL(s.controls_changed, s.several_day_types, source, s.status);
  CalendarDayTypesType& c = CalendarDayTypes;
  const int t = ++c.count;
  c.days[t] = 0;
  CalendarNames.tag[t] = std::string(tag);
  CalendarNames.day_name[t] = std::string(description);
}

// Must follow append_day_type and be given the same source, so that controls and operations copy
// the same pattern. The operations are extended each time, the control file is written only when
// the controls have changed.
void after_appending(Session& s, int source) {
  if (s.controls_changed != 0) CTLWRT(control_unit(), s.status);
  UPDOPR(source);
}

void add_one_day_type(Session& s, int help_lines) {
  const int n = CalendarDayTypes.count;
  std::vector<std::string> items = day_type_items();
  items.emplace_back("create one period free floating");
  items.emplace_back("copy last existing day type");
  const int pick = pick_one("New day type can use an existing day type pattern.",
                            " Available day types & options:", items,
                            "Available day types & options", help_lines);
  // A reference, so the choice is also remembered for the next time. With 4 day types, pick 5 sets
  // source 0 (free floating), pick 6 copies type 4, and picks 1 to 4 copy the type of that number.
  // With no pick the earlier source stays.
  int& source = CalendarManagerState.pattern_source;
  if (pick == n + 1) {
    source = 0;
  } else if (pick == n + 2) {
    source = n;
  } else if (pick >= 1) {
    source = pick;
  }
  // The type is appended under a provisional name, which a blank reply below keeps. The names are
  // asked before after_appending, so they are settled when the files are written.
  append_day_type(s, source, "new", "new day type");
  bool description_changed = false;
  ask_day_type_names(s, CalendarDayTypes.count, help_lines, description_changed);
  after_appending(s, source);
  s.calendar_changed = true;
}

struct SetDayType {
  std::string_view feedback;
  std::string_view tag;
  std::string_view description;
};

// The order matters: apply_retail_set takes the first as the open day and the second as the closed
// one.
constexpr std::array<SetDayType, 2> kRetailSet{{
    {" Processing retail_open day...", "retail_open", "retail open Mon-Sat"},
    {" Processing retail_close day...", "retail_close", "retail closed Sunday"},
}};
// The order matters: winter, transition, summer, each with weekdays before weekends, is what the
// index sum in apply_seasonal_set relies on.
constexpr std::array<SetDayType, 6> kSeasonalSet{{
    {" Processing win_wkday day...", "win_wkday", "winter seasons weekdays"},
    {" Processing win_wkend day...", "win_wkend", "winter seasons weekends"},
    {" Processing trn_wkday day...", "trn_wkday", "transition seasons weekdays"},
    {" Processing trn_wkend day...", "trn_wkend", "transition seasons weekends"},
    {" Processing sum_wkday day...", "sum_wkday", "summer season weekdays"},
    {" Processing sum_wkend day...", "sum_wkend", "summer season weekends"},
}};

// Appends the day types of a set; returns the index of its first.
template <std::size_t N>
int append_set(Session& s, const std::array<SetDayType, N>& set) {
  // Taken before the loop raises the count: with 4 day types the set starts at 5 and follows on
  // without gaps.
  const int first = CalendarDayTypes.count + 1;
  edisp(out(), " ");
  for (const SetDayType& d : set) {
    edisp(out(), d.feedback);
    append_day_type(s, -1, d.tag, d.description);
    // Done inside the loop, so that each type has reached the controls and the operations before
    // the next one is appended.
    after_appending(s, -1);
  }
  return first;
}

// Types 1 to 3 are weekday, Saturday and Sunday in the standard calendar. Holidays and types added
// later have higher numbers, so applying a set leaves their days as they are.
bool is_standard_type(int t) { return t >= 1 && t <= 3; }

void apply_retail_set(int first) {
  for (int d = 1; d <= kDaysInYear; ++d) {
    if (!is_standard_type(CalendarDayTypes.day_type[d])) continue;
    // With first = 5, a Sunday gets 6, the closed day, and the other days get 5.
    CalendarDayTypes.day_type[d] = weekday_of(d) == 7 ? first + 1 : first;
  }
}

// The season of a day, tried in the order winter 1, spring, summer, autumn,
// winter 2: 0 winter, 1 transition, 2 summer; -1 in none.
int season_of(int doy) {
  struct Season {
    int start;
    int kind;
  };
  static constexpr Season kOrder[] = {{kEarlyWinterSeason, 0},
                                      {kSpringSeason, 1},
                                      {kSummerSeason, 2},
                                      {kAutumnSeason, 1},
                                      {kLateWinterSeason, 0}};
  for (const Season& season : kOrder) {
    // A season's last day is stored right after its first, and both belong to it. Where two
    // seasons share a day, the one earlier in kOrder wins.
    if (doy >= SeasonDefinitions.season[season.start] &&
        doy <= SeasonDefinitions.season[season.start + 1]) {
      return season.kind;
    }
  }
  return -1;
}

void apply_seasonal_set(int first) {
  for (int d = 1; d <= kDaysInYear; ++d) {
    if (!is_standard_type(CalendarDayTypes.day_type[d])) continue;
    const int kind = season_of(d);
    if (kind < 0) continue;  // a day outside every season keeps its day type
    // There are two types to a season, the weekend one second: with first = 5, a summer Saturday
    // (kind 2) gets 5 + 4 + 1 = 10, the last of the six.
    CalendarDayTypes.day_type[d] = first + 2 * kind + (weekday_of(d) >= 6 ? 1 : 0);
  }
}

// Where the user goes next: DayTypes shows the day type menu again, Calendar leaves it for the
// calendar menu.
enum class Next { DayTypes, Calendar };

// Leaving the patterns adds nothing.
Next add_set(Session& s, int help_lines) {
  static constexpr std::array<std::string_view, 6> kOptions{
      "a retail open Monday-Saturday, closed Sunday",
      "b winter trans summer weekdays & weekends",
      "c xxx",
      "d xxx",
      "e xxx",
      "f xxx"};
  const int pick = ask_option_or_exit(" ", "Day type patterns:", kOptions, 1, 0, help_lines);
  int yes = 0;
  if (pick == 1) {
    // The count may be at most kMaxDayTypes - 3, so that at least one slot is still free after the
    // two types are in.
    if (CalendarDayTypes.count > kMaxDayTypes - static_cast<int>(kRetailSet.size()) - 1) {
      USRMSG("Unable to add two more day types to", "the current model calendar.", "W");
      return Next::DayTypes;
    }
    const int first = append_set(s, kRetailSet);
    EASKOK(" ", "Apply these day types to the model calendar?", yes, help_lines);
    if (yes == 1) apply_retail_set(first);
    s.calendar_changed = true;
  } else if (pick == 2) {
    if (CalendarDayTypes.count > kMaxDayTypes - static_cast<int>(kSeasonalSet.size()) - 1)
      return Next::Calendar;
    const int first = append_set(s, kSeasonalSet);
    EASKOK(" ", "Apply these day types to model calendar?", yes, help_lines);
    if (yes == 1) apply_seasonal_set(first);
    s.calendar_changed = true;
  }
  return Next::DayTypes;
}

Next add_day_types(Session& s, int help_lines) {
  // Looked up before the options are shown, because the seasonal set sorts the days by the
  // seasons' first and last days.
  if (SeasonDefinitions.given == 0) look_for_seasons();
  const int n = CalendarDayTypes.count;
  // The upper limit leaves room for a single type; add_set checks the room for a whole set itself.
  if (n < kMinDayTypes || n > kMostDayTypesToAdd) return Next::Calendar;
  int pick = 0;
  CHOOSE4(" ", " Options:", "add day type", "add set of day types", "n/a", "cancel", pick,
          help_lines);
  if (pick == 1) {
    add_one_day_type(s, help_lines);
    return Next::DayTypes;
  }
  if (pick == 2) return add_set(s, help_lines);
  return pick == 3 || pick == 4 ? Next::DayTypes : Next::Calendar;
}

void day_types_menu(Session& s, int help_lines) {
  MENUPUSH();
  int pick = -3;
  for (;;) {
    // Built anew on each turn, since an edit may change the names and the number of rows.
    std::vector<std::string> items;
    items.push_back("  calendar: " + pad(CalendarNames.name, kCalendarNameWidth));
    items.emplace_back(" __tag________description______________");
    const int n = CalendarDayTypes.count;
    for (int t = 1; t <= n; ++t) {
      items.push_back(key_of(t) + " " + pad(CalendarNames.tag[t], kDayTypeTagWidth) + " " +
                      pad(CalendarNames.day_name[t], kDayTypeNameWidth));
    }
    items.emplace_back(" ____________________________________");
    items.emplace_back("+ add a daytype or set of daytypes   ");
    items.emplace_back("? help                               ");
    items.emplace_back("- exit                               ");
    for (std::string& item : items) item = pad(item, kDayTypeItemWidth);
    const int count = static_cast<int>(items.size());
    EMENU("  Day types", items, count, pick);
    const int chosen = pick;
    pick = -3;
    // The closing rows are counted from the end, as the number of types varies. With 4 types there
    // are 10 rows: the types on 3 to 6, adding on 8, help on 9 and exit on 10. Rows 1, 2 and 7 do
    // nothing.
    if (chosen == count) break;
    if (chosen == count - 1) {
      int status = 0;
      EHELPD("calendar day section", help_lines, "-", 0, 0, status);
    } else if (chosen == count - 2) {
      if (add_day_types(s, help_lines) == Next::Calendar) break;
    } else if (chosen >= 3 && chosen < 3 + n) {
      edit_day_type(s, chosen - 2, help_lines);
    }
  }
  MENUPOP();
}

// ---------------------------------------------------------------------------
// The calendar menu.

std::vector<std::string> calendar_items() {
  std::vector<std::string> items;
  items.push_back("1 calendar: " + cut(CalendarNames.name, 20));
  items.push_back("2 manage day types (" + fmt_I(CalendarDayTypes.count, 2) + ")");
  items.push_back(" " + std::string(26, '_'));
  items.push_back("  date" + std::string(9, ' ') + "day type");
  const MenuPagingType& p = MenuPaging;
  // The last page stops at day 365, even when it has room for more.
  const int last = std::min(p.first_item + p.items_per_page - 1, kDaysInYear);
  for (int d = p.first_item; d <= last; ++d) {
    items.push_back(key_of(d) + " " + named_date(d) + "  " + tag_of_day(d));
  }
  // One row in either case, a page line or a rule, so the number of control rows stays at five.
  if (p.more_pages != 0) {
    items.push_back("0 page: " + fmt_I(p.current_page, 2) + " of " + fmt_I(p.page_count, 2) +
                    " --------");
  } else {
    items.push_back("  " + std::string(30, '_'));
  }
  items.emplace_back("+ apply day type to many days");
  items.emplace_back("! list the calendar");
  items.emplace_back("? help");
  items.emplace_back("- exit");
  for (std::string& item : items) item = pad(item, kCalendarItemWidth);
  return items;
}

void calendar_menu(int& status) {
  Session s;
  // These numbers must match calendar_items, which puts four rows above the days and five below
  // them. They are set before MENUPAGE is called to work out the pages.
  MenuPaging.header_items = 4;
  MenuPaging.control_items = 5;
  MenuPaging.list_length = kDaysInYear;
  int action = 1;
  MENUPAGE(action);
  int help_lines = 0;
  int pick = -3;
  for (;;) {
    status = 0;
    s.status = 0;
    if (CalendarDayTypes.count > 2) s.several_day_types = 1;
    gethelptext("calenmanage", "calendar_day_types", help_lines);
    const std::vector<std::string> items = calendar_items();
    const int count = static_cast<int>(items.size());
    EMENU(" Calendar for " + fmt_I(year(), 4), items, count, pick);
    const int chosen = pick;
    pick = -3;
    // The control rows are tested before the days, since their numbers are above 4 as well; what
    // is left over goes to one_day. The two heading rows, 3 and 4, match no branch.
    if (chosen == count) break;
    if (chosen == 1) {
      describe_calendar(s, help_lines);
    } else if (chosen == 2) {
      day_types_menu(s, help_lines);
    } else if (chosen == count - 1) {
      int st = 0;
      EHELPD("calendar section", help_lines, "-", 0, 0, st);
    } else if (chosen == count - 2) {
      list_calendar(help_lines);
    } else if (chosen == count - 3) {
      apply_to_many_days(s, help_lines);
    } else if (chosen == count - 4) {
      // On a single page this row is only a rule. It has a branch of its own all the same, so that
      // it does not fall through to one_day.
      if (MenuPaging.more_pages != 0) {
        int page = 20;
        MENUPAGE(page);
      }
    } else if (chosen > 4) {
      one_day(s, count, chosen, help_lines);
    }
    status = s.status;
  }
  if (s.calendar_changed) {
    // Comes before the write, so that the configuration is made while the counts agree with the
    // days.
    recount_days();
    EMKCFG("-", status);
  }
}

}  // namespace

void standard_calendar(int& status) {
  status = 0;
  // Checked before the stores are touched, so a refused year leaves the existing calendar as it
  // was.
  if (!year_known(year())) {
    edisp248(out(),
             "The calendar of the year " + std::to_string(year()) +
                 " cannot be made: weekdays are known for the years " +
                 std::to_string(kFirstWeekdayYear) + " to " + std::to_string(kLastWeekdayYear) +
                 ".",
             100);
    status = 1;
    return;
  }
  static constexpr std::array<std::array<std::string_view, 2>, kStandardDayTypes> kDayTypes{{
      {"weekdays", "weekdays (all year)"},
      {"saturday", "Saturdays (all year)"},
      {"sunday", "Sundays (all year)"},
      {"holiday", "holiday"},
  }};
  CalendarNames.name = "standard weekday Sat Sun hol";
  CalendarDayTypes.count = kStandardDayTypes;
  // Slots 5 to 10 get "-" so that no names of an earlier calendar remain, and the counts start
  // from 0 because the loop over the days adds to them.
  for (int t = 1; t <= kNamedDayTypeSlots; ++t) {
    const bool named = t <= kStandardDayTypes;
    CalendarNames.tag[t] = named ? std::string(kDayTypes[static_cast<std::size_t>(t - 1)][0]) : "-";
    CalendarNames.day_name[t] =
        named ? std::string(kDayTypes[static_cast<std::size_t>(t - 1)][1]) : "-";
    CalendarDayTypes.days[t] = 0;
  }
  for (int d = 1; d <= kDaysInYear; ++d) {
    // The first of January is a holiday whatever its weekday. If it is a Monday, day 6 is a
    // Saturday and gets type 2, day 7 a Sunday and gets 3.
    const int t = d == 1 ? kHoliday : weekday_type(weekday_of(d));
    CalendarDayTypes.day_type[d] = t;
    ++CalendarDayTypes.days[t];
  }
}

// An action beginning with "i" builds the standard calendar and returns without a menu, but only
// while there are at most 3 day types; with more, a warning is shown and the menu opens as it does
// for other actions.
void calenmanage(std::string_view action, int& status) {
  status = 0;
  if (action.starts_with("i")) {
    if (CalendarDayTypes.count <= 3) {
      standard_calendar(status);
      return;
    }
    USRMSG("day types exist, not initialised.", " ", "W");
  }
  calendar_menu(status);
}

}  // namespace halv
