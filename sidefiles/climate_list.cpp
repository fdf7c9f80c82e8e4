#include "sidefiles/climate_list.h"

#include <algorithm>

#include "common/common_stores.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "config/config_stores.h"
#include "config/preferences.h"
#include "dialogue/ask_choice.h"
#include "dialogue/help_texts.h"

namespace halv {

namespace {

constexpr int kTagWidth = 20;
constexpr int kSeasonValueWidth = 40;
constexpr int kWeatherFileWidth = 144;
constexpr int kLookupNameWidth = 72;

// The answer last given to the two-choice question of a selection read.
int last_choice = 0;

bool tag_is(std::string_view tag, std::string_view key, std::size_t chars) {
  return tag.size() >= chars && tag.substr(0, chars) == key.substr(0, chars);
}

int out() { return TerminalChannels.output; }

// Day and month pairs from the value of a season line into days of the year.
struct PairLabels {
  const char* day;
  const char* month;
};

void read_pairs(std::string_view value, int& pos, int pairs, const PairLabels* labels,
                int* const* targets, int& status) {
  for (int i = 0; i < pairs; ++i) {
    int day = 0;
    int month = 0;
    EGETWI(value, pos, day, 1, 31, "F", labels[i].day, status);
    EGETWI(value, pos, month, 1, 12, "F", labels[i].month, status);
    int doy = 0;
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
  int second_default[2];
  int both_default[2];
  PairLabels four[2];
};

void typical_weeks(std::string_view line, int pos, const WeekLine& w, int& status) {
  SeasonDefinitionsType& s = SeasonDefinitions;
  const std::string value = season_value(line, pos, status);
  const int words = NWORDS(value);
  int p = 0;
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
  return availability.substr(0, std::min<std::size_t>(7, availability.size())) == "OFFLINE";
}
bool online(std::string_view availability) {
  return availability.substr(0, std::min<std::size_t>(6, availability.size())) == "ONLINE";
}

// The decision on an item once the next "*item" line is met.
void decide(int unit, char mode, char context, char& outcome, std::string& weather_file) {
  ClimateListEntryType& e = ClimateListEntry;
  const std::string unknown = "UNKNOWN";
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

}  // namespace

void CLMITEM(int unit, char mode, char context, char& outcome, std::string& weather_file,
             int& status) {
  ClimateListEntryType& e = ClimateListEntry;
  std::string line;
  for (;;) {
    int items = 0;
    STRIPC(unit, line, 0, items, 0, "item line", status);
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
                    {kEarlyWinterWeek, kLateWinterWeek, {324, 330}, {9, 15},
                     {{"ewin s day", "ewin s month"}, {"ewin f day", "ewin f month"}}},
                    status);
    } else if (tag_is(tag, "*spring_t", 9)) {
      typical_weeks(line, pos,
                    {kSpringWeek, kAutumnWeek, {275, 281}, {65, 71},
                     {{"day", "month"}, {"day", "month"}}},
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
        if (status != 0) {
          outcome = 'e';
          return;
        }
        if (line.substr(0, 9) == "*help_end") break;
        ++e.help_lines;
        const std::string kept = cut(trim_right(line), kHelpLineWidth);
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
      outcome = 'i';
      return;
    }
  }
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
    if (status != 0) {
      int st = 0;
      FREEUNIT(unit, st);
      return;
    }
    int pos = 0;
    std::string tag;
    EGETW(line, pos, tag, kTagWidth, "W", "*name tag", status);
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
      if (status == 0) found = 1;
    }
  }
}

}  // namespace halv
