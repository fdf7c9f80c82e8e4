// The keyword loop of the configuration reader: the database keywords, the
// model-wide keywords and the calendar, season, parameter-set, temporal and
// project-log blocks, as the frame dispatches them.
#pragma once

#include <string_view>

#include "config/config_reading.h"

namespace halv {

// What a keyword's handler leaves the loop to do.
enum class KeywordOutcome {
  Next,        // go on with the next line
  Unknown,     // no keyword matched the line
  Ended,       // the reading has ended (status set; closing steps taken if due)
  ProjectLog,  // the keyword loop is over: the building part follows
};

// Matches the current line against every keyword of the loop in its test
// order and handles it.
KeywordOutcome dispatch_config_keyword(ConfigReading& r);

// Handlers of the calendar and project blocks.
KeywordOutcome read_calendar(ConfigReading& r);
KeywordOutcome read_weekend(ConfigReading& r);
KeywordOutcome read_seasons(ConfigReading& r);
KeywordOutcome read_simulation_year(ConfigReading& r);
KeywordOutcome read_parameter_sets(ConfigReading& r);
KeywordOutcome read_temporal_links(ConfigReading& r);
KeywordOutcome read_project_log(ConfigReading& r);
KeywordOutcome read_notes_line(ConfigReading& r);

// The simulation years the reader takes.
inline constexpr int kFirstSimulationYear = 1900;
inline constexpr int kLastSimulationYear = 2051;

// The day type that the simulation year `year` gives day `doy` of a
// calendar of at most four day types: 1 Monday to Friday, 2 Saturday, 3
// Sunday; 0 for a date the year cannot place.
int weekday_day_type(int doy, int year);

// True when the first n characters of text are key (text blank padded).
bool starts_as(std::string_view text, std::string_view key, int n);

}  // namespace halv
