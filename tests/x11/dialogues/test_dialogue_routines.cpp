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
#include <string_view>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/run_stores.h"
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
#include "model/model_description.h"
#include "driver.h"
#include "model/geometry_stores.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::click_on;
using test::keys;
using test::Script;
using test::Step;
using test::type;

// The time limit holds for one row and not for the whole table: each new alarm() replaces the one
// still pending, and one that runs out ends the process, so a dialogue that waits for an event
// that does not come cannot hang the run.
constexpr unsigned kRowWatchdogSeconds = 30;

Step enter() { return keys({"Return"}); }
// Empties an edit field of n characters (its caret at the end of the text).
Step clear(int n) {
  return keys(std::vector<std::string>(static_cast<std::size_t>(n), "BackSpace"));
}
// A new value in the window's edit field of n characters.
Script retype(int n, const std::string& text) {
  // An empty text has nothing to type, so the field is emptied and Return gives the blank answer.
  // n has to cover what the field shows, or the old text's first characters stay in front of the
  // new ones.
  if (text.empty()) return {clear(n), enter()};
  return {clear(n), type(text), enter()};
}
// A click on a button of the dialogue strip, as it is placed when the step runs.
Step press(PixelBox X11InterfaceStateType::*button) {
  // The pointer to member is kept, not the box: the table is built before its routines run, and
  // one test builds it with no window open.
  return click_on([button] { return X11InterfaceState.*button; });
}
Step choose(int option) {
  // Options count from 1 and the boxes from 0: choose(2) clicks choiceBoxes[1], the "no" of a
  // yes/no question.
  return click_on([option] { return X11InterfaceState.choiceBoxes[option - 1]; });
}

// The stream's default format drops trailing zeros, so 4.5f gives "4.5", 3.0f gives "3" and
// 1500.0f gives "1500", as the table writes them.
std::string text_of(float value) {
  std::ostringstream s;
  s << value;
  return s.str();
}

// Shows the first `picks` entries, in the order the routine left them: 2 picks with {3, 2, -1}
// give "2: 3 2". `picks` may not pass the size of `picked`.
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
  // Takes no arguments and sets its own start values, so a row does not depend on the answer of
  // the row before it.
  std::function<std::string()> routine;
  // The whole terminal input of the row, one line for each question asked, such as "-1\n3\n" for a
  // refused value and the one after it.
  std::string typed;
  Script window;
  std::string expected;
};

// A model in the temporary folder: the configuration folder "cfg" (the
// current folder), the zones in "../zones" with two geometry files, three
// zones, and the staged installation for the help texts.
class DialogueRoutines : public test::DialogueTest {
 protected:
  // Read when the fixture is constructed, before SetUp() changes the folder of the whole process.
  fs::path old_cwd = fs::current_path();

  void SetUp() override {
    DialogueTest::SetUp();
    fs::create_directory(tmp.path() / "cfg");
    fs::create_directory(tmp.path() / "zones");
    for (const char* name : {"office.geo", "hall.geo"}) {
      test::write_file(tmp.path() / "zones" / name, "x\n");
    }
    // From here on relative names start in "cfg", which is what makes "../zones" below reach the
    // folder with the geometry files.
    fs::current_path(tmp.path() / "cfg");
    ModelFolders.zones = "../zones";
    InstallFolder.folder = HALV_STAGE_DIR;
    ModelSize.zones = 3;
    ZoneNames.name[1] = "hall";
    ZoneNames.name[2] = "office";
    ZoneNames.name[3] = "store";
  }
  void TearDown() override {
    // Done before the base class's teardown, so that the process no longer stands inside the
    // temporary folder by then.
    fs::current_path(old_cwd);
    DialogueTest::TearDown();
  }

  std::vector<Row> rows();
};

