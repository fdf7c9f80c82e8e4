#include "operations/temporal_scratch.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/environment.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "model/model_description.h"

namespace halv {

namespace {

std::string& scratch_name() {
  static std::string name;
  return name;
}

void remove_at_exit() { remove_temporal_scratch(); }

const StoreReset reset_temporal_scratch{[] { remove_temporal_scratch(); }};

bool is_folder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

// Where a scratch file may go, in the order tried: the model's temporary
// folder when the model names one of its own, TMPDIR, /tmp.
std::vector<std::string> scratch_folders() {
  std::vector<std::string> folders;
  const std::string temporary(trim(ModelFolders.temporary));
  if (!temporary.empty() && temporary != "./" && temporary != ".") {
    std::string folder = temporary.starts_with("/")
                             ? temporary
                             : std::string(trim_right(ModelFolder.folder)) + temporary;
    if (is_folder(folder)) folders.push_back(folder);
  }
  if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir != nullptr && is_folder(tmpdir)) {
    folders.emplace_back(tmpdir);
  }
  folders.emplace_back("/tmp");
  return folders;
}

}  // namespace

bool make_temporal_scratch(std::string& name) {
  remove_temporal_scratch();
  int pid = 0;
  PROCID(pid);
  for (std::string folder : scratch_folders()) {
    if (!folder.ends_with("/")) folder += "/";
    // Only opened, never written into a model file: kept whole, so a long
    // folder keeps the scratch file where the model wants it.
    std::string path = folder + std::to_string(pid) + ".temporalscratchXXXXXX";
    const int fd = mkstemp(path.data());  // 0600, created anew: no link is followed
    if (fd < 0) continue;
    close(fd);
    static const bool registered = std::atexit(remove_at_exit) == 0;
    (void)registered;
    scratch_name() = path;
    name = path;
    return true;
  }
  USRMSG(" Could not make a scratch file for the temporal data", "in TMPDIR or /tmp.", "W");
  return false;
}

bool is_temporal_scratch(std::string_view name) {
  return !scratch_name().empty() && trim(name) == scratch_name();
}

void remove_temporal_scratch() {
  if (scratch_name().empty()) return;
  std::error_code ec;
  std::filesystem::remove(scratch_name(), ec);
  scratch_name().clear();
}

}  // namespace halv
