/*
 * Keeps the feedback lines, the help lines and the dialogue strip's place in the shared X11 state
 * and draws the first and last of these. feedappend stores a line and calls feedredraw, which fits
 * the page length to the box, draws the lines that end at feedLast and then has feedscrollbar draw
 * the bar from the same counters. promptbox lays the strip out afresh before drawing its two
 * lines, as the place depends on the window size and the dialogue font.
 */
#include "x11/feedback_store.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "x11/boxes_layout.h"
#include "x11/dialogue_kit.h"
#include "x11/entry_points.h"
#include "x11/fonts_text.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

X11InterfaceStateType& st() { return X11InterfaceState; }

constexpr int kTrackWidth = 9;  // the scroll bar beside the feedback box

// The trimmed length of a field of `width` characters (1 for a blank one).
int trimmed(std::string_view text, int width) {
  int length = 1;
  ftrimlen(text, width, length);
  return length;
}

}  // namespace

void feedscroll(int, int page_length, int shown) {
  st().feedPageLength = page_length;
  st().feedShown = shown;
}

void feedappend(std::string_view line, int, int width) {
  X11InterfaceStateType& s = st();
  if (width < 2) return;
  const std::string text =
      pad(line.substr(0, std::min<std::size_t>(line.size(), static_cast<std::size_t>(width))),
          kFeedbackStoreWidth);
  if (s.feedCount < kFeedbackSlots) {
    s.feedLines[++s.feedCount] = text;
  } else {
    // The store is counted from 1 and its order is the order of arrival, so a full store moves
    // every line down one slot, losing slot 1, and the new line takes the last slot.
    for (int k = 1; k < kFeedbackSlots; ++k) s.feedLines[k] = s.feedLines[k + 1];
    s.feedLines[kFeedbackSlots] = text;
  }
  // A new line brings the view back to the newest line, even when the box had been scrolled up.
  s.feedLast = s.feedCount;
  feedredraw();
}

void feedframe() { draw_box(st().feedbackBox, st().interfacePixel[kWhite], kBoxPanel); }

void feedredraw() {
  X11InterfaceStateType& s = st();
  FontScope font(s.feedbackFont);
  const PixelBox& box = s.feedbackBox;
  s.visibleFeedbackLines = (box.upper.y - box.lower.y) / (s.lineHeight + 1);
  if (s.visibleFeedbackLines != s.feedPageLength) {
    // The count of lines shown above the last one changes with the page: going from a page of 10
    // to 15 turns 8 into 13.
    s.feedShown += s.visibleFeedbackLines - s.feedPageLength;
    s.feedPageLength = s.visibleFeedbackLines;
  }
  // Early on there may be fewer lines than a page; the floor of 1 keeps the loop inside the store.
  const int first = std::max(s.feedLast - s.feedShown, 1);
  draw_box(box, s.interfacePixel[kWhite], kBoxInside);
  const int room = box.upper.x - box.lower.x - 15;
  for (int i = first; i <= s.feedLast; ++i) {
    const std::string& line = s.feedLines[i];
    int n = trimmed(line, kFeedbackStoreWidth);
    // Long lines are cut to the box: with 600 pixels of room and characters of 7, a line of 100
    // needs 707, so 600 / 7 - 1 = 84 characters are drawn.
    if ((n + 1) * s.charWidth > room) n = room / s.charWidth - 1;
    if (n <= 0) continue;
    draw_label(box.lower.x + 5, box.lower.y + (s.lineHeight + 1) * (i - first + 1) + 1,
               first_chars(line, n));
  }
  feedscrollbar();
  font.restore();
  XFlush(s.display);
}

void feedscrollbar() {
  X11InterfaceStateType& s = st();
  const PixelBox& box = s.feedbackBox;
  s.scrollTrack = make_box(box.lower.x - kTrackWidth, box.lower.y, box.lower.x, box.upper.y);
  draw_box(s.scrollTrack, s.interfacePixel[kWhite], kBoxPanel);
  const int h = box.upper.y - box.lower.y - 1;
  int thumb = h;
  int below = 0;
  if (s.feedCount > s.feedPageLength) {
    thumb = s.feedPageLength * h / s.feedCount;
    // With 100 lines, a page of 20 and h of 200, the thumb is 40 high; at feedLast 80 it stands 40
    // above the bottom. At feedLast 10 the sum would be 180 + 40, so below is cut to 160 and the
    // thumb stays in the track.
    below = (s.feedCount - s.feedLast) * h / s.feedCount;
    if (thumb + below > h) below = h - thumb;
  }
  const int y2 = box.upper.y - below - 1;
  s.scrollThumb = make_box(box.lower.x - 8, y2 - thumb, box.lower.x - 1, y2);
  draw_box(s.scrollThumb, s.interfacePixel[kGrey64], kBoxInside);
}

void layout_dialogue_box() {
  X11InterfaceStateType& s = st();
  FontScope font(s.dialogueFont);
  // The old place is copied before it is overwritten, since the clearing below compares the two.
  const PixelBox last = s.dialogueBox;
  s.dialogueBox =
      make_box(2, s.windowHeight - 2 * s.lineHeight - 11, s.windowWidth - 2, s.windowHeight - 3);
  // The last dialogue, drawn in a taller font at the same window bottom,
  // reached higher than this one will: its rows above the new strip (with
  // its top frame line) go back to the window's background.
  const PixelBox& now = s.dialogueBox;
  // With a window height of 600, a line height of 20 puts the top at 549 and one of 16 at 557, so
  // rows 549 to 556 are cleared. After a height change the bottoms differ and nothing is cleared.
  if (last.upper.y == now.upper.y && last.lower.y < now.lower.y) {
    clear_box(make_box(last.lower.x, last.lower.y, last.upper.x, now.lower.y - 1), false);
  }
}

void promptbox(std::string_view line1, std::string_view line2) {
  X11InterfaceStateType& s = st();
  FontScope font(s.dialogueFont);
  s.promptShown = 2;
  layout_dialogue_box();
  const PixelBox& d = s.dialogueBox;
  draw_box(d, s.interfacePixel[kWhite], kBoxPanel);
  draw_label(d.lower.x + 2, d.upper.y - s.lineHeight - 8, field_text(line1));
  draw_label(d.lower.x + 2, d.upper.y - 3, field_text(line2));
  XFlush(s.display);
}

void helpstore(std::span<const std::string> lines, int count, int width) {
  X11InterfaceStateType& s = st();
  // The store holds 60 lines; the help box shows no more than it holds.
  s.helpCount = std::min(count, kHelpStoreLines);
  s.helpWidth = width;
  // Copying stops at the lines really given, while helpCount keeps the count asked for, up to the
  // store's size. Unlike the feedback store, this one is counted from 0.
  const int n = std::min(s.helpCount, static_cast<int>(lines.size()));
  for (int k = 0; k < n; ++k) {
    s.helpLines[k] = pad(lines[static_cast<std::size_t>(k)], kHelpStoreWidth);
  }
}

}  // namespace halv
