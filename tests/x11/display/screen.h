// Helpers of the tests that run on a virtual X display: the library's
// window opened with fonts pinned through EFONT_0 to EFONT_7, screenshots
// of it taken with xwd and converted with ImageMagick, and the outside
// tools run with argument vectors.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "halv_test.h"

namespace halv::test {

// The pinned fonts: DejaVu without antialiasing, so that text is drawn in
// whole black pixels and its metrics are the same on every machine.
extern const char* const kPinnedFonts[8];

// Sets EFONT_0 to EFONT_7 to the pinned fonts.
void pin_fonts();

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c);

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kGrey94{240, 240, 240};
inline constexpr Rgb kGrey86{219, 219, 219};
inline constexpr Rgb kGrey64{163, 163, 163};

// A screenshot of the library's window (without its border), window
// coordinates.
class Shot {
 public:
  Shot();  // takes it now
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const;
  // True when some pixel of the box x0..x1, y0..y1 (inclusive) differs
  // from `ground`.
  bool ink(int x0, int y0, int x1, int y1, Rgb ground) const;
  // The smallest box around the pixels of the area that differ from
  // `ground`; false when there are none.
  bool ink_box(int x0, int y0, int x1, int y1, Rgb ground, int& left, int& top, int& right,
               int& bottom) const;
  // The pixels of a block, row by row, to compare two drawings.
  std::vector<Rgb> block(int x0, int y0, int x1, int y1) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgb_;
};

// Runs a program with its arguments; its standard output goes to `out`.
// Returns the exit status (-1 when it could not be run).
int run_program(const std::vector<std::string>& argv, std::string* out = nullptr);

// A test on the display: a terminal session, pinned fonts and the window
// opened (at `x`, `y` with width x height) and given font 1, as the
// terminal-mode set-up leaves it.
class OnDisplay : public ::testing::Test {
 protected:
  void open_window(int width = 695, int height = 530, int x = 100, int y = 100);
  void SetUp() override;
  TerminalSession term;
  TempDir tmp;
};

}  // namespace halv::test
