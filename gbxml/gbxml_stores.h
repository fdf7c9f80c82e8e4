// Stores of the gbXML import: what the reader keeps for each imported
// surface and zone until the new model's files are written, the import's
// settings that the model creation reads, and the reader's working state.
// What lies on the other side of each imported surface, which the model
// reset clears too, is in GbxmlSurfaceBoundaries
// (model/gbxml_surface_boundaries.h).
//
// Texts are held as the other stores hold them: at most their field width,
// without trailing blanks.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// Text widths of the import.
inline constexpr int kGbxmlLongNameWidth = 16;
inline constexpr int kGbxmlTypeWidth = 18;
inline constexpr int kGbxmlBuildingTypeWidth = 24;
inline constexpr int kGbxmlBuildingIdWidth = 32;
inline constexpr int kGbxmlElementTextWidth = 124;
inline constexpr int kGbxmlWordWidth = 48;

// Per zone and surface: for an opening, the surface of its zone that the
// file sets it in (for the far copy of an opening in a partition, the far
// copy of the partition); 0 for any other surface.
struct GbxmlOpeningParentsType {
  Array2<int, kMaxZones, kMaxSurfaces> parent;
};
extern GbxmlOpeningParentsType GbxmlOpeningParents;

// Per zone and surface: the surface's or opening's Name from the file,
// cleaned and shortened (16), and its gbXML surfaceType or openingType (18),
// such as "ExteriorWall" or "OperableWindow".
struct GbxmlSurfaceTextsType {
  Array2<std::string, kMaxZones, kMaxSurfaces> long_name;
  Array2<std::string, kMaxZones, kMaxSurfaces> gbxml_type;
};
extern GbxmlSurfaceTextsType GbxmlSurfaceTexts;

// The zone use choice of the import: 0 asks for each zone; 1 to 4 give every
// zone the same usage (empty, cellular offices, open plan offices,
// corridors).
inline constexpr int kZoneUseAsk = 0;
inline constexpr int kZoneUseEmpty = 1;
inline constexpr int kZoneUseLast = 4;

inline constexpr float kGbxmlHeatingSetPoint = 18.0f;  // degrees C, HeatedAndCooled spaces
inline constexpr float kGbxmlCoolingSetPoint = 24.0f;

// The building and site the import found, and how the zones are to be used
// and conditioned; the new model's skeleton and zones are made from them.
struct GbxmlImportSettingsType {
  std::string building_type = "UNKNOWN";  // 24: "Office", "SingleFamily", ...
  int calendar_year = 2016;
  float latitude = 52.0f;                      // degrees
  float longitude = 0.0f;                      // degrees, kept as the longitude difference
  int zone_use_mode = kZoneUseAsk;             // 0..4, set from the user's answer
  Array1<int, kMaxZones> conditioned;          // 1 heated and cooled, 0 not
  Array1<float, kMaxZones> heating_set_point;  // degrees C
  Array1<float, kMaxZones> cooling_set_point;
};
extern GbxmlImportSettingsType GbxmlImportSettings;

// The vertex lists of the surface polygon being read, before any opening's
// points were appended to them: on the near side and in the far zone of a
// partition.
struct GbxmlParentOutlineType {
  int near_count = 0;
  int far_count = 0;
  Array1<int, kMaxSurfaceVertices> near_list;
  Array1<int, kMaxSurfaceVertices> far_list;
};
extern GbxmlParentOutlineType GbxmlParentOutline;

// The default construction of each role of surface, chosen by the building
// type.
enum GbxmlConstructionRole {
  kRoleExternalWall = 1,
  kRolePartition,
  kRoleDoor,
  kRoleWindow,
  kRoleRoof,
  kRoleCeiling,
  kRoleGroundFloor,
  kRoleFictitious,
  kRoleInteriorFloor,
  kRoleEarthContact,
};
inline constexpr int kGbxmlConstructionRoles = kRoleEarthContact;

// The working state of one reading of a gbXML file.
struct GbxmlReaderStateType {
  std::string element_text;  // 124: the last element text taken
  std::string word;          // 48: the weather station id
  // Depths of the Building, Space, Surface and Opening being read: a Name is
  // theirs when it stands directly in them.
  int building_depth = 0;
  int space_depth = 0;
  int surface_depth = 0;
  int opening_depth = 0;
  bool in_location = false;
  bool in_building = false;
  bool in_space = false;
  bool in_surface = false;
  bool in_planar_geometry = false;
  bool in_opening = false;
  float length_factor = 1.0f;  // metres per length unit of the file
  float volume_factor = 1.0f;  // cubic metres per volume unit of the file
  bool schedule_reference_seen = false;
  int trace_level = 1;  // 1 or 2
  int space_count = 0;
  int current_zone = 0;
  int current_surface = 0;
  int current_opening_surface = 0;
  int far_zone = 0;
  int far_surface = 0;
  int far_opening_surface = 0;
  int partition_opening_count = 0;
  bool is_window = false;
  bool is_door = false;
  bool has_partition = false;
  bool partition_flipped = false;
  bool partition_opening_flipped = false;
  bool surface_placed = false;  // the surface's adjacency gave it a zone
  bool opening_fitted = false;  // the opening's polygon ended and was fitted
  int point_count = 0;
  float x = 0.0f;  // the last point read, m
  float y = 0.0f;
  float z = 0.0f;
  std::string surface_name;     // 12
  std::string opening_name;     // 12
  std::string near_space_name;  // 12
  std::string far_space_name;   // 12
  std::string surface_type;     // 18
  std::string opening_type;     // 18
  // Per space in reading order: the id cleaned to 12 characters and the name
  // the zone will bear (12). Zone n of the model is the n-th space.
  Array1<std::string, kMaxZones> space_id_list;
  Array1<std::string, kMaxZones> zone_name_list;
  // The cleaned space ids at their full length, so that ids that agree in
  // their first 12 characters still find their own space.
  Array1<std::string, kMaxZones> space_full_id;
  Array1<std::string, kGbxmlConstructionRoles> default_construction_set{"UNKNOWN"};  // 32
  std::string building_id;  // 32; the new model's root name
  // A surface's Name met before its adjacency placed it, given to the
  // surface once it is placed.
  std::string pending_long_name;
  // 0 while the file reads; 1 once it is refused (the message shown).
  int status = 0;
  // Set when the refusal was for a store limit the file would pass.
  bool past_limit = false;
};
extern GbxmlReaderStateType GbxmlReaderState;

}  // namespace halv
