// A home folder for tests: a temporary folder whose ".halvrc" names the
// defaults file of the staged installation, set as HOME for the test's
// duration. The installation is named by a short path in the home folder
// (links to the staged databases, help texts and preferences, and a copy of
// the defaults file naming them there): the staged copy's own names grow
// with the path of the clone, these do not.
#pragma once

#include <optional>
#include <string>

#include "halv_test.h"

namespace halv::test {

class TestHome {
 public:
  TestHome();
  ~TestHome();
  TestHome(const TestHome&) = delete;
  TestHome& operator=(const TestHome&) = delete;

  const std::filesystem::path& path() const { return dir_.path(); }
  // The home folder's preferences file, ".halvrc".
  std::string preferences_file() const { return dir_.file(".halvrc"); }
  // The staged copy of the installation folder.
  static std::string stage_folder();
  // The installation folder that the home folder's preferences name.
  std::string installation() const { return dir_.file("inst"); }

 private:
  TempDir dir_;
  std::optional<std::string> old_home_;
};

}  // namespace halv::test
