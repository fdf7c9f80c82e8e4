#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/model_description.h"
#include "operations/operations_update.h"
#include "operations_model.h"

namespace halv {
namespace {

using test::fixture;
using test::has;
using test::read_operations;

// A model of two zones whose calendar has just got a fourth day type.
class OperationsUpdate : public test::HalvTest {
 protected:
  OperationsUpdate() {
    test::set_up_operations_model(4);
    InstallFolder.folder = HALV_STAGE_DIR;
    std::filesystem::copy_file(fixture("operations/office_v21.opr"), tmp.file("office.opr"));
    std::filesystem::copy_file(fixture("operations/office_oldest.opr"), tmp.file("hall.opr"));
    ZoneFileNames.operations[1] = tmp.file("office.opr");
    ZoneFileNames.operations[2] = tmp.file("hall.opr");
  }
  // The zone's file as read with the four day types.
  test::OperationsPicture reread(int zone) {
    EXPECT_EQ(read_operations(zone, ZoneFileNames.operations[zone]), 0) << term.output();
    return test::picture(zone);
  }
  test::FixedUtcClock clock;
};

TEST_F(OperationsUpdate, DefaultSchedulesReachEveryZone) {
  UPDOPR(0);
  EXPECT_EQ(CalendarDayTypes.count, 4);
  const std::string out = term.output();
  EXPECT_TRUE(has(out, "A day type has been added to the calendar of the model.")) << out;
  for (int zone = 1; zone <= 2; ++zone) {
    const std::string text = test::read_file(ZoneFileNames.operations[zone]);
    EXPECT_TRUE(text.starts_with("*Operations 2.1 ")) << zone;
    const test::OperationsPicture p = reread(zone);
    EXPECT_EQ(p.version, kOperations21);
    ASSERT_EQ(p.air[3].size(), 1u);
    EXPECT_EQ(p.air[3][0], (AirFlowPeriod{0, 24, 0.0f, 0.0f, 0, 0.0f}));
    ASSERT_EQ(p.gains[3].size(), 3u) << zone;
    EXPECT_EQ(p.gains[3][1].gain_type, 2);
    EXPECT_FLOAT_EQ(p.gains[3][1].radiant_fraction, 0.5f);
    EXPECT_FLOAT_EQ(p.gains[3][2].convective_fraction, 0.6f);
    EXPECT_FLOAT_EQ(p.gains[3][0].sensible, 0.0f);
  }
  // The hall's saturday had two air periods; they stay with saturday.
  EXPECT_EQ(reread(2).air[1].size(), 2u);
}

TEST_F(OperationsUpdate, CopiedDayTypeGetsTheSamePeriods) {
  UPDOPR(1);
  const test::OperationsPicture office = reread(1);
  EXPECT_EQ(office.gains[3], office.gains[0]);
  EXPECT_EQ(office.gains[3].size(), 4u);
  EXPECT_EQ(office.air[3], office.air[0]);
  const test::OperationsPicture hall = reread(2);
  EXPECT_EQ(hall.gains[3], hall.gains[0]);
}

// A file that cannot be read stops the update before any file is written.
TEST_F(OperationsUpdate, FailedReadLeavesEveryFileAsItWas) {
  test::write_file(tmp.file("hall.opr"), "Hall notes\n   0   0.00   0.00\n   one\n");
  const std::string office = test::read_file(tmp.file("office.opr"));
  UPDOPR(0);
  EXPECT_TRUE(has(term.output(), "UPDOPR Error reading file")) << term.output();
  EXPECT_EQ(test::read_file(tmp.file("office.opr")), office);
  EXPECT_EQ(CalendarDayTypes.count, 4);
}

// A zone file that cannot be rewritten whole keeps its old schedules.
TEST_F(OperationsUpdate, FileThatCannotBeRewrittenWholeKeepsItsSchedules) {
  const std::string office = test::read_file(tmp.file("office.opr"));
  test::with_file_size_limit(1024, [] {
    UPDOPR(0);
    return 0;
  });
  EXPECT_EQ(test::read_file(tmp.file("office.opr")), office);
  EXPECT_EQ(test::folder_entries(tmp.path()), (std::set<std::string>{"hall.opr", "office.opr"}));
}

// A zone without an operations file is passed over; the help is shown only
// when zone 1 has a file.
TEST_F(OperationsUpdate, ZonesWithoutFilesArePassedOver) {
  ZoneFileNames.operations[1] = tmp.file("none.opr");
  UPDOPR(-1);
  EXPECT_FALSE(has(term.output(), "A day type has been added")) << term.output();
  EXPECT_FALSE(std::filesystem::exists(tmp.file("none.opr")));
  EXPECT_EQ(reread(2).gains[3].size(), 3u);
}

}  // namespace
}  // namespace halv
