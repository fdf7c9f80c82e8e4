// Control loops given an entry for a new calendar day type: one loop at a
// time (add, copy, delete, ask), and every loop of a model's control file.
#include <string>

#include "common/run_stores.h"
#include "control/control_reader.h"
#include "gbxml/control_day_types.h"
#include "model/control_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;

constexpr int kBuilding = 0;
constexpr int kFlow = 2;
constexpr int kGlobal = 3;
constexpr int kPower = 4;
constexpr int kCfc = 6;

class ControlDayTypes : public test::HalvTest {
 protected:
  void SetUp() override {
    ModelSize.zones = 2;
    ZoneNames.name[1] = "office";
    ZoneNames.name[2] = "store";
    CalendarDayTypes.count = 4;
    const char* tags[] = {"weekdays", "saturday", "sunday", "holiday"};
    for (int d = 1; d <= 4; ++d) CalendarNames.tag[d] = tags[d - 1];
    SimulationOptions.year = 2024;
    ModelControlFile.file = "model.ctl";
    std::filesystem::copy_file(fixture("gbxml/calendar_model.ctl"), "model.ctl");
  }
  void read_controls() {
    int status = -1;
    EZCTLR(16, 0, 6, status);
    ASSERT_EQ(status, 0) << term.output();
  }
  struct Outcome {
    int changed = -1;
    int status = -1;
  };
  Outcome day_type_control(int several, int source) {
    Outcome o;
    DAYTYPECTL(o.changed, several, source, o.status);
    return o;
  }
};

TEST_F(ControlDayTypes, AddedEntryTakesTheDefaultsOfItsDomain) {
  ControlLoopSet& b = BuildingControlLoops;
  int entry = 0;
  ADDCTLD(kBuilding, 1, entry, "SA");  // a loop that follows the calendar
  EXPECT_EQ(b.day_types[1], 0);
  EXPECT_EQ(b.validity(1, 5, 1), 1);
  EXPECT_EQ(b.validity(1, 5, 2), 365);
  EXPECT_EQ(b.period_count(1, 5), 1);
  EXPECT_EQ(b.start_hour(1, 5, 1), 0.0f);
  EXPECT_EQ(b.controller_type(1, 5, 1), 0);
  EXPECT_EQ(b.law(1, 5, 1), 2);
  EXPECT_EQ(b.law_data(1, 5, 1, 1), 0.0f);

  ControlLoopSet& g = GlobalControlLoops;
  g.day_types[1] = 1;  // the same control every day
  ADDCTLD(kGlobal, 1, entry, "sa");
  EXPECT_EQ(g.day_types[1], 2);
  EXPECT_EQ(g.controller_type(1, 2, 1), 1);
  EXPECT_EQ(g.law(1, 2, 1), 0);
  EXPECT_EQ(g.law_data(1, 2, 1, 1), 2.0f);
  EXPECT_EQ(g.law_data(1, 2, 1, 2), 0.0f);
  EXPECT_EQ(g.law_data(1, 2, 1, 3), 1.0f);

  ControlLoopSet& c = CfcControlLoops;
  c.day_types[1] = 1;
  c.law_data(1, 2, 1, 2) = 45.0f;
  ADDCTLD(kCfc, 1, entry, "SA");
  EXPECT_EQ(c.law(1, 2, 1), 1);
  EXPECT_EQ(c.law_data(1, 2, 1, 1), 2.0f);
  EXPECT_EQ(c.law_data(1, 2, 1, 2), 45.0f);  // items left as they were

  ControlLoopSet& f = FlowControlLoops;
  f.day_types[1] = 15;
  ADDCTLD(kFlow, 1, entry, "SA");
  EXPECT_EQ(f.day_types[1], 15);  // full

  PowerControlLoops.day_types[1] = 1;
  ADDCTLD(kPower, 1, entry, "SA");
  EXPECT_EQ(PowerControlLoops.day_types[1], 1);
}

TEST_F(ControlDayTypes, CopyAndDeleteMoveWholeEntries) {
  read_controls();
  ControlLoopSet& b = BuildingControlLoops;
  int entry = 4;
  ADDCTLD(kBuilding, 1, entry, "EC");
  EXPECT_EQ(b.period_count(1, 5), 1);
  EXPECT_EQ(b.law(1, 5, 1), 1);
  EXPECT_EQ(b.law_data(1, 5, 1, 1), 6.0f);
  EXPECT_EQ(b.law_data(1, 5, 1, 6), 19.5f);

  entry = 1;
  ADDCTLD(kBuilding, 2, entry, "SD");  // own day types: the second moves up
  EXPECT_EQ(b.day_types[2], 1);
  EXPECT_EQ(b.validity(2, 1, 1), 181);
  ADDCTLD(kBuilding, 2, entry, "SD");  // a loop of one entry keeps it
  EXPECT_EQ(b.day_types[2], 1);

  entry = 3;  // not an entry of the loop
  ADDCTLD(kBuilding, 3, entry, "SC");
  EXPECT_EQ(b.day_types[3], 1);
}

