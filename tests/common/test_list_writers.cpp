// Delimited lists of array elements, with stops and continuation.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "common/list_writers.h"
#include "halv_test.h"

namespace halv {
namespace {

// Checks the list writers by calling them on a range of one-based item numbers and comparing the
// text, its length and the item number to go on from. ILIST is called through ilist, which returns
// its three outputs as one Result; the real and text writers get the fields of a Result directly.
// The fields start at -5, so an output that is left unset fails a comparison with 0. A next of 0
// means the range is finished, and another item number is the last one written.
struct Result {
  std::string text;
  int length = -5;
  int next = -5;
};

// Every call starts from a new Result, so nothing from an earlier list can satisfy a later check.
Result ilist(const std::vector<int>& v, int first, int last, char delimiter, int width = 80) {
  Result r;
  ILIST(first, last, v, delimiter, r.text, width, r.length, r.next);
  return r;
}

TEST(ListWriters, IntegerListsByDelimiter) {
  const std::vector<int> v{5, 12, 7};
  struct {
    char delimiter;
    const char* text;
  } cases[] = {{'C', "5,12,7"}, {'S', "5 12 7"}, {'T', "5\t12\t7"}, {'N', "5 12 7"}};
  for (const auto& c : cases) {
    const Result r = ilist(v, 1, 3, c.delimiter);
    EXPECT_EQ(r.text, c.text) << c.delimiter;
    EXPECT_EQ(r.length, static_cast<int>(std::string(c.text).size()));
    EXPECT_EQ(r.next, 0);
  }
  const Result one = ilist(v, 2, 2, 'C');
  EXPECT_EQ(one.text, "12");  // one item: no delimiter
  EXPECT_EQ(one.length, 2);
  // First after last is an empty range: it ends normally with next 0, not with an error.
  const Result none = ilist(v, 3, 2, 'C');
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.length, 0);
  EXPECT_EQ(none.next, 0);
}

TEST(ListWriters, StopsAtTheLastWholeItemAndContinues) {
  const std::vector<int> v{5, 12, 7, 300};
  // "5,12,7" ends at position 6 of 8, while 300 would end at position 10. The delimiter and a
  // blank after the last whole item count in the length, hence 8 and not 6.
  Result r = ilist(v, 1, 4, 'C', 8);
  EXPECT_EQ(r.text, "5,12,7, ");
  EXPECT_EQ(r.length, 8);
  EXPECT_EQ(r.next, 3);
  // next names the last item written, so a caller goes on from next + 1, here item 4.
  r = ilist(v, r.next + 1, 4, 'C', 8);
  EXPECT_EQ(r.text, "300");
  EXPECT_EQ(r.length, 3);
  EXPECT_EQ(r.next, 0);

  // An item ending two positions before the end of the text is written;
  // one ending one position before it is not.
  const std::vector<int> w{1, 23};
  r = ilist(w, 1, 2, 'C', 6);
  EXPECT_EQ(r.text, "1,23");
  EXPECT_EQ(r.next, 0);
  r = ilist(w, 1, 2, 'C', 5);
  EXPECT_EQ(r.text, "1, ");
  EXPECT_EQ(r.length, 3);
  EXPECT_EQ(r.next, 1);
}

TEST(ListWriters, TextTooShortForOneItemIsAnError) {
  // Returning next = first - 1 here would make a caller that goes on from
  // next + 1 call again with the same item for ever.
  const std::vector<int> v{123456, 1};
  Result r = ilist(v, 1, 2, 'C', 5);
  EXPECT_EQ(r.next, kListTextTooShort);
  EXPECT_EQ(r.length, 0);
  EXPECT_EQ(r.text, "");
  const std::vector<float> f{1234567.0f};
  // 1234567 takes 12 characters as 1.234567E+06, which fills the width of 12 and leaves no room
  // for the two positions after an item.
  RLIST16(1, 1, f, 'C', r.text, 12, r.length, r.next);
  EXPECT_EQ(r.next, kListTextTooShort);
}

TEST(ListWriters, IndexOutsideTheArrayIsAFault) {
  const std::vector<int> v{1, 2};
  std::string text;
  int length = 0, next = 0;
  EXPECT_THROW(ILIST(0, 2, v, 'C', text, 80, length, next), std::out_of_range);
  EXPECT_THROW(ILIST(1, 3, v, 'C', text, 80, length, next), std::out_of_range);
}

class RealLists : public test::HalvTest {};

TEST_F(RealLists, NumbersAndAFailedItem) {
  const std::vector<float> v{1.5f, 0.0f, 2000000.0f};
  Result r;
  RLIST16(1, 3, v, 'C', r.text, 80, r.length, r.next);
  EXPECT_EQ(r.text, "1.5000,0.00,2.000000E+06");
  EXPECT_EQ(r.length, 24);
  EXPECT_EQ(r.next, 0);
  RLIST10(1, 3, v, 'S', r.text, 80, r.length, r.next);
  EXPECT_EQ(r.text, "1.5 0.00 2.0000E+06");
  RLISTE(1, 3, v, 'C', r.text, 80, r.length, r.next);
  EXPECT_EQ(r.text, "1.500,0.00,0.2000E+07");

  // REL12STR cannot write a NaN: its place stays empty.
  const std::vector<float> bad{1.5f, std::nanf(""), 2.0f};
  // The failed item keeps its delimiters, so later items stay in their places: 5 + 1 + 0 + 1 + 5 =
  // 12 characters.
  RLIST12(1, 3, bad, 'C', r.text, 80, r.length, r.next);
  EXPECT_EQ(r.text, "1.500,,2.000");
  EXPECT_EQ(r.length, 12);
  EXPECT_NE(term.output().find("REL12STR: invalid real"), std::string::npos);
}

TEST(ListWriters, TextLists) {
  const std::vector<std::string> names{"abc", "   ", std::string(40, 'x'), "  lead  "};
  Result r;
  SLIST32(1, 2, names, 'C', r.text, 80, r.length, r.next);
  EXPECT_EQ(r.text, "abc, ");  // a blank element is one blank
  EXPECT_EQ(r.length, 5);
  // The 40 characters are cut to 32. The three blanks after them are the delimiter and the two
  // leading blanks of the last name, whose trailing blanks are dropped.
  SLIST32(3, 4, names, 'S', r.text, 80, r.length, r.next);
  EXPECT_EQ(r.text, std::string(32, 'x') + "   lead");  // leading blanks kept
  SLIST48(3, 3, names, 'S', r.text, 80, r.length, r.next);
  EXPECT_EQ(r.text, std::string(40, 'x'));

  Array2<std::string, 3, 2> table;
  table(1, 2) = "north";
  table(2, 2) = "a_name_longer_than_24_characters";
  table(3, 2) = "south";
  // The 2 after the table selects its column, and the range 1 to 3 runs over the rows.
  SLIST24(1, 3, table, 2, 'C', r.text, 80, r.length, r.next);
  EXPECT_EQ(r.text, "north,a_name_longer_than_24_ch,south");
  EXPECT_EQ(r.next, 0);
}

}  // namespace
}  // namespace halv
