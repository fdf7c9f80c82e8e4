// The usage templates of imported zones: the periods each day type gets,
// their units, fractions and continuity, and the notes.
#include <cmath>
#include <string>
#include <vector>

#include "gbxml/usage_templates.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/operations_stores.h"

namespace halv {
namespace {

// Fixture for tests that fill the global stores through one call and then read them back by day
// type and period, both counted from 1. Gain types carry a sign: a slot number and its negative
// are kept apart, since they use different units.
class UsageTemplates : public test::HalvTest {
 protected:
  // The day type count is set before the call, because the call fills as many day types as the
  // calendar has. The status goes in as 7 and must come out as 7, which shows that the call leaves
  // it alone even for a number that names no template. The default zone 3 is the index at which
  // the tests read the texts.
  void apply(int number, int day_types = 4, int zone = 3) {
    CalendarDayTypes.count = day_types;
    int status = 7;
    initcaspattern(zone, number, status);
    EXPECT_EQ(status, 7);
  }
  static int periods(int d) { return CasualGainPeriods.count[d]; }
  // Gives a reference into the store, so the next apply can change what it shows; copy the period
  // to keep it.
  static const CasualGainPeriod& period(int d, int k) { return CasualGainPeriods.period(d, k); }
  // The periods of one slot of a day type, as "start-end" texts.
  static std::vector<std::string> hours(int d, int slot) {
    std::vector<std::string> h;
    for (int k = 1; k <= periods(d); ++k) {
      // The sign must match too: asking for slot 3 does not return periods of gain type -3.
      if (period(d, k).gain_type == slot)
        h.push_back(std::to_string(period(d, k).start) + "-" + std::to_string(period(d, k).end));
    }
    return h;
  }
};

// Period counts by day type as each template's table gives them, on a
// calendar of five day types.
TEST_F(UsageTemplates, PeriodCountsOfEveryDayType) {
  struct Case {
    int number;
    std::vector<int> counts;  // day types 1 to 5
    float infiltration;
  };
  const std::vector<Case> cases = {
      {8, {3, 3, 3, 3, 3}, 0.0f},     {9, {15, 10, 3, 3, 3}, 0.5f},
      {10, {15, 10, 3, 3, 3}, 0.5f},  {11, {15, 12, 3, 3, 3}, 0.5f},
      {12, {15, 12, 3, 3, 3}, 0.5f},  {13, {22, 3, 3, 3, 3}, 0.5f},
      {14, {15, 10, 3, 3, 3}, 0.5f},  {15, {5, 5, 3, 3, 3}, 0.2f},
      {16, {10, 10, 10, 2, 2}, 0.5f}, {17, {14, 14, 14, 2, 2}, 0.5f},
      {18, {17, 17, 16, 3, 3}, 0.5f}, {19, {19, 19, 16, 3, 3}, 0.5f},
      {20, {13, 13, 13, 3, 3}, 0.5f}, {21, {12, 12, 12, 3, 3}, 0.5f},
      {22, {14, 14, 14, 3, 3}, 0.2f}, {23, {10, 10, 15, 3, 3}, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("template " + std::to_string(c.number));
    // Five day types rather than the default four, so that the last column of the table is filled
    // as well.
    apply(c.number, 5);
    for (int d = 1; d <= 5; ++d) {
      EXPECT_EQ(periods(d), c.counts[static_cast<std::size_t>(d - 1)]) << "day type " << d;
      ASSERT_EQ(AirFlowPeriods.count[d], 1);
      const AirFlowPeriod& air = AirFlowPeriods.period(d, 1);
      EXPECT_EQ(air.start, 0);
      EXPECT_EQ(air.end, 24);
      EXPECT_FLOAT_EQ(air.infiltration, c.infiltration);
      EXPECT_EQ(air.ventilation, 0.0f);
      EXPECT_EQ(air.source_zone, 0);
    }
    for (int i = 1; i <= kControlDescriptions; ++i) {
      EXPECT_EQ(ZoneOperationsTexts.control_description(3, i), "no control of air flow");
    }
  }
}

// In every template each slot's periods run from hour 0 to hour 24 without
// gap or overlap (the occupants of template 22 end at 22 on day types 1 to
// 3); units follow the slots and fractions sum to 1.
TEST_F(UsageTemplates, SlotsRunThroughTheDayWithTheirUnitsAndFractions) {
  for (int number = kFirstUsageTemplate; number <= kLastUsageTemplate; ++number) {
    SCOPED_TRACE("template " + std::to_string(number));
    apply(number, 4);
    for (int d = 1; d <= 4; ++d) {
      // Slot 0 means that no slot has begun, so the first period opens one without an end being
      // checked.
      int slot = 0;
      int end = 0;
      for (int k = 1; k <= periods(d); ++k) {
        const CasualGainPeriod& p = period(d, k);
        // A change of gain type closes the previous slot and starts the next at hour 0. This also
        // requires a slot's periods to be stored together: 0-8 of one slot followed by another
        // slot would fail with end 8 instead of 24.
        if (p.gain_type != slot) {
          if (slot != 0) {
            EXPECT_EQ(end, (number == 22 && slot == 1 && d <= 3) ? 22 : 24) << "day " << d;
          }
          slot = p.gain_type;
          end = 0;
        }
        // One comparison catches both faults: after 0-8, a start of 9 is a gap and a start of 7 an
        // overlap.
        EXPECT_EQ(p.start, end) << "day " << d << " period " << k;
        EXPECT_LT(p.start, p.end);
        end = p.end;
        const int expected_unit =
            p.gain_type > 0 ? kGainWatts : (p.gain_type == -1 ? kGainAreaPerPerson : kGainPerArea);
        EXPECT_EQ(p.unit_code, expected_unit);
        EXPECT_FLOAT_EQ(p.radiant_fraction + p.convective_fraction, 1.0f);
        // The split depends on the slot without its sign; the last two cases are slot 2, where
        // template 15 alone has 0.8.
        const float radiant = std::abs(p.gain_type) == 1   ? 0.6f
                              : std::abs(p.gain_type) == 3 ? 0.4f
                              : number == 15               ? 0.8f
                                                           : 0.3f;
        EXPECT_FLOAT_EQ(p.radiant_fraction, radiant);
      }
      // The last slot has no successor to trigger the check inside the loop, so its end is checked
      // here.
      EXPECT_EQ(end, 24) << "day " << d;
    }
    EXPECT_EQ(ZoneOperationsTexts.casual_notes[3].size() <= 248u, true);
    EXPECT_FALSE(ZoneOperationsTexts.casual_notes[3].empty());
    EXPECT_FALSE(ZoneOperationsTexts.air_notes[3].empty());
  }
}

TEST_F(UsageTemplates, ValuesThatDifferFromTheirNeighbours) {
  apply(10);
  EXPECT_EQ(period(1, 3).gain_type, -1);
  EXPECT_EQ(period(1, 3).start, 9);
  EXPECT_FLOAT_EQ(period(1, 3).sensible, 9.0f);
  EXPECT_FLOAT_EQ(period(1, 3).latent, 7.0f);
  EXPECT_FLOAT_EQ(period(2, 3).latent, 9.0f);
  EXPECT_FLOAT_EQ(period(1, 6).sensible, 11.25f);

  apply(15);
  EXPECT_FLOAT_EQ(period(1, 1).sensible, 0.0f);
  EXPECT_FLOAT_EQ(period(1, 1).latent, 10.0f);
  EXPECT_FLOAT_EQ(period(3, 3).sensible, 1.0f);
  EXPECT_FLOAT_EQ(period(3, 3).latent, 1.0f);

  apply(9);
  EXPECT_FLOAT_EQ(period(1, 14).sensible, 11.7f);  // small power 7-17 h
  EXPECT_EQ(period(1, 14).gain_type, -3);
}

TEST_F(UsageTemplates, DwellingSchedules) {
  apply(23);
  // Day type 3 cuts the evening at 20 and 21, so its slot 3 has five periods against four on day
  // type 2.
  EXPECT_EQ(hours(2, 3), (std::vector<std::string>{"0-8", "8-9", "9-11", "11-24"}));
  EXPECT_EQ(hours(3, 3), (std::vector<std::string>{"0-8", "8-9", "9-20", "20-21", "21-24"}));
  EXPECT_FLOAT_EQ(period(1, 8).latent, 280.0f);  // the morning shower

  apply(22);
  // Whole periods are compared, and 14 is the full count of both day types in this template.
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(period(2, k), period(3, k));
  // The last occupant period stops at 22, the exception that the slot test allows for.
  EXPECT_EQ(hours(1, 1).back(), "18-22");

  apply(17, 5);
  ASSERT_EQ(periods(5), 2);
  EXPECT_EQ(period(5, 1).gain_type, 1);
  EXPECT_FLOAT_EQ(period(5, 1).sensible, 0.0f);
  EXPECT_EQ(period(5, 2).gain_type, -2);
  EXPECT_FLOAT_EQ(period(5, 2).sensible, 1.0f);

  // Both signs are asked for, so slot 3 is shown to be absent in either unit.
  apply(16);
  for (int d = 1; d <= 4; ++d) {
    EXPECT_TRUE(hours(d, 3).empty());
    EXPECT_TRUE(hours(d, -3).empty());
  }

  apply(18);
  // The three sizes add up to 5 + 5 + 6 = 16, the count tabled for day type 3 of template 18.
  EXPECT_EQ(hours(3, 1).size(), 5u);
  EXPECT_EQ(hours(3, -2).size(), 5u);
  EXPECT_EQ(hours(3, 3).size(), 6u);
  EXPECT_FLOAT_EQ(period(1, 16).sensible, 832.0f);  // the evening meal, 18-19 h

  apply(20);
  ASSERT_EQ(periods(4), 3);
  EXPECT_EQ(period(4, 3).gain_type, 3);
  EXPECT_FLOAT_EQ(period(4, 3).sensible, 5.0f);
  EXPECT_FLOAT_EQ(period(4, 3).latent, 20.0f);
}

TEST_F(UsageTemplates, Notes) {
  apply(12);
  const std::string notes = ZoneOperationsTexts.casual_notes[3];
  EXPECT_EQ(notes.size(), 200u);
  // The 61 characters include the space that separates this sentence from the next.
  EXPECT_EQ(notes.substr(0, 61), "Office corridor with transient occupancy (1 2 & 2.5 minutes) ");
  EXPECT_TRUE(notes.ends_with("Reduced hours @ weekends."));
  EXPECT_EQ(ZoneOperationsTexts.air_notes[3],
            "Assumes 0.5 ach infiltration. No ventilation from other zones and no control imposed "
            "on air movement.");
  // The whole text is compared, so the notes of the earlier template must have been replaced, not
  // added to.
  apply(8);
  EXPECT_EQ(ZoneOperationsTexts.casual_notes[3],
            "Nothing happens in this zone i.e. no occupants lights and small power. Initial period "
            "of 0-24 hour "
            "for each.");
  apply(23);
  EXPECT_EQ(ZoneOperationsTexts.air_notes[3],
            "Assumes 0.7 ach infiltration. Ventilation from other zones should be added to reflect "
            "extract fan.");
}

// Numbers that name no template change nothing; a calendar of no day types
// only sets the notes; periods beyond a new count stay behind it; a second
// call gives the same stores.
TEST_F(UsageTemplates, EdgesOfTheInterface) {
  // The numbers just below and just above the templates 8 to 23. This loop and the call with no
  // day types come first, because their checks for zero counts and empty texts need stores that no
  // template has filled yet.
  for (int number : {7, 24}) {
    apply(number);
    EXPECT_EQ(periods(1), 0);
    EXPECT_EQ(AirFlowPeriods.count[1], 0);
    EXPECT_TRUE(ZoneOperationsTexts.casual_notes[3].empty());
    EXPECT_TRUE(ZoneOperationsTexts.control_description(3, 1).empty());
  }
  apply(9, 0);
  EXPECT_EQ(periods(1), 0);
  EXPECT_FALSE(ZoneOperationsTexts.casual_notes[3].empty());
  EXPECT_TRUE(ZoneOperationsTexts.control_description(3, 1).empty());

  apply(13);
  // A copy, not a reference: otherwise the later comparison would set the store against itself.
  // Template 13 has 22 periods on day type 1, so the twentieth lies beyond the 3 of template 8.
  const CasualGainPeriod twentieth = period(1, 20);
  apply(8);
  EXPECT_EQ(periods(1), 3);
  EXPECT_EQ(period(1, 20), twentieth);

  apply(19);
  // The whole store is copied before the second call; 19 is the period count of day type 1 in this
  // template.
  const CasualGainPeriodsType once = CasualGainPeriods;
  apply(19);
  EXPECT_EQ(CasualGainPeriods.count, once.count);
  for (int k = 1; k <= 19; ++k) EXPECT_EQ(CasualGainPeriods.period(1, k), once.period(1, k));
  EXPECT_EQ(usage_template_text(9), "cellular office (1 occ)");
  EXPECT_EQ(usage_template_text(23), "residential bath/shower");
  EXPECT_TRUE(usage_template_text(24).empty());
}

}  // namespace
}  // namespace halv
