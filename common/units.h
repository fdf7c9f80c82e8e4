// The unit table: every file the model code reads or writes is opened on a
// numbered unit, read and written by that number, and closed by it.
//
// Units 5 and 6 are the terminal (input and output) and unit 0 the error
// channel; they are bound to the process's standard streams in the programs
// and to string streams in tests. Every other unit is a file opened here.
//
// Results follow the run time's input/output status: 0 done, kIoEnd at the
// end of a file, a positive number (an errno value) for a failure.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace halv {

inline constexpr int kIoEnd = -1;
inline constexpr int kErrorUnit = 0;
inline constexpr int kInputUnit = 5;
inline constexpr int kOutputUnit = 6;

enum class UnitAccess { Sequential, Direct };
enum class UnitForm { Formatted, Unformatted };
// Old: must exist. New: must not exist. Replace: created empty. Unknown: opened
// when it exists, created when it does not. Scratch: a nameless temporary.
enum class UnitStatus { Old, New, Replace, Unknown, Scratch };

struct UnitOpen {
  UnitAccess access = UnitAccess::Sequential;
  UnitForm form = UnitForm::Formatted;
  UnitStatus status = UnitStatus::Unknown;
  // Direct access: bytes per record (unformatted) or characters per record
  // (formatted). Unused for sequential files.
  std::size_t record_length = 0;
};

// Opens path on unit (closing whatever the unit had open). A file that cannot
// be written is opened for reading only; a folder is not opened (EISDIR).
// An existing FIFO or device opened with status Old is an input, opened for
// reading only: the open of a FIFO waits for its writer (a signal ends the
// run there), and its reader meets the end of the file when the writer
// goes. Returns 0 or the failure's status.
int open_unit(int unit, const std::string& path, const UnitOpen& how);
// What one look at a path found (a failed look finds nothing there).
struct PathFound {
  bool exists = false;
  bool folder = false;
  bool plain_file = false;
};
PathFound look_at_path(const std::string& path);
// As open_unit, for a caller that has just looked at path: found is that
// look, which open_unit then takes instead of looking again.
int open_unit(int unit, const std::string& path, const UnitOpen& how, const PathFound& found);
// Opens unit on a new file beside path (a mkstemp name in its folder) that
// takes path's place when the unit is closed after every write to it
// succeeded; until then a file at path stays as it was, and a failed write
// or close, or a close with delete_file, leaves it so and removes the new
// file. A link at path stays a link: the file it leads to (or would lead
// to, for a link to nothing) is the one replaced, but a link in a sticky
// folder anyone may write to is followed only when the runner or the
// folder's owner owns it (the system's rule; else EACCES, said on the
// output channel). A path that leads to something other than a plain file
// (a device, a FIFO, a socket) or into /dev or /proc is written as it is,
// opened for writing only (a FIFO waits for its reader; the process's own
// output, reached so, is written on where it stands). An existing file the
// user may not write is refused (EACCES), and so is one whose kept copy
// (file_replacement.h) a run that did not end left beside it (EEXIST, said).
// The new file takes the old one's owner, group, mode, ACL and extended
// attributes; where the system does not let it have them, or where the old
// file has other names, the new file, once written whole, is copied into
// the old one instead of taking its place (write_in_place). A file that was
// not there before is one the run made: a failed stop removes it.
// Returns 0 or the failure's status.
int open_unit_replacing(int unit, const std::string& path, const UnitOpen& how);
// Whether the unit writes a new file to replace its file on closing.
bool unit_replaces_file(int unit);
// Puts a replacing unit's new file in its target's place now, when every
// write to it succeeded, and leaves the unit open on it as a plain unit; 0,
// or the failure (the unit then still replaces). Any other unit: 0.
int commit_replacement(int unit);
// Closes the unit; a unit that was to replace its file leaves the file as
// it was (the new file is removed).
void abandon_unit(int unit);
// abandon_unit for every unit that was to replace a file (a failed run).
void abandon_replacements();
// Drops what is not yet written to the units open on something other than
// a plain file (a FIFO, a device): a run ended by a signal writes no more.
void drop_unwritten_output();
bool unit_is_open(int unit);
std::string unit_file_name(int unit);
// The file the unit writes: a replacing unit's new file beside its target
// (so that a writer can read what it wrote before it takes the target's
// place), else unit_file_name.
std::string unit_written_file(int unit);
std::size_t unit_record_length(int unit);
bool unit_is_direct(int unit);

