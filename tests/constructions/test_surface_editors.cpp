// Composing surfaces from database constructions, and the refused choice of
// an unknown construction.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/surface_editors.h"
#include "constructions/zone_constructions.h"
#include "model/construction_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

class SurfaceEditors : public test::HalvTest {
 protected:
  void SetUp() override {
    MaterialsDbHeader.version = 1.2f;
    CFC_Module.cfcdbversion = 1.1f;
    MaterialsDbTexts.kind[1] = 'g';
    DatabaseStatusFlags.configDefined = 1;
    DatabaseStatusFlags.mlcLoaded = 1;
  }
  // Construction c of `layers` gas layers with resistances 0.17 / 0.2 / 0.3.
  static void gas_construction(int c, int layers) {
    MlcDbData.count = std::max(MlcDbData.count, c);
    MlcDbTexts.name[c] = "gas" + std::to_string(layers);
    MlcDbTexts.type[c] = "OPAQ";
    MlcDbData.layers[c] = layers;
    for (int l = 1; l <= layers; ++l) {
      MlcLayerMaterial.position(c, l) = 1;
      MlcDbData.thickness(c, l) = 0.01f;
      MlcDbData.gap_vertical(c, l) = 0.17f;
      MlcDbData.gap_horizontal(c, l) = 0.2f;
      MlcDbData.gap_sloped(c, l) = 0.3f;
    }
  }
};

TEST_F(SurfaceEditors, GasLayersBecomeAirGapsUpToTheLimit) {
  gas_construction(1, 1);
  gas_construction(2, 9);
  struct Case {
    int c;
    const char* position;
    int gaps;
    float resistance;
    bool warned;
  } cases[] = {{1, "VERT", 1, 0.17f, false},
               {1, "SLOP", 1, 0.3f, false},
               {1, "CEIL", 1, 0.2f, false},
               {2, "VERT", 8, 0.17f, true}};
  for (const Case& k : cases) {
    term.clear_output();
    SurfaceAttributes.position(1, 1) = k.position;
    SurfaceAttributes.optical(1, 1) = "OPAQUE";
    ASSERT_TRUE(compose_surface(1, 1, k.c, false));
    const auto& z = CurrentZoneConstruction;
    EXPECT_EQ(z.gaps[1], k.gaps) << k.position;
    EXPECT_FLOAT_EQ(z.gap_resistance(1, 1), k.resistance) << k.position;
    EXPECT_FLOAT_EQ(z.emissivity_inside[1], 0.99f);
    EXPECT_FLOAT_EQ(z.absorptivity_outside[1], 0.99f);
    EXPECT_EQ(term.output().find("more air gaps than") != std::string::npos, k.warned)
        << term.output();
  }
}

// A CFC2 construction whose gap layers exceed the gap store records eight
// gaps and warns, instead of writing past the store.
TEST_F(SurfaceEditors, CfcGapLayersStopAtTheGapLimit) {
  CFC_Module.ncfcitems = 1;
  CFC_Module.cfcdbcon.allocate(1);
  CFC_Module.cfcdbden.allocate(1);
  CFC_Module.cfcdbsht.allocate(1);
  CFC_Module.cfcshdtp.allocate(1);
  CFC_Module.cfcitmindex.allocate(1);
  CFC_Module.cfcdbcon[1] = 0.02f;
  gas_construction(3, 10);
  for (int l = 1; l <= 10; ++l) CFC_Module.mlccfcindex(3, l) = 1;
  SurfaceAttributes.optical(1, 1) = "CFC2";
  ASSERT_TRUE(compose_surface(1, 1, 3, false));
  EXPECT_EQ(CurrentZoneConstruction.gaps[1], 8);
  EXPECT_FLOAT_EQ(CurrentZoneConstruction.conductivity(1, 10), 0.02f);
  EXPECT_FLOAT_EQ(CurrentZoneConstruction.emissivity_inside[1], 0.001f);
  EXPECT_NE(term.output().find("more air gaps than"), std::string::npos);
  compose_surface(1, 1, 3, true);
  EXPECT_FLOAT_EQ(CurrentZoneConstruction.emissivity_inside[1], 0.0f);
}

// A surface named after a construction not in the database is reset to
// UNKNOWN and offered for a choice; refusing the choice ends the composition
// with status 1 instead of asking again for ever.
TEST_F(SurfaceEditors, RefusedChoiceOfUnknownConstructionFails) {
  gas_construction(1, 1);
  ZoneGeometryCounts.surfaces[1] = 1;
  SurfaceConnectionIndex.index(1, 1) = 1;
  SurfaceAttributes.name(1, 1) = "wall";
  SurfaceAttributes.construction(1, 1) = "no_such";
  term.set_input("-\n");
  int a = 0, c = 0, ier = -1;
  ZCONFROMDB(1, a, c, ier);
  EXPECT_EQ(ier, 1) << term.output();
  EXPECT_EQ(SurfaceAttributes.construction(1, 1), "UNKNOWN");
  EXPECT_NE(term.output().find(
                " The construction no_such of wall         was not found in the mlc db..."),
            std::string::npos)
      << term.output();
  EXPECT_NE(term.output().find(" Composition of wall is unknown. Please select one..."),
            std::string::npos);
}

// The layer line of the surface editor is taken at once: four values typed
// to the end of the answer, the offered default, and a blank answer that
// keeps the values shown.
TEST_F(SurfaceEditors, LayerLineIsTakenAtOnce) {
  struct Case {
    const char* what;
    const char* answer;
    std::array<float, 4> values;  // thickness, conductivity, density, specific heat
  };
  const Case cases[] = {
      {"typed", "0.1 0.5 800 900", {0.1f, 0.5f, 800.0f, 900.0f}},
      {"default", "d\ny", {0.025f, 1.0f, 100.0f, 100.0f}},
      {"kept", "", {0.2f, 1.5f, 1200.0f, 840.0f}},
  };
  ZoneGeometryCounts.surfaces[1] = 1;
  SurfaceAttributes.name(1, 1) = "wall";
  SurfaceAttributes.optical(1, 1) = "OPAQUE";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& z = CurrentZoneConstruction;
    z.layers[1] = 1;
    z.gaps[1] = 0;
    z.thickness(1, 1) = 0.2f;
    z.conductivity(1, 1) = 1.5f;
    z.density(1, 1) = 1200.0f;
    z.specific_heat(1, 1) = 840.0f;
    term.clear_output();
    // The first layer's line (key k), the answer, leave the menu.
    term.set_input(std::string("k\n") + c.answer + "\n-\n");
    int a = 0, changed = 0, ier = -1;
    try {
      SURFATTED(6, 1, 1, a, changed, ier);
    } catch (const ProgramStop&) {
      ADD_FAILURE() << "asked again until the end of input:\n" << term.output();
      continue;
    }
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(term.output().find("Failed"), std::string::npos) << term.output();
    EXPECT_FLOAT_EQ(z.thickness(1, 1), c.values[0]);
    EXPECT_FLOAT_EQ(z.conductivity(1, 1), c.values[1]);
    EXPECT_FLOAT_EQ(z.density(1, 1), c.values[2]);
    EXPECT_FLOAT_EQ(z.specific_heat(1, 1), c.values[3]);
  }
}

}  // namespace
}  // namespace halv
