// The zone geometry stores: the zone in hand and the per-zone tables of every
// zone of the model. The zone geometry readers, the shape generators and the
// importers fill them; the writers, exporters, reports and dialogues read them.
//
// Texts are held trimmed (at most their field width, no trailing blanks); a
// blank field is an empty string. Kinds and optical names that the files pad
// ("obs ", "vis ", "CFC ") are held without their padding, so compare them
// with same_text. Every index is checked: an entry beyond a limit below is a
// program fault, never an overrun.
//
// Start values are the model reset's values where the model reset writes the
// field; the model reset leaves some fields alone (surface attributes other
// than the names, thermal bridge counts and types), which start blank or 0.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// Limits of the geometry stores, beyond the model-wide ones.
inline constexpr int kMinSurfaceVertices = 3;      // vertices on one surface, at least
inline constexpr int kMaxBaseSurfaces = 20;        // listed base surfaces of a zone
inline constexpr int kMaxShadingList = 120;        // surfaces in a shading or insolation list
inline constexpr int kMaxThermalBridges = 16;      // thermal bridges of a zone
inline constexpr int kMaxObstructionBlocks = 200;  // obstruction blocks of a zone
inline constexpr int kMaxBlockCorners = 8;         // corners of a polygon block or entity
inline constexpr int kMaxVisualEntities = 200;     // visual entities of a zone
inline constexpr int kMaxVisualObjects = 50;       // visual objects of a zone
inline constexpr int kMaxObjectMembers = 14;       // member entities of a visual object
inline constexpr int kMaxMrtSensors = 16;          // MRT sensors of a zone
inline constexpr int kInsolationItems = 3;         // insolation items of a zone

// Text widths of the geometry stores.
inline constexpr int kZoneDescriptionWidth = 64;
inline constexpr int kShapeTypeWidth = 4;
inline constexpr int kOpticalNameWidth = 32;
inline constexpr int kPositionWidth = 4;
inline constexpr int kBoundaryTagWidth = 24;
inline constexpr int kBoundaryDataWidth = 24;
inline constexpr int kUseTagWidth = 12;
inline constexpr int kMaterialNameWidth = 32;
inline constexpr int kBlockKindWidth = 4;
inline constexpr int kSensorNameWidth = 6;
inline constexpr int kVisualObjectDescriptionWidth = 32;

// The zone being read or written.
struct CurrentZoneGeometryType {
  Array1<float, kMaxZoneVertices> x;  // vertex coordinates, m
  Array1<float, kMaxZoneVertices> y;
  Array1<float, kMaxZoneVertices> z;
  int surface_count = 0;  // 0..120
  // Vertex indices (1..360) of each surface, in order along its edge.
  Array2<int, kMaxSurfaces, kMaxSurfaceVertices> vertex_list;
  Array1<int, kMaxSurfaces> vertices_per_surface;  // 3..92 entries used
  int vertex_count = 0;                            // 0..360
};
extern CurrentZoneGeometryType CurrentZoneGeometry;

// The vertices and surface vertex lists of every zone.
struct ZoneGeometryStoreType {
  Array2<int, kMaxZones, kMaxSurfaces> vertices_per_surface;
  Array3<int, kMaxZones, kMaxSurfaces, kMaxSurfaceVertices> vertex_list;
  Array2<float, kMaxZones, kMaxZoneVertices> x;
  Array2<float, kMaxZones, kMaxZoneVertices> y;
  Array2<float, kMaxZones, kMaxZoneVertices> z;
};
extern ZoneGeometryStoreType ZoneGeometryStore;

// Per zone: counts, and the shape line of a zone in the older form.
struct ZoneGeometryCountsType {
  Array1<int, kMaxZones> surfaces;    // 0..120
  Array1<int, kMaxZones> vertices;    // 0..360
  Array1<int, kMaxZones> walls;       // older-form and gbXML zones only
  Array1<float, kMaxZones> origin_x;  // shape origin; 0 after a tagged read
  Array1<float, kMaxZones> origin_y;
  Array1<float, kMaxZones> origin_z;
  Array1<float, kMaxZones> size_1;  // shape sizes (length, width, height of a box)
  Array1<float, kMaxZones> size_2;
  Array1<float, kMaxZones> size_3;
};
extern ZoneGeometryCountsType ZoneGeometryCounts;

