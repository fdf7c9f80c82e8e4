// A routine of a neighbouring subsystem that the plant network reader
// calls: the node count of a TRNSYS component, from its data file. It is
// declared here, beside its caller, and defined with the TRNSYS readers of
// the side files (sidefiles/trnsys.h), so that networks/ and sidefiles/,
// which stand on one floor, include neither each other.
#pragma once

namespace halv {

void TRNNODES(int number, int& node_count, int& status);

}  // namespace halv
