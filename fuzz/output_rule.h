// What every fuzz target shares, morphel's and ventora's alike: a scratch
// folder of its own, a terminal that keeps nothing, and the output rule: a
// run that writes more than 100 times its input (beyond an allowance for the
// heads every output has: a configuration head, a world's materials, a
// drawing's tables) aborts, so that the fuzzer reports a runaway output as
// it reports a crash.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <streambuf>
#include <string>
#include <string_view>

namespace halv::fuzz {

inline constexpr std::uintmax_t kOutputAllowance = 256 * 1024;
inline constexpr std::uintmax_t kOutputRatio = 100;

inline void check_output_size(std::size_t input, std::uintmax_t written) {
  if (written <= kOutputAllowance + kOutputRatio * input) return;
  std::fprintf(stderr, "output of %ju bytes from an input of %zu bytes\n", written, input);
  std::abort();
}

// A stream buffer that keeps nothing.
class Sink : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A fresh folder under the temporary folder, removed at the end.
struct ScratchFolder {
  std::filesystem::path path;
  explicit ScratchFolder(std::string_view prefix) {
    std::string name = (std::filesystem::temp_directory_path() / prefix).string() + ".XXXXXX";
    if (mkdtemp(name.data()) == nullptr) std::abort();
    path = name;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// The size of the files in a folder and below it.
inline std::uintmax_t folder_size(const std::filesystem::path& folder) {
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec)) total += entry.file_size(ec);
  }
  return total;
}

}  // namespace halv::fuzz