// The routines of the table, each asked one question.
std::string yes_no() {
  // Starts at neither 0 nor 1, so a routine that leaves the answer unset fails its row.
  int a = -1;
  one_help_line();
  EASKOK(" ", "Continue?", a, 1);
  return std::to_string(a);
}
std::string yes_no_with_default() {
  int a = -1;
  ASKOK(" ", "Overwrite?", a, 0, 1);
  return std::to_string(a);
}
std::string three_choices() {
  int p = 0;
  CHOOSE3(" ", "Options:", "previous", "next", "goto page", p, 0);
  return std::to_string(p);
}
std::string four_choices() {
  int p = 0;
  // The fourth choice has a different letter in each mode: "e" on the terminal, where "d" asks for
  // the default in other rows, and "d" in the window.
  CHOOSE4(" ", "View options:", "perspective", "plan", "south", "west", p, 0);
  return std::to_string(p);
}
std::string choice_with_help() {
  int p = 0;
  one_help_line();
  EASKATOG(" ", "Highlight?", "normal", "composition", "cancel", " ", " ", " ", " ", p, 1);
  return std::to_string(p);
}
std::string option_menu() {
  // The start value is also the expected result when the menu is left with "-"; picking "b" has to
  // change it to 2.
  int p = 3;
  EASKOPTS(" ", "Day types", "a weekdays", "b weekends", "c all days", " ", " ", " ", " ", " ", " ",
           " ", " ", " ", p, 1, 0);
  return std::to_string(p);
}
std::string menu() {
  const std::vector<std::string> items = {"a first", "b second", "c third"};
  int p = -2;
  EMENU("Menu", items, 3, p);
  return std::to_string(p);
}
std::string zone_named(std::string t) {
  // The start value of -1 makes the 0 in the expected text a value that the routine has set.
  int ier = -1;
  one_help_line();
  EASKS(t, " ", "Zone name?", 12, "zone", "zone name", ier, 1);
  return t + " " + std::to_string(ier);
}
std::string zone_name() { return zone_named("office"); }
std::string unknown_name() { return zone_named("UNKNOWN"); }
std::string text_with_commands() {
  std::string t = "1 2 3";
  // Ends as 0 when a text is entered instead of a command button being pressed; -1 would show that
  // it was not set.
  int choice = -1;
  int ier = 0;
  EASKS2CMD(t, " ", "View point X Y Z?", "zone COG", "surface COG", choice, 24, "0 0 0", "view",
            ier, 0);
  return t + " " + std::to_string(choice);
}
std::string text_with_cancel() {
  std::string t = "old";
  int choice = -1;
  int ier = 0;
  EASKSCNCL(t, " ", "Name?", "cancel", choice, 12, "new", "name", ier, 0);
  return t + " " + std::to_string(choice);
}
// Twenty words of four letters: the first piece holds fourteen of them.
std::string long_text() {
  std::string t;
  // Makes 100 characters. The first piece takes 14 words of 5 characters, 70 of the 72 that fit;
  // replacing it with "bbbb" leaves the other 6 words, as the row expects.
  for (int i = 0; i < 20; ++i) t += "aaaa ";
  int ier = 0;
  EASKS248(t, " ", "Description?", 72, " ", "description", ier, 0);
  return t;
}
std::string height() {
  float v = 2.5f;
  int ier = 0;
  // The two limits act differently: -1 is below the "F" limit of 0 and is refused and asked again,
  // while 12 is above the "W" limit of 10 and is taken once confirmed.
  EASKR(v, " ", "Height?", 0.0f, "F", 10.0f, "W", 1.0f, "height", ier, 0);
  return text_of(v);
}
std::string count() {
  int v = 3;
  int ier = -1;
  // Both limits are of the "F" kind here; the row's "abc" is no integer, so the question comes
  // again and takes 7.
  EASKI(v, " ", "Count?", 1, "F", 10, "F", 1, "count", ier, 0);
  return std::to_string(v) + " " + std::to_string(ier);
}
std::string conductivity() {
  float v = 1.0f;
  int ier = 0;
  EASKE(v, " ", "Conductivity?", 0.0f, "-", 1.0e6f, "-", 1.0f, "conductivity", ier, 0);
  return text_of(v);
}
std::string file_name(std::string n) {
  int ier = -1;
  EASKF(n, " ", "Model file?", 72, "model.cfg", "model file", ier, 0);
  return n + " " + std::to_string(ier);
}
std::string new_file_name() { return file_name(""); }
std::string other_file_name() { return file_name("old.cfg"); }
std::string export_file_name() {
  std::string result;
  int ier = -1;
  // The field is as long as this name, 12 characters, which is why the row clears 12. The answer
  // comes back in `result`, apart from the name passed in.
  ASKFILE("./office.txt", " ", "Export file name?", "textbuffer.txt", result, "buffer file", ier,
          0);
  return result + " " + std::to_string(ier);
}
std::string sides(int maximum) {
  const std::vector<std::string> items = {"north", "south", "east"};
  // Goes in as the limit and comes back as the number picked. With a limit of 2 the answers a, c,
  // b, a, b pick 1 and 3, refuse 2, take 1 back and then accept 2, which gives "2: 3 2".
  int picks = maximum;
  std::vector<int> picked(3, -1);
  int status = -1;
  EPICKS(picks, picked, " ", "Sides:", 12, 3, items, "sides", status, 0);
  return picks_of(picks, picked) + " status " + std::to_string(status);
}
std::string one_side() { return sides(1); }
std::string two_sides() { return sides(2); }
std::string zones() {
  int picks = 3;
  std::vector<int> picked(3, -1);
  int status = -1;
  EPICKZ(picks, picked, "Zones:", "zone list", "-", status);
  return picks_of(picks, picked);
}
constexpr char kBrowserRow[] = "a file of the browser";
std::string zone_file() {
  std::string name = "old.geo";
  std::string file;
  int found = -1;
  int status = -1;
  // "b" has to give office.geo, the second file by name, although SetUp() writes it first. `name`
  // comes back with the folder in front and `file` without it.
  browsefilelist("b", "zon", "geo", name, file, found, status);
  return name + " " + file + " " + std::to_string(status);
}
std::string help() {
  HelpBuffer.line[1] = "first";
  HelpBuffer.line[2] = "second";
  int status = -1;
  EHELPD("topic", 2, "-", 0, 0, status);
  return std::to_string(status);
}
std::string warning() {
  USRMSG("Something is odd.", "Look again.", "W");
  return "";
}
std::string page_break() {
  // Set apart from the page length, so that the comparison below, printed as "1", shows that the
  // page break started a new page.
  TerminalMode.lines_left = 3;
  EMPAGE110();
  return std::to_string(TerminalMode.lines_left == TerminalMode.page_length);
}
std::string view_angle() {
  // The row's "c" asks for the angle, 30 is its new value and "-" leaves the options. The angle is
  // read from the shared view geometry, where it stays after the row.
  int status = -1;
  VIEWOPTS("-", status);
  return text_of(ViewGeometry.angle) + " " + std::to_string(status);
}

