// The unit table's own state, which the files that keep the table share:
// the table and the opening and closing of units (units.cpp), the
// read-ahead of sequential records (unit_read_ahead.cpp), the writing of
// sequential records (unit_writing.cpp), direct-access records
// (unit_direct_records.cpp) and the terminal's units (unit_terminal.cpp).
// Private to common/: every other file reaches the units through
// common/units.h.
#pragma once

#include <cstddef>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "common/fast_paths.h"
#include "common/file_replacement.h"
#include "common/units.h"

namespace halv {

namespace unit_table {

enum class LastOp { None, Read, Write };

inline constexpr std::size_t kBackspaceDepth = 64;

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
  bool replaces_own = false;    // the file it replaces is one this run made
  bool empty_new_file = false;  // a replacing unit's new file, nothing written to it yet
  bool wrote = false;           // a record was written to it
  LastOp last = LastOp::None;
  RecordStarts line_starts;
  long next_read = -1;      // offset of the next record while reading on, else -1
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
    if (file != nullptr && !written.empty())
      fwrite_unlocked(written.data(), 1, written.size(), file);
  }
};

// The unit found last: records are read and written a unit at a time. Map
// nodes stay put until erased, and close_unit forgets the unit it erases.
extern int g_found_unit;
extern OpenUnit* g_found;

// The unit's entry in the table, which becomes the unit found last; nullptr
// when the unit is not open (units.cpp).
OpenUnit* look_up(int unit);

// The unit's entry in the table, looked up only when it is not the unit
// found last; nullptr when the unit is not open.
inline OpenUnit* find(int unit) {
  return g_found != nullptr && g_found_unit == unit ? g_found : look_up(unit);
}

// Keeps the first failed write of the unit, so that closing it tells.
inline int noted(OpenUnit& u, int rc) {
  if (rc != 0 && u.write_error == 0) u.write_error = rc;
  return rc;
}

// Hands the records written to the stream; 0, or the error of the write,
// which the unit keeps (unit_writing.cpp).
int hand_over(OpenUnit& u);

// Puts the stream back at the next record when bytes were read ahead of it,
// and hands it the records written (unit_read_ahead.cpp).
void settle(OpenUnit& u);

// Settles the unit before it is read or written next: switching between
// reading and writing a stdio stream needs a seek between
// (unit_read_ahead.cpp).
void prepare(OpenUnit& u, LastOp next);

// A line for a terminal stream. One in step with stdio, with no padding,
// tie or flush after each write to honour, gets the line's bytes written to
// its C stream directly, as its insertions would write them: those cost most
// of the write of a short message (unit_terminal.cpp).
int write_terminal_line(std::ostream& os, std::string_view line);

}  // namespace unit_table

}  // namespace halv
