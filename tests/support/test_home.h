// A home folder for tests: a temporary folder whose ".halvrc" names the
// staged installation's defaults file, set as HOME for the test's duration.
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
  // The staged copy of the installation folder, by a short path in the
  // temporary folder (links to the staged files, and a defaults file that
  // names them there): the staged copy's own names grow with the path of the
  // clone, these do not, so the tests pass wherever the clone lies.
  static std::string stage_folder();

 private:
  TempDir dir_;
  std::optional<std::string> old_home_;
};

}  // namespace halv::test
