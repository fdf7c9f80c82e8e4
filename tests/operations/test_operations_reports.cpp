/*
 * Checks the text of the air flow report and the casual gain report, both when called for a zone
 * already in the shared stores and as trace output during a read. The fixture fills the stores for
 * zone 1 from one file; the tests then change single entries in place and report again. The
 * reports go to the terminal, which gathers output until it is cleared, so a test that reports
 * twice has to clear it in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/common_stores.h"
#include "operations/operations_reports.h"
#include "operations_model.h"

namespace halv {
namespace {

using test::fixture;
using test::has;
using test::read_operations;

class OperationsReports : public test::HalvTest {
 protected:
  OperationsReports() {
    test::set_up_operations_model();
    EXPECT_EQ(read_operations(1, fixture("operations/office_v21.opr")), 0);
    term.clear_output();
  }
};

const char* const kAirPeriods =
    "Scheduled air infiltration and ventilation:\n"
    "Daytype    Period     Infiltration     Ventilation     From Source\n"
    "           id Hours   Rate ac/h m3/s   Rate ac/h m3/s  Zone DegC\n";

TEST_F(OperationsReports, AirFlowReport) {
  AIRREPORT(1, 6);
  // The flows follow from the air changes: 0.25 ac/h giving 0.0050 m3/s means a zone volume of 72
  // m3 (0.25 * 72 / 3600). The whole text is compared, so a changed space or column width fails
  // too.
  EXPECT_EQ(
      term.output(),
      std::string(" Air schedule notes:\n"
                  "Office air: infiltration all day, cooler air from the hall in the afternoon\n"
                  " Flow control: infil & vent: zone T\n"
                  " Control Setpoint  Infiltration     Ventilation    Source  temp\n"
                  " range             ac/h   m^3/s     ac/h   m^3/s   index   degC\n"
                  " Lower    18.00    0.250  0.0050     0.000  0.0000    0     0.000\n"
                  " Nominal between 18.0 &  22.0 based on period data.\n"
                  " Middle   22.00    0.500  0.0100     1.000  0.0200    2    18.000\n"
                  " High     26.00    1.000  0.0200     2.000  0.0400    2    20.000\n"
                  " \n") +
          kAirPeriods +
          "weekday    1  0 - 12    0.30  0.0060    0.00  0.0000   0     0.00\n"
          "weekday    2 12 - 24    0.30  0.0060    1.50  0.0300   2    21.00\n"
          "saturday   1  0 - 24    0.20  0.0040    0.00  0.0000   0     0.00\n"
          "sunday     1  0 - 24    0.20  0.0040    0.00  0.0000   0     0.00\n");

  // No control of air flow: only its description; no row for a day type
  // without periods.
  ZoneAirFlowControl.control_index[1] = 0;
  // Periods are stored by day type and number without a zone index, so this empties day type 2,
  // saturday, for the zone just read.
  AirFlowPeriods.count[2] = 0;
  term.clear_output();
  AIRREPORT(1, 6);
  // The expected piece runs from the control line straight into the period heading, which also
  // proves that the set point table is left out.
  EXPECT_TRUE(has(term.output(), " Flow control: no control of air flow\n \nScheduled air"));
  EXPECT_FALSE(has(term.output(), "saturday"));
}

TEST_F(OperationsReports, CasualGainReport) {
  CASREPORT(1, 6);
  // Slot 1 has the keyword dynamic_people, so its rows show six occupant figures in place of
  // sensible and latent watts. The type column takes 10 characters, so the cut keyword runs
  // straight into the unit "ocu".
  EXPECT_EQ(
      term.output(),
      " \n"
      "Notes:\n"
      "Office: people by the dynamic model, lights per floor area, small power\n"
      " \n"
      "Daytype   Gain Label     Type    Unit Period Sensible  Latent     Radiant    Convec\n"
      "          No.                          Hours Magn.(W)  Magn.(W)   Fraction   Fraction\n"
      "weekday     1 Occupt     dynamic_peocu  0- 8  0.00  0.00  0.00  0.00  0.00  0.00"
      "       0.60       0.40\n"
      "weekday     2 Occupt     dynamic_peocu  8-18  2.00  3.00  1.00  1.20  0.70  0.10"
      "       0.60       0.40\n"
      "weekday     3 Lights     lighting  Wm2  8-18     12.0      0.0       0.30       0.70\n"
      "weekday     4 Equipt     equipment W    0-24    150.0     10.0       0.40       0.60\n"
      "saturday    1 Equipt     equipment W    0-24    100.0      0.0       0.40       0.60\n");

  // Units by sign; a label cut to 10 characters; a gain type of 0 has no row.
  ZoneCasualGainTypes.label(1, 3) = "SmallPowerXY";
  // A gain type holds the slot in its size and the unit in its sign: -3 is slot 3 per floor area,
  // where 3 would be in W.
  CasualGainPeriods.period(2, 1).gain_type = -3;
  // With "people" the row goes back to sensible and latent gains, and the type -1 below gives the
  // unit m2p rather than Wm2.
  ZoneCasualGainTypes.keyword(1, 1) = "people";
  CasualGainPeriods.period(1, 2).gain_type = -1;
  CasualGainPeriods.period(1, 3).gain_type = 0;
  term.clear_output();
  CASREPORT(1, 6);
  const std::string out = term.output();
  EXPECT_TRUE(has(out, "saturday    1 SmallPower equipment Wm2  0-24")) << out;
  EXPECT_TRUE(has(out, "weekday     2 Occupt     people    m2p  8-18      0.0")) << out;
  // The message stands where row 3 would be and the next row is still 4: gains are numbered by
  // their place in the store, not by the rows printed.
  EXPECT_TRUE(has(out,
                  " Error scanning caskeytype on idty            1  gain            3  in zone "
                  "           1\nweekday     4 SmallPower"))
      << out;
}

// A 3.0 file read with a trace level above 0 reports its air schedules at
// "*end_air" and its gains at the end.
TEST_F(OperationsReports, TracedReadOfTheTaggedScheduleForm) {
  ASSERT_EQ(read_operations(2, fixture("operations/office_v30.opr"), 1), 0);
  const std::string out = term.output();
  // Zone 2 has half the volume of zone 1: the same 0.25 ac/h gives 0.0025 m3/s here.
  EXPECT_TRUE(has(out,
                  " Air schedule notes:\nOffice air schedules by tags\n"
                  " Control: infil & vent: adj zone T\n Control: infil & vent: adj zone T\n"
                  " Lower/Middle/High temp setpoints:   16.00  20.00 100.00\n"
                  "                    Infil. ac/h m^3/s  Vent. ac/h m^3/s  from  data\n"
                  " Lower range data     0.250  0.0025     0.000  0.0000    0     0.000\n"))
      << out;
  EXPECT_TRUE(has(out, "sunday     1  0 - 24    0.10  0.0010    0.00  0.0000   0     0.00\n"))
      << out;
  EXPECT_TRUE(has(out,
                  "saturday    1 Occupt     people    m2p  9-13     20.0      0.0       0.60"
                  "       0.40\n"))
      << out;
}

TEST_F(OperationsReports, TraceLayout) {
  ReportTraceFlag.flag = 1;
  AIRREPORT(1, 6);
  CASREPORT(1, 6);
  const std::string out = term.output();
  // Depends on the output cleared by the fixture and on AIRREPORT being called first.
  EXPECT_TRUE(out.starts_with("Schedule notes\nOffice air:")) << out;
  EXPECT_TRUE(has(out, "Flow control infil & vent: zone T  \n")) << out;
  EXPECT_TRUE(has(out,
                  "weekday    2 12 - 24    0.30          0.0060            1.50          0.0300"
                  "          2        21.00\n"))
      << out;
  EXPECT_TRUE(has(out,
                  "Daytype   ID   Label      Type       Unit  Hours  Sens.(W)  Late.(W)"
                  "   Rad. Frac   Con. Frac\n"))
      << out;
  EXPECT_TRUE(has(out,
                  "weekday     3  Lights     lighting   Wm2    8-18      12.0      0.0"
                  "       0.30       0.70\n"))
      << out;
  // The keyword is cut to 10 characters here as well, but a space parts it from the unit.
  EXPECT_TRUE(has(out, "weekday      2  Occupt     dynamic_pe ocu   8-18  2.00")) << out;
}

}  // namespace
}  // namespace halv
