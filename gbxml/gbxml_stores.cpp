/*
 * Holds the one instance of each gbXML import store and hands StoreReset a function that puts all
 * five back to their types' initial values.
 */
#include "gbxml/gbxml_stores.h"

#include "common/store_reset.h"

namespace halv {

GbxmlOpeningParentsType GbxmlOpeningParents;
GbxmlSurfaceTextsType GbxmlSurfaceTexts;
GbxmlImportSettingsType GbxmlImportSettings;
GbxmlParentOutlineType GbxmlParentOutline;
GbxmlReaderStateType GbxmlReaderState;

namespace {
const StoreReset reset_gbxml_stores{[] {
  GbxmlOpeningParents = {};
  GbxmlSurfaceTexts = {};
  GbxmlImportSettings = {};
  GbxmlParentOutline = {};
  GbxmlReaderState = {};
}};
}  // namespace

}  // namespace halv
