/*
 * Checks how casual gain periods are stored, fetched and copied, and above all what becomes of
 * their electrical fields. The zone's electrical flag decides: without it these fields are
 * replaced by defaults or left as the target had them, while the other fields go through.
 */
#include <gtest/gtest.h>

#include "halv_test.h"
#include "operations/casual_gain_records.h"

namespace halv {
namespace {

class CasualGainRecords : public ::testing::Test {
 protected:
  test::TerminalSession term;
  // The electrical fields all differ from the values expected without electrical data, so a field
  // that slips through shows up.
  CasualGainPeriod sample() const {
    CasualGainPeriod g;
    g.gain_type = -2;
    g.unit_code = kGainPerArea;
    g.start = 8;
    g.end = 18;
    g.sensible = 12.0f;
    g.radiant_fraction = 0.3f;
    g.convective_fraction = 0.7f;
    g.men = 2.0f;
    g.lag_lead = 1;
    g.phase = 3;
    g.power_factor = 0.9f;
    g.power = 500.0f;
    g.voltage = 230.0f;
    return g;
  }
};

TEST_F(CasualGainRecords, ElectricalFieldsCountOnlyWithElectricalData) {
  CASSET(1, 2, 5, sample());  // zone 1 has no electrical data
  CasualGainPeriod stored = CasualGainPeriods.period(2, 5);
  EXPECT_EQ(stored.lag_lead, 0);
  EXPECT_EQ(stored.phase, 1);
  EXPECT_FLOAT_EQ(stored.power, 0.0f);
  EXPECT_FLOAT_EQ(stored.sensible, 12.0f);
  EXPECT_FLOAT_EQ(stored.men, 2.0f);

  // Written straight into the store, past CASSET, to show that CASGET applies the rule on its own:
  // the caller gets phase 1, not 4.
  CasualGainPeriods.period(2, 5).phase = 4;
  CasualGainPeriod got;
  CASGET(1, 2, 5, got);
  EXPECT_EQ(got.phase, 1);

  CasualGainPeriods.electrical[2] = 1;
  CASSET(2, 2, 6, sample());
  CASGET(2, 2, 6, got);
  EXPECT_EQ(got, sample());
  EXPECT_EQ(CasualGainPeriods.count[2], 0);  // counts are the caller's
}

TEST_F(CasualGainRecords, CopyKeepsTheTargetsElectricalFieldsWithoutElectricalData) {
  CasualGainPeriods.period(1, 1) = sample();
  CasualGainPeriod target;
  target.phase = 2;
  target.power = 100.0f;
  CasualGainPeriods.period(1, 2) = target;
  CASCOPY(3, 1, 2, 1);
  CasualGainPeriod expected = sample();
  // The target's own values are expected here: it set only phase and power, so the other three
  // stay 0.
  expected.lag_lead = 0;
  expected.phase = 2;
  expected.power_factor = 0.0f;
  expected.power = 100.0f;
  expected.voltage = 0.0f;
  EXPECT_EQ(CasualGainPeriods.period(1, 2), expected);

  CasualGainPeriods.electrical[3] = 1;
  CASCOPY(3, 1, 2, 1);
  EXPECT_EQ(CasualGainPeriods.period(1, 2), sample());
  CASCOPY(3, 1, 1, 1);  // onto itself
  EXPECT_EQ(CasualGainPeriods.period(1, 1), sample());
}

}  // namespace
}  // namespace halv
