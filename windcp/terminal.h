// ventora's dialogue: message lines on standard output and one-letter answers
// from standard input. Tests bind other streams.
#pragma once

#include <iosfwd>
#include <string_view>

namespace ventora {

struct TerminalType {
  std::istream* in;
  std::ostream* out;
};
extern TerminalType Terminal;  // bound to std::cin and std::cout at start

// A message line: one blank, the text, the end of the line.
void show(std::string_view text);
// The same, except in batch mode.
void show_unless_batch(std::string_view text);
// A line written exactly as given.
void show_line(std::string_view line);
// A message followed by the element number in 12 characters, except in batch mode.
void show_element_message(std::string_view text, int ielm);

enum class Answer { yes, no, no_input };

// "do you want to continue? (N/Y) ", asked until the answer is N or Y;
// yes in batch mode.
Answer ask_continue();
// The element limit question, asked once; anything but N is yes; yes in batch mode.
Answer ask_element();

// Ends a question that found no more input: tells the user, marks the run failed.
void fail_no_answer();

}  // namespace ventora
