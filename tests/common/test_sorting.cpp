// The four sorts and the frequency distribution.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/sorting.h"
#include "halv_test.h"

namespace halv {
namespace {

using Ints = std::vector<int>;

// The sign of the flag gives the direction and its size whether the carried array moves with the
// keys. Each row starts again from keys 3, 1, 2 and carried 30, 10, 20, so flag 2 has to bring 10,
// 20, 30 and flag 1 has to leave 30, 10, 20 beside sorted keys.
TEST(Sorting, SortintFlags) {
  struct {
    int flag;
    Ints keys, carried;
  } cases[] = {
      {2, {1, 2, 3}, {10, 20, 30}},  {-2, {3, 2, 1}, {30, 20, 10}},
      {1, {1, 2, 3}, {30, 10, 20}},                                 // carried array untouched
      {-1, {3, 2, 1}, {30, 10, 20}}, {3, {3, 1, 2}, {30, 10, 20}},  // not a flag: nothing happens
  };
  for (auto& c : cases) {
    Ints keys{3, 1, 2}, carried{30, 10, 20};
    SORTINT(keys, carried, 3, c.flag);
    EXPECT_EQ(keys, c.keys) << c.flag;
    EXPECT_EQ(carried, c.carried) << c.flag;
  }
  Ints one{5}, none;
  // With flag 1 the carried array may be empty: it is not read, so its length does not have to
  // reach the count.
  SORTINT(one, none, 1, 1);
  EXPECT_EQ(one, Ints{5});
}

// INT_MIN has no positive counterpart in an int, so a descending sort that negated its keys,
// sorted upward and negated back would overflow on it. The carried numbers are the starting
// places: INT_MAX was third, so 3 comes first.
TEST(Sorting, DescendingKeepsTheSmallestInteger) {
  Ints keys{0, INT_MIN, INT_MAX, -1, INT_MIN + 1}, carried{1, 2, 3, 4, 5};
  SORTINT(keys, carried, 5, -2);
  EXPECT_EQ(keys, (Ints{INT_MAX, 0, -1, INT_MIN + 1, INT_MIN}));
  EXPECT_EQ(carried, (Ints{3, 1, 4, 5, 2}));
}

TEST(Sorting, ShapesOfInput) {
  // The fixed seed gives the same keys on every run with the same library, so a failure can be
  // repeated.
  std::mt19937 gen(7);
  // Only 101 different values can come out for 500 keys, so the random input is sure to hold
  // duplicates.
  std::uniform_int_distribution<int> dist(-50, 50);
  std::vector<Ints> inputs{{}, {1, 2}, {2, 1}, Ints(40, 7)};
  Ints ascending(200), descending(200), random(500);
  for (int i = 0; i < 200; ++i) ascending[static_cast<std::size_t>(i)] = i;
  for (int i = 0; i < 200; ++i) descending[static_cast<std::size_t>(i)] = 200 - i;
  for (int& v : random) v = dist(gen);
  inputs.push_back(ascending);
  inputs.push_back(descending);
  inputs.push_back(random);
  for (const Ints& in : inputs)
    for (int flag : {2, -2}) {
      Ints keys = in, carried(in.size());
      // The carried value is the key's place in the unsorted input, which lets the pairing be
      // checked after the sort.
      for (std::size_t i = 0; i < in.size(); ++i) carried[i] = static_cast<int>(i);
      SORTINT(keys, carried, static_cast<int>(keys.size()), flag);
      Ints want = in;
      if (flag > 0)
        std::sort(want.begin(), want.end());
      else
        std::sort(want.begin(), want.end(), std::greater<int>());
      EXPECT_EQ(keys, want) << in.size() << " " << flag;
      // Looking the key up through its carried place holds for equal keys in either order, so the
      // sort is not required to be stable.
      for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(in[static_cast<std::size_t>(carried[i])], keys[i]);  // pairs kept
    }
}

TEST(Sorting, CountBeyondTheArrayIsAFault) {
  Ints keys{2, 1}, carried{1};
  // The count 3 passes the end of the two keys; flag 1 leaves the carried array out of it.
  EXPECT_THROW(SORTINT(keys, carried, 3, 1), std::out_of_range);
  // Here the count fits the keys, but flag 2 also moves the carried array, which has one element
  // for a count of 2.
  EXPECT_THROW(SORTINT(keys, carried, 2, 2), std::out_of_range);
}

TEST(Sorting, Sortreal) {
  std::vector<float> keys{0.5f, -1.0f, 2.0f};
  Ints none;
  SORTREAL(keys, none, 3, -1);
  EXPECT_EQ(keys, (std::vector<float>{2.0f, 0.5f, -1.0f}));
  Ints carried{1, 2, 3};
  // This sort starts from the descending result above, so carried 1, 2, 3 belongs to 2.0, 0.5,
  // -1.0 and comes out reversed.
  SORTREAL(keys, carried, 3, 2);
  EXPECT_EQ(keys, (std::vector<float>{-1.0f, 0.5f, 2.0f}));
  EXPECT_EQ(carried, (Ints{3, 2, 1}));
}

TEST(Sorting, Texts) {
  std::vector<std::string> texts{"beta", "Zeta", "alpha", "9lives", "alpha   ", "Alpha"};
  SORTSTR(texts, 6);
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], "9lives");  // digits, then upper case, then lower case
  EXPECT_EQ(texts[1], "Alpha");
  EXPECT_EQ(texts[2], "Zeta");
  // The two spellings of alpha compare as equal and may come in either order, so only their first
  // five characters are checked.
  EXPECT_EQ(texts[3].substr(0, 5), "alpha");  // equal up to trailing blanks
  EXPECT_EQ(texts[4].substr(0, 5), "alpha");
  EXPECT_EQ(texts[5], "beta");

