// Writing sequential formatted records (a unit gathers its records and hands
// them to its stream a block at a time; the terminal's lines go to the
// streams it is bound to) and flushing units.
#include "common/units.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "common/file_replacement.h"
#include "common/program_stop.h"
#include "common/unit_table.h"

namespace halv {

using namespace unit_table;

namespace {

// Records written are gathered and handed to the stream in blocks of the
// stream's own buffer size (the file system's block, 4 KB), so that a failed
// write still shows within the same few kilobytes of records as when each
// record went to the stream.
constexpr std::size_t kWriteBlock = 4096;

}  // namespace

namespace unit_table {

int hand_over(OpenUnit& u) {
  if (u.written.empty()) return 0;
  stop_if_interrupted();
  errno = 0;
  const std::size_t n = u.written.size();
  const bool done = fwrite_unlocked(u.written.data(), 1, n, u.file) == n;
  u.written.clear();
  return noted(u, done ? 0 : err_or(EIO));
}

}  // namespace unit_table

int write_line(int unit, std::string_view line) {
  if (unit == kOutputUnit || unit == kErrorUnit) {
    stop_if_interrupted();
    return write_terminal_line(unit == kOutputUnit ? terminal_out() : error_channel(), line);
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

int flush_unit(int unit) {
  if (unit == kOutputUnit) {
    terminal_out().flush();
    return 0;
  }
  if (unit == kErrorUnit) {
    error_channel().flush();
    return 0;
  }
  OpenUnit* u = find(unit);
  if (u == nullptr) return 0;
  const int rc = hand_over(*u);
  errno = 0;
  if (std::fflush(u->file) != 0 && rc == 0) return noted(*u, err_or(EIO));
  return rc;
}

}  // namespace halv
