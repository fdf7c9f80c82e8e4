// Deriving TMC types from transparent surfaces, and the refused conversion of
// a legacy control.
#include <gtest/gtest.h>

#include <string>

#include "common/run_stores.h"
#include "config/config_stores.h"
#include "constructions/construction_stores.h"
#include "constructions/optics_db.h"
#include "constructions/transparent_editor.h"
#include "constructions/zone_transparent.h"
#include "geometry/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

const std::string kInstalled = std::string(HALV_FIXTURES) + "/../../install/databases";

class TransparentEditor : public test::HalvTest {
 protected:
  void SetUp() override {
    ModelDatabases.name[kOpticsDb] = kInstalled + "/optics.db";
    ModelDatabases.flag[kOpticsDb] = kDbAsGiven;
    DatabaseUnits.optics = 34;
  }
  // Surface s of zone 1, of construction c (a glazing with optical set set).
  static void glazing(int s, int c, const std::string& set) {
    ZoneGeometryCounts.surfaces[1] = std::max(ZoneGeometryCounts.surfaces[1], s);
    MlcDbData.count = std::max(MlcDbData.count, c);
    MlcDbTexts.name[c] = "glz" + std::to_string(c);
    MlcDbTexts.type[c] = "TRAN";
    MlcDbTexts.optics[c] = set;
    MlcDbData.layers[c] = 3;
    SurfaceAttributes.name(1, s) = "win" + std::to_string(s);
    SurfaceAttributes.optical(1, s) = "TRAN";
    SurfaceAttributes.construction(1, s) = MlcDbTexts.name[c];
    SurfaceMlcIndex.index(1, s) = c;
  }
};

// Surfaces of one optical set share one type, the second reading nothing;
// an opaque surface gets no type.
TEST_F(TransparentEditor, SurfacesOfOneOpticalSetShareAType) {
  glazing(1, 1, "DC_6_12_6");
  glazing(2, 1, "DC_6_12_6");
  SurfaceAttributes.optical(1, 3) = "OPAQUE";
  ZoneGeometryCounts.surfaces[1] = 3;
  int ier = -1;
  TMCEDIT(2, 6, 1, ier);
  ASSERT_EQ(ier, 0) << term.output();
  EXPECT_EQ(ZoneTmcCounts.count, 1);
  EXPECT_EQ(ZoneTmcData.index(1, 1), 1);
  EXPECT_EQ(ZoneTmcData.index(1, 2), 1);
  EXPECT_EQ(ZoneTmcData.index(1, 3), 0);
  EXPECT_EQ(ZoneTmcOpticsNames.name(1, 1), "DC_6_12_6");
  EXPECT_EQ(ZoneTmcCounts.layers[1], 3);
  EXPECT_GT(ZoneTmcData.transmission(1, 1, 1), 0.0f);
  EXPECT_NE(term.output().find("Using previous optics."), std::string::npos);
}

// A set the database does not hold fails with status 1.
TEST_F(TransparentEditor, MissingOpticalSetFails) {
  glazing(1, 1, "NO_SUCH_SET");
  int ier = -1;
  TMCEDIT(0, 6, 1, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_NE(term.output().find("Properties db, or a property set was not located."), std::string::npos);

}

// Converting a legacy control into a control-file loop is refused with a
// note: the control stays a legacy one.
TEST_F(TransparentEditor, ControlConversionIsRefused) {
  glazing(1, 1, "DC_6_12_6");
  ZoneTmcCounts.count = 1;
  ZoneTmcCounts.layers[1] = 3;
  ZoneTmcOpticsNames.name(1, 1) = "DC_6_12_6";
  ZoneTmcData.index(1, 1) = 1;
  ZoneTmcFlags.flag(1, 1) = 1;
  ZoneTmcControl.periods(1, 1) = 1;
  ZoneTmcControl.end_hour(1, 1) = 24;
  term.set_input("f\n");
  int ier = -1;
  TMCEDIT(0, 6, 1, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(ZoneTmcFlags.flag(1, 1), 1);
  EXPECT_NE(term.output().find(" Transparent construction file details for"), std::string::npos);
  EXPECT_NE(term.output().find("Control files are not read or written by this program yet,"), std::string::npos)
      << term.output();
}

}  // namespace
}  // namespace halv
