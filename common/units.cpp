#include "common/units.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#if defined(__GLIBCXX__)
#include <ext/stdio_sync_filebuf.h>
#endif
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "common/fast_paths.h"
#include "common/file_replacement.h"
#include "common/program_stop.h"
#include "common/run_files.h"

namespace halv {

namespace {

enum class LastOp { None, Read, Write };

constexpr std::size_t kBackspaceDepth = 64;
constexpr std::size_t kReadAhead = 64 * 1024;  // bytes a sequential read takes at once
// Records written are gathered and handed to the stream in blocks of the
// stream's own buffer size (the file system's block, 4 KB), so that a failed
// write still shows within the same few kilobytes of records as when each
// record went to the stream.
constexpr std::size_t kWriteBlock = 4096;

// Offsets of the last records read, for backspace; only the most recent ones
// are kept, since a reader steps back a record or two at most.
class RecordStarts {
 public:
  // Every record read pushes its start: the oldest is overwritten.
  void push(long at) {
    at_[next_] = at;
    next_ = (next_ + 1) % kBackspaceDepth;
    if (count_ < kBackspaceDepth) ++count_;
  }
  bool empty() const { return count_ == 0; }
  long pop() {
    --count_;
    next_ = (next_ + kBackspaceDepth - 1) % kBackspaceDepth;
    return at_[next_];
  }
  void clear() { next_ = count_ = 0; }

 private:
  long at_[kBackspaceDepth] = {};
  std::size_t next_ = 0;  // where the next start goes
  std::size_t count_ = 0;
};

// The bytes read ahead of the records handed out: a file read record after
// record is read in large blocks and split into records here. While it holds
// bytes, the stream stands past them; every other operation on the unit first
// puts the stream back at the next record (settle).
struct ReadAhead {
  std::unique_ptr<char[]> bytes;  // not cleared: only the bytes held are read
  std::size_t capacity = 0;
  std::size_t next = 0;  // first byte of the next record
  std::size_t end = 0;   // bytes held
  bool active() const { return end != 0; }
  // The checked build: what is held lies within the block.
  void check_bounds() const {
    HALV_CHECK(next <= end && end <= capacity, "the bytes held lie within their block");
    HALV_CHECK(end == 0 || bytes != nullptr, "bytes are held only in a block");
  }
};

struct OpenUnit {
  std::FILE* file = nullptr;
  std::string name;
  UnitOpen how;
  bool read_only = false;
  int write_error = 0;  // the first write, flush or record write that failed
  // A unit opened to replace its file: the new file written beside the file
  // it replaces (the name, or the file its links lead to).
  NewFile replacing;
  bool replaces_own = false;  // the file it replaces is one this run made
  bool empty_new_file = false;  // a replacing unit's new file, nothing written to it yet
  bool wrote = false;           // a record was written to it
  LastOp last = LastOp::None;
  RecordStarts line_starts;
  long next_read = -1;  // offset of the next record while reading on, else -1
  bool plain_file = false;  // a plain file, which stands where it was put
  // Where the stream stands while nothing was read or written since it was
  // opened or rewound, when that is known without asking it; else -1.
  long known_position = -1;
  ReadAhead ahead;
  std::string written;  // records written and not yet handed to the stream

