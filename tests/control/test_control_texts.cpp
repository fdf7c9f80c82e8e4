// The words of control laws, sensors, actuators and controller types, the
// loop period report and the range check.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/run_stores.h"
#include "common/store_reset.h"
#include "control/control_laws.h"
#include "control/control_range_check.h"
#include "control/control_report.h"
#include "control/control_texts.h"
#include "model/construction_stores.h"
#include "model/control_stores.h"
#include "model/model_description.h"
#include "control_model.h"
#include "halv_test.h"

namespace halv {
namespace {

// Drives the functions that put control loop data into words, and the range check on that data,
// then compares the returned strings or the terminal output with the expected text. Each test
// starts from the small model built by control_test_model() and overwrites a few entries in the
// global control stores before making the call under test. Those stores are shared, so a value
// written earlier in a test stays in force until it is overwritten or reset. The table-driven
// tests that change stores for each row therefore clear what earlier rows may have left, or write
// again the entries that matter.
class ControlTexts : public test::HalvTest {
 protected:
  void SetUp() override { test::control_test_model(); }
  // Period 1 of day type 1 of loop 1 of the domain with the law and items.
  static void period(int domain, int law, std::vector<float> items, int sensor1 = 0) {
    // The set is held by reference, so the writes below go straight into the global store that
    // EVCNTRLAW reads. The cast does no range check, so domain must be 0 to 6; rows that test a
    // domain outside that range fill domain 0 and pass the odd number to law() instead.
    ControlLoopSet& set = control_loops(static_cast<ControlDomain>(domain));
    set.law(1, 1, 1) = law;
    // The first sensor item is written on each call, 0 by default, because it can change how a law
    // is worded: law 1 with sensor -99 reads as a substitution, not as basic control.
    set.sensor(1, 1) = sensor1;
    // Slot 1 holds the number of items as a float and the items follow from slot 2. Six items for
    // basic control give 6.0 in slot 1 and the values in slots 2 to 7. Slots beyond the new count
    // keep whatever a longer earlier call put there.
    set.law_data(1, 1, 1, 1) = static_cast<float>(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
      set.law_data(1, 1, 1, static_cast<int>(k) + 2) = items[k];
  }
  // Returns the short text at index 0 and the long text at index 1 for loop 1, day type 1, period
  // 1, the same place that period() fills. Both strings are new on each call, so words left from
  // an earlier call could not come from here.
  static std::array<std::string, 2> law(int domain) {
    std::array<std::string, 2> t;
    EVCNTRLAW(domain, 1, 1, 1, t[0], t[1]);
    return t;
  }
};

TEST_F(ControlTexts, LawTexts) {
  MlcDbData.count = 2;
  MlcDbTexts.name[1] = "brick_cavity_wall";
  MlcDbTexts.name[2] = "glazing";
  // A row is a store setup plus the two texts expected from it. Several rows probe how a float
  // item is turned into a choice: plant PID mode -2.7 reads as recursive, 1 as non-recursive,
  // while 0.9 gets neither word, so it does not count as 1.
  struct Case {
    const char* what;
    // Held as a function so that it runs inside the loop, after the reset. Run while the table is
    // being built, the setups would overwrite one another in the shared stores.
    std::function<void()> set;
    // The domain asked of law(), kept apart from the one given to period() so that 7 and -1 can be
    // requested without indexing a store by them.
    int domain;
    const char* short_text;
    // Empty where the law is known but its item count has no wording. Basic control with 6 items
    // is described with "(missing 7th item)" at the end, while with 8 items it keeps its short
    // text and has no long one.
    const char* long_text;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"basic control", [] { period(0, 1, {3000, 500, 2000, 0, 20, 24}); }, 0, "basic control",
       "basic control: max heating capacity 3000.0W min heating capacity 500.0W max cooling capacity 2000.0W min "
       "cooling capacity 0.0W. heating setpoint 20.00C cooling setpoint 24.00C. (missing 7th item)"},
      {"domain 7", [] { period(0, 1, {1}); }, 7, "", ""},
      {"domain -1", [] { period(0, 1, {1}); }, -1, "", ""},
      {"unlisted law", [] { period(0, 25, {}, 3); }, 0, "undefined control", ""},
      {"unlisted law, substitution", [] { period(0, 25, {}, -99); }, 0, "control law not used",
       "type -99 control law not used"},
      {"substitution", [] { period(0, 1, {0, 1, 0, 2}, -99); }, 0, "substitution",
       "substitution : use mlc brick_cavity mlc - mlc glazing for the surfaces."},
      {"substitution, 5 items", [] { period(0, 1, {0, 1, 0, 2, 0}, -99); }, 0, "substitution",
       "substitution : unexpected nb of data items for substitution."},
      {"heating only, no minimums",
       [] {
         // With this scope the cooling figures are left out. The minimums 0.005 and 0 count as
         // none, so the text says plain "heating capacity" rather than giving a maximum and a
         // minimum.
         ZoneControlLinks.scope = "HEATONLY";
         period(0, 1, {3000, 0.005f, 2000, 0, 20, 24});
       },
       0, "basic control", "basic control: heating capacity 3000.0W. heating setpoint 20.00C. (missing 7th item)"},
      {"heating only, a cooling minimum",
       [] {
         // Differs from the row above just in the cooling minimum, 0.02 instead of 0. That is
         // enough to bring back the max and min wording, although cooling itself is still not
         // shown and the heating minimum of 0.005 prints as 0.0W.
         ZoneControlLinks.scope = "HEATONLY";
         period(0, 1, {3000, 0.005f, 2000, 0.02f, 20, 24});
       },
       0, "basic control",
       "basic control: max heating capacity 3000.0W min heating capacity 0.0W. heating setpoint 20.00C. (missing 7th "
       "item)"},
      {"8 items", [] { period(0, 1, {1, 2, 3, 4, 5, 6, 7, 8}); }, 0, "basic control", ""},
      {"unknown scope",
       [] {
         // A scope text that is not recognised leaves the long text empty, even though the six
         // items would otherwise be described.
         ZoneControlLinks.scope = "HEATING";
         period(0, 1, {1, 2, 3, 4, 5, 6});
       },
       0, "basic control", ""},
      {"free floating", [] { period(0, 2, {}); }, 0, "free floating", " free floating (no parameters)."},
      {"too wide", [] { period(0, 4, {1.0e7f, 1, 2, 3}); }, 0, "fixed inject/extract",
       "fixed injection/extraction: heating injection 10000000.0W cooling extraction 1.0W. Heating setpoint 2.0C "
       "cooling setpoint 3.0C."},
      {"surface index 150", [] { period(0, 9, {1, 150, 1, 2, 30, 5, 0.5f}); }, 0, "heat pipe in constr",
       "heat pipe: iterating surface index 150 outer node index 1 inner node index 2 critical temperature 30.00C max "
       "iterations 5 flux difference tolerance 0.50W."},
      {"match temperature, 3 sensors", [] { period(0, 11, {1, 2, 3, 4, 3, 1}); }, 0, "match temp - ideal", ""},
      {"multi-sensor, no sensors", [] { period(0, 19, {1000, 0, 2000, 0, 20, 24, 0}); }, 0, "ideal multi-sensor",
       "Ideal multi-sensor: max heat cp 1000.W min heat cp 0.W max cool cp 2000.W min heat cp 0.W Heat stpt 20.0C cool "
       "stpt 24.0C Aux:"},
      {"plant law 13", [] { period(1, 13, {}); }, 1, "undefined control", "not yet coded for system controls."},
      {"plant law 0", [] { period(1, 0, {}); }, 1, "period off", " Period switch off control has no data."},
      {"plant PID, mode -2.7", [] { period(1, 1, {-2.7f, 3000, 0, 20, 2}); }, 1, "PID flux control.",
       "recursive postnl mode -2.7 max capacity 3000.0W min capacity 0.0W setpoint 20.00C Tmp range 2.00C"},
      {"plant PID, mode 0.9", [] { period(1, 1, {0.9f, 3000, 0, 20, 2}); }, 1, "PID flux control.",
       "mode 0.9 max capacity 3000.0W min capacity 0.0W setpoint 20.00C Tmp range 2.00C"},
      {"plant PID, derivative only", [] { period(1, 1, {1, 3000, 0, 20, 2, 0, 1, 30}); }, 1, "PID flux control.",
       "non-recursive postnl mode 1.0 max capacity 3000.0W min capacity 0.0W setpoint 20.00C Tmp range 2.00C Deriv "
       "act [s] 30.0"},
      {"flow law 6", [] { period(2, 6, {}); }, 2, "undefined law", ""},
      {"flow on/off", [] { period(2, 0, {21, 1, 0.5f}); }, 2, "on / off",
       "on/off setpoint 21.00 direct action ON fraction 0.500."},
      {"flow on/off, 0.9", [] { period(2, 0, {21, 0.9f, 0.5f}); }, 2, "on / off",
       "on/off setpoint 21.00 - ON fraction 0.500."},
      {"flow Nicol, too wide", [] { period(2, 4, {12}, -4); }, 2, "Nicol alg version 1.0",
       "Nicol alg version 1.0 with running mean response parameter of 12.00 measuring operative temp of node -"},
      {"flow PI", [] { period(2, 5, {20, 22, 24, 1, 2, 3, 4}); }, 2, "PI controller",
       "PI controller with nominal setpoint= 20.00; maximum setpoint= 22.00; maximum setpoint= 24.00; proportional "
       "band= 1.00; integral reset= 2.00; action flag= 3.00; optional multi sensing loop= 4.00"},
      {"global law 4", [] { period(3, 4, {}); }, 3, "undefined law", "not yet coded for global controls."},
      {"global multisensor", [] { period(3, 5, {1, 3, 1, 2, 4, 1, 5}); }, 3, "Global multisensor controller",
       "Currently sensing mass flow loop # 3 AND plant loop # 4. Actuates massflow loop # 5"},
      {"global multisensor, 2 items", [] { period(3, 5, {7, 9}); }, 3, "Global multisensor controller",
       "Currently sensing. Actuates plant loop # 7"},
      {"power law 1", [] { period(4, 1, {}); }, 4, "Voltage > Reactive power", "not yet coded for electrical controls."},
      {"optical law 1, item 2", [] { period(5, 1, {2}); }, 5, "optical switching", ""},
      {"optical bidirectional", [] { period(5, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 6}); }, 5, "bidirectional set",
       "Sensed values are: 30.00 above this value optical properties number: 6.000 will be used."},
      {"cfc law 1, 3 items", [] { period(6, 1, {1, 2, 3}); }, 6, "basic control", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: clear everything, rebuild the model, add the construction names, then
    // apply the row. Without the reset, a scope such as HEATONLY set by one row would alter the
    // wording of the basic control rows after it.
    reset_all_stores();
    test::control_test_model();
    // The substitution row {0, 1, 0, 2} looks names up here. Item 2 is 1 and gives "brick_cavity",
    // the name cut to 12 characters; item 3 is 0, names nothing and shows as "-"; item 4 is 2 and
    // gives "glazing".
    MlcDbData.count = 2;
    MlcDbTexts.name[1] = "brick_cavity_wall";
    MlcDbTexts.name[2] = "glazing";
    c.set();
    const auto t = law(c.domain);
    EXPECT_EQ(t[0], c.short_text);
    EXPECT_EQ(t[1], c.long_text);
  }
}

// An ideal multi-sensor period's text never goes past the five sensors a
// period holds, whatever its count (item 7) says: 10^10 ended never.
TEST_F(ControlTexts, MultiSensorTextStopsAtTheSensorsAPeriodHolds) {
  // The seventh item, 5, is the sensor count. The loop below appends six values for each of the
  // five sensors, which makes 7 + 30 = 37 items.
  std::vector<float> items{1000, 0, 2000, 0, 20, 24, 5};
  for (int i = 1; i <= 5; ++i) items.insert(items.end(), {0, 1, 0, 0, 19, 25});
  period(0, 19, items);
  const auto five = law(0);
  // Makes sure the reference text really has a sensor part. Without this, the comparisons below
  // could pass on texts that list no sensors at all.
  EXPECT_NE(five[1].find("h/c"), std::string::npos) << five[1];
  // 6 is one past the limit, 10^8 still fits a 32-bit int, 10^10 does not, and 3.0e38 is close to
  // the largest float. A bound applied only after converting to int would not cover the last two.
  for (const float count : {6.0f, 1.0e8f, 1.0e10f, 3.0e38f}) {
    SCOPED_TRACE(count);
    // Index 6 here is item 7 of the period. The sensor values stay the same, so any change in the
    // text can come only from the count.
    items[6] = count;
    period(0, 19, items);
    EXPECT_EQ(law(0), five);
  }
}

// A call that composes nothing leaves nothing of the call before it.
TEST_F(ControlTexts, EveryLawCallStartsBlank) {
  period(0, 1, {3000, 500, 2000, 0, 20, 24});
  EXPECT_FALSE(law(0)[1].empty());
  // Eight items is a count that basic control has no wording for, so the long text has to come
  // back empty straight after a call that filled it.
  period(0, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(law(0)[1], "");
}

TEST_F(ControlTexts, SensorTexts) {
  struct Case {
    int domain;
    // What an item means depends on the first one. {1, 2, 1} in domain 0 is zone 1, surface 2,
    // within the wall: "wall_2 in office". {-2, 2, 100} is a mix, so the zone moves to the second
    // item, giving "store", and the third is the 100% share.
    std::array<int, 5> items;
    const char* long_text;
    const char* short_text;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, {0, 0, 0, 0, 0}, "senses the temperature of the current zone.", "senses db T of the current zone."},
      {1, {0, 0, 0, 0, 0}, "undefined condition", ""},
      {2, {0, 0, 0, 0, 0}, "undefined condition", ""},
      {6, {0, 0, 0, 0, 0}, "no sensor - schedule only.", "no sensor - schedule only"},
      {5, {0, 0, 0, 0, 0}, "senses UNKNOWN condition.", "senses UNKNOWN condition."},
      {0, {-3, 7, 0, 0, 0}, "", ""},
      {2, {-3, 7, 0, 0, 0}, "senses temp for adaptive behaviour model", "senses T_op & T_out for ABM"},
      {0, {-99, 0, 0, 0, 0}, " construction substitution.", " MLC substitution."},
      {0, {-2, 2, 100, 0, 0}, "senses mix of dry bulb100% & MRT in store.", "senses mix dbT100% & MRT in store."},
      {0, {-2, 2, 1000, 0, 0}, "senses mix of dry bulb 1000% & MRT in store.", "senses mix dbT 1000% & MRT in store."},
      {2, {-4, 0, 0, 0, 0}, "sensor node(s) not yet defined", "sensor node(s) not yet defined"},
      {2, {-4, 0, 0, 3, 0}, "undefined condition", ""},
      {2, {-4, 1, 0, 1, 0}, "senses connection (  1) room_a - room_b", "senses conn room_a - room_b"},
      {1, {-1, 1, 1, 2, 1}, "sen var diff bet compt.  1:boiler @ node  1and compt  2:pump @ node  1", ""},
      {2, {-2, 1, 0, 0, 0}, "senses a mix of db T and MRT in office", "senses mix db T & MRT in office."},
      {0, {1, 2, 1, 0, 0}, "senses temp within wall_2 in office.", "senses T within wall_2 in office."},
      {5, {-7, 2, 3, 0, 0}, "senses radiation at side_3 in store.", "senses rad at side_3 in store."},
      {6, {-4, 1, 0, 0, 0}, "senses incident sol rad on - in office.", "senses sol rad on - in office."},
      // Numbers that name nothing of the model are shown as "-".
      {0, {9, 0, 0, 0, 0}, "senses dry bulb temperature in -.", "senses dry bulb T in -."},
      {3, {1, 0, 0, 0, 0}, "", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.long_text);
    // Starting from "old" shows that both strings are overwritten on each call, including the rows
    // where the expected text is empty.
    std::string long_text = "old", short_text = "old";
    int status = 0;
    CTLSENSTX(c.domain, c.items, long_text, short_text, status);
    EXPECT_EQ(long_text, c.long_text);
    EXPECT_EQ(short_text, c.short_text);
  }
}

// An optical zone sensor without its zone, or with a negative surface, is
// said to be unknown rather than left without words (the control file's
// comment was an empty "#"); with its zone it senses the zone's air.
TEST_F(ControlTexts, OpticalZoneSensorWithoutItsZone) {
  // Joins the long and short texts with a bar, so that one comparison covers both and a failure
  // prints them together.
  const auto texts = [](std::array<int, 5> items) {
    std::string long_text, short_text;
    int status = 0;
    CTLSENSTX(5, items, long_text, short_text, status);
    return long_text + "|" + short_text;
  };
  // In the optical domain the first item, 1, is a code; the zone comes second and the surface
  // third. That differs from the building domain, where a positive first item is itself the zone.
  EXPECT_EQ(texts({1, 0, 0, 0, 0}), "senses UNKNOWN condition.|senses UNKNOWN condition.");
  EXPECT_EQ(texts({1, 2, -1, 0, 0}), "senses UNKNOWN condition.|senses UNKNOWN condition.");
  EXPECT_EQ(texts({1, 2, 0, 0, 0}),
            "senses dry bulb temperature in store.|senses dry bulb T in store.");
}

TEST_F(ControlTexts, ItemTexts) {
  // Asks for one text of loop 1, day type 1, period 1: S for the sensor, A for the actuator, T for
  // the controller type, L for the law. The "old" start shows that a letter with no text, such as
  // X, clears the string.
  auto text = [](int domain, char letter) {
    std::string t = "old";
    CTLITEMTX(domain, 1, 1, 1, letter, t);
    return t;
  };
  // The same bus number is padded differently in the two texts, two spaces for the sensor and
  // three for the actuator, so the expected strings are not interchangeable.
  PowerControlLoops.sensor(1, 2) = 5;
  PowerControlLoops.actuator(1, 2) = 5;
  EXPECT_EQ(text(4, 'S'), "is active at bus  5");
  EXPECT_EQ(text(4, 'A'), "is active at bus   5");
  // Item 2 is the zone, here "store", and item 3 the CFC type. Setting the type to 0 below shows
  // "-" in place of the number.
  CfcControlLoops.actuator(1, 2) = 2;
  CfcControlLoops.actuator(1, 3) = 3;
  EXPECT_EQ(text(6, 'A'), "Shading ON/OFF in CFC type  3 in store.");
  CfcControlLoops.actuator(1, 3) = 0;
  EXPECT_EQ(text(6, 'A'), "Shading ON/OFF in CFC type- in store.");
  // A first item of -3 selects a flow connection and the second item says which one. The text then
  // names both end nodes and the component between them.
  FlowControlLoops.actuator(1, 1) = -3;
  FlowControlLoops.actuator(1, 2) = 2;
  EXPECT_EQ(text(2, 'A'), "flow connection:   2 room_a - outside via crack");
  // These two entries, zone 1 and surface 2, also serve the domain 7 call below, which falls back
  // to the building store.
  BuildingControlLoops.actuator(1, 1) = 1;
  BuildingControlLoops.actuator(1, 2) = 2;
  EXPECT_EQ(text(0, 'A'), "at inside face of wall_2 in office.");
  // Codes outside 1..6 are the building domain, but for the sensor.
  EXPECT_EQ(text(7, 'A'), "at inside face of wall_2 in office.");
  EXPECT_EQ(text(-1, 'T'), "db temp   > flux");
  EXPECT_EQ(text(7, 'S'), "");
  BuildingControlLoops.sensor(1, 1) = 1;
  EXPECT_EQ(text(0, 's'), text(0, 'S'));
  EXPECT_EQ(text(0, 'S'), "senses dry bulb temperature in office.");
  EXPECT_EQ(text(3, 'S'), "sensors are not used in global controls");
  EXPECT_EQ(text(0, 'X'), "");
  OpticalControlLoops.sensor(1, 1) = -98;
  EXPECT_EQ(text(5, 'S'),
            "is not required as loop only sets time when optical property substitution is active");

  struct TypeCase {
    int domain, type, sensor1;
    const char* text;
  };
  // The first sensor item can decide the left half of the text: flow type 2 is "undefined" with
  // sensor 1 but "outside ambient" with sensor -3, and -99 gives "construction subst." for
  // building type 3. A type with no entry still gets its domain's own ending, as in "undefined >
  // plant".
  const std::vector<TypeCase> types = {
      {1, 17, 0, "RH         > varb"},      {1, 40, 0, "undefined > plant"},
      {2, 2, 1, "undefined > flow"},        {2, 41, 1, "contam conc > flow"},
      {2, 2, -3, "outside ambient > flow"}, {3, 5, 0, "Global multisensor"},
      {4, 10, 0, "ApparentPower > on/off"}, {5, 9, 0, "unknown control law"},
      {6, 5, 0, "wnd-spd >shd ON/OFF"},     {6, 0, 0, "undefined > complex fenestration"},
      {0, 3, -99, "construction subst."},
  };
  for (const TypeCase& c : types) {
    SCOPED_TRACE(c.text);
    ControlLoopSet& set = control_loops(static_cast<ControlDomain>(c.domain));
    set.controller_type(1, 1, 1) = c.type;
    set.sensor(1, 1) = c.sensor1;
    EXPECT_EQ(text(c.domain, 'T'), c.text);
  }
  // Law texts come from EVCNTRLAW: asking for one here is a caller's slip.
  EXPECT_EQ(text(0, 'L'), "undefined law");
  EXPECT_NE(term.output().find("should have called EVCNTRLAW"), std::string::npos);
  EXPECT_EQ(text(5, 'L'), "undefined control");
  // Drops the message produced by the law requests above, so that the empty output checked below
  // belongs to the domain 3 request alone.
  term.clear_output();
  EXPECT_EQ(text(3, 'L'), "");
  EXPECT_EQ(term.output(), "");
}

TEST_F(ControlTexts, PeriodReport) {
  ControlLoopSet& b = BuildingControlLoops;
  // A count of 1 gives the loop a day type of its own, so the report opens with a validity line.
  // Days 1 and 365 print as 01-Jan and 31-Dec of the model's year.
  b.day_types[1] = 1;
  b.validity(1, 1, 1) = 1;
  b.validity(1, 1, 2) = 365;
  b.period_count(1, 1) = 4;
  b.law(1, 1, 1) = 2;
  b.start_hour(1, 1, 2) = 8.0f;
  b.law(1, 1, 2) = 1;
  b.law_data(1, 1, 2, 1) = 6.0f;
  const float items[] = {3000, 500, 2000, 0, 20, 24};
  for (int k = 1; k <= 6; ++k) b.law_data(1, 1, 2, k + 1) = items[k - 1];
  b.start_hour(1, 1, 3) = 18.0f;
  b.law(1, 1, 3) = 2;
  // A negative item count makes the report leave the period out. The header still says 4 periods,
  // but the lines go from 2 to 4.
  b.law_data(1, 1, 3, 1) = -1.0f;
  b.start_hour(1, 1, 4) = 20.0f;
  b.law(1, 1, 4) = 2;
  // 0.9 is treated as no items: period 4 is listed as free floating, just like period 1, whose
  // count is not set here.
  b.law_data(1, 1, 4, 1) = 0.9f;
  CTLPERRPT(6, 0, 1, 1);
  EXPECT_EQ(term.output(),
            " Control is valid Mon-01-Jan to Mon-31-Dec, 2001 with  4 periods.\n"
            " \n"
            " Per|Start|Sensing  |Actuating  | weekdays control laws\n"
            "   1  0.00 db temp   > flux      free floating\n"
            "   2  8.00 db temp   > flux      basic control: max heating capacity 3000.0W min "
            "heating capacity\n"
            "500.0W max cooling capacity 2000.0W min cooling capacity 0.0W. heating setpoint "
            "20.00C cooling\n"
            "setpoint 24.00C. (missing 7th item)\n"
            "   4 20.00 db temp   > flux      free floating\n");
  // A loop that follows the calendar has no validity line.
  term.clear_output();
  b.day_types[1] = 0;
  b.period_count(1, 1) = 1;
  CTLPERRPT(6, 0, 1, 1);
  EXPECT_EQ(term.output().find("Control is valid"), std::string::npos);
  EXPECT_NE(term.output().find(" Per|Start|"), std::string::npos);
}

TEST_F(ControlTexts, RangeCheck) {
  // These sizes are the limits that the rows below probe. With 3 zones, 6 surfaces in zone 3, 10
  // flow nodes and 8 connections, surface 7, node 11 and connection 9 are each the first number to
  // be refused.
  ModelSize.zones = 3;
  ZoneGeometryCounts.surfaces[3] = 6;
  FlowNetwork.node_count = 10;
  FlowNetwork.connection_count = 8;
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* problem;  // nullptr: passes
    const char* domain_line;
  };
  // Fills the three sensor and actuator items of building loop 1 and links zones 2 and 3 to it.
  // The links matter to the actuator check: zone 3, the highest linked zone, is accepted as first
  // item, while zone 2 is refused although it is linked too.
  auto building = [](int s1, int s2, int s3, int a1, int a2, int a3) {
    ControlLoopSet& b = BuildingControlLoops;
    b.loop_count = 1;
    b.sensor(1, 1) = s1;
    b.sensor(1, 2) = s2;
    b.sensor(1, 3) = s3;
    b.actuator(1, 1) = a1;
    b.actuator(1, 2) = a2;
    b.actuator(1, 3) = a3;
    ZoneControlLinks.zone_link[2] = 1;
    ZoneControlLinks.zone_link[3] = 1;
  };
  // Sets up a law 27 period whose temperature difference sits in slot 8, that is item 7. The limit
  // itself is allowed: 2.0 passes and 1.9 is reported. No zone is linked here, so the check on
  // this value does not depend on links.
  auto free_cooling = [](float delta) {
    ControlLoopSet& b = BuildingControlLoops;
    b.loop_count = 1;
    b.day_types[1] = 1;
    b.period_count(1, 1) = 1;
    b.law(1, 1, 1) = 27;
    b.law_data(1, 1, 1, 1) = 3.0f;
    b.law_data(1, 1, 1, 8) = delta;
  };
  const std::vector<Case> cases = {
      {"no loops", [] {}, nullptr, nullptr},
      {"free cooling 1.9", [&] { free_cooling(1.9f); },
       " Delta T for free cooling is below the minimum 2 deg C",
       " in building control function.  1"},
      {"free cooling 2.0", [&] { free_cooling(2.0f); }, nullptr, nullptr},
      {"unlinked loop",
       [] {
         // Sensor 9 is well beyond the 3 zones, yet the row passes, because no zone is linked to
         // the loop and its sensor is then not checked.
         BuildingControlLoops.loop_count = 1;
         BuildingControlLoops.sensor(1, 1) = 9;
       },
       nullptr, nullptr},
      {"substitution loop", [&] { building(-99, 0, 0, 9, 0, 0); }, nullptr, nullptr},
      {"highest linked zone", [&] { building(0, 0, 0, 3, 0, 0); }, nullptr, nullptr},
      {"other linked zone", [&] { building(0, 0, 0, 2, 0, 0); },
       " Actuator: 1st item invalid =   2", " in building control function.  1"},
      {"surface beyond the zone", [&] { building(3, 7, 0, 3, 0, 0); },
       " Sensor node: 2nd item (  7) < 0 or > surfaces.", " in building control function.  1"},
      {"flow nodes", [&] { building(-4, 10, 0, -3, 8, 0); }, nullptr, nullptr},
      {"beyond the flow nodes", [&] { building(-4, 11, 0, 3, 0, 0); },
       " Sensor node: 2nd item < 0 or > mfn connections or nodes.",
       " in building control function.  1"},
      {"beyond the connections", [&] { building(0, 0, 0, -3, 9, 0); },
       " Actuator: 2nd item invalid =   9", " in building control function.  1"},
      {"temporal item", [&] { building(-7, 10, 0, 3, 0, 0); },
       " Sensor node: 2nd item invalid item: it is > 9", " in building control function.  1"},
      {"function generator", [&] { building(-6, 0, 0, 3, 0, 0); },
       " Sensor node: 2nd item < 1 or > columns/items.", " in building control function.  1"},
      {"mix share", [&] { building(-2, 1, 101, 3, 0, 0); }, " Sensor node: 3rd item (101) invalid.",
       " in building control function.  1"},
      {"radiant share", [&] { building(0, 0, 0, -2, 3, 101); }, " Actuator: 3rd item invalid = 101",
       " in building control function.  1"},
      {"plant sensor zone 5",
       [] {
         // Unlike a building loop, a plant loop has its sensor checked without any zone link, so
         // zone 5 of 3 is reported.
         PlantControlLoops.loop_count = 1;
         PlantControlLoops.sensor(1, 1) = 5;
       },
       " Sensor node: 1st item (  5) > number of zones.", " in plant control loop.  1"},
      {"plant node beyond the component",
       [] {
         PlantControlLoops.loop_count = 1;
         // With -1 the second item is a plant component and the third a node of it. Node 2 is
         // refused for component 2 here, while the next row gets past node 2 of component 1, so
         // the limit belongs to the component.
         PlantControlLoops.sensor(1, 1) = -1;
         PlantControlLoops.sensor(1, 2) = 2;
         PlantControlLoops.sensor(1, 3) = 2;
       },
       " Sensor node: 3rd item (  2) invalid.", " in plant control loop.  1"},
      {"plant second component's node",
       [] {
         PlantControlLoops.loop_count = 1;
         PlantControlLoops.sensor(1, 1) = -1;
         PlantControlLoops.sensor(1, 2) = 1;
         // The first pair, component 1 and node 2, is valid, so the check goes on to the second
         // pair in items 4 and 5 and reports node 3 of component 2.
         PlantControlLoops.sensor(1, 3) = 2;
         PlantControlLoops.sensor(1, 4) = 2;
         PlantControlLoops.sensor(1, 5) = 3;
       },
       " Sensor node: 5th item (  3) invalid.", " in plant control loop.  1"},
      {"optical sensor 0",
       [] {
         OpticalControlLoops.loop_count = 1;
         OpticalControlLoops.sensor(1, 1) = 0;
       },
       " Optical sensor node: 1st item (  0) not one of the expected indicies.",
       " in flow control connection.  1"},
      {"optical daylight sensor",
       [] {
         OpticalControlLoops.loop_count = 1;
         OpticalControlLoops.sensor(1, 1) = -8;
         OpticalControlLoops.sensor(1, 2) = 25;
         OpticalControlLoops.actuator(1, 1) = -5;
       },
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears just the stores that the rows write to. A full reset would also wipe the zone,
    // surface and flow network sizes set before the loop.
    BuildingControlLoops = ControlLoopSet{};
    PlantControlLoops = ControlLoopSet{};
    OpticalControlLoops = ControlLoopSet{};
    ZoneControlLinks.zone_link.fill(0);
    c.set();
    term.clear_output();
    // 7 is neither success nor failure, which makes it visible whether CTLRANGECK touched the
    // status: it stays 7 when nothing is wrong and becomes 1 when a problem is found.
    int status = 7;
    CTLRANGECK(status);
    if (c.problem == nullptr) {
      EXPECT_EQ(status, 7);
      EXPECT_EQ(term.output(), "");
    } else {
      EXPECT_EQ(status, 1);
      // The whole output is compared, so a row must produce exactly one problem line, the line
      // naming its loop, and a closing line that holds a single space.
      EXPECT_EQ(term.output(), std::string(c.problem) + "\n" + c.domain_line + "\n \n");
    }
  }
}

}  // namespace
}  // namespace halv
