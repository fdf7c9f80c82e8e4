// The text and image exports of the graphic mode, and the small routines at
// the boundary with the graphics library.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/feedback.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "config/config_stores.h"
#include "dialogue/exports.h"
#include "dialogue/terminal_mode.h"
#include "dialogue/view_options.h"
#include "halv_test.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::HalvTest;
using test::read_file;
using test::write_file;

// The exports run in graphic mode only; their dialogue then takes the text
// branches, as graphic mode is not part of this build. A fake grab program
// in the test's folder, first on the search path, records its arguments.
class Exports : public HalvTest {
 protected:
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";

  void SetUp() override {
    InstallFolder.folder = HALV_STAGE_DIR;
    ModelConfigFile.root = "office";
    TerminalMode.mode = kGraphicMode;
    const fs::path grab = tmp.path() / "grab";
    write_file(grab, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > grab.log\n");
    fs::permissions(grab, fs::perms(0755));
    setenv("PATH", (tmp.path().string() + ":" + old_path).c_str(), 1);
    ASSERT_EQ(open_unit(TerminalChannels.log, "session.log", {}), 0);
  }
  void TearDown() override { setenv("PATH", old_path.c_str(), 1); }

  std::string session_log() {
    close_unit(TerminalChannels.log);
    return read_file(tmp.file("session.log"));
  }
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

TEST_F(Exports, TextExportWritesTheHistoryAndAppendsOnASecondExport) {
  edisp(6, "first line");
  edisp(6, "second line");
  term.set_input("d\ny\n");
  EXPORTTXT();
  EXPECT_NE(term.output().find("(currently: ./office.txt)\n"), std::string::npos);
  const std::string first = read_file("textbuffer.txt");
  EXPECT_TRUE(first.starts_with("first line\nsecond line\n(currently: ./office.txt)\n"))
      << first;

  term.set_input("d\ny\n");
  EXPORTTXT();
  const std::string both = read_file("textbuffer.txt");
  ASSERT_TRUE(both.starts_with(first)) << both;
  EXPECT_TRUE(both.substr(first.size()).starts_with("first line\nsecond line\n")) << both;
}

TEST_F(Exports, TextExportThatCannotOpenItsFileWarns) {
  term.set_input("nodir/x.txt\n");
  EXPORTTXT();
  EXPECT_TRUE(term.output().ends_with(" Warning: Could not open/write dump file...\nnodir/x.txt\n"))
      << term.output();
}

TEST_F(Exports, TextExportToAFileTheUserMayNotWriteWarns) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to switch to an unprivileged user";
  write_file("ro.txt", "kept\n");
  fs::permissions("ro.txt", fs::perms(0444));
  fs::permissions(tmp.path(), fs::perms(0777));
  term.set_input("ro.txt\n");
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
    EXPORTTXT();
    _exit(term.output().ends_with(" Warning: Permissions open/write dump file...\nro.txt\n") ? 0
                                                                                            : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_file("ro.txt"), "kept\n");
}

TEST_F(Exports, RemoteModelFolderOffersTheRemoteTheLocalFolderOrCancel) {
  ModelFolder.folder = "/some/remote/";
  term.set_input("c\n");
  EXPORTTXT();
  EXPECT_NE(term.output().find(" \nThe current path is: /some/remote/\n"), std::string::npos);
  EXPECT_NE(term.output().find("You are working in a remote  folder."), std::string::npos);
  EXPECT_EQ(term.output().find("(currently"), std::string::npos);

  term.clear_output();
  term.set_input("a\nd\ny\n");
  EXPORTIMG();
  EXPECT_NE(term.output().find("You are working in a remote model folder."), std::string::npos);
  EXPECT_NE(term.output().find("(currently: /some/remote//office.gif)"), std::string::npos);

  term.clear_output();
  term.set_input("b\nd\ny\n");
  EXPORTTXT();
  EXPECT_NE(term.output().find("(currently: ./office.txt)"), std::string::npos);
  EXPECT_TRUE(fs::exists("textbuffer.txt"));
}

TEST_F(Exports, ReadOnlyModelProposesTheHomeFolder) {
  ModelReadOnlyFlag.flag = 1;
  HomeFolder.folder = "/home/someone";
  term.set_input("d\ny\n");
  EXPORTIMG();
  EXPECT_NE(term.output().find("(currently: /home/someone/office.gif)"), std::string::npos);
}

// The grab command of the preferences runs as a program of its own, and the
// image file name reaches it as one argument, whatever it holds.
TEST_F(Exports, ImageExportRunsTheGrabCommandWithTheFileAsItsOwnArgument) {
  GrabCommand.command = "grab -window root";
  term.set_input("my view; touch pwned.gif $(id)\n");
  EXPORTIMG();
  EXPECT_EQ(read_file("grab.log"), "[-window]\n[root]\n[my view; touch pwned.gif $(id)]\n");
  EXPECT_FALSE(fs::exists("pwned.gif"));
  EXPECT_EQ(session_log(), "");

  term.set_input("d\ny\n");
  EXPORTIMG();
  EXPECT_EQ(read_file("grab.log"), "[-window]\n[root]\n[currentview.gif]\n");
}

TEST_F(Exports, ImageExportWithoutAGrabCommandReportsAnUnknownProgram) {
  for (const char* command : {"UNKNOWN", ""}) {
    GrabCommand.command = command;
    term.set_input("view.gif\n");
    EXPORTIMG();
  }
  EXPECT_EQ(session_log(), "status 127 UNKNOWN view.gif\nstatus 127 UNKNOWN view.gif\n");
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
