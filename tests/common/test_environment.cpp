// Environment, commands and the journal. Commands run small fake programs
// that the tests write into a temporary folder put first on PATH.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/environment.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

namespace fs = std::filesystem;
using test::HalvTest;
using test::read_file;
using test::write_file;

// This is 16:42:00 on 11 February 2013 in UTC. These tests do not set TZ, so they compare with the
// stamp that dstamp gives and not with a written-out text.
constexpr std::int64_t kFixedTime = 1360600920;

// The stamp of the fixed clock (its text is checked with the dates).
std::string fixed_stamp() {
  // The clock stays fixed after the return, so the TSTAMP calls that follow carry the same stamp.
  set_fixed_clock(kFixedTime);
  std::string stamp;
  dstamp(stamp);
  return stamp;
}

// Keeps an environment variable and puts it back afterwards.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
    // had_ tells a variable that was set to nothing from one that was not set; value_ is empty in
    // both cases.
    had_ = std::getenv(name) != nullptr;
  }
  ~SavedVariable() {
    if (had_) {
      setenv(name_, value_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // The pointer is kept, not the text, so the name must outlive the object; the callers here pass
  // literals.
  const char* name_;
  std::string value_;
  bool had_ = false;
};

class Environment : public HalvTest {
 protected:
  // path_ is initialised before the body runs, so it saves PATH as it was before bin() is put in
  // front. Its destructor puts the old value back when the test ends.
  Environment() : path_("PATH") {
    fs::create_directory(bin());
    setenv("PATH", (bin().string() + ":" + std::getenv("PATH")).c_str(), 1);
    // Each fake program writes one line per call into calls.txt: its name
    // and its arguments, each in brackets; it prints to both streams and
    // exits with the status its name gives.
    fake("fake_ok", 0);
    fake("fake_fail", 2);
    fake("xterm", 0);
    EXPECT_EQ(open_unit(TerminalChannels.log, tmp.file("session.log"), UnitOpen{}), 0);
  }

  fs::path bin() const { return tmp.path() / "bin"; }

  // The brackets make word boundaries visible: one argument with a blank gives [two words], two
  // arguments give [two] [words]. The full path of calls.txt is written into the script, so the
  // current folder does not matter.
  void fake(const std::string& name, int status) {
    const fs::path p = bin() / name;
    write_file(p,
               "#!/bin/sh\n"
               "line=\"" +
                   name +
                   "\"\n"
                   "for a in \"$@\"; do line=\"$line [$a]\"; done\n"
                   "printf '%s\\n' \"$line\" >> \"" +
                   tmp.file("calls.txt") +
                   "\"\n"
                   "echo to-stdout\n"
                   "echo to-stderr >&2\n"
                   "exit " +
                   std::to_string(status) + "\n");
    // The search along PATH passes over a file without execute permission.
    fs::permissions(p, fs::perms::owner_all);
  }

  // No calls.txt means that no fake program has run, which is given as an empty text.
  std::string calls() const {
    return fs::exists(tmp.file("calls.txt")) ? read_file(tmp.file("calls.txt")) : "";
  }

  std::string session_log() {
    flush_unit(TerminalChannels.log);
    return read_file(tmp.file("session.log"));
  }

 private:
  SavedVariable path_;
};

TEST_F(Environment, RuntaskRunsTheCommandOnceWithItsWords) {
  RUNTASK("fake_ok -p ../zones", "-");
  EXPECT_EQ(calls(), "fake_ok [-p] [../zones]\n");
  EXPECT_EQ(session_log(), "");
  EXPECT_EQ(term.output(), "");
}

TEST_F(Environment, RuntaskNeverHandsTextToAShell) {
  // The text is split at blanks and the single quotes hold two words together, but semicolons, $(
  // ) and backquotes reach the program as plain characters.
  RUNTASK("fake_ok a;touch injected $(touch injected2) `touch injected3` 'two words'", "-");
  // In the vector form each element is one argument as it stands, with no splitting and no
  // replacing of $HOME.
  RUNTASK(std::vector<std::string>{"fake_ok", "name with blanks; rm -rf x", "$HOME"}, "-");
  EXPECT_EQ(calls(),
            "fake_ok [a;touch] [injected] [$(touch] [injected2)] [`touch] [injected3`] "
            "[two words]\n"
            "fake_ok [name with blanks; rm -rf x] [$HOME]\n");
  for (const char* f : {"injected", "injected2", "injected3"}) EXPECT_FALSE(fs::exists(f)) << f;
}

TEST_F(Environment, RuntaskOutputModes) {
  // Any other mode word sends both streams to files named after it.
  RUNTASK("fake_fail x", "report");
  EXPECT_EQ(read_file("report.out"), "to-stdout\n");
  EXPECT_EQ(read_file("report.err"), "to-stderr\n");
  EXPECT_EQ(session_log(), "requested task returned an error state.\nstatus   2 fake_fail x\n");

  // "silent" discards standard output; "-" leaves it alone.
  const std::string captured = tmp.file("stdout.txt");
  // Descriptor 1 itself is pointed at a file, because a child process inherits the descriptor. It
  // is put back before the checks, so that test messages do not land in the file.
  const int saved = dup(1);
  const int fd = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, 1);
  RUNTASK("fake_ok s", "silent");
  RUNTASK("fake_ok p", "-");
  dup2(saved, 1);
  ::close(fd);
  ::close(saved);
  // Two commands ran but one line is there: it comes from the "-" run, as the silent one was
  // discarded.
  EXPECT_EQ(read_file(captured), "to-stdout\n");
  EXPECT_EQ(calls(), "fake_fail [x]\nfake_ok [s]\nfake_ok [p]\n");
}

TEST_F(Environment, RuntaskReportsAProgramNotFoundWithTheStatusLineOnly) {
  RUNTASK("no_such_program_here arg", "-");
  // Status 127 is the shell's number for a command not found. The log lacks the "returned an error
  // state" line that a program failing by itself brings.
  EXPECT_EQ(session_log(), "status 127 no_such_program_here arg\n");
  EXPECT_EQ(term.output(), "");
}

TEST_F(Environment, TerminalWindowModes) {
  RUNTASK("fake_ok t", "text");
  EXPECT_EQ(calls(), "fake_ok [t]\n");
  // With the flag at 0 the text mode above ran the program directly; with the flag set, RUNTASK
  // goes through xterm -e. The flag is shared state and is put back at once.
  RunInTerminalFlag.flag = 1;
  RUNTASK("fake_ok t", "script");
  RunInTerminalFlag.flag = 0;
  int ier = -1;
  // RUNTASK2 opens the terminal window for the text mode even with the flag at 0.
  RUNTASK2("fake_ok u", "text", ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(calls(), "fake_ok [t]\nxterm [-e] [fake_ok] [t]\nxterm [-e] [fake_ok] [u]\n");
}

TEST_F(Environment, Runtask2ReturnsTheStatus) {
  int ier = -1;
  RUNTASK2("fake_fail a", "-", ier);
  // The program's own status is handed to the caller without a message. A missing program also
  // gets lines on the terminal, and neither failure goes to the session log, unlike with RUNTASK.
  EXPECT_EQ(ier, 2);
  EXPECT_EQ(term.output(), "");
  RUNTASK2(std::vector<std::string>{"no_such_program_here", "b"}, "-", ier);
  EXPECT_EQ(ier, 127);
  EXPECT_EQ(term.output(), " task requested was unknown.\nstatus 127 no_such_program_here b\n");
  EXPECT_EQ(session_log(), "");
}

TEST_F(Environment, FindexeSearchesThePathInProcess) {
  // The scratch file may be there already from something else, so the test asks that its presence
  // does not change and not that it is absent.
  const bool scratch_before = fs::exists("/tmp/foundit");
  bool found = false;
  FINDEXE("fake_ok", found);
  EXPECT_TRUE(found);
  EXPECT_EQ(term.output(), "");
  FINDEXE("no_such_program_here", found);
  EXPECT_FALSE(found);
  EXPECT_EQ(term.output(), " \n Cannot find  no_such_program_here\n");
  // Being in a folder on PATH is not enough: without execute permission the file is not found.
  write_file(bin() / "not_executable", "x\n");
  FINDEXE("not_executable", found);
  EXPECT_FALSE(found);
  // A name with a folder in it is found as well, by its full path.
  FINDEXE((bin() / "fake_ok").string(), found);
  EXPECT_TRUE(found);
  // A name is only looked up: a long one is kept whole, never cut to another.
  const fs::path deep = bin() / std::string(40, 'd');
  fs::create_directory(deep);
  fs::copy_file(bin() / "fake_ok", deep / "fake_ok");
  FINDEXE((deep / "fake_ok").string(), found);
  EXPECT_TRUE(found) << term.output();
  // Looking up a program must not start it.
  EXPECT_EQ(calls(), "");
  EXPECT_EQ(fs::exists("/tmp/foundit"), scratch_before);
}

TEST_F(Environment, FolderAndFileHelpers) {
  // Missing parent folders are made too, and the blank and the semicolon are parts of the names.
  // Asking again for folders that exist is a success.
  EXPECT_EQ(make_folders("a b/c;d/e"), 0);
  EXPECT_TRUE(fs::is_directory("a b/c;d/e"));
  EXPECT_EQ(make_folders("a b/c;d/e"), 0);
  write_file("plain", "x\n");
  // A plain file stands where a folder is needed, so this fails with status 1.
  EXPECT_EQ(make_folders("plain/sub"), 1);

  write_file("a b/x;y.txt", "x\n");
  EXPECT_EQ(remove_file("a b/x;y.txt"), 0);
  EXPECT_FALSE(fs::exists("a b/x;y.txt"));
  EXPECT_EQ(remove_file("never-there"), 0);
  // A folder is refused and its contents stay, while the missing file just above counted as
  // removed.
  EXPECT_EQ(remove_file("a b"), 1);
  EXPECT_TRUE(fs::exists("a b/c;d/e"));
  EXPECT_EQ(session_log(),
            "requested task returned an error state.\nstatus   1 mkdir -p plain/sub\n"
            "requested task returned an error state.\nstatus   1 rm -f a b\n");
}

// /dev/shm is walked as any folder: folders are made there, and a folder
// there stays, as "rm -f" leaves it.
TEST_F(Environment, FolderAndFileHelpersUnderDev) {
  // The process number in the name keeps test runs going on at the same time apart.
  const fs::path folder = "/dev/shm/halv-folders-" + std::to_string(getpid());
  std::error_code ec;
  if (!fs::is_directory("/dev/shm", ec) || access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no /dev/shm to make folders in";
  EXPECT_EQ(make_folders((folder / "sub").string()), 0);
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
  EXPECT_EQ(remove_file((folder / "sub").string()), 1);
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
  // This folder lies outside tmp, so the test removes it itself.
  fs::remove_all(folder, ec);
  EXPECT_EQ(session_log(), "requested task returned an error state.\nstatus   1 rm -f " +
                               (folder / "sub").string() + "\n");
}

TEST_F(Environment, HomeUserProcessAndFolder) {
  SavedVariable home("HOME");
  SavedVariable user("USER");
  std::string value = "old";
  // With USER unset the old value must be replaced by an empty text, not kept.
  unsetenv("USER");
  GETUSER(value);
  EXPECT_EQ(value, "");
  setenv("USER", "anna", 1);
  GETUSER(value);
  EXPECT_EQ(value, "anna");
  setenv("HOME", "/home/anna", 1);
  GETHOME(value);
  EXPECT_EQ(value, "/home/anna");
  // A width of 5 cuts /home/anna to its first five characters.
  GETHOME(value, 5);
  EXPECT_EQ(value, "/home");

  int id = 0;
  PROCID(id);
  EXPECT_EQ(id, static_cast<int>(getpid()));

  // The current folder (tmp) for a field it fits, whatever TMPDIR's length.
  const std::string current = fs::current_path().string();
  std::string folder;
  // The width equals the length of the path exactly, the smallest that still fits.
  usrdir(folder, static_cast<int>(current.size()));
  EXPECT_EQ(folder, current);
  EXPECT_EQ(term.output(), "");
}

TEST_F(Environment, UsrdirBlankForAFolderLongerThanItsText) {
  fs::path deep = tmp.path();
  while (deep.string().size() <= 130) deep /= "folder_name_part";
  fs::create_directories(deep);
  fs::current_path(deep);
  std::string folder = "old";
  // Without a width the limit is 124 characters, and the loop above made the path longer than 130.
  usrdir(folder);
  EXPECT_EQ(folder, "");
  EXPECT_TRUE(said("usrdir: the current folder is longer than 124 characters:" + deep.string()))
      << term.output();
  // Never cut to a width either: whole, or blank with its word.
  term.clear_output();
  fs::current_path(tmp.path());
  usrdir(folder, 10);
  EXPECT_EQ(folder, "");
  EXPECT_TRUE(
      said("usrdir: the current folder is longer than 10 characters:" + tmp.path().string()))
      << term.output();
  // current_folder has no width to fit and gives the whole path that usrdir has just refused.
  EXPECT_EQ(current_folder(), tmp.path().string());
}

TEST_F(Environment, TstampOnTheTerminal) {
  const std::string stamp = fixed_stamp();
  // Mode "-" prints the time and ignores its message. Mode "m" drops the blanks at the end of the
  // message before the @, and the unknown mode "x" prints nothing.
  TSTAMP("-", "ignored");
  TSTAMP("m", "Zone saved   ");
  TSTAMP("x", "nothing");
  EXPECT_EQ(term.output(), " Current time is : " + stamp + "\nZone saved @ " + stamp + "\n");
}

TEST_F(Environment, TstampAppendsToAnExistingJournalOnly) {
  const std::string stamp = fixed_stamp();
  JournalSettings.file = "journal.txt";
  JournalSettings.on = 0;
  write_file("journal.txt", "earlier entry\n");
  // With the journal switched off the existing file must stay as it is.
  TSTAMP(">", "clearing model commons");
  EXPECT_EQ(read_file("journal.txt"), "earlier entry\n");

  JournalSettings.on = 1;
  TSTAMP(">", "clearing model commons");
  TSTAMP(">", "new zone");
  EXPECT_EQ(read_file("journal.txt"),
            "earlier entry\nclearing model commons @ " + stamp + "\nnew zone @ " + stamp + "\n");
  // The journal's unit is closed again after an entry, which leaves its number free.
  EXPECT_FALSE(unit_is_open(BaseFileUnit.unit + kJournalUnitOffset));

  // A missing file, the name UNKNOWN and a blank name are passed over without a message, and no
  // file is made for them.
  for (const char* name : {"gone.txt", "UNKNOWN", " "}) {
    JournalSettings.file = name;
    TSTAMP(">", "x");
    EXPECT_FALSE(fs::exists(name)) << name;
  }
  EXPECT_EQ(term.output(), "");
}

TEST_F(Environment, TstampReportsAJournalItCannotWriteAndGoesOn) {
  // A folder named as the journal is not opened at all.
  fs::create_directory("journal_dir");
  JournalSettings.on = 1;
  JournalSettings.file = "journal_dir";
  TSTAMP(">", "x");
  // A folder does exist under the name, so unlike a missing journal it is reported; TSTAMP still
  // returns normally.
  EXPECT_EQ(term.output(), "Error opening journal file, continuing.\n");
  EXPECT_TRUE(fs::is_directory("journal_dir"));
}

}  // namespace
}  // namespace halv
