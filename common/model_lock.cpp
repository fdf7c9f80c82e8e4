#include "common/model_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/file_permissions.h"
#include "common/run_files.h"
#include "common/store_reset.h"

namespace halv {

namespace {

// A folder whose lock the run holds: the descriptors of the folder and of
// its lock file, and their identities.
struct HeldFolder {
  int folder_fd = -1;
  int fd = -1;
  FileId folder;
  FileId file;
};
std::vector<HeldFolder> g_held;

// The lock file goes while the name is still that file (a run that comes
// after makes a new one), then the lock with its descriptor.
void release(const HeldFolder& held) {
  struct stat st {};
  if (::fstatat(held.folder_fd, kLockFileName, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      id_of(st) == held.file) {
    ::unlinkat(held.folder_fd, kLockFileName, 0);
  }
  ::close(held.fd);
  ::close(held.folder_fd);
}

const StoreReset reset_model_locks{[] { release_model_locks(0); }};

// A folder removed while it was being locked (by the run that held it, as
// a failed run takes away the folders it made), or a lock file taken away
// meanwhile, is looked for again, this many times.
constexpr int kLockTries = 3;

bool held_already(const struct stat& st) {
  return std::ranges::any_of(g_held,
                             [&](const HeldFolder& held) { return held.folder == id_of(st); });
}

// The folder's lock file open for writing (made when it is not there);
// -1 when there is none the run may write.
int open_lock_file(int folder_fd, const struct stat& folder) {
  // Not inherited by the commands the run starts: the lock ends with it.
  // Never a link or a FIFO someone put at its name.
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::openat(folder_fd, kLockFileName, kFlags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::openat(folder_fd, kLockFileName, kFlags | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      // Those who may write the model may take its lock, nobody else.
      ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
      give_permissions(fd,
                       {static_cast<mode_t>((folder.st_mode & S_IWGRP) != 0 ? 0660 : 0600), {}});
    }
  }
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

FolderLock lock_model_folder(const std::string& folder, bool make) {
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    bool made = false;
    if (make) {
      made = ::mkdir(folder.c_str(), 0777) == 0;
      if (!made && errno != EEXIST) return FolderLock::Unavailable;
    }
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (folder_fd < 0 || ::fstat(folder_fd, &st) != 0) {
      if (folder_fd >= 0) ::close(folder_fd);
      if (made) remove_folder_on_failed_stop(folder);
      return FolderLock::Unavailable;
    }
    if (held_already(st)) {
      ::close(folder_fd);
      return FolderLock::Held;
    }
    // A folder the run made goes again with a failed run, once its lock
    // file has gone.
    if (made) remove_folder_on_failed_stop(folder);
    const int fd = open_lock_file(folder_fd, st);
    if (fd < 0) {
      ::close(folder_fd);
      return FolderLock::Unavailable;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
      const bool busy = errno == EAGAIN || errno == EACCES;
      ::close(fd);
      ::close(folder_fd);
      // The folder another run holds is its own, even if this one made it
      // an instant before.
      return busy ? FolderLock::Busy : FolderLock::Unavailable;
    }
    // Still the folder's lock file, in the folder of that name: a run that
    // ended meanwhile has taken its lock file away with it.
    struct stat file {};
    struct stat at_name {};
    struct stat now {};
    if (::fstat(fd, &file) == 0 &&
        ::fstatat(folder_fd, kLockFileName, &at_name, AT_SYMLINK_NOFOLLOW) == 0 &&
        id_of(at_name) == id_of(file) && ::stat(folder.c_str(), &now) == 0 &&
        id_of(now) == id_of(st)) {
      g_held.push_back({folder_fd, fd, id_of(st), id_of(file)});
      return FolderLock::Held;
    }
    ::close(fd);
    ::close(folder_fd);
  }
  return FolderLock::Unavailable;
}

std::size_t model_locks_held() { return g_held.size(); }

void release_model_locks(std::size_t since) {
  while (g_held.size() > since) {
    release(g_held.back());
    g_held.pop_back();
  }
}

}  // namespace halv
