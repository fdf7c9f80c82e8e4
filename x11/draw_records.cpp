/*
 * Turns drawing commands into text lines on the one stdio stream held in X11InterfaceState. A
 * writer first asks recording() whether it may write, then hands its arguments to put_record,
 * which formats them and sends lines to put_line; text commands add a third line through put_text.
 * wwcopen has to come before the writers and wwcclose after them, and a writer called outside that
 * span returns silently. A failed write or close goes to write_failed, which does not return.
 */
#include "x11/draw_records.h"

#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>

#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "common/units.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

// One number of a numbers line: an integer ("%ld") or a real ("%f").
struct Number {
  // The constructors are implicit so that one brace list can mix integers and reals in record
  // order.
  Number(int v) : text(std::to_string(v)) {}
  // 0.5f becomes "0.500000". The buffer has room for the largest float: 39 digits, sign, point,
  // six decimals and terminator make 48 bytes.
  Number(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(v));
    text = buffer;
  }
  std::string text;
};

// Suppressed marks commands that are skipped while inPlot is 1; Records marks those written
// regardless of it.
enum class Plot { Records, Suppressed };

// Tests the pointer as well as the flag, so a writer that gets true may use recordFile without a
// null check. With inPlot at 1, eswlinewwc gets false here and etplotwwc still gets true.
bool recording(Plot plot = Plot::Records) {
  const X11InterfaceStateType& s = X11InterfaceState;
  if (s.recording != 1 || s.recordFile == nullptr) return false;
  return plot == Plot::Records || s.inPlot != 1;
}

// A record file that cannot take what is written to it ends the program,
// as one that cannot be opened does: the drawing it holds would be lost.
[[noreturn]] void write_failed() {
  X11InterfaceStateType& s = X11InterfaceState;
  // The pointer is already null when the failure came from close_record_file; the test keeps the
  // stream from being closed twice.
  if (s.recordFile != nullptr) std::fclose(s.recordFile);
  s.recordFile = nullptr;
  s.recording = 0;
  error_channel() << "could not write wwc file " << s.recordFileName << '\n';
  stop_program(kFailureStatus);
}

// Closes the file, which writes out what its buffer still holds; false when
// that fails.
bool close_record_file() {
  // Needs an open file, which both callers check. The state is cleared before fclose because the
  // stream is gone afterwards even when fclose reports failure.
  X11InterfaceStateType& s = X11InterfaceState;
  std::FILE* f = s.recordFile;
  s.recordFile = nullptr;
  s.recording = 0;
  return std::fclose(f) == 0;
}

// The view need not end in a zero byte, hence fwrite with a size. The stream's error flag stays
// set once raised, so one test covers both writes; since output is buffered, a full disk may show
// up only on a later line or at the close.
void put_line(std::string_view line) {
  std::FILE* f = X11InterfaceState.recordFile;
  std::fwrite(line.data(), 1, line.size(), f);
  std::fputc('\n', f);
  if (std::ferror(f) != 0) write_failed();
}

// The keyword line and the numbers line of one record; `tail` ends the
// numbers line before its newline.
void put_record(std::string_view keyword, std::initializer_list<Number> numbers,
                std::string_view tail = {}) {
  put_line(keyword);
  std::string line;
  for (const Number& n : numbers) {
    // The blank goes in front of a number once the line holds something, so {3, 4, 1} gives "3 4
    // 1" with none at either end.
    if (!line.empty()) line += ' ';
    line += n.text;
  }
  line += tail;
  put_line(line);
}

// A text that trims to nothing still yields an empty line, so a text record keeps its three lines.
void put_text(std::string_view text) { put_line(trim_right(text)); }

}  // namespace

void wwcopen(std::string_view name) {
  X11InterfaceStateType& s = X11InterfaceState;
  // A file still open keeps the records written to it so far.
  if (s.recordFile != nullptr && !close_record_file()) write_failed();
  s.recording = 1;
  // Kept as an owned string: fopen needs a terminated name, and write_failed reports it long after
  // the caller's view may be gone.
  s.recordFileName = std::string(trim_right(name));
  s.recordFile = std::fopen(s.recordFileName.c_str(), "w");
  if (s.recordFile == nullptr) {
    // The flag was raised before the open, so it is taken back here to agree with the null
    // pointer.
    s.recording = 0;
    error_channel() << "could not open wwc file " << s.recordFileName << '\n';
    stop_program(kFailureStatus);
  }
}

void wwcclose(std::string_view name) {
  X11InterfaceStateType& s = X11InterfaceState;
  if (s.recording != 1 || s.recordFile == nullptr) {
    error_channel() << "ww commands file never opened...\n";
    return;
  }
  // Must precede the close, as put_line writes to the stream still held in the state.
  put_line("*end_wwc\t" + std::string(trim_right(name)));
  if (!close_record_file()) write_failed();
}

void wwcsetstart() {
  if (recording()) put_line("*start_set");
}

void wwcsetend() {
  if (recording()) put_line("*end_set");
}

