/*
 * Draws graph axes step by step: line, tick and, where there is room, a number. The vertical and
 * the horizontal routines share start_axis, which selects the font, lets the caller's record
 * function run and measures the labels, and end_axis, which puts the earlier font back. Both
 * horizontal axes run through horizontal_axis and differ only in the function that turns a value
 * into the number shown and in the record they write. Character sizes come from the shared window
 * state and follow the current font, so measuring and drawing must stay between start_axis and
 * end_axis.
 */
#include "x11/axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "x11/draw_records.h"
#include "x11/entry_points.h"
#include "x11/fonts_text.h"
#include "x11/lines.h"
#include "x11/user_plot.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

// Only the horizontal axes use this; the vertical one tests with whole(), which is exact. A
// minimum of 3.00005 therefore counts as whole on a horizontal axis but not on a vertical one.
constexpr float kWholeTolerance = 0.0001f;  // a horizontal minimum this close is whole

// What the three axes share before they draw: the title, the font they
// found, the label width in characters and the number of steps.
struct AxisStart {
  std::string title;
  // The font to go back to; end_axis uses it only if font_changed is set.
  int noted = 0;
  bool font_changed = false;
  int label_width = 0;
  int count = 0;
};

// Counts the padding too: 12.34 in format 1 becomes "  12.3", six characters, so labels of one
// format mostly come out equally wide.
int label_length(int format, float value) {
  int half_width = 0;
  std::string text;
  axisnumber(format, value, half_width, text);
  return static_cast<int>(text.size());
}

// Selects the dialogue font unless it is current; `record` writes the
// axis's record between that and the measuring.
AxisStart start_axis(std::string_view title, float minimum, float maximum, float step, int format,
                     const std::function<float(float)>& shown,
                     const std::function<void()>& record) {
  X11InterfaceStateType& s = X11InterfaceState;
  AxisStart a;
  a.title = std::string(field_text(title));
  a.noted = s.currentFontIndex;
  if (a.noted != s.dialogueFont) {
    winfnt(s.dialogueFont);
    a.font_changed = true;
  }
  record();
  // Only the two ends of the range are measured, and their wider label stands for all. They go
  // through `shown` first, because a divided value can need fewer digits than the raw one.
  a.label_width =
      std::max(label_length(format, shown(minimum)), label_length(format, shown(maximum)));
  // A step of 0 labels the minimum alone.
  a.count = step == 0.0f ? 1 : truncate_pixel((maximum - minimum) / step + 1.0f);
  return a;
}

void end_axis(const AxisStart& a) {
  if (a.font_changed) winfnt(a.noted);
}

bool whole(float v) { return v - std::trunc(v) == 0.0f; }

// Mode 1 with a minimum that is not whole: below 0 the axis line is drawn
// to the minimum itself, above 0 to the first step after it, which becomes
// the first value labelled (one step fewer). Returns the pixel the line
// has reached (`start` when the minimum is 0).
int whole_step_start(float minimum, float step, int start, const std::function<int(float)>& at,
                     const std::function<void(int)>& line_to, float& v, int& count) {
  if (minimum < 0.0f) {
    const int reached = at(minimum);
    line_to(reached);
    return reached;
  }
  if (minimum > 0.0f) {
    v = minimum + step;
    const int reached = at(v);
    line_to(reached);
    // Without this the loop would run one step past the maximum: 0.5 to 3 in steps of 0.5 counts
    // 6, but from 1.0 only 5 values are left.
    --count;
    return reached;
  }
  return start;
}

void horizontal_axis(float x_minimum, float x_maximum, int left_x, int right_x, int axis_y,
                     float x_offset, float x_factor, int mode, float step, int format,
                     std::string_view title, const std::function<float(float)>& shown,
                     const std::function<void()>& record) {
  X11InterfaceStateType& s = X11InterfaceState;
  AxisStart a = start_axis(title, x_minimum, x_maximum, step, format, shown, record);
  // Positions always use the undivided value; `shown` affects the label text alone.
  const auto px = [&](float v) { return left_x + truncate_pixel((v + x_offset) * x_factor); };
  float v = x_minimum;
  int previous = left_x;
  if (mode == 1 && std::fabs(x_minimum - std::trunc(x_minimum)) > kWholeTolerance) {
    previous = whole_step_start(
        x_minimum, step, left_x, px, [&](int x) { xline1(left_x, axis_y, x, axis_y); }, v, a.count);
  }
  const int label_pixels = a.label_width * s.charWidth;
  int last_right = 0;
  for (int i = 0; i < a.count; ++i) {
    int half_width = 0;
    std::string label;
    axisnumber(format, shown(v), half_width, label);
    const int x = px(v);
    xline1(previous, axis_y, x, axis_y);
    xline1(x, axis_y, x, axis_y + 5);
    const int left = x - label_pixels / 2;
    // Labels are given the common width, not their own, and need one free character between them.
    // With 36-pixel labels and 6-pixel characters, a label at x 100 takes 82 to 118, so the next
    // needs a left edge of 124, which means x 142 or more. A label left out keeps its short tick
    // but gets no longer one.
    if (left >= s.charWidth + last_right) {
      draw_text(x - half_width, axis_y + s.lineHeight + 5, label, s.textDefault);
      last_right = left + label_pixels;
      xline1(x, axis_y + 5, x, axis_y + 7);
    }
    v += step;
    previous = left_x;
  }
  // The last step may stop short of the maximum (9 in a range of 0 to 10 by 3), so the line is
  // carried on to the end.
  xline1(previous, axis_y, px(x_maximum), axis_y);
  const int n = static_cast<int>(a.title.size());
  const int title_x = (right_x - left_x) / 2 + left_x - (n * s.charWidth) / 2;
  // A title so long that centring would push it to the window's left edge is left out.
  if (title_x > 5) draw_text(title_x, s.graphicBox.upper.y - 10, a.title, s.textDefault);
  end_axis(a);
  XFlush(s.display);
}

}  // namespace

