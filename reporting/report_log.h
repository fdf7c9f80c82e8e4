// The reporting facility's three log files in the working folder:
// log_errors.txt, log_trace.txt and log.txt. Each is opened for appending at
// its first line, with a start banner; destroying the log writes an end banner
// into every file it opened.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace halv {

class ReportLog {
 public:
  // The one log, made at the first call.
  static ReportLog* instance();
  // Destroys the log (end banners, files closed) and forgets it; the next
  // instance() makes a fresh one.
  static void destroyInstance();

  ~ReportLog();
  ReportLog(const ReportLog&) = delete;
  ReportLog& operator=(const ReportLog&) = delete;

  void error(const char* text, std::int32_t code);
  void trace(const char* text);
  void trace(const char* first, const char* second);
  void log(const char* text);
  // Opens the file for appending and writes the start banner; null on failure.
  FILE* openFile(const char* fileName);

  // A name that would leave the working folder is refused with one line on
  // standard error, and the name stays as it was.
  void setErrorFileName(const char* fileName);
  void setTraceFileName(const char* fileName);
  void setLogFileName(const char* fileName);

 private:
  ReportLog();
  void writeLine(FILE*& file, bool& opened, const std::string& fileName, const std::string& text);

  FILE* errorFile = nullptr;
  FILE* traceFile = nullptr;
  FILE* logFile = nullptr;
  std::string errorFileName;
  std::string traceFileName;
  std::string logFileName;
  bool errorOpen = false;
  bool traceOpen = false;
  bool logOpen = false;
};

}  // namespace halv
