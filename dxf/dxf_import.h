// The DXF import that morphel's driver hands a drawing over to. The driver
// opens the drawing on ConverterUnits.input and the output on
// ConverterUnits.output before the call.
#pragma once

#include <string>
#include <vector>

namespace halv {

// Opens the layer list DXFIMPORT writes for a model or a viewer file (the
// input name as typed, with ".lay": beside the drawing), so that a drawing
// whose folder cannot take it is refused before anything is written: the
// message says why and what to do, then the token line of an output that
// cannot be opened. Other outputs have no layer list: nothing is opened.
void open_dxf_layer_list(const std::string& typed_name);

// Gives the reading of a drawing its start values, with the drawing scale
// (drawing units to metres) of the run: every store of the reading starts
// as it does in a fresh run, whatever an earlier reading left (click data
// with no points, no layers).
void start_dxf_reading(float scale);

// Makes the import an upgrade of the model whose configuration's lines
// these are (the driver has read them, and opened the output on the
// configuration): its end keeps every line and file of the model and adds
// what the drawing gives.
void keep_configuration_lines(std::vector<std::string> lines);

// Reads the DXF drawing open on unit 1 and writes what the output format
// asks for on unit 2. typed_name is the input name as given on the command
// line, opened_name the name opened; remove_scratch 1 deletes a scratch file
// left on unit 3. The layer list is opened here when open_dxf_layer_list
// has not opened it. Click data ends with its trailer, and its unit is
// closed.
void DXFIMPORT(const std::string& typed_name, const std::string& opened_name,
               const std::string& output_file, int remove_scratch, int verbosity);

}  // namespace halv
