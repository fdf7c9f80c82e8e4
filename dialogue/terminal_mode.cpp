/*
 * Sets the terminal mode and keeps count of the lines left on the page, both held in TerminalMode.
 * SETTERM has to run first: it takes the mode from its argument or asks for it, and starts text or
 * graphic working. Code about to write calls CHKPAGE, which takes the lines off the count, or
 * calls EMPAGE when they do not fit. EMPAGE makes the break that suits the mode and refills the
 * count. In a mode other than the four named ones, CHKPAGE and EMPAGE return without doing
 * anything.
 */
#include "dialogue/terminal_mode.h"

#include <algorithm>
#include <cstdlib>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "x11/boxes_layout.h"
#include "x11/feedback_store.h"
#include "x11/fonts_text.h"
#include "x11/message_boxes.h"
#include "x11/window_open.h"
#include "x11/window_redraw.h"
#include "x11/x11_state.h"

namespace halv {

namespace {

constexpr std::size_t kAnswerWidth = 5;  // characters of the mode answer read
constexpr std::size_t kWindowTitleWidth = 255;
constexpr int kDialogueLines = 2;  // lines of the window's dialogue strip

struct ModeName {
  int mode;
  std::string_view name;
};
constexpr ModeName kModeNames[] = {{kTextMode, "text"},
                                   {kPagedTextMode, "page"},
                                   {kGraphicMode, "graphic"},
                                   {kScriptMode, "script"}};

bool is_text_mode(int mode) {
  return mode == kScriptMode || mode == kPagedTextMode || mode == kTextMode;
}

bool counts_pages(int mode) { return is_text_mode(mode) || mode == kGraphicMode; }

void start_text_mode(int mode) {
  TerminalMode.mode = mode;
  TerminalMode.page_length = kTextPageLength;
  TerminalMode.lines_left = kTextPageLength;
}

// Opens the graphic mode's window and lays it out: a menu column of
// menu_width characters, the dialogue strip and the feedback box. Without a
// display the library says so and the dialogues stay in text mode.
void start_graphic_mode(int width, int height, int x, int y, int menu_width, std::string_view title,
                        int title_length) {
  // Kept because the mode already reads graphic while the window is being opened; a failed winopen
  // has to put the old text mode back.
  const int kept_mode = TerminalMode.mode;
  TerminalMode.mode = kGraphicMode;
  // A negative length gives an empty title, and a length beyond the title's end is held to its
  // size: length 10 with a title of 3 characters takes 3.
  const std::size_t n = static_cast<std::size_t>(std::max(title_length, 0));
  const std::string window_title =
      cut(trim_right(title.substr(0, std::min(n, title.size()))), kWindowTitleWidth);
  // The wanted size has to be known before winopen. Note that the height goes before the width
  // here, unlike in SETTERM.
  if (width > 99) presetwinsize(height, width, x, y);
  if (winopen(kGraphicMode, window_title) != 0) {
    if (is_text_mode(kept_mode)) {
      // Only the mode is put back; the page length and the lines left were not touched, so the
      // earlier page count goes on. start_text_mode would begin a new page.
      TerminalMode.mode = kept_mode;
    } else {
      start_text_mode(kTextMode);
    }
    return;
  }
  winfnt(1);
  int box_width = 0;
  int box_height = 0;
  // Comes before dialogbox, which is given the box width and height worked out here.
  boxlayout(menu_width, kDialogueLines, box_width, box_height);
  int feedback_lines = TerminalMode.page_length;
  dialogbox(menu_width, feedback_lines, kDialogueLines, box_width, box_height);
  promptbox(" ", " ");
  // The dialogues take their fonts and the page of the feedback box from
  // the window as it now stands, as after every later relayout.
  redrawall();
}

void show_mode_options(int output) {
  for (std::string_view line :
       {"", " This program can be be executed in different", " modes as follows.", "",
        " -6 shell script mode", " -2 text with page control", " -1 text mode", "  8 graphic mode",
        ""}) {
    write_line(output, line);
  }
}

}  // namespace

void SETTERM(int mode, int input, int output, int width, int height, int x, int y, int menu_width,
             std::string_view title, int title_length) {
  std::string answer;
  // A valid answer goes round the loop once more, so the tests at the top start the mode both for
  // the argument and for a typed answer.
  for (;;) {
    if (answer == "-6" || mode == kScriptMode) return start_text_mode(kScriptMode);
    if (mode == kPagedTextMode || answer == "-2") return start_text_mode(kPagedTextMode);
    if (mode == kTextMode || answer == "-1") return start_text_mode(kTextMode);
    if (mode == kGraphicMode || answer == "8") {
      return start_graphic_mode(width, height, x, y, menu_width, title, title_length);
    }
    write_line(output, " Terminal mode (type ? for options): ");
    std::string line;
    const int status = read_line(input, line);
    // Other read errors ask again; at the end of the input that would repeat forever, so it is
    // handled apart.
    if (status == kIoEnd) stop_at_end_of_input("SETTERM");
    if (status != 0) {
      edisp(output, is_permission_status(status)
                        ? "Permission error reading terminal type. Try again."
                        : "Error reading terminal type. Try again.");
      continue;
    }
    // Cut first, then trimmed: "-6   abc" becomes "-6   " and then "-6", which is accepted.
    // Leading blanks stay, so " -6" is not understood.
    answer = std::string(trim_right(cut(line, kAnswerWidth)));
    if (answer == "-6" || answer == "-2" || answer == "-1" || answer == "8") continue;
    // The first character decides, so "?x" shows the options too.
    if (column(answer, 1) == '?') {
      show_mode_options(output);
    } else {
      write_line(output, "Did not understand your response: " + pad(answer, kAnswerWidth) +
                             ".  Please try again.");
    }
  }
}

void TERMNAME(int mode, std::string& name, int width) {
  // Cleared first, so that a mode missing from the table leaves the name empty instead of an older
  // one.
  name.clear();
  for (const ModeName& m : kModeNames) {
    if (m.mode == mode) name = cut(m.name, static_cast<std::size_t>(std::max(width, 0)));
  }
}

void EMPAGE(int brk, int confirm, int skip) {
  const int mode = TerminalMode.mode;
  if (mode == kGraphicMode) {
    // In graphic mode a skip hands over to pageskip and leaves the line count as it was.
    if (skip != 0) return pageskip();
    if (brk == 1) {
      feedframe();
      TerminalMode.lines_left = TerminalMode.page_length;
    }
    if (confirm == 1) continuebox("  ", "  ", "continue");
    return;
  }
  if (!is_text_mode(mode) || skip != 0) return;
  if (brk == 1) {
    // Script mode matches neither branch: it writes nothing and waits for nobody, and only the
    // count below is refilled.
    if (mode == kPagedTextMode) {
      write_line(TerminalChannels.output, "");
      write_prompt(TerminalChannels.output, " " + std::string(50, '-') + ">>");
      std::string answer;
      // The line read is dropped; any text, or just Enter, goes on.
      if (read_line(TerminalChannels.input, answer) == kIoEnd) stop_at_end_of_input("EMPAGE");
    } else if (mode == kTextMode) {
      write_line(TerminalChannels.output, "  ");
    }
  }
  TerminalMode.lines_left = TerminalMode.page_length;
}

void EMPAGE100() { EMPAGE(1, 0, 0); }
void EMPAGE110() { EMPAGE(1, 1, 0); }
void EMPAGE010() { EMPAGE(0, 1, 0); }
void EMPAGE101() { EMPAGE(1, 0, 1); }

void CHKPAGE(int lines) {
  if (!counts_pages(TerminalMode.mode)) return;
  // Widened before taking the absolute value, because the lowest int has no positive counterpart
  // in an int.
  const long long n = std::llabs(static_cast<long long>(lines));
  // An exact fit does not break: with 5 left, 5 lines leave 0, while 8 lines break first. With -8
  // the break comes too, but nothing is taken off.
  if (TerminalMode.lines_left - n < 0) {
    EMPAGE110();
    // Taken from the refilled page. A block longer than a whole page leaves the count below zero,
    // so the next call breaks again.
    if (lines > 0) TerminalMode.lines_left -= static_cast<int>(n);
  } else if (lines >= 0) {
    TerminalMode.lines_left -= static_cast<int>(n);
  }
}

}  // namespace halv
