#include "geometry/obstruction_file.h"

#include <string>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kMinGrid = 4;            // surface shading grid divisions
constexpr int kMaxGrid = 120;
constexpr int kMinOldWindowGrid = 4;   // old window grid, read and dropped
constexpr int kMaxOldWindowGrid = 10;
constexpr int kFewestBlockItems = 7;
constexpr int kMostBlockItems = 10;
constexpr int kBlockLineWidth = 124;

// One numeric item of a block line and its normal range.
struct BlockItem {
  const char* description;
  float minimum;
  float maximum;
};
constexpr BlockItem kOrigin[3] = {
    {"obs X org", -999.0f, 998.0f}, {"obs Y org", -999.0f, 998.0f}, {"obs Z org", -99.0f, 99.0f}};
constexpr BlockItem kSize[3] = {
    {"obs X dis", 0.0f, 150.0f}, {"obs Y dis", 0.0f, 150.0f}, {"obs Z dis", 0.0f, 150.0f}};
constexpr BlockItem kRotation{"obs rot ang", -359.0f, 359.0f};
constexpr BlockItem kOpacity{"obs opacity", 0.0f, 1.0f};

// The next real of a block line; a word that is not a number gives 0 (the
// getter has said so). Range problems are warnings only.
float block_value(const std::string& line, int& pos, const BlockItem& item) {
  float value = 0.0f;
  int status = 0;
  EGETWR(line, pos, value, item.minimum, item.maximum, "W", item.description, status);
  return value;
}

// Reads the block line `line` (of `items` items, 7 to 10) as block b of zone z.
void read_block(const std::string& line, int items, int z, int b) {
  ObstructionBlocksType& o = ObstructionBlocks;
  int pos = 0;
  o.origin_x(z, b) = block_value(line, pos, kOrigin[0]);
  o.origin_y(z, b) = block_value(line, pos, kOrigin[1]);
  o.origin_z(z, b) = block_value(line, pos, kOrigin[2]);
  o.size_x(z, b) = block_value(line, pos, kSize[0]);
  o.size_y(z, b) = block_value(line, pos, kSize[1]);
  o.size_z(z, b) = block_value(line, pos, kSize[2]);
  o.rotation_a(z, b) = block_value(line, pos, kRotation);
  o.opacity(z, b) = items == kMostBlockItems ? block_value(line, pos, kOpacity) : 1.0f;

  std::string name = "B" + std::to_string(b);
  std::string material = "NONE";
  int status = 0;
  if (items >= 8) EGETW(line, pos, name, kNameWidth, "W", "obs blk name", status);
  if (items >= 9) EGETP(line, pos, material, kMaterialNameWidth, "W", "obs mat name", status);
  ObstructionNames.name(z, b) = name;
  ObstructionNames.material(z, b) = material;
  ObstructionNames.kind(z, b) = "obs";
  ObstructionNameLengths.name_length(z, b) = static_cast<int>(trimmed_length(name));
  ObstructionNameLengths.material_length(z, b) = static_cast<int>(trimmed_length(material));
}

// The blocks and the grid of zone z, from the line after the site line on.
// Returns the status of the last line read or the last value taken.
int read_blocks_and_grid(int unit, int z) {
  std::string line;
  int items = 0;
  int status = 0;
  STRIPC(unit, line, 1, items, 1, "number of blocks", status);
  if (status != 0) return status;
  int pos = 0;
  int count = 0;
  // A zone without blocks is written with the count 0, so 0 reads back.
  EGETWI(line, pos, count, 0, kMaxObstructionBlocks, "F", "number of obstr", status);
  if (status != 0) return status;
  ObstructionBlocks.count[z] = count;

  for (int b = 1; b <= count; ++b) {
    STRIPC(unit, line, 99, items, 1, "obstruction block", status);
    if (status != 0) return status;
    if (items < kFewestBlockItems || items > kMostBlockItems) {
      USRMSG(" mismatch block descr in", line, "W");
      continue;
    }
    read_block(line, items, z, b);
  }

  STRIPC(unit, line, 99, items, 1, "obs grid infor", status);
  if (status != 0) return status;
  // Every grid value is taken; a value that fails keeps the read failed,
  // whatever the values after it give.
  pos = 0;
  int grid_status = 0;
  const auto take = [&](int& value, int minimum, int maximum, std::string_view description) {
    EGETWI(line, pos, value, minimum, maximum, "F", description, status);
    if (grid_status == 0) grid_status = status;
  };
  take(ShadingGrid.x_divisions[z], kMinGrid, kMaxGrid, "surf shd grid X");
  take(ShadingGrid.z_divisions[z], kMinGrid, kMaxGrid, "surf shd grid Z");
  if (items == 4) {
    int old_grid = 0;
    take(old_grid, kMinOldWindowGrid, kMaxOldWindowGrid, "win grid X depreciated");
    take(old_grid, kMinOldWindowGrid, kMaxOldWindowGrid, "win grid Z depreciated");
  }
  return grid_status;
}

