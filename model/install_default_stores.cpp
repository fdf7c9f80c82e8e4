/*
 * Defines the three stores of installation defaults; one reset restores the built-in file names
 * and empties the construction sets.
 */
#include "model/install_default_stores.h"

#include "common/store_reset.h"

namespace halv {

DefaultDatabaseNamesType DefaultDatabaseNames;
DefaultModelFilesType DefaultModelFiles;
DefaultConstructionSetsType DefaultConstructionSets;

namespace {
const StoreReset reset_install_defaults{[] {
  DefaultDatabaseNames = {};
  DefaultModelFiles = {};
  DefaultConstructionSets = {};
}};
}  // namespace

}  // namespace halv
