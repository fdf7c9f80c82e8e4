// The graphics library's state before its window opens, and its waits.
#include <gtest/gtest.h>

#include <chrono>

#include "halv_test.h"
#include "x11/waits.h"
#include "x11/x11_state.h"

namespace halv {
namespace {

using test::TerminalSession;

void expect_window(int x, int y, int width, int height) {
  EXPECT_EQ(X11InterfaceState.requestedX, x);
  EXPECT_EQ(X11InterfaceState.requestedY, y);
  EXPECT_EQ(X11InterfaceState.requestedWidth, width);
  EXPECT_EQ(X11InterfaceState.requestedHeight, height);
}

TEST(WindowPreset, KeepsOnlySizesOfAtLeast100AndPositivePlaces) {
  TerminalSession term;
  presetwinsize(99, 99, 0, 0);
  expect_window(100, 100, 695, 530);
  presetwinsize(600, 100, -3, 40);
  expect_window(100, 40, 100, 600);
}

TEST(WindowPreset, HeightGivesTheWidthOfA1024By780Screen) {
  TerminalSession term;
  presetwinheight(600, 10, 20);
  expect_window(10, 20, 787, 600);
  presetwinheight(530, 0, 0);
  expect_window(10, 20, 695, 530);
  presetwinheight(99, 0, 0);
  expect_window(10, 20, 695, 530);
}

TEST(LibraryState, StartValues) {
  TerminalSession term;
  const X11InterfaceStateType& s = X11InterfaceState;
  EXPECT_EQ(s.display, nullptr);
  EXPECT_EQ(s.dialogueFont, 4);
  EXPECT_EQ(s.feedbackFont, 0);
  EXPECT_EQ(s.menuFont, 5);
  EXPECT_EQ(s.defaultFeedbackFont, 1);
  EXPECT_EQ(s.menuWidthChars, 24);
  EXPECT_EQ(s.dialogueLines, 2);
  EXPECT_EQ(s.recording, 0);
}

TEST(TrimmedLength, OfATerminatedText) {
  EXPECT_EQ(strtrimlen("abc  "), 3);
  EXPECT_EQ(strtrimlen(""), 1);
  EXPECT_EQ(strtrimlen("    "), 1);
  EXPECT_EQ(strtrimlen(std::string_view("ab \0cd", 6)), 2);
}

using Clock = std::chrono::steady_clock;

long elapsed_ms(Clock::time_point since) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

TEST(Waits, WaitTheirTimeAndReturnAtOnceForNoTime) {
  set_waits_enabled(true);
  auto start = Clock::now();
  pausems(0);
  pausems(-5);
  pausesec(0);
  pausesec(-1);
  waitms(-1);
  EXPECT_LT(elapsed_ms(start), 50);
  start = Clock::now();
  pausems(150);
  EXPECT_GE(elapsed_ms(start), 150);
  start = Clock::now();
  pausesec(1);
  EXPECT_GE(elapsed_ms(start), 1000);
  set_waits_enabled(false);
  start = Clock::now();
  pausesec(2);
  EXPECT_LT(elapsed_ms(start), 50);
  set_waits_enabled(true);
}

}  // namespace
}  // namespace halv
