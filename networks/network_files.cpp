#include "networks/network_files.h"

#include <filesystem>
#include <system_error>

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
  if (unit_ != 0 && unit_replaces_file(unit_)) abandon_unit(unit_);
}

int ReplacementFile::open(int unit) {
  unit_ = unit;
  return open_unit_replacing(unit, target_, UnitOpen{UnitAccess::Sequential, UnitForm::Formatted,
                                                     UnitStatus::Replace, 0});
}

bool ReplacementFile::commit(int unit) {
  unit_ = 0;
  return close_unit(unit) == 0;
}

void ReplacementFile::abandon(int unit) {
  unit_ = 0;
  abandon_unit(unit);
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
