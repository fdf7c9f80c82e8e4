// The calendar manager in scripted sessions on a model of two zones with
// operations files and a control file: renamed and added day types reach
// every file, days take other day types, ready-made sets are applied.
#include <filesystem>
#include <string>

#include "common/program_stop.h"
#include "common/run_stores.h"
#include "control/control_reader.h"
#include "gbxml/calendar_manager.h"
#include "gbxml/usage_templates.h"
#include "model/control_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/operations_stores.h"
#include "operations/operations_reader.h"
#include "operations/operations_writer.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::read_file;

class CalendarManager : public test::HalvTest {
 protected:
  void SetUp() override {
    SimulationOptions.year = 2024;
    int status = -1;
    standard_calendar(status);
    ASSERT_EQ(status, 0);
    ModelConfigFile.unit = 20;
    ModelConfigFile.name = "model.cfg";
    ModelConfigFile.root = "model";
    OverwriteSilently.flag = 1;
  }

  // Two zones with operations files, and the control file.
  void with_zone_files() {
    ModelSize.zones = 2;
    const char* names[] = {"office", "store"};
    for (int z = 1; z <= 2; ++z) {
      ZoneNames.name[z] = names[z - 1];
      ZoneFileNames.operations[z] = std::string(names[z - 1]) + ".opr";
      int status = 0;
      initcaspattern(z, 9, status);
      const char* labels[] = {"Occupants", "Lights", "SmallPower"};
      const char* keywords[] = {"people", "lighting", "equipment"};
      for (int k = 1; k <= 3; ++k) {
        ZoneCasualGainTypes.label(z, k) = labels[k - 1];
        ZoneCasualGainTypes.keyword(z, k) = keywords[k - 1];
        ZoneCasualGainTypes.slot(z, k) = k;
      }
      ZoneOperationsVersion.version[z] = kOperations21;
      EMKOPER(17, ZoneFileNames.operations[z], z, status);
      ASSERT_EQ(status, 0) << term.output();
    }
    ModelControlFile.file = "model.ctl";
    fs::copy_file(test::fixture("gbxml/calendar_model.ctl"), "model.ctl");
  }

  int manage(const std::string& action, const std::string& script) {
    term.set_input(script);
    int status = -9;
    try {
      calenmanage(action, status);
    } catch (const ProgramStop&) {
      ADD_FAILURE() << "the session ended at end of input:\n" << term.output();
    }
    return status;
  }
};

TEST_F(CalendarManager, NewModelGetsTheStandardCalendarOnlyWhenItHasFewDayTypes) {
  CalendarDayTypes.count = 3;
  CalendarDayTypes.day_type[1] = 1;
  EXPECT_EQ(manage("i", ""), 0);
  EXPECT_EQ(CalendarDayTypes.count, 4);
  EXPECT_EQ(CalendarDayTypes.day_type[1], 4);
  EXPECT_TRUE(term.output().empty());

  CalendarDayTypes.count = 5;
  CalendarDayTypes.day_type[1] = 5;
  manage("i", "-\n");
  EXPECT_TRUE(said("day types exist, not initialised."));
  EXPECT_EQ(CalendarDayTypes.day_type[1], 5);
  EXPECT_FALSE(fs::exists("model.cfg"));  // left without a change: nothing written
}

// Renaming only a day type's tag rereads and rewrites the control file and
// every zone's operations file; leaving the menus writes the configuration.
TEST_F(CalendarManager, RenamedDayTypeReachesEveryFile) {
  with_zone_files();
  manage("-", "2\nd\nbank_hol\n\n-\n-\n");
  EXPECT_EQ(CalendarNames.tag[4], "bank_hol");
  EXPECT_EQ(CalendarNames.day_name[4], "holiday");
  EXPECT_TRUE(said(" Updating control to reflect new daytype name..."));
  EXPECT_TRUE(said(" Updating zone schedules to reflect new daytype name..."));
  EXPECT_NE(read_file("model.ctl").find("bank_hol"), std::string::npos);
  const std::string office = read_file("office.opr");
  EXPECT_TRUE(office.starts_with("*Operations 2.1")) << office;
  int status = -1;
  EROPER(0, 6, 16, 1, status);
  EXPECT_EQ(status, 0) << term.output();
  ASSERT_TRUE(fs::exists("model.cfg"));
  EXPECT_NE(read_file("model.cfg").find("bank_hol"), std::string::npos);
}

// A fifth day type of one free-floating period: the control loops that
// follow the calendar get an entry for it, every zone's operations a
// schedule; both read back with five day types.
TEST_F(CalendarManager, AddedDayTypeReachesTheControlsAndTheZones) {
  with_zone_files();
  manage("-", "2\n+\na\ne\n-\nschool\nschool days\n-\n-\n");
  ASSERT_EQ(CalendarDayTypes.count, 5) << term.output();
  EXPECT_EQ(CalendarNames.tag[5], "school");
  EXPECT_EQ(CalendarNames.day_name[5], "school days");
  EXPECT_EQ(CalendarManagerState.pattern_source, 0);

  int status = -1;
  EZCTLR(16, 0, 6, status);
  ASSERT_EQ(status, 0) << term.output();
  EXPECT_EQ(BuildingControlLoops.day_types[1], 0);
  EXPECT_EQ(BuildingControlLoops.period_count(1, 5), 1);
  EXPECT_EQ(BuildingControlLoops.law(1, 5, 1), 2);
  EXPECT_EQ(BuildingControlLoops.day_types[2], 2);  // a loop with day types of its own

  for (int z = 1; z <= 2; ++z) {
    EROPER(0, 6, 16, z, status);
    ASSERT_EQ(status, 0) << term.output();
    EXPECT_EQ(CasualGainPeriods.count[1], 15);
    EXPECT_GE(CasualGainPeriods.count[5], 1);
    EXPECT_EQ(AirFlowPeriods.count[5], 1);
  }
  EXPECT_NE(read_file("model.cfg").find("school"), std::string::npos);
}

