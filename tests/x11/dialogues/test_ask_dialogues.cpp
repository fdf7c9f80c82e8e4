// The ask dialogues: a value edited key by key and with the mouse, the
// buttons that end them and their statuses, the help button and a resize.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "common/fixed_text.h"
#include "common/run_stores.h"
#include "x11/ask_dialogues.h"
#include "x11/boxes_layout.h"
#include "x11/feedback_store.h"
#include "x11/fonts_text.h"
#include "x11/tool_buttons.h"

namespace halv {
namespace {

using test::click;
using test::keys;
using test::mid_x;
using test::mid_y;
using test::Pixels;
using test::Script;
using test::type;

class AskDialogues : public test::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    open_laid_out();
  }
  // Asks for a string of `width` characters starting as `value`.
  std::string ask(std::string value, int width, const Script& script, int& status) {
    // Must come before askstring, which works in the field and buttons this call places.
    askstringbox("First prompt", "Second prompt", width);
    test::drive(script, [&] { askstring(value, status, width); });
    // What the last keys left behind, such as their releases, must not be queued when the next ask
    // starts.
    settle();
    return value;
  }
};

TEST_F(AskDialogues, EditKeysChangeTheValue) {
  struct Case {
    const char* name;
    std::string value;
    Script script;
    std::string expected;
  };
  // The caret starts after the text, and both BackSpace and Delete remove the character before it.
  // For "abcd", BackSpace leaves "abc", Left puts the caret between b and c, and Delete takes the
  // b, which gives "ac". An empty value starts with one blank before the caret, hence " x".
  const Case cases[] = {
      {"typed at the end", "abc", {type("de"), keys({"Return"})}, "abcde"},
      {"inserted at the caret",
       "abc",
       {keys({"Left", "Left"}), type("x"), keys({"Return"})},
       "axbc"},
      {"keypad arrows", "abc", {keys({"KP_Left"}), type("y"), keys({"KP_Enter"})}, "abyc"},
      {"backspace and delete before the caret",
       "abcd",
       {keys({"BackSpace", "Left", "Delete"}), keys({"Return"})},
       "ac"},
      {"home, end and insert do nothing",
       "abc",
       {keys({"Home"}), type("z"), keys({"End", "Insert"}), type("y"), keys({"Return"})},
       "abczy"},
      {"tab and escape only ring", "ab", {keys({"Tab", "Escape"}), keys({"Return"})}, "ab"},
      {"backspace at the field's start rings",
       "ab",
       {keys({"Left", "Left", "BackSpace"}), type("q"), keys({"Return"})},
       "qab"},
      {"a blank value keeps its blank", "", {type("x"), keys({"Return"})}, " x"},
  };
  for (const Case& c : cases) {
    int status = 0;
    // The value comes back filled with blanks to the width asked for, so "axbc" is compared with
    // 16 blanks after it.
    EXPECT_EQ(ask(c.value, 20, c.script, status), pad(c.expected, 20)) << c.name;
    EXPECT_EQ(status, 0) << c.name;
  }
}

TEST_F(AskDialogues, FullFieldRingsAndSaysSoForEachKey) {
  int status = 0;
  // The field has three places and all are taken, so both typed letters are refused and the value
  // stays as it was.
  EXPECT_EQ(ask("abc", 3, {type("de"), keys({"Return"})}, status), "abc");
  // Deleting in a full field takes the character away for good.
  EXPECT_EQ(ask("abc", 3, {keys({"BackSpace", "Return"})}, status), "ab ");
  const std::string errors = term.errors();
  const std::string message = "editing: char string is full.\n";
  const auto first = errors.find(message);
  ASSERT_NE(first, std::string::npos);
  // Searching on from first + 1 asks for a second copy of the message, as two letters were
  // refused.
  EXPECT_NE(errors.find(message, first + 1), std::string::npos);
}

