// The continue box and the choice box: what ends them, what they answer and
// how they leave the dialogue strip.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "driver.h"
#include "x11/fonts_text.h"
#include "x11/message_boxes.h"
#include "x11/tool_buttons.h"

namespace halv {
namespace {

using test::click;
using test::click_on;
using test::keys;
using test::mid_x;
using test::mid_y;
using test::Pixels;
using test::Script;

class MessageBoxes : public test::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    open_laid_out();
  }
  // True when the strip's inside holds black pixels in columns x0..x1.
  bool strip_ink(int x0, int x1) {
    const PixelBox& d = st().dialogueBox;
    return Pixels().any_of(st().interfacePixel[kBlack], x0, d.lower.y + 1, x1, d.upper.y - 1);
  }
  bool strip_ink() { return strip_ink(st().dialogueBox.lower.x + 1, st().dialogueBox.upper.x - 1); }
  PixelBox choice(int k) { return st().choiceBoxes[k]; }
};

TEST_F(MessageBoxes, ContinueBoxEndsOnAnyKeyOrClick) {
  viewbuttons(1);
  const PixelBox aziplus = st().aziplusBox;
  struct Case {
    const char* name;
    test::Step end;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a letter", keys({"a"}), {}},
      {"a modifier key", keys({"Shift_L"}), {}},
      {"its button", click_on([this] { return choice(0); }), {}},
      {"a press elsewhere, dispatched first",
       click(mid_x(aziplus), mid_y(aziplus)),
       {"VIEWAZIHOOK -10 0"}},
  };
  for (const Case& c : cases) {
    test::calls().clear();
    bool drawn = false;
    test::drive({test::check([&] { drawn = strip_ink(); }), c.end}, [] {
      continuebox("Warning: the zone is open.", "It will be closed.", "continue");
    });
    settle();
    EXPECT_TRUE(drawn) << c.name;
    EXPECT_EQ(test::calls(), c.calls) << c.name;
    EXPECT_FALSE(strip_ink()) << c.name << ": the strip is left cleared";
  }
}

// The end-of-page pause: two blank lines and the button, nothing else.
TEST_F(MessageBoxes, PausePromptShowsOnlyItsButton) {
  bool text_left = true;
  bool button = false;
  test::drive({test::check([&] {
                 const int b = choice(0).lower.x;
                 text_left = strip_ink(st().dialogueBox.lower.x + 1, b - 1);
                 button = strip_ink(b, choice(0).upper.x);
               }),
               keys({"space"})},
              [] { continuebox(" ", " ", "continue"); });
  EXPECT_FALSE(text_left);
  EXPECT_TRUE(button);
  const int cw = char_width(st().dialogueFont);
  EXPECT_EQ(choice(0).lower.x, st().dialogueBox.upper.x - 8 * cw - 12);
}

const std::array<std::string_view, 7> kTwo = {"apples", "bananas", "", "", "", "", ""};
const std::array<std::string_view, 7> kWithG = {"one", "two", " ", "", "x", "", "seven"};

TEST_F(MessageBoxes, ChoiceBoxAnswersByButtonOrLetter) {
  struct Case {
    const char* name;
    std::array<std::string_view, 7> options;
    Script script;
    int result;
  };
  const Case cases[] = {
      {"button b", kTwo, {click_on([this] { return choice(1); })}, 2},
      {"letter in upper case", kTwo, {keys({"B"}, 2)}, 2},
      // An option not shown has no answer: its letter rings the bell.
      {"letters of options not shown", kTwo, {keys({"c", "g", "a"})}, 1},
      {"a blank option before g is shown", kWithG, {keys({"e"})}, 5},
      {"g makes seven options", kWithG, {click_on([this] { return choice(6); })}, 7},
      {"help", kTwo, {click_on([this] { return st().helpButtonBox; })}, 8},
  };
  for (const Case& c : cases) {
    int result = -1;
    test::drive(c.script, [&] { choicebox("Fruit", "which one?", c.options, result); });
    settle();
    EXPECT_EQ(result, c.result) << c.name;
    // The strip is cleared after an answer, and left for the help.
    EXPECT_EQ(strip_ink(), c.result == 8) << c.name;
  }
}

TEST_F(MessageBoxes, ChoiceButtonsStandBeforeTheHelpButton) {
  int result = 0;
  const int cw = char_width(st().dialogueFont);
  PixelBox a{}, b{}, help{};
  test::drive({test::check([&] {
                 a = choice(0);
                 b = choice(1);
                 help = st().helpButtonBox;
               }),
               keys({"a"})},
              [&] { choicebox("Fruit", "which one?", kTwo, result); });
  const int help_left = st().dialogueBox.upper.x - 2 * cw - 3;
  EXPECT_EQ(help.lower.x, help_left);
  winfnt(st().dialogueFont);
  EXPECT_EQ(b.lower.x, help_left - (text_advance("bananas") + 2 * cw) - 6);
  EXPECT_EQ(a.lower.x, b.lower.x - (text_advance("apples") + 2 * cw) - 6);
  winfnt(1);
}

// With fewer than two options (b of one character) nothing is shown and the
// result stays as it was.
TEST_F(MessageBoxes, ChoiceBoxOfOneOptionDoesNotOpen) {
  const Pixels before;
  int result = 42;
  choicebox("Fruit", "which one?", {"apples", "b", "", "", "", "", ""}, result);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(Pixels().differing(before, 0, 0, st().windowWidth - 1, st().windowHeight - 1), 0);
}

// After a resize the buttons keep their horizontal places and follow the
// strip's new bottom.
TEST_F(MessageBoxes, ChoiceButtonsFollowTheStripOnResize) {
  int result = 0;
  PixelBox before{}, after{};
  test::drive({test::check([&] { before = choice(0); }), test::resize(660, 480),
               test::check([&] { after = choice(0); }), keys({"b"})},
              [&] { choicebox("Fruit", "which one?", kTwo, result); });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(after.lower.x, before.lower.x);
  EXPECT_EQ(after.upper.y, st().dialogueBox.upper.y - 2);
  EXPECT_EQ(st().dialogueBox.upper.y, 477);
}

}  // namespace
}  // namespace halv
