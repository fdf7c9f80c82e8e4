/*
 * Checks the conversion of casual gains from the older form, where periods may overlap or leave
 * gaps, into periods that follow one another for each gain type. The tests put periods into the
 * global CasualGainPeriods store, run PROCESSOLDCAS and compare the same store afterwards, since
 * the result replaces the input. Sums per hour can also be seen in HourlyCasualGains. The zone's
 * base area and electrical flag steer the result, so they have to be set before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/format.h"
#include "operations/older_casual_gains.h"
#include "operations_model.h"

namespace halv {
namespace {

using test::has;

// A period as the older form gives it: gain type, hours, sensible, latent,
// radiant and convective fraction.
CasualGainPeriod period(int type, int start, int end, float sensible, float latent = 0.0f,
                        float radiant = 0.5f, float convective = 0.5f) {
  CasualGainPeriod g;
  g.gain_type = type;
  g.start = start;
  g.end = end;
  g.sensible = sensible;
  g.latent = latent;
  g.radiant_fraction = radiant;
  g.convective_fraction = convective;
  return g;
}

class OlderCasualGains : public ::testing::Test {
 protected:
  // Tests start with one day type and a base area of 50 m2, which the per-area and per-person
  // figures below rely on. The version is set too because OLDCASCHK reports the oldest one
  // whatever the periods are.
  OlderCasualGains() {
    test::set_up_operations_model(1);
    ZoneOperationsVersion.version[1] = kOperations20;
    ZoneBaseAreas.area[1] = 50.0f;
  }
  // The count is set along with the periods because readers of the store go by it; periods beyond
  // the count may remain from an earlier call. The vector counts from 0 and the store from 1.
  void set_day(int day, const std::vector<CasualGainPeriod>& periods) {
    CasualGainPeriods.count[day] = static_cast<int>(periods.size());
    for (int p = 1; p <= static_cast<int>(periods.size()); ++p) {
      CasualGainPeriods.period(day, p) = periods[static_cast<std::size_t>(p - 1)];
    }
  }
  // Gain type, hours, sensible (one decimal) and unit code of one period.
  static std::string row(int day, int p) {
    const CasualGainPeriod& g = CasualGainPeriods.period(day, p);
    return std::to_string(g.gain_type) + " " + std::to_string(g.start) + "-" +
           std::to_string(g.end) + fmt_F(g.sensible, 7, 1) + fmt_F(g.latent, 7, 1) +
           fmt_F(g.radiant_fraction, 6, 3) + fmt_F(g.convective_fraction, 6, 3) + " u" +
           std::to_string(g.unit_code);
  }
  // Follows the count that the conversion left, so a period too many or too few fails the
  // comparison as well.
  static std::vector<std::string> rows(int day) {
    std::vector<std::string> out;
    for (int p = 1; p <= CasualGainPeriods.count[day]; ++p) out.push_back(row(day, p));
    return out;
  }
  test::TerminalSession term;
};

TEST_F(OlderCasualGains, OverlappingPeriodsAreSummedHourByHour) {
  set_day(1,
          {period(1, 0, 12, 100.0f, 0.0f, 0.6f, 0.4f), period(1, 8, 24, 100.0f, 0.0f, 0.2f, 0.8f)});
  // A new period starts where the sum changes, here at 8 and 12. In the overlap 100 + 100 gives
  // 200, and the radiant fraction is weighted by the gains: (0.6 x 100 + 0.2 x 100) / 200 = 0.4.
  PROCESSOLDCAS(1, 0, 6);
  EXPECT_EQ(rows(1), (std::vector<std::string>{"1 0-8  100.0    0.0 0.600 0.400 u0",
                                               "1 8-12  200.0    0.0 0.400 0.600 u0",
                                               "1 12-24  100.0    0.0 0.200 0.800 u0"}));
  EXPECT_TRUE(has(term.output(), "The base area of office is  50.0m^2.\n Updated daytype: weekday"))
      << term.output();
}

TEST_F(OlderCasualGains, PeriodsReachBothEndsOfTheDay) {
  set_day(1, {period(1, 9, 17, 100.0f, 50.0f, 0.5f, 0.5f)});
  int status = 0;
  OLDCASCHK(1, 1, status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(has(term.output(),
                  " initial occupant period not zero in zone            1  daytype "
                  "           1\n last occupant period not zero in zone"))
      << term.output();
  // A zero base area is replaced by 1 m2 with a message, so the conversion goes on.
  ZoneBaseAreas.area[1] = 0.0f;
  PROCESSOLDCAS(1, 0, 6);
  EXPECT_TRUE(has(term.output(), "The base area of office has been set to    1.0m^2."));
  // The hours before 9 and after 17 become periods of zero gain, which is what lets OLDCASCHK pass
  // below. Having no gains to weight, they get set fractions: 0.6 and 0.4 for gain type 1.
  EXPECT_EQ(rows(1), (std::vector<std::string>{"1 0-9    0.0    0.0 0.600 0.400 u0",
                                               "1 9-17  100.0   50.0 0.500 0.500 u0",
                                               "1 17-24    0.0    0.0 0.600 0.400 u0"}));
  status = 0;
  OLDCASCHK(1, 1, status);
  EXPECT_EQ(status, 0);

  // The periods now cover the whole day, so the status of 1 can only come from the version.
  ZoneOperationsVersion.version[1] = kOperationsOldest;
  OLDCASCHK(1, 1, status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(has(term.output(), " older format operations file in zone            1\n"));
}

// Per floor area values keep their unit while a gain type uses only them;
// mixed with values in W they are converted to W over the base area.
TEST_F(OlderCasualGains, UnitsByHowAGainTypeIsGiven) {
  // The constructor set up one day type; the base area of 50 m2 is not touched by this second
  // call.
  test::set_up_operations_model(2);
  set_day(1, {period(-2, 0, 24, 8.0f, 0.0f, 0.3f, 0.7f)});
  set_day(2,
          {period(-2, 0, 12, 8.0f, 0.0f, 0.3f, 0.7f), period(2, 12, 24, 100.0f, 0.0f, 0.3f, 0.7f)});
  PROCESSOLDCAS(1, 0, 6);
  EXPECT_EQ(rows(1), (std::vector<std::string>{"-2 0-24    8.0    0.0 0.300 0.700 u1"}));
  // 8 W/m2 x 50 m2 = 400 W, and the type turns from -2 to 2. The choice is made for each day type
  // by itself: day type 1 above keeps -2 and its unit.
  EXPECT_EQ(rows(2), (std::vector<std::string>{"2 0-12  400.0    0.0 0.300 0.700 u0",
                                               "2 12-24  100.0    0.0 0.300 0.700 u0"}));
}

TEST_F(OlderCasualGains, OccupantsGivenPerPerson) {
  // 10 m2 per person in a 50 m2 zone: 5 occupants, 475 W and 225 W an hour.
  set_day(1, {period(-1, 0, 24, 10.0f, 0.0f, 0.6f, 0.4f)});
  PROCESSOLDCAS(1, 0, 6);
  // The hourly store uses the positive gain type, 1 for -1. The 5 occupants count 95 W sensible
  // and 45 W latent each, hence 475 and 225.
  EXPECT_FLOAT_EQ(HourlyCasualGains.occupants(5, 1), 5.0f);
  EXPECT_FLOAT_EQ(HourlyCasualGains.sensible(5, 1), 475.0f);
  EXPECT_FLOAT_EQ(HourlyCasualGains.latent(5, 1), 225.0f);
  // The way back gives area per person again: 50 m2 / 5 occupants = 10, with no latent part.
  EXPECT_EQ(rows(1), (std::vector<std::string>{"-1 0-24   10.0    0.0 0.600 0.400 u2"}));

  // Two overlapping per-person periods add their occupants: 10 of them from
  // 8 to 12, which is 5 m2 per person.
  set_day(1,
          {period(-1, 0, 12, 10.0f, 0.0f, 0.6f, 0.4f), period(-1, 8, 24, 10.0f, 0.0f, 0.6f, 0.4f)});
  PROCESSOLDCAS(1, 0, 6);
  EXPECT_EQ(rows(1), (std::vector<std::string>{"-1 0-8   10.0    0.0 0.600 0.400 u2",
                                               "-1 8-12    5.0    0.0 0.600 0.400 u2",
                                               "-1 12-24   10.0    0.0 0.600 0.400 u2"}));
}

// Gain types 6 and 7 are summed like the others; a period of gain type 0
// has no gain type to go to and is kept as it was.
TEST_F(OlderCasualGains, EveryGainTypeOfTheOlderFormIsKept) {
  set_day(1, {period(6, 0, 10, 30.0f), period(7, 10, 24, 40.0f), period(0, 0, 24, 5.0f),
              period(1, 0, 24, 60.0f, 0.0f, 0.6f, 0.4f)});
  PROCESSOLDCAS(1, 0, 6);
  // The result is ordered by gain type, not by input: type 1 was given last and comes first. Types
  // 6 and 7 each gain a zero period to fill the day, and the period of type 0 is put after the
  // summed ones, so four periods become six.
  EXPECT_EQ(rows(1),
            (std::vector<std::string>{
                "1 0-24   60.0    0.0 0.600 0.400 u0", "6 0-10   30.0    0.0 0.500 0.500 u0",
                "6 10-24    0.0    0.0 0.500 0.500 u0", "7 0-10    0.0    0.0 0.500 0.500 u0",
                "7 10-24   40.0    0.0 0.500 0.500 u0", "0 0-24    5.0    0.0 0.500 0.500 u0"}));
  // A day type of gain type 0 only keeps its periods.
  set_day(1, {period(0, 3, 5, 5.0f)});
  PROCESSOLDCAS(1, 0, 6);
  // The period is not stretched to the ends of the day as those of the summed types are.
  EXPECT_EQ(rows(1), (std::vector<std::string>{"0 3-5    5.0    0.0 0.500 0.500 u0"}));
}

TEST_F(OlderCasualGains, ElectricalLoadsAndTheirTrace) {
  // The flag belongs to the zone and the loads to the period; both are given here.
  CasualGainPeriods.electrical[1] = 1;
  CasualGainPeriod lights = period(3, 0, 24, 100.0f, 0.0f, 0.4f, 0.6f);
  lights.power = 800.0f;
  lights.power_factor = 0.8f;
  lights.lag_lead = -1;
  lights.voltage = 230.0f;
  lights.phase = 2;
  set_day(1, {lights});
  PROCESSOLDCAS(1, 1, 6);
  const CasualGainPeriod& g = CasualGainPeriods.period(1, 1);
  EXPECT_FLOAT_EQ(g.power, 800.0f);
  EXPECT_NEAR(g.power_factor, 0.8f, 1e-5);
  EXPECT_EQ(g.phase, 2);
  // The apparent power is 800 / 0.8 = 1000, so the reactive part is the root of 1000² - 800², 600.
  // It is negative because lag_lead is -1.
  EXPECT_NEAR(HourlyCasualGains.reactive_power(1, 3), -600.0f, 1e-3);
  EXPECT_TRUE(has(term.output(),
                  " loadcount            0           0           1           0           0"
                  "           0           0           0\n"
                  " loadmix             0           0           1\n"
                  "   3,  0, 24,  100.0,    0.0, 0.4, 0.6, 0.80,-1,  800.0,  230.0, 2\n"
                  " periods detected            1\n"))
      << term.output();
}

TEST(PowerFactor, ApparentAndReactivePower) {
  float pf = 0.0f;
  float apparent = 0.0f;
  // Starts at 1 so that the 0 expected below must have been written by PFPOWER.
  float reactive = 1.0f;
  // The power factor goes in and out: a 0 is replaced by 1, which makes the apparent power equal
  // to the real power.
  PFPOWER(500.0f, pf, 1, apparent, reactive);
  EXPECT_FLOAT_EQ(pf, 1.0f);
  EXPECT_FLOAT_EQ(apparent, 500.0f);
  EXPECT_FLOAT_EQ(reactive, 0.0f);
  pf = 0.8f;
  PFPOWER(800.0f, pf, -1, apparent, reactive);
  EXPECT_NEAR(reactive, -600.0f, 1e-3);
  EXPECT_NEAR(apparent, 1000.0f, 1e-3);
}

}  // namespace
}  // namespace halv
