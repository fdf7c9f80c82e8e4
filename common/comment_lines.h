// Aligned trailing comments of the model's text files: a data text followed
// by "#" and a short explanation, the "#" lined up at one column so that a
// file reads as a table.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Room the writers give a composed line (data, separator and comment).
inline constexpr int kCommentLineWidth = 156;

// Composes data (without its trailing blanks) and comment (likewise) into
// line. When the data is at least four columns shorter than column, it is
// padded with blanks to column and "#" stands in the column after it;
// otherwise "  # " follows the data. One blank always separates "#" from the
// comment, so a blank comment leaves the line ending in "# ". Leading blanks
// of either text are kept. The line holds at most width characters: a line
// that would be longer loses the end of its comment (the data of every
// writer fits its line).
void CMTLINE(int column, std::string_view data, std::string_view comment, std::string& line,
             int width = kCommentLineWidth);

}  // namespace halv
