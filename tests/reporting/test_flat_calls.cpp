/*
 * Exercises the C-style reporting calls and their upper-case wrappers at their edges: text lengths
 * and padding, odd numbers, reporting switched off, and calls before and after the manager's life.
 * Most tests act through a call and then look into the manager for the effect. The manager is made
 * by the first call that needs it and ended by the finish or close call, so the order of calls
 * within a test matters.
 */
#include <cmath>

#include "reporting_test.h"

namespace halv::test {
namespace {

using FlatCalls = ReportingTest;

TEST_F(FlatCalls, TagsAreCutAtTheirFirstBlankAndJoined) {
  configure("<dump_all_data>true</dump_all_data>");
  const std::int32_t id = addDefinition("z/*/*/*", "(-)");
  const float v = 1.0f;
  REPREPORT1(id, v, "hall        ");
  REPREPORT1(id, v, "twelvechars!");
  REPREPORT1(id, v, " lead");
  // Joining uses an asterisk between the parts, so the blank middle part survives as an empty one:
  // the key is a**c and the path becomes z/a//c.
  REPREPORT3(id, v, "a   ", "    ", "c");
  rep_report1(&id, &v, "abc def", 2);  // nothing beyond the length is read
  rep_report1(&id, &v, "x", -4);       // a negative length is an empty text
  std::set<std::string> tags;
  for (const auto& entry : manager().variables) tags.insert(entry.first.second);
  // Six reports make five variables, because the text with a leading blank and the one of negative
  // length both end up as the empty tag.
  EXPECT_EQ(tags, (std::set<std::string>{"", "a**c", "ab", "hall", "twelvechars!"}));
  EXPECT_STREQ(manager().variables.at({id, "a**c"}).path, "z/a//c");
}

TEST_F(FlatCalls, DefineCallsTakeTheirPartsWhole) {
  configure("<dump_all_data>true</dump_all_data>");
  const std::int32_t id = addDefinition("building/*/x", "(-)", "row");
  REPREPORT1(id, 1.0f, "hall        ");
  // Unlike a report, this call does not cut the tag at its blank, so the padded text names no
  // existing variable and hall stays undescribed.
  REPDEFINEVAR1(id, "hall        ", "units", "(K)", "Padded");
  EXPECT_TRUE(manager().variables.at({id, "hall"}).description.empty());
  REPDEFINEVAR1(id, "hall", "units", "(K)", "Hall");
  EXPECT_EQ(manager().variables.at({id, "hall"}).units, "(K)");
}

TEST_F(FlatCalls, DefinitionTextsTakeTheirGivenLengthsWithinTheField) {
  configure("");
  const std::int32_t reserved = 0;
  std::int32_t id = -1;
  // The lengths cover a cut (4 of 8), a negative one that gives an empty text, one beyond the
  // field (99 against 6) and another cut (2 of 4).
  const std::int32_t lengths[] = {4, -3, 99, 2};
  rep_add_definition(&id, &reserved, &lengths[0], &lengths[1], &lengths[2], &lengths[3], "path/x  ",
                     "units", "(W)   ", "desc", 8, 5, 6, 4);
  EXPECT_EQ(id, 1);
  const VariableDefinition& d = manager().definitions.at(1);
  EXPECT_EQ(d.path, "path");
  EXPECT_EQ(d.metaName, "");
  EXPECT_EQ(d.metaValue, "(W)   ");  // at most the field's width
  EXPECT_EQ(d.description, "de");
  EXPECT_EQ(addDefinition("again", "(-)"), 2);
}

TEST_F(FlatCalls, OptionTextsFillTheirFields) {
  configure("<hierarchy>abc</hierarchy><log_output_format>" + std::string(60, 'v') +
            "</log_output_format><dump_all_data>false</dump_all_data>");
  std::string value = "untouched";
  REPGETOPTION("hierarchy", value);
  // The answer fills a field of 50: three characters plus 47 blanks here, while the 60 characters
  // of the next option are cut.
  EXPECT_EQ(value, "abc" + std::string(47, ' '));
  REPGETOPTION("log_output_format", value);
  EXPECT_EQ(value, std::string(50, 'v'));
  REPGETOPTION("no such key", value);
  EXPECT_EQ(value, std::string(50, ' '));
  REPGETOPTION("hierarchy ", value);  // the blank makes another key
  EXPECT_EQ(value, std::string(50, ' '));
  // A field of length 0 must not be written to; the marker would show it.
  char small[2] = {'#', '#'};
  rep_get_option(small, 0, "hierarchy", 9);
  EXPECT_EQ(small[0], '#');
  EXPECT_EQ(rep_option_true("dump_all_data", 13), 0);
  // The answer is 1 for an option that was false, and also in the next test for one that was true.
  EXPECT_EQ(rep_toggle_option("dump_all_data", 13), 1);
  EXPECT_EQ(rep_option_true("dump_all_data", 13), 1);
  EXPECT_EQ(rep_has_option_value("hierarchy", "abc", 9, 3), 0);
}

TEST_F(FlatCalls, KeptAnswersWhileReportingIsOff) {
  EXPECT_EQ(REPOPTIONTRUE("link_style_sheet"), 0);
  REPSETACTIVE(true);
  EXPECT_EQ(manager().options["hierarchy"], "flat");  // the empty store's defaults
  REPSETOPTION("x", "true");
  EXPECT_EQ(REPOPTIONTRUE("x"), 1);
  EXPECT_EQ(REPTOGGLEOPTION("x"), 1);
  REPSETACTIVE(false);
  // This key was never set: while reporting is off the call repeats its last answer, 1, without a
  // lookup.
  EXPECT_EQ(REPOPTIONTRUE("anything"), 1);
  EXPECT_EQ(REPTOGGLEOPTION("anything"), 1);
  EXPECT_EQ(REPHASOPTIONVALUE("style_sheet", "s"), 0);
  std::string value = "kept";
  REPGETOPTION("x", value);
  EXPECT_EQ(value, "kept");
  REPSETPERIOD(0, 0, 0, 0, 1, 365, 1);
  EXPECT_EQ(manager().stepsTotal, 0u);
  REPSTYLESHEET("hierarchy", "tree");  // not gated
  EXPECT_EQ(manager().options["hierarchy"], "tree");
}

TEST_F(FlatCalls, StepUpdatesTruncateTheHourAndReduceTheStartupFlag) {
  configure("");
  REPUPDATESTEP(1, 23.99f, 5, 2, 0);
  REPUPDATESTEP(2, -0.5f, 5, 1, 0);
  REPUPDATESTEP(3, std::nanf(""), 5, 0, 0);
  // A value beyond the integer range is held to 2147483520, the largest float below 2 to the 31st;
  // NaN gives 0.
  REPUPDATESTEP(4, 1e20f, 5, 0, 0);
  const auto& records = manager().stepRecords;
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].hour, 23);
  EXPECT_FALSE(records[0].startup);
  EXPECT_EQ(records[1].hour, 0);
  EXPECT_TRUE(records[1].startup);
  EXPECT_EQ(records[2].hour, 0);
  EXPECT_EQ(records[3].hour, 2147483520);
  // The wrapper turned a startup flag of 2 into false, but the flat call takes the same 2 as true.
  const std::int32_t step = 5, hour = 0, day = 5, startup = 2, mode = 0;
  rep_update_step(&step, &hour, &day, &startup, &mode);
  EXPECT_TRUE(manager().stepRecords.back().startup);
}

