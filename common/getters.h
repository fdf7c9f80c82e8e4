// Getters that take the items of a model line one at a time.
//
// Every getter works on a line and a position kept by the caller: the column
// (from 1) of the last character used, 0 for a fresh line. It examines the
// columns after the position, passes over separators, takes its item and
// leaves the position on the character that ended it (one past the line's
// length at the end of the line). Lines are normally the blank-padded lines
// of the line readers; the getters never change them.
//
// Result texts are written without trailing blanks and hold at most `width`
// characters: the width of the caller's field, at which an item is cut.
//
// Action letter (first character counts): "-" no end-of-line or range report
// (a word that is not a number is still reported); "W" warning wording, the
// limits called the normal minimum and maximum; "F" failure wording, the
// limits called the allowable minimum and maximum. At the end of a line any
// other letter counts as "F" for the status but composes no report: the
// getter shows its previous report again, then the line. The number getters
// stay silent on a range failure with any other letter.
//
// The description names the item in reports; reports quote CurrentFileName
// when it is known. All reports go to the output channel of TerminalChannels.
//
// Status:
//   getter   on entry  item found   end of line                 not a number
//   EGETW    kept      kept         1                           -
//   EGETP    0         0            1 with "W", else 0          -
//   EGETRM   kept      kept         1 with "W", else kept       -
//   EGETDQ   0         0            1 with "W", else 0          -
//   EGETWR   0         0 (1: "F"    2 and a conversion report   2 and a report
//                      range fail)
//   EGETWI   0         as EGETWR    1, no report                2 and a report
// EGETW and EGETRM never clear the status: a caller that tests it clears it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halv {

// The FAILURE reports (action letter "F") the getters have shown in the run.
// A reader may go on after one with the value it found; a caller that must
// not take such a file compares the count before and after the read, or
// looks at the files the reports came from.
struct GetterFailuresType {
  // The file being read (CurrentFileName, trimmed; blank when unknown) at
  // each report, in the order shown.
  std::vector<std::string> files;
  int shown() const { return static_cast<int>(files.size()); }
};
extern GetterFailuresType GetterFailures;

// The next word: ended by blank, comma, tab or "|", which are also passed
// over before it. A word longer than its field is cut at the field and the
// rest of it is passed over, so the next call takes the next word.
void EGETW(std::string_view line, int& pos, std::string& word, int width, std::string_view act,
           std::string_view description, int& status);
// As EGETW, the word given as a view of line (good while line is unchanged).
void EGETW(std::string_view line, int& pos, std::string_view& word, int width, std::string_view act,
           std::string_view description, int& status);

// The next phrase: blanks, commas and tabs passed over before it; blanks (and
// "|") belong to it; ended by a comma or a tab, or cut when the field is full
// (the position then stays on the first character not taken). A last phrase
// whose field is longer than what remains of the line reaches the end of it.
void EGETP(std::string_view line, int& pos, std::string& phrase, int width, std::string_view act,
           std::string_view description, int& status);

// The rest of the line from its next character that is not a blank, comma or
// tab, commas, tabs and blanks included, cut when the field is full.
void EGETRM(std::string_view line, int& pos, std::string& rest, int width, std::string_view act,
            std::string_view description, int& status);

// The next quoted phrase without its quotes (", ' or `; any of them closes
// it). A phrase that does not begin with a quote comes back as copied. The
// phrase holds at most width - 1 characters before its closing quote, and at
// most 248 in all.
void EGETDQ(std::string_view line, int& pos, std::string& phrase, int width, std::string_view act,
            std::string_view description, int& status);

// The next word as a real or an integer, read in free form (its first 20
// characters), checked against minimum and maximum (a value equal to a limit
// passes; the value is returned as read, never moved to the limit).
void EGETWR(std::string_view line, int& pos, float& value, float minimum, float maximum,
            std::string_view act, std::string_view description, int& status);
void EGETWI(std::string_view line, int& pos, int& value, int minimum, int maximum,
            std::string_view act, std::string_view description, int& status);

// A whole text read in free form as one real or one integer; failure is 1
// when the text holds no value or is not a number (the result then means
// nothing), else 0. A real reads as the nearest float, so that every value
// the writers write reads back as itself: a value up to half a last unit
// beyond the largest float reads as the largest, one further fails; a value
// below the smallest subnormal reads as that subnormal or as zero (with its
// sign), whichever is nearer.
float RDREAL(std::string_view text, int& failure);
int RDINT(std::string_view text, int& failure);

// As RDREAL and RDINT, and a failed conversion is shown as
// "Error converting <description> (<text>) to real." (or "to integer.").
float STR2REAL(std::string_view text, std::string_view description, int& failure);
int STR2INT(std::string_view text, std::string_view description, int& failure);

// Building blocks that the XML getters share with these getters.
namespace getter_parts {

// The character in column pos (from 1) of line; a blank outside it.
char at(std::string_view line, int pos);

// Moves pos on to the next column that is not a blank, comma or tab (nor "|"
// when bar is set). False when the line ends first; pos is then one past the
// line's length.
bool pass_separators(std::string_view line, int& pos, bool bar);

// The quote characters: ", ' and `.
bool is_quote(char c);

// Which end-of-line wording a getter uses.
enum class EndOfLineKind { Word, Phrase, Rest };

// The end-of-line case of a text getter: composes and shows the report for
// "W" and "F" (keeping it in last_report, cut at report_width), shows
// last_report again for another letter, stays silent for "-"; the line
// follows every report. Returns how the letter counts for the status: 'W',
// 'F' ("F" and other letters) or '-'.
char end_of_line(EndOfLineKind kind, std::string_view line, std::string_view act,
                 std::string_view description, std::string& last_report, std::size_t report_width);

// EGETW; with xml, "<" also ends the word (EGETWXML). last_report is the
// calling getter's own report text.
void take_word(std::string_view line, int& pos, std::string& word, int width, std::string_view act,
               std::string_view description, int& status, bool xml, std::string& last_report);
// The same, the word given as a view of line.
void take_word(std::string_view line, int& pos, std::string_view& word, int width,
               std::string_view act, std::string_view description, int& status, bool xml,
               std::string& last_report);

// EGETWR and EGETWI; with xml the word is taken as EGETWXML takes it.
void get_real(std::string_view line, int& pos, float& value, float minimum, float maximum,
              std::string_view act, std::string_view description, int& status, bool xml);
void get_int(std::string_view line, int& pos, int& value, int minimum, int maximum,
             std::string_view act, std::string_view description, int& status, bool xml);

}  // namespace getter_parts

}  // namespace halv
