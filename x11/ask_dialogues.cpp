/*
 * Shows a question strip with prompts, buttons and an edit field, then runs its event loop until
 * the user finishes. Each dialogue takes two calls: the box function lays out and draws the strip,
 * and the matching ask function edits the value. Between them the prompts, label lengths and field
 * width live in X11InterfaceState, so the box call must come first and both calls need the same
 * labels. The answer comes back as the edited text, and status tells which button other than ok
 * ended the loop.
 */
#include "x11/ask_dialogues.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "x11/boxes_layout.h"
#include "x11/dialogue_kit.h"
#include "x11/dialogue_parts.h"
#include "x11/entry_points.h"
#include "x11/event_dispatch.h"
#include "x11/feedback_store.h"
#include "x11/fonts_text.h"
#include "x11/help_box.h"
#include "x11/window_redraw.h"

namespace halv {

namespace {

constexpr int kEditBuffer = 160;
constexpr int kHelpPage = 20;  // help lines on one page of the help box

X11InterfaceStateType& st() { return X11InterfaceState; }

// Decides the button order and which clicks count; String is the one kind without a command
// button.
enum class AskKind { String, StringCommand, Integer, StringTwoCommands };

// The buttons' left edges and the edit field's right edge.
struct AskButtons {
  int ok = 0;
  int help = 0;
  int deflt = 0;
  int command1 = 0;
  int command2 = 0;
  int fieldRight = 0;
};

int trimmed(std::string_view text) {
  int length = 1;
  ftrimlen(text, static_cast<int>(text.size()), length);
  return length;
}

// Distance from a prompt's start to the field: its drawn width plus a gap of two characters, or 0
// for a prompt without width.
int prompt_pad(std::string_view prompt, int length) {
  const int advance = text_advance(first_chars(prompt, length));
  return advance > 0 ? advance + 2 * st().charWidth : 0;
}

// The buttons from the dialogue strip's right edge, as each member places
// them; n and m are the trimmed lengths of the command labels.
AskButtons place_buttons(AskKind kind) {
  const X11InterfaceStateType& s = st();
  const int right = s.dialogueBox.upper.x;
  const int cw = s.charWidth;
  const int n = s.askPrompt.label1Length;
  const int m = s.askPrompt.label2Length;
  AskButtons b;
  // The multiples of cw add up the button widths used when drawing: 3 for ok, 2 each for help and
  // default, label length plus 1 for a command. Every button adds a gap of 5. With right at 800
  // and cw 8, ok starts at 800 - 56 - 15 = 729, help at 758 and default at 779.
  b.ok = right - 7 * cw - 15;
  b.help = right - 4 * cw - 10;
  b.deflt = right - 2 * cw - 5;
  switch (kind) {
    case AskKind::String:
      b.fieldRight = b.ok - 5;
      break;
    case AskKind::StringCommand:
      b.command1 = right - (n + 8) * cw - 20;
      b.fieldRight = b.command1 - 5;
      break;
    case AskKind::Integer:
      // Here the command stands at the right end, so the other three move left by its n + 1
      // characters and one more gap.
      b.ok = right - (n + 8) * cw - 20;
      b.help = right - (n + 5) * cw - 15;
      b.deflt = right - (n + 3) * cw - 10;
      b.command1 = right - (n + 1) * cw - 5;
      b.fieldRight = b.ok - 5;
      break;
    case AskKind::StringTwoCommands:
      b.command1 = right - (n + m + 9) * cw - 25;
      b.command2 = right - (m + 8) * cw - 20;
      b.fieldRight = b.command1 - 5;
      break;
  }
  return b;
}

// The edit field under the buttons' row and the prompts left of it.
void place_field_and_prompts(const AskButtons& b, int line_height) {
  X11InterfaceStateType& s = st();
  AskPromptStateType& a = s.askPrompt;
  const PixelBox& d = s.dialogueBox;
  const int cw = s.charWidth;
  PixelBox& e = s.editFieldBox;
  // y grows downwards, so lower is the top left corner and upper the bottom right; the field is
  // measured up from the strip's bottom edge.
  e.lower.y = d.upper.y - line_height - 6;
  e.upper.y = d.upper.y - 2;
  e.upper.x = b.fieldRight;
  // Room for fieldWidth characters plus two: a right edge of 724, width 20 and cw 8 give 724 - 176
  // = 548. If that falls too close to the strip's left edge, the field starts 5 pixels inside it
  // and shows fewer characters.
  const int x1 = e.upper.x - (a.fieldWidth + 2) * cw;
  e.lower.x = x1 > d.lower.x + 4 ? x1 : d.lower.x + 5;
  a.prompt2X = e.lower.x - prompt_pad(a.prompt2, a.prompt2Length);
  a.prompt1X = e.lower.x - prompt_pad(a.prompt1, a.prompt1Length);
  // A long first prompt starts at 5 instead of left of the window. It is drawn above the field, so
  // it may extend over the field's columns.
  if (a.prompt1X <= 1) a.prompt1X = 5;
}

struct AskLabels {
  std::string_view label1;
  std::string_view label2;
};

// Draws the dialogue: the prompts, the buttons in their normal look and the
// empty field; `text` (its first `shown` characters) goes into the field.
void draw_ask(AskKind kind, const AskButtons& b, const AskLabels& labels, bool clear,
              std::string_view text, int shown) {
  X11InterfaceStateType& s = st();
  const AskPromptStateType& a = s.askPrompt;
  const PixelBox& d = s.dialogueBox;
  if (clear) draw_box(d, s.interfacePixel[kWhite], kBoxPanel);
  draw_label(a.prompt1X, d.upper.y - s.lineHeight - 8, first_chars(a.prompt1, a.prompt1Length));
  draw_label(a.prompt2X, d.upper.y - 3, first_chars(a.prompt2, a.prompt2Length));
  int baseline = d.upper.y;
  int left = b.command1;
  if (kind != AskKind::String) {
    commandbutton(labels.label1, a.label1Length, a.label1Length + 1, baseline, left, '-');
  }
  if (kind == AskKind::StringTwoCommands) {
    left = b.command2;
    commandbutton2(labels.label2, a.label2Length, a.label2Length + 1, baseline, left, '-');
  }
  left = b.help;
  helpbutton("?", 1, 2, baseline, left, '-');
  left = b.deflt;
  defaultbutton("d", 1, 2, baseline, left, '-');
  left = b.ok;
  okbutton("ok", 2, 3, baseline, left, '-');
  draw_box(s.editFieldBox, s.interfacePixel[kWhite], kBoxPanel);
  const PixelBox& e = s.editFieldBox;
  // Text starts one character inside the field; set_caret and run_ask count from the same point,
  // so the three have to change together.
  draw_label(e.lower.x + s.charWidth, e.upper.y - 3, first_chars(text, shown));
  XFlush(s.display);
}

void layout(AskKind kind, std::string_view prompt1, std::string_view prompt2,
            const AskLabels& labels, int field_width) {
  X11InterfaceStateType& s = st();
  AskPromptStateType& a = s.askPrompt;
  a.fieldWidth = field_width;
  a.prompt1 = std::string(prompt1);
  a.prompt2 = std::string(prompt2);
  FontScope font(s.dialogueFont);
  a.prompt1Length = trimmed(prompt1);
  a.prompt2Length = trimmed(prompt2);
  a.label1Length = kind == AskKind::String ? 0 : trimmed(labels.label1);
  a.label2Length = kind == AskKind::StringTwoCommands ? trimmed(labels.label2) : 0;
  // The strip is laid out for the window first, so that everything is
  // placed in it as it is drawn.
  layout_dialogue_box();
  const AskButtons b = place_buttons(kind);
  place_field_and_prompts(b, s.lineHeight);
  draw_ask(kind, b, labels, true, {}, 0);
}

// Puts the caret in the field at the cell of index, or after the first
// character of a field that shows one.
void set_caret(EditValues& e, int index) {
  const X11InterfaceStateType& s = st();
  const int start = s.editFieldBox.lower.x + s.charWidth;
  e.caretIndex = index;
  e.caretX = start + index * s.charWidth;
  if (shown_chars(e) == 1) {
    e.caretIndex = 1;
    e.caretX = start + s.charWidth;
  }
}

void draw_edit_field(const std::string& buffer, const EditValues& e) {
  const PixelBox& box = st().editFieldBox;
  drawfield(box.lower, box.upper, buffer, e.caretX, shown_chars(e));
}

void run_ask(AskKind kind, std::string& value, const AskLabels& labels, int& status, int width) {
  X11InterfaceStateType& s = st();
  // The loop measures and places in the dialogue font, as the layout did.
  FontScope font(s.dialogueFont);
  const WindowSize noted = window_size();
  // Recomputed from the label lengths that layout stored, not from the labels passed to this call.
  AskButtons b = place_buttons(kind);
  const int line_height = s.lineHeight;
  const int cw = s.charWidth;
  std::string buffer(static_cast<std::size_t>(std::max(kEditBuffer, width + 2)), ' ');
  const std::string current = pad(value, static_cast<std::size_t>(std::max(width, 0)));
  const int n = trimmed(current);
  buffer.replace(0, static_cast<std::size_t>(n), current, 0, static_cast<std::size_t>(n));
  EditValues e;
  e.maxLength = width;
  e.length = n;
  const PixelBox& field = s.editFieldBox;
  // Whole characters that fit after the left margin: a field from 548 to 724 with cw 8 gives (177
  // - 8) / 8 = 21.
  e.capacity = (field.upper.x - field.lower.x + 1 - cw) / cw;
  draw_label(field.lower.x + cw, field.upper.y - 3, first_chars(buffer, shown_chars(e)));
  XFlush(s.display);
  show_cross_cursor();
  set_caret(e, n);
  draw_edit_field(buffer, e);

  const bool clears_on_dispatch = kind != AskKind::String;
  int going_on = 1;
  while (going_on == 1) {
    XEvent event;
    wait_event(event);
    if (event.type == KeyPress) {
      track_edit_str(buffer, event.xkey, e, going_on);
    } else if (event.type == ButtonPress) {
      const int x = event.xbutton.x;
      const int y = event.xbutton.y;
      int baseline = s.dialogueBox.upper.y;
      if (in_box(field, x, y)) {
        const int start = field.lower.x + cw;
        // Turns the click into a character cell: with start 556 and cw 8, x 583 gives 27 / 8 = 3.
        // A click beyond the text is then pulled back to just after the last shown character.
        set_caret(e, (x - start) / cw);
        const int shown = shown_chars(e);
        if (e.caretX > start + shown * cw) {
          e.caretIndex = shown;
          e.caretX = start + shown * cw;
        }
        draw_edit_field(buffer, e);
      } else if (in_box(s.okBox, x, y)) {
        okbutton("ok", 2, 3, baseline, b.ok, '!');
        // status is not written for ok, so the caller has to preset it to something other than 1,
        // 2 or 3 to recognise this case.
        going_on = 0;
      } else if (in_box(s.defaultBox, x, y)) {
        defaultbutton("d", 1, 2, baseline, b.deflt, '!');
        // The buffer stays as edited; putting the default value in place is left to the caller on
        // seeing 1.
        status = 1;
        going_on = 0;
      } else if (kind != AskKind::String && in_box(s.commandBox, x, y)) {
        // The kind is tested before the box because commandBox is shared state and may still hold
        // the place of an earlier dialogue's button.
        const int n1 = s.askPrompt.label1Length;
        commandbutton(labels.label1, n1, n1 + 1, baseline, b.command1, '!');
        status = 2;
        going_on = 0;
      } else if (kind == AskKind::StringTwoCommands && in_box(s.commandBox2, x, y)) {
        const int n2 = s.askPrompt.label2Length;
        commandbutton2(labels.label2, n2, n2 + 1, baseline, b.command2, '!');
        status = 3;
        going_on = 0;
      } else if (in_box(s.helpButtonBox, x, y)) {
        helpbutton("?", 1, 2, baseline, b.help, '!');
        int result = 0;
        // The third argument is 1 only when the help needs more than one page: 0 for 20 lines, 1
        // for 21. The question stays open afterwards.
        helpbox(0, 0, s.helpCount > kHelpPage ? 1 : 0, 0, result);
      } else {
        eventdispatch(event);
        // Handling the event may have switched fonts, and draw_ask places its text by the current
        // font's measures.
        if (s.currentFontIndex != s.dialogueFont) winfnt(s.dialogueFont);
        draw_ask(kind, b, labels, clears_on_dispatch, buffer, shown_chars(e));
      }
    } else if (became_visible(event)) {
      redrawall();
      draw_ask(kind, b, labels, true, buffer, shown_chars(e));
    } else if (event.type == ConfigureNotify && window_size() != noted) {
      redrawall();
      // The buttons come first, since their fieldRight fixes the field's right edge, and the
      // prompts are placed from the field's left edge.
      b = place_buttons(kind);
      place_field_and_prompts(b, line_height);
      draw_ask(kind, b, labels, false, buffer, shown_chars(e));
    }
  }
  // Leftover clicks and keys would otherwise reach whichever event loop runs next.
  drop_queued_events();
  // Returns the text with its trailing blanks: width 20 and "abc" give 20 characters. A width of 0
  // or less gives an empty string.
  value = buffer.substr(0, static_cast<std::size_t>(std::max(width, 0)));
  show_arrow_cursor();
}

}  // namespace

void askstringbox(std::string_view prompt1, std::string_view prompt2, int field_width) {
  layout(AskKind::String, prompt1, prompt2, {}, field_width);
}

void askstringcmdbox(std::string_view prompt1, std::string_view prompt2, std::string_view label,
                     int field_width) {
  layout(AskKind::StringCommand, prompt1, prompt2, {label, {}}, field_width);
}

void askintbox(std::string_view prompt1, std::string_view prompt2, std::string_view label,
               int field_width) {
  layout(AskKind::Integer, prompt1, prompt2, {label, {}}, field_width);
}

void askstring2cmdbox(std::string_view prompt1, std::string_view prompt2, std::string_view label1,
                      std::string_view label2, int field_width) {
  layout(AskKind::StringTwoCommands, prompt1, prompt2, {label1, label2}, field_width);
}

void askstring(std::string& value, int& status, int width) {
  run_ask(AskKind::String, value, {}, status, width);
}

void askstringcmd(std::string& value, std::string_view label, int& status, int width) {
  run_ask(AskKind::StringCommand, value, {label, {}}, status, width);
}

// The value is edited and returned as text, just as in askstringcmd; only the button order
// differs, and no conversion to a number takes place here.
void askint(std::string& value, std::string_view label, int& status, int width) {
  run_ask(AskKind::Integer, value, {label, {}}, status, width);
}

// status becomes 2 for label1 and 3 for label2, so swapping the labels swaps their meaning for the
// caller.
void askstring2cmd(std::string& value, std::string_view label1, std::string_view label2,
                   int& status, int width) {
  run_ask(AskKind::StringTwoCommands, value, {label1, label2}, status, width);
}

}  // namespace halv
