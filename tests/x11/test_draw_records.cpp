// The drawing-command record file and the record-only twins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/program_stop.h"
#include "halv_test.h"
#include "x11/draw_records.h"
#include "x11/user_plot.h"
#include "x11/x11_state.h"

namespace halv {
namespace {

using test::read_file;

// Writes drawing commands to a record file without opening a window and compares the whole file
// with the expected text. A test opens the file with wwcopen, calls the record-only functions and
// closes it with wwcclose, which adds the last line; the file is read after that. The open file
// and the flags for recording and for plot points are in the global X11InterfaceState, so what one
// test leaves there is seen by the next. Failures are checked through the captured error output
// and the stop of the program.
class DrawRecords : public ::testing::Test {
 protected:
  test::TerminalSession term;
  test::TempDir tmp;
  std::string file = tmp.file("pic.wwc");
};

TEST_F(DrawRecords, OneRecordAndTheClosingLine) {
  // The blanks after the file name and, at the close, after the picture name must be cut, or the
  // file read below would not be the one written.
  wwcopen(file + "   ");
  elinewwc(10, 20, 0);
  wwcclose("pic  ");
  EXPECT_EQ(read_file(file), "*eline\n10 20 0\n*end_wwc\tpic\n");
  EXPECT_EQ(X11InterfaceState.recording, 0);
}

TEST_F(DrawRecords, LayoutOfEveryRecord) {
  wwcopen(file);
  wwcsetstart();
  wwc_winfnt(3);
  wstxptwwc(5, 6, "a text %s%n  ");
  // The three text functions share one record, *wstxpt, so colour and font are not kept in the
  // file.
  textatxywwc(7, 8, "in red", "z", 0);
  textatxyfontwwc(9, 10, "big ", 3, "-", 0);
  viewtextwwc("line", 2, 0, 1);
  win3dwwc(24, 2, 3, 1, 4, 100, 600, 20, 420, 500, 400);
  eswlinewwc(1, 2, 3, 4);
  edwlinewwc(1, 2, 3, 4);
  edlinewwc(1, 2, 3, 4, 5);
  edashwwc(1, 2, 3, 4, 6);
  echainwwc(1, 2, 3, 4, 7);
  esymbolwwc(8, 9, 2, 3);
  wwc_linescale(100, 0.5f, 40.0f, 420, -1.25f, 50.0f);
  wwc_axiscale(500, 400, 0, 10, 0, 8, 50, 50, 50, 0, 0);
  etplotwwc(1.5f, -2.0f, -150, 0);
  etlabelwwc("label", 1, 2, 0, 1);
  // The step of 0.5 is not part of the record, nor is the step of 6 in horaxis below; a reader of
  // the file cannot get them back.
  vrtaxiswwc(0, 1, 10, 400, 20, 0, 380, 0, 0.5f, 1, 1, "Y");
  horaxiswwc(0, 24, 10, 500, 400, 0, 20, 1, 6, 0, "hours");
  wwc_horaxishdw(0, 24, 10, 500, 400, 0, 20, 1, "hours");
  wwcsetend();
  wwcclose("pic");
  EXPECT_EQ(read_file(file),
            "*start_set\n"
            "*winfnt\n3\n"
            "*wstxpt\n5 6\na text %s%n\n"
            "*wstxpt\n7 8\nin red\n"
            "*wstxpt\n9 10\nbig\n"
            "*viewtext\n2 0 1\nline\n"
            "*win3d\n24 2 3 1 4 100 600 20 420 500 400\n"
            "*eswline\n1 2 3 4\n*edwline\n1 2 3 4\n*edline\n1 2 3 4 5\n*edash\n1 2 3 4 6\n"
            "*echain\n1 2 3 4 7\n*esymbol\n8 9 2 3\n"
            "*linescale\n100 0.500000 40.000000 420 -1.250000 50.000000\n"
            "*axiscale\n500 400 0.000000 10.000000 0.000000 8.000000 50.000000 50.000000 "
            "50.000000 0.000000 0.000000 \n"
            "*etplot\n1.500000 -2.000000 -150 0\n"
            "*etlabel\n1.000000 2.000000 0 1\nlabel\n"
            "*vrtaxis\n0.000000 1.000000 10 400 20 0.000000 380.000000 0 1\nY\n"
            "*horaxis\n0.000000 24.000000 10 500 400 0.000000 20.000000 1\nhours\n"
            "*horaxishdw\n0.000000 24.000000 10 500 400 0.000000 20.000000 1\nhours\n"
            "*end_set\n*end_wwc\tpic\n");
}

// While a plot point is drawn its line and symbol records are left out;
// without an open file nothing is written at all.
TEST_F(DrawRecords, PlotPointAndClosedFileWriteNothing) {
  // Both calls come before the open and must leave no trace: the expected file starts with the
  // later plot point.
  etplotwwc(1, 2, 0, 0);
  wwcsetstart();
  wwcopen(file);
  X11InterfaceState.inPlot = 1;
  etplotwwc(1, 2, -50, 3);
  edashwwc(1, 2, 3, 4, 50);
  esymbolwwc(1, 2, 3, 4);
  eswlinewwc(1, 2, 3, 4);
  elinewwc(5, 6, 1);
  wwc_winfnt(1);
  // The flag is global and is not reset by the fixture, so a 1 left here would suppress line
  // records in later tests.
  X11InterfaceState.inPlot = 0;
  wwcclose("pic");
  EXPECT_EQ(read_file(file),
            "*etplot\n1.000000 2.000000 -50 3\n*eline\n5 6 1\n*winfnt\n1\n*end_wwc\tpic\n");
}

TEST_F(DrawRecords, CloseWithoutOpenAndOpenFailure) {
  wwcclose("pic");
  EXPECT_EQ(term.errors(), "ww commands file never opened...\n");
  // Drops the first message, so that the next comparison sees the open failure alone.
  term.clear_output();
  HALV_EXPECT_STOP(wwcopen(tmp.file("no/such/folder/pic.wwc")), kFailureStatus);
  EXPECT_EQ(term.errors(), "could not open wwc file " + tmp.file("no/such/folder/pic.wwc") + "\n");
}

// A second open keeps what the first file holds: it is closed, not dropped.
TEST_F(DrawRecords, SecondOpenClosesTheFirstWithItsRecords) {
  const std::string second = tmp.file("second.wwc");
  wwcopen(file);
  elinewwc(1, 2, 0);
  wwcopen(second);
  elinewwc(3, 4, 1);
  wwcclose("second");
  // The first file is complete up to its last record but has no *end_wwc line, since that line
  // comes from wwcclose.
  EXPECT_EQ(read_file(file), "*eline\n1 2 0\n");
  EXPECT_EQ(read_file(second), "*eline\n3 4 1\n*end_wwc\tsecond\n");
}

// A long name is used whole.
TEST_F(DrawRecords, LongFileNameIsKeptWhole) {
  const std::string name = tmp.file(std::string(150, 'n') + ".wwc");
  wwcopen(name);
  wwcclose("long");
  EXPECT_EQ(read_file(name), "*end_wwc\tlong\n");
}

// Records that cannot be written end the program instead of being lost
// unnoticed.
TEST_F(DrawRecords, WriteFailureStopsTheProgram) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  wwcopen("/dev/full");
  // Writing to /dev/full fails for lack of space, but one short record still fits in the stream's
  // buffer, so the failure comes to light at the close.
  elinewwc(1, 2, 0);
  HALV_EXPECT_STOP(wwcclose("full"), kFailureStatus);
  EXPECT_EQ(term.errors(), "could not write wwc file /dev/full\n");
  EXPECT_EQ(X11InterfaceState.recording, 0);
  EXPECT_EQ(X11InterfaceState.recordFile, nullptr);

