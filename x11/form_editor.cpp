/*
 * Shows a modal form of text, toggle, separator, clickable and editable lines and runs it until a
 * toggle, a 'c' line or the ok button ends it. fprofma copies the caller's lines and fields into
 * the shared X11 state, works out the geometry into a Form, saves the pixels underneath and then
 * loops over events. Presses in the inner area go to press_line, which may start an edit; keys go
 * to edit_key, which writes the text back to the state after each key. On leaving, the fields are
 * copied to the caller and the saved area is restored.
 */
#include "x11/form_editor.h"

#include <algorithm>
#include <ostream>

#include "common/fixed_text.h"
#include "common/units.h"
#include "common/waits.h"
#include "x11/boxes_layout.h"
#include "x11/dialogue_kit.h"
#include "x11/dialogue_parts.h"
#include "x11/entry_points.h"
#include "x11/fonts_text.h"
#include "x11/help_box.h"
#include "x11/lines.h"
#include "x11/window_redraw.h"

namespace halv {

namespace {

constexpr int kClickWait = 300;  // milliseconds after a click on a line
constexpr int kMissedFieldWait = 900;
// The edit buffer is longer than the text put into it: start_editing fills 96 blanks and copies at
// most 82 characters of the field over them.
constexpr int kEditBuffer = 96;
constexpr int kBlankedEdit = 82;
constexpr int kHelpPage = 20;
constexpr int kDefaultLeft = 110;
constexpr int kDefaultBottomGap = 70;

X11InterfaceStateType& st() { return X11InterfaceState; }

int trimmed(std::string_view text, int width) {
  int length = 1;
  ftrimlen(text, width, length);
  return length;
}

// The open form: its lines and fields, its geometry in the font current at
// the opening, and which field is being edited.
struct Form {
  int lines = 0;
  std::string_view kinds;
  // The spans and string views in this struct refer to the caller's data, so a Form must not
  // outlive the fprofma call; changes to states reach the caller at once.
  std::span<const long> fieldLengths;
  std::span<long> states;
  std::string_view title;
  int left = 0;
  int bottom = 0;
  int top = 0;
  int right = 0;
  int width = 0;
  int lh = 0;
  int cw = 0;
  std::vector<int> lineLength;
  // For each line, the index of its field, or -1 when it has none. Test it before using it as an
  // index into fieldBox or fieldLength.
  std::vector<int> fieldOfLine;
  std::vector<int> fieldLength;
  std::vector<PixelBox> fieldBox;
  std::vector<PixelBox> toggleBox;
  PixelBox inner;
  int okLeft = 0;
  int helpLeft = 0;
  int edited = -1;  // the field being edited, or -1
  int editedLine = -1;
  EditValues edit;

