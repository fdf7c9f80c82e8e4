#include "common/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/stop_signals.h"

namespace halv {

int err_or(int fallback) { return errno != 0 ? errno : fallback; }

namespace {

constexpr std::size_t kCopyBlock = 64 * 1024;
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr mode_t kSetIdBits = S_ISUID | S_ISGID;
// Names tried before a free one is given up on: the kept folder's own,
// and a file's name within it.
constexpr int kNameTries = 100;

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

// Opens name in the folder while it is the plain file id, without
// following a link put there and without waiting on a FIFO put there; -1
// with errno ESTALE when something else stands there now.
int open_same_file(int folder, const std::string& name, const FileId& id, int flags) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
      id_of(st) != id) {
    errno = ESTALE;
    return -1;
  }
  const int fd =
      ::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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

// Copies every extended attribute of the file at from but its access ACL
// (which the new file takes with its mode once it is written) to the file
// open on to; 0, or the first failure.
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
    if (std::strcmp(name, kAccessAcl) == 0) continue;
    errno = 0;
    if (!attribute_bytes(
            [&](char* b, std::size_t n) { return ::lgetxattr(from.c_str(), name, b, n); }, value) ||
        ::fsetxattr(to, name, value.data(), value.size(), 0) != 0) {
      return err_or(EIO);
    }
  }
  return 0;
}

// A name as its folder ("" for the working folder) and its last part.
struct Place {
  std::string folder;
  std::string name;
};

Place place_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// The folder held open for reading its names.
int open_to_list(const FolderHandle& folder) {
  return ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Six letters or digits no one can foresee.
std::string random_letters() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(std::rand());
  }
  std::string letters;
  for (const unsigned char b : bytes) letters.push_back(kLetters[b % (sizeof kLetters - 1)]);
  return letters;
}

// The try-th name for base in a kept folder: base itself, then base.2 ...
std::string numbered(const std::string& base, int tried) {
  return tried == 0 ? base : base + "." + std::to_string(tried + 1);
}

bool unsupported(int err) { return err == EINVAL || err == ENOSYS; }

