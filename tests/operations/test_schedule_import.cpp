/*
 * Checks ERZSCHED, which reads an operations file into ImportedOperations, and the questions asked
 * by OPRDAYLIST and CASTYPEASK. Most tests call the import helper and look at the result through
 * m. An import leaves alone what its file does not hold, so several tests place a value beforehand
 * and check that it survives. The figures of dynamic occupants land in CasualGainPeriods instead.
 * Answers to questions have to be queued with set_input before the call that asks.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/units.h"
#include "operations/schedule_import.h"
#include "operations_model.h"

namespace halv {
namespace {

using test::fixture;
using test::has;

class ScheduleImport : public test::HalvTest {
 protected:
  ScheduleImport() {
    test::set_up_operations_model();
    InstallFolder.folder = HALV_STAGE_DIR;
  }
  // The default action "-" imports without asking, while "W" asks first. The unit has to be closed
  // after a failed import as well as after a good one.
  int import(const std::string& file, const std::string& action = "-") {
    int status = -1;
    ERZSCHED(BaseFileUnit.unit + 1, file, action, status);
    EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1));
    return status;
  }
  // Read-only view of the global result; values placed before an import go through
  // ImportedOperations itself.
  const ImportedOperationsType& m = ImportedOperations;
};

TEST_F(ScheduleImport, OldestFormWithItsLabels) {
  // The one notes line of this form goes to casual_notes, so the text placed here has to survive.
  ImportedOperations.air_notes = "kept";
  EXPECT_EQ(import(fixture("operations/office_oldest.opr")), 0) << term.output();
  EXPECT_EQ(m.version, kOperationsOldest);
  EXPECT_EQ(m.casual_notes, "Office occupied on weekdays, lights and small power per floor area");
  EXPECT_EQ(m.air_notes, "kept");
  EXPECT_EQ(m.control_type, 1);
  EXPECT_EQ(m.control_description, "infil & vent: zone T");
  EXPECT_FLOAT_EQ(m.upper_setpoint, 100.0f);
  EXPECT_EQ(m.air_count[2], 2);
  EXPECT_EQ(m.air(2, 2), (AirFlowPeriod{9, 24, 0.25f, 0.5f, 2, 16.5f}));
  // A line without its gain type: type 1 and unit code 1.
  EXPECT_EQ(m.gain(1, 1).gain_type, 1);
  // Type 1 is positive, so the unit per area does not show in its sign, as it does for type -2
  // below. The unit code has to be looked at.
  EXPECT_EQ(m.gain(1, 1).unit_code, kGainPerArea);
  EXPECT_EQ(m.gain(1, 3).gain_type, -2);
  EXPECT_EQ(m.gain(1, 3).unit_code, kGainPerArea);
  EXPECT_EQ(m.label[3], "Equipt");
  EXPECT_EQ(m.keyword[3], "equipment");

  // Five labels: the fifth is always net utilities.
  EXPECT_EQ(import(fixture("operations/office_v20.opr")), 0) << term.output();
  EXPECT_EQ(m.keyword[5], "net_utilities");
  EXPECT_EQ(m.electrical, 1);
  EXPECT_EQ(m.gain(1, 2).phase, 3);
}

TEST_F(ScheduleImport, TaggedFormsAndTheirOccupants) {
  EXPECT_EQ(import(fixture("operations/office_v21.opr")), 0) << term.output();
  EXPECT_EQ(m.version, kOperations21);
  EXPECT_EQ(m.keyword[1], kDynamicPeople);
  EXPECT_EQ(m.slot[3], 3);
  EXPECT_EQ(m.gain(1, 2).unit_code, kGainOccupants);
  EXPECT_FLOAT_EQ(m.gain(1, 2).sensible, 0.0f);
  // The imported gain itself has sensible 0; its occupant figures are found here under the same
  // day type and number.
  EXPECT_FLOAT_EQ(CasualGainPeriods.period(1, 2).women, 3.0f);
  EXPECT_FLOAT_EQ(CasualGainPeriods.period(1, 2).air_velocity, 0.1f);
  EXPECT_FLOAT_EQ(m.gain(1, 2).convective_fraction, 0.4f);
  EXPECT_FLOAT_EQ(m.gain(1, 4).sensible, 150.0f);

  // The 3.0 form: its air notes, and its casual part straight after them.
  test::write_file(tmp.file("v30.opr"),
                   "*Operations 3.0\n*date Mon Jan  1 00:00:00 2024\n*air_schedules\n"
                   "Air notes of the 3.0 file\n*casual\nGains of the 3.0 file\n"
                   "*type Occupt people 1 0 0\n*end_type\n 1\n -1, 8, 18, 10.0, 0.0, 0.6, 0.4\n"
                   " 0\n 0\n");
  ImportedOperations.control_type = 4;
  // The file gives one gain for the first day type and none for the other two, which fits the
  // model's three day types.
  EXPECT_EQ(import(tmp.file("v30.opr")), 0) << term.output();
  EXPECT_EQ(m.air_notes, "Air notes of the 3.0 file");
  EXPECT_EQ(m.casual_notes, "Gains of the 3.0 file");
  EXPECT_EQ(m.control_type, 4);  // no air part read
  EXPECT_EQ(m.gain(1, 1).gain_type, -1);
}

// A file with one day type fewer: the first pass meets a gain line among
// the flow periods, the second pass reads it; the model's last day type is
// left without schedules.
TEST_F(ScheduleImport, FewerDayTypesAreTriedAgain) {
  test::set_up_operations_model(4);
  EXPECT_EQ(import(fixture("operations/office_v10.opr")), 0) << term.output();
  EXPECT_TRUE(has(term.output(),
                  "The source operation file may\n"
                  " assume fewer calendar day types  4\n"
                  "than is used in the model 4 trying 3....\n"))
      << term.output();
  EXPECT_EQ(m.air_count[3], 1);
  EXPECT_EQ(m.gain_count[1], 2);
  EXPECT_EQ(m.gain(2, 1).gain_type, 3);
  EXPECT_EQ(m.air_count[4], 0);
  EXPECT_EQ(m.gain_count[4], 0);
}

// Tries stop at one day type: a file that fits none fails with status 1.
TEST_F(ScheduleImport, RetriesStopAtOneDayType) {
  // A flow period has six numbers, and the seventh here spoils the line. It stands in the first
  // day type, so trying 2 and then 1 day types cannot help.
  test::write_file("bad.opr", "notes\n   0   0.0   0.0\n   1\n   0, 24, 0.5, 0.0, 0, 0.0, 9\n");
  EXPECT_EQ(import("bad.opr"), 1);
  const std::string out = term.output();
  EXPECT_TRUE(has(out, "trying 2....")) << out;
  EXPECT_TRUE(has(out, "trying 1....")) << out;
  EXPECT_FALSE(has(out, "trying 0")) << out;
  EXPECT_TRUE(has(out, "ERZSCHED: conversion error in...")) << out;
}

TEST_F(ScheduleImport, RefusalsAndFailures) {
  // Control type 0 keeps the levels an earlier import left.
  ImportedOperations.lower = {1.0f, 2.0f, 1, 3.0f};
  EXPECT_EQ(import(fixture("operations/office_v10.opr")), 0) << term.output();
  EXPECT_EQ(m.lower, (AirFlowRange{1.0f, 2.0f, 1, 3.0f}));

  test::write_file("bad.opr", "notes\n  -7   0.0   0.0\n");
  EXPECT_EQ(import("bad.opr"), 1);
  EXPECT_TRUE(has(term.output(), " Scheduled infiltration control unknown in  -7   0.0   0.0"));
  // The description is changed although the import failed, so a status of 1 does not mean that
  // ImportedOperations is as it was.
  EXPECT_EQ(m.control_description, "unknown flow control");

  EXPECT_EQ(import("none.opr"), 1);
  EXPECT_TRUE(has(term.output(), "Operations file none.opr could not be opened."));

  // Asked first: "no" imports nothing and leaves the status alone.
  term.set_input("n\n");
  // Like the status 7 below, 99 is a marker that an import would replace, so both show that
  // nothing was done. ERZSCHED is called directly because the helper has a status of its own.
  ImportedOperations.version = 99;
  int status = 7;
  ERZSCHED(BaseFileUnit.unit + 1, fixture("operations/office_v21.opr"), "W", status);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(m.version, 99);
}

TEST_F(ScheduleImport, DayTypeListAndGainTypeQuestion) {
  term.set_input("y\n3\n");
  int status = -1;
  OPRDAYLIST(BaseFileUnit.unit + 1, fixture("operations/office_oldest.opr"), status);
  EXPECT_EQ(status, 0);
  const std::string out = term.output();
  EXPECT_TRUE(has(out,
                  "---start of file-------------------------------------\n"
                  "Office occupied on weekdays"))
      << out;
  EXPECT_TRUE(has(out, "PLEASE NOTE: the current model assumes 3 day types in the year.")) << out;
  // No new answers are queued: a file that cannot be opened has to fail without waiting for one.
  OPRDAYLIST(BaseFileUnit.unit + 1, "none.opr", status);
  EXPECT_EQ(status, 1);

  int gain_type = 2;
  // Zone 1 has no gain types yet, so the 2 passed in has to be replaced by 0.
  CASTYPEASK(1, gain_type, 0);
  EXPECT_EQ(gain_type, 0);
  EXPECT_TRUE(has(term.output(), "No casual gain types defined for this zone."));
  const char* labels[] = {"Occupt", "Lights", "Equipt", "Other"};
  for (int k = 1; k <= 4; ++k) {
    ZoneCasualGainTypes.slot(1, k) = k;
    ZoneCasualGainTypes.label(1, k) = labels[k - 1];
  }
  term.set_input("b\n");
  CASTYPEASK(1, gain_type, 0);
  EXPECT_EQ(gain_type, 2);
  term.set_input("f\n");  // the fifth answer, "cancel"
  CASTYPEASK(1, gain_type, 0);
  // The call before left 2, so the 0 has to come from this answer.
  EXPECT_EQ(gain_type, 0);
}

}  // namespace
}  // namespace halv
