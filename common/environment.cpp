/*
 * Starts other programs without a shell, and looks after folders, file removal, environment values
 * and the time-stamp journal. A command line is split by command_words, or comes as ready
 * arguments; run_task and run_task2 then pick redirections or a terminal window from the mode, and
 * run_program starts the program and waits for it. RUNTASK puts a failure on the session log,
 * while RUNTASK2 hands the status back. make_folders and remove_file reach their names through
 * walk_path and then work relative to the folder it holds open.
 */
#include "common/environment.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "common/dates.h"
#include "common/feedback.h"
#include "common/file_replacement.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"

// Handed to posix_spawnp so that the child gets this process's environment. POSIX leaves its
// declaration to the program.
extern char** environ;

namespace halv {

// A flag other than 0 makes run_task open a terminal window for the text and script modes;
// run_task2 does not look at it.
RunInTerminalFlagType RunInTerminalFlag;

namespace {

const StoreReset reset_run_in_terminal{[] { RunInTerminalFlag = {}; }};

constexpr int kStatusLineWidth = 100;
// The shell's own numbers: 127 for a program not found, 126 for one found that cannot be run.
constexpr int kNotFoundStatus = 127;
constexpr int kCannotRunStatus = 126;

// Where a command's standard output and standard error go.
struct Redirect {
  std::string out;  // empty: inherited
  std::string err;
};

// The status line of a finished command: "status " I3, a blank, the command.
std::string status_line(int status, std::string_view command) {
  return "status " + fmt_I(status, 3) + " " + std::string(trim_right(command));
}

// For messages: the words are joined without quotes, so the line cannot be split back into the
// same arguments.
std::string joined(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) {
    if (!line.empty()) line += ' ';
    line += a;
  }
  return line;
}

// A failed command is reported on the session log, never to the caller.
void report_on_session_log(int status, std::string_view command) {
  // Success and statuses above 127 stay silent, so a program ended by signal 2, status 130, is not
  // reported.
  if (status < 1 || status > kNotFoundStatus) return;
  const int log = TerminalChannels.log;
  if (status != kNotFoundStatus) edisp(log, "requested task returned an error state.");
  edisp248(log, status_line(status, command), kStatusLineWidth);
}

// Opens a redirection target for the child; -1 when it cannot be opened,
// or a link on the way is one the run follows none (paths.h: walk_path),
// as every file the run opens.
int open_target(const std::string& path) {
  // The reason for a refusal is dropped here; the caller sees just the -1. An existing target is
  // emptied on opening.
  std::string refusal;
  return open_walked(path, O_WRONLY | O_CREAT | O_TRUNC, 0666, refusal);
}

// Runs the program with its arguments (no shell) and waits for it; returns
// its exit status as a shell would report it.
int run_program(const std::vector<std::string>& args, const Redirect& redirect) {
  // No words means nothing to run, which counts as success.
  if (args.empty()) return 0;
  // Text still in this program's buffers must go out first, or it would appear after the child's
  // output.
  flush_terminal();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Entry 0 is for standard output and entry 1 for standard error, so i + 1 below is the child's
  // descriptor number. -1 marks one that was not opened.
  int fds[2] = {-1, -1};
  const std::string* targets[2] = {&redirect.out, &redirect.err};
  int status = 0;
  for (int i = 0; i < 2 && status == 0; ++i) {
    if (targets[i]->empty()) continue;
    fds[i] = open_target(*targets[i]);
    if (fds[i] < 0) {
      status = 1;  // the shell's status for a redirection it cannot make
      break;
    }
    posix_spawn_file_actions_adddup2(&actions, fds[i], i + 1);
  }
  if (status == 0) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn
    // returns. The list has to end with a null pointer.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH when the name has no slash. The error number is the return value, not errno.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    if (rc != 0) {
      status = (rc == EACCES || rc == ENOEXEC || rc == EPERM) ? kCannotRunStatus : kNotFoundStatus;
    } else {
      int wstatus = 0;
      // A signal to this process can interrupt the wait; it is then taken up again, so the child's
      // status is not lost.
      while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
      }
      if (WIFEXITED(wstatus)) {
        status = WEXITSTATUS(wstatus);
      } else if (WIFSIGNALED(wstatus)) {
        // As a shell reports it: a program ended by signal 9 gives 137.
        status = 128 + WTERMSIG(wstatus);
      }
    }
  }
  // Closed after the spawn, because the child's copies are made from these descriptors while it
  // starts.
  for (int fd : fds)
    if (fd >= 0) ::close(fd);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

std::vector<std::string> in_terminal_window(const std::vector<std::string>& args) {
  // -e takes the rest of the line as the program and its arguments, so it must come last before
  // them.
  std::vector<std::string> with{"xterm", "-e"};
  with.insert(with.end(), args.begin(), args.end());
  return with;
}

// The mode word: the trimmed mode cut to n characters, at least one.
std::string mode_word(std::string_view mode, std::size_t n) {
  return cut(trimmed_or_blank(mode), n);
}

