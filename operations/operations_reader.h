// The zone operations file: its reader EROPER and the control description
// OPCTLDESC that the reader, the writer and the reports share.
//
// An operations file comes in five forms: the oldest without a header line,
// and the forms headed "*Operations 1.0", "2.0", "2.1" and "3.0". The reader
// takes each of them into the stores of model/operations_stores.h.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Reads the operations file named for the zone in ZoneFileNames on unit.
// trace above 0 calls the reports (AIRREPORT, CASREPORT) on trace_channel,
// above 1 also notes gain fractions that sum to less than 0.95. Status 0
// read; 1 a problem was reported (file missing, a line that cannot be read,
// an older file with fewer day types); 2 read, but the labels line does not
// match the number of gain types used. A problem ends the read at once: the
// status stays 1 and the file is closed. Day types that the file does not
// give get no air-flow periods (or the default ones of a file written for
// fewer day types) and the default gains, never the schedules of the zone
// read before.
void EROPER(int trace, int trace_channel, int unit, int zone, int& status);

// The description of the zone's control index (24 characters), and for a
// zone of version 21 or less the comment of its control line (part "S") or
// of its lower, middle or high range line ("L", "M", "H"), at most 76
// characters. Versions 22 to 29 change neither; version 30 and above show
// the description on the output channel and leave the text alone.
void OPCTLDESC(int zone, std::string_view part, std::string& description, std::string& text);

// The description of an air-flow control index ("unknown flow control" for
// an index that names no control), and whether it names one.
std::string_view control_description(int control_index);
bool control_index_known(int control_index);

// The keyword that an older file's gain label stands for: "people",
// "lighting", "equipment", "net_utilities" for gain type 5, else "-". With
// metabolic, "Metabolic" stands for "dynamic_people".
std::string label_keyword(std::string_view label, int gain_type, bool metabolic);

// The magnitude unit code of a gain period's gain type: in the older forms
// by its sign (-1 floor area per person, below -1 per floor area); in the
// tagged forms by the keyword of the type as well ("dynamic_people"
// occupants, "people" per person when negative), where gain type 0 gives
// watts.
int older_unit_code(int gain_type);
int tagged_unit_code(int gain_type, std::string_view keyword);

// A keyword as stored: "dynamicpeople" becomes "dynamic_people".
std::string stored_keyword(std::string_view keyword);

// A flow of the zone in air changes per hour as m^3/s, by the zone's volume.
float cubic_metres_per_second(int zone, float air_changes);

}  // namespace halv
