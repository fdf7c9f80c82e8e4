// Pick lists: toggling picks, limits, paging, picks by index and the zone
// pick list with its zone groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/pick_lists.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

// One menu line of two columns. Both are padded to w, so the expected text includes the trailing
// blanks that the menu prints.
std::string row(const std::string& left, const std::string& right, std::size_t w) {
  return "  " + pad(left, w) + "   " + pad(right, w) + "\n";
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // Searching on from at + 1 makes each hit count once and lets the loop end.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Two digits keep the names equally long up to 99 and stop one name from being the start of
// another, as item1 would be of item10; the text searches rely on that.
std::vector<std::string> numbered(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i)
    items.push_back("item" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return items;
}

// Keeps the results of the last EPICKS call, so that a test can check them after pick returns; a
// second pick overwrites them.
class PickList : public HalvTest {
 protected:
  // Runs the pick list on the answers; the picks array holds one entry per
  // item unless capacity says otherwise.
  void pick(const std::vector<std::string>& items, int width, int maximum, const char* answers,
            std::size_t capacity = 0) {
    term.set_input(answers);
    // No item has the number -1, and an unused entry ends up as 0, so a -1 left over would show an
    // entry that EPICKS did not write.
    picked.assign(capacity == 0 ? items.size() : capacity, -1);
    // The count works both ways: it goes in as the largest number of picks allowed and comes back
    // as the number made, so it must be set again before each call.
    picks = maximum;
    status = 9;
    EPICKS(picks, picked, " ", " ", width, static_cast<int>(items.size()), items, "t", status, 0);
  }
  std::vector<int> picked;
  int picks = 0;
  int status = 0;
};

// The menu of three facades at width 5: each line cut to 9 characters.
std::string facade_menu(bool a, bool b, bool c) {
  // Nine characters are the key letter and a blank, the five of the item, then a blank and the
  // star. The entries on the right are cut to the same width.
  const std::size_t w = 9;
  return "\n:: \n" + row(a ? "a north *" : "a north", "  _______", w) +
         row(b ? "b south *" : "b south", "< index s", w) +
         row(c ? "c east  *" : "c east", "? help", w) + row("* All", "- exit me", w) + "\n ::?> ";
}

TEST_F(PickList, PicksToggle) {
  const std::vector<std::string> items = {"north", "south", "east"};
  // Items 1 and 3 are picked, the second a takes 1 back, b adds 2, and the minus sign leaves the
  // menu.
  term.set_input("a\nc\na\nb\n-\n");
  picked.assign(3, -1);
  picks = 3;
  status = 9;
  EPICKS(picks, picked, "Pick facades", " ", 5, 3, items, "Facades", status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(picks, 2);
  // Picks stay in the order they were made, not in list order. Taking back item 1 moves 3 to the
  // front, and the entry left free at the end is 0.
  EXPECT_EQ(picked, (std::vector<int>{3, 2, 0}));
  // The whole menu is printed again before each of the five answers, with stars on the items
  // picked so far.
  EXPECT_EQ(term.output(), "Pick facades\n" + facade_menu(false, false, false) +
                               facade_menu(true, false, false) + facade_menu(true, false, true) +
                               facade_menu(false, false, true) + facade_menu(false, true, true));
}

TEST_F(PickList, OnePickAtMost) {
  const std::vector<std::string> items = {"north", "south", "east"};
  pick(items, 5, 1, "a\nb\na\nb\n-\n");  // b is ignored until a is taken back
  EXPECT_EQ(picks, 1);
  // The first b has no effect, as the one pick is used up; once a is taken back, the second b is
  // accepted.
  EXPECT_EQ(picked[0], 2);
}

TEST_F(PickList, AllItemsAndTakingBack) {
  const std::vector<std::string> items = numbered(10);
  // The letters pick items 4, 9 and 7, and the second i takes 9 back, which closes the gap between
  // 4 and 7.
  pick(items, 6, 10, "d\ni\ng\ni\n-\n");
  EXPECT_EQ(picks, 2);
  EXPECT_EQ(picked[0], 4);
  EXPECT_EQ(picked[1], 7);
  EXPECT_EQ(picked[2], 0);

  pick(items, 6, 10, "*\n-\n");
  EXPECT_EQ(picks, 10);
  // Picks hold item numbers counted from 1, while the vector counts from 0. The star key fills
  // them in list order.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(picked[static_cast<std::size_t>(i - 1)], i);
  EXPECT_NE(term.output().find("j item10 *"), std::string::npos);
}

TEST_F(PickList, LimitLineByWidth) {
  const std::vector<std::string> items = numbered(20);
  struct Case {
    int width;
    const char* limit;
  };
  for (const Case& c : {Case{52, " (Limit: 5 items)"}, Case{12, " (Lmt: 5)"}, Case{6, ""}}) {
    // Without this, the limit line of the wider menu before would still be found in the text.
    term.clear_output();
    pick(items, c.width, 5, "-\n");
    const std::string out = term.output();
    // Searching for an empty string always succeeds, so the last check proves nothing at width 6.
    // This flag is what shows that the narrow menu has no limit line.
    const bool any_limit =
        out.find("(Limit:") != std::string::npos || out.find("(Lmt:") != std::string::npos;
    EXPECT_EQ(any_limit, *c.limit != '\0') << c.width;
    EXPECT_NE(out.find(c.limit), std::string::npos) << c.width;
  }
}

TEST_F(PickList, PagesShareTheirLastItem) {
  const std::vector<std::string> items = numbered(40);
  // The 0 turns to the next page, and the minus sign leaves from there.
  pick(items, 6, 1, "0\n-\n");
  const std::string out = term.output();
  EXPECT_EQ(occurrences(out, "a item01"), 1u);
  EXPECT_EQ(occurrences(out, "p item16"), 2u);  // last of page 1, first of page 2
  // A page holds 16 items here, and page 2 runs from item 16 to item 31. The key letters run on
  // across pages and start again after z: item 26 has z, item 27 has a, and so item 31 has e.
  EXPECT_EQ(occurrences(out, "e item31"), 1u);
  EXPECT_EQ(occurrences(out, "f item32"), 0u);
  EXPECT_EQ(MenuPaging.current_page, 2);
}

TEST_F(PickList, PickByIndexNumbers) {
  const std::vector<std::string> items = {"north", "south", "east"};
  pick(items, 5, 2, "<\n2\nd\nd\n");  // two items, the proposed 1 and 2
  EXPECT_EQ(status, 0);
  EXPECT_EQ(picks, 2);
  EXPECT_EQ(picked[0], 1);
  EXPECT_EQ(picked[1], 2);

  // A maximum beyond the list: no more indices than the picks array holds.
  pick(items, 5, 10, "<\n5\n3\n3\n1\n2\n");
  EXPECT_EQ(picks, 3);
  // The indices come back in the order typed, not sorted, and a 5 typed for three items does not
  // lead to more than three picks.
  EXPECT_EQ(picked, (std::vector<int>{3, 1, 2}));
}

TEST_F(PickList, HelpAndNoItems) {
  const std::vector<std::string> items = {"north"};
  // The title t that the helper passes comes back in the help text, as no help is set for this
  // list.
  pick(items, 5, 1, "?\n-\n");
  EXPECT_NE(term.output().find(":?>  No help available for t\n"), std::string::npos);

  term.clear_output();
  // With no items the call gives a warning and status 1 without reading an answer, and it leaves
  // the count as it was, at 4.
  picks = 4;
  EPICKS(picks, picked, " ", " ", 5, 0, items, "Facades", status, 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(picks, 4);
  EXPECT_EQ(term.output(), " Warning: Facades\nNumber of menu items too small.\n");
}

TEST_F(PickList, EndOfInputStopsTheProgram) {
  const std::vector<std::string> items = {"north"};
  HALV_EXPECT_STOP(pick(items, 5, 1, ""), 1);
}

class ZonePickList : public HalvTest {
 protected:
  ZonePickList() {
    InstallFolder.folder = HALV_STAGE_DIR;
    const std::vector<std::string> names = {"living", "kitchen", "bed",   "hall",  "store",
                                            "bath",   "study",   "attic", "porch", "garage"};
    // The model starts with three zones although ten names are stored; the group test raises the
    // number to ten so that its groups lie inside the model.
    ModelSize.zones = 3;
    for (int z = 1; z <= 10; ++z) ZoneNames.name[z] = names[static_cast<std::size_t>(z - 1)];
  }
  // Groups and their members are numbered from 1, so the count is raised before it is used as the
  // index. The order of the zones is kept, and it becomes the order of the picks.
  void add_group(const std::string& name, const std::vector<int>& zones) {
    const int g = ++ZoneGroups.count;
    ZoneGroups.name[g] = name;
    ZoneGroups.members[g] = static_cast<int>(zones.size());
    for (std::size_t m = 0; m < zones.size(); ++m)
      ZoneGroups.zone(g, static_cast<int>(m) + 1) = zones[m];
  }
};

TEST_F(ZonePickList, ZonesToggleWithFeedback) {
  // The first a picks living and the second takes it back, so the list ends with no picks.
  term.set_input("a\na\n-\n");
  std::vector<int> picked(3, -1);
  int picks = 3;
  int status = 9;
  EPICKZ(picks, picked, "Zones to export", "Zone list", "-", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(picks, 0);
  EXPECT_EQ(MenuPaging.control_items, 4);  // no groups: no group line
  const std::string ask = "Zones to export\n select one or more...\n";
  const std::string prompt = "\n Zone list:?> ";
  const std::size_t w = 20;
  // Unlike EPICKS, this list prints its menu once; after each answer come just a line of feedback,
  // the question and the prompt.
  EXPECT_EQ(term.output(), ask + "\nZone list: \n" +
                               row("a living", "  " + std::string(18, '_'), w) +
                               row("b kitchen", "* All", w) + row("c bed", "? help", w) +
                               "  - exit menu\n" + prompt + " added  living\n" + ask + prompt +
                               " removed  living       *\n" + ask + prompt);
}

TEST_F(ZonePickList, AllZones) {
  // There is no minus sign in the input: picking all zones ends the list by itself.
  term.set_input("*\n");
  std::vector<int> picked(3);
  int picks = 3;
  int status = 0;
  EPICKZ(picks, picked, "p", "t", "-", status);
  EXPECT_EQ(picks, 3);
  EXPECT_EQ(picked, (std::vector<int>{1, 2, 3}));
  const std::string out = term.output();
  // The expected text is 19 characters long with its line end, so this checks that it is the last
  // thing printed.
  EXPECT_EQ(out.substr(out.size() - 19), "All zones selected\n");
}

TEST_F(ZonePickList, GroupsOfZones) {
  ModelSize.zones = 10;
  add_group("everything", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  add_group("ground", {4, 1, 3});
  std::vector<int> picked(10);
  int picks = 10;
  int status = 0;

  // The exclamation mark opens the list of groups, b picks the second one, and the minus sign
  // leaves.
  term.set_input("!\nb\n-\n");
  EPICKZ(picks, picked, "p", "t", "-", status);
  EXPECT_EQ(picks, 3);
  // The zones come in the order of the group, 4, 1, 3. The array has ten entries, so just the
  // first three are compared.
  EXPECT_EQ((std::vector<int>(picked.begin(), picked.begin() + 3)), (std::vector<int>{4, 1, 3}));
  std::string out = term.output();
  EXPECT_NE(out.find("Available groups:\n"), std::string::npos);
  EXPECT_NE(out.find("b ground ( 3zn)"), std::string::npos);
  EXPECT_EQ(out.substr(out.find("ground includes")),
            "ground includes  3 zones:\n including hall\n including living\n including bed\n"
            "Zones: hall living bed\n");
  // The group list is a menu inside the zone menu. Both its level on the stack and its paging must
  // be gone afterwards, or the zone menu would go on with the wrong page data.
  EXPECT_EQ(MenuStack.depth, 0);
  EXPECT_EQ(MenuPaging.control_items, 5);  // the zone menu's paging is back

  term.clear_output();
  term.set_input("!\na\n-\n");
  // The call before left 3 here, which would now be the limit for a group of ten zones.
  picks = 10;
  EPICKZ(picks, picked, "p", "t", "-", status);
  EXPECT_EQ(picks, 10);
  out = term.output();
  EXPECT_NE(out.find("everything includes 10 zones:\n"), std::string::npos);
  EXPECT_EQ(occurrences(out, " including "), 10u);
  EXPECT_EQ(out.find("Zones:"), std::string::npos);  // ten names do not fit one line

  // No group picked: no zone is picked either.
  term.set_input("a\n!\n-\n-\n");
  picks = 10;
  EPICKZ(picks, picked, "p", "t", "-", status);
  // The zone picked with a before the group list was opened is dropped as well.
  EXPECT_EQ(picks, 0);
}

}  // namespace
}  // namespace halv
