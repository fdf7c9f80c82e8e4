/*
 * Defines the side-file stores and hands StoreReset one function that puts all six back to their
 * start values, so no field is left over.
 */
#include "sidefiles/sidefiles_stores.h"

#include "common/store_reset.h"

namespace halv {

IpvDefinitionType IpvDefinition;
NcmBuildingDataType NcmBuildingData;
NcmHvacSystemsType NcmHvacSystems;
CosimulationFileType FmiFile;
CosimulationFileType AgentsFile;
CosimulationFileType GremlinsFile;

namespace {
const StoreReset reset_sidefiles_stores{[] {
  IpvDefinition = {};
  NcmBuildingData = {};
  NcmHvacSystems = {};
  FmiFile = {};
  AgentsFile = {};
  GremlinsFile = {};
}};
}  // namespace

}  // namespace halv
