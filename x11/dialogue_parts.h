// The parts the dialogues of the dialogue strip are built from: text buttons
// drawn flat or briefly pressed, whose boxes are kept for the hit tests; an
// edit field with an I-beam caret; and the editing of that field key by key.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <string_view>

#include "x11/x11_state.h"

namespace halv {

// The button drawers: `n` characters of the label in a button of `w`
// character cells (wider when the label needs it), sitting on `baseline`
// with its left at `left`, in the dialogue font. Mode '-' draws it, '!'
// shows it pressed for 200 milliseconds and then drawn again, any other
// character only keeps its box. Each keeps its own box (okBox, defaultBox,
// helpButtonBox, commandBox, commandBox2).
void okbutton(std::string_view label, int n, int w, int& baseline, int& left, char mode);
void defaultbutton(std::string_view label, int n, int w, int& baseline, int& left, char mode);
void helpbutton(std::string_view label, int n, int w, int& baseline, int& left, char mode);
void commandbutton(std::string_view label, int n, int w, int& baseline, int& left, char mode);
void commandbutton2(std::string_view label, int n, int w, int& baseline, int& left, char mode);
// The choice button of letter 'a' to 'g' (choiceBoxes), always drawn flat;
// another letter draws and keeps nothing.
void choicebutton(std::string_view label, int n, int w, int& baseline, int& left, char letter);

// An edit field: framed and white, the first `shown` characters of the text
// and the caret at caret_x, in the current font.
void drawfield(PixelPoint upper_left, PixelPoint lower_right, std::string_view text, int caret_x,
               int shown);

// What an edit field's owner keeps: how many characters its value holds,
// how many count as text, how many fit the field, and the caret's place
// (the buffer position before which it stands, and its pixel x).
struct EditValues {
  int maxLength = 0;
  int length = 0;
  int capacity = 0;
  int caretIndex = 0;
  int caretX = 0;
};
// The characters drawn: the length while it leaves room, else the capacity.
int shown_chars(const EditValues& e);

// Applies one key press to the text of the ask dialogues' field
// (editFieldBox): the arrow keys move the caret, Backspace and Delete remove
// the character before it, printable characters are inserted at it, Tab,
// Escape and refused keys ring the bell, and a full field also writes
// "editing: char string is full." on the error channel. Return shows "ok"
// pressed and sets going_on to 0.
void track_edit_str(std::string& buffer, XKeyEvent& key, EditValues& e, int& going_on);

// Inside the library: the same editing on any field box; with keypad_digits
// the keypad's 4 and 6 are the alternative arrow keys (else its arrows).
// True when the key was Return or line feed, which changes nothing.
bool edit_field_key(std::string& buffer, XKeyEvent& key, const PixelBox& field, EditValues& e,
                    bool keypad_digits);

}  // namespace halv
