// How a run ends beside other runs and signals: the failed stop removes only
// what is still the run's own, every stop signal ends the run as a failure
// with one token line, the terminal after a signal is written only where it
// takes the line at once, and the model lock.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "common/model_lock.h"
#include "common/program_stop.h"
#include "common/run_files.h"
#include "common/stop_signals.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "halv_test.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::HalvTest;

class RunEnds : public HalvTest {};

// What another run does at a name: its own file or folder takes the place
// of what is there (made beside, then renamed over it).
void put_another_runs(const std::string& name, bool folder) {
  const std::string beside = name + ".other";
  if (folder) {
    fs::create_directory(beside);
    test::write_file(beside + "/theirs", "theirs\n");
    fs::remove_all(name);
  } else {
    test::write_file(beside, "theirs\n");
  }
  fs::rename(beside, name);
}

TEST_F(RunEnds, AFailedStopRemovesOnlyWhatIsStillItsOwn) {
  for (const char* name : {"mine.geo", "taken.geo"}) {
    test::write_file(name, "mine\n");
    remove_on_failed_stop(name);
  }
  for (const char* name : {"mine", "taken"}) {
    fs::create_directory(name);
    remove_folder_on_failed_stop(name);
  }
  // A file the run made and then wrote again whole is still its own.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(open_unit_replacing(30, "again.cfg", {}), 0);
    ASSERT_EQ(write_line(30, "pass " + std::to_string(pass)), 0);
    ASSERT_EQ(close_unit(30), 0);
  }
  put_another_runs("taken.geo", false);
  put_another_runs("taken", true);
  EXPECT_TRUE(made_by_run("mine.geo"));
  EXPECT_TRUE(made_by_run("again.cfg"));
  EXPECT_FALSE(made_by_run("taken.geo"));
  EXPECT_FALSE(made_by_run("taken"));

  HALV_EXPECT_STOP(stop_program(kFailureStatus), kFailureStatus);
  EXPECT_EQ(test::folder_entries("."), (std::set<std::string>{"taken", "taken.geo"}));
  EXPECT_EQ(test::read_file("taken.geo"), "theirs\n");
  EXPECT_EQ(test::read_file("taken/theirs"), "theirs\n");
}

// The dispositions of the signals a test changes, put back when it ends,
// with its standard input (a stop signal puts it on the null device).
class SignalsKept {
 public:
  SignalsKept() : input_(::dup(0)) {
    for_each_stop_signal([&](int signal) { keep(signal); });
    for (const int signal : {SIGPIPE, SIGXFSZ}) keep(signal);
  }
  ~SignalsKept() {
    for (const auto& [signal, before] : kept_) ::sigaction(signal, &before, nullptr);
    ::dup2(input_, 0);
    ::close(input_);
  }
  SignalsKept(const SignalsKept&) = delete;
  SignalsKept& operator=(const SignalsKept&) = delete;

 private:
  void keep(int signal) { ::sigaction(signal, nullptr, &kept_[signal]); }
  int input_;
  std::map<int, struct sigaction> kept_;
};

TEST_F(RunEnds, EveryStopSignalEndsTheRunAsAFailureWithOneTokenLine) {
  const SignalsKept kept;
  std::signal(SIGUSR2, SIG_IGN);  // ignored by whoever started the run
  stop_on_signals("morphel_error interrupted", "morphel aborted.");
  for_each_stop_signal([&](int signal) {
    SCOPED_TRACE(signal);
    reset_all_stores();
    term.clear_output();
    std::raise(signal);
    if (signal == SIGUSR2) {
      EXPECT_FALSE(run_interrupted());
      return;
    }
    ASSERT_TRUE(run_interrupted());
    // The failure the signal cut short is not told: the signal's token is
    // the run's one token line.
    HALV_EXPECT_STOP(stop_failed("morphel_error corrupt_input_file"), 128 + signal);
    EXPECT_EQ(term.output(), "morphel_error interrupted\n");
    EXPECT_EQ(term.errors(), "morphel aborted.\n");
  });
  // A broken pipe and a file size limit make the write fail, nothing more.
  reset_all_stores();
  for (const int signal : {SIGPIPE, SIGXFSZ}) {
    std::raise(signal);
    EXPECT_FALSE(run_interrupted());
  }
}

TEST_F(RunEnds, ARunShowsItsFirstTokenLineOnly) {
  set_failed_stop("morphel_error fatal_error", "morphel aborted.");
  show_token_line("morphel_error output_not_written");
  show_token_line("morphel_error model_not_made");
  HALV_EXPECT_STOP(stop_program(kFailureStatus), kFailureStatus);
  EXPECT_EQ(term.output(), "morphel_error output_not_written\n");
  EXPECT_EQ(term.errors(), "morphel aborted.\n");
}

