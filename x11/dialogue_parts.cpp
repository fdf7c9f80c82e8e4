/*
 * Draws the dialogues' buttons and the text field, and edits the field's text key by key. Each
 * button function stores its box in X11InterfaceState, where a dialogue can hit-test it later. Key
 * presses go through edit_field_key, which changes the buffer and the EditValues together and
 * redraws the field through move_caret; track_edit_str adds the pressed ok button that ends the
 * editing.
 */
#include "x11/dialogue_parts.h"

#include <X11/keysym.h>

#include <algorithm>
#include <ostream>

#include "common/units.h"
#include "common/waits.h"
#include "x11/boxes_layout.h"
#include "x11/dialogue_kit.h"
#include "x11/fonts_text.h"
#include "x11/lines.h"

namespace halv {

namespace {

constexpr int kPressWait = 200;  // milliseconds a button shows pressed

X11InterfaceStateType& st() { return X11InterfaceState; }

void draw_flat(const PixelBox& box, std::string_view label) {
  draw_box(box, st().interfacePixel[kWhite], kBoxPanel);
  draw_label(box.lower.x + 3, box.upper.y - 3, label);
}

void draw_pressed(const PixelBox& box, std::string_view label) {
  X11InterfaceStateType& s = st();
  draw_box(box, s.interfacePixel[kGrey64], kBoxPressed);
  XSetForeground(s.display, s.gc, s.interfacePixel[kWhite]);
  XSetBackground(s.display, s.gc, s.interfacePixel[kGrey64]);
  draw_label(box.lower.x + 3, box.upper.y - 3, label);
  // Without the flush the pressed look could sit in the output buffer during the wait and not be
  // seen.
  XFlush(s.display);
  XSetForeground(s.display, s.gc, s.foregroundPixel);
  XSetBackground(s.display, s.gc, s.backgroundPixel);
  waitms(kPressWait);
}

// Places the button's box (one pixel wider for `wider`), keeps it and draws
// it as the mode says.
void button(PixelBox& kept, std::string_view label, int n, int w, int baseline, int left, char mode,
            bool wider = false) {
  X11InterfaceStateType& s = st();
  // Selected before the text is measured, since the box is sized for the dialogue font; the
  // caller's font returns when the function ends.
  FontScope font(s.dialogueFont);
  const std::string_view text = first_chars(label, n);
  const int advance = text_advance(text);
  // Allows for text wider than its n cells, keeping w - n cells spare. With n 2, w 3, charWidth 8
  // and an advance of 20 this gives 28, which beats the plain 24; with an advance of 14 it gives
  // 22 and the 24 is used.
  const int text_width = advance > 0 ? (w - n) * s.charWidth + advance : 0;
  const int width = std::max(w * s.charWidth, text_width);
  // With baseline 100 and lineHeight 14 the box runs from y 80 to y 98.
  kept = make_box(left, baseline - s.lineHeight - 6, left + width + (wider ? 1 : 0), baseline - 2);
  // Mode '!' shows the button pressed, waits, then draws it flat again. Any other character than
  // these two places the box without drawing it.
  if (mode == '-' || mode == '!') {
    if (mode == '!') draw_pressed(kept, text);
    draw_flat(kept, text);
  }
  XFlush(s.display);
}

// Pixel position and index move together so that they keep naming the same cell. The callers check
// the limits and change the buffer first, because the field is redrawn here.
void move_caret(const PixelBox& field, EditValues& e, int cells, std::string& buffer) {
  e.caretX += cells * st().charWidth;
  e.caretIndex += cells;
  drawfield(field.lower, field.upper, buffer, e.caretX, shown_chars(e));
}

}  // namespace

// baseline and left are passed on by value, so the caller's variables stay as they were; the same
// holds for the other buttons.
void okbutton(std::string_view label, int n, int w, int& baseline, int& left, char mode) {
  button(st().okBox, label, n, w, baseline, left, mode);
}
void defaultbutton(std::string_view label, int n, int w, int& baseline, int& left, char mode) {
  button(st().defaultBox, label, n, w, baseline, left, mode);
}
void helpbutton(std::string_view label, int n, int w, int& baseline, int& left, char mode) {
  button(st().helpButtonBox, label, n, w, baseline, left, mode);
}
void commandbutton(std::string_view label, int n, int w, int& baseline, int& left, char mode) {
  button(st().commandBox, label, n, w, baseline, left, mode);
}
void commandbutton2(std::string_view label, int n, int w, int& baseline, int& left, char mode) {
  button(st().commandBox2, label, n, w, baseline, left, mode);
}

void choicebutton(std::string_view label, int n, int w, int& baseline, int& left, char letter) {
  // The letter is the index into choiceBoxes ('c' is box 2), so letters beyond the last option are
  // ignored.
  if (letter < 'a' || letter >= 'a' + kChoiceOptions) return;
  button(st().choiceBoxes[letter - 'a'], label, n, w, baseline, left, '-', letter == 'g');
}

void drawfield(PixelPoint upper_left, PixelPoint lower_right, std::string_view text, int caret_x,
               int shown) {
  X11InterfaceStateType& s = st();
  const PixelBox box{upper_left, lower_right};
  // Filling the box wipes out the old text and caret, so it comes before both.
  draw_box(box, s.interfacePixel[kWhite], kBoxPanel);
  draw_label(box.lower.x + s.charWidth, box.upper.y - 3, first_chars(text, shown));
  const int x = caret_x;
  const int y1 = box.lower.y;
  const int y2 = box.upper.y;
  // The caret is two short double bars with stems, centred on x: for a field from y 10 to 30 the
  // upper bars lie at 11 and 12 and the lower ones at 28 and 29.
  xline1(x - 2, y1 + 1, x + 2, y1 + 1);
  xline1(x - 2, y1 + 2, x + 2, y1 + 2);
  xline1(x, y1 + 1, x, y1 + 4);
  xline1(x - 2, y2 - 1, x + 2, y2 - 1);
  xline1(x - 2, y2 - 2, x + 2, y2 - 2);
  xline1(x, y2 - 1, x, y2 - 4);
  XFlush(s.display);
}

// With capacity 10, a length of 8 shows 8 characters, while a length of 9 or more shows 10.
int shown_chars(const EditValues& e) { return e.length + 1 < e.capacity ? e.length : e.capacity; }

// Returns true for Return or line feed and false for other keys. Movement is handled first by key
// symbol, then the first character of the key decides.
bool edit_field_key(std::string& buffer, XKeyEvent& key, const PixelBox& field, EditValues& e,
                    bool keypad_digits) {
  X11InterfaceStateType& s = st();
  const KeyPressed k = translate_key(key);
  const int cw = s.charWidth;
  // The caret may stand anywhere in the field: the buffer covers the value
  // and every cell of the field.
  const std::size_t room = static_cast<std::size_t>(std::max({e.maxLength, e.capacity, 0})) + 2;
  if (buffer.size() < room) buffer.resize(room, ' ');
  // With keypad_digits the keypad's 4 and 6 move the caret and do not type their digits, because
  // this test comes before the text is looked at.
  const bool left = k.sym == XK_Left || k.sym == (keypad_digits ? XK_KP_4 : XK_KP_Left);
  const bool right = k.sym == XK_Right || k.sym == (keypad_digits ? XK_KP_6 : XK_KP_Right);
  if (left || right) {
    // The caret must stay strictly inside the box: with the left edge at 100 and cells of 8, a
    // caret at 108 cannot move left and the bell rings.
    if (left && e.caretX - cw > field.lower.x) {
      move_caret(field, e, -1, buffer);
    } else if (right && e.caretX + cw < field.upper.x) {
      move_caret(field, e, 1, buffer);
    } else {
      ring_bell();
    }
    return false;
  }
  // Shift and similar keys give no characters.
  if (k.text.empty()) return false;
  const char c = k.text[0];
  bool enter = false;
  if (c == kReturnKey || c == kLineFeedKey) {
    enter = true;
  } else if (c == kBackspaceKey || c == kDeleteKey) {
    if (e.caretX - cw > field.lower.x && e.caretIndex >= 1 &&
        static_cast<std::size_t>(e.caretIndex) < buffer.size()) {
      // Stops one short of the buffer's end, as each step reads the next cell.
      const std::size_t end =
          std::min(static_cast<std::size_t>(std::max(e.maxLength, 0)), buffer.size() - 1);
      // Both keys remove the character before the caret: in "abcd" with caretIndex 2 the b goes,
      // leaving "acd" and caretIndex 1.
      for (std::size_t i = static_cast<std::size_t>(e.caretIndex) - 1; i < end; ++i) {
        buffer[i] = buffer[i + 1];
      }
      // A caret standing in the blanks beyond the value steps back without shortening it.
      if (e.caretIndex <= e.length) {
        buffer[static_cast<std::size_t>(std::max(e.length, 0))] = ' ';
        --e.length;
      }
      move_caret(field, e, -1, buffer);
    } else {
      ring_bell();
    }
  } else if (c == kTabKey || c == kEscapeKey) {
    ring_bell();
  } else if (c >= ' ' && c <= '~') {
    if (e.length < e.maxLength && e.caretIndex >= 0) {
      if (static_cast<std::size_t>(e.caretIndex) >= buffer.size()) {
        buffer.resize(static_cast<std::size_t>(e.caretIndex) + 1, ' ');
      }
      // Runs downwards so that each character is moved before its cell is overwritten: typing b at
      // index 1 of "acd" moves d, then c, and gives "abcd".
      for (int i = e.maxLength - 1; i > e.caretIndex; --i) {
        buffer[static_cast<std::size_t>(i)] = buffer[static_cast<std::size_t>(i - 1)];
      }
      buffer[static_cast<std::size_t>(e.caretIndex)] = c;
      ++e.length;
      move_caret(field, e, 1, buffer);
    } else {
      ring_bell();
      error_channel() << "editing: char string is full.\n";
    }
  }
  // Further characters from one key press are reported but not entered.
  if (k.text.size() > 1) error_channel() << "track_edit_str 2nd buf char " << k.text[1] << " \n";
  if (k.text.size() > 2) error_channel() << "track_edit_str 3rd buf char " << k.text[2] << " \n";
  return enter;
}

// going_on is set to 0 on Return and left alone otherwise. The ok button is redrawn from the left
// edge of okBox and the bottom of dialogueBox, so both must be set beforehand.
void track_edit_str(std::string& buffer, XKeyEvent& key, EditValues& e, int& going_on) {
  X11InterfaceStateType& s = st();
  if (!edit_field_key(buffer, key, s.editFieldBox, e, false)) return;
  int left = s.okBox.lower.x;
  int baseline = s.dialogueBox.upper.y;
  okbutton("ok", 2, 3, baseline, left, '!');
  going_on = 0;
}

}  // namespace halv
