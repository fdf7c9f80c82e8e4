#include "common/model_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/run_files.h"
#include "common/store_reset.h"

namespace halv {

namespace {

// A folder whose lock the run holds: the descriptor that holds it, and the
// folder's device and inode.
struct HeldFolder {
  int descriptor = -1;
  FileId id;
};
std::vector<HeldFolder> g_held;

const StoreReset reset_model_locks{[] {
  for (const HeldFolder& held : g_held) ::close(held.descriptor);
  g_held.clear();
}};

// A folder removed while it was being locked (by the run that held it, as
// a failed run takes away the folders it made) is looked for again, this
// many times.
constexpr int kLockTries = 3;

bool held_already(const struct stat& st) {
  return std::ranges::any_of(g_held, [&](const HeldFolder& held) { return held.id == id_of(st); });
}

}  // namespace

FolderLock lock_model_folder(const std::string& folder, bool make) {
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    bool made = false;
    if (make) {
      made = ::mkdir(folder.c_str(), 0777) == 0;
      if (!made && errno != EEXIST) return FolderLock::Unavailable;
    }
    // Not inherited by the commands the run starts: the lock ends with it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
      if (fd >= 0) ::close(fd);
      if (made) remove_folder_on_failed_stop(folder);
      return FolderLock::Unavailable;
    }
    if (held_already(st)) {
      ::close(fd);
      return FolderLock::Held;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK;
      ::close(fd);
      // The folder another run holds is its own, even if this one made it
      // an instant before.
      if (busy) return FolderLock::Busy;
      if (made) remove_folder_on_failed_stop(folder);
      return FolderLock::Unavailable;
    }
    struct stat now {};
    if (::stat(folder.c_str(), &now) == 0 && id_of(now) == id_of(st)) {
      g_held.push_back({fd, id_of(st)});
      if (made) remove_folder_on_failed_stop(folder);
      return FolderLock::Held;
    }
    ::close(fd);
  }
  return FolderLock::Unavailable;
}

}  // namespace halv