  char kind(int i) const {
    // Lines beyond the end of kinds count as plain text instead of reading past it.
    return static_cast<std::size_t>(i) < kinds.size() ? kinds[static_cast<std::size_t>(i)] : ' ';
  }
  int line_top(int i) const { return top + 5 + (lh + 4) * (i + 1); }
  int baseline(int i) const { return line_top(i) + 5; }
};

void draw_text_of(int x, int y, const std::string& text, int length) {
  draw_label(x, y, first_chars(text, length));
}

void draw_toggle(const Form& f, int i) {
  const X11InterfaceStateType& s = st();
  const PixelBox& box = f.toggleBox[static_cast<std::size_t>(i)];
  draw_box(box, s.interfacePixel[kWhite], kBoxPanel);
  // Only state 1 is filled; the panel drawn before it has already wiped an earlier fill, so
  // switching off needs no extra step.
  if (f.states[static_cast<std::size_t>(i)] == 1) {
    draw_box(box, s.interfacePixel[kGrey64], kBoxInsideFill);
  }
}

// A field framed and white with its stored text, without a caret.
void draw_field(const Form& f, int line) {
  const X11InterfaceStateType& s = st();
  const int k = f.fieldOfLine[static_cast<std::size_t>(line)];
  const PixelBox& box = f.fieldBox[static_cast<std::size_t>(k)];
  draw_box(box, s.interfacePixel[kWhite], kBoxPanel);
  draw_text_of(box.lower.x + 5, f.line_top(line) + 4, s.formFields[k],
               f.fieldLength[static_cast<std::size_t>(k)]);
}

void draw_form(Form& f, bool again) {
  X11InterfaceStateType& s = st();
  const PixelBox panel = make_box(f.left, f.top, f.right, f.bottom);
  draw_box(panel, s.interfacePixel[kGrey92], kBoxPanel);
  draw_box(panel, s.interfacePixel[kGrey92], kBoxFrame);
  draw_box(f.inner, s.interfacePixel[kWhite], kBoxPanel);
  int baseline = f.bottom;
  okbutton("ok", 2, 3, baseline, f.okLeft, '-');
  helpbutton("?", 1, 2, baseline, f.helpLeft, '-');
  draw_label(f.left + 10, f.bottom - 5, field_text(f.title));
  const int x0 = f.left;
  for (int i = 0; i < f.lines; ++i) {
    const std::string& text = s.formLines[i];
    const int n = f.lineLength[static_cast<std::size_t>(i)];
    const int y = f.baseline(i);
    switch (f.kind(i)) {
      case 't':
        draw_toggle(f, i);
        draw_text_of(x0 + 25, y, text, n);
        break;
      case 'e':
        draw_text_of(x0 + 10, y, text, n);
        // An editable line beyond the fields given shows its label only.
        if (f.fieldOfLine[static_cast<std::size_t>(i)] >= 0) draw_field(f, i);
        break;
      case '-':
        // The line is drawn with the shared graphics context, so its foreground is put back
        // straight after for whatever draws next.
        XSetForeground(s.display, s.gc, s.interfacePixel[kGrey64]);
        xlinew(f.left + 20, f.line_top(i), f.right - 20, f.line_top(i), 2);
        XSetForeground(s.display, s.gc, s.foregroundPixel);
        break;
      case 'l':
        draw_text_of(x0 + 20, y, text, n);
        break;
      case 'c':
        draw_text_of(x0 + 10, y, text, n);
        break;
      default:
        draw_text_of(x0 + (again ? 15 : 10), y, text, n);
        break;
    }
  }
  XFlush(s.display);
}

// Starts editing the field of `line` with the caret at the clicked cell.
void start_editing(Form& f, int line, int x) {
  X11InterfaceStateType& s = st();
  const int k = f.fieldOfLine[static_cast<std::size_t>(line)];
  const PixelBox& box = f.fieldBox[static_cast<std::size_t>(k)];
  const int n = f.fieldLength[static_cast<std::size_t>(k)];
  s.formEditBuffer.assign(kEditBuffer, ' ');
  s.formEditBuffer.replace(0, static_cast<std::size_t>(std::min(n, kBlankedEdit)), s.formFields[k],
                           0, static_cast<std::size_t>(std::min(n, kBlankedEdit)));
  // maxLength is the length the caller allows and length the text there now, while capacity is how
  // many characters fit the box: one 85 pixels wide with characters of 8 gives 81 / 8 = 10.
  EditValues& e = f.edit;
  e.maxLength = static_cast<int>(f.fieldLengths[static_cast<std::size_t>(k)]);
  e.length = n;
  e.capacity = (box.upper.x - box.lower.x - 4) / f.cw;
  const int shown = shown_chars(e);
  const int start = box.lower.x + 5;
  // The press picks a cell but never one past the shown text: with start at 221 and characters of
  // 8, a press at 245 gives cell 3 and a caret at 245.
  e.caretIndex = std::min((x - start) / f.cw, shown);
  e.caretX = start + e.caretIndex * f.cw;
  // With a single shown character the caret goes after it, wherever in the field the press fell.
  if (shown == 1) {
    e.caretIndex = 1;
    e.caretX = start + f.cw;
  }
  f.edited = k;
  f.editedLine = line;
  drawfield(box.lower, box.upper, s.formEditBuffer, e.caretX, shown);
}

// A press in the inner area; true when it ends the form.
bool press_line(Form& f, int x, int y, long& result) {
  X11InterfaceStateType& s = st();
  // The inner area is one row taller than the form has lines: 3 lines with a step of 20 give 80
  // pixels, so a press in the fourth row yields 3 and is turned away by the test below.
  const int line = (y - (f.top + 5)) / (f.lh + 4);
  error_channel() << "fprofma: i " << line << " y " << y << " lineheight " << f.lh + 4 << "\n";
  if (line >= f.lines) return false;
  const std::size_t i = static_cast<std::size_t>(line);
  bool ends = false;
  switch (f.kind(line)) {
    case 't':
      f.states[i] = f.states[i] == 0 ? 1 : 0;
      draw_toggle(f, line);
      // Xlib buffers its requests, so without this flush the changed toggle might not appear until
      // after the wait, when the form is already closing.
      XFlush(s.display);
      waitms(kClickWait);
      result = line;
      ends = true;
      break;
    case '-':
    case 'l':
      waitms(kClickWait);
      break;
    case 'c':
      waitms(kClickWait);
      // State 2 tells the caller that this line was clicked. It does not last: the next fprofma
      // call with the same states sets it back to 0.
      f.states[i] = 2;
      result = line;
      ends = true;
      break;
    case 'e':
      if (f.fieldOfLine[i] >= 0 &&
          in_box(f.fieldBox[static_cast<std::size_t>(f.fieldOfLine[i])], x, y)) {
        start_editing(f, line, x);
        // Starting an edit leaves the form open, so this result holds only until the toggle, 'c'
        // line or ok press that ends the form replaces it.
        result = line;
      } else {
        XFlush(s.display);
        waitms(kMissedFieldWait);
      }
      break;
    default:
      break;
  }
  XSetForeground(s.display, s.gc, s.foregroundPixel);
  XSetBackground(s.display, s.gc, s.backgroundPixel);
  return ends;
}

void edit_key(Form& f, XKeyEvent& key, int field_width) {
  X11InterfaceStateType& s = st();
  const std::size_t k = static_cast<std::size_t>(f.edited);
  // A true return ends the edit: the field is drawn again from the store without a caret, and
  // further keys are ignored until another field is pressed.
  if (edit_field_key(s.formEditBuffer, key, f.fieldBox[k], f.edit, true)) {
    draw_field(f, f.editedLine);
    f.edited = -1;
    f.editedLine = -1;
    return;
  }
  // The store is brought up to date after every key that continues the edit, so pressing another
  // field, a toggle or ok keeps what was typed.
  s.formFields[f.edited] =
      cut(s.formEditBuffer, static_cast<std::size_t>(std::min(field_width, kFormFieldWidth)));
  f.fieldLength[k] = f.edit.length;
}

}  // namespace

void fprofma(std::vector<std::string>& fields, int field_count, int field_width,
             std::string_view title, std::span<const std::string> lines, int line_count,
             std::string_view kinds, int left, int bottom, int width,
             std::span<const long> field_lengths, std::span<long> states, long& result,
             int help_count) {
  X11InterfaceStateType& s = st();
  if (line_count <= 0) {
    // With no lines there is no form: at most one waiting event is dropped, and result and the
    // fields stay as they were.
    if (XPending(s.display) > 0) drop_next_event();
    return;
  }
  s.helpCount = std::min(help_count, kHelpStoreLines);
  Form f;
  // The smallest of the four limits is used, so each line index below is valid in the store, in
  // lines and in states.
  f.lines = std::min(
      {line_count, kFormLines, static_cast<int>(lines.size()), static_cast<int>(states.size())});
  f.kinds = kinds;
  f.fieldLengths = field_lengths;
  f.states = states;
  f.title = title;
  for (int i = 0; i < f.lines; ++i) {
    const std::string& text = lines[static_cast<std::size_t>(i)];
    s.formLines[i] = cut(text, kFormLineWidth);
    f.lineLength.push_back(trimmed(s.formLines[i], static_cast<int>(s.formLines[i].size())));
    long& state = f.states[static_cast<std::size_t>(i)];
    // States start as 0 or 1; any other value, such as the 2 left by a click on a 'c' line,
    // becomes 0.
    if (state != 0 && state != 1) state = 0;
  }
  const int n_fields = std::min({field_count, kFormLines, static_cast<int>(field_lengths.size())});
  // The caller's vector is grown here because the copy back at the end writes all n_fields
  // entries.
  if (static_cast<int>(fields.size()) < n_fields) fields.resize(static_cast<std::size_t>(n_fields));
  for (int k = 0; k < n_fields; ++k) {
    s.formFields[k] =
        cut(pad(fields[static_cast<std::size_t>(k)], static_cast<std::size_t>(field_width)),
            kFormFieldWidth);
    f.fieldLength.push_back(trimmed(s.formFields[k], std::min(field_width, kFormFieldWidth)));
  }
  result = -1;

  // A left of 0 asks for the default place, and the bottom passed in is then replaced as well.
  if (left == 0) {
    left = kDefaultLeft;
    bottom = s.sizeHints.height - kDefaultBottomGap;
  }
  const int form_font = s.currentFontIndex;
  f.lh = s.lineHeight;
  f.cw = s.charWidth;
  // Three lines with a line height of 16 take 4 * 20 + 16 + 13 = 109 pixels: the inner rows, the
  // strip with title and buttons, and the margins.
  const int height = (f.lines + 1) * (f.lh + 4) + f.lh + 13;
  f.left = left;
  f.bottom = bottom;
  f.top = bottom - height;
  f.right = left + width * f.cw + 20;
  f.width = width;
  f.okLeft = f.right - 5 * f.cw - 10;
  f.helpLeft = f.right - 2 * f.cw - 5;
  f.inner = make_box(left + 5, f.top + 5, f.right - 5, bottom - f.lh - 8);
  int next_field = 0;
  for (int i = 0; i < f.lines; ++i) {
    const int y = f.baseline(i);
    f.toggleBox.push_back(make_box(left + 10, y - f.lh, left + 20, y));
    f.fieldOfLine.push_back(-1);
    // Fields are handed out in order to the 'e' lines, so the second 'e' line gets field 1
    // whatever lines stand between. Once the fields run out, an 'e' line keeps -1.
    if (f.kind(i) != 'e' || next_field >= n_fields) continue;
    // The box starts right after its label: with left 110, characters of 8 and a label of 12, x1
    // is 110 + 10 + 96 = 216, and a field of 10 ends at 301.
    const int x1 = left + 10 + f.cw * f.lineLength[static_cast<std::size_t>(i)];
    const int length = static_cast<int>(field_lengths[static_cast<std::size_t>(next_field)]);
    f.fieldBox.push_back(make_box(x1, y - f.lh, x1 + f.cw * length + 5, f.line_top(i) + 7));
    f.fieldOfLine.back() = next_field++;
  }
  // This must come before the first drawing, or the form itself would be saved. The extra pixel in
  // each direction takes in the right and bottom edges.
  SavedArea under({left, f.top}, width * f.cw + 21, height + 1);
  draw_form(f, false);

  for (bool going_on = true; going_on;) {
    XEvent event;
    wait_event(event);
    if (event.type == ButtonPress) {
      const int x = event.xbutton.x;
      const int y = event.xbutton.y;
      int baseline = f.bottom;
      if (in_box(f.inner, x, y)) {
        going_on = !press_line(f, x, y, result);
      } else if (in_box(s.helpButtonBox, x, y)) {
        helpbutton("?", 1, 2, baseline, f.helpLeft, '!');
        int answer = 0;
        // The fourth-last choice depends on the help length: more than 20 lines pass 1, otherwise
        // 0.
        helpbox(left - 10, f.top - 25, s.helpCount > kHelpPage ? 1 : 0, 0, answer);
      } else if (in_box(s.okBox, x, y)) {
        okbutton("ok", 2, 3, baseline, f.okLeft, '!');
        // One more than the number of lines, so ok cannot be mistaken for a line index, which ends
        // at f.lines - 1.
        result = f.lines + 1;
        going_on = false;
      }
    } else if (event.type == KeyPress) {
      if (f.edited >= 0) edit_key(f, event.xkey, field_width);
    } else if (became_visible(event) || event.type == ConfigureNotify) {
      // The window is repainted first, as it would otherwise cover the form. The font is then
      // checked because the geometry in f was computed for form_font.
      redrawall();
      // The form keeps the font it was opened with.
      if (s.currentFontIndex != form_font) winfnt(form_font);
      draw_form(f, true);
    }
  }

  // The fields go back however the form ended; there is no way out that discards the edits. Each
  // is padded to field_width, so the caller gets its fixed width again.
  for (int k = 0; k < n_fields; ++k) {
    fields[static_cast<std::size_t>(k)] =
        pad(s.formFields[k], static_cast<std::size_t>(std::max(field_width, 0)));
  }
  clear_box(make_box(left, f.top, left + width * f.cw + 20, bottom));
  under.restore();
  // Events that queued up while the form was open or closing are dropped, so that a leftover click
  // does not act on whatever waits for events next.
  drop_queued_events();
  XFlush(s.display);
}

}  // namespace halv
