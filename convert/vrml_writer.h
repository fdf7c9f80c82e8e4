// The model as a VRML 2.0 world with an HTML page beside it that holds one
// small table per zone surface; every surface of the world links to its
// table. VRMLWRT itself (the driver's entry) is declared with the other
// converters.
#pragma once

#include <string>
#include <string_view>

namespace halv {

inline constexpr int kVrmlReadUnit = 19;  // zone geometry and ground files are read on it

// Writes the world's materials, zones, obstruction blocks and ground on
// ConverterUnits.output and the surface tables on ConverterUnits.html, after
// the heads the driver wrote. trace above 0 shows more detail from the
// optical database and the ground reader. False, with status 1 and nothing
// written, when the databases cannot give the appearances: a materials
// database of a version other than 1.1 or 1.2, a constructions database that
// did not load, or an optics database that did not load while a construction
// is transparent. Otherwise true, with status holding what the last database
// or geometry reader returned.
bool write_vrml_world(int trace, int& status);

// flag 1 when the first character of name is a digit "0" to "9", else 0.
void VRMLDIGIT(std::string_view name, int& flag);

// The text with & < > " ' written as HTML character references.
std::string html_escape(std::string_view text);

// The text as a VRML string with its quotes: '"' and '\' take a backslash.
std::string vrml_string(std::string_view text);

// The name as a VRML node name: an "a" in front of a leading digit, and each
// character that a node name cannot hold (blanks, controls, " # ' , . [ \ ]
// { }) as "_", so that DEF and USE of one name always agree.
std::string vrml_node_name(std::string_view name);

}  // namespace halv
