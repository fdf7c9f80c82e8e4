/*
 * Looks up names and the version straight in the materials database stores, with positions counted
 * from 1.
 */
#include "constructions/construction_report_materials.h"

#include "constructions/materials_db.h"

namespace halv {

std::string material_name_at(int position) {
  if (position < 1 || position > kMaxMaterials) return {};
  return MaterialsDbTexts.name[position];
}

float loaded_materials_version() { return MaterialsDbHeader.version; }

}  // namespace halv
