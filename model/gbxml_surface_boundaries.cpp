/*
 * Defines the one surface boundary store and a reset that assigns it a freshly constructed value.
 */
#include "model/gbxml_surface_boundaries.h"

#include "common/store_reset.h"

namespace halv {

GbxmlSurfaceBoundariesType GbxmlSurfaceBoundaries;

namespace {
const StoreReset reset_gbxml_surface_boundaries{[] { GbxmlSurfaceBoundaries = {}; }};
}  // namespace

}  // namespace halv
