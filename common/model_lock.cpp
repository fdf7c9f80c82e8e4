#include "common/model_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "common/file_permissions.h"
#include "common/paths.h"
#include "common/run_files.h"
#include "common/store_reset.h"

namespace halv {

namespace {

// A folder whose lock the run holds: the folder, the descriptor of its lock
// file, and their identities.
struct HeldFolder {
  FolderHandle folder;
  int fd = -1;
  FileId folder_id;
  FileId file;
};
std::vector<HeldFolder> g_held;

// The lock file goes while the name is still that file (a run that comes
// after makes a new one), then the lock with its descriptor.
void release(const HeldFolder& held) {
  struct stat st {};
  if (::fstatat(held.folder.fd(), kLockFileName, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      id_of(st) == held.file) {
    ::unlinkat(held.folder.fd(), kLockFileName, 0);
  }
  ::close(held.fd);
}

const StoreReset reset_model_locks{[] { release_model_locks(0); }};

// A folder removed while it was being locked (by the run that held it, as
// a failed run takes away the folders it made), or a lock file taken away
// meanwhile, is looked for again, this many times.
constexpr int kLockTries = 3;

bool held_already(const struct stat& st) {
  return std::ranges::any_of(g_held,
                             [&](const HeldFolder& held) { return held.folder_id == id_of(st); });
}

// Whether the user belongs to the group, as the system's user and group
// lists say.
bool in_group(uid_t user, gid_t group) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::vector<char> buffer(4096);
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return false;
  if (found->pw_gid == group) return true;
  std::vector<gid_t> groups(64);
  int count = static_cast<int>(groups.size());
  while (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count) + 64);
    count = static_cast<int>(groups.size());
  }
  groups.resize(static_cast<std::size_t>(count));
  return std::ranges::find(groups, group) != groups.end();
}

// Whether a lock file of the user's may stand for a run in the folder
// (whose stat is st): the runner's own, root's, the folder owner's, or one
// of the folder's writers'.
bool takes_part(uid_t user, const struct stat& st, const FolderWriters& writers) {
  if (user == ::geteuid() || user == 0 || user == st.st_uid) return true;
  if (std::ranges::find(writers.users, user) != writers.users.end()) return true;
  if (writers.group && in_group(user, st.st_gid)) return true;
  return std::ranges::any_of(writers.groups, [&](gid_t group) { return in_group(user, group); });
}

std::string kind_of(mode_t mode) {
  if (S_ISLNK(mode)) return "a link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a file";
}

// The line for a lock name the run may not use: what it is, with its owner,
// and what to do.
std::string refused_lock(const std::string& lock, const std::string& what, uid_t owner) {
  return "The model's lock file " + lock + " " + what +
         ": the model cannot be locked. Remove it (or have " + owner_name(owner) +
         " remove it), then run again.";
}

// A lock file just made gets the folder's writers (its group, where it may
// be given, else a named entry for it).
void give_writers(int fd, const struct stat& st, const FolderWriters& writers) {
  ::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
  struct stat made {};
  const bool group_given = ::fstat(fd, &made) == 0 && made.st_gid == st.st_gid;
  const Permissions p = lock_file_permissions(st, writers, group_given);
  // Without ACLs the mode alone says it: the named writers are left out.
  if (give_permissions(fd, p) != 0)
    give_permissions(fd, {static_cast<mode_t>(writers.group && group_given ? 0660 : 0600), {}});
}

enum class Opened { Done, Again, Refused, Unavailable };

