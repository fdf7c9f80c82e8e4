// The menu box, the pop-up list and the help box: picks by key and by
// mouse, presses outside, the rows under the pointer, tall menus, paging of
// help, and the window area put back exactly when they close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "x11/event_dispatch.h"
#include "x11/feedback_store.h"
#include "x11/fonts_text.h"
#include "x11/help_box.h"
#include "x11/lines.h"
#include "x11/menu_box.h"
#include "x11/mouse_help.h"
#include "x11/popup_list.h"
#include "x11/symbols.h"

namespace halv {
namespace {

using test::click;
using test::keys;
using test::mid_x;
using test::mid_y;
using test::move;
using test::Pixels;
using test::Script;
using test::Step;

// The menu box as it places itself: rows of lh + 2 pixels below the title.
struct MenuPlace {
  int x = 0;
  int y = 0;
  int top = 0;  // of the list area
  int pitch = 0;
  int width = 0;
  int height = 0;
  PixelBox row(int r) const {
    return {{x + 7, top + r * pitch + 6}, {x + width - 7, top + (r + 1) * pitch + 8}};
  }
  int row_y(int r) const { return top + r * pitch + 6 + pitch / 2; }
};

// A click on a menu row: the pointer's arrival highlights the row, then the
// press picks it.
Script click_row(int x, int y) { return {move(x, y), test::click_here()}; }

class Menus : public test::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    open_laid_out();
    // Something to be put back under the pop-ups.
    for (int x = 20; x < 680; x += 7) eswline(x, 10, x + 40, 500);
    textatxy(30, 60, "text under the menus", "-", 0);
  }
  MenuPlace place(int x, int y, int chars, int count, int font) {
    const int noted = st().currentFontIndex;
    winfnt(font);
    MenuPlace m;
    const int lh = st().lineHeight;
    m.pitch = lh + 2;
    m.height = lh + (count + 1) * m.pitch + 13;
    m.width = chars * st().charWidth + 22;
    m.x = x == 0 ? st().windowWidth - (chars * st().charWidth + 24) : x;
    m.y = x == 0 ? m.height + 2 : y;
    m.top = m.y - m.height + lh + 8;
    winfnt(noted);
    return m;
  }
  void store(const std::vector<std::string>& items) {
    menustore(items, "", static_cast<int>(items.size()), 12);
  }
};

const std::vector<std::string> kFruit = {"a apple", "b banana", "F fig", "f foo"};

TEST_F(Menus, PickedByKeyByClickOrLeft) {
  store(kFruit);
  const MenuPlace m = place(0, 0, 12, 4, st().menuFont);
  const PixelBox strip = st().dialogueBox;
  const PixelBox view = st().viewBox;
  struct Case {
    const char* name;
    Script script;
    int pick;
    int button;
    int out_x;
    int out_y;
  };
  const Case cases[] = {
      {"letter of two entries", {keys({"f"})}, 3, 0, 0, 0},
      {"letter of no entry, then one", {keys({"q", "b"})}, 2, 0, 0, 0},
      {"refused keys ring", {keys({"BackSpace", "Tab", "Escape", "a"})}, 1, 0, 0, 0},
      {"click on an entry", click_row(m.x + 30, m.row_y(3)), 4, 0, 0, 0},
      {"return", {keys({"Return"})}, 9, 0, 0, 0},
      {"press outside the view area",
       {click(mid_x(strip), mid_y(strip))},
       9,
       -1,
       mid_x(strip),
       mid_y(strip)},
      {"middle press in the view area",
       {click(view.lower.x + 40, view.lower.y + 40, 2)},
       9,
       2,
       view.lower.x + 40,
       view.lower.y + 40},
  };
  for (const Case& c : cases) {
    int out_x = -3;
    int out_y = -3;
    int pick = 9;
    int button = -1;
    test::drive(c.script, [&] { menubox("Fruit", 0, 0, 12, out_x, out_y, pick, button); });
    settle();
    EXPECT_EQ(pick, c.pick) << c.name;
    EXPECT_EQ(button, c.button) << c.name;
    EXPECT_EQ(out_x, c.out_x) << c.name;
    EXPECT_EQ(out_y, c.out_y) << c.name;
    EXPECT_EQ(st().currentFontIndex, st().menuFont) << c.name;
    winfnt(1);
  }
}

