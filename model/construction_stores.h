// Stores of the multilayer construction database and of the zones'
// constructions files that the geometry readers and the model reset use.
// The database readers fill the multilayer stores; the zone constructions
// reader and the construction manager keep each zone's file form.
//
// Texts are held trimmed, at most their field width (given with each field);
// a blank field is an empty string.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// Limits of the multilayer construction database.
inline constexpr int kMaxMlcConstructions = 300;
inline constexpr int kMaxMlcLayers = 16;  // layers of one construction, outside to inside
inline constexpr int kMaxMlcCategories = 36;
inline constexpr int kMinLegacyMaterialIndex = -99;

// Text widths of the multilayer construction database.
inline constexpr int kMlcMenuWidth = 32;
inline constexpr int kMlcDocumentWidth = 248;
inline constexpr int kMlcCategoryWidth = 32;
inline constexpr int kMlcTypeWidth = 4;  // "OPAQ", "TRAN", "CFC" or "CFC2"
inline constexpr int kMlcOpticsWidth = 32;
inline constexpr int kMlcSymmetryWidth = 32;

// The numbers of the multilayer constructions, by construction and layer.
struct MlcDbDataType {
  int count = 0;  // constructions held, 0 (no database loaded) .. 300
  Array2<float, kMaxMlcConstructions, kMaxMlcLayers> thickness;  // m
  // Material reference as written in the file: 0 an air gap, a positive
  // legacy index of the materials database, negative down to -99.
  Array2<int, kMaxMlcConstructions, kMaxMlcLayers> legacy_material;
  Array1<int, kMaxMlcConstructions> layers;                           // 1..16
  Array2<float, kMaxMlcConstructions, kMaxMlcLayers> gap_vertical;    // air-gap resistance, m2K/W
  Array2<float, kMaxMlcConstructions, kMaxMlcLayers> gap_horizontal;  // floor or ceiling position
  Array2<float, kMaxMlcConstructions, kMaxMlcLayers> gap_sloped;      // any other position
  Array1<float, kMaxMlcConstructions> total_thickness;                // m, sum of the layers
};
extern MlcDbDataType MlcDbData;

// The texts of the multilayer constructions.
struct MlcDbTextsType {
  Array1<std::string, kMaxMlcConstructions> name;           // 32 characters; zone files refer to it
  Array1<std::string, kMaxMlcConstructions> menu;           // 32 characters
  Array1<std::string, kMaxMlcConstructions> documentation;  // 248 characters
  Array1<std::string, kMaxMlcConstructions> category;       // 32 characters
  Array1<std::string, kMaxMlcConstructions> type;           // 4 characters
  // Optical property set of a transparent construction: "OPAQUE" or "N/A"
  // where none applies (32 characters).
  Array1<std::string, kMaxMlcConstructions> optics;
  // "SYMMETRIC", "NONSYMMETRIC" or the name of the linked construction (32).
  Array1<std::string, kMaxMlcConstructions> symmetry;
};
extern MlcDbTextsType MlcDbTexts;

// Trimmed lengths of the construction names, menu entries and category
// names, set as each is read; the look-ups compare names by these lengths.
struct MlcNameLengthsType {
  Array1<int, kMaxMlcConstructions> name;
  Array1<int, kMaxMlcConstructions> menu;
  Array1<int, kMaxMlcCategories> category;
};
extern MlcNameLengthsType MlcNameLengths;

// The form of the tagged zone constructions file ("*Constructions 2.1").
inline constexpr int kTaggedConstructionsVersion = 21;

// Per zone the form of its constructions file and where its transparent
// construction data are held.
struct ZoneConstructionVersionType {
  // kTaggedConstructionsVersion for the tagged form, 0 for the older form.
  Array1<int, kMaxZones> version;
  // kTaggedConstructionsVersion when the zone's transparent construction
  // data are held in its constructions file, 0 otherwise.
  Array1<int, kMaxZones> tmc_in_file;
};
extern ZoneConstructionVersionType ZoneConstructionVersion;

// Per zone and surface the position (1..300) of the surface's construction
// in the multilayer construction database, 0 when none is known; the
// construction editors fill it.
struct SurfaceMlcIndexType {
  Array2<int, kMaxZones, kMaxSurfaces> index;  // (zone, surface)
};
extern SurfaceMlcIndexType SurfaceMlcIndex;

struct MlcDbHeaderType {
  int tagged = 0;      // 1 after a tagged read, 0 after a legacy one
  int doc_lines = 0;   // 0..15
  int categories = 0;  // 0..36
  int recorded = 0;    // construction count copied at the end of a read
  Array1<int, kMaxMlcCategories> per_category;
};
extern MlcDbHeaderType MlcDbHeader;

}  // namespace halv
