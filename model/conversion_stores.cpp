/*
 * Defines the run's output format and converter units, with resets to "UNKNOWN" and 1, 2, 3.
 */
#include "model/conversion_stores.h"

#include "common/store_reset.h"

namespace halv {

OutputFormatType OutputFormat;
ConverterUnitsType ConverterUnits;

namespace {
const StoreReset reset_output_format{[] { OutputFormat = {}; }};
const StoreReset reset_converter_units{[] { ConverterUnits = {}; }};
}  // namespace

}  // namespace halv
