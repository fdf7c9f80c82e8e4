#include "common/file_replacement.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/stop_signals.h"

namespace halv {

int err_or(int fallback) { return errno != 0 ? errno : fallback; }

namespace {

constexpr std::size_t kCopyBlock = 64 * 1024;
constexpr mode_t kGroupBits = 070;

// The process's file creation mask, read once: the programs never set it,
// and reading it means setting it twice.
mode_t process_umask() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return mask;
}

int write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    errno = 0;
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? err_or(EIO) : EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Copies the bytes of the file open on from into the file open on to, both
// from their start; copied tells how many. 0, or the failure.
int copy_content(int from, int to, off_t& copied) {
  std::vector<char> block(kCopyBlock);
  copied = 0;
  while (true) {
    errno = 0;
    const ssize_t got = ::pread(from, block.data(), block.size(), copied);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return err_or(EIO);
    if (got == 0) return 0;
    for (ssize_t done = 0; done < got;) {
      errno = 0;
      const ssize_t n =
          ::pwrite(to, block.data() + done, static_cast<std::size_t>(got - done), copied + done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? err_or(EIO) : EIO;
      done += n;
    }
    copied += got;
  }
}

// Reserves the disk blocks of the file's first bytes without changing its
// length, so that writing them cannot meet a full disk; bytes past the
// process's file size limit fail here too. A file system that cannot reserve
// is written without.
int reserve(int fd, off_t bytes) {
  if (bytes <= 0) return 0;
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(bytes) > limit.rlim_cur) {
    return EFBIG;
  }
  errno = 0;
  while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, bytes) != 0) {
    if (errno == EINTR) continue;
    if (errno == EOPNOTSUPP || errno == ENOSYS) return 0;
    return err_or(EIO);
  }
  return 0;
}

// Copies the content open on from over the file open on to, which is then
// cut to what was copied.
int copy_and_cut(int from, int to) {
  off_t copied = 0;
  if (const int rc = copy_content(from, to, copied); rc != 0) return rc;
  return ::ftruncate(to, copied) == 0 ? 0 : err_or(EIO);
}

// Writes the content kept (open on from) back into the file open on to,
// its space reserved first, so that a put-back that cannot have it leaves
// the file as it stands.
int copy_back(int from, int to) {
  struct stat st {};
  if (::fstat(from, &st) != 0) return err_or(EIO);
  if (const int rc = reserve(to, st.st_size); rc != 0) return rc;
  return copy_and_cut(from, to);
}

