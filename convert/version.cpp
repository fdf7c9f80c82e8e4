#include "convert/version.h"

#include "common/store_reset.h"

namespace halv {

QuorvActiveFlagType QuorvActiveFlag;

namespace {
const StoreReset reset_quorv{[] { QuorvActiveFlag = {}; }};
}

int QUORVACT() { return QuorvActiveFlag.flag; }

}  // namespace halv
