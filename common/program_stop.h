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

// A file the run has made: a failed stop removes it, so that nothing is left
// to look like a result of the run (files it was writing to replace others
// are dropped, the others left as they were).
void remove_on_failed_stop(std::string_view file);
// Whether the run has made the file (a failed stop would remove it).
bool made_by_run(std::string_view file);

// Makes SIGTERM, SIGINT and SIGHUP end the run as a failure ends it, at the
// run's next step (the next record read or written, a prompt at once): what
// it was writing to replace files is dropped, the files it made are removed,
// token is written on the output channel and stop_text as the stop text, and
// the status is 128 + the signal's number. A write to a pipe or FIFO whose
// reader went away fails instead of ending the process.
void stop_on_signals(std::string_view token, std::string_view stop_text);
// Whether such a signal came.
bool run_interrupted();
// Ends the run when such a signal came (and the run is not ending already).
void stop_if_interrupted();
// Whether stop_program is ending the run.
bool stopping_program();

// When on, stop_program throws ProgramStop instead of exiting (tests).
void set_stop_throws(bool on);
bool stop_throws();

}  // namespace halv
