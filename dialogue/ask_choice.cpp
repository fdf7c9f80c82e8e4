/*
 * Puts questions with a few fixed answers to the user, in the graphic window or as lines on the
 * terminal. The two-, three- and four-way choices share one loop, ask_letter_choice, which the
 * yes/no questions also use in the window; on the terminal those read y, n or d in ask_yes_no
 * instead. Longer lists go through ask_option_or_exit, which builds a menu and turns the picked
 * line back into an option number. The yes/no and letter questions return with the caller's answer
 * untouched when the terminal mode is above kGraphicMode.
 */
#include "dialogue/ask_choice.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/terminal_mode.h"
#include "dialogue/window_dialogue.h"
#include "x11/message_boxes.h"

namespace halv {

namespace {

// The second prompt and its yes/no ending are cut as one text, so a prompt that is too long loses
// the end of the ending: 120 characters plus the 13 of " [Y]es [N]o ?" leave just " [Y]" of it.
constexpr std::size_t kQuestionWidth = 124;
constexpr std::size_t kChoiceLineWidth = 248;
constexpr std::size_t kOptionWidth = 48;
// EASKOPTS fills an array of this size with one entry per parameter, so its parameter list has to
// change along with this number.
constexpr int kMaxMenuOptions = 12;
// One past the seven options, so it cannot be mistaken for an option number.
constexpr int kChoiceHelp = 8;  // what the window's choice box answers for "?"

void refuse_answer() { USRMSG(" ", "You must make a choice!", "-"); }

// The yes/no question of EASKOK and ASKOK; "d" gives the default when one is
// offered.
void ask_yes_no(std::string_view routine, std::string_view prompt1, std::string_view prompt2,
                std::string_view ending, bool offers_default, int default_answer, int& answer) {
  const int out = TerminalChannels.output;
  const std::string question = cut(trimmed_or_blank(prompt2) + std::string(ending), kQuestionWidth);
  for (;;) {
    write_line(out, trimmed_or_blank(prompt1));
    write_line(out, trimmed_or_blank(question));
    std::string reply;
    const int status = read_answer_line(routine, reply);
    // A failed read ends the question instead of repeating it. The answer keeps what the caller
    // put there, so it must hold a usable value before the call.
    if (status != 0) {
      edisp(out,
            " " + std::string(routine) +
                (is_permission_status(status) ? ": permissions exception while composing prompt."
                                              : ": error composing prompt."));
      return;
    }
    switch (column(reply, 1)) {
      case 'Y':
      case 'y':
        answer = 1;
        return;
      case 'N':
      case 'n':
        answer = 0;
        return;
      case 'D':
      case 'd':
        // When no default is offered, "d" drops out of the switch and is refused like any other
        // wrong letter.
        if (offers_default) {
          answer = default_answer;
          return;
        }
        break;
      default:
        break;
    }
    refuse_answer();
  }
}

// The yes/no question in the window: a choice of the two options. Returns
// the option picked (1 or 2), or 0 for none.
int ask_yes_no_in_window(std::string_view prompt1, std::string_view prompt2, std::string_view yes,
                         std::string_view no, int help_lines) {
  const DialogueFontScope fonts(DialogueFace::Proportional);
  // The current answer handed to the choice box is yes.
  int pick = 1;
  EASKATOG(prompt1, prompt2, yes, no, " ", " ", " ", " ", " ", pick, help_lines);
  USRMSG("  ", "  ", "-");
  // Any other result is folded to 0, which lets EASKOK keep the old answer and ASKOK fall back on
  // its default.
  return pick == 1 || pick == 2 ? pick : 0;
}

// The first two options are always offered, the others up to the first
// whose text has at most one character.
int offered_options(std::span<const std::string_view> options) {
  // Counting starts at 2 without looking at the first two entries, so callers must pass at least
  // two. The first short text ends the list even if longer ones follow: "yes", "no", " ", "maybe"
  // gives 2.
  std::size_t m = 2;
  while (m < options.size() && trimmed_length(options[m]) > 1) ++m;
  return static_cast<int>(m);
}

// The letters typed for the options, in the order of the options.
constexpr std::string_view kOptionLetters = "abcefgi";
// Must run parallel to the small letters, because the index in either string gives the option
// number: "e" and "E" are both at index 3, option 4. "h" is absent because ask_letter_choice takes
// it as a request for help, and "d" is the letter that ASKOK uses for the default.
constexpr std::string_view kOptionCapitals = "ABCEFGI";

// The option number of a typed letter, 0 for a character that is no option
// letter.
int option_of_letter(char c) {
  std::size_t at = kOptionLetters.find(c);
  if (at == std::string_view::npos) at = kOptionCapitals.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// Builds the terminal line from the offered options only. "Which" with "yes" and "no" becomes "
// Which  a) yes, b) no ? "; from six options on, single blanks replace the commas to save room.
// The cut at the end can remove the last options of a very long line, though their letters still
// work.
std::string choice_line(std::string_view question, const std::array<std::string_view, 7>& options,
                        int offered) {
  std::string line = " " + std::string(trim_right(question));
  for (int k = 0; k < offered; ++k) {
    const char letter = kOptionLetters[static_cast<std::size_t>(k)];
    const std::string_view lead = offered >= 6 ? " " : (k == 0 ? "  " : ", ");
    line += std::string(lead) + letter + ") " +
            std::string(trim_right(options[static_cast<std::size_t>(k)]));
  }
  return cut(line + " ? ", kChoiceLineWidth);
}

}  // namespace

// The help is settled first and its count passed on to the window question. If the box gives
// neither option, the answer stays as it was.
void EASKOK(std::string_view prompt1, std::string_view prompt2, int& answer, int help_lines) {
  int settled = 0;
  int status = 0;
  helpwithblank("Ok dialog", help_lines, settled, status);
  if (TerminalMode.mode > kGraphicMode) return;
  if (in_window()) {
    const int pick = ask_yes_no_in_window(prompt1, prompt2, "yes", "no", settled);
    if (pick != 0) answer = pick == 1 ? 1 : 0;
    return;
  }
  ask_yes_no("EASKOK", prompt1, prompt2, " [Y]es [N]o ?", false, 0, answer);
}

// Works as EASKOK does, but marks the default in the window's button texts or in the terminal
// ending. A help_lines of -1 has a double role: it is still passed to helpwithblank and also
// switches the default off.
void ASKOK(std::string_view prompt1, std::string_view prompt2, int& answer, int default_answer,
           int help_lines) {
  const bool offers_default = help_lines != -1;
  int settled = 0;
  int status = 0;
  helpwithblank("Ok dialog", help_lines, settled, status);
  if (TerminalMode.mode > kGraphicMode) return;
  if (in_window()) {
    // The option that is the default says so.
    const std::string_view yes = offers_default && default_answer != 0 ? "yes (d)" : "yes";
    const std::string_view no = offers_default && default_answer == 0 ? "no (d)" : "no";
    const int pick = ask_yes_no_in_window(prompt1, prompt2, yes, no, settled);
    // With neither button chosen, the default stands in for the answer; without one, the caller's
    // value is kept.
    if (pick != 0) {
      answer = pick == 1 ? 1 : 0;
    } else if (offers_default) {
      answer = default_answer != 0 ? 1 : 0;
    }
    return;
  }
  std::string_view ending = " [Y]es [N]o ?";
  if (offers_default) {
    ending = default_answer != 0 ? " [Y]es (default) or [N]o ?" : " [Y]es or [N]o (default) ?";
  }
  ask_yes_no("ASKOK", prompt1, prompt2, ending, offers_default, default_answer, answer);
}

// The blank texts have a trimmed length of 0, so offered_options stops after the named options.
// The same holds for the three- and four-way forms.
void CHOOSE2(std::string_view prompt1, std::string_view prompt2, std::string_view option1,
             std::string_view option2, int& pick, int help_lines) {
  EASKATOG(prompt1, prompt2, option1, option2, "  ", "  ", "  ", "  ", "  ", pick, help_lines);
}

void CHOOSE3(std::string_view prompt1, std::string_view prompt2, std::string_view option1,
             std::string_view option2, std::string_view option3, int& pick, int help_lines) {
  EASKATOG(prompt1, prompt2, option1, option2, option3, "  ", "  ", "  ", "  ", pick, help_lines);
}

void CHOOSE4(std::string_view prompt1, std::string_view prompt2, std::string_view option1,
             std::string_view option2, std::string_view option3, std::string_view option4,
             int& pick, int help_lines) {
  EASKATOG(prompt1, prompt2, option1, option2, option3, option4, "  ", "  ", "  ", pick,
           help_lines);
}

// Only the first three characters count, less trailing blanks, and case must match a listed form:
// "yesterday" gives 1, while "Yes" and "nope" (cut to "nop") give -1.
int READYN() {
  std::string line;
  if (read_line(kInputUnit, line) != 0) return -1;
  const std::string first3 = cut(line, 3);
  const std::string_view answer = trim_right(first3);
  static constexpr std::array<std::string_view, 5> kYes = {"1", "Y", "y", "yes", "YES"};
  static constexpr std::array<std::string_view, 5> kNo = {"0", "N", "n", "no", "NO"};
  if (std::find(kYes.begin(), kYes.end(), answer) != kYes.end()) return 1;
  if (std::find(kNo.begin(), kNo.end(), answer) != kNo.end()) return 0;
  return -1;
}

namespace {

// The one-line choice of EASKATOG. With end_gives_none the end of input
// leaves pick 0 instead of ending the program.
void ask_letter_choice(std::string_view prompt, std::string_view question,
                       const std::array<std::string_view, 7>& options, int& pick, int help_lines,
                       bool end_gives_none) {
  const int offered = offered_options(options);
  int settled = 0;
  int status = 0;
  if (in_window()) {
    // The options are buttons of the window's choice box; its "?" button
    // shows the help and asks again.
    const DialogueFontScope fonts(DialogueFace::Proportional);
    for (;;) {
      // The box works on a copy, so that the help code 8 never reaches the caller's pick.
      int answer = pick;
      choicebox(prompt, question, options, answer);
      if (answer != kChoiceHelp) {
        pick = answer;
        return;
      }
      helpwithblank("multi-choice dialog", help_lines, settled, status);
      EHELPD("multi-choice", settled, "-", 0, 0, status);
    }
  }
  const std::string line = choice_line(question, options, offered);
  for (;;) {
    // The help is settled again on every pass, under the question line as its heading.
    helpwithblank(line, help_lines, settled, status);
    LUSRMSG(prompt, std::string_view(line), "?");
    std::string reply;
    // Here the raw read is used, since it reports the end of input to this loop. The read in the
    // other branch is simply tried again when it returns a failure.
    if (end_gives_none) {
      if (read_line(TerminalChannels.input, reply) != 0) {
        pick = 0;
        return;
      }
    } else if (read_answer_line("EASKATOG", reply) != 0) {
      continue;
    }
    const char c = column(reply, 1);
    const int option = option_of_letter(c);
    // A letter beyond the offered ones has a number but is refused: with three options "e" gives 4
    // and ends in refuse_answer.
    if (option > 0 && option <= offered) {
      pick = option;
      return;
    }
    if (option == 0 && (c == '?' || c == 'h' || c == 'H')) {
      helpwithblank("multi-choice dialog", help_lines, settled, status);
      // Reached only for characters that are not option letters, so help cannot hide an option.
      // The loop then puts the question again.
      EHELPD("multi-choice dialog", settled, "-", 0, 0, status);
    } else if (option == 0 && is_blank(cut(reply, 2))) {
      // Two leading blanks are enough to count as blank, even if text follows them.
      USRMSG("The current answer is blank!", "Please re-enter.", "W");
    } else {
      // Letters of options that are not offered are refused like any other
      // answer that names no option.
      refuse_answer();
    }
  }
}

}  // namespace

void EASKATOG(std::string_view prompt, std::string_view question, std::string_view option_a,
              std::string_view option_b, std::string_view option_c, std::string_view option_d,
              std::string_view option_e, std::string_view option_f, std::string_view option_g,
              int& pick, int help_lines) {
  if (TerminalMode.mode > kGraphicMode) return;
  ask_letter_choice(prompt, question,
                    {option_a, option_b, option_c, option_d, option_e, option_f, option_g}, pick,
                    help_lines, false);
}

void ask_choice_or_end(std::string_view prompt, std::string_view question,
                       std::string_view option_a, std::string_view option_b,
                       std::string_view option_c, std::string_view option_d,
                       std::string_view option_e, std::string_view option_f,
                       std::string_view option_g, int& pick, int help_lines) {
  if (TerminalMode.mode > kGraphicMode) return;
  ask_letter_choice(prompt, question,
                    {option_a, option_b, option_c, option_d, option_e, option_f, option_g}, pick,
                    help_lines, true);
}

int ask_option_or_exit(std::string_view prompt, std::string_view title,
                       std::span<const std::string_view> options, int suggested, int default_option,
                       int help_lines) {
  // Entries past the twelfth are dropped before anything is measured or counted.
  options = options.first(std::min<std::size_t>(options.size(), kMaxMenuOptions));
  int settled = 0;
  int status = 0;
  helpwithblank(title, help_lines, settled, status);

  const int offered = offered_options(options);
  std::size_t width = std::max<std::size_t>(15, trimmed_length(title));
  // All the texts passed count towards the width, including any after the end of the offered ones.
  for (std::string_view o : options) width = std::max(width, trimmed_length(o));

  std::vector<std::string> lines;
  for (int k = 0; k < offered; ++k) {
    lines.push_back(cut(options[static_cast<std::size_t>(k)], kOptionWidth));
  }
  const std::size_t rule = width > 24 ? 26 : width > 20 ? 22 : width > 16 ? 18 : 14;
  // From here four fixed lines follow the options: rule, default, help and exit. The tests on p
  // below count back from n, so their order and number must stay as they are. Three options give n
  // = 7, with the rule at 4, default at 5, help at 6 and exit at 7.
  lines.push_back("  " + std::string(rule, '_'));
  std::string key;
  // The default line is added even when there is no default, which keeps the numbering the same.
  lines.push_back("");
  if (default_option > 0) {
    EMKEY(default_option, key, status);
    lines.back() = "* default is option `" + key + "`";
  }
  lines.push_back("? help");
  lines.push_back("- exit menu");
  const int n = static_cast<int>(lines.size());

  std::string suggestion = "  ";
  if (suggested > 0) {
    EMKEY(suggested, key, status);
    suggestion = "(" + key + " is suggested)";
  }
  // The window's menu hands back where a press outside it was; the next
  // showing gets it again.
  static int click_x = 0;
  static int click_y = 0;
  for (;;) {
    USRMSG(prompt, std::string_view(suggestion), "-");
    // This value matches none of the tests below, so a menu that leaves p unset is shown again, as
    // it is after a press on the rule.
    int p = -3;
    if (in_window()) {
      MENUPICKX(title, lines, n, 0, 0, static_cast<int>(width) + 2, click_x, click_y, p);
    } else {
      EMENU(title, lines, n, p);
    }
    if (p == n) return 0;
    if (p == n - 1) {
      EHELPD(title, settled, "-", 0, 0, status);
    } else if (p == n - 2 && default_option > 0) {
      // A default of 0 or less is never returned, so 0 always means the exit to the caller.
      return default_option;
    } else if (p >= 1 && p <= offered) {
      return p;
    }
  }
}

void EASKOPTS(std::string_view prompt, std::string_view title, std::string_view option1,
              std::string_view option2, std::string_view option3, std::string_view option4,
              std::string_view option5, std::string_view option6, std::string_view option7,
              std::string_view option8, std::string_view option9, std::string_view option10,
              std::string_view option11, std::string_view option12, int& pick, int default_option,
              int help_lines) {
  const std::array<std::string_view, kMaxMenuOptions> options = {
      option1, option2, option3, option4,  option5,  option6,
      option7, option8, option9, option10, option11, option12};
  // The incoming pick is saved because it serves twice: as the suggestion shown and as the result
  // when the user leaves by the exit line.
  const int suggested = pick;
  const int chosen =
      ask_option_or_exit(prompt, title, options, suggested, default_option, help_lines);
  pick = chosen == 0 ? suggested : chosen;
}

}  // namespace halv
