/*
 * Finds a weather file in the climate list, a text file of tagged items, through a menu
 * (CLMSELECT), by file name (CLMLOOKUP) or by menu entry (CLMSCAN). The first two stop at the
 * wanted item and hand the open unit to CLMITEM, which reads on from there into ClimateListEntry
 * and SeasonDefinitions. It returns a letter: 'i' lets the search go on, 's' and 'u' mean chosen,
 * 'f' asks to leave, 'm' rejects the item and 'e' marks an end. CLMSCAN walks the item itself and
 * takes no seasons. The list must start with "*CLIMATE_LIST".
 */
#include "sidefiles/climate_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/common_stores.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/read_status.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_file.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "model/install_default_stores.h"
#include "model/model_description.h"
#include "model/preference_stores.h"
#include "model/sidefiles_stores.h"
#include "x11/entry_points.h"

namespace halv {

namespace {

constexpr int kTagWidth = 20;
constexpr int kSeasonValueWidth = 40;
constexpr int kWeatherFileWidth = 144;
constexpr int kLookupNameWidth = 72;

// The answer last given to the two-choice question of a selection read.
int last_choice = 0;

// Compares only the first chars characters, so longer spellings of a tag match too. chars has to
// be the length of key: "*winter_t" needs 9 to stay apart from "*winter_s".
bool tag_is(std::string_view tag, std::string_view key, std::size_t chars) {
  return tag.size() >= chars && tag.substr(0, chars) == key.substr(0, chars);
}

int out() { return TerminalChannels.output; }

// Day and month pairs from the value of a season line into days of the year.
struct PairLabels {
  const char* day;
  const char* month;
};

// The status is the worst of the pairs' getters: a day that cannot be taken
// is not passed over because the month after it could.
void read_pairs(std::string_view value, int& pos, int pairs, const PairLabels* labels,
                int* const* targets, int& status) {
  for (int i = 0; i < pairs; ++i) {
    int day = 0;
    int month = 0;
    int day_status = 0;
    int month_status = 0;
    // pos is shared by both getters and by all pairs, so the value must hold day, month, day,
    // month in turn.
    EGETWI(value, pos, day, 1, 31, "F", labels[i].day, day_status);
    EGETWI(value, pos, month, 1, 12, "F", labels[i].month, month_status);
    status = std::max({status, day_status, month_status});
    int doy = 0;
    // The target is written even when a getter failed; callers must go by the status.
    DM2DOY(day, month, doy);
    *targets[i] = doy;
  }
}

std::string season_value(std::string_view line, int pos, int& status) {
  std::string value;
  EGETRM(line, pos, value, kSeasonValueWidth, "W", "season data", status);
  // Blank-padded past its width, as the getters expect a line.
  return pad(value, kSeasonValueWidth + 1);
}

// A typical-week line of 4 or 8 values; any other count gives both defaults.
struct WeekLine {
  int first;   // index into SeasonDefinitions.typical of the first week
  int second;  // and of the second
  // Start and end day of the year, used for the second week whenever the line does not hold eight
  // values.
  int second_default[2];
  // Used for the first week only, when the count is neither 4 nor 8.
  int both_default[2];
  PairLabels four[2];
};

void typical_weeks(std::string_view line, int pos, const WeekLine& w, int& status) {
  SeasonDefinitionsType& s = SeasonDefinitions;
  const std::string value = season_value(line, pos, status);
  const int words = NWORDS(value);
  int p = 0;
  // Four values give the first week alone. A winter line "9 1 15 1" sets the early winter week to
  // 9 to 15 January and the late winter week to days 324 to 330.
  if (words == 4) {
    int* t[2] = {&s.typical[w.first], &s.typical[w.first + 1]};
    read_pairs(value, p, 2, w.four, t, status);
    s.typical[w.second] = w.second_default[0];
    s.typical[w.second + 1] = w.second_default[1];
  } else if (words == 8) {
    static constexpr PairLabels kEight[4] = {
        {"s day", "s month"}, {"f day", "f month"}, {"s day", "s month"}, {"f day", "f month"}};
    int* t[4] = {&s.typical[w.first], &s.typical[w.first + 1], &s.typical[w.second],
                 &s.typical[w.second + 1]};
    read_pairs(value, p, 4, kEight, t, status);
  } else {
    // Another count is not an error: the defaults go in and the status stays that of reading the
    // value.
    s.typical[w.first] = w.both_default[0];
    s.typical[w.first + 1] = w.both_default[1];
    s.typical[w.second] = w.second_default[0];
    s.typical[w.second + 1] = w.second_default[1];
  }
}

constexpr PairLabels kDayMonth[4] = {
    {"day", "month"}, {"day", "month"}, {"day", "month"}, {"day", "month"}};

void season_periods(std::string_view line, int pos, int first, int pairs, int& status) {
  SeasonDefinitionsType& s = SeasonDefinitions;
  const std::string value = season_value(line, pos, status);
  int* t[4] = {};
  // Pairs go into consecutive places of season from first on. t has room for four, so pairs must
  // not exceed 4. Unlike the typical weeks there are no defaults.
  for (int i = 0; i < pairs; ++i) t[i] = &s.season[first + i];
  int p = 0;
  read_pairs(value, p, pairs, kDayMonth, t, status);
}

std::string rest_of(std::string_view line, int pos, int width, std::string_view description,
                    int& status) {
  std::string value;
  EGETRM(line, pos, value, width, "W", description, status);
  return value;
}

bool offline(std::string_view availability) {
  // Only the start is compared, so blanks or words after it do not matter. A blank entry is
  // neither offline nor online, and decide() then leaves the outcome alone.
  return availability.substr(0, std::min<std::size_t>(7, availability.size())) == "OFFLINE";
}
bool online(std::string_view availability) {
  return availability.substr(0, std::min<std::size_t>(6, availability.size())) == "ONLINE";
}

// The decision on an item once the next "*item" line is met.
void decide(int unit, char mode, char context, char& outcome, std::string& weather_file) {
  ClimateListEntryType& e = ClimateListEntry;
  const std::string unknown = "UNKNOWN";
  // In mode 's' the caller already knows the file, so nothing is asked: an offline file gives 'm'
  // and the name "UNKNOWN", an online one 'e'.
  if (mode == 's') {
    if (offline(e.availability)) {
      USRMSG("Weather file offline!", " ", "W");
      weather_file = unknown;
      outcome = 'm';
    } else if (online(e.availability)) {
      outcome = 'e';
    }
    return;
  }
  if (mode != 'r') return;
  for (int i = 1; i <= std::min(e.help_lines, kClimateHelpLines); ++i) edisp(out(), e.help[i]);
  int pick = 0;
  if (offline(e.availability) && (context == 'c' || context == 'p')) {
    if (context == 'c') {
      USRMSG("Weather file is offline!", " ", "W");
      CHOOSE2(" ", "Options:", "Exit clm", "Select another from list", pick, 0);
    } else {
      USRMSG("Weather file offline!", " ", "W");
      CHOOSE2(" ", "Options:", "continue", "select another", pick, 0);
    }
    // Kept for a later call in context 'p', where an online item is decided without a question.
    last_choice = pick;
    weather_file = unknown;
    outcome = pick == 1 ? 'f' : 'm';
    return;
  }
  if (!online(e.availability)) return;
  if (context == 'c') {
    CHOOSE2(" ", "Options:", "use it", "reselect", pick, 0);
    last_choice = pick;
  } else if (context == 'p') {
    // No question here: the answer given last decides.
    pick = last_choice;
  } else {
    return;
  }
  if (pick == 1) {
    int st = 0;
    FREEUNIT(unit, st);
    outcome = context == 'c' ? 'u' : 's';
  } else if (pick == 2) {
    weather_file = unknown;
    outcome = 'm';
  }
}

// The lines of an item up to its end; seasons notes what its season lines
// met.
void read_item(int unit, char mode, char context, char& outcome, std::string& weather_file,
               int& status, WorstStatus& seasons) {
  ClimateListEntryType& e = ClimateListEntry;
  std::string line;
  for (;;) {
    int items = 0;
    STRIPC(unit, line, 0, items, 0, "item line", status);
    // The end of the list also arrives here. The outcome is then 'e' as for "*end", but the
    // non-zero status tells CLMLOOKUP not to count the item as found.
    if (status != 0) {
      outcome = 'e';
      return;
    }
    int pos = 0;
    std::string tag;
    EGETW(line, pos, tag, kTagWidth, "W", "*? tag", status);
    if (tag_is(tag, "*end", 4)) {
      outcome = 'e';
      return;
    }
    if (tag_is(tag, "*dbfl", 5)) {
      // In mode 's' CLMLOOKUP has already matched the file, so a further "*dbfl" is passed over. A
      // mode other than 'r' and 's' stops here with the outcome unchanged.
      if (mode == 'r') {
        weather_file = rest_of(line, pos, kWeatherFileWidth, "weather file", status);
        edisp248(out(), " File location: " + std::string(trim_right(weather_file)), 100);
        e.weather_file = std::string(trim_right(weather_file));
      } else if (mode != 's') {
        return;
      }
    } else if (tag_is(tag, "*aide", 5)) {
      e.description = rest_of(line, pos, kTitleWidth, "description", status);
      edisp(out(), " ");
      edisp(out(), " Description: " + pad(e.description, kTitleWidth));
    } else if (tag_is(tag, "*name", 5)) {
      e.menu = rest_of(line, pos, kClimateMenuWidth, "menu entry", status);
      edisp(out(), " Menu entry  : " + std::string(trim_right(e.menu)));
    } else if (tag_is(tag, "*avail", 6)) {
      e.availability = rest_of(line, pos, kClimateAvailabilityWidth, "availability", status);
      if (mode == 's') {
        edisp(out(), " Weather is : " + pad(e.availability, kClimateAvailabilityWidth));
      }
    } else if (tag_is(tag, "*winter_t", 9)) {
      typical_weeks(line, pos,
                    {kEarlyWinterWeek,
                     kLateWinterWeek,
                     {324, 330},
                     {9, 15},
                     {{"ewin s day", "ewin s month"}, {"ewin f day", "ewin f month"}}},
                    status);
    } else if (tag_is(tag, "*spring_t", 9)) {
      // One line serves two seasons: with four values the autumn week falls back to days 275 to
      // 281, and with a count other than 4 or 8 spring also takes days 65 to 71.
      typical_weeks(
          line, pos,
          {kSpringWeek, kAutumnWeek, {275, 281}, {65, 71}, {{"day", "month"}, {"day", "month"}}},
          status);
    } else if (tag_is(tag, "*summer_t", 9)) {
      const std::string value = season_value(line, pos, status);
      int* t[2] = {&SeasonDefinitions.typical[kSummerWeek],
                   &SeasonDefinitions.typical[kSummerWeek + 1]};
      int p = 0;
      read_pairs(value, p, 2, kDayMonth, t, status);
    } else if (tag_is(tag, "*winter_s", 9)) {
      season_periods(line, pos, kEarlyWinterSeason, 4, status);
    } else if (tag_is(tag, "*spring_s", 9)) {
      season_periods(line, pos, kSpringSeason, 4, status);
    } else if (tag_is(tag, "*summer_s", 9)) {
      season_periods(line, pos, kSummerSeason, 2, status);
    } else if (tag_is(tag, "*help_start", 11)) {
      e.help_lines = 0;
      for (;;) {
        STRIPC(unit, line, 0, items, 0, "help line", status);
        // A list that ends inside a help block never reaches "*help_end"; without this test the
        // loop would not stop.
        if (status != 0) {
          outcome = 'e';
          return;
        }
        if (line.substr(0, 9) == "*help_end") break;
        ++e.help_lines;
        const std::string kept = cut(trim_right(line), kHelpLineWidth);
        // Lines past the store are still read to reach the end mark, and counted, but not kept.
        if (e.help_lines <= kClimateHelpLines) {
          e.help[e.help_lines] = kept;
          HelpBuffer.line[e.help_lines] = kept;
        }
      }
    } else if (tag_is(tag, "*help_end", 9)) {
      // A stray end of a help block.
    } else if (tag_is(tag, "*item", 5)) {
      decide(unit, mode, context, outcome, weather_file);
      return;
    } else {
      // An unknown tag ends the item with 'i'. The line is used up, and the caller's search goes
      // on with the one after it.
      outcome = 'i';
      return;
    }
    // Noted at once, because the status variable is set anew by the next line read.
    if (tag_is(tag, "*winter", 7) || tag_is(tag, "*spring", 7) || tag_is(tag, "*summer", 7)) {
      seasons.note(status);
    }
  }
}

}  // namespace

void CLMITEM(int unit, char mode, char context, char& outcome, std::string& weather_file,
             int& status) {
  // What the item's season lines met stays with the item, whatever lines
  // follow them: a season that could not be read does not count as found.
  WorstStatus seasons;
  read_item(unit, mode, context, outcome, weather_file, status, seasons);
  seasons.note(status);
  status = seasons.worst();
}

void CLMLOOKUP(int unit, std::string& weather_file, char context, int& found, int& status) {
  found = 0;
  status = 0;
  std::string list(trim_right(PreferenceLists.weather.file));
  OPENSEQ(unit, list, 1, status);
  if (status != 0) {
    edisp(out(), " problem opening " + list);
    return;
  }
  std::string line;
  int items = 0;
  STRIPC(unit, line, 0, items, 0, "header", status);
  if (status != 0 || line.substr(0, 13) != "*CLIMATE_LIST") {
    edisp(out(), " Not a list of weather files!");
    int st = 0;
    FREEUNIT(unit, st);
    status = 1;
    return;
  }
  CurrentFileName.name = list;
  STRIPC(unit, line, 0, items, 0, "group id", status);
  const std::string wanted(trim_right(weather_file));
  ClimateListEntryType& e = ClimateListEntry;
  for (;;) {
    STRIPC(unit, line, 0, items, 0, "item lines", status);
    // Without a match the search ends here, with found at 0 and the status of the failed read.
    if (status != 0) {
      int st = 0;
      FREEUNIT(unit, st);
      return;
    }
    int pos = 0;
    std::string tag;
    EGETW(line, pos, tag, kTagWidth, "W", "*name tag", status);
    // Description and menu entry are noted in passing, since the match is only known at "*dbfl".
    // They belong to the matched item when they stand before that line.
    if (tag_is(tag, "*aide", 5)) {
      e.description = rest_of(line, pos, kTitleWidth, "description", status);
    } else if (tag_is(tag, "*name", 5)) {
      e.menu = rest_of(line, pos, kClimateMenuWidth, "menu entry", status);
    } else if (tag_is(tag, "*dbfl", 5)) {
      const std::string file = rest_of(line, pos, kLookupNameWidth, "file name", status);
      if (trim_right(file) != wanted) continue;
      edisp(out(), " Description : " + pad(e.description, kTitleWidth));
      edisp(out(), " Menu entry : " + std::string(trim_right(e.menu)));
      char outcome = ' ';
      CLMITEM(unit, 's', context, outcome, weather_file, status);
      if (outcome == 'e') {
        // 'e' covers a normal end, an online item and a failed read; the status tells the last
        // apart.
        if (status == 0) found = 1;
        int st = 0;
        FREEUNIT(unit, st);
        return;
      }
      if (outcome != 'i') {
        int st = 0;
        FREEUNIT(unit, st);
        return;
      }
      // An unknown tag does not undo the match: found is set, and the loop still reads on.
      if (status == 0) found = 1;
    }
  }
}

namespace {

constexpr int kGroupIdWidth = 32;
// This count and the next must agree with menu_items: the group and a rule on top, then page line,
// other file, empty file, help and exit below.
constexpr int kMenuHeaderItems = 2;
constexpr int kMenuControlItems = 5;
constexpr std::string_view kHelpKey = "rdblist";

// Has its own status, so closing cannot overwrite the error a caller is about to return.
void close_list(int unit) {
  int st = 0;
  FREEUNIT(unit, st);
}

// Opens the climate list on unit and reads its first line; false (the list
// closed again) when it cannot be opened or is not a climate list.
bool open_list(int unit, std::string_view not_a_list_lead, int& status) {
  std::string list(trim_right(PreferenceLists.weather.file));
  status = 0;
  OPENSEQ(unit, list, 1, status);
  if (status != 0) return false;
  std::string line;
  int items = 0;
  STRIPC(unit, line, 0, items, 0, "header", status);
  if (status == 0 && line.substr(0, 13) != "*CLIMATE_LIST") {
    // The lead is also a switch: empty gives the bare message, otherwise it is printed as a line
    // before it.
    if (!not_a_list_lead.empty()) edisp(out(), not_a_list_lead);
    edisp(out(), not_a_list_lead.empty() ? "Not a list of weather files!"
                                         : " Not a list of weather files!");
    status = 1;
  }
  if (status != 0) {
    close_list(unit);
    return false;
  }
  CurrentFileName.name = list;
  return true;
}

// Reopens the list and passes its first two lines; a list that cannot be
// read makes the first later read fail.
void reopen_list(int unit) {
  std::string list(trim_right(PreferenceLists.weather.file));
  int st = 0;
  OPENSEQ(unit, list, 1, st);
  std::string line;
  int items = 0;
  STRIPC(unit, line, 0, items, 0, "header", st);
  STRIPC(unit, line, 0, items, 0, "h group id", st);
}

// The tag of a line and the position after it.
std::string tag_of(std::string_view line, int& pos) {
  // pos is reset, so one variable can serve for line after line. The getter's status is dropped: a
  // line without a tag simply matches nothing.
  pos = 0;
  std::string tag;
  int st = 0;
  EGETW(line, pos, tag, kTagWidth, "-", "*? tag", st);
  return tag;
}

// The menu of CLMSELECT: the group id and the menu entries of the list.
struct ClimateMenu {
  std::string group;
  std::vector<std::string> names;
};

// Reads the whole list for its group id and menu entries; false when it
// names more weather files than the menu holds.
bool scan_menu(int unit, ClimateMenu& menu) {
  std::string line;
  for (;;) {
    int items = 0;
    int st = 0;
    STRIPC(unit, line, 0, items, 0, "menu scan", st);
    // A failed read ends the scan like "*end", so a list without that mark still gives its menu.
    if (st != 0) return true;
    int pos = 0;
    const std::string tag = tag_of(line, pos);
    if (tag_is(tag, "*end", 4)) return true;
    if (tag_is(tag, "*group", 6)) {
      menu.group = rest_of(line, pos, kGroupIdWidth, "group id", st);
    } else if (tag_is(tag, "*name", 5)) {
      // Tested before adding, so a list of exactly kMaxClimateMenuNames passes and only one more
      // is refused.
      if (static_cast<int>(menu.names.size()) == kMaxClimateMenuNames) {
        report_store_limit(PreferenceLists.weather.file, "weather files", kMaxClimateMenuNames);
        return false;
      }
      menu.names.push_back(rest_of(line, pos, kClimateMenuWidth, "menu entry", st));
    }
  }
}

std::vector<std::string> menu_items(const ClimateMenu& menu) {
  const MenuPagingType& p = MenuPaging;
  std::vector<std::string> items;
  items.push_back("  " + pad(menu.group, 30));
  const std::string rule = "  " + std::string(26, '_');
  items.push_back(rule);
  for (int i = 1; i <= static_cast<int>(menu.names.size()); ++i) {
    // Only the current page is shown, both ends included: first_item 1 with items_per_page 20
    // gives entries 1 to 21.
    if (i < p.first_item || i > p.first_item + p.items_per_page) continue;
    std::string key;
    int st = 0;
    EMKEY(i, key, st);
    items.push_back(key + " " + cut(menu.names[static_cast<std::size_t>(i - 1)], 40));
  }
  // A rule takes the place of the page line when there is one page, so there are five lines after
  // the names either way and CLMSELECT can count back from the end.
  items.push_back(p.more_pages != 0 ? "0 page: " + fmt_I(p.current_page, 2) + " of " +
                                          fmt_I(p.page_count, 2) + " ------"
                                    : rule);
  items.push_back("< other weather file");
  items.push_back("* empty weather file");
  items.push_back("? help");
  items.push_back("- exit menu");
  for (std::string& item : items) item = cut(item, kClimateMenuWidth);
  return items;
}

// The file name typed by the user, asked again while it is blank.
std::string typed_weather_file() {
  int help_lines = 0;
  gethelptext(kHelpKey, "request_weather_file", help_lines);
  std::string answer;
  // Starts blank, so the question is put at least once; a name that begins with two blanks is
  // asked for again.
  while (is_blank(columns(answer, 1, 2))) {
    const int available = browseavail();
    const std::size_t length = trimmed_length(answer);
    int width = 96;
    if (available == 1 || available == 3) {
      // The field grows with the text typed before: 100 characters give a width of 124, 130 give
      // 144.
      width = length <= 95 ? 96 : (length <= 123 ? 124 : 144);
    } else if (available == 2) {
      width = 144;
    }
    answer.clear();
    int ier = 0;
    EASKF(answer, " ", "Weather file name?", width, trim_right(DefaultDatabaseNames.climate),
          "weather file name", ier, help_lines);
  }
  return std::string(trim(answer));
}

enum class PickedEntry { Menu, Chosen, Stop };

// Reads the list again for the item named name and hands it to CLMITEM.
PickedEntry read_picked_entry(int unit, const std::string& name, char context, char& outcome,
                              std::string& chosen, int& status) {
  reopen_list(unit);
  std::string line;
  for (;;) {
    int items = 0;
    STRIPC(unit, line, 0, items, 0, "item lines", status);
    if (status != 0) {
      close_list(unit);
      return PickedEntry::Menu;
    }
    // Cleared for each line, so that a file name taken from an item that ended with 'i' does not
    // stay behind.
    chosen.clear();
    int pos = 0;
    const std::string tag = tag_of(line, pos);
    int st = 0;
    if (!tag_is(tag, "*name", 5) ||
        trim_right(rest_of(line, pos, kClimateMenuWidth, "menu entry", st)) != trim_right(name)) {
      continue;
    }
    // The "*name" line is used up by the match and CLMITEM never sees it, so the entry is stored
    // here.
    ClimateListEntry.menu = name;
    CLMITEM(unit, 'r', context, outcome, chosen, status);
    switch (outcome) {
      case 'i':
        continue;
      case 's':
      case 'u':
        close_list(unit);
        return PickedEntry::Chosen;
      case 'f':
        close_list(unit);
        return PickedEntry::Stop;
      default:
        close_list(unit);
        return PickedEntry::Menu;
    }
  }
}

}  // namespace

void CLMSELECT(int& unit, std::string& chosen_file, char context, char& outcome, int& status) {
  // Set before any item is read, so an item without season lines does not take over the seasons of
  // an earlier call.
  set_default_seasons();
  if (unit == 0) unit = BaseFileUnit.unit + 1;
  if (!open_list(unit, "", status)) return;
  chosen_file = "UNKNOWN";
  MenuPagingType& p = MenuPaging;
  p.header_items = kMenuHeaderItems;
  p.control_items = kMenuControlItems;
  p.list_length = 0;
  ClimateMenu menu;
  const bool scanned = scan_menu(unit, menu);
  // The list is not held open while the menu waits; read_picked_entry opens it for each choice.
  close_list(unit);
  if (!scanned) {
    status = 1;
    return;
  }
  p.list_length = static_cast<int>(menu.names.size());
  int action = 1;
  MENUPAGE(action);
  for (;;) {
    const std::vector<std::string> items = menu_items(menu);
    const int count = static_cast<int>(items.size());
    int pick = -3;
    EMENU("Available weather files:", items, count, pick);
    if (pick == count) return;  // exit menu
    if (pick == count - 1) {
      int help_lines = 0;
      gethelptext(kHelpKey, "climatelist", help_lines);
      int st = 0;
      EHELPD("climatelist", help_lines, "-", 0, 0, st);
    } else if (pick == count - 2) {
      chosen_file = "USER_DEFINED";
      return;
    } else if (pick == count - 3) {
      chosen_file = typed_weather_file();
      // A typed name is taken as given, so the status of an earlier failed item is cleared.
      status = 0;
      return;
    } else if (pick == count - 4) {
      if (p.more_pages != 0) {
        int move = 20;
        MENUPAGE(move);
      }
    } else if (pick > kMenuHeaderItems) {
      int index = 0;
      int in_list = 0;
      // The row on the page is turned into a place in the whole list; anything outside it shows
      // the menu again.
      MENUPICK(count, pick, index, in_list);
      if (in_list == 0 || index < 1 || index > p.list_length) continue;
      const PickedEntry picked =
          read_picked_entry(unit, menu.names[static_cast<std::size_t>(index - 1)], context, outcome,
                            chosen_file, status);
      if (picked == PickedEntry::Chosen) return;
      if (picked == PickedEntry::Stop) {
        // The user asked to leave: the caller ends the run.
        edisp(TerminalChannels.log, "Climate list scan failed!");
        chosen_file = "UNKNOWN";
        status = 1;
        return;
      }
    }
  }
}

void CLMSCAN(int unit, std::string_view menu_name, std::string& weather_file, int& status) {
  if (!open_list(unit, " ", status)) return;
  weather_file = "UNKNOWN";
  close_list(unit);
  reopen_list(unit);
  ClimateListEntryType& e = ClimateListEntry;
  std::string line;
  int items = 0;
  // Item search: the item whose menu entry is the name.
  for (;;) {
    STRIPC(unit, line, 0, items, 0, "item lines", status);
    if (status != 0) {
      close_list(unit);
      return;
    }
    // Forgotten on every line, so a search that ends without a match returns "UNKNOWN".
    weather_file = "UNKNOWN";
    int pos = 0;
    const std::string tag = tag_of(line, pos);
    int st = 0;
    if (!tag_is(tag, "*name", 5)) continue;
    const std::string name = rest_of(line, pos, kClimateMenuWidth, "menu entry", st);
    if (trim_right(name) != trim_right(cut(menu_name, kGroupIdWidth))) continue;
    e.menu = name;
    // The item's lines: its file counts when its availability follows.
    for (;;) {
      STRIPC(unit, line, 0, items, 0, "item line", status);
      if (status != 0) {
        close_list(unit);
        return;
      }
      const std::string item_tag = tag_of(line, pos);
      if (tag_is(item_tag, "*end", 4)) {
        close_list(unit);
        return;
      }
      if (tag_is(item_tag, "*dbfl", 5)) {
        weather_file = rest_of(line, pos, kWeatherFileWidth, "weather file", status);
        edisp248(out(), " Weather file: " + std::string(trim_right(weather_file)), 100);
      } else if (tag_is(item_tag, "*aide", 5)) {
        e.description = rest_of(line, pos, kTitleWidth, "description", status);
        edisp(out(), " Description: " + pad(e.description, kTitleWidth));
      } else if (tag_is(item_tag, "*avail", 6)) {
        // The availability line ends the search, so "*dbfl" must come before it for the file to be
        // returned.
        e.availability = rest_of(line, pos, kClimateAvailabilityWidth, "availability", status);
        if (offline(e.availability)) {
          USRMSG("Weather file not online; ask your Halvetra",
                 "administrator to change its status.", "W");
          // An offline file shows in the message and in the name "UNKNOWN"; the status does not
          // tell of it.
          weather_file = "UNKNOWN";
        }
        close_list(unit);
        return;
      } else if (!tag_is(item_tag, "*help_start", 11) && !tag_is(item_tag, "*help_end", 9)) {
        // A season line or the text of a help block also lands here, so file and availability must
        // stand before them.
        break;  // back to the item search, which forgets the file
      }
    }
  }
}

}  // namespace halv
