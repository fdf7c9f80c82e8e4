// Reading ENVBUILD, the building checks with their questions, and the
// element checks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "windcp/building_input.h"
#include "ventora_test.h"

namespace ventora {
namespace {

using test::VentoraTest;

// Feeds ENVBUILD text from a string, so each test states its whole input file. read only parses;
// check also runs the building checks, which may ask questions, so answers must be queued before
// check is called.
class BuildingInput : public VentoraTest {
 protected:
  int read(const std::string& text) {
    std::istringstream in(text);
    return read_building_description(in);
  }
  // Reads and checks a building with no element sets.
  int check(const std::string& record_one) {
    EXPECT_EQ(read(record_one + "\n"), 0);
    return check_building_description();
  }
};

// The eight values are free format: commas or blanks part them, they may run over two lines, and
// whatever follows the eighth on its line is ignored.
TEST_F(BuildingInput, RecordOneOnOneOrTwoLines) {
  ASSERT_EQ(read("7.5, 10 30 12\n15 0.22 2 20 anything after\n"), 0);
  const BuildingDescriptionType& b = BuildingDescription;
  EXPECT_EQ(b.PAD, 7.5f);
  EXPECT_EQ(b.SbH, 10.0f);
  EXPECT_EQ(b.BdX, 30.0f);
  EXPECT_EQ(b.BdY, 12.0f);
  EXPECT_EQ(b.Bdz, 15.0f);
  EXPECT_EQ(b.VeEXP, 0.22f);
  EXPECT_EQ(b.Islope, 2);
  EXPECT_EQ(b.Phi, 20.0f);
  // Without the reset, values left by the first read could satisfy the comparisons below.
  reset_ventora_stores();
  ASSERT_EQ(read("7.5 10 30 12 15 .22 2 2.0E1\n"), 0);
  EXPECT_EQ(BuildingDescription.VeEXP, 0.22f);
  EXPECT_EQ(BuildingDescription.Phi, 20.0f);
  EXPECT_EQ(ElementSetTable.NELEM, 0);
  EXPECT_EQ(output(), "");
}

// A file that ends too early and a value that cannot be read give different messages. The first
// record has seven values, and the fifth announces two elements but holds one, so both are
// incomplete. A blank element number reads as 0 and is refused like 51.
TEST_F(BuildingInput, ReadFailures) {
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"0 10 10 10 10 0.22 0\n", " The  file ENVBUILD is not complete\n"},
      {"0 10 10 ten 10 0.22 0 0\n", " Error when reading the file ENVBUILD\n"},
      {"0 10 10 10 10 0.22 1.5 0\n",
       " Error when reading the file ENVBUILD\n"},  // Islope is an integer
      {"0 10 10 10 10 0.22 0 0\nx\n", " Error when reading the file ENVBUILD\n"},
      {"0 10 10 10 10 0.22 0 0\n1\n2\n 1     500     500\n",
       " The  file ENVBUILD is not complete\n"},
      {"0 10 10 10 10 0.22 0 0\n1\n1\n 1     5x0     500\n",
       " Error when reading the file ENVBUILD\n"},
      {"0 10 10 10 10 0.22 0 0\n1\n1\n51     500     500\n",
       " Element number out of range (1-50) for ielm=          51\n"},
      {"0 10 10 10 10 0.22 0 0\n1\n1\n       500     500\n",
       " Element number out of range (1-50) for ielm=           0\n"},
  };
  // The whole output is compared, so a second message after the first failure would fail the case.
  for (const Case& c : cases) {
    reset_ventora_stores();
    clear_output();
    EXPECT_EQ(read(c.file), 1) << c.file;
    EXPECT_EQ(output(), c.message) << c.file;
    EXPECT_EQ(RunStatus, 1);
  }
  EXPECT_EQ(ElementSetTable.NELEM, 0) << "a refused element number is never stored";
}

