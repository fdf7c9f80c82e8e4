// Text feedback: the one way in which the program writes a line of text to
// the user or to an open text file, with the rolling history of the last
// lines written and the console echo file.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"

namespace halv {

inline constexpr int kFeedbackHistoryLines = 500;  // lines the history keeps
inline constexpr int kFeedbackHistoryWidth = 144;  // characters kept per line
inline constexpr int kFeedbackLineWidth = 124;     // a one-line feedback text
inline constexpr int kFeedbackLongWidth = 248;     // a long feedback text

// One column of the history, indexed 1..500 oldest first. The slots form a
// ring, so that dropping the oldest line for a new one moves no other line.
template <class T>
class FeedbackHistoryColumn {
 public:
  FeedbackHistoryColumn() = default;
  explicit FeedbackHistoryColumn(const T& value) : slots_(value) {}
  T& operator[](int i) { return slots_[slot(i)]; }
  const T& operator[](int i) const { return slots_[slot(i)]; }
  // The oldest slot becomes the newest (index 500), to be written over.
  void rotate() { first_ = first_ % kFeedbackHistoryLines + 1; }

 private:
  int slot(int i) const {
    if (i < 1 || i > kFeedbackHistoryLines) index_fault(i, 1, kFeedbackHistoryLines);
    return (first_ - 1 + i - 1) % kFeedbackHistoryLines + 1;
  }
  Array1<T, kFeedbackHistoryLines> slots_;
  int first_ = 1;  // slot of index 1
};

// The last lines written through edisp and its variants, oldest first. Each
// line holds at most its first 144 characters; length is how many of them
// are meant (1 for a blank line and after clearing).
struct FeedbackHistoryType {
  int count = 0;  // 0..500
  FeedbackHistoryColumn<int> length{1};
  FeedbackHistoryColumn<std::string> line;
};
extern FeedbackHistoryType FeedbackHistory;

// How EDISPD and EDISP248D rewrite their text: '-' leaves it unchanged, any
// other character is a delimiter letter for SEPSTR ('X' meaning 'C').
struct FeedbackDelimiterType {
  char letter = '\0';
};
extern FeedbackDelimiterType FeedbackDelimiter;

// Writes the text without its trailing blanks (a blank text as one blank) as
// one line on unit, and keeps it in the history. Lines for unit 6 are also
// appended to console_out.txt while QUORVACT() answers non-zero (in the text
// modes only). In graphic mode a line for the output channel goes to the
// window's feedback box (its first 144 characters) instead of the terminal.
void edisp(int unit, std::string_view text);
// As edisp; in script mode a line for unit 0, and in graphic mode a line for
// any unit but the output channel, is written in its whole length, trailing
// blanks included.
void edispxtr(int unit, std::string_view text);
// As edisp, with two blanks after the trimmed text.
void edisppad(int unit, std::string_view text);

// Writes a long text as up to six lines broken at word ends, none reaching
// column width (24..144); a width outside that range gives one warning line
// on the output channel and shows nothing of the text.
void edisp248(int unit, std::string_view text, int width);

// Break positions for wrapping text: the end of the last word that ends
// before column, and the end of the word that overruns column.
int WRAPBACK(std::string_view text, int column);
int WRAPFWD(std::string_view text, int column);

// edisp and edisp248 after rewriting the text's separators with
// FeedbackDelimiter (into a 124 or a 248-character line).
void EDISPD(int unit, std::string_view text);
void EDISP248D(int unit, std::string_view text, int width);

// Empties FeedbackHistory.
void LISTCLR();

// True for a status that ends a dialogue: negative, or 5002.
bool ENDSTATUS(int status);

// Appends " text " and a newline to console_out.txt in the current folder
// (the text up to a zero byte, at least one character); returns 0.
int consolelog(std::string_view text);

// Writes text on unit without ending the line, so that the cursor waits after
// it for the answer. On a file unit the text becomes one record. Returns the
// input/output status of the write (0 when done).
int write_prompt(int unit, std::string_view text);

// True for an input/output status that stands for a permission failure;
// messages word those as "permission error".
bool is_permission_status(int status);

}  // namespace halv