  OpenUnit() = default;
  OpenUnit(const OpenUnit&) = delete;
  OpenUnit& operator=(const OpenUnit&) = delete;
  // A unit still open when the program ends hands its records to the
  // stream, which the run time then flushes.
  ~OpenUnit() {
    if (file != nullptr && !written.empty()) fwrite_unlocked(written.data(), 1, written.size(), file);
  }
};

std::map<int, OpenUnit>& table() {
  static std::map<int, OpenUnit> t;
  return t;
}

std::istream* g_in = &std::cin;
std::ostream* g_out = &std::cout;
std::ostream* g_err = &std::cerr;

bool is_terminal_unit(int unit) {
  return unit == kInputUnit || unit == kOutputUnit || unit == kErrorUnit;
}

// The unit found last: records are read and written a unit at a time. Map
// nodes stay put until erased, and close_unit forgets the unit it erases.
int g_found_unit = 0;
OpenUnit* g_found = nullptr;

OpenUnit* look_up(int unit) {
  auto it = table().find(unit);
  if (it == table().end()) return nullptr;
  g_found_unit = unit;
  g_found = &it->second;
  return g_found;
}

inline OpenUnit* find(int unit) {
  return g_found != nullptr && g_found_unit == unit ? g_found : look_up(unit);
}

// Keeps the first failed write of the unit, so that closing it tells.
int noted(OpenUnit& u, int rc) {
  if (rc != 0 && u.write_error == 0) u.write_error = rc;
  return rc;
}

// Hands the records written to the stream; 0, or the error of the write,
// which the unit keeps.
int hand_over(OpenUnit& u) {
  if (u.written.empty()) return 0;
  stop_if_interrupted();
  errno = 0;
  const std::size_t n = u.written.size();
  const bool done = fwrite_unlocked(u.written.data(), 1, n, u.file) == n;
  u.written.clear();
  return noted(u, done ? 0 : err_or(EIO));
}

// Puts the stream back at the next record when bytes were read ahead of it,
// and hands it the records written.
void settle(OpenUnit& u) {
  hand_over(u);
  u.ahead.check_bounds();
  if (!u.ahead.active()) return;
  if (u.next_read >= 0) {
    // The checked build: the stream stands just past the bytes held (the
    // next record's offset plus what is held of it and after it), and it
    // is put back at the next record.
    HALV_CHECK(u.last == LastOp::Read, "bytes are held ahead only while reading on");
    HALV_CHECK(std::ftell(u.file) == u.next_read + static_cast<long>(u.ahead.end - u.ahead.next),
               "the stream stands just past the bytes held");
    const int moved = std::fseek(u.file, u.next_read, SEEK_SET);
    HALV_CHECK(moved == 0, "the stream is put back at the next record");
  }
  u.ahead.next = u.ahead.end = 0;
}

// Switching between reading and writing a stdio stream needs a seek between.
void prepare(OpenUnit& u, LastOp next) {
  settle(u);
  if (u.last != LastOp::None && u.last != next) std::fseek(u.file, 0, SEEK_CUR);
}

// Reads more of the file behind the bytes still held; false at the end of
// the file or on a read error (ferror tells which).
bool read_more(OpenUnit& u) {
  ReadAhead& a = u.ahead;
  if (a.next > 0) {
    std::memmove(a.bytes.get(), a.bytes.get() + a.next, a.end - a.next);
    a.end -= a.next;
    a.next = 0;
  }
  if (a.end == a.capacity) {  // a record longer than the bytes held: more room
    const std::size_t capacity = std::max(kReadAhead, 2 * a.capacity);
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (a.end > 0) std::memcpy(bytes.get(), a.bytes.get(), a.end);
    a.bytes = std::move(bytes);
    a.capacity = capacity;
  }
  // A stream that met the end of the file is not asked again until it is
  // moved (as a C stream's end-of-file indicator is meant to work; the
  // system's fread would read once more and find nothing).
  if (std::feof(u.file)) return false;
  // The bytes held run up to where the stream stands.
  a.check_bounds();
  HALV_CHECK(a.next == 0 && a.end < a.capacity,
             "the bytes held are read on from the block's start, with room after them");
  HALV_CHECK(u.next_read < 0 || std::ftell(u.file) == u.next_read + static_cast<long>(a.end),
             "the stream stands just past the bytes held");
  const std::size_t got = std::fread(a.bytes.get() + a.end, 1, a.capacity - a.end, u.file);
  a.end += got;
  return got > 0;
}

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
  if (rc == EEXIST && made_by_run(n.target) && ::lstat(n.target.c_str(), &now) == 0) {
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
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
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

// Whether a link at path is one the run does not follow (follow_links),
// after the line that says so.
bool link_refused(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  const WriteTarget target = follow_links(path);
  if (target.refusal.empty()) return false;
  tell_file_trouble(target.refusal);
  return true;
}

// open_unit on a unit already closed, with what a look at path found.
int open_closed_unit(int unit, const std::string& path, const UnitOpen& how,
                     const PathFound& found) {
  // Read or written, a link planted where it is not followed is not.
  if (how.status != UnitStatus::Scratch && link_refused(path)) return EACCES;
  errno = 0;
  std::FILE* f = nullptr;
  bool read_only = false;
  const bool exists = how.status != UnitStatus::Scratch && found.exists;
  // A folder is no file to read or write, whatever the system's fopen allows.
  if (exists && found.folder) return EISDIR;
  switch (how.status) {
    case UnitStatus::Scratch:
      f = std::tmpfile();
      break;
    case UnitStatus::Old:
      if (!exists) return ENOENT;
      break;
    case UnitStatus::New:
      if (exists) return EEXIST;
      break;
    case UnitStatus::Replace:
    case UnitStatus::Unknown:
      break;
  }
  const bool create = !exists || how.status == UnitStatus::Replace;
  if (how.status == UnitStatus::Old && !found.plain_file) return open_stream_input(unit, path, how);
  if (how.status != UnitStatus::Scratch) {
    if (create) {
      f = std::fopen(path.c_str(), "w+b");
    } else {
      f = std::fopen(path.c_str(), "r+b");
      if (f == nullptr && (errno == EACCES || errno == EROFS)) {
        errno = 0;
        f = std::fopen(path.c_str(), "rb");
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
  // One look at the file tells whether it exists and whether it is a folder.
  const PathFound found =
      how.status == UnitStatus::Scratch ? PathFound{} : found_in(std::filesystem::status(path));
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

int flush_unit(int unit) {
  if (unit == kOutputUnit) {
    g_out->flush();
    return 0;
  }
  if (unit == kErrorUnit) {
    g_err->flush();
    return 0;
  }
  OpenUnit* u = find(unit);
  if (u == nullptr) return 0;
  const int rc = hand_over(*u);
  errno = 0;
  if (std::fflush(u->file) != 0 && rc == 0) return noted(*u, err_or(EIO));
  return rc;
}

namespace {

// The first newline in [from, to), or to, looked for byte by byte.
const char* find_newline_in_full(const char* from, const char* to) {
  const void* found = to > from ? std::memchr(from, '\n', static_cast<std::size_t>(to - from))
                                : nullptr;
  return found != nullptr ? static_cast<const char*>(found) : to;
}

const char* find_newline_quickly(const char* from, const char* to);

// The first newline in [from, to), or to; in the checked build the quick
// search's answer is compared with the search byte by byte.
inline const char* find_newline(const char* from, const char* to) {
  const char* const found = find_newline_quickly(from, to);
  if constexpr (kCheckFastPaths) {
    const char* const general = find_newline_in_full(from, to);
    if (found != general) {
      fast_path_differs("newline search in " + std::to_string(to - from) + " bytes",
                        "offset " + std::to_string(found - from),
                        "offset " + std::to_string(general - from));
    }
  }
  return found;
}

// The first newline in [from, to), or to. Records are mostly short: their
// first bytes are looked at eight at a time (a word holds a newline when the
// word xor'ed with newlines has a zero byte), a long rest with memchr.
const char* find_newline_quickly(const char* from, const char* to) {
  constexpr std::ptrdiff_t kWordBytes = 8;
  constexpr std::ptrdiff_t kWordScan = 32;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const char* quick = to - from > kWordScan ? from + kWordScan : to;
    for (; quick - from >= kWordBytes; from += kWordBytes) {
      std::uint64_t word = 0;
      std::memcpy(&word, from, sizeof word);
      word ^= kOnes * static_cast<unsigned char>('\n');
      const std::uint64_t zero = (word - kOnes) & ~word & kHighs;
      if (zero != 0) return from + std::countr_zero(zero) / 8;
    }
  }
  return find_newline_in_full(from, to);
}

// Reads on until the record that starts at the next byte held is complete:
// consumed is its length with its newline (the last record of a file may
// have none; 0 at the end of the file). scanned bytes of it hold no newline.
int read_record_end(OpenUnit& u, std::size_t scanned, std::size_t& consumed) {
  ReadAhead& a = u.ahead;
  while (true) {
    errno = 0;
    if (!read_more(u)) {
      if (std::ferror(u.file)) {
        std::clearerr(u.file);
        a.next = a.end = 0;
        u.next_read = -1;
        return err_or(EIO);
      }
      consumed = a.end - a.next;
      return 0;
    }
    const char* record = a.bytes.get() + a.next;
    const std::size_t held = a.end - a.next;
    const std::size_t at =
        static_cast<std::size_t>(find_newline(record + scanned, record + held) - record);
    if (at < held) {
      consumed = at + 1;
      return 0;
    }
    scanned = held;
  }
}

}  // namespace

namespace {

// Hands out the record of consumed bytes (with its newline, if it has one)
// that starts at the next byte held.
inline void take_record(OpenUnit& u, std::size_t consumed, std::string_view& line) {
  ReadAhead& a = u.ahead;
  a.check_bounds();
  HALV_CHECK(consumed >= 1 && consumed <= a.end - a.next,
             "a record taken lies within the bytes held");
  const char* record = a.bytes.get() + a.next;
  const long start = u.next_read;
  u.next_read = start >= 0 ? start + static_cast<long>(consumed) : -1;
  u.line_starts.push(start);
  line = std::string_view(record, record_text_length({record, consumed}));
  a.next += consumed;
  // All read: the stream stands at the next record. The bytes stay where
  // they are until the next read.
  if (a.next == a.end) a.next = a.end = 0;
}

// Every case of read_line_view: the terminal, a unit that starts or resumes
// reading, and a record that runs past the bytes held.
int read_line_view_in_full(int unit, std::string_view& line) {
  if (unit == kInputUnit) {
    static std::string text;
    if (run_interrupted() || !std::getline(*g_in, text)) {
      // A prompt cut short by a signal: its line is ended, then the run.
      if (run_interrupted() && !stopping_program()) {
        write_terminal_line_without_waiting(kOutputUnit, "");
        stop_if_interrupted();
      }
      return g_in->bad() ? EIO : kIoEnd;
    }
    line = std::string_view(text.data(), record_text_length(text));
    return 0;
  }
  stop_if_interrupted();
  OpenUnit* u = find(unit);
  if (u == nullptr || u->how.access != UnitAccess::Sequential) return EBADF;
  ReadAhead& a = u->ahead;
  // Reading on from the last record read, the position is known without
  // asking the stream for it.
  if (u->last != LastOp::Read || (u->next_read < 0 && !a.active())) {
    const bool at_known = u->last == LastOp::None && u->known_position >= 0;
    prepare(*u, LastOp::Read);
    // The checked build: the position known is where the stream stands.
    HALV_CHECK(!at_known || std::ftell(u->file) == u->known_position,
               "the position known is where the stream stands");
    u->last = LastOp::Read;
    u->next_read = at_known ? u->known_position : std::ftell(u->file);
  }
  // One record up to and with its newline (NULs in it are kept and counted).
  const std::size_t held = a.end - a.next;
  std::size_t consumed = 0;
  std::size_t at = 0;
  if (held > 0) {
    const char* record = a.bytes.get() + a.next;
    at = static_cast<std::size_t>(find_newline(record, record + held) - record);
  }
  if (at < held) {
    consumed = at + 1;
  } else if (const int rc = read_record_end(*u, held, consumed); rc != 0) {
    stop_if_interrupted();  // a read cut short by a signal ends the run
    return rc;
  }
  if (consumed == 0) return kIoEnd;
  take_record(*u, consumed, line);
  return 0;
}

}  // namespace

int read_line_view(int unit, std::string_view& line) {
  // Reading on from the last record of the unit read last, the next record
  // whole in the bytes held: most records of a file are read this way.
  OpenUnit* u = g_found;
  if (u != nullptr && g_found_unit == unit && u->last == LastOp::Read && u->next_read >= 0) {
    ReadAhead& a = u->ahead;
    const char* record = a.bytes.get() + a.next;
    const char* held_end = a.bytes.get() + a.end;
    const char* newline = find_newline(record, held_end);
    if (newline != held_end) {
      take_record(*u, static_cast<std::size_t>(newline - record) + 1, line);
      return 0;
    }
  }
  return read_line_view_in_full(unit, line);
}

std::string_view read_ahead_bytes(int unit) {
  const OpenUnit* u = find(unit);
  if (u == nullptr || u->last != LastOp::Read || u->next_read < 0 ||
      u->how.access != UnitAccess::Sequential) {
    return {};
  }
  return {u->ahead.bytes.get() + u->ahead.next, u->ahead.end - u->ahead.next};
}

namespace {

// The checked build: the records a reader takes from the bytes held are
// records: lengths[i] bytes ending with the first newline after the one
// before, or the last bytes held of a file read to its end. Starting at
// `from` bytes into what is held. Called only where the checks are on.
[[maybe_unused]] void check_records(const OpenUnit& u, std::size_t from, std::span<const std::size_t> lengths) {
  const ReadAhead& a = u.ahead;
  const char* at = a.bytes.get() + a.next + from;
  const char* const end = a.bytes.get() + a.end;
  for (const std::size_t length : lengths) {
    HALV_CHECK(length >= 1 && length <= static_cast<std::size_t>(end - at),
               "records taken lie within the bytes held");
    const char* const newline = find_newline_in_full(at, at + length);
    HALV_CHECK(newline == at + length - 1 ||
                   (newline == at + length && at + length == end && std::feof(u.file)),
               "records taken end at their newlines");
    at += length;
  }
}

}  // namespace

void take_read_ahead(int unit, std::span<const std::size_t> lengths) {
  std::size_t taken = 0;
  for (const std::size_t length : lengths) {
    // A record has one byte at least: a reader that passes none has lost
    // count of what it read. The checked build stops there; the optimised
    // one takes nothing.
    HALV_CHECK(length != 0, "no record taken is empty");
    if (length == 0) return;
    taken += length;
  }
  if constexpr (kCheckFastPaths) {
    if (const OpenUnit* u = find(unit); u != nullptr && u->next_read >= 0 &&
                                        taken <= u->ahead.end - u->ahead.next) {
      check_records(*u, 0, lengths);
    }
  }
  take_read_ahead(unit, taken, lengths);
}

void take_read_ahead(int unit, std::size_t bytes, std::span<const std::size_t> last_lengths) {
  OpenUnit* u = find(unit);
  // A unit closed meanwhile (a stopped run closes them all) has nothing left
  // to take. Bytes are taken only from a unit that reads on and holds them:
  // a reader that takes others has lost count of what it read. The checked
  // build stops there; the optimised one takes nothing.
  if (u == nullptr) return;
  HALV_CHECK(u->next_read >= 0, "records are taken only from a unit that reads on");
  if (u->next_read < 0) return;
  ReadAhead& a = u->ahead;
  a.check_bounds();
  HALV_CHECK(bytes <= a.end - a.next, "no more is taken than is held");
  if (bytes > a.end - a.next) return;
  // Backspace keeps the starts of the last records only: the records before
  // them are passed over at once.
  const std::span<const std::size_t> kept =
      last_lengths.last(std::min(last_lengths.size(), kBackspaceDepth));
  std::size_t kept_bytes = 0;
  for (const std::size_t length : kept) {
    HALV_CHECK(length != 0, "no record taken is empty");
    if (length == 0) return;
    kept_bytes += length;
  }
  HALV_CHECK(kept_bytes <= bytes, "the last records lie within the bytes taken");
  if (kept_bytes > bytes) return;
  if constexpr (kCheckFastPaths) {
    // The records passed over end with a newline; the last ones are
    // records.
    const std::size_t passed = bytes - kept_bytes;
    HALV_CHECK(passed == 0 || a.bytes[a.next + passed - 1] == '\n',
               "the records passed over end at a newline");
    check_records(*u, passed, kept);
  }
  u->next_read += static_cast<long>(bytes - kept_bytes);
  for (const std::size_t length : kept) {
    u->line_starts.push(u->next_read);
    u->next_read += static_cast<long>(length);
  }
  a.next += bytes;
  if (a.next == a.end) a.next = a.end = 0;
}

int read_line(int unit, std::string& line) {
  std::string_view record;
  const int rc = read_line_view(unit, record);
  if (rc == 0) line.assign(record);
  return rc;
}

namespace {

// The C stream a terminal stream hands its characters to at once, unbuffered
// (the standard streams kept in step with stdio); nullptr for any other
// stream.
std::FILE* stdio_file(const std::ostream& os) {
#if defined(__GLIBCXX__)
  using InStep = __gnu_cxx::stdio_sync_filebuf<char>;
  std::streambuf* const buffer = os.rdbuf();
  if (buffer != nullptr && typeid(*buffer) == typeid(InStep)) {
    return static_cast<InStep*>(buffer)->file();
  }
#else
  (void)os;
#endif
  return nullptr;
}

// A line for a terminal stream. One in step with stdio, with no padding,
// tie or flush after each write to honour, gets the line's bytes written to
// its C stream directly, as its insertions would write them: those cost most
// of the write of a short message.
int write_terminal_line(std::ostream& os, std::string_view line) {
  std::FILE* const file = os.good() && os.width() == 0 && os.tie() == nullptr &&
                                  (os.flags() & std::ios_base::unitbuf) == 0
                              ? stdio_file(os)
                              : nullptr;
  if (file == nullptr) {
    os << line << '\n';
    return os ? 0 : EIO;
  }
  if (fwrite_unlocked(line.data(), 1, line.size(), file) != line.size() ||
      putc_unlocked('\n', file) == EOF) {
    os.setstate(std::ios_base::badbit);
    return EIO;
  }
  return 0;
}

}  // namespace

int write_line(int unit, std::string_view line) {
  if (unit == kOutputUnit || unit == kErrorUnit) {
    stop_if_interrupted();
    return write_terminal_line(unit == kOutputUnit ? *g_out : *g_err, line);
  }
  OpenUnit* u = find(unit);
  if (u == nullptr || u->how.access != UnitAccess::Sequential) return EBADF;
  if (u->read_only) return noted(*u, EBADF);
  if (u->last == LastOp::Write && !u->ahead.active()) {
    // Writing on: the record joins those gathered.
    u->written.append(line);
    u->written.push_back('\n');
    return u->written.size() >= kWriteBlock ? hand_over(*u) : 0;
  }
  prepare(*u, LastOp::Write);
  u->wrote = true;
  if (u->last != LastOp::Write && !u->empty_new_file) {
    // A sequential write ends the file at the record written.
    // A file that ends there already is left as it is (as is, without
    // asking, the empty new file of a replacing unit).
    std::fflush(u->file);
    const long at = std::ftell(u->file);
    struct stat st {};
    const bool longer = ::fstat(::fileno(u->file), &st) != 0 || st.st_size > at;
    if (at >= 0 && longer && ::ftruncate(::fileno(u->file), at) != 0) return noted(*u, err_or(EIO));
    // A last record read without its newline is ended before the next one.
    char before = '\n';
    if (at > 0 && u->plain_file && ::pread(::fileno(u->file), &before, 1, at - 1) == 1 &&
        before != '\n' && putc_unlocked('\n', u->file) == EOF)
      return noted(*u, err_or(EIO));
  }
  u->last = LastOp::Write;
  u->empty_new_file = false;
  errno = 0;
  if (fwrite_unlocked(line.data(), 1, line.size(), u->file) != line.size() ||
      putc_unlocked('\n', u->file) == EOF)
    return noted(*u, err_or(EIO));
  return 0;
}

namespace {

int seek_record(OpenUnit& u, long record) {
  if (record < 1 || u.how.record_length == 0) return EINVAL;
  long at = (record - 1) * static_cast<long>(u.how.record_length);
  std::clearerr(u.file);
  if (std::fseek(u.file, at, SEEK_SET) != 0) return err_or(EIO);
  return 0;
}

int direct_read(int unit, long record, void* data, std::size_t bytes) {
  stop_if_interrupted();
  OpenUnit* u = find(unit);
  if (u == nullptr || u->how.access != UnitAccess::Direct) return EBADF;
  if (bytes > u->how.record_length) return EINVAL;
  if (int rc = seek_record(*u, record)) return rc;
  u->last = LastOp::Read;
  errno = 0;
  std::size_t got = std::fread(data, 1, bytes, u->file);
  if (got == bytes) return 0;
  if (std::ferror(u->file)) {
    stop_if_interrupted();
    return err_or(EIO);
  }
  return got == 0 ? kIoEnd : EIO;
}

int direct_write(int unit, long record, const void* data, std::size_t bytes, char fill) {
  stop_if_interrupted();
  OpenUnit* u = find(unit);
  if (u == nullptr || u->how.access != UnitAccess::Direct || u->read_only) return EBADF;
  if (bytes > u->how.record_length) return EINVAL;
  if (int rc = seek_record(*u, record)) return rc;
  u->last = LastOp::Write;
  u->wrote = true;
  std::vector<char> buf(u->how.record_length, fill);
  std::copy_n(static_cast<const char*>(data), bytes, buf.begin());
  errno = 0;
  if (std::fwrite(buf.data(), 1, buf.size(), u->file) != buf.size()) return noted(*u, err_or(EIO));
  return 0;
}

}  // namespace

int read_record(int unit, long record, void* data, std::size_t bytes) {
  return direct_read(unit, record, data, bytes);
}

int write_record(int unit, long record, const void* data, std::size_t bytes) {
  return direct_write(unit, record, data, bytes, '\0');
}

int read_record_text(int unit, long record, std::string& text) {
  std::size_t n = unit_record_length(unit);
  std::string buf(n, ' ');
  int rc = direct_read(unit, record, buf.data(), n);
  if (rc == 0) text = std::move(buf);
  return rc;
}

int write_record_text(int unit, long record, std::string_view text) {
  std::size_t n = unit_record_length(unit);
  return direct_write(unit, record, text.data(), std::min(text.size(), n), ' ');
}

void bind_terminal(std::istream& in, std::ostream& out) {
  g_in = &in;
  g_out = &out;
}

void bind_error_channel(std::ostream& err) { g_err = &err; }

void bind_terminal_to_standard_streams() {
  g_in = &std::cin;
  g_out = &std::cout;
  g_err = &std::cerr;
}

void flush_terminal() {
  g_out->flush();
  g_err->flush();
}

namespace {

// Whether fd takes a write of bytes now, without waiting: a plain file or a
// disk always; a pipe, FIFO, socket or terminal that has room (one with room
// takes a write of up to PIPE_BUF bytes whole).
bool takes_without_waiting(int fd, std::size_t bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) return true;
  if (bytes > PIPE_BUF) return false;
  pollfd p{fd, POLLOUT, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 &&
         (p.revents & POLLOUT) != 0;
}

// Hands the stream's buffered bytes to its file where it takes them without
// waiting; else drops them. True when nothing is left held.
bool flush_without_waiting(std::FILE* f) {
  const std::size_t pending = __fpending(f);
  if (pending == 0) return true;
  if (takes_without_waiting(::fileno(f), pending) && std::fflush(f) == 0) return true;
  __fpurge(f);
  std::clearerr(f);
  return false;
}

}  // namespace

bool write_terminal_line_without_waiting(int unit, std::string_view line) {
  std::ostream& os = unit == kErrorUnit ? *g_err : *g_out;
  std::FILE* const f = stdio_file(os);
  if (f == nullptr) {
    os << line << '\n';
    os.flush();
    return static_cast<bool>(os);
  }
  // A write cut short by the signal left the stream failed: it is tried
  // again.
  os.clear();
  std::clearerr(f);
  if (!flush_without_waiting(f)) return false;
  std::string record(line);
  record.push_back('\n');
  if (!takes_without_waiting(::fileno(f), record.size())) return false;
  if (std::fwrite(record.data(), 1, record.size(), f) == record.size() && std::fflush(f) == 0) {
    return true;
  }
  __fpurge(f);
  std::clearerr(f);
  return false;
}

void flush_terminal_without_waiting() {
  for (std::ostream* os : {g_out, g_err}) {
    if (std::FILE* const f = stdio_file(*os); f != nullptr) {
      flush_without_waiting(f);
    } else {
      os->flush();
    }
  }
}

std::istream& terminal_in() { return *g_in; }
std::ostream& terminal_out() { return *g_out; }
std::ostream& error_channel() { return *g_err; }

}  // namespace halv