// After record one come groups of a facade number, an element count and that many fixed-column
// lines: 2 columns for the number, 8 for each position, then the name. Positions without a point
// have two implied decimals, so 1000 is 10.00 m, and become fractions of the facade's size: 200 is
// 2.00 m of 8 m, or 0.25. The blank line before facade 5 is skipped, as is text after a facade
// number or count.
TEST_F(BuildingInput, ElementFieldsAndFractions) {
  // Facade 1 is 10 m long and 8 m high; facade 2 is 5 m wide; the roof 10 by 5.
  ASSERT_EQ(read("0 8 10 5 8 0.22 0 0\n"
                 "1\n2\n"
                 " 1    1000     200North window one\n"
                 " 2    2.50  1 0 0 \n"
                 "2 extra values\n1 ignored\n"
                 " 4     -25\n"
                 "\n5\n1\n"
                 " 6  25E1       2.5Roof light\n"
                 "6\n1\n"
                 " 7    .5      .5\n"),
            0);
  struct Case {
    int ielm, iface;
    float XL, ZH;
    const char* name;
  } cases[] = {
      {1, 1, 10.0f / 10.0f, 2.0f / 8.0f, "North window one"},  // implied decimals
      {2, 1, 2.5f / 10.0f, 1.0f / 8.0f, ""},                   // blanks inside a field ignored
      {4, 2, -0.25f / 5.0f, 0.0f, ""},                         // short line: blank fields
      {6, 5, 2.5f / 10.0f, 2.5f / 5.0f, "Roof light"},
      {7, 6, 0.5f, 0.5f, ""},  // floor: kept in metres
      {3, 0, 0.0f, 0.0f, ""},  // never given
  };
  for (const Case& c : cases) {
    const ElementSet& row = ElementSetTable.row(c.ielm);
    EXPECT_EQ(row.iface, c.iface) << c.ielm;
    EXPECT_EQ(row.XL, c.XL) << c.ielm;
    EXPECT_EQ(row.ZH, c.ZH) << c.ielm;
    // Names are stored padded with blanks to 40 characters, so the expected name is padded the
    // same way.
    EXPECT_EQ(row.name, (std::string(c.name) + std::string(40, ' ')).substr(0, 40)) << c.ielm;
  }
  // NELEM is the highest element number given, not the count: five elements are read here and
  // number 3 stays empty.
  EXPECT_EQ(ElementSetTable.NELEM, 7);
}

// The 2 passed below is the number of implied decimals, used only when the field has no point:
// 25E1 is 0.25 times 10, or 2.5, while 2.5D1 is 25. An exponent may be a bare sign, so 1.5-1 is
// 0.15. A blank field is a valid zero, but a lone sign, an exponent letter without digits or a
// second point is an error.
TEST_F(BuildingInput, FixedFields) {
  struct Case {
    const char* field;
    bool ok;
    float value;
  } cases[] = {
      {"    1000", true, 10.0f}, {"     250", true, 2.5f},    {"    2.50", true, 2.5f},
      {"        ", true, 0.0f},  {" 1 0 0  ", true, 1.0f},    {"    -150", true, -1.5f},
      {"    25E1", true, 2.5f},  {"   2.5D1", true, 25.0f},   {"   1.5-1", true, 0.15f},
      {"       5", true, 0.05f}, {"     abc", false, 0.0f},   {"    1.5E", false, 0.0f},
      {"       -", false, 0.0f}, {"     1.2.3", false, 0.0f},
  };
  for (const Case& c : cases) {
    float value = 0.0f;
    EXPECT_EQ(fixed_field_real(c.field, 2, value), c.ok) << c.field;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.field;
    }
  }
  int n = 0;
  EXPECT_TRUE(fixed_field_int(" 7", n));
  EXPECT_EQ(n, 7);
  EXPECT_TRUE(fixed_field_int("-9", n));
  EXPECT_EQ(n, -9);
  EXPECT_FALSE(fixed_field_int(" x", n));
}

