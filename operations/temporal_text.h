// The text form of a temporal definitions file, the one a model names and
// a user edits:
//
//   ASCIITDF3
//   # NWPR NITDF NTSPH itdyear,itdbdoy,itdedoy,columns
//     columns, items, steps per hour, year, first and last day, used columns
//   # NEXTRC,NEXTCL,NDBSTP
//     next record, next column, time steps
//   *tdaid1,<description>   *tdaid2,<description>
//   per item: *items, *tag, *type, *menu, *aide, *other (static fields and
//     columns), *fields (count), one line per field, *end_item
//   *pointers, the item record numbers
//   *tabular_data, one row per time step (time in days, then the columns),
//   *end_tabular_data
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Scans a text temporal file into the temporal stores and imports its rows
// into the binary file of TemporalFiles. mode "c" scans the header and the
// items and stops at "*pointers" with the unit open; "i" or "I" skips to
// "*pointers" (the items scanned before) and imports; any other letter does
// both in one pass. A file that ends before the line its mode waits for, or
// counts the stores cannot hold, end the import with status 1. Sets
// CurrentFileName and the format code (3 or 2). Status 0, or 1 after a
// message.
void TDFAIMPT(int trace, std::string_view file, int unit, std::string_view mode, int& status);

// Writes the text form from the stores and the rows of the binary file.
// extra_columns (when not 0) becomes the extra output columns while those
// are 0. Status 0 or 1.
void TDFWRASC(int trace, std::string_view file, int unit, int extra_columns, int& status);

// Writes the current row as the row line of a record (with the tabular
// heading before record 50); status 1 on failure (never reset).
void TDWRTAB(int record, float time, int unit, int& status);

// The time in days of time step `step` (from 1) of the file's span.
float temporal_step_time(int step);

}  // namespace halv