TEST_F(AskDialogues, ValueLongerThanTheFieldIsEditedAtItsEnd) {
  askstringbox("Long", "value", 5);
  const int cw = char_width(st().dialogueFont);
  // A field for 5 characters is 7 character widths wide.
  EXPECT_EQ(st().editFieldBox.upper.x - st().editFieldBox.lower.x, 7 * cw);
  std::string value = "abcdefghij";
  int status = 0;
  // The field shows 5 characters but the value may grow to 20. The ten letters do not fit in view,
  // yet the typed k must land after the j, at the value's end, and not at the fifth place.
  test::drive({type("k"), keys({"Return"})}, [&] { askstring(value, status, 20); });
  EXPECT_EQ(value, pad("abcdefghijk", 20));
}

TEST_F(AskDialogues, ClickInTheFieldPutsTheCaretAfterTheText) {
  askstringbox("Click", "in the field", 20);
  const PixelBox e = st().editFieldBox;
  std::string value = "abc";
  int status = 0;
  // Far right of the text, then in front of its second character.
  const int second = e.lower.x + 2 * char_width(st().dialogueFont) + 1;
  // The first click is right of the text, so the caret goes behind the c and z gives "abcz". The
  // second puts it between a and b, and y gives "aybcz". With characters 8 pixels wide, that
  // second click is 17 pixels from the field's left edge.
  test::drive({click(e.upper.x - 3, mid_y(e)), type("z"), click(second, mid_y(e)), type("y"),
               keys({"Return"})},
              [&] { askstring(value, status, 20); });
  EXPECT_EQ(value, pad("aybcz", 20));
}

// Each member's buttons: what ends the dialogue and the status it leaves.
TEST_F(AskDialogues, ButtonsEndTheDialogueWithTheirStatus) {
  enum class Member { String, Command, Integer, TwoCommands };
  struct Case {
    const char* name;
    Member member;
    // A pointer to a member names the button without reading its box yet, because the box gets its
    // place only when the case's ...box routine has run.
    PixelBox X11InterfaceStateType::*button;
    int status;
  };
  // commandBox serves three members: the single command, the "cancel" of the integer dialogue and
  // the first of two commands, each with status 2. Only the second command has a box and a status
  // of its own.
  const Case cases[] = {
      {"ok", Member::String, &X11InterfaceStateType::okBox, -1},
      {"default", Member::String, &X11InterfaceStateType::defaultBox, 1},
      {"command", Member::Command, &X11InterfaceStateType::commandBox, 2},
      {"default beside a command", Member::Command, &X11InterfaceStateType::defaultBox, 1},
      {"cancel", Member::Integer, &X11InterfaceStateType::commandBox, 2},
      {"first of two commands", Member::TwoCommands, &X11InterfaceStateType::commandBox, 2},
      {"second of two commands", Member::TwoCommands, &X11InterfaceStateType::commandBox2, 3},
  };
  for (const Case& c : cases) {
    switch (c.member) {
      case Member::String:
        askstringbox("Name", "of the zone", 12);
        break;
      case Member::Command:
        askstringcmdbox("Name", "of the zone", "browse", 12);
        break;
      case Member::Integer:
        askintbox("Number", "of zones", "cancel", 12);
        break;
      case Member::TwoCommands:
        askstring2cmdbox("Name", "of the zone", "one", "two", 12);
        break;
    }
    // Read after the switch has placed this case's buttons; an earlier copy would hold the layout
    // of the case before.
    const PixelBox b = st().*c.button;
    std::string value = "ab";
    int status = -1;
    const Script script = {type("c"), click(mid_x(b), mid_y(b))};
    test::drive(script, [&] {
      switch (c.member) {
        case Member::String:
          askstring(value, status, 12);
          break;
        case Member::Command:
          askstringcmd(value, "browse", status, 12);
          break;
        case Member::Integer:
          askint(value, "cancel", status, 12);
          break;
        case Member::TwoCommands:
          askstring2cmd(value, "one", "two", status, 12);
          break;
      }
    });
    settle();
    EXPECT_EQ(status, c.status) << c.name;
    // The letter typed before the click is kept whichever button ends the dialogue, "cancel"
    // included.
    EXPECT_EQ(value, pad("abc", 12)) << c.name;
  }
}

