#include "common/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace halv {

namespace {

constexpr int kMostLinks = 40;  // the system's own limit (ELOOP)
constexpr int kOpenTries = 3;   // walks of a name a link keeps coming at

// Names under the system's device and process folders are streams and
// handles of the system (/dev/stdout, /proc/self/fd/1), never files to be
// replaced: the system itself follows their links. Only a name that says
// so plainly counts, without a ".." that could lead out again. /dev/shm is
// a file system like any other, which everyone may write: its names are
// walked.
bool system_name(const std::string& spelled) {
  std::string at = spelled;
  if (!at.starts_with('/')) {
    std::vector<char> here(4096);
    if (::getcwd(here.data(), here.size()) == nullptr) return false;
    at = std::string(here.data()) + "/" + at;
  }
  for (std::size_t from = 0; from < at.size();) {
    const std::size_t end = std::min(at.find('/', from), at.size());
    if (at.compare(from, end - from, "..") == 0) return false;
    from = end + 1;
  }
  if (at == "/dev/shm" || at.starts_with("/dev/shm/")) return false;
  return at.starts_with("/dev/") || at.starts_with("/proc/");
}

// Whether the link (whose lstat is link) in the folder (whose stat is
// folder) is one the run does not follow: the folder may be written by
// others than its owner, and neither the process nor the folder's owner
// owns the link.
bool refused_link(const struct stat& folder, const struct stat& link) {
  return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && link.st_uid != ::geteuid() &&
         link.st_uid != folder.st_uid;
}

std::string link_text(int fd, const struct stat& st) {
  std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
  while (true) {
    const ssize_t n = ::readlinkat(fd, "", to.data(), to.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < to.size()) {
      to.resize(static_cast<std::size_t>(n));
      return to;
    }
    to.resize(to.size() * 2);
  }
}

FolderHandle open_start(bool root) {
  return FolderHandle(::open(root ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace

bool something_at(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool reachable_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

FolderHandle::FolderHandle(const FolderHandle& other)
    : fd_(other.fd_ < 0 ? -1 : ::fcntl(other.fd_, F_DUPFD_CLOEXEC, 0)) {}

FolderHandle& FolderHandle::operator=(FolderHandle other) noexcept {
  std::swap(fd_, other.fd_);
  return *this;
}

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) ::close(fd_);
}

WalkedName walk_path(const std::string& path, bool follow_last) {
  WalkedName w;
  w.path = path;
  std::string& s = w.path;  // what is left is walked on from s[at]
  if (s.empty()) {
    w.error = ENOENT;
    return w;
  }
  if (system_name(s)) {
    w.system = true;
    return w;
  }
  FolderHandle here = open_start(s.starts_with('/'));
  std::size_t at = 0;
  int links = 0;
  while (true) {
    if (!here.held()) {
      w.error = errno != 0 ? errno : EIO;
      return w;
    }
    while (at < s.size() && s[at] == '/') ++at;
    if (at == s.size()) {  // the path names the folder reached itself
      w.folder = std::move(here);
      w.name = ".";
      return w;
    }
    const std::size_t end = std::min(s.find('/', at), s.size());
    const std::string part = s.substr(at, end - at);
    std::size_t next = end;
    while (next < s.size() && s[next] == '/') ++next;
    const bool last = next == s.size();
    const bool folder_wanted = end < s.size();  // "name/": a folder, its link followed
    if (last && (part == "." || (!follow_last && !folder_wanted))) {
      w.folder = std::move(here);
      w.name = part;
      return w;
    }
    errno = 0;
    const int fd = ::openat(here.fd(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && last && errno == ENOENT && !folder_wanted) {  // to be made there
      w.folder = std::move(here);
      w.name = part;
      return w;
    }
    FolderHandle found(fd);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
      w.error = errno != 0 ? errno : EIO;
      return w;
    }
    if (S_ISLNK(st.st_mode)) {
      struct stat in {};
      if (::fstat(here.fd(), &in) == 0 && refused_link(in, st)) {
        w.refusal = "The link " + s.substr(0, end) + ", owned by " + owner_name(st.st_uid) +
                    ", lies in a folder others may write to: it is not followed.";
        w.error = EACCES;
        return w;
      }
      const std::string to = link_text(fd, st);
      if (++links > kMostLinks || to.empty()) {
        w.error = to.empty() ? ENOENT : ELOOP;
        return w;
      }
      // The link's text takes its place in the path, which is walked on
      // from the link's folder (or from the root).
      if (to.starts_with('/')) {
        s = to + s.substr(end);
        at = 0;
        here = open_start(true);
      } else {
        s = s.substr(0, at) + to + s.substr(end);
      }
      if (system_name(s)) {
        w.folder = FolderHandle();
        w.system = true;
        return w;
      }
      continue;
    }
    if (last) {
      if (folder_wanted && !S_ISDIR(st.st_mode)) {
        w.error = ENOTDIR;
        return w;
      }
      w.folder = std::move(here);
      w.name = part;
      return w;
    }
    if (!S_ISDIR(st.st_mode)) {
      w.error = ENOTDIR;
      return w;
    }
    here = std::move(found);
    at = next;
  }
}

int open_walked(const std::string& path, int flags, mode_t mode, std::string& refusal) {
  refusal.clear();
  for (int tries = 0; tries < kOpenTries; ++tries) {
    WalkedName w = walk_path(path, true);
    if (w.system) return ::open(w.path.c_str(), flags | O_CLOEXEC, mode);
    if (w.error != 0) {
      refusal = w.refusal;
      errno = w.error;
      return -1;
    }
    const int fd = ::openat(w.folder.fd(), w.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    // A link put at the name since it was looked at is walked as any other.
    if (fd >= 0 || errno != ELOOP) return fd;
  }
  errno = ELOOP;
  return -1;
}

std::string name_in(const FolderHandle& folder, const std::string& name,
                    const std::string& spelled) {
  static const bool shown = ::access("/proc/self/fd", X_OK) == 0;
  if (!shown || !folder.held()) return spelled;
  return "/proc/self/fd/" + std::to_string(folder.fd()) + "/" + name;
}

std::string owner_name(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::vector<char> buffer(4096);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return found->pw_name;
  return "user " + std::to_string(uid);
}

}  // namespace halv
