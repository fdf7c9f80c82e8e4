// Recorded drawing commands as an xfig figure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/run_stores.h"
#include "common/units.h"
#include "convert/converters.h"
#include "convert/xfig_writer.h"
#include "dialogue/exports.h"
#include "model/conversion_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::fixture;
using test::HalvTest;
using test::read_file;

// PolylineCases expects these five lines in front of the figure in all its cases, also when the
// records draw nothing. A change to what the converter writes first has to be matched here.
const std::string kHeader = "#FIG 3.1\nPortrait\nCenter\nMetric\n1200 2\n";

// Runs the converter on files in a temporary folder. A test passes the records as text and gets
// the finished figure back as text, so an expected result can be written out as a plain string.
class XfigWriter : public HalvTest {
 protected:
  // Converts the record file `records` as the driver does; returns the figure.
  std::string convert(const std::string& records) {
    const std::string in = tmp.file("drawing.wwc");
    test::write_file(in, records);
    // The record file has to exist when it is opened, while the figure replaces an older one.
    // PolylineCases converts repeatedly under the same two names, and without Replace the figure
    // of an earlier case could get in the way.
    UnitOpen old;
    old.status = UnitStatus::Old;
    UnitOpen replace;
    replace.status = UnitStatus::Replace;
    EXPECT_EQ(open_unit(ConverterUnits.input, in, old), 0);
    EXPECT_EQ(open_unit(ConverterUnits.output, tmp.file("drawing.fig"), replace), 0);
    int status = 0;
    WW2XFIG(in, status);
    // The figure is closed here, before it is read back, but the record file must already have
    // been closed by WW2XFIG itself.
    close_unit(ConverterUnits.output);
    EXPECT_FALSE(unit_is_open(ConverterUnits.input));
    return read_file(tmp.file("drawing.fig"));
  }
};

// The fixture holds every record the converter reads, two "*linescale"
// records (the later counts), a set after the first one (not converted),
// style values of 10 and more (kept apart from the number before them) and
// a text with a backslash (escaped for xfig).
TEST_F(XfigWriter, ConvertsTheFirstSet) {
  EXPECT_EQ(convert(read_file(fixture("convert/drawing.wwc"))),
            read_file(fixture("convert/drawing.fig")));
  // The conversion also leaves the viewport and the scale of the drawing in shared stores. These
  // checks read them after the call, since the figure alone does not show them.
  EXPECT_EQ(GraphicViewport.menu_width, 24);
  EXPECT_EQ(GraphicViewport.left_x, 100);
  EXPECT_EQ(GraphicViewport.bottom_y, 420);
  EXPECT_EQ(GraphicViewport.width, 500);
  EXPECT_EQ(GraphicViewport.height, 400);
  EXPECT_FLOAT_EQ(XfigScaling.scale, 50.0f);
}

