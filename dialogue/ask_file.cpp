/*
 * Asks for a file name by handing a fixed description of the prompt to the shared text-asking
 * routines, in the window or on the terminal. ASKFILE wraps EASKF: it works on a copy of the
 * current name, picks a field width to suit it, and sets the result according to ier.
 */
#include "dialogue/ask_file.h"

#include "common/fixed_text.h"
#include "dialogue/ask_text.h"
#include "dialogue/window_dialogue.h"

namespace halv {

void EASKF(std::string& name, std::string_view prompt1, std::string_view prompt2, int width,
           std::string_view deflt, std::string_view label, int& ier, int nhelp) {
  static const prompt_parts::TextAsk how{.routine = "EASKF",
                                         .help_heading = "ask file name",
                                         .blank_unknown = true,
                                         .show_current = true,
                                         .current_limit = 0,
                                         .kept_width = kLongFileName,
                                         .answer_width = kLongFileName,
                                         .blank_by_two = true,
                                         .blank_warning1 = "Current file name is blank!",
                                         .blank_warning2 = "Please re-enter.",
                                         .existing_prefix = " The name (",
                                         .default_limit = 0};
  // In the window the name is edited in a box with a "cancel" button.
  static constexpr prompt_parts::WindowAsk window{.button = prompt_parts::BoxButton::Cancel,
                                                  .keeps_mode = true,
                                                  .kept_blank_by_two = true,
                                                  .blank_warning1 = "Current file name is blank!",
                                                  .blank_warning2 = "Please re-enter.",
                                                  .closes_answer = true,
                                                  .closes_kept = false};
  if (in_window()) {
    // The window routine needs somewhere to put the button chosen, but it is not passed on:
    // callers see the outcome through ier and name.
    int choice = 0;
    prompt_parts::ask_text_in_window(how, window, name, prompt1, prompt2, "cancel", {}, choice,
                                     width, deflt, label, ier, nhelp);
    return;
  }
  prompt_parts::ask_text(how, name, prompt1, prompt2, width, deflt, label, ier, nhelp);
}

namespace {

// The answer field grows with the name now in use, so that it can be edited
// whole.
int field_width(std::size_t length) {
  // Lengths up to 41 give 72, 42 to 95 give 96, 96 to 123 give 124, and the rest 144. The name was
  // cut to 144 before, so it always fits.
  if (length <= 41) return 72;
  if (length <= 95) return 96;
  if (length <= 123) return 124;
  return kLongFileName;
}

}  // namespace

void ASKFILE(std::string_view current, std::string_view prompt1, std::string_view prompt2,
             std::string_view deflt, std::string& result, std::string_view label, int& ier,
             int nhelp) {
  // This copy is taken before the result is written, so current may view the very string passed as
  // result.
  const std::string working = cut(current, kLongFileName);
  const int width = field_width(trimmed_length(working));
  std::string name = std::string(trim_right(working));
  EASKF(name, prompt1, prompt2, width, deflt, label, ier, nhelp);
  if (ier == 0) {
    result = std::string(trim(name));
  } else if (ier == -3) {
    // After a cancel, whatever the box left in name is dropped and the saved copy returned. Any
    // other non-zero ier leaves the result untouched.
    result = std::string(trim_right(working));
  }
}

}  // namespace halv
