// The model as a THF file: THFWRT is declared with the other converters.
#pragma once

namespace halv {

inline constexpr int kThfConstructionWidth = 8;  // construction names on the surface lines

}  // namespace halv
