// A closed window or a lost display connection ends a waiting dialogue and
// the program with a failure status, instead of leaving it waiting for
// events that cannot come.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/program_stop.h"
#include "common/store_reset.h"
#include "driver.h"
#include "x11/ask_dialogues.h"
#include "x11/feedback_store.h"
#include "x11/form_editor.h"
#include "x11/help_box.h"
#include "x11/menu_box.h"
#include "x11/message_boxes.h"
#include "x11/point_pick.h"
#include "x11/popup_list.h"

extern char** environ;

namespace halv {
namespace {

class ClosedWindow : public test::DialogueTest {};

// Runs each kind of waiting dialogue in turn, destroys its window while it waits, and expects the
// same failure status, message and emptied window id from all of them.
TEST_F(ClosedWindow, EveryDialogueEndsWithAFailureStatus) {
  const std::vector<std::string> items = {"a first", "b second"};
  const std::vector<std::string> help = {"help"};
  std::string value = "abc";
  int status = 0, n = 0, x = 0, y = 0, pick = 0, button = 0;
  struct Case {
    const char* name;
    std::function<void()> dialogue;
  };
  // Each entry fills the stores and places the boxes its dialogue needs inside its own function,
  // because the loop resets all stores before every case.
  const Case cases[] = {
      {"menu",
       [&] {
         menustore(items, "", 2, 10);
         menubox("menu", 0, 0, 10, x, y, pick, button);
       }},
      {"ask",
       [&] {
         askstringbox("p", "q", 10);
         askstring(value, status, 10);
       }},
      {"continue", [] { continuebox("a", "b", "continue"); }},
      {"choice",
       [&] {
         choicebox("p", "q", {"one", "two", "", "", "", "", ""}, n);
       }},
      {"pop-up list",
       [&] {
         int px = 100, py = 200;
         popuplist("list", items, px, py, pick);
       }},
      {"help",
       [&] {
         helpstore(help, 1, 4);
         helpbox(100, 300, 0, 0, n);
       }},
      {"form",
       [&] {
         std::vector<std::string> fields;
         std::vector<long> states = {0};
         long result = 0;
         fprofma(fields, 0, 10, "form", items, 1, "p", 100, 300, 20, {}, states, result, 0);
       }},
      {"point pick", [&] { waitpoint(n, x, y); }},
      {"view control", [] { viewcontrolloop(); }},
  };
  for (const Case& c : cases) {
    // Each dialogue in a window of its own (the reset lets the last one go).
    reset_all_stores();
    open_laid_out();
    // Drops the output of earlier cases; otherwise their message would satisfy the check below.
    term.clear_output();
    // The window goes only once the dialogue is idle. This step sends no input, so XFlush has to
    // push the request out, and the dialogue then goes straight into its wait.
    const test::Script close = {test::check([this] {
      XDestroyWindow(st().display, st().window);
      XFlush(st().display);
    })};
    HALV_EXPECT_STOP(test::drive(close, c.dialogue), kFailureStatus);
    EXPECT_NE(term.errors().find("The graphic window was closed."), std::string::npos) << c.name;
    EXPECT_EQ(st().window, 0u) << c.name;
  }
}

// Cutting the connection of a program that waits in a menu ends it with
// status 1 and says why.
TEST_F(ClosedWindow, LostDisplayEndsTheProgram) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const std::string errors = tmp.file("errors.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // The messages go to a file, which can be read in peace after the program has ended.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // A leak report at exit could replace the status this test looks for, so leak detection is off.
  // The entry stands ahead of the inherited ones.
  std::vector<std::string> env = {"ASAN_OPTIONS=detect_leaks=0"};
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  // envp points into the strings of env, so env must be complete by now: adding to it could move
  // them.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = HALV_LOST_DISPLAY;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy of the write end closed, the loop below sees the end of the pipe if the
  // program dies before its line; otherwise it would wait for ever.
  close(out[1]);
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  ASSERT_EQ(line.rfind("ready ", 0), 0u) << line;
  // The id starts after the six characters of "ready ". windowkill makes the server drop the whole
  // client that owns the window, not just the window.
  EXPECT_EQ(test::run_program({"xdotool", "windowkill", line.substr(6)}), 0);
  int wait_status = 0;
  ASSERT_EQ(waitpid(pid, &wait_status, 0), pid);
  ASSERT_TRUE(WIFEXITED(wait_status));
  // The program's own main returns 0 or 2, so a 1 can only come from the handling of the lost
  // connection.
  EXPECT_EQ(WEXITSTATUS(wait_status), 1);
  EXPECT_NE(test::read_file(errors).find("The connection to the X display was lost."),
            std::string::npos)
      << test::read_file(errors);
}

}  // namespace
}  // namespace halv
