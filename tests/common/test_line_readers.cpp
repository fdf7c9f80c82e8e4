// The model text line readers: comment lines, trailing comments, item counts,
// the end of the file, read errors and the fatal item-count message.
#include <gtest/gtest.h>

#include <string>

#include "common/common_stores.h"
#include "common/fixed_text.h"
#include "common/line_readers.h"
#include "common/program_stop.h"
#include "common/units.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

using Reader = void (*)(int, std::string&, int, int&, int, std::string_view, int&);

// The tests share this one unit, so those that open several files in turn close it at the end of
// each round.
constexpr int kUnit = 21;

// Each text goes to the same file in the test's temporary directory and is then opened on the
// shared unit, ready for its first line to be read.
class LineReaders : public HalvTest {
 protected:
  void open(const std::string& path) { ASSERT_EQ(open_unit(kUnit, path, {}), 0); }
  void open_text(const std::string& text) {
    test::write_file(tmp.file("lines.txt"), text);
    open(tmp.file("lines.txt"));
  }
};

TEST_F(LineReaders, FixtureModelFileLineByLine) {
  open(test::fixture("common/readers_lines.txt"));
  // The text is given without its padding. The count takes a run of blanks, commas and tabs as one
  // separator, so "alpha,,beta" has two items, but "|" does not separate and "alpha|beta" has one.
  struct Expected {
    const char* text;
    int items;
  };
  const Expected expected[] = {
      {"*Geometry 1.1,GEN,office  ", 4},  // the trailing comment is cut, "#" included
      {"*vertex,0.0,0.0,0.0  ", 4},       // after two comment lines in a row
      {"   ", 0},                         // blanks before "#": a blank line
      {"1.0 2.0 3.0 ", 3},
      {"alpha,,beta", 2},
      {"alpha , beta", 2},
      {"alpha|beta", 1},
      {"\t,\t,,", 0},
      {"\"quoted ", 1},  // a "#" inside quotes cuts the line all the same
      {"", 0},
      {"*end", 1},
  };
  std::string line;
  int items = -5;
  int status = -5;
  for (const Expected& e : expected) {
    // An expected count of 99 makes the reader count the items without insisting on a number; none
    // of these lines has 99, and none is fatal.
    LSTRIPC(kUnit, line, 99, items, 1, "zone data", status);
    ASSERT_EQ(status, 0) << e.text;
    EXPECT_EQ(line, pad(e.text, kLstripcWidth));
    EXPECT_EQ(items, e.items) << e.text;
  }
  // Only comment lines are left: the end of the file, silently with flag 0,
  // the line and the count as they were.
  LSTRIPC(kUnit, line, 99, items, 0, "zone data", status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(line, pad("*end", kLstripcWidth));
  EXPECT_EQ(items, 1);
  EXPECT_EQ(term.output(), "");
}

// The expected count chooses what happens to the items: -1 leaves the caller's 7 alone, 0 sets it
// to 0 although the line has three words, and 3 is checked against the line and returned.
TEST_F(LineReaders, ExpectedCountZeroNegativeAndMatching) {
  open_text("a b c\na b c\na b c\n");
  std::string line;
  int items = 7;
  int status = 0;
  LSTRIPC(kUnit, line, -1, items, 1, "list", status);
  EXPECT_EQ(items, 7);
  LSTRIPC(kUnit, line, 0, items, 1, "list", status);
  EXPECT_EQ(items, 0);
  LSTRIPC(kUnit, line, 3, items, 1, "list", status);
  EXPECT_EQ(items, 3);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(term.output(), "");
}

// The record is cut to the width before a comment is looked for. The "#" after the last x is
// therefore lost, and the line counts as one full item. What was cut off does not come back: the
// next read gives the next record.
TEST_F(LineReaders, EachMemberCutsAndPadsToItsWidth) {
  const struct {
    Reader read;
    int width;
  } members[] = {{STRIPC, kStripcWidth},
                 {LSTRIPC, kLstripcWidth},
                 {LSTRIPC4, kLstripc4Width},
                 {STRIPC1K, kStripc1kWidth},
                 {STRIPC2500, kStripc2500Width}};
  for (const auto& m : members) {
    // A "#" just past the width is not seen; the short record is padded.
    open_text(std::string(m.width, 'x') + "#y z\nshort\n");
    std::string line;
    int items = 0;
    int status = 0;
    m.read(kUnit, line, 99, items, 1, "long line", status);
    EXPECT_EQ(line, std::string(m.width, 'x')) << m.width;
    EXPECT_EQ(items, 1);
    m.read(kUnit, line, 99, items, 1, "long line", status);
    EXPECT_EQ(line, pad("short", m.width));
    // The next reader opens its own text on the same unit.
    close_unit(kUnit);
  }
}

// The line has two items where three are expected, since the empty place between the commas does
// not count. The stop comes even with flag 0, which silences the end of the file and read errors.
// A file name that begins with a blank is treated as no name.
TEST_F(LineReaders, ItemCountMismatchIsFatalAndFails) {
  const struct {
    Reader read;
    const char* file;
    const char* message;
  } cases[] = {
      {LSTRIPC, "zone.geo", " Fatal error:  In zone.geo expecting  3 items (surface list) in..."},
      {STRIPC, "zone.geo", " Fatal error: In zone.geo expecting  3 items (surface list) in..."},
      {STRIPC1K, "zone.geo", " Fatal error:  In zone.geo expecting  3 items (surface list) in..."},
      {LSTRIPC, "", " Fatal error:  Expecting  3 items (surface list) in..."},
      {LSTRIPC, "  zone.geo", " Fatal error:  Expecting  3 items (surface list) in..."},
  };
  for (const auto& c : cases) {
    open_text("# surfaces\nwall_a,,floor_b\n");
    CurrentFileName.name = c.file;
    term.clear_output();
    std::string line;
    int items = 0;
    int status = 0;
    HALV_EXPECT_STOP(c.read(kUnit, line, 3, items, 0, "surface list", status), kFailureStatus);
    EXPECT_EQ(term.output(), std::string(c.message) + "\nwall_a,,floor_b\n");
    close_unit(kUnit);
  }
}

// Blanks before the "#" make this a blank line and not a comment line, so it is returned with 0
// items instead of being skipped, and 0 is not the 2 expected. No line is shown after the message.
TEST_F(LineReaders, BlankLineWithAFixedCountIsFatal) {
  open_text("   # no items here\n");
  std::string line;
  int items = 0;
  int status = 0;
  HALV_EXPECT_STOP(LSTRIPC(kUnit, line, 2, items, 1, " ", status), kFailureStatus);
  EXPECT_EQ(term.output(), " Fatal error:  Expecting  2 items ( ) in...\n");
}

// With flag 1 the end of the file is reported after a line holding one blank. The status is 2, and
// the line and count stay as they were, without even padding. A description of blanks alone is
// shown as a single blank.
TEST_F(LineReaders, EndOfFileReported) {
  const struct {
    const char* file;
    const char* description;
    const char* message;
  } cases[] = {
      {"zone.geo", "zone data", " In zone.geo error reading (zone data) EOF sensed."},
      {"", "zone data", " Error reading zone data EOF sensed."},
      {"", "   ", " Error reading   EOF sensed."},
  };
  for (const auto& c : cases) {
    open_text("# only a comment\n");
    CurrentFileName.name = c.file;
    term.clear_output();
    std::string line = "kept";
    int items = 4;
    int status = 0;
    LSTRIPC(kUnit, line, 99, items, 1, c.description, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(line, "kept");
    EXPECT_EQ(items, 4);
    EXPECT_EQ(term.output(), std::string(" \n") + c.message + "\n");
    close_unit(kUnit);
  }
}

// On a read error LSTRIPC shows the line the caller passed in, while STRIPC1K shows the last
// record it read.
TEST_F(LineReaders, ReadErrorWarnsWithTheLineOrTheLastRecordRead) {
  open_text("last record read\n");
  std::string line;
  int items = 0;
  int status = 0;
  // This is the record that STRIPC1K shows later, after the unit has been closed and LSTRIPC has
  // been called in between.
  STRIPC1K(kUnit, line, 0, items, 1, "zone data", status);
  LSTRIPC(kUnit, line, 0, items, 1, "zone data", status);
  close_unit(kUnit);
  term.clear_output();

  CurrentFileName.name = "zone.geo";
  line = "caller's line";
  LSTRIPC(kUnit, line, 0, items, 1, "zone data", status);  // the unit is closed
  EXPECT_EQ(status, 1);
  EXPECT_EQ(line, "caller's line");
  STRIPC1K(kUnit, line, 0, items, 1, "zone data", status);
  EXPECT_EQ(status, 1);
  CurrentFileName.name = "";
  LSTRIPC(kUnit, line, 0, items, 1, "zone data", status);
  // Flag 0 suppresses the warning but not the status, so the four failing calls leave three
  // reports.
  LSTRIPC(kUnit, line, 0, items, 0, "zone data", status);  // silent
  EXPECT_EQ(status, 1);
  EXPECT_EQ(term.output(),
            " Warning:  In zone.geo error reading (zone data) in...\n"
            "caller's line\n"
            " Warning:  In zone.geo error reading (zone data) in...\n"
            "last record read\n"
            " Warning:  Error reading: zone data\n"
            "caller's line\n");
}

}  // namespace
}  // namespace halv
