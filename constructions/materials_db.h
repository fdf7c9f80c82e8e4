// The materials database: thermophysical properties of up to 600 building
// materials in up to 36 classes, with the optics of transparent materials and
// the resistances of air gaps. Constructions refer to a material by its name
// (or, in older files, by its legacy index).
//
// The database comes in three forms, all loaded into the same stores by
// SCANMATDB: a binary direct-access file (160-byte records), a legacy text
// form (class count first) and the current tagged text form beginning with
// "*Materials", which WRASCIIMAT writes.
//
// Texts are held trimmed, at most their field width; a blank field is empty.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "model/geometry_stores.h"  // kMaterialNameWidth (32), shared with the obstructions

namespace halv {

inline constexpr int kMaxMaterials = 600;
inline constexpr int kMaxMaterialClasses = 36;
inline constexpr int kMaxBinaryClasses = 30;    // block numbers in the binary header
inline constexpr int kBinaryBlockRecords = 20;  // class record and its material records
inline constexpr int kMaxBinaryClassItems = kBinaryBlockRecords - 1;
inline constexpr int kBinaryHeaderRecord = 601;
inline constexpr int kBinaryRecordBytes = 160;
inline constexpr int kMinMaterialLegacyIndex = -99;

inline constexpr int kMaterialDocWidth = 248;
inline constexpr int kMaterialClassNameWidth = 32;
inline constexpr int kMaterialDateWidth = 24;

// Kinds of material.
inline constexpr char kKindLegacy = '-';
inline constexpr char kKindOpaque = 'o';
inline constexpr char kKindTransparent = 't';
inline constexpr char kKindGas = 'g';
inline constexpr char kKindUnknown = ' ';

struct MaterialsDbHeaderType {
  float version = 0.0f;                          // 1.1 or 1.2 for a loaded database
  int classes = 0;                               // 0..36
  int materials = 0;                             // 0..600
  Array1<int, kMaxMaterialClasses> class_items;  // materials declared per class
};
extern MaterialsDbHeaderType MaterialsDbHeader;

struct MaterialsDbClassesType {
  std::string date;                                           // 24
  std::string documentation;                                  // 248
  Array1<std::string, kMaxMaterialClasses> name;              // 32
  Array1<std::string, kMaxMaterialClasses> documentation_of;  // 248 per class
};
extern MaterialsDbClassesType MaterialsDbClasses;

struct MaterialsDbTextsType {
  Array1<std::string, kMaxMaterials> name;           // 32; the key constructions use
  Array1<std::string, kMaxMaterials> documentation;  // 248
  Bounded<char, 0, kMaxMaterials> kind{kKindUnknown};
};
extern MaterialsDbTextsType MaterialsDbTexts;

struct MaterialsDbDataType {
  Array1<int, kMaxMaterials> legacy_index;
  Array1<int, kMaxMaterials> class_index;
  Array1<float, kMaxMaterials> conductivity;   // W/(m K)
  Array1<float, kMaxMaterials> density;        // kg/m3
  Array1<float, kMaxMaterials> specific_heat;  // J/(kg K)
  Array1<float, kMaxMaterials> emissivity_out;
  Array1<float, kMaxMaterials> emissivity_in;
  Array1<float, kMaxMaterials> absorptivity_out;
  Array1<float, kMaxMaterials> absorptivity_in;
  Array1<float, kMaxMaterials> diffusion;  // vapour diffusion resistance
  Array1<float, kMaxMaterials> thickness;  // default thickness, mm
};
extern MaterialsDbDataType MaterialsDbData;

// Optics of transparent materials.
struct MaterialsDbOpticsType {
  Array1<float, kMaxMaterials> longwave_trans;
  Array1<float, kMaxMaterials> solar_direct_trans;
  Array1<float, kMaxMaterials> solar_refl_out;
  Array1<float, kMaxMaterials> solar_refl_in;
  Array1<float, kMaxMaterials> visible_trans;
  Array1<float, kMaxMaterials> visible_refl_out;
  Array1<float, kMaxMaterials> visible_refl_in;
  Array1<float, kMaxMaterials> colour_rendering;
};
extern MaterialsDbOpticsType MaterialsDbOptics;

// Air-gap resistances of gas materials, m2K/W.
struct MaterialsDbGapsType {
  Array1<float, kMaxMaterials> vertical;
  Array1<float, kMaxMaterials> floor_ceiling;
  Array1<float, kMaxMaterials> other;
};
extern MaterialsDbGapsType MaterialsDbGaps;

// Material number by legacy index (0 is the air layer), -1 for none.
struct MaterialsLegacyMapType {
  Bounded<int, 0, kMaxMaterials> material{-1};
};
extern MaterialsLegacyMapType MaterialsLegacyMap;

// The name of the material at a position of the database; empty for a
// position outside it.
std::string material_name_at(int position);

// True when the version counts as 1.1 or 1.2 (within 0.001).
bool materials_version_known(float version);

// Loads the materials database that ModelDatabases names, trying the binary,
// the current text and the legacy text form in turn, and sets
// DatabaseStatusFlags.materialsLoaded: 1 only for a complete load of a known
// version. Status 0 after a load and after a missing file, else the status
// of the text reader that failed.
void SCANMATDB(int& ier);

// The binary form. Status 0 read; -1 not opened; -2 no classes (or a file
// that is not a binary database); -3 a record could not be read or a class
// does not fit its block.
void MATFROMBIN(int& ier);

// The current text form from file on unit. Status 0 read; -2 not a
// "*Materials" file or an unknown keyword; 1 more materials or classes than
// the stores hold; else the opening or line reader's status.
void RDASCIIMAT(int unit, const std::string& file, int& ier);

// The legacy text form. Status 0 read; -2 first line unreadable; 1 more
// materials or classes than the stores hold; else the opening, line reader's
// or integer getter's status.
void RDLEGMAT(int unit, const std::string& file, int& ier);

// Writes the stores as a current text database. Status 0, or the opening
// status (nothing written).
void WRASCIIMAT(int unit, const std::string& file, int& ier);

// The first legacy index from start to 600 that no material uses; 601 when
// there is none or start lies outside 2..599.
void NEXTMATSLOT(int start, int& slot);

// Starts the preferred editor on a database file (completed with the model
// folder); the file name is the editor's own argument, no shell sees it.
void edit_database_file(const std::string& file);

}  // namespace halv
