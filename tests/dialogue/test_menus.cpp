// Menus: listing layouts, key matching, paging of long lists and the stack of
// nested menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/terminal_mode.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::TerminalSession;

// A row of the two-column listing: two items padded to the widest item,
// three blanks between them.
std::string row(const std::string& left, const std::string& right, std::size_t w) {
  return "  " + pad(left, w) + "   " + pad(right, w) + "\n";
}

// Transcripts of one menu: the answers typed and the exact text shown.
struct MenuTranscript {
  const char* title;
  std::vector<std::string> items;
  int pick_in;
  const char* answers;
  int pick_out;
  std::string output;
};

class EmenuTranscript : public ::testing::TestWithParam<MenuTranscript> {};

TEST_P(EmenuTranscript, ShowsTheMenuAndReturnsThePick) {
  const MenuTranscript& t = GetParam();
  TerminalSession term(t.answers);
  int pick = t.pick_in;
  EMENU(t.title, t.items, static_cast<int>(t.items.size()), pick);
  EXPECT_EQ(pick, t.pick_out);
  EXPECT_EQ(term.output(), t.output);
}

const std::string kWide = "a " + std::string(28, 'x');  // 30 characters

INSTANTIATE_TEST_SUITE_P(
    Layouts, EmenuTranscript,
    ::testing::Values(
        // Six items or fewer: one column.
        MenuTranscript{"Zones",
                       {"a north", "b south", "- exit menu"},
                       -2,
                       "b\n",
                       2,
                       "\nZones: \n  a north\n  b south\n  - exit menu\n\n Zones:?> "},
        // Pick -1: only the question.
        MenuTranscript{"Zones", {"a north", "b south"}, -1, "a\n", 1, "\n Zones:?> "},
        // Items of 23 characters or fewer: two columns, the odd last item
        // on its own line.
        MenuTranscript{"Pick",
                       {"a alpha", "b beta", "c gamma", "d delta", "e epsilon", "f zeta", "- exit"},
                       -3,
                       "f\n",
                       6,
                       "\nPick: \n" + row("a alpha", "d delta", 9) + row("b beta", "e epsilon", 9) +
                           row("c gamma", "f zeta", 9) + "  - exit\n\n Pick:?> "},
        // Items of 24 to 36 characters: two columns right after the output
        // before them.
        MenuTranscript{
            "List",
            {kWide, "b two", "c three", "d four", "e five", "f six", "g seven", "h eight"},
            -2,
            "h\n",
            8,
            "List:\n" + row(kWide, "e five", 30) + row("b two", "f six", 30) +
                row("c three", "g seven", 30) + row("d four", "h eight", 30) + "\n List:?> "},
        // Texts are shown as they are, never read as a layout.
        MenuTranscript{"Rate %d%n",
                       {"a 5% %s", "b %n"},
                       -2,
                       "b\n",
                       2,
                       "\nRate %d%n: \n  a 5% %s\n  b %n\n\n Rate %d%n:?> "},
        // A key that names no item is asked for again.
        MenuTranscript{"t", {"a one", "b two"}, -1, "B\nb\n", 2, "\n t:?> \n t:?> "}));

TEST(Emenu, KeyMatching) {
  struct Case {
    std::vector<std::string> items;
    std::string answers;
    int pick;
  };
  const std::vector<Case> cases = {
      {{"a one", "b two"}, "b\n", 2},
      {{"A first", "b two"}, "a\n", 1},             // a small letter picks its capital
      {{"a first", "B two", "b three"}, "b\n", 3},  // its own letter first
      {{"a x", " ", "- exit"}, "\n", 2},            // an empty answer picks a blank item
      {{"a one", "b two"}, "B\nz\nb\n", 2},         // no match: asked again
  };
  for (const Case& c : cases) {
    TerminalSession term(c.answers);
    int pick = -1;
    EMENU("t", c.items, static_cast<int>(c.items.size()), pick);
    EXPECT_EQ(pick, c.pick) << c.answers;
  }
}

TEST(Emenu, EndOfInputStopsTheProgram) {
  TerminalSession term("");
  const std::vector<std::string> items = {"a one", "- exit"};
  int pick = -1;
  HALV_EXPECT_STOP(EMENU("t", items, 2, pick), 1);
  EXPECT_EQ(term.output(), "\n t:?>  EMENU: EOF detected, error in input commands.\n");
}

