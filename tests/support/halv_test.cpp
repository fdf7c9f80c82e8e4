/*
 * Supplies the set-up and clean-up the tests lean on: string streams in place of the terminal,
 * temporary folders, whole-file reads and writes, and a child process under a file size limit.
 * HalvTest builds its terminal session first and its temporary folder second, then moves the
 * current folder there; its destructor moves back before the members go. A session switches
 * program-wide bindings, so two must not overlap.
 */
#include "halv_test.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>

#include "common/program_stop.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/waits.h"

namespace halv::test {

TerminalSession::TerminalSession(const std::string& input) : in_(input) {
  close_all_units();
  reset_all_stores();
  bind_terminal(in_, out_);
  bind_error_channel(err_);
  set_stop_throws(true);
  set_waits_enabled(false);
}

// Binding the standard streams again here keeps the units from pointing at string streams that die
// with this object.
TerminalSession::~TerminalSession() {
  close_all_units();
  bind_terminal_to_standard_streams();
  set_stop_throws(false);
  set_waits_enabled(true);
}

void TerminalSession::set_input(const std::string& input) {
  // str() leaves the state flags alone, so an end-of-file flag from earlier reads would block the
  // new text.
  in_.clear();
  in_.str(input);
}

std::string folded(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c != ' ' && c != '\n') kept += c;
  }
  return kept;
}

bool says(std::string_view output, std::string_view message) {
  return folded(output).find(folded(message)) != std::string::npos;
}

std::filesystem::path closed_folder_above(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  fs::path folder = fs::absolute(path);
  // Starts at the parent, so path itself is not tested, and ends once the root has been looked at.
  while (folder.has_relative_path()) {
    folder = folder.parent_path();
    std::error_code ec;
    if ((fs::status(folder, ec).permissions() & fs::perms::others_exec) == fs::perms::none) {
      return folder;
    }
  }
  return {};
}

std::set<std::string> folder_entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

int with_file_size_limit(long bytes, const std::function<int()>& body) {
  // Output still buffered at the fork would exist in both processes and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The child ends here whatever happens, never going on with the tests.
    int code = 99;
    try {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
      if (setrlimit(RLIMIT_FSIZE, &limit) == 0) code = body();
    } catch (...) {
      code = 98;
    }
    // _exit skips the exit handlers and stream flushes inherited from the parent. Only the low 8
    // bits arrive, and 98 (an exception) and 99 (no limit set) should stay free of body's own
    // results.
    _exit(code);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path(), "halvtest.") {}

TempDir::TempDir(const std::filesystem::path& parent, const std::string& prefix) {
  std::string templ = (parent / (prefix + "XXXXXX")).string();
  // mkdtemp writes the final name over the X's in templ, so path_ is taken only afterwards.
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + templ);
  path_ = templ;
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

std::string fixture(const std::string& name) { return std::string(HALV_FIXTURES) + "/" + name; }

HalvTest::HalvTest() : old_cwd_(std::filesystem::current_path()) {
  std::filesystem::current_path(tmp.path());
}

HalvTest::~HalvTest() {
  std::error_code ec;
  std::filesystem::current_path(old_cwd_, ec);
}

}  // namespace halv::test