// Each record has one value outside its hard limits, which ends the check with status 1 and no
// question. The ratios come from the dimensions: in the RbH case Bdz 10 over SbH 1 gives 10, above
// 8. The last three pass the 0-50 limit on PAD but break the tighter 12.5, which holds as soon as
// a ratio is not 1.
TEST_F(BuildingInput, RangeChecksInOrder) {
  struct Case {
    const char* record;
    const char* message;
  } cases[] = {
      {"0 0 10 10 10 0.22 0 0", " SbH out of range (>0)\n"},
      {"0 10 10 10 0 0.22 0 0", " Bdz out of range (>0)\n"},
      {"0 10 -1 10 10 0.22 0 0", " BdX out of range (>0)\n"},
      {"0 10 10 0 10 0.22 0 0", " BdY out of range (>0)\n"},
      {"50.1 10 10 10 10 0.22 0 0", " PAD out of range (0-50)\n"},
      {"0 10 10 10 10 0.46 0 0", " VeEXP out of range (.10-.45)\n"},
      {"0 10 10 10 10 0.09 0 0", " VeEXP out of range (.10-.45)\n"},
      {"0 10 10 10 10 0.22 3 0", " Islope out of range (0-2)\n"},
      {"0 10 10 10 10 0.22 1 51", " Phi out of range (0-50)\n"},
      {"0 1 10 10 10 0.22 0 0", " RbH out of range (0.-8.)\n"},
      {"20 10 10 10 12 0.22 0 0", " PAD out of range (0-12.5)\n"},  // RbH 1.2
      {"20 10 12 10 10 0.22 0 0", " PAD out of range (0-12.5)\n"},  // FAR 1.2
      {"20 10 10 12 10 0.22 0 0", " PAD out of range (0-12.5)\n"},  // SAR 1.2
  };
  for (const Case& c : cases) {
    reset_ventora_stores();
    clear_output();
    EXPECT_EQ(check(c.record), 1) << c.record;
    EXPECT_EQ(output(), c.message) << c.record;
    EXPECT_EQ(RunStatus, 1);
  }
  // Batch mode silences the message but not the failure: the return value is still 1.
  reset_ventora_stores();
  BatchMode = true;
  clear_output();
  EXPECT_EQ(check("0 0 10 10 10 0.22 0 0"), 1);
  EXPECT_EQ(output(), "") << "batch mode shows no range message";
}

// PAD 20 lies above the 12.5 of the previous test's last cases, yet passes here because every
// dimension is 10 and so each ratio is 1.
TEST_F(BuildingInput, DenseSurroundingsOnlyForACube) {
  EXPECT_EQ(check("20 10 10 10 10 0.22 0 0"), 0);
  EXPECT_EQ(RunStatus, 0);
}

// With BdX 30, BdY 12 and Bdz 15, facades 1 and 3 have FAR 2.00 and SAR 0.80, and facades 2 and 4
// the reverse; roof and floor show the values of facade 1. All values lie inside the confidence
// ranges, so no question comes before the table.
TEST_F(BuildingInput, RatioTable) {
  // RbH 15 / 10, FAR 30 / 15 and 12 / 15, SAR the other way round.
  EXPECT_EQ(check("7.5 10 30 12 15 0.22 2 20"), 0);
  const std::string indent(10, ' ');
  EXPECT_EQ(output(), indent +
                          "RbH      1.5\n"
                          "\n" +
                          indent + "FAR1     FAR2     FAR3     FAR4     FAR5     FAR6\n" + indent +
                          " 2.00      0.80      2.00      0.80      2.00      2.00\n"
                          "\n" +
                          indent + "SAR1     SAR2     SAR3     SAR4     SAR5     SAR6\n" + indent +
                          " 0.80      2.00      0.80      2.00      0.80      0.80\n");
  reset_ventora_stores();
  BatchMode = true;
  clear_output();
  EXPECT_EQ(check("7.5 10 30 12 15 0.22 2 20"), 0);
  EXPECT_EQ(output(), "");
}

// VeEXP 0.42 is within the hard limit of 0.45 but past the confidence limit of 0.40, so the user
// decides. Neither x nor an empty line is taken as an answer, which makes three questions in all.
TEST_F(BuildingInput, ContinueQuestionAskedUntilNOrY) {
  answers("x\n\ny\n");
  EXPECT_EQ(check("0 10 10 10 10 0.42 0 0"), 0);
  const std::string question = " do you want to continue? (N/Y) ";
  // The ratio table is printed once the question is passed; the output is cut where it begins.
  EXPECT_EQ(output().substr(0, output().find("          RbH")),
            " VeEXP out of confidence range (.10-.40)\n" + question + question + question);
  EXPECT_EQ(RunStatus, 0);
}

