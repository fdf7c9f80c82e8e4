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
// The same with its own stop text.
[[noreturn]] void stop_failed(std::string_view token, std::string_view stop_text);
// What a failed run shows before its token line, once (the program's note on
// what it could not find, say); none until a program sets it.
void set_failed_note(void (*note)());
// Shows the failed run's note, the first time only.
void show_failed_note();
// Shows a failed run's token line on the output channel: one per run, so
// nothing after the first is shown. After a signal the run ends at once
// with the signal's own token line instead.
void show_token_line(std::string_view token);

// What a failed stop does to the files, done before a failed run's token
// line: what it was writing is dropped, its units closed, and the files it
// made and kept taken back (run_files.h: undo_run_files), so that what it
// cannot put back is said first.
void undo_failed_run();

// Makes every signal that ends a run (for_each_stop_signal) end it as a
// failure ends it, at the run's next step (the next record read or written,
// an open or a prompt that waits at once): what it was writing to replace
// files is dropped, the files it made are removed, token is the run's token
// line and stop_text its stop text, and the status is 128 + the signal's
// number. After a signal the terminal gets only what it takes without
// waiting: where standard output cannot take the token line, it goes to the
// error channel. A write to a pipe or FIFO whose reader went away, or past
// the file size limit, fails instead of ending the process.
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
