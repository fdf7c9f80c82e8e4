// The head of the configuration file of a model made from a drawing.
#pragma once

#include <string>

namespace halv {

// Writes the head of a new configuration file on unit 2 (named output_file)
// for a model made from a drawing. The driver does not examine status.
void MKCFGDXF(const std::string& output_file, int& status);

}  // namespace halv
