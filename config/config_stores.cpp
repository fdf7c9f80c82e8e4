/*
 * Defines the model-wide stores that the configuration and preferences code shares, and hands
 * StoreReset one function that returns them all to their declared defaults, such as "./" for the
 * folders.
 */
#include "config/config_stores.h"

#include "common/store_reset.h"

namespace halv {

ModelSizeType ModelSize;
ZoneGroupsType ZoneGroups;
ModelFoldersType ModelFolders;
InstallFolderType InstallFolder;
ModelConfigFileType ModelConfigFile;
ModelReadOnlyFlagType ModelReadOnlyFlag;
GrabCommandType GrabCommand;
JournalSettingsType JournalSettings;

namespace {
// A store added above needs its own line here, or it would keep the previous model's values after
// a reset.
const StoreReset reset_config_stores{[] {
  ModelSize = {};
  ZoneGroups = {};
  ModelFolders = {};
  InstallFolder = {};
  ModelConfigFile = {};
  ModelReadOnlyFlag = {};
  GrabCommand = {};
  JournalSettings = {};
}};
}  // namespace

}  // namespace halv