TEST_F(FlatCalls, AfterTheCloseCallsLeaveTheResultsAlone) {
  configure("<dump_all_data>true</dump_all_data>");
  const std::int32_t id = addDefinition("a", "(-)");
  setPeriod(1, 1, 1);
  for (std::int32_t n = 1; n <= 3; ++n) {
    report(id, static_cast<float>(n));
    step(n, 1);
  }
  REPFINISH(0);
  const std::string csv = read("out.csv");
  EXPECT_EQ(csv, "a (-), \n1.0000000, \n2.0000000, \n3.0000000, \n");
  EXPECT_FALSE(ReportManager::exists());
  EXPECT_EQ(rep_active(), 0);
  EXPECT_EQ(rep_toggle_option("k", 1), 0);
  std::int32_t newId = -1;
  const std::int32_t zero = 0;
  rep_add_definition(&newId, &zero, &zero, &zero, &zero, &zero, "", "", "", "", 0, 0, 0, 0);
  EXPECT_EQ(newId, -1);
  // Making a manager removes an old out.csv, so a late call that made a new one would destroy the
  // results just written. The unchanged file shows that none does.
  rep_write_outputs(nullptr);
  rep_close();
  REPFINISH(0);
  EXPECT_FALSE(ReportManager::exists());
  EXPECT_EQ(read("out.csv"), csv);
  EXPECT_EQ(rep_available(), 1);
}

TEST_F(FlatCalls, FinishWithoutReportingWritesNothing) {
  write_file(tmp.file("out.csv"), "old");
  REPFINISH(0);
  EXPECT_FALSE(exists("out.csv"));  // the gate made the manager, which removes it
  EXPECT_FALSE(exists("out.xml") || exists("out.summary"));
  EXPECT_FALSE(ReportManager::exists());
}

TEST_F(FlatCalls, CloseAsTheFirstCallMakesAndEndsTheManager) {
  // The old file serves as a witness: its removal proves that a manager was made even though none
  // exists afterwards.
  write_file(tmp.file("out.db3"), "old");
  rep_close();
  EXPECT_FALSE(exists("out.db3"));
  EXPECT_FALSE(ReportManager::exists());
  EXPECT_EQ(REPTRUE(), 1);
  EXPECT_EQ(REPAVAILABLE(), 1);
}

}  // namespace
}  // namespace halv::test
