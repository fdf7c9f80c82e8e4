// The word and number getters: walking along a line, their statuses, and
// the wording of their reports for "-", "W" and "F".
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/common_stores.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/xml_getters.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::TerminalSession;

using TextGetter = void (*)(std::string_view, int&, std::string&, int, std::string_view,
                            std::string_view, int&);

// A line as the line readers return it: blank-padded to 248 characters.
std::string model_line(std::string_view text) { return pad(text, 248); }

// The position is a zero-based offset that each getter moves past its word and the one separator
// that ends it. "zone_a" fills 0 to 5 and its blank is at 6, so the next read starts at 7; "12.5"
// fills 14 to 17, which leaves 19.
TEST(Getters, WalkAlongALine) {
  TerminalSession term;
  const std::string line = model_line("zone_a surf_b 12.5");
  int pos = 0;
  int status = 0;
  std::string word;
  EGETW(line, pos, word, 12, "W", "zone name", status);
  EXPECT_EQ(word, "zone_a");
  EXPECT_EQ(pos, 7);
  EGETW(line, pos, word, 12, "W", "surface name", status);
  EXPECT_EQ(word, "surf_b");
  float value = 0;
  EGETWR(line, pos, value, 0.f, 100.f, "F", "height", status);
  EXPECT_FLOAT_EQ(value, 12.5f);
  EXPECT_EQ(pos, 19);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.output(), "");
}

// EGETW ends a word at "|", while EGETP keeps it as part of the phrase and stops at the comma.
// From 0 the word getter therefore moves to 4, and the phrase getter to 8, past the comma at 7.
TEST(Getters, BarSeparatesWordsButNotPhrases) {
  TerminalSession term;
  const std::string line = model_line("abc|def, ghi");
  int pos = 0;
  int status = 0;
  std::string item;
  EGETW(line, pos, item, 12, "-", "word", status);
  EXPECT_EQ(item, "abc");
  EXPECT_EQ(pos, 4);
  EGETW(line, pos, item, 12, "-", "word", status);
  EXPECT_EQ(item, "def");
  pos = 0;
  EGETP(line, pos, item, 12, "-", "phrase", status);
  EXPECT_EQ(item, "abc|def");
  EXPECT_EQ(pos, 8);
  EGETP(line, pos, item, 12, "-", "phrase", status);
  EXPECT_EQ(item, "ghi");
}

// The width limits what is stored, not what is passed over. The ten letters of the first word are
// cut to four, yet the position moves to 11, so the rest of the word does not come back as the
// next one.
TEST(Getters, OverLongWordIsCutAtItsFieldAndNotTakenAsTheNextWord) {
  TerminalSession term;
  int status = 0;
  std::string word;
  int pos = 0;
  const std::string names = model_line("abcdefghij next");
  EGETW(names, pos, word, 4, "W", "name", status);
  EXPECT_EQ(word, "abcd");
  EXPECT_EQ(pos, 11);
  EGETW(names, pos, word, 4, "W", "name", status);
  EXPECT_EQ(word, "next");
  EXPECT_EQ(status, 0);

  // A number is read whole, however long its word: a value written whole
  // past its usual field comes back as itself.
  const std::string numbers = model_line("1234567890123456789012345.000 7");
  pos = 0;
  float big = 0;
  // The upper limit of 1e30 lies above the number, about 1.23e24, so the range check stays quiet
  // and the status shows the conversion alone.
  EGETWR(numbers, pos, big, 0.f, 1e30f, "F", "big", status);
  EXPECT_FLOAT_EQ(big, 1234567890123456789012345.f);
  EXPECT_EQ(status, 0);
  int seven = 0;
  // Getting 7 here proves that the position went past the whole long number and not just part of
  // it.
  EGETWI(numbers, pos, seven, 0, 10, "F", "count", status);
  EXPECT_EQ(seven, 7);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.output(), "");
}

