/*
 * Asks the user for one line of text and settles what the text becomes: a typed answer, the
 * confirmed default or the text already in use. The public routines describe their wording and
 * limits in a TextAsk (and a WindowAsk for the edit box), then in_window() selects
 * ask_text_in_window or the terminal loop ask_text. Both loops note the text in use first, ask,
 * and go round again until an answer settles the matter. Long texts are cut into word-aligned
 * pieces, edited one at a time through the button variants, whose choice moves between pieces, and
 * joined again at the end.
 */
#include "dialogue/ask_text.h"

#include <algorithm>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "dialogue/ask_choice.h"
#include "dialogue/help_texts.h"
#include "dialogue/menus.h"
#include "dialogue/window_dialogue.h"
#include "x11/ask_dialogues.h"

namespace halv {

namespace prompt_parts {

// The cut drops whatever was typed beyond width before an answer is judged, so the tests for help,
// default and blank see only the part that could be taken.
std::string read_answer(std::string_view routine, std::size_t width) {
  std::string line;
  read_answer_line(routine, line);
  return cut(line, width);
}

// Looks at the first two columns and no further: "  abc" counts as blank although it holds text,
// while " abc" does not. Use is_blank where the whole text matters.
bool starts_blank(std::string_view text) {
  return column(text, 1) == ' ' && column(text, 2) == ' ';
}

namespace {

// Shows one failure line naming the prompt, for a failed write status (0 when
// a line did not fit).
void show_failure(const TextAsk& how, int status) {
  // Status 0 stands for a line that was too long, not for a write error, so it must not reach the
  // permission test and gets the general wording.
  const std::string_view text = status != 0 && is_permission_status(status)
                                    ? ": permissions exception while composing prompt."
                                    : ": error composing message or prompt.";
  edisp(TerminalChannels.output, " " + std::string(how.routine) + std::string(text));
}

// A limit of 0 means no limit; otherwise a line of exactly limit characters still fits.
bool fits(std::string_view line, std::size_t limit) { return limit == 0 || line.size() <= limit; }

// A text that starts with "UNKNOWN" (in one of its usual spellings) marks an
// unset value.
bool names_unknown(std::string_view text) {
  // Guarantees seven characters for the comparison below. The rest of the text is not examined, so
  // "UNKNOWN site" is treated as unset too, while a mix such as "UNKnown" is not.
  if (trimmed_length(text) < 7) return false;
  const std::string_view head = text.substr(0, 7);
  return head == "UNKNOWN" || head == "unknown" || head == "Unknown";
}

bool is_help_request(char c) { return c == '?' || c == 'h' || c == 'H'; }

// Asks whether the default is to be taken: 1 yes, 0 no, -1 when the
// question does not fit its line (the failure has been shown).
int confirm_default(const TextAsk& how, std::string_view deflt, int help_lines) {
  // The fixed words count against the limit as well: they take 18 characters, so a default of 10
  // characters makes a question of 28.
  const std::string question = "The default is `" + std::string(trim_right(deflt)) + "`.";
  if (!fits(question, how.default_limit)) {
    show_failure(how, 0);
    return -1;
  }
  int yes = 0;
  EASKOK(question, "Is this ok?", yes, help_lines);
  // Any result of EASKOK other than 1 counts as a no, which keeps -1 free for the question that
  // did not fit.
  return yes == 1 ? 1 : 0;
}

// Cuts before trimming, so a blank that the cut leaves at the end goes too: "abc def" at width 4
// becomes "abc " and then "abc". Leading blanks stay.
std::string taken(std::string_view answer, std::size_t width) {
  return std::string(trim_right(cut(answer, width)));
}

// A blank answer keeps the text now in use, and says so on the terminal.
void keep_existing(const TextAsk& how, const std::string& kept, std::string& text) {
  // The text is settled before the message is written, so a failed write costs the user the
  // message but not the text.
  text = std::string(trim_right(kept));
  const int status = write_line(TerminalChannels.output,
                                std::string(how.existing_prefix) + kept + ") will be used.");
  if (status != 0) show_failure(how, status);
}

// Clears the prompt lines of the window's dialogue strip.
void close_prompt(std::string_view blank = "  ") { USRMSG(blank, blank, "-"); }

// Both cancel buttons open the same box; what sets them apart is how ask_text_in_window treats the
// press. The second label matters to TwoCommands alone.
void open_box(BoxButton button, std::string_view prompt1, std::string_view prompt2,
              std::string_view label1, std::string_view label2, int width) {
  switch (button) {
    case BoxButton::Plain:
      return askstringbox(prompt1, prompt2, width);
    case BoxButton::Command:
      return askstringcmdbox(prompt1, prompt2, label1, width);
    case BoxButton::TwoCommands:
      return askstring2cmdbox(prompt1, prompt2, label1, label2, width);
    case BoxButton::CancelKeeping:
    case BoxButton::Cancel:
      return askintbox(prompt1, prompt2, label1, width);
  }
}

// Runs the box's edit loop on text; flag: 1 "d", 2 and 3 the labelled
// buttons, else as it was.
void run_box(BoxButton button, std::string& text, std::string_view label1, std::string_view label2,
             int& flag, int width) {
  // Keep these cases in step with open_box: the edit loop run here has to belong to the box that
  // was opened for the same button.
  switch (button) {
    case BoxButton::Plain:
      return askstring(text, flag, width);
    case BoxButton::Command:
      return askstringcmd(text, label1, flag, width);
    case BoxButton::TwoCommands:
      return askstring2cmd(text, label1, label2, flag, width);
    case BoxButton::CancelKeeping:
    case BoxButton::Cancel:
      return askint(text, label1, flag, width);
  }
}

}  // namespace

// Each pass opens the box, runs its edit loop and then judges the flag before the answer: 1 asks
// about the default, 2 or 3 is a button, and what remains is an ordinary answer. A declined
// default or a blank answer with nothing to keep starts another pass. Cancel reports itself
// through ier = -3, the other buttons through choice.
void ask_text_in_window(const TextAsk& how, const WindowAsk& window, std::string& text,
                        std::string_view prompt1, std::string_view prompt2, std::string_view label1,
                        std::string_view label2, int& choice, int width, std::string_view deflt,
                        std::string_view label, int& ier, int nhelp) {
  // A negative width becomes 0 before the cast; converted directly it would turn into a huge
  // unsigned value and the answer would not be cut at all.
  const std::size_t take = static_cast<std::size_t>(std::max(width, 0));
  // Declared outside the loop, so one scope covers every pass and ends at whichever return is
  // taken.
  const DialogueFontScope fonts(DialogueFace::FixedWidth);
  for (;;) {
    ier = 0;
    choice = 0;
    // Noted before an unset text is cleared below, so that a blank answer in this pass puts back
    // "UNKNOWN" rather than an empty text.
    const std::string whole = cut(text, how.kept_width);
    const std::string kept = columns(whole, 1, trimmed_length1(whole));
    if (how.blank_unknown && names_unknown(text)) text.clear();
    int help_lines = nhelp;
    helpwithblank(label, nhelp, help_lines, ier);

    open_box(window.button, prompt1, prompt2, label1, label2, width);
    store_help_lines(help_lines, ier);
    int flag = 0;
    // The edit loop may change the terminal mode; saving it here lets a window with keeps_mode put
    // it back before anything else is shown.
    const int mode = TerminalMode.mode;
    run_box(window.button, text, label1, label2, flag, width);
    if (window.keeps_mode) TerminalMode.mode = mode;
    std::string answer;
    // The box's answer is moved to the left, so leading blanks are lost here, whereas the terminal
    // loop keeps them. The width passed is at least 1 even when the caller gives 0 or less.
    LJUSTIFY(text, answer, std::max(width, 1));
    const bool blank_answer = is_blank(answer);

    if (flag == 1) {
      const int yes = confirm_default(how, deflt, help_lines);
      // The question could not be shown, so nothing was agreed: the edited text is dropped in
      // favour of the one in use and the ask ends.
      if (yes == -1) {
        text = std::string(trim_right(kept));
        return;
      }
      if (yes == 1) {
        text = taken(trim_right(deflt), take);
        close_prompt();
        return;
      }
      // The default was declined: the next pass opens on the text as the box left it, not on the
      // text noted at the start of this one.
      text = std::string(trim_right(text));
      continue;
    }
    if (flag == 2 || flag == 3) {
      switch (window.button) {
        // The caller has to check ier here: choice stays 0, and text holds what the box left, not
        // the text that was in use.
        case BoxButton::Cancel:
          ier = -3;
          text = std::string(trim_right(text));
          close_prompt(" ");
          return;
        // Unlike Cancel, this restores the text in use and leaves ier alone; choice = 1 is the
        // caller's sign. The message is cut because the kept text may be of any length.
        case BoxButton::CancelKeeping:
          choice = 1;
          text = std::string(trim_right(kept));
          edisp248(
              TerminalChannels.output,
              cut(std::string(how.existing_prefix) + kept + ") will be used.", kFeedbackLongWidth),
              90);
          close_prompt();
          return;
        case BoxButton::Command:
        case BoxButton::TwoCommands:
          // Flag 2 gives choice 1 and flag 3 gives choice 2. A blank answer over a blank text is
          // accepted without the warning that "ok" would bring, so a button can be used to move
          // past an empty piece of a long text.
          choice = flag - 1;
          if (blank_answer && !starts_blank(kept)) {
            keep_existing(how, kept, text);
          } else {
            text = taken(answer, take);
          }
          return;
        // A plain box has no buttons, so such a flag is handled below as an ordinary answer.
        case BoxButton::Plain:
          break;
      }
    }
    if (blank_answer) {
      // The two tests differ for a text like "  abc": by two columns it is blank and the user must
      // enter something, by the whole text it can be kept.
      const bool kept_blank = window.kept_blank_by_two ? starts_blank(kept) : is_blank(kept);
      if (kept_blank) {
        USRMSG(window.blank_warning1, window.blank_warning2, "W");
        text = std::string(trim_right(text));
        continue;
      }
      keep_existing(how, kept, text);
      if (window.closes_kept) close_prompt();
      return;
    }
    text = taken(answer, take);
    if (window.closes_answer) close_prompt();
    return;
  }
}

// The terminal counterpart of ask_text_in_window. Help, default and answer all arrive as one typed
// line, so the order of the tests decides: a lone command letter first, then blank, then text.
// Help, a declined default and a blank answer with nothing to keep ask again.
void ask_text(const TextAsk& how, std::string& text, std::string_view prompt1,
              std::string_view prompt2, int width, std::string_view deflt, std::string_view label,
              int& ier, int nhelp) {
  const int out = TerminalChannels.output;
  const std::size_t take = static_cast<std::size_t>(std::max(width, 0));
  for (;;) {
    ier = 0;
    const std::string whole = cut(text, how.kept_width);
    const std::string kept = columns(whole, 1, trimmed_length1(whole));
    if (how.blank_unknown && names_unknown(text)) text.clear();
    int help_lines = nhelp;
    helpwithblank(label, nhelp, help_lines, ier);

    if (how.show_current) {
      if (starts_blank(text)) {
        edisp(out, "(currently blank)");
      } else {
        // The fixed words take 13 characters of the limit, so a text of 40 needs a line of 53.
        // When the line does not fit, the routine returns without asking.
        const std::string line = "(currently: " + columns(text, 1, trimmed_length1(text)) + ")";
        if (!fits(line, how.current_limit)) {
          edisp(out, " " + std::string(how.routine) + ": error composing prompt.");
          return;
        }
        edisp(out, line);
      }
    }

    USRMSG(prompt1, prompt2, "?");
    const std::string answer = read_answer(how.routine, how.answer_width);

    // Only a single character in the first column is a command: "d" asks about the default, while
    // "done" and " d" are ordinary text. A lone "?", "h" or "d" therefore cannot be entered as the
    // text itself.
    if (trimmed_length(answer) == 1) {
      if (is_help_request(answer[0])) {
        EHELPD(how.help_heading, help_lines, "-", 0, 0, ier);
        continue;
      }
      if (answer[0] == 'd' || answer[0] == 'D') {
        const int yes = confirm_default(how, deflt, help_lines);
        if (yes == 1) {
          text = taken(trim_right(deflt), take);
          return;
        }
        // Done for both a no and a failed question, so an "UNKNOWN" cleared in this pass is back
        // in place before the return or the next pass.
        text = std::string(trim_right(kept));
        if (yes == -1) return;
        continue;
      }
    }

    // With blank_by_two an answer such as "  abc" counts as blank and its text is ignored; without
    // it the same answer is taken along with its leading blanks.
    const bool blank_answer = how.blank_by_two ? starts_blank(answer) : is_blank(answer);
    if (blank_answer) {
      if (starts_blank(kept)) {
        USRMSG(how.blank_warning1, how.blank_warning2, "W");
        continue;
      }
      keep_existing(how, kept, text);
      return;
    }

    text = taken(answer, take);
    return;
  }
}

}  // namespace prompt_parts

namespace {

using prompt_parts::TextAsk;

constexpr std::size_t kWholeText = std::string::npos;
constexpr std::size_t kAnswerWidth = 96;        // the answer line EASKS reads at least
constexpr std::size_t kButtonAnswerWidth = 72;  // the answer line of the button variants
constexpr std::size_t kCurrentLineLimit =
    kFeedbackLineWidth;          // current-text line, default question
constexpr int kPieceWidth = 72;  // one piece of a long text

// The button variants on the terminal: no current-text line, the answer taken
// with its leading blanks, only a wholly blank answer keeps the text.
TextAsk button_variant(std::string_view routine, std::string_view warning1,
                       std::string_view warning2) {
  // Both limits are 0, so confirm_default accepts a default of any length and cannot return -1 for
  // these routines.
  return TextAsk{.routine = routine,
                 .help_heading = "ask user string",
                 .blank_unknown = false,
                 .show_current = false,
                 .current_limit = 0,
                 .kept_width = kWholeText,
                 .answer_width = kButtonAnswerWidth,
                 .blank_by_two = false,
                 .blank_warning1 = warning1,
                 .blank_warning2 = warning2,
                 .existing_prefix = " The existing string (",
                 .default_limit = 0};
}

using prompt_parts::BoxButton;
using prompt_parts::WindowAsk;

// Tests the whole kept text for blanks, and clears the prompt lines after an answer, since no
// further box is expected to follow as with the button variants.
constexpr WindowAsk kEasksWindow{.button = BoxButton::Plain,
                                 .keeps_mode = true,
                                 .kept_blank_by_two = false,
                                 .blank_warning1 = "Current string is blank!",
                                 .blank_warning2 = "Please re-enter.",
                                 .closes_answer = true,
                                 .closes_kept = true};

// The button variants in the window leave the prompt lines as they are.
constexpr WindowAsk button_window(BoxButton button, std::string_view warning1,
                                  std::string_view warning2) {
  return WindowAsk{.button = button,
                   .keeps_mode = false,
                   .kept_blank_by_two = true,
                   .blank_warning1 = warning1,
                   .blank_warning2 = warning2,
                   .closes_answer = false,
                   .closes_kept = false};
}

// On the terminal no button can be pressed: choice is always 0.
void ask_with_buttons(const TextAsk& how, const WindowAsk& window, std::string& text,
                      std::string_view prompt1, std::string_view prompt2, std::string_view label1,
                      std::string_view label2, int& choice, int width, std::string_view deflt,
                      std::string_view label, int& ier, int nhelp) {
  // The terminal loop has no choice argument, so without this line a caller there would see the
  // value of an earlier call.
  choice = 0;
  if (in_window()) {
    prompt_parts::ask_text_in_window(how, window, text, prompt1, prompt2, label1, label2, choice,
                                     width, deflt, label, ier, nhelp);
    return;
  }
  prompt_parts::ask_text(how, text, prompt1, prompt2, width, deflt, label, ier, nhelp);
}

// The end (from 1) of the word that follows position previous: the blank
// after it, or the end of the text.
int word_end_after(const std::string& padded, int previous, int length) {
  // Blanks before the word are stepped over, since the stop needs a non-blank followed by a blank.
  // In "ab cde" (length 6), previous 0 gives 3, the blank after "ab"; previous 3 reaches the end
  // and gives 6.
  int end = previous + 1;
  while (end < length && !(column(padded, end + 1) == ' ' && column(padded, end) != ' ')) ++end;
  return std::min(end + 1, length);
}

// A long text is edited in pieces that end after a word. Returns the end
// position (from 1) of each piece; the last piece takes the rest of the text.
// A word too long for a piece makes its piece run to the word's end, so that
// joining the pieces again, one blank between them, gives back the text.
std::vector<int> piece_ends(const std::string& padded, int pieces) {
  // The result has exactly as many ends as pieces, none smaller than the one before and none
  // beyond the length. Once the text is used up the end repeats, which makes the remaining pieces
  // empty: a length of 50 reached in the first piece gives 50, 50, 50, 50.
  const int length = static_cast<int>(trimmed_length(padded));
  std::vector<int> ends;
  int previous = 0;
  for (int k = 1; k < pieces; ++k) {
    // The first wrap is sought at column 72, later ones 71 columns past the previous end: after an
    // end at 70 the next is sought at 141. The cap at length keeps the padding out of the pieces.
    int end = std::min(WRAPBACK(padded, k == 1 ? kPieceWidth : previous + kPieceWidth - 1), length);
    // A wrap position is accepted only if it moves forward and falls on a blank or the end of the
    // text. Otherwise a word would be split, and the blank added on joining would stay inside it.
    const bool after_word = end > previous && (end == length || column(padded, end) == ' ');
    if (!after_word) end = previous < length ? word_end_after(padded, previous, length) : previous;
    ends.push_back(end);
    previous = end;
  }
  ends.push_back(length);
  return ends;
}

// Works on copies of the pieces and writes text once, after the loop, so edits survive moving back
// and forth. Each ask resets ier, so the caller sees the value from the last piece asked. The
// width applies to each piece, not to the whole text.
void ask_long_text(std::string& text, int total, int pieces, std::string_view prompt1,
                   std::string_view prompt2, int width, std::string_view deflt,
                   std::string_view label, int& ier, int nhelp) {
  const std::string padded = pad(text, static_cast<std::size_t>(total));
  const std::vector<int> ends = piece_ends(padded, pieces);
  std::vector<std::string> piece;
  int previous = 0;
  for (int end : ends) {
    // A piece normally ends with the blank after its last word; trimming removes that blank and
    // the join puts one back.
    piece.push_back(std::string(trim_right(columns(padded, previous + 1, end))));
    previous = end;
  }

  // The first piece offers ">" (on to the next piece), the middle ones "|<"
  // (back to the first) and ">" (">|" before the last of four), the last one
  // "|<..". An answer given with "ok" ends the editing; on the terminal every
  // answer does, so only the first piece is asked.
  const int last = static_cast<int>(piece.size()) - 1;
  for (int k = 0;;) {
    int choice = 0;
    // A reference, so the answer lands in the vector and is shown again when the user returns to
    // this piece.
    std::string& p = piece[static_cast<std::size_t>(k)];
    if (k == 0) {
      EASKSCMD(p, prompt1, prompt2, ">", choice, width, deflt, "synp 1", ier, nhelp);
      if (choice == 0) break;
      k = 1;
    } else if (k < last) {
      const std::string_view next = pieces == 4 && k == 2 ? ">|" : ">";
      EASKS2CMD(p, prompt1, prompt2, "|<", next, choice, width, deflt, label, ier, nhelp);
      if (choice == 0) break;
      // Choice 1 is "|<" and choice 2 the forward button: from the second piece, 1 leads to index
      // 0 and 2 to index 2.
      k = choice == 1 ? 0 : k + 1;
    } else {
      EASKSCMD(p, prompt1, prompt2, "|<..", choice, width, deflt, label, ier, nhelp);
      if (choice == 0) break;
      k = 0;
    }
  }
  // The button variants leave the prompt lines standing after an ordinary answer, so they are
  // cleared once here when all editing is over.
  USRMSG(" ", " ", "-");

  std::string joined;
  for (std::size_t k = 0; k < piece.size(); ++k) {
    // The blank is added for empty pieces too. Those at the end vanish in the final trim, but a
    // piece emptied in the middle leaves extra blanks between its neighbours.
    if (k > 0) joined += ' ';
    joined += columns(piece[k], 1, trimmed_length1(piece[k]));
  }
  // Edits can make the joined text longer than total; what lies beyond is dropped from the end.
  text = std::string(trim_right(cut(joined, static_cast<std::size_t>(total))));
}

}  // namespace

void EASKS(std::string& text, std::string_view prompt1, std::string_view prompt2, int width,
           std::string_view deflt, std::string_view label, int& ier, int nhelp) {
  // The answer line is at least as wide as the caller's field: width 40 reads 96 characters and
  // width 120 reads 120. The taken text is still cut to width afterwards. Both limits are set
  // here, so an overlong current text or default can end the ask early on the terminal.
  const TextAsk how{
      .routine = "EASKS",
      .help_heading = "ask user string",
      .blank_unknown = true,
      .show_current = true,
      .current_limit = kCurrentLineLimit,
      .kept_width = kWholeText,
      .answer_width = std::max(kAnswerWidth, static_cast<std::size_t>(std::max(width, 0))),
      .blank_by_two = true,
      .blank_warning1 = "Current string is blank!",
      .blank_warning2 = "Please re-enter.",
      .existing_prefix = " The existing string (",
      .default_limit = kCurrentLineLimit};
  if (in_window()) {
    int choice = 0;
    prompt_parts::ask_text_in_window(how, kEasksWindow, text, prompt1, prompt2, {}, {}, choice,
                                     width, deflt, label, ier, nhelp);
    return;
  }
  prompt_parts::ask_text(how, text, prompt1, prompt2, width, deflt, label, ier, nhelp);
}

// On return choice is 1 for command1, 2 for command2 and 0 for an ordinary answer; text is settled
// in all three cases.
void EASKS2CMD(std::string& text, std::string_view prompt1, std::string_view prompt2,
               std::string_view command1, std::string_view command2, int& choice, int width,
               std::string_view deflt, std::string_view label, int& ier, int nhelp) {
  static const TextAsk how =
      button_variant("EASKS2CMD", " The current string is blank!", " Please re-enter.");
  static constexpr WindowAsk window =
      button_window(BoxButton::TwoCommands, " The current string is blank!", " Please re-enter.");
  ask_with_buttons(how, window, text, prompt1, prompt2, command1, command2, choice, width, deflt,
                   label, ier, nhelp);
}

void EASKSCMD(std::string& text, std::string_view prompt1, std::string_view prompt2,
              std::string_view command, int& choice, int width, std::string_view deflt,
              std::string_view label, int& ier, int nhelp) {
  static const TextAsk how =
      button_variant("EASKSCMD", "Current string is blank!", "Please re-enter.");
  static constexpr WindowAsk window =
      button_window(BoxButton::Command, "Current string is blank!", "Please re-enter.");
  ask_with_buttons(how, window, text, prompt1, prompt2, command, {}, choice, width, deflt, label,
                   ier, nhelp);
}

// A press of the cancel button returns choice 1 with the text in use restored; ier does not signal
// it.
void EASKSCNCL(std::string& text, std::string_view prompt1, std::string_view prompt2,
               std::string_view cancel_label, int& choice, int width, std::string_view deflt,
               std::string_view label, int& ier, int nhelp) {
  static const TextAsk how =
      button_variant("EASKSCNCL", " The current string is blank!", " Please re-enter.");
  static constexpr WindowAsk window =
      button_window(BoxButton::CancelKeeping, "Current string is blank!", "Please re-enter.");
  ask_with_buttons(how, window, text, prompt1, prompt2, cancel_label, {}, choice, width, deflt,
                   label, ier, nhelp);
}

void EASKS248(std::string& text, std::string_view prompt1, std::string_view prompt2, int width,
              std::string_view deflt, std::string_view label, int& ier, int nhelp) {
  // Three ends are sought by wrapping, and the fourth piece takes what is left.
  ask_long_text(text, kLongText248, 4, prompt1, prompt2, width, deflt, label, ier, nhelp);
}

void EASKS496(std::string& text, std::string_view prompt1, std::string_view prompt2, int width,
              std::string_view deflt, std::string_view label, int& ier, int nhelp) {
  ask_long_text(text, kLongText496, 7, prompt1, prompt2, width, deflt, label, ier, nhelp);
}

// With width 10, "12 5" is padded to 11 characters, and an answer of 14 to 15; a negative width
// counts as 0. The field therefore always ends in a blank.
std::string answer_field(std::string_view answer, int width) {
  // One blank past the widest answer, so that a value typed to the field's
  // last column is taken too.
  return pad(answer, std::max(static_cast<std::size_t>(std::max(width, 0)), answer.size()) + 1);
}

std::string ask_values(std::string& text, std::string_view prompt1, std::string_view prompt2,
                       int width, std::string_view deflt, std::string_view label, int& ier,
                       int nhelp) {
  // EASKS regards a text with two leading blanks as blank, so "  3.5 4.2" would be shown as empty
  // and could not be kept. Stripping the blanks first avoids that.
  if (prompt_parts::starts_blank(text)) text = std::string(trim_left(text));
  EASKS(text, prompt1, prompt2, width, deflt, label, ier, nhelp);
  // Only the returned copy is padded; text keeps the trimmed answer.
  return answer_field(text, width);
}

}  // namespace halv
