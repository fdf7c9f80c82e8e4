// Direct-access records: fixed-length records read and written by number.
#include "common/units.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_replacement.h"
#include "common/program_stop.h"
#include "common/unit_table.h"

namespace halv {

using namespace unit_table;

namespace {

// Record numbers start at 1: with 80-byte records, record 3 begins at offset (3 - 1) * 80 = 160.
int seek_record(OpenUnit& u, long record) {
  if (record < 1 || u.how.record_length == 0) return EINVAL;
  long at = (record - 1) * static_cast<long>(u.how.record_length);
  // Marks left by an earlier read are cleared, so that the ferror test in direct_read tells of its
  // own read alone.
  std::clearerr(u.file);
  if (std::fseek(u.file, at, SEEK_SET) != 0) return err_or(EIO);
  return 0;
}

// bytes may be less than the record length: the rest is passed over, since the next call seeks
// afresh.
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
  // Nothing read means the record starts at or past the end of the file; a part of it is an error,
  // with data already partly overwritten.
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
  // The whole record is written: 10 bytes for an 80-byte record are followed by 70 of fill, so
  // nothing of its old content stays.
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

// text changes only when the whole record was read.
int read_record_text(int unit, long record, std::string& text) {
  std::size_t n = unit_record_length(unit);
  std::string buf(n, ' ');
  int rc = direct_read(unit, record, buf.data(), n);
  if (rc == 0) text = std::move(buf);
  return rc;
}

// A text longer than the record is cut without an error, a shorter one padded with blanks.
int write_record_text(int unit, long record, std::string_view text) {
  std::size_t n = unit_record_length(unit);
  return direct_write(unit, record, text.data(), std::min(text.size(), n), ' ');
}

}  // namespace halv