TEST_F(CalendarManager, DaysTakeAnotherDayType) {
  // One day (the 6th of the first page, a Saturday) becomes a holiday.
  manage("-", "f\nd\n-\n-\n");
  EXPECT_EQ(CalendarDayTypes.day_type[6], 4);
  EXPECT_TRUE(said("For day: 6 Sat-06-Jan 2 Saturdays (all year)"));
  EXPECT_TRUE(said("Revised day: 6 Sat-06-Jan 4 holiday"));
  EXPECT_EQ(CalendarDayTypes.days[4], 2);  // recounted on exit
  EXPECT_EQ(CalendarDayTypes.days[2], 51);
  EXPECT_EQ(CalendarManagerState.pattern_source, 4);

  // By pattern: days 10 to 40 every 7th; a step of 31 is refused.
  manage("-", "+\nb\n-\nb\n10 40\n31\n7\n-\n");
  for (int d : {10, 17, 24, 31, 38}) EXPECT_EQ(CalendarDayTypes.day_type[d], 2) << d;
  EXPECT_EQ(CalendarDayTypes.day_type[11], 1);
  EXPECT_EQ(CalendarDayTypes.day_type[14], 3);
  // First day after the last changes nothing.
  const CalendarDayTypesType before = CalendarDayTypes;
  manage("-", "+\nd\n-\nb\n40 10\n1\n-\n");
  EXPECT_EQ(CalendarDayTypes.day_type, before.day_type);

  // The calendar's name.
  manage("-", "1\nimport calendar\n-\n");
  EXPECT_EQ(CalendarNames.name, "import calendar");
}

TEST_F(CalendarManager, ReadyMadeSetsOfDayTypes) {
  manage("-", "2\n+\nb\na\ny\n-\n-\n");
  ASSERT_EQ(CalendarDayTypes.count, 6);
  EXPECT_EQ(CalendarNames.tag[5], "retail_open");
  EXPECT_EQ(CalendarNames.tag[6], "retail_close");
  EXPECT_EQ(CalendarDayTypes.day_type[1], 4);  // 1 January stays a holiday
  EXPECT_EQ(CalendarDayTypes.day_type[6], 5);  // a Saturday
  EXPECT_EQ(CalendarDayTypes.day_type[7], 6);  // a Sunday
  EXPECT_EQ(CalendarDayTypes.days[6], 52);
  EXPECT_EQ(CalendarDayTypes.days[5], 312);

  // The seasonal set needs at most 8 day types; on the standard calendar its
  // days follow the default seasons.
  int status = 0;
  standard_calendar(status);
  SeasonDefinitions.given = 0;
  set_default_seasons();
  manage("-", "2\n+\nb\nb\ny\n-\n-\n");
  ASSERT_EQ(CalendarDayTypes.count, 10);
  EXPECT_EQ(CalendarDayTypes.day_type[2], 5);     // Tuesday 2 January: winter weekday
  EXPECT_EQ(CalendarDayTypes.day_type[7], 6);     // Sunday 7 January
  EXPECT_EQ(CalendarDayTypes.day_type[100], 7);   // Wednesday 10 April: transition weekday
  EXPECT_EQ(CalendarDayTypes.day_type[153], 10);  // Sunday 2 June: summer weekend
  EXPECT_EQ(CalendarDayTypes.day_type[1], 4);

  // Too many day types: the retail set is refused with its warning; with 15
  // adding is not offered at all.
  CalendarDayTypes.count = 13;
  manage("-", "2\n+\nb\na\n-\n-\n");
  EXPECT_TRUE(said("Unable to add two more day types to"));
  EXPECT_EQ(CalendarDayTypes.count, 13);
  CalendarDayTypes.count = 15;
  manage("-", "2\n+\n-\n");
  EXPECT_EQ(CalendarDayTypes.count, 15);
}

// "- exit menu" of the ready-made sets adds none: the day types, the control
// file and every zone's operations file stay as they were, and nothing is
// written.
TEST_F(CalendarManager, LeavingTheSetsOfDayTypesChangesNothing) {
  with_zone_files();
  const std::string control = read_file("model.ctl");
  const std::string office = read_file("office.opr");
  const std::string store = read_file("store.opr");
  manage("-", "2\n+\nb\n-\n-\n-\n");
  EXPECT_TRUE(said("Day type patterns:")) << term.output();
  EXPECT_EQ(CalendarDayTypes.count, 4);
  EXPECT_EQ(CalendarDayTypes.day_type[6], 2);
  EXPECT_FALSE(said("Processing retail_open day"));
  EXPECT_EQ(read_file("model.ctl"), control);
  EXPECT_EQ(read_file("office.opr"), office);
  EXPECT_EQ(read_file("store.opr"), store);
  EXPECT_FALSE(fs::exists("model.cfg"));
}

TEST_F(CalendarManager, ListingTheCalendar) {
  // Leaving the display options before any choice lists the year line alone.
  manage("-", "!\n-\n-\n");
  EXPECT_TRUE(said("Display options:"));
  EXPECT_FALSE(said("January"));
  EXPECT_EQ(CalendarManagerState.months, 0);
  term.clear_output();

  manage("-", "!\nc\n-\n");
  EXPECT_TRUE(said("        July" + std::string(22, ' ') + "August"));
  EXPECT_EQ(CalendarManagerState.first_month, 7);
  EXPECT_EQ(CalendarManagerState.months, 3);
  EXPECT_FALSE(fs::exists("model.cfg"));
}

}  // namespace
}  // namespace halv
