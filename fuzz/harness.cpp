#include "fuzz/harness.h"

#include <fstream>
#include <sstream>

#include "common/program_stop.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/waits.h"
#include "convert/command_line.h"
#include "convert/driver.h"

namespace halv::fuzz {

namespace {

namespace fs = std::filesystem;

struct Process {
  ScratchFolder root{"halvfuzz"};
  fs::path home;
  fs::path work;
  Sink sink;
  std::ostream out{&sink};
  std::istringstream in;
  bool defaults_written = false;

  Process() {
    home = root.path / "home";
    work = root.path / "work";
    fs::create_directories(home);
    fs::create_directories(work);
    setenv("HOME", home.c_str(), 1);
    setenv("USER", "fuzz", 1);
    std::ofstream(home / ".halvrc") << "*HALVRC\n*db_defaults,Standard defaults,"
                                    << (home / "default").string() << "\n*end\n";
  }
  static Process& process();
};

Process& Process::process() {
  static Process p;
  return p;
}

Process& process() { return Process::process(); }

void write(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(content.data(),
                                              static_cast<std::streamsize>(content.size()));
}

std::string read(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

std::string_view text(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

fs::path stage() { return HALV_STAGE_DIR; }
fs::path work() { return process().work; }

void use_defaults(const std::vector<std::pair<std::string, std::string>>& replaced) {
  std::string defaults = read(stage() / "default");
  for (const auto& [from, to] : replaced) {
    for (std::size_t at = defaults.find(from); at != std::string::npos;
         at = defaults.find(from, at + to.size())) {
      defaults.replace(at, from.size(), to);
    }
  }
  write(process().home / "default", defaults);
  process().defaults_written = true;
}

void run_morphel(const std::vector<std::string>& args, const std::vector<File>& files,
                 bool with_model) {
  Process& p = process();
  if (!p.defaults_written) use_defaults();
  std::error_code ec;
  // The run works in the work folder; the fuzzer's own paths are relative
  // to the folder it was started in.
  const fs::path started = fs::current_path();
  fs::remove_all(p.work, ec);
  fs::create_directories(p.work / "new" / "cfg");
  fs::create_directories(p.work / "new" / "zones");
  if (with_model) fs::copy(fs::path(HALV_SOURCE_DIR) / "examples" / "model", p.work / "model",
                           fs::copy_options::recursive, ec);
  std::size_t input = 0;
  for (const File& f : files) {
    write(p.work / f.first, f.second);
    input += f.second.size();
  }
  fs::current_path(p.work);
  const std::uintmax_t before = folder_size(p.work);

  close_all_units();
  reset_all_stores();
  p.in.clear();
  p.in.str("");
  bind_terminal(p.in, p.out);
  bind_error_channel(p.out);
  set_stop_throws(true);
  set_waits_enabled(false);
  std::vector<const char*> argv{"morphel"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  set_process_arguments(static_cast<int>(argv.size()), argv.data());
  try {
    MORPHELMAIN();
  } catch (const ProgramStop&) {
    // Every road ends with a stop.
  }
  close_all_units();
  const std::uintmax_t after = folder_size(p.work);
  fs::current_path(started);
  check_output_size(input, after > before ? after - before : 0);
}

}  // namespace halv::fuzz