void wwc_winfnt(int font_index) {
  if (recording()) put_record("*winfnt", {font_index});
}

void wwc_linescale(int x_origin, float x_offset, float x_factor, int y_origin, float y_offset,
                   float y_factor) {
  if (recording()) {
    // The three values for x come first, then the three for y, each group an integer followed by
    // two reals.
    put_record("*linescale", {x_origin, x_offset, x_factor, y_origin, y_offset, y_factor});
  }
}

void wwc_axiscale(int width, int height, float x_minimum, float x_maximum, float y_minimum,
                  float y_maximum, float x_factor, float y_factor, float factor, float x_offset,
                  float y_offset) {
  if (recording()) {
    // The tail makes this numbers line end in a blank before its newline.
    put_record("*axiscale",
               {width, height, x_minimum, x_maximum, y_minimum, y_maximum, x_factor, y_factor,
                factor, x_offset, y_offset},
               " ");
  }
}

void wwc_horaxishdw(float x_minimum, float x_maximum, int left_x, int right_x, int axis_y,
                    float x_offset, float x_factor, int mode, std::string_view title) {
  // One test guards both the numbers and the title; put_text does not check for itself and would
  // use a null stream.
  if (!recording()) return;
  put_record("*horaxishdw",
             {x_minimum, x_maximum, left_x, right_x, axis_y, x_offset, x_factor, mode});
  put_text(title);
}

void wstxptwwc(int x, int y, std::string_view text) {
  if (!recording()) return;
  put_record("*wstxpt", {x, y});
  put_text(text);
}

// The unnamed arguments are accepted but not recorded, so the result is an ordinary "*wstxpt"
// record.
void textatxywwc(int x, int y, std::string_view text, std::string_view, int) {
  wstxptwwc(x, y, text);
}

void textatxyfontwwc(int x, int y, std::string_view text, int, std::string_view, int) {
  wstxptwwc(x, y, text);
}

void viewtextwwc(std::string_view text, int line, int alignment, int size_class) {
  if (!recording()) return;
  put_record("*viewtext", {line, alignment, size_class});
  put_text(text);
}

void win3dwwc(int menu_width, int left, int right, int top, int bottom, int left_x, int right_x,
              int top_y, int bottom_y, int width, int height) {
  if (recording()) {
    put_record("*win3d", {menu_width, left, right, top, bottom, left_x, right_x, top_y, bottom_y,
                          width, height});
  }
}

void elinewwc(int x, int y, int operation) {
  // Uses the default mode, so this record is written even while inPlot is 1.
  if (recording()) put_record("*eline", {x, y, operation});
}

void eswlinewwc(int x1, int y1, int x2, int y2) {
  if (recording(Plot::Suppressed)) put_record("*eswline", {x1, y1, x2, y2});
}

void edwlinewwc(int x1, int y1, int x2, int y2) {
  if (recording(Plot::Suppressed)) put_record("*edwline", {x1, y1, x2, y2});
}

void edlinewwc(int x1, int y1, int x2, int y2, int spacing) {
  if (recording(Plot::Suppressed)) put_record("*edline", {x1, y1, x2, y2, spacing});
}

void edashwwc(int x1, int y1, int x2, int y2, int dash_length) {
  if (recording(Plot::Suppressed)) put_record("*edash", {x1, y1, x2, y2, dash_length});
}

void echainwwc(int x1, int y1, int x2, int y2, int dash_length) {
  if (recording(Plot::Suppressed)) put_record("*echain", {x1, y1, x2, y2, dash_length});
}

void esymbolwwc(int x, int y, int kind, int size) {
  if (recording(Plot::Suppressed)) put_record("*esymbol", {x, y, kind, size});
}

void etplotwwc(float x, float y, int operation, int symbol) {
  // For (1.5, 2.0, 3, 4) the line is "1.500000 2.000000 3 4".
  if (recording()) put_record("*etplot", {x, y, operation, symbol});
}

void etlabelwwc(std::string_view text, float x, float y, int alignment, int size_class) {
  if (!recording()) return;
  put_record("*etlabel", {x, y, alignment, size_class});
  put_text(text);
}

void vrtaxiswwc(float y_minimum, float y_maximum, int axis_x, int bottom_y, int top_y,
                float y_offset, float y_factor, int mode, float, int, int side,
                std::string_view title) {
  if (!recording()) return;
  // The side is the last number, after the mode; the "*horaxis" record ends with the mode.
  put_record("*vrtaxis",
             {y_minimum, y_maximum, axis_x, bottom_y, top_y, y_offset, y_factor, mode, side});
  put_text(title);
}

void horaxiswwc(float x_minimum, float x_maximum, int left_x, int right_x, int axis_y,
                float x_offset, float x_factor, int mode, float, int, std::string_view title) {
  if (!recording()) return;
  put_record("*horaxis", {x_minimum, x_maximum, left_x, right_x, axis_y, x_offset, x_factor, mode});
  put_text(title);
}

}  // namespace halv
