#include "test_home.h"

#include <cstdlib>

namespace halv::test {

std::string TestHome::stage_folder() {
  const char* staged = std::getenv("HALV_STAGE_DIR");
  return staged != nullptr && *staged != '\0' ? std::string(staged) : std::string(HALV_STAGE_DIR);
}

TestHome::TestHome() {
  namespace fs = std::filesystem;
  const std::string stage = stage_folder();
  const std::string defaults = stage + "/default";
  if (!fs::exists(defaults)) {
    ADD_FAILURE() << "no staged installation at " << stage << " (build the 'stage' target first)";
  }
  const std::string folder = installation();
  fs::create_directory(folder);
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(stage, ec)) {
    if (entry.path().filename() == "default") continue;
    fs::create_symlink(entry.path(), fs::path(folder) / entry.path().filename(), ec);
  }
  std::string text = read_file(defaults);
  for (std::size_t at = text.find(stage); at != std::string::npos;
       at = text.find(stage, at + folder.size())) {
    text.replace(at, stage.size(), folder);
  }
  write_file(folder + "/default", text);
  write_file(preferences_file(),
             "*HALVRC\n*db_defaults,Standard defaults," + folder + "/default\n*end\n");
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