void run_task(const std::vector<std::string>& args, std::string_view mode,
              std::string_view command_text) {
  // The word is at most 8 characters long, so a mode of 'simulation' writes simulati.out and
  // simulati.err.
  const std::string word = mode_word(mode, 8);
  Redirect redirect;
  std::vector<std::string> run = args;
  if (word.starts_with("text") || word.starts_with("script")) {
    if (RunInTerminalFlag.flag != 0) run = in_terminal_window(args);
  } else if (word.starts_with("silent")) {
    // Standard error is left alone, so the program's error messages still show.
    redirect.out = "/dev/null";
  } else if (!word.starts_with("-")) {
    redirect.out = word + ".out";
    redirect.err = word + ".err";
  }
  // The log gets the command as it was asked for, without the words added for a terminal window.
  report_on_session_log(run_program(run, redirect), command_text);
}

void run_task2(const std::vector<std::string>& args, std::string_view mode,
               std::string_view command_text, int& ier) {
  // Four characters are compared, so a longer mode that begins with 'text' opens the window too.
  const bool in_window = mode_word(mode, 4) == "text";
  ier = run_program(in_window ? in_terminal_window(args) : args, Redirect{});
  if (ier == kNotFoundStatus) {
    const int out = TerminalChannels.output;
    edisp(out, " task requested was unknown.");
    edisp248(out, status_line(ier, command_text), kStatusLineWidth);
  }
}

