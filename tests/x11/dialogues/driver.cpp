/*
 * Feeds scripted input to a dialogue that blocks in its own event loop, and records what the
 * library shows and calls meanwhile. drive() puts the script in g_run and calls the dialogue; each
 * wait for an event then enters __wrap_XNextEvent, which lets step_when_idle run the steps that
 * are due before it takes a real event and counts it. Those counts tell when a step's input has
 * arrived and the next may start. Other wrappers add lines to calls() and shown(), which the
 * fixture empties before each test.
 */
#include "driver.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "common/fixed_text.h"
#include "common/run_stores.h"
#include "dialogue/terminal_mode.h"
#include "x11/boxes_layout.h"
#include "x11/feedback_store.h"
#include "x11/fonts_text.h"
#include "x11/window_redraw.h"

// The library's waits and call-outs, routed here by the link.
extern "C" int __real_XNextEvent(Display* display, XEvent* event);
// The linker's wrap option gives the original function the prefix __real_ before its mangled name.
// extern "C" keeps the compiler from mangling that name a second time, and the parameters must
// match the library's declaration exactly, since the linker does not compare them.
extern "C" void __real__ZN4halv9promptboxESt17basic_string_viewIcSt11char_traitsIcEES3_(
    std::string_view line1, std::string_view line2);
extern "C" void __real__ZN4halv11continueboxESt17basic_string_viewIcSt11char_traitsIcEES3_S3_(
    std::string_view message1, std::string_view message2, std::string_view label);
extern "C" void
__real__ZN4halv9choiceboxESt17basic_string_viewIcSt11char_traitsIcEES3_RKSt5arrayIS3_Lm7EERi(
    std::string_view prompt1, std::string_view prompt2,
    const std::array<std::string_view, 7>& options, int& result);

