/*
 * Drives the weather file menu of CLMSELECT with typed answers and searches the same list by menu
 * name with CLMSCAN. The fixture writes the list before each test, and select() and scan() check
 * after the call that the unit is closed again. A picked item leads to a second menu, where its
 * availability decides which choices are offered; the chosen file, a one-letter outcome and the
 * status carry the result.
 */
#include <string>

#include "common/run_stores.h"
#include "common/units.h"
#include "dialogue/terminal_mode.h"
#include "model/model_description.h"
#include "halv_test.h"
#include "model/preference_stores.h"
#include "sidefiles/climate_list.h"

namespace halv {
namespace {

// Bergen has its season line ahead of *avail. The menu copes with this order, the search by name
// does not.
const char* const kList =
    "*CLIMATE_LIST\n"
    "*group Europe\n"
    "*item\n"
    "*name  London Gatwick\n"
    "*aide  Gatwick 1999 weather\n"
    "*dbfl  /clm/gatwick\n"
    "*avail OFFLINE\n"
    "*item\n"
    "*name  Oslo\n"
    "*aide  Oslo typical year\n"
    "*dbfl  /clm/oslo\n"
    "*avail ONLINE\n"
    "*summer_s 1 6 31 8\n"
    "*item\n"
    "*name  Bergen\n"
    "*dbfl  /clm/bergen\n"
    "*summer_s 1 6 31 8\n"
    "*avail ONLINE\n"
    "*end\n";

class ClimateMenu : public test::HalvTest {
 protected:
  ClimateMenu() { list(kList); }
  void list(const std::string& text) {
    test::write_file(tmp.file("climatelist"), text);
    PreferenceLists.weather.file = tmp.file("climatelist");
  }
  int select(const std::string& answers, char context = 'c') {
    term.set_input(answers);
    // CLMSELECT picks the unit itself, so the 0 must come back as the base unit plus 1.
    int unit = 0;
    int status = -99;
    outcome = ' ';
    CLMSELECT(unit, chosen, context, outcome, status);
    EXPECT_EQ(unit, BaseFileUnit.unit + 1);
    EXPECT_FALSE(unit_is_open(unit));
    return status;
  }
  int scan(const std::string& name) {
    int status = -99;
    CLMSCAN(32, name, weather, status);
    EXPECT_FALSE(unit_is_open(32));
    return status;
  }
  std::string chosen;
  std::string weather;
  char outcome = ' ';
};

TEST_F(ClimateMenu, PickedItemIsReadForItsFileAndSeasons) {
  EXPECT_EQ(select("b\na\n"), 0);  // Oslo, then "use it"
  EXPECT_EQ(chosen, "/clm/oslo");
  EXPECT_EQ(outcome, 'u');
  EXPECT_EQ(ClimateListEntry.menu, "Oslo");
  EXPECT_EQ(SeasonDefinitions.season[kSummerSeason], 152);
  // Oslo has no *summer_t line in this list, so day 192 comes from the defaults.
  EXPECT_EQ(SeasonDefinitions.typical[kSummerWeek], 192);  // the defaults set first
  EXPECT_TRUE(said("a London Gatwick"));
  EXPECT_TRUE(said("c Bergen"));
  EXPECT_TRUE(said("< other weather file"));
  EXPECT_TRUE(said(" File location: /clm/oslo"));
}

TEST_F(ClimateMenu, OtherChoices) {
  EXPECT_EQ(select("*\n"), 0);
  EXPECT_EQ(chosen, "USER_DEFINED");
  EXPECT_EQ(select("<\n\n/my/weather\n"), 0);  // a blank name is asked again
  EXPECT_EQ(chosen, "/my/weather");
  // London Gatwick is offline, so b in its menu goes back to the list instead of using the file.
  EXPECT_EQ(select("a\nb\n-\n"), 0);  // offline: select another, then leave
  EXPECT_EQ(chosen, "UNKNOWN");
  EXPECT_EQ(outcome, 'm');
  EXPECT_TRUE(said("Weather file is offline!"));
}

TEST_F(ClimateMenu, LeavingTheClimateListReturnsAFailure) {
  // The same item as above, but a ends the selection: the status is 1 and the outcome f, where
  // leaving from the list gave 0 and m.
  EXPECT_EQ(select("a\na\n"), 1);  // offline: "Exit clm"
  EXPECT_EQ(outcome, 'f');
  EXPECT_EQ(chosen, "UNKNOWN");
}

TEST_F(ClimateMenu, PagesAndLimits) {
  EXPECT_EQ(select("-\n"), 0);
  EXPECT_TRUE(said("  __________________________\n"));
  TerminalMode.page_length = 8;  // one entry a page (a page shows one more)
  term.clear_output();
  EXPECT_EQ(select("-\n"), 0);
  EXPECT_TRUE(said("0 page:  1 of  3 ------"));
  EXPECT_TRUE(said("b Oslo"));
  EXPECT_FALSE(said("c Bergen"));

  std::string many = "*CLIMATE_LIST\n*group all\n";
  // One item more than the limit: 125 places against 124.
  for (int i = 1; i <= kMaxClimateMenuNames + 1; ++i) {
    many += "*item\n*name  place" + std::to_string(i) + "\n*dbfl /clm/" + std::to_string(i) + "\n";
  }
  list(many + "*end\n");
  term.clear_output();
  // No answers are supplied, because the refusal comes before the menu needs one.
  EXPECT_EQ(select(""), 1);
  EXPECT_TRUE(said(tmp.file("climatelist") + ": more than 124 weather files,"));

  list("*NOT_A_LIST\n");
  term.clear_output();
  EXPECT_EQ(select(""), 1);
  EXPECT_EQ(term.output(), "Not a list of weather files!\n");
}

TEST_F(ClimateMenu, SearchByMenuEntry) {
  EXPECT_EQ(scan("Oslo"), 0);
  EXPECT_EQ(weather, "/clm/oslo");
  EXPECT_TRUE(said(" Weather file: /clm/oslo"));
  EXPECT_TRUE(said(" Description: Oslo typical year"));
  EXPECT_EQ(scan("London Gatwick"), 0);
  EXPECT_EQ(weather, "UNKNOWN");
  EXPECT_TRUE(said("Weather file not online; ask your Halvetra"));
  // A season line between the file and its availability loses the file.
  EXPECT_EQ(scan("Bergen"), 2);
  EXPECT_EQ(weather, "UNKNOWN");
  // A name that is not in the list gives the same status 2 as Bergen.
  EXPECT_EQ(scan("Paris"), 2);
  EXPECT_EQ(weather, "UNKNOWN");
  list("*NOT_A_LIST\n");
  term.clear_output();
  EXPECT_EQ(scan("Oslo"), 1);
  EXPECT_EQ(term.output(), " \n Not a list of weather files!\n");
}

}  // namespace
}  // namespace halv