TEST_F(Menus, AreaUnderTheMenuIsPutBack) {
  store(kFruit);
  const MenuPlace m = place(200, 300, 12, 4, st().menuFont);
  const Pixels before;
  bool drawn = false;
  int out_x = 0, out_y = 0, pick = 0, button = 0;
  test::drive({test::check([&] {
                 const Pixels now;
                 drawn = now.at(m.x + 2, m.y - 2) == st().interfacePixel[kGrey92] &&
                         now.at(m.x + 10, m.row_y(0)) == st().interfacePixel[kWhite];
               }),
               move(m.x + 20, m.row_y(1)), test::click_here()},
              [&] { menubox("Fruit", 200, 300, 12, out_x, out_y, pick, button); });
  EXPECT_TRUE(drawn);
  EXPECT_EQ(pick, 2);
  const Pixels after;
  EXPECT_EQ(after.differing(before, 0, 0, st().windowWidth - 1, st().windowHeight - 1), 0);
}

// The row under the pointer is highlighted, one row at a time. (After each
// row it draws the menu reads and drops one event: the exposure its own
// drawing raised.)
TEST_F(Menus, RowUnderThePointerIsHighlighted) {
  store(kFruit);
  const MenuPlace m = place(0, 0, 12, 4, st().menuFont);
  const unsigned long lit = st().interfacePixel[kGrey96];
  const unsigned long white = st().interfacePixel[kWhite];
  std::vector<bool> seen;
  const auto see = [&](int r, unsigned long pixel) {
    return test::check([&, r, pixel] {
      seen.push_back(Pixels().at(m.row(r).lower.x + 2, m.row(r).lower.y + 3) == pixel);
    });
  };
  int out_x = 0, out_y = 0, pick = 0, button = 0;
  const int x = m.x + 30;
  Script script = {move(x, m.row_y(0)), see(0, lit), move(x, m.row_y(1)),
                   see(0, white),       see(1, lit), move(m.x + 3, m.row_y(1)),
                   see(1, white)};
  for (const Step& step : click_row(x, m.row_y(2))) script.push_back(step);
  test::drive(script, [&] { menubox("Fruit", 0, 0, 12, out_x, out_y, pick, button); });
  EXPECT_EQ(seen, std::vector<bool>(4, true));
  EXPECT_EQ(pick, 3);
}

// A menu taller than the window is drawn in smaller fonts of its family;
// the font current before is current again afterwards.
TEST_F(Menus, TallMenuStepsTheFontDown) {
  std::vector<std::string> items;
  for (int i = 0; i < 41; ++i)
    items.push_back(std::string(1, static_cast<char>('a' + i % 26)) + " item");
  store(items);
  st().menuFont = 7;
  int during = -1;
  int out_x = 0, out_y = 0, pick = 0, button = 0;
  test::drive({test::check([&] { during = st().currentFontIndex; }), keys({"c"})},
              [&] { menubox("Long", 0, 0, 12, out_x, out_y, pick, button); });
  EXPECT_EQ(during, 4);
  EXPECT_EQ(pick, 3);
  EXPECT_EQ(st().currentFontIndex, 1);
}

TEST_F(Menus, ResizeLeavesTheMenuAndRedrawsTheWindow) {
  store(kFruit);
  int out_x = 0, out_y = 0, pick = 5, button = 7;
  test::drive({test::resize(640, 480)},
              [&] { menubox("Fruit", 0, 0, 12, out_x, out_y, pick, button); });
  EXPECT_EQ(pick, 5);
  EXPECT_EQ(button, 7);
  EXPECT_EQ(st().windowWidth, 640);
  EXPECT_EQ(st().dialogueBox.upper.y, 477);
}

TEST_F(Menus, MouseHelpBoxMovesAsideForAMenu) {
  mousehelp("turn", "zoom", "pan");
  store(kFruit);
  const int x = st().mouseHelpBox.upper.x - 20;
  const int y = st().mouseHelpBox.lower.y + 40;
  int out_x = 0, out_y = 0, pick = 0, button = 0;
  test::drive({keys({"Return"})}, [&] { menubox("Fruit", x, y, 12, out_x, out_y, pick, button); });
  EXPECT_EQ(st().mouseHelpBox.upper.x, x - 4);
  EXPECT_EQ(st().mouseHelpOn, 1);
}

