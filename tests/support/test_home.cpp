#include "test_home.h"

#include <cstdlib>

namespace halv::test {

std::string TestHome::stage_folder() {
  const char* staged = std::getenv("HALV_STAGE_DIR");
  return staged != nullptr && *staged != '\0' ? std::string(staged) : std::string(HALV_STAGE_DIR);
}

TestHome::TestHome() {
  const std::string defaults = stage_folder() + "/default";
  if (!std::filesystem::exists(defaults)) {
    ADD_FAILURE() << "no staged installation at " << stage_folder()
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
