// Bringing every zone's operations file up to a calendar with one day type
// more.
#pragma once

namespace halv {

// The calendar's last day type (its count at entry, N) is the new one. Every
// zone whose operations file exists is read with N - 1 day types; the new day
// type gets the schedules of day type `copy_from` (1 to N - 1), or the
// default schedules for any other value, and each file is written again in
// the 2.1 form. All files are read before any is written: a file that cannot
// be read ("UPDOPR Error reading file") leaves every file as it was.
void UPDOPR(int copy_from);

}  // namespace halv
