// The reset of every model store to "no model loaded", and the release of
// the model data allocated at run time.
#pragma once

namespace halv {

// Returns every model store to the state of no model loaded: no zones, no
// connections, file names "UNKNOWN" or blank, counts 0 and the model-wide
// settings at their defaults. Fields that outlive a model (the documents
// folder, the contents and configuration file names, the writer and plant
// network units, the zones' complex-fenestration files, the surface
// attributes other than the names, the calendar) keep their values.
// Cannot fail.
void CLRMODEL();

// Releases the model data allocated at run time (the AIM-2 zone lists).
void MODELFREE();

}  // namespace halv
