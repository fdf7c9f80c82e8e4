/*
 * Appends time-stamped lines to three text files, for errors, traces and general messages, through
 * one shared instance created on first use. Each file is opened when its first line is written,
 * and gets a start banner then and an end banner when the instance is destroyed. File names pass a
 * path check before they are taken over.
 */
#include "reporting/report_log.h"

#include <ctime>

#include "common/store_reset.h"
#include "reporting/output_files.h"

namespace halv {

namespace {
// Owned here. Pointers obtained from instance() dangle after destroyInstance; the next call to
// instance() builds a new log with the default names.
ReportLog* theLog = nullptr;
const StoreReset resetReportLog{[] { ReportLog::destroyInstance(); }};

constexpr const char* kStartBanner =
    "------------------ START LOG INSTANCE -----------------------\n";
constexpr const char* kEndBanner =
    "------------------- END LOG INSTANCE ------------------------\n\n";

// "hh:mm:ss" of the local time now.
std::string clockText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// A refused name leaves the member as it was, so the earlier name stays in use. Null is checked as
// an empty name.
void setChecked(std::string& member, const char* fileName) {
  const std::string name = fileName ? fileName : "";
  if (!staysInWorkingFolder(name)) {
    refusePath("log file", name);
    return;
  }
  member = name;
}
}  // namespace

ReportLog* ReportLog::instance() {
  if (theLog == nullptr) theLog = new ReportLog();
  return theLog;
}

void ReportLog::destroyInstance() {
  delete theLog;
  theLog = nullptr;
}

ReportLog::ReportLog() {
  setErrorFileName("log_errors.txt");
  setTraceFileName("log_trace.txt");
  setLogFileName("log.txt");
}

ReportLog::~ReportLog() {
  for (auto [file, opened] : {std::pair{errorFile, errorOpen}, std::pair{traceFile, traceOpen},
                              std::pair{logFile, logOpen}}) {
    // A file whose opening failed is marked opened but is null, so both are tested.
    if (opened && file != nullptr) {
      std::fputs(kEndBanner, file);
      std::fclose(file);
    }
  }
}

FILE* ReportLog::openFile(const char* fileName) {
  FILE* file = std::fopen(fileName, "a");
  if (file != nullptr) std::fputs(kStartBanner, file);
  return file;
}

void ReportLog::writeLine(FILE*& file, bool& opened, const std::string& fileName,
                          const std::string& text) {
  const std::string stamp = clockText();
  if (!opened) {
    file = openFile(fileName.c_str());
    // Set even if the open failed, so it is tried only once and later lines are dropped. A file
    // name set after this point no longer has an effect.
    opened = true;
  }
  if (file != nullptr) std::fprintf(file, "%s: %s\n", stamp.c_str(), text.c_str());
}

void ReportLog::error(const char* text, std::int32_t code) {
  // Code 7 with the text "bad id" gives a line such as "14:05:09: Error(7) bad id".
  writeLine(errorFile, errorOpen, errorFileName,
            "Error(" + std::to_string(code) + ") " + (text ? text : ""));
}

void ReportLog::trace(const char* text) {
  writeLine(traceFile, traceOpen, traceFileName, text ? text : "");
}

void ReportLog::trace(const char* first, const char* second) {
  // Joined without a separator, so the caller supplies any blank between the two parts.
  trace((std::string(first ? first : "") + (second ? second : "")).c_str());
}

void ReportLog::log(const char* text) {
  writeLine(logFile, logOpen, logFileName, text ? text : "");
}

void ReportLog::setErrorFileName(const char* fileName) { setChecked(errorFileName, fileName); }
void ReportLog::setTraceFileName(const char* fileName) { setChecked(traceFileName, fileName); }
void ReportLog::setLogFileName(const char* fileName) { setChecked(logFileName, fileName); }

}  // namespace halv
