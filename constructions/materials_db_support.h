// Line and keyword helpers that the database readers of this folder share.
#pragma once

#include <string>
#include <string_view>

namespace halv::dbtext {

// Reads the next line that holds at least one item, with its items counted:
// comment lines and blank lines are passed over alike, so a blank line never
// ends a database early. width_long picks LSTRIPC (248) over STRIPC (124).
// Status as the line reader's.
void next_item_line(int unit, std::string& line, int& items, bool width_long, int report,
                    std::string_view description, int& ier);

// Opens an existing database file on unit for reading and makes it the
// current file of the line readers. false, with ier holding the opening
// status, when it cannot be opened.
bool open_database(int unit, const std::string& file, int& ier);

// True when word begins with either spelling of a keyword, compared on the
// keyword's first n characters.
bool keyword_is(std::string_view word, std::string_view first, std::string_view second,
                std::size_t n);

// The first word of a line (32 characters at most), and its position.
std::string first_word(std::string_view line, int& pos);

// The trimmed rest of a line from pos on; blank when nothing is left. The
// getter's status is not reported.
std::string rest_of_line(std::string_view line, int& pos, int width, std::string_view description);

}  // namespace halv::dbtext
