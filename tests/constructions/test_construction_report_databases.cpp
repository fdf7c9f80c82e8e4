// The databases behind the report fixture: four materials and the three
// constructions of the office zone (its ceiling is left out on purpose).
#include <string>

#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "model/construction_stores.h"

namespace halv::test {

void set_up_report_databases() {
  MaterialsDbHeader.version = 1.2f;
  MaterialsDbHeader.materials = 4;
  const char* materials[] = {"brick", "block", "heavy concrete", "plate glass"};
  for (int p = 1; p <= 4; ++p) MaterialsDbTexts.name[p] = materials[p - 1];
  CFC_Module.cfcdbversion = 1.1f;

  struct Layer {
    int reference;  // as written in the database: 0 an air gap
    int position;   // in the materials database
    float thickness;
  };
  struct Construction {
    const char* name;
    const char* optics;
    int layers;
    Layer layer[3];
  };
  const Construction constructions[] = {
      {"ext_wall", "OPAQUE", 3, {{2, 1, 0.1f}, {0, 0, 0.05f}, {3, 2, 0.1f}}},
      {"slab", "OPAQUE", 1, {{4, 3, 0.2f}, {}, {}}},
      {"dbl_glz", "DCF7671_06nb", 3, {{5, 4, 0.006f}, {0, 0, 0.012f}, {5, 4, 0.006f}}},
  };
  MlcDbData.count = 3;
  for (int k = 1; k <= 3; ++k) {
    const Construction& c = constructions[k - 1];
    MlcDbTexts.name[k] = c.name;
    MlcNameLengths.name[k] = static_cast<int>(std::string(c.name).size());
    MlcDbTexts.optics[k] = c.optics;
    MlcDbTexts.type[k] = std::string(c.optics) == "OPAQUE" ? "OPAQ" : "TRAN";
    MlcDbData.layers[k] = c.layers;
    for (int l = 1; l <= c.layers; ++l) {
      MlcDbData.legacy_material(k, l) = c.layer[l - 1].reference;
      MlcDbData.thickness(k, l) = c.layer[l - 1].thickness;
      MlcLayerMaterial.position(k, l) = c.layer[l - 1].position;
    }
  }
}

void set_database_versions(float materials, float cfc) {
  MaterialsDbHeader.version = materials;
  CFC_Module.cfcdbversion = cfc;
}

}  // namespace halv::test
