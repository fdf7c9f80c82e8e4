/*
 * Runs the program's text dialogue over the two streams held in Terminal, skipping optional
 * messages and both questions in batch mode.
 */
#include "windcp/terminal.h"

#include <cctype>
#include <iostream>
#include <string>

#include "windcp/fortran_format.h"
#include "windcp/ventora_stores.h"

namespace ventora {

// Holds plain pointers, so a stream bound in their place has to outlive its use.
TerminalType Terminal{&std::cin, &std::cout};

void show(std::string_view text) { *Terminal.out << ' ' << text << '\n'; }

void show_unless_batch(std::string_view text) {
  if (!BatchMode) show(text);
}

void show_line(std::string_view line) { *Terminal.out << line << '\n'; }

void show_element_message(std::string_view text, int ielm) {
  show_unless_batch(std::string(text) + fmt_I(ielm, 12));
}

namespace {

// Writes the question without ending the line and reads one answer line; its
// first character, in upper case, or a blank for an empty line.
bool answer_letter(std::string_view question, char& letter) {
  *Terminal.out << ' ' << question << std::flush;
  std::string line;
  // letter stays unset at end of input, so callers test the result first.
  if (!std::getline(*Terminal.in, line)) return false;
  letter =
      line.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
  return true;
}

}  // namespace

Answer ask_continue() {
  if (BatchMode) return Answer::yes;
  for (;;) {
    char letter;
    // Leaves the loop, since a stream at its end would fail each further read and repeat the
    // question forever.
    if (!answer_letter("do you want to continue? (N/Y) ", letter)) return Answer::no_input;
    if (letter == 'N') return Answer::no;
    if (letter == 'Y') return Answer::yes;
  }
}

Answer ask_element() {
  if (BatchMode) return Answer::yes;
  char letter;
  if (!answer_letter(
          "Do you want to assign to the element the CP value   of the upper /lower limit ? ",
          letter))
    return Answer::no_input;
  // An empty line arrives as a blank and so counts as yes, while ask_continue would ask again.
  return letter == 'N' ? Answer::no : Answer::yes;
}

void fail_no_answer() {
  *Terminal.out << '\n';
  show("End of input while waiting for an answer");
  RunStatus = 1;
}

}  // namespace ventora
