// The installation's climate list (first line "*CLIMATE_LIST"): one item per
// weather file with its menu entry, description, path, availability, the
// seasons and typical weeks that suit its climate and optional help. The
// list file is PreferenceLists.weather.file; the item last read is
// ClimateListEntry, and its seasons go to SeasonDefinitions
// (model/model_description.h).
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

inline constexpr int kMaxClimateMenuNames = 124;

// Offers the weather files of the climate list as a paged menu, after
// setting SeasonDefinitions to the default seasons. unit 0 stands for the
// base file unit + 1 (written back). The user picks an item (read with
// CLMITEM in mode 'r' and the caller's context; outcome as CLMITEM leaves
// it), types another file name, asks for none ("USER_DEFINED") or leaves
// the menu. chosen_file (144 characters) is "UNKNOWN" unless one was chosen.
// status: the open status; 1 for a file that is not a climate list or that
// names more than 124 weather files (a warning names the file and the
// limit), and 1 when the user asks to leave the climate list (outcome 'f',
// "Climate list scan failed!" in the session log); else the last read's.
void CLMSELECT(int& unit, std::string& chosen_file, char context, char& outcome, int& status);

// Looks up the item whose menu entry equals menu_name (32 characters) and
// gives its weather file when its availability, read after its "*dbfl"
// line, is "ONLINE"; weather_file is "UNKNOWN" otherwise. status: the open
// status, 1 for a file that is not a climate list, else the last read's.
void CLMSCAN(int unit, std::string_view menu_name, std::string& weather_file, int& status);

}  // namespace halv
