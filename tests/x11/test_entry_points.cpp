// Entry points of the graphics library that work without a display.
#include <gtest/gtest.h>

#include <string>

#include "halv_test.h"
#include "x11/entry_points.h"
#include "x11/x11_state.h"

namespace halv {
namespace {

using test::TerminalSession;

// The result is the zero-based place of the last character kept, and length is one more: "abc  "
// gives 2 and 3. With nothing to keep both are 1, which tells a blank field from "a", where the
// result is 0. A NUL ends the text, while a tab counts as a character.
TEST(FieldLength, TrimsOnlyBlanksWithinTheWidth) {
  struct Case {
    std::string text;
    int width;
    int length;
    int result;
  };
  const Case cases[] = {
      {"abc  ", 5, 3, 2},
      {"abc", 2, 2, 1},
      {"     ", 5, 1, 1},
      {"abc", 0, 1, 1},
      {"", 5, 1, 1},
      {"a\tb ", 4, 3, 2},
      {std::string("ab\0cd", 5), 5, 2, 1},
      {"a", 1, 1, 0},
  };
  for (const Case& c : cases) {
    // No case expects -7, so a call that leaves length unset fails.
    int length = -7;
    EXPECT_EQ(ftrimlen(c.text, c.width, length), c.result) << c.text << " " << c.width;
    EXPECT_EQ(length, c.length) << c.text << " " << c.width;
  }
}

TEST(EntryPoints, KeepTrimmedNamesAndCommands) {
  TerminalSession term;
  setappname("mrf");
  EXPECT_EQ(X11InterfaceState.appName, "mrf");
  setappname("verylongname   ");
  EXPECT_EQ(X11InterfaceState.appName, "verylon");

  setgrabcmd("import -w" + std::string(39, ' '));
  EXPECT_EQ(X11InterfaceState.grabCommand, "import -w");
  settextprintcmd("lpr" + std::string(45, ' '));
  EXPECT_EQ(X11InterfaceState.textPrintCommand, "lpr");
  // Blanks alone leave one blank, as the trimmed length is at least 1.
  setdumpcmd(std::string(60, ' '));
  EXPECT_EQ(X11InterfaceState.dumpCommand, " ");
}

TEST(EntryPoints, BuildQuestionsAnswerOneWithoutADisplay) {
  EXPECT_EQ(graphicsavail(), 1);
  EXPECT_EQ(browseavail(), 1);
  nullentry();
}

}  // namespace
}  // namespace halv
