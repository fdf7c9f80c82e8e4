/*
 * Defines the driver's shared unit numbers and their reset.
 */
#include "convert/driver_stores.h"

#include "common/store_reset.h"

namespace halv {

ConverterUnitsType ConverterUnits;

namespace {
// Empty braces restore 1, 2 and 3, not zeros.
const StoreReset reset_converter_units{[] { ConverterUnits = {}; }};
}  // namespace

}  // namespace halv
