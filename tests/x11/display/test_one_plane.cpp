// The graphics library on a screen of one plane: no interface colours,
// every drawing in the default foreground on the screen's white.
#include <gtest/gtest.h>

#include "screen.h"
#include "x11/boxes_layout.h"
#include "x11/colours.h"
#include "x11/fonts_text.h"
#include "x11/lines.h"
#include "x11/x11_state.h"

namespace halv {
namespace {

using test::Shot;

class OnePlane : public test::OnDisplay {};

TEST_F(OnePlane, DrawsInTheDefaultColoursOnly) {
  open_window(400, 300, 10, 10);
  X11InterfaceStateType& s = X11InterfaceState;
  ASSERT_EQ(s.depth, 1);
  EXPECT_EQ(s.interfaceColourCount, 0);
  unsigned long pixel = 0;
  drawing_pixel("i", 1, pixel);
  EXPECT_EQ(pixel, s.foregroundPixel);
  winclear();
  const Shot blank;
  const test::Rgb ground = blank.at(5, 5);
  setcolour("i", 1);
  xbox({20, 20}, {60, 50}, s.foregroundPixel, s.interfacePixel[8], 16);
  xline1(100, 150, 200, 150);
  winfnt(5);
  wstxpt(100, 50, "Halvetra");
  const Shot shot;
  EXPECT_NE(shot.at(20, 20), ground);
  EXPECT_NE(shot.at(150, 150), ground);
  EXPECT_EQ(shot.at(40, 35), ground);
  EXPECT_TRUE(shot.ink(90, 30, 250, 60, ground));
}

}  // namespace
}  // namespace halv
