// Test fixture for ventora: clean stores, the terminal bound to string
// streams, and a fresh temporary folder as the current folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "windcp/terminal.h"
#include "windcp/ventora_stores.h"

namespace ventora::test {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a missing file and an empty one look alike here.
inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class VentoraTest : public ::testing::Test {
 protected:
  VentoraTest() {
    reset_ventora_stores();
    Terminal = {&in_, &out_};
    old_cwd_ = std::filesystem::current_path();
    std::string name = (std::filesystem::temp_directory_path() / "ventora_test_XXXXXX").string();
    // mkdtemp creates the folder and writes the chosen letters over the six X's in name itself, so
    // name is only the folder's real path after this call.
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = name;
    std::filesystem::current_path(folder_);
  }
  ~VentoraTest() override {
    // Step out first, so the folder being removed is no longer the current one and later tests
    // start from where this one did.
    std::filesystem::current_path(old_cwd_);
    std::filesystem::remove_all(folder_);
    reset_ventora_stores();
    // Terminal holds pointers to in_ and out_, which are destroyed right after this body, so it
    // must be turned back to the standard streams here.
    Terminal = {&std::cin, &std::cout};
  }

  void answers(const std::string& text) {
    // Text read to its end leaves the end and fail flags set, and str() does not reset them;
    // without clear() the new answers could not be read.
    in_.clear();
    in_.str(text);
  }
  std::string output() const { return out_.str(); }
  void clear_output() { out_.str(""); }

  std::istringstream in_;
  std::ostringstream out_;
  std::filesystem::path folder_;

 private:
  std::filesystem::path old_cwd_;
};

}  // namespace ventora::test
