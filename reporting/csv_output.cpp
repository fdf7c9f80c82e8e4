// The CSV output: one column per variable with a step series, one row per
// time step, appended at each save to disk and at the end of the run.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "reporting/output_files.h"
#include "reporting/report_manager.h"

namespace halv {

namespace {

constexpr const char* kZeroValue = "0.0000000";

// "climate:dry bulb temperature (oC)" for climate/dry_bulb_temperature.
std::string headerText(const char* path, const std::string& units) {
  std::string text = path;
  for (char& c : text) {
    if (c == '/')
      c = ':';
    else if (c == '_')
      c = ' ';
  }
  return text + " " + units;
}

std::string valueText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%#.8g", value);
  return text;
}

// A field as it stands in the file: in double quotes, inner quotes doubled,
// when it holds a separator, a quote or a line end; else as it is.
std::string csvField(std::string_view value) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
  std::string field = "\"";
  for (char c : value) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

// The field values of a line, quotes undone. Every field after the first
// begins with the blank that follows its separator.
std::vector<std::string> csvValues(const std::string& line) {
  std::vector<std::string> values(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        values.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        values.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      values.emplace_back();
    } else {
      values.back() += c;
    }
  }
  return values;
}

std::string csvLine(const std::vector<std::string>& values) {
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += ',';
    line += csvField(values[i]);
  }
  return line;
}

// One line of the file: a field per column, each ending with ", "; the
// line end is the caller's.
class CsvLineWriter {
 public:
  void add(std::string_view text) {
    // The blank after a separator belongs to the next field, so a quoted
    // field keeps it inside its quotes.
    const std::string value = (fields_ == 0 ? "" : " ") + std::string(text);
    line_ += csvField(value) + ",";
    ++fields_;
  }
  std::string finish() const { return fields_ == 0 ? line_ : line_ + " "; }

 private:
  std::string line_;
  int fields_ = 0;
};

// The next record of a CSV file: one line, or more while a quoted field
// runs on over a line end.
bool readRecord(std::istream& in, std::string& record) {
  if (!std::getline(in, record)) return false;
  std::string more;
  while (std::count(record.begin(), record.end(), '"') % 2 != 0 && std::getline(in, more))
    record += "\n" + more;
  return true;
}

// The record with a field for column n (from 1) put in; at the end of the
// columns of a record that has fewer.
std::string withColumn(const std::string& record, std::string_view text, int column) {
  std::vector<std::string> values = csvValues(record);
  if (column <= 1 || record.empty()) {
    values.front().insert(0, " ");
    values.insert(values.begin(), std::string(text));
  } else {
    const std::size_t last = values.size() - 1;
    const std::size_t at = std::min(static_cast<std::size_t>(column - 1), last);
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(at), " " + std::string(text));
  }
  return csvLine(values);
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
  CsvLineWriter header;
  for (const auto& [key, variable] : order) {
    if (!variable->hasSteps()) continue;
    rows = static_cast<std::int32_t>(std::min<std::uint64_t>(variable->storedSteps(), INT32_MAX));
    ++column;
    const std::string text = headerText(variable->path, unitsOf(*key, *variable));
    if (!headerWritten) {
      header.add(text);
    } else if (!variable->auxFlag) {
      std::fclose(file);
      insertCsvColumn(name.c_str(), text.c_str(), column);
      file = std::fopen(name.c_str(), "a");
      if (file == nullptr) return;
    }
  }
  if (!headerWritten) {
    std::fputs((header.finish() + "\n").c_str(), file);
    csvHeaderFiles.insert(name);
  }
  for (std::int32_t i = 0; i < rows; ++i) {
    CsvLineWriter row;
    for (const auto& [key, variable] : order) {
      if (!variable->hasSteps()) continue;
      // A shorter series (averaging switched during the run) has 0 there.
      const auto position = static_cast<std::uint64_t>(i);
      row.add(valueText(position < variable->storedSteps() ? variable->steps[position] : 0.0));
    }
    std::fputs((row.finish() + "\n").c_str(), file);
  }
  std::fclose(file);
}

void ReportManager::insertCsvColumn(const char* fileName, const char* header, int column) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return;
  ReplacingFile out(fileName);
  if (out.stream() == nullptr) return;
  std::string record;
  bool first = true;
  while (readRecord(in, record)) {
    const std::string line = withColumn(record, first ? header : kZeroValue, column) + "\n";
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