// The buttons' places: after the field, "ok", "?" and "d"; the integer
// dialogue puts its command last, the others theirs first.
TEST_F(AskDialogues, ButtonsArePlacedByMember) {
  // The numbers follow one pattern: a button takes its label's length plus one in characters, and
  // 5 pixels part it from its neighbour. From the right edge, "d" needs 2 characters and 5 pixels,
  // "?" brings this to 4 and 10, "ok" to 7 and 15. "three" adds 6 and 5, giving 13 and 20, and
  // "one" adds 4 and 5, giving 17 and 25.
  const int cw = char_width(st().dialogueFont);
  const int right = st().dialogueBox.upper.x;
  askstringbox("p", "q", 10);
  EXPECT_EQ(st().okBox.lower.x, right - 7 * cw - 15);
  EXPECT_EQ(st().helpButtonBox.lower.x, right - 4 * cw - 10);
  EXPECT_EQ(st().defaultBox.lower.x, right - 2 * cw - 5);
  EXPECT_EQ(st().editFieldBox.upper.x, st().okBox.lower.x - 5);
  EXPECT_EQ(st().editFieldBox.upper.y, st().dialogueBox.upper.y - 2);
  askintbox("p", "q", "cancel", 10);
  // Here "cancel" stands at the right edge and takes 7 characters and 5 pixels, which moves "ok"
  // from 7 and 15 to 14 and 20.
  EXPECT_EQ(st().okBox.lower.x, right - 14 * cw - 20);
  EXPECT_EQ(st().commandBox.lower.x, right - 7 * cw - 5);
  askstring2cmdbox("p", "q", "one", "three", 10);
  EXPECT_EQ(st().commandBox.lower.x, right - 17 * cw - 25);
  EXPECT_EQ(st().commandBox2.lower.x, right - 13 * cw - 20);
  // The field ends 5 pixels before the first button, whichever that is, so more buttons leave it
  // less room.
  EXPECT_EQ(st().editFieldBox.upper.x, st().commandBox.lower.x - 5);
  // The labels are laid out with the dialogue font, but font 1 must be the current one afterwards.
  EXPECT_EQ(st().currentFontIndex, 1);
}

TEST_F(AskDialogues, FileNameComesBackPaddedToItsWidth) {
  askintbox("File", "name", "cancel", 40);
  std::string value(144, ' ');
  // Nine blanks give way to nine letters, so the value keeps its 144 characters. The blanks after
  // the name do not count as text: the typed x must follow "model.cfg" directly.
  value.replace(0, 9, "model.cfg");
  int status = 0;
  test::drive({type("x"), keys({"Return"})}, [&] { askint(value, "cancel", status, 144); });
  EXPECT_EQ(value.size(), 144u);
  EXPECT_EQ(value, pad("model.cfgx", 144));
  EXPECT_EQ(status, 0);
}