// Per zone the shape keyword (4 characters): "GEN", "REC" or "REG"; blank
// after the model reset.
struct ZoneShapeTypesType {
  Array1<std::string, kMaxZones> shape;
};
extern ZoneShapeTypesType ZoneShapeTypes;

struct ZoneNamesType {
  Array1<std::string, kMaxZones> name;         // 12 characters, without blanks
  Array1<std::string, kMaxZones> description;  // 64 characters
  Array1<int, kMaxZones> name_length;          // trimmed lengths
  Array1<int, kMaxZones> description_length;
};
extern ZoneNamesType ZoneNames;

inline constexpr int kTaggedGeometryWriteForm = 2;

struct GeometryFileVersionsType {
  // 1.1 for the tagged form, 1.0 for the older form and after the reset.
  Array1<float, kMaxZones> version{1.0f};
  // kTaggedGeometryWriteForm: zone geometry files are written in the tagged
  // form; any other value: the older form.
  int write_form = 0;
};
extern GeometryFileVersionsType GeometryFileVersions;

// Per surface (zone, surface) the ten attribute texts.
struct SurfaceAttributesType {
  Array2<std::string, kMaxZones, kMaxSurfaces> name;     // 12
  Array2<std::string, kMaxZones, kMaxSurfaces> optical;  // 32: "OPAQUE", "CFC", "CFC2" or a set
  Array2<std::string, kMaxZones, kMaxSurfaces> construction;     // 32
  Array2<std::string, kMaxZones, kMaxSurfaces> position;         // 4: VERT CEIL FLOR SLOP UNKN
  Array2<std::string, kMaxZones, kMaxSurfaces> boundary;         // 24: what lies on the other side
  Array2<std::string, kMaxZones, kMaxSurfaces> boundary_data_1;  // 24
  Array2<std::string, kMaxZones, kMaxSurfaces> boundary_data_2;  // 24
  Array2<std::string, kMaxZones, kMaxSurfaces> use_1;            // 12; "-" for none
  Array2<std::string, kMaxZones, kMaxSurfaces> use_2;            // 12; "-" for none
  Array2<std::string, kMaxZones, kMaxSurfaces> parent;           // 12; "-" for none
};
extern SurfaceAttributesType SurfaceAttributes;

struct ZoneInsolationDefaultsType {
  Array1<int, kMaxZones> default_index{3};  // 1..3
  // Items 1 and 2: receiving surfaces (0 none); item 3: -1..surface count.
  Array2<int, kMaxZones, kInsolationItems> items;
};
extern ZoneInsolationDefaultsType ZoneInsolationDefaults;

struct ZoneRotationsType {
  Array1<float, kMaxZones> angle;  // degrees, -360..360
  Array1<float, kMaxZones> x;      // rotation point
  Array1<float, kMaxZones> y;
};
extern ZoneRotationsType ZoneRotations;

struct ZoneBaseAreasType {
  Array1<float, kMaxZones> area;                      // m2, 0..99999
  Array2<int, kMaxZones, kMaxBaseSurfaces> surfaces;  // surfaces making up the base
  // The file's user flag: 0 area from the listed surfaces, 1 given without
  // them; 2 is kept as read.
  Array1<int, kMaxZones> source;
  Array1<int, kMaxZones> listed;  // entries used, 0..20
};
extern ZoneBaseAreasType ZoneBaseAreas;

struct ShadingDirectivesType {
  Array1<int, kMaxZones> shading_mode;  // 1 all applicable surfaces, 0 the listed ones
  Array1<int, kMaxZones> insolation_mode;
  Array1<int, kMaxZones> shading_count;  // 0..120; 0 also: no shading requested
  Array2<int, kMaxZones, kMaxShadingList> shading_list;
  Array1<int, kMaxZones> insolation_count;  // 0..120; 0: no insolation requested
  Array2<int, kMaxZones, kMaxShadingList> insolation_list;
};
extern ShadingDirectivesType ShadingDirectives;

