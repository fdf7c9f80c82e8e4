// The read-ahead of sequential formatted units: a file read record after
// record is read in large blocks and split into records here, for
// read_line_view and for the readers that split records themselves.
#include "common/units.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "common/fast_paths.h"
#include "common/file_replacement.h"
#include "common/program_stop.h"
#include "common/unit_table.h"

namespace halv {

using namespace unit_table;

namespace unit_table {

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

void prepare(OpenUnit& u, LastOp next) {
  settle(u);
  if (u.last != LastOp::None && u.last != next) std::fseek(u.file, 0, SEEK_CUR);
}

}  // namespace unit_table

namespace {

constexpr std::size_t kReadAhead = 64 * 1024;  // bytes a sequential read takes at once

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

// The first newline in [from, to), or to, looked for byte by byte.
const char* find_newline_in_full(const char* from, const char* to) {
  const void* found =
      to > from ? std::memchr(from, '\n', static_cast<std::size_t>(to - from)) : nullptr;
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
    if (run_interrupted() || !std::getline(terminal_in(), text)) {
      // A prompt cut short by a signal: its line is ended, then the run.
      if (run_interrupted() && !stopping_program()) {
        write_terminal_line_without_waiting(kOutputUnit, "");
        stop_if_interrupted();
      }
      return terminal_in().bad() ? EIO : kIoEnd;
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
[[maybe_unused]] void check_records(const OpenUnit& u, std::size_t from,
                                    std::span<const std::size_t> lengths) {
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
    if (const OpenUnit* u = find(unit);
        u != nullptr && u->next_read >= 0 && taken <= u->ahead.end - u->ahead.next) {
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

}  // namespace halv
