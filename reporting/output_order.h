// What every reporting writer shares: the sort order of the variables and
// the number texts.
#pragma once

#include <cstdint>
#include <string>

namespace halv {

// qsort comparator of two SortItem: strcmp of the variables' paths.
int compareVariablePaths(const void* left, const void* right);

std::string formatInt(std::int32_t value);   // "%i"
std::string formatLong(std::int64_t value);  // "%ld"
std::string formatDouble(double value);      // "%f"
std::string formatFloat(float value);        // "%f" of the value widened
// Whether the file can be opened for reading.
bool fileIsReadable(const char* fileName);

}  // namespace halv