std::vector<Row> DialogueRoutines::rows() {
  // In the window the letters stand for the buttons in order, so "a" is the first, yes, and "b"
  // the second, no.
  const Step yes = keys({"a"});
  const Step no = keys({"b"});
  const Step d = press(&X11InterfaceStateType::defaultBox);
  const Step exit = keys({"minus"});
  // clang-format off
  std::vector<Row> table = {
      {"yes", yes_no, "y\n", {yes}, "1"},
      {"no, by its button", yes_no, "n\n", {choose(2)}, "0"},
      {"the default of a yes/no question", yes_no_with_default, "d\n", {no}, "0"},
      {"third of three choices", three_choices, "c\n", {keys({"c"})}, "3"},
      {"fourth of four choices", four_choices, "e\n", {keys({"d"})}, "4"},
      {"a choice after its help", choice_with_help, "?\nb\n",
       {press(&X11InterfaceStateType::helpButtonBox), enter(), keys({"b"})}, "2"},
      {"an option of the option menu", option_menu, "b\n", {keys({"b"})}, "2"},
      {"the option menu left", option_menu, "-\n", {exit}, "3"},
      {"a menu item", menu, "c\n", {keys({"c"})}, "3"},
      {"a new text", zone_name, "lobby\n", retype(6, "lobby"), "lobby 0"},
      {"a blank answer keeps the text", zone_name, "\n", retype(6, ""), "office 0"},
      {"the default text, confirmed", zone_name, "d\ny\n", {d, yes}, "zone 0"},
      {"an unknown text is shown blank and kept", unknown_name, "\n", {enter()}, "UNKNOWN 0"},
      {"a text with command buttons", text_with_commands, "4 5 6\n", retype(5, "4 5 6"),
       "4 5 6 0"},
      {"a text with a cancel button", text_with_cancel, "other\n", retype(3, "other"), "other 0"},
      {"the first piece of a long text", long_text, "bbbb\n", retype(72, "bbbb"),
       "bbbb aaaa aaaa aaaa aaaa aaaa aaaa"},
      {"a real", height, "4.5\n", retype(16, "4.5"), "4.5"},
      {"a real refused below its limit, then one taken", height, "-1\n3\n",
       {clear(16), keys({"minus", "1"}), enter(), enter(), clear(16), type("3"), enter()}, "3"},
      {"a real beyond its warning limit, confirmed", height, "12\ny\n",
       {clear(16), type("12"), enter(), yes}, "12"},
      {"the default real", height, "d\n", {d}, "1"},
      {"a blank answer keeps the real", height, "\n", retype(16, ""), "2.5"},
      {"an integer after an answer that is none", count, "abc\n7\n",
       {clear(10), type("abc"), enter(), clear(10), type("7"), enter()}, "7 0"},
      {"a real in exponent form", conductivity, "1500\n", retype(16, "1500"), "1500"},
      {"a file name", new_file_name, "plan.dxf\n", {type("plan.dxf"), enter()}, "plan.dxf 0"},
      {"the default file name", other_file_name, "d\ny\n", {d, yes}, "model.cfg 0"},
      {"a file name in a field fitted to the name", export_file_name, "report.txt\n",
       retype(12, "report.txt"), "report.txt 0"},
      {"one entry of a pick list", one_side, "b\n-\n", {keys({"b"}), exit}, "1: 2 status 0"},
      {"entries picked, one taken back, one beyond the limit", two_sides, "a\nc\nb\na\nb\n-\n",
       {keys({"a"}), keys({"c"}), keys({"b"}), keys({"a"}), keys({"b"}), exit}, "2: 3 2 status 0"},
      {"a zone", zones, "b\n-\n", {keys({"b"}), exit}, "1: 2"},
      {kBrowserRow, zone_file, "b\n-\n", {keys({"b"}), exit},
       "./../zones/office.geo office.geo 0"},
      {"help lines", help, "", {enter()}, "0"},
      {"a warning", warning, "", {enter()}, ""},
      {"the page break that asks to go on", page_break, "", {enter()}, "1"},
      {"the angle of the view options", view_angle, "c\n30\n-\n",
       {keys({"c"}), clear(16), type("30"), enter(), exit}, "30 0"},
  };
  // clang-format on
  // The browser refuses a folder whose whole name passes its field: under a
  // long TMPDIR its row cannot be asked (the browser's own tests say so).
  const std::string zones = fs::current_path().string() + "/./../zones/";
  // A name exactly as long as the field still fits, so its row is kept.
  if (zones.size() > static_cast<std::size_t>(kBrowseFullPathWidth)) {
    // Row names are plain char pointers; the string_view compares their characters where == on the
    // pointers would compare addresses.
    std::erase_if(table, [](const Row& row) { return std::string_view(row.name) == kBrowserRow; });
  }
  return table;
}

