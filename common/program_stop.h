// Ending the program.
//
// Every path that ends morphel goes through stop_program: it flushes and
// closes every open unit, writes the stop text (if any) as one line on the
// error channel and exits with the given status. Tests switch the exit into a
// throw of ProgramStop, so a stopping path can be checked in-process.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// What a stop carries when tests catch it instead of exiting.
struct ProgramStop {
  int code = 0;
  std::string text;
};

// Exit status of a failed run (a fatal message, a failed conversion, end of
// input at a prompt). A normal end exits 0.
inline constexpr int kFailureStatus = 1;

[[noreturn]] void stop_program(int code, std::string_view stop_text = {});

// When on, stop_program throws ProgramStop instead of exiting (tests).
void set_stop_throws(bool on);
bool stop_throws();

}  // namespace halv
