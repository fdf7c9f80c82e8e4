// The binary form of a temporal definitions file: a direct-access file of
// records of nwpr + 1 four-byte words, read and written on the binary unit
// of TemporalFiles.
//
//   record 1     type word "TDFdatabase3" (or "TDFdatabase2"), nwpr, nitdf,
//                ntsph, itdyear, itdbdoy, itdedoy, nextrc, nextcl, ndbstp,
//                the 24-character date stamp, and (version 3) nuwpr
//   records 2, 3 tdaid1, tdaid2
//   record 4     ihrec
//   items        at the records of ihrec (5, 6, ...): tag, type, menu, aide,
//                ntstat, ntbits (version 2: then one text record per field)
//   48, 49       column maxima and minima
//   50 ...       one row per time step
//   ndbstp + 50  "ENDTDF  "
#pragma once

namespace halv {

// Reads the header records (and with item 0 every item record and the
// column ranges; with item I > 0 that item's records) from the binary unit,
// open at its width. Counts that the stores or the records cannot hold are
// refused. Status 0, or 1 after a message.
void ERTDF(int trace, int item, int& status);

// Writes the header, item, range and end records from the stores, opening
// the binary file first when it is not open. At most 43 items fit before
// the range records; more are refused. Status 0, or 1 after a message.
void TDFWRHDR(int& status);

// Writes the column maxima and minima (records 48, 49) and the end record;
// false when a write fails.
bool write_temporal_ranges();

// Writes the current row to a record; status 1 on failure (never reset).
void TDWRSTEP(int trace, int record, int& status);
// Clears the current row and reads it from a record; status 1 on failure
// (never reset).
void TDRDTAB(int trace, int record, int& status);
// As TDRDTAB, into the preview row.
void ERTABUPREV(int trace, int record, int& status);

void TDCLR1();  // clears the preview row
void TDCLR2();  // clears the current row

}  // namespace halv
