// Trace lines of the gbXML import. They go straight to the output channel,
// not through the feedback history, as a record of what the import did.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace halv {

void gbx_trace(std::string_view line);

// Integers side by side, each right-justified in width columns.
std::string int_fields(std::initializer_list<int> values, int width = 4);

// Entries 1..count of a surface's vertex list, 4 columns each.
std::string list_fields(int zone, int surface, int count);

// Entries 1..count of a surface's vertex list in free form.
std::string list_free(int zone, int surface, int count);

// A flag as the letter T or F.
inline std::string tf(bool flag) { return flag ? "T" : "F"; }

}  // namespace halv
