// The dialogue routines in the graphic mode's window: one table of routine,
// answer and result, answered with xdotool in the window that SETTERM opens
// and typed on the terminal when there is no display to open it on; each
// routine gives the same result for the same answer in both.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "config/config_stores.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_file.h"
#include "dialogue/ask_number.h"
#include "dialogue/ask_text.h"
#include "dialogue/file_browser.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/pick_lists.h"
#include "dialogue/terminal_mode.h"
#include "dialogue/view_options.h"
#include "driver.h"
#include "geometry/geometry_stores.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::check;
using test::click_on;
using test::keys;
using test::Script;
using test::Step;
using test::type;

constexpr unsigned kRowWatchdogSeconds = 30;

Step enter() { return keys({"Return"}); }
// Empties an edit field of n characters (its caret at the end of the text).
Step clear(int n) { return keys(std::vector<std::string>(static_cast<std::size_t>(n), "BackSpace")); }
// A new value in the window's edit field of n characters.
Script retype(int n, const std::string& text) {
  if (text.empty()) return {clear(n), enter()};
  return {clear(n), type(text), enter()};
}
// A click on a button of the dialogue strip, as it is placed when the step runs.
Step press(PixelBox X11InterfaceStateType::*button) {
  return click_on([button] { return X11InterfaceState.*button; });
}
Step choose(int option) {
  return click_on([option] { return X11InterfaceState.choiceBoxes[option - 1]; });
}

std::string text_of(float value) {
  std::ostringstream s;
  s << value;
  return s.str();
}

std::string picks_of(int picks, const std::vector<int>& picked) {
  std::string s = std::to_string(picks) + ":";
  for (int j = 0; j < picks; ++j) s += " " + std::to_string(picked[static_cast<std::size_t>(j)]);
  return s;
}

void one_help_line() { HelpBuffer.line[1] = "One line of help."; }

// One routine asked with one answer: typed on the terminal, or given in the
// window; the routine's result as a text.
struct Row {
  const char* name;
  std::function<std::string()> routine;
  std::string typed;
  Script window;
  std::string expected;
};

// A model in the temporary folder: the configuration folder "cfg" (the
// current folder), the zones in "../zones" with two geometry files, three
// zones, and the staged installation for the help texts.
class DialogueRoutines : public test::DialogueTest {
 protected:
  fs::path old_cwd = fs::current_path();

  void SetUp() override {
    DialogueTest::SetUp();
    fs::create_directory(tmp.path() / "cfg");
    fs::create_directory(tmp.path() / "zones");
    for (const char* name : {"office.geo", "hall.geo"}) {
      test::write_file(tmp.path() / "zones" / name, "x\n");
    }
    fs::current_path(tmp.path() / "cfg");
    ModelFolders.zones = "../zones";
    InstallFolder.folder = HALV_STAGE_DIR;
    ModelSize.zones = 3;
    ZoneNames.name[1] = "hall";
    ZoneNames.name[2] = "office";
    ZoneNames.name[3] = "store";
  }
  void TearDown() override {
    fs::current_path(old_cwd);
    DialogueTest::TearDown();
  }

  std::vector<Row> rows();
};

