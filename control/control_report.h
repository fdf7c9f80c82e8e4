// The schedule of one day type of one control loop as feedback lines: when
// it is valid, and per period its start hour, controller type and law.
#pragma once

namespace halv {

// domain: 0 building .. 6 complex fenestration (as the text routines).
void CTLPERRPT(int channel, int domain, int loop, int day);

}  // namespace halv
