// The geometry stores start at, and go back to, the values of an empty model.
#include <gtest/gtest.h>

#include "common/store_reset.h"
#include "model/geometry_stores.h"

namespace halv {
namespace {

// States once what an empty model holds, so that the test can compare the stores with it both
// after a first reset and after values have been changed and reset again. Several defaults are not
// zero (version 1.0, index 3, 20 divisions, the kinds "obs" and "vis"), so a reset that merely
// clears memory would fail here. Arrays are sampled at their first or last element, which shows a
// fill that starts late or stops short.
void expect_empty_model_values() {
  EXPECT_EQ(GeometryFileVersions.version[1], 1.0f);
  EXPECT_EQ(GeometryFileVersions.version[kMaxZones], 1.0f);
  EXPECT_EQ(GeometryFileVersions.write_form, 0);
  EXPECT_EQ(ZoneInsolationDefaults.default_index[kMaxZones], 3);
  EXPECT_EQ(ZoneInsolationDefaults.items(1, kInsolationItems), 0);
  EXPECT_EQ(ShadingGrid.x_divisions[1], 20);
  EXPECT_EQ(ShadingGrid.z_divisions[kMaxZones], 20);
  EXPECT_EQ(ObstructionNames.kind(1, 1), "obs");
  EXPECT_EQ(ObstructionNames.kind(kMaxZones, kMaxObstructionBlocks), "obs");
  EXPECT_EQ(VisualEntityNames.kind(kMaxZones, kMaxVisualEntities), "vis");
  EXPECT_EQ(ObstructionBlocks.count[1], 0);
  EXPECT_EQ(ObstructionBlocks.opacity(1, 1), 0.0f);
  EXPECT_EQ(ZoneNames.name[1], "");
  EXPECT_EQ(ZoneNames.name_length[1], 0);
  EXPECT_EQ(ZoneShapeTypes.shape[kMaxZones], "");
  EXPECT_EQ(CurrentZoneGeometry.surface_count, 0);
  EXPECT_EQ(ZoneGeometryStore.vertex_list(kMaxZones, kMaxSurfaces, kMaxSurfaceVertices), 0);
  EXPECT_EQ(MrtSensors.count[1], 0);
  EXPECT_EQ(VisualObjects.count[1], 0);
  EXPECT_EQ(ThermalBridges.user_fraction, 0.0f);
  EXPECT_EQ(ZoneVolumes.volume[1], 0.0f);
}

TEST(GeometryStores, StartAndResetToAnEmptyModel) {
  // The stores are global and another test in the same program may have filled them, so the test
  // cannot rely on their start values.
  reset_all_stores();
  expect_empty_model_values();

  // Each value set here differs from the one expected above. Without that the second check would
  // pass even if the reset did nothing.
  GeometryFileVersions.version[1] = 1.1f;
  GeometryFileVersions.write_form = 2;
  ZoneInsolationDefaults.default_index[kMaxZones] = 1;
  ShadingGrid.x_divisions[1] = 4;
  ObstructionNames.kind(1, 1) = "obsp";
  VisualEntityNames.kind(kMaxZones, kMaxVisualEntities) = "visp";
  ObstructionBlocks.count[1] = 3;
  ObstructionBlocks.opacity(1, 1) = 1.0f;
  ZoneNames.name[1] = "office";
  ZoneNames.name_length[1] = 6;
  ZoneShapeTypes.shape[kMaxZones] = "GEN";
  CurrentZoneGeometry.surface_count = 6;
  ZoneGeometryStore.vertex_list(kMaxZones, kMaxSurfaces, kMaxSurfaceVertices) = 360;
  MrtSensors.count[1] = 2;
  VisualObjects.count[1] = 1;
  ThermalBridges.user_fraction = 0.5f;
  ZoneVolumes.volume[1] = 60.0f;
  reset_all_stores();
  expect_empty_model_values();
}

}  // namespace
}  // namespace halv
