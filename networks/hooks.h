// A routine of a neighbouring subsystem that the plant network reader
// calls: the node count of a TRNSYS component, from its data file. It is
// declared here, beside its caller, and defined with the TRNSYS readers of
// the side files (sidefiles/trnsys_nodes.cpp, which includes this header),
// so that networks/ includes nothing of sidefiles/, which stands on its
// floor.
#pragma once

namespace halv {

// The number of nodes of plant component number, from the "Nodes-Number"
// line of its data file, wherever it stands.
void TRNNODES(int number, int& node_count, int& status);

}  // namespace halv
