#include "sidefiles/sidefiles_stores.h"

#include "common/store_reset.h"

namespace halv {

IpvDefinitionType IpvDefinition;
NcmBuildingDataType NcmBuildingData;
NcmHvacSystemsType NcmHvacSystems;

namespace {
const StoreReset reset_sidefiles_stores{[] {
  IpvDefinition = {};
  NcmBuildingData = {};
  NcmHvacSystems = {};
}};
}  // namespace

}  // namespace halv
