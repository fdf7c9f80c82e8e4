// The graphics library on 8-bit screens: a PseudoColor screen, whose
// colormap can run out so that every colour fallback shows, and a static
// grey screen, which the library runs in monochrome mode.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "screen.h"
#include "x11/boxes_layout.h"
#include "x11/colours.h"
#include "x11/fonts_text.h"
#include "x11/lines.h"
#include "x11/window_open.h"
#include "x11/x11_state.h"

namespace halv {
namespace {

using test::kBlack;
using test::kGrey94;
using test::kWhite;
using test::Rgb;
using test::Shot;

X11InterfaceStateType& st() { return X11InterfaceState; }

// Takes every free cell of the default colormap through a connection of
// its own and gives `leave` of them back, so that only those are left.
class ColormapHog {
 public:
  explicit ColormapHog(int leave) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) throw std::runtime_error("no display for the colormap hog");
    const Colormap map = DefaultColormap(display_, DefaultScreen(display_));
    unsigned long pixel = 0;
    while (XAllocColorCells(display_, map, False, nullptr, 0, &pixel, 1) != 0) {
      cells_.push_back(pixel);
    }
    const int n = std::min(leave, static_cast<int>(cells_.size()));
    XFreeColors(display_, map, cells_.data() + cells_.size() - n, n, 0);
    XSync(display_, False);
  }
  ~ColormapHog() { XCloseDisplay(display_); }
  ColormapHog(const ColormapHog&) = delete;
  ColormapHog& operator=(const ColormapHog&) = delete;

 private:
  Display* display_;
  std::vector<unsigned long> cells_;
};

class PseudoColour : public test::OnDisplay {
 protected:
  void open() {
    open_window(400, 300, 10, 10);
    ASSERT_EQ(st().visual->c_class, PseudoColor);
    ASSERT_EQ(st().depth, 8);
  }
  // A short line in the colour of the letter and index, and its pixel.
  Rgb drawn(const char* letter, int index) {
    setcolour(letter, index);
    xline1(300, 200, 320, 200);
    const Shot shot;
    return shot.at(310, 200);
  }
};

TEST_F(PseudoColour, AllColoursWhenTheColormapHasRoom) {
  open();
  EXPECT_EQ(term.errors(), "");
  EXPECT_EQ(st().interfaceColourCount, 9);
  openscale();
  opengreys();
  openzonecolours();
  int depth = 0, interface_count = 0, scale = 0, greys = 0, zones = 0;
  colourinfo(depth, interface_count, scale, greys, zones);
  EXPECT_EQ(scale, 49);
  EXPECT_EQ(greys, 84);
  EXPECT_EQ(zones, 99);
  EXPECT_EQ(drawn("c", 12), (Rgb{255, 255, 0}));
  EXPECT_EQ(drawn("g", 83), (Rgb{33, 33, 33}));
  EXPECT_EQ(drawn("z", 1), (Rgb{25, 25, 112}));  // MidnightBlue

  xbox({20, 20}, {60, 50}, st().foregroundPixel, st().interfacePixel[8], 18);
  winfnt(5);
  wstxpt(100, 50, "Halvetra");
  textatxy(100, 100, "Halvetra", "z", 0);
  const Shot shot;
  EXPECT_EQ(shot.at(5, 5), kGrey94);
  EXPECT_EQ(shot.at(20, 20), kBlack);
  EXPECT_EQ(shot.at(40, 35), kWhite);
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_TRUE(shot.ink_box(90, 30, 250, 60, kGrey94, l, t, r, b));
  EXPECT_EQ(shot.at(l, b), kBlack);
  ASSERT_TRUE(shot.ink_box(90, 80, 250, 110, kGrey94, l, t, r, b));
  EXPECT_EQ(shot.at(l, b), (Rgb{255, 0, 0}));
}

