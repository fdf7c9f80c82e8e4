// The graphics library on a 24-bit TrueColor screen: the window, colours,
// fonts and text, boxes and layout, bitmaps, lines, symbols, plots and axes,
// each drawn and then probed in a screenshot.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "halv_test.h"
#include "screen.h"
#include "x11/axes.h"
#include "x11/boxes_layout.h"
#include "x11/colours.h"
#include "x11/draw_records.h"
#include "x11/fonts_text.h"
#include "x11/lines.h"
#include "x11/symbols.h"
#include "x11/user_plot.h"
#include "x11/view_buttons.h"
#include "x11/window_open.h"
#include "x11/x11_state.h"

namespace halv {
namespace {

using test::kBlack;
using test::kGrey64;
using test::kGrey86;
using test::kGrey94;
using test::kWhite;
using test::read_file;
using test::Rgb;
using test::Shot;

// Draws with the graphics library in a real window, then takes a screenshot as a Shot and compares
// single pixels or small areas with the expected colours. The tests open the window first, draw
// next and build the Shot last, because a Shot holds what was on the screen at that moment. The
// library keeps its fonts, boxes, pen and pixels in one global state, which st() shortens and
// which the tests read and sometimes set. Where drawing commands are recorded, the file is
// compared after wwcclose. Expected positions are worked out in pixels, with y growing downwards.
X11InterfaceStateType& st() { return X11InterfaceState; }

class TrueColourWindow : public test::OnDisplay {};

TEST_F(TrueColourWindow, OpensAtThePresetPlaceWithItsTitleAndColours) {
  presetwinsize(99, 99, 0, 0);  // changes nothing
  // The title carries percent signs and trailing blanks on purpose: the signs must come through as
  // plain text, not as a format, and the blanks must be cut.
  ASSERT_EQ(winopen(8, "Results %s%n     "), 0) << term.errors();
  EXPECT_EQ(term.errors(), "");
  EXPECT_EQ(st().windowWidth, 695);
  EXPECT_EQ(st().windowHeight, 530);
  EXPECT_EQ(st().monochrome, 0);
  EXPECT_EQ(st().depth, 24);
  EXPECT_EQ(st().interfaceColourCount, 9);

  std::string name;
  ASSERT_EQ(test::run_program({"xdotool", "getwindowname", std::to_string(st().window)}, &name), 0);
  // The line break comes from xdotool, which ends its output with one; it is not part of the
  // title.
  EXPECT_EQ(name, "Results %s%n\n");
  std::string geometry;
  test::run_program({"xdotool", "getwindowgeometry", std::to_string(st().window)}, &geometry);
  EXPECT_NE(geometry.find("Geometry: 695x530"), std::string::npos) << geometry;

  // Cleared to grey94; the default background is the blue-grey.
  const Shot shot;
  EXPECT_EQ(shot.width(), 695);
  EXPECT_EQ(shot.at(0, 0), kGrey94);
  EXPECT_EQ(shot.at(694, 529), kGrey94);
  // Starts at 0 so that the comparison shows colourpixel has written the foreground pixel for "-".
  unsigned long pixel = 0;
  colourpixel("-", 0, pixel);
  EXPECT_EQ(pixel, st().foregroundPixel);
  EXPECT_EQ(st().backgroundPixel, 0xB2C0DCUL);
}

TEST_F(TrueColourWindow, FontsFromTheVariablesOrTheirDefaults) {
  // The variables must be set before open_window, whose font names are checked below. This value
  // starts with blanks, and although a usable name follows them the default is expected.
  setenv("EFONT_0", "    DejaVu Sans Mono:pixelsize=30", 1);
  setenv("EFONT_5", "", 1);
  setenv("EFONT_7", "DejaVu Serif:pixelsize=14", 1);
  open_window();
  EXPECT_EQ(st().fontName[0], "Ubuntu Mono,Monospace-8:medium");
  EXPECT_EQ(st().fontName[5], "Ubuntu,Liberation Sans-9:medium");
  EXPECT_EQ(st().fontName[7], "DejaVu Serif:pixelsize=14");
  EXPECT_EQ(st().fontName[4], test::kPinnedFonts[4]);
}

// A font number outside the loaded fonts is handled in two ways. 12 becomes font 1 in the state as
// well as in the record, while 8 and -2 stay as the index; for 8 the font in use is font 1.
TEST_F(TrueColourWindow, FontSelectionSetsTheMetricsAndIsRecorded) {
  open_window();
  const std::string file = tmp.file("fonts.wwc");
  wwcopen(file);
  winfnt(4);
  EXPECT_EQ(st().lineHeight, 13);
  EXPECT_EQ(st().charWidth, 5);
  winfnt(12);
  EXPECT_EQ(st().currentFontIndex, 1);
  EXPECT_EQ(st().currentFont, st().font[1]);
  EXPECT_EQ(st().lineHeight, 14);
  EXPECT_EQ(st().charWidth, 7);
  winfnt(8);
  EXPECT_EQ(st().currentFontIndex, 8);
  EXPECT_EQ(st().currentFont, st().font[1]);
  winfnt(-2);
  EXPECT_EQ(st().currentFontIndex, -2);
  wwcclose("fonts");
  // The file holds the number after correction, so the call with 12 is recorded as 1, while 8 and
  // -2 are written as they came.
  EXPECT_EQ(read_file(file), "*winfnt\n4\n*winfnt\n1\n*winfnt\n8\n*winfnt\n-2\n*end_wwc\tfonts\n");

  int width = -1;
  int height = -1;
  winfnt(1);
  // Trailing blanks do not count: three characters of 7 pixels give 21, where six would give 42.
  textextent("abc   ", width, height);
  EXPECT_EQ(width, 21);
  EXPECT_EQ(height, 14);

  // A box 400 wide and 140 high. Font 0 is 6 pixels wide, so 400 / 6 - 2 = 64 characters fit; with
  // the 7 pixels of the selected font 1 it would be 55, which shows that the font asked for is
  // measured.
  st().feedbackBox = {{18, 300}, {418, 440}};
  int chars = 0;
  int lines = 0;
  fontfit(0, chars, lines);
  EXPECT_EQ(lines, 140 / 14);
  EXPECT_EQ(chars, 400 / 6 - 2);
  fontfit(99, chars, lines);  // font 0
  EXPECT_EQ(chars, 400 / 6 - 2);
  // fontfit may measure in another font, but the caller's selection must be the same afterwards.
  EXPECT_EQ(st().currentFontIndex, 1);
}

// A font so small that "_AiV_" advances less than 10 pixels leaves no
// character width of 0 for the layouts to divide by.
TEST_F(TrueColourWindow, TinyFontKeepsACharacterWidth) {
  setenv("EFONT_1", "DejaVu Sans:pixelsize=1", 1);
  open_window();
  EXPECT_GE(st().charWidth, 1);
  int chars = 0;
  int lines = 0;
  st().feedbackBox = {{18, 300}, {418, 440}};
  fontfit(1, chars, lines);
  // 398 characters come out only if the width used is exactly 1; a width of 0 would make this a
  // division by zero.
  EXPECT_EQ(chars, 400 - 2);
}

// Text in each of the eight fonts: ink inside the text's box, higher for
// the larger fonts, and nothing past its advance.
TEST_F(TrueColourWindow, TextInTheEightFonts) {
  open_window();
  int heights[8] = {};
  for (int n = 0; n < 8; ++n) {
    winfnt(n);
    // Baselines lie 50 pixels apart, from 40 to 390, so the search areas below, from 30 above to
    // 10 below a baseline, do not overlap.
    wstxpt(20, 40 + 50 * n, "Halvetra  ");
  }
  const Shot shot;
  for (int n = 0; n < 8; ++n) {
    // The font is selected again because text_advance and currentFont's ascent and descent depend
    // on the selection, and the drawing loop left font 7 set.
    winfnt(n);
    const int base = 40 + 50 * n;
    const int advance = text_advance("Halvetra");
    int l = 0, t = 0, r = 0, b = 0;
    // The search starts at x 0, left of the text, so ink that begins too early is found as well.
    // The assertion stops the test here if there is no ink, since the four limits would mean
    // nothing.
    ASSERT_TRUE(shot.ink_box(0, base - 30, 300, base + 10, kGrey94, l, t, r, b)) << n;
    EXPECT_GE(l, 20) << n;
    EXPECT_LE(l, 22) << n;
    EXPECT_LE(r, 20 + advance) << n;
    EXPECT_LE(b, base + st().currentFont->descent) << n;
    EXPECT_GE(t, base - st().currentFont->ascent) << n;
    EXPECT_EQ(shot.at(l, t), shot.at(l, t)) << n;
    heights[n] = b - t;
  }
  // Fonts 0 to 3 and 4 to 7 are two series; the first and the last of each are compared.
  EXPECT_LT(heights[0], heights[3]);
  EXPECT_LT(heights[4], heights[7]);
}

TEST_F(TrueColourWindow, TextColoursFollowTheSetLetters) {
  open_window();
  // Has to come before the text in "z": without allocated zone colours that letter draws in black,
  // as the table in ColourSetsAndTheirPixels expects.
  openzonecolours();
  winfnt(7);
  textatxy(20, 40, "MMMM", "z", 0);   // red
  // Index 6 of "i" is black for text, while setcolour with the same pair draws lines in grey 110.
  textatxy(20, 80, "MMMM", "i", 6);   // black
  textatxy(20, 120, "MMMM", "i", 8);  // not drawn
  textatxy(20, 160, "MMMM", "x", 0);  // not drawn
  textatxy(20, 200, "MMMM", "c", 0);  // no scale yet: black
  const Shot shot;
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_TRUE(shot.ink_box(0, 20, 200, 45, kGrey94, l, t, r, b));
  // The lower left corner of the ink box is probed because the foot of the first M stands there,
  // which gives a pixel of the full text colour.
  EXPECT_EQ(shot.at(l, b), (Rgb{255, 0, 0}));
  ASSERT_TRUE(shot.ink_box(0, 60, 200, 85, kGrey94, l, t, r, b));
  EXPECT_EQ(shot.at(l, b), kBlack);
  // One area from y 100 to 165 covers both texts that must not appear, with baselines 120 and 160.
  EXPECT_FALSE(shot.ink(0, 100, 200, 165, kGrey94));
  ASSERT_TRUE(shot.ink_box(0, 180, 200, 205, kGrey94, l, t, r, b));
  EXPECT_EQ(shot.at(l, b), kBlack);
}

TEST_F(TrueColourWindow, TextInASizeClassFontIsRecordedAfterItsFontSelections) {
  open_window();
  const std::string file = tmp.file("text.wwc");
  wwcopen(file);
  textatxyfont(30, 60, "size 3", 3, "-", 0);
  wwcclose("text");
  // Size class 3 selects font 6, and the caller's font 1 is selected again before the text record
  // is written, so the text comes last in the file.
  EXPECT_EQ(read_file(file), "*winfnt\n6\n*winfnt\n1\n*wstxpt\n30 60\nsize 3\n*end_wwc\ttext\n");
  EXPECT_EQ(st().currentFontIndex, 1);
  const Shot shot;
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_TRUE(shot.ink_box(0, 30, 200, 70, kGrey94, l, t, r, b));
  EXPECT_GE(60 - t, 10);  // drawn in the 15-pixel font
}

TEST_F(TrueColourWindow, ColourSetsAndTheirPixels) {
  open_window();
  unsigned long pixel = 0;
  // Greys and the scale are opened but zone colours are not. That is why the zone count is 0 and
  // the "z" case in the table falls back to black.
  opengreys();
  openscale();
  int depth = 0, interface_count = 0, scale = 0, greys = 0, zones = 0;
  colourinfo(depth, interface_count, scale, greys, zones);
  EXPECT_EQ(depth, 24);
  EXPECT_EQ(interface_count, 9);
  EXPECT_EQ(scale, 49);
  EXPECT_EQ(greys, 84);
  EXPECT_EQ(zones, 0);

  const struct {
    const char* letter;
    int index;
    Rgb colour;
  } cases[] = {
      {"g", 83, {33, 33, 33}},  // grey13
      {"g", 84, kBlack},        // past the set
      {"c", 12, {255, 255, 0}},  {"c", 48, {0, 0, 255}},
      {"i", 6, {110, 110, 110}},  // grey43 as a drawing colour
      {"i", 4, kGrey64},         {"i", 9, kBlack},
      {"z", 0, kBlack},  // zone colours not allocated
  };
  int y = 20;
  for (const auto& c : cases) {
    setcolour(c.letter, c.index);
    xline1(20, y, 60, y);
    y += 4;
  }
  // The last case left black set, so the line at y 52 must be black if an unknown letter changes
  // nothing.
  setcolour("q", 3);  // no set: the colour stays
  xline1(20, y, 60, y);
  const Shot shot;
  y = 20;
  for (const auto& c : cases) {
    EXPECT_EQ(shot.at(30, y), c.colour) << c.letter << c.index;
    y += 4;
  }
  EXPECT_EQ(shot.at(30, y), kBlack);

  colourpixel("i", 6, pixel);
  // Here "i" 6 gives interface pixel 7, the black used for boxes, and not the grey that setcolour
  // draws with.
  EXPECT_EQ(pixel, st().interfacePixel[7]);
  // A value no colour call produced: index 8 has no drawing colour, and the caller's variable must
  // come back untouched.
  pixel = 12345;
  colourpixel("i", 8, pixel);
  EXPECT_EQ(pixel, 12345UL);
  // Freeing must bring the counts back to 0, since colourinfo reports these counts to its callers.
  freescale();
  freegreys();
  colourinfo(depth, interface_count, scale, greys, zones);
  EXPECT_EQ(scale, 0);
  EXPECT_EQ(greys, 0);
  openzonecolours();
  colourpixel("z", 98, pixel);
  EXPECT_EQ(pixel, 0xEE9A49UL);  // 98 repeats entry 48, tan2
}

TEST_F(TrueColourWindow, BoxesAreDrawnByTheirFlags) {
  open_window();
  const unsigned long black = st().interfacePixel[7];
  const unsigned long white = st().interfacePixel[8];
  // The flags add up: 16 draws the outline, 2 fills the inside, and 1 fills the whole box. 18 is
  // therefore an outline with a filled inside.
  xbox({20, 20}, {60, 50}, black, white, 18);
  xbox({100, 20}, {102, 50}, black, white, 2);  // 2 wide, inside only: nothing
  // The smallest box with an inside: columns 110 and 112 are outline and column 111 is the one
  // white column between them.
  xbox({110, 20}, {112, 50}, black, white, 18);
  setcolour("i", 4);
  xbox({130, 20}, {160, 50}, white, white, 16);  // outline in the colour set last
  // 33 is 32 + 1. The 1 fills the whole box, and 32 is none of the bits the other calls use, which
  // fits the single message expected below.
  xbox({180, 20}, {200, 40}, black, st().interfacePixel[3], 33);
  xbox({220, 20}, {210, 40}, black, white, 18);  // negative width
  const Shot shot;
  EXPECT_EQ(term.errors(), "unknown flag to xbox");
  EXPECT_EQ(shot.at(20, 20), kBlack);
  EXPECT_EQ(shot.at(60, 50), kBlack);
  EXPECT_EQ(shot.at(40, 35), kWhite);
  EXPECT_EQ(shot.at(61, 51), kGrey94);
  EXPECT_EQ(shot.at(101, 30), kGrey94);
  EXPECT_EQ(shot.at(110, 30), kBlack);
  EXPECT_EQ(shot.at(111, 30), kWhite);
  EXPECT_EQ(shot.at(112, 30), kBlack);
  EXPECT_EQ(shot.at(130, 20), kGrey64);
  EXPECT_EQ(shot.at(145, 35), kGrey94);
  EXPECT_EQ(shot.at(180, 20), kGrey86);  // whole fill, no outline
  // The fill is 20 wide from 180, so 199 is its last column, and 39 is its last row in the same
  // way.
  EXPECT_EQ(shot.at(199, 39), kGrey86);
  EXPECT_EQ(shot.at(215, 30), kGrey94);
}

// A zero-wide box with a fill clears nothing beyond itself.
TEST_F(TrueColourWindow, ZeroWideBoxClearsNothingElse) {
  open_window();
  const unsigned long black = st().interfacePixel[7];
  // Paints the whole window black first, so that anything cleared by the two narrow boxes would
  // show up as another colour at the probes.
  xbox({0, 0}, {694, 529}, black, black, 1);
  // Xlib's XClearArea takes a width of 0 as "up to the window's right edge". A zero width passed
  // on to it would wipe everything right of x 100.
  xbox({100, 100}, {100, 200}, black, st().interfacePixel[8], 1);
  // One pixel wide with an outline leaves 0 columns for the inside, so the same case arises after
  // the outline is taken off.
  xbox({200, 100}, {201, 200}, black, st().interfacePixel[8], 18);
  const Shot shot;
  EXPECT_EQ(shot.at(400, 150), kBlack);
  EXPECT_EQ(shot.at(600, 150), kBlack);
}

TEST_F(TrueColourWindow, LayoutOfTheGraphicArea) {
  open_window();
  int width = 0;
  int height = 0;
  // The menu column takes 24 characters of 7 pixels: 695 - 168 - 8 = 519 is the right edge. With
  // the box starting at (2, 2) the width is 519 - 2 = 517 and the height 491 - 2 = 489.
  boxlayout(24, 2, width, height);
  EXPECT_EQ(width, 517);
  EXPECT_EQ(height, 489);
  EXPECT_EQ(st().layoutBox.upper.x, 519);
  EXPECT_EQ(st().layoutBox.upper.y, 491);
  EXPECT_EQ(st().currentFontIndex, 1);

  const std::string file = tmp.file("layout.wwc");
  wwcopen(file);
  int l = 0, r = 0, t = 0, b = 0, w = 0, h = 0;
  // The four numbers after the menu width are the left, right, top and bottom margins, in
  // characters and lines of font 4, which is 5 wide and 13 high.
  win3d(24, 2, 3, 1, 2, l, r, t, b, w, h);
  wwcclose("layout");
  // The graphic box: from (8, 8) to the menu column and above one line.
  EXPECT_EQ(st().graphicBox.upper.x, 695 - 16 - 7 * 24);
  EXPECT_EQ(st().graphicBox.upper.y, 530 - 17 - 5);
  // 8 is the edge of the graphic box and 9 the strip that a scroll bar takes in network mode. With
  // 2 characters of margin this gives 8 + 9 + 10 = 27. The lower edge leaves out the same 9
  // pixels.
  EXPECT_EQ(l, 8 + 9 + 5 * 2);
  EXPECT_EQ(r, st().graphicBox.upper.x - 5 * 3);
  EXPECT_EQ(t, 8 + 13);
  EXPECT_EQ(b, st().graphicBox.upper.y - 9 - 13 * 2);
  EXPECT_EQ(w, r - l);
  EXPECT_EQ(h, b - t);
  EXPECT_EQ(st().currentFontIndex, st().dialogueFont);
  // The record holds the arguments followed by the six results, and comes after the font
  // selections made during the layout. A change in the order of those selections changes this
  // file.
  EXPECT_EQ(read_file(file),
            "*winfnt\n4\n*winfnt\n5\n*winfnt\n4\n*win3d\n24 2 3 1 2 " + std::to_string(l) + " " +
                std::to_string(r) + " " + std::to_string(t) + " " + std::to_string(b) + " " +
                std::to_string(w) + " " + std::to_string(h) + "\n*end_wwc\tlayout\n");
  const Shot shot;
  EXPECT_EQ(shot.at(2, 2), kBlack);  // the layout's outline
  EXPECT_EQ(shot.at(519, 300), kBlack);
  EXPECT_EQ(shot.at(600, 300), kGrey94);  // the menu column
  EXPECT_EQ(shot.at(8, 8), kBlack);       // the graphic box's frame
  EXPECT_EQ(shot.at(st().graphicBox.upper.x, st().graphicBox.upper.y), kBlack);
  EXPECT_EQ(shot.at(12, 12), kWhite);
  EXPECT_EQ(shot.at(5, 300), kGrey86);  // between layout and graphic box
}

TEST_F(TrueColourWindow, TextOnTheGraphicBoxLines) {
  open_window();
  int l = 0, r = 0, t = 0, b = 0, w = 0, h = 0;
  win3d(24, 0, 0, 0, 0, l, r, t, b, w, h);
  viewtext("0123456789   ", 3, 2, 2);  // font 5, right-aligned
  viewtext("left", 5, 0, 0);
  int x = 0, y = 0;
  textpixpos(4, 5, 0, x, y);
  EXPECT_EQ(x, 4 * 5 + 8 + 7);
  EXPECT_EQ(y, 5 * 13 + 8 + 3);
  EXPECT_EQ(st().currentFontIndex, 4);
  const Shot shot;
  const int right = st().graphicBox.upper.x;
  int il = 0, it = 0, ir = 0, ib = 0;
  ASSERT_TRUE(
      shot.ink_box(10, 8 + 17 * 3 + 3 - 17, right - 1, 8 + 17 * 3 + 3 + 3, kWhite, il, it, ir, ib));
  // Ten characters of 7 pixels, ending a little short of the right edge: the ink starts more than
  // 10 but at most 11 characters before it. With the blanks counted it would start about 13
  // before.
  EXPECT_GE(il, right - 11 * 7);
  EXPECT_LT(il, right - 10 * 7);
  ASSERT_TRUE(
      shot.ink_box(10, 8 + 13 * 5 + 3 - 13, 200, 8 + 13 * 5 + 3 + 2, kWhite, il, it, ir, ib));
  EXPECT_GE(il, 15);
  EXPECT_LE(il, 17);
}

class TrueColourBitmaps : public test::OnDisplay {
 protected:
  // A 100 x 80 bitmap: the left 50 columns set (black), the rest clear.
  std::string write_bitmap() {
    const std::string name = tmp.file("b.xbm");
    std::ofstream f(name);
    f << "#define b_width 100\n#define b_height 80\nstatic unsigned char b_bits[] = {\n";
    for (int row = 0; row < 80; ++row) {
      // 100 columns need 13 bytes, because each row of an XBM file is filled up to a whole byte.
      for (int byte = 0; byte < 13; ++byte) {
        const int first = byte * 8;
        int v = 0;
        for (int bit = 0; bit < 8; ++bit) {
          // The lowest bit of an XBM byte is its leftmost pixel. Byte 6 covers columns 48 to 55,
          // of which 48 and 49 are set, so it is written as 0x3.
          if (first + bit < 50) v |= 1 << bit;
        }
        f << "0x" << std::hex << v << std::dec << ",";
      }
      f << "\n";
    }
    f << "};\n";
    return name;
  }
};

TEST_F(TrueColourBitmaps, ShownCutToItsLimitsAndItsBox) {
  open_window();
  const std::string file = write_bitmap();
  int lx = -1, ly = -1, ux = -1, uy = -1;
  // The position gives the left edge and the middle of the height: 50 rows around y 40 run from 15
  // to 65. The blanks after the file name must be ignored.
  showbitmap(file + "   ", 0, 0, 50, 50, 10, 40, lx, ly, ux, uy);
  EXPECT_EQ(lx, 10);
  EXPECT_EQ(ly, 15);
  EXPECT_EQ(ux, 60);
  EXPECT_EQ(uy, 65);
  int bx = -1, by = -1, bux = -1, buy = -1;
  // The limits of 200 are cut to the bitmap's own 100 x 80. Here y is the lower edge, not the
  // middle, so the box goes from 400 - 80 = 320 to 400.
  bitmapbox(file, 0, 0, 200, 200, 300, 400, bx, by, bux, buy);
  EXPECT_EQ(bx, 300);
  EXPECT_EQ(by, 320);
  EXPECT_EQ(bux, 400);
  EXPECT_EQ(buy, 400);
  showbitmap(file, 40, 0, 30, 20, 200, 300, lx, ly, ux, uy);  // from column 40
  const Shot shot;
  EXPECT_EQ(shot.at(10, 15), kBlack);
  EXPECT_EQ(shot.at(59, 64), kBlack);
  EXPECT_EQ(shot.at(60, 64), kGrey94);
  EXPECT_EQ(shot.at(59, 65), kGrey94);
  EXPECT_EQ(shot.at(350, 350), kGrey94);  // bitmapbox draws nothing
  EXPECT_EQ(shot.at(209, 290), kBlack);
  // The bitmap's columns 40 to 49 are set, so ten black pixels from x 200 end at 209. Clear bits
  // are painted white and do not let the window's grey94 through.
  EXPECT_EQ(shot.at(210, 290), kWhite);
}

TEST_F(TrueColourBitmaps, FlashedAndPutBackOrLeft) {
  open_window();
  const std::string file = write_bitmap();
  flashbitmap(file, 5, 10, 200);     // stays
  flashbitmap(file, 500, 300, 200);  // shown, then what was under it is back
  const Shot shot;
  // The bitmap stands on y 200 and is 80 high, so 120 is its top row.
  EXPECT_EQ(shot.at(10, 120), kBlack);
  EXPECT_EQ(shot.at(300, 120), kGrey94);
}

TEST_F(TrueColourBitmaps, MissingAndInvalidFilesAreReported) {
  open_window();
  const std::string bad = tmp.file("bad.xbm");
  test::write_file(bad, "not a bitmap\n");
  int lx = -1, ly = -1, ux = -1, uy = -1;
  showbitmap(tmp.file("none.xbm"), 0, 0, 50, 50, 10, 40, lx, ly, ux, uy);
  bitmapbox(bad, 0, 0, 50, 50, 10, 40, lx, ly, ux, uy);
  // Neither call may touch the four results when it fails. The caller learns of the failure from
  // the message alone, and the program goes on.
  EXPECT_EQ(lx, -1);
  EXPECT_EQ(uy, -1);
  EXPECT_EQ(term.errors(), "could not open bitmap file " + tmp.file("none.xbm") + "\nbitmap file " +
                               bad + " invalid\n");
}

class TrueColourLines : public test::OnDisplay {};

TEST_F(TrueColourLines, PenMovesAndDrawsInAbsoluteAndRelativeSteps) {
  open_window();
  setcolour("-", 0);
  // The last argument chooses the step: 1 moves to a point, 3 moves by a distance, 0 draws to a
  // point and 2 draws by a distance. With 7, an unknown code, the pen stays where it was.
  eline(10, 10, 1);
  eline(5, 5, 3);
  EXPECT_EQ(st().penX, 15);
  EXPECT_EQ(st().penY, 15);
  eline(5, 5, 2);
  EXPECT_EQ(st().penX, 20);
  eline(100, 20, 0);
  eline(300, 300, 7);
  EXPECT_EQ(st().penX, 100);
  const Shot shot;
  EXPECT_EQ(shot.at(10, 10), kGrey94);
  EXPECT_EQ(shot.at(15, 15), kBlack);
  EXPECT_EQ(shot.at(19, 19), kBlack);
  EXPECT_EQ(shot.at(60, 20), kBlack);
}

// Row y of the screenshot between x0 and x1 as a string of # (ink) and .
std::string row(const Shot& shot, int y, int x0, int x1) {
  std::string s;
  for (int x = x0; x <= x1; ++x) s += shot.at(x, y) == kGrey94 ? '.' : '#';
  return s;
}

TEST_F(TrueColourLines, DottedDashedAndChainLines) {
  open_window();
  setcolour("-", 0);
  // The line is 9 pixels long, shorter than the spacing of 10, and gets a single dot at its start.
  // The longer line below has its dots at 110, 120 and 130 and none at its start.
  edline(100, 100, 109, 100, 10);
  edline(100, 110, 130, 110, 10);
  edline(100, 115, 130, 115, 0);
  // A call with all zeros draws nothing and resets the dash state. Without it a line would go on
  // in the middle of the pattern that the line before it left.
  edash(0, 0, 0, 0, 0);
  edash(100, 120, 140, 120, 10);
  // 40 pixels are two whole periods of dash and gap, so nothing is left over to carry into a next
  // segment.
  EXPECT_EQ(st().dashPhase, 0);
  EXPECT_EQ(st().dashCarry, 0);
  // A polyline of 2-pixel segments keeps dashes of about 10 pixels.
  edash(0, 0, 0, 0, 0);
  // Five segments make one dash. The position in the pattern has to survive from call to call, or
  // the short segments would each start a new dash and the line would look solid.
  for (int x = 100; x < 160; x += 2) edash(x, 130, x + 2, 130, 10);
  echain(0, 0, 0, 0, 0);
  // A chain line has a dot in the middle of each gap: dash 100 to 109, dot at 115, next dash at
  // 120.
  echain(100, 140, 160, 140, 10);
  eswline(100, 150, 140, 150);
  edwline(100, 160, 140, 160);
  const Shot shot;
  EXPECT_EQ(row(shot, 100, 98, 112), "..#............");
  EXPECT_EQ(row(shot, 110, 100, 131), "..........#.........#.........#.");
  EXPECT_EQ(row(shot, 115, 98, 131), std::string(34, '.'));
  EXPECT_EQ(row(shot, 120, 98, 141), "..##########..........##########............");
  EXPECT_EQ(row(shot, 130, 100, 159),
            "##########..........##########..........##########..........");
  EXPECT_EQ(row(shot, 140, 100, 159),
            "##########.....#....##########.....#....##########.....#....");
  EXPECT_EQ(row(shot, 149, 100, 139), std::string(40, '.'));
  EXPECT_EQ(row(shot, 150, 100, 139), std::string(40, '#'));
  // Two pixels wide: row 160 and one row beside it.
  EXPECT_EQ(row(shot, 160, 100, 139), std::string(40, '#'));
  // Exactly one of the two neighbouring rows must be full. Which one it is depends on how the
  // server places a line of even width, so either is accepted.
  EXPECT_NE(row(shot, 159, 100, 139) == std::string(40, '#'),
            row(shot, 161, 100, 139) == std::string(40, '#'));
}

TEST_F(TrueColourLines, FilledCircleIsBlackWhateverTheColour) {
  open_window();
  // A grey is set first, so that black in the first circle can only come from xcircle itself.
  setcolour("i", 4);
  xcircle(100, 100, 20, 1);
  xcircle(200, 100, 20, 0);
  xcircle(300, 100, 20, 2);
  xarc(400, 100, 20, 0, 90, 1);
  const Shot shot;
  EXPECT_EQ(shot.at(100, 100), kBlack);
  EXPECT_EQ(shot.at(200, 100), kGrey94);
  EXPECT_EQ(shot.at(220, 100), kBlack);  // the filled circle left black set
  // The top of a circle with radius 20 around (300, 100); a last argument of 2 draws neither
  // outline nor filling.
  EXPECT_EQ(shot.at(300, 80), kGrey94);
  EXPECT_EQ(shot.at(410, 90), kBlack);  // the first quarter, up and right
  EXPECT_EQ(shot.at(390, 110), kGrey94);
}

class TrueColourSymbols : public test::OnDisplay {};

TEST_F(TrueColourSymbols, ShapesBarsAndTheirRecords) {
  open_window();
  const std::string file = tmp.file("symbols.wwc");
  wwcopen(file);
  setcolour("-", 0);
  esymbol(100, 100, 0, 0);   // open square
  esymbol(150, 100, 8, 3);   // nothing
  esymbol(200, 100, 40, 0);  // three bars
  // Number -1 draws the same three bars as 40 and 8, which the block comparisons below check pixel
  // by pixel.
  esymbol(250, 100, -1, 0);
  esymbol(300, 100, 8, 1);
  // Has to be the last symbol: it leaves the line width at 2 in the graphics context, which the
  // query below reads, and later symbols would be drawn with that width.
  esymbol(350, 100, 36, 0);  // bold square: width 2 stays
  XGCValues values{};
  XGetGCValues(st().display, st().gc, GCLineWidth, &values);
  EXPECT_EQ(values.line_width, 2);
  wwcclose("s");
  // Each call is recorded, even the one with size 3 that draws nothing.
  EXPECT_EQ(read_file(file),
            "*esymbol\n100 100 0 0\n*esymbol\n150 100 8 3\n*esymbol\n200 100 40 0\n"
            "*esymbol\n250 100 -1 0\n*esymbol\n300 100 8 1\n*esymbol\n350 100 36 0\n"
            "*end_wwc\ts\n");
  const Shot shot;
  EXPECT_EQ(shot.at(98, 98), kBlack);
  EXPECT_EQ(shot.at(102, 102), kBlack);
  EXPECT_EQ(shot.at(100, 100), kGrey94);
  EXPECT_FALSE(shot.ink(140, 90, 160, 110, kGrey94));
  EXPECT_EQ(shot.block(195, 95, 205, 105), shot.block(245, 95, 255, 105));
  EXPECT_EQ(shot.block(195, 95, 205, 105), shot.block(295, 95, 305, 105));
  EXPECT_EQ(row(shot, 99, 198, 202), ".##..");
  EXPECT_EQ(shot.at(350, 96), kBlack);
  EXPECT_EQ(shot.at(350, 100), kGrey94);
}

class TrueColourPlots : public test::OnDisplay {
 protected:
  void SetUp() override {
    OnDisplay::SetUp();
    open_window();
    // Ten pixels per unit from the origin (50, 400), with y turned over: a user point (x, y) lies
    // at pixel (50 + 10x, 400 - 10y), so (40, 20) is (450, 200). The call comes before a file is
    // opened and so is not in the records.
    linescale(50, 0, 10, 400, 0, 10);
  }
};

TEST_F(TrueColourPlots, PointsWithLinesAndSymbolsRecordOnlyThemselves) {
  const std::string file = tmp.file("plot.wwc");
  wwcopen(file);
  setcolour("-", 0);
  edash(0, 0, 0, 0, 0);
  etplot(0, 30, 0, 0);
  // -150 stands for a chain line of length 150 - 100 = 50: dash from x 50 to 99, dot at 125, next
  // dash at 150. The values near 0, such as -5, are dashed lines.
  etplot(20, 30, -150, 0);  // chain line of dash length 50
  etplot(30, 30, -100, 4);  // no line, a square
  etplot(40, 20, -5, 14);   // dashed, with a diamond
  wwcclose("plot");
  EXPECT_EQ(read_file(file),
            "*edash\n0 0 0 0 0\n"
            "*etplot\n0.000000 30.000000 0 0\n*etplot\n20.000000 30.000000 -150 0\n"
            "*etplot\n30.000000 30.000000 -100 4\n*etplot\n40.000000 20.000000 -5 14\n"
            "*end_wwc\tplot\n");
  EXPECT_EQ(st().penX, 450);
  EXPECT_EQ(st().penY, 200);
  // The flag suppresses the records of the lines and symbols inside a point. Left at 1, it would
  // suppress those of later drawings too.
  EXPECT_EQ(st().inPlot, 0);
  const Shot shot;
  EXPECT_EQ(row(shot, 100, 50, 160).substr(0, 50), std::string(50, '#'));
  EXPECT_EQ(shot.at(100, 100), kGrey94);  // the dash 50..99 ends
  EXPECT_EQ(shot.at(125, 100), kBlack);   // the dot in the middle of the gap
  EXPECT_EQ(shot.at(110, 100), kGrey94);
  EXPECT_EQ(row(shot, 100, 252, 347), std::string(96, '.'));  // no line to the square
  EXPECT_EQ(shot.at(348, 98), kBlack);
}

TEST_F(TrueColourPlots, SymbolsSeventeenAndThirtyOneAreTheSameMark) {
  setcolour("-", 0);
  etplot(10, 20, 0, 17);
  etplot(20, 20, 0, 31);
  // As the symbol of a plot point, 0 and 36 draw nothing, though esymbol draws squares for them.
  // The empty area also shows that line code 0 draws no line from the point before.
  etplot(30, 20, 0, 0);
  etplot(35, 20, 0, 36);
  const Shot shot;
  EXPECT_EQ(shot.block(145, 195, 155, 205), shot.block(245, 195, 255, 205));
  EXPECT_TRUE(shot.ink(145, 195, 155, 205, kGrey94));
  EXPECT_FALSE(shot.ink(340, 190, 360, 210, kGrey94));
  EXPECT_FALSE(shot.ink(390, 190, 410, 210, kGrey94));
}

TEST_F(TrueColourPlots, LabelsAtUserPoints) {
  const std::string file = tmp.file("labels.wwc");
  wwcopen(file);
  etlabel("AAAA   ", 10, 20, 3, 1);  // starts at (150, 200)
  etlabel("BBBB", 20, 20, 5, 1);     // not drawn
  wwcclose("labels");
  // etlabel writes its own record before it changes to font 4 and back. The label that is not
  // drawn leaves the same records as the other.
  EXPECT_EQ(read_file(file),
            "*etlabel\n10.000000 20.000000 3 1\nAAAA\n*winfnt\n4\n*winfnt\n1\n"
            "*etlabel\n20.000000 20.000000 5 1\nBBBB\n*winfnt\n4\n*winfnt\n1\n*end_wwc\tlabels\n");
  const Shot shot;
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_TRUE(shot.ink_box(100, 180, 240, 220, kGrey94, l, t, r, b));
  EXPECT_GE(l, 150);
  EXPECT_LE(l, 152);
  // The text is centred on the point's height, so it may reach half a line of 13 pixels, rounded
  // down to 6, below y 200.
  EXPECT_LE(b, 200 + 13 / 2);
  EXPECT_FALSE(shot.ink(241, 180, 400, 220, kGrey94));
}

TEST_F(TrueColourPlots, ShapesInUserCoordinates) {
  setcolour("-", 0);
  urect(5, 5, 10, 5, 0);          // (100, 350) to (200, 300)
  urect(30, 5, 0, 5, 0);          // no length: one side
  utriangle(5, 20, 10, 5, 0);     // (100, 200), (200, 200), (200, 150)
  uarc(25, 30, 0, 90, 10, 4, 0);  // three chords from (300, 100)
  ugreybox(5, 32, 10, 4, 1);      // no greys: nothing
  ugreybox(20, 32, 10, 4, 20);    // grey86
  const Shot shot;
  EXPECT_EQ(shot.at(150, 350), kBlack);
  EXPECT_EQ(shot.at(200, 325), kBlack);
  EXPECT_EQ(shot.at(150, 300), kBlack);
  EXPECT_EQ(shot.at(100, 325), kBlack);
  EXPECT_EQ(shot.at(150, 325), kGrey94);
  EXPECT_EQ(shot.at(350, 325), kBlack);
  EXPECT_EQ(shot.at(150, 200), kBlack);
  EXPECT_EQ(shot.at(200, 175), kBlack);
  EXPECT_EQ(shot.at(150, 175), kBlack);                 // the hypotenuse
  EXPECT_FALSE(shot.ink(102, 302, 198, 348, kGrey94));  // inside the rectangle
  // The arc's chords end at 22.5, 45 and 67.5 degrees round (200, 100):
  // (292, 62), (270, 30), (238, 8); the chord to 90 degrees is not drawn.
  EXPECT_TRUE(shot.ink(294, 79, 298, 83, kGrey94));
  EXPECT_TRUE(shot.ink(279, 44, 283, 48, kGrey94));
  EXPECT_TRUE(shot.ink(252, 17, 256, 21, kGrey94));
  // The chord left out would run from (238, 8) to (200, 0) and pass through this area near (219,
  // 4).
  EXPECT_FALSE(shot.ink(205, 0, 232, 5, kGrey94));
  EXPECT_FALSE(shot.ink(101, 41, 199, 79, kGrey94));  // the box of grey 1
  EXPECT_EQ(shot.at(300, 60), kGrey86);
  EXPECT_EQ(shot.at(250, 40), kBlack);
  EXPECT_EQ(shot.at(350, 80), kBlack);
}

class TrueColourAxes : public test::OnDisplay {
 protected:
  void SetUp() override {
    OnDisplay::SetUp();
    open_window();
    int l = 0, r = 0, t = 0, b = 0, w = 0, h = 0;
    win3d(24, 0, 0, 0, 0, l, r, t, b, w, h);
    // win3d leaves the dialogue font selected. Font 1 is set so that the axes have a different
    // caller font to give back, which the records then show.
    winfnt(1);
  }
  // Which of the values 0..10 at `scale` pixels per unit above y 450 of a
  // vertical axis at x 100 are labelled: a labelled tick is 8 pixels long.
  std::string labelled(const Shot& shot, int scale) {
    std::string s;
    // x 93 is 7 pixels left of the axis: a labelled tick reaches it and a shorter one does not.
    for (int v = 0; v <= 10; ++v) s += shot.at(93, 450 - v * scale) == kBlack ? 'L' : '-';
    return s;
  }
};

TEST_F(TrueColourAxes, VerticalLabelsLeaveOutThoseThatWouldOverlap) {
  const std::string file = tmp.file("axes.wwc");
  wwcopen(file);
  vrtaxis(0, 10, 100, 450, 30, 0, 20, 0, 1, 0, 0, "Heat");
  wwcclose("axes");
  EXPECT_EQ(read_file(file),
            "*winfnt\n4\n*vrtaxis\n0.000000 10.000000 100 450 30 0.000000 20.000000 0 0\nHeat\n"
            "*winfnt\n1\n*end_wwc\taxes\n");
  Shot shot;
  EXPECT_EQ(labelled(shot, 20), "LLLLLLLLLLL");
  EXPECT_EQ(shot.at(100, 300), kBlack);                                // the axis
  EXPECT_EQ(shot.at(92, 450), kBlack);                                 // a long tick
  EXPECT_TRUE(shot.ink(8 + 2 * 5, 100, 8 + 2 * 5 + 12, 400, kWhite));  // the title

  // Flag 2 paints the inside white and so wipes the first axis, or its ticks and title would be
  // counted in the second screenshot.
  xbox({9, 9}, {400, 460}, st().foregroundPixel, st().interfacePixel[8], 2);
  vrtaxis(0, 10, 100, 450, 400, 0, 5, 0, 1, 0, 0, "A long title");
  const Shot second;
  // At 5 pixels per unit every fourth value is labelled, 20 pixels apart. Labels 15 pixels apart,
  // at every third value, are already too close.
  EXPECT_EQ(labelled(second, 5), "L---L---L--");
  EXPECT_FALSE(second.ink(9, 9, 50, 460, kWhite));  // the title does not fit
}

TEST_F(TrueColourAxes, HorizontalStartsAtAWholeStepAndTimeLabelsAreDivided) {
  horaxis(0.5, 5, 100, 400, 300, 0, 50, 1, 1, 0, "x");
  // 168 hours at 2 pixels each, with a tick every 24 hours, put the ticks 48 pixels apart. Divided
  // by 24, the labels count days.
  horaxishdw(0, 168, 100, 436, 400, 0, 2, 0, 24, 0, 1, 24, "days");
  horaxis(2.00005f, 4, 100, 400, 200, 0, 50, 1, 1, 0, "");
  horaxis(0, 0, 100, 400, 100, 0, 50, 0, 0, 0, "no step");
  horaxishdw(0, 2, 100, 400, 460, 0, 50, 0, 1, 0, 2, 0, "");  // no divisor: the values
  const Shot shot;
  // Ticks (down to y + 5) at 1.5, 2.5, 3.5 and 4.5: one fewer than from 0.5.
  std::string ticks;
  // Steps of 25 pixels are half a unit, so the T at position 3 is x 175, the value 1.5. y 303 is
  // below the axis line and meets ticks only.
  for (int x = 100; x <= 400; x += 25) ticks += shot.at(x, 303) == kBlack ? 'T' : '-';
  EXPECT_EQ(ticks, "---T-T-T-T---");
  // The time axis: a label under every tick, 0 to 7.
  int labels = 0;
  for (int d = 0; d <= 7; ++d) {
    const int x = 100 + d * 48;
    if (shot.ink(x - 6, 406, x + 6, 425, kWhite)) ++labels;
  }
  EXPECT_EQ(labels, 8);
  EXPECT_EQ(shot.at(200, 203), kBlack);  // from 2.00005 as from 2
  EXPECT_EQ(shot.at(100, 103), kBlack);  // no step: the minimum alone
  for (int x : {100, 150, 200}) EXPECT_TRUE(shot.ink(x - 6, 466, x + 6, 485, kWhite)) << x;
}

TEST_F(TrueColourWindow, ViewButtonsKeepTheirBoxesAndDrawTheirSymbols) {
  open_window();
  const std::string file = tmp.file("buttons.wwc");
  winfnt(4);
  wwcopen(file);
  // The font was selected before the file was opened, so that selection is not in the records.
  int bottom = 300;
  int left = 100;
  viewbutton(3, 4, 4, bottom, left, "aziplus", '-');
  left = 200;
  viewbutton(3, 4, 4, bottom, left, "elevminus and more", '!');
  left = 300;
  // The state '?' stores the button's box but draws and records nothing, so the box is checked
  // from the state and the screen must stay empty there.
  viewbutton(3, 4, 4, bottom, left, "aziminus", '?');
  wwcclose("b");
  EXPECT_EQ(read_file(file), "*esymbol\n105 292 30 0\n*esymbol\n205 292 2 0\n*end_wwc\tb\n");
  EXPECT_EQ(st().aziplusBox.lower.x, 100);
  // The line height of font 4 is 13, so the box runs from 300 - 13 - 4 = 283 to 298.
  EXPECT_EQ(st().aziplusBox.lower.y, 300 - st().lineHeight - 4);
  EXPECT_EQ(st().aziplusBox.upper.y, 298);
  EXPECT_EQ(st().elevminusBox.lower.x, 200);
  EXPECT_EQ(st().aziminusBox.upper.x, 300 + 3 * st().charWidth);
  const Shot shot;
  EXPECT_EQ(shot.at(100, 298), kBlack);
  EXPECT_EQ(shot.at(110, 296), kWhite);
  EXPECT_FALSE(shot.ink(300, 280, 320, 299, kGrey94));

  // With another caller font the button font is selected and given back.
  winfnt(1);
  wwcopen(file);
  left = 100;
  // The second argument is the caller's font and the third the button's. When they differ, both
  // changes are recorded around the symbol; above, both were 4 and no font record appeared.
  viewbutton(3, 1, 4, bottom, left, "aziplus", '-');
  wwcclose("b");
  EXPECT_EQ(read_file(file), "*winfnt\n4\n*esymbol\n105 292 30 0\n*winfnt\n1\n*end_wwc\tb\n");
}

TEST_F(TrueColourWindow, ScrollBarsInNetworkMode) {
  open_window();
  // Has to be set before win3d, which draws the scroll bars and sends the query while it lays out
  // the window.
  st().netMode = 1;
  int l = 0, r = 0, t = 0, b = 0, w = 0, h = 0;
  win3d(24, 1, 1, 1, 1, l, r, t, b, w, h);
  // The network view's query answers nothing here: the thumbs keep their edges.
  EXPECT_NE(term.output().find("GNWKQUERY"), std::string::npos);
  const Shot shot;
  // The vertical bar fills the 9 pixels beside the graphic box's edge at 8, and the horizontal one
  // the 9 above its lower edge. These are the strips the layout leaves free.
  EXPECT_EQ(st().viewBarBoxes.vertical.upper.x, 17);
  EXPECT_EQ(shot.at(17, 100), kBlack);
  EXPECT_EQ(shot.at(12, 100), kWhite);
  EXPECT_EQ(shot.at(100, st().graphicBox.upper.y - 9), kBlack);
}

}  // namespace
}  // namespace halv
