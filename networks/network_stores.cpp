/*
 * Holds two network stores and gives StoreReset a function that puts back their defaults.
 */
#include "networks/network_stores.h"

#include "common/store_reset.h"

namespace halv {

FlowNetworkType FlowNetwork;
PlantProblemFlagType PlantProblemFlag;

namespace {
const StoreReset reset_network_stores{[] {
  FlowNetwork = {};
  PlantProblemFlag = {};
}};
}  // namespace

}  // namespace halv