// "?" shows the help lines over the window and leaves the dialogue open;
// what was under the help box comes back when it closes.
TEST_F(AskDialogues, HelpButtonShowsTheHelpAndGoesOn) {
  const std::vector<std::string> help = {"First help line", "Second help line"};
  helpstore(help, 2, 16);
  askstringbox("Name", "of the zone", 12);
  const PixelBox h = st().helpButtonBox;
  std::unique_ptr<Pixels> before;
  bool shown = false;
  std::string value = "ab";
  int status = 0;
  const int help_x = st().dialogueBox.lower.x + 70;
  const int help_bottom = st().dialogueBox.lower.y - 60;
  // The first picture is taken by a check inside the script, not before drive(), so that it shows
  // the window with the dialogue already waiting. The help box waits for events through the same
  // wrapper, so the script simply goes on in it: the space closes the help, and Return then ends
  // the dialogue itself.
  const Script script = {test::check([&] { before = std::make_unique<Pixels>(); }),
                         click(mid_x(h), mid_y(h)), test::check([&] {
                           // The help text area is white with black text inside the grey box.
                           const Pixels now;
                           shown =
                               now.at(help_x - 3, help_bottom) == st().interfacePixel[kGrey86] &&
                               now.any_of(st().interfacePixel[kBlack], help_x + 10,
                                          help_bottom - 40, help_x + 80, help_bottom - 1);
                         }),
                         keys({"space"}), keys({"Return"})};
  test::drive(script, [&] { askstring(value, status, 12); });
  EXPECT_TRUE(shown);
  EXPECT_EQ(status, 0);
  const Pixels after;
  // Only the part above the dialogue area is compared, that is where the help box lay; the area
  // below is left out.
  EXPECT_EQ(after.differing(*before, 0, 0, st().windowWidth - 1, st().dialogueBox.lower.y - 1), 0);
}

// A press elsewhere goes to the event dispatcher (here a view button) and
// the dialogue goes on.
TEST_F(AskDialogues, PressElsewhereIsDispatched) {
  // Places the view buttons; without it aziplusBox would have no place to click on.
  viewbuttons(1);
  askstringbox("Name", "of the zone", 12);
  const PixelBox b = st().aziplusBox;
  std::string value = "ab";
  int status = 0;
  test::drive({click(mid_x(b), mid_y(b)), type("c"), keys({"Return"})},
              [&] { askstring(value, status, 12); });
  // Comparing the whole list also shows that the click led to exactly one call. The c typed
  // afterwards proves that the dialogue was still editing.
  EXPECT_EQ(test::calls(), std::vector<std::string>{"VIEWAZIHOOK -10 0"});
  EXPECT_EQ(value, pad("abc", 12));
}

// A resize lays the window and the dialogue out for the new size and tells
// the dialogue routines the new layout; a move draws nothing.
TEST_F(AskDialogues, ResizeLaysTheDialogueOutAgain) {
  askstringbox("Name", "of the zone", 12);
  std::string value = "ab";
  int status = 0;
  // A marker that no layout produces: still there after the move, it shows that nothing was laid
  // out again, while the resize must replace it with the number of visible feedback lines.
  TerminalMode.page_length = -7;
  int page_after_move = 0;
  // A move reaches the window as a ConfigureNotify, just like a resize, so the step expects one
  // event and the check runs after the dialogue has handled it.
  const Script script = {test::run({"windowmove", std::to_string(st().window), "150", "140"}, 1),
                         test::check([&] { page_after_move = TerminalMode.page_length; }),
                         test::resize(600, 450), type("c"), keys({"Return"})};
  test::drive(script, [&] { askstring(value, status, 12); });
  EXPECT_EQ(page_after_move, -7);
  EXPECT_EQ(st().windowWidth, 600);
  EXPECT_EQ(st().windowHeight, 450);
  // The edges follow from the new size: 450 - 3 = 447 and 600 - 2 = 598. The field and the buttons
  // end 2 pixels higher, at 445.
  EXPECT_EQ(st().dialogueBox.upper.y, 447);
  EXPECT_EQ(st().dialogueBox.upper.x, 598);
  EXPECT_EQ(st().editFieldBox.upper.y, 445);
  EXPECT_EQ(st().okBox.upper.y, 445);
  EXPECT_EQ(st().okBox.lower.x, 598 - 7 * char_width(st().dialogueFont) - 15);
  EXPECT_EQ(TerminalMode.page_length, st().visibleFeedbackLines);
  EXPECT_EQ(value, pad("abc", 12));
}

}  // namespace
}  // namespace halv
