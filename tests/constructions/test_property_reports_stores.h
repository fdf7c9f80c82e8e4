// Small construction and materials stores for the construction report and
// time-constant tests, set directly so each number in them is known.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "model/construction_stores.h"

namespace halv::test {

// The position is the index in the material arrays. As the stored material count is the number of
// rows, the positions should run from 1 without gaps.
struct MaterialRow {
  int position;
  const char* name;
  const char* doc;
  char kind;
  float conductivity, density, specific_heat, emissivity, absorptivity, diffusion;
};

// A layer: material position (0 an air gap, negative unresolved),
// thickness (m) and, for a gap, its three resistances.
struct LayerRow {
  int material;
  float thickness;
  float gap_v = 0.0f, gap_h = 0.0f, gap_s = 0.0f;
};

// Writes the inside emissivity and absorptivity but not the outside ones, and does not clear
// materials set earlier. A version of 1.0 in place of the default makes the reports warn of
// incomplete data.
inline void set_materials(const std::vector<MaterialRow>& rows, float version = 1.2f) {
  MaterialsDbHeader.version = version;
  MaterialsDbHeader.materials = static_cast<int>(rows.size());
  for (const MaterialRow& m : rows) {
    MaterialsDbTexts.name[m.position] = m.name;
    MaterialsDbTexts.documentation[m.position] = m.doc;
    MaterialsDbTexts.kind[m.position] = m.kind;
    MaterialsDbData.conductivity[m.position] = m.conductivity;
    MaterialsDbData.density[m.position] = m.density;
    MaterialsDbData.specific_heat[m.position] = m.specific_heat;
    MaterialsDbData.emissivity_in[m.position] = m.emissivity;
    MaterialsDbData.absorptivity_in[m.position] = m.absorptivity;
    MaterialsDbData.diffusion[m.position] = m.diffusion;
  }
}

// Replaces construction k. Each layer's three gap resistances are written even when they are zero,
// but layers beyond the new count keep their old values.
inline void set_construction(int k, const std::string& name, const std::string& type,
                             const std::string& optics, const std::vector<LayerRow>& layers) {
  // The count never shrinks, so constructions can be set in any order. Setting number 7 on top of
  // the six below makes 7 a valid number.
  MlcDbData.count = std::max(MlcDbData.count, k);
  MlcDbTexts.name[k] = name;
  // The length is stored apart from the name and has to agree with it.
  MlcNameLengths.name[k] = static_cast<int>(name.size());
  MlcDbTexts.type[k] = type;
  MlcDbTexts.optics[k] = optics;
  MlcDbData.layers[k] = static_cast<int>(layers.size());
  float total = 0.0f;
  // Layers are numbered from 1, and the first row is the outside face, which the reports label
  // Ext.
  int j = 0;
  for (const LayerRow& l : layers) {
    ++j;
    MlcLayerMaterial.position(k, j) = l.material;
    MlcDbData.thickness(k, j) = l.thickness;
    MlcDbData.gap_vertical(k, j) = l.gap_v;
    MlcDbData.gap_horizontal(k, j) = l.gap_h;
    MlcDbData.gap_sloped(k, j) = l.gap_s;
    total += l.thickness;
  }
  // Gaps count towards the total: 0.1 + 0.05 + 0.05 + 0.1 = 0.3 m for ext_wall.
  MlcDbData.total_thickness[k] = total;
}

// brick (1), insulation (2), a cavity material (3, kind "g") and glass (4);
// CFC layers version 1.1.
inline void set_report_materials(float version = 1.2f) {
  set_materials({{1, "brick", "common brick", 'o', 0.77f, 1700.0f, 1000.0f, 0.9f, 0.7f, 12.0f},
                 {2, "insulation", "mineral wool", 'o', 0.04f, 12.0f, 840.0f, 0.9f, 0.3f, 1.0f},
                 {3, "cavity", "still air", 'g', 0.0f, 1.2f, 1005.0f, 0.99f, 0.99f, 1.0f},
                 {4, "glass", "float glass", 't', 1.05f, 2500.0f, 750.0f, 0.83f, 0.05f, 19200.0f}},
                version);
  // Set on each call, so a test that wants an unknown CFC version must change it afterwards.
  CFC_Module.cfcdbversion = 1.1f;
}

// The numbers fill 1 to 6 without a hole. Report tests use 7 as the first free number, both to add
// a construction and to ask for one that does not exist.
inline constexpr int kExtWall = 1;
inline constexpr int kSingleBrick = 2;
inline constexpr int kDoubleGlazing = 3;
inline constexpr int kAirOnly = 4;
inline constexpr int kUnresolved = 5;
inline constexpr int kNoLayers = 6;

inline void set_report_constructions() {
  // The cavity is a material of kind g here, unlike the gaps at position 0 in the next
  // constructions, so both ways of describing a gap are covered.
  set_construction(kExtWall, "ext_wall", "OPAQ", "OPAQUE",
                   {{1, 0.1f}, {3, 0.05f, 0.17f, 0.17f, 0.17f}, {2, 0.05f}, {1, 0.1f}});
  set_construction(kSingleBrick, "single", "OPAQ", "OPAQUE", {{1, 0.2f}});
  // Three different gap resistances, so that a report printing them in the wrong order would be
  // noticed.
  set_construction(kDoubleGlazing, "dbl_glz", "TRAN", "UNKNOWN",
                   {{4, 0.006f}, {0, 0.012f, 0.17f, 0.15f, 0.16f}, {4, 0.006f}});
  set_construction(kAirOnly, "air_only", "OPAQ", "OPAQUE",
                   {{0, 0.02f, 0.15f, 0.15f, 0.15f}, {0, 0.02f, 0.15f, 0.15f, 0.15f}});
  set_construction(kUnresolved, "lost_mat", "OPAQ", "OPAQUE", {{-1, 0.1f}, {1, 0.1f}});
  set_construction(kNoLayers, "empty", "OPAQ", "OPAQUE", {});
}

}  // namespace halv::test
