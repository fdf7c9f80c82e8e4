// The contaminants file reader: the configuration reader names the file;
// CTMREAD reads it into ContaminantModel (model/contaminant_stores.h).
#pragma once

namespace halv {

// Reads the contaminants file named by the model into ContaminantModel,
// section by section, against the flow network held in FlowNetwork.
// status: 0 when the whole file was read, 1 on any failure (already shown as
// a warning); what was read before a failure stays in the store.
void CTMREAD(int& status);

}  // namespace halv
