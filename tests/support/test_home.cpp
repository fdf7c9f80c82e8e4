#include "test_home.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "common/model_limits.h"

namespace halv::test {

namespace {

// The installation staged in the build tree; its own names grow with the
// path of the clone.
std::string staged_installation() {
  const char* staged = std::getenv("HALV_STAGE_DIR");
  return staged != nullptr && *staged != '\0' ? std::string(staged) : std::string(HALV_STAGE_DIR);
}

// The longest part of a name of the staged defaults file after the staged
// folder's own name.
std::size_t longest_staged_part(const std::string& stage, const std::string& defaults) {
  std::istringstream lines(defaults);
  std::size_t longest = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(stage);
    if (line.starts_with("*") && at != std::string::npos) {
      longest = std::max(longest, line.size() - at - stage.size());
    }
  }
  return longest;
}

// Where the short installation is made: the temporary folder (TMPDIR) while
// the names made through it keep within the 144 characters a model keeps of
// a database's name, else /tmp.
std::filesystem::path short_installation_parent(std::size_t longest_part, std::size_t prefix) {
  const std::filesystem::path tmpdir = std::filesystem::temp_directory_path();
  const std::size_t folder = tmpdir.string().size() + 1 + prefix + 6;
  return folder + longest_part <= static_cast<std::size_t>(kLongFileNameWidth) ? tmpdir : "/tmp";
}

// The staged installation under a short path, made once per test program:
// links to its databases, help texts and preferences, and a copy of its
// defaults file that names them there.
std::string short_installation() {
  namespace fs = std::filesystem;
  static const std::unique_ptr<TempDir> folder = [] {
    const std::string stage = staged_installation();
    const std::string defaults = read_file(stage + "/default");
    const std::string prefix = "hs";
    auto made = std::make_unique<TempDir>(
        short_installation_parent(longest_staged_part(stage, defaults), prefix.size()), prefix);
    const std::string here = made->path().string();
    std::error_code ec;
    // Readable as the staged copy is, by tests that run as another user too.
    fs::permissions(made->path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(stage, ec)) {
      if (entry.path().filename() != "default") {
        fs::create_symlink(entry.path(), made->path() / entry.path().filename(), ec);
      }
    }
    std::string text = defaults;
    for (std::size_t at = text.find(stage); at != std::string::npos;
         at = text.find(stage, at + here.size())) {
      text.replace(at, stage.size(), here);
    }
    if (!text.empty()) write_file(made->file("default"), text);
    return made;
  }();
  return folder->path().string();
}

}  // namespace

std::string TestHome::stage_folder() { return short_installation(); }

TestHome::TestHome() {
  const std::string defaults = stage_folder() + "/default";
  if (!std::filesystem::exists(defaults)) {
    ADD_FAILURE() << "no staged installation at " << staged_installation()
                  << " (build the 'stage' target first)";
  }
  write_file(preferences_file(),
             "*HALVRC\n*db_defaults,Standard defaults," + defaults + "\n*end\n");
  if (const char* home = std::getenv("HOME")) old_home_ = home;
  setenv("HOME", path().c_str(), 1);
}

TestHome::~TestHome() {
  if (old_home_) {
    setenv("HOME", old_home_->c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

}  // namespace halv::test
