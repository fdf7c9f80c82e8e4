// Readers of the model's text files, one line per call.
//
// Each call reads the next record of an open sequential unit, passes over
// comment lines (a "#" in column 1), cuts a trailing comment (from the first
// "#" on), counts the items left on the line and compares the count with what
// the caller expects. The members differ only in the width of the line they
// return and in a few details of their messages.
//
// Arguments, in order:
//   unit         a sequential text unit, positioned at the next line to read.
//   line         out: written only when a line has been read; blank-padded to
//                exactly the member's width (the getters rely on the padding:
//                a word that runs to the very last column counts as reaching
//                the end of the line). A longer record is cut at the width.
//   expected     0: no count, items set to 0; 99: items counted, no check;
//                another positive number: items counted and must equal it,
//                else a fatal message ends the program (exit status 1);
//                negative: no count, no check, items left as it was.
//   items        out: the number of items (words separated by blanks, commas
//                and tabs), as set under expected.
//   report       1: a read error or the end of the file is reported to the
//                user; any other value: returned silently.
//   description  names what the line holds, in messages.
//   status       out: 0 a line was read; 1 read error; 2 end of file. On 1 and
//                2 the line and the item count keep their values.
//
// Messages quote CurrentFileName when at least one of its first two
// characters is not blank.
#pragma once

#include <string>
#include <string_view>

namespace halv {

inline constexpr int kStripcWidth = 124;
inline constexpr int kLstripcWidth = 248;
inline constexpr int kLstripc4Width = 400;
inline constexpr int kStripc1kWidth = 1000;
inline constexpr int kStripc2500Width = 2500;

void STRIPC(int unit, std::string& line, int expected, int& items, int report,
            std::string_view description, int& status);
void LSTRIPC(int unit, std::string& line, int expected, int& items, int report,
             std::string_view description, int& status);
void LSTRIPC4(int unit, std::string& line, int expected, int& items, int report,
              std::string_view description, int& status);
void STRIPC1K(int unit, std::string& line, int expected, int& items, int report,
              std::string_view description, int& status);
void STRIPC2500(int unit, std::string& line, int expected, int& items, int report,
                std::string_view description, int& status);

// True when CurrentFileName names the file being read (at least one of its
// first two characters is not blank): readers' messages then quote it.
bool current_file_known();
// CurrentFileName without its trailing blanks.
std::string_view current_file_trimmed();

}  // namespace halv