// A no repeats the message, with its own spacing, and ends the check with status 1. The table is
// missing from the expected text because it comes only after the confidence questions. In the RbH
// case FAR is also outside, 10 / 45 being 0.22, but RbH is asked about first and the no stops
// there.
TEST_F(BuildingInput, ContinueQuestionAnsweredNo) {
  struct Case {
    const char* record;
    const char* messages;
  } cases[] = {
      {"0 10 10 10 10 0.42 0 0",
       " VeEXP out of confidence range (.10-.40)\n do you want to continue? (N/Y)  VeEXP out of  "
       "confidence range (.10-.40)\n"},
      {"0 10 10 10 45 0.22 0 0",  // RbH 4.5
       " RbH out of confidence range (.5-4.)\n do you want to continue? (N/Y)  RbH out of  "
       "confidence range (.5-4.)\n"},
      {"0 10 50 10 10 0.22 0 0",  // FAR 5
       " FAR out of confidence range (.5-4.)\n do you want to continue? (N/Y)  FAR out of  "
       "confidence range (.5-4.)\n"},
      {"0 10 10 4 10 0.22 0 0",  // SAR 0.4
       " SAR out of confidence range (.5-4.)\n do you want to continue? (N/Y)  SAR out of "
       "confidence range (.5-4.)\n"},
  };
  for (const Case& c : cases) {
    reset_ventora_stores();
    clear_output();
    // The answer is a whole word, so its first letter is enough to count as N.
    answers("no\n");
    EXPECT_EQ(check(c.record), 1) << c.record;
    EXPECT_EQ(output(), c.messages);
    EXPECT_EQ(RunStatus, 1);
  }
}

// The x uses up the only line, so the repeated question meets the end of the input. That counts as
// a failure rather than a yes, and the question is not asked again forever.
TEST_F(BuildingInput, EndOfInputAtAQuestion) {
  answers("x\n");
  EXPECT_EQ(check("0 10 10 10 10 0.42 0 0"), 1);
  EXPECT_EQ(
      output(),
      " VeEXP out of confidence range (.10-.40)\n do you want to continue? (N/Y)  do you want to "
      "continue? (N/Y) \n End of input while waiting for an answer\n");
  EXPECT_EQ(RunStatus, 1);
}

// VeEXP 0.42, RbH 4.5, FAR 0.22 and SAR 0.09 are all outside their confidence ranges. No answers
// are queued: batch mode goes on as if each were yes, and prints no table either.
TEST_F(BuildingInput, ConfidenceQuestionsPassInBatchMode) {
  BatchMode = true;
  EXPECT_EQ(check("0 10 10 4 45 0.42 0 0"), 0);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(RunStatus, 0);
}

// Writes the stores directly instead of reading a file, so RbH and the aspect ratios can be
// combined freely without dimensions that produce them.
class ElementChecks : public VentoraTest {
 protected:
  // One element of facade iface with the given fractions, on a building of
  // RbH rbh and aspect ratios 1.
  void element(float VeEXP, float RbH, float PAD, int iface, float XL, float ZH) {
    // The reset comes first, so a test must change BatchMode or a single ratio after calling
    // element, not before.
    reset_ventora_stores();
    clear_output();
    BuildingDescriptionType& b = BuildingDescription;
    b.VeEXP = VeEXP;
    b.RbH = RbH;
    b.PAD = PAD;
    b.FAR.fill(1.0f);
    b.SAR.fill(1.0f);
    ElementSetTable.row(3) = {iface, XL, ZH, std::string(40, ' '), 1};
    ElementSetTable.NELEM = 3;
  }
};

