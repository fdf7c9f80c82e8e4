/*
 * Checks the files ReportLog writes: errors, traces and plain lines go to log_errors.txt,
 * log_trace.txt and log.txt. A file is started by its first line, and destroyInstance adds the end
 * banner, so tests destroy the instance before they read.
 */
#include "reporting/report_log.h"
#include "reporting_test.h"

namespace halv::test {
namespace {

using Log = ReportingTest;

// The lines of a log file without their "hh:mm:ss: " stamps.
std::string unstamped(const std::string& text) {
  // A line loses ten characters only if the colons stand where a stamp has them: "12:34:56: abcd"
  // becomes "abcd", while banners pass unchanged.
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 10 && line[2] == ':' && line[5] == ':' && line.substr(8, 2) == ": ")
      line = line.substr(10);
    out += line + "\n";
  }
  return out;
}

TEST_F(Log, EachRunIsFramedByBanners) {
  // The second run must append to the first run's files.
  for (int run = 1; run <= 2; ++run) {
    ReportLog::instance()->error(("run " + std::to_string(run)).c_str(), -run);
    ReportLog::instance()->trace("ab", "cd");
    ReportLog::destroyInstance();
  }
  ReportLog::instance();
  ReportLog::destroyInstance();  // no line: no file touched
  const std::string start = "------------------ START LOG INSTANCE -----------------------\n";
  const std::string end = "------------------- END LOG INSTANCE ------------------------\n\n";
  EXPECT_EQ(unstamped(read("log_errors.txt")),
            start + "Error(-1) run 1\n" + end + start + "Error(-2) run 2\n" + end);
  EXPECT_EQ(unstamped(read("log_trace.txt")), start + "abcd\n" + end + start + "abcd\n" + end);
  EXPECT_FALSE(exists("log.txt"));
}

TEST_F(Log, NamesOutsideTheFolderAreRefused) {
  testing::internal::CaptureStderr();
  ReportLog::instance()->setLogFileName("../elsewhere.txt");
  // This path starts inside the folder but ends one level above it.
  ReportLog::instance()->setTraceFileName("sub/../../x.txt");
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "Reporting: log file ../elsewhere.txt is outside the working folder and is not written.\n"
      "Reporting: log file sub/../../x.txt is outside the working folder and is not written.\n");
  // A refused name leaves the default log.txt in use.
  ReportLog::instance()->log("kept here");
  ReportLog::destroyInstance();
  EXPECT_TRUE(exists("log.txt"));
}

}  // namespace
}  // namespace halv::test
