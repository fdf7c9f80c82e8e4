// The multilayer construction database: named stacks of up to 16 layers
// (materials of the materials database, air gaps, or CFC layers), grouped in
// categories. It is read from its tagged form ("*CONSTRUCTIONS") or from the
// older count-first form, and written in either.
//
// The construction numbers and texts live in MlcDbData, MlcDbTexts and
// MlcNameLengths, and the counts of the database read last in MlcDbHeader
// (model/construction_stores.h); the stores below hold the rest.
// Texts are held trimmed, at most their field width; a blank field is empty.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "dialogue/hooks.h"
#include "model/construction_stores.h"

namespace halv {

inline constexpr int kMaxMlcDocLines = 15;
inline constexpr int kMlcDocLineWidth = 96;
inline constexpr int kMlcLayerTextWidth = 124;
inline constexpr int kMlcLayerLookupWidth = 72;  // the part used to find a material
inline constexpr int kMlcDateWidth = 24;
inline constexpr int kMlcCategoryDocWidth = 248;
inline constexpr int kMlcLegacyNameWidth = 12;  // names in the count-first form
inline constexpr int kMaxMlcLegacyLayerIndex = 600;

// The text after the numbers of each layer line: a material name, " : " and
// a description; or an air-gap label and three resistances (124 characters).
struct MlcLayerTextsType {
  Array2<std::string, kMaxMlcConstructions, kMaxMlcLayers> text;
};
extern MlcLayerTextsType MlcLayerTexts;

// Materials database position of each layer's material as resolved by name:
// 0 an air gap (or no material), -1 a material that could not be resolved.
struct MlcLayerMaterialType {
  Array2<int, kMaxMlcConstructions, kMaxMlcLayers> position;
};
extern MlcLayerMaterialType MlcLayerMaterial;

struct MlcDbCategoriesType {
  std::string date;                                         // 24
  Array1<std::string, kMaxMlcDocLines> documentation;       // 96 each
  Array1<std::string, kMaxMlcCategories> name;              // 32
  Array1<std::string, kMaxMlcCategories> menu;              // 32
  Array1<std::string, kMaxMlcCategories> documentation_of;  // 248
};
extern MlcDbCategoriesType MlcDbCategories;

// For each construction the number of the construction its symmetry tag
// names, or 0.
struct MlcLinksType {
  Array1<int, kMaxMlcConstructions> link;
};
extern MlcLinksType MlcLinks;

// The multilayer database file that ModelDatabases names: a standard-folder
// name is completed with the standard database folder; "" for a location
// flag that names no file.
std::string mlc_db_file();

// Reads the tagged database. Status 0 read; 1 a layer line could not be
// read, a store is full or a line belongs to no construction; 2 the
// materials or CFC layers database has an unknown version, or the file
// ended before its end line; 3 not the tagged form.
void SCANMLCDB2(int trace, int out, int& ier);

// Reads the count-first database; status 4 (nothing read) for a tagged file,
// which the caller then reads with SCANMLCDB2. Status 0 read; 1 a line could
// not be read or a store is full; 2 an unknown database version, or many
// undefined materials; 3 the file ended before the last construction.
void SCANMLCDB(int trace, int out, int& ier);

// Materials database position of the material that name_text names (a name,
// " : " and a description), with legacy index legacy; 0 when none.
void MATIDXBYNM(int legacy, std::string_view name_text, int& position);

// CFC layers database index of the layer that name_text names; 0 when none.
void CFCIDXBYNM(int cfc_index, std::string_view name_text, int& found);

// flag 1 when construction k reads the same from both faces, else 0.
void MLCSYMTST(int k, int& flag);

// Write the tagged and the count-first form to the file that ModelDatabases
// names. Status 0 written; 1 nothing or too much to write; 2 the materials
// or CFC layers database has an unknown version; else the open's status.
void WRMLCDB2(int& ier);
void WRMLCDB(int& ier);

// Number of the construction named name (the last of equal names), 0 for
// none or for a name beginning with "UNKN".
void MLCINDEX(std::string_view name, int& k);

// ISO 6946 U values (W/(m2K)) of construction k for horizontal, upward and
// downward heat flow, as a partition and as a foundation; with report not 0
// they are shown on unit out.
void MLCISOU(int report, int out, int k, float& horizontal, float& upward, float& downward,
             float& partition, float& foundation);

// SELECTMLC, the pick of a construction of the database, is declared in
// dialogue/hooks.h (included here), beside the view options that call it.

}  // namespace halv
