// The installation's climate list (first line "*CLIMATE_LIST"): one item per
// weather file with its menu entry, description, path, availability, the
// seasons and typical weeks that suit its climate and optional help. The
// list file is PreferenceLists.weather.file; the item last read is
// ClimateListEntry, and its seasons go to SeasonDefinitions
// (config/config_stores.h).
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Reads the rest of one item from the climate list open on `unit`, from the
// line after the one the caller has read. mode 's' searches, 'r' reads for a
// selection; context 'c' or 'p' chooses the questions of mode 'r'.
// outcome (one letter, see below) and weather_file (144 characters) are in
// and out; the line readers and getters set status.
//   'e' "*end", an unreadable line, or (search) an available file
//   'i' an unrecognised tag ended the item
//   'm' the file is not to be used; weather_file is now "UNKNOWN"
//   'f' offline and the user took the first option; weather_file "UNKNOWN"
//   'u' available, context 'c', "use it"; the list is closed
//   's' available, context 'p', first answer; the list is closed
void CLMITEM(int unit, char mode, char context, char& outcome, std::string& weather_file,
             int& status);

// Looks the weather file up in the climate list (opened on `unit`): found 1
// when its item was read without a read failure up to its end or an
// unrecognised tag, else 0. An offline item sets weather_file to "UNKNOWN".
// status: the open status, 1 for a file that is not a climate list, else the
// last read's (2 when the list ended without the file).
void CLMLOOKUP(int unit, std::string& weather_file, char context, int& found, int& status);

}  // namespace halv