// Standard output is a pipe nobody reads, full: after a signal the line is
// not written and nothing waits; once the pipe has room it is.
TEST_F(RunEnds, AfterASignalTheTerminalIsWrittenOnlyWhereItTakesTheLineAtOnce) {
  std::fflush(stdout);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_GT(::fcntl(ends[1], F_SETPIPE_SZ, 4096), 0);
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  const std::string block(4096, 'x');
  std::size_t held = 0;
  for (ssize_t n = 0; (n = ::write(ends[1], block.data(), block.size())) > 0;)
    held += static_cast<std::size_t>(n);
  ::fcntl(ends[1], F_SETFL, 0);
  const int output = ::dup(1);
  ::dup2(ends[1], 1);
  bind_terminal(std::cin, std::cout);

  const bool written_when_full = write_terminal_line_without_waiting(kOutputUnit, "token");
  std::string taken(held, '\0');
  const ssize_t drained = ::read(ends[0], taken.data(), taken.size());
  const bool written_with_room = write_terminal_line_without_waiting(kOutputUnit, "token");
  std::string rest(held, '\0');
  const ssize_t after = ::read(ends[0], rest.data(), rest.size());

  std::fflush(stdout);
  ::dup2(output, 1);
  ::close(output);
  ::close(ends[0]);
  ::close(ends[1]);
  std::ostringstream channel;
  bind_terminal(std::cin, channel);
  EXPECT_FALSE(written_when_full);
  EXPECT_EQ(drained, static_cast<ssize_t>(held));
  EXPECT_TRUE(written_with_room);
  EXPECT_EQ(rest.substr(0, after > 0 ? after : 0), "token\n");
  // A bound stream always takes it.
  EXPECT_TRUE(write_terminal_line_without_waiting(kOutputUnit, "token"));
  EXPECT_EQ(channel.str(), "token\n");
}

// Whether another run (another open of the lock file) could take the
// folder's lock now.
bool another_run_could_lock(const char* folder) {
  const int fd = ::open((std::string(folder) + "/" + kLockFileName).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return true;  // no lock file: the next run makes its own
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  const bool could = ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
  ::close(fd);
  return could;
}

TEST_F(RunEnds, AModelFolderIsLockedForTheRunAndAHeldOneIsRefused) {
  std::string trouble;
  fs::create_directory("model");
  EXPECT_EQ(lock_model_folder("model", false, trouble), FolderLock::Held);
  EXPECT_EQ(lock_model_folder("model/", false, trouble),
            FolderLock::Held);  // the run's own already
  EXPECT_FALSE(another_run_could_lock("model"));
  // A lock on the folder itself, as anyone who may read it could take, is
  // no lock of a run's.
  const int reader = ::open("model", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(::flock(reader, LOCK_EX | LOCK_NB), 0);
  reset_all_stores();  // the run ends: its lock file goes with it
  EXPECT_FALSE(fs::exists("model/" + std::string(kLockFileName)));
  EXPECT_EQ(lock_model_folder("model", false, trouble), FolderLock::Held);
  ::close(reader);
  reset_all_stores();
  // Another run's lock is refused.
  test::write_file("model/" + std::string(kLockFileName), "");
  const int held = ::open(("model/" + std::string(kLockFileName)).c_str(), O_RDWR | O_CLOEXEC);
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &whole), 0);
  EXPECT_EQ(lock_model_folder("model", false, trouble), FolderLock::Busy);
  ::close(held);

  test::write_file("file", "x\n");
  // A new model's folder that is a file is refused as its making would be.
  EXPECT_EQ(lock_model_folder("file", true, trouble), FolderLock::Refused);
  EXPECT_EQ(trouble, "The folder file of the new model could not be made (File exists).");
  EXPECT_EQ(lock_model_folder("missing", false, trouble), FolderLock::Unavailable);
  EXPECT_FALSE(fs::exists("missing"));
  // A folder made to be held goes again with a failed run, and its lock
  // file with it.
  EXPECT_EQ(lock_model_folder("made", true, trouble), FolderLock::Held);
  EXPECT_TRUE(fs::is_directory("made"));
  HALV_EXPECT_STOP(stop_program(kFailureStatus), kFailureStatus);
  EXPECT_FALSE(fs::exists("made"));
  EXPECT_TRUE(fs::is_directory("model"));
}

}  // namespace
}  // namespace halv
