#include "control/control_stores.h"

#include "common/store_reset.h"

namespace halv {

ZoneControlLinksType ZoneControlLinks;

namespace {
const StoreReset reset_control_stores{[] { ZoneControlLinks = {}; }};
}  // namespace

}  // namespace halv
