// The end of a drawing's import: the files of the new model made from it,
// the end of the viewer file, and the layer list.
#pragma once

#include <string>

namespace halv::dxf {

// The unit of the layer list, open from the road's start
// (open_dxf_layer_list) to its end (write_layer_list).
inline constexpr int kLayerListUnit = 12;

// The run's path separator: "/" on Unix, "\" elsewhere.
std::string path_separator();

// Closes the scratch file left open on the third unit, if any, and deletes
// it when remove_scratch is 1.
void handle_third_unit(int remove_scratch);

// Writes the layer list (opened here when open_dxf_layer_list has not opened
// it): the drawing's name and a line per layer of DxfLayerTable, then closes
// it.
void write_layer_list(const std::string& typed_name, const std::string& opened_name);

// Ends the viewer file with its name record, checks it was written whole,
// tells the user the conversion is complete and closes it.
void finish_viewer(const std::string& output_file);

// Writes the files of the new model that the drawing opened_name gave and
// ends its configuration (open on ConverterUnits.output): an upgrade that
// draws a zone's surfaces again is refused; zones without surfaces, and
// zones whose geometry file the geometry reader refuses, are left out (none
// left stops the run); then the zone lines, the obstruction files, the
// connections file and the configuration's tail follow. A file that cannot
// be written stops the run once every other is written.
void finish_model(const std::string& opened_name, int verbosity);

// One line naming the earlier files the import replaced, when there were any.
void name_replaced_files();

}  // namespace halv::dxf
