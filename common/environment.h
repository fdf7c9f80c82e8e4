// Environment, commands and journal.
//
// The values of HOME and USER, the process id and the current folder; running
// programs on behalf of the model code; finding a program on the search path;
// time-stamped messages on the terminal or in the user's journal file.
//
// Commands never pass through a shell. A command runs as a program with an
// argument vector (posix_spawnp), so nothing in a file name, a model or the
// environment can change what runs:
//   - RUNTASK/RUNTASK2 with a text command split it into words at blanks and
//     tabs (a run in double or single quotes stays one word, without its
//     quotes). Use this form only for command lines that the program itself
//     composes from fixed words, or that a preferences setting gives whole
//     (an editor, a grab command): running such a line is the job.
//   - RUNTASK/RUNTASK2 with an argument vector run program and arguments as
//     given, each element one argument. Any operand that comes from outside
//     (a file name, a model folder) goes this way:
//       auto args = command_words(GrabCommand.command);
//       args.push_back(image_file);
//       RUNTASK(args, "-");
//   - Instead of "mkdir -p FOLDER" use make_folders(FOLDER); instead of
//     "rm -f FILE" use remove_file(FILE). They do the job in-process and
//     report a failure on the session log as a failed command would be.
//
// Output modes (the mode word, at most 8 characters):
//   "text..." or "script...": the command as it is; in a new terminal window
//       ("xterm -e") when RunInTerminalFlag is not 0;
//   "silent...": standard output discarded;
//   "-": the command as it is;
//   any other word W: standard output to "W.out" and standard error to
//       "W.err" in the current folder.
// A program that cannot be found gives status 127, one that cannot be run
// 126, a program ended by signal n gives 128 + n, as a shell reports them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halv {

// When not 0, RUNTASK runs the commands of its text and script modes in a new
// terminal window. Starts at 0; nothing in this program changes it.
struct RunInTerminalFlagType {
  int flag = 0;
};
extern RunInTerminalFlagType RunInTerminalFlag;

inline constexpr int kCommandWidth = 1200;  // a command line

// HOME and USER, cut to width; blank (empty) when the variable is not set.
void GETHOME(std::string& value, int width = 72);
void GETUSER(std::string& value, int width = 24);
void PROCID(int& id);
// The current folder, whole; empty, after a message, when it cannot be had.
std::string current_folder();
// The current folder, for a field of width characters: blank, after a
// message, when it cannot be had or does not fit (one naming it and the
// width); never cut.
void usrdir(std::string& folder, int width = 124);

// Words of a command line: split at blanks and tabs, quoted runs kept whole.
std::vector<std::string> command_words(std::string_view command);

// Runs the command in the output mode and waits for it. A status from 1 to
// 126 writes "requested task returned an error state." and the status line
// ("status " + I3 + " " + command) on the session log; 127 only the status
// line. Nothing is returned.
void RUNTASK(std::string_view command, std::string_view mode);
void RUNTASK(const std::vector<std::string>& args, std::string_view mode);

// Runs the command and returns its exit status. Mode "text" always uses a new
// terminal window; any other mode runs the command as it is. Status 127 shows
// " task requested was unknown." and the status line on the output channel.
void RUNTASK2(std::string_view command, std::string_view mode, int& ier);
void RUNTASK2(const std::vector<std::string>& args, std::string_view mode, int& ier);

// "mkdir -p FOLDER" without a shell: the folder and any missing parents.
// Returns 0, or 1 after reporting the failure on the session log as a failed
// "mkdir -p FOLDER" would be.
int make_folders(std::string_view folder);
// "rm -f FILE" without a shell: removes the file (not a folder) when it
// exists. Returns 0 (also for a file that was not there), or 1 after
// reporting the failure on the session log as a failed "rm -f FILE" would be.
int remove_file(std::string_view file);

// Whether a program of that name is found on the search path (PATH,
// searched in-process; a name holding '/' is checked as it is). The name is
// only looked up, so it is kept whole, however long. A program not found is
// reported on the output channel.
void FINDEXE(std::string_view name, bool& found);

// Time stamps by the first character of mode: '-' shows " Current time is : "
// and the stamp; 'm' shows the message, " @ " and the stamp; '>' appends that
// line to the journal file of JournalSettings when the journal is on and its
// file is named and exists; any other character does nothing.
void TSTAMP(std::string_view mode, std::string_view message);

// The unit on which TSTAMP appends to the journal when JournalSettings names
// none (its unit 0 is the error channel, which is never reassigned).
inline constexpr int kJournalUnitOffset = 928;  // base unit + 928

}  // namespace halv
