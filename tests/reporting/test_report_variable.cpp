/*
 * Checks ReportStatistics, which gathers count, sum and extremes, and ReportVariable, which feeds
 * them from reported values. A reported value is held, and the following report records it into
 * the series, the bin and the total as the flags choose; finish closes the run. No manager is
 * involved, so the tests pass step and bin numbers themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reporting/report_variable.h"

namespace halv {
namespace {

TEST(ReportStatistics, ResetAndAdditions) {
  ReportStatistics s;
  s.add(7.0);
  s.reset();
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.sum, 0.0);
  // The extremes start crossed over, so the first value added becomes both maximum and minimum.
  EXPECT_EQ(s.maximum, -1.7976931348623157e308);
  EXPECT_EQ(s.minimum, 1.7976931348623157e308);
  EXPECT_EQ(s.average, 0.0);
  EXPECT_EQ(s.lastValue, 7.0);  // reset keeps it
  EXPECT_EQ(s.getTotalAverage(0), 0.0);
  EXPECT_EQ(s.getTotalAverage(-5), 0.0);

  s.add(2.0);
  // A NaN raises the count and spoils sum and average, but leaves the extremes at 2.
  s.add(std::nan(""));
  EXPECT_EQ(s.getCount(), 2.0);
  EXPECT_TRUE(std::isnan(s.sum));
  EXPECT_TRUE(std::isnan(s.average));
  EXPECT_EQ(s.maximum, 2.0);
  EXPECT_EQ(s.minimum, 2.0);
}

struct RecordingCase {
  const char* name;
  bool averaging;
  std::vector<std::pair<std::uint64_t, float>> reports;
  std::vector<double> series;    // before finish
  std::uint32_t finishSteps;     // 0: no finish
  std::vector<double> finished;  // after finish
  int count;                     // values in bins and total
  double sum;
};

TEST(ReportVariable, RecordsHeldValuesAtTheNextReport) {
  // Plain rows record the value held from the report before: 10, 20, 30 at steps 1 to 3 give {0,
  // 10, 20}. Averaged rows record the mean of both, (10 + 20) / 2 = 15. The 0 in the averaged gap
  // is not added to the statistics, so 10 + 5 + 20 = 35 counts as 3.
  const RecordingCase cases[] = {
      {"plain", false, {{1, 10}, {2, 20}, {3, 30}}, {0, 10, 20}, 3, {0, 10, 20}, 2, 30},
      {"averaged", true, {{1, 10}, {2, 20}, {3, 30}}, {10, 15, 25}, 3, {10, 15}, 3, 50},
      {"averaged gap", true, {{1, 10}, {4, 40}}, {10, 5, 0, 20}, 0, {}, 3, 35},
      {"plain gap", false, {{1, 10}, {4, 40}}, {0, 10, 0, 0}, 0, {}, 1, 10},
      {"from step 0", false, {{0, 10}, {1, 20}, {2, 30}}, {10, 20}, 3, {10, 20, 30}, 3, 60},
      {"averaged from 0", true, {{0, 10}, {1, 20}, {2, 30}}, {15, 25}, 3, {15, 25}, 3, 70},
      {"same step twice", false, {{1, 10}, {2, 20}, {2, 99}}, {0, 10}, 0, {}, 1, 10},
  };
  for (const RecordingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReportVariable v(true);
    v.setAveraging(c.averaging);
    v.setFlags(kSelectAll);
    for (const auto& [stepIndex, value] : c.reports) v.report(stepIndex, 0, value);
    EXPECT_EQ(v.steps, c.series);
    if (c.finishSteps) {
      v.finish(c.finishSteps, 0, 0);
      EXPECT_EQ(v.steps, c.finished);
    }
    // The reports all name bin 0, so that bin and the total must agree.
    ASSERT_EQ(v.bins.size(), 1u);
    EXPECT_EQ(v.bins[0].count, c.count);
    EXPECT_EQ(v.bins[0].sum, c.sum);
    EXPECT_EQ(v.total.count, c.count);
    EXPECT_EQ(v.total.sum, c.sum);
  }
}

TEST(ReportVariable, FlagsChooseSeriesBinsAndTotal) {
  struct Case {
    std::uint8_t flags;
    bool series, bins;
    // Three reports give a total of 2, because the last value is still held when the series is
    // already full.
    int total;
  } cases[] = {{0, false, false, 0},
               {kSelectBins, false, true, 2},
               {kSelectSummary, false, false, 2},
               {kSelectSteps, true, false, 0}};
  for (const Case& c : cases) {
    // Converted so that the trace shows a number and not a character.
    SCOPED_TRACE(int{c.flags});
    ReportVariable v(true);
    v.setFlags(c.flags);
    for (std::uint64_t s = 1; s <= 3; ++s) v.report(s, 0, 5.0f);
    v.finish(3, 0, 0);
    EXPECT_EQ(!v.steps.empty(), c.series);
    EXPECT_EQ(!v.bins.empty(), c.bins);
    EXPECT_EQ(v.total.count, c.total);
  }
}

TEST(ReportVariable, BinJumpsLeaveEmptyBinsAndCursorsStopAtTheEnd) {
  ReportVariable v(true);
  v.setFlags(kSelectBins);
  v.report(1, 0, 1.0f);
  v.report(2, 0, 2.0f);
  v.report(3, 3, 3.0f);
  ASSERT_EQ(v.bins.size(), 4u);
  // Jumping from bin 0 to 3 creates 1 and 2 in their reset state.
  EXPECT_EQ(v.bins[1].count, 0);
  EXPECT_EQ(v.bins[2].maximum, -1.7976931348623157e308);
  v.report(4, -2, 4.0f);  // a bin before the first one is taken as the first
  v.rewindBins();
  int walked = 0;
  while (v.nextBin()) ++walked;
  EXPECT_EQ(walked, 4);
  EXPECT_EQ(v.nextBin(), nullptr);
}

TEST(ReportVariable, SeriesCursorDropAndStartupRecording) {
  ReportVariable v(true);
  v.setFlags(kSelectSteps);
  v.rewindSteps();
  // An empty series answers -1.0 and is at its end at once.
  EXPECT_EQ(v.nextStepValue(), -1.0);
  EXPECT_TRUE(v.atEnd());
  v.steps = {1.5, 2.5};
  v.rewindSteps();
  EXPECT_EQ(v.nextStepValue(), 1.5);
  EXPECT_FALSE(v.atEnd());
  EXPECT_EQ(v.nextStepValue(), 2.5);
  EXPECT_TRUE(v.atEnd());
  v.lastStep = 2;
  // Dropping more steps than are held changes nothing.
  v.dropSteps(3);
  EXPECT_EQ(v.steps.size(), 2u);
  EXPECT_EQ(v.lastStep, 2u);
  EXPECT_THROW(v.stepValue(2), std::out_of_range);

  // Start-up data reported after the final step: the finish records at a
  // step the series already holds and leaves it as it is.
  ReportVariable late(false);
  late.setReportStartup(true);
  late.setFlags(kSelectSteps);
  late.report(1, 0, 1.0f);
  late.report(2, 0, 2.0f);
  EXPECT_NO_THROW(late.finish(2, 0, 0));
  EXPECT_EQ(late.steps, (std::vector<double>{0, 1}));
}

}  // namespace
}  // namespace halv
