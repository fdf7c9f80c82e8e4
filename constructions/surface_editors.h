// Surface construction editors of the zone construction manager: composing
// every surface of a zone from the multilayer construction database, and
// editing one surface's type, construction, face properties and layers.
#pragma once

namespace halv {

// Composes every connected surface of the zone in CurrentZoneConstruction
// from the construction its attribute names, asking for one where the name
// is unknown. Status 0 on success (or a refusal without a model), 1 when the
// databases are incomplete or no construction was chosen, the reader's 1..3
// when the construction database cannot be read.
void ZCONFROMDB(int zone, int& attributes_changed, int& constructions_changed, int& ier);

// Edits one surface of the zone through the "Surface construction
// attributes" menu. Status 1 when the databases are incomplete or a
// construction could not be chosen.
void SURFATTED(int feedback, int zone, int surface, int& attributes_changed,
               int& constructions_changed, int& ier);

// Composes surface s of CurrentZoneConstruction from database construction
// c. editor true: the per-surface editor's rules (CFC layers get face values
// 0; a broken material reference stops composing and returns false).
bool compose_surface(int zone, int s, int c, bool editor);

}  // namespace halv
