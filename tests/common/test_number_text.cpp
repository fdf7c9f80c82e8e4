// Numbers as short left-justified texts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "halv_test.h"

namespace halv {
namespace {

using Writer = void (*)(float, std::string&, int&, int&);

// Checks the routines that turn numbers into short texts, mostly with tables of a value and its
// exact expected text. For the real writers expect_case makes the call through a Writer pointer
// and checks text, length and status together, so one table can mix several writers. The integer,
// significant-figure, prefix and position writers have other arguments and are called directly.
// The size of a value selects the layout, so many of the values lie on or next to a limit between
// two layouts.
struct Case {
  Writer writer;
  const char* name;
  float value;
  const char* text;
};

// The outputs start with wrong values, so a writer that leaves one of them unset fails. A status
// of 0 is required of every case, also of those whose text is NaN or asterisks.
void expect_case(const Case& c) {
  std::string text = "old";
  int length = -1;
  int status = -1;
  c.writer(c.value, text, length, status);
  EXPECT_EQ(text, c.text) << c.name << "(" << c.value << ")";
  EXPECT_EQ(length, static_cast<int>(std::string(c.text).size()))
      << c.name << "(" << c.value << ")";
  EXPECT_EQ(status, 0) << c.name << "(" << c.value << ")";
}

class NumberText : public test::HalvTest {};

TEST_F(NumberText, Rel16strExamplesAndBandLimits) {
  // The limit 1000000 still belongs to the lower band and gives 0.10000E+07, while 1000001 gets
  // the longer 1.000001E+06. In the middle bands five significant digits are kept: 123.456 becomes
  // 123.46 and 12345.67 becomes 12346.
  const Case cases[] = {
      {REL16STR, "REL16STR", 1234567.0f, "1.234567E+06"},
      {REL16STR, "REL16STR", 123456.7f, "0.12346E+06"},
      {REL16STR, "REL16STR", 12345.67f, "12346."},
      {REL16STR, "REL16STR", 123.456f, "123.46"},
      {REL16STR, "REL16STR", 10000.0f, "10000."},
      {REL16STR, "REL16STR", 1.5f, "1.5000"},
      {REL16STR, "REL16STR", 0.5f, "0.50000"},
      {REL16STR, "REL16STR", 0.05f, "0.0500000"},
      {REL16STR, "REL16STR", 0.000005f, "5.000000E-06"},
      {REL16STR, "REL16STR", 0.0000005f, "0.00"},
      {REL16STR, "REL16STR", 1.0E-6f, "1.000000E-06"},  // not near zero
      {REL16STR, "REL16STR", 1000000.0f, "0.10000E+07"},
      {REL16STR, "REL16STR", 1000001.0f, "1.000001E+06"},
      {REL16STR, "REL16STR", 10.0f, "10.000"},
      {REL16STR, "REL16STR", 0.1f, "0.1000000"},
      {REL16STR, "REL16STR", -123.456f, "-123.46"},
      {REL16STR, "REL16STR", std::nanf(""), "NaN"},
  };
  for (const auto& c : cases) expect_case(c);
}

TEST_F(NumberText, OtherRealWritersByBand) {
  // A value that does not fit its field gives a field full of asterisks, and the status stays 0.
  // -1500000 would be -1.5000E+06, 11 characters for a field of 10. A caller therefore can't find
  // an overflow from the status.
  const Case cases[] = {
      {REL12STR, "REL12STR", 2000000.0f, "2.000000E+06"},
      {REL12STR, "REL12STR", 20000.0f, "20000."},
      {REL12STR, "REL12STR", 1.5f, "1.500"},
      {REL12STR, "REL12STR", 0.05f, "0.050000"},
      {REL10STR, "REL10STR", 12.3f, "12."},
      {REL10STR, "REL10STR", 0.5f, "0.50"},
      {REL10STR, "REL10STR", 150.0f, "0.15E+03"},
      {REL10STR, "REL10STR", 0.05f, "0.050"},
      {REL10STR, "REL10STR", -1500000.0f, "**********"},  // 1PE10.4 needs 11
      {REL10STR, "REL10STR", 0.0005f, "5.000E-04"},       // below 0.001: 1PE10.3
      {REL10STR, "REL10STR", -0.0005f, "-5.000E-04"},
      {REL10STR, "REL10STR", std::nanf(""), "NaN"},
      {RELSTR, "RELSTR", 2000000.0f, "2.000000E+06"},
      {RELSTR, "RELSTR", 20000.0f, "20000.000"},
      {RELSTR, "RELSTR", 0.5f, "0.50000"},
      {RELSTR, "RELSTR", 0.00005f, "0.0000500000"},
      {RELSTR, "RELSTR", std::nanf(""), "NaN"},
      {RELESTR, "RELESTR", 2000000.0f, "0.2000E+07"},
      {RELESTR, "RELESTR", 20000.0f, "20000."},
      {RELESTR, "RELESTR", 500.0f, "500."},
      {RELESTR, "RELESTR", 0.5f, "0.500"},
      {RELESTR, "RELESTR", 0.0005f, "0.5000E-03"},
      {RELESTR, "RELESTR", -9999.9f, "******"},  // rounds to -10000., 7 characters
      {RELESTR, "RELESTR", -5000.0f, "-5000."},
  };
  for (const auto& c : cases) expect_case(c);
}

TEST_F(NumberText, NearZeroIsZeroTextExceptForExpstr) {
  // The negative value shows that the zero text carries no minus sign.
  for (Writer w : {REL16STR, REL12STR, REL10STR, RELSTR, RELESTR})
    for (float v : {0.0f, 5.0E-7f, -5.0E-7f}) expect_case({w, "real writer", v, "0.00"});
  std::string text;
  int length = 0;
  int status = 0;
  EXPSTR(0.0f, text, length, status);
  EXPECT_EQ(text, "0.000E+00");
  EXPSTR(5.0E-7f, text, length, status);
  EXPECT_EQ(text, "5.000E-07");
}

TEST_F(NumberText, IntstrAndExpstr) {
  std::string text;
  int length = 0;
  // The status starts at 5 to show that INTSTR sets it to 0, unlike EXPSTR below.
  int status = 5;
  INTSTR(-42, text, length, status);
  EXPECT_EQ(text, "-42");
  EXPECT_EQ(length, 3);
  EXPECT_EQ(status, 0);
  INTSTR(0, text, length, status);
  EXPECT_EQ(text, "0");
  EXPECT_EQ(length, 1);
  // -2147483648 has 11 characters, one more than the field of 10, so asterisks fill the field.
  INTSTR(INT_MIN, text, length, status);
  EXPECT_EQ(text, "**********");
  EXPECT_EQ(length, 10);

  status = 7;  // EXPSTR leaves the caller's status alone on success
  EXPSTR(1234.5f, text, length, status);
  EXPECT_EQ(text, "1.234E+03");  // 1234.5 is halfway: to the even digit
  EXPECT_EQ(length, 9);
  EXPECT_EQ(status, 7);
}

TEST_F(NumberText, Rel12strOfNanFailsWithMessage) {
  std::string text = "old";
  int length = 9;
  int status = 0;
  // REL12STR differs from the other real writers, which write NaN as a text with status 0. It
  // clears the text and the length, so the old contents can't be taken for a result.
  REL12STR(std::nanf(""), text, length, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(text, "");
  EXPECT_EQ(length, 0);
  EXPECT_EQ(term.output(),
            " REL12STR: invalid real or > 12 char: " + std::string(14, ' ') + "NaN\n");
}

struct SigCase {
  float value;
  float rounded;
  const char* text;
};

TEST_F(NumberText, Sigfigstr) {
  // All cases ask for three figures. Rounding can add a digit, as 99999 becomes 100000, and zeros
  // fill up short values, as 5 becomes 5.00. At 2.0E10 the text changes to the exponent layout,
  // while 2.0E8 is still written out.
  const SigCase cases[] = {
      {12345.0f, 12300.0f, "12300."}, {12.345f, 12.3f, "12.3"},
      {5.0f, 5.0f, "5.00"},           {1000.0f, 1000.0f, "1000."},
      {0.012345f, 0.012f, "0.012"},   {99999.0f, 100000.0f, "100000."},
      {999.4f, 999.0f, "999."},       {-12345.0f, -12300.0f, "-12300."},
      {2.0E8f, 2.0E8f, "200000000."}, {2.0E10f, 2.0E10f, "0.200E+11"},
  };
  for (const auto& c : cases) {
    float rounded = 0.0f;
    std::string text;
    int length = 0;
    SIGFIGSTR(c.value, 3, rounded, text, length);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_EQ(length, static_cast<int>(std::string(c.text).size())) << c.value;
    // The rounded value comes from float arithmetic, so it is compared within a few units in the
    // last place, while the text must match exactly.
    EXPECT_FLOAT_EQ(rounded, c.rounded) << c.value;
  }
}

TEST_F(NumberText, SigfigstrEndsOnInfinity) {
  float rounded = 0.0f;
  std::string text;
  int length = 0;
  // Scaling an infinity never brings it into range, so the point is that the call returns. The
  // text itself is left open, except that it can't be empty.
  SIGFIGSTR(INFINITY, 3, rounded, text, length);
  EXPECT_GE(length, 1);
}

struct PrefixCase {
  float value;
  const char* text;
  const char* word;
  const char* letter;
};

TEST_F(NumberText, Siprefix) {
  // A value of exactly 1000 units stays as it is, so 1000000 is 1000 kilo and not 1 mega. -2000
  // gets no prefix although 12345 does, and 5.0E21 falls back to a plain exponent text.
  const PrefixCase cases[] = {
      {12345.0f, "12.3", "kilo", "k"}, {0.5f, "500.", "milli", "m"},
      {1000.0f, "1000.", "", ""},      {1000000.0f, "1000.", "kilo", "k"},
      {2.5E9f, "2.50", "giga", "G"},   {2.0E-9f, "2.00", "nano", "n"},
      {-2000.0f, "-2000.", "", ""},    {0.0f, "0.000", "", ""},
      {5.0E21f, "0.500E+22", "", ""},
  };
  for (const auto& c : cases) {
    float rounded = 0.0f;
    // Both strings start as "x", which no case expects, so a call that leaves them alone is
    // noticed.
    std::string text, word = "x", letter = "x";
    int length = 0;
    SIPREFIX(c.value, 3, rounded, text, length, word, letter);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_EQ(word, c.word) << c.value;
    EXPECT_EQ(letter, c.letter) << c.value;
  }
  float rounded = 0.0f;
  std::string text, word, letter;
  int length = 0;
  SIPREFIX(12345.0f, 3, rounded, text, length, word, letter);
  // The rounded value is given in the prefixed unit: 12.3 to go with kilo, not 12300.
  EXPECT_FLOAT_EQ(rounded, 12.3f);
  // 0.001 must come out in milli, not as 1000 of the next smaller unit.
  SIPREFIX(0.001f, 3, rounded, text, length, word, letter);
  EXPECT_EQ(word, "milli");
}

TEST_F(NumberText, Latlongstr) {
  std::string text;
  // The sign becomes the letter, and zero counts as N and E. Each number fills seven columns
  // before its letter, so the text has 16 characters.
  LATLONGSTR(55.9f, -4.2f, text);
  EXPECT_EQ(text, "   55.9N    4.2W");
  LATLONGSTR(0.0f, 0.0f, text);
  EXPECT_EQ(text, "    0.0N    0.0E");
  LATLONGSTR(-33.9f, 151.2f, text);
  EXPECT_EQ(text, "   33.9S  151.2E");
}

}  // namespace
}  // namespace halv