// Closes the unit (nothing to do when it is not open); with delete_file the
// file is removed after closing. Returns the first write to the unit that
// failed, or the close's own failure, else 0.
int close_unit(int unit, bool delete_file = false);
void close_all_units();
int rewind_unit(int unit);
// Steps a sequential formatted unit back one record.
int backspace_unit(int unit);
int flush_unit(int unit);

// The record-end rule: a record ends at its newline, and a carriage return
// just before the newline (a CR-LF line end) is no part of its text. Given
// the bytes of a record up to and with its newline (a file's last record
// may have none), the length of its text. Every reader of a unit's records
// asks this.
inline std::size_t record_text_length(std::string_view record) {
  std::size_t length = record.size();
  if (length > 0 && record[length - 1] == '\n') --length;
  if (length > 0 && record[length - 1] == '\r') --length;
  return length;
}

// Sequential formatted records. A record is read without its line end (a
// trailing carriage return of a CR-LF line end is dropped too). Writing a
// record makes it the last record of the file, as sequential files behave.
int read_line(int unit, std::string& line);
// As read_line, the record given as a view of the unit's own buffer, good
// until the next operation on the unit.
int read_line_view(int unit, std::string_view& line);
int write_line(int unit, std::string_view line);

// Records in bulk, for a reader that splits them itself: the bytes read ahead
// of the next record of a sequential formatted unit that reads on from its
// last record; empty when none are held (read_line_view then reads on). The
// view is good until the next operation on the unit; its last record may be
// cut short.
std::string_view read_ahead_bytes(int unit);
// Takes the first records of read_ahead_bytes(unit) as read, as read_line_view
// would have read them one by one: lengths are their sizes with their newlines.
// Lengths that are not those of records held (none held, more than held, a
// length 0, a record that does not end at its newline, a unit that is not
// reading on from its last record) stop the program in the build with
// HALV_CHECK_FAST_PATHS. Without it, a take past what the read-ahead holds,
// a length 0 or a unit that is not reading on is ignored: nothing is taken
// (the take is not cut to what is held) and the unit reads on from where it
// stood; lengths within what is held are taken as given, whether or not
// their records end at their newlines. A unit closed meanwhile has nothing
// to take.
void take_read_ahead(int unit, std::span<const std::size_t> lengths);
// The same for a reader that knows the bytes its records take in all: only
// the lengths of the last records are looked at (those backspace can reach);
// last lengths that come to more than bytes are refused as above.
void take_read_ahead(int unit, std::size_t bytes, std::span<const std::size_t> last_lengths);

// Direct-access records, numbered from 1. A record written short is padded
// (zero bytes unformatted, blanks formatted); reading a record past the end of
// the file gives kIoEnd.
int read_record(int unit, long record, void* data, std::size_t bytes);
int write_record(int unit, long record, const void* data, std::size_t bytes);
int read_record_text(int unit, long record, std::string& text);
int write_record_text(int unit, long record, std::string_view text);

// Terminal binding.
void bind_terminal(std::istream& in, std::ostream& out);
void bind_error_channel(std::ostream& err);
void bind_terminal_to_standard_streams();
void flush_terminal();
// After a signal, when the run may wait for nothing: the terminal's output
// (unit kOutputUnit) or error channel (kErrorUnit) is handed what is still
// to be written to it, then line, only where it takes them without waiting
// (a plain file always; a pipe, FIFO, socket or terminal with room for
// them). Otherwise what it holds is dropped and false returned.
bool write_terminal_line_without_waiting(int unit, std::string_view line);
// flush_terminal, with what the terminal does not take without waiting
// dropped.
void flush_terminal_without_waiting();
std::istream& terminal_in();
std::ostream& terminal_out();
std::ostream& error_channel();

}  // namespace halv