TEST_F(DialogueRoutines, InTheWindowTheyAnswerAsOnTheTerminal) {
  // Opened once for the whole table, so the rows share one window and whatever state the routines
  // leave in it.
  open_graphic_mode();
  for (const Row& row : rows()) {
    alarm(kRowWatchdogSeconds);
    std::string result;
    test::drive(row.window, [&] { result = row.routine(); });
    settle();
    EXPECT_EQ(result, row.expected) << row.name;
    // Checked after each row because a routine that fell back to the terminal would spoil the rows
    // that follow.
    EXPECT_EQ(TerminalMode.mode, kGraphicMode) << row.name;
  }
}

// The view point's zone COG takes a zone from a pick list, which only the
// window offers: a pick that returns nothing leaves a pick count of 0, so a
// refresh after it does nothing, as before any pick.
TEST_F(DialogueRoutines, AnEmptyZonePickLeavesNothingToRefresh) {
  open_graphic_mode();
  const Step exit = keys({"minus"});
  const Step zone_cog = press(&X11InterfaceStateType::commandBox);
  for (const bool empty_last : {false, true}) {
    alarm(kRowWatchdogSeconds);
    // 7 is a marker: a refresh sets the state of a picked zone to 0, so a zone that still holds 7
    // was not refreshed.
    for (int z = 1; z <= 3; ++z) ZoneImageState.state[z] = 7;
    // One zone picked, then, for the second case, none.
    Script script = {keys({"b"}), zone_cog, keys({"a"}), exit};
    // The second visit opens the same pick list and leaves it at once, which has to replace the
    // earlier count of 1 with 0.
    if (empty_last) script.insert(script.end(), {keys({"b"}), zone_cog, exit});
    // "!" asks for the refresh, after the last pick and before the view options are left, so it
    // works on the count that pick returned.
    script.insert(script.end(), {keys({"exclam"}, 2), exit});
    int status = -1;
    test::drive(script, [&] { VIEWOPTS("-", status); });
    settle();
    EXPECT_EQ(status, 0);
    // Zone 1 is the one picked with "a": 0 when its pick was the last, still 7 when the empty pick
    // came after it.
    EXPECT_EQ(ZoneImageState.state[1], empty_last ? 7 : 0) << empty_last;
  }
}

TEST_F(DialogueRoutines, WithoutADisplayTheyStayOnTheTerminal) {
  // Copied into a string before unsetenv(), since the pointer from getenv() need not stay valid
  // once the environment changes.
  const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  SETTERM(kGraphicMode, 5, 6, 695, 530, 100, 100, 24, "morphel", 7);
  // Put back as soon as SETTERM has run, because the environment belongs to the whole process and
  // later tests need the display.
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  EXPECT_EQ(TerminalMode.mode, kTextMode);
  EXPECT_EQ(term.errors(),
            "could not open display (DISPLAY is not set); the graphic mode is not available\n");
  // The window scripts are built here too but not run, so their button boxes are not looked up.
  for (const Row& row : rows()) {
    term.set_input(row.typed);
    EXPECT_EQ(row.routine(), row.expected) << row.name;
  }
}

}  // namespace
}  // namespace halv
