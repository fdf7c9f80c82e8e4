/*
 * Defines the single shared instance of each temporal store and registers one reset that returns
 * them all to their default values.
 */
#include "operations/temporal_stores.h"

#include "common/store_reset.h"

namespace halv {

TemporalFileHeaderType TemporalFileHeader;
TemporalItemDefinitionsType TemporalItemDefinitions;
TemporalRowBuffersType TemporalRowBuffers;
TemporalFileStateType TemporalFileState;
TemporalTypeCatalogueType TemporalTypeCatalogue;
TemporalTypeDefinitionType TemporalTypeDefinition;
TemporalSimulationIndicesType TemporalSimulationIndices;

namespace {

// A store added above needs its own line here, or its old contents outlast a reset.
const StoreReset reset_temporal_stores{[] {
  TemporalFileHeader = {};
  TemporalItemDefinitions = {};
  TemporalRowBuffers = {};
  TemporalFileState = {};
  TemporalTypeCatalogue = {};
  TemporalTypeDefinition = {};
  TemporalSimulationIndices = {};
}};

}  // namespace

}  // namespace halv
