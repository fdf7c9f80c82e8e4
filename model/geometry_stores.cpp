/*
 * Defines the geometry stores as globals shared by the whole program. One reset function, held by
 * a StoreReset object, assigns each a default-constructed value, so the start values come from the
 * member initializers and constructors in the header. A store added above needs its own line in
 * that function.
 */
#include "model/geometry_stores.h"

#include "common/store_reset.h"

namespace halv {

CurrentZoneGeometryType CurrentZoneGeometry;
ZoneGeometryStoreType ZoneGeometryStore;
ZoneGeometryCountsType ZoneGeometryCounts;
ZoneShapeTypesType ZoneShapeTypes;
ZoneNamesType ZoneNames;
GeometryFileVersionsType GeometryFileVersions;
SurfaceAttributesType SurfaceAttributes;
ZoneInsolationDefaultsType ZoneInsolationDefaults;
ZoneRotationsType ZoneRotations;
ZoneBaseAreasType ZoneBaseAreas;
ShadingDirectivesType ShadingDirectives;
ShadingGridType ShadingGrid;
ThermalBridgesType ThermalBridges;
ObstructionBlocksType ObstructionBlocks;
ObstructionNamesType ObstructionNames;
ObstructionNameLengthsType ObstructionNameLengths;
ObstructionPolygonsType ObstructionPolygons;
MrtSensorsType MrtSensors;
VisualEntitiesType VisualEntities;
VisualEntityNamesType VisualEntityNames;
VisualPolygonsType VisualPolygons;
VisualObjectNamesType VisualObjectNames;
VisualObjectsType VisualObjects;
ZoneVolumesType ZoneVolumes;
SurfaceDerivedGeometryType SurfaceDerivedGeometry;
ZoneImageStateType ZoneImageState;

namespace {
const StoreReset reset_geometry_stores{[] {
  CurrentZoneGeometry = {};
  ZoneGeometryStore = {};
  ZoneGeometryCounts = {};
  ZoneShapeTypes = {};
  ZoneNames = {};
  // Version returns to 1.0 and write_form to 0, which selects the older form until it is set to 2.
  GeometryFileVersions = {};
  SurfaceAttributes = {};
  ZoneInsolationDefaults = {};
  ZoneRotations = {};
  ZoneBaseAreas = {};
  ShadingDirectives = {};
  // Both division counts return to 20, not 0.
  ShadingGrid = {};
  ThermalBridges = {};
  ObstructionBlocks = {};
  // The default constructor runs again here, so each kind becomes "obs" rather than blank.
  ObstructionNames = {};
  ObstructionNameLengths = {};
  ObstructionPolygons = {};
  MrtSensors = {};
  VisualEntities = {};
  VisualEntityNames = {};
  VisualPolygons = {};
  VisualObjectNames = {};
  VisualObjects = {};
  ZoneVolumes = {};
  SurfaceDerivedGeometry = {};
  ZoneImageState = {};
}};
}  // namespace

}  // namespace halv
