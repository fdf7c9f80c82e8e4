// Writers of the multilayer construction database, in its tagged and in its
// count-first form.
#include <algorithm>
#include <string>

#include "common/dates.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/mlc_db_support.h"
#include "model/construction_stores.h"
#include "model/model_description.h"

namespace halv {

using namespace mlcdb;

namespace {

// The checks both writers make before anything is written; opens the file.
bool check_and_open(int mode, int& ier) {
  ier = 0;
  std::string file = mlc_db_file();
  if (DatabaseStatusFlags.mlcLoaded != 1) {
    USRMSG(" no information to put in " + file, " ", "W");
    ier = 1;
    return false;
  }
  if (MlcDbData.count > kMaxMlcConstructions || MlcDbHeader.recorded > kMaxMlcConstructions) {
    USRMSG(" too many items to put in " + file, " ", "W");
    ier = 1;
    return false;
  }
  if (!version_known(MaterialsDbHeader.version)) {
    two_line_warning("Materials database data not yet filled.", "Please fix this first.");
    ier = 2;
    return false;
  }
  if (!version_known(CFC_Module.cfcdbversion)) {
    two_line_warning("CFC layers database data not yet filled.", "Please fix this first.");
    ier = 2;
    return false;
  }
  int open_status = 0;
  // Written beside the old database, which it replaces only whole.
  OPENSEQREPLACE(DatabaseUnits.mlc, file, mode, open_status);
  if (open_status != 0) {
    ier = open_status;
    return false;
  }
  return true;
}

void put(std::string_view line) { write_line(DatabaseUnits.mlc, line); }

// Closes the database: status 0 when it took the old one's place whole.
int finish_database() {
  int st = 0;
  CLOSESEQREPLACE(DatabaseUnits.mlc, true, st);
  return st;
}

std::string trimmed(std::string_view s) { return std::string(trim_right(s)); }

// A name field cut to its recorded length.
std::string recorded(const std::string& s, int length) {
  return trimmed(cut(s, static_cast<std::size_t>(std::max(length, 0))));
}

char flipped_letter(int k, int j) { return CFC_Module.mlccfcflipped(k, j) != 0 ? 'T' : 'F'; }

// The "*type" fields; a blank one would vanish between two commas and
// shift the next into its place, so it is written as the value the readers
// give a construction that lacks it.
std::string type_line(int k) {
  std::string type = trimmed(MlcDbTexts.type[k]);
  if (type.empty()) type = "OPAQ";
  std::string optics = trimmed(MlcDbTexts.optics[k]);
  if (optics.empty()) {
    optics = type == "OPAQ" ? "OPAQUE" : type.starts_with("CFC") ? "N/A" : "UNKNOWN";
  }
  return "*type," + type + "," + optics + "," + trimmed(MlcDbTexts.symmetry[k]);
}

std::string tagged_layer(int k, int j) {
  const bool cfc2 = MlcDbTexts.type[k] == "CFC2";
  const int index = cfc2 ? CFC_Module.mlccfcindex(k, j) : MlcDbData.legacy_material(k, j);
  std::string fields = "*layer " + fmt_I(index, 5) + " " + fmt_F(MlcDbData.thickness(k, j), 10, 4);
  if (cfc2 && version_12(CFC_Module.cfcdbversion)) fields += std::string(" ") + flipped_letter(k, j);
  std::string joined;
  int st = 0;
  SEPSTR(fields, joined, 'C', st);
  return trimmed(joined) + "," + trimmed(MlcLayerTexts.text(k, j));
}

// The 72-character description the count-first form gives a layer.
std::string legacy_description(int k, int j) {
  auto named = [](std::string_view name, std::string_view doc) {
    const std::string n = trimmed(name);
    const int room = 68 - static_cast<int>(n.size());
    return n + " : " + cut(doc, static_cast<std::size_t>(std::max(room, 0)));
  };
  std::string text;
  if (MlcDbTexts.type[k] == "CFC2") {
    const int c = CFC_Module.mlccfcindex(k, j);
    if (c > 0 && c <= CFC_Module.cfcname.extent() && c <= CFC_Module.cfcdoc.extent()) {
      text = named(CFC_Module.cfcname[c], CFC_Module.cfcdoc[c]);
    } else {
      text = "unable-to-determine : unable-to-determine CFC layer name";
    }
  } else {
    const int p = MlcLayerMaterial.position(k, j);
    if (p == 0 || gap_kind(p)) {
      text = "gap " + fmt_F(MlcDbData.gap_vertical(k, j), 6, 3) + fmt_F(MlcDbData.gap_horizontal(k, j), 6, 3) +
             fmt_F(MlcDbData.gap_sloped(k, j), 6, 3);
    } else if (p > 0 && p <= kMaxMaterials) {
      text = named(MaterialsDbTexts.name[p], MaterialsDbTexts.documentation[p]);
    } else {
      text = "unable-to-determine : unable-to-determine material name";
    }
  }
  return trimmed(cut(text, 72));
}

std::string legacy_layer(int k, int j) {
  const std::string thickness = fmt_F(MlcDbData.thickness(k, j), 10, 4);
  const std::string desc = legacy_description(k, j);
  if (MlcDbTexts.type[k] == "CFC2") {
    std::string line = fmt_I(CFC_Module.mlccfcindex(k, j), 5) + thickness + "  ";
    if (version_12(CFC_Module.cfcdbversion)) line += std::string(1, flipped_letter(k, j)) + "  ";
    return line + desc;
  }
  const int p = MlcLayerMaterial.position(k, j);
  const int index = (p == 0 || gap_kind(p)) ? 0 : MlcDbData.legacy_material(k, j);
  return fmt_I(index, 5) + thickness + "  " + desc;
}

}  // namespace

void WRMLCDB2(int& ier) {
  if (!check_and_open(4 - OverwriteSilently.flag, ier)) return;
  dstamp(MlcDbCategories.date);
  put("*CONSTRUCTIONS,1.0 # multilayer constructions");
  put("*Text");
  if (MlcDbHeader.doc_lines >= 2) {
    for (int i = 1; i <= std::min(MlcDbHeader.doc_lines, kMaxMlcDocLines); ++i) {
      put(trimmed(MlcDbCategories.documentation[i]));
    }
  } else {
    put("No documentation included (yet)");
  }
  put("*End_text");
  put("*date," + pad(MlcDbCategories.date, kMlcDateWidth));
  for (int c = 1; c <= std::min(MlcDbHeader.categories, kMaxMlcCategories); ++c) {
    put("*Category," + recorded(MlcDbCategories.name[c], MlcNameLengths.category[c]) + "," +
        trimmed(MlcDbCategories.menu[c]) + "," + trimmed(MlcDbCategories.documentation_of[c]));
  }
  put("#");
  for (int k = 1; k <= MlcDbHeader.recorded; ++k) {
    put("*item," + recorded(MlcDbTexts.name[k], MlcNameLengths.name[k]) + "," +
        recorded(MlcDbTexts.menu[k], MlcNameLengths.menu[k]) + " # tag name menu entry");
    put("*itemdoc," + trimmed(MlcDbTexts.documentation[k]));
    put("*incat," + trimmed(MlcDbTexts.category[k]));
    put(type_line(k));
    for (int j = 1; j <= std::min(MlcDbData.layers[k], kMaxMlcLayers); ++j) put(tagged_layer(k, j));
    put("*end_item");
  }
  put("*db_end");
  ier = finish_database();
}

void WRMLCDB(int& ier) {
  if (!check_and_open(4, ier)) return;
  put("# Composite construction db defined in " + trimmed(ModelDatabases.name[kMultilayerDb]));
  put("# based on materials db " + trimmed(ModelDatabases.name[kMaterialsDb]));
  put("# and based on CFClayers db " + trimmed(ModelDatabases.name[kCfcLayersDb]));
  // Only constructions with layers can be read back from this form, so the
  // count names only those.
  const int count = std::min(MlcDbData.count, kMaxMlcConstructions);
  int written = 0;
  for (int k = 1; k <= count; ++k) {
    if (MlcDbData.layers[k] > 0) ++written;
  }
  put(fmt_I(written, 5) + "     # no of composites ");
  for (int k = 1; k <= count; ++k) {
    const int n = std::min(MlcDbData.layers[k], kMaxMlcLayers);
    if (n < 1) continue;
    put("# layers  description  type  optics name   symmetry tag");
    put(fmt_I(n, 5) + "    " + pad(MlcDbTexts.name[k], 12) + "  " + pad(MlcDbTexts.type[k], 4) + "  " +
        pad(MlcDbTexts.optics[k], 12) + "  " + pad(MlcDbTexts.symmetry[k], 12) + "  ");
    put("# material ref thickness (m) description & air gap R");
    for (int j = 1; j <= n; ++j) put(legacy_layer(k, j));
  }
  ier = finish_database();
}

}  // namespace halv