void report_blocks(int feedback, int z) {
  const ObstructionBlocksType& o = ObstructionBlocks;
  edisp(feedback, " ");
  edisp(feedback, "Details of obstruction blocks:");
  edisp(feedback, "Shading based on a grid of " + fmt_I(ShadingGrid.x_divisions[z], 3) + " by " +
                      fmt_I(ShadingGrid.z_divisions[z], 3) + " for surfaces.");
  edisp(feedback, "There are " + fmt_I(o.count[z], 2) + " obstructions associated with the zone.");
  edisp(feedback, "Block X- Y- Z- coords DX- DY- DZ- values Orient Opacity");
  for (int b = 1; b <= o.count[z]; ++b) {
    std::string line = fmt_I(b, 3);
    for (float v : {o.origin_x(z, b), o.origin_y(z, b), o.origin_z(z, b), o.size_x(z, b),
                    o.size_y(z, b), o.size_z(z, b), o.rotation_a(z, b)}) {
      line += fmt_F(v, 8, 1);
    }
    line += fmt_F(o.opacity(z, b), 5, 2) + " " + std::string(trim_right(ObstructionNames.name(z, b))) +
            " " + std::string(trim_right(ObstructionNames.material(z, b)));
    edisp(feedback, line);
  }
  edisp(feedback, " ");
}

// The file line of block b of zone z: the fixed layout, cut to 124
// characters, with its items then separated by single blanks.
std::string block_line(int z, int b) {
  const ObstructionBlocksType& o = ObstructionBlocks;
  std::string fixed;
  for (float v : {o.origin_x(z, b), o.origin_y(z, b), o.origin_z(z, b), o.size_x(z, b),
                  o.size_y(z, b), o.size_z(z, b), o.rotation_a(z, b)}) {
    fixed += fmt_F(v, 9, 3);
  }
  fixed += fmt_F(o.opacity(z, b), 6, 2) + "  " +
           std::string(trim_right(ObstructionNames.name(z, b))) + " " +
           std::string(trim_right(ObstructionNames.material(z, b))) + " # block " + fmt_I(b, 3);
  std::string line;
  int unused = 0;
  SEPSTR(cut(fixed, kBlockLineWidth), line, 'S', unused);
  return line;
}

}  // namespace

void EGOMST(int unit, int zone, std::string_view name, int /*unused*/, int trace, int feedback,
            int& status) {
  status = 0;
  std::string file(trim_right(name));
  int ier = 0;
  OPENSEQ(unit, file, 1, ier);
  if (ier != 0) {
    edisp(feedback, "Obstructions file " + std::string(trim_right(name)) + " could not be opened.");
    status = 1;
    return;
  }
  CurrentFileName.name = std::string(trim_right(name));

  // The stores hold blocks for zones 1 to 82 only.
  if (zone < 1 || zone > kMaxZones) {
    edisp(feedback, "EGOMST: zone index beyond range...");
    edisp(feedback, "in: " + std::string(trim_right(name)));
    status = 1;
    int free_status = 0;
    FREEUNIT(unit, free_status);
    return;
  }

  std::string line;
  int items = 0;
  STRIPC(unit, line, 2, items, 1, "line 1", status);
  if (status == 0) status = read_blocks_and_grid(unit, zone);

  int free_status = 0;
  FREEUNIT(unit, free_status);
  if (trace > 0) report_blocks(feedback, zone);
}

void MKGOMST(int unit, std::string_view name, int zone, int& status) {
  status = 0;
  std::string file(trim_right(name));
  int ier = 0;
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, file, 3, ier);
  if (ier != 0) {
    status = 1;
    return;
  }
  write_line(unit, "# site obstruction file defined in " + std::string(trim_right(name)));
  write_line(unit, "# associated with zone geometry file " +
                       std::string(trim_right(ZoneFileNames.geometry[zone])));

  // Every line from here on is checked, except the column comment.
  int io = write_line(unit, " 0. 0.   # dummy values for site position");
  if (io == 0) io = write_line(unit, fmt_I(ObstructionBlocks.count[zone], 5) + "    # no obstruction blocks");
  if (io == 0) write_line(unit, "# origin X Y Z, width, depth, height, rot ang, opac descr, cons");
  for (int b = 1; io == 0 && b <= ObstructionBlocks.count[zone]; ++b) {
    io = write_line(unit, block_line(zone, b));
  }
  if (io == 0) io = write_line(unit, "# grid surf X surf Z");
  if (io == 0) {
    io = write_line(unit, fmt_I(ShadingGrid.x_divisions[zone], 6) +
                              fmt_I(ShadingGrid.z_divisions[zone], 6));
  }
  if (io != 0) {
    edisp(TerminalChannels.output, is_permission_status(io)
                                       ? "MKGOMST: no permission to write obstruction data."
                                       : "MKGOMST: error writing obstruction data.");
    status = 1;
  }
  int free_status = 0;
  CLOSESEQREPLACE(unit, status == 0, free_status);
  if (free_status != 0) status = 1;
}

}  // namespace halv
