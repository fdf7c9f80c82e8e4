// The warning of the imports for a building placed far from the origin.
#pragma once

namespace halv {

// The most a vertex of the geometry stores may be moved by their single
// precision before the imports warn (m).
inline constexpr double kLargestStoreRounding = 0.001;

// Once an import has put every zone's vertices into ZoneGeometryStore (zones
// 1 to ModelSize.zones): when they lie so far from the origin that the
// store's single precision moves a vertex by more than a millimetre, which
// puts areas and volumes off, one warning names where the building lies and
// what to do. True when it warned.
bool warn_far_from_origin();

}  // namespace halv