  wwcopen("/dev/full");
  // Ten thousand records are more than the buffer holds, so here the failure must stop the program
  // while records are being written, before any close.
  HALV_EXPECT_STOP(for (int i = 0; i < 10000; ++i) elinewwc(i, i, 0), kFailureStatus);
}

// A drawing recorded without a window, as a listing does in text mode: the
// scales are set and recorded, the drawing commands only recorded. The
// end-to-end tests convert the same file to xfig.
TEST_F(DrawRecords, ScriptedDrawingWithoutAWindow) {
  wwcopen(file);
  wwcsetstart();
  win3dwwc(24, 6, 2, 1, 3, 71, 580, 20, 394, 509, 374);
  float xf = 0, yf = 0, factor = 0, xo = 0, yo = 0;
  axiscale(509, 374, 0, 12, 0, 8, xf, yf, factor, xo, yo);
  // The smaller of the two scales is used for both axes: 509 / 12 is about 42.4 and 374 / 8 is
  // 46.75. With the larger one, 12 months would need 561 pixels of the 509.
  EXPECT_FLOAT_EQ(factor, 509.0f / 12.0f);
  linescale(71, xo, factor, 394, yo, factor);
  vrtaxiswwc(0, 8, 71, 394, 20, yo, factor, 0, 1, 0, 0, "kW");
  horaxiswwc(0, 12, 71, 580, 394, xo, factor, 0, 1, 0, "month");
  for (int month = 0; month <= 12; ++month) {
    // The first point has line code 0 and starts the curve; the others join on with a chain line.
    // Every third month gets symbol 4.
    etplotwwc(static_cast<float>(month), static_cast<float>(month % 5), month == 0 ? 0 : -150,
              month % 3 == 0 ? 4 : 0);
  }
  edashwwc(0, 0, 0, 0, 0);
  etlabelwwc("peak  ", 4, 4, 4, 1);
  viewtextwwc("Monthly heating", 0, 1, 2);
  textatxywwc(90, 40, "zone 1", "z", 0);
  eswlinewwc(71, 200, 580, 200);
  edwlinewwc(71, 210, 580, 210);
  edlinewwc(71, 220, 580, 220, 4);
  echainwwc(71, 230, 580, 230, 12);
  esymbolwwc(300, 300, 24, 0);
  wwcsetend();
  wwcclose("scripted");
  // The comparison is exact, so a change to any record's layout also needs a new fixture, which
  // the end-to-end tests share.
  EXPECT_EQ(read_file(file), read_file(test::fixture("x11/scripted.wwc")));
}

}  // namespace
}  // namespace halv
