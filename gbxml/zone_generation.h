// One imported zone made into a zone of the new model: its geometry with
// surface attributes and default constructions, its surface connections,
// and its geometry, constructions and operations files.
#pragma once

namespace halv {

// Generates zone `zone` (1..82) from what the gbXML reader left in the model
// stores and the import's stores, after the model skeleton exists. The
// zone's name is first made safe as a file name (letters, digits, '_', '-',
// '.'), and unique among the model's zones with a number at its end when
// cleaning makes it equal another's. Surfaces whose construction the file
// did not give get the default of their gbXML type and the building type;
// floors and ceilings that face into the zone are turned round; vertices lying
// on a neighbour's edge are inserted; the zone's geometry, constructions
// and operations files are written (the operations from the usage template
// that GbxmlImportSettings.zone_use_mode gives, or that the user picks when
// it is 0) and the configuration file with them.
// The geometry file written is read back, by the construction manager or,
// when a construction is unknown to the database, on its own.
// status 0; 1 when the zone would take the model past its 3300 surface
// connections or its base area does not fit the geometry file's field
// (nothing written; the import is refused), or a file could not be written
// (reported); otherwise the status of the writer, the geometry reader or
// the construction manager that failed. Work on the zone stops at the first
// failure.
void GBXZONEGEN(int zone, int& status);

}  // namespace halv
