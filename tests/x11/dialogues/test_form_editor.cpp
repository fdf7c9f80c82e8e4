// The form editor: fields edited over several lines, toggles and command
// lines that end the form, "ok", presses on lines that do nothing, a redraw
// after a resize, and the area under the panel put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "driver.h"
#include "x11/form_editor.h"
#include "x11/lines.h"

namespace halv {
namespace {

using test::click;
using test::keys;
using test::Pixels;
using test::Script;
using test::type;

constexpr int kLeft = 60;
constexpr int kBottom = 400;
constexpr int kWidth = 40;
constexpr int kFieldWidth = 20;

const std::vector<std::string> kLines = {"Zone settings", "Name:",  "Size:", "Show grid", "",
                                         "Apply now",     "a label"};
constexpr std::string_view kKinds = "peet-cl";

class FormEditor : public test::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    open_laid_out();
    for (int x = 20; x < 680; x += 9) eswline(x, 10, x + 30, 500);
    lh_ = st().lineHeight;
    cw_ = st().charWidth;
    top_ = kBottom - ((static_cast<int>(kLines.size()) + 1) * (lh_ + 4) + lh_ + 13);
  }
  // Line i of the panel: its top and its baseline, and a point of its text
  // in its band for presses (the bands run lh + 4 high from 5 pixels below
  // the inner area's top, so a line's band ends 5 pixels above its
  // baseline).
  int line_top(int i) const { return top_ + 5 + (lh_ + 4) * (i + 1); }
  int baseline(int i) const { return line_top(i) + 5; }
  int press_y(int i) const { return line_top(i) - 2; }
  // A point in the field of line i (label of n characters, field of
  // `length`), near its right end.
  int field_right(int label, int length) const {
    return kLeft + 10 + cw_ * label + cw_ * length + 2;
  }
  long run_form(std::vector<std::string>& fields, std::vector<long>& states, const Script& script) {
    long result = -7;
    const std::vector<long> lengths = {12, 6};
    test::drive(script, [&] {
      fprofma(fields, 2, kFieldWidth, "Zone form", kLines, static_cast<int>(kLines.size()), kKinds,
              kLeft, kBottom, kWidth, lengths, states, result, 0);
    });
    settle();
    return result;
  }
  int lh_ = 0;
  int cw_ = 0;
  int top_ = 0;
};

// Two fields edited in turn (the first keeps what was typed), then "ok".
TEST_F(FormEditor, FieldsAreEditedInTurn) {
  std::vector<std::string> fields = {pad("zone1", kFieldWidth), pad("12", kFieldWidth)};
  std::vector<long> states(kLines.size(), 0);
  const Pixels before;
  bool drawn = false;
  const int ok_x = kLeft + kWidth * cw_ + 20 - 5 * cw_ - 10 + 5;
  const Script script = {test::check([&] {
                           drawn =
                               Pixels().at(kLeft + 2, kBottom - 2) == st().interfacePixel[kGrey92];
                         }),
                         click(field_right(5, 12), press_y(1)),
                         type("a"),
                         click(field_right(5, 6), press_y(2)),
                         keys({"BackSpace"}),
                         type("5"),
                         keys({"Return"}),
                         type("9"),  // no field is being edited
                         click(ok_x, kBottom - 5)};
  const long result = run_form(fields, states, script);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(result, static_cast<long>(kLines.size()) + 1);
  EXPECT_EQ(fields[0], pad("zone1a", kFieldWidth));
  EXPECT_EQ(fields[1], pad("15", kFieldWidth));
  EXPECT_EQ(states, std::vector<long>(kLines.size(), 0));
  EXPECT_EQ(Pixels().differing(before, 0, 0, st().windowWidth - 1, st().windowHeight - 1), 0);
}

// A toggle or a command line ends the form with its line; a toggle's state
// other than 0 or 1 counts as 0.
TEST_F(FormEditor, ToggleOrCommandEndsTheForm) {
  struct Case {
    const char* name;
    int line;
    long start;
    long state;
  };
  const Case cases[] = {{"toggle on", 3, 0, 1},
                        {"toggle off", 3, 1, 0},
                        {"odd toggle state", 3, 5, 1},
                        {"command", 5, 0, 2}};
  for (const Case& c : cases) {
    std::vector<std::string> fields = {pad("a", kFieldWidth), pad("b", kFieldWidth)};
    std::vector<long> states(kLines.size(), 0);
    states[3] = c.start;
    const long result = run_form(fields, states, {click(kLeft + 40, press_y(c.line))});
    EXPECT_EQ(result, c.line) << c.name;
    EXPECT_EQ(states[static_cast<std::size_t>(c.line)], c.state) << c.name;
  }
}

// Labels, separators and the band below the last line do nothing; a press
// in the band reports the line it hit on the error channel. Clicking the
// lowest pixels of a line's text counts as the next line.
TEST_F(FormEditor, PressesThatDoNothing) {
  std::vector<std::string> fields = {pad("a", kFieldWidth), pad("b", kFieldWidth)};
  std::vector<long> states(kLines.size(), 0);
  const int below = line_top(6) + lh_ + 2;
  const Script script = {click(kLeft + 40, press_y(6)),        // the label
                         click(kLeft + 40, press_y(4)),        // the separator
                         click(kLeft + 40, below),             // below the lines
                         click(kLeft + 40, baseline(2) - 2)};  // line 2's lowest: the toggle's
  EXPECT_EQ(run_form(fields, states, script), 3);
  EXPECT_EQ(states[3], 1);
  const std::string report =
      "fprofma: i 7 y " + std::to_string(below) + " lineheight " + std::to_string(lh_ + 4) + "\n";
  EXPECT_NE(term.errors().find(report), std::string::npos) << term.errors();
}

// A resize redraws the window and the whole form; plain text then stands 5
// pixels further right, the other lines where they were.
TEST_F(FormEditor, RedrawnAfterAResize) {
  std::vector<std::string> fields = {pad("a", kFieldWidth), pad("b", kFieldWidth)};
  std::vector<long> states(kLines.size(), 0);
  const auto first_ink = [&](int line) {
    const Pixels now;
    for (int x = kLeft + 6; x < kLeft + 200; ++x) {
      for (int y = baseline(line) - lh_; y <= baseline(line); ++y) {
        if (now.at(x, y) == st().interfacePixel[kBlack]) return x;
      }
    }
    return -1;
  };
  int plain_before = 0, plain_after = 0, command_before = 0, command_after = 0;
  const Script script = {test::check([&] {
                           plain_before = first_ink(0);
                           command_before = first_ink(5);
                         }),
                         test::resize(700, 540), test::check([&] {
                           plain_after = first_ink(0);
                           command_after = first_ink(5);
                         }),
                         click(kLeft + 40, press_y(5))};
  EXPECT_EQ(run_form(fields, states, script), 5);
  EXPECT_EQ(plain_after - plain_before, 5);
  EXPECT_EQ(command_after, command_before);
}

TEST_F(FormEditor, NoLinesReturnsAtOnce) {
  std::vector<std::string> fields;
  std::vector<long> states;
  long result = 33;
  fprofma(fields, 0, kFieldWidth, "none", {}, 0, "", kLeft, kBottom, kWidth, {}, states, result, 0);
  EXPECT_EQ(result, 33);
}

}  // namespace
}  // namespace halv