namespace halv::test {

namespace {

constexpr unsigned kWatchdogSeconds = 60;  // a dialogue left waiting ends the run

// Progress through one script. The script is borrowed, not copied, and a null pointer means that
// no script is active. events and motions count what the dialogue has received so far; the
// expected fields are the totals to reach before the next step may run.
struct Run {
  const Script* script = nullptr;
  std::size_t next = 0;
  long events = 0;
  long motions = 0;
  long expected_events = 0;
  long expected_motions = 0;
};
Run g_run;

// The event types that Step::events stands for. Others, such as Expose or KeyRelease, still reach
// the dialogue but do not bring the next step closer; pointer motions have a counter of their own.
bool counted(int type) {
  return type == KeyPress || type == ButtonPress || type == ButtonRelease ||
         type == ConfigureNotify;
}

// Runs the script's next steps while the dialogue has nothing left to do.
void step_when_idle(Display* display) {
  Run& r = g_run;
  while (r.script != nullptr && r.next < r.script->size()) {
    // Input of the step before is still on its way, so go back and let the dialogue wait for it.
    if (r.events < r.expected_events || r.motions < r.expected_motions) return;
    // XSync waits until the server has handled all requests sent so far, which also brings the
    // events they caused into the local queue. QLength then looks at that queue without reading;
    // anything in it must be handled first, as it may change what a check sees.
    XSync(display, False);
    if (QLength(display) > 0) return;
    const Step& step = (*r.script)[r.next++];
    if (step.check) step.check();
    std::vector<std::string> args = step.xdotool;
    if (step.target) {
      // The box is asked for only now, after the step's check, because the dialogue may have
      // placed it since the script was written. Until here the step's only argument is the button
      // number, which click() turns into a full command line.
      const PixelBox b = step.target();
      args = click(mid_x(b), mid_y(b), std::stoi(args.front())).xdotool;
    }
    // A step with only a check sends no input, so there is nothing to wait for and the next step
    // runs in the same idle moment.
    if (args.empty()) continue;
    // The targets start from what has arrived, not from the old targets, so surplus events are not
    // credited to this step. With 3 events counted and a step of 2 keys, the next step waits for
    // 5.
    r.expected_events = r.events + step.events;
    r.expected_motions = r.motions + step.motions;
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    EXPECT_EQ(run_program(argv), 0) << "xdotool " << args.front();
  }
}

std::string window_id() { return std::to_string(X11InterfaceState.window); }

void record_texts(std::string_view name, std::initializer_list<std::string_view> texts) {
  // The first text follows the name after a blank, the later ones after a bar: "promptbox First
  // prompt|Second prompt". An empty text still gets its bar, so positions can be compared.
  std::string line(name);
  char separator = ' ';
  for (std::string_view t : texts) {
    line += separator;
    line += trim_right(t);
    separator = '|';
  }
  shown().push_back(line);
}

void record(std::string_view name, std::initializer_list<int> values) {
  std::string line(name);
  for (int v : values) line += " " + std::to_string(v);
  calls().push_back(line);
}

}  // namespace

Step run(std::vector<std::string> xdotool, int events, int motions) {
  Step s;
  s.xdotool = std::move(xdotool);
  s.events = events;
  s.motions = motions;
  return s;
}

Step keys(std::vector<std::string> names, int events) {
  // Counted before "key" is put in front: keys({"Left", "Left"}) expects 2 events, not 3.
  const int n = events < 0 ? static_cast<int>(names.size()) : events;
  names.insert(names.begin(), "key");
  return run(names, n);
}

// Expects one key press per character. A character that needs Shift would add a press for the
// modifier and upset the count.
Step type(const std::string& text) {
  return run({"type", "--delay", "1", text}, static_cast<int>(text.size()));
}

// The two events are the press and the release; the motion on the way is not waited for. The
// window id is read when the step is built, so the window must be open before the script is
// written.
Step click(int x, int y, int button) {
  return run({"mousemove", "--window", window_id(), std::to_string(x), std::to_string(y), "click",
              std::to_string(button)},
             2);
}

// Holds only the button number as its argument; step_when_idle swaps it for a click once the box
// is known.
Step click_on(std::function<PixelBox()> box, int button) {
  Step s = run({std::to_string(button)}, 2);
  s.target = std::move(box);
  return s;
}

Step click_here(int button) { return run({"click", std::to_string(button)}, 2); }

Step move(int x, int y) {
  // Waits for a motion, so the pointer must really change place: a move to where it already stands
  // would leave the script waiting.
  return run({"mousemove", "--window", window_id(), std::to_string(x), std::to_string(y)}, 0, 1);
}

// The button stays down after this step until a release() step lets it go.
Step press(int x, int y, int button) {
  return run({"mousemove", "--window", window_id(), std::to_string(x), std::to_string(y),
              "mousedown", std::to_string(button)},
             1);
}

Step release(int button) { return run({"mouseup", std::to_string(button)}, 1); }

Step resize(int width, int height) {
  return run({"windowsize", window_id(), std::to_string(width), std::to_string(height)}, 1);
}

Step check(std::function<void()> f) {
  Step s;
  s.check = std::move(f);
  return s;
}

void drive(const Script& script, const std::function<void()>& dialogue) {
  // Ties the script to the scope of drive(), so g_run is emptied even when the dialogue leaves by
  // an exception. The script check below still finds its numbers because arm is destroyed after
  // it.
  struct Arm {
    explicit Arm(const Script& s) { g_run = Run{&s}; }
    ~Arm() { g_run = Run{}; }
  } arm(script);
  dialogue();
  EXPECT_EQ(g_run.next, script.size()) << "the dialogue ended before its script";
}

Pixels::Pixels() {
  const X11InterfaceStateType& s = X11InterfaceState;
  // Drawing requests may still be in Xlib's buffer; they must reach the server before the image is
  // read back.
  XSync(s.display, False);
  XWindowAttributes a{};
  XGetWindowAttributes(s.display, s.window, &a);
  width_ = a.width;
  height_ = a.height;
  XImage* image = XGetImage(s.display, s.window, 0, 0, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height_), AllPlanes, ZPixmap);
  p_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      p_[static_cast<std::size_t>(y * width_ + x)] = XGetPixel(image, x, y);
    }
  }
  XDestroyImage(image);
}

