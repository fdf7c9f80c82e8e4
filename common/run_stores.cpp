/*
 * Defines the run-wide stores and registers one reset that assigns each a newly made object, so
 * the start values stand only in the header's member initialisers.
 */
#include "common/run_stores.h"

#include "common/store_reset.h"

namespace halv {

TerminalChannelsType TerminalChannels;
BaseFileUnitType BaseFileUnit;
ApplicationCodeType ApplicationCode;
HelpApplicationNameType HelpApplicationName;
HomeFolderType HomeFolder;
ModelFolderType ModelFolder;
ReportPrecisionType ReportPrecision;
DatabaseStatusFlagsType DatabaseStatusFlags;
DatabaseUnitsType DatabaseUnits;
OverwriteSilentlyType OverwriteSilently;
JournalSettingsType JournalSettings;
QuorvActiveFlagType QuorvActiveFlag;
TerminalModeType TerminalMode;

namespace {
// A store defined above needs its line here too, or what one test sets stays for the next.
const StoreReset reset_run_stores{[] {
  TerminalChannels = {};
  BaseFileUnit = {};
  ApplicationCode = {};
  HelpApplicationName = {};
  HomeFolder = {};
  ModelFolder = {};
  ReportPrecision = {};
  DatabaseStatusFlags = {};
  DatabaseUnits = {};
  OverwriteSilently = {};
  JournalSettings = {};
  QuorvActiveFlag = {};
  TerminalMode = {};
}};
}  // namespace

int QUORVACT() { return QuorvActiveFlag.flag; }

}  // namespace halv
