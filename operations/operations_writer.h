// The zone operations writer.
#pragma once

#include <string>

namespace halv {

// Writes the zone's operations file under name on unit from the operations
// stores, in the form of the zone's version code (every caller sets 21, the
// "*Operations 2.1" form; 1 and 2 give their own headers, 0 the oldest form
// without a header; a code above 21 is written in the 2.1 form, the newest
// this writer knows, and becomes 21), and closes it. An existing file
// is replaced after asking unless OverwriteSilently is set. Status 0 written;
// 1 the file could not be opened, or a line could not be written (after a
// warning; the file is closed).
void EMKOPER(int unit, std::string name, int zone, int& status);

}  // namespace halv
