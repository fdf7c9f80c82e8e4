// The writer of the current text form of the materials database and the
// search for a free legacy index.
#include <string>

#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/materials_db.h"
#include "constructions/written_lines.h"

namespace halv {

namespace {

const char* const kCommentBlock[] = {
    "#  ",
    "# Materials have the following attributes:",
    "#  conductivity (W/(m-K), density (kg/m**3) specific heat (J/(kg-K)",
    "#  emissivity out (-) emissivity in (-)#   absorptivity out (-) absorptivity in (-)",
    "#  diffusion resistance (MNs g^-1m^-1)",
    "#  default thickness (mm)",
    "#  flag [-] legacy [o] opaque [t] transparent",
    "#       [g] gas or air gap",
    "#  ",
    "# Transparent material additonal attributes:",
    "#  longwave tran (-) solar direct tran (-) solar reflec out (-) solar refled in (-)",
    "#  visable tran (-) visable reflec out (-) visable reflec in (-) colour rendering (-)",
    "#  ",
    "# Gas material additional attributes:",
    "#  air gap resistance for vert horiz other",
    "#  ",
};

// A documentation line of its own: a text that begins with "#" would be taken
// for a comment, so it is written after a blank.
std::string doc_line(std::string_view doc) {
  const std::string text(trim(doc));
  return column(text, 1) == '#' ? " " + text : text;
}

// The data line of material m, fields in fixed widths joined by commas.
std::string data_line(int m, bool version_known) {
  const auto& d = MaterialsDbData;
  char kind = MaterialsDbTexts.kind[m];
  // A material of unknown kind is written as a legacy one, which reads back.
  if (kind != kKindOpaque && kind != kKindTransparent && kind != kKindGas && kind != 'h') {
    kind = kKindLegacy;
  }
  const bool gas = kind == kKindGas || kind == 'h';
  const int heat_width = gas ? 9 : 10;
  // Its reader takes words: a value too wide for its field is written whole
  // and one that fills it keeps its separator.
  std::string fixed;
  append_whole_F(fixed, d.conductivity[m], {13, 4});
  append_whole_F(fixed, d.density[m], {heat_width, 3});
  append_whole_F(fixed, d.specific_heat[m], {heat_width, 3});
  for (float v :
       {d.emissivity_out[m], d.emissivity_in[m], d.absorptivity_out[m], d.absorptivity_in[m]}) {
    append_whole_F(fixed, v, {6, 3});
  }
  append_whole_F(fixed, d.diffusion[m], {10, 3});
  append_whole_F(fixed, d.thickness[m], {6, 1});
  fixed += " " + std::string(1, kind);
  if (kind == kKindTransparent) {
    const auto& o = MaterialsDbOptics;
    for (float v :
         {o.longwave_trans[m], o.solar_direct_trans[m], o.solar_refl_out[m], o.solar_refl_in[m],
          o.visible_trans[m], o.visible_refl_out[m], o.visible_refl_in[m], o.colour_rendering[m]}) {
      append_whole_F(fixed, v, {6, 3});
    }
  } else if (gas && version_known && MaterialsDbHeader.version > 1.15f) {
    const auto& g = MaterialsDbGaps;
    for (float v : {g.vertical[m], g.floor_ceiling[m], g.other[m]}) {
      append_whole_F(fixed, v, {7, 4});
    }
  }
  std::string line;
  int st = 0;
  SEPSTR(fixed, line, 'C', st);
  return line;
}

}  // namespace

void WRASCIIMAT(int unit, const std::string& file, int& ier) {
  ier = 0;
  std::string name = file;
  int open_status = 0;
  // Written beside the old database, which it replaces only whole.
  OPENSEQREPLACE(unit, name, 4, open_status);
  if (open_status != 0) {
    ier = open_status;
    return;
  }
  const bool version_known = materials_version_known(MaterialsDbHeader.version);
  auto put = [unit](std::string_view text) { write_line(unit, text); };
  put("*Materials " + whole_F(MaterialsDbHeader.version, {3, 1}));
  put("*date," + pad(MaterialsDbClasses.date, kMaterialDateWidth));
  put("# materials database defined in " + std::string(trim_right(name)));
  put("*doc," + std::string(trim(MaterialsDbClasses.documentation)));
  put(whole_I(MaterialsDbHeader.classes, 2) + "  # number of classifications");
  for (const char* text : kCommentBlock) put(text);

  const int classes = std::min(MaterialsDbHeader.classes, kMaxMaterialClasses);
  const int materials = std::min(MaterialsDbHeader.materials, kMaxMaterials);
  int written = 0;
  for (int c = 1; c <= classes; ++c) {
    int in_class = 0;
    put("# class index |nb items|description (32 char)");
    put("*class," + whole_I(c, 2) + "," + whole_I(MaterialsDbHeader.class_items[c], 2) + "," +
        std::string(trim(MaterialsDbClasses.name[c])));
    put(doc_line(MaterialsDbClasses.documentation_of[c]));
    for (int m = 1; m <= materials; ++m) {
      if (MaterialsDbData.class_index[m] != c) continue;
      if (++in_class > MaterialsDbHeader.class_items[c]) {
        USRMSG("Number of items linked with a category ", "exceeds expected count.", "W");
      }
      if (++written > MaterialsDbHeader.materials) {
        USRMSG("Number of materials scanned exceeds", "expected count for database.", "W");
      }
      put("*item," + std::string(trim(MaterialsDbTexts.name[m])) + "," +
          whole_I(MaterialsDbData.legacy_index[m], 3) + "," + whole_I(c, 2) + "," +
          std::string(trim(MaterialsDbTexts.documentation[m])));
      // A line its reader would take cut leaves the earlier database as it was.
      if (!put_whole_line(unit, data_line(m, version_known), kLstripcWidth, name)) {
        ier = 1;
        return;
      }
    }
  }
  put("*end");
  int st = 0;
  CLOSESEQREPLACE(unit, true, st);
  ier = st;
}

void NEXTMATSLOT(int start, int& slot) {
  slot = kMaxMaterials + 1;
  if (start < 2 || start > kMaxMaterials - 1) return;
  for (int i = start; i <= kMaxMaterials; ++i) {
    if (MaterialsLegacyMap.material[i] < 0) {
      slot = i;
      return;
    }
  }
}

}  // namespace halv
