/*
 * Checks reading and writing of the thermal function file. TFUNCREAD fills ThermalFunctions and
 * marks the affected zones in NonLinearThermalFlags, and TFUNCWRT writes the same store back out.
 * A file gives the number of functions and then, for each one, its number, its location, its
 * equation count and one line per equation. The tests feed this reader a fixture, the writer's own
 * output and short texts with a single fault. The failures differ in kind: most return a status,
 * but a line with the wrong number of items stops the program.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/program_stop.h"
#include "constructions/thermal_functions.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::read_file;
using test::write_file;

constexpr int kUnit = 40;

class ThermalFunctionsTest : public test::HalvTest {
 protected:
  // Three zones in the model set the limit for the zone checks and for the flags that a function
  // of zone 0 marks.
  ThermalFunctionsTest() { ModelSize.zones = 3; }
  int read(std::string file, int feedback = 0) {
    int ier = -99;
    TFUNCREAD(file, kUnit, feedback, ier);
    return ier;
  }
  // Writes the text to the same temporary file each time, so a test can try several texts in turn.
  int read_text(const std::string& text) {
    write_file(tmp.file("t.nlt"), text);
    return read(tmp.file("t.nlt"));
  }
};

TEST_F(ThermalFunctionsTest, ReadsTheFixtureAndMarksItsZones) {
  NonLinearThermalFlags.zone[4] = 1;  // beyond the model's zones: left alone
  ASSERT_EQ(read(fixture("constructions/thermal_functions.nlt"), 1), 0);
  const ThermalFunctionsType& t = ThermalFunctions;
  EXPECT_EQ(term.output(), "Thermal configuration file successfuly read!\n");
  ASSERT_EQ(t.count, 2);
  EXPECT_EQ(NonLinearThermalFlags.model, 1);
  // Function 1 names zone 1 alone. Function 2 has zone 0, which stands for all zones of the model
  // and marks 1 to 3, while zone 4 keeps the flag set above.
  for (int z = 1; z <= 4; ++z) EXPECT_EQ(NonLinearThermalFlags.zone[z], 1) << z;
  EXPECT_EQ(t.zone[1], 1);
  EXPECT_EQ(t.surface[1], 3);
  EXPECT_EQ(t.layer[1], 2);
  EXPECT_EQ(t.equations[1], 2);
  EXPECT_EQ(t.zone[2], 0);
  EXPECT_EQ(t.equations[2], 1);
  EXPECT_FLOAT_EQ(t.property(1, 2), 3.0f);
  EXPECT_FLOAT_EQ(t.t_min(1, 1), -20.0f);
  EXPECT_FLOAT_EQ(t.t_max(1, 2), 100.0f);
  EXPECT_FLOAT_EQ(t.B(1, 1), 0.001f);
  EXPECT_FLOAT_EQ(t.c(1, 2), 2.0f);
  EXPECT_FLOAT_EQ(t.A(2, 1), 1000.0f);
  EXPECT_FLOAT_EQ(t.E(2, 1), -3.5f);
  EXPECT_FLOAT_EQ(t.e(2, 1), 0.25f);
}

TEST_F(ThermalFunctionsTest, WriterLayoutReadsBack) {
  ASSERT_EQ(read(fixture("constructions/thermal_functions.nlt")), 0);
  ThermalFunctions.property(1, 1) = 1.2f;  // written as a whole number
  const ThermalFunctionsType before = ThermalFunctions;
  std::string out = "written.nlt";
  int ier = -99;
  TFUNCWRT(out, kUnit, 1, ier);
  ASSERT_EQ(ier, 0);
  EXPECT_EQ(term.output(), "Thermal configuration file successfuly saved!\n");
  const std::string text = read_file(tmp.file("written.nlt"));
  // The expected start of the file, down to the first equation. An equation line has 13 items:
  // number, property type, lowest and highest temperature, then A, B, b, C, c, D, d, E and e.
  const std::string head =
      " 2     # Total number of thermal functions\n"
      "  1          # thermal function No.\n"
      "  1  3  2    # actuator location\n"
      "  2          # Total thermal equations\n"
      "# No T  MIN(Temp.)MAX      A          B        b       C        c       D        d        E "
      "       e\n"
      "  1  1  -20.00   40.00     0.5000  0.001000   1.00  0.000000   0.00  0.000000   0.00  "
      "0.000000   0.00\n";
  EXPECT_EQ(text.substr(0, head.size()), head);

  // The store is emptied so that the values compared below can only come from the written file.
  ThermalFunctions = {};
  ASSERT_EQ(read(tmp.file("written.nlt")), 0);
  ThermalFunctionsType expected = before;
  // The property 1.2 went out as the whole number 1, so that is the one value expected to change.
  expected.property(1, 1) = 1.0f;
  const ThermalFunctionsType& t = ThermalFunctions;
  EXPECT_EQ(t.count, expected.count);
  EXPECT_TRUE(t.zone == expected.zone && t.surface == expected.surface &&
              t.layer == expected.layer);
  EXPECT_TRUE(t.equations == expected.equations);
  EXPECT_TRUE(t.property == expected.property && t.t_min == expected.t_min &&
              t.t_max == expected.t_max);
  EXPECT_TRUE(t.A == expected.A && t.B == expected.B && t.b == expected.b && t.C == expected.C);
  EXPECT_TRUE(t.c == expected.c && t.D == expected.D && t.d == expected.d && t.E == expected.E &&
              t.e == expected.e);
}

TEST_F(ThermalFunctionsTest, ValuesWiderThanTheirFieldsReadBack) {
  ThermalFunctionsType& t = ThermalFunctions;
  t.count = 1;
  t.zone[1] = 1;
  // In the three-column layout, 110 would leave no blank after the zone: "  1110  2" reads as two
  // items instead of three.
  t.surface[1] = 110;
  t.layer[1] = 2;
  t.equations[1] = 1;
  t.property(1, 1) = 2.0f;
  t.t_min(1, 1) = -50.0f;
  t.t_max(1, 1) = 5000.0f;
  // With six decimals this is -20.500000, ten characters, as many as the B column has in the
  // layout above together with its leading blanks.
  t.B(1, 1) = -20.5f;
  t.b(1, 1) = -99.5f;
  const ThermalFunctionsType before = t;
  std::string out = "wide.nlt";
  int ier = -99;
  TFUNCWRT(out, kUnit, 0, ier);
  ASSERT_EQ(ier, 0);
  EXPECT_EQ(read_file(tmp.file("wide.nlt")).find('*'), std::string::npos);
  t = {};
  ASSERT_EQ(read(tmp.file("wide.nlt")), 0);
  EXPECT_EQ(t.surface[1], 110);
  EXPECT_FLOAT_EQ(t.t_max(1, 1), 5000.0f);
  EXPECT_TRUE(t.B == before.B && t.b == before.b && t.t_min == before.t_min);

  // Values far past any function's make a line longer than its reader takes
  // (it would stop the program on it): the earlier file is kept.
  const std::string earlier = read_file(tmp.file("wide.nlt"));
  // Written out in full, 1.0e30 has 31 digits before the decimal point, so these five coefficients
  // alone take more than 155 characters.
  for (auto* coefficient : {&t.A, &t.B, &t.C, &t.D, &t.E}) (*coefficient)(1, 1) = 1.0e30f;
  term.set_input("y\n");  // replace the file
  TFUNCWRT(out, kUnit, 0, ier);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(read_file(tmp.file("wide.nlt")), earlier);
}

TEST_F(ThermalFunctionsTest, CountZeroClearsTheZoneFlagsOnly) {
  NonLinearThermalFlags.zone[2] = 1;
  // The comment line before the count is skipped, and so is the text after the number.
  ASSERT_EQ(read_text("# none\n 0     # Total number of thermal functions\n"), 0);
  EXPECT_EQ(NonLinearThermalFlags.model, 0);
  EXPECT_EQ(NonLinearThermalFlags.zone[2], 0);
  EXPECT_EQ(ThermalFunctions.count, 0);
}

TEST_F(ThermalFunctionsTest, SteeringValuesOutOfRangeEndTheRead) {
  const std::string location = " 1\n 1 1 1\n";
  // Status 1 stands for a number that was read but lies outside its range, status 2 for one that
  // could not be read at all, whether because of a letter or the end of the file. The last text
  // announces two functions and holds one.
  const struct {
    const char* what;
    std::string text;
    int status;
  } cases[] = {
      {"count above 12", "13\n", 1},
      {"count not a number", "x\n", 2},
      {"four equations", " 1\n" + location + " 4\n", 1},
      {"property type 4", " 1\n" + location + " 1\n 1 4 0 10 0 0 0 0 0 0 0 0 0\n", 1},
      {"equation number 0", " 1\n" + location + " 1\n 0 1 0 10 0 0 0 0 0 0 0 0 0\n", 1},
      {"file ends early", " 2\n" + location + " 0\n", 2},
  };
  for (const auto& c : cases) {
    ThermalFunctions = {};
    EXPECT_EQ(read_text(c.text), c.status) << c.what;
    // A refused count must not stay in the store, where a later loop over the functions or
    // equations would run past the arrays.
    EXPECT_LE(ThermalFunctions.count, kMaxThermalFunctions) << c.what;
    EXPECT_LE(ThermalFunctions.equations[1], kMaxThermalEquations) << c.what;
  }
  std::string missing = "missing.nlt";
  int ier = 0;
  TFUNCREAD(missing, kUnit, 0, ier);
  // A file that is not there has its own status, distinct from the 1 and 2 of bad contents.
  EXPECT_EQ(ier, -301);
}

TEST_F(ThermalFunctionsTest, IndicesOutsideTheStoreAreKeptSafely) {
  // Function numbers 0 and 15 keep their location under the running index;
  // zones beyond the model are reported and kept, never marked beyond 82.
  ASSERT_EQ(read_text(" 2\n 0\n 90 1 1\n 0\n 15\n -4 121 17\n 0\n"), 0);
  EXPECT_EQ(ThermalFunctions.zone[1], 90);
  EXPECT_EQ(ThermalFunctions.zone[2], -4);
  EXPECT_EQ(ThermalFunctions.surface[2], 121);
  for (int z = 1; z <= 3; ++z) EXPECT_EQ(NonLinearThermalFlags.zone[z], 0);
  EXPECT_NE(term.output().find("WARNING"), std::string::npos);
}

// The read goes on past a failed value, but its status is the worst it met.
TEST_F(ThermalFunctionsTest, MaximumBelowMinimumIsReportedAndKept) {
  // The equation has a minimum of 50 and a maximum of 20. The 20 is stored as it stands, and
  // status 1 reports the conflict.
  ASSERT_EQ(read_text(" 1\n 1\n 1 1 1\n 1\n 1 1 50 20 0 0 0 0 0 0 0 0 0\n"), 1);
  EXPECT_FLOAT_EQ(ThermalFunctions.t_max(1, 1), 20.0f);
  EXPECT_NE(term.output().find("FAILURE"), std::string::npos);
}

TEST_F(ThermalFunctionsTest, LineWithTheWrongItemCountStopsTheProgram) {
  // The location line has two items where zone, surface and layer are needed. This ends in a
  // program stop, so no status comes back to the caller.
  HALV_EXPECT_STOP(read_text(" 1\n 1\n 1 1\n"), kFailureStatus);
}

}  // namespace
}  // namespace halv
