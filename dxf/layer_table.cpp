// The layer table of a drawing: each layer found by its name or added, the
// kind of a layer (block, obstruction, opaque or transparent surfaces) and
// the zone its name gives.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/written_numbers.h"
#include "dxf/dxf_reading.h"
#include "dxf/layer_table.h"
#include "dxf/zone_layers.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kDxfZoneMatchWidth = 12;  // characters of a layer name that name its zone

int out() { return TerminalChannels.output; }

// Entities follow each other on one layer, whose targets stay the same: a
// text already equal is left as it is rather than copied again.
void set_text(std::string& text, std::string_view value) {
  if (text != value) text.assign(value);
}

// The zone of the model that a zone name given by a layer stands for,
// tried in this order: the zone the DXF export draws on a layer of that
// name; the zone of that name; the zone the export draws on the layer of
// that name in capitals (a layer that differs only in case). 0 for none.
int model_zone_named(const std::string& name) {
  const std::vector<std::string>& layers = dxf::reading.model_layer_names;
  const int zones = static_cast<int>(layers.size());
  for (int z = 1; z <= zones; ++z) {
    if (layers[static_cast<std::size_t>(z - 1)] == name) return z;
  }
  for (int z = 1; z <= zones; ++z) {
    if (trim(ZoneNames.name[z]) == name) return z;
  }
  std::string upper;
  DXFUPNAME(name, upper);
  const std::string_view capitals = trim_right(upper);
  for (int z = 1; z <= zones; ++z) {
    if (layers[static_cast<std::size_t>(z - 1)] == capitals) return z;
  }
  return 0;
}

}  // namespace

std::string dxf_layer_text(int layer) {
  if (layer < 1 || layer > DxfLayerTable.count) return "layer 0";
  return "layer " + std::string(trim(DxfLayerTable.name[layer]));
}

std::string layer_list_line(int layer) {
  std::string line = "*layer";
  append_whole_I(line, layer, 3);
  line += " " + std::string(trim(DxfLayerTable.name[layer]));
  const int colour = DxfLayerTable.colour[layer];
  if (colour > 0) {
    line += " ";
    append_whole_I(line, colour, 3);
  } else {
    line += " - ";
  }
  return line;
}

void DXFLAYFIND(int& layer, int verbosity) {
  // A name is in the table once at most (it is added only when not found),
  // and entities follow each other on one layer: the layer given is looked
  // at before the table is searched, first as the text it was added from.
  const int given = layer;
  const bool valid = given >= 1 && given <= DxfLayerTable.count;
  if (valid && DxfLayerTable.name[given] == DxfGroupValues.text) {
    if (DxfLayerTable.colour[given] > 0)
      DxfGroupValues.current_colour = DxfLayerTable.colour[given];
    return;
  }
  const std::string_view wanted = trim_right(DxfGroupValues.text);
  const bool same = valid && trim_right(DxfLayerTable.name[given]) == wanted;
  for (int i = same ? given : 1; i <= DxfLayerTable.count; ++i) {
    if (trim_right(DxfLayerTable.name[i]) == wanted) {
      layer = i;
      if (DxfLayerTable.colour[i] > 0) DxfGroupValues.current_colour = DxfLayerTable.colour[i];
      return;
    }
  }
  if (DxfLayerTable.count >= kDxfMaxLayers) {
    dxf_store_full("layers", kDxfMaxLayers, "layer " + std::string(trim(wanted)));
  }
  const int n = ++DxfLayerTable.count;
  DxfLayerTable.name[n] = cut(DxfGroupValues.text, kDxfTextWidth);
  DxfLayerTable.colour[n] = 0;
  DxfLayerTable.flags[n] = 0;
  layer = n;
  if (verbosity > 0) edisp(out(), "new layer " + fmt_I(n, 3) + " " + std::string(trim(wanted)));
  if (DxfLayerZones.open && to_halv()) make_layer_zone(n, verbosity);
}

