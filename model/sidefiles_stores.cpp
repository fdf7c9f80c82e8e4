/*
 * Holds the side-file stores and one reset that returns them all to their declared defaults. The
 * warning for a full store is kept here too, so each caller passes only the words that differ.
 */
#include "model/sidefiles_stores.h"

#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/store_reset.h"

namespace halv {

IpvDefinitionType IpvDefinition;
NcmBuildingDataType NcmBuildingData;
NcmZoneLinksType NcmZoneLinks;
NcmHvacSystemsType NcmHvacSystems;
NcmDhwSystemsType NcmDhwSystems;
NcmRenewablesType NcmRenewables;
NcmProjectRootType NcmProjectRoot;
CosimulationFileType FmiFile;
CosimulationFileType AgentsFile;
CosimulationFileType GremlinsFile;

// With limit 12 and what "metrics", the first line ends "more than 12 metrics,". It only warns;
// the caller must itself stop storing.
void report_store_limit(std::string_view file, std::string_view what, int limit) {
  USRMSG(std::string(trim(file)) + ": more than " + std::to_string(limit) + " " +
             std::string(what) + ",",
         "which is all that the model can hold.", "W");
}

namespace {
const StoreReset reset_sidefiles_stores{[] {
  IpvDefinition = {};
  NcmBuildingData = {};
  NcmZoneLinks = {};
  NcmHvacSystems = {};
  NcmDhwSystems = {};
  NcmRenewables = {};
  NcmProjectRoot = {};
  FmiFile = {};
  AgentsFile = {};
  GremlinsFile = {};
}};
}  // namespace

}  // namespace halv
