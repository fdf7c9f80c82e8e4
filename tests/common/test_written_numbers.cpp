// The check of an import's numbers against the fields its files hold them
// in: a value fits when the written line reads back as its numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/written_numbers.h"

namespace halv {
namespace {

constexpr WrittenNumber kFirst{"X co-ordinate", "zone geometry file", {11, 5}};
constexpr WrittenNumber kJoined{"Y co-ordinate", "zone geometry file", {11, 5}, true};

TEST(WrittenNumbers, AFieldAfterAnotherMustLeaveAColumnBlank) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    bool first;   // fits as the first field of its line
    bool joined;  // fits right after another field
  } cases[] = {
      {0.0, true, true},          {-999.99999, true, true},
      {-999.999995, true, false},  // written -1000.00000
      {-1000.0, true, false},     {9999.99999, true, true},
      {9999.999995, true, false},  // written 10000.00000
      {10000.0, true, false},     {-9999.99999, true, false},
      {-10000.0, false, false},   {99999.99999, true, false},
      {100000.0, false, false},   {nan, false, false},
      {inf, false, false},        {-inf, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written_number_fits(kFirst, c.value), c.first) << c.value;
    EXPECT_EQ(written_number_fits(kJoined, c.value), c.joined) << c.value;
  }
}

// Near each power of ten and the field's limits: a joined value fits
// exactly when a line of a number and then it reads back as two numbers,
// the second the one written.
TEST(WrittenNumbers, AJoinedValueFitsWhenItsLineReadsBack) {
  for (int e = 0; e <= 6; ++e) {
    for (const double base : {std::pow(10.0, e), std::pow(10.0, e) - 0.000005}) {
      for (const double v :
           {base, std::nextafter(base, 0.0), std::nextafter(base, 2 * base + 1), -base,
            -std::nextafter(base, 0.0), -std::nextafter(base, 2 * base + 1)}) {
        const std::string written = fmt_F(v, kJoined.field);
        std::istringstream line(fmt_F(-1.5, kJoined.field) + written);
        std::vector<std::string> words;
        for (std::string w; line >> w;) words.push_back(w);
        const bool reads_back = words.size() == 2 && words[0] == "-1.50000" &&
                                written.find('*') == std::string::npos &&
                                words[1] == written.substr(written.find_first_not_of(' '));
        EXPECT_EQ(written_number_fits(kJoined, v), reads_back) << v << " [" << written << "]";
      }
    }
  }
}

TEST(WrittenNumbers, TheMisfitNamesValueOwnerFieldFileAndLimits) {
  EXPECT_EQ(
      written_number_misfit(kJoined, -1000.0, "of a vertex on layer Hall"),
      "the Y co-ordinate -1000.00000 of a vertex on layer Hall does not fit its field F11.5 in the "
      "zone geometry file (limits -999.99999 and 9999.99999)");
  EXPECT_EQ(
      written_number_misfit(kFirst, 1e6, ""),
      "the X co-ordinate 1000000.00000 does not fit its field F11.5 in the zone geometry file "
      "(limits -9999.99999 and 99999.99999)");
}

// A number of a file read as text: a value that fits is its field byte for
// byte; a wider one keeps the field's decimals and stands apart from what
// comes before it, so that a line of fields reads back as its numbers.
TEST(WrittenNumbers, AValueTooWideForItsFieldIsWrittenWhole) {
  constexpr FixedField kPoint{10, 5};
  const struct {
    double value;
    const char* written;
  } cases[] = {
      {1.0, "   1.00000"},
      {-999.99999, "-999.99999"},  // fills the field: as it always was
      {9999.99999, "9999.99999"},
      {-1210.0, " -1210.00000"},
      {12000.0, " 12000.00000"},
      {9999.999995, " 10000.00000"},  // rounds past the field
      {-530000.25, " -530000.25000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(whole_F(c.value, kPoint), c.written) << c.value;
    // After other text a value that fills its field is kept apart too.
    std::string line = "x";
    append_whole_F(line, c.value, kPoint);
    EXPECT_EQ(line, std::string(c.written[0] == ' ' ? "x" : "x ") + c.written) << c.value;
  }
  std::string line;
  for (const double v : {12000.0, 0.0, -1210.0}) append_whole_F(line, v, kPoint);
  for (const double v : {-999.99999, 9999.99999}) append_whole_F(line, v, kPoint);
  std::istringstream words(line);
  std::vector<double> read;
  for (double v; words >> v;) read.push_back(v);
  EXPECT_EQ(read, (std::vector<double>{12000.0, 0.0, -1210.0, -999.99999, 9999.99999})) << line;
}

// A value that fills its field gets a blank only where the line needs one
// to keep it apart; a separator already written is enough.
TEST(WrittenNumbers, AFieldThatFillsItsWidthIsKeptApart) {
  constexpr FixedField kValue{8, 3};
  const struct {
    const char* before;
    double value;
    const char* line;
  } cases[] = {
      {"", 1500.0, "1500.000"},     {"x", 1500.0, "x 1500.000"},     {"x ", 1500.0, "x 1500.000"},
      {"x,", 1500.0, "x,1500.000"}, {"x,", 15000.0, "x, 15000.000"}, {"x", 15.0, "x  15.000"},
  };
  for (const auto& c : cases) {
    std::string line = c.before;
    append_whole_F(line, c.value, kValue);
    EXPECT_EQ(line, c.line) << c.value;
  }
  const struct {
    const char* before;
    long long value;
    const char* line;
  } integers[] = {
      {"", 123, "123"},        {"7", 123, "7 123"},     {"7", 12, "7 12"},
      {"7", 12345, "7 12345"}, {"7,", -100, "7, -100"}, {"7", 1, "7  1"},
  };
  for (const auto& c : integers) {
    std::string line = c.before;
    append_whole_I(line, c.value, 3);
    EXPECT_EQ(line, c.line) << c.value;
  }
  EXPECT_EQ(whole_I(12345, 3), " 12345");
  EXPECT_EQ(whole_I(12, 3), " 12");
}

// An integer field read by columns holds a value that fills it; one past it
// is named with the field's limits.
TEST(WrittenNumbers, IntegersOfColumnsFitOrAreNamed) {
  const WrittenInteger count{"vertex count", "THF file", 2};
  for (const long long v : {99LL, -9LL, 0LL}) EXPECT_TRUE(written_integer_fits(count, v)) << v;
  for (const long long v : {100LL, -10LL}) EXPECT_FALSE(written_integer_fits(count, v)) << v;
  EXPECT_EQ(written_integer_misfit(count, 100, "of zone hall"),
            "the vertex count 100 of zone hall does not fit its field I2 in the THF file "
            "(limits -9 and 99)");
  EXPECT_EQ(written_integer_misfit({"digit", "file", 1}, -1, ""),
            "the digit -1 does not fit its field I1 in the file (limits 0 and 9)");
}

}  // namespace
}  // namespace halv
