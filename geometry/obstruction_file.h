// The zone obstruction file: the obstruction blocks that shade one zone and
// the grid into which the zone's surfaces are divided for shading.
//
// Lines, after any "#" comments: a site line of 2 values (not used), the
// block count, one line per block (7 to 10 items: origin X Y Z, size X Y Z,
// rotation, [opacity], [block name], [material name]) and the grid line
// (surface grid X and Z, optionally two old window grid values).
#pragma once

#include <string_view>

namespace halv {

// Reads the obstruction file `name` (72 characters, relative to the model
// folder) of zone `zone` on `unit` into ObstructionBlocks, ObstructionNames,
// ObstructionNameLengths (blocks of the plain "obs" kind) and ShadingGrid.
// `unused` is not read (callers pass 0). trace above 0 reports the blocks on
// `feedback` when done. Status: 0 read; 1 not opened (nothing stored), a read
// error, or a count or grid value outside its allowable range; 2 the end of
// the file, or a count or grid value that is not a number. The count may be
// 0 to 200 (kMaxObstructionBlocks); a larger count is refused, naming the
// file and the limit, and nothing of the file is stored. The unit is free
// again on return. A zone index outside 1..82 is refused with status 1 and
// nothing is stored.
void EGOMST(int unit, int zone, std::string_view name, int unused, int trace, int feedback,
            int& status);

// Writes zone `zone`'s blocks and shading grid to the obstruction file `name`
// on `unit` (an existing file is replaced). Status: 0 written; 1 not opened,
// or not completely written (reported on the output channel). The unit is
// free again on return.
void MKGOMST(int unit, std::string_view name, int zone, int& status);

}  // namespace halv
