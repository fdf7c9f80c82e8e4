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
  Number(long v) : text(std::to_string(v)) {}
  Number(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(v));
    text = buffer;
  }
  std::string text;
};

enum class Plot { Records, Suppressed };

bool recording(Plot plot = Plot::Records) {
  const X11InterfaceStateType& s = X11InterfaceState;
  if (s.recording != 1 || s.recordFile == nullptr) return false;
  return plot == Plot::Records || s.inPlot != 1;
}

void put_line(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), X11InterfaceState.recordFile);
  std::fputc('\n', X11InterfaceState.recordFile);
}

// The keyword line and the numbers line of one record; `tail` ends the
// numbers line before its newline.
void put_record(std::string_view keyword, std::initializer_list<Number> numbers,
                std::string_view tail = {}) {
  put_line(keyword);
  std::string line;
  for (const Number& n : numbers) {
    if (!line.empty()) line += ' ';
    line += n.text;
  }
  line += tail;
  put_line(line);
}

void put_text(std::string_view text) { put_line(trim_right(text)); }

}  // namespace

void wwcopen(std::string_view name) {
  X11InterfaceStateType& s = X11InterfaceState;
  s.recording = 1;
  const std::string file(trim_right(name));
  s.recordFile = std::fopen(file.c_str(), "w");
  if (s.recordFile == nullptr) {
    s.recording = 0;
    error_channel() << "could not open wwc file " << file << '\n';
    stop_program(kFailureStatus);
  }
}

void wwcclose(std::string_view name) {
  X11InterfaceStateType& s = X11InterfaceState;
  if (s.recording != 1 || s.recordFile == nullptr) {
    error_channel() << "ww commands file never opened...\n";
    return;
  }
  s.recording = 0;
  put_line("*end_wwc\t" + std::string(trim_right(name)));
  std::fclose(s.recordFile);
  s.recordFile = nullptr;
}

void wwcsetstart() {
  if (recording()) put_line("*start_set");
}

void wwcsetend() {
  if (recording()) put_line("*end_set");
}

void wwc_winfnt(long font_index) {
  if (recording()) put_record("*winfnt", {font_index});
}

void wwc_wstxpt(long x, long y, std::string_view text) {
  if (!recording()) return;
  put_record("*wstxpt", {x, y});
  put_text(text);
}

void wwc_viewtext(long line, long alignment, long size_class, std::string_view text) {
  if (!recording()) return;
  put_record("*viewtext", {line, alignment, size_class});
  put_text(text);
}

void wwc_win3d(long menu_width, long left, long right, long top, long bottom, long left_x,
               long right_x, long top_y, long bottom_y, long width, long height) {
  if (recording()) {
    put_record("*win3d", {menu_width, left, right, top, bottom, left_x, right_x, top_y, bottom_y,
                          width, height});
  }
}

void wwc_eline(long x, long y, long operation) {
  if (recording()) put_record("*eline", {x, y, operation});
}

void wwc_eswline(long x1, long y1, long x2, long y2) {
  if (recording(Plot::Suppressed)) put_record("*eswline", {x1, y1, x2, y2});
}

void wwc_edwline(long x1, long y1, long x2, long y2) {
  if (recording(Plot::Suppressed)) put_record("*edwline", {x1, y1, x2, y2});
}

void wwc_edline(long x1, long y1, long x2, long y2, long spacing) {
  if (recording(Plot::Suppressed)) put_record("*edline", {x1, y1, x2, y2, spacing});
}

void wwc_edash(long x1, long y1, long x2, long y2, long dash_length) {
  if (recording(Plot::Suppressed)) put_record("*edash", {x1, y1, x2, y2, dash_length});
}

void wwc_echain(long x1, long y1, long x2, long y2, long dash_length) {
  if (recording(Plot::Suppressed)) put_record("*echain", {x1, y1, x2, y2, dash_length});
}

void wwc_esymbol(long x, long y, long kind, long size) {
  if (recording(Plot::Suppressed)) put_record("*esymbol", {x, y, kind, size});
}

void wwc_linescale(long x_origin, float x_offset, float x_factor, long y_origin, float y_offset,
                   float y_factor) {
  if (recording()) {
    put_record("*linescale", {x_origin, x_offset, x_factor, y_origin, y_offset, y_factor});
  }
}

void wwc_axiscale(long width, long height, float x_minimum, float x_maximum, float y_minimum,
                  float y_maximum, float x_factor, float y_factor, float factor, float x_offset,
                  float y_offset) {
  if (recording()) {
    put_record("*axiscale", {width, height, x_minimum, x_maximum, y_minimum, y_maximum, x_factor,
                             y_factor, factor, x_offset, y_offset},
               " ");
  }
}

void wwc_etplot(float x, float y, long operation, long symbol) {
  if (recording()) put_record("*etplot", {x, y, operation, symbol});
}

void wwc_etlabel(float x, float y, long alignment, long size_class, std::string_view text) {
  if (!recording()) return;
  put_record("*etlabel", {x, y, alignment, size_class});
  put_text(text);
}

void wwc_vrtaxis(float y_minimum, float y_maximum, long axis_x, long bottom_y, long top_y,
                 float y_offset, float y_factor, long mode, long side, std::string_view title) {
  if (!recording()) return;
  put_record("*vrtaxis",
             {y_minimum, y_maximum, axis_x, bottom_y, top_y, y_offset, y_factor, mode, side});
  put_text(title);
}

void wwc_horaxis(float x_minimum, float x_maximum, long left_x, long right_x, long axis_y,
                 float x_offset, float x_factor, long mode, std::string_view title) {
  if (!recording()) return;
  put_record("*horaxis", {x_minimum, x_maximum, left_x, right_x, axis_y, x_offset, x_factor, mode});
  put_text(title);
}

void wwc_horaxishdw(float x_minimum, float x_maximum, long left_x, long right_x, long axis_y,
                    float x_offset, float x_factor, long mode, std::string_view title) {
  if (!recording()) return;
  put_record("*horaxishdw",
             {x_minimum, x_maximum, left_x, right_x, axis_y, x_offset, x_factor, mode});
  put_text(title);
}

}  // namespace halv
