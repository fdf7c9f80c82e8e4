// The drawing-command record file.
#include <gtest/gtest.h>

#include <string>

#include "common/program_stop.h"
#include "halv_test.h"
#include "x11/draw_records.h"
#include "x11/x11_state.h"

namespace halv {
namespace {

using test::read_file;

class DrawRecords : public ::testing::Test {
 protected:
  test::TerminalSession term;
  test::TempDir tmp;
  std::string file = tmp.file("pic.wwc");
};

TEST_F(DrawRecords, OneRecordAndTheClosingLine) {
  wwcopen(file + "   ");
  wwc_eline(10, 20, 0);
  wwcclose("pic  ");
  EXPECT_EQ(read_file(file), "*eline\n10 20 0\n*end_wwc\tpic\n");
  EXPECT_EQ(X11InterfaceState.recording, 0);
}

TEST_F(DrawRecords, LayoutOfEveryRecord) {
  wwcopen(file);
  wwcsetstart();
  wwc_winfnt(3);
  wwc_wstxpt(5, 6, "a text  ");
  wwc_viewtext(2, 0, 1, "line");
  wwc_win3d(24, 2, 3, 1, 4, 100, 600, 20, 420, 500, 400);
  wwc_eswline(1, 2, 3, 4);
  wwc_edwline(1, 2, 3, 4);
  wwc_edline(1, 2, 3, 4, 5);
  wwc_edash(1, 2, 3, 4, 6);
  wwc_echain(1, 2, 3, 4, 7);
  wwc_esymbol(8, 9, 2, 3);
  wwc_linescale(100, 0.5f, 40.0f, 420, -1.25f, 50.0f);
  wwc_axiscale(500, 400, 0, 10, 0, 8, 50, 50, 50, 0, 0);
  wwc_etplot(1.5f, -2.0f, -150, 0);
  wwc_etlabel(1, 2, 0, 1, "label");
  wwc_vrtaxis(0, 1, 10, 400, 20, 0, 380, 0, 1, "Y");
  wwc_horaxis(0, 24, 10, 500, 400, 0, 20, 1, "hours");
  wwc_horaxishdw(0, 24, 10, 500, 400, 0, 20, 1, "hours");
  wwcsetend();
  wwcclose("pic");
  EXPECT_EQ(read_file(file),
            "*start_set\n"
            "*winfnt\n3\n"
            "*wstxpt\n5 6\na text\n"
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
  wwc_etplot(1, 2, 0, 0);
  wwcsetstart();
  wwcopen(file);
  X11InterfaceState.inPlot = 1;
  wwc_etplot(1, 2, -50, 3);
  wwc_edash(1, 2, 3, 4, 50);
  wwc_esymbol(1, 2, 3, 4);
  wwc_eswline(1, 2, 3, 4);
  wwc_winfnt(1);
  X11InterfaceState.inPlot = 0;
  wwcclose("pic");
  EXPECT_EQ(read_file(file), "*etplot\n1.000000 2.000000 -50 3\n*winfnt\n1\n*end_wwc\tpic\n");
}

TEST_F(DrawRecords, CloseWithoutOpenAndOpenFailure) {
  wwcclose("pic");
  EXPECT_EQ(term.errors(), "ww commands file never opened...\n");
  term.clear_output();
  HALV_EXPECT_STOP(wwcopen(tmp.file("no/such/folder/pic.wwc")), kFailureStatus);
  EXPECT_EQ(term.errors(), "could not open wwc file " + tmp.file("no/such/folder/pic.wwc") + "\n");
}

}  // namespace
}  // namespace halv
