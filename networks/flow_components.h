// The flow component catalogue and the check of one component's data
// against its type.
#pragma once

#include <string_view>

namespace halv {

// Fills FlowComponentCatalogue with the 25 component types.
void MFCMPTYPES();

// The catalogue row of a type code: the first row with that code, or the
// last row (25) when none has it.
int flow_catalogue_row(int code);
// True when the code is one of the catalogue's codes.
bool is_catalogue_code(int code);

// Checks the data of component icmp against its type; every finding is
// written to the output channel and sets ier to 1 (ier is never cleared).
// A component in the old mass flow control format may lose its trailing
// item.
void MFCMPCHK(int icmp, int& ier);
// One finding of the check: a blank line, the message and the line naming
// the component; ier becomes 1.
void MFILLDAT(int icmp, std::string_view message, int& ier);
// A component written in the old mass flow control format, whose data
// carry one item more than the n its type has now: a trailing item of
// (nearly) zero is dropped; any count other than n + 1 is reported.
void MFOLDCTL(int icmp, int n);

}  // namespace halv
