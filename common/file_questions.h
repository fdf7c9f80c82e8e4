// The questions the file openers ask when a file already exists or a new
// name is wanted. The dialogue layer answers them; help holds the lines shown
// as the question's help.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halv {

// A yes/no question about the file that first names (blank: about none);
// answer is 1 for yes, 0 for no. The end of input at a question about a file
// says that no answer came and the file is kept as it is, then stops the
// run as the end of input at a prompt does.
void ask_file_yes_no(std::string_view first, std::string_view question, int& answer,
                     std::span<const std::string_view> help);

// Asks for a file name into answer (its current text the default).
void ask_file_name(std::string& answer, std::string_view question, std::string_view label,
                   int width, int& ier, std::span<const std::string_view> help);

}  // namespace halv
