// The point pick and the view-control loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "x11/point_pick.h"
#include "x11/tool_buttons.h"

namespace halv {
namespace {

using test::click;
using test::keys;
using test::mid_x;
using test::mid_y;
using test::move;
using test::Pixels;

class PointPick : public test::DialogueTest {
 protected:
  // The base fixture comes first, then the layout, because each test reads its coordinates from
  // the boxes that the layout fills in.
  void SetUp() override {
    DialogueTest::SetUp();
    open_laid_out();
  }
};

TEST_F(PointPick, KeyAfterAClickOutsideTheViewArea) {
  const PixelBox d = st().dialogueBox;
  int key = 0, x = -1, y = -1;
  // The click in the dialogue strip doesn't end the pick; the q does. The answer is then the key's
  // code, 113 for q, with the clicked place as x and y.
  test::drive({click(mid_x(d), mid_y(d), 1), keys({"q"})}, [&] { waitpoint(key, x, y); });
  EXPECT_EQ(key, 113);
  EXPECT_EQ(x, mid_x(d));
  EXPECT_EQ(y, mid_y(d));
}

TEST_F(PointPick, ClickInTheViewAreaIsMarked) {
  const PixelBox v = st().viewBox;
  const int px = v.lower.x + 50;
  const int py = v.lower.y + 40;
  int key = 0, x = -1, y = -1;
  test::drive({click(px, py, 3)}, [&] { waitpoint(key, x, y); });
  // With no key pressed, the pick answers with the mouse button's number.
  EXPECT_EQ(key, 3);
  EXPECT_EQ(x, px);
  EXPECT_EQ(y, py);
  // Captured after the pick has returned, so the mark must outlast it. It covers the point and the
  // pixel 5 along the diagonal, but leaves a gap at 2.
  const Pixels now;
  EXPECT_EQ(now.at(px, py), st().foregroundPixel);
  EXPECT_EQ(now.at(px + 5, py + 5), st().foregroundPixel);
  EXPECT_NE(now.at(px + 2, py + 2), st().foregroundPixel);
}

// The arrow keys turn the view whether or not the view buttons are shown;
// the mouse only with them on; Space ends the loop.
TEST_F(PointPick, ViewControlLoop) {
  const PixelBox v = st().viewBox;
  const int x = v.lower.x + 60;
  const int y = v.lower.y + 60;
  // The view buttons are still off here, so the button 4 click must add no call to the four from
  // the keys.
  test::drive({keys({"Left", "Up", "Right", "KP_Down"}), click(x, y, 4), keys({"space"})},
              [] { viewcontrolloop(); });
  EXPECT_EQ(test::calls(), (std::vector<std::string>{"VIEWAZIHOOK 10 0", "VIEWELEVHOOK 5 0",
                                                     "VIEWAZIHOOK -10 0", "VIEWELEVHOOK -5 0"}));
  settle();
  // Calls accumulate across runs, so the first loop's are dropped before the second is compared.
  test::calls().clear();
  viewbuttons(1);
  // Dragging 20 pixels left reports -20 with flag 1, the release reports 0 0, and button 5 zooms
  // with 2.
  test::drive(
      {test::press(x, y, 1), move(x - 20, y), test::release(1), click(x, y, 5), keys({"space"})},
      [] { viewcontrolloop(); });
  EXPECT_EQ(test::calls(),
            (std::vector<std::string>{"VIEWAZIHOOK -20 1", "VIEWAZIHOOK 0 0", "VIEWZOOMHOOK 2"}));
}

}  // namespace
}  // namespace halv
