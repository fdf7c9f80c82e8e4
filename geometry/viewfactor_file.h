// A zone's view-factor and MRT-sensor file: the view factors between the
// zone's surfaces and, for each mean-radiant-temperature sensor, its box and
// the view factors from each of the box's six faces to the zone's surfaces.
#pragma once

#include <string>
#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"
#include "model/geometry_stores.h"

namespace halv {

inline constexpr int kSensorFaces = 6;
// Entries of a sensor face row: the zone's surfaces and six more.
inline constexpr int kSensorViewFactorEntries = kMaxSurfaces + kSensorFaces;

// The view factors of the zone in hand; reading another zone's file
// replaces them.
struct ZoneViewFactorsType {
  // (i, j): the j-th value of row i of the surface table.
  Array2<float, kMaxSurfaces, kMaxSurfaces> surface;
  // (s, f, j): the j-th value of face f of sensor s; 0 past the surface count.
  Array3<float, kMaxMrtSensors, kSensorFaces, kSensorViewFactorEntries> sensor;
};
extern ZoneViewFactorsType ZoneViewFactors;

// Reads the view-factor file of zone `zone` into ZoneViewFactors and the
// sensor boxes of MrtSensors. The zone's geometry must have been read: the
// file's surface count is compared with the zone's, and a sensor count the
// geometry file set is kept. With trace above 0 the surface table is
// reported on `feedback`.
// Status: 0 read; 1 not opened, not a view-factor file, wrong zone, a sensor
// header missing, or a value refused; 3 the surface count differs from the
// zone's; otherwise the status of the line read or value that ended the
// reading (1 read error, 2 end of file or a word that is not a number).
void ERMRT(int trace, int feedback, int unit, std::string_view file_name, int zone, int& status);

// Writes the view-factor file of zone `zone` (surface count n) from
// ZoneViewFactors and MrtSensors; the user is asked before an existing file
// is replaced (a revised name may come back in file_name). Mode 'a' announces
// the surface rows as area weighted. Status: 0 written; 1 not written or not
// completely written.
void MRTWRITE(std::string& file_name, std::string_view geometry_file, int n, int unit, int zone,
              char mode, int& status);

}  // namespace halv
