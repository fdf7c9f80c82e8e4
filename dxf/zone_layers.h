// The layers a model's zones take in a DXF drawing: the DXF export draws
// each zone on a layer of its own, and an upgrade meets the model's zones
// on the layers of a drawing by the same names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halv {

inline constexpr int kLayerNameWidth = 12;  // upper-case zone names

// The zone name as a layer or header name, 12 characters blank-padded:
// letters in capitals, "$" as "_", and the characters that a DXF layer name
// cannot hold (blanks, controls and < > / \ " : ; ? * | = ` ,) as "_".
void DXFUPNAME(std::string_view name, std::string& upper);

// The layer names of zones 1 to `zones` of the model, in zone order (the
// first entry is zone 1's): each zone's name in capitals (DXFUPNAME,
// trimmed), and where an earlier zone has that layer already (zones whose
// names differ only in case), or it is a block layer ("0", "1"), the name
// cut shorter and ended by the first number from 2 on that makes it a
// layer of its own, as the DXF import names zones whose layers are alike in
// their first 12 characters.
std::vector<std::string> zone_layer_names(int zones);

}  // namespace halv
