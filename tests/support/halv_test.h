// Helpers shared by the unit tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace halv::test {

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

// A fresh temporary folder, removed with everything in it on exit.
class TempDir {
 public:
  TempDir();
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

// Base fixture: a terminal session and a temporary folder per test, with the
// current folder moved into the temporary folder for the test's duration.
class HalvTest : public ::testing::Test {
 protected:
  HalvTest();
  ~HalvTest() override;
  TerminalSession term;
  TempDir tmp;

 private:
  std::filesystem::path old_cwd_;
};

}  // namespace halv::test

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
