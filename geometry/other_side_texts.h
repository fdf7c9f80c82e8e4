// Short texts made from a zone's connection and list data: what lies on the
// other side of a surface, and a line of surface names for a shading or
// insolation list.
#pragma once

#include <string>

#include "common/arrays.h"
#include "common/model_limits.h"
#include "model/geometry_stores.h"

namespace halv {

inline constexpr int kOtherSideTextWidth = 30;
inline constexpr int kSurfaceListTextWidth = 80;

// What lies on the other side of surface `surface` of zone `zone`, from its
// surface connection ("||< external", "||< partition:hall", ...), at most 30
// characters. An unknown zone, surface or connection gives a "|| ... unknown"
// text; an unknown boundary type leaves `text` as the caller passed it.
void OTHERSIDETXT(int zone, int surface, std::string& text);

// The names of the surfaces list(zone, 1..n) of the zone, each followed by a
// blank, as one text of at most 80 characters; total_length is the sum of
// the trimmed names plus one each. When that reaches 80 the text is the
// surface indices separated by blanks, as many as fit. A
// listed surface without a connection is warned about, left out and sets
// status to 1; otherwise status is not changed.
void SURLIST(int zone, int n, const Array2<int, kMaxZones, kMaxShadingList>& list,
             std::string& text, int& total_length, int& status);

}  // namespace halv
