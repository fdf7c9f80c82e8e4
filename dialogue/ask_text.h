// Text prompts: ask the user for one line of text.
//
// Each prompt shows the question, reads one answer line from the input
// channel and settles it: "?", "h" or "H" shows the question's help and asks
// again; "d" or "D" offers the default (confirmed with a yes/no question); a
// blank answer keeps the text now in use. End of input while a prompt waits
// ends the program (status 1) after one line naming the prompt.
//
// The text argument is the caller's field; `width` is the number of answer
// characters taken into it (callers pass the field's width). Texts are stored
// without trailing blanks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace halv {

// The basic text prompt; shows the text now in use first (in graphic mode it
// is edited in the window's dialogue box). A text that starts with "UNKNOWN"
// is shown as blank but is kept on a blank answer.
// ier: 0, or the failure status of the help routines.
void EASKS(std::string& text, std::string_view prompt1, std::string_view prompt2, int width,
           std::string_view deflt, std::string_view label, int& ier, int nhelp);

// Relatives of EASKS for a dialogue box with extra buttons (two commands, one
// command, one cancel button). On the terminal they ask like EASKS without
// the current-text line; an answer of up to 72 characters is taken with its
// leading blanks, and choice is always 0. In graphic mode choice is 1 or 2
// for the command pressed (the answer is taken, a blank one keeping the
// text), and 1 after a cancel (the text stays as it was).
void EASKS2CMD(std::string& text, std::string_view prompt1, std::string_view prompt2,
               std::string_view command1, std::string_view command2, int& choice, int width,
               std::string_view deflt, std::string_view label, int& ier, int nhelp);
void EASKSCMD(std::string& text, std::string_view prompt1, std::string_view prompt2,
              std::string_view command, int& choice, int width, std::string_view deflt,
              std::string_view label, int& ier, int nhelp);
void EASKSCNCL(std::string& text, std::string_view prompt1, std::string_view prompt2,
               std::string_view cancel_label, int& choice, int width, std::string_view deflt,
               std::string_view label, int& ier, int nhelp);

// Long texts (248 or 496 characters), edited in pieces of at most 72
// characters that break after a word, one blank between pieces when they are
// joined back. On the terminal only the first piece is asked; in graphic mode
// the buttons ">" (">|") and "|<" ("|<..") move to the next piece and back
// to the first, and "ok" ends the editing.
inline constexpr int kLongText248 = 248;
inline constexpr int kLongText496 = 496;
void EASKS248(std::string& text, std::string_view prompt1, std::string_view prompt2, int width,
              std::string_view deflt, std::string_view label, int& ier, int nhelp);
void EASKS496(std::string& text, std::string_view prompt1, std::string_view prompt2, int width,
              std::string_view deflt, std::string_view label, int& ier, int nhelp);

// Questions whose answer holds values that the word and number getters take
// (EGETW, EGETWR, EGETWI ...). The getters end a word at a separator, and a
// number that runs to the end of its line is refused, so the answer goes to
// them as its field, blank padded as a file's line is: width characters
// and one more, so that a value typed to the last column is taken too.
std::string answer_field(std::string_view answer, int width);

// EASKS on the current values in text, and the answer given back as its
// field (answer_field). EASKS shows a text that begins with two blanks as
// blank and does not keep it on a blank answer, so the values are moved to
// the left first: the user sees them and a blank answer keeps them.
std::string ask_values(std::string& text, std::string_view prompt1, std::string_view prompt2,
                       int width, std::string_view deflt, std::string_view label, int& ier,
                       int nhelp);

// What the text, number and file-name prompts share.
namespace prompt_parts {

// Reads one answer line from the input channel, cut to width characters. End
// of input (or a failed read) ends the program after the line that names the
// routine.
std::string read_answer(std::string_view routine, std::size_t width);

// True when the first two characters of text are blank: such a text counts
// as blank.
bool starts_blank(std::string_view text);

// How one text prompt asks; EASKS, its button relatives and EASKF differ
// only in these points.
struct TextAsk {
  std::string_view routine;         // names the prompt in its messages
  std::string_view help_heading;    // heading of the help pages
  bool blank_unknown;               // a text that starts with "UNKNOWN" is shown as blank
  bool show_current;                // show the text now in use before the question
  std::size_t current_limit;        // longest current-text line (0: any length)
  std::size_t kept_width;           // characters of the text kept for a blank answer
  std::size_t answer_width;         // characters of the answer line read
  bool blank_by_two;                // an answer counts as blank when its first two
                                    // characters are (else only when wholly blank)
  std::string_view blank_warning1;  // warning when a blank answer meets a blank text
  std::string_view blank_warning2;
  std::string_view existing_prefix;  // "<prefix><kept text>) will be used."
  std::size_t default_limit;         // longest default question (0: any length)
};

// Asks until an answer is settled; ier is set to 0 at every pass (the help
// routines may set it).
void ask_text(const TextAsk& how, std::string& text, std::string_view prompt1,
              std::string_view prompt2, int width, std::string_view deflt, std::string_view label,
              int& ier, int nhelp);

// The button a prompt's dialogue box in the window offers besides "?", "d"
// and "ok", and what it does.
enum class BoxButton {
  Plain,          // none
  Command,        // choice 1; the answer is taken (a blank one keeps the text)
  TwoCommands,    // choice 1 or 2, as Command
  CancelKeeping,  // choice 1; the text stays as it was, whatever was typed
  Cancel,         // ier -3; the text as the box left it
};

// How a text prompt asks in the window, besides what TextAsk says.
struct WindowAsk {
  BoxButton button;
  bool keeps_mode;                  // the terminal mode is put back after the box's loop
  bool kept_blank_by_two;           // the text now in use counts as blank when its first
                                    // two characters are (else only when wholly blank)
  std::string_view blank_warning1;  // a blank answer to a blank text
  std::string_view blank_warning2;
  bool closes_answer;  // an answer taken ends with the prompt lines cleared
  bool closes_kept;    // so does a blank answer that keeps the text
};

// ask_text in the window's dialogue box, the text edited in place: "d"
// offers the default, a blank answer keeps the text now in use, the
// labelled buttons (label1, label2) end it as the WindowAsk says. choice: 0
// after "ok", else as the button says.
void ask_text_in_window(const TextAsk& how, const WindowAsk& window, std::string& text,
                        std::string_view prompt1, std::string_view prompt2, std::string_view label1,
                        std::string_view label2, int& choice, int width, std::string_view deflt,
                        std::string_view label, int& ier, int nhelp);

}  // namespace prompt_parts

}  // namespace halv
