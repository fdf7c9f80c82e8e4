/*
 * Checks how settings travel from input.xml into the ReportManager and back out through
 * rep_write_default_config. Text is put into input.xml in the test folder, manager() reads it into
 * the options, sets and lists, and the test looks at those fields. The settings are read when the
 * instance is made, so a test that changes the file a second time calls destroyInstance first. The
 * round-trip tests close the circle: the file the writer leaves is the one the next instance
 * reads.
 */
#include "reporting_test.h"

namespace halv::test {
namespace {

using Config = ReportingTest;

TEST_F(Config, AnEmptyConfigurationSwitchesReportingOn) {
  // configure supplies the document around its text, so an empty string still gives a well-formed
  // file with a configuration root. A file of zero length is a different case and leaves reporting
  // off, as ABadFileLeavesReportingOffWithAMessage shows.
  configure("");
  ReportManager& m = manager();
  EXPECT_TRUE(m.active);
  EXPECT_EQ(m.configFileName, "input.xml");
  EXPECT_TRUE(m.logVariables.empty() && m.styleSheets.empty());
  // The store is filled up with every known key, even those without a value. Of these 18 the
  // default writer puts out 11, since the other 7 hold empty text.
  EXPECT_EQ(m.options.size(), 18u);
  EXPECT_EQ(m.options["hierarchy"], "flat");
}

TEST_F(Config, ReadsTheRootsDirectChildren) {
  // An option takes the first element that has text: the empty hierarchy is passed over for
  // "tree", and the second save_to_disk does not replace "true". The step_variable inside group is
  // not a direct child of the root, so "nested" must not turn up. Text is kept with its blanks and
  // line breaks, which is why " true" does not switch dump_all_data on.
  configure(
      "<hierarchy/><hierarchy>tree</hierarchy>\n"
      "<log_variable>b</log_variable><log_variable>a</log_variable><log_variable>b</log_variable>\n"
      "<style_sheet>s.xsl</style_sheet><style_sheet>s.xsl</style_sheet>\n"
      "<save_to_disk>true</save_to_disk><save_to_disk every=\"250\">false</save_to_disk>\n"
      "<save_to_disk_every>300</save_to_disk_every>\n"
      "<group><step_variable>nested</step_variable></group>\n"
      "<summary_variable><![CDATA[x&<y>]]></summary_variable>\n"
      "<step_variable>\n  a\n</step_variable>\n"
      "<dump_all_data> true</dump_all_data>\n");
  ReportManager& m = manager();
  EXPECT_EQ(m.options["hierarchy"], "tree");
  // Variable names go into sets, so the repeated "b" is held once. Style sheets stay in a vector
  // with order and duplicates, because a destination belongs to a sheet by its position.
  EXPECT_EQ(m.logVariables, (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(m.styleSheets, (std::vector<std::string>{"s.xsl", "s.xsl"}));
  EXPECT_EQ(m.options["save_to_disk"], "true");
  EXPECT_EQ(m.options["save_to_disk_every"], "");  // only the first save_to_disk is asked
  EXPECT_EQ(m.stepVariables, (std::set<std::string>{"\n  a\n"}));
  EXPECT_EQ(m.summaryVariables, (std::set<std::string>{"x&<y>"}));
  EXPECT_FALSE(m.dumpAllData);
}

TEST_F(Config, ABadFileLeavesReportingOffWithAMessage) {
  // The rows fail at different stages: a file with no content, a start tag closed by the wrong end
  // tag, and a well-formed document whose root differs from configuration only in the case of one
  // letter.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"", ") does\n does not appear to be well-formed xml. Quorv report output\n"},
      {"<configuration><x></configuration>",
       " QuorvReports: configuration file (input.xml) does\n"},
      {"<Configuration/>", "input.xml document of the wrong type, root node != configuration"},
  };
  for (const Case& c : cases) {
    ReportManager::destroyInstance();
    write_file(tmp.file("input.xml"), c.text);
    testing::internal::CaptureStderr();
    // This call makes the instance and reads the file, so the capture of stderr has to be running
    // before it.
    EXPECT_FALSE(manager().active);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_TRUE(manager().logVariables.empty());
  }
  // A missing file is not an error: reporting is off just as for a bad file, but nothing is
  // printed.
  ReportManager::destroyInstance();
  std::filesystem::remove(tmp.file("input.xml"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(manager().active);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Config, EntitiesAreNotSubstitutedAndNoDtdIsLoaded) {
  write_file(tmp.file("defaults.dtd"), "<!ATTLIST save_to_disk every CDATA \"250\">\n");
  write_file(tmp.file("secret.txt"), "secret");
  // Written directly and not through configure, because the document needs its own DOCTYPE ahead
  // of the root.
  write_file(tmp.file("input.xml"),
             "<?xml version=\"1.0\"?>\n"
             "<!DOCTYPE configuration SYSTEM \"defaults.dtd\" [\n"
             "  <!ENTITY inner \"expanded\">\n"
             "  <!ENTITY outer SYSTEM \"secret.txt\">\n"
             "]>\n"
             "<configuration>\n"
             "  <log_variable>a&inner;b</log_variable>\n"
             "  <step_variable>c&outer;d</step_variable>\n"
             "  <summary_variable>&lt;&#65;&amp;</summary_variable>\n"
             "  <save_to_disk>true</save_to_disk>\n"
             "</configuration>\n");
  ReportManager& m = manager();
  EXPECT_TRUE(m.active);
  // The reference adds nothing and the text on both sides is joined: a&inner;b gives "ab", not
  // "aexpandedb". The external entity behaves alike, so the content of secret.txt does not reach
  // the settings. Predefined entities and character references are still resolved, hence "<A&"
  // below.
  EXPECT_EQ(m.logVariables, (std::set<std::string>{"ab"}));
  EXPECT_EQ(m.stepVariables, (std::set<std::string>{"cd"}));
  EXPECT_EQ(m.summaryVariables, (std::set<std::string>{"<A&"}));
  // Loading defaults.dtd would have given save_to_disk a default attribute every="250"; the empty
  // value shows that it was not applied.
  EXPECT_EQ(m.options["save_to_disk_every"], "");
}

TEST_F(Config, TheDefaultWriterWritesTheNormalisedStore) {
  // No input.xml exists at this point, so what is written comes from the defaults alone. Options
  // appear in key order, and those with empty text, such as sort_output, get no line.
  rep_write_default_config();
  EXPECT_EQ(read("input.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<configuration>\n"
            "  <apply_style_sheet>false</apply_style_sheet>\n"
            "  <dump_all_data>false</dump_all_data>\n"
            "  <enable_xml_wildcards>false</enable_xml_wildcards>\n"
            "  <hierarchy>flat</hierarchy>\n"
            "  <link_style_sheet>false</link_style_sheet>\n"
            "  <output_dictionary>false</output_dictionary>\n"
            "  <output_geomdat>false</output_geomdat>\n"
            "  <report_startup_period_data>false</report_startup_period_data>\n"
            "  <use_resfilenameroot>false</use_resfilenameroot>\n"
            "  <use_surfacenames>true</use_surfacenames>\n"
            "  <use_zonenames>true</use_zonenames>\n"
            "</configuration>\n");
}

TEST_F(Config, WrittenAndReadAgainGivesTheSameSettings) {
  write_file(tmp.file("a.xsl"), "x");
  configure(
      "<hierarchy>tree</hierarchy><time_step_averaging>true</time_step_averaging>\n"
      "<save_to_disk every=\"500\">true</save_to_disk><sort_output>false</sort_output>\n"
      "<log_output_format>all</log_output_format>\n"
      "<summary_variable>z/*</summary_variable><log_variable>b &amp; c</log_variable>\n"
      "<log_variable>a</log_variable><step_variable>s</step_variable>\n"
      "<style_sheet>a.xsl</style_sheet><style_sheet>b.xsl</style_sheet>\n"
      "<transform_destination_file>a.html</transform_destination_file>\n");
  ReportManager& first = manager();
  // Applying the options pads the destinations with "none" up to the number of style sheets, here
  // {"a.html", "none"}. That is why the written file has a second transform_destination_file the
  // input did not have.
  first.applyOptions();
  // These are copies, because first refers to an instance that is destroyed before the comparison.
  const auto options = first.options;
  const auto sets =
      std::make_tuple(first.logVariables, first.stepVariables, first.summaryVariables);
  const auto sheets = first.styleSheets;
  const auto destinations = first.transformDestinations;
  rep_write_default_config();
  const std::string written = read("input.xml");
  EXPECT_NE(written.find("<log_variable>b &amp; c</log_variable>"), std::string::npos);
  EXPECT_NE(written.find("<transform_destination_file>none</transform_destination_file>"),
            std::string::npos);
  EXPECT_NE(written.find("  <save_to_disk every=\"500\">true</save_to_disk>\n"), std::string::npos)
      << written;

  ReportManager::destroyInstance();
  ReportManager& second = manager();
  second.applyOptions();
  EXPECT_EQ(second.options, options);
  EXPECT_EQ(std::make_tuple(second.logVariables, second.stepVariables, second.summaryVariables),
            sets);
  EXPECT_EQ(second.styleSheets, sheets);
  EXPECT_EQ(second.transformDestinations, destinations);
  // Writing what was just read must reproduce the file byte for byte, so repeated saves cannot
  // drift.
  rep_write_default_config();
  EXPECT_EQ(read("input.xml"), written);
}

// The save interval is written back as it was read, on save_to_disk, where
// the reader takes it: a setting of 5000 steps is kept at every save.
TEST_F(Config, TheSaveIntervalIsWrittenAsItWasRead) {
  // The attribute is carried as raw text, not as the number it is later read as: " 250 steps"
  // keeps its blank and its word, and "1&2" is escaped on writing and restored on reading. An
  // interval without a value still needs the element, while an empty interval drops the attribute.
  const struct {
    const char* read;
    const char* written;  // the line of save_to_disk, or "" for none
    const char* every;    // as the written file gives it back
  } cases[] = {
      {"<save_to_disk every=\"5000\">true</save_to_disk>",
       "  <save_to_disk every=\"5000\">true</save_to_disk>\n", "5000"},
      {"<save_to_disk every=\"5000\"/>", "  <save_to_disk every=\"5000\"/>\n", "5000"},
      {"<save_to_disk every=\" 250 steps\">false</save_to_disk>",
       "  <save_to_disk every=\" 250 steps\">false</save_to_disk>\n", " 250 steps"},
      {"<save_to_disk every=\"1&amp;2\">true</save_to_disk>",
       "  <save_to_disk every=\"1&amp;2\">true</save_to_disk>\n", "1&2"},
      {"<save_to_disk>true</save_to_disk>", "  <save_to_disk>true</save_to_disk>\n", ""},
      {"<save_to_disk every=\"\">true</save_to_disk>", "  <save_to_disk>true</save_to_disk>\n", ""},
      {"<sort_output>true</sort_output>", "", ""},
  };
  for (const auto& c : cases) {
    ReportManager::destroyInstance();
    configure(c.read);
    // Taken before the instance is destroyed, to compare with what the written file gives back.
    const std::string saved = manager().options["save_to_disk"];
    rep_write_default_config();
    const std::string written = read("input.xml");
    if (*c.written == '\0') {
      EXPECT_EQ(written.find("save_to_disk"), std::string::npos) << c.read << "\n" << written;
    } else {
      EXPECT_NE(written.find(c.written), std::string::npos) << c.read << "\n" << written;
    }
    ReportManager::destroyInstance();
    EXPECT_EQ(manager().options["save_to_disk_every"], c.every) << c.read << "\n" << written;
    EXPECT_EQ(manager().options["save_to_disk"], saved) << c.read;
  }
}

TEST_F(Config, StyleSheetListChanges) {
  ReportManager& m = manager();
  m.styleSheets = {"a.xsl", "b.xsl", "a.xsl"};
  // The last two arguments are the lengths of the two texts, 12 for "-style_sheet" and 5 for
  // "a.xsl". Removal takes out the first match only, so the second "a.xsl" stays.
  rep_update_stylesheet("-style_sheet", "a.xsl", 12, 5);
  EXPECT_EQ(m.styleSheets, (std::vector<std::string>{"b.xsl", "a.xsl"}));
  rep_update_stylesheet("-style_sheet", "c.xsl", 12, 5);
  EXPECT_EQ(m.styleSheets.size(), 2u);
  rep_update_stylesheet("+style_sheet", "b.xsl", 12, 5);
  EXPECT_EQ(m.styleSheets.size(), 2u);
  // Adding a sheet that is not yet listed replaces the whole list, whereas "b.xsl" above was
  // already in it and changed nothing.
  rep_update_stylesheet("+style_sheet", "n.xsl", 12, 5);
  EXPECT_EQ(m.styleSheets, (std::vector<std::string>{"n.xsl"}));
  EXPECT_EQ(rep_has_option_value("style_sheet", "n.xsl", 11, 5), 1);
  m.options["other"] = "n.xsl";
  EXPECT_EQ(rep_has_option_value("other", "n.xsl", 5, 5), 0);
  // A key other than the two style sheet commands sets the option of that name. This works
  // although no configuration was read, a state in which setOption is ignored.
  rep_update_stylesheet("hierarchy", "tree", 9, 4);
  EXPECT_EQ(m.options["hierarchy"], "tree");
  EXPECT_EQ(m.options.count("+style_sheet"), 0u);
}

}  // namespace
}  // namespace halv::test