TEST_F(XfigWriter, FigureConvertsWithFig2dev) {
  // The shell's "command -v" ends with a status other than zero when the program is not found, so
  // the test is skipped on such a machine instead of failing.
  if (std::system("command -v fig2dev >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "fig2dev is not installed";
  }
  convert(read_file(fixture("convert/drawing.wwc")));
  // Both output streams go to one file. A complaint from fig2dev that still ends with status zero
  // is then caught by the check below that this file is empty.
  const std::string command = "fig2dev -L eps '" + tmp.file("drawing.fig") + "' '" +
                              tmp.file("drawing.eps") + "' > '" + tmp.file("fig2dev.txt") +
                              "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << read_file(tmp.file("fig2dev.txt"));
  EXPECT_EQ(read_file(tmp.file("fig2dev.txt")), "");
  const std::string eps = read_file(tmp.file("drawing.eps"));
  EXPECT_NE(eps.find("(Hello)"), std::string::npos);
  // PostScript doubles a backslash inside a string, and the C++ literal doubles it again, hence
  // four here.
  EXPECT_NE(eps.find("(C:\\\\temp)"), std::string::npos);  // one backslash in the text
}

// Small record files, after the five header lines.
TEST_F(XfigWriter, PolylineCases) {
  // Sets both factors to 1 and puts y = 0 at 100, with y counted upwards. A unit becomes 16 in the
  // figure, so the point (1,1) is written as 16 and (100 - 1) * 16 = 1584.
  const std::string scale = "*linescale\n0 0.0 1.0 100 0.0 1.0\n";
  // One point record. Pen 0 moves, pen 1 draws a solid line, and the negative codes choose other
  // line styles.
  const auto plot = [](int x, int y, int pen) {
    return "*etplot\n" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(pen) +
           " 0\n";
  };
  struct Case {
    const char* what;
    std::string records;
    std::string figure;
  };
  // The number at the end of a head line is the count of points. In the six-point case only the
  // second point has pen -301, yet the whole line gets thickness 2. Numbers fill six places: 7000
  // * 16 = 112000 leaves no blank of its own, so one is added unless the number opens the line.
  const std::vector<Case> cases = {
      {"no drawing records", "*start_set\n" + scale + "*esymbol\n1 2 3 4\n*end_set\n", ""},
      {"a move after a move writes nothing",
       scale + plot(1, 1, 0) + plot(2, 2, 0) + plot(3, 3, 1) + "*end_set\n",
       "2 1 0 1 -1 7 0 0 -1 0.000 0 0 -1 0 0    2\n    32  1568    48  1552\n"},
      {"a line drawn without a move first is kept",
       scale + plot(1, 1, 1) + plot(2, 2, 1) + plot(3, 3, 0) + plot(4, 4, 0) + "*end_set\n",
       "2 1 0 1 -1 7 0 0 -1 0.000 0 0 -1 0 0    2\n    16  1584    32  1568\n"},
      {"six points fill one line",
       scale + plot(0, 0, 0) + plot(1, 0, -301) + plot(2, 0, 1) + plot(3, 0, 1) + plot(4, 0, 1) +
           plot(5, 0, 1) + "*end_set\n",
       "2 1 0 2 -1 7 0 0 -1 0.000 0 0 -1 0 0    6\n"
       "     0  1600    16  1600    32  1600    48  1600    64  1600    80  1600\n"},
      {"a pen code below -400 draws solid", scale + plot(0, 0, 0) + plot(1, 0, -401) + "*end_set\n",
       "2 1 0 1 -1 7 0 0 -1 0.000 0 0 -1 0 0    2\n     0  1600    16  1600\n"},
      {"the end of the file leaves the pending line unwritten",
       scale + plot(0, 0, 0) + plot(1, 0, 1), ""},
      {"a co-ordinate that fills its field at the line's start needs no blank",
       "*linescale\n0 0.0 1.0 100 0.0 1.0\n" + plot(7000, 0, 0) + plot(7001, 0, 1) + "*end_set\n",
       "2 1 0 1 -1 7 0 0 -1 0.000 0 0 -1 0 0    2\n112000  1600 112016  1600\n"},
      {"a wide co-ordinate keeps its blank",
       "*linescale\n0 0.0 1.0 -10000 0.0 1.0\n" + plot(0, 0, 0) + plot(7000, 0, 1) + "*end_set\n",
       "2 1 0 1 -1 7 0 0 -1 0.000 0 0 -1 0 0    2\n     0 -160000 112000 -160000\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.records), kHeader + c.figure) << c.what;
  }
}

// A line of more than 1440 points goes on in a second polyline from the
// last point of the first.
TEST_F(XfigWriter, LongLineIsSplit) {
  // One move and 1441 drawn points make 1442. The first polyline takes points 0 to 1439, and the
  // second repeats point 1439 and adds 1440 and 1441, which gives its count of 3.
  std::string records = "*linescale\n0 0.0 1.0 100 0.0 1.0\n*etplot\n0 0 0 0\n";
  // The remainder by 7 makes neighbouring points differ in x, so the last co-ordinates show which
  // points were written: remainders 4, 5 and 6 become 64, 80 and 96.
  for (int i = 1; i <= 1441; ++i) records += "*etplot\n" + std::to_string(i % 7) + " 1 1 0\n";
  const std::string figure = convert(records + "*end_set\n");
  EXPECT_NE(figure.find("\n2 1 0 1 -1 7 0 0 -1 0.000 0 0 -1 0 0 1440\n"), std::string::npos);
  // 1439 % 7 = 4: the second line starts where the first ended.
  EXPECT_TRUE(
      figure.ends_with("\n2 1 0 1 -1 7 0 0 -1 0.000 0 0 -1 0 0    3\n"
                       "    64  1584    80  1584    96  1584\n"))
      << figure.substr(figure.size() - 120);
}

// Calls XFIGPOLY directly, without a record file, to check the limits between the pen code ranges.
TEST(XfigPolyline, LineStyleFromTheSecondPenCode) {
  test::TerminalSession term;
  test::TempDir tmp;
  struct Case {
    int pen;
    const char* head;
  };
  // Codes -1 to -200 give dashed lines, -201 to -300 dotted ones and -301 to -400 solid ones of
  // thickness 2. The style value counts from 1 to 100 within a hundred: -150 gives 50 and -200
  // gives 100, not 0.
  const Case cases[] = {
      {1, "2 1 0 1 -1 7 0 0 -1 0.000 0 0 -1 0 0"},
      {-1, "2 1 1 1 -1 7 0 0 -1 1.000 0 0 -1 0 0"},
      {-100, "2 1 1 1 -1 7 0 0 -1 100.000 0 0 -1 0 0"},
      {-101, "2 1 1 1 -1 7 0 0 -1 1.000 0 0 -1 0 0"},
      {-150, "2 1 1 1 -1 7 0 0 -1 50.000 0 0 -1 0 0"},
      {-200, "2 1 1 1 -1 7 0 0 -1 100.000 0 0 -1 0 0"},
      {-201, "2 1 2 1 -1 7 0 0 -1 1.000 0 0 -1 0 0"},
      {-250, "2 1 2 1 -1 7 0 0 -1 50.000 0 0 -1 0 0"},
      {-300, "2 1 2 1 -1 7 0 0 -1 100.000 0 0 -1 0 0"},
      {-301, "2 1 0 2 -1 7 0 0 -1 0.000 0 0 -1 0 0"},
      {-400, "2 1 0 2 -1 7 0 0 -1 0.000 0 0 -1 0 0"},
      {-401, "2 1 0 1 -1 7 0 0 -1 0.000 0 0 -1 0 0"},
  };
  // Points count from 1, so the line runs from (0,0) to (7,0). The 7 comes out as 7: XFIGPOLY
  // writes figure units as they are, and the factor of 16 is applied before it is called.
  XfigPointList x{0}, y{0}, pen{0}, symbol{0};
  x[2] = 7;
  for (const Case& c : cases) {
    UnitOpen how;
    how.status = UnitStatus::Replace;
    ASSERT_EQ(open_unit(ConverterUnits.output, tmp.file("poly.fig"), how), 0);
    // The pen of point 1 stays 0, as for a move, so the style can only come from point 2.
    pen[2] = c.pen;
    XFIGPOLY(2, x, y, pen, symbol);
    close_unit(ConverterUnits.output);
    EXPECT_EQ(read_file(tmp.file("poly.fig")),
              std::string(c.head) + "    2\n     0     0     7     0\n")
        << c.pen;
  }
}

}  // namespace
}  // namespace halv