unsigned long Pixels::at(int x, int y) const {
  // Places outside the window give a value with all bits set instead of reading past the vector.
  // Two images of different size can thus be compared: a place outside both counts as equal.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return ~0UL;
  return p_[static_cast<std::size_t>(y * width_ + x)];
}

// Both corners belong to the box, so x0 = 0 and x1 = 9 cover ten columns; a box with its corners
// swapped has no pixels and gives 0.
int Pixels::differing(const Pixels& other, int x0, int y0, int x1, int y1) const {
  int n = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) n += at(x, y) != other.at(x, y) ? 1 : 0;
  }
  return n;
}

bool Pixels::any_of(unsigned long pixel, int x0, int y0, int x1, int y1) const {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (at(x, y) == pixel) return true;
    }
  }
  return false;
}

std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

std::vector<std::string>& shown() {
  static std::vector<std::string> t;
  return t;
}

void DialogueTest::SetUp() {
  OnDisplay::SetUp();
  calls().clear();
  shown().clear();
  // If a dialogue never returns, SIGALRM ends the whole program by its default action, so one
  // stuck script cannot hang the run. TearDown cancels it.
  alarm(kWatchdogSeconds);
}

void DialogueTest::TearDown() { alarm(0); }

void DialogueTest::open_laid_out(int width, int height, int feedback_lines) {
  open_window(width, height);
  X11InterfaceStateType& s = st();
  XSetInputFocus(s.display, s.window, RevertToParent, CurrentTime);
  int w = 0;
  int h = 0;
  boxlayout(s.menuWidthChars, s.dialogueLines, w, h);
  int lines = feedback_lines;
  dialogbox(s.menuWidthChars, lines, 2, w, h);
  promptbox(" ", " ");
  int l = 0, r = 0, t = 0, b = 0;
  win3d(s.menuWidthChars, 1, 1, 1, 1, l, r, t, b, w, h);
  winfnt(1);
  // Events left from opening the window, such as a ConfigureNotify, would otherwise be counted for
  // the first step of a script.
  settle();
}

void DialogueTest::open_graphic_mode(int width, int height) {
  SETTERM(kGraphicMode, 5, 6, width, height, 100, 100, 24, "morphel", 7);
  // Throws rather than noting a failure, since the lines below and the test itself need an open
  // window.
  if (TerminalMode.mode != kGraphicMode) throw std::runtime_error("no window: " + term.errors());
  XSetInputFocus(st().display, st().window, RevertToParent, CurrentTime);
  settle();
}

void DialogueTest::settle() {
  // Takes events through the real XNextEvent, so that dropping them neither runs script steps nor
  // changes the counts. XPending guards each call, because XNextEvent blocks on an empty queue.
  Display* d = st().display;
  XSync(d, False);
  XEvent event;
  while (XPending(d) > 0) __real_XNextEvent(d, &event);
}

namespace {

// The character width and line height of a font; the current font stays.
std::pair<int, int> metrics(int font) {
  const X11InterfaceStateType& s = X11InterfaceState;
  const int noted = s.currentFontIndex;
  winfnt(font);
  // s refers to the live state, so these are the sizes of the font just chosen; they are copied
  // before the noted font is put back and overwrites them.
  const std::pair<int, int> m{s.charWidth, s.lineHeight};
  winfnt(noted);
  return m;
}

}  // namespace

int DialogueTest::char_width(int font) { return metrics(font).first; }
int DialogueTest::line_height(int font) { return metrics(font).second; }

int mid_x(const PixelBox& b) { return (b.lower.x + b.upper.x) / 2; }
int mid_y(const PixelBox& b) { return (b.lower.y + b.upper.y) / 2; }

}  // namespace halv::test

