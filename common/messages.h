// User messages: a note, a warning, a fatal error that ends the program, or a
// prompt that leaves the cursor at the end of the line.
//
// Severity (only its first character counts): '-' plain; 'P'/'p' plain;
// 'W'/'w' warning (" Warning: "); 'F'/'f' fatal (" Fatal error: "), which
// ends the program with kFailureStatus after a pause of one second; '?' a
// prompt. Any other letter gives " Incorrect syntax in USRMSG!".
//
// A second text beginning with '-' counts as empty; given as a variable, the
// caller's second text is set to blanks. USRMSG shows a text longer than its
// 124-character line whole (a file name it names is never cut); LUSRMSG cuts
// each long text to what fits.
//
// In graphic mode (8) the texts go to the window (common/window_messages.h):
// '-' and '?' to the prompt lines, 'P' there with a pause of one second, 'W'
// to a continue box that waits for the user; a fatal message is written on
// the terminal, two lines, and ends the program after two seconds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halv {

void USRMSG(std::string_view first, std::string& second, std::string_view severity);
void USRMSG(std::string_view first, std::string_view second, std::string_view severity);
void LUSRMSG(std::string_view first, std::string& second, std::string_view severity);
void LUSRMSG(std::string_view first, std::string_view second, std::string_view severity);

// End of input while a prompt waits: writes a blank, routine and ": EOF
// detected, error in input commands." on the output channel (or, while an
// EndOfInputSays lasts, its lines), pauses one second and stops the program
// with kFailureStatus.
[[noreturn]] void stop_at_end_of_input(std::string_view routine);

// While it lasts, the end of input at a prompt is told by these lines (each
// wrapped at 100 columns): what the end of input means for the question
// being asked, in place of the prompt routine's own line.
class EndOfInputSays {
 public:
  explicit EndOfInputSays(std::vector<std::string> lines);
  ~EndOfInputSays();
  EndOfInputSays(const EndOfInputSays&) = delete;
  EndOfInputSays& operator=(const EndOfInputSays&) = delete;

 private:
  std::vector<std::string> outer_;
};

}  // namespace halv
