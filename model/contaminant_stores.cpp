#include "model/contaminant_stores.h"

#include "common/store_reset.h"

namespace halv {

// Stores marked HALV_CONSTINIT are made at compile time: the program's start
// spends nothing on them.
HALV_CONSTINIT ContaminantModelType ContaminantModel;

namespace {
const StoreReset reset_contaminant_model{[] { ContaminantModel = {}; }};
}  // namespace

}  // namespace halv
