// The text and image exports of the graphic mode, asked in the window: the
// proposed file names, the feedback history appended to the text file, the
// warnings of a file that cannot be written, and the grab command run with
// the image file as its own argument. A grab program in the test's folder,
// first on the search path, records its arguments.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/feedback.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "model/model_description.h"
#include "driver.h"

// The exports themselves (the test program's link routes the library's
// calls of them to the driver).
extern "C" void __real__ZN4halv9EXPORTTXTEv();
extern "C" void __real__ZN4halv9EXPORTIMGEv();

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::check;
using test::click_on;
using test::keys;
using test::read_file;
using test::Script;
using test::shown;
using test::type;
using test::write_file;

void export_text() { __real__ZN4halv9EXPORTTXTEv(); }
void export_image() { __real__ZN4halv9EXPORTIMGEv(); }

test::Step enter() { return keys({"Return"}); }
// The "d" button, and yes to the default.
Script take_default() {
  return {click_on([] { return X11InterfaceState.defaultBox; }), keys({"a"})};
}
// The proposed name of `length` characters replaced by another; then the
// steps after it (a warning acknowledged).
Script replace_name(int length, const std::string& name, Script after = {}) {
  Script s = {keys(std::vector<std::string>(static_cast<std::size_t>(length), "BackSpace")),
              type(name), enter()};
  s.insert(s.end(), after.begin(), after.end());
  return s;
}

class WindowExports : public test::DialogueTest {
 protected:
  fs::path old_cwd = fs::current_path();
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";

  void SetUp() override {
    DialogueTest::SetUp();
    fs::current_path(tmp.path());
    InstallFolder.folder = HALV_STAGE_DIR;
    ModelConfigFile.root = "office";
    const fs::path grab = tmp.path() / "grab";
    write_file(grab, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > grab.log\n");
    fs::permissions(grab, fs::perms(0755));
    setenv("PATH", (tmp.path().string() + ":" + old_path).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path.c_str(), 1);
    fs::current_path(old_cwd);
    DialogueTest::TearDown();
  }
  void open() {
    open_graphic_mode();
    ASSERT_EQ(open_unit(TerminalChannels.log, "session.log", {}), 0);
  }
  std::string session_log() {
    close_unit(TerminalChannels.log);
    return read_file("session.log");
  }
};

TEST_F(WindowExports, TextExportWritesTheHistoryAndAppendsOnASecondExport) {
  open();
  edisp(6, "first line");
  edisp(6, "second line");
  // The proposed name, taken as it stands.
  test::drive({enter()}, export_text);
  EXPECT_EQ(read_file("office.txt"), "first line\nsecond line\n");

  test::drive(take_default(), export_text);
  test::drive(take_default(), export_text);
  EXPECT_EQ(read_file("textbuffer.txt"), "first line\nsecond line\nfirst line\nsecond line\n");
}

TEST_F(WindowExports, TextExportThatCannotOpenItsFileWarns) {
  open();
  test::drive(replace_name(12, "nodir/x.txt", {enter()}), export_text);
  EXPECT_EQ(shown().end()[-2],
            "continuebox Could not open/write dump file...|nodir/x.txt|continue");
}

// The check of the write permission is made for the user who runs the
// program: the test opens its window, then goes on as an unprivileged user.
TEST_F(WindowExports, TextExportToAFileTheUserMayNotWriteWarns) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to switch to an unprivileged user";
  HALV_SKIP_UNLESS_OTHERS_REACH(tmp.path());
  write_file("ro.txt", "kept\n");
  fs::permissions("ro.txt", fs::perms(0444));
  fs::permissions(tmp.path(), fs::perms(0777));
  // xdotool, run by the unprivileged user, needs the display's key.
  const char* key = std::getenv("XAUTHORITY");
  if (key != nullptr) {
    fs::copy_file(key, tmp.path() / "xauthority");
    fs::permissions(tmp.path() / "xauthority", fs::perms(0644));
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // The child ends here whatever happens, never going on with the tests.
    try {
      open_graphic_mode();
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
      if (key != nullptr) setenv("XAUTHORITY", (tmp.path() / "xauthority").c_str(), 1);
      test::drive(replace_name(12, "ro.txt", {enter()}), export_text);
      _exit(shown().end()[-2] == "continuebox Permissions open/write dump file...|ro.txt|continue"
                ? 0
                : 1);
    } catch (...) {
      _exit(98);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read_file("ro.txt"), "kept\n");
}

TEST_F(WindowExports, RemoteModelFolderOffersTheRemoteTheLocalFolderOrCancel) {
  open();
  ModelFolder.folder = "/some/remote/";
  GrabCommand.command = "grab";
  test::drive({keys({"c"})}, export_text);
  EXPECT_EQ(shown().back(),
            "choicebox You are working in a remote  folder.|Options:|use remote  folder|"
            "use local folder|cancel||||");
  EXPECT_NE(FeedbackHistory.line[FeedbackHistory.count].find("The current path is: /some/remote/"),
            std::string::npos);

  test::drive({keys({"a"}), enter()}, export_image);
  EXPECT_EQ(read_file("grab.log"), "[/some/remote//office.gif]\n");

  test::drive({keys({"b"}), enter()}, export_text);
  EXPECT_TRUE(fs::exists("office.txt"));
}

TEST_F(WindowExports, ReadOnlyModelProposesTheHomeFolder) {
  open();
  ModelReadOnlyFlag.flag = 1;
  HomeFolder.folder = "/home/someone";
  GrabCommand.command = "grab";
  test::drive({enter()}, export_image);
  EXPECT_EQ(read_file("grab.log"), "[/home/someone/office.gif]\n");
}

// The grab command of the preferences runs as a program of its own, and the
// image file name reaches it as one argument, whatever it holds.
TEST_F(WindowExports, ImageExportRunsTheGrabCommandWithTheFileAsItsOwnArgument) {
  open();
  GrabCommand.command = "grab -window root";
  test::drive(replace_name(12, "my view; touch pwned.gif"), export_image);
  EXPECT_EQ(read_file("grab.log"), "[-window]\n[root]\n[my view; touch pwned.gif]\n");
  EXPECT_FALSE(fs::exists("pwned.gif"));
  EXPECT_EQ(session_log(), "");

  ASSERT_EQ(open_unit(TerminalChannels.log, "session.log", {}), 0);
  test::drive(take_default(), export_image);
  EXPECT_EQ(read_file("grab.log"), "[-window]\n[root]\n[currentview.gif]\n");
}

TEST_F(WindowExports, ImageExportWithoutAGrabCommandReportsAnUnknownProgram) {
  open();
  for (const char* command : {"UNKNOWN", ""}) {
    GrabCommand.command = command;
    test::drive(replace_name(12, "view.gif"), export_image);
  }
  EXPECT_EQ(session_log(), "status 127 UNKNOWN view.gif\nstatus 127 UNKNOWN view.gif\n");
  EXPECT_FALSE(fs::exists("grab.log"));
}

}  // namespace
}  // namespace halv
