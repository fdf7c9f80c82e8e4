// The driver's file names, the version report and the placeholder hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hooks.h"
#include "common/program_stop.h"
#include "convert/driver.h"
#include "convert/version.h"
#include "dialogue/terminal_mode.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::HalvTest;

// Checks the names built for the session log and the drawing, the text of the version report and
// what the hooks do to their arguments. The name functions are judged by their return values
// alone, so they run as plain tests, while the others use the HalvTest fixture and read the
// terminal through term. The report also depends on the shared stores TerminalMode,
// TerminalChannels and QuorvActiveFlag, which a test must set before the call.
TEST(DriverNames, SessionLogStaysInTheHomeFolder) {
  struct Case {
    std::string home, user;
    int pid;
    std::string name;
  };
  // Dots and slashes in the user name become underscores and blanks are dropped, so the name
  // cannot add a folder to the path: "../../" gives six underscores, and "a b/.." gives "ab___".
  // An empty user leaves just the process number.
  const std::vector<Case> cases = {
      {"/home/guest", "guest", 4711, "/home/guest/.guest4711.log"},
      {"/home/guest", "", 12, "/home/guest/.12.log"},
      {"/h", "../../etc/x", 1, "/h/.______etc_x1.log"},
      {"/h", "a b/..", 1234567, "/h/.ab___1234567.log"},
  };
  for (const Case& c : cases) EXPECT_EQ(session_log_name(c.home, c.user, c.pid), c.name) << c.user;
  // The name is only opened: a long home folder's is kept whole.
  const std::string home = "/" + std::string(200, 'h');
  EXPECT_EQ(session_log_name(home, "guest", 4711), home + "/.guest4711.log");
}

// Only .dxf and .DXF count as endings, so "plan.Dxf" gets a second one, and "dxf" without a dot is
// treated as a bare name. Trailing blanks are removed before the ending is judged.
TEST(DriverNames, DrawingNameGetsItsEnding) {
  EXPECT_EQ(dxf_name_to_open("plan"), "plan.dxf");
  EXPECT_EQ(dxf_name_to_open("plan.DXF"), "plan.DXF");
  EXPECT_EQ(dxf_name_to_open("plan.dxf  "), "plan.dxf");
  EXPECT_EQ(dxf_name_to_open("plan.Dxf"), "plan.Dxf.dxf");
  EXPECT_EQ(dxf_name_to_open("dxf"), "dxf.dxf");
}

class VersionReport : public HalvTest {};

TEST_F(VersionReport, WelcomeLineAndDetails) {
  std::string release;
  RELEASETEXT(release);
  // This must end the test on failure, because substr below throws if the text is shorter than 8
  // characters.
  ASSERT_EQ(release.rfind("Release ", 0), 0u);
  const std::string text = release.substr(8, release.size() - 9);  // without "Release " and "."

  // Summary and silent write the same line. An unknown application has an empty title, which
  // leaves two blanks in "the  of".
  HalvetraVersion("summary", "morphel", 6);
  HalvetraVersion("silent", "morphel", 6);
  HalvetraVersion("summary", "nosuchapp", 6);
  EXPECT_EQ(term.output(), "Welcome to the Data conversion utility of Halvetra " + text + ".\n" +
                               "Welcome to the Data conversion utility of Halvetra " + text +
                               ".\n" + "Welcome to the  of Halvetra " + text + ".\n");

  term.clear_output();
  // In graphic mode the output channel's lines go to the window; the report
  // written to unit 6 as to any other unit shows its graphic wording.
  TerminalMode.mode = kGraphicMode;
  TerminalChannels.output = 99;
  HalvetraVersion("details-long", "morphel", 6);
  // Both stores are put back before the second report below, which is written with the normal mode
  // and channel.
  TerminalMode.mode = 0;
  TerminalChannels.output = 6;
  const std::string details = term.output();
  EXPECT_EQ(details.rfind("Welcome to the Data conversion utility of Halvetra.\n \n", 0), 0u);
  EXPECT_NE(details.find("\nas listed at "), std::string::npos);
  EXPECT_NE(details.find("\n \nBuild information:\n  Platform -         "), std::string::npos);
  EXPECT_NE(details.find("\n  Compilers -        gcc "), std::string::npos);
  EXPECT_NE(details.find("\n  Graphics library - X11\n  XML output -       Supported\n"),
            std::string::npos);
  EXPECT_EQ(details.find("Quorv"), std::string::npos);

  term.clear_output();
  // The Quorv line depends on this flag: missing from the report above, it now directly follows
  // the XML line.
  QuorvActiveFlag.flag = 1;
  HalvetraVersion("details", "morphel", 6);
  EXPECT_NE(term.output().find("\n  XML output -       Supported\n  Quorv extensions -  Active\n"),
            std::string::npos);
}

TEST_F(VersionReport, UnknownModeStops) {
  // The mode word is matched by case, so a capital S is enough to be refused, before any welcome
  // line is written.
  HALV_EXPECT_STOP(HalvetraVersion("Summary", "morphel", 6), kFailureStatus);
  EXPECT_EQ(term.errors(), " Argument to HalvetraVersion must be 'summary' or 'details'\n");
  EXPECT_EQ(term.output(), "");
}

class Hooks : public HalvTest {};

TEST_F(Hooks, StatusesAndNetworkLines) {
  // Seven is a marker: a hook that sets its status turns it to 0, and one that leaves it alone
  // keeps 7.
  int status = 7;
  REDRAWHOOK(status);
  EXPECT_EQ(status, 0);
  status = 7;
  int unit = 30, picked = 2, items[2] = {4, 5};
  VIEWFILEHOOK(unit, nullptr, status);
  EXPECT_EQ(status, 0);
  status = 7;
  PICKHOOK(picked, "-", items, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(picked, 2);
  int zone = 1;
  status = 7;
  BSMHOOK(zone, status);
  CONHOOK1(zone, status);
  CONHOOK2(zone, status);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(term.output(), "");

  int a = 1, b = 0, c = 0, d = 0, e = 2;
  float r1 = 0.5f, r2 = 1.0f;
  GRIDUPDT(a, b, c, d, e, r1, r2);
  const std::string line = term.output();
  // The comparison below covers only the start of the line, so the length is what checks the rest.
  ASSERT_EQ(line.size(), 126u);  // a blank, the 124-character text and the line end
  EXPECT_EQ(line.rfind(" GRIDUPDT            1           0           0           0           2"
                       "  0.500000000       1.00000000    ",
                       0),
            0u)
      << line;
}

}  // namespace
}  // namespace halv
