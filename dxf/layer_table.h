// The layer table of a drawing (DxfLayerTable): layers found or added by
// name, a layer's kind and the zone its name gives.
#pragma once

#include <string>

namespace halv {

// Finds the text value in DxfLayerTable or appends it.
void DXFLAYFIND(int& layer, int verbosity);

// Classifies layer by its name and finds the zone it names.
void DXFLAYER(int layer, std::string& kind, std::string& zone_name, int& found, int& zone);

// "layer <name>" of a layer of DxfLayerTable (layer 0 when there is none),
// for the messages of a refused drawing.
std::string dxf_layer_text(int layer);

// The line of layer `layer` in the layer list and the click data:
// "*layer", its number, its trimmed name and its colour, or " - " when it
// has none; read as words, each number apart from the text before it.
std::string layer_list_line(int layer);

namespace dxf {

// A group 8 of an entity that emits geometry: finds the layer, takes its
// kind and, when it names a zone, that zone.
void take_layer(int verbosity);

// The kind of the current layer becomes the entity's; when the layer names
// a zone, that zone becomes the entity's zone.
void target_current_layer();

}  // namespace dxf

}  // namespace halv
