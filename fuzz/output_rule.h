// What every fuzz target shares, morphel's and ventora's alike: a scratch
// folder of its own, a terminal that keeps nothing, and the output rules: a
// run that writes more than 100 times its input (beyond an allowance for the
// heads every output has: a configuration head, a world's materials, a
// drawing's tables), or that adds, changes or leaves a file outside its work
// folder, aborts, so that the fuzzer reports it as it reports a crash.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// What a run may not touch outside its work folder: every file and folder
// under the watched trees (the process's own scratch root: HOME, the
// temporary folder, anything a relative name beginning "../" reaches beside
// the work folder). A tree's `kept` subtree (the work folder) and its
// `allowed` files (the session log) are left out.
class OutsideWatch {
 public:
  struct Tree {
    std::filesystem::path root;
    std::filesystem::path kept;
    std::set<std::filesystem::path> allowed;
  };
  explicit OutsideWatch(std::vector<Tree> trees) : trees_(std::move(trees)) {}

  void before() { listing_ = listing(); }
  // Aborts, naming the first entry that appeared, went or changed.
  void after() const {
    const std::set<std::string> now = listing();
    if (now == listing_) return;
    for (const auto& [from, to] : {std::pair{&listing_, &now}, std::pair{&now, &listing_}}) {
      for (const std::string& entry : *from) {
        if (to->count(entry) != 0) continue;
        std::fprintf(stderr, "outside the work folder, %s: %s\n", from == &now ? "now" : "before",
                     entry.c_str());
      }
    }
    std::abort();
  }

 private:
  std::set<std::string> listing() const {
    namespace fs = std::filesystem;
    std::set<std::string> entries;
    std::error_code ec;
    for (const Tree& tree : trees_) {
      for (auto it = fs::recursive_directory_iterator(tree.root, ec);
           it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path& path = it->path();
        if (path == tree.kept) {
          it.disable_recursion_pending();
          continue;
        }
        if (tree.allowed.count(path) != 0) continue;
        std::string entry = path.string();
        if (it->is_regular_file(ec)) {
          entry += " " + std::to_string(it->file_size(ec)) + " " +
                   std::to_string(fs::last_write_time(path, ec).time_since_epoch().count());
        }
        entries.insert(entry);
      }
    }
    return entries;
  }

  std::vector<Tree> trees_;
  std::set<std::string> listing_;
};

}  // namespace halv::fuzz