// half_width depends on the font current at the call, so select the drawing font first. For the
// formats above 2 it is 0, and a horizontal label then starts at its tick instead of being centred
// on it.
void axisnumber(int format, float value, int& half_width, std::string& text) {
  char buffer[64];
  const double v = value;
  switch (format) {
    case 0:
      std::snprintf(buffer, sizeof buffer, "%d", truncate_pixel(value));
      break;
    case 1:
      std::snprintf(buffer, sizeof buffer, "%6.1f", v);
      break;
    case 2:
      std::snprintf(buffer, sizeof buffer, "%6.2f", v);
      break;
    default:
      std::snprintf(buffer, sizeof buffer, "%6.1g", v);
      break;
  }
  text = buffer;
  const bool fixed = format >= 0 && format <= 2;
  half_width = fixed ? static_cast<int>(text.size()) * X11InterfaceState.charWidth / 2 : 0;
}

void vrtaxis(float y_minimum, float y_maximum, int axis_x, int bottom_y, int top_y, float y_offset,
             float y_factor, int mode, float step, int format, int side, std::string_view title) {
  X11InterfaceStateType& s = X11InterfaceState;
  const auto same = [](float v) { return v; };
  AxisStart a = start_axis(title, y_minimum, y_maximum, step, format, same, [&] {
    vrtaxiswwc(y_minimum, y_maximum, axis_x, bottom_y, top_y, y_offset, y_factor, mode, step,
               format, side, title);
  });
  // Subtracted because window y grows downwards: with bottom_y 400, offset 0 and factor 10, the
  // value 5 lies at y 350.
  const auto py = [&](float v) { return bottom_y - truncate_pixel((v + y_offset) * y_factor); };
  float v = y_minimum;
  int previous = bottom_y;
  if (mode == 1 && !whole(y_minimum)) {
    previous = whole_step_start(
        y_minimum, step, bottom_y, py, [&](int y) { xline1(axis_x, bottom_y, axis_x, y); }, v,
        a.count);
  }
  const int half = s.lineHeight / 2;
  int last_baseline = s.windowHeight;
  const int x5 = side == 0 ? axis_x - 5 : axis_x + 5;
  const int x8 = side == 0 ? axis_x - 8 : axis_x + 8;
  const int label_x =
      side == 0 ? axis_x - (a.label_width + 1) * s.charWidth : axis_x + s.charWidth + 4;
  for (int i = 0; i < a.count; ++i) {
    int half_width = 0;
    std::string label;
    axisnumber(format, v, half_width, label);
    const int y = py(v);
    xline1(axis_x, previous, axis_x, y);
    xline1(axis_x, y, x5, y);
    const int baseline = y + half;
    // Labels climb the window, so each baseline must lie at least a line and a half above the last
    // one drawn: more than 18 pixels for a line height of 12. Starting from the window height
    // holds the first label to the same distance from the bottom edge.
    if (baseline < last_baseline - (half + s.lineHeight)) {
      draw_text(label_x, baseline, label, s.textDefault);
      xline1(x5, y, x8, y);
      last_baseline = baseline;
    }
    v += step;
    previous = y;
  }
  xline1(axis_x, previous, axis_x, py(y_maximum));

  // The title downwards, one character per line, centred on the axis area.
  const int n = static_cast<int>(a.title.size());
  const int title_x =
      side == 0 ? s.graphicBox.lower.x + 2 * s.charWidth : s.graphicBox.upper.x - 4 * s.charWidth;
  // For 5 characters of line height 12 between y 100 and 400, 60 is less than 300, and the first
  // baseline is 150 + 100 - 30 = 220.
  if (n > 0 && n * s.lineHeight < bottom_y - top_y) {
    int baseline = (bottom_y - top_y) / 2 + top_y - n * half;
    for (char c : a.title) {
      draw_text(title_x, baseline, std::string(1, c), s.textDefault);
      baseline += s.lineHeight;
    }
  }
  end_axis(a);
}

void horaxis(float x_minimum, float x_maximum, int left_x, int right_x, int axis_y, float x_offset,
             float x_factor, int mode, float step, int format, std::string_view title) {
  horizontal_axis(
      x_minimum, x_maximum, left_x, right_x, axis_y, x_offset, x_factor, mode, step, format, title,
      [](float v) { return v; },
      [&] {
        horaxiswwc(x_minimum, x_maximum, left_x, right_x, axis_y, x_offset, x_factor, mode, step,
                   format, title);
      });
}

void horaxishdw(float x_minimum, float x_maximum, int left_x, int right_x, int axis_y,
                float x_offset, float x_factor, int mode, float step, int format, int kind,
                float divisor, std::string_view title) {
  // A divisor of 0 falls back to the plain value, which keeps the division below from ever meeting
  // it. With divisor 60, the value 120 is labelled 2 but stays at the pixel of 120.
  const bool divided = kind >= 0 && kind <= 3 && divisor != 0.0f;
  horizontal_axis(
      x_minimum, x_maximum, left_x, right_x, axis_y, x_offset, x_factor, mode, step, format, title,
      [=](float v) { return divided ? v / divisor : v; },
      [&] {
        wwc_horaxishdw(x_minimum, x_maximum, left_x, right_x, axis_y, x_offset, x_factor, mode,
                       title);
      });
}

}  // namespace halv
