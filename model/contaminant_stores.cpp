/*
 * Defines the contaminant store and gives StoreReset a function that empties it.
 */
#include "model/contaminant_stores.h"

#include "common/store_reset.h"

namespace halv {

HALV_CONSTINIT ContaminantModelType ContaminantModel;

namespace {
const StoreReset reset_contaminant_model{[] { ContaminantModel = {}; }};
}  // namespace

}  // namespace halv
