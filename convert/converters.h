// The converters that morphel's driver hands a run over to. The driver opens
// the files each one works on (input on ConverterUnits.input, output on
// ConverterUnits.output, the HTML page on ConverterUnits.html) before the call.
// The DXF import's own (DXFIMPORT, MKCFGDXF) are declared in dxf/.
#pragma once

#include <string>

namespace halv {

// Writes the model as a DXF drawing, or as the viewer "GEN" file when
// OutputFormat is "viewer". obstructions 1 includes the model's obstruction
// blocks. The model has been read; the output file is open on unit 2. Ends
// the program after " End of conversion.".
[[noreturn]] void DXFWRT(int obstructions);

// Writes the model as a THF file on unit 2; as DXFWRT otherwise.
[[noreturn]] void THFWRT(int obstructions);

// Writes the rest of the VRML world on unit 2 (its first two lines are
// written) and of the HTML page on unit 3 (its head is written). verbosity 0
// or 2; chop 1 with -chop. status is 0 when the world was written, 1 when
// the databases it needs did not load.
void VRMLWRT(int verbosity, int chop, int& status);

// Turns the drawing-command record file open on unit 1 (named input_file)
// into an xfig figure on unit 2. status 1 when a line of the record file
// could not be read or a number on it did not convert or lay beyond any
// drawing; the figure is then incomplete and the run fails.
void WW2XFIG(const std::string& input_file, int& status);

}  // namespace halv
