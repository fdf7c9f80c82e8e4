#include "common/units.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/file_replacement.h"
#include "common/program_stop.h"
#include "common/run_files.h"
#include "common/unit_table.h"

namespace halv {

using namespace unit_table;

namespace {

std::map<int, OpenUnit>& table() {
  static std::map<int, OpenUnit> t;
  return t;
}

bool is_terminal_unit(int unit) {
  return unit == kInputUnit || unit == kOutputUnit || unit == kErrorUnit;
}

}  // namespace

namespace unit_table {

int g_found_unit = 0;
OpenUnit* g_found = nullptr;

OpenUnit* look_up(int unit) {
  auto it = table().find(unit);
  if (it == table().end()) return nullptr;
  g_found_unit = unit;
  g_found = &it->second;
  return g_found;
}

}  // namespace unit_table

namespace {

// Puts an opened stream in the table; the caller fills in the rest.
OpenUnit& enter(int unit, std::FILE* f, const UnitOpen& how) {
  OpenUnit& u = table()[unit];
  u.file = f;
  u.how = how;
  return u;
}

// Whether the unit writes a new file to replace its file when it is closed.
bool replaces(const OpenUnit& u) { return !u.replacing.scratch.empty(); }

// Gives a replacing unit's new file its mode and puts it in its target's
// place, renamed into it or copied into it; with open_fd, a file copied into
// is left open there. 0, or the failure.
int put_in_place(const OpenUnit& u, int* open_fd = nullptr) {
  const NewFile& n = u.replacing;
  if (const int rc = give_new_file_its_mode(n); rc != 0) return rc;
  std::string trouble;
  if (n.in_place) {
    // The old file, kept first, is written itself: it keeps its owner,
    // group, mode, ACL and links. A run that keeps the files it replaces
    // keeps that copy until it ends; a copy it kept already serves.
    KeptFile kept;
    const bool held = kept_copy_of(n.earlier, kept);
    const int rc = write_in_place(n, kept, trouble, open_fd);
    if (!trouble.empty()) tell_file_trouble(trouble);
    if (rc != 0) return rc;
    if (held) {
      note_replaced(n.earlier, kept.at_path);
    } else if (keeps_earlier_file(n.target)) {
      keep_earlier_content(kept);
    } else {
      drop_kept(kept);
    }
    return 0;
  }
  // An earlier file the run keeps is kept first; it stays where it is when
  // the new file cannot take its place.
  KeptFile kept;
  const bool keep = n.exists && !u.replaces_own && keeps_earlier_file(n.target);
  FileState placed;
  int rc = rename_into_place(n, keep ? &kept : nullptr, placed, trouble);
  struct stat now {};
  if (rc == EEXIST && made_by_run(n.target) &&
      ::fstatat(n.folder.fd(), n.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
    // The run itself has put a file there since (another unit of its own):
    // the new one replaces it.
    NewFile own = n;
    own.exists = true;
    own.earlier = id_of(now);
    trouble.clear();
    rc = rename_into_place(own, nullptr, placed, trouble);
  }
  if (!trouble.empty()) tell_file_trouble(trouble);
  if (rc != 0) return rc;
  if (keep) keep_earlier_content(kept);
  // A failed run takes away what it made (the new file, when it replaced
  // one of its own), never what was there before.
  if (!n.exists || u.replaces_own) remove_on_failed_stop(n.target);
  if (n.exists) note_replaced(n.earlier, placed);
  return 0;
}

// Ends a replacing unit's new file once its stream is closed: put in place
// when everything written reached it (rc 0) and it is not discarded, else
// removed.
int finish_replacement(OpenUnit& u, int rc, bool discard) {
  if (rc == 0 && !discard) rc = put_in_place(u);
  close_new_file(u.replacing, rc != 0 || discard || u.replacing.in_place);
  return rc;
}

}  // namespace

namespace {

PathFound found_in(const std::filesystem::file_status& st) {
  return {std::filesystem::exists(st), std::filesystem::is_directory(st),
          std::filesystem::is_regular_file(st)};
}

}  // namespace

PathFound look_at_path(const std::string& path) {
  std::error_code ec;
  return found_in(std::filesystem::status(path, ec));
}

namespace {

// Opens path with flags, every link on the way walked as the run walks
// every name it opens (walk_path): a link planted where it is not followed
// is refused (EACCES), after the line that says so (refused then tells).
// The descriptor, or -1 with errno set.
int open_path(const std::string& path, int flags, bool* refused = nullptr) {
  std::string refusal;
  const int fd = open_walked(path, flags, 0666, refusal);
  if (refused != nullptr) *refused = !refusal.empty();
  if (fd < 0 && !refusal.empty()) {
    const int err = errno;
    tell_file_trouble(refusal);
    errno = err;
  }
  return fd;
}

// Opens a FIFO, a device or a handle of the system with flags, as a shell's
// redirection does: what the run said so far is shown first, and an open
// that waits (a FIFO waits for its other end) is ended, with the run, by a
// signal. The descriptor, or -1 with errno set.
int open_waiting(const std::string& path, int flags) {
  flush_terminal();
  stop_if_interrupted();  // a signal that came while the terminal waited
  int fd = -1;
  do {
    errno = 0;
    fd = open_path(path, flags);
  } while (fd < 0 && errno == EINTR && !run_interrupted());
  if (fd < 0) {
    const int err = err_or(EIO);
    stop_if_interrupted();
    errno = err;
  }
  return fd;
}

// Puts a stream on the open descriptor fd in the table as unit, named path;
// 0, or the failure (fd is then closed).
int enter_descriptor(int unit, int fd, const char* mode, const std::string& path,
                     const UnitOpen& how) {
  std::FILE* f = ::fdopen(fd, mode);
  if (f == nullptr) {
    const int err = err_or(EIO);
    ::close(fd);
    return err;
  }
  enter(unit, f, how).name = path;
  return 0;
}

// Opens an existing FIFO or device that the run reads (status Old) for
// reading only, so that the run holds no writing end of its own and meets
// the end of the input when its writer goes.
int open_stream_input(int unit, const std::string& path, const UnitOpen& how) {
  const int fd = open_waiting(path, O_RDONLY);
  if (fd < 0) return err_or(EIO);
  const int rc = enter_descriptor(unit, fd, "rb", path, how);
  if (rc == 0) find(unit)->read_only = true;
  return rc;
}

// Opens path for a unit as fopen does with mode ("rb", "r+b" or "w+b"), by
// open_path.
std::FILE* open_stream(const std::string& path, const char* mode, bool* refused = nullptr) {
  const bool update = mode[1] == '+';
  const int flags = (update ? O_RDWR : O_RDONLY) | (mode[0] == 'w' ? O_CREAT | O_TRUNC : 0);
  const int fd = open_path(path, flags, refused);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  if (f == nullptr) {
    const int err = errno;
    ::close(fd);
    errno = err;
  }
  return f;
}

// The failure err of an open that is refused before it is tried, or
// EACCES, after the line that says so, where a link on the way to path is
// not followed (whatever it leads to).
int refused_before_open(const std::string& path, int err) {
  const WalkedName walked = walk_path(path, true);
  if (walked.refusal.empty()) return err;
  tell_file_trouble(walked.refusal);
  return EACCES;
}

// open_unit on a unit already closed, with what a look at path found.
int open_closed_unit(int unit, const std::string& path, const UnitOpen& how,
                     const PathFound& found) {
  errno = 0;
  std::FILE* f = nullptr;
  bool read_only = false;
  const bool exists = how.status != UnitStatus::Scratch && found.exists;
  // A folder is no file to read or write, whatever the system's fopen allows.
  if (exists && found.folder) return refused_before_open(path, EISDIR);
  switch (how.status) {
    case UnitStatus::Scratch:
      f = std::tmpfile();
      break;
    case UnitStatus::Old:
      if (!exists) return refused_before_open(path, ENOENT);
      break;
    case UnitStatus::New:
      if (exists) return refused_before_open(path, EEXIST);
      break;
    case UnitStatus::Replace:
    case UnitStatus::Unknown:
      break;
  }
  const bool create = !exists || how.status == UnitStatus::Replace;
  if (how.status == UnitStatus::Old && !found.plain_file) return open_stream_input(unit, path, how);
  if (how.status != UnitStatus::Scratch) {
    // Read or written, a link planted where it is not followed is not.
    if (create) {
      f = open_stream(path, "w+b");
    } else {
      bool refused = false;
      f = open_stream(path, "r+b", &refused);
      if (f == nullptr && !refused && (errno == EACCES || errno == EROFS)) {
        errno = 0;
        f = open_stream(path, "rb");
        read_only = true;
      }
    }
  }
  if (f == nullptr) return err_or(EIO);
  OpenUnit& u = enter(unit, f, how);
  u.name = path;
  u.read_only = read_only;
  // A plain file just opened (or made, a scratch file too) is read from its
  // start.
  u.plain_file = how.status == UnitStatus::Scratch || !exists || found.plain_file;
  u.known_position = u.plain_file ? 0 : -1;
  return 0;
}

}  // namespace

int open_unit(int unit, const std::string& path, const UnitOpen& how) {
  if (is_terminal_unit(unit)) return EBADF;
  stop_if_interrupted();
  // Closed first: a unit that replaces this very file puts it in place.
  close_unit(unit);
  // One look at the file tells whether it exists and whether it is a folder;
  // a look the system refuses (a folder the user may not enter, a loop of
  // links) leaves the open to say why.
  const PathFound found = how.status == UnitStatus::Scratch ? PathFound{} : look_at_path(path);
  return open_closed_unit(unit, path, how, found);
}

int open_unit(int unit, const std::string& path, const UnitOpen& how, const PathFound& found) {
  if (is_terminal_unit(unit)) return EBADF;
  stop_if_interrupted();
  close_unit(unit);
  return open_closed_unit(unit, path, how, found);
}

namespace {

// Whether fd is open on the same file as the process's standard output or
// error; that descriptor then, or -1.
int standard_descriptor_of(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  for (const int standard : {1, 2}) {
    struct stat other {};
    if (::fstat(standard, &other) == 0 && other.st_dev == st.st_dev && other.st_ino == st.st_ino)
      return standard;
  }
  return -1;
}

// Opens a device, a FIFO or a handle of the system for writing only, as a
// shell's redirection does: a FIFO waits for its reader. A plain file
// reached so is the process's own output when it is that file (written on
// where the output stands), else it is emptied as a redirection empties it.
int open_direct(int unit, const std::string& path, const UnitOpen& how) {
  // What the run said so far comes before what it writes there.
  int fd = open_waiting(path, O_WRONLY | O_CREAT);
  if (fd < 0) return err_or(EIO);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (const int standard = standard_descriptor_of(fd); standard >= 0) {
      ::close(fd);
      fd = ::fcntl(standard, F_DUPFD_CLOEXEC, 3);
      if (fd < 0) return err_or(EIO);
    } else if (::ftruncate(fd, 0) != 0) {
      const int err = err_or(EIO);
      ::close(fd);
      return err;
    }
  }
  UnitOpen direct = how;
  direct.status = UnitStatus::Replace;
  return enter_descriptor(unit, fd, "wb", path, direct);
}

}  // namespace

int open_unit_replacing(int unit, const std::string& path, const UnitOpen& how) {
  if (is_terminal_unit(unit)) return EBADF;
  stop_if_interrupted();
  close_unit(unit);
  // A link at path stays: the file it leads to is replaced, unless it is
  // a link planted where it is not followed. Earlier copies of the file
  // that a run which did not end left beside it are named.
  WriteTarget target;
  std::string trouble;
  if (const int rc = target_to_replace(path, target, trouble); rc != 0) {
    tell_file_trouble(trouble);
    return rc;
  }
  if (!target.leftovers.empty()) tell_file_trouble(target.leftovers);
  if (target.direct) return open_direct(unit, target.file, how);
  NewFile n;
  if (const int rc = make_new_file(target, n); rc != 0) return rc;
  // The stream writes the new file through a descriptor of its own, so that
  // the new file outlives it until it is in its place.
  errno = 0;
  const int stream = ::fcntl(n.fd, F_DUPFD_CLOEXEC, 0);
  std::FILE* f = stream < 0 ? nullptr : ::fdopen(stream, "w+b");
  if (f == nullptr) {
    const int err = err_or(EIO);
    if (stream >= 0) ::close(stream);
    close_new_file(n, true);
    return err;
  }
  UnitOpen replacing = how;
  replacing.status = UnitStatus::Replace;
  OpenUnit& u = enter(unit, f, replacing);
  u.name = path;
  u.replaces_own = n.exists && made_by_run(n.target);
  u.empty_new_file = true;
  u.replacing = std::move(n);
  return 0;
}

bool unit_is_open(int unit) { return is_terminal_unit(unit) || find(unit) != nullptr; }

std::string unit_file_name(int unit) {
  OpenUnit* u = find(unit);
  return u ? u->name : std::string();
}

std::string unit_written_file(int unit) {
  OpenUnit* u = find(unit);
  if (u == nullptr) return {};
  return replaces(*u) ? u->replacing.scratch : u->name;
}

std::size_t unit_record_length(int unit) {
  OpenUnit* u = find(unit);
  return u ? u->how.record_length : 0;
}

bool unit_is_direct(int unit) {
  OpenUnit* u = find(unit);
  return u && u->how.access == UnitAccess::Direct;
}

int close_unit(int unit, bool delete_file) {
  OpenUnit* u = find(unit);
  if (u == nullptr) return 0;
  int rc = hand_over(*u);
  errno = 0;
  if (std::fclose(u->file) != 0 && rc == 0) rc = err_or(EIO);
  u->file = nullptr;
  if (rc == 0) rc = u->write_error;
  if (replaces(*u)) {
    rc = finish_replacement(*u, rc, delete_file);
  } else if (delete_file && !u->name.empty()) {
    std::error_code ec;
    std::filesystem::remove(u->name, ec);
    if (ec && rc == 0) rc = ec.value();
  } else if (u->wrote) {
    // A file of the run's written again by the run itself is still its own.
    note_written(u->name);
  }
  if (g_found_unit == unit) g_found = nullptr;
  table().erase(unit);
  return rc;
}

void close_all_units() {
  while (!table().empty()) close_unit(table().begin()->first);
}

int commit_replacement(int unit) {
  OpenUnit* u = find(unit);
  if (u == nullptr || !replaces(*u)) return 0;
  settle(*u);
  errno = 0;
  int rc = std::fflush(u->file) == 0 ? u->write_error : err_or(EIO);
  if (rc != 0) return rc;
  const long at = std::ftell(u->file);
  int in_file = -1;
  rc = put_in_place(*u, u->replacing.in_place ? &in_file : nullptr);
  if (rc != 0) return rc;
  if (in_file >= 0) {
    // Copied into the old file: the unit goes on in that file, where it stood.
    std::FILE* f = ::fdopen(in_file, "r+b");
    if (f == nullptr || std::fseek(f, at, SEEK_SET) != 0) {
      rc = err_or(EIO);
      if (f != nullptr) {
        std::fclose(f);
      } else {
        ::close(in_file);
      }
      return rc;
    }
    std::fclose(u->file);
    u->file = f;
    u->last = LastOp::None;
  }
  // In its place the file is anyone's: its length is asked again.
  close_new_file(u->replacing, in_file >= 0);
  u->empty_new_file = false;
  return 0;
}

void abandon_unit(int unit) { close_unit(unit, unit_replaces_file(unit)); }

void drop_unwritten_output() {
  for (auto& [unit, u] : table()) {
    if (u.plain_file || replaces(u)) continue;
    u.written.clear();
    __fpurge(u.file);
  }
}

void abandon_replacements() {
  std::vector<int> units;
  for (const auto& [unit, u] : table())
    if (replaces(u)) units.push_back(unit);
  for (int unit : units) abandon_unit(unit);
}

bool unit_replaces_file(int unit) {
  OpenUnit* u = find(unit);
  return u != nullptr && replaces(*u);
}

int rewind_unit(int unit) {
  OpenUnit* u = find(unit);
  if (u == nullptr) return is_terminal_unit(unit) ? 0 : EBADF;
  hand_over(*u);
  u->ahead.next = u->ahead.end = 0;
  std::rewind(u->file);
  u->last = LastOp::None;
  u->known_position = u->plain_file ? 0 : -1;
  u->line_starts.clear();
  return 0;
}

int backspace_unit(int unit) {
  OpenUnit* u = find(unit);
  if (u == nullptr || u->how.access != UnitAccess::Sequential) return EBADF;
  settle(*u);
  if (u->line_starts.empty()) return 0;
  const long at = u->line_starts.pop();
  std::clearerr(u->file);
  if (std::fseek(u->file, at, SEEK_SET) != 0) return err_or(EIO);
  u->last = LastOp::None;
  u->known_position = -1;
  return 0;
}

}  // namespace halv
