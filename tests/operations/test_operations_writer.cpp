/*
 * Checks the operations file that EMKOPER writes from the shared stores, in several file forms,
 * and that the reader gets the same data back from it. A test reads a fixture into the stores, may
 * change a few entries, and writes the zone. It then compares the text, or reads the file again
 * and compares pictures of the stores taken before and after. The stores are global and a write
 * uses what is in them at that moment, so the order of set-up, read, change and write matters. The
 * last tests make the write fail and look at what is left behind.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/store_reset.h"
#include "field_edges.h"
#include "common/units.h"
#include "operations/operations_writer.h"
#include "operations_model.h"

namespace halv {
namespace {

using test::fixture;
using test::has;
using test::read_operations;

class OperationsWriter : public test::HalvTest {
 protected:
  OperationsWriter() { test::set_up_operations_model(); }
  // Writes one zone into the temporary folder and returns the text of the file. Status starts at
  // -1, which is neither success (0) nor failure (1), so EMKOPER has to set it. The unit has to be
  // closed afterwards, because the next write uses the same number.
  std::string write_zone(int zone, const std::string& name) {
    int status = -1;
    EMKOPER(BaseFileUnit.unit + 1, tmp.file(name), zone, status);
    EXPECT_EQ(status, 0) << term.output();
    EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1));
    return test::read_file(tmp.file(name));
  }
  // Holds the time still while a test runs; the *date line in the expected text relies on it.
  test::FixedUtcClock clock;
};

// The 2.1 form as written: comments from column 47, flows in m3/s from the
// zone volume, the type lines and the occupant form of the dynamic people.
TEST_F(OperationsWriter, WritesTheCurrentFormLineByLine) {
  ASSERT_EQ(read_operations(1, fixture("operations/office_v21.opr")), 0);
  // The occupant heading stands above saturday's line too, though its one gain is written with
  // sensible and latent watts, so the heading does not tell the form of the lines under it. In the
  // flow comments source zone 2 appears by its name, hall, while source 0 has no name to show.
  const std::string expected =
      "*Operations 2.1                               # zone operation definiions for office\n"
      "*date Mon Jan  1 00:00:00 2024                # latest file modification\n"
      "# infiltration and ventilation notes:\n"
      "Office air: infiltration all day, cooler air from the hall in the afternoon\n"
      "# infiltration and ventilation controls:\n"
      "   1     18.00     22.00     26.00            # control index (infil & vent: zone T), "
      "low mid high setpoints\n"
      "     0.250     0.000    0      0.00           # lower setpoint  18.00 infil (  0.0050m^3/s)"
      " vent (  0.0000m^3/s)   0 @   0.0\n"
      "     0.500     1.000    2     18.00           # middle setpoint  22.00 infil (  0.0100m^3/s)"
      " vent (  0.0200m^3/s) from hall\n"
      "     1.000     2.000    2     20.00           # high setpoint  26.00 infil (  0.0200m^3/s)"
      " vent (  0.0400m^3/s) from hall\n"
      "    2                                         # number of flow periods during weekday\n"
      "   0, 12,    0.300    0.000    0     0.00     # start, stop, infil ach ( 0.0060m^3/s)\n"
      "  12, 24,    0.300    1.500    2    21.00     # start stop infil ach ( 0.0060m^3/s) vent ach"
      " ( 0.0300m^3/s) from hall\n"
      "    1                                         # number of flow periods during saturday\n"
      "   0, 24,    0.200    0.000    0     0.00     # start, stop, infil ach ( 0.0040m^3/s)\n"
      "    1                                         # number of flow periods during sunday\n"
      "   0, 24,    0.200    0.000    0     0.00     # start, stop, infil ach ( 0.0040m^3/s)\n"
      "# casual gain type definitions:\n"
      "*casual\n"
      "# notes on casual gains:\n"
      "Office: people by the dynamic model, lights per floor area, small power\n"
      "# casual label     type-key-word   slot index & attributes\n"
      "*type Occupt       dynamic_people     1   0   0\n"
      "*type Lights       lighting           2   0   0\n"
      "*type Equipt       equipment          3   1   2\n"
      "*end_type \n"
      "# casual gain schedules:\n"
      "     4   # number of casual gains in day type: weekday     \n"
      "# slot, period, nb men, nb women, nb child, metabolic clo, air vel, rad_frac, conv_frac\n"
      "   1,   0,   8,  0.00,  0.00,  0.00,  0.00,  0.00,  0.00,   0.60,   0.40\n"
      "   1,   8,  18,  2.00,  3.00,  1.00,  1.20,  0.70,  0.10,   0.60,   0.40\n"
      "  -2,   8,  18,     12.0,      0.0,   0.30,   0.70\n"
      "   3,   0,  24,    150.0,     10.0,   0.40,   0.60\n"
      "     1   # number of casual gains in day type: saturday    \n"
      "# slot, period, nb men, nb women, nb child, metabolic clo, air vel, rad_frac, conv_frac\n"
      "   3,   0,  24,    100.0,      0.0,   0.40,   0.60\n"
      "     0   # number of casual gains in day type: sunday      \n";
  EXPECT_EQ(write_zone(1, "office.opr"), expected);
}

// The flows in the comments come from the zone volume: those of a large
// zone too wide for their fields are written whole.
TEST_F(OperationsWriter, FlowsOfALargeZoneAreWrittenWhole) {
  ASSERT_EQ(read_operations(1, fixture("operations/office_v21.opr")), 0);
  // Changed after the read, so the flows have to be worked out while writing: 0.3 ac/h * 2400000
  // m3 / 3600 s is 200 m3/s, and 1.5 ac/h gives 1000 m3/s.
  ZoneVolumes.volume[1] = 2.4e6f;
  const std::string written = write_zone(1, "office.opr");
  EXPECT_NE(
      written.find(
          "\n   0, 12,    0.300    0.000    0     0.00     # start, stop, infil ach ( "
          "200.0000m^3/s)\n"
          "  12, 24,    0.300    1.500    2    21.00     # start stop infil ach ( 200.0000m^3/s) "
          "vent ach"
          " ( 1000.0000m^3/s) from hall\n"
          "    1                                         # number of flow periods during saturday\n"
          "   0, 24,    0.200    0.000    0     0.00     # start, stop, infil ach ( "
          "133.3333m^3/s)\n"),
      std::string::npos)
      << written;
  // The control's comments too.
  EXPECT_NE(written.find(
                "# high setpoint  26.00 infil (666.6667m^3/s) vent ( 1333.3334m^3/s) from hall\n"),
            std::string::npos)
      << written;
  // A Fortran style field that overflows is filled with asterisks. The tags of the file have a
  // single one, so two in a row mean a lost number.
  EXPECT_EQ(written.find("**"), std::string::npos) << written;
}

// Older forms, and a zone read with electrical data, in the lines they keep.
TEST_F(OperationsWriter, OlderFormsAndElectricalLines) {
  ASSERT_EQ(read_operations(1, fixture("operations/office_oldest.opr")), 0);
  const std::string oldest = write_zone(1, "oldest.opr");
  // The inner find gives the end of the first line and the outer one the end of the second, so two
  // whole lines are compared. They are notes from the start: this form has no version or date
  // line.
  EXPECT_EQ(oldest.substr(0, oldest.find('\n', oldest.find('\n') + 1) + 1),
            "# infiltration and ventilation notes:\n"
            "Office occupied on weekdays, lights and small power per floor area\n");
  EXPECT_TRUE(has(oldest, "   1     18.00     22.00    100.00            # control index"));
  EXPECT_TRUE(has(oldest,
                  "\n# slot, period, sensible, latent, rad_frac, conv_frac\n"
                  "   1,   0,   8,      0.0,      0.0,   0.60,   0.40\n"));
  EXPECT_TRUE(oldest.ends_with("# Labels for gains \n Occupt       Lights       Equipt      \n"));
  EXPECT_FALSE(has(oldest, "*casual"));

  // Only the version changes, while the data is still that of the oldest file. The writer goes by
  // the version in the store, so the same zone now starts with tag and date lines.
  ZoneOperationsVersion.version[1] = kOperations10;
  EXPECT_TRUE(write_zone(1, "v10.opr")
                  .starts_with("*Operations 1.0                               #"
                               " zone operation definiions for office\n*date "));

  ASSERT_EQ(read_operations(2, fixture("operations/office_v20.opr")), 0);
  const std::string electrical = write_zone(2, "v20.opr");
  EXPECT_TRUE(
      has(electrical,
          "# slot, period, sensible, latent, rad_frac, conv_frac, pf, +/-, power, volt, phase\n"
          "   3,   0,  24,    120.0,      0.0,   0.20,    0.80, 0.90, 1,  500.0,  230.0, 2\n"
          "   5,   9,  17,     80.0,      0.0,   0.10,    0.90, 0.95,-1,  300.0,  230.0, 3\n"))
      << electrical;
  EXPECT_TRUE(has(electrical, "*type AnnEl        net_utilities      5   0   0\n"));
}

// Each form read, written (in the current form) and read again gives the
// same schedules, control, notes and gain types.
TEST_F(OperationsWriter, EveryFormComesBackTheSame) {
  // The number is the count of day types the model is set up with for that file: four for
  // office_v25, three for the others.
  const std::pair<const char*, int> cases[] = {
      {"office_oldest.opr", 3}, {"office_v10.opr", 3}, {"office_v20.opr", 3},
      {"office_v21.opr", 3},    {"office_v30.opr", 3}, {"office_v25.opr", 4},
  };
  for (const auto& [file, days] : cases) {
    // Without the reset, data of the case before could stay in the stores and hide a value that
    // was lost.
    reset_all_stores();
    test::set_up_operations_model(days);
    ASSERT_EQ(read_operations(1, fixture(std::string("operations/") + file)), 0) << file;
    const test::OperationsPicture before = test::picture(1, false);
    const int version = ZoneOperationsVersion.version[1];
    write_zone(1, "again.opr");
    ASSERT_EQ(read_operations(1, tmp.file("again.opr")), 0) << file << "\n" << term.output();
    EXPECT_EQ(test::picture(1, false), before) << file;
    // Compared on its own because the version may change: a zone in the oldest form stays at 0,
    // and the others are at 21 after the second read.
    EXPECT_EQ(ZoneOperationsVersion.version[1], version == kOperationsOldest ? 0 : 21) << file;
  }
}

// A zone with electrical data writes its dynamic occupants in their own
// form, so that the occupants come back rather than the electrical fields.
TEST_F(OperationsWriter, OccupantsOfAnElectricalZoneComeBack) {
  ASSERT_EQ(read_operations(1, fixture("operations/office_v21.opr")), 0);
  // Switches zone 1 to electrical lines; the power set next belongs to the fourth weekday gain,
  // the equipment.
  CasualGainPeriods.electrical[1] = 1;
  CasualGainPeriods.period(1, 4).power = 400.0f;
  const test::OperationsPicture before = test::picture(1);
  const std::string text = write_zone(1, "electrical.opr");
  EXPECT_TRUE(
      has(text, "   1,   8,  18,  2.00,  3.00,  1.00,  1.20,  0.70,  0.10,   0.60,   0.40\n"));
  EXPECT_TRUE(has(
      text, "   3,   0,  24,    150.0,     10.0,   0.40,    0.60, 0.00, 0,  400.0,    0.0, 1\n"));
  ASSERT_EQ(read_operations(1, tmp.file("electrical.opr")), 0) << term.output();
  EXPECT_EQ(test::picture(1), before);
}

// Values at the edges of each field: just inside it, filling it, past it,
// and negative where the sign takes the room. The reader takes words, so
// each is written whole and apart from the number before it, and comes back
// to the field's precision with the rest of the zone as it was.
TEST_F(OperationsWriter, ValuesAtAndPastTheirFieldsComeBack) {
  using enum test::Signs;
  using Where = test::StoredNumber;
  // An entry gives a name for messages, the field's width, its decimals (-1 for a whole number),
  // the signs to try and a function that finds the number in the stores. The address is asked for
  // at each use, as the stores are reset between values. Widths and decimals have to agree with
  // the writer, or the values tried miss the real edges. Starts are tried with negative values,
  // since a large positive one would lie after the end of its period.
  const test::EdgeField plain[] = {
      {"control index", 4, -1, Both, [] { return Where(&ZoneAirFlowControl.control_index[1]); }},
      {"lower set point", 10, 2, Both, [] { return Where(&ZoneAirFlowControl.lower_setpoint[1]); }},
      {"high set point", 10, 2, Both, [] { return Where(&ZoneAirFlowControl.high_setpoint[1]); }},
      {"range infiltration", 10, 3, Both,
       [] { return Where(&ZoneAirFlowControl.middle[1].infiltration); }},
      {"range ventilation", 10, 3, Both,
       [] { return Where(&ZoneAirFlowControl.middle[1].ventilation); }},
      {"range source zone", 5, -1, Both,
       [] { return Where(&ZoneAirFlowControl.middle[1].source_zone); }},
      {"range temperature", 10, 2, Both,
       [] { return Where(&ZoneAirFlowControl.middle[1].source_temperature); }},
      {"flow start", 4, -1, Negative, [] { return Where(&AirFlowPeriods.period(1, 2).start); }},
      {"flow end", 3, -1, Positive, [] { return Where(&AirFlowPeriods.period(1, 2).end); }},
      {"flow infiltration", 9, 3, Both,
       [] { return Where(&AirFlowPeriods.period(1, 2).infiltration); }},
      {"flow ventilation", 9, 3, Both,
       [] { return Where(&AirFlowPeriods.period(1, 2).ventilation); }},
      {"flow source zone", 5, -1, Both,
       [] { return Where(&AirFlowPeriods.period(1, 2).source_zone); }},
      {"flow temperature", 9, 2, Both,
       [] { return Where(&AirFlowPeriods.period(1, 2).source_temperature); }},
      {"type slot", 4, -1, Both, [] { return Where(&ZoneCasualGainTypes.slot(1, 3)); }},
      {"type attribute 2", 4, -1, Both,
       [] { return Where(&ZoneCasualGainTypes.attribute_2(1, 3)); }},
      {"gain start", 4, -1, Negative, [] { return Where(&CasualGainPeriods.period(1, 4).start); }},
      {"gain end", 4, -1, Positive, [] { return Where(&CasualGainPeriods.period(1, 4).end); }},
      {"sensible gain", 9, 1, Both, [] { return Where(&CasualGainPeriods.period(1, 4).sensible); }},
      {"latent gain", 9, 1, Both, [] { return Where(&CasualGainPeriods.period(1, 4).latent); }},
      {"radiant fraction", 7, 2, Negative,
       [] { return Where(&CasualGainPeriods.period(1, 4).radiant_fraction); }},
      {"convective fraction", 7, 2, Negative,
       [] { return Where(&CasualGainPeriods.period(2, 1).convective_fraction); }},
      {"men", 6, 2, Both, [] { return Where(&CasualGainPeriods.period(1, 2).men); }},
      {"air velocity", 6, 2, Both,
       [] { return Where(&CasualGainPeriods.period(1, 2).air_velocity); }},
  };
  // Written only in the lines of a zone with electrical data.
  const test::EdgeField electrical[] = {
      {"electrical convective fraction", 8, 2, Negative,
       [] { return Where(&CasualGainPeriods.period(1, 4).convective_fraction); }},
      {"power factor", 5, 2, Both,
       [] { return Where(&CasualGainPeriods.period(1, 4).power_factor); }},
      {"lag or lead", 2, -1, Both, [] { return Where(&CasualGainPeriods.period(1, 4).lag_lead); }},
      {"power", 7, 1, Both, [] { return Where(&CasualGainPeriods.period(1, 4).power); }},
      {"voltage", 7, 1, Both, [] { return Where(&CasualGainPeriods.period(1, 4).voltage); }},
      {"phase", 2, -1, Both, [] { return Where(&CasualGainPeriods.period(1, 4).phase); }},
  };
  using Table = std::span<const test::EdgeField>;
  // Spans let two tables of different lengths share one loop. The first runs with the electrical
  // flag off and the second with it on, as its columns are written only then.
  for (const auto& [with_electrical, table] :
       {std::pair(false, Table(plain)), std::pair(true, Table(electrical))}) {
    for (const test::EdgeField& f : table) {
      for (const double v : test::field_edges(f.width, f.decimals, f.signs)) {
        const std::string what = std::string(f.field) + " " + std::to_string(v);
        reset_all_stores();
        test::set_up_operations_model();
        ASSERT_EQ(read_operations(1, test::fixture("operations/office_v21.opr")), 0);
        CasualGainPeriods.electrical[1] = with_electrical ? 1 : 0;
        // A keyword that fills its field, right before the slot.
        ZoneCasualGainTypes.keyword(1, 3) = "equipment_rooms1";
        // Has to come after the read, which would overwrite it, and before the picture, which has
        // to contain it. The keyword above has 16 characters and leaves no blank of its own, so a
        // slot that fills its 4 places would run into the word if written without a gap.
        test::set_number(f.where(), v);
        // Taken back from the store, which may hold less than the double: as a float, 1234567.89
        // becomes 1234567.875.
        const double written = test::number(f.where());
        const test::OperationsPicture before = test::picture(1);
        const std::string text = write_zone(1, "edges.opr");
        EXPECT_EQ(text.find("**"), std::string::npos) << what << "\n" << text;
        ASSERT_EQ(read_operations(1, tmp.file("edges.opr")), 0) << what << "\n"
                                                                << text << term.output();
        // The text keeps only the decimals of the field, so the number is compared with a
        // tolerance that depends on them.
        EXPECT_NEAR(test::number(f.where()), written, test::field_precision(written, f.decimals))
            << what << "\n"
            << text;
        // The exact value replaces the rounded one, so that the pictures can be compared for
        // equality. A difference that remains is then in another field, such as a neighbour the
        // number ran into.
        test::set_number(f.where(), written);
        EXPECT_EQ(test::picture(1), before) << what << "\n" << text;
      }
    }
  }
}

// A write that fails is reported, closes the file and gives status 1.
TEST_F(OperationsWriter, FailedWriteClosesTheFileWithStatusOne) {
  ASSERT_EQ(read_operations(1, fixture("operations/office_v21.opr")), 0);
  int status = 0;
  // On Linux /dev/full opens normally and then refuses writes for lack of space, so this failure
  // comes after the opening. The call is made directly because write_zone expects status 0.
  EMKOPER(BaseFileUnit.unit + 1, "/dev/full", 1, status);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + 1));
  EXPECT_TRUE(
      has(term.output(), " Warning:  Operations file transfer error !\n returning to menu...\n"))
      << term.output();

  // Set back to 0, or the 1 from the first failure would pass for the second. Here the folder does
  // not exist, so the file cannot even be opened.
  status = 0;
  EMKOPER(BaseFileUnit.unit + 1, tmp.file("no/such/folder.opr"), 1, status);
  EXPECT_EQ(status, 1);
}

// A file that cannot be written whole (it would pass the file size limit)
// leaves the zone's old file byte for byte, and nothing beside it.
TEST_F(OperationsWriter, FileThatCannotBeWrittenWholeLeavesTheOldOne) {
  ASSERT_EQ(read_operations(1, fixture("operations/office_v21.opr")), 0);
  const std::string old = test::read_file(fixture("operations/office_v21.opr"));
  test::write_file(tmp.file("office.opr"), old);
  // The zone's file is well over 1024 bytes long, so its start fits and the write breaks off
  // partway. The status returned by the lambda comes back as the result of the call.
  EXPECT_EQ(test::with_file_size_limit(1024,
                                       [&] {
                                         int status = 0;
                                         EMKOPER(BaseFileUnit.unit + 1, tmp.file("office.opr"), 1,
                                                 status);
                                         return status;
                                       }),
            1);
  EXPECT_EQ(test::read_file(tmp.file("office.opr")), old);
  // A partly written file left under another name would show up in this listing.
  EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"office.opr"});
}

}  // namespace
}  // namespace halv
