#include "geometry/obstruction_file.h"

#include <algorithm>
#include <string>
#include <utility>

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
#include "common/written_numbers.h"
#include "geometry/geometry_writer.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kMinGrid = 4;  // surface shading grid divisions
constexpr int kMaxGrid = 120;
constexpr int kMinOldWindowGrid = 4;  // old window grid, read and dropped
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
// getter has said so) and marks the line unconverted. Range problems are
// warnings only.
float block_value(const std::string& line, int& pos, const BlockItem& item, bool& unconverted) {
  float value = 0.0f;
  int status = 0;
  EGETWR(line, pos, value, item.minimum, item.maximum, "W", item.description, status);
  if (status == 2) unconverted = true;
  return value;
}

// Reads the block line `line` (of `items` items, 7 to 10) as block b of zone
// z. True when one of its numbers did not convert.
bool read_block(const std::string& line, int items, int z, int b) {
  ObstructionBlocksType& o = ObstructionBlocks;
  int pos = 0;
  bool unconverted = false;
  const auto value = [&](const BlockItem& item) {
    return block_value(line, pos, item, unconverted);
  };
  o.origin_x(z, b) = value(kOrigin[0]);
  o.origin_y(z, b) = value(kOrigin[1]);
  o.origin_z(z, b) = value(kOrigin[2]);
  o.size_x(z, b) = value(kSize[0]);
  o.size_y(z, b) = value(kSize[1]);
  o.size_z(z, b) = value(kSize[2]);
  o.rotation_a(z, b) = value(kRotation);
  o.opacity(z, b) = items == kMostBlockItems ? value(kOpacity) : 1.0f;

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
  return unconverted;
}

// The blocks and the grid of zone z, from the line after the site line on.
// Returns the status of the last line read or the last value taken, and at
// least 2 (a word that is not a number) when a block's number did not
// convert: the reading goes on, but does not end as a success.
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

  bool unconverted = false;
  for (int b = 1; b <= count; ++b) {
    STRIPC(unit, line, 99, items, 1, "obstruction block", status);
    if (status != 0) return status;
    if (items < kFewestBlockItems || items > kMostBlockItems) {
      USRMSG(" mismatch block descr in", line, "W");
      continue;
    }
    if (read_block(line, items, z, b)) unconverted = true;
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
  return std::max(grid_status, unconverted ? 2 : 0);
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
    line += fmt_F(o.opacity(z, b), 5, 2) + " " +
            std::string(trim_right(ObstructionNames.name(z, b))) + " " +
            std::string(trim_right(ObstructionNames.material(z, b)));
    edisp(feedback, line);
  }
  edisp(feedback, " ");
}

// The names block b of zone z is written with: its own, or for a blank one
// what the reader gives a block line without it.
std::string written_block_name(int z, int b) {
  const std::string_view name = trim_right(ObstructionNames.name(z, b));
  return name.empty() ? "B" + std::to_string(b) : std::string(name);
}
std::string written_material(int z, int b) {
  const std::string_view material = trim_right(ObstructionNames.material(z, b));
  return material.empty() ? "NONE" : std::string(material);
}

// The data of block b of zone z in the fixed layout: its numbers, each
// whole, and its names.
std::string block_data(int z, int b) {
  const ObstructionBlocksType& o = ObstructionBlocks;
  std::string fixed;
  for (float v : {o.origin_x(z, b), o.origin_y(z, b), o.origin_z(z, b), o.size_x(z, b),
                  o.size_y(z, b), o.size_z(z, b), o.rotation_a(z, b)}) {
    append_whole_F(fixed, v, {9, 3});
  }
  append_whole_F(fixed, o.opacity(z, b), {6, 2});
  return fixed + "  " + written_block_name(z, b) + " " + written_material(z, b);
}

std::string single_blanks(std::string_view text) {
  std::string line;
  int unused = 0;
  SEPSTR(text, line, 'S', unused);
  return line;
}

// The file line of block b of zone z: the fixed layout with its comment,
// cut to 124 characters, its items then separated by single blanks. Data
// too wide for that layout is first put with single blanks, so that only
// the comment is ever cut.
std::string block_line(int z, int b) {
  std::string data = block_data(z, b);
  if (data.size() > kBlockLineWidth) data = single_blanks(data);
  return single_blanks(cut(data + " # block " + fmt_I(b, 3), kBlockLineWidth));
}

// Why block b of zone z cannot be written so that it reads back: names that
// are not one word, or data longer than the 124 characters the reader
// takes of a line. Empty when it can.
std::string unwritable_block(int z, int b) {
  for (const auto& [what, name] : {std::pair{"name", written_block_name(z, b)},
                                   std::pair{"material name", written_material(z, b)}}) {
    if (!one_word(name)) {
      return "the " + std::string(what) + " \"" + name + "\" of block " + std::to_string(b) +
             " is not one word";
    }
  }
  const std::size_t length = single_blanks(block_data(z, b)).size();
  if (length <= kBlockLineWidth) return "";
  return "the line of block " + std::to_string(b) + " needs " + std::to_string(length) +
         " characters, more than the " + std::to_string(kBlockLineWidth) + " its reader takes";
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
  for (int b = 1; b <= ObstructionBlocks.count[zone]; ++b) {
    if (const std::string why = unwritable_block(zone, b); !why.empty()) {
      refuse_to_write(file, why);
      status = 1;
      return;
    }
  }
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
  const std::string count = whole_I(ObstructionBlocks.count[zone], 5);
  if (io == 0) io = write_line(unit, count + "    # no obstruction blocks");
  if (io == 0) write_line(unit, "# origin X Y Z, width, depth, height, rot ang, opac descr, cons");
  for (int b = 1; io == 0 && b <= ObstructionBlocks.count[zone]; ++b) {
    io = write_line(unit, block_line(zone, b));
  }
  if (io == 0) io = write_line(unit, "# grid surf X surf Z");
  if (io == 0) {
    std::string grid;
    append_whole_I(grid, ShadingGrid.x_divisions[zone], 6);
    append_whole_I(grid, ShadingGrid.z_divisions[zone], 6);
    io = write_line(unit, grid);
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
