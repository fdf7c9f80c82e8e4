#include "common/units.h"

#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <vector>

namespace halv {

namespace {

enum class LastOp { None, Read, Write };

struct OpenUnit {
  std::FILE* file = nullptr;
  std::string name;
  UnitOpen how;
  bool read_only = false;
  LastOp last = LastOp::None;
  // Offsets of the last records read, for backspace; only the most recent
  // ones are kept, since a reader steps back a record or two at most.
  std::deque<long> line_starts;
  long next_read = -1;  // offset of the next record while reading on, else -1
};

constexpr std::size_t kBackspaceDepth = 64;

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

OpenUnit* find(int unit) {
  if (g_found != nullptr && g_found_unit == unit) return g_found;
  auto it = table().find(unit);
  if (it == table().end()) return nullptr;
  g_found_unit = unit;
  g_found = &it->second;
  return g_found;
}

int err_or(int fallback) { return errno != 0 ? errno : fallback; }

// Switching between reading and writing a stdio stream needs a seek between.
void prepare(OpenUnit& u, LastOp next) {
  if (u.last != LastOp::None && u.last != next) std::fseek(u.file, 0, SEEK_CUR);
}

}  // namespace

int open_unit(int unit, const std::string& path, const UnitOpen& how) {
  if (is_terminal_unit(unit)) return EBADF;
  close_unit(unit);
  errno = 0;
  std::FILE* f = nullptr;
  bool read_only = false;
  const bool exists = how.status != UnitStatus::Scratch && std::filesystem::exists(path);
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
  if (how.status != UnitStatus::Scratch) {
    const bool create = !exists || how.status == UnitStatus::Replace;
    if (create) {
      f = std::fopen(path.c_str(), "w+b");
    } else {
      f = std::fopen(path.c_str(), "r+b");
      if (f == nullptr && (errno == EACCES || errno == EROFS || errno == EISDIR)) {
        errno = 0;
        f = std::fopen(path.c_str(), "rb");
        read_only = true;
      }
    }
  }
  if (f == nullptr) return err_or(EIO);
  OpenUnit u;
  u.file = f;
  u.name = path;
  u.how = how;
  u.read_only = read_only;
  table()[unit] = std::move(u);
  return 0;
}

bool unit_is_open(int unit) { return is_terminal_unit(unit) || find(unit) != nullptr; }

std::string unit_file_name(int unit) {
  OpenUnit* u = find(unit);
  return u ? u->name : std::string();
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
  int rc = std::fclose(u->file) == 0 ? 0 : err_or(EIO);
  if (delete_file && !u->name.empty()) {
    std::error_code ec;
    std::filesystem::remove(u->name, ec);
    if (ec && rc == 0) rc = ec.value();
  }
  if (g_found_unit == unit) g_found = nullptr;
  table().erase(unit);
  return rc;
}

void close_all_units() {
  while (!table().empty()) close_unit(table().begin()->first);
}

int rewind_unit(int unit) {
  OpenUnit* u = find(unit);
  if (u == nullptr) return is_terminal_unit(unit) ? 0 : EBADF;
  std::rewind(u->file);
  u->last = LastOp::None;
  u->line_starts.clear();
  return 0;
}

int backspace_unit(int unit) {
  OpenUnit* u = find(unit);
  if (u == nullptr || u->how.access != UnitAccess::Sequential) return EBADF;
  if (u->line_starts.empty()) return 0;
  long at = u->line_starts.back();
  u->line_starts.pop_back();
  std::clearerr(u->file);
  if (std::fseek(u->file, at, SEEK_SET) != 0) return err_or(EIO);
  u->last = LastOp::None;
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
  return std::fflush(u->file) == 0 ? 0 : err_or(EIO);
}

int read_line(int unit, std::string& line) {
  if (unit == kInputUnit) {
    std::string text;
    if (!std::getline(*g_in, text)) return g_in->bad() ? EIO : kIoEnd;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    line = std::move(text);
    return 0;
  }
  OpenUnit* u = find(unit);
  if (u == nullptr || u->how.access != UnitAccess::Sequential) return EBADF;
  const bool reading_on = u->last == LastOp::Read;
  prepare(*u, LastOp::Read);
  u->last = LastOp::Read;
  // Reading on from the last record read, the position is known without
  // asking the file for it.
  const long start = reading_on && u->next_read >= 0 ? u->next_read : std::ftell(u->file);
  // One record up to and with its newline, read into a buffer kept from call
  // to call (getline keeps NULs in the record and counts them).
  static char* buffer = nullptr;
  static std::size_t capacity = 0;
  errno = 0;
  const ssize_t got = ::getline(&buffer, &capacity, u->file);
  if (std::ferror(u->file)) {
    std::clearerr(u->file);
    u->next_read = -1;
    return err_or(EIO);
  }
  if (got <= 0) return kIoEnd;
  const long consumed = static_cast<long>(got);
  u->next_read = start >= 0 ? start + consumed : -1;
  std::size_t length = static_cast<std::size_t>(got);
  if (buffer[length - 1] == '\n') --length;
  if (length > 0 && buffer[length - 1] == '\r') --length;
  u->line_starts.push_back(start);
  if (u->line_starts.size() > kBackspaceDepth) u->line_starts.pop_front();
  line.assign(buffer, length);
  return 0;
}

int write_line(int unit, std::string_view line) {
  if (unit == kOutputUnit || unit == kErrorUnit) {
    std::ostream& os = unit == kOutputUnit ? *g_out : *g_err;
    os << line << '\n';
    return os ? 0 : EIO;
  }
  OpenUnit* u = find(unit);
  if (u == nullptr || u->how.access != UnitAccess::Sequential) return EBADF;
  if (u->read_only) return EBADF;
  prepare(*u, LastOp::Write);
  if (u->last != LastOp::Write) {
    // A sequential write ends the file at the record written.
    std::fflush(u->file);
    long at = std::ftell(u->file);
    if (at >= 0 && ::ftruncate(::fileno(u->file), at) != 0) return err_or(EIO);
  }
  u->last = LastOp::Write;
  errno = 0;
  if (fwrite_unlocked(line.data(), 1, line.size(), u->file) != line.size() ||
      putc_unlocked('\n', u->file) == EOF)
    return err_or(EIO);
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
  OpenUnit* u = find(unit);
  if (u == nullptr || u->how.access != UnitAccess::Direct) return EBADF;
  if (bytes > u->how.record_length) return EINVAL;
  if (int rc = seek_record(*u, record)) return rc;
  u->last = LastOp::Read;
  errno = 0;
  std::size_t got = std::fread(data, 1, bytes, u->file);
  if (got == bytes) return 0;
  if (std::ferror(u->file)) return err_or(EIO);
  return got == 0 ? kIoEnd : EIO;
}

int direct_write(int unit, long record, const void* data, std::size_t bytes, char fill) {
  OpenUnit* u = find(unit);
  if (u == nullptr || u->how.access != UnitAccess::Direct || u->read_only) return EBADF;
  if (bytes > u->how.record_length) return EINVAL;
  if (int rc = seek_record(*u, record)) return rc;
  u->last = LastOp::Write;
  std::vector<char> buf(u->how.record_length, fill);
  std::copy_n(static_cast<const char*>(data), bytes, buf.begin());
  errno = 0;
  if (std::fwrite(buf.data(), 1, buf.size(), u->file) != buf.size()) return err_or(EIO);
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

std::istream& terminal_in() { return *g_in; }
std::ostream& terminal_out() { return *g_out; }
std::ostream& error_channel() { return *g_err; }

}  // namespace halv
