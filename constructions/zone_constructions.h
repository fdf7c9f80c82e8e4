// The zone constructions file: each surface's layered construction (layers,
// air gaps, thermophysical properties, face emissivities and absorptivities
// and, in the tagged form, its TMC type). ECONST reads it, CONWRT writes it,
// in the tagged form ("*Constructions 2.1", which also holds the zone's TMC
// type records) or the older untagged form.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

inline constexpr int kMaxSurfaceLayers = 16;  // layers of one surface, 1 outside
inline constexpr int kMaxSurfaceGaps = 8;     // air gaps of one surface

// The construction data of the zone last read (or edited), by surface and layer.
struct CurrentZoneConstructionType {
  Array2<float, kMaxSurfaces, kMaxSurfaceLayers> conductivity;   // W/(m K)
  Array2<float, kMaxSurfaces, kMaxSurfaceLayers> density;        // kg/m3
  Array2<float, kMaxSurfaces, kMaxSurfaceLayers> specific_heat;  // J/(kg K)
  Array2<float, kMaxSurfaces, kMaxSurfaceLayers> thickness;      // m
  Array1<int, kMaxSurfaces> layers;                              // 1..16
  Array1<int, kMaxSurfaces> gaps;                                // 0..8
  Array2<int, kMaxSurfaces, kMaxSurfaceGaps> gap_position;       // layer of each gap
  Array2<float, kMaxSurfaces, kMaxSurfaceGaps> gap_resistance;   // m2K/W
  Array1<float, kMaxSurfaces> emissivity_inside;
  Array1<float, kMaxSurfaces> emissivity_outside;
  Array1<float, kMaxSurfaces> absorptivity_inside;
  Array1<float, kMaxSurfaces> absorptivity_outside;
  bool operator==(const CurrentZoneConstructionType&) const = default;
};
extern CurrentZoneConstructionType CurrentZoneConstruction;

// The layer data of every zone, (zone, surface, layer).
struct ZoneLayerPropertiesType {
  Array3<int, kMaxZones, kMaxSurfaces, kMaxSurfaceLayers> dependence;  // 0 constant properties
  Array3<float, kMaxZones, kMaxSurfaces, kMaxSurfaceLayers> conductivity;
  Array3<float, kMaxZones, kMaxSurfaces, kMaxSurfaceLayers> density;
  Array3<float, kMaxZones, kMaxSurfaces, kMaxSurfaceLayers> specific_heat;
  Array3<float, kMaxZones, kMaxSurfaces, kMaxSurfaceLayers> thickness;
  Array3<float, kMaxZones, kMaxSurfaces, kMaxSurfaceLayers> reference_temperature;
  Array3<float, kMaxZones, kMaxSurfaces, kMaxSurfaceLayers> temperature_factor;
  Array3<float, kMaxZones, kMaxSurfaces, kMaxSurfaceLayers> moisture_factor;
  bool operator==(const ZoneLayerPropertiesType&) const = default;
};
extern ZoneLayerPropertiesType ZoneLayerProperties;

// 1 when some layer has properties that depend on temperature or moisture:
// for the model and per zone.
struct LayerDependenceFlagsType {
  int model = 0;
  Array1<int, kMaxZones> zone;
  bool operator==(const LayerDependenceFlagsType&) const = default;
};
extern LayerDependenceFlagsType LayerDependenceFlags;

// Reads the zone's constructions file (relative to the model folder) on unit.
// Status 0 read, 1 failure (reported on unit out). With trace above 0 the
// zone construction report follows on out.
void ECONST(const std::string& file, int unit, int zone, int trace, int out, int& ier);

// Writes the zone's constructions file in the form its ZoneConstructionVersion
// names. overwrite 1: the file must exist and is replaced; 0: created, asking
// before an existing file is overwritten (the name may be revised). Status 0
// written, 1 failure (reported). A zone whose data its reader would refuse
// is not written at all.
void CONWRT(std::string& file, int unit, int zone, int overwrite, int& ier);

}  // namespace halv
