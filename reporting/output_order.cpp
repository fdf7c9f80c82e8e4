/*
 * Gives the report writers one path order and one way to turn numbers into text. The four number
 * functions share a single bounded formatter, and the comparator works on SortItem entries in
 * place.
 */
#include "reporting/output_order.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "reporting/report_manager.h"

namespace halv {

namespace {
constexpr std::size_t kNumberTextSize = 255;

template <class T>
std::string formatted(const char* format, T value) {
  // snprintf stores at most 254 characters and the terminator, so the text of a huge double, over
  // 300 digits under "%f", is cut short.
  char buffer[kNumberTextSize + 1];
  std::snprintf(buffer, kNumberTextSize, format, value);
  return buffer;
}
}  // namespace

int compareVariablePaths(const void* left, const void* right) {
  return std::strcmp(static_cast<const SortItem*>(left)->variable->path,
                     static_cast<const SortItem*>(right)->variable->path);
}

std::string formatInt(std::int32_t value) { return formatted("%i", static_cast<int>(value)); }
std::string formatLong(std::int64_t value) { return formatted("%ld", static_cast<long>(value)); }
std::string formatDouble(double value) { return formatted("%f", value); }
std::string formatFloat(float value) { return formatted("%f", static_cast<double>(value)); }

bool fileIsReadable(const char* fileName) {
  std::ifstream file(fileName);
  return file.is_open();
}

}  // namespace halv