inline constexpr int kDefaultShadingDivisions = 20;

// Per zone the divisions of each surface for obstruction shading, 4..120.
struct ShadingGridType {
  Array1<int, kMaxZones> x_divisions{kDefaultShadingDivisions};
  Array1<int, kMaxZones> z_divisions{kDefaultShadingDivisions};
};
extern ShadingGridType ShadingGrid;

struct ThermalBridgesType {
  Array1<int, kMaxZones> count;  // 0..16
  Array2<float, kMaxZones, kMaxThermalBridges> psi;
  Array2<float, kMaxZones, kMaxThermalBridges> length;  // m
  Array2<int, kMaxZones, kMaxThermalBridges> type;      // 1..16
  Array1<float, kMaxZones> loss_percentage;
  Array1<float, kMaxZones> total_heat_loss;  // W/K
  float user_fraction = 0.0f;                // one value for all zones
  Array1<float, kMaxZones> total_ua;         // W/K
};
extern ThermalBridgesType ThermalBridges;

// Boxes and bodies of a zone: the obstruction blocks and the visual entities.
struct BlockPlacementsType {
  Array1<int, kMaxZones> count;  // 0..200
  Array2<float, kMaxZones, kMaxObstructionBlocks> origin_x;
  Array2<float, kMaxZones, kMaxObstructionBlocks> origin_y;
  Array2<float, kMaxZones, kMaxObstructionBlocks> origin_z;
  Array2<float, kMaxZones, kMaxObstructionBlocks> size_x;  // along the block's own axes
  Array2<float, kMaxZones, kMaxObstructionBlocks> size_y;
  Array2<float, kMaxZones, kMaxObstructionBlocks> size_z;
  Array2<float, kMaxZones, kMaxObstructionBlocks> rotation_a;  // one-rotation kinds: a only
  Array2<float, kMaxZones, kMaxObstructionBlocks> rotation_b;
  Array2<float, kMaxZones, kMaxObstructionBlocks> rotation_c;
  Array2<float, kMaxZones, kMaxObstructionBlocks> opacity;  // 0..1; readers give 1 when absent
};
static_assert(kMaxVisualEntities == kMaxObstructionBlocks, "blocks and entities share a layout");

// Names of blocks or entities: name (12), material (32) and kind (4).
struct BlockNamesType {
  explicit BlockNamesType(const char* kind_at_reset) : kind{std::string(kind_at_reset)} {}
  Array2<std::string, kMaxZones, kMaxObstructionBlocks> name;
  Array2<std::string, kMaxZones, kMaxObstructionBlocks> material;
  Array2<std::string, kMaxZones, kMaxObstructionBlocks> kind;
};

// The 8 corners of each body of a polygon kind ("obsp", "visp"): corners 1
// to 4 one end, 5 to 8 the other, corner k+4 opposite corner k.
struct BlockPolygonsType {
  Array3<float, kMaxZones, kMaxObstructionBlocks, kMaxBlockCorners> x;
  Array3<float, kMaxZones, kMaxObstructionBlocks, kMaxBlockCorners> y;
  Array3<float, kMaxZones, kMaxObstructionBlocks, kMaxBlockCorners> z;
};

using ObstructionBlocksType = BlockPlacementsType;
extern ObstructionBlocksType ObstructionBlocks;

// Kinds "obs3" (box, three rotations), "obsp" (body of 8 corners) and "obs"
// (box, one rotation; "obs " in the files).
struct ObstructionNamesType : BlockNamesType {
  ObstructionNamesType() : BlockNamesType("obs") {}
};
extern ObstructionNamesType ObstructionNames;

struct ObstructionNameLengthsType {
  Array2<int, kMaxZones, kMaxObstructionBlocks> name_length;
  Array2<int, kMaxZones, kMaxObstructionBlocks> material_length;
};
extern ObstructionNameLengthsType ObstructionNameLengths;

using ObstructionPolygonsType = BlockPolygonsType;
extern ObstructionPolygonsType ObstructionPolygons;

