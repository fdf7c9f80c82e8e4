/*
 * Checks the text of the summary, dictionary and XML files, and what is reported when a database
 * is asked for. The tests define variables, report values and advance the clock, then either let
 * the flat call write the outputs or call one writer of the manager directly with a sorted list. A
 * value is held until the next report or the finish records it, which decides the averages, bins
 * and totals expected here. The manager outlives a write, so a test can change an option or
 * attribute and write the same results again.
 */
#include <cctype>

#include "reporting/xml_document.h"
#include "reporting_test.h"

namespace halv::test {
namespace {

using Outputs = ReportingTest;

TEST_F(Outputs, SummaryLinesAndAnnualTotals) {
  configure(
      "<summary_variable>a/w</summary_variable><summary_variable>a/kg</summary_variable>"
      "<summary_variable>a/m3</summary_variable><summary_variable>a/none</summary_variable>");
  const std::int32_t w = addDefinition("a/w", "(W)");
  const std::int32_t kg = addDefinition("a/kg", "(kg/s)");
  const std::int32_t m3 = addDefinition("a/m3", "(m3/s)");
  const std::int32_t none = addDefinition("a/none", "(-)");
  // One step an hour makes each step 3600 s long. Two steps of 0.25 kg/s give 0.25 * 7200 = 1800
  // kg, and 500000 W over 7200 s give 3.6 GJ. The units (m3/s) and (-) have no annual total.
  setPeriod(1, 1, 1);
  for (std::int32_t n = 1; n <= 2; ++n) {
    report(w, 500000.0f);
    report(kg, 0.25f);
    report(m3, 1.0f);
    step(n, 1);
  }
  report(none, 1.0f);  // a first report records nothing: no value held before it
  rep_write_outputs(nullptr);
  EXPECT_EQ(read("out.summary"),
            "a/kg::Total_Average 0.250000 (kg/s)\n"
            "a/kg::Active_Average 0.250000 (kg/s)\n"
            "a/kg::Maximum 0.250000 (kg/s)\n"
            "a/kg::Minimum 0.250000 (kg/s)\n"
            "a/kg::AnnualTotal 1800.000000 (kg)\n"
            "a/m3::Total_Average 1.000000 (m3/s)\n"
            "a/m3::Active_Average 1.000000 (m3/s)\n"
            "a/m3::Maximum 1.000000 (m3/s)\n"
            "a/m3::Minimum 1.000000 (m3/s)\n"
            "a/none::Total_Average 0.000000 (-)\n"
            "a/none::Active_Average 0.000000 (-)\n"
            "a/none::Maximum NaN (-)\n"
            "a/none::Minimum NaN (-)\n"
            "a/w::Total_Average 500000.000000 (W)\n"
            "a/w::Active_Average 500000.000000 (W)\n"
            "a/w::Maximum 500000.000000 (W)\n"
            "a/w::Minimum 500000.000000 (W)\n"
            "a/w::AnnualTotal 3.600000 (GJ)\n");
  // In this form a variable takes one line of path, value and units, parted by commas. The 46
  // characters compared are two whole lines of 21 and the first four of the third.
  manager().outputGeomDat = true;
  manager().writeSummary("out.summary", manager().sortList());
  EXPECT_EQ(read("out.summary").substr(0, 46), "a/kg,0.250000,(kg/s)\na/m3,1.000000,(m3/s)\na/no");
}

TEST_F(Outputs, SummaryOfVariablesWithoutValuesAndWithoutSelection) {
  configure("<summary_variable>a</summary_variable>");
  const std::int32_t id = addDefinition("a", "(W)");
  report(id, 5.0f);  // never recorded: no step was counted
  ReportManager& m = manager();
  m.writeSummary("out.summary", m.sortList());
  EXPECT_EQ(read("out.summary"),
            "a::Total_Average 0.000000 (W)\na::Active_Average 0.000000 (W)\n"
            "a::Maximum NaN (W)\na::Minimum NaN (W)\na::AnnualTotal 0.000000 (GJ)\n");
  // The file of the first write is still in the folder, so its absence afterwards shows that a
  // write with nothing selected for the summary also removes an old one.
  m.summaryVariables.clear();
  m.variables.begin()->second.flags = kSelectSteps;
  m.writeSummary("out.summary", m.sortList());
  EXPECT_FALSE(exists("out.summary"));
}

TEST_F(Outputs, DictionaryListsEveryVariable) {
  configure("<log_variable>climate/relative_humidity</log_variable>");
  const std::int32_t t =
      addDefinition("climate/dry_bulb_temperature", "(oC)", "Climate dry-bulb temperature");
  const std::int32_t h = addDefinition("climate/relative_humidity", "(%)", "Humidity");
  report(h, 1.0f);
  report(t, 1.0f);
  // No definition has this id, so the variable has an empty path, description and units. It is
  // listed all the same, and the empty path sorts first.
  report(77, 1.0f);
  REPSETACTIVE(true);
  REPSETOPTION("output_dictionary", "true");
  REPSTYLESHEET("hierarchy", "flat");
  // Texts given to the variable itself replace those of its definition: the list shows (-) and Own
  // text, not (%) and Humidity.
  rep_define_var(&h, "units", "(-)", "Own text", 5, 3, 8);
  rep_write_outputs(nullptr);
  EXPECT_EQ(read("out.dictionary"),
            " [, Units: ]\n"
            "climate/dry_bulb_temperature [Climate dry-bulb temperature, Units: (oC)]\n"
            "climate/relative_humidity [Own text, Units: (-)]\n");
}

TEST_F(Outputs, XmlFormsAndEmptyBins) {
  configure("<hierarchy>tree</hierarchy><dump_all_data>true</dump_all_data>");
  const std::int32_t gain = addDefinition("b/walls/heat_gain", "(W)", "Gain");
  const std::int32_t loss = addDefinition("b/walls/heat_loss", "(oC)", "");
  setPeriod(1, 90, 1);
  for (std::int32_t n = 1; n <= 24 * 90; ++n) {
    // Days are numbered from 1, so February is days 32 to 59 and day 61 is the second of March.
    // That leaves 31 + 30 days with reports of the gain, or 1464 hours.
    const std::int32_t day = 1 + (n - 1) / 24;
    // January and March from its second day: no value is held into February.
    if (day <= 31 || day > 60) report(gain, 1000000.0f / 1464);
    report(loss, 1.0f);
    step(n, day);
  }
  rep_write_outputs(nullptr);
  const std::string xml = read("out.xml");
  // In the tree form the path's segments become nested elements, and the name element holds the
  // last segment alone.
  EXPECT_NE(xml.find("<system version=\"1.0\">\n  <b>\n    <walls>\n      <heat_gain>\n"
                     "        <name>heat_gain</name>\n        <description>Gain</description>\n"
                     "        <units>(W)</units>\n"),
            std::string::npos);
  // February had no report of the gain.
  EXPECT_NE(xml.find("<index>1</index>\n          <steps>672</steps>\n"
                     "          <active_steps>0</active_steps>\n          <sum>0.000000</sum>\n"
                     "          <max>NaN</max>\n          <min>NaN</min>\n"),
            std::string::npos)
      << xml;
  // 1000000 / 1464 W over 1464 hours is 1000000 Wh, which is 3.6 GJ.
  EXPECT_NE(xml.find("<bin type=\"annual\">3.600000</bin>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<description/>"), std::string::npos);
  // The search starts at the loss because the gain, sorted before it, does have integrated data. A
  // temperature is not summed into energy.
  EXPECT_EQ(xml.find("integrated_data units=\"GJ\"", xml.find("heat_loss")), std::string::npos);

  // Only the exact text tree selects the tree form; a capital letter or an unknown word gives the
  // flat list of full paths. The option is read at each write, so changing the map is enough.
  for (const char* hierarchy : {"flat", "Tree", "x"}) {
    manager().options["hierarchy"] = hierarchy;
    manager().writeXmlOutput("out.xml", manager().sortList());
    EXPECT_EQ(read("out.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<system version=\"1.0\">\n"
              "  <parameter>\n    <name>b/walls/heat_gain</name>\n  </parameter>\n"
              "  <parameter>\n    <name>b/walls/heat_loss</name>\n  </parameter>\n</system>\n");
  }
}

TEST_F(Outputs, XmlSeasonalScales) {
  configure("<log_variable>s/a</log_variable><hierarchy>tree</hierarchy>");
  const std::int32_t id = addDefinition("s/a", "(kg/s)");
  setPeriod(1, 2, 1);
  for (std::int32_t n = 1; n <= 4; ++n) {
    if (n == 1) {
      const std::int32_t season = 1;
      const float a = 1.0f, b = 2.0f, c = 3.0f;
      rep_set_triple(&season, &a, &b, &c);
    }
    // The season changes before the report of step 3, and that report is what records the value
    // held for step 2. Step 2 therefore counts for season 2, leaving one step in season 1 and
    // three in season 2.
    if (n == 3) {
      const std::int32_t season = 2;
      const float a = 4.0f, b = 5.0f, c = 6.0f;
      rep_set_triple(&season, &a, &b, &c);
    }
    report(id, 1.0f);
    step(n, 1);
  }
  ReportManager& m = manager();
  struct Case {
    std::int32_t attribute;
    const char* expected;
  } cases[] = {
      {2,
       "<bin number=\"0\" type=\"seasonal\" scale=\"2.000000\">7200.000000</bin>\n"
       "        <bin number=\"1\" type=\"seasonal\" scale=\"5.000000\">54000.000000</bin>\n"
       "        <bin type=\"annual\">61200.000000</bin>"},
      {7, "scale=\"1.000000\">3600.000000</bin>"},
      {0, nullptr}};
  // Records the value still held for step 4, which no later report would do. Without it the second
  // bin would lack a step.
  m.variables.begin()->second.finish(4, 1, 0);
  for (const Case& c : cases) {
    // Set after the finish, yet it changes the output: scales and totals are worked out when the
    // file is written, not when values are recorded.
    m.setAttribute(id, c.attribute);
    m.writeXmlOutput("out.xml", m.sortList());
    const std::string xml = read("out.xml");
    EXPECT_NE(xml.find("<binned_data type=\"seasonal\">"), std::string::npos);
    if (c.expected) {
      EXPECT_NE(xml.find(c.expected), std::string::npos) << xml;
    } else {
      // Attribute 0 drops the integrated data but leaves the seasonal bins themselves.
      EXPECT_EQ(xml.find("integrated_data"), std::string::npos);
    }
  }
}

TEST_F(Outputs, XmlNamesAreValidAndTextsEscaped) {
  configure("<dump_all_data>true</dump_all_data><hierarchy>tree</hierarchy>");
  // The meta name becomes an element name too, so the asterisk turns into an underscore, while as
  // a text it is written unchanged.
  const std::int32_t id = addDefinition("plant/*/misc_data/Real Power", "*", "*", "*");
  report(id, 1.0f, "1st&floor<x>");
  // The description holds a control character and a byte that is not valid UTF-8; neither may
  // stand in the XML, and each becomes a question mark.
  const std::int32_t odd = addDefinition("ctl/*", "a&b", "\x01text\xff");
  report(odd, 2.0f, "q:r");
  rep_write_outputs(nullptr);
  const std::string xml = read("out.xml");
  // An element name may not begin with a digit, hence the underscore put before 1st; blanks and
  // signs within a name are replaced by one each.
  EXPECT_NE(xml.find("<plant>\n    <_1st_floor_x_>\n      <misc_data>\n        <Real_Power>\n"
                     "          <name>Real Power</name>\n          <description>*</description>\n"
                     "          <_>*</_>\n"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<q_r>\n      <name>q:r</name>\n      <description>?text?</description>\n"
                     "      <units>a&amp;b</units>\n"),
            std::string::npos);
  // Reading the file back with libxml2 proves it well formed as a whole, which the searches for
  // single pieces cannot.
  XmlDocument check;
  check.document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "out.xml", nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  EXPECT_NE(check.document, nullptr);
  check.free();
}

TEST_F(Outputs, DatabaseFormatsReportThatThereIsNoDatabase) {
  configure(
      "<log_output_format>db</log_output_format><step_output_format>all</step_output_format>"
      "<apply_style_sheet>true</apply_style_sheet><style_sheet>s.xsl</style_sheet>"
      "<transform_destination_file>s.html</transform_destination_file>");
  // The style sheet exists, so a missing s.html cannot be put down to a missing s.xsl.
  write_file(tmp.file("s.xsl"), "<x/>");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  rep_write_outputs(nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string message =
      "Halvetra was not built with the --SQLite option.  Database support is disable.";
  // Both format options ask for a database, but the message comes once. The CSV file is still
  // written, since the step format all includes it.
  EXPECT_EQ(err, message + "\n");
  EXPECT_EQ(out, "Indexing database...\n");
  EXPECT_FALSE(exists("out.xml"));
  EXPECT_FALSE(exists("s.html"));
  EXPECT_TRUE(exists("out.csv"));
  rep_close();
  const std::string log = read("log_errors.txt");
  const std::string start = "------------------ START LOG INSTANCE -----------------------\n";
  const std::string end = "------------------- END LOG INSTANCE ------------------------\n\n";
  // The first 10 is the clock with its colon and blank, the second is the length of the text
  // Error(-1) with its blank. Stopping here on a wrong size keeps the cuts and indexes below
  // within the text.
  ASSERT_EQ(log.size(), start.size() + 10 + 10 + message.size() + 1 + end.size()) << log;
  EXPECT_EQ(log.substr(0, start.size()), start);
  const std::string clock = log.substr(start.size(), 10);
  EXPECT_TRUE(std::isdigit(clock[0]) && std::isdigit(clock[1]) && clock[2] == ':' &&
              std::isdigit(clock[3]) && clock[5] == ':' && clock.substr(8) == ": ")
      << clock;
  EXPECT_EQ(log.substr(start.size() + 10), "Error(-1) " + message + "\n" + end);
  EXPECT_FALSE(exists("log.txt") || exists("log_trace.txt"));
}

}  // namespace
}  // namespace halv::test
