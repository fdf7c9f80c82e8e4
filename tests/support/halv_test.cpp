#include "halv_test.h"

#include <unistd.h>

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

TerminalSession::~TerminalSession() {
  close_all_units();
  bind_terminal_to_standard_streams();
  set_stop_throws(false);
  set_waits_enabled(true);
}

void TerminalSession::set_input(const std::string& input) {
  in_.clear();
  in_.str(input);
}

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "halvtest.XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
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
