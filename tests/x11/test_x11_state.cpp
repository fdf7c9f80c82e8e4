// The graphics library's state before its window opens.
#include <gtest/gtest.h>

#include "halv_test.h"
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

// The first argument is the height and the second the width, the reverse of their order in
// expect_window. Each value is judged alone: the second call keeps x at 100 because -3 is refused,
// yet takes the other three.
TEST(WindowPreset, KeepsOnlySizesOfAtLeast100AndPositivePlaces) {
  TerminalSession term;
  presetwinsize(99, 99, 0, 0);
  expect_window(100, 100, 695, 530);
  presetwinsize(600, 100, -3, 40);
  expect_window(100, 40, 100, 600);
}

// The width is height * 1024 / 780 cut to a whole number: 600 gives 787 (from 787.69) and 530
// gives 695 (from 695.79).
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

// Empty and blank texts count as 1, and a NUL ends the text even inside a longer view.
TEST(TrimmedLength, OfATerminatedText) {
  EXPECT_EQ(strtrimlen("abc  "), 3);
  EXPECT_EQ(strtrimlen(""), 1);
  EXPECT_EQ(strtrimlen("    "), 1);
  EXPECT_EQ(strtrimlen(std::string_view("ab \0cd", 6)), 2);
}

}  // namespace
}  // namespace halv
