// Rules of the graphics library that need no display: colour choice, hit
// tests, the user-coordinate mapping and its scales, axis labels, and the
// window that cannot open without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "halv_test.h"
#include "x11/axes.h"
#include "x11/boxes_layout.h"
#include "x11/colours.h"
#include "x11/fonts_text.h"
#include "x11/user_plot.h"
#include "x11/window_open.h"
#include "x11/x11_state.h"

namespace halv {
namespace {

using test::TerminalSession;

TEST(WindowOpen, WithoutADisplayFailsWithAMessage) {
  TerminalSession term;
  const char* display = std::getenv("DISPLAY");
  const std::optional<std::string> saved =
      display != nullptr ? std::optional<std::string>(display) : std::nullopt;
  unsetenv("DISPLAY");
  EXPECT_EQ(winopen(8, "Results"), 1);
  if (saved) setenv("DISPLAY", saved->c_str(), 1);
  EXPECT_EQ(term.errors(),
            "could not open display (DISPLAY is not set); the graphic mode is not available\n");
  EXPECT_EQ(X11InterfaceState.display, nullptr);
}

TEST(Boxes, InsideIncludesTheLowerCornerOnly) {
  const struct {
    int x, y, in;
  } cases[] = {{10, 20, 1}, {29, 39, 1}, {30, 25, 0}, {15, 40, 0}, {9, 25, 0}, {15, 19, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(inbox({10, 20}, {30, 40}, c.x, c.y), c.in) << c.x << "," << c.y;
  }
}

// The sets' counts decide: a set never allocated, or an index past what
// was allocated, gives the default colour.
TEST(Colours, ChoiceBySetLetterAndIndex) {
  TerminalSession term;
  X11InterfaceStateType& s = X11InterfaceState;
  s.foregroundPixel = 1;
  for (int i = 0; i <= 8; ++i) s.interfacePixel[i] = 100 + static_cast<unsigned long>(i);
  s.greyCount = 84;
  s.greyPixel[83] = 283;
  unsigned long pixel = 0;
  const struct {
    const char* letter;
    int index;
    unsigned long drawn;  // by setcolour
  } drawn[] = {{"c", 0, 1}, {"g", 83, 283}, {"g", 84, 1}, {"g", -1, 1}, {"z", 5, 1}, {"-", 7, 1}};
  for (const auto& c : drawn) {
    ASSERT_TRUE(drawing_pixel(c.letter, c.index, pixel)) << c.letter << c.index;
    EXPECT_EQ(pixel, c.drawn) << c.letter << c.index;
  }
  EXPECT_FALSE(drawing_pixel("x", 0, pixel));
  EXPECT_FALSE(drawing_pixel("", 0, pixel));

  // A screen of one plane has no interface colours.
  s.interfaceColourCount = 0;
  for (int i : {0, 1, 6, 8}) {
    drawing_pixel("i", i, pixel);
    EXPECT_EQ(pixel, 1UL) << i;
    colourpixel("i", i, pixel);
    EXPECT_EQ(pixel, 1UL) << i;
    EXPECT_EQ(text_colour("i", i), &s.textDefault) << i;
  }

  s.interfaceColourCount = 9;
  drawing_pixel("i", 6, pixel);
  EXPECT_EQ(pixel, 106UL);  // grey43
  colourpixel("i", 6, pixel);
  EXPECT_EQ(pixel, 107UL);  // black
  colourpixel("i", 7, pixel);
  EXPECT_EQ(pixel, 108UL);  // white
  pixel = 5;
  colourpixel("i", 8, pixel);
  colourpixel("y", 0, pixel);
  EXPECT_EQ(pixel, 5UL);
  drawing_pixel("i", 9, pixel);
  EXPECT_EQ(pixel, 1UL);

  EXPECT_EQ(text_colour("i", 6), &s.textBlack);
  EXPECT_EQ(text_colour("i", 7), &s.textWhite);
  EXPECT_EQ(text_colour("i", 3), &s.textInterface[3]);
  EXPECT_EQ(text_colour("i", 8), nullptr);
  EXPECT_EQ(text_colour("x", 0), nullptr);
  EXPECT_EQ(text_colour("c", 0), &s.textDefault);
  EXPECT_EQ(text_colour("g", 83), &s.textGrey[83]);
}

TEST(UserCoordinates, MappingThereAndBack) {
  TerminalSession term;
  linescale(50, 0, 10, 400, 0, 10);
  int px = 0;
  int py = 0;
  u2pixel(2.5f, 3.0f, px, py);
  EXPECT_EQ(px, 75);
  EXPECT_EQ(py, 370);
  float x = 0;
  float y = 0;
  pixel2u(75, 370, x, y);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_FLOAT_EQ(y, 3.0f);
  u2pixel(-0.25f, 1e30f, px, py);  // truncated towards zero; far values held
  EXPECT_EQ(px, 48);
  EXPECT_LT(py, -1000000);

  // A zero factor maps every user value to the origin; back, every pixel
  // stands for the user value -offset, without a division by zero.
  linescale(50, 2, 0, 400, -1, 0);
  pixel2u(75, 370, x, y);
  EXPECT_FLOAT_EQ(x, -2.0f);
  EXPECT_FLOAT_EQ(y, 1.0f);
}

TEST(UserCoordinates, AxisScalesFromDataRanges) {
  TerminalSession term;
  const struct {
    float x_min, x_max, y_min, y_max;
    float x_factor, y_factor, factor, x_offset, y_offset;
  } cases[] = {
      {-10, 40, 0, 0, 10, 0, 0, 10, 0},
      {5, 0, 0, 30, 0, 10, 0, 0, 0},
      {0, 50, 0, 30, 10, 10, 10, 0, 0},
      {2, 2, -3, -3, 0, 0, 0, 0, 0},  // ranges of no extent
  };
  for (const auto& c : cases) {
    float xf = -1, yf = -1, f = -1, xo = -1, yo = -1;
    axiscale(500, 300, c.x_min, c.x_max, c.y_min, c.y_max, xf, yf, f, xo, yo);
    EXPECT_FLOAT_EQ(xf, c.x_factor) << c.x_min << " " << c.x_max;
    EXPECT_FLOAT_EQ(yf, c.y_factor) << c.y_min << " " << c.y_max;
    EXPECT_FLOAT_EQ(f, c.factor) << c.x_min;
    EXPECT_FLOAT_EQ(xo, c.x_offset) << c.x_min;
    EXPECT_FLOAT_EQ(yo, c.y_offset) << c.y_min;
  }
}

TEST(Axes, NumberLabels) {
  TerminalSession term;
  X11InterfaceState.charWidth = 7;
  const struct {
    int format;
    float value;
    const char* text;
    int half_width;
  } cases[] = {
      {0, 3.9f, "3", 3},           {0, -2.5f, "-2", 7},
      {1, 3.14159f, "   3.1", 21}, {2, 3.14159f, "  3.14", 21},
      {3, 1234.0f, " 1e+03", 0},   {0, 1e20f, "2147483647", 35}};  // held at the integer range
  for (const auto& c : cases) {
    int half_width = -1;
    std::string text;
    axisnumber(c.format, c.value, half_width, text);
    EXPECT_EQ(text, c.text) << c.format << " " << c.value;
    EXPECT_EQ(half_width, c.half_width) << c.format << " " << c.value;
  }
}

TEST(Fonts, SizeClasses) {
  const struct {
    int size_class, font;
  } cases[] = {{-1, 4}, {0, 4}, {1, 4}, {2, 5}, {3, 6}, {4, 6}};
  for (const auto& c : cases) EXPECT_EQ(size_class_font(c.size_class), c.font) << c.size_class;
}

}  // namespace
}  // namespace halv