// The wall limits depend on VeEXP: .07-.93 at 0.22 and .1-.9 at 0.30. A wall's ZH moves to the
// nearer limit whatever the answer, and a no only sets refused, as 0.95 becoming 0.9 with refused
// 1 shows. Roof and floor get the question too, but their ZH stays. An empty answer counts as yes
// here, unlike in the building questions.
TEST_F(ElementChecks, HeightsAgainstTheirLimits) {
  const std::string question =
      " Do you want to assign to the element the CP value   of the upper /lower limit ? ";
  struct Case {
    float VeEXP, RbH;
    int iface;
    float ZH;
    const char* answer;
    std::string messages;
    float ZH_after;
    int refused;
  } cases[] = {
      {0.22f, 1.5f, 1, 0.95f, "y\n",
       " ZH out of range (.07-.93) for element =           3\n" + question, 0.93f, 0},
      {0.22f, 1.5f, 2, 0.05f, "\n",
       " ZH out of range (.07-.93) for element =           3\n" + question, 0.07f, 0},
      {0.30f, 1.5f, 3, 0.95f, "N\n", " ZH out of range (.1-.9) for ielm=           3\n" + question,
       0.9f, 1},
      {0.30f, 1.0f, 4, 0.08f, "y\n", " ZH out of range (.1-.9) for ielm=           3\n" + question,
       0.1f, 0},
      {0.22f, 1.0f, 1, 0.95f, "", "", 0.95f, 0},  // reference configuration: kept
      {0.22f, 1.0f, 1, 1.0f, "", "", 1.0f, 0},
      {0.22f, 1.5f, 1, 0.5f, "", "", 0.5f, 0},
      {0.22f, 1.5f, 5, 0.05f, "n\n",
       " ZH out of confidence range  for element =           3\n" + question, 0.05f, 1},
      {0.30f, 1.5f, 6, 0.95f, "y\n",
       " ZH out of confidence range  for element =           3\n" + question, 0.95f, 0},
      {0.22f, 1.0f, 0, 0.0f, "y\n",
       " ZH out of range (.07-.93) for element =           3\n" + question, 0.07f,
       0},  // never given: checked as a wall, no aspect ratios of its own
  };
  for (const Case& c : cases) {
    element(c.VeEXP, c.RbH, 0.0f, c.iface, 0.5f, c.ZH);
    answers(c.answer);
    // A refused element does not stop the run, so the result is 0 for both answers.
    EXPECT_EQ(check_element(3), 0) << c.iface << " " << c.ZH;
    EXPECT_EQ(output(), c.messages) << c.iface << " " << c.ZH;
    const ElementSet& row = ElementSetTable.row(3);
    EXPECT_EQ(row.ZH, c.ZH_after) << c.iface << " " << c.ZH;
    EXPECT_EQ(row.refused, c.refused) << c.iface << " " << c.ZH;
    EXPECT_EQ(RunStatus, 0);
  }
}

// A position outside 0 to 1 is an error, not a question. ZH 1.2 is also above the wall limit of
// .93, but only the range message appears, so this check comes first. The ends themselves are
// allowed: the test above accepts ZH 1.0.
TEST_F(ElementChecks, PositionOutOfRangeEndsTheRun) {
  struct Case {
    float XL, ZH;
    const char* message;
  } cases[] = {
      {1.001f, 0.5f, " XL out of range (0.0-1.0) for ielm=           3\n"},
      {-0.01f, 0.5f, " XL out of range (0.0-1.0) for ielm=           3\n"},
      {0.5f, 1.2f, " ZH out of range (0.0-1.0) for ielm=           3\n"},
  };
  for (const Case& c : cases) {
    element(0.22f, 1.5f, 0.0f, 1, c.XL, c.ZH);
    EXPECT_EQ(check_element(3), 1);
    EXPECT_EQ(output(), c.message);
    EXPECT_EQ(RunStatus, 1);
  }
  element(0.22f, 1.5f, 0.0f, 1, 1.001f, 0.5f);
  BatchMode = true;
  EXPECT_EQ(check_element(3), 1);
  EXPECT_EQ(output(), "");
}

// The reference configuration, in which the wall limits are not applied, is met here with VeEXP
// 0.22, RbH 1, PAD 0 and ratios of 1. Each change below breaks one part, and element puts the rest
// back in between.
TEST_F(ElementChecks, ReferenceConfigurationNeedsEveryPart) {
  element(0.22f, 1.0f, 0.0f, 2, 0.5f, 0.5f);
  EXPECT_TRUE(in_reference_configuration(2));
  BuildingDescription.PAD = 0.5f;
  EXPECT_FALSE(in_reference_configuration(2));
  element(0.22f, 1.0f, 0.0f, 2, 0.5f, 0.5f);
  // Ratios are looked up by facade number, so this takes facade 2 out and leaves facade 1 in.
  // Facade 0, an element never given, does not qualify at all.
  BuildingDescription.SAR[2] = 1.2f;
  EXPECT_FALSE(in_reference_configuration(2));
  EXPECT_TRUE(in_reference_configuration(1));
  EXPECT_FALSE(in_reference_configuration(0));
}

// ZH 0.95 is above the .9 limit for VeEXP 0.30. With nobody to ask, it is moved to 0.9 and the
// element is kept, as after a yes.
TEST_F(ElementChecks, BatchModeAnswersYes) {
  element(0.30f, 1.5f, 0.0f, 1, 0.5f, 0.95f);
  BatchMode = true;
  EXPECT_EQ(check_element(3), 0);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(ElementSetTable.row(3).ZH, 0.9f);
  EXPECT_EQ(ElementSetTable.row(3).refused, 0);
}

}  // namespace
}  // namespace ventora
