/*
 * Runs two modal dialogues in the strip held in dialogueBox. Both make the dialogue font current,
 * work out positions from the strip's right edge leftwards, draw through a local lambda and then
 * loop on events until there is an answer. When repaints accepts an event, redrawall restores the
 * window and the lambda puts the dialogue back on it. Presses are matched against the button boxes
 * in the shared X11InterfaceState; a press outside them goes to eventdispatch, whose result 2 also
 * calls for a new drawing.
 */
#include "x11/message_boxes.h"

#include <algorithm>
#include <cctype>

#include "common/waits.h"
#include "x11/boxes_layout.h"
#include "x11/dialogue_kit.h"
#include "x11/dialogue_parts.h"
#include "x11/entry_points.h"
#include "x11/event_dispatch.h"
#include "x11/fonts_text.h"
#include "x11/window_redraw.h"

namespace halv {

namespace {

constexpr int kPressedWait = 50;  // milliseconds
constexpr int kClosingWait = 100;
// One past the seven options, so it can never equal an option's number.
constexpr int kHelpAnswer = 8;

X11InterfaceStateType& st() { return X11InterfaceState; }

int trimmed(std::string_view text) {
  int length = 1;
  ftrimlen(text, static_cast<int>(text.size()), length);
  return length;
}

// The advance of a text plus two character cells, or 0 for a text without
// an advance.
int padded_advance(std::string_view text) {
  const int advance = text_advance(text);
  return advance > 0 ? advance + 2 * st().charWidth : 0;
}

// A choice button's pressed look; it is not drawn flat again.
void press_choice(int option, std::string_view label) {
  X11InterfaceStateType& s = st();
  const PixelBox& box = s.choiceBoxes[option];
  draw_box(box, s.interfacePixel[kGrey64], kBoxPressed);
  waitms(kPressedWait);
  XSetForeground(s.display, s.gc, s.interfacePixel[kWhite]);
  XSetBackground(s.display, s.gc, s.interfacePixel[kGrey64]);
  draw_label(box.lower.x + 3, box.upper.y - 3, label);
  // The graphics context is shared, so its colours are put back; later drawing with it would
  // otherwise come out white on grey.
  XSetForeground(s.display, s.gc, s.foregroundPixel);
  XSetBackground(s.display, s.gc, s.backgroundPixel);
}

void clear_strip() { draw_box(st().dialogueBox, st().interfacePixel[kWhite], kBoxPanel); }

// Two text lines in the strip from x1 and x2, cleared first.
void draw_lines(std::string_view line1, int x1, std::string_view line2, int x2) {
  X11InterfaceStateType& s = st();
  const PixelBox& d = s.dialogueBox;
  clear_strip();
  // The first baseline lies lineHeight + 5 above the second: with a line height of 13 and the
  // strip's bottom at 600 they are 579 and 597.
  draw_label(x1, d.upper.y - s.lineHeight - 8, line1);
  draw_label(x2, d.upper.y - 3, line2);
  XFlush(s.display);
}

}  // namespace

void continuebox(std::string_view message1, std::string_view message2, std::string_view label) {
  X11InterfaceStateType& s = st();
  const WindowSize noted = window_size();
  // Must come before charWidth and the advances are read, because the positions below are built
  // from them.
  FontScope font(s.dialogueFont);
  const int p = trimmed(message1);
  const int q = trimmed(message2);
  const int r = trimmed(label);
  const std::string_view m1 = first_chars(message1, p);
  const std::string_view m2 = first_chars(message2, q);
  const std::string_view text = first_chars(label, r);
  const PixelBox& d = s.dialogueBox;
  const int cw = s.charWidth;
  int button_left = d.upper.x - r * cw - 12;
  // The first message may run to the strip's right edge, the second must end before the button,
  // and both start at the smaller x. With the edge at 800, cells of 7 and a label of 8,
  // button_left is 732; messages of 20 and 10 characters ask for 646 and 648, so left is 646
  // unless a measured advance needs more.
  int left = std::min({button_left, d.upper.x - (p + 2) * cw, button_left - (q + 2) * cw,
                       d.upper.x - (std::max(text_advance(m1), 0) + 5),
                       button_left - (std::max(text_advance(m2), 0) + 5)});
  // Messages too long for the strip start just inside its left edge.
  if (d.lower.x > left) left = d.lower.x + 2;
  const auto draw = [&] {
    draw_lines(m1, left, m2, left);
    // Read from the state at each drawing, so a strip whose height in the window changed in
    // redrawall is followed.
    int baseline = st().dialogueBox.upper.y;
    choicebutton(text, r, r + 1, baseline, button_left, 'a');
  };
  draw();
  show_cross_cursor();
  for (bool going_on = true; going_on;) {
    XEvent event;
    wait_event(event);
    if (event.type == KeyPress) {
      XFlush(s.display);
      going_on = false;
    } else if (event.type == ButtonPress) {
      if (in_box(s.choiceBoxes[0], event.xbutton.x, event.xbutton.y)) {
        press_choice(0, text);
      } else if (eventdispatch(event) == 2) {
        draw();
      }
      going_on = false;
    } else if (repaints(event, noted)) {
      redrawall();
      draw();
    }
  }
  drop_queued_events();
  show_arrow_cursor();
  waitms(kClosingWait);
  clear_strip();
}

void choicebox(std::string_view prompt1, std::string_view prompt2,
               const std::array<std::string_view, 7>& options, int& result) {
  X11InterfaceStateType& s = st();
  FontScope font(s.dialogueFont);
  const int cw = s.charWidth;
  const int p1 = trimmed(prompt1);
  const int p2 = trimmed(prompt2);
  const std::string_view line1 = first_chars(prompt1, p1);
  const std::string_view line2 = first_chars(prompt2, p2);
  const int pad1 = padded_advance(line1);
  const int pad2 = padded_advance(line2);
  std::array<int, kChoiceOptions> n{};
  std::array<int, kChoiceOptions> w{};
  for (int k = 0; k < kChoiceOptions; ++k) {
    n[k] = trimmed(options[k]);
    w[k] = padded_advance(first_chars(options[k], n[k]));
  }
  // The last option shown: c, else b, when it has at least two characters
  // (a single character counts as no option); then d to g likewise.
  int t = n[2] >= 2 ? 3 : (n[1] >= 2 ? 2 : 0);
  // Gaps are kept: trimmed lengths 4, 3, 1, 1, 5, 1, 1 give t = 5, so c and d get buttons too.
  for (int k = 3; k < kChoiceOptions; ++k) {
    if (n[k] >= 2) t = k + 1;
  }
  // t is 0 or at least 2, so an option a on its own ends here, before anything is drawn.
  if (t < 2) return;

  const WindowSize noted = window_size();
  // Laid out from right to left with gaps of 6 pixels. With the edge at 800 and cells of 7, "?"
  // starts at 783; two options 60 and 50 wide then start at 661 and 727.
  int help_left = s.dialogueBox.upper.x - 2 * cw - 3;
  std::array<int, kChoiceOptions> left{};
  left[t - 1] = help_left - w[t - 1] - 6;
  for (int k = t - 2; k >= 0; --k) left[k] = left[k + 1] - w[k] - 6;
  const int prompt2_x = left[0] - pad2;
  int prompt1_x = left[0] - pad1;
  if (prompt1_x <= 1) prompt1_x = 5;
  const auto draw = [&] {
    draw_lines(line1, prompt1_x, line2, prompt2_x);
    int baseline = st().dialogueBox.upper.y;
    for (int k = 0; k < t; ++k) {
      choicebutton(options[k], n[k], n[k] + 2, baseline, left[k], static_cast<char>('a' + k));
    }
    helpbutton("?", 1, 2, baseline, help_left, '-');
  };
  draw();

  // 0 means unanswered and keeps the loop running.
  result = 0;
  show_cross_cursor();
  while (result == 0) {
    XEvent event;
    wait_event(event);
    if (event.type == KeyPress) {
      const KeyPressed key = translate_key(event.xkey);
      if (key.text.empty()) continue;
      // The cast keeps tolower defined for character codes above 127; 'C' becomes 'c' and answers
      // 3.
      const int letter = std::tolower(static_cast<unsigned char>(key.text[0]));
      if (letter < 'a' || letter >= 'a' + kChoiceOptions) continue;
      // Only the options shown can be answered.
      if (letter - 'a' < t) {
        result = letter - 'a' + 1;
      } else {
        ring_bell();
      }
    } else if (event.type == ButtonPress) {
      const int x = event.xbutton.x;
      const int y = event.xbutton.y;
      for (int k = 0; k < t && result == 0; ++k) {
        if (in_box(s.choiceBoxes[k], x, y)) {
          press_choice(k, first_chars(options[k], n[k]));
          result = k + 1;
        }
      }
      // Without this an answered press would also be tested against "?" and passed to the
      // dispatcher.
      if (result != 0) break;
      if (in_box(s.helpButtonBox, x, y)) {
        int baseline = s.dialogueBox.upper.y;
        helpbutton("?", 1, 2, baseline, help_left, '!');
        result = kHelpAnswer;
      } else if (eventdispatch(event) == 2) {
        draw();
      }
    } else if (repaints(event, noted)) {
      redrawall();
      draw();
    }
  }
  drop_queued_events();
  show_arrow_cursor();
  // True for an option, false for the help answer 8, as t is at most 7.
  if (result <= t) {
    waitms(kClosingWait);
    clear_strip();
  }
}

}  // namespace halv
