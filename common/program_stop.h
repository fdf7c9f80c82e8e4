// Ending the program.
//
// Every path that ends morphel goes through stop_program: it flushes and
// closes every open unit, writes the stop text (if any) as one line on the
// error channel and exits with the given status. Tests switch the exit into a
// throw of ProgramStop, so a stopping path can be checked in-process.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/run_files.h"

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

// A file the run has made, the one at that name now (its device and inode
// are noted; called again once the run has put a new file of its own
// there): a failed stop removes it, so that nothing is left to look like a
// result of the run (files it was writing to replace others are dropped,
// the others left as they were). What another run has put at that name
// since is not the run's and stays.
void remove_on_failed_stop(std::string_view file);
// Whether the file or folder at path is one the run has made and is still
// the one it made (a failed stop would remove it).
bool made_by_run(std::string_view path);
// A folder the run has made, noted as a file is: a failed stop removes it
// once the files the run made in it are gone (a folder that still holds
// anything stays).
void remove_folder_on_failed_stop(std::string_view folder);

// While on, a file that was there before the run and that a new file
// replaces is kept beside it, under its kept name (run_files.h), until the
// run ends: a failed stop puts it back as it was, a normal stop removes the
// kept name. Off until a road turns it on.
void keep_replaced_files(bool on);
// Whether the run is to keep the earlier file at path when it is replaced
// (it keeps files, did not make that one and has not kept it already).
bool keeps_earlier_file(const std::string& path);
// Whether the run keeps an earlier file of path (the kept name beside it is
// the run's).
bool kept_by_run(const std::string& path);
// The earlier content the run keeps of the file it left where file (an
// identity) stands; false when it keeps none.
bool kept_copy_of(const FileId& file, KeptFile& kept);
// Takes a copy that write_in_place made of a file's earlier content into the
// files the run keeps.
void keep_copied_file(const KeptFile& kept);
// Keeps the earlier file at n.target before the new file n (whose identity is
// incoming) takes its place (kept tells; nothing to do when keeps_earlier_file
// says no); 0, or the failure, when the earlier file could not be kept and so
// may not be replaced.
int keep_earlier_file(const NewFile& n, const FileId& incoming, bool& kept);
// Notes that the file the run left at a kept file's place (before) is
// replaced in its turn by the file now: a failed stop puts the earlier file
// back over that one.
void note_replaced(const FileId& before, const FileId& now);
// Puts back the file just kept at path, when its replacement failed.
void put_back_earlier_file(const std::string& path);
// Says one line about a file the run could not replace or put back, on the
// output channel, where it comes before the run's token line.
void tell_file_trouble(std::string_view line);
// What a failed stop does to the files, done before a failed run's token
// line: what it was writing is dropped, its units closed, and the files it
// made and kept taken back (undo_run_files), so that what it cannot put back
// is said first.
void undo_failed_run();

// Where the run's files stand; undo_run_files takes the run back there (the
// files and folders made since removed, the files kept since put back), as a
// failed stop takes it back to its start.
struct RunFilesMark {
  std::size_t made = 0;
  std::size_t folders = 0;
  std::size_t kept = 0;
};
RunFilesMark run_files_mark();
void undo_run_files(const RunFilesMark& since);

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
