// Fixed limits shared by every model store and file reader.
#pragma once

namespace halv {

inline constexpr int kMaxZones = 82;
inline constexpr int kMaxSurfaces = 120;        // surfaces in a zone
inline constexpr int kMaxZoneVertices = 360;    // vertices in a zone
inline constexpr int kMaxSurfaceVertices = 92;  // vertices on one surface
inline constexpr int kMaxConnections = 3300;    // surface connections of a model
inline constexpr int kMaxControlLoops = 82;     // control loops in one control domain

// Widths of the model's fixed text fields.
inline constexpr int kNameWidth = 12;    // zone, surface, node, component names
inline constexpr int kFolderWidth = 24;  // model folder texts
inline constexpr int kConstructionNameWidth = 32;
inline constexpr int kFileNameWidth = 72;
inline constexpr int kLongFileNameWidth = 144;
inline constexpr int kLineWidth = 124;  // feedback lines
inline constexpr int kLongLineWidth = 248;

}  // namespace halv
