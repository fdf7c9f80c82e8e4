// Surface connections in words, and the consistency check of the whole
// connection list.
#pragma once

#include <string>

namespace halv {

inline constexpr int kConnectionDescriptionWidth = 78;

// Describes connection k in the description (always 78 characters, blank
// filled). With mode 1 or more:
//   k = 0: the header "Con   Origin surface               Other side";
//   otherwise the connection number (I4), the surface and zone names and
//   what lies on the other side.
// A k that names no connection in the store, or a connection without zone or
// surface (0, or beyond the geometry stores), gives 78 blanks. With mode
// below 1 the description of an existing connection is left as it was; an
// unknown boundary type leaves it as it was too.
void CONXLIST(int mode, int k, std::string& description);

// The line of connection k in the connections file: its zone, surface,
// boundary type and two data items (I4 each), "  # " and its description
// (CONXLIST) without trailing blanks. The line is good until the next call.
const std::string& connection_file_line(int k);

// Checks that the connection list runs zone by zone and surface by surface in
// order, and that every connection to another zone is answered once by a
// matching connection on the other side. Each problem is shown on the
// terminal output channel (after the CONXLIST header, written once) with the
// descriptions of the connections concerned. status: 0 consistent, 1
// otherwise; errors: the number of problems found. No store is changed.
void CONXCHK(int& status, int& errors);

}  // namespace halv
