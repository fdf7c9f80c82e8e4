// The text and image exports of the graphic mode, and the small routines at
// the boundary with the graphics library.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/feedback.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "dialogue/exports.h"
#include "dialogue/terminal_mode.h"
#include "dialogue/view_options.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::HalvTest;
using test::write_file;

// The exports run in graphic mode only (their dialogues in the window are
// tested with the graphics library's dialogues): in any other mode they do
// nothing. A grab program in the test's folder, first on the search path,
// would record its arguments.
class Exports : public HalvTest {
 protected:
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";

  void SetUp() override {
    ModelConfigFile.root = "office";
    const fs::path grab = tmp.path() / "grab";
    write_file(grab, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > grab.log\n");
    fs::permissions(grab, fs::perms(0755));
    setenv("PATH", (tmp.path().string() + ":" + old_path).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", old_path.c_str(), 1); }
};

TEST_F(Exports, OutsideGraphicModeNothingHappens) {
  GrabCommand.command = "grab";
  edisp(6, "a line");
  term.clear_output();
  for (int mode : {0, kTextMode, kPagedTextMode, kScriptMode}) {
    TerminalMode.mode = mode;
    EXPORTTXT();
    EXPORTIMG();
  }
  EXPECT_EQ(term.output(), "");
  EXPECT_FALSE(fs::exists("textbuffer.txt"));
  EXPECT_FALSE(fs::exists("grab.log"));
}

TEST(GraphicBoundary, LayoutCallbackAndImageButton) {
  test::TerminalSession session;
  GraphicViewport.menu_width = 24;
  GRSETUP(1, 5, 2, 10, 600, 20, 420, 590, 400, 12);
  EXPECT_EQ(FontIndices.dialogue, 1);
  EXPECT_EQ(FontIndices.feedback, 5);
  EXPECT_EQ(FontIndices.menu, 2);
  EXPECT_EQ(GraphicViewport.menu_width, 24);
  EXPECT_EQ(GraphicViewport.left_x, 10);
  EXPECT_EQ(GraphicViewport.right_x, 600);
  EXPECT_EQ(GraphicViewport.top_y, 20);
  EXPECT_EQ(GraphicViewport.bottom_y, 420);
  EXPECT_EQ(GraphicViewport.width, 590);
  EXPECT_EQ(GraphicViewport.height, 400);
  EXPECT_EQ(TerminalMode.page_length, 12);
  EXPECT_EQ(TerminalMode.lines_left, 1);
  EXPECT_EQ(ViewChangeFlags.redraw, 1);

  // The pop-up belongs to the graphic window: without it only the count
  // check speaks.
  ImageZones.count = 2;
  IMGBTNPICK(2);
  EXPECT_EQ(session.output(), "");
  IMGBTNPICK(3);
  EXPECT_EQ(session.output(), "Mismatch between inpk and nzg.\n");
  // Nor is there a graphic box to redraw.
  REDRAWGB();
}

TEST(GraphicBoundary, LibraryNameAndModelIds) {
  test::TerminalSession session;
  std::string name = "abcdef";
  GLIBNAME(name);
  EXPECT_EQ(name, "X11def");
  name.clear();
  GLIBNAME(name);
  EXPECT_EQ(name, "X11");

  setmodelids("office   ", "/models/office/", "   ", "../img", "../doc  ", 1, 3, 12);
  EXPECT_EQ(WindowSideCopies.model_root, "office");
  EXPECT_EQ(WindowSideCopies.model_folder, "/models/office/");
  EXPECT_EQ(WindowSideCopies.home_folder, " ");
  EXPECT_EQ(WindowSideCopies.images_folder, "../img");
  EXPECT_EQ(WindowSideCopies.documents_folder, "../doc");
  EXPECT_EQ(WindowSideCopies.read_only, 1);
  EXPECT_EQ(WindowSideCopies.zones, 3);
  EXPECT_EQ(WindowSideCopies.connections, 12);

  setdrawvals(1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 8, 20, 21, 22, 23, 24);
  EXPECT_EQ(WindowSideCopies.draw_reals[7], 7.0f);
  EXPECT_EQ(WindowSideCopies.draw_reals[8], 8.0f);
  EXPECT_EQ(WindowSideCopies.draw_integers[9], 19);
  EXPECT_EQ(WindowSideCopies.draw_integers[10], 20);
  EXPECT_EQ(WindowSideCopies.draw_integers[14], 24);
  setlistitem(82, 5);
  EXPECT_EQ(WindowSideCopies.list_item[82], 5);
}

}  // namespace
}  // namespace halv
