// Deriving TMC types from transparent surfaces, and the conversion of a
// legacy control into an optical control loop.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "constructions/optics_db.h"
#include "constructions/transparent_editor.h"
#include "constructions/zone_transparent.h"
#include "control/control_reader.h"
#include "model/construction_stores.h"
#include "model/control_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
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
  EXPECT_NE(term.output().find("Properties db, or a property set was not located."),
            std::string::npos);
}

// Each line of optical values typed by hand is taken at once: five values
// typed to the end of the answer, the offered default, and a blank answer
// that keeps the values shown.
TEST_F(TransparentEditor, ManualOpticsAreTakenAtOnce) {
  struct Case {
    const char* what;
    const char* direct;      // the answer to the direct transmissions
    const char* absorption;  // the answer to the layer's absorptions
    std::array<float, 5> trans;
    std::array<float, 5> abs;
  };
  const Case cases[] = {
      {"typed",
       "0.6 0.5 0.4 0.3 0.2",
       "0.11 0.12 0.13 0.14 0.15",
       {0.6f, 0.5f, 0.4f, 0.3f, 0.2f},
       {0.11f, 0.12f, 0.13f, 0.14f, 0.15f}},
      {"default",
       "d\ny",
       "d\ny",
       {0.779f, 0.759f, 0.717f, 0.581f, 0.348f},
       {0.106f, 0.116f, 0.124f, 0.129f, 0.125f}},
      {"kept", "", "", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
      // Each answer fills the question's 42 columns.
      {"to the last column",
       "0.60000000 0.500000000 0.400000000 0.3 0.2",
       "0.1100000 0.12000000 0.130000000 0.14 0.15",
       {0.6f, 0.5f, 0.4f, 0.3f, 0.2f},
       {0.11f, 0.12f, 0.13f, 0.14f, 0.15f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int a = 1; a <= 5; ++a) {
      OpticalSetRecord.directTrans[a] = 0.5f;
      OpticalSetRecord.layerAbs(1, a) = 0.2f;
    }
    OpticalSetRecord.layerCount = 1;
    term.clear_output();
    // Manual input; the transmissions; visible 0.7; one layer; its absorptions.
    term.set_input(std::string("a\n") + c.direct + "\n0.7\n1\n" + c.absorption + "\n");
    int ier = -1;
    try {
      OPTPROPED(0, 6, "T", ier);
    } catch (const ProgramStop&) {
      ADD_FAILURE() << "asked again until the end of input:\n" << term.output();
      continue;
    }
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(term.output().find("Failed"), std::string::npos) << term.output();
    for (int a = 1; a <= 5; ++a) {
      EXPECT_FLOAT_EQ(OpticalSetRecord.directTrans[a], c.trans[static_cast<std::size_t>(a - 1)])
          << a;
      EXPECT_FLOAT_EQ(OpticalSetRecord.layerAbs(1, a), c.abs[static_cast<std::size_t>(a - 1)]) << a;
    }
    EXPECT_FLOAT_EQ(OpticalSetRecord.visibleTrans, 0.7f);
  }
}

// Converting a legacy control from 8 to 18 hours sensing radiation at 300
// gives a new optical loop of the control file with one day type per
// calendar day type, each of three periods.
TEST_F(TransparentEditor, LegacyControlBecomesAnOpticalLoop) {
  glazing(1, 1, "DC_6_12_6");
  ZoneTmcCounts.count = 1;
  ZoneTmcCounts.layers[1] = 3;
  ZoneTmcOpticsNames.name(1, 1) = "DC_6_12_6";
  ZoneTmcData.index(1, 1) = 1;
  ZoneTmcFlags.flag(1, 1) = 1;
  ZoneTmcControl.periods(1, 1) = 1;
  ZoneTmcControl.start_hour(1, 1) = 8;
  ZoneTmcControl.end_hour(1, 1) = 18;
  ZoneTmcControl.sensor_type(1, 1) = 0;
  ZoneTmcControl.actuation(1, 1) = 300.0f;
  ModelSize.zones = 1;
  CalendarDayTypes.count = 5;
  ModelControlFile.file = "model.ctl";
  OverwriteSilently.flag = 1;
  test::write_file("model.ctl", "*CONTROL\n*cdoc conversion\n");
  // Convert; follow the calendar; save the control file, not the TMC file.
  term.set_input("f\na\ny\nn\n");
  int ier = -1;
  TMCEDIT(0, 6, 1, ier);
  ASSERT_EQ(ier, 0) << term.output();
  EXPECT_EQ(ZoneTmcFlags.flag(1, 1), -1);
  const ControlLoopSet& o = OpticalControlLoops;
  ASSERT_EQ(o.loop_count, 1);
  EXPECT_EQ(o.documentation, "Conversion from tmc control");
  EXPECT_EQ(o.day_types[1], 0);
  EXPECT_EQ(o.sensor(1, 1), -7);
  EXPECT_EQ(o.sensor(1, 2), 1);
  EXPECT_EQ(o.actuator(1, 2), 1);
  EXPECT_EQ(o.actuator(1, 3), 1);
  for (int d = 1; d <= 5; ++d) {
    EXPECT_EQ(o.validity(1, d, 2), 365);
    ASSERT_EQ(o.period_count(1, d), 3);
    EXPECT_EQ(o.start_hour(1, d, 2), 8.0f);
    EXPECT_EQ(o.start_hour(1, d, 3), 18.0f);
    EXPECT_EQ(o.law(1, d, 2), 2);
    EXPECT_EQ(o.law_data(1, d, 2, 2), 300.0f);
  }
  // The file holds the loop and reads back.
  const std::string written = test::read_file("model.ctl");
  EXPECT_NE(written.find("*optics"), std::string::npos) << written;
  OpticalControlLoops = ControlLoopSet{};
  int st = -1;
  EZCTLR(16, 0, 6, st);
  EXPECT_EQ(st, 0) << term.output();
  EXPECT_EQ(OpticalControlLoops.period_count(1, 5), 3);
}

// A legacy control switched from midnight converts to periods in order, and
// a control file that cannot be read is left alone.
TEST_F(TransparentEditor, ConversionFromMidnightAndUnreadableFiles) {
  glazing(1, 1, "DC_6_12_6");
  ZoneTmcCounts.count = 1;
  ZoneTmcCounts.layers[1] = 3;
  ZoneTmcData.index(1, 1) = 1;
  ZoneTmcFlags.flag(1, 1) = 1;
  ZoneTmcControl.periods(1, 1) = 1;
  ZoneTmcControl.end_hour(1, 1) = 6;
  ZoneTmcControl.sensor_type(1, 1) = 1;
  ModelSize.zones = 1;
  CalendarDayTypes.count = 3;
  ModelControlFile.file = "model.ctl";
  OverwriteSilently.flag = 1;
  test::write_file("model.ctl", "*CONTROL\n*cdoc conversion\n");
  term.set_input("f\nb\ny\nn\n");
  int ier = -1;
  TMCEDIT(0, 6, 1, ier);
  ASSERT_EQ(ier, 0) << term.output();
  const ControlLoopSet& o = OpticalControlLoops;
  EXPECT_EQ(o.day_types[1], 1);
  ASSERT_EQ(o.period_count(1, 1), 2);
  EXPECT_EQ(o.law(1, 1, 1), 2);
  EXPECT_EQ(o.start_hour(1, 1, 2), 6.0f);
  EXPECT_EQ(o.sensor(1, 1), -3);

  const std::string broken = "*CONTROL\n*cdoc x\n*nonsense\n";
  test::write_file("model.ctl", broken);
  ZoneTmcFlags.flag(1, 1) = 1;
  term.set_input("f\n");
  TMCEDIT(0, 6, 1, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(ZoneTmcFlags.flag(1, 1), 1);
  EXPECT_EQ(test::read_file("model.ctl"), broken);
}

}  // namespace
}  // namespace halv
