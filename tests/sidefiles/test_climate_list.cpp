/*
 * Looks weather files up in a climate list with CLMLOOKUP and checks the seasons, typical weeks,
 * menu text and help it stores. lookup() writes the list to a temporary file, makes it the
 * preferred weather list and returns the status; found tells the caller whether the item can be
 * used. Dates in the list are pairs of day and month, stored as days of the year.
 */
#include <string>

#include "model/model_description.h"
#include "halv_test.h"
#include "model/preference_stores.h"
#include "sidefiles/climate_list.h"

namespace halv {
namespace {

constexpr int kUnit = 31;

// The first item is offline and the last one online with a full set of seasons, so the tests can
// tell a refused item from a usable one.
const char* const kList =
    "*CLIMATE_LIST\n"
    "*group Europe\n"
    "*item\n"
    "*name  London Gatwick\n"
    "*aide  Gatwick 1999 weather\n"
    "*dbfl  /clm/gatwick\n"
    "*avail OFFLINE\n"
    "*summer_s 1 7 31 7\n"
    "*item\n"
    "*name  Oslo\n"
    "*aide  Oslo typical year\n"
    "*dbfl  /clm/oslo\n"
    "*avail ONLINE\n"
    "*winter_s 1 1 28 2 1 11 31 12\n"
    "*spring_s 1 3 30 4 1 9 31 10\n"
    "*summer_s 1 6 31 8\n"
    "*winter_t 10 1 16 1\n"
    "*spring_t 1 4 7 4 1 10 7 10\n"
    "*summer_t 1 7 7 7\n"
    "*help_start\n"
    "HELP\n"
    "*help_end\n"
    "*end\n";

class ClimateList : public test::HalvTest {
 protected:
  int lookup(std::string& weather, int& found, const std::string& text = kList) {
    test::write_file(tmp.file("climatelist"), text);
    PreferenceLists.weather.file = tmp.file("climatelist");
    int status = -99;
    CLMLOOKUP(kUnit, weather, 'p', found, status);
    return status;
  }
};

TEST_F(ClimateList, LastItemGivesItsSeasonsAndWeeks) {
  std::string weather = "/clm/oslo";
  int found = 0;
  EXPECT_EQ(lookup(weather, found), 0);
  EXPECT_EQ(found, 1);
  const SeasonDefinitionsType& s = SeasonDefinitions;
  // 1 June: the 151 days of January to May plus 1, in a year of 365 days.
  EXPECT_EQ(s.season[kSummerSeason], 152);
  EXPECT_EQ(s.season[kSummerSeason + 1], 243);
  EXPECT_EQ(s.season[kLateWinterSeason], 305);
  EXPECT_EQ(s.typical[kEarlyWinterWeek], 10);
  EXPECT_EQ(s.typical[kEarlyWinterWeek + 1], 16);
  EXPECT_EQ(s.typical[kLateWinterWeek], 324);  // the default second winter week
  EXPECT_EQ(s.typical[kAutumnWeek], 274);
  EXPECT_EQ(ClimateListEntry.menu, "Oslo");
  EXPECT_EQ(ClimateListEntry.help_lines, 1);
  EXPECT_EQ(weather, "/clm/oslo");
  EXPECT_NE(term.output().find(" Menu entry : Oslo"), std::string::npos);
}

TEST_F(ClimateList, OfflineItemAndUnknownFiles) {
  std::string weather = "/clm/gatwick";
  int found = 1;
  lookup(weather, found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(weather, "UNKNOWN");
  EXPECT_NE(term.output().find("Weather file offline!"), std::string::npos);
  EXPECT_EQ(SeasonDefinitions.season[kSummerSeason], 182);  // stored before the decision

  weather = "/clm/nowhere";
  // Status 2 means that no item names this file; a first line other than *CLIMATE_LIST gives 1.
  EXPECT_EQ(lookup(weather, found), 2);
  EXPECT_EQ(found, 0);

  EXPECT_EQ(lookup(weather, found, "*SOMETHING\n"), 1);
  EXPECT_NE(term.output().find(" Not a list of weather files!"), std::string::npos);
}

// A season day that cannot be read is not passed over because the month
// after it, or the lines after it, could: the item does not count as found,
// so the caller takes its default seasons.
TEST_F(ClimateList, ASeasonThatCannotBeReadIsNotFound) {
  // In the first line the day is bad and its month readable; in the second the bad value is the
  // closing day.
  for (const char* line : {"*summer_s x 6 31 8", "*winter_t 10 1 y 1"}) {
    SCOPED_TRACE(line);
    std::string text = kList;
    // The first nine characters are the keyword, which picks the line of kList to replace.
    const std::string good = std::string(line).substr(0, 9) == "*summer_s" ? "*summer_s 1 6 31 8"
                                                                           : "*winter_t 10 1 16 1";
    text.replace(text.find(good), good.size(), line);
    std::string weather = "/clm/oslo";
    int found = 1;
    EXPECT_NE(lookup(weather, found, text), 0);
    EXPECT_EQ(found, 0);
  }
}

TEST_F(ClimateList, TypicalWeeksOfOtherCountsAndLongHelp) {
  std::string text = kList;
  // Three pairs make neither one week nor two, so the default weeks stand: the first starts on day
  // 9, not on day 32 for 1 February.
  text.replace(text.find("*winter_t 10 1 16 1"), 19, "*winter_t 1 2 3 4 5 6");
  std::string help;
  for (int i = 1; i <= 70; ++i) help += "line " + std::to_string(i) + "\n";
  text.replace(text.find("HELP\n"), 5, help);
  std::string weather = "/clm/oslo";
  int found = 0;
  EXPECT_EQ(lookup(weather, found, text), 0);
  EXPECT_EQ(SeasonDefinitions.typical[kEarlyWinterWeek], 9);
  EXPECT_EQ(SeasonDefinitions.typical[kLateWinterWeek + 1], 330);
  EXPECT_EQ(ClimateListEntry.help_lines, 70);
  // Help lines count from 1, and all 70 are kept.
  EXPECT_EQ(ClimateListEntry.help[59], "line 59");
}

}  // namespace
}  // namespace halv
