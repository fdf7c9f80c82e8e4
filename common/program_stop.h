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

// How a failed run ends when it stops without a stop text of its own (a
// fatal message, the end of input at a prompt): the program's token line on
// the output channel, then its stop text. Until a program sets them such a
// stop writes nothing more.
void set_failed_stop(std::string_view token, std::string_view stop_text);
// Ends a failed run with its own token line on the output channel, then the
// stop text the program set for failed runs.
[[noreturn]] void stop_failed(std::string_view token);
// What a failed run shows before its token line, once (the program's note on
// what it could not find, say); none until a program sets it.
void set_failed_note(void (*note)());
// Shows the failed run's note, the first time only.
void show_failed_note();

// A file the run has made: a failed stop removes it, so that nothing is left
// to look like a result of the run (files it was writing to replace others
// are dropped, the others left as they were).
void remove_on_failed_stop(std::string_view file);
// Whether the run has made the file (a failed stop would remove it).
bool made_by_run(std::string_view file);

// When on, stop_program throws ProgramStop instead of exiting (tests).
void set_stop_throws(bool on);
bool stop_throws();

}  // namespace halv
