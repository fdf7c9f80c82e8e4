// Stores of the common layer that every reader shares.
#pragma once

#include <string>

namespace halv {

// The file being read: its whole name, quoted by the readers' messages.
// Set by every reader before it reads.
struct CurrentFileNameType {
  std::string name;  // whole, however long; blank means unknown
};
extern CurrentFileNameType CurrentFileName;

// A reader that runs silently keeps its message here instead of showing it.
struct SilentErrorRecordType {
  std::string routine;  // 12 characters
  std::string message;  // 124 characters
};
extern SilentErrorRecordType SilentErrorRecord;

// Trace flag that readers and reports test before printing extra trace
// text; nothing in these programs sets it.
struct ReportTraceFlagType {
  int flag = 0;
};
extern ReportTraceFlagType ReportTraceFlag;

// The build query of the silent error path: whether readers hold errors back
// for the caller. This build answers no, so readers report and return 1.
bool silent_errors_wanted();

}  // namespace halv
