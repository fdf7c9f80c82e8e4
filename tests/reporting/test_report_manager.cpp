/*
 * Checks the ReportManager as the hub of a run: when it is made, how it names and selects
 * variables, and how it keeps time. Variables come into being through reports and are described
 * afterwards. Each updateStep moves a clock on, from which the month or season bin, the counted
 * steps and the moments of saving to disk follow. The clock tests build a local ReportManager, so
 * no configuration or earlier step has a part in their numbers.
 */
#include <cstring>

#include "reporting_test.h"

namespace halv::test {
namespace {

using Manager = ReportingTest;

TEST_F(Manager, MadeAtTheFirstCallThatNeedsIt) {
  write_file(tmp.file("out.csv"), "old");
  write_file(tmp.file("out.db3"), "old");
  // These two calls answer without an instance. The first call that needs one, rep_active, also
  // clears away the out.csv and out.db3 of an earlier run.
  EXPECT_EQ(rep_available(), 1);
  EXPECT_EQ(rep_ignore_name("zone", 4), 1);
  EXPECT_FALSE(ReportManager::exists());
  EXPECT_TRUE(exists("out.csv"));
  EXPECT_EQ(rep_active(), 0);  // no input.xml: reporting is off
  EXPECT_EQ(ReportManager::instance(), ReportManager::instance());
  EXPECT_FALSE(exists("out.csv"));
  EXPECT_FALSE(exists("out.db3"));
}

TEST_F(Manager, ExpandsPathsWithTheTags) {
  // The tags are split at "*", and each part fills the next "*" of the path. A missing tag leaves
  // its "*" standing, while an empty one replaces it with nothing: "office" keeps the final "*",
  // "office*" ends the path at "zone_label/".
  struct Case {
    const char* path;
    const char* tags;
    const char* expanded;
  } cases[] = {
      {"building/*/zone_label/*", "", "building/*/zone_label/*"},
      {"building/*/zone_label/*", "office", "building/office/zone_label/*"},
      {"building/*/zone_label/*", "office*", "building/office/zone_label/"},
      {"building/*/zone_label/*", "office*north", "building/office/zone_label/north"},
      {"plant/*/node_*/*_flow", "boiler*2*water", "plant/boiler/node_2/water_flow"},
      // Tags beyond the path's places are not used.
      {"climate/snow_depth", "a*b", "climate/snow_depth"},
      {"building/*/area", "x*y*z", "building/x/area"},
  };
  for (const Case& c : cases) {
    char out[kReportPathSize];
    ReportManager::expandName(c.path, c.tags, out);
    EXPECT_STREQ(out, c.expanded) << c.tags;
  }
  // An expansion longer than the path buffer is cut to fit it.
  const std::string longTag(400, 'z');
  char out[kReportPathSize];
  ReportManager::expandName("building/*/x", longTag.c_str(), out);
  // One place of the buffer is needed for the closing null, so kReportPathSize - 1 characters
  // remain.
  EXPECT_EQ(std::strlen(out), kReportPathSize - 1);
  EXPECT_EQ(std::string(out).substr(0, 9), "building/");
}

TEST_F(Manager, SelectsVariablesByTheConfiguredLists) {
  configure("<log_variable>climate/dry_bulb_temperature</log_variable>\n");
  ReportManager& m = manager();
  // Without wildcards a name has to match exactly, including case, so the capital D on the next
  // line selects nothing.
  EXPECT_EQ(m.selectionFlags("climate/dry_bulb_temperature"), kSelectBins);
  EXPECT_EQ(m.selectionFlags("climate/Dry_bulb_temperature"), 0);
  m.enableXmlWildcards = true;
  m.logVariables = {"climate/*"};
  m.stepVariables = {"*temperature"};
  m.summaryVariables = {"*dry*"};
  // Each of the three lists now matches, by a "*" at the end, at the front and at both ends. Each
  // adds its own bit, and 14 is binary 1110.
  EXPECT_EQ(m.selectionFlags("climate/dry_bulb_temperature"), 14);
  m.dumpAllData = true;
  EXPECT_EQ(m.selectionFlags("anything"), kSelectAll);
}

TEST_F(Manager, VariablesAreMadeAtTheirFirstReportAndDefinedAfterIt) {
  configure("<dump_all_data>true</dump_all_data>\n");
  const std::int32_t id = addDefinition("building/*/air_point/temperature", "(oC)", "Air");
  EXPECT_EQ(id, 1);
  REPDEFINEVAR1(id, "office", "units", "(degC)", "Office air");  // no variable yet
  report(id, 20.0f, "office");
  report(id, 21.0f, "office");
  report(id, 19.0f, "hall");
  report(99, 1.0f, "office");  // no definition: a variable that records nothing
  ReportManager& m = manager();
  ASSERT_EQ(m.variables.size(), 3u);
  // The reference is kept across the definition further down, whose units and description are then
  // read through it.
  const ReportVariable& office = m.variables.at({id, "office"});
  EXPECT_STREQ(office.path, "building/office/air_point/temperature");
  EXPECT_EQ(office.flags, kSelectAll);
  // The definition sent before the first report found no variable and was not remembered for
  // later.
  EXPECT_TRUE(office.description.empty());
  EXPECT_EQ(m.variables.at({99, "office"}).flags, 0);
  EXPECT_STREQ(m.variables.at({99, "office"}).path, "");
  EXPECT_EQ(m.variables.begin()->first.second, "hall");  // by id, then tag string

  REPDEFINEVAR1(id, "office", "units", "(degC)", "Office air");
  REPDEFINEVAR1(id, "office", "units", "(K)", "Changed");  // already defined: skipped
  EXPECT_EQ(office.units, "(degC)");
  EXPECT_EQ(office.description, "Office air");
  EXPECT_TRUE(m.isDefined(id, "office"));
  // "hall" shares the id with "office" but was only reported; a definition belongs to one pair of
  // id and tags.
  EXPECT_FALSE(m.isDefined(id, "hall"));
}

TEST_F(Manager, PeriodSizesTheRun) {
  // Steps are days * 24 * steps per hour, so 365 days at 12 per hour give 105120, which is long
  // enough to force saving at an interval of 100000. A last day before the first gives 0 steps,
  // and 0 steps per hour gives 0 minutes, not a division by zero. The last row exceeds 32 bits and
  // is held at 4294967295.
  struct Case {
    std::int32_t first, last, perHour;
    std::uint32_t steps;
    float minutes;
    bool forcedSave;
  } cases[] = {{1, 365, 1, 8760, 60.0f, false},
               {1, 365, 4, 35040, 15.0f, false},
               {1, 3, 10, 720, 6.0f, false},
               {1, 365, 12, 105120, 5.0f, true},
               {5, 1, 1, 0, 60.0f, false},
               {1, 2, 0, 0, 0.0f, false},
               {1, 2147483647, 60, 4294967295u, 1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perHour);
    ReportManager m;
    m.setPeriod(c.first, c.last, c.perHour);
    EXPECT_EQ(m.stepsTotal, c.steps);
    EXPECT_FLOAT_EQ(m.minutesPerStep, c.minutes);
    EXPECT_EQ(m.saveToDisk, c.forcedSave);
    EXPECT_EQ(m.saveToDiskEvery, c.forcedSave ? 100000 : 1000);
  }
  // When saving was already asked for, a long run leaves the interval as it is.
  ReportManager m;
  m.saveToDisk = true;
  m.setPeriod(1, 365, 12);
  EXPECT_EQ(m.saveToDiskEvery, 1000);
}

TEST_F(Manager, MonthIndexOfContinuousDays) {
  // Days run on through years of 365 days without a leap day: January and February take 59, so day
  // 60 is in month index 2 and day 366 opens index 12. Zero and negative days count as the first
  // month.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {1, 0},    {31, 0},   {32, 1},   {59, 1},   {60, 2}, {365, 11}, {366, 12},
      {396, 12}, {397, 13}, {730, 23}, {731, 24}, {0, 0},  {-7, 0}};
  for (const auto& [day, month] : cases) EXPECT_EQ(ReportManager::monthIndex(day), month) << day;
}

TEST_F(Manager, ClockCountsStepsYearsAndMonthBins) {
  ReportManager m;
  // The day falling from 365 to 1 is taken as a new year, so the third step lies in month 12, not
  // 0. Bins are numbered from the first month seen, 11, which gives two steps in each of two bins.
  const std::int32_t days[] = {364, 365, 1, 2};
  for (std::int32_t i = 0; i < 4; ++i) m.updateStep(false, i + 1, days[i], 0, 0);
  EXPECT_EQ(m.yearWraps, 1);
  EXPECT_EQ(m.currentMonth, 12);
  EXPECT_EQ(m.firstMonth, 11);
  EXPECT_EQ(m.binStepCounts, (std::vector<std::uint64_t>{2, 2}));

  ReportManager hourly;
  // January has 31 * 24 = 744 hours. Step 745 falls on day 1 + 744 / 24 = 32 and so opens the
  // second bin.
  for (std::int32_t n = 1; n <= 745; ++n) hourly.updateStep(false, n, 1 + (n - 1) / 24, 0, 0);
  EXPECT_EQ(hourly.binStepCounts, (std::vector<std::uint64_t>{744, 1}));
  EXPECT_EQ(hourly.binnedSteps, 745u);
  EXPECT_EQ(hourly.stepRecords.size(), 745u);
}

TEST_F(Manager, StartupStepsAreCountedOnlyWithStartupData) {
  for (bool startupData : {false, true}) {
    SCOPED_TRACE(startupData);
    ReportManager m;
    m.reportStartupPeriod = startupData;
    // Steps 1 to 5 are start-up, and the day is 10 + n. With start-up data counting begins at day
    // 11, without it at step 6 on day 16.
    for (std::int32_t n = 1; n <= 6; ++n) m.updateStep(n <= 5, n, 10 + n, 0, 0);
    EXPECT_EQ(m.countedSteps, startupData ? 6u : 1u);
    EXPECT_EQ(m.firstCountedDay, startupData ? 11 : 16);
  }
}

TEST_F(Manager, StartupModeOnePushesTheOppositeOfEachStep) {
  ReportManager m;
  m.variables.emplace(VariableKey{1, ""}, ReportVariable(false));
  ReportVariable& v = m.variables.begin()->second;
  const bool startups[] = {true, true, false, false, true};
  for (std::int32_t n = 0; n < 5; ++n) {
    // The final argument selects the start-up mode. In mode 1 the flag follows each step in both
    // directions, so the last step, in start-up again, takes pastStartup back to false.
    m.updateStep(startups[n], n + 1, 1, 0, 1);
    EXPECT_EQ(v.pastStartup, !startups[n]) << n;
  }
}

TEST_F(Manager, SeasonsNumberTheBins) {
  ReportManager m;
  m.setSeasonScales(3, 1.0f, 2.0f, 3.0f);
  // Start-up steps leave the bins at zero. The first step after them makes season 3 the first
  // season, and bins are numbered from there: season 3 is bin 0, season 4 is bin 1.
  for (std::int32_t n = 1; n <= 5; ++n) m.updateStep(true, n, 1, 0, 0);
  EXPECT_EQ(m.binStepCounts, (std::vector<std::uint64_t>{0, 0, 0, 0}));
  m.updateStep(false, 6, 1, 0, 0);
  EXPECT_EQ(m.firstSeason, 3);
  EXPECT_EQ(m.binIndex(), 0);
  EXPECT_EQ(m.binStepCounts[0], 1u);
  m.setSeasonScales(4, 4.0f, 5.0f, 6.0f);
  EXPECT_EQ(m.binIndex(), 1);
  ASSERT_EQ(m.seasonScales.size(), 12u);
  // Season n is kept at index n - 1, so season 3 is found at 2, and a season that was not set
  // holds zeros.
  EXPECT_EQ(m.seasonScales[2].b, 2.0f);
  EXPECT_EQ(m.seasonScales[0].a, 0.0f);
  // A season set below the first one, or outside the table, numbers no bin
  // below 0 and no season beyond the table.
  m.setSeasonScales(1, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(m.binIndex(), 0);
  m.setSeasonScales(13, 1.0f, 1.0f, 1.0f);
  m.setSeasonScales(-2, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(m.currentSeason, 1);
  EXPECT_EQ(m.seasonScales.size(), 12u);
}

TEST_F(Manager, SavesAtEveryChunkOfCountedSteps) {
  // A chunk is saved at the first step after it is full. With five start-up steps left out, step
  // 105 is the 100th counted one and saves nothing; step 106 saves those 100. In the last row a
  // run that starts at step 501 must not take the high number for finished chunks.
  struct Case {
    bool startupData;
    std::int32_t firstStep;
    std::vector<std::pair<std::int32_t, std::uint64_t>> saves;  // step, count after it
  } cases[] = {{false, 1, {{105, 0}, {106, 100}, {205, 100}, {206, 200}}},
               {true, 1, {{100, 0}, {101, 100}, {201, 200}}},
               {true, 501, {{501, 0}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startupData);
    ReportManager m;
    m.saveToDisk = true;
    m.saveToDiskEvery = 100;
    m.stepToCsv = false;
    m.reportStartupPeriod = c.startupData;
    std::size_t next = 0;
    for (std::int32_t n = c.firstStep; n <= c.firstStep + 210 && next < c.saves.size(); ++n) {
      m.updateStep(!c.startupData && n <= 5, n, 1, 0, 0);
      if (n == c.saves[next].first) {
        EXPECT_EQ(m.savedSteps, c.saves[next].second) << n;
        ++next;
      }
    }
    // Guards against a listed step that the loop did not reach, whose check would otherwise be
    // missed silently.
    EXPECT_EQ(next, c.saves.size());
  }
}

TEST_F(Manager, StepNumbersGoingBackSaveNothing) {
  ReportManager m;
  m.saveToDisk = true;
  m.saveToDiskEvery = 100;
  m.stepToCsv = false;
  m.reportStartupPeriod = true;
  // Counts follow the step numbers, not the number of calls: two calls are enough to reach 200.
  m.updateStep(false, 200, 1, 0, 0);
  m.updateStep(false, 300, 1, 0, 0);  // count 200
  EXPECT_EQ(m.savedSteps, 200u);
  m.updateStep(false, 150, 1, 0, 0);  // count 300
  EXPECT_EQ(m.savedSteps, 300u);
  m.updateStep(false, 250, 1, 0, 0);  // count 150, below the last save: no save
  EXPECT_EQ(m.savedSteps, 300u);
  EXPECT_EQ(m.stepIndex(), 0u);  // a step below the last save records nothing
}

TEST_F(Manager, CsvNameIsTakenOnlyWithTheRootOptionAndInsideTheFolder) {
  ReportManager& m = manager();
  rep_set_csv_name("res1", 4);
  EXPECT_EQ(m.csvFileName, "out.csv");
  // Until this is set, rep_set_csv_name leaves the name alone. The length passed with the name
  // decides what is taken, so the trailing blanks of "res1  " are kept.
  m.useResFileNameRoot = true;
  rep_set_csv_name("res1  ", 6);
  EXPECT_EQ(m.csvFileName, "res1  .csv");
  testing::internal::CaptureStderr();
  rep_set_csv_name("../up", 5);
  rep_set_csv_name("/tmp/abs", 8);
  const std::string err = testing::internal::GetCapturedStderr();
  // A refused name leaves the earlier one in place and prints one line.
  EXPECT_EQ(m.csvFileName, "res1  .csv");
  EXPECT_NE(err.find("../up.csv is outside the working folder"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2);
}

}  // namespace
}  // namespace halv::test