TEST(Emkey, LettersByIndex) {
  const std::vector<std::pair<int, std::string>> cases = {{1, "a"},  {2, "b"},  {26, "z"},
                                                          {27, "a"}, {52, "z"}, {53, "a"}};
  TerminalSession term;
  for (const auto& [index, letter] : cases) {
    std::string key;
    int status = 9;
    EMKEY(index, key, status);
    EXPECT_EQ(key, letter) << index;
    EXPECT_EQ(status, 0);
  }
  std::string key = "q";
  int status = 0;
  EMKEY(0, key, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(key, "q");
  EXPECT_EQ(term.output(), " Warning: EMKEY: negative index supplied\n");
}

void set_up(int header, int control, int length) {
  MenuPaging.header_items = header;
  MenuPaging.control_items = control;
  MenuPaging.list_length = length;
  int action = 1;
  MENUPAGE(action);
}

TEST(MenuPage, SetUpAndGoToPage) {
  TerminalSession term;
  set_up(2, 3, 40);
  EXPECT_EQ(MenuPaging.items_per_page, 15);
  EXPECT_EQ(MenuPaging.page_count, 3);
  EXPECT_EQ(MenuPaging.more_pages, 1);
  EXPECT_EQ(MenuPaging.current_page, 1);
  int action = -9;  // beyond the last page: the last page
  MENUPAGE(action);
  EXPECT_EQ(MenuPaging.first_item, 31);
  EXPECT_EQ(MenuPaging.current_page, 3);

  TerminalMode.page_length = 40;
  set_up(0, 0, 10);
  EXPECT_EQ(MenuPaging.items_per_page, 26);
  EXPECT_EQ(MenuPaging.screen_lines, 26);
  EXPECT_EQ(MenuPaging.more_pages, 0);
  EXPECT_EQ(MenuPaging.page_count, 1);
}

TEST(MenuPage, FixedItemsFillingTheScreenStillPage) {
  TerminalSession term;
  TerminalMode.page_length = 5;
  set_up(3, 3, 4);  // no room left for page items
  EXPECT_EQ(MenuPaging.items_per_page, 1);
  EXPECT_EQ(MenuPaging.page_count, 4);
  int action = 20;
  MENUPAGE(action);  // forward from the first page
  EXPECT_EQ(MenuPaging.first_item, 2);
  EXPECT_EQ(MenuPaging.current_page, 2);
}

TEST(MenuPage, TwoPagesTurnWithoutAsking) {
  TerminalSession term;
  set_up(0, 5, 20);  // 15 a page
  int action = 20;
  MENUPAGE(action);
  EXPECT_EQ(action, 6);
  EXPECT_EQ(MenuPaging.first_item, 16);
  action = 20;
  MENUPAGE(action);
  EXPECT_EQ(action, 3);
  EXPECT_EQ(MenuPaging.first_item, 1);
  EXPECT_EQ(term.output(), "");
}

TEST(MenuPage, MiddleOfThreePagesAsks) {
  TerminalSession term("b\n");
  set_up(2, 3, 40);
  int action = -2;
  MENUPAGE(action);
  action = 20;
  MENUPAGE(action);
  EXPECT_EQ(action, 6);
  EXPECT_EQ(MenuPaging.current_page, 3);
  EXPECT_EQ(HelpBuffer.line[1], "In order to manage long lists of selections or data");
  EXPECT_EQ(term.output(), " \n  Menu-page options:  a) previous, b) next, c) goto page ?  \n");
}

TEST(MenuPage, ManyPagesOfferFirstAndLast) {
  TerminalSession term("f\n");
  set_up(0, 5, 70);  // 15 a page, 5 pages
  ASSERT_EQ(MenuPaging.page_count, 5);
  int action = -3;
  MENUPAGE(action);
  action = 20;
  MENUPAGE(action);
  EXPECT_EQ(MenuPaging.current_page, 5);
  EXPECT_EQ(MenuPaging.first_item, 61);
  EXPECT_EQ(term.output(),
            " \n Options:  a) first page, b) previous, c) next, e) go to, f) last page ?  \n");

  // "go to" asks for the page; a page beyond the last gives the last.
  term.set_input("e\n3\n");
  action = -2;
  MENUPAGE(action);
  action = 20;
  MENUPAGE(action);
  EXPECT_EQ(MenuPaging.current_page, 3);
  EXPECT_EQ(HelpBuffer.line[1], "If the specified page is greater than the total");

  // On the first page of many the move is made at once, after the cleared
  // prompt lines.
  term.clear_output();
  action = -1;
  MENUPAGE(action);
  action = 20;
  MENUPAGE(action);
  EXPECT_EQ(action, 6);
  EXPECT_EQ(MenuPaging.current_page, 2);
  EXPECT_EQ(term.output(), " \n");
}

TEST(MenuPick, PageItemsMapToListIndices) {
  TerminalSession term;
  MenuPaging.header_items = 2;
  MenuPaging.control_items = 3;
  MenuPaging.first_item = 16;
  struct Case {
    int pick, index, in_list;
  };
  for (const Case& c : {Case{3, 16, 1}, Case{17, 30, 1}, Case{2, 0, 0}, Case{18, 0, 0}}) {
    int index = -1;
    int in_list = -1;
    MENUPICK(20, c.pick, index, in_list);
    EXPECT_EQ(index, c.index) << c.pick;
    EXPECT_EQ(in_list, c.in_list) << c.pick;
  }
}

TEST(MenuStack, NestedMenusKeepTheOuterPaging) {
  TerminalSession term;
  set_up(1, 2, 50);
  int action = -2;
  MENUPAGE(action);
  const MenuPagingType outer = MenuPaging;
  MENUPUSH();
  set_up(0, 4, 5);  // the nested menu's own list
  EXPECT_NE(MenuPaging, outer);
  MENUPOP();
  EXPECT_EQ(MenuPaging, outer);
  EXPECT_EQ(MenuStack.depth, 0);
}

TEST(MenuStack, MoreThanTenLevels) {
  TerminalSession term;
  for (int i = 1; i <= 11; ++i) {
    MenuPaging.list_length = i;
    MENUPUSH();
  }
  EXPECT_EQ(MenuStack.depth, 11);
  EXPECT_EQ(term.output(),
            " Number of nested menu levels is          11  which exceeds allowable menu depth.\n");
  for (int i = 1; i <= 11; ++i) MENUPOP();
  EXPECT_EQ(MenuStack.depth, 0);
  // The oldest state was lost: the last pop gives what level 10 held last.
  EXPECT_EQ(MenuPaging.list_length, 2);
}

TEST(PageMenu, CreateAndTurn) {
  TerminalSession term;
  int per_page = 0, screen = 0, first = 0, page = 0, pages = 0, more = 0;
  PAGEMENU("create", 40, per_page, screen, first, page, pages, more);
  EXPECT_EQ(per_page, 18);
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(more, 1);
  PAGEMENU("next", 40, per_page, screen, first, page, pages, more);
  PAGEMENU("next", 40, per_page, screen, first, page, pages, more);
  EXPECT_EQ(first, 37);
  EXPECT_EQ(page, 3);
  PAGEMENU("nextpage", 40, per_page, screen, first, page, pages, more);  // first 4 count
  EXPECT_EQ(first, 37);
  PAGEMENU("previous", 40, per_page, screen, first, page, pages, more);
  EXPECT_EQ(first, 19);
  EXPECT_EQ(page, 2);
  PAGEMENU("other", 40, per_page, screen, first, page, pages, more);
  EXPECT_EQ(first, 19);

  TerminalMode.page_length = 2;  // no lines left for help: one a page
  PAGEMENU("create", 3, per_page, screen, first, page, pages, more);
  EXPECT_EQ(per_page, 1);
  EXPECT_EQ(pages, 3);
}

TEST(Dlginit, StartValues) {
  TerminalSession term;
  MenuPaging.first_item = 7;
  MenuStack.level[4].list_length = 9;
  MenuStack.depth = 2;
  edisp(6, "kept line");
  DLGINIT();
  EXPECT_EQ(MenuPaging, MenuPagingType{});
  EXPECT_EQ(MenuPaging.current_page, 1);
  EXPECT_EQ(MenuPaging.page_count, 1);
  EXPECT_EQ(MenuStack.level[4], (MenuPagingType{.current_page = 0, .page_count = 0}));
  EXPECT_EQ(MenuStack.depth, 2);
  EXPECT_EQ(FeedbackHistory.count, 0);
}

}  // namespace
}  // namespace halv