TEST_F(Menus, StoreAndFontWidths) {
  int box = 0, widest = 0, average = 0, blank = 0, underscore = 0;
  menustore({}, "", 0, 12);
  fontwidth("", 10, box, widest, average, blank, underscore);
  EXPECT_EQ(box, 0);  // nothing stored: nothing measured
  int out_x = 5, out_y = 5, pick = 4, button = 4;
  menubox("none", 0, 0, 12, out_x, out_y, pick, button);
  EXPECT_EQ(out_x, 5);

  std::vector<std::string> items = {"a short", std::string(30, '_') + "____", "b longer entry"};
  for (int i = 0; i < 40; ++i) items.push_back("x");
  menustore(items, "", static_cast<int>(items.size()), 40);
  EXPECT_EQ(st().menuItemCount, 41);
  EXPECT_NE(term.errors().find("menustore: a menu holds 41 entries; 2 left out."),
            std::string::npos);
  EXPECT_EQ(st().menuItems[1].size(), 40u);
  menustore(items, "", 3, 40);
  fontwidth("", 10, box, widest, average, blank, underscore);
  EXPECT_EQ(st().currentFontIndex, st().menuFont);
  EXPECT_EQ(box, 10 * st().charWidth + 2);
  EXPECT_EQ(widest, text_advance("b longer entry"));
  EXPECT_EQ(blank, text_advance(" "));
  EXPECT_NE(term.errors().find("average font width " + std::to_string(average) + " spaces " +
                               std::to_string(blank) + " _ " + std::to_string(underscore) + "\n"),
            std::string::npos);
}

class PopupList : public Menus {};

const std::vector<std::string> kEntries = {"first  ", "second ", "third  ", "fourth "};

// The pop-up list's rows for picks: the list area's height over the entries.
struct ListPlace {
  int x = 0;
  int y = 0;
  int top = 0;
  int pitch = 0;
  int row_y(int r) const { return top + 5 + r * pitch + pitch / 2; }
};

ListPlace list_place(int x, int y, int entries, int length) {
  const X11InterfaceStateType& s = X11InterfaceState;
  const int noted = s.currentFontIndex;
  winfnt(5);
  const int lh = s.lineHeight;
  const int height = (entries + 1) * (lh + 2) + lh + 13;
  ListPlace p;
  p.x = x == 0 ? s.windowWidth - length * s.charWidth - 22 : x;
  p.y = x == 0 ? height + 2 : y;
  p.top = p.y - height + lh + 8;
  p.pitch = (p.y - 5 - p.top - 3) / entries;
  winfnt(noted);
  return p;
}

TEST_F(PopupList, ClickedEntryAndTheAreaPutBack) {
  int x = 150;
  int y = 300;
  const ListPlace p = list_place(x, y, 4, 7);
  const Pixels before;
  bool drawn = false;
  int pick = -5;
  // A key is dropped together with the event after it (a press).
  const Script script = {
      test::check([&] { drawn = Pixels().at(x + 2, y - 2) == st().interfacePixel[kGrey92]; }),
      move(x + 30, p.row_y(0)), keys({"a"}), test::click_here(), click(x + 30, p.row_y(2))};
  test::drive(script, [&] { popuplist("Pick", kEntries, x, y, pick); });
  EXPECT_TRUE(drawn);
  EXPECT_EQ(pick, 2);
  EXPECT_EQ(st().currentFontIndex, 1);
  const Pixels after;
  EXPECT_EQ(after.differing(before, 0, 0, st().windowWidth - 1, st().windowHeight - 1), 0);
}

// At the default place the list's right edge is 2 pixels inside the
// window's; an empty list answers -1 at once and draws nothing.
TEST_F(PopupList, DefaultPlaceAndEmptyList) {
  int x = 0;
  int y = 0;
  const ListPlace p = list_place(0, 0, 4, 7);
  int pick = 0;
  unsigned long edge = 0, beyond = 0;
  test::drive({test::check([&] {
                 const Pixels now;
                 edge = now.at(st().windowWidth - 2, p.row_y(0));
                 beyond = now.at(st().windowWidth - 1, p.row_y(0));
               }),
               click(p.x + 30, p.row_y(3))},
              [&] { popuplist("Pick", kEntries, x, y, pick); });
  EXPECT_EQ(x, p.x);
  EXPECT_EQ(y, p.y);
  EXPECT_EQ(edge, st().foregroundPixel);
  EXPECT_NE(beyond, st().foregroundPixel);
  EXPECT_EQ(pick, 3);

  const Pixels before;
  x = 100;
  popuplist("Empty", {}, x, y, pick);
  EXPECT_EQ(pick, -1);
  EXPECT_EQ(Pixels().differing(before, 0, 0, st().windowWidth - 1, st().windowHeight - 1), 0);
}

