/*
 * Asks for a real or whole number, with limits, a default and help, in the window or on the
 * terminal. Each public routine passes a constant NumberAsk table to the ask_number template,
 * which repeats single passes until one reports Settled. A pass handles help, default, cancel and
 * blank answers itself and gives typed numbers to take_number, which checks them against the
 * limits. The caller's value is changed only by the entry corrections, by the default or by an
 * accepted number, so a refused answer leaves it as it was.
 */
#include "dialogue/ask_number.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/free_form.h"
#include "common/messages.h"
#include "common/number_text.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "dialogue/window_dialogue.h"
#include "x11/ask_dialogues.h"

namespace halv {

namespace {

constexpr std::size_t kMessageWidth = kFeedbackLineWidth;  // 124
// The tolerance within which a current value counts as zero; it is applied to the value on show,
// not to a number just typed.
constexpr float kNearZero = 1.0e-6f;

// When a value close to zero is set to exactly zero.
enum class NearZero { EveryPass, OnEntry, Never };

// Limit message: below is true for the minimum; the label, the number and the
// limit as texts.
using LimitMessage = std::string (*)(bool below, std::string_view label, std::string_view number,
                                     std::string_view limit);

// How one number prompt differs from the others.
template <class T>
struct NumberAsk {
  // One table per public routine holds the wording, widths and conversions, so the loop itself has
  // no special cases. A new kind of prompt needs a new table, with every function pointer set.
  std::string_view routine;
  std::string_view help_heading;
  std::size_t answer_width;
  NearZero near_zero;
  void (*to_text)(T value, std::string& text, int& length, int& status);
  bool (*parse)(std::string_view item, T& value);
  // The help-line count to use: the caller's, or with a line naming the
  // current and default values added.
  int (*settle_help)(T deflt, T value, std::string_view label, int nhelp, int& ier);
  std::string_view not_number;       // plain message for an answer that is not a number
  std::string_view not_text;         // plain message for a number that cannot be shown
  std::string_view existing_prefix;  // "<prefix><value>) will be used."
  LimitMessage limit_message;
  std::string_view below_reenter;  // second line of the warning below an "F" minimum
  std::string_view compose_error;
  std::string_view permission_error;
  // In the window: the value as the edit field first shows it, the field's
  // width, whether the box has a "cancel" button (status -3), and whether a
  // blank feedback line comes before the default message.
  std::string (*field_text)(T value);
  int field_width;
  bool cancels;
  bool blank_before_default;
};

// A real in the edit field, written by its magnitude.
std::string real_field(float value) {
  // The size is tested on a, but several tests use the signed value, so negatives take other
  // paths: 5 is written by G with 4 digits, while -5 fails those tests and reaches the last line.
  // The order matters too, since 2000000 also passes the test against 1.0e4.
  const double a = std::fabs(static_cast<double>(value));
  if (value == 0.0f) return "   0.00";
  if (a > 1.0e6) return fmt_PE(value, 14, 6);
  if (value > 1.0e4f) return fmt_G(value, 15, 5);
  if (a <= 1.0e4 && value > 0.001f) return fmt_G(value, 14, 4);
  if (a <= 0.001 && value > 0.0001f) return fmt_F(value, 10, 7);
  if (a <= 0.0001) return fmt_E(value, 14, 6);
  return fmt_F(value, 14, 4);
}

std::string exponent_field(float value) { return fmt_PE(value, 14, 6); }

std::string integer_field(int value) { return fmt_I(value, 5); }

// The first item of an answer, ended by a blank, tab, comma or slash.
std::string_view first_item(std::string_view answer) {
  // From "  12.5, 7" this gives "12.5". An answer that begins with a comma or slash gives an empty
  // item, as does a blank one.
  const std::size_t start = answer.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const std::size_t end = answer.find_first_of(" \t,/", start);
  return answer.substr(start, end == std::string_view::npos ? end : end - start);
}

bool parse_real(std::string_view item, float& value) {
  double number = 0.0;
  // The negated comparison also refuses a NaN, which an ordinary "greater than" test would let
  // through. 1e39 is refused here, before the narrowing to float, where a value out of range has
  // no defined result. A refused item leaves value unchanged.
  if (!free_form_real(item, number) || !(std::fabs(number) <= FLT_MAX)) return false;
  value = static_cast<float>(number);
  return true;
}

bool parse_int(std::string_view item, int& value) {
  long long number = 0;
  // The item is read into a wider type so that the range can be tested before narrowing:
  // 3000000000 fits a long long but is refused as an int.
  if (!free_form_int(item, number) || number < INT_MIN || number > INT_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

// Has the same parameters as help_with_values so that either can stand in the table; the values
// and ier are ignored.
int callers_help(float, float, std::string_view, int nhelp, int&) { return nhelp; }

int help_with_values(int deflt, int value, std::string_view label, int nhelp, int& ier) {
  int help_lines = nhelp;
  // The count can differ from the caller's, so the prompt must use the one returned here.
  helpcurrentint(deflt, value, label, nhelp, help_lines, ier);
  return help_lines;
}

// For a label "Width", the number 12 and a maximum of 10 this reads "The input value for `Width`
// (12) should be less than 10!".
std::string input_value_limit(bool below, std::string_view label, std::string_view number,
                              std::string_view limit) {
  return "The input value for `" + std::string(label) + "` (" + std::string(number) +
         (below ? ") should be greater than " : ") should be less than ") + std::string(limit) +
         "!";
}

// Same facts in other words: " The value of Width (12) is greater than 10!".
std::string value_of_limit(bool below, std::string_view label, std::string_view number,
                           std::string_view limit) {
  return " The value of " + std::string(label) + " (" + std::string(number) +
         (below ? ") is less than " : ") is greater than ") + std::string(limit) + "!";
}

// The conversion reports through ier, so each call that passes the caller's ier may change it.
template <class T>
std::string text_of(const NumberAsk<T>& how, T value, int& ier) {
  std::string text;
  int length = 0;
  how.to_text(value, text, length, ier);
  return text;
}

bool near_zero(float value) { return ISCLOSE(value, 0.0f, kNearZero); }
// Whole numbers need no tolerance. The overload exists because ask_number is instantiated for int
// as well and must compile there.
bool near_zero(int) { return false; }

// The limits and the value's name of one question.
template <class T>
struct Limits {
  // Both limits are themselves allowed values. The first character of each letter decides what
  // happens beyond its limit: "W" asks for confirmation, "F" refuses and "-" accepts without a
  // word.
  T vmin;
  std::string_view min_letter;
  T vmax;
  std::string_view max_letter;
  std::string_view label;
};

// Whether an answer settled the question or it is asked again.
enum class Answer { Settled, AskAgain };

// Takes a typed number, judged against the limits.
template <class T>
Answer take_number(const NumberAsk<T>& how, std::string_view answer, const Limits<T>& limits,
                   T& value, int help_lines, int& ier) {
  // The typed number stays in a local variable until it is accepted, so every path that asks again
  // leaves the caller's value alone.
  T number{};
  if (!how.parse(first_item(answer), number)) {
    USRMSG(" ", how.not_number, "-");
    return Answer::AskAgain;
  }
  // A separate status keeps a failed conversion of the typed number out of ier; that case is
  // handled here by asking again.
  int status = 0;
  const std::string number_text = text_of(how, number, status);
  if (status != 0) {
    USRMSG(" ", how.not_text, "-");
    ier = 0;
    return Answer::AskAgain;
  }
  const bool below = limits.vmin > number;
  // With limits 1 and 10, the number 10 settles the question, 0 goes on with below true and 11
  // with below false. From there on, below selects the limit, the letter and the wording.
  if (!below && !(number > limits.vmax)) {
    value = number;
    return Answer::Settled;
  }

  const std::string message =
      how.limit_message(below, trimmed_or_blank(limits.label), number_text,
                        text_of(how, below ? limits.vmin : limits.vmax, ier));
  // A message too long for the feedback line is not cut. An error line is shown instead and the
  // question ends with the old value, before the letter is looked at.
  if (message.size() > kMessageWidth) {
    edisp(TerminalChannels.output, " " + std::string(how.compose_error));
    return Answer::Settled;
  }
  switch (column(below ? limits.min_letter : limits.max_letter, 1)) {
    case 'W': {
      // The number is taken only when the user confirms it; declined, the
      // value stays as it was and the question is put again.
      int yes = 0;
      EASKOK(message, below ? "Is this OK?" : "Is this ok?", yes, help_lines);
      if (yes == 1) {
        value = number;
        return Answer::Settled;
      }
      return Answer::AskAgain;
    }
    case 'F':
      USRMSG(message, below ? how.below_reenter : "Please re-enter.", "W");
      return Answer::AskAgain;
    case '-':
      value = number;
      return Answer::Settled;
    default:
      // Any other letter, a blank included, ends the question and leaves the value as it was.
      return Answer::Settled;
  }
}

// The line that says a blank answer keeps the value.
template <class T>
std::string existing_line(const NumberAsk<T>& how, T value, int& ier) {
  return std::string(how.existing_prefix) + text_of(how, value, ier) + ") will be used.";
}

// One pass of the question in the window's dialogue box, the value edited
// in place.
template <class T>
Answer ask_in_window(const NumberAsk<T>& how, T& value, std::string_view prompt1,
                     std::string_view prompt2, const Limits<T>& limits, T deflt,
                     const std::string& default_message, int help_lines, int& ier) {
  const int out = TerminalChannels.output;
  const auto close_prompt = [] { USRMSG("  ", "  ", "-"); };
  if (how.cancels) {
    // The steps have a fixed order: put up the prompt, store the help lines, then edit the field.
    // Both calls for a box with "cancel" must go together, as must both for the one without.
    askintbox(prompt1, prompt2, "cancel", how.field_width);
  } else {
    askstringbox(prompt1, prompt2, how.field_width);
  }
  store_help_lines(help_lines, ier);
  std::string field = how.field_text(value);
  int flag = 0;
  if (how.cancels) {
    askint(field, "cancel", flag, how.field_width);
  } else {
    askstring(field, flag, how.field_width);
  }
  std::string answer;
  // The edited text is shifted to the left, so the number starts at the front whatever blanks the
  // formatted field had.
  LJUSTIFY(field, answer, how.field_width);

  // Flag 1 asks for the default. It is tested before the text, so anything typed in the field is
  // ignored.
  if (flag == 1) {
    if (how.blank_before_default) edisp(out, " ");
    edisp(out, default_message);
    value = deflt;
    close_prompt();
    return Answer::Settled;
  }
  if (flag == 2 && how.cancels) {
    // The value stays as it was and ier tells the caller. The -3 survives because Settled ends the
    // loop before another conversion can write to ier.
    ier = -3;
    return Answer::Settled;
  }
  if (is_blank(answer)) {
    USRMSG(" ", existing_line(how, value, ier), "-");
    return Answer::Settled;
  }
  const Answer taken = take_number(how, answer, limits, value, help_lines, ier);
  // When the question is to be asked again the prompt is not cleared, since the next pass puts it
  // up anew.
  if (taken == Answer::Settled) close_prompt();
  return taken;
}

// One pass of the question on the terminal.
template <class T>
Answer ask_on_terminal(const NumberAsk<T>& how, T& value, std::string_view prompt1,
                       std::string_view prompt2, const Limits<T>& limits, T deflt,
                       const std::string& default_message, int help_lines, int& ier) {
  const int out = TerminalChannels.output;
  edisp(out, "(currently: " + text_of(how, value, ier) + ")");
  USRMSG(prompt1, prompt2, "?");
  const std::string answer = prompt_parts::read_answer(how.routine, how.answer_width);
  const std::size_t length = trimmed_length(answer);
  // Help and default count only as a single character. "d5" is treated as a number and fails in
  // the parser.
  if (length == 1 && (answer[0] == '?' || answer[0] == 'h' || answer[0] == 'H')) {
    EHELPD(how.help_heading, help_lines, "-", 0, 0, ier);
    return Answer::AskAgain;
  }
  if (length == 1 && (answer[0] == 'd' || answer[0] == 'D')) {
    edisp(out, default_message);
    value = deflt;
    return Answer::Settled;
  }
  if (length == 0) {
    // Failing to write this line does not change the outcome: an error is shown and the existing
    // value is still kept.
    const int status = write_line(out, existing_line(how, value, ier));
    if (status != 0) {
      edisp(out, " " + std::string(is_permission_status(status) ? how.permission_error
                                                                : how.compose_error));
    }
    return Answer::Settled;
  }
  return take_number(how, answer, limits, value, help_lines, ier);
}

template <class T>
void ask_number(const NumberAsk<T>& how, T& value, std::string_view prompt1,
                std::string_view prompt2, T vmin, std::string_view min_letter, T vmax,
                std::string_view max_letter, T deflt, std::string_view label, int& ier, int nhelp) {
  const Limits<T> limits{vmin, min_letter, vmax, max_letter, label};
  // Only "F" limits correct the value on entry, so that a blank answer cannot keep a forbidden
  // one. With minimum 0 under "F", a value of -5 and a default of 1, the prompt starts from 1;
  // under "W" it would start from -5.
  if ((column(min_letter, 1) == 'F' && value < vmin) ||
      (column(max_letter, 1) == 'F' && value > vmax))
    value = deflt;
  if (how.near_zero == NearZero::OnEntry && near_zero(value)) value = T{};
  const bool window = in_window();
  // The scope is optional because the font is changed in the window only; held outside the loop,
  // it lasts for the whole question, repeats included.
  std::optional<DialogueFontScope> fonts;
  if (window) fonts.emplace(DialogueFace::FixedWidth);

  for (;;) {
    // Comes before the texts are built, so a value of 1e-7 is shown and kept as 0.
    if (how.near_zero == NearZero::EveryPass && near_zero(value)) value = T{};
    const int help_lines = how.settle_help(deflt, value, label, nhelp, ier);
    // Built ahead of the question because either kind of pass may need it, and before an answer
    // can set ier.
    const std::string default_message =
        "The default value (" + text_of(how, deflt, ier) + ") will be used.";
    const Answer answer = window ? ask_in_window(how, value, prompt1, prompt2, limits, deflt,
                                                 default_message, help_lines, ier)
                                 : ask_on_terminal(how, value, prompt1, prompt2, limits, deflt,
                                                   default_message, help_lines, ier);
    if (answer == Answer::Settled) return;
  }
}

// Reals shown by size. A wrong minimum and a wrong maximum get slightly different second lines, as
// below_reenter covers the minimum only.
const NumberAsk<float> kEaskr{.routine = "EASKR",
                              .help_heading = "ask user real",
                              .answer_width = 16,
                              .near_zero = NearZero::EveryPass,
                              .to_text = REL16STR,
                              .parse = parse_real,
                              .settle_help = callers_help,
                              .not_number = "Did not understand, try again.",
                              .not_text = "Did not understand, try again.",
                              .existing_prefix = "The existing value (",
                              .limit_message = input_value_limit,
                              .below_reenter = "Please re-enter: ",
                              .compose_error = "EASKR: error composing message or prompt.",
                              .permission_error = "EASKR: permission error composing prompt.",
                              .field_text = real_field,
                              .field_width = 16,
                              .cancels = false,
                              .blank_before_default = true};

// The one table with a cancel button, so of the three routines only EASKI can return -3 this way.
// Its help is extended with the current and default values.
const NumberAsk<int> kEaski{.routine = "EASKI",
                            .help_heading = "ask user integer",
                            .answer_width = 10,
                            .near_zero = NearZero::Never,
                            .to_text = INTSTR,
                            .parse = parse_int,
                            .settle_help = help_with_values,
                            .not_number = "Invalid input, retry.",
                            .not_text = "Invalid input, try again.",
                            .existing_prefix = "The existing value (",
                            .limit_message = input_value_limit,
                            .below_reenter = "Please re-enter.",
                            .compose_error = "EASKI: error composing message or prompt.",
                            .permission_error = "EASKI: permission error composing prompt.",
                            .field_text = integer_field,
                            .field_width = 10,
                            .cancels = true,
                            .blank_before_default = false};

// Reals in exponent form, both in texts and in the edit field. Values near zero are cleared once,
// on entry.
const NumberAsk<float> kEaske{
    .routine = "EASKE",
    .help_heading = "ask user real",
    .answer_width = 16,
    .near_zero = NearZero::OnEntry,
    .to_text = EXPSTR,
    .parse = parse_real,
    .settle_help = callers_help,
    .not_number = " Did not understand, try again..",
    .not_text = "Did not understand input, try again.",
    .existing_prefix = " The existing value (",
    .limit_message = value_of_limit,
    .below_reenter = "Please re-enter.",
    .compose_error = "EASKE: error composing message or prompt.",
    .permission_error = "EASKE: permissions exception while composing prompt.",
    .field_text = exponent_field,
    .field_width = 16,
    .cancels = false,
    .blank_before_default = true};

}  // namespace

void EASKR(float& value, std::string_view prompt1, std::string_view prompt2, float vmin,
           std::string_view min_letter, float vmax, std::string_view max_letter, float deflt,
           std::string_view label, int& ier, int nhelp) {
  ask_number(kEaskr, value, prompt1, prompt2, vmin, min_letter, vmax, max_letter, deflt, label, ier,
             nhelp);
}

void EASKI(int& value, std::string_view prompt1, std::string_view prompt2, int vmin,
           std::string_view min_letter, int vmax, std::string_view max_letter, int deflt,
           std::string_view label, int& ier, int nhelp) {
  // Cleared before the loop, so that an old error in the caller's variable is not taken for a
  // cancel or a failure of this question.
  ier = 0;
  ask_number(kEaski, value, prompt1, prompt2, vmin, min_letter, vmax, max_letter, deflt, label, ier,
             nhelp);
}

void EASKE(float& value, std::string_view prompt1, std::string_view prompt2, float vmin,
           std::string_view min_letter, float vmax, std::string_view max_letter, float deflt,
           std::string_view label, int& ier, int nhelp) {
  ier = 0;
  ask_number(kEaske, value, prompt1, prompt2, vmin, min_letter, vmax, max_letter, deflt, label, ier,
             nhelp);
}

}  // namespace halv
