/*
 * Defines the multilayer construction stores and hands StoreReset one function that returns them
 * to their default values; a new store must be added there too.
 */
#include "model/construction_stores.h"

#include "common/store_reset.h"

namespace halv {

MlcDbDataType MlcDbData;
MlcDbTextsType MlcDbTexts;
MlcNameLengthsType MlcNameLengths;
ZoneConstructionVersionType ZoneConstructionVersion;
SurfaceMlcIndexType SurfaceMlcIndex;
MlcDbHeaderType MlcDbHeader;

namespace {
const StoreReset reset_construction_stores{[] {
  MlcDbData = {};
  MlcDbTexts = {};
  MlcNameLengths = {};
  ZoneConstructionVersion = {};
  SurfaceMlcIndex = {};
  MlcDbHeader = {};
}};
}  // namespace

}  // namespace halv
