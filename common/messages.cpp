#include "common/messages.h"

#include <utility>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/waits.h"
#include "common/window_messages.h"

namespace halv {

namespace {

constexpr std::size_t kMessageWidth = kFeedbackLineWidth;  // 124

// The lines that tell the end of input at the question being asked.
std::vector<std::string> end_of_input_lines;
const StoreReset reset_end_of_input_lines{[] { end_of_input_lines.clear(); }};

// What tells USRMSG and LUSRMSG apart: LUSRMSG (long_form) also cuts the
// first text of a one-line prompt to the message width, and words its
// failures and, in the window, its syntax error its own way.
struct MessageRoutine {
  bool long_form;
  std::string_view permission_error;
  std::string_view other_error;
};

constexpr MessageRoutine kShortMessages{false, "USRMSG: permission error composing prompt!",
                                        "USRMSG: error composing prompt!"};
constexpr MessageRoutine kLongMessages{true, "LUSRMSG: permission error composing prompt.",
                                       "LUSRMSG: error composing prompt."};

// A message line: the prefix and the trimmed text. LUSRMSG cuts it to the
// message width; USRMSG shows it whole, so that a long file name it names
// is never cut into another.
std::string message_line(const MessageRoutine& r, std::string_view prefix, std::string_view text) {
  std::string line = std::string(prefix) + columns(text, 1, trimmed_length1(text));
  return r.long_form ? cut(line, kMessageWidth) : line;
}

// Writes a prompt that leaves the cursor after it; on failure tells the user
// and answers false.
bool prompt(const MessageRoutine& r, std::string_view text) {
  const int status = write_prompt(TerminalChannels.output, std::string(text) + " ");
  if (status == 0) return true;
  edisp(TerminalChannels.output, is_permission_status(status) ? r.permission_error : r.other_error);
  return false;
}

// In graphic mode a fatal message is written on the terminal, the other
// messages go to the window.
void show_in_window(const MessageRoutine& r, std::string_view first, std::string_view second,
                    char letter) {
  if (letter == 'F' || letter == 'f') {
    const int out = TerminalChannels.output;
    write_line(out, " Fatal error: " + columns(first, 1, trimmed_length1(first)));
    write_line(out, columns(second, 1, trimmed_length1(second)));
    pausesec(2);
    stop_program(kFailureStatus);
  }
  window_message(first, second, letter, r.long_form);
}

void show(const MessageRoutine& r, std::string_view first, std::string_view second,
          std::string_view severity) {
  const int out = TerminalChannels.output;
  const bool second_blank = is_blank(second);
  const char letter = column(severity, 1);
  if (TerminalMode.mode == kGraphicMode) return show_in_window(r, first, second, letter);
  switch (letter) {
    case '-':
    case 'P':
    case 'p':
      edisp(out, message_line(r, "", first));
      break;
    case 'W':
    case 'w':
      edisp(out, message_line(r, " Warning: ", first));
      break;
    case 'F':
    case 'f':
      edisp(out, message_line(r, " Fatal error: ", first));
      break;
    case '?':
      if (!second_blank) {
        edisp(out, message_line(r, "", first));
      } else {
        const std::string text = columns(first, 1, trimmed_length1(first));
        if (!prompt(r, r.long_form ? cut(text, kMessageWidth) : text)) return;
      }
      break;
    default:
      edisp(out, " Incorrect syntax in USRMSG!");
      break;
  }
  if (!second_blank) {
    if (letter == '?') {
      if (!prompt(r, columns(second, 1, trimmed_length1(second)))) return;
    } else {
      edisp(out, message_line(r, "", second));
    }
  }
  if (letter == 'F' || letter == 'f') {
    pause_after_message(1);
    stop_program(kFailureStatus);
  }
}

// A second text that begins with '-' counts as empty.
bool counts_as_empty(std::string_view second) { return column(second, 1) == '-'; }

}  // namespace

void USRMSG(std::string_view first, std::string& second, std::string_view severity) {
  if (counts_as_empty(second)) second.assign(second.size(), ' ');
  show(kShortMessages, first, second, severity);
}

void USRMSG(std::string_view first, std::string_view second, std::string_view severity) {
  show(kShortMessages, first, counts_as_empty(second) ? std::string_view{} : second, severity);
}

void LUSRMSG(std::string_view first, std::string& second, std::string_view severity) {
  if (counts_as_empty(second)) second.assign(second.size(), ' ');
  show(kLongMessages, first, second, severity);
}

void LUSRMSG(std::string_view first, std::string_view second, std::string_view severity) {
  show(kLongMessages, first, counts_as_empty(second) ? std::string_view{} : second, severity);
}

void stop_at_end_of_input(std::string_view routine) {
  if (end_of_input_lines.empty()) {
    write_line(TerminalChannels.output,
               " " + std::string(routine) + ": EOF detected, error in input commands.");
  }
  for (const std::string& line : end_of_input_lines) edisp248(TerminalChannels.output, line, 100);
  pause_after_message(1);
  stop_program(kFailureStatus);
}

EndOfInputSays::EndOfInputSays(std::vector<std::string> lines)
    : outer_(std::exchange(end_of_input_lines, std::move(lines))) {}

EndOfInputSays::~EndOfInputSays() { end_of_input_lines = std::move(outer_); }

}  // namespace halv
