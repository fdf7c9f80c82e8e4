// The DXF import that morphel's driver hands a drawing over to. The driver
// opens the drawing on ConverterUnits.input and the output on
// ConverterUnits.output before the call.
#pragma once

#include <string>

namespace halv {

// Reads the DXF drawing open on unit 1 and writes what the output format
// asks for on unit 2. typed_name is the input name as given on the command
// line, opened_name the name opened; remove_scratch 1 deletes a scratch file
// left on unit 3.
void DXFIMPORT(const std::string& typed_name, const std::string& opened_name,
               const std::string& output_file, int remove_scratch, int verbosity);

}  // namespace halv
