#include "networks/network_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"

namespace halv {

namespace fs = std::filesystem;

std::string network_G(double value, int w, int d) {
  if (value == 0.0) return fmt_F(0.0, w - 4, d - 1) + "    ";
  return fmt_G(value, w, d);
}

void network_store_full(std::string_view file, std::string_view what, int limit) {
  USRMSG(std::string(trim(file)) + ": more than " + std::to_string(limit) + " " +
             std::string(what) + ",",
         "which is all that the network can hold.", "W");
}

void NetworkLines::put(std::string_view line) {
  if (status_ != 0) return;
  status_ = write_line(unit_, line);
}

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile() {
  if (!scratch_.empty()) ::unlink(scratch_.c_str());
}

int ReplacementFile::open(int unit) {
  const fs::path target(target_);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return errno;
  // The new file gets the permissions of the file it replaces, or those of
  // a newly made file.
  struct stat old {};
  mode_t mode = 0;
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  ::close(fd);
  scratch_.assign(name.data());
  return open_unit(unit, scratch_, UnitOpen{UnitAccess::Sequential, UnitForm::Formatted,
                                            UnitStatus::Replace, 0});
}

bool ReplacementFile::commit(int unit) {
  const bool closed = close_unit(unit) == 0;
  if (scratch_.empty()) return false;
  if (closed && std::rename(scratch_.c_str(), target_.c_str()) == 0) {
    scratch_.clear();
    return true;
  }
  ::unlink(scratch_.c_str());
  scratch_.clear();
  return false;
}

void ReplacementFile::abandon(int unit) {
  close_unit(unit);
  if (!scratch_.empty()) ::unlink(scratch_.c_str());
  scratch_.clear();
}

bool inside_model_tree(const std::string& full_name, std::string& why) {
  std::string folder(trim(ModelFolder.folder));
  if (folder.empty()) folder = "./";
  std::error_code ec;
  const fs::path model_folder = fs::absolute(folder, ec).lexically_normal();
  const fs::path tree = (model_folder / "..").lexically_normal();
  const fs::path full = fs::absolute(full_name, ec).lexically_normal();
  const auto leaves = [](const fs::path& inside) {
    return inside.empty() || *inside.begin() == "..";
  };
  if (ec || leaves(full.lexically_relative(tree))) {
    why = "outside the model";
    return false;
  }
  // The folders on the way may be links that lead out of the tree.
  const fs::path real_tree = fs::weakly_canonical(tree, ec);
  const fs::path real_folder = fs::weakly_canonical(full.parent_path(), ec);
  if (ec || leaves(real_folder.lexically_relative(real_tree))) {
    why = "outside the model";
    return false;
  }
  const fs::file_status status = fs::symlink_status(full, ec);
  if (fs::is_symlink(status)) {
    why = "a link";
    return false;
  }
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    why = "not a plain file";
    return false;
  }
  return true;
}

}  // namespace halv
