// The performance-indicator definition (IpvDefinition in
// model/sidefiles_stores.h): its reset, its reader and writer of the
// definition text, and its listing.
//
// The text is held either in a file of its own ("*IPV" ... "*end") or as a
// section of the model configuration file ("*ipv" ... "*end_ipv").
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Resets the definition. Every mode sets three display days (11, 67, 186),
// all season multipliers 1, blank period descriptions, no images and the
// numbers of every metric and demand set to their defaults. Mode "b" then
// clears the synopsis and the metric and demand sets; mode "i" (or "I")
// makes a starter definition from the model's title and root name. Only the
// first character of mode counts.
void IPVINIT(std::string_view mode);

// Reads a definition. Mode "ipv" opens file on unit and reads the file from
// its header; any other mode ("cfg") reads the lines that follow on the open
// unit, whose header the caller has read. Reading ends at "*end_ipv" (the
// unit stays open) or "*end" (an own file is closed; in the configuration
// the unit stays open).
// status: 0 after an end line; 1 when the file cannot be opened, is not a
// definition, or holds more than the definition can keep (a warning names
// the file and the limit; what fits is kept); else the line reader's status
// (1 read error, 2 end of file). An own file is closed on every way out.
void IPVREAD(int unit, std::string_view file, std::string_view mode, int& status);

// Writes the definition. Mode "ipv" writes a file of its own named file on
// unit (opened here and closed at the end); "cfg" writes a section into the
// file open on unit; any other mode writes the body lines alone to the open
// unit. Modes "ipv" and "cfg" set the version of the definition to 4.
// status: 0 when every line was written; otherwise the status of the open or
// of the write that failed (a warning says so). The caller's unit (modes
// other than "ipv") is never closed here.
void IPVWRITE(int unit, std::string_view file, std::string_view mode, int& status);

// Lists the definition on channel: what "a" all parts, "m" the metric sets,
// "d" the demand sets and dispersed demands; any other letter lists
// nothing. ReportTraceFlag chooses the table layout. status is set only by
// the zone-list composer when it cannot compose a list.
void IPVLIST(int channel, std::string_view what, int& status);

}  // namespace halv
