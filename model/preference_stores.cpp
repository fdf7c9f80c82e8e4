/*
 * Defines the preference stores and registers one reset that assigns each a fresh value, which
 * brings back the built-in GIF viewer too.
 */
#include "model/preference_stores.h"

#include "common/store_reset.h"

namespace halv {

PreferenceToolsType::PreferenceToolsType() {
  image_format[1] = "GIF";
  image_viewer[1] = "display";
}

PreferenceToolsType PreferenceTools;
PreferenceListsType PreferenceLists;
StandardFoldersType StandardFolders;

namespace {
const StoreReset reset_preferences{[] {
  PreferenceTools = {};
  PreferenceLists = {};
  StandardFolders = {};
}};
}  // namespace

}  // namespace halv
