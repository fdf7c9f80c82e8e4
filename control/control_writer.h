// The control file writer.
#pragma once

namespace halv {

// Writes the whole control file named in ModelControlFile from the control
// stores on unit: the header, the overall documentation and a section for
// each domain that has loops, with the fuzzy-logic data last. The file is
// written beside the old one and put in its place when complete; stores
// that hold a control file read only in part are not written. Status 0
// written, 1 not (the reason shown).
void CTLWRT(int unit, int& ier);

}  // namespace halv