// The lock file of the folder held (whose stat is st, shown named so in the
// lines) open for writing in fd, made when it is not there. Never a link,
// a FIFO or anything but a plain file someone put at its name, and never a
// file of one who may not write the folder.
Opened open_lock_file(const FolderHandle& folder, const struct stat& st, const std::string& shown,
                      int& fd, std::string& trouble) {
  // Not inherited by the commands the run starts: the lock ends with it.
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const std::string lock =
      (shown.empty() || shown.ends_with('/') ? shown : shown + "/") + kLockFileName;
  const FolderWriters writers = folder_writers(st, access_acl_of(name_in(folder, ".", shown)));
  const bool may_write = ::faccessat(folder.fd(), ".", W_OK | X_OK, 0) == 0;
  struct stat at {};
  errno = 0;
  if (::fstatat(folder.fd(), kLockFileName, &at, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return Opened::Unavailable;
    fd = ::openat(folder.fd(), kLockFileName, kFlags | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      give_writers(fd, st, writers);
      return Opened::Done;
    }
    if (errno == EEXIST) return Opened::Again;
    if (!may_write) return Opened::Unavailable;
    trouble = "The model's lock file " + lock + " cannot be made (" + std::strerror(errno) +
              "): the model cannot be locked. Free space or check the folder's permissions, " +
              "then run again.";
    return Opened::Refused;
  }
  const std::string who = owner_name(at.st_uid);
  if (!S_ISREG(at.st_mode)) {
    trouble = refused_lock(lock, "is " + kind_of(at.st_mode) + " owned by " + who, at.st_uid);
    return Opened::Refused;
  }
  if (!takes_part(at.st_uid, st, writers)) {
    trouble =
        refused_lock(lock, "is owned by " + who + ", who may not write the folder", at.st_uid);
    return Opened::Refused;
  }
  fd = ::openat(folder.fd(), kLockFileName, kFlags);
  if (fd < 0) {
    if (errno == ENOENT || errno == ELOOP) return Opened::Again;
    if (!may_write) return Opened::Unavailable;
    trouble = refused_lock(
        lock,
        "is owned by " + who + " and cannot be opened for writing (" + std::strerror(errno) + ")",
        at.st_uid);
    return Opened::Refused;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || id_of(opened) != id_of(at)) {
    ::close(fd);
    fd = -1;
    return Opened::Again;
  }
  return Opened::Done;
}

}  // namespace

FolderLock lock_model_folder(const std::string& folder, bool make, std::string& trouble) {
  trouble.clear();
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    // Reached as every name the run opens; a folder to be made is made at
    // its name, and one found there must serve as the run's own.
    WalkedName walked = walk_path(folder, true);
    if (!walked.refusal.empty()) {
      trouble = walked.refusal;
      return FolderLock::Refused;
    }
    if (make) walked = walk_path(folder, false);
    if (walked.error != 0 || walked.system) return FolderLock::Unavailable;
    bool made = false;
    if (make) {
      errno = 0;
      made = ::mkdirat(walked.folder.fd(), walked.name.c_str(), 0777) == 0;
      if (!made && errno != EEXIST) return FolderLock::Unavailable;
      if (made) {
        remove_folder_on_failed_stop(folder);
      } else if (const std::string why = found_folder_refusal(walked.folder, walked.name, folder);
                 !why.empty()) {
        trouble = "The folder " + folder + " of the new model could not be made (" + why + ").";
        return FolderLock::Refused;
      }
      walked = walk_path(folder, true);
      if (walked.error != 0 || walked.system) return FolderLock::Unavailable;
    }
    const int parent = walked.folder.fd();
    FolderHandle here(
        ::openat(parent, walked.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!here.held() || ::fstat(here.fd(), &st) != 0) {
      // A link put at the name since it was walked is walked again.
      struct stat at {};
      if (::fstatat(parent, walked.name.c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(at.st_mode))
        continue;
      return FolderLock::Unavailable;
    }
    if (held_already(st)) return FolderLock::Held;
    int fd = -1;
    switch (open_lock_file(here, st, folder, fd, trouble)) {
      case Opened::Done:
        break;
      case Opened::Again:
        continue;
      case Opened::Refused:
        return FolderLock::Refused;
      case Opened::Unavailable:
        return FolderLock::Unavailable;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
      const bool busy = errno == EAGAIN || errno == EACCES;
      ::close(fd);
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
        ::fstatat(here.fd(), kLockFileName, &at_name, AT_SYMLINK_NOFOLLOW) == 0 &&
        id_of(at_name) == id_of(file) &&
        ::fstatat(parent, walked.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        id_of(now) == id_of(st)) {
      g_held.push_back({std::move(here), fd, id_of(st), id_of(file)});
      return FolderLock::Held;
    }
    ::close(fd);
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