// A colormap with room for 30 more colours: the scale (of which the server
// already holds a few) gets fewer than 46 and gives way to its 24 odd
// entries; greys that do not all fit give way to their 40 odd entries; a
// zone colour that cannot be allocated takes the grey of its index, and
// black past the greys.
TEST_F(PseudoColour, ReducedSetsWhenTheColormapRunsOut) {
  open();
  {
    const ColormapHog hog(30);
    openscale();
  }
  EXPECT_EQ(term.errors(), "Trying reduced colour set\n");
  EXPECT_GT(st().scaleColourCount, 0);
  EXPECT_LE(st().scaleColourCount, 24);
  EXPECT_EQ(drawn("c", 0), (Rgb{255, 21, 0}));  // entry 1 of the full scale
  EXPECT_EQ(drawn("c", 24), kBlack);

  term.clear_output();
  const ColormapHog greys_hog(45);
  opengreys();
  EXPECT_EQ(term.errors(), "Trying reduced grey set\n");
  EXPECT_GT(st().greyCount, 0);
  EXPECT_LE(st().greyCount, 40);
  EXPECT_EQ(drawn("g", 0), (Rgb{242, 242, 242}));  // grey95

  term.clear_output();
  const ColormapHog zones_hog(0);
  openzonecolours();
  EXPECT_EQ(st().zoneColourCount, 99);
  const std::string errors = term.errors();
  EXPECT_NE(errors.find("Unable to create colour MidnightBlue\n"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Unable to create colour tan2\n"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("grey50"), std::string::npos);  // shares the interface grey50
  EXPECT_EQ(st().zonePixel[1], st().greyPixel[1]);
  EXPECT_EQ(st().zonePixel[98], st().interfacePixel[7]);
  EXPECT_EQ(st().zonePixel[32], st().interfacePixel[5]);

  freescale();
  freegreys();
  EXPECT_EQ(st().scaleColourCount, 0);
  EXPECT_EQ(st().greyCount, 0);
}

// A colormap without a free cell: every interface colour is reported and
// takes its fallback, the default background stays white, and the window
// is still drawn on.
TEST_F(PseudoColour, InterfaceFallbacksOnAFullColormap) {
  const ColormapHog hog(0);
  open();
  EXPECT_EQ(term.errors(),
            "Problem colour grey96\nProblem colour grey94\nProblem colour grey92\n"
            "Problem colour grey86\nProblem colour grey64\nProblem colour grey50\n"
            "Problem colour grey43\n");
  EXPECT_EQ(st().interfaceColourCount, 9);
  const unsigned long white = st().interfacePixel[8];
  const unsigned long black = st().interfacePixel[7];
  EXPECT_EQ(st().backgroundPixel, white);
  for (int i : {0, 1, 2, 3}) EXPECT_EQ(st().interfacePixel[i], white) << i;
  for (int i : {4, 5, 6}) EXPECT_EQ(st().interfacePixel[i], black) << i;

  xbox({20, 20}, {60, 50}, black, st().interfacePixel[4], 18);
  wstxpt(100, 50, "Halvetra");
  const Shot shot;
  EXPECT_EQ(shot.at(5, 5), kWhite);  // the window background
  EXPECT_EQ(shot.at(20, 20), kBlack);
  EXPECT_EQ(shot.at(40, 35), kBlack);  // grey64 fell back to black
  EXPECT_TRUE(shot.ink(90, 30, 250, 60, kWhite));
}

class GreyScale : public test::OnDisplay {};

TEST_F(GreyScale, StaticGreyScreenRunsInMonochromeMode) {
  open_window(400, 300, 10, 10);
  ASSERT_EQ(st().visual->c_class, StaticGray);
  EXPECT_EQ(st().monochrome, 1);
  EXPECT_EQ(term.errors(), "using monochrome mode 1 \n");
  EXPECT_EQ(st().interfaceColourCount, 9);
  xbox({20, 20}, {60, 50}, st().foregroundPixel, st().interfacePixel[8], 18);
  winfnt(5);
  wstxpt(100, 50, "Halvetra");
  const Shot shot;
  const Rgb ground = shot.at(5, 5);
  EXPECT_EQ(ground.r, ground.g);
  EXPECT_NEAR(ground.r, 240, 2);  // grey94 on the grey ramp
  EXPECT_EQ(shot.at(20, 20), kBlack);
  EXPECT_EQ(shot.at(40, 35), kWhite);
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_TRUE(shot.ink_box(90, 30, 250, 60, ground, l, t, r, b));
  EXPECT_EQ(shot.at(l, b), kBlack);
}

}  // namespace
}  // namespace halv
