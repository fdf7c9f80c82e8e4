/*
 * Checks reading, writing and listing of an IPV definition that lives in one global store,
 * IpvDefinition. IPVREAD fills the store from a file or an open unit, tests then change its
 * members directly, and IPVWRITE turns it back into text that is compared as a string or read
 * again. The mode word decides who owns the unit: with "ipv" the routines open and close kUnit
 * themselves, with "cfg" the caller opens it first and it stays open. Captured messages gather in
 * term, so a test clears them where an earlier message could satisfy a later check.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/common_stores.h"
#include "common/files.h"
#include "common/units.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "field_edges.h"
#include "halv_test.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/ipv_definition.h"

namespace halv {
namespace {

constexpr int kUnit = 40;

class IpvDefinitionTest : public test::HalvTest {
 protected:
  // Mode "ipv" makes IPVREAD open the path itself, so no OPENSEQ comes first. The status starts at
  // -99, a value no test expects, so a call that failed to set it could not pass for 0, 1 or 2.
  int read_own(const std::string& path) {
    int status = -99;
    IPVREAD(kUnit, path, "ipv", status);
    return status;
  }
  // Reads a definition body that follows on an open unit, as in a
  // configuration file.
  int read_body(const std::string& text) {
    test::write_file(tmp.file("body.txt"), text);
    std::string name = tmp.file("body.txt");
    int ier = 0;
    // The unit has to be open at the start of the body before the "cfg" read, because in that mode
    // IPVREAD goes on from where the unit stands. It is still open when read_body returns.
    OPENSEQ(kUnit, name, 1, ier);
    CurrentFileName.name = name;
    int status = -99;
    IPVREAD(kUnit, name, "cfg", status);
    return status;
  }
  // The mode defaults to a file of its own. For "cfg", or another word, the caller must have
  // opened kUnit first, and the path then serves as the name of that unit's file.
  int write(const std::string& path, const char* mode = "ipv") {
    int status = -99;
    IPVWRITE(kUnit, path, mode, status);
    return status;
  }
  // A read-only reference to the global store, not a copy: checks through d see what the latest
  // read or write left there, and it stays bound when a test assigns IpvDefinition = {}. Changes
  // go through IpvDefinition itself.
  const IpvDefinitionType& d = IpvDefinition;
};

TEST_F(IpvDefinitionTest, OwnFileReadsIntoTheStoreAndWritesBackUnchanged) {
  const std::string fixture = test::fixture("sidefiles/office.ipv");
  ASSERT_EQ(read_own(fixture), 0);
  EXPECT_EQ(term.output(), "");
  EXPECT_FALSE(unit_is_open(kUnit));  // "*end" closes an own file
  EXPECT_EQ(d.version, 4);
  EXPECT_EQ(d.report_format, 2);
  EXPECT_EQ(d.assessment, "i3t");
  EXPECT_EQ(d.title, "Office assessment");
  EXPECT_EQ(d.synopsis, "Three seasons of the office: winter, summer and autumn weeks.");
  EXPECT_EQ(d.image_count, 1);
  EXPECT_EQ(d.image[1], "../images/office.gif");
  EXPECT_EQ(d.assessment_count, 3);
  // Entries count from 1, so this is the second of three assessment periods, and day numbers run
  // through the year: 192 is 11 July in the 2021 listing further down.
  EXPECT_EQ(d.period_start[2], 192);
  EXPECT_EQ(d.period_finish[3], 281);
  EXPECT_EQ(d.period_description[1], "winter typical week");
  EXPECT_EQ(d.display_count, 3);
  EXPECT_EQ(d.display_day[3], 186);
  // Written order heating, cooling, lighting, fans, small power, hot water.
  EXPECT_FLOAT_EQ(d.multiplier(kIpvHeating, 1), 10.5f);
  EXPECT_FLOAT_EQ(d.multiplier(kIpvFans, 3), 12.0f);
  EXPECT_FLOAT_EQ(d.multiplier(kIpvSmallPower, 3), 13.0f);
  EXPECT_FLOAT_EQ(d.multiplier(kIpvCooling, 3), 12.125f);
  EXPECT_EQ(d.metric_count, 2);
  EXPECT_EQ(d.metric[1].results_index, 6);
  EXPECT_EQ(d.metric[1].type, "zones");
  EXPECT_EQ(d.metric[1].name, "ocup_zones");
  EXPECT_EQ(d.metric[1].title, "Resultant T (degC)");
  EXPECT_EQ(d.metric[1].zone_count, 2);
  EXPECT_EQ(d.metric[1].zones[2], 2);
  EXPECT_FLOAT_EQ(d.metric[2].weighting, 0.75f);
  EXPECT_EQ(d.demand_count, 1);
  EXPECT_EQ(d.demand[1].description, "all zones");
  EXPECT_EQ(d.demand[1].zones[3], 3);
  EXPECT_EQ(d.aggregate, 1);
  // Slots 1, 2 and 7 are the flags that the listing shows as occupant, lighting and DHW demands.
  // Each is 1 in the fixture, giving the sum of 3, while slot 3 stays 0.
  EXPECT_EQ(d.dispersed[1] + d.dispersed[2] + d.dispersed[7], 3);
  EXPECT_EQ(d.dispersed[3], 0);

  ASSERT_EQ(write(tmp.file("back.ipv")), 0);
  EXPECT_FALSE(unit_is_open(kUnit));
  // The comparison is byte for byte, so it also fixes column widths, comments and line order. A
  // change to the layout that IPVWRITE gives has to be made in the fixture too.
  EXPECT_EQ(test::read_file(tmp.file("back.ipv")), test::read_file(fixture));
}

// Values at and past the edges of their fields read back as they were;
// before, a scaling of 250 ran into the floor area before it
// ("120.5250.000") and a floor area of 123 456 into the zone count.
TEST_F(IpvDefinitionTest, ValuesAtAndPastTheirFieldsReadBack) {
  IpvDefinitionType& w = IpvDefinition;
  // Each entry pairs a name with a getter that returns a reference, so one entry serves both to
  // set the value before the write and to look at it after the read. The values start near the
  // width of the written field and go past it, with negative ones because the sign takes a column
  // as well.
  const std::vector<test::RealEdges> reals = {
      {"metric scaling",
       [&]() -> float& { return w.metric[1].scaling; },
       3,
       {99.999f, 250.0f, -99.999f, 1000.0f, -100.0f}},
      {"metric floor area",
       [&]() -> float& { return w.metric[1].floor_area; },
       1,
       {99999.9f, 123456.0f, -99999.9f, 1000000.0f}},
      {"metric weighting", [&]() -> float& { return w.metric[2].weighting; }, 3, {250.0f, 1234.5f}},
      {"demand floor area", [&]() -> float& { return w.demand[1].floor_area; }, 1, {123456.0f}},
      {"demand scaling", [&]() -> float& { return w.demand[1].scaling; }, 3, {250.0f, -100.0f}},
      {"season multiplier",
       [&]() -> float& { return w.multiplier(kIpvCooling, 3); },
       3,
       {1234.567f, -999.999f, 12345.5f}},
  };
  const std::vector<test::IntegerEdges> integers = {
      {"results index", [&]() -> int& { return w.metric[1].results_index; }, {123456, 1234567}},
      {"period start", [&]() -> int& { return w.period_start[2]; }, {12345678, 123456789}},
      {"display day", [&]() -> int& { return w.display_day[2]; }, {9999, 10000, -999}},
      {"occupants demand", [&]() -> int& { return w.dispersed[1]; }, {123456, -12345}},
      {"report format", [&]() -> int& { return w.report_format; }, {12}},
  };
  // Runs one value through a write and a read. It starts from the fixture each time so that an
  // extreme value from an earlier round cannot linger, and set puts in the value under test. A
  // failed ASSERT leaves just this lambda, not the whole test.
  const auto round_trip = [&](const std::function<void()>& set) {
    EXPECT_EQ(read_own(test::fixture("sidefiles/office.ipv")), 0);
    set();
    ASSERT_EQ(write(tmp.file("edges.ipv")), 0);
    const std::string text = test::read_file(tmp.file("edges.ipv"));
    // A run of asterisks is the mark of a number that did not fit its fixed-width field, so none
    // may appear in the text.
    EXPECT_EQ(text.find("**"), std::string::npos) << text;
    // The store is emptied between write and read. Without this, a value that the read missed
    // would still be there from before the write and the check would pass.
    IpvDefinition = {};
    EXPECT_EQ(read_own(tmp.file("edges.ipv")), 0) << term.output() << text;
    // The zone count and the type stand on either side of the numbers in a metric line. If a wide
    // value ran into its neighbour, the later fields would shift and one of these would come out
    // wrong.
    EXPECT_EQ(d.metric[1].zone_count, 2) << text;
    EXPECT_EQ(d.metric[1].type, "zones") << text;
  };
  test::expect_edges_read_back(reals, integers, round_trip);
}

// A value that is no number is reported by its getter and fails the read,
// which still takes the rest of the definition.
TEST_F(IpvDefinitionTest, AValueThatIsNoNumberFailsTheRead) {
  // The text 120.5250.000 has two decimal points, as when a floor area of 120.5 and a scaling of
  // 250.000 are written without a gap. The "*dmds" line comes after it, so its seventh flag shows
  // whether the read went on.
  test::write_file(tmp.file("bad.ipv"),
                   "*IPV 4 2 ias\n*metrics 1\n*metric_1 6 0 0 0 120.5250.000 1.0,zones,a,b\n"
                   "*dmds 1 1 0 0 0 0 1\n*end\n");
  EXPECT_NE(read_own(tmp.file("bad.ipv")), 0);
  EXPECT_TRUE(said("conversion of metric flr value in")) << term.output();
  EXPECT_EQ(d.dispersed[7], 1);
  EXPECT_FALSE(unit_is_open(kUnit));
}

TEST_F(IpvDefinitionTest, OlderHeadersAndTheirDefaults) {
  // "* IPV" alone: version 3, no report format, an undefined word; metric
  // lines then carry no name.
  test::write_file(tmp.file("old.ipv"),
                   "* IPV\n*simulations 3\n*metric_7 1 0 0 0 1 1 1,zones,Air T\n*trn 1 2 3 4 5 6\n"
                   "*version 2\n*unknown line\n*end\n");
  // The tags carry less than they seem to. "*metric_7" lands in entry 1, since entries are filled
  // in the order of their lines, and "*version 2" leaves the version at 3. The unknown line is
  // passed over without failing the read.
  ASSERT_EQ(read_own(tmp.file("old.ipv")), 0);
  EXPECT_EQ(d.version, 3);
  EXPECT_EQ(d.report_format, 0);
  EXPECT_EQ(d.assessment, "i3t");  // "------" becomes the three-season word
  EXPECT_EQ(d.metric[1].type, "zones");
  EXPECT_EQ(d.metric[1].name, "-");
  EXPECT_EQ(d.metric[1].title, "Air T");
  // The six numbers follow the written order, heating, cooling, lighting, fans, small power, hot
  // water. So 1 2 3 4 5 6 gives fans 4 and small power 5 in column 2.
  EXPECT_FLOAT_EQ(d.multiplier(kIpvFans, 2), 4.0f);  // "*trn" fills the spring
  EXPECT_FLOAT_EQ(d.multiplier(kIpvSmallPower, 2), 5.0f);

  test::write_file(tmp.file("new.ipv"), "*IPV 4 2 ias\n*simulations 3\n*end\n");
  ASSERT_EQ(read_own(tmp.file("new.ipv")), 0);
  EXPECT_EQ(d.assessment, "ias");  // a defined word stays

  // Written from an older definition: the comment tells what it was.
  IpvDefinition.version = 3;
  ASSERT_EQ(write(tmp.file("w.ipv")), 0);
  const std::string text = test::read_file(tmp.file("w.ipv"));
  // The header number is the format being written, 4, while the comment keeps the version the
  // store held before the write, V3. The rest of the comment follows from report format 2, tabbed,
  // and the word "ias", annual run.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "*IPV  4 2 ias                   # IPV V3 tabbed report format annual run");
  // Writing also raises the version in the store. That is why the next write, with no other change
  // to the version, says V4 in its comment.
  EXPECT_EQ(d.version, 4);
  IpvDefinition.assessment = "Icsums";
  ASSERT_EQ(write(tmp.file("w.ipv")), 0);
  EXPECT_NE(
      test::read_file(tmp.file("w.ipv")).find("# IPV V4 tabbed report format summer full season\n"),
      std::string::npos);
}

TEST_F(IpvDefinitionTest, BodyLinesInAnyOrderAndTheirRules) {
  // The root name is cut from a period description: "office annual" is stored as " annual", with
  // the blank that followed the name still in front.
  ModelConfigFile.root = "office";
  IpvDefinition.version = 4;  // as the section's header gave it
  // The body breaks its own count on purpose: "*metrics 2" is followed by three entry lines. In
  // the energy lines the fourth number is the aggregate flag, 0 in the first and 1 in the second,
  // so the later line wins.
  const int status = read_body(
      "*synop,\n"
      "*metrics 2\n"
      "*metric_1 1 0 0 0 1 1 1,a,b,c\n*metric_2 1 0 0 0 1 1 1,d,e,f\n*metric_3 1 0 0 0 1 1 "
      "1,g,h,i\n"
      "*energy_1 0 0 0 0 1 1,one\n*energy_2 0 0 0 1 1 1,two\n"
      "*simulations 1\n*period 1 365 office annual\n"
      "*end_ipv\n*next line\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(d.synopsis, "");
  EXPECT_EQ(d.metric_count, 2);                   // the count as read ...
  EXPECT_EQ(d.metric[3].title, "i");              // ... and every entry line
  EXPECT_EQ(d.aggregate, 1);                      // the last energy line's flag
  EXPECT_EQ(d.period_description[1], " annual");  // without the root name
  EXPECT_TRUE(unit_is_open(kUnit));               // "*end_ipv" leaves the unit open
  // In a configuration, "*end" ends the definition and leaves the unit open.
  EXPECT_EQ(read_body("*metrics 0\n*end\n"), 0);
  EXPECT_TRUE(unit_is_open(kUnit));
}

TEST_F(IpvDefinitionTest, MoreThanTheStoreHoldsIsRefusedWithTheLimit) {
  // One entry more than the store's 12. The fourth number of each metric line is its zone count,
  // here 1, so a line with one zone number follows each entry, the refused one included.
  std::string text = "*metrics 13\n";
  for (int i = 1; i <= 13; ++i)
    text += "*metric_" + std::to_string(i) + " 1 0 0 1 1 1 1,t,n,m\n 1\n";
  text += "*display_days 11 1 2 3 4 5 6 7 8 9 10 11\n*end_ipv\n";
  // Both limits are reported from a single read, so the refusal of metric set 13 does not stop the
  // lines after it. The first 12 sets and the first 10 days are kept.
  EXPECT_EQ(read_body(text), 1);
  EXPECT_TRUE(said(tmp.file("body.txt") + ": more than 12 metric sets,"));
  EXPECT_TRUE(said(tmp.file("body.txt") + ": more than 10 display days,"));
  EXPECT_EQ(d.metric_count, 12);
  EXPECT_EQ(d.display_count, 10);
  EXPECT_EQ(d.display_day[10], 10);
}

TEST_F(IpvDefinitionTest, FilesThatAreNotDefinitions) {
  test::write_file(tmp.file("x.ipv"), "*CONFIGURATION\n");
  // A title set beforehand shows whether a refused file touches the store. A first line that is
  // not an IPV header is turned down before anything is stored.
  IpvDefinition.title = "kept";
  EXPECT_EQ(read_own(tmp.file("x.ipv")), 1);
  EXPECT_TRUE(said("Is not an IPV description file."));
  EXPECT_EQ(d.title, "kept");
  EXPECT_FALSE(unit_is_open(kUnit));
  EXPECT_EQ(read_own(tmp.file("none.ipv")), 1);
  test::write_file(tmp.file("short.ipv"), "*IPV 4 1 ias\n*title,cut short\n");
  // Status 2 marks a file that ends before its "*end" line, as distinct from 1 for a wrong header
  // or a missing file. What was read up to there stays in the store and the unit is closed.
  EXPECT_EQ(read_own(tmp.file("short.ipv")), 2);
  EXPECT_EQ(d.title, "cut short");
  EXPECT_FALSE(unit_is_open(kUnit));
}

TEST_F(IpvDefinitionTest, SectionAndBodyModes) {
  IPVINIT("b");
  IpvDefinition.version = 3;
  IpvDefinition.report_format = 1;
  IpvDefinition.assessment = "i--";
  std::string name = tmp.file("cfg.txt");
  int ier = 0;
  OPENSEQ(kUnit, name, 3, ier);
  ASSERT_EQ(write(name, "cfg"), 0);
  EXPECT_TRUE(unit_is_open(kUnit));
  EXPECT_EQ(d.version, 4);
  // A mode that is neither "ipv" nor "cfg" writes the bare body, without header or end line. It
  // follows the section on the same open unit, which is why the text has one "*end_ipv" but two
  // bodies.
  ASSERT_EQ(write(name, "xyz"), 0);
  EXPECT_EQ(d.version, 4);
  FREEUNIT(kUnit, ier);
  const std::string text = test::read_file(name);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "*ipv  4 1 i--                   # IPV V3 readable report format");
  // Metric and demand counts of 0: no metric comments, no demand lines.
  EXPECT_NE(
      text.find("*metrics   0                    # metrics to report\n# non-specific demands\n"),
      std::string::npos);
  EXPECT_NE(text.find("*end_ipv\n*title,"), std::string::npos);  // the bare body follows
  EXPECT_EQ(text.find("*end_ipv"), text.rfind("*end_ipv"));
  // The last "*dmds" line closes the file: 48 characters, its line end included.
  EXPECT_EQ(text.rfind("*dmds"), text.size() - 48);
}

TEST_F(IpvDefinitionTest, LongListsAndTwoDigitEntries) {
  IPVINIT("b");
  IpvDefinition.metric_count = 10;
  IpvDefinitionType& e = IpvDefinition;
  e.metric[10].zone_count = 82;
  for (int z = 1; z <= 82; ++z) e.metric[10].zones[z] = z;
  ASSERT_EQ(write(tmp.file("long.ipv")), 0);
  const std::string text = test::read_file(tmp.file("long.ipv"));
  EXPECT_NE(text.find("\n*metric_10     0"), std::string::npos);
  // The longer search text runs from entry 9 straight into "*metric_10". Finding it where entry 9
  // starts proves that no zone line stands between the two.
  EXPECT_EQ(text.find("\n*metric_9     0     0     0     0     1.0  1.000  1.000,,-,-\n*metric_10"),
            text.find("\n*metric_9"));  // a zone count of 0 writes no zone line
  EXPECT_EQ(read_own(tmp.file("long.ipv")), 0);
  EXPECT_EQ(d.metric[10].zone_count, 82);
  EXPECT_EQ(d.metric[10].zones[82], 82);  // read back over the continuation lines

  // A count beyond the store is written as the entries the store holds.
  IpvDefinition.image_count = 6;
  IpvDefinition.metric_count = 15;
  ASSERT_EQ(write(tmp.file("counts.ipv")), 0);
  const std::string counts = test::read_file(tmp.file("counts.ipv"));
  // The counts of 6 and 15 are cut to 4 images and 12 metric sets in the text, so the count line
  // agrees with the entries that follow and no "*metric_13" is written.
  EXPECT_NE(counts.find("\n*images,4\nUNKNOWN"), std::string::npos);
  EXPECT_NE(counts.find("\n*metrics  12  "), std::string::npos);
  EXPECT_EQ(counts.find("*metric_13"), std::string::npos);
}

TEST_F(IpvDefinitionTest, WriteFailuresAreReportedAndKeepTheCallersUnit) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  IPVINIT("b");
  IpvDefinitionType& e = IpvDefinition;
  // Twelve sets of 82 zones give 984 zone numbers, so the device, which opens normally but refuses
  // data as if the disk were full, meets a long text.
  e.metric_count = 12;
  for (int m = 1; m <= 12; ++m) {
    e.metric[m].zone_count = 82;
    for (int z = 1; z <= 82; ++z) e.metric[m].zones[z] = z;
  }
  std::string full = "/dev/full";
  int ier = 0;
  OPENSEQ(kUnit, full, 3, ier);
  ASSERT_EQ(ier, 0);
  EXPECT_NE(write(full, "cfg"), 0);
  EXPECT_TRUE(said("Problem writing IPV data."));
  EXPECT_TRUE(unit_is_open(kUnit));
  term.clear_output();
  // The same failure in the other mode: an own file's unit is closed even though the write failed,
  // while the "cfg" write above left the caller's unit open.
  EXPECT_NE(write(full, "ipv"), 0);
  EXPECT_TRUE(said("Problem writing IPV data."));
  EXPECT_FALSE(unit_is_open(kUnit));
  EXPECT_NE(write(tmp.file("no/such/folder.ipv"), "ipv"), 0);
}

// An own file that cannot be written whole (the file size limit) leaves the
// earlier file byte for byte, and nothing beside it.
TEST_F(IpvDefinitionTest, OwnFileThatCannotBeWrittenWholeLeavesTheEarlierOne) {
  const std::string earlier = test::read_file(test::fixture("sidefiles/office.ipv"));
  test::write_file(tmp.file("office.ipv"), earlier);
  ASSERT_EQ(read_own(tmp.file("office.ipv")), 0);
  // The limit of 512 bytes is smaller than the definition's text, so the write has to fail
  // partway. A much shorter fixture would fit and the test would lose its point.
  EXPECT_NE(test::with_file_size_limit(512, [&] { return write(tmp.file("office.ipv")); }), 0);
  EXPECT_EQ(test::read_file(tmp.file("office.ipv")), earlier);
  EXPECT_EQ(test::folder_entries(tmp.path()), std::set<std::string>{"office.ipv"});
}

TEST_F(IpvDefinitionTest, Listing) {
  ASSERT_EQ(read_own(test::fixture("sidefiles/office.ipv")), 0);
  // The year turns day numbers into weekdays: in 2021 day 186 is Monday 5 July. With another year
  // the expected text below would no longer match.
  SimulationOptions.year = 2021;
  // Start and finish days in pairs, in the store's order and not the calendar's: both winter
  // parts, spring, autumn, summer. The listing puts them in calendar order, so 121 to 243 appears
  // third as 01-May to 31-Aug, 123 days.
  const int seasons[] = {1, 59, 305, 365, 60, 120, 244, 304, 121, 243};
  for (int i = 1; i <= 10; ++i) SeasonDefinitions.season[i] = seasons[i - 1];
  ZoneNames.name[1] = "office";
  ZoneNames.name[2] = "corridor";
  ZoneNames.name[3] = "store";
  int status = 0;
  IPVLIST(6, "a", status);
  EXPECT_EQ(status, 0);
  // Period labels go by position, so the July week in second place is called "trans". The cooling
  // multiplier 12.125 is printed with two decimals as 12.12.
  EXPECT_EQ(term.output(),
            " Title :Office assessment\n"
            "synopsis:\n"
            "Three seasons of the office: winter, summer and autumn weeks.\n"
            "Images    :   1\n"
            "../images/office.gif\n"
            " \n"
            "Simulations to be undertaken:\n"
            "____simulations ( 3)____________days descrip___\n"
            "winter Sat-09-Jan to Fri-15-Jan   7 winter typical week\n"
            "trans  Sun-11-Jul to Sat-17-Jul   7 summer typical week\n"
            "summer Sat-02-Oct to Fri-08-Oct   7 autumn typical week\n"
            " \n"
            "display day Mon-11-Jan.\n"
            "display day Mon-08-Mar.\n"
            "display day Mon-05-Jul.\n"
            " \n"
            "Seasons (as found in climatelist file):\n"
            "         winter  spring  summer  autumn  winter\n"
            "  start  01-Jan  01-Mar  01-May  01-Sep  01-Nov\n"
            "  finish 28-Feb  30-Apr  31-Aug  31-Oct  31-Dec\n"
            "  days     59       61     123      61      61\n"
            " \n"
            "Ratios between assessments and winter transition summer:\n"
            " heating      10.50   4.00   0.00\n"
            " cooling       0.00   1.00  12.12\n"
            " lighting      5.25   4.00  13.00\n"
            " small power   2.00   4.00  13.00\n"
            " fans&pumps     1.00    1.00   12.00\n"
            " DHW           3.00   4.00  13.00\n"
            " \n"
            "Metric                    zones area scaling weight  type name\n"
            " 1 Resultant T (degC)    2  120.50 1.000 1.000 zones ocup_zones\n"
            "Zones: office corridor\n"
            " 2 Boiler load (kW)    1   60.00 2.500 0.750 plant boiler\n"
            "Zones: store\n"
            " \n"
            "Demand set,  nb zones, floor area, scaling factor\n"
            " 1 all zones      3  250.00 1.000\n"
            "Zones: office corridor store\n"
            " \n"
            "Dispersed occupant demands included.\n"
            "Dispersed lighting demands included.\n"
            "Dispersed DHW demands included.\n");

  // The table layout, for a metric set; "m" shows the metric sets alone.
  term.clear_output();
  ReportTraceFlag.flag = 1;
  IPVLIST(6, "m", status);
  EXPECT_NE(term.output().find(
                "\n 1  Resultant T (degC)       2   120.50   1.00   1.00  zones     ocup_zones   "
                "office corridor\n"),
            std::string::npos);
  // Nothing defined; an upper-case letter lists nothing.
  IPVINIT("b");
  term.clear_output();
  IPVLIST(6, "d", status);
  IPVLIST(6, "M", status);
  // The flags for dispersed demands are still on after IPVINIT("b"), so their lines follow the
  // message about missing demand sets. The "M" call adds nothing to the text.
  EXPECT_EQ(term.output(),
            "No demand sets have been defined.\n \nDispersed occupant demands included.\n"
            "Dispersed lighting demands included.\nDispersed DHW demands included.\n");
}

}  // namespace
}  // namespace halv
