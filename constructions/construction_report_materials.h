// What the zone construction files and report need of the materials
// database, kept apart from the zone geometry stores.
#pragma once

#include <string>

namespace halv {

// The name of the material at a position of the materials database; empty
// for a position outside the database.
std::string material_name_at(int position);

// The version of the materials database loaded (0 when none).
float loaded_materials_version();

}  // namespace halv
