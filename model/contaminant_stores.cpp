#include "model/contaminant_stores.h"

#include "common/store_reset.h"

namespace halv {

// Stores marked constinit are made at compile time: the program's start
// spends nothing on them.
constinit ContaminantModelType ContaminantModel;

namespace {
const StoreReset reset_contaminant_model{[] { ContaminantModel = {}; }};
}  // namespace

}  // namespace halv