TEST_F(ControlDayTypes, AskedActions) {
  ControlLoopSet& b = BuildingControlLoops;
  b.day_types[1] = 1;
  term.set_input("b\n3\n");  // add, with three periods
  int entry = 0;
  ADDCTLD(kBuilding, 1, entry, "--");
  EXPECT_EQ(b.day_types[1], 2);
  EXPECT_EQ(b.period_count(1, 2), 3);
  EXPECT_EQ(b.start_hour(1, 2, 2), 2.0f);
  EXPECT_EQ(b.start_hour(1, 2, 3), 3.0f);
  EXPECT_NE(term.output().find(" How many periods in this day type?"), std::string::npos)
      << term.output();

  term.set_input("a\n1\n");  // delete entry 1
  ADDCTLD(kBuilding, 1, entry, "--");
  EXPECT_EQ(b.day_types[1], 1);
  EXPECT_EQ(b.period_count(1, 1), 3);

  term.set_input("e\n");  // cancel (the fourth answer's letter)
  ADDCTLD(kBuilding, 1, entry, "--");
  EXPECT_EQ(b.day_types[1], 1);
}

// Every loop of the file gets the new day type: with several day types,
// building loops only when they follow the calendar; global loops always;
// power loops never.
TEST_F(ControlDayTypes, EveryLoopOfTheFile) {
  Outcome o = day_type_control(1, 0);
  ASSERT_EQ(o.changed, 1) << term.output();
  EXPECT_EQ(o.status, 0);
  const ControlLoopSet& b = BuildingControlLoops;
  EXPECT_EQ(b.day_types[1], 0);
  EXPECT_EQ(b.law(1, 5, 1), 2);
  EXPECT_EQ(b.period_count(1, 5), 1);
  EXPECT_EQ(b.day_types[2], 2);  // its own day types: unchanged
  EXPECT_EQ(b.day_types[3], 1);
  EXPECT_EQ(GlobalControlLoops.day_types[1], 2);
  EXPECT_EQ(GlobalControlLoops.law(1, 2, 1), 0);
  EXPECT_EQ(PowerControlLoops.day_types[1], 1);

  // Without several day types every building loop is included; a pattern
  // source copies that day type's entry.
  o = day_type_control(0, 4);
  ASSERT_EQ(o.changed, 1);
  EXPECT_EQ(b.law(1, 5, 1), 1);  // a copy of the fourth entry
  EXPECT_EQ(b.day_types[3], 1);  // no fourth entry to copy
  o = day_type_control(0, 1);
  EXPECT_EQ(b.day_types[2], 3);
  EXPECT_EQ(b.validity(2, 3, 1), 1);
  EXPECT_EQ(b.day_types[3], 2);
}

TEST_F(ControlDayTypes, AskedPatternAndCancel) {
  term.set_input("b\n");  // the pattern of the last day type
  Outcome o = day_type_control(1, -1);
  ASSERT_EQ(o.changed, 1);
  EXPECT_EQ(BuildingControlLoops.law(1, 5, 1), 1);

  term.set_input("c\n");  // cancel: as read, and nothing to write
  o = day_type_control(1, -1);
  EXPECT_EQ(o.changed, 0);
  EXPECT_EQ(BuildingControlLoops.period_count(1, 5), 0);
  EXPECT_NE(term.output().find("Control pattern for new day type (see help)?"), std::string::npos);
}

TEST_F(ControlDayTypes, NoControlFileOrOneThatDoesNotRead) {
  std::filesystem::remove("model.ctl");
  Outcome o = day_type_control(1, 0);
  EXPECT_EQ(o.changed, 0);
  EXPECT_EQ(o.status, 0);

  test::write_file(
      "model.ctl",
      "*CONTROL\n*cdoc broken\n*building\n*zdoc z\n*scope HEATCOOL\n   1\n*loop 1 x\n");
  o = day_type_control(1, 0);
  EXPECT_EQ(o.changed, 0);  // stores read in part are not to be written
  EXPECT_NE(o.status, 0);
}

}  // namespace
}  // namespace halv