bool is_executable_file(const std::filesystem::path& p) {
  std::error_code ec;
  // Folders can carry execute permission as well, so the regular-file test is needed. The error
  // code form keeps a missing name from throwing.
  return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

std::string search_path() {
  if (const char* path = std::getenv("PATH")) return path;
  // Without PATH the system's default is used. The first call gives the size with its closing
  // zero, the second fills the text, and c_str() drops that zero.
  const std::size_t n = ::confstr(_CS_PATH, nullptr, 0);
  std::string fallback(n, '\0');
  if (n > 0) ::confstr(_CS_PATH, fallback.data(), n);
  return fallback.c_str();
}

bool found_on_path(const std::string& name) {
  // A name with a slash is a path already and is not looked for in the PATH folders.
  if (name.find('/') != std::string::npos) return is_executable_file(name);
  const std::string path = search_path();
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find(':', start);
    std::string dir = path.substr(start, end == std::string::npos ? end : end - start);
    // An empty entry, as in /bin::/usr/bin, means the current folder.
    if (dir.empty()) dir = ".";
    if (is_executable_file(std::filesystem::path(dir) / name)) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

std::string environment_value(const char* variable, int width) {
  const char* value = std::getenv(variable);
  return value == nullptr ? std::string() : cut(value, static_cast<std::size_t>(width));
}

// Appends one line to the journal file; problems are reported and the
// program goes on.
void append_to_journal(std::string_view line) {
  const JournalSettingsType& journal = JournalSettings;
  // A journal unit that is one of the standard units is replaced by one of its own, since the unit
  // is closed and reopened below.
  const int unit =
      journal.unit == kErrorUnit || journal.unit == kInputUnit || journal.unit == kOutputUnit
          ? BaseFileUnit.unit + kJournalUnitOffset
          : journal.unit;
  const int out = TerminalChannels.output;
  close_unit(unit);
  const std::string file(trim_right(journal.file));
  int iostat = open_unit(unit, file, UnitOpen{});
  if (iostat != 0) {
    edisp(out, is_permission_status(iostat)
                   ? "Permission issue while opening journal file, continuing."
                   : "Error opening journal file, continuing.");
    return;
  }
  std::string existing;
  // Reads to the end so that the new line lands after the existing ones; the lines read are not
  // kept.
  while ((iostat = read_line(unit, existing)) == 0) {
  }
  // Only the end of the file allows the write. Another read status is passed on and reported as an
  // update problem.
  iostat = iostat == kIoEnd ? write_line(unit, trimmed_or_blank(line)) : iostat;
  if (iostat != 0) {
    edisp(out, is_permission_status(iostat)
                   ? "Permission issue while updating journal file, continuing."
                   : "Error updating journal file, continuing.");
  }
  close_unit(unit);
}

// The journal must be switched on, named and already there, so a missing file means no entry and
// no message.
bool journal_wanted() {
  const JournalSettingsType& journal = JournalSettings;
  if (journal.on != 1 || file_name_unset(journal.file)) return false;
  return reachable_file(std::string(trim_right(journal.file)));
}

}  // namespace

void GETHOME(std::string& value, int width) { value = environment_value("HOME", width); }

void GETUSER(std::string& value, int width) { value = environment_value("USER", width); }

void PROCID(int& id) { id = static_cast<int>(::getpid()); }

std::string current_folder() {
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  if (ec || folder.empty()) {
    edisp(TerminalChannels.output, "usrdir: problem recovering current folder");
    folder.clear();
  }
  return folder;
}

void usrdir(std::string& folder, int width) {
  folder = current_folder();
  // Never cut into the name of another folder.
  if (report_long_name("usrdir: the current folder", folder, width)) folder.clear();
}

// Splits at blanks and tabs outside quotes, without the quotes: cp "a b" c'd' gives cp, a b and
// cd. A backslash is an ordinary character, and nothing is expanded. A quote left open runs to the
// end of the command.
std::vector<std::string> command_words(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  // Holds the quote character that opened the stretch, so the other kind can stand inside it.
  char quote = '\0';
  for (char c : command) {
    if (quote != '\0') {
      if (c == quote) {
        quote = '\0';
      } else {
        word += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
      // Set by the quote itself, so that "" gives an empty word instead of none.
      in_word = true;
    } else if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

void RUNTASK(std::string_view command, std::string_view mode) {
  run_task(command_words(command), mode, command);
}

// Each argument reaches the program as it stands, blanks and quotes included; the joined text is
// for messages.
void RUNTASK(const std::vector<std::string>& args, std::string_view mode) {
  run_task(args, mode, joined(args));
}

void RUNTASK2(std::string_view command, std::string_view mode, int& ier) {
  run_task2(command_words(command), mode, command, ier);
}

void RUNTASK2(const std::vector<std::string>& args, std::string_view mode, int& ier) {
  run_task2(args, mode, joined(args), ier);
}

namespace {

// Whether a folder is at the name, or is made there now: reached as every
// name the run opens (a name of the system's as it stands).
bool folder_made_at(const std::string& path) {
  const WalkedName walked = walk_path(path, false);
  // Outside the system's names, a failed walk or one without a held folder leaves nothing to make
  // the name in.
  if (!walked.system && (walked.error != 0 || !walked.folder.held())) return false;
  const int folder = walked.system ? AT_FDCWD : walked.folder.fd();
  const std::string& name = walked.system ? path : walked.name;
  struct stat st {};
  errno = 0;
  if (::mkdirat(folder, name.c_str(), 0777) == 0) return true;
  // A name already in use is good enough if it is a folder or a link to one; a file there is a
  // failure.
  return errno == EEXIST && ::fstatat(folder, name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int make_folders(std::string_view folder) {
  const std::string path(trim_right(folder));
  // Level after level, each reached as every name the run opens.
  bool made = !path.empty();
  // For a/b/c the levels are a, a/b and a/b/c. The search starts at 1 to step over a leading
  // slash, and the first level that fails ends the loop.
  for (std::size_t end = path.find('/', 1); made; end = path.find('/', end + 1)) {
    const std::string level = path.substr(0, end);
    // Doubled or trailing slashes give a level ending in '/', whose folder was made one round
    // earlier.
    if (!level.ends_with('/')) made = folder_made_at(level);
    // Leaves before the step: npos + 1 would wrap to 0 and start the search again.
    if (end == std::string::npos) break;
  }
  if (made) return 0;
  report_on_session_log(1, "mkdir -p " + path);
  return 1;
}

int remove_file(std::string_view file) {
  const std::string path(trim_right(file));
  // Nothing at the name is success, in the manner of rm -f.
  if (!something_at(path)) return 0;
  // Its folder reached as every name the run opens (a name of the system's
  // as it stands); the name itself goes, never a folder.
  const WalkedName walked = walk_path(path, false);
  const int folder = walked.system ? AT_FDCWD : walked.folder.fd();
  const std::string& name = walked.system ? path : walked.name;
  struct stat st {};
  if ((walked.system || walked.error == 0) &&
      ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode) &&
      ::unlinkat(folder, name.c_str(), 0) == 0) {
    return 0;
  }
  report_on_session_log(1, "rm -f " + path);
  return 1;
}

void FINDEXE(std::string_view name, bool& found) {
  const std::string program(trim_right(name));
  // A blank name is never found; searching for it would test the folders themselves.
  found = !program.empty() && found_on_path(program);
  if (found) return;
  const int out = TerminalChannels.output;
  edisp(out, " ");
  edisp(out, " Cannot find  " + program);
}

void TSTAMP(std::string_view mode, std::string_view message) {
  std::string stamp;
  dstamp(stamp);
  // The first character alone decides. An empty mode becomes a blank, which matches no case and
  // writes nothing.
  const char letter = mode.empty() ? ' ' : mode.front();
  // For example: done @ Mon Feb 11 16:42:00 2013. The terminal and the journal get the same line.
  const std::string line = trimmed_or_blank(message) + " @ " + stamp;
  switch (letter) {
    case '-':
      edisp(TerminalChannels.output, " Current time is : " + stamp);
      break;
    case 'm':
      edisp(TerminalChannels.output, line);
      break;
    case '>':
      if (journal_wanted()) append_to_journal(line);
      break;
    default:
      break;
  }
}

}  // namespace halv