void DXFLAYER(int layer, std::string& kind, std::string& zone_name, int& found, int& zone) {
  const std::string_view name = layer >= 1 && layer <= DxfLayerTable.count
                                    ? std::string_view(DxfLayerTable.name[layer])
                                    : std::string_view();
  // The block layers 0 and 1, on which most entities of a drawing lie, are
  // their own clean names: only other names are cleaned.
  const std::string_view as_read = trim_right(name);
  const bool block_layer = as_read == "0" || as_read == "1";
  std::string cleaned;
  if (!block_layer) {
    SAFENAME(name, cleaned, kDxfZoneNameWidth);
    cleaned.resize(trim_right(cleaned).size());
  }
  const std::string_view s = block_layer ? as_read : std::string_view(cleaned);
  if (s == "0" && (DxfLayerTable.count == 1 || DxfLayerZones.first > 0)) {
    set_text(zone_name, "First");
    set_text(kind, "____");
    found = 1;
    zone = DxfLayerZones.first > 0 ? DxfLayerZones.first : 1;
    return;
  }
  if (s == "0" || s == "1") {
    set_text(zone_name, "____");
    set_text(kind, "BLK_");
    found = 0;
    zone = 0;
    return;
  }
  kind = "____";
  zone_name = s;
  for (const char* prefix : {"OBS_", "OPQ_", "TRN_"}) {
    if (s.starts_with(prefix)) {
      kind = prefix;
      zone_name = s.substr(4);
      break;
    }
  }
  found = 0;
  zone = 0;
  // A zone that a layer of the drawing made is found by that layer's whole
  // zone name; the last zone that matches is the layer's: the search runs
  // back from it.
  // The zone names of a drawing mostly share their start ("ZONE_01",
  // "ZONE_02"): a layer's zone name is told from the others by its last
  // character before the whole names are compared.
  const auto same_source = [&zone_name](const std::string& source) {
    return source.size() == zone_name.size() && source.back() == zone_name.back() &&
           source == zone_name;
  };
  const int had = static_cast<int>(dxf::reading.existing_zones.size());
  for (int i = std::min(ModelSize.zones, kMaxZones); i > had; --i) {
    if (same_source(DxfLayerZones.source[i])) {
      found = 1;
      zone = i;
      return;
    }
  }
  // A zone of the model, by the names the roads give it.
  if (had == 0) return;
  if (const int m = dxf::layer_zone(zone_name).model_zone; m > 0) {
    found = 1;
    zone = m;
  }
}

namespace dxf {

const LayerZone& layer_zone(const std::string& zone_name) {
  const auto known = reading.layer_zones.find(zone_name);
  if (known != reading.layer_zones.end()) return known->second;
  LayerZone z;
  z.name = numbered_apart(
      trim(cut(zone_name, kDxfZoneMatchWidth)), kDxfZoneMatchWidth,
      [](const std::string& name) { return reading.layer_zone_names.contains(name); });
  reading.layer_zone_names.insert(z.name);
  z.model_zone = model_zone_named(z.name);
  return reading.layer_zones.emplace(zone_name, z).first->second;
}

void note_obstruction_zone() {
  std::string kind;
  std::string zone_name;
  int found = 0;
  int zone = 0;
  DXFLAYER(DxfGroupValues.current_layer, kind, zone_name, found, zone);
  std::vector<int>& zones = reading.obstruction_zones;
  zones.resize(static_cast<std::size_t>(std::max(DxfLineCounts.obstructions, 1)), 0);
  zones.back() = found == 1 ? zone : 0;
}

void take_layer(int verbosity) {
  DXFLAYFIND(DxfGroupValues.current_layer, verbosity);
  target_current_layer();
}

void target_current_layer() {
  int found = 0;
  int zone = 0;
  DXFLAYER(DxfGroupValues.current_layer, DxfEntityTarget.kind, reading.passed_zone_name, found,
           zone);
  if (found == 1) DxfEntityTarget.zone = zone;
}

}  // namespace dxf

}  // namespace halv
