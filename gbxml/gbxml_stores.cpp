#include "gbxml/gbxml_stores.h"

#include "common/store_reset.h"

namespace halv {

GbxmlSurfaceBoundariesType GbxmlSurfaceBoundaries;

namespace {
const StoreReset reset_gbxml_stores{[] { GbxmlSurfaceBoundaries = {}; }};
}  // namespace

}  // namespace halv
