/*
 * Defines the shared stores and gives one StoreReset the function that assigns all three fresh
 * values.
 */
#include "common/common_stores.h"

#include "common/store_reset.h"

namespace halv {

CurrentFileNameType CurrentFileName;
SilentErrorRecordType SilentErrorRecord;
ReportTraceFlagType ReportTraceFlag;

namespace {
const StoreReset reset_common{[] {
  CurrentFileName = {};
  SilentErrorRecord = {};
  ReportTraceFlag = {};
}};
}  // namespace

bool silent_errors_wanted() { return false; }

}  // namespace halv
