/*
 * Pins the fonts through the environment, runs outside programs and turns the live window into an
 * array of pixels that tests can query. A fixture sets the fonts first and then opens the window;
 * a test draws, and builds a Shot, which has the window dumped and converted by two child
 * processes and reads the result into memory. The queries work on that copy, so later drawing does
 * not change a Shot, and a new one is needed to see it. The area queries and the block copy go
 * through the same bounds-checked pixel lookup.
 */
#include "screen.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "x11/fonts_text.h"
#include "x11/window_open.h"
#include "x11/x11_state.h"

extern char** environ;

namespace halv::test {

// The position is the number in the variable's name: 0 to 3 are fixed-width, 4 to 7 proportional,
// so reordering entries changes which font a test selects.
const char* const kPinnedFonts[8] = {"DejaVu Sans Mono:pixelsize=10:antialias=false",
                                     "DejaVu Sans Mono:pixelsize=11:antialias=false",
                                     "DejaVu Sans Mono:pixelsize=12:antialias=false",
                                     "DejaVu Sans Mono:pixelsize=13:antialias=false",
                                     "DejaVu Sans:pixelsize=10:antialias=false",
                                     "DejaVu Sans:pixelsize=13:antialias=false",
                                     "DejaVu Sans:pixelsize=15:antialias=false",
                                     "DejaVu Sans:pixelsize=16:antialias=false"};

void pin_fonts() {
  for (int n = 0; n < 8; ++n) {
    // The final 1 replaces a value inherited from the caller's environment, which would otherwise
    // change the text metrics.
    setenv(("EFONT_" + std::to_string(n)).c_str(), kPinnedFonts[n], 1);
  }
}

std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

int run_program(const std::vector<std::string>& argv, std::string* out) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The spawn call finds the end of the arguments by this null pointer; the others point into the
  // strings of `argv`.
  args.push_back(nullptr);
  int pipe_fds[2] = {-1, -1};
  if (pipe(pipe_fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end, or the read loop below would never see the end of the
  // output.
  close(pipe_fds[1]);
  std::string text;
  char buffer[4096];
  // The output is drained before waiting for the child: one that fills the pipe would block, and
  // waiting first would then hang both.
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_fds[0]);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (out != nullptr) *out = text;
  // A child ended by a signal has no exit status and also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Shot::Shot() {
  const X11InterfaceStateType& s = X11InterfaceState;
  // The dump is made through another connection, so the server must first have handled the drawing
  // requests still queued on this one.
  XSync(s.display, False);
  const TempDir dir;
  const std::string xwd = dir.file("shot.xwd");
  const std::string ppm = dir.file("shot.ppm");
  // ImageMagick reads the dump of a grey screen only in XY format, and that
  // of a colour screen only in the usual Z format.
  const int c = s.visual->c_class;
  std::vector<std::string> dump = {"xwd",  "-silent", "-nobdrs", "-id", std::to_string(s.window),
                                   "-out", xwd};
  if (c == StaticGray || c == GrayScale) dump.push_back("-xy");
  const int dumped = run_program(dump);
  EXPECT_EQ(dumped, 0) << "xwd failed";
  EXPECT_EQ(run_program({"convert", xwd, ppm}), 0) << "convert failed";
  std::ifstream f(ppm, std::ios::binary);
  // The header's words: magic, width, height, maximum; "#" starts a comment
  // line.
  const auto word = [&f] {
    std::string w;
    for (;;) {
      f >> std::ws;
      if (f.peek() != '#') break;
      std::string comment;
      std::getline(f, comment);
    }
    f >> w;
    return w;
  };
  const std::string magic = word();
  width_ = std::atoi(word().c_str());
  height_ = std::atoi(word().c_str());
  const int maxval = std::atoi(word().c_str());
  // Takes exactly one whitespace byte after the maximum. Skipping more could swallow pixel bytes
  // that happen to equal a space or newline.
  f.get();
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(maxval, 255);
  rgb_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
  f.read(reinterpret_cast<char*>(rgb_.data()), static_cast<std::streamsize>(rgb_.size()));
}

Rgb Shot::at(int x, int y) const {
  // No real pixel has negative parts, so a position outside the window differs from every real
  // ground colour and counts as ink.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgb{-1, -1, -1};
  // Rows are stored top down, three bytes a pixel: with a width of 695, pixel (10, 2) starts at (2
  // * 695 + 10) * 3 = 4200.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        3;
  return Rgb{rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

bool Shot::ink(int x0, int y0, int x1, int y1, Rgb ground) const {
  int l = 0, t = 0, r = 0, b = 0;
  return ink_box(x0, y0, x1, y1, ground, l, t, r, b);
}

bool Shot::ink_box(int x0, int y0, int x1, int y1, Rgb ground, int& left, int& top, int& right,
                   int& bottom) const {
  bool found = false;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (at(x, y) == ground) continue;
      // The first differing pixel sets all four edges, so the caller's earlier values never widen
      // the box; without such a pixel they stay untouched.
      if (!found) {
        left = right = x;
        top = bottom = y;
        found = true;
      }
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return found;
}

std::vector<Rgb> Shot::block(int x0, int y0, int x1, int y1) const {
  std::vector<Rgb> pixels;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) pixels.push_back(at(x, y));
  }
  return pixels;
}

void OnDisplay::SetUp() { pin_fonts(); }

void OnDisplay::open_window(int width, int height, int x, int y) {
  // Height comes before width here, the reverse of this method's own parameters.
  presetwinsize(height, width, x, y);
  // Nothing of a test can run without its window.
  if (winopen(8, "test window") != 0) throw std::runtime_error("no window: " + term.errors());
  winfnt(1);
}

}  // namespace halv::test