// Where a word begins and ends on a line that is not padded: right after
// the separator before it, after a run of separators, from a position
// before the line, with NULs after it, and at the line's very end, which
// counts as the end of the line.
TEST(Getters, WordsAtTheEdgesOfTheirLine) {
  TerminalSession term;
  // The line is a std::string because one case holds NULs, which would end a plain C string. A
  // word that touches the end of the line is still delivered, but with status 1 and a position one
  // past the length: "cd" in "ab,cd" ends at 5 and gives 6.
  const struct {
    std::string line;
    int pos;
    const char* word;
    int next_pos;
    int status;
  } cases[] = {
      {"ab,cd", 0, "ab", 3, 0},
      {"ab,cd", 3, "cd", 6, 1},
      {"ab, |,\tcd e", 2, "cd", 10, 0},
      {"  xy z", -3, "xy", 5, 0},
      {std::string("ab\0\0 cd", 7), 0, "ab", 5, 0},
      {"a<b c", 0, "a<b", 4, 0},
      {"ab,", 3, "", 4, 1},
  };
  for (const auto& c : cases) {
    int pos = c.pos;
    int status = 0;
    // The old text shows that a read which finds nothing empties the word.
    std::string word = "old";
    EGETW(c.line, pos, word, 12, "-", "word", status);
    EXPECT_EQ(word, c.word) << c.line << " from " << c.pos;
    EXPECT_EQ(pos, c.next_pos) << c.line << " from " << c.pos;
    EXPECT_EQ(status, c.status) << c.line << " from " << c.pos;
  }

  // Numbers: the last word of a line that is not padded ends the line; an
  // integer there is not taken, a real there does not convert.
  int pos = 0;
  int status = 0;
  int count = -7;
  EGETWI("12,34", pos, count, 0, 99, "F", "count", status);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(pos, 3);
  // "34" ends the line, so the status is 1 and the count keeps the 12 of the read before. The
  // position still moves to 6, one past the length of 5.
  EGETWI("12,34", pos, count, 0, 99, "F", "count", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(pos, 6);
  float value = -7.f;
  // Position 1 is the comma itself, which is skipped as a leading separator. The blank after 2.5
  // is what lets the number convert; the same line without it fails below.
  pos = 1;
  EGETWR("1,2.5 ", pos, value, 0.f, 5.f, "F", "height", status);
  EXPECT_EQ(status, 0);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(term.output(), "");
  pos = 1;
  EGETWR("1,2.5", pos, value, 0.f, 5.f, "F", "height", status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(term.output(), " Failed: conversion of height value in 2.5\n");
}

// What each text getter does when nothing is left on the line. The status depends on the getter as
// well as on the letter: with "F", EGETW gives 1, EGETP and EGETDQ give 0, and EGETRM leaves the
// caller's status as it was.
TEST(Getters, EndOfLineStatusAndWording) {
  const struct {
    TextGetter get;
    const char* act;
    const char* file;
    int status;
    const char* report;
  } cases[] = {
      {EGETW, "-", "", 1, nullptr},
      {EGETW, "W", "", 1, "WARNING: Past end of line for zone name (word) in..."},
      {EGETW, "F", "", 1, "FAILURE: Past end of line for zone name (word) in..."},
      {EGETW, "W", "zone.geo", 1, "WARNING: in zone.geo past end of line for zone name in..."},
      {EGETP, "-", "", 0, nullptr},
      {EGETP, "W", "", 1, "WARNING: Past end of line for zone name (phrase) in..."},
      {EGETP, "F", "", 0, "FAILURE: Past end of line for zone name (phrase) in..."},
      {EGETP, "F", "zone.geo", 0,
       "FAILURE: in zone.geo past end of line for zone name (phrase) in..."},
      {EGETDQ, "-", "", 0, nullptr},
      {EGETDQ, "W", "", 1, "WARNING: Past end of line for zone name (phrase) in..."},
      {EGETDQ, "F", "", 0, "FAILURE: Past end of line for zone name (phrase) in..."},
      {EGETRM, "-", "", 5, nullptr},
      {EGETRM, "W", "", 1, "WARNING: no characters found for zone name string in:"},
      {EGETRM, "F", "", 5, "FAILURE: no characters found for zone name string in:"},
      {EGETRM, "W", "zone.geo", 1, "WARNING in zone.geo: no chars found for zone name string in:"},
      {EGETRM, "F", "zone.geo", 5, "FAILURE in zone.geo: no chars found for zone name string in:"},
  };
  const std::string line = model_line("zone_a");
  for (const auto& c : cases) {
    TerminalSession term;
    // The getters take the file name for their reports from this shared store. It is set for each
    // case, the empty name included, so that no name carries over from the case before.
    CurrentFileName.name = c.file;
    // Position 6 is just after "zone_a", so only padding remains. The getters run to the end of
    // the 248 characters and leave 249.
    int pos = 6;
    // A start of 5 tells a status that was left alone from one set to 0 or 1.
    int status = 5;
    std::string item = "old";
    // The counter is shared and runs on from case to case, so the difference is what matters.
    const int failures = GetterFailures.shown();
    c.get(line, pos, item, 12, c.act, "zone name", status);
    EXPECT_EQ(status, c.status) << c.act << ' ' << (c.report ? c.report : "");
    // The comparison gives 1 for "F" and 0 for the other letters. For a getter that answers "F"
    // with status 0, this count is what tells the caller of the failure.
    EXPECT_EQ(GetterFailures.shown() - failures, std::string_view(c.act) == "F") << c.act;
    EXPECT_EQ(item, "");
    EXPECT_EQ(pos, 249);
    EXPECT_EQ(term.output(), c.report ? std::string(c.report) + "\nzone_a\n" : "");
  }
}

// The report text outlives the call that made it. A letter the word getter does not know still
// sets status 1 but prints the last text made, so the output names "zone name" although "surface
// name" was asked for.
TEST(Getters, UnrecognisedLetterShowsThePreviousReportAgain) {
  TerminalSession term;
  const std::string line = model_line("zone_a");
  int pos = 6;
  int status = 0;
  std::string word;
  // This call makes the report that the next one shows again.
  EGETW(line, pos, word, 12, "W", "zone name", status);
  term.clear_output();
  pos = 6;
  status = 0;
  EGETW(line, pos, word, 12, "w", "surface name", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(term.output(), "WARNING: Past end of line for zone name (word) in...\nzone_a\n");
  pos = 6;
  status = 0;
  EGETP(line, pos, word, 12, "?", "surface name", status);  // counts as "F"
  EXPECT_EQ(status, 0);
}

// Separators before the text are skipped, but those inside it stay. From 4 the text starts at 8; a
// width of 8 ends it after "cde", and the position becomes 17, one past the character after the
// cut. Unlike an over-long word, the remainder is not passed over, so "fg" can still be read.
TEST(Getters, RestOfLineKeepsSeparatorsAndIsCutAtItsField) {
  TerminalSession term;
  const std::string line = model_line("name ,  a, b\tcde fg");
  int pos = 4;
  int status = 0;
  std::string rest;
  EGETRM(line, pos, rest, 248, "W", "rest", status);
  EXPECT_EQ(rest, "a, b\tcde fg");
  EXPECT_EQ(pos, 249);
  pos = 4;
  EGETRM(line, pos, rest, 8, "W", "rest", status);
  EXPECT_EQ(rest, "a, b\tcde");
  EXPECT_EQ(pos, 17);
  EXPECT_EQ(status, 0);
}

// The opening and closing quotes need not match: the apostrophe in "it's here" closes the phrase
// after "it", and a back quote may be closed by an apostrophe. Empty quotes give an empty phrase
// with status 0, not an end of line. In the last case a width of 5 yields three characters of the
// phrase.
TEST(Getters, QuotedPhrases) {
  const struct {
    const char* text;
    int width;
    const char* phrase;
  } cases[] = {
      {"\"Living room\" next", 32, "Living room"},
      {"  \"\" next", 32, ""},
      {"\"it's here\"", 32, "it"},
      {"`back quoted'", 32, "back quoted"},
      {"plain words", 32, "plain words"},
      {"\"abcdefgh\"", 5, "abc"},
  };
  for (const auto& c : cases) {
    TerminalSession term;
    int pos = 0;
    int status = 5;
    std::string phrase;
    EGETDQ(model_line(c.text), pos, phrase, c.width, "W", "label", status);
    EXPECT_EQ(phrase, c.phrase) << c.text;
    EXPECT_EQ(status, 0) << c.text;
  }
}

// Status 2 means that the word did not convert, and the value stays as it was. A value out of
// range is stored all the same: "W" reports it with status 0, "F" reports it with status 1, and
// "-" or an unknown letter says nothing. A blank line counts here as a failed conversion.
TEST(Getters, RealStatusesAndReports) {
  const struct {
    const char* text;
    const char* act;
    const char* file;
    int status;
    float value;
    const char* output;
  } cases[] = {
      {"abc", "-", "", 2, -7.f, " Failed: conversion of height value in abc\n"},
      {"abc", "W", "zone.geo", 2, -7.f, "Failed in zone.geo: conversion of height value in abc\n"},
      {"", "-", "", 2, -7.f, " Failed: conversion of height value in\n"},
      {"1.5D-1", "F", "", 0, 0.15f, ""},
      {"5.5", "-", "", 0, 5.5f, ""},
      {"5.5", "x", "", 0, 5.5f, ""},
      {"5.0", "F", "", 0, 5.f, ""},
      {"0", "F", "", 0, 0.f, ""},
      {"5.5", "W", "", 0, 5.5f,
       " \n WARNING in: 5.5\n the height value (5.5000) > normal  maximum 5.0000!\n"},
      {"5.5", "F", "", 1, 5.5f,
       " \n FAILURE in: 5.5\n the height value (5.5000) > allowable maximum 5.0000!\n"},
      {"-1", "W", "", 0, -1.f,
       " \n WARNING in: -1\n the height value (-1.0000) < normal minimum 0.00!\n"},
      {"-1", "F", "", 1, -1.f,
       " \n FAILURE in: -1\n the height value (-1.0000) < allowable minumum 0.00!\n"},
      {"-1", "F", "zone.geo", 1, -1.f,
       " \nFAILURE: in zone.geo: -1\n the height value (-1.0000) < allowable minumum 0.00!\n"},
  };
  for (const auto& c : cases) {
    TerminalSession term;
    CurrentFileName.name = c.file;
    int pos = 0;
    int status = 9;
    float value = -7.f;
    const int failures = GetterFailures.shown();
    // The limits 0 and 5 themselves are in range: the cases "0" and "5.0" pass with "F" without a
    // report.
    EGETWR(model_line(c.text), pos, value, 0.f, 5.f, c.act, "height", status);
    EXPECT_EQ(status, c.status) << c.text << ' ' << c.act;
    EXPECT_FLOAT_EQ(value, c.value) << c.text << ' ' << c.act;
    EXPECT_EQ(term.output(), c.output) << c.text << ' ' << c.act;
    // Every FAILURE report is counted, so that a caller can tell a file
    // read on past one.
    EXPECT_EQ(GetterFailures.shown() - failures, term.output().find("FAILURE") != std::string::npos)
        << c.text << ' ' << c.act;
  }
}

// A blank line gives status 1 without a report, where the real getter gives 2 with one. 3000000000
// is above 2147483647 and so fails as a conversion, before the range is looked at; 400 converts,
// is stored and is then reported against the limit of 360.
TEST(Getters, IntegerStatusesAndReports) {
  const struct {
    const char* text;
    const char* act;
    int status;
    int value;
    const char* output;
  } cases[] = {
      {"", "F", 1, -7, ""},
      {"12x", "-", 2, -7, " Failed: conversion of surface count value in 12x\n"},
      {"1.5", "-", 2, -7, " Failed: conversion of surface count value in 1.5\n"},
      {"3000000000", "-", 2, -7, " Failed: conversion of surface count value in 3000000000\n"},
      {"360", "F", 0, 360, ""},
      {"400", "W", 0, 400,
       " \n WARNING in: 400\n the surface count value (400) > normal maximum 360!\n"},
      {"400", "F", 1, 400,
       " \n FAILURE in: 400\n the surface count value (400) > allowable maximum 360!\n"},
      {"-3", "W", 0, -3, " \n WARNING in: -3\n the surface count value (-3) < normal minimum 0!\n"},
      {"-3", "F", 1, -3,
       " \n FAILURE in: -3\n the surface count value (-3) < allowable minimum 0!\n"},
  };
  for (const auto& c : cases) {
    TerminalSession term;
    int pos = 0;
    int status = 9;
    int value = -7;
    const int failures = GetterFailures.shown();
    EGETWI(model_line(c.text), pos, value, 0, 360, c.act, "surface count", status);
    EXPECT_EQ(status, c.status) << c.text << ' ' << c.act;
    EXPECT_EQ(value, c.value) << c.text << ' ' << c.act;
    EXPECT_EQ(term.output(), c.output) << c.text << ' ' << c.act;
    // A failed conversion prints "Failed", which this search does not match, so it must not raise
    // the count.
    EXPECT_EQ(GetterFailures.shown() - failures, term.output().find("FAILURE") != std::string::npos)
        << c.text << ' ' << c.act;
  }
}

// A plain number is its whole word only when a character that ends words
// follows it: a NUL, a letter or a field too short for it leave it to the
// word and the full conversion, which give what they always gave.
TEST(Getters, NumbersAndWhatFollowsThem) {
  // The xml flag picks the getter that also ends a number at "<". On "4.5<6 " that getter returns
  // 4.5 and moves to 4, while EGETWR takes "4.5<6" as one word and fails. After a failed
  // conversion the position is still past the bad word.
  const struct {
    std::string line;
    bool xml;
    int status;
    float value;
    int next_pos;
    const char* output;
  } cases[] = {
      {"4.5|6", false, 0, 4.5f, 4, ""},
      {"  4.5 ,6", false, 0, 4.5f, 6, ""},
      {std::string("4.5\0\0 6", 7), false, 0, 4.5f, 6, ""},
      {"4.5x 6", false, 2, -7.f, 5, " Failed: conversion of height value in 4.5x\n"},
      {"4.5<6", false, 2, -7.f, 6, " Failed: conversion of height value in 4.5<6\n"},
      {"4.5<6 ", true, 0, 4.5f, 4, ""},
      // 22 characters: the whole word, not its first 20 (whose exponent has
      // no digits)
      {"-123456789012345.5E-03 ", false, 0, -123456789012.3455f, 23, ""},
      {"-1234567890123.5E-03 ", false, 0, -1234567890.1235f, 21, ""},
      // beyond a single-precision real
      {"99999999999999999E22 ", false, 2, -7.f, 21,
       " Failed: conversion of height value in 99999999999999999E22\n"},
  };
  for (const auto& c : cases) {
    TerminalSession term;
    int pos = 0;
    int status = 9;
    float value = -7.f;
    if (c.xml) {
      EGETWRXML(c.line, pos, value, 0.f, 0.f, "-", "height", status);
    } else {
      // Both limits are 0, yet 4.5 gives status 0 and no report, because "-" asks for no range
      // report.
      EGETWR(c.line, pos, value, 0.f, 0.f, "-", "height", status);
    }
    EXPECT_EQ(status, c.status) << c.line;
    EXPECT_FLOAT_EQ(value, c.value) << c.line;
    EXPECT_EQ(pos, c.next_pos) << c.line;
    EXPECT_EQ(term.output(), c.output) << c.line;
  }

  // Integers likewise; one beyond the integers is not taken.
  const struct {
    // A comma or bar right after the digits ends the integer, and separators before it are
    // skipped: in " , 12 3" the digits are at 3 and 4, the blank at 5, and the position becomes 6.
    // The last two lines lie on either side of the largest 32-bit integer.
    const char* line;
    int status;
    int value;
    int next_pos;
  } integers[] = {
      {"12,3", 0, 12, 3},   {"12|3", 0, 12, 3},          {" , 12 3", 0, 12, 6},
      {"12.5 3", 2, -7, 5}, {"2147483648 3", 2, -7, 11}, {"+2147483647 3", 0, 2147483647, 12},
  };
  for (const auto& c : integers) {
    TerminalSession term;
    int pos = 0;
    int status = 9;
    int value = -7;
    EGETWI(c.line, pos, value, 0, 0, "-", "count", status);
    EXPECT_EQ(status, c.status) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
    EXPECT_EQ(pos, c.next_pos) << c.line;
  }
}

// Every float the free-form writer writes reads back as that float, the
// edges of the range included; beyond them a value reads as the nearest
// float while there is one.
TEST(Getters, RealsWrittenReadBackAsThemselves) {
  // The values next to FLT_MAX and FLT_MIN test the last digits written, and those below FLT_MIN
  // are subnormal, where fewer bits are left.
  const float values[] = {FLT_MAX,
                          -FLT_MAX,
                          std::nextafter(FLT_MAX, 0.0f),
                          FLT_MIN,
                          std::nextafter(FLT_MIN, 0.0f),
                          std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::denorm_min(),
                          0.0f,
                          -0.0f,
                          0.1f,
                          1.0E9f,
                          -123456.789f};
  for (const float v : values) {
    const std::string text = ff(v);
    int failure = 9;
    const float back = RDREAL(text, failure);
    EXPECT_EQ(failure, 0) << text;
    // The bits are compared because 0.0f and -0.0f are equal as floats, and the sign must survive.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << text;
  }
  struct Case {
    const char* text;
    int failure;
    float value;
  };
  // The smallest float is about 1.4E-45. 1E-45 is above half of it and rounds up to it, while
  // 1E-46 is below half and becomes zero without a failure. Too small is thus accepted, but too
  // large is refused.
  const Case cases[] = {
      {"3.40282347E+38", 0, FLT_MAX},  // as the writers write FLT_MAX
      {"-3.4028235E38", 0, -FLT_MAX},  // rounds to it
      {"3.4028236E+38", 1, 0.0f},      // past half its last unit: no float
      {"1E-45", 0, std::numeric_limits<float>::denorm_min()},
      {"1E-46", 0, 0.0f},   // nearer zero than the smallest
      {"1E-400", 0, 0.0f},  // below every double too
      {"-1E-400", 0, -0.0f},
  };
  for (const Case& c : cases) {
    int failure = 9;
    const float value = RDREAL(c.text, failure);
    EXPECT_EQ(failure, c.failure) << c.text;
    // After a failure the returned value is not checked.
    if (c.failure == 0) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(c.value))
          << c.text;
    }
  }
}

// RDINT and RDREAL tell of a failure through their flag alone; STR2REAL and STR2INT also print a
// line naming the item.
TEST(Getters, WholeTextConverters) {
  TerminalSession term;
  int failure = 9;
  EXPECT_FLOAT_EQ(STR2REAL("2.5E1", "floor area", failure), 25.f);
  EXPECT_EQ(failure, 0);
  EXPECT_EQ(RDINT(" 42 ", failure), 42);
  EXPECT_EQ(failure, 0);
  RDINT("3000000000", failure);
  EXPECT_EQ(failure, 1);
  RDREAL("1e39", failure);  // beyond a single-precision real
  EXPECT_EQ(failure, 1);
  // Checked before the printing converters are given bad text, so that the silence of the refusals
  // above is tested by itself.
  EXPECT_EQ(term.output(), "");

  STR2REAL("1.2.3", "floor area", failure);
  EXPECT_EQ(failure, 1);
  STR2INT("  ", "zone count", failure);
  EXPECT_EQ(failure, 1);
  // The two blanks passed to STR2INT are shown as a single one between the brackets.
  EXPECT_EQ(term.output(),
            "Error converting floor area (1.2.3) to real.\n"
            "Error converting zone count ( ) to integer.\n");
}

}  // namespace
}  // namespace halv
