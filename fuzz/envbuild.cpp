// ventora's ENVBUILD file, in batch mode and asked on a terminal whose input
// has ended. ventora is a program of its own: this target links it alone.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "windcp/coefficient_sets.h"
#include "windcp/terminal.h"
#include "windcp/ventora_stores.h"

namespace {

namespace fs = std::filesystem;

// The same rule as for morphel's targets: what a run writes stays within 100
// times its input, beyond an allowance for the heads of its files.
constexpr std::uintmax_t kOutputAllowance = 256 * 1024;
constexpr std::uintmax_t kOutputRatio = 100;

class Sink : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Folder {
  fs::path path;
  Folder() {
    std::string name = (fs::temp_directory_path() / "ventorafuzz.XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) std::abort();
    path = name;
  }
  ~Folder() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(path, ec);
  }
};

void run(const uint8_t* data, std::size_t size, bool batch) {
  static Folder folder;
  static Sink sink;
  static std::ostream out(&sink);
  std::error_code ec;
  const fs::path started = fs::current_path();
  fs::remove_all(folder.path, ec);
  fs::create_directories(folder.path);
  fs::current_path(folder.path);
  std::ofstream("ENVBUILD", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::istringstream in;
  ventora::reset_ventora_stores();
  ventora::BatchMode = batch;
  ventora::Terminal = {&in, &out};
  ventora::VENTORAMAIN();
  std::uintmax_t written = 0;
  for (const auto& entry : fs::directory_iterator(folder.path, ec)) {
    if (entry.path().filename() != "ENVBUILD") written += entry.file_size(ec);
  }
  fs::current_path(started);
  if (written > kOutputAllowance + kOutputRatio * size) {
    std::fprintf(stderr, "output of %ju bytes from an input of %zu bytes\n", written, size);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  run(data, size, true);
  run(data, size, false);
  return 0;
}