  std::vector<std::string> names{"zone_c", "zone_a", "zone_b", "zone_a\t"};
  Ints carried{3, 1, 2, 4};
  // The carried array always goes along here, as there is no flag: zone_c brings its 3 from the
  // first place to the last.
  SORTSTRX(names, carried, 4);
  EXPECT_EQ(names, (std::vector<std::string>{"zone_a\t", "zone_a", "zone_b", "zone_c"}));
  EXPECT_EQ(carried, (Ints{4, 1, 2, 3}));  // a tab sorts below the padding blank
}

struct Distribution {
  std::vector<int> counts, cumulative;
  // The mode fields start at values no count or bin number can have, and mode_value at one the
  // test data does not hold, so a result left unset can be told from a real one.
  int lowest = 0, highest = 0, mode_count = -1, mode_bin = -1, mode_value = -7;
};

// The tables go in empty and DISTRIB sizes them, one element more than the bins because element 0
// is not used. max_bins guides the bin width and is no hard limit on the table size.
Distribution distrib(const Ints& data, int max_bins, int trace = 0, int channel = 6) {
  Distribution d;
  DISTRIB(trace, channel, data, static_cast<int>(data.size()), d.counts, d.cumulative, max_bins,
          d.lowest, d.highest, d.mode_count, d.mode_bin, d.mode_value);
  return d;
}

class Distrib : public test::HalvTest {};

TEST_F(Distrib, SmallRangeWithTable) {
  const Distribution d = distrib({1, 2, 2, 3}, 10, 1);
  EXPECT_EQ(d.lowest, 1);
  EXPECT_EQ(d.highest, 3);
  EXPECT_EQ(d.counts, (Ints{0, 1, 2, 1}));  // element 0 unused
  EXPECT_EQ(d.cumulative, (Ints{0, 1, 3, 4}));
  // The mode is given three ways: how many values its bin holds, the bin's number and a data
  // value. Bin and value are both 2 here only because the data start at 1 with bins one wide.
  EXPECT_EQ(d.mode_count, 2);
  EXPECT_EQ(d.mode_bin, 2);
  EXPECT_EQ(d.mode_value, 2);
  EXPECT_EQ(term.output(),
            "The data range is       1 to       3\n"
            " Bin  data    Distri-  freq.   cumulative  cumulative\n"
            "      range   bution    (%)   distribution  freq (%)\n"
            "  1  1-            1   25.00        1       25.00       0 below\n"
            "  2  2-            2   50.00        3       75.00\n"
            "  3  3-            1   25.00        4      100.00       0 above\n");
}

TEST_F(Distrib, WiderBinsAndNoData) {
  Distribution d = distrib({0, 100}, 10, 1);
  EXPECT_EQ(d.counts.size(), 11u);  // width 11: ten bins
  EXPECT_EQ(d.counts[1], 1);
  // The value 100 falls in bin 100 / 11 + 1 = 10. A width of 10 would have put it in an eleventh
  // bin, one over the maximum.
  EXPECT_EQ(d.counts[10], 1);
  EXPECT_NE(term.output().find("  1  0-11          1   50.00"), std::string::npos);
  term.clear_output();

  // A range of 12 times the maximum or more needs more bins than the
  // maximum: the tables grow to hold them.
  d = distrib({0, 200}, 10);
  EXPECT_EQ(d.counts.size(), 18u);  // width 12: 17 bins
  // With width 12 the value 200 falls in bin 200 / 12 + 1 = 17, the last one.
  EXPECT_EQ(d.counts[17], 1);
  EXPECT_EQ(d.cumulative[17], 2);

  // With no data the lowest stays above the highest, which is how a caller can tell. The heading
  // is still shown, with no bin rows under it.
  d = distrib({}, 10, 1);
  EXPECT_EQ(d.lowest, 10000);
  EXPECT_EQ(d.highest, -10000);
  EXPECT_EQ(d.mode_value, -7);  // left as it was
  EXPECT_EQ(term.output(),
            "The data range is   10000 to  -10000\n"
            " Bin  data    Distri-  freq.   cumulative  cumulative\n"
            "      range   bution    (%)   distribution  freq (%)\n");
  // The terminal keeps what was shown before, so it is emptied for the check that nothing is
  // added.
  term.clear_output();
  distrib({1, 2}, 10, 0);
  EXPECT_EQ(term.output(), "");  // no trace: nothing shown
}

}  // namespace
}  // namespace halv
