// The databases a new model relies on, loaded once the model exists.
#pragma once

namespace halv {

// Loads the materials, multilayer-construction and optical-properties
// databases that ModelDatabases names and records the outcome in
// DatabaseStatusFlags (materialsLoaded, mlcLoaded, opticsLoaded), with a
// message for each database that did not load. When the constructions
// refer to many materials the materials database does not hold, the ASCII
// copy of the materials database (its name with ".a") is read instead,
// becomes the model's materials database, and the constructions are read
// again. The gbXML import calls it right after the model skeleton is made,
// and new-model creation when a database is not loaded.
// status: 0 when the optical-properties database was read, else that
// reader's status.
void opendb(int& status);

}  // namespace halv
