/*
 * Checks the options store, a map of texts, against the typed fields that applyOptions derives
 * from it. Applying also writes some defaults back into the map and pairs style sheets with their
 * destinations. Changing a text therefore has no general effect on the fields until the options
 * are applied again. Several tests reuse one manager and set the text before each apply, so they
 * also show that a field does not stick at its former value.
 */
#include "reporting_test.h"

namespace halv::test {
namespace {

using Options = ReportingTest;

TEST_F(Options, AnEmptyStoreTakesTheDefaults) {
  ReportManager& m = manager();
  const std::map<std::string, std::string> expected = {{"apply_style_sheet", "false"},
                                                       {"dump_all_data", "false"},
                                                       {"enable_xml_wildcards", "false"},
                                                       {"hierarchy", "flat"},
                                                       {"index_database", ""},
                                                       {"link_style_sheet", "false"},
                                                       {"log_output_format", ""},
                                                       {"output_dictionary", "false"},
                                                       {"output_geomdat", "false"},
                                                       {"report_startup_period_data", "false"},
                                                       {"save_to_disk", ""},
                                                       {"save_to_disk_every", ""},
                                                       {"sort_output", ""},
                                                       {"step_output_format", ""},
                                                       {"time_step_averaging", ""},
                                                       {"use_resfilenameroot", "false"},
                                                       {"use_surfacenames", "true"},
                                                       {"use_zonenames", "true"}};
  EXPECT_EQ(m.options, expected);
  EXPECT_FALSE(m.saveToDisk);
  EXPECT_EQ(m.saveToDiskEvery, 1000);
  // Empty texts such as sort_output stay empty in the store, yet their fields still take a
  // default: sorting and indexing on, logs to XML, steps to CSV.
  EXPECT_TRUE(m.sortOutput && m.indexDatabase && m.logToXml && m.stepToCsv);
  EXPECT_FALSE(m.logToDatabase || m.stepToDatabase || m.haveTransforms);
  // The defaults are applied even though no configuration file was found and reporting is off.
  EXPECT_FALSE(m.active);
}

TEST_F(Options, SaveIntervalIsReadAndKeptInBounds) {
  // The leading number counts; blanks before it and text after it are ignored. No number, or 0,
  // gives 1000, and other values are held between 100 and 100000, so "12ab" is 12 and becomes 100.
  // 4294967296 would be 0 if cut to 32 bits; it must end at the upper bound instead.
  const std::pair<const char*, std::int64_t> cases[] = {{"", 1000},
                                                        {"abc", 1000},
                                                        {"0", 1000},
                                                        {"50", 100},
                                                        {"-5", 100},
                                                        {"99", 100},
                                                        {"100", 100},
                                                        {"12ab", 100},
                                                        {" 500", 500},
                                                        {"100000", 100000},
                                                        {"100001", 100000},
                                                        {"4294967296", 100000},
                                                        {"99999999999999999999", 100000}};
  ReportManager& m = manager();
  for (const auto& [text, every] : cases) {
    m.options["save_to_disk_every"] = text;
    m.applyOptions();
    EXPECT_EQ(m.saveToDiskEvery, every) << text;
  }
}

TEST_F(Options, TextsAreComparedExactly) {
  ReportManager& m = manager();
  // A text that differs by case or by a blank is not recognised, and the default is written back
  // into the store in its place.
  struct Case {
    const char* key;
    const char* value;
    const char* stored;
  } cases[] = {{"dump_all_data", "True", "false"}, {"dump_all_data", "true ", "false"},
               {"output_geomdat", "yes", "false"}, {"use_zonenames", "false", "true"},
               {"dump_all_data", "true", "true"},  {"hierarchy", "tree", "tree"}};
  for (const Case& c : cases) {
    m.options[c.key] = c.value;
    m.applyOptions();
    EXPECT_EQ(m.options[c.key], c.stored) << c.key << "=" << c.value;
  }
  // The row with the exact "true" comes after the two refused ones for the same key, so the field
  // is on at the end.
  EXPECT_TRUE(m.dumpAllData);
  // "db" selects the database alone and "all" adds it to the default output. Other texts fall back
  // to the default, XML for the log and CSV for the steps, so "csv" given for the log still means
  // XML.
  struct Format {
    const char* log;
    const char* steps;
    bool logDb, xml, stepDb, csv;
  } formats[] = {{"DB", "xml", false, true, false, true},
                 {"db ", "csv", false, true, false, true},
                 {"db", "db", true, false, true, false},
                 {"all", "all", true, true, true, true},
                 {"csv", "False", false, true, false, true}};
  for (const Format& f : formats) {
    m.options["log_output_format"] = f.log;
    m.options["step_output_format"] = f.steps;
    // Only the exact "false" could switch sorting off, so this spelling leaves it on.
    m.options["sort_output"] = "FALSE";
    m.applyOptions();
    EXPECT_EQ(m.logToDatabase, f.logDb) << f.log;
    EXPECT_EQ(m.logToXml, f.xml) << f.log;
    EXPECT_EQ(m.stepToDatabase, f.stepDb) << f.steps;
    EXPECT_EQ(m.stepToCsv, f.csv) << f.steps;
    EXPECT_TRUE(m.sortOutput);
  }
}

TEST_F(Options, StyleSheetsPairWithTheirDestinations) {
  // The sheets have to exist on disk to be paired; "missing.xsl" is left out of the transforms but
  // still receives a destination in the list.
  write_file(tmp.file("a.xsl"), "x");
  write_file(tmp.file("b.xsl"), "x");
  ReportManager& m = manager();
  m.styleSheets = {"b.xsl", "a.xsl", "missing.xsl", "b.xsl"};
  m.transformDestinations = {"b.html"};
  m.applyOptions();
  // The single destination goes to the first sheet, and "none" fills the other three places. The
  // second "b.xsl" thus comes with "none" and must not replace "b.html" in the map.
  EXPECT_EQ(m.transformDestinations, (std::vector<std::string>{"b.html", "none", "none", "none"}));
  EXPECT_EQ(m.transforms,
            (std::map<std::string, std::string>{{"a.xsl", "none"}, {"b.xsl", "b.html"}}));
  EXPECT_TRUE(m.haveTransforms);
}

TEST_F(Options, SetGetToggleAndTest) {
  ReportManager& m = manager();
  m.setOption("hierarchy", "tree");  // inactive: ignored
  EXPECT_EQ(m.options["hierarchy"], "flat");
  m.active = true;
  // An option not yet in the store counts as not true, so its first toggle gives "true".
  EXPECT_TRUE(m.toggleOption("fresh"));
  EXPECT_EQ(m.options["fresh"], "true");
  m.toggleOption("fresh");
  EXPECT_EQ(m.options["fresh"], "false");
  EXPECT_EQ(m.getOption("unknown"), "");
  EXPECT_FALSE(m.isOptionTrue("other"));
  // Asking for an unknown option creates an entry for it, so reading also changes the store.
  EXPECT_TRUE(m.options.count("unknown") && m.options.count("other"));
  // The style sheet list is separate from the option of the same name; updateStyleSheet is the way
  // to change it.
  m.setOption("style_sheet", "x.xsl");
  EXPECT_TRUE(m.styleSheets.empty());
  m.setOption("sort_output", "false");
  EXPECT_TRUE(m.sortOutput);  // until the options are applied again

  // The text is read as a number and must equal 1: "01" and " 1x" switch averaging on, "2" does
  // not.
  const std::pair<const char*, bool> averaging[] = {{"1", true},   {"+1", true},  {"01", true},
                                                    {" 1x", true}, {"0", false},  {"2", false},
                                                    {"", false},   {"yes", false}};
  for (const auto& [value, on] : averaging) {
    m.setOption("default_time_step_averaging", value);
    EXPECT_EQ(m.timeStepAveraging, on) << value;
  }
  // An explicit time_step_averaging wins over the default, so the "1" that worked above now has no
  // effect.
  m.setOption("time_step_averaging", "false");
  m.setOption("default_time_step_averaging", "1");
  EXPECT_FALSE(m.timeStepAveraging);
}

TEST_F(Options, ApplyingAgainUndoesTheForcedSave) {
  ReportManager& m = manager();
  // 365 days at 12 steps per hour force saving through the fields only; the text of save_to_disk
  // stays empty. Setting an option through updateStyleSheet applies the store again, which brings
  // back no saving and an interval of 1000.
  m.setPeriod(1, 365, 12);
  EXPECT_TRUE(m.saveToDisk);
  m.updateStyleSheet("hierarchy", "tree");
  EXPECT_FALSE(m.saveToDisk);
  EXPECT_EQ(m.saveToDiskEvery, 1000);
  EXPECT_EQ(m.options["hierarchy"], "tree");
}

}  // namespace
}  // namespace halv::test
