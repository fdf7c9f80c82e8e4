#include "fuzz/harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/program_stop.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/waits.h"
#include "convert/command_line.h"
#include "convert/driver.h"
#include "operations/temporal_scratch.h"

namespace halv::fuzz {

namespace {

namespace fs = std::filesystem;

// A terminal that keeps nothing but whether a whole line was one of a
// failed run's token lines or its stop text.
class TokenSink : public std::streambuf {
 public:
  bool failed = false;
  void clear() {
    failed = false;
    line_.clear();
  }

 protected:
  int overflow(int c) override {
    if (c == '\n') {
      end_line();
    } else if (c != traits_type::eof() && line_.size() < kLongestToken) {
      line_ += static_cast<char>(c);
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) overflow(static_cast<unsigned char>(s[i]));
    return n;
  }
  int sync() override {
    end_line();
    return 0;
  }

 private:
  static constexpr std::size_t kLongestToken = 80;
  void end_line() {
    std::string_view l = line_;
    while (!l.empty() && (l.front() == ' ' || l.front() == '\r')) l.remove_prefix(1);
    while (!l.empty() && (l.back() == ' ' || l.back() == '\r')) l.remove_suffix(1);
    if (l == "morphel aborted.") failed = true;
    for (std::string_view token : {"morphel_error ", "morphel_abort ", "dxf2v_error "}) {
      if (!l.starts_with(token) || l.size() == token.size()) continue;
      const std::string_view reason = l.substr(token.size());
      if (reason.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string_view::npos) {
        failed = true;
      }
    }
    line_.clear();
  }
  std::string line_;
};

struct Process {
  ScratchFolder root{"halvfuzz"};
  fs::path home;
  fs::path work;
  fs::path tmp;
  TokenSink sink;
  std::ostream out{&sink};
  std::istringstream in;
  bool defaults_written = false;
  OutsideWatch outside;

  Process() : outside(watched(root.path)) {
    home = root.path / "home";
    work = root.path / "work";
    tmp = root.path / "tmp";
    fs::create_directories(home);
    fs::create_directories(work);
    fs::create_directories(tmp);
    setenv("HOME", home.c_str(), 1);
    setenv("USER", "fuzz", 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    std::ofstream(home / ".halvrc")
        << "*HALVRC\n*db_defaults,Standard defaults," << (home / "default").string() << "\n*end\n";
  }
  // The scratch root but the work folder and the session log each run
  // writes in HOME (".<user><pid>.log").
  static std::vector<OutsideWatch::Tree> watched(const fs::path& root) {
    const fs::path log = root / "home" / (".fuzz" + std::to_string(getpid()) + ".log");
    return {{root, root / "work", {log}}};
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
  std::ofstream(path, std::ios::binary)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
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

std::string project_file(const std::string& relative) {
  const fs::path path = fs::path(HALV_SOURCE_DIR) / relative;
  if (!fs::is_regular_file(path)) {
    std::fprintf(stderr, "no project file %s\n", path.c_str());
    std::abort();
  }
  return read(path);
}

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

namespace {

// Runs `body` in the work folder with the terminal bound to the token sink,
// stops thrown; the status it stopped with (0 when it returned). The
// written size is held to the output rule and the outside of the work
// folder checked once the temporary file of the run (which its exit would
// remove) is gone.
int in_work(const std::function<void()>& body, std::size_t input) {
  Process& p = process();
  // The run works in the work folder; the fuzzer's own paths are relative
  // to the folder it was started in.
  const fs::path started = fs::current_path();
  fs::current_path(p.work);
  const std::uintmax_t before = folder_size(p.work);
  p.outside.before();
  p.in.clear();
  p.in.str("");
  p.sink.clear();
  bind_terminal(p.in, p.out);
  bind_error_channel(p.out);
  set_stop_throws(true);
  set_waits_enabled(false);
  int status = 0;
  try {
    body();
  } catch (const ProgramStop& stop) {
    status = stop.code;
  }
  p.out.flush();
  close_all_units();
  remove_temporal_scratch();
  const std::uintmax_t after = folder_size(p.work);
  fs::current_path(started);
  check_output_size(input, after > before ? after - before : 0);
  p.outside.after();
  return status;
}

// Runs morphel with arguments `args` in the work folder from clean stores,
// as in_work does.
int run_here(const std::vector<std::string>& args, std::size_t input) {
  close_all_units();
  reset_all_stores();
  std::vector<const char*> argv{"morphel"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  set_process_arguments(static_cast<int>(argv.size()), argv.data());
  return in_work([] { MORPHELMAIN(); }, input);
}

}  // namespace

int run_morphel(const std::vector<std::string>& args, const std::vector<File>& files,
                bool with_model) {
  Process& p = process();
  if (!p.defaults_written) use_defaults();
  std::error_code ec;
  fs::remove_all(p.work, ec);
  fs::create_directories(p.work / "new" / "cfg");
  fs::create_directories(p.work / "new" / "zones");
  if (with_model)
    fs::copy(fs::path(HALV_SOURCE_DIR) / "examples" / "model", p.work / "model",
             fs::copy_options::recursive, ec);
  std::size_t input = 0;
  for (const File& f : files) {
    write(p.work / f.first, f.second);
    input += f.second.size();
  }
  // Every road ends with a stop.
  const int status = run_here(args, input);
  if (status == 0 && p.sink.failed) {
    std::fprintf(stderr, "morphel ended with status 0 after a failed run's token line\n");
    std::abort();
  }
  return status;
}

void read_back_model(const std::string& cfg) {
  Process& p = process();
  if (!fs::is_regular_file(p.work / cfg)) return;
  // The drawing grows with the model: the model is its input.
  const std::uintmax_t model = folder_size(p.work);
  if (run_here({"-if", "halv", "-in", cfg, "-of", "dxf", "-out", "back.dxf"},
               static_cast<std::size_t>(model)) != 0) {
    std::fprintf(stderr, "the model %s that the import made cannot be read back\n", cfg.c_str());
    std::abort();
  }
}

void run_in_work(const std::function<void()>& read, std::size_t input) { in_work(read, input); }

}  // namespace halv::fuzz