std::vector<Row> DialogueRoutines::rows() {
  const std::vector<std::string> sides = {"north", "south", "east"};
  const std::string long_text = [] {
    std::string t;
    for (int i = 0; i < 20; ++i) t += "aaaa ";
    return std::string(trim_right(t));
  }();
  return {
      {"yes", [] { int a = -1; one_help_line(); EASKOK(" ", "Continue?", a, 1); return std::to_string(a); },
       "y\n", {keys({"a"})}, "1"},
      {"no, by its button", [] { int a = -1; EASKOK(" ", "Continue?", a, 0); return std::to_string(a); },
       "n\n", {choose(2)}, "0"},
      {"the default of a yes/no question",
       [] { int a = -1; ASKOK(" ", "Overwrite?", a, 0, 1); return std::to_string(a); },
       "d\n", {keys({"b"})}, "0"},
      {"third of three choices",
       [] { int p = 0; CHOOSE3(" ", "Options:", "previous", "next", "goto page", p, 0); return std::to_string(p); },
       "c\n", {keys({"c"})}, "3"},
      {"fourth of four choices",
       [] { int p = 0; CHOOSE4(" ", "View options:", "perspective", "plan", "south", "west", p, 0); return std::to_string(p); },
       "e\n", {keys({"d"})}, "4"},
      {"a choice after its help",
       [] {
         int p = 0;
         one_help_line();
         EASKATOG(" ", "Highlight?", "normal", "composition", "cancel", " ", " ", " ", " ", p, 1);
         return std::to_string(p);
       },
       "?\nb\n", {press(&X11InterfaceStateType::helpButtonBox), enter(), keys({"b"})}, "2"},
      {"an option of the option menu",
       [] {
         int p = 0;
         EASKOPTS(" ", "Day types", "a weekdays", "b weekends", "c all days", " ", " ", " ", " ",
                  " ", " ", " ", " ", " ", p, 1, 0);
         return std::to_string(p);
       },
       "b\n", {keys({"b"})}, "2"},
      {"the option menu left", [] {
         int p = 3;
         EASKOPTS(" ", "Day types", "a weekdays", "b weekends", "c all days", " ", " ", " ", " ",
                  " ", " ", " ", " ", " ", p, 1, 0);
         return std::to_string(p);
       },
       "-\n", {keys({"minus"})}, "3"},
      {"a menu item", [] {
         const std::vector<std::string> items = {"a first", "b second", "c third"};
         int p = -2;
         EMENU("Menu", items, 3, p);
         return std::to_string(p);
       },
       "c\n", {keys({"c"})}, "3"},
      {"a new text", [] {
         std::string t = "office";
         int ier = -1;
         one_help_line();
         EASKS(t, " ", "Zone name?", 12, "zone", "zone name", ier, 1);
         return t + " " + std::to_string(ier);
       },
       "lobby\n", retype(6, "lobby"), "lobby 0"},
      {"a blank answer keeps the text", [] {
         std::string t = "office";
         int ier = 0;
         EASKS(t, " ", "Zone name?", 12, "zone", "zone name", ier, 0);
         return t;
       },
       "\n", retype(6, ""), "office"},
      {"the default text, confirmed", [] {
         std::string t = "office";
         int ier = 0;
         EASKS(t, " ", "Zone name?", 12, "zone", "zone name", ier, 0);
         return t;
       },
       "d\ny\n", {press(&X11InterfaceStateType::defaultBox), keys({"a"})}, "zone"},
      {"an unknown text is shown blank and kept", [] {
         std::string t = "UNKNOWN";
         int ier = 0;
         EASKS(t, " ", "Zone name?", 12, "zone", "zone name", ier, 0);
         return t;
       },
       "\n", {enter()}, "UNKNOWN"},
      {"a text with command buttons", [] {
         std::string t = "1 2 3";
         int choice = -1;
         int ier = 0;
         EASKS2CMD(t, " ", "View point X Y Z?", "zone COG", "surface COG", choice, 24, "0 0 0",
                   "viewpoint", ier, 0);
         return t + " " + std::to_string(choice);
       },
       "4 5 6\n", retype(5, "4 5 6"), "4 5 6 0"},
      {"a text with a cancel button", [] {
         std::string t = "old";
         int choice = -1;
         int ier = 0;
         EASKSCNCL(t, " ", "Name?", "cancel", choice, 12, "new", "name", ier, 0);
         return t + " " + std::to_string(choice);
       },
       "other\n", retype(3, "other"), "other 0"},
      {"the first piece of a long text", [long_text] {
         std::string t = long_text;
         int ier = 0;
         EASKS248(t, " ", "Description?", 72, " ", "description", ier, 0);
         return t;
       },
       "bbbb\n", retype(72, "bbbb"), "bbbb aaaa aaaa aaaa aaaa aaaa aaaa"},
      {"a real", [] {
         float v = 2.5f;
         int ier = 0;
         EASKR(v, " ", "Height?", 0.0f, "F", 10.0f, "W", 1.0f, "height", ier, 0);
         return text_of(v);
       },
       "4.5\n", retype(16, "4.5"), "4.5"},
      {"a real refused below its limit, then one taken", [] {
         float v = 2.5f;
         int ier = 0;
         EASKR(v, " ", "Height?", 0.0f, "F", 10.0f, "W", 1.0f, "height", ier, 0);
         return text_of(v);
       },
       "-1\n3\n", {clear(16), keys({"minus", "1"}), enter(), enter(), clear(16), type("3"), enter()}, "3"},
      {"a real beyond its warning limit, confirmed", [] {
         float v = 2.5f;
         int ier = 0;
         EASKR(v, " ", "Height?", 0.0f, "F", 10.0f, "W", 1.0f, "height", ier, 0);
         return text_of(v);
       },
       "12\ny\n", {clear(16), type("12"), enter(), keys({"a"})}, "12"},
      {"the default real", [] {
         float v = 2.5f;
         int ier = 0;
         EASKR(v, " ", "Height?", 0.0f, "F", 10.0f, "W", 1.0f, "height", ier, 0);
         return text_of(v);
       },
       "d\n", {press(&X11InterfaceStateType::defaultBox)}, "1"},
      {"a blank answer keeps the real", [] {
         float v = 2.5f;
         int ier = 0;
         EASKR(v, " ", "Height?", 0.0f, "F", 10.0f, "W", 1.0f, "height", ier, 0);
         return text_of(v);
       },
       "\n", retype(16, ""), "2.5"},
      {"an integer after an answer that is none", [] {
         int v = 3;
         int ier = -1;
         EASKI(v, " ", "Count?", 1, "F", 10, "F", 1, "count", ier, 0);
         return std::to_string(v) + " " + std::to_string(ier);
       },
       "abc\n7\n", {clear(10), type("abc"), enter(), clear(10), type("7"), enter()}, "7 0"},
      {"a real in exponent form", [] {
         float v = 1.0f;
         int ier = 0;
         EASKE(v, " ", "Conductivity?", 0.0f, "-", 1.0e6f, "-", 1.0f, "conductivity", ier, 0);
         return text_of(v);
       },
       "1500\n", retype(16, "1500"), "1500"},
      {"a file name", [] {
         std::string n;
         int ier = -1;
         EASKF(n, " ", "Model file?", 72, "model.cfg", "model file", ier, 0);
         return n + " " + std::to_string(ier);
       },
       "plan.dxf\n", {type("plan.dxf"), enter()}, "plan.dxf 0"},
      {"the default file name", [] {
         std::string n = "old.cfg";
         int ier = 0;
         EASKF(n, " ", "Model file?", 72, "model.cfg", "model file", ier, 0);
         return n;
       },
       "d\ny\n", {press(&X11InterfaceStateType::defaultBox), keys({"a"})}, "model.cfg"},
      {"a file name in a field fitted to the name", [] {
         std::string result;
         int ier = -1;
         ASKFILE("./office.txt", " ", "Export file name?", "textbuffer.txt", result, "buffer file",
                 ier, 0);
         return result + " " + std::to_string(ier);
       },
       "report.txt\n", retype(12, "report.txt"), "report.txt 0"},
      {"one entry of a pick list", [sides] {
         int picks = 1;
         std::vector<int> picked(3, -1);
         int status = -1;
         EPICKS(picks, picked, " ", "Side:", 12, 3, sides, "sides", status, 0);
         return picks_of(picks, picked) + " status " + std::to_string(status);
       },
       "b\n-\n", {keys({"b"}), keys({"minus"})}, "1: 2 status 0"},
      {"entries picked, one taken back, one beyond the limit", [sides] {
         int picks = 2;
         std::vector<int> picked(3, -1);
         int status = 0;
         EPICKS(picks, picked, " ", "Sides:", 12, 3, sides, "sides", status, 0);
         return picks_of(picks, picked);
       },
       "a\nc\nb\na\nb\n-\n",
       {keys({"a"}), keys({"c"}), keys({"b"}), keys({"a"}), keys({"b"}), keys({"minus"})},
       "2: 3 2"},
      {"a zone", [] {
         int picks = 3;
         std::vector<int> picked(3, -1);
         int status = -1;
         EPICKZ(picks, picked, "Zones:", "zone list", "-", status);
         return picks_of(picks, picked);
       },
       "b\n-\n", {keys({"b"}), keys({"minus"})}, "1: 2"},
      {"a file of the browser", [] {
         std::string name = "old.geo";
         std::string file;
         int found = -1;
         int status = -1;
         browsefilelist("b", "zon", "geo", name, file, found, status);
         return name + " " + file + " " + std::to_string(status);
       },
       "b\n-\n", {keys({"b"}), keys({"minus"})}, "./../zones/office.geo office.geo 0"},
      {"help lines", [] {
         HelpBuffer.line[1] = "first";
         HelpBuffer.line[2] = "second";
         int status = -1;
         EHELPD("topic", 2, "-", 0, 0, status);
         return std::to_string(status);
       },
       "", {enter()}, "0"},
      {"a warning", [] { USRMSG("Something is odd.", "Look again.", "W"); return std::string(); },
       "", {enter()}, ""},
      {"the page break that asks to go on", [] {
         TerminalMode.lines_left = 3;
         EMPAGE110();
         return std::to_string(TerminalMode.lines_left == TerminalMode.page_length);
       },
       "", {enter()}, "1"},
      {"the angle of the view options", [] {
         int status = -1;
         VIEWOPTS("-", status);
         return text_of(ViewGeometry.angle) + " " + std::to_string(status);
       },
       "c\n30\n-\n", {keys({"c"}), clear(16), type("30"), enter(), keys({"minus"})}, "30 0"},
  };
}

TEST_F(DialogueRoutines, InTheWindowTheyAnswerAsOnTheTerminal) {
  open_graphic_mode();
  for (const Row& row : rows()) {
    alarm(kRowWatchdogSeconds);
    std::string result;
    test::drive(row.window, [&] { result = row.routine(); });
    settle();
    EXPECT_EQ(result, row.expected) << row.name;
    EXPECT_EQ(TerminalMode.mode, kGraphicMode) << row.name;
  }
}

TEST_F(DialogueRoutines, WithoutADisplayTheyStayOnTheTerminal) {
  const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  SETTERM(kGraphicMode, 5, 6, 695, 530, 100, 100, 24, "morphel", 7);
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  EXPECT_EQ(TerminalMode.mode, kTextMode);
  EXPECT_EQ(term.errors(),
            "could not open display (DISPLAY is not set); the graphic mode is not available\n");
  for (const Row& row : rows()) {
    term.set_input(row.typed);
    EXPECT_EQ(row.routine(), row.expected) << row.name;
  }
}

}  // namespace
}  // namespace halv
