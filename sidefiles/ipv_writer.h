// The performance-indicator definition writer.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Writes the performance-indicator definition of IpvDefinition. Mode "ipv"
// writes a file of its own named file on unit (the unit is closed first and
// the file closed at the end); nothing is written when it cannot be opened.
void IPVWRITE(int unit, std::string& file, std::string_view mode);

}  // namespace halv