// Mean-radiant-temperature sensors. Only the counts are kept per zone; the
// boxes, flags and names are those of the zone in hand.
struct MrtSensorsType {
  Array1<int, kMaxZones> count;  // 0..16
  Array1<float, kMaxMrtSensors> origin_x;
  Array1<float, kMaxMrtSensors> origin_y;
  Array1<float, kMaxMrtSensors> origin_z;
  Array1<float, kMaxMrtSensors> size_x;
  Array1<float, kMaxMrtSensors> size_y;
  Array1<float, kMaxMrtSensors> size_z;
  Array1<float, kMaxMrtSensors> rotation;        // about the vertical, degrees
  Array1<int, kMaxMrtSensors> view_factor_flag;  // 1: the view-factor file has its factors
  Array1<std::string, kMaxMrtSensors> name;      // 6 characters
};
extern MrtSensorsType MrtSensors;

using VisualEntitiesType = BlockPlacementsType;
extern VisualEntitiesType VisualEntities;

// Kinds "vis3", "visp" and "vis" ("vis " in the files).
struct VisualEntityNamesType : BlockNamesType {
  VisualEntityNamesType() : BlockNamesType("vis") {}
};
extern VisualEntityNamesType VisualEntityNames;

using VisualPolygonsType = BlockPolygonsType;
extern VisualPolygonsType VisualPolygons;

struct VisualObjectNamesType {
  Array2<std::string, kMaxZones, kMaxVisualObjects> name;         // 12
  Array2<std::string, kMaxZones, kMaxVisualObjects> description;  // 32
  // Names (12) of the visual entities that make up each object.
  Array3<std::string, kMaxZones, kMaxVisualObjects, kMaxObjectMembers> member;
};
extern VisualObjectNamesType VisualObjectNames;

struct VisualObjectsType {
  Array1<int, kMaxZones> count;  // 0..50
  Array2<int, kMaxZones, kMaxVisualObjects> name_length;
  Array2<int, kMaxZones, kMaxVisualObjects> description_length;
  Array3<int, kMaxZones, kMaxVisualObjects, kMaxObjectMembers> member_name_length;
  Array2<int, kMaxZones, kMaxVisualObjects> member_count;  // 1..14
  // Index of each member among the zone's visual entities, found by name.
  Array3<int, kMaxZones, kMaxVisualObjects, kMaxObjectMembers> member_entity;
};
extern VisualObjectsType VisualObjects;

// Each zone's enclosed volume (m3) and total surface area (m2).
struct ZoneVolumesType {
  Array1<float, kMaxZones> volume;
  Array1<float, kMaxZones> total_area;
};
extern ZoneVolumesType ZoneVolumes;

// Per zone (1..82) and surface (1..120), zone first. Starts at zero and is
// not cleared with the model: a surface's entries keep their last values
// until ZGEOMVOL or ZSURFPROP writes them again.
struct SurfaceDerivedGeometryType {
  Array2<float, kMaxZones, kMaxSurfaces> SURAREA;  // m2
  Array2<float, kMaxZones, kMaxSurfaces> SURAZI;   // degrees, 0..360
  Array2<float, kMaxZones, kMaxSurfaces> SURELV;   // degrees, -90..90
  // Plane a x + b y + c z = d: entries 1..4 are a, b, c (the unit normal) and d.
  Array3<float, kMaxZones, kMaxSurfaces, 4> SUREQN;
  // Centre of gravity (the vertex average), x, y, z.
  Array3<float, kMaxZones, kMaxSurfaces, 3> SURCOG;
  // Normal tip: the point 1 m out from the centre along the unit normal.
  Array3<float, kMaxZones, kMaxSurfaces, 3> SURVN;
};
extern SurfaceDerivedGeometryType SurfaceDerivedGeometry;

// Per zone a value kept for the 3-D image of the model; 0 once the whole
// model's geometry has been read anew.
struct ZoneImageStateType {
  Array1<int, kMaxZones> state;
};
extern ZoneImageStateType ZoneImageState;

}  // namespace halv
