// Helpers shared by the unit tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace halv::test {

// A message that names a file wraps where the length of the file's folder
// (the temporary folder, the clone) puts its breaks, and a break may take
// the place of a blank: messages are compared folded, with every line break
// and blank taken out of both texts.
std::string folded(std::string_view text);
// True when the output holds the message, both folded.
bool says(std::string_view output, std::string_view message);

// Binds the terminal units to string streams, turns program stops into
// ProgramStop throws and waits off, and resets every store. Undone on exit.
class TerminalSession {
 public:
  explicit TerminalSession(const std::string& input = "");
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Replaces what is left to read on the input unit.
  void set_input(const std::string& input);
  std::string output() const { return out_.str(); }
  std::string errors() const { return err_.str(); }
  void clear_output() {
    out_.str("");
    err_.str("");
  }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// A fresh temporary folder, removed with everything in it on exit: in the
// temporary folder (TMPDIR) by default, named from its prefix.
class TempDir {
 public:
  TempDir();
  TempDir(const std::filesystem::path& parent, const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& text);
// Path of a file under tests/fixtures.
std::string fixture(const std::string& name);
// The names of the entries of a folder.
std::set<std::string> folder_entries(const std::filesystem::path& folder);
// Runs body in a child process whose files may not grow past bytes (a write
// beyond fails instead of raising SIGXFSZ); the child's exit status (body's
// result), or -1 when it did not end normally.
int with_file_size_limit(long bytes, const std::function<int()>& body);

// The first folder above `path` that users other than its owner may not pass
// through (the temporary folder, TMPDIR, may be its owner's alone), or an
// empty path: a test's run as another user cannot reach `path` then.
std::filesystem::path closed_folder_above(const std::filesystem::path& path);

// Base fixture: a terminal session and a temporary folder per test, with the
// current folder moved into the temporary folder for the test's duration.
class HalvTest : public ::testing::Test {
 protected:
  HalvTest();
  ~HalvTest() override;
  // True when the terminal's output holds the message, both folded.
  bool said(std::string_view message) const { return says(term.output(), message); }

  TerminalSession term;
  TempDir tmp;

 private:
  std::filesystem::path old_cwd_;
};

}  // namespace halv::test

// Skips a test whose run must put a name made in the temporary folder into a
// field that holds `width` characters, where that name does not fit: under a
// long TMPDIR the program refuses it, as it should, and the test's premise
// cannot hold. The reason names the name, the field and its width.
#define HALV_SKIP_UNLESS_FITS(name, width, field)                                                 \
  if (const std::string halv_name_ = (name); halv_name_.size() > static_cast<std::size_t>(width)) \
  GTEST_SKIP() << halv_name_ << " does not fit " << (field) << " of " << (width)                  \
               << " characters: the temporary folder (TMPDIR) is too long for this test"

// Skips a test that runs as another user where that user cannot reach the
// folder.
#define HALV_SKIP_UNLESS_OTHERS_REACH(folder)                                               \
  if (const std::filesystem::path halv_closed_ = ::halv::test::closed_folder_above(folder); \
      !halv_closed_.empty())                                                                \
  GTEST_SKIP() << "other users may not pass through " << halv_closed_ << ", above " << (folder)

// Runs a statement that must stop the program; yields the ProgramStop.
#define HALV_EXPECT_STOP(statement, expected_code)                \
  do {                                                            \
    bool halv_stopped_ = false;                                   \
    try {                                                         \
      statement;                                                  \
    } catch (const ::halv::ProgramStop& stop_) {                  \
      halv_stopped_ = true;                                       \
      EXPECT_EQ(stop_.code, (expected_code));                     \
    }                                                             \
    EXPECT_TRUE(halv_stopped_) << "expected the program to stop"; \
  } while (0)
