#include "convert/driver_stores.h"

#include "common/store_reset.h"

namespace halv {

TerminalChannelsType TerminalChannels;
BaseFileUnitType BaseFileUnit;
ConverterUnitsType ConverterUnits;
ApplicationCodeType ApplicationCode;
HelpApplicationNameType HelpApplicationName;
HomeFolderType HomeFolder;
ModelFolderType ModelFolder;
ReportPrecisionType ReportPrecision;
DatabaseStatusFlagsType DatabaseStatusFlags;
DatabaseUnitsType DatabaseUnits;
OverwriteSilentlyType OverwriteSilently;

namespace {
const StoreReset reset_driver_stores{[] {
  TerminalChannels = {};
  BaseFileUnit = {};
  ConverterUnits = {};
  ApplicationCode = {};
  HelpApplicationName = {};
  HomeFolder = {};
  ModelFolder = {};
  ReportPrecision = {};
  DatabaseStatusFlags = {};
  DatabaseUnits = {};
  OverwriteSilently = {};
}};
}  // namespace

}  // namespace halv
