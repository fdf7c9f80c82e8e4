/*
 * Puts yes/no questions and file-name requests to the user. Both routines load the caller's help
 * into the shared HelpBuffer before prompting, because the prompt receives only a line count.
 */
#include "common/file_questions.h"

#include <optional>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/messages.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"

namespace halv {

namespace {

void fill_help(std::span<const std::string_view> lines) {
  int i = 1;
  for (std::string_view l : lines) HelpBuffer.line[i++] = std::string(l);
}

}  // namespace

void ask_file_yes_no(std::string_view first, std::string_view question, int& answer,
                     std::span<const std::string_view> help) {
  fill_help(help);
  // Asked about a file (first names it), the end of input leaves it as it is.
  std::optional<EndOfInputSays> says;
  // Declared outside this block so that the message object lasts through EASKOK; a blank first
  // leaves it unset.
  if (!is_blank(first)) {
    says.emplace(std::vector<std::string>{
        "No answer came to \"" + std::string(trim(question)) + "\" before the end of input:",
        std::string(trim(first)), "is kept as it is, and the run stops."});
  }
  EASKOK(first, question, answer, static_cast<int>(help.size()));
}

void ask_file_name(std::string& answer, std::string_view question, std::string_view label,
                   int width, int& ier, std::span<const std::string_view> help) {
  fill_help(help);
  EASKS(answer, " ", question, width, " ", label, ier, static_cast<int>(help.size()));
}

}  // namespace halv
