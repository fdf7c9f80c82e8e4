// The CSV output: one column per variable with a step series, one row per
// time step, appended at each save to disk and at the end of the run.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>

#include "reporting/output_files.h"
#include "reporting/report_manager.h"

namespace halv {

namespace {

constexpr const char* kZeroCell = "0.0000000, ";

// "climate:dry bulb temperature (oC), " for climate/dry_bulb_temperature.
std::string headerCell(const char* path, const std::string& units) {
  std::string cell = path;
  for (char& c : cell) {
    if (c == '/')
      c = ':';
    else if (c == '_')
      c = ' ';
  }
  return cell + " " + units + ", ";
}

void writeValue(FILE* file, double value) { std::fprintf(file, "%#.8g, ", value); }

// Where a cell goes in for column n (from 1): after the (n-1)-th ", "; at the
// end of a line that has fewer separators.
std::size_t insertPosition(const std::string& line, int column) {
  if (column <= 1) return 0;
  std::size_t from = 1;
  std::size_t found = 0;
  for (int i = 1; i < column; ++i) {
    found = line.find(',', from);
    if (found == std::string::npos) return line.size();
    from = found + 1;
  }
  return std::min(found + 2, line.size());
}

}  // namespace

void ReportManager::writeCsv(const char* fileName, const SortList& list) {
  const std::string name = fileName ? fileName : "";
  const bool headerWritten = csvHeaderFiles.count(name) > 0;
  // The first write of a file starts it afresh: one header, and no rows of an
  // earlier run before it.
  FILE* file = name.empty() ? nullptr : std::fopen(name.c_str(), headerWritten ? "a" : "w");
  if (file == nullptr) return;
  const auto order = outputOrder(list);
  int column = 0;
  std::int32_t rows = 0;
  std::string header;
  for (const auto& [key, variable] : order) {
    if (!variable->hasSteps()) continue;
    rows = static_cast<std::int32_t>(std::min<std::uint64_t>(variable->storedSteps(), INT32_MAX));
    ++column;
    const std::string cell = headerCell(variable->path, unitsOf(*key, *variable));
    if (!headerWritten) {
      header += cell;
    } else if (!variable->auxFlag) {
      std::fclose(file);
      insertCsvColumn(name.c_str(), cell.c_str(), column);
      file = std::fopen(name.c_str(), "a");
      if (file == nullptr) return;
    }
  }
  if (!headerWritten) {
    std::fputs(header.c_str(), file);
    std::fputc('\n', file);
    csvHeaderFiles.insert(name);
  }
  for (std::int32_t i = 0; i < rows; ++i) {
    for (const auto& [key, variable] : order) {
      if (!variable->hasSteps()) continue;
      // A shorter series (averaging switched during the run) has 0 there.
      const auto position = static_cast<std::uint64_t>(i);
      writeValue(file, position < variable->storedSteps() ? variable->steps[position] : 0.0);
    }
    std::fputc('\n', file);
  }
  std::fclose(file);
}

void ReportManager::insertCsvColumn(const char* fileName, const char* cell, int column) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return;
  ReplacingFile out(fileName);
  if (out.stream() == nullptr) return;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    line.insert(insertPosition(line, column), first ? cell : kZeroCell);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out.stream());
    first = false;
  }
  if (in.bad()) return;
  in.close();
  out.commit();
}

void ReportManager::saveSteps(std::uint64_t count) {
  if (count < savedSteps) return;
  const std::uint64_t rowsNow = count - savedSteps;
  const SortList list = sortList();
  for (auto& entry : variables) entry.second.padSteps(rowsNow);
  if (stepToCsv) {
    writeCsv(csvOutputName().c_str(), list);
    csvChunksSaved = true;
  }
  if (stepToDatabase) writeStepDatabase();
  // Exactly the rows just written leave memory, whatever the chunk size is now.
  for (auto& entry : variables) {
    if (!entry.second.hasSteps()) continue;
    entry.second.dropSteps(rowsNow);
    entry.second.auxFlag = true;
  }
  savedSteps = count;
}

}  // namespace halv
