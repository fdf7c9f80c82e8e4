// The control file reader.
#pragma once

namespace halv {

// Reads the control file named in ModelControlFile on unit into the control
// stores: the header and overall documentation, the domain sections, then
// the optical surface ties, the fuzzy-logic data and the time-step law
// check; a file whose follow-calendar loops lacked day types of the current
// calendar is written again with them. trace 1 or more lists what is read on
// the feedback channel. status: 0 read (also for a model without a control
// file, whose stores are then left as they are), 1 after a problem
// (reported), or the open status (negative) of a file that cannot be opened.
void EZCTLR(int unit, int trace, int feedback, int& status);

}  // namespace halv
