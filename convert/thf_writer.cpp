// The model as a THF file: one "YIN" block per zone (its vertices and its
// surfaces with their construction names), each followed, when obstructions
// are asked for, by one eight-cornered "YIN" block per obstruction block.
#include "convert/thf_writer.h"

#include <string>

#include "common/conversion_failures.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "convert/converters.h"
#include "convert/dxf_writer.h"
#include "dialogue/terminal_mode.h"
#include "geometry/blocks_as_bodies.h"
#include "model/conversion_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

void zone_block(int out, int z) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  write_line(out, "YIN " + fmt_I(g.vertex_count, kThfCountWidth));
  for (int v = 1; v <= g.vertex_count; ++v) write_line(out, metres_line(g.x[v], g.y[v], g.z[v]));
  write_line(out, "0 ");
  write_line(out, fmt_I(g.surface_count, kThfCountWidth));
  for (int s = 1; s <= g.surface_count; ++s) {
    write_line(out, "1 " + pad(cut(SurfaceAttributes.construction(z, s), kThfConstructionWidth),
                               kThfConstructionWidth));
    std::string line = fmt_I(g.vertices_per_surface[s], 3) + " ";
    for (int j = 1; j <= g.vertices_per_surface[s]; ++j) line += fmt_I(g.vertex_list(s, j), 4);
    write_line(out, line);
  }
}

void obstruction_blocks(int out, int z) {
  for (int k = 1; k <= ObstructionBlocks.count[z]; ++k) {
    block_body(z, k);
    write_line(out, "YIN  8");
    for (int c = 1; c <= kBodyCorners; ++c) {
      write_line(out, metres_line(BlockBody.x[c], BlockBody.y[c], BlockBody.z[c]));
    }
    write_line(out, "0 ");
    write_line(out, "6 ");
    const std::string material =
        cut(ObstructionNames.material(z, k), ObstructionNameLengths.material_length(z, k));
    for (int f = 1; f <= kBodyFaces; ++f) {
      write_line(out, "1 " + material);
      write_line(out, block_face_line(f));
    }
  }
}

}  // namespace

void THFWRT(int obstructions) {
  BaseFileUnit.unit = 11;
  const int out = ConverterUnits.output;
  const std::string form = cut(OutputFormat.format, 3);
  if (form != "THF" && form != "thf") {
    // Not a THF run: nothing is written and the run ends as the driver's
    // other roads end it.
    abandon_unit(out);
    stop_program(0);
  }
  for (int z = 1; z <= ModelSize.zones; ++z) {
    read_zone_again(z);
    check_zone_columns(ColumnFile::Thf, z, ObstructionBlocks.count[z] > 0 && obstructions != 0);
    zone_block(out, z);
    if (ObstructionBlocks.count[z] > 0 && obstructions != 0) obstruction_blocks(out, z);
  }
  close_conversion_output(out);
  edisp(TerminalChannels.output, " End of conversion.");
  EMPAGE101();
  stop_program(0);
}

}  // namespace halv