// Renames old to new only while new is free (EEXIST when it is not).
int rename_free(int old_folder, const std::string& old_name, int new_folder,
                const std::string& new_name) {
  errno = 0;
  if (::renameat2(old_folder, old_name.c_str(), new_folder, new_name.c_str(), RENAME_NOREPLACE) ==
      0)
    return 0;
  if (!unsupported(errno)) return err_or(EIO);
  // A file system without that rename: a second name, which is refused
  // where one is there, then the first one goes.
  errno = 0;
  if (::linkat(old_folder, old_name.c_str(), new_folder, new_name.c_str(), 0) == 0) {
    ::unlinkat(old_folder, old_name.c_str(), 0);
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  struct stat st {};
  if (::fstatat(new_folder, new_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  errno = 0;
  return ::renameat(old_folder, old_name.c_str(), new_folder, new_name.c_str()) == 0 ? 0
                                                                                     : err_or(EIO);
}

// Exchanges the two names at once; EINVAL where the file system cannot.
int exchange(int a_folder, const std::string& a, int b_folder, const std::string& b) {
  errno = 0;
  return ::renameat2(a_folder, a.c_str(), b_folder, b.c_str(), RENAME_EXCHANGE) == 0
             ? 0
             : (unsupported(errno) ? EINVAL : err_or(EIO));
}

bool look(int folder, const std::string& name, struct stat& st) {
  return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// A device, a FIFO or a handle of the system, written as it is, after what
// it holds (the process's own output, reached so, goes on where it stands).
int write_as_it_is(const WriteTarget& target, std::string_view content) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY;
  errno = 0;
  const int fd = target.folder.held()
                     ? ::openat(target.folder.fd(), target.name.c_str(), kFlags | O_NOFOLLOW, 0666)
                     : ::open(target.file.c_str(), kFlags, 0666);
  if (fd < 0) return err_or(EIO);
  int rc = write_all(fd, content.data(), content.size());
  if (::close(fd) != 0 && rc == 0) rc = err_or(EIO);
  return rc;
}

// A kept folder of the run's own beside the files of a folder: made
// exclusively under a name no one could foresee, the runner's alone, and
// reached only through the descriptors held here, so that nothing another
// user does to the names changes what it holds.
struct KeptFolder {
  std::string parent;  // the folder it lies in, as the run first named it
  std::string name;    // its own name there
  FolderHandle parent_folder;
  int fd = -1;  // -1 once it is given up
  FileId parent_id;
  FileId id;
  int held = 0;  // the kept files and removed names it holds for the run
};
std::vector<KeptFolder> g_kept_folders;

// The kept folders that runs which did not end left beside the files of a
// folder, looked for once per folder.
struct Leftovers {
  FileId folder;
  std::vector<std::string> names;
};
std::vector<Leftovers> g_leftovers;

std::string path_of(const KeptFolder& f) { return joined(f.parent, f.name); }

bool run_made(const FileId& parent, const std::string& name) {
  return std::ranges::any_of(
      g_kept_folders, [&](const KeptFolder& f) { return f.parent_id == parent && f.name == name; });
}

// Makes the run's kept folder in the folder f.parent_folder; 0, or the
// failure.
int make_kept_folder(KeptFolder& f) {
  const int parent_fd = f.parent_folder.fd();
  for (int tried = 0; tried < kNameTries; ++tried) {
    f.name = std::string(kKeptFolderPrefix) + random_letters();
    errno = 0;
    if (::mkdirat(parent_fd, f.name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return err_or(EIO);
    }
    f.fd = ::openat(parent_fd, f.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // Another's folder swapped in at once is not the run's: it is left.
    if (f.fd >= 0 && ::fstat(f.fd, &st) == 0 && st.st_uid == ::geteuid() &&
        st.st_dev == f.parent_id.dev && keep_folder_to_owner(f.fd) == 0) {
      f.id = id_of(st);
      return 0;
    }
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
  }
  return EEXIST;
}

// The run's kept folder beside the files of the folder held (shown: its
// name for the lines), made at its first use; 0 with its index, or the
// failure.
int kept_folder_for(const FolderHandle& folder, const std::string& shown, int& index) {
  struct stat st {};
  errno = 0;
  if (!folder.held() || ::fstat(folder.fd(), &st) != 0) return err_or(EIO);
  for (std::size_t i = 0; i < g_kept_folders.size(); ++i) {
    if (g_kept_folders[i].fd >= 0 && g_kept_folders[i].parent_id == id_of(st)) {
      index = static_cast<int>(i);
      return 0;
    }
  }
  KeptFolder f{shown, {}, folder, -1, id_of(st), {}, 0};
  if (!f.parent_folder.held()) return err_or(EIO);
  if (const int rc = make_kept_folder(f); rc != 0) return rc;
  g_kept_folders.push_back(std::move(f));
  index = static_cast<int>(g_kept_folders.size()) - 1;
  return 0;
}

KeptFolder* kept_folder(int index) {
  if (index < 0 || index >= static_cast<int>(g_kept_folders.size())) return nullptr;
  KeptFolder& f = g_kept_folders[static_cast<std::size_t>(index)];
  return f.fd >= 0 ? &f : nullptr;
}

// A kept folder that holds nothing for the run any more goes (while its
// name is still its own, and it is empty).
void release_if_idle(int index) {
  KeptFolder* f = kept_folder(index);
  if (f == nullptr || f->held > 0) return;
  struct stat st {};
  if (look(f->parent_folder.fd(), f->name, st) && id_of(st) == f->id &&
      ::unlinkat(f->parent_folder.fd(), f->name.c_str(), AT_REMOVEDIR) != 0) {
    return;  // something of the run's is still in it
  }
  ::close(f->fd);
  f->fd = -1;
  f->parent_folder = FolderHandle();
}

// Gives something a free name for base in a kept folder, by give(name),
// which answers EEXIST for a name that is taken. 0 with the name, or the
// failure.
template <class Name>
int name_in_folder(const std::string& base, std::string& name, Name give) {
  for (int tried = 0; tried < kNameTries; ++tried) {
    name = numbered(base, tried);
    const int rc = give(name);
    if (rc != EEXIST) return rc;
  }
  return EEXIST;
}

// The names of the kept folders left in the folder held (whose stat is st)
// by runs that did not end: the runner's own, or the system's. Looked for
// once per folder.
const std::vector<std::string>& leftover_folders(const FolderHandle& folder,
                                                 const struct stat& st) {
  for (const Leftovers& l : g_leftovers)
    if (l.folder == id_of(st)) return l.names;
  Leftovers found{id_of(st), {}};
  const int folder_fd = open_to_list(folder);
  DIR* dir = folder_fd >= 0 ? ::fdopendir(folder_fd) : nullptr;
  if (dir == nullptr && folder_fd >= 0) ::close(folder_fd);
  while (dir != nullptr) {
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    const std::string name = entry->d_name;
    struct stat kept {};
    if (name.starts_with(kKeptFolderPrefix) && look(folder_fd, name, kept) &&
        S_ISDIR(kept.st_mode) && (kept.st_uid == ::geteuid() || kept.st_uid == 0)) {
      found.names.push_back(name);
    }
  }
  if (dir != nullptr) ::closedir(dir);
  g_leftovers.push_back(std::move(found));
  return g_leftovers.back().names;
}

// The lines that name the earlier copies of the target in kept folders left
// beside it by runs that did not end.
std::string leftovers_of(const WriteTarget& target) {
  const std::string folder = place_of(target.file).folder;
  struct stat st {};
  std::string lines;
  if (::fstat(target.folder.fd(), &st) != 0) return lines;
  for (const std::string& left : leftover_folders(target.folder, st)) {
    struct stat copy {};
    if (run_made(id_of(st), left) || !look(target.folder.fd(), left + "/" + target.name, copy))
      continue;
    if (!lines.empty()) lines += '\n';
    lines += joined(joined(folder, left), target.name) + " holds the earlier content of " +
             target.file + ", kept by a run that did not end: look at it, then remove it.";
  }
  return lines;
}

// Removes name in the folder while it is the one expected (its identity and
// content) as just looked at; 0 when it is gone, or was not there, or is
// another.
int unlink_checked(int folder, const std::string& name, const FileState& expected) {
  struct stat st {};
  if (!look(folder, name, st) || !state_of(st).same_content(expected)) return 0;
  errno = 0;
  return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT ? 0 : err_or(EIO);
}

// Moves what stands at name in the folder (path names it in the lines) into
// the kept folder f under a free name for base, and looks at it there:
// what wanted(stat) does not take goes back to its name at once (ESTALE),
// or, where that name has been taken again meanwhile, stays in the kept
// folder, which trouble then says. Whatever stands at a name is so never
// lost. 0 with aside naming it in the kept folder (which holds it for the
// run), ENOENT when nothing was there, or the failure.
template <class Wanted>
int take_aside(const FolderHandle& folder, const std::string& name, const std::string& path,
               KeptFolder& f, const std::string& base, std::string& aside, Wanted wanted,
               std::string& trouble) {
  const int rc = name_in_folder(
      base, aside, [&](const std::string& to) { return rename_free(folder.fd(), name, f.fd, to); });
  if (rc != 0) return rc;
  ++f.held;
  struct stat st {};
  if (look(f.fd, aside, st) && wanted(st)) return 0;
  if (rename_free(f.fd, aside, folder.fd(), name) == 0) {
    --f.held;
  } else {
    trouble = "A file put at " + path + " meanwhile is now " + joined(path_of(f), aside) + ".";
  }
  return ESTALE;
}

// Takes the file at name in the folder away while it is the one expected
// (its identity and content): moved into the run's kept folder beside it
// first and looked at there (take_aside). 0 when it is gone, was not there
// or is another, which stays.
int remove_checked(const FolderHandle& folder, const std::string& name, const std::string& path,
                   const FileState& expected, std::string& trouble) {
  int index = -1;
  // No room for a kept folder: removed by its name, as just looked at.
  if (kept_folder_for(folder, place_of(path).folder, index) != 0)
    return unlink_checked(folder.fd(), name, expected);
  KeptFolder& f = g_kept_folders[static_cast<std::size_t>(index)];
  std::string aside;
  int rc = take_aside(
      folder, name, path, f, "#removed", aside,
      [&](const struct stat& st) { return state_of(st).same_content(expected); }, trouble);
  if (rc == 0) {
    ::unlinkat(f.fd, aside.c_str(), 0);
    --f.held;
  } else if (rc == ENOENT || (rc == ESTALE && trouble.empty())) {
    rc = 0;
  }
  release_if_idle(index);
  return rc;
}

std::string no_longer_found(const std::string& file) {
  return file + " is no longer the file this run set out to replace: it is left as it is.";
}

bool the_earlier(const NewFile& n, const struct stat& st) { return id_of(st) == n.earlier; }

// Describes in kept the earlier file of n, kept as aside in the kept folder
// index, which its owner may then open there.
void note_kept_earlier(const NewFile& n, int index, const std::string& aside, KeptFile& kept) {
  const KeptFolder& f = g_kept_folders[static_cast<std::size_t>(index)];
  struct stat st {};
  if (look(f.fd, aside, st) && st.st_uid != ::geteuid()) let_search(f.fd, st.st_uid);
  kept = {n.target, joined(path_of(f), aside), index, aside, n.name, {}, n.earlier, false};
}

// Keeps the earlier file n.earlier in the run's kept folder beside
// n.target: a second name of the file at n.target, or, with moved_from, the
// file at that name (the scratch name where the exchange left it, on a file
// system without second names) moved there; checked to be that file. 0, or
// the failure (EPERM and the like where the system gives no second name).
int keep_earlier(const NewFile& n, const std::string* moved_from, KeptFile& kept,
                 std::string& trouble) {
  int index = -1;
  if (const int rc = kept_folder_for(n.folder, place_of(n.target).folder, index); rc != 0)
    return rc;
  KeptFolder& f = g_kept_folders[static_cast<std::size_t>(index)];
  std::string name;
  int rc = 0;
  if (moved_from != nullptr) {
    rc = take_aside(
        n.folder, *moved_from, n.scratch, f, n.name, name,
        [&](const struct stat& st) { return the_earlier(n, st); }, trouble);
    if (rc == ENOENT || (rc == ESTALE && trouble.empty())) {
      trouble = no_longer_found(n.target);
      rc = ESTALE;
    }
  } else {
    rc = name_in_folder(n.name, name, [&](const std::string& to) {
      errno = 0;
      return ::linkat(n.folder.fd(), n.name.c_str(), f.fd, to.c_str(), 0) == 0 ? 0 : err_or(EIO);
    });
    struct stat st {};
    if (rc == 0 && (!look(f.fd, name, st) || !the_earlier(n, st))) {
      ::unlinkat(f.fd, name.c_str(), 0);
      trouble = no_longer_found(n.target);
      rc = ESTALE;
    }
    if (rc == 0) ++f.held;
  }
  if (rc != 0) {
    release_if_idle(index);
    return rc;
  }
  note_kept_earlier(n, index, name, kept);
  return 0;
}

// A file system that cannot exchange two names: what stands at the
// target's name is moved into the run's kept folder first and looked at
// there (another file than the earlier one goes back at once), and the new
// file is then put at the free name only while it is free, so that a file
// put there meanwhile is never replaced (it stays, and the earlier file
// stays kept, which trouble says). With kept and move_kept, the earlier
// file so moved is the one the run keeps; otherwise it goes once the new
// file is in place (a second name kept already stays). Where no kept
// folder can be made, the earlier file is looked at and renamed over.
int place_without_exchange(const NewFile& n, KeptFile* kept, bool move_kept, std::string& trouble) {
  int index = -1;
  if (kept_folder_for(n.folder, place_of(n.target).folder, index) != 0) {
    struct stat st {};
    if (!look(n.folder.fd(), n.name, st) || !the_earlier(n, st)) {
      trouble = no_longer_found(n.target);
      return ESTALE;
    }
    errno = 0;
    return ::renameat(n.folder.fd(), n.scratch_name.c_str(), n.folder.fd(), n.name.c_str()) == 0
               ? 0
               : err_or(EIO);
  }
  KeptFolder& f = g_kept_folders[static_cast<std::size_t>(index)];
  const bool keeps_it = kept != nullptr && move_kept;
  std::string aside;
  int rc = take_aside(
      n.folder, n.name, n.target, f, keeps_it ? n.name : std::string("#replaced"), aside,
      [&](const struct stat& st) { return the_earlier(n, st); }, trouble);
  if (rc == 0) {
    rc = rename_free(n.folder.fd(), n.scratch_name, n.folder.fd(), n.name);
    if (rc == 0 && keeps_it) {
      note_kept_earlier(n, index, aside, *kept);
      return 0;
    }
    if (rc == 0) {
      ::unlinkat(f.fd, aside.c_str(), 0);
      --f.held;
    } else if (rename_free(f.fd, aside, n.folder.fd(), n.name) == 0) {
      --f.held;  // the earlier file is back at its name
    } else {
      trouble = n.target + " was put there by another while this run replaced it: it is left as " +
                "it is, and its earlier content is in " + joined(path_of(f), aside) + ".";
    }
  } else if (rc == ENOENT || (rc == ESTALE && trouble.empty())) {
    trouble = no_longer_found(n.target);
    rc = ESTALE;
  } else if (rc == ESTALE) {
    trouble = no_longer_found(n.target) + "\n" + trouble;
  }
  release_if_idle(index);
  return rc;
}

// A copy of the earlier content of n's target (open on from, whose stat is
// st) in the run's kept folder beside it: written under no name (or a
// working name), flushed, given its permissions (kept_copy_permissions) and
// only then named, so that a copy there is always whole. kept describes it;
// fd stays open on it.
int make_kept_copy(int from, const struct stat& st, const NewFile& n, KeptFile& kept, int& fd) {
  int index = -1;
  if (const int rc = kept_folder_for(n.folder, place_of(n.target).folder, index); rc != 0)
    return rc;
  KeptFolder& f = g_kept_folders[static_cast<std::size_t>(index)];
  std::string working;
  errno = 0;
  fd = ::openat(f.fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    working = "#working." + random_letters();
    fd = ::openat(f.fd, working.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  }
  int rc = fd < 0 ? err_or(EIO) : 0;
  off_t copied = 0;
  if (rc == 0) rc = copy_content(from, fd, copied);
  if (rc == 0 && ::fdatasync(fd) != 0) rc = err_or(EIO);
  if (rc == 0) {
    const bool owner = ::fchown(fd, st.st_uid, st.st_gid) == 0;
    const bool group = owner || ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
    const Permissions p =
        kept_copy_permissions(st, access_acl_of(name_in(n.folder, n.name, n.target)), owner, group);
    // Without ACLs the mode alone says it: the owner who is not the copy's
    // may not read it then.
    if (give_permissions(fd, p) != 0) ::fchmod(fd, p.mode);
  }
  std::string name;
  bool named = false;
  if (rc == 0) {
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fd);
    rc = name_in_folder(n.name, name, [&](const std::string& to) {
      if (!working.empty()) return rename_free(f.fd, working, f.fd, to);
      errno = 0;
      if (::linkat(AT_FDCWD, unnamed.c_str(), f.fd, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
      if (errno == EEXIST) return EEXIST;
      errno = 0;
      return ::linkat(fd, "", f.fd, to.c_str(), AT_EMPTY_PATH) == 0 ? 0 : err_or(EIO);
    });
    named = rc == 0;
  }
  struct stat made {};
  if (rc == 0 && ::fstat(fd, &made) != 0) rc = err_or(EIO);
  if (rc != 0) {
    if (named) ::unlinkat(f.fd, name.c_str(), 0);
    if (!working.empty()) ::unlinkat(f.fd, working.c_str(), 0);
    if (fd >= 0) ::close(fd);
    fd = -1;
    release_if_idle(index);
    return rc;
  }
  ++f.held;
  if (st.st_uid != ::geteuid()) let_search(f.fd, st.st_uid);
  kept = {n.target, joined(path_of(f), name), index, name, n.name, {}, id_of(made), true};
  return 0;
}

// Opens the copy kept for reading, while it is the one the run kept; -1
// with errno set otherwise.
int open_kept_copy(const KeptFile& kept) {
  const KeptFolder* f = kept_folder(kept.folder);
  struct stat st {};
  const int fd = f == nullptr ? -1
                              : ::openat(f->fd, kept.name.c_str(),
                                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && id_of(st) == kept.aside_id)
    return fd;
  if (fd >= 0) ::close(fd);
  errno = ESTALE;
  return -1;
}

std::string not_put_back(const KeptFile& kept, const std::string& why) {
  return kept.path + " could not be put back (" + why + "): its earlier content is in " +
         kept.aside + ".";
}

constexpr std::string_view kNotLeft = "it is no longer the file this run left there";
constexpr std::string_view kChanged = "it was changed after this run wrote it";

// Writes the content kept (open on from, or the kept copy when from is -1)
// back into the file open on to.
int copy_kept_back(const KeptFile& kept, int from, int to) {
  const int opened = from >= 0 ? from : open_kept_copy(kept);
  const int rc = opened < 0 ? err_or(EIO) : copy_back(opened, to);
  if (from < 0 && opened >= 0) ::close(opened);
  return rc;
}

// The copy kept of a file written in place back into that file, while it
// is the file as the run left it.
int copy_back_into(const KeptFile& kept, std::string& why) {
  const KeptFolder* f = kept_folder(kept.folder);
  const int to =
      f == nullptr ? (errno = ESTALE, -1)
                   : open_same_file(f->parent_folder.fd(), kept.at_name, kept.at_path.id, O_WRONLY);
  if (to < 0) {
    why = kNotLeft;
    return err_or(EIO);
  }
  struct stat st {};
  int rc = ::fstat(to, &st) == 0 ? 0 : err_or(EIO);
  if (rc == 0 && !(state_of(st) == kept.at_path)) {
    why = kChanged;
    rc = ESTALE;
  }
  if (rc == 0) rc = copy_kept_back(kept, -1, to);
  if (::close(to) != 0 && rc == 0) rc = err_or(EIO);
  if (rc == 0) drop_kept(kept);
  return rc;
}

// The kept earlier file, moved out of the kept folder f, is at its path
// again: the kept folder holds it no more.
void moved_back(KeptFolder& f, const KeptFile& kept) {
  --f.held;
  release_if_idle(kept.folder);
}

// A file system that cannot exchange two names: what the run left at the
// path (as just looked at) is moved into the kept folder first and looked at
// there, and the earlier file then goes to the free name only while it is
// free; a file put there meanwhile stays. 0, ENOENT when the name was found
// free (to be tried again), or the failure.
int put_back_without_exchange(KeptFolder& f, const KeptFile& kept, std::string& why,
                              std::string& trouble) {
  std::string aside;
  int rc = take_aside(
      f.parent_folder, kept.at_name, kept.path, f, "#removed", aside,
      [&](const struct stat& st) { return state_of(st).same_content(kept.at_path); }, trouble);
  if (rc == ENOENT) return ENOENT;
  if (rc != 0) {
    why = kNotLeft;
    return rc;
  }
  rc = rename_free(f.fd, kept.name, f.parent_folder.fd(), kept.at_name);
  if (rc != 0 && rc != EEXIST &&
      rename_free(f.fd, aside, f.parent_folder.fd(), kept.at_name) == 0) {
    --f.held;  // what the run left is back at its name
    return rc;
  }
  // What the run left there goes (a failed run takes it away), and with a
  // file put at the name meanwhile the earlier one stays kept.
  ::unlinkat(f.fd, aside.c_str(), 0);
  --f.held;
  if (rc != 0) {
    why = kNotLeft;
    return ESTALE;
  }
  moved_back(f, kept);
  return 0;
}

// The earlier file itself back at its path: into its free place, or
// exchanged with what the run left there as it left it, and the exchange
// undone when what came out was not that.
int rename_back(const KeptFile& kept, std::string& why, std::string& trouble) {
  KeptFolder* f = kept_folder(kept.folder);
  struct stat st {};
  if (f == nullptr || !look(f->fd, kept.name, st) || id_of(st) != kept.aside_id) {
    why = "its kept copy is no longer the one this run kept";
    return ESTALE;
  }
  const int parent = f->parent_folder.fd();
  for (int tries = 0; tries < 2; ++tries) {
    struct stat now {};
    errno = 0;
    if (!look(parent, kept.at_name, now)) {
      if (errno != ENOENT) return err_or(EIO);
      const int rc = rename_free(f->fd, kept.name, parent, kept.at_name);
      if (rc == EEXIST) continue;  // something came at its place meanwhile
      if (rc == 0) moved_back(*f, kept);
      return rc;
    }
    // The new file never took its place: the second name alone goes.
    if (id_of(now) == kept.aside_id) {
      drop_kept(kept);
      return 0;
    }
    if (!(state_of(now) == kept.at_path)) {
      why = id_of(now) == kept.at_path.id ? kChanged : kNotLeft;
      return ESTALE;
    }
    int rc = exchange(f->fd, kept.name, parent, kept.at_name);
    if (rc == EINVAL) {
      rc = put_back_without_exchange(*f, kept, why, trouble);
      if (rc == ENOENT) continue;
      return rc;
    }
    if (rc != 0) return rc;
    struct stat out {};
    if (look(f->fd, kept.name, out) && state_of(out).same_content(kept.at_path)) {
      ::unlinkat(f->fd, kept.name.c_str(), 0);
      moved_back(*f, kept);
      return 0;
    }
    exchange(f->fd, kept.name, parent, kept.at_name);
    why = kNotLeft;
    return ESTALE;
  }
  why = kNotLeft;
  return ESTALE;
}

}  // namespace

FileId id_of(const struct stat& st) { return {st.st_dev, st.st_ino}; }

bool FileState::operator==(const FileState& other) const {
  return same_content(other) && changed.tv_sec == other.changed.tv_sec &&
         changed.tv_nsec == other.changed.tv_nsec;
}

bool FileState::same_content(const FileState& other) const {
  return id == other.id && size == other.size && modified.tv_sec == other.modified.tv_sec &&
         modified.tv_nsec == other.modified.tv_nsec;
}

FileState state_of(const struct stat& st) {
  return {id_of(st), st.st_ctim, st.st_mtim, st.st_size};
}

WriteTarget follow_links(const std::string& path) {
  WalkedName walked = walk_path(path, true);
  WriteTarget t;
  t.file = walked.path;
  t.refusal = walked.refusal;
  t.error = walked.error;
  if (walked.system) {
    t.direct = true;
    return t;
  }
  if (t.error != 0) return t;
  t.folder = std::move(walked.folder);
  t.name = walked.name;
  if (!look(t.folder.fd(), t.name, t.st)) return t;  // nothing there: made anew
  // Anything else is opened as it is (a folder then refuses, EISDIR).
  t.exists = S_ISREG(t.st.st_mode);
  t.direct = !t.exists;
  return t;
}

int target_to_replace(const std::string& path, WriteTarget& target, std::string& trouble) {
  trouble.clear();
  target = follow_links(path);
  if (target.error != 0) {
    trouble = target.refusal;
    return target.error;
  }
  if (target.exists) target.leftovers = leftovers_of(target);
  return 0;
}

int make_new_file(const WriteTarget& target, NewFile& n) {
  n = {};
  n.target = target.file;
  n.folder = target.folder;
  n.name = target.name;
  n.exists = target.exists;
  errno = 0;
  if (!n.folder.held()) return err_or(EBADF);
  // A file the user may not write is not replaced behind their back.
  if (target.exists && ::faccessat(n.folder.fd(), n.name.c_str(), W_OK, 0) != 0)
    return err_or(EACCES);
  // NAME.XXXXXX, made anew, the runner's alone.
  int fd = -1;
  for (int tried = 0; tried < kNameTries && fd < 0; ++tried) {
    n.scratch_name = n.name + "." + random_letters();
    errno = 0;
    fd = ::openat(n.folder.fd(), n.scratch_name.c_str(),
                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    n.scratch_name.clear();
    return err_or(EEXIST);
  }
  n.scratch = n.target + n.scratch_name.substr(n.name.size());
  n.fd = fd;
  const std::string at = name_in(n.folder, n.name, n.target);
  if (!target.exists) {
    const std::string folder = place_of(n.target).folder;
    n.permissions = born_permissions(name_in(n.folder, ".", folder.empty() ? "." : folder));
  } else {
    // Set-id bits never pass to new content.
    n.permissions = {static_cast<mode_t>(target.st.st_mode & 0777 & ~kSetIdBits),
                     access_acl_of(at)};
    n.earlier = id_of(target.st);
    // A file with other names keeps sharing one content with them, and a
    // new file that may not have the old one's owner, group or attributes
    // would change who may read or write it: the old file is then written
    // itself.
    n.in_place = target.st.st_nlink > 1 || ::fchown(fd, target.st.st_uid, target.st.st_gid) != 0 ||
                 copy_attributes(at, fd) != 0;
  }
  // While it is written the new file is the runner's alone, whatever ACL
  // the folder would give it.
  give_permissions(fd, {0600, {}});
  return 0;
}

int give_new_file_its_mode(const NewFile& n) {
  // Written in place, the new content is copied from a file nobody else reads.
  if (n.in_place || n.fd < 0) return 0;
  return give_permissions(n.fd, n.permissions);
}

void close_new_file(NewFile& n, bool remove) {
  struct stat own {};
  struct stat at {};
  if (remove && !n.scratch_name.empty() && n.fd >= 0 && ::fstat(n.fd, &own) == 0 &&
      look(n.folder.fd(), n.scratch_name, at) && id_of(at) == id_of(own)) {
    ::unlinkat(n.folder.fd(), n.scratch_name.c_str(), 0);
  }
  if (n.fd >= 0) ::close(n.fd);
  n.fd = -1;
  n.scratch.clear();
  n.scratch_name.clear();
}

int rename_into_place(const NewFile& n, KeptFile* kept, FileState& placed, std::string& trouble) {
  const auto in_place = [&] {
    struct stat st {};
    if (::fstat(n.fd, &st) != 0) return err_or(EIO);
    placed = state_of(st);
    if (kept != nullptr) kept->at_path = placed;
    return 0;
  };
  const int folder = n.folder.fd();
  if (!n.exists) {
    const int rc = rename_free(folder, n.scratch_name, folder, n.name);
    if (rc == EEXIST)
      trouble = n.target + " was made by another while this run wrote it: it is left as it is.";
    return rc != 0 ? rc : in_place();
  }
  bool move_kept = false;  // no second name: the earlier file is moved aside after the exchange
  if (kept != nullptr) {
    const int rc = keep_earlier(n, nullptr, *kept, trouble);
    move_kept = rc == EPERM || rc == EMLINK || rc == EOPNOTSUPP;
    if (rc != 0 && !move_kept) return rc;
  }
  int rc = exchange(folder, n.scratch_name, folder, n.name);
  if (rc == EINVAL) {
    rc = place_without_exchange(n, kept, move_kept, trouble);
    if (rc != 0 && kept != nullptr && !move_kept) drop_kept(*kept);
    return rc != 0 ? rc : in_place();
  }
  if (rc != 0) {
    if (kept != nullptr && !move_kept) drop_kept(*kept);
    return rc;
  }
  // What came out must be the file the run set out to replace; another's,
  // put there meanwhile, goes back to its name.
  struct stat out {};
  if (!look(folder, n.scratch_name, out) || !the_earlier(n, out)) {
    trouble = no_longer_found(n.target);
    if (exchange(folder, n.scratch_name, folder, n.name) != 0) {
      trouble = n.target + " is no longer the file this run set out to replace: the file found " +
                "there is now " + n.scratch + ".";
    }
    if (kept != nullptr && !move_kept) drop_kept(*kept);
    return ESTALE;
  }
  if (kept != nullptr && move_kept) {
    if (const int moved = keep_earlier(n, &n.scratch_name, *kept, trouble); moved != 0) {
      exchange(folder, n.scratch_name, folder, n.name);
      return moved;
    }
  } else if (unlink_checked(folder, n.scratch_name, state_of(out)) != 0) {
    // What came out is at the scratch name only, named just now.
    trouble = "The earlier content of " + n.target + " is left in " + n.scratch + ".";
  }
  return in_place();
}

int write_in_place(const NewFile& n, KeptFile& kept, std::string& trouble, int* open_fd) {
  errno = 0;
  const int fd = open_same_file(n.folder.fd(), n.name, n.earlier, O_RDWR);
  if (fd < 0) {
    const int err = err_or(EIO);
    if (err == ESTALE) trouble = no_longer_found(n.target);
    return err;
  }
  struct stat st {};
  struct stat incoming {};
  int kept_fd = -1;
  const bool make_copy = kept.name.empty();
  int rc = ::fstat(fd, &st) == 0 && ::fstat(n.fd, &incoming) == 0 ? 0 : err_or(EIO);
  if (rc == 0 && make_copy) rc = make_kept_copy(fd, st, n, kept, kept_fd);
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
  if (rc != 0) {
    if (const int back = copy_kept_back(kept, kept_fd, fd); back != 0) {
      trouble = not_put_back(kept, std::strerror(back));
    } else if (make_copy) {
      drop_kept(kept);
    }
  }
  if (kept_fd >= 0) ::close(kept_fd);
  // New content does not run with the earlier file's set-id bits.
  if (rc == 0 && (st.st_mode & kSetIdBits) != 0) ::fchmod(fd, st.st_mode & 07777 & ~kSetIdBits);
  struct stat written {};
  if (rc == 0 && ::fstat(fd, &written) == 0) kept.at_path = state_of(written);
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
  FileState placed;
  return rename_into_place(n, nullptr, placed, trouble);
}

int put_back_kept(const KeptFile& kept, std::string& trouble) {
  std::string why;
  std::string more;
  const int rc = kept.copied ? copy_back_into(kept, why) : rename_back(kept, why, more);
  if (rc != 0) trouble = not_put_back(kept, why.empty() ? std::strerror(rc) : why);
  if (!more.empty()) trouble += (trouble.empty() ? "" : "\n") + more;
  return rc;
}

void drop_kept(const KeptFile& kept) {
  KeptFolder* f = kept_folder(kept.folder);
  struct stat st {};
  if (f == nullptr || !look(f->fd, kept.name, st) || id_of(st) != kept.aside_id) return;
  ::unlinkat(f->fd, kept.name.c_str(), 0);
  --f->held;
  release_if_idle(kept.folder);
}

int remove_run_file(const std::string& path, const FileState& state, std::string& trouble) {
  // Reached as any name the run opens: a link planted on the way is not
  // followed, and what is there is looked at in the folder reached.
  const WalkedName walked = walk_path(path, false);
  struct stat st {};
  // What stands at the name now is another's: it stays.
  if (walked.error != 0 || !walked.folder.held() || !look(walked.folder.fd(), walked.name, st) ||
      id_of(st) != state.id) {
    return 0;
  }
  if (!(state_of(st) == state)) {
    trouble = path + " was made by this run but was changed after it: it is left as it is.";
    return ESTALE;
  }
  return remove_checked(walked.folder, walked.name, path, state, trouble);
}

void close_kept_folders() {
  for (std::size_t i = 0; i < g_kept_folders.size(); ++i) release_if_idle(static_cast<int>(i));
  for (KeptFolder& f : g_kept_folders) {
    if (f.fd >= 0) ::close(f.fd);
  }
  g_kept_folders.clear();
  g_leftovers.clear();
}

int replace_whole_file(const std::string& path, std::string_view content, std::string& trouble) {
  WriteTarget target;
  if (const int rc = target_to_replace(path, target, trouble); rc != 0) return rc;
  if (target.direct) return write_as_it_is(target, content);
  trouble = target.leftovers;
  const HeldStopSignals held;
  NewFile n;
  int rc = make_new_file(target, n);
  if (rc == 0) rc = write_all(n.fd, content.data(), content.size());
  if (rc == 0) rc = give_new_file_its_mode(n);
  if (rc == 0 && held.came()) rc = EINTR;
  std::string put;
  if (rc == 0) rc = put_new_file_in_place(n, put);
  if (!put.empty()) trouble += (trouble.empty() ? "" : "\n") + put;
  close_new_file(n, rc != 0 || n.in_place);
  close_kept_folders();
  return rc;
}

}  // namespace halv