// Waits of the library's dialogues: the script's next steps run first.
extern "C" int __wrap_XNextEvent(Display* display, XEvent* event) {
  using halv::test::g_run;
  // Steps must run before the real call, which blocks until an event comes; the input that ends
  // the wait is often sent right here.
  halv::test::step_when_idle(display);
  const int r = __real_XNextEvent(display, event);
  // An event counts when it is handed over, before the dialogue has handled it. That is enough,
  // because the next step can only run at the next wait, after the handling. Without a script the
  // wrapper only passes events through.
  if (g_run.script != nullptr) {
    if (halv::test::counted(event->type)) ++g_run.events;
    if (event->type == MotionNotify) ++g_run.motions;
  }
  return r;
}

// The view hooks and the call-backs of the dialogue and the configuration.
extern "C" {
// These wrappers take the place of the library's functions: they note the arguments and return
// without calling the originals, so a test sees the call but none of its effects.
void __wrap__ZN4halv11VIEWAZIHOOKERiS0_(int& change, int& active) {
  halv::test::record("VIEWAZIHOOK", {change, active});
}
void __wrap__ZN4halv12VIEWELEVHOOKERiS0_(int& change, int& active) {
  halv::test::record("VIEWELEVHOOK", {change, active});
}
void __wrap__ZN4halv11VIEWPANHOOKERiS0_(int& dx, int& dy) {
  halv::test::record("VIEWPANHOOK", {dx, dy});
}
void __wrap__ZN4halv12VIEWZOOMHOOKERi(int& step) { halv::test::record("VIEWZOOMHOOK", {step}); }
void __wrap__ZN4halv12VIEWBTN2HOOKEv() { halv::test::record("VIEWBTN2HOOK", {}); }
void __wrap__ZN4halv10IMGBTNPICKEi(int zones) { halv::test::record("IMGBTNPICK", {zones}); }
void __wrap__ZN4halv9EXPORTIMGEv() { halv::test::record("EXPORTIMG", {}); }
void __wrap__ZN4halv9EXPORTTXTEv() { halv::test::record("EXPORTTXT", {}); }
void __wrap__ZN4halv11showlicenseEv() { halv::test::record("showlicense", {}); }
void __wrap__ZN4halv8CATPOPUPEc(char letter) {
  halv::test::calls().push_back(std::string("CATPOPUP ") + letter);
}
}

// The texts given to the dialogue strip, recorded on their way.
extern "C" {
void __wrap__ZN4halv9promptboxESt17basic_string_viewIcSt11char_traitsIcEES3_(
    std::string_view line1, std::string_view line2) {
  // Recorded before the real call, as a box may wait inside it for input, and a script check run
  // during that wait can already look the text up in shown().
  halv::test::record_texts("promptbox", {line1, line2});
  __real__ZN4halv9promptboxESt17basic_string_viewIcSt11char_traitsIcEES3_(line1, line2);
}
void __wrap__ZN4halv11continueboxESt17basic_string_viewIcSt11char_traitsIcEES3_S3_(
    std::string_view message1, std::string_view message2, std::string_view label) {
  halv::test::record_texts("continuebox", {message1, message2, label});
  __real__ZN4halv11continueboxESt17basic_string_viewIcSt11char_traitsIcEES3_S3_(message1, message2,
                                                                                label);
}
void __wrap__ZN4halv9choiceboxESt17basic_string_viewIcSt11char_traitsIcEES3_RKSt5arrayIS3_Lm7EERi(
    std::string_view prompt1, std::string_view prompt2,
    const std::array<std::string_view, 7>& options, int& result) {
  halv::test::record_texts("choicebox", {prompt1, prompt2, options[0], options[1], options[2],
                                         options[3], options[4], options[5], options[6]});
  __real__ZN4halv9choiceboxESt17basic_string_viewIcSt11char_traitsIcEES3_RKSt5arrayIS3_Lm7EERi(
      prompt1, prompt2, options, result);
}
}
