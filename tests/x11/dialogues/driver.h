// Driving the library's modal dialogues on a virtual display. A dialogue
// blocks in its own event loop, so a test hands it a script before calling
// it: each step runs when the dialogue waits with nothing left to do (every
// event of the steps before delivered and handled), either a check of the
// window as it stands or one run of xdotool, whose input events the
// dialogue then reads. The waits are seen through the library's calls of
// XNextEvent, which this test program's link routes through the driver;
// the view hooks and the dialogue's call-backs are routed the same way and
// recorded.
#pragma once

// screen.h brings GoogleTest, which must come before Xlib's macros.
#include "screen.h"

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

#include "x11/x11_state.h"

namespace halv::test {

struct Step {
  // Run xdotool with these arguments (nothing: no run), expecting `events`
  // input events (key and button presses, button releases, window
  // configuration) and `motions` pointer motions to reach the window.
  std::vector<std::string> xdotool;
  int events = 0;
  int motions = 0;
  // Run before xdotool, when the dialogue is idle.
  std::function<void()> check;
  // When set, xdotool clicks the middle of this box, taken when the step
  // runs (a box the dialogue places itself).
  std::function<PixelBox()> target;
};
using Script = std::vector<Step>;

// Step helpers. Coordinates are in window pixels.
Step run(std::vector<std::string> xdotool, int events, int motions = 0);
Step keys(std::vector<std::string> names, int events = -1);  // one press each by default
Step type(const std::string& text);  // lower-case letters, digits and blanks
Step click(int x, int y, int button = 1);
Step click_here(int button = 1);  // where the pointer is, without moving it
Step click_on(std::function<PixelBox()> box, int button = 1);
Step move(int x, int y);
Step press(int x, int y, int button);
Step release(int button);
Step resize(int width, int height);
Step check(std::function<void()> f);

// Runs the dialogue with the script; the script must end the dialogue. The
// steps not reached are reported as a failure.
void drive(const Script& script, const std::function<void()>& dialogue);

// The window's pixels now (read back from the server).
class Pixels {
 public:
  Pixels();
  unsigned long at(int x, int y) const;
  // How many pixels of the box (corners included) differ from `other`.
  int differing(const Pixels& other, int x0, int y0, int x1, int y1) const;
  bool any_of(unsigned long pixel, int x0, int y0, int x1, int y1) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned long> p_;
};

// The calls the library made to the view hooks and the call-backs, one line
// each ("VIEWAZIHOOK -10 0", "CATPOPUP n", ...), since the last clear.
std::vector<std::string>& calls();

// The texts the window's prompt lines, continue boxes and choice boxes were
// given since the last clear, each without trailing blanks and joined by
// "|": "promptbox <line 1>|<line 2>", "continuebox <1>|<2>|<label>",
// "choicebox <prompt 1>|<prompt 2>|<option a>|...|<option g>".
std::vector<std::string>& shown();

// A window laid out as the graphic mode's set-up leaves it: the window, the
// graphic area and the dialogue area with feedback_lines lines, a prompt
// shown and a 3-D view placed; keyboard focus on the window.
class DialogueTest : public OnDisplay {
 protected:
  void SetUp() override;
  void TearDown() override;
  void open_laid_out(int width = 695, int height = 530, int feedback_lines = 8);
  // The dialogue routines' graphic mode as SETTERM opens it: the window of
  // width x height, titled "morphel", with a menu column of 24 characters;
  // keyboard focus on the window.
  void open_graphic_mode(int width = 695, int height = 530);
  // Drops what is still queued for the window (after a dialogue).
  void settle();
  // The character width and line height of a font; the current font stays.
  int char_width(int font);
  int line_height(int font);
  X11InterfaceStateType& st() { return X11InterfaceState; }
};

// The middle of a box.
int mid_x(const PixelBox& b);
int mid_y(const PixelBox& b);

}  // namespace halv::test