// Opens path while it is the plain file id, without following a link put
// there and without waiting on a FIFO put there; -1 with errno ESTALE when
// something else stands there now.
int open_same_file(const std::string& path, const FileId& id, int flags) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || id_of(st) != id) {
    errno = ESTALE;
    return -1;
  }
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ELOOP || errno == ENOENT || errno == ENXIO) errno = ESTALE;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || id_of(st) != id) {
    ::close(fd);
    errno = ESTALE;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// The bytes of an extended attribute list or value, asked for with ask(buffer,
// size) until they fit; false when asking fails.
template <class Ask>
bool attribute_bytes(Ask ask, std::vector<char>& bytes) {
  while (true) {
    const ssize_t size = ask(nullptr, 0);
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    if (size == 0) return true;
    const ssize_t got = ask(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// Copies every extended attribute of the file at from (its ACL, which
// holds the group's own permission apart from the mask, among them) to the
// file open on to; 0, or the first failure.
int copy_attributes(const std::string& from, int to) {
  std::vector<char> names;
  errno = 0;
  if (!attribute_bytes([&](char* b, std::size_t n) { return ::llistxattr(from.c_str(), b, n); },
                       names)) {
    return errno == ENOTSUP ? 0 : err_or(EIO);
  }
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
    const char* name = &names[at];
    errno = 0;
    if (!attribute_bytes(
            [&](char* b, std::size_t n) { return ::lgetxattr(from.c_str(), name, b, n); }, value) ||
        ::fsetxattr(to, name, value.data(), value.size(), 0) != 0) {
      return err_or(EIO);
    }
  }
  return 0;
}

std::string owner_name(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::vector<char> buffer(4096);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return found->pw_name;
  return "user " + std::to_string(uid);
}

// Whether the system would refuse to follow the link (whose lstat is st)
// for this process: it lies in a sticky folder anyone may write to, and
// neither the process nor the folder's owner owns it.
bool link_not_followed(const std::string& link, const struct stat& st) {
  const std::size_t slash = link.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : link.substr(0, slash);
  struct stat in {};
  if (::stat(folder.c_str(), &in) != 0) return false;
  return (in.st_mode & S_ISVTX) != 0 && (in.st_mode & S_IWOTH) != 0 && st.st_uid != ::geteuid() &&
         st.st_uid != in.st_uid;
}

// Names under the system's device and process folders are streams and
// handles of the system, never files to be replaced.
bool in_system_folder(const std::string& name) {
  std::error_code ec;
  std::filesystem::path at = std::filesystem::absolute(name, ec);
  if (ec) return false;
  // The folder holding the name, with its own links followed.
  const std::filesystem::path folder = std::filesystem::weakly_canonical(at.parent_path(), ec);
  if (!ec) at = folder / at.filename();
  const std::string text = at.lexically_normal().string();
  return text.starts_with("/dev/") || text.starts_with("/proc/");
}

// A copy of the earlier content of file (open on from, whose stat is st)
// beside it, made anew: only whoever could read the file may read it (the
// file's owner where the runner may give it, its group, permissions and ACL;
// without the group, or the ACL, the group has no access). kept describes
// it; fd stays open on it.
int make_kept_copy(int from, const struct stat& st, const std::string& file, KeptFile& kept,
                   int& fd, std::string& trouble) {
  const std::string aside = kept_name(file);
  errno = 0;
  fd = ::open(aside.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = err_or(EIO);
    if (err == EEXIST) trouble = kept_copy_left(file);
    return err;
  }
  const bool group = ::fchown(fd, st.st_uid, st.st_gid) == 0 ||
                     ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
  ::fchmod(fd, st.st_mode & (group ? 0777 : 0777 & ~kGroupBits));
  if (copy_attributes(file, fd) != 0 || !group) {
    struct stat now {};
    if (::fstat(fd, &now) == 0) ::fchmod(fd, now.st_mode & 0777 & ~kGroupBits);
  }
  off_t copied = 0;
  struct stat made {};
  const int rc = copy_content(from, fd, copied);
  if (rc != 0 || ::fstat(fd, &made) != 0) {
    ::unlink(aside.c_str());
    ::close(fd);
    fd = -1;
    return rc != 0 ? rc : err_or(EIO);
  }
  kept = {file, aside, id_of(st), id_of(made), true};
  return 0;
}

std::string not_put_back(const KeptFile& kept, int rc) {
  const std::string why =
      rc == ESTALE ? "it is no longer the file this run left there" : std::strerror(rc);
  return kept.path + " could not be put back (" + why + "): its earlier content is in " +
         kept.aside + ".";
}

// Writes the content kept (open on from, or at kept.aside when from is -1)
// back into the file open on to; trouble says what it could not put back.
int copy_kept_back(const KeptFile& kept, int from, int to, std::string& trouble) {
  const int opened =
      from >= 0 ? from : ::open(kept.aside.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  const int rc = opened < 0 ? err_or(EIO) : copy_back(opened, to);
  if (from < 0 && opened >= 0) ::close(opened);
  if (rc != 0) trouble = not_put_back(kept, rc);
  return rc;
}

// A device, a FIFO or a handle of the system, written as it is, after what
// it holds (the process's own output, reached so, goes on where it stands).
int write_as_it_is(const std::string& file, std::string_view content) {
  errno = 0;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return err_or(EIO);
  int rc = write_all(fd, content.data(), content.size());
  if (::close(fd) != 0 && rc == 0) rc = err_or(EIO);
  return rc;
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

std::string kept_name(std::string_view file) {
  return std::string(file) + std::string(kKeptSuffix);
}

FileId id_of(const struct stat& st) { return {st.st_dev, st.st_ino}; }

WriteTarget follow_links(const std::string& path) {
  constexpr int kMostLinks = 40;  // the system's own limit (ELOOP)
  WriteTarget t;
  t.file = path;
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    if (in_system_folder(t.file)) {
      t.direct = true;
      return t;
    }
    if (::lstat(t.file.c_str(), &t.st) != 0) return t;  // nothing there: made anew
    if (!S_ISLNK(t.st.st_mode)) {
      // Anything else is opened as it is (a folder then refuses, EISDIR).
      t.exists = S_ISREG(t.st.st_mode);
      t.direct = !t.exists;
      return t;
    }
    if (link_not_followed(t.file, t.st)) {
      t.refusal = "The link " + t.file + ", owned by " + owner_name(t.st.st_uid) +
                  ", lies in a folder anyone may write to: it is not followed.";
      return t;
    }
    std::string to(static_cast<std::size_t>(t.st.st_size > 0 ? t.st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(t.file.c_str(), to.data(), to.size());
    if (n < 0) return t;
    to.resize(static_cast<std::size_t>(n));
    if (!to.starts_with('/')) {
      const std::size_t slash = t.file.rfind('/');
      if (slash != std::string::npos) to = t.file.substr(0, slash + 1) + to;
    }
    t.file = to;
  }
  // A loop of links: the system's open tells.
  t.file = path;
  t.direct = true;
  return t;
}

std::string kept_copy_left(const std::string& file) {
  const std::string aside = kept_name(file);
  if (!something_at(aside)) return {};
  return aside + " is left from a run that did not end and may hold the only whole copy of " +
         file + ": look at it and remove it; until then " + file + " is not replaced.";
}

int target_to_replace(const std::string& path, WriteTarget& target, std::string& trouble,
                      bool (*ours)(const std::string&)) {
  trouble.clear();
  target = follow_links(path);
  if (!target.refusal.empty()) {
    trouble = target.refusal;
    return EACCES;
  }
  if (target.direct || (ours != nullptr && ours(target.file))) return 0;
  trouble = kept_copy_left(target.file);
  return trouble.empty() ? 0 : EEXIST;
}

int make_new_file(const WriteTarget& target, NewFile& n) {
  n = {};
  n.target = target.file;
  n.exists = target.exists;
  errno = 0;
  // A file the user may not write is not replaced behind their back.
  if (target.exists && ::access(target.file.c_str(), W_OK) != 0) return err_or(EACCES);
  std::string scratch = target.file + ".XXXXXX";
  const int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
  if (fd < 0) return err_or(EIO);
  n.scratch = std::move(scratch);
  n.fd = fd;
  if (!target.exists) {
    n.mode = 0666 & ~process_umask();
    return 0;
  }
  n.mode = target.st.st_mode & 07777;
  n.earlier = id_of(target.st);
  // A file with other names keeps sharing one content with them, and a new
  // file that may not have the old one's owner, group or attributes would
  // change who may read or write it: the old file is then written itself.
  n.in_place = target.st.st_nlink > 1 || ::fchown(fd, target.st.st_uid, target.st.st_gid) != 0 ||
               copy_attributes(target.file, fd) != 0;
  return 0;
}

int give_new_file_its_mode(const NewFile& n) {
  // Written in place, the new content is copied from a file nobody else reads.
  if (n.in_place || n.fd < 0) return 0;
  errno = 0;
  return ::fchmod(n.fd, n.mode) == 0 ? 0 : err_or(EIO);
}

void close_new_file(NewFile& n, bool remove) {
  if (remove && !n.scratch.empty()) ::unlink(n.scratch.c_str());
  if (n.fd >= 0) ::close(n.fd);
  n.fd = -1;
  n.scratch.clear();
}

int keep_second_name(const NewFile& n, const FileId& incoming, KeptFile& kept,
                     std::string& trouble) {
  const std::string aside = kept_name(n.target);
  errno = 0;
  // A second name keeps the earlier file whole while the new one takes its
  // place; where the file system has none, the file is moved aside, never
  // over a name that is there.
  if (::link(n.target.c_str(), aside.c_str()) != 0 &&
      (errno == EEXIST ||
       ::renameat2(AT_FDCWD, n.target.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0)) {
    const int err = err_or(EIO);
    if (err == EEXIST) trouble = kept_copy_left(n.target);
    return err;
  }
  struct stat st {};
  if (::lstat(aside.c_str(), &st) != 0) return err_or(EIO);
  kept = {n.target, aside, incoming, id_of(st), false};
  return 0;
}

int write_in_place(const NewFile& n, KeptFile& kept, std::string& trouble, int* open_fd) {
  errno = 0;
  const int fd = open_same_file(n.target, n.earlier, O_RDWR);
  if (fd < 0) {
    const int err = err_or(EIO);
    if (err == ESTALE)
      trouble =
          n.target + " is no longer the file this run set out to replace: it is left as it is.";
    return err;
  }
  struct stat st {};
  struct stat incoming {};
  int kept_fd = -1;
  const bool make_copy = kept.aside.empty();
  int rc = ::fstat(fd, &st) == 0 && ::fstat(n.fd, &incoming) == 0 ? 0 : err_or(EIO);
  if (rc == 0 && make_copy) rc = make_kept_copy(fd, st, n.target, kept, kept_fd, trouble);
  // Neither the copy nor a put-back after it may need more space than is
  // reserved now; the file keeps its length until the copy is complete.
  if (rc == 0) rc = reserve(fd, std::max(st.st_size, incoming.st_size));
  if (rc != 0) {
    if (make_copy && kept_fd >= 0) {
      drop_kept(kept);
      ::close(kept_fd);
    }
    ::close(fd);
    return rc;
  }
  rc = copy_and_cut(n.fd, fd);
  if (rc != 0 && copy_kept_back(kept, kept_fd, fd, trouble) == 0 && make_copy) drop_kept(kept);
  if (kept_fd >= 0) ::close(kept_fd);
  if (rc == 0 && open_fd != nullptr) {
    *open_fd = fd;
    return 0;
  }
  if (::close(fd) != 0 && rc == 0) rc = err_or(EIO);
  return rc;
}

int put_new_file_in_place(const NewFile& n, std::string& trouble) {
  if (n.in_place) {
    KeptFile kept;
    const int rc = write_in_place(n, kept, trouble);
    if (rc == 0) drop_kept(kept);
    return rc;
  }
  errno = 0;
  return std::rename(n.scratch.c_str(), n.target.c_str()) == 0 ? 0 : err_or(EIO);
}

int put_back_kept(const KeptFile& kept, std::string& trouble) {
  int rc = 0;
  errno = 0;
  if (!kept.copied) {
    // The earlier file itself goes back over the run's new file, or into
    // its free place; still at its place (the new file never came), only its
    // second name goes.
    struct stat st {};
    const bool free = ::lstat(kept.path.c_str(), &st) != 0 && errno == ENOENT;
    if (!free && id_of(st) == kept.aside_id) {
      drop_kept(kept);
    } else if (!free && id_of(st) != kept.at_path) {
      rc = ESTALE;
    } else if (std::rename(kept.aside.c_str(), kept.path.c_str()) != 0) {
      rc = err_or(EIO);
    }
  } else if (const int to = open_same_file(kept.path, kept.at_path, O_WRONLY); to < 0) {
    rc = err_or(EIO);
  } else {
    rc = copy_kept_back(kept, -1, to, trouble);
    if (::close(to) != 0 && rc == 0) rc = err_or(EIO);
    if (rc == 0) drop_kept(kept);
  }
  if (rc != 0) trouble = not_put_back(kept, rc);
  return rc;
}

void drop_kept(const KeptFile& kept) {
  struct stat st {};
  if (::lstat(kept.aside.c_str(), &st) == 0 && id_of(st) == kept.aside_id)
    ::unlink(kept.aside.c_str());
}

HeldStopSignals::HeldStopSignals() {
  sigset_t stop;
  sigemptyset(&stop);
  for_each_stop_signal([&](int signal) { sigaddset(&stop, signal); });
  ::sigprocmask(SIG_BLOCK, &stop, &before_);
}

HeldStopSignals::~HeldStopSignals() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

bool HeldStopSignals::came() const {
  sigset_t pending;
  if (::sigpending(&pending) != 0) return false;
  bool came = false;
  for_each_stop_signal([&](int signal) {
    struct sigaction now {};
    // One that whoever started the run ignores (nohup) is dropped once let through.
    if (sigismember(&pending, signal) == 1 && ::sigaction(signal, nullptr, &now) == 0 &&
        now.sa_handler != SIG_IGN) {
      came = true;
    }
  });
  return came;
}

int replace_whole_file(const std::string& path, std::string_view content, std::string& trouble) {
  WriteTarget target;
  if (const int rc = target_to_replace(path, target, trouble); rc != 0) return rc;
  if (target.direct) return write_as_it_is(target.file, content);
  const HeldStopSignals held;
  NewFile n;
  int rc = make_new_file(target, n);
  if (rc == 0) rc = write_all(n.fd, content.data(), content.size());
  if (rc == 0) rc = give_new_file_its_mode(n);
  if (rc == 0 && held.came()) rc = EINTR;
  if (rc == 0) rc = put_new_file_in_place(n, trouble);
  close_new_file(n, rc != 0 || n.in_place);
  return rc;
}

}  // namespace halv
