/*
 * Checks that CLRMODEL empties the stores of a loaded model, so that the next model inherits none
 * of the values it resets, and that it leaves alone the fields meant to outlast a model.
 * load_model() puts recognisable values into both groups, the tests run the reset, and then they
 * look for defaults in one group and for the loaded values in the other. The last test compares
 * the stores after one reset and after two, and calls MODELFREE on lists that are already
 * released.
 */
#include <string>
#include <tuple>

#include "config/model_reset.h"
#include "geometry/ground_topology.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/aim2.h"

namespace halv {
namespace {

// Tests call load_model() before the reset; without it, a store that CLRMODEL never touches could
// pass simply because it was still at its default.
class ModelReset : public test::HalvTest {
 protected:
  // A previous model: two zones with files, bridges, blocks and
  // connections, and the fields that outlive a model.
  void load_model() {
    ModelSize.zones = 2;
    ModelSize.connections = 3;
    ConfigVersion.version = 3;
    ZoneNames.name[1] = "office";
    ZoneGeometryCounts.surfaces[1] = 6;
    SurfaceAttributes.name(1, 1) = "wall";
    SurfaceAttributes.construction(1, 1) = "ext_wall";
    ZoneFileNames.geometry[1] = "office.geo";
    // Shows that the reset runs over the whole array: a loop over the model's two zones would
    // leave this name behind.
    ZoneFileNames.geometry[kMaxZones] = "stale.geo";  // beyond the model's zones
    ZoneFileNames.cfc[1] = "office.cfc";
    ZoneFileFlags.flags(2, 6) = 1;
    ObstructionBlocks.count[2] = 4;
    ObstructionNames.kind(2, 1) = "obsp";
    ThermalBridges.count[1] = 3;
    ThermalBridges.type(1, 2) = 5;
    ThermalBridges.psi(1, 2) = 0.1f;
    ThermalBridges.total_ua[1] = 7.0f;
    ThermalBridges.user_fraction = 0.3f;
    SurfaceConnections.file = "office.cnn";
    SurfaceConnections.boundary_type[2] = 3;
    // Likewise the last connection, far beyond the three the model has.
    SurfaceConnections.boundary_type[kMaxConnections] = 0;
    SurfaceConnections.zone[2] = 1;
    SiteLocation.latitude = 55.9f;
    ModelFolders.documents = "../doc";
    ModelFolders.zones = "../z";
    ModelNotesFiles.contents = "office.contents";
    ModelConfigFile.name = "office.cfg";
    ModelConfigFile.root = "office";
    CalendarNames.name = "office calendar";
    SimulationParameterSets.count = 2;
    SimulationParameterSets.set_save_level[1] = 4;
    ModelImages.documentation[3] = "photo";
    NcmAssessorData.text[1] = "123";
    Aim2InputFile.given = 1;
    Aim2InputData.version = 2.0f;
    Aim2InputData.flow_coefficient = 0.5f;
    // Allocated here so that allocated() being false after the reset proves the release.
    AIM2_zone_infil.allocate(3);
  }
};

TEST_F(ModelReset, EmptiesTheModel) {
  load_model();
  CLRMODEL();
  EXPECT_EQ(ModelSize.zones, 0);
  EXPECT_EQ(ModelSize.connections, 0);
  // Not emptied to 0 but set to 4, whatever version the earlier model had.
  EXPECT_EQ(ConfigVersion.version, 4);
  // Goes through every zone the arrays can hold. ASSERT ends the test at the first wrong zone,
  // which avoids one failure message for each of them.
  for (int z = 1; z <= kMaxZones; ++z) {
    ASSERT_EQ(ZoneFileNames.geometry[z], "UNKNOWN") << z;
    ASSERT_EQ(ZoneFileNames.obstructions[z], "UNKNOWN") << z;
  }
  EXPECT_EQ(ZoneNames.name[1], "");
  EXPECT_EQ(ZoneGeometryCounts.surfaces[1], 0);
  EXPECT_EQ(SurfaceAttributes.name(1, 1), "");
  EXPECT_EQ(ZoneFileFlags.flags(2, 6), 0);
  EXPECT_EQ(ObstructionBlocks.count[2], 0);
  // Some texts have a default that is not blank: the loaded "obsp" returns to "obs", and visual
  // entities to "vis".
  EXPECT_EQ(ObstructionNames.kind(2, 1), "obs");
  EXPECT_EQ(VisualEntityNames.kind(1, 1), "vis");
  // No zone of the next model inherits this one's thermal bridges.
  EXPECT_EQ(ThermalBridges.count[1], 0);
  EXPECT_EQ(ThermalBridges.type(1, 2), 0);
  EXPECT_FLOAT_EQ(ThermalBridges.psi(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(ThermalBridges.total_ua[1], 0.0f);
  EXPECT_FLOAT_EQ(ThermalBridges.user_fraction, 0.0f);
  // Every connection undefined, so a model without a connections file has
  // no boundaries.
  for (int k = 1; k <= kMaxConnections; ++k) {
    ASSERT_EQ(SurfaceConnections.boundary_type[k], kBoundaryUndefined) << k;
  }
  EXPECT_EQ(SurfaceConnections.zone[2], 0);
  EXPECT_EQ(SurfaceConnections.file, "UNKNOWN");
  // The site returns to a latitude of 50 degrees, not to 0.
  EXPECT_FLOAT_EQ(SiteLocation.latitude, 50.0f);
  EXPECT_EQ(GroundTopologyName.name, "flat");
  EXPECT_EQ(ModelFolders.zones, "../zones");
  EXPECT_EQ(ModelConfigFile.root, "");
  EXPECT_EQ(SimulationParameterSets.count, 0);
  // The count goes to 0 but the save levels go to -1, so code that looks for an unset level must
  // not test for 0.
  EXPECT_EQ(SimulationParameterSets.save_level, -1);
  EXPECT_EQ(SimulationParameterSets.set_save_level[1], -1);
  EXPECT_EQ(ModelImages.documentation[3], "-");
  EXPECT_EQ(ZoneGroups.name[1], "undefined");
  EXPECT_EQ(ModelAnchors.type[20], "unkn");
  EXPECT_EQ(NcmAssessorData.text[1], "000000000000");
  EXPECT_EQ(IesEntities.axis[1], "X");
  // The AIM-2 data back to their defaults, the zone lists released.
  EXPECT_EQ(Aim2InputFile.file, "UNKNOWN");
  EXPECT_EQ(Aim2InputFile.given, 0);
  EXPECT_FLOAT_EQ(Aim2InputData.version, -1.0f);
  EXPECT_FLOAT_EQ(Aim2InputData.anemometer_height, 10.0f);
  EXPECT_FLOAT_EQ(Aim2InputData.flow_coefficient, 0.5f);
  EXPECT_FALSE(AIM2_zone_infil.allocated());
  EXPECT_FLOAT_EQ(Aim2HouseDescription.foundation_area[1], 80.0f);
}

TEST_F(ModelReset, LeavesWhatOutlivesAModel) {
  load_model();
  // Unit numbers differ from anything a reset would choose by itself, so finding them unchanged
  // shows that they were not written.
  PlantNetworkFile.unit = 33;
  ModelConfigFile.unit = 34;
  CLRMODEL();
  EXPECT_EQ(ModelFolders.documents, "../doc");
  EXPECT_EQ(ModelNotesFiles.contents, "office.contents");
  // The reset splits this store: the root is emptied, as EmptiesTheModel checks, while the name
  // and the unit stay.
  EXPECT_EQ(ModelConfigFile.name, "office.cfg");
  EXPECT_EQ(ModelConfigFile.unit, 34);
  EXPECT_EQ(PlantNetworkFile.unit, 33);
  // The geometry name of the same zone is reset and this one is not. Code that reads it after a
  // reset still gets the earlier model's file until something assigns it again.
  EXPECT_EQ(ZoneFileNames.cfc[1], "office.cfc");
  // The same split within a surface: its name is emptied and its construction stays.
  EXPECT_EQ(SurfaceAttributes.construction(1, 1), "ext_wall");
  EXPECT_EQ(CalendarNames.name, "office calendar");
  // The journal is off: the reset writes and shows nothing.
  EXPECT_EQ(term.output(), "");
}

// The stores a reset writes, for comparing one reset with two.
auto reset_stores() {
  // std::tuple copies its arguments, which makes the result a snapshot. With std::tie it would
  // hold references, and the later comparison would set each store against itself and always
  // succeed.
  return std::tuple(ModelSize.zones, ZoneFileNames.geometry, ZoneFileNames.cfc, ZoneNames.name,
                    ZoneGeometryCounts.surfaces, SurfaceAttributes.name,
                    SurfaceAttributes.construction, ZoneFileFlags.flags, ObstructionBlocks.count,
                    ObstructionNames.kind, ThermalBridges.count, ThermalBridges.type,
                    ThermalBridges.psi, SurfaceConnections.boundary_type, SurfaceConnections.zone,
                    SimulationParameterSets.set_save_level, ModelImages.documentation,
                    ModelAnchors.name, NcmAssessorData.text, IesEntities.step,
                    ModelFolders.documents, ModelFolders.zones, Aim2InputData.version,
                    Aim2InputData.flow_coefficient, AIM2_zone_infil.allocated());
}

TEST_F(ModelReset, TwiceEqualsOnce) {
  load_model();
  CLRMODEL();
  // Holds fields that are reset as well as fields that are kept, so a second reset that disturbs
  // either group is noticed. A failure does not tell which store differs.
  const auto once = reset_stores();
  CLRMODEL();
  EXPECT_TRUE(reset_stores() == once);
  // The lists were already released by CLRMODEL, so even this first call finds nothing allocated.
  MODELFREE();
  MODELFREE();  // releasing twice is harmless
  EXPECT_FALSE(AIM2_zone_infil.allocated());
}

}  // namespace
}  // namespace halv
