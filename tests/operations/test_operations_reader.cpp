/*
 * Reads zone operations files of each supported form through EROPER and checks the stores, the
 * status and the messages. Sources are fixture files, or copies of them altered as text to bring
 * in one particular fault. The texts, control data and gain types are kept per zone, but the flow
 * and gain periods are held by day type only, so each read replaces the schedules of the zone read
 * before. Status 0 means read, 1 a failed read and 2 labels that do not match; the number of day
 * types must be set before a read.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/units.h"
#include "operations_model.h"

namespace halv {
namespace {

using test::fixture;
using test::has;
using test::read_operations;

class OperationsReader : public test::HalvTest {
 protected:
  OperationsReader() { test::set_up_operations_model(); }
  // Files go into the fixture's temporary directory, yet the tests open them by bare name, so such
  // names have to resolve there.
  void write(const std::string& name, const std::string& text) {
    test::write_file(tmp.file(name), text);
  }
};

// The version is the one expected after the read, which can differ from the one in the file name:
// the 1.0 and 2.0 files come out as 2.1.
struct FormCase {
  const char* file;
  int day_types;
  int version;  // after the read
  int status;
};

// Every form reads; the older tagged forms and an unknown version text in a
// model of four day types come out at 2.1, since the reader supplies the
// gain types that form stores.
TEST_F(OperationsReader, EveryFormReads) {
  const FormCase cases[] = {
      {"office_oldest.opr", 3, kOperationsOldest, 0}, {"office_v10.opr", 3, kOperations21, 0},
      {"office_v20.opr", 3, kOperations21, 0},        {"office_v21.opr", 3, kOperations21, 0},
      {"office_v30.opr", 3, kOperations30, 0},        {"office_v25.opr", 4, kOperations21, 0},
  };
  for (const FormCase& c : cases) {
    // Set again for each case because the last file is written for four day types and the others
    // for three.
    test::set_up_operations_model(c.day_types);
    EXPECT_EQ(read_operations(1, fixture(std::string("operations/") + c.file)), c.status)
        << c.file << "\n"
        << term.output();
    EXPECT_EQ(ZoneOperationsVersion.version[1], c.version) << c.file;
    // EROPER is given this unit by read_operations and must close it again, or the next read would
    // find it in use.
    EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1)) << c.file;
  }
}

TEST_F(OperationsReader, OldestFormHasNotesFirstAndLabelsLast) {
  ASSERT_EQ(read_operations(1, fixture("operations/office_oldest.opr")), 0) << term.output();
  EXPECT_EQ(ZoneOperationsTexts.casual_notes[1],
            "Office occupied on weekdays, lights and small power per floor area");
  // This form has a single line of notes, which serves both texts.
  EXPECT_EQ(ZoneOperationsTexts.air_notes[1], ZoneOperationsTexts.casual_notes[1]);
  const ZoneAirFlowControlType& c = ZoneAirFlowControl;
  EXPECT_EQ(c.control_index[1], 1);
  // Three items are the index and two setpoints. The high setpoint is then set to 100 and its flow
  // range stays empty, as the next line checks.
  EXPECT_FLOAT_EQ(c.high_setpoint[1], 100.0f);  // 3 items on the control line
  EXPECT_EQ(c.high[1], AirFlowRange{});
  EXPECT_EQ(c.middle[1], (AirFlowRange{0.5f, 1.0f, 2, 18.0f}));
  EXPECT_EQ(ZoneOperationsTexts.control_description(1, 3), "infil & vent: zone T");
  EXPECT_EQ(AirFlowPeriods.count[2], 2);
  EXPECT_EQ(AirFlowPeriods.period(2, 2), (AirFlowPeriod{9, 24, 0.25f, 0.5f, 2, 16.5f}));
  ASSERT_EQ(CasualGainPeriods.count[1], 3);
  const CasualGainPeriod& first = CasualGainPeriods.period(1, 1);  // 6 items: gain type 1
  EXPECT_EQ(first.gain_type, 1);
  EXPECT_EQ(first.unit_code, kGainWatts);
  EXPECT_EQ(CasualGainPeriods.period(1, 3).gain_type, -2);
  EXPECT_EQ(CasualGainPeriods.period(1, 3).unit_code, kGainPerArea);
  EXPECT_EQ(CasualGainPeriods.count[3], 0);
  EXPECT_EQ(ZoneCasualGainTypes.label(1, 2), "Lights");
  // The file gives labels only; the keywords are worked out from them, "Occupt" giving "people"
  // and "Equipt" giving "equipment".
  EXPECT_EQ(ZoneCasualGainTypes.keyword(1, 1), "people");
  EXPECT_EQ(ZoneCasualGainTypes.keyword(1, 3), "equipment");
  EXPECT_EQ(ZoneCasualGainTypes.slot(1, 3), 3);
}

TEST_F(OperationsReader, TaggedFormsFillTheirOwnFields) {
  ASSERT_EQ(read_operations(1, fixture("operations/office_v20.opr")), 0) << term.output();
  EXPECT_EQ(CasualGainPeriods.electrical[1], 1);
  const CasualGainPeriod& e = CasualGainPeriods.period(1, 2);
  EXPECT_EQ(e.gain_type, 5);
  EXPECT_FLOAT_EQ(e.power_factor, 0.95f);
  EXPECT_EQ(e.lag_lead, -1);
  EXPECT_EQ(e.phase, 3);
  EXPECT_EQ(ZoneCasualGainTypes.keyword(1, 5), "net_utilities");
  EXPECT_EQ(ZoneAirFlowControl.high[1], (AirFlowRange{1.0f, 2.0f, 2, 20.0f}));

  // The three reads go to the same zone, so every expectation from here on also shows that the
  // file before has been replaced.
  ASSERT_EQ(read_operations(1, fixture("operations/office_v21.opr")), 0) << term.output();
  EXPECT_EQ(ZoneOperationsTexts.air_notes[1],
            "Office air: infiltration all day, cooler air from the hall in the afternoon");
  EXPECT_EQ(ZoneCasualGainTypes.keyword(1, 1), kDynamicPeople);  // "dynamicpeople" stored so
  EXPECT_EQ(ZoneCasualGainTypes.attribute_2(1, 3), 2);
  const CasualGainPeriod& occupants = CasualGainPeriods.period(1, 2);
  EXPECT_EQ(occupants.unit_code, kGainOccupants);
  EXPECT_FLOAT_EQ(occupants.women, 3.0f);
  EXPECT_FLOAT_EQ(occupants.air_velocity, 0.1f);
  EXPECT_FLOAT_EQ(occupants.radiant_fraction, 0.6f);
  // With the unit in occupants the gain is described by the numbers of people and their
  // surroundings, so no sensible watts are stored.
  EXPECT_FLOAT_EQ(occupants.sensible, 0.0f);
  EXPECT_EQ(CasualGainPeriods.period(1, 3).unit_code, kGainPerArea);

  ASSERT_EQ(read_operations(1, fixture("operations/office_v30.opr")), 0) << term.output();
  EXPECT_EQ(ZoneOperationsTexts.air_notes[1], "Office air schedules by tags");
  EXPECT_EQ(ZoneOperationsTexts.casual_notes[1], "Casual gains of the tagged schedule form");
  EXPECT_EQ(ZoneAirFlowControl.control_index[1], 2);
  EXPECT_FLOAT_EQ(ZoneAirFlowControl.middle_setpoint[1], 20.0f);
  EXPECT_EQ(AirFlowPeriods.count[1], 2);
  EXPECT_EQ(AirFlowPeriods.period(3, 1), (AirFlowPeriod{0, 24, 0.1f, 0.0f, 0, 0.0f}));
  EXPECT_EQ(ZoneCasualGainTypes.label(1, 2), "Lights");
  // A negative type means a value relative to floor area, and the keyword decides which: -1 with
  // "people" is m2 per person, while -2 above is W per m2.
  EXPECT_EQ(CasualGainPeriods.period(2, 1).unit_code, kGainAreaPerPerson);  // -1 of "people"
}

TEST_F(OperationsReader, UnknownVersionReadsTheOldestBodyAfterTwoHeaderLines) {
  test::set_up_operations_model(4);
  ASSERT_EQ(read_operations(1, fixture("operations/office_v25.opr")), 0) << term.output();
  EXPECT_EQ(ZoneOperationsTexts.casual_notes[1], "Notes of a header with an unknown version");
  // A flow period in the fourth day type shows that the body was read for all four, in step with
  // the calendar.
  EXPECT_EQ(AirFlowPeriods.count[4], 1);
  EXPECT_EQ(ZoneCasualGainTypes.keyword(1, 2), "lighting");
}

TEST_F(OperationsReader, MissingFileAndLabelsMismatch) {
  EXPECT_EQ(read_operations(1, "none.opr"), 1);
  EXPECT_TRUE(has(term.output(), "Operations file none.opr could not be opened."));

  std::string text = test::read_file(fixture("operations/office_oldest.opr"));
  // The label line is the 20 characters searched for; one label is taken away while the gain
  // periods still use three gain types.
  text.replace(text.find("Occupt Lights Equipt"), 20, "Occupt Lights");
  write("two_labels.opr", text);
  term.clear_output();
  // Status 2 sets this apart from a file that cannot be read, which gives 1.
  EXPECT_EQ(read_operations(1, "two_labels.opr"), 2);
  EXPECT_TRUE(has(term.output(), "The number of unique casual gain labels  3 differs from tokens"))
      << term.output();
}

TEST_F(OperationsReader, OlderFileWithFewerDayTypesIsRefused) {
  // Written for two day types: the first gain line is met as a flow period.
  write("two_days.opr",
        "Two day types\n   0   0.00   0.00\n   1\n   0, 24, 0.3, 0.0, 0, 0.0\n   1\n"
        "   0, 24, 0.3, 0.0, 0, 0.0\n   1\n   1, 0, 24, 10.0, 0.0, 0.5, 0.5\n   0\n"
        "Occupt Lights Equipt\n");
  EXPECT_EQ(read_operations(1, "two_days.opr"), 1);
  EXPECT_TRUE(has(term.output(),
                  "This older format operation file has fewer day types\n"
                  "Than are included in the model. It should be updated\nfirst.\n"))
      << term.output();
  EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1));
}

// A file written for fewer day types than the calendar: the missing day
// types get one flow period with no flow and the default gains, never what
// the zone read before left in the schedules.
TEST_F(OperationsReader, MissingDayTypesAreDefaultedNotLeftFromTheZoneBefore) {
  // Zone 1 is read first only to fill the shared schedules, so that something could be left over
  // when zone 2 is read.
  ASSERT_EQ(read_operations(1, fixture("operations/office_v21.opr")), 0) << term.output();
  test::set_up_operations_model(4);
  ASSERT_EQ(read_operations(2, fixture("operations/office_v21.opr")), 0) << term.output();
  EXPECT_EQ(AirFlowPeriods.count[4], 1);
  EXPECT_EQ(AirFlowPeriods.period(4, 1), (AirFlowPeriod{0, 24, 0.0f, 0.0f, 0, 0.0f}));
  // The fourth day type gets three default gains, so the schedule has entries for it although the
  // file has none.
  ASSERT_EQ(CasualGainPeriods.count[4], 3);
  EXPECT_EQ(CasualGainPeriods.period(4, 2).gain_type, 2);
  EXPECT_FLOAT_EQ(CasualGainPeriods.period(4, 2).convective_fraction, 0.7f);
  EXPECT_EQ(CasualGainPeriods.period(4, 2).unit_code, kGainWatts);

  // A tagged-schedule file with two day types leaves the third without
  // periods, though zone 1's third day type had one.
  test::set_up_operations_model(3);
  // Reading zone 1 again puts a flow period into the third day type; without it the count of 0
  // below would prove little.
  ASSERT_EQ(read_operations(1, fixture("operations/office_v21.opr")), 0);
  std::string text = test::read_file(fixture("operations/office_v30.opr"));
  // Removes everything from the sunday tag up to the end of the air section, which leaves two day
  // types in a file that is still properly closed.
  text.erase(text.find("*Day sunday"), text.find("*end_air") - text.find("*Day sunday"));
  write("two_days.opr", text);
  ASSERT_EQ(read_operations(2, "two_days.opr"), 0) << term.output();
  // Unlike the forms above, this one gets no default flow period for a missing day type; its count
  // is just 0.
  EXPECT_EQ(AirFlowPeriods.count[3], 0);
  // No gain line keeps an electrical field or occupant of the zone before.
  EXPECT_EQ(CasualGainPeriods.period(1, 2),
            (CasualGainPeriod{-2, 8, 18, kGainPerArea, 8.0f, 0.0f, 0.3f, 0.7f}));
}

// A problem ends the read with status 1 wherever it stands; nothing read
// after it clears the status, and a file that ends early never loops.
TEST_F(OperationsReader, ProblemsEndTheRead) {
  const std::string v21 = test::read_file(fixture("operations/office_v21.opr"));
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // Cutting the text in mid-list makes the file end while the reader still expects lines.
  const std::string cut_types = v21.substr(0, v21.find("*type Lights"));
  const std::string cut_periods = v21.substr(0, v21.find("  -2,   8,  18"));
  std::string mismatch = v21;
  // Start 14 with end 12. The new text is as wide as the old, so the columns after it do not move.
  mismatch.replace(mismatch.find("   0, 12,"), 9, "  14, 12,");
  std::string fractions = v21;
  // 0.60 + 0.70 = 1.30, above the limit of 1.1; the file itself has 0.30 + 0.70 = 1.
  fractions.replace(fractions.find("0.30,   0.70"), 12, "0.60,   0.70");
  std::string word = v21;
  word.replace(word.find("     1   # number of casual gains"), 6, " one  ");
  const Case cases[] = {
      {"ends among type lines", cut_types, "EOF sensed"},
      {"ends in a period list", cut_periods, "EOF sensed"},
      {"flow period ends before it starts", mismatch, "vent start-end mismatch in..."},
      {"fractions above 1.1", fractions, "rad & conv fractions > 1.0 in..."},
      {"a count that is no number", word, "Failed"},
  };
  for (const Case& c : cases) {
    // Without clearing, a message from the case before could satisfy the checks of this one, since
    // all share the conversion error text.
    term.clear_output();
    write("bad.opr", c.text);
    EXPECT_EQ(read_operations(1, "bad.opr"), 1) << c.what << "\n" << term.output();
    EXPECT_TRUE(has(term.output(), c.message)) << c.what << "\n" << term.output();
    EXPECT_TRUE(has(term.output(), "EROPER: conversion error in...")) << c.what;
    EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1)) << c.what;
  }

  // Counts beyond the stores are refused, never run past them.
  std::string many = v21;
  // 25 is the first count past the limit of 24 periods. No further flow lines are added, so the
  // count itself has to be refused before they are read.
  many.replace(many.find("    2  # number of flow periods"), 5, "   25");
  write("bad.opr", many);
  term.clear_output();
  EXPECT_EQ(read_operations(1, "bad.opr"), 1);
  EXPECT_TRUE(has(term.output(), "more than 24 air-flow periods")) << term.output();

  std::string tags = test::read_file(fixture("operations/office_v30.opr"));
  // The tagged form ends its section by a tag rather than a count, so without "*end_air" the
  // reader meets the end of the file inside the section.
  write("bad.opr", tags.substr(0, tags.find("*end_air")));
  term.clear_output();
  EXPECT_EQ(read_operations(1, "bad.opr"), 1);
  EXPECT_TRUE(has(term.output(), "EROPER: conversion error in...")) << term.output();
}

TEST_F(OperationsReader, ControlDescriptionsAndComments) {
  ASSERT_EQ(read_operations(1, fixture("operations/office_v21.opr")), 0);
  std::string description;
  std::string text = "unchanged";
  // The letter selects what is described: S the control as a whole, L, M and H the lower, middle
  // and high range. The text is preset so that the check proves it was written.
  OPCTLDESC(1, "S", description, text);
  EXPECT_EQ(description, "infil & vent: zone T");
  EXPECT_EQ(text, "control index (infil & vent: zone T), low mid high setpoints");
  OPCTLDESC(1, "L", description, text);
  // Texts of this group run past 76 characters and are cut there.
  EXPECT_EQ(text, "lower setpoint  18.00 infil (  0.0050m^3/s) vent (  0.0000m^3/s)   0 @   0.0");
  OPCTLDESC(1, "M", description, text);
  // The source zone is shown by name. With that name and the longer word "middle" the 76
  // characters end before the temperature, while the lower text above loses only its last digit.
  EXPECT_EQ(text, "middle setpoint  22.00 infil (  0.0100m^3/s) vent (  0.0200m^3/s) from hall ");

  // This index describes infiltration alone, so the ventilation part is missing. Wording and
  // blanks differ from the texts above, as in the two blanks after "lower", and are compared
  // exactly.
  ZoneAirFlowControl.control_index[1] = -12;
  OPCTLDESC(1, "L", description, text);
  EXPECT_EQ(description, "infil only: adj zone tmp");
  EXPECT_EQ(text, "lower  setpoint  18.00 infil ( 0.0050m^3/s)");
  // The counterpart with ventilation alone; its text is short enough to keep both the source zone
  // and the temperature.
  ZoneAirFlowControl.control_index[1] = -3;
  OPCTLDESC(1, "H", description, text);
  EXPECT_EQ(text, "high setpoint  26.00 ventil ( 0.0400m^3/s) from hall       @  20.00");
  // An index without a description still yields a text for S, with "unknown flow control" in its
  // place.
  ZoneAirFlowControl.control_index[1] = -7;
  OPCTLDESC(1, "S", description, text);
  EXPECT_EQ(description, "unknown flow control");
  EXPECT_EQ(text, "control index (unknown flow control), low middle high setpoints");

  // Versions 22 to 29 change nothing; 30 shows the description instead.
  ZoneOperationsVersion.version[1] = 25;
  // Both strings are preset so that any write by OPCTLDESC would show in the joined comparison.
  description = "kept";
  text = "kept";
  OPCTLDESC(1, "S", description, text);
  EXPECT_EQ(description + text, "keptkept");
  ZoneOperationsVersion.version[1] = kOperations30;
  ZoneAirFlowControl.control_index[1] = 0;
  // The output is compared as a whole below, not searched, so nothing may be left in it from the
  // calls before.
  term.clear_output();
  OPCTLDESC(1, "S", description, text);
  // At version 30 the description goes to the terminal and the caller's text is left as it was.
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(term.output(), " Control: no control of air flow\n");
}

}  // namespace
}  // namespace halv