class HelpBox : public Menus {
 protected:
  // Help lines of different lengths: line k is k letters "M".
  void store_help(int count, int width) {
    std::vector<std::string> lines;
    for (int k = 1; k <= count; ++k) lines.push_back(std::string(static_cast<std::size_t>(k), 'M'));
    lines[4] = "";
    helpstore(lines, count, width);
  }
  // The rightmost black pixel of the first row of the text area (lh: the
  // help font's line height).
  int first_row_end(int x, int top, int lh) {
    const Pixels now;
    int end = -1;
    for (int py = top + 10; py <= top + lh + 11; ++py) {
      for (int px = x; px < x + 500; ++px) {
        if (now.at(px, py) == st().interfacePixel[kBlack]) end = std::max(end, px);
      }
    }
    return end;
  }
};

// With paging, ">" and "<" move twenty lines at a time, never past the
// first or the last page; without it they do nothing.
TEST_F(HelpBox, PagesTwentyLinesAtATime) {
  store_help(45, 45);
  const int x = 60;
  const int y = 450;
  const int lh = line_height(5);
  const int top = y - (20 * lh + 40);
  winfnt(5);
  const int m = text_advance("M");
  winfnt(1);
  struct Case {
    int paging;
    std::vector<std::string> keys;
    std::vector<int> heads;  // the line on the first row, before and after each key
  };
  const Case cases[] = {{1, {"greater", "greater", "greater", "less"}, {1, 21, 41, 41, 21}},
                        {0, {"greater"}, {1, 1}}};
  for (const Case& c : cases) {
    std::vector<int> heads;
    const auto see = [&] {
      return test::check(
          [&] { heads.push_back((first_row_end(x, top, lh) - x - 10 + m / 2) / m); });
    };
    Script script = {see()};
    for (const std::string& key : c.keys) {
      script.push_back(keys({key}, 2));  // with the shift key
      script.push_back(see());
    }
    script.push_back(keys({"Return"}));
    int result = 9;
    test::drive(script, [&] { helpbox(x, y, c.paging, 0, result); });
    settle();
    EXPECT_EQ(heads, c.heads) << c.paging;
    EXPECT_EQ(result, 0);
  }
}

// "dismiss", Return and space close with 0, "more" with 1; the area under
// the box comes back; a box that would reach above y = 50 moves down by 50.
TEST_F(HelpBox, ClosedByItsButtonsAndKeys) {
  store_help(6, 10);
  winfnt(st().dialogueFont);
  const int lhd = st().lineHeight;
  const int cwd = st().charWidth;
  winfnt(5);
  const int height = (st().lineHeight + 1) * 6 + 20;
  const int width = std::max(10 * st().charWidth + 25, text_advance("MMMMMM") + 10);
  winfnt(1);
  struct Case {
    const char* name;
    int y;
    bool more;
    int result;
  };
  const Case cases[] = {{"dismiss", 300, false, 0},
                        {"return", 300, false, 0},
                        {"space", 300, false, 0},
                        {"more", 300, true, 1},
                        {"moved down", 60, false, 0}};
  for (const Case& c : cases) {
    const int x = 100;
    const int y = c.y - height <= 49 ? c.y + 50 : c.y;
    const int right = x + width + 5;
    const std::string name = c.name;
    Step end = keys({"Return"});
    if (name == "dismiss") end = click(x + 3 + cwd, y + 3 + lhd / 2);
    if (name == "space") end = keys({"space"});
    if (name == "more") end = click(right - 7 * cwd + 3, y + 3 + lhd / 2);
    const Pixels before;
    bool frame = false;
    int result = 9;
    test::drive(
        {test::check([&] { frame = Pixels().at(x - 5, y + lhd + 8) == st().foregroundPixel; }),
         end},
        [&] { helpbox(x, c.y, 0, c.more ? 1 : 0, result); });
    settle();
    EXPECT_TRUE(frame) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(Pixels().differing(before, 0, 0, st().windowWidth - 1, st().windowHeight - 1), 0)
        << c.name;
  }
  st().helpCount = 0;
  int result = 9;
  helpbox(100, 300, 0, 0, result);
  EXPECT_EQ(result, 9);
}

}  // namespace
}  // namespace halv
