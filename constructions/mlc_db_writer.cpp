// Writers of the multilayer construction database, in its tagged and in its
// count-first form.
#include <algorithm>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "constructions/cfc_db.h"
#include "constructions/materials_db.h"
#include "constructions/mlc_db.h"
#include "constructions/mlc_db_support.h"
#include "constructions/written_lines.h"
#include "model/construction_stores.h"
#include "model/model_description.h"

namespace halv {

using namespace mlcdb;

namespace {

// The checks both writers make before anything is composed.
bool stores_ready(const std::string& file, int& ier) {
  ier = 0;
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
  return true;
}

// The lines of a database, composed whole before the file is opened: a line
// its reader could not take back refuses the write, and the earlier database
// stays as it was.
using Lines = std::vector<std::string>;

void write_database(std::string file, int mode, const Lines& lines, int& ier) {
  const int unit = DatabaseUnits.mlc;
  int st = 0;
  // Written beside the old database, which it replaces only whole.
  OPENSEQREPLACE(unit, file, mode, st);
  if (st != 0) {
    ier = st;
    return;
  }
  for (const std::string& line : lines) write_line(unit, line);
  CLOSESEQREPLACE(unit, true, st);
  ier = st;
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

// The text of an air-gap layer as its readers take it: a label and the
// three resistances.
std::string gap_text(int k, int j) {
  std::string text = "gap ";
  for (float r :
       {MlcDbData.gap_vertical(k, j), MlcDbData.gap_horizontal(k, j), MlcDbData.gap_sloped(k, j)}) {
    append_whole_F(text, r, {6, 3});
  }
  return text;
}

bool cfc2(int k) { return MlcDbTexts.type[k] == "CFC2"; }

// A layer text the writers compose, which its readers take from its first
// 72 characters: only an air gap's, made of its resistances, can be longer.
bool composed_text_fits(const std::string& text, const std::string& file) {
  return read_whole(text, kMlcLayerLookupWidth, file);
}

// The 72-character description the count-first form gives a layer; an air
// gap's, made of its resistances, is checked by its callers.
std::string legacy_description(int k, int j) {
  auto named = [](std::string_view name, std::string_view doc) {
    const std::string n = trimmed(name);
    const int room = 68 - static_cast<int>(n.size());
    return n + " : " + cut(doc, static_cast<std::size_t>(std::max(room, 0)));
  };
  std::string text;
  if (cfc2(k)) {
    const int c = CFC_Module.mlccfcindex(k, j);
    if (c > 0 && c <= CFC_Module.cfcname.extent() && c <= CFC_Module.cfcdoc.extent()) {
      text = named(CFC_Module.cfcname[c], CFC_Module.cfcdoc[c]);
    } else {
      text = "unable-to-determine : unable-to-determine CFC layer name";
    }
  } else {
    const int p = MlcLayerMaterial.position(k, j);
    if (p == 0 || gap_kind(p)) {
      return gap_text(k, j);
    } else if (p > 0 && p <= kMaxMaterials) {
      text = named(MaterialsDbTexts.name[p], MaterialsDbTexts.documentation[p]);
    } else {
      text = "unable-to-determine : unable-to-determine material name";
    }
  }
  return trimmed(cut(text, 72));
}

// The layer line of the tagged form; false (reported) when its reader could
// not take it back.
bool tagged_layer(int k, int j, const std::string& file, std::string& line) {
  const int index = cfc2(k) ? CFC_Module.mlccfcindex(k, j) : MlcDbData.legacy_material(k, j);
  std::string fields = "*layer ";
  append_whole_I(fields, index, 5);
  fields += " ";
  append_whole_F(fields, MlcDbData.thickness(k, j), {10, 4});
  if (cfc2(k) && version_12(CFC_Module.cfcdbversion)) {
    fields += std::string(" ") + flipped_letter(k, j);
  }
  std::string joined;
  int st = 0;
  SEPSTR(fields, joined, 'C', st);
  std::string text = trimmed(MlcLayerTexts.text(k, j));
  // A layer read from a file that gave no text (the oldest count-first form)
  // gets the text its reader needs, as the count-first writer gives it: an
  // air gap its three resistances, a material its name.
  if (text.empty() && !cfc2(k)) {
    text = legacy_description(k, j);
    if (!composed_text_fits(text, file)) return false;
  }
  line = trimmed(joined) + "," + text;
  return read_whole(line, kLstripcWidth, file);
}

// The layer line of the count-first form; false (reported) when its reader
// could not take it back.
bool legacy_layer(int k, int j, const std::string& file, std::string& line) {
  const int p = MlcLayerMaterial.position(k, j);
  int index = MlcDbData.legacy_material(k, j);
  const bool gap = !cfc2(k) && (p == 0 || gap_kind(p));
  if (cfc2(k)) {
    index = CFC_Module.mlccfcindex(k, j);
  } else if (gap) {
    index = 0;
  }
  const std::string description = legacy_description(k, j);
  if (!composed_text_fits(description, file)) return false;
  // Its reader takes the numbers as words.
  line.clear();
  append_whole_I(line, index, 5);
  append_whole_F(line, MlcDbData.thickness(k, j), {10, 4});
  line += "  ";
  if (cfc2(k) && version_12(CFC_Module.cfcdbversion)) {
    line += std::string(1, flipped_letter(k, j)) + "  ";
  }
  line += description;
  return read_whole(line, kStripcWidth, file);
}

// A name of the count-first form, whose reader takes it from 12 columns: a
// longer one would come back cut, and two names could become one. False
// (reported, naming the name, its field and its construction) when it does
// not fit.
bool legacy_name_fits(std::string_view field, std::string_view name, int k,
                      const std::string& file) {
  const std::string text = trimmed(name);
  if (static_cast<int>(text.size()) <= kMlcLegacyNameWidth) return true;
  edisp248(out(),
           trimmed(file) + " is not written: the " + std::string(field) + " " + text +
               " of construction " + std::to_string(k) + " is longer than the " +
               std::to_string(kMlcLegacyNameWidth) +
               " characters its field takes in the count-first form.",
           kWrapWidth);
  return false;
}

// The construction line of the count-first form, when every name its reader
// takes fits its columns.
bool legacy_construction(int k, int n, const std::string& file, std::string& line) {
  const std::string type = trimmed(MlcDbTexts.type[k]);
  // The reader takes the optics name only of a transparent construction.
  const bool optics_read = !type.empty() && type != "OPAQ" && !type.starts_with("CFC");
  if (!legacy_name_fits("name", MlcDbTexts.name[k], k, file) ||
      (optics_read && !legacy_name_fits("optics name", MlcDbTexts.optics[k], k, file)) ||
      !legacy_name_fits("symmetry tag", MlcDbTexts.symmetry[k], k, file)) {
    return false;
  }
  line = fmt_I(n, 5) + "    " + pad(MlcDbTexts.name[k], kMlcLegacyNameWidth) + "  " +
         pad(MlcDbTexts.type[k], 4) + "  " + pad(MlcDbTexts.optics[k], kMlcLegacyNameWidth) + "  " +
         pad(MlcDbTexts.symmetry[k], kMlcLegacyNameWidth) + "  ";
  return true;
}

}  // namespace

void WRMLCDB2(int& ier) {
  const std::string file = mlc_db_file();
  if (!stores_ready(file, ier)) return;
  std::string date;
  dstamp(date);
  Lines lines = {"*CONSTRUCTIONS,1.0 # multilayer constructions", "*Text"};
  if (MlcDbHeader.doc_lines >= 2) {
    for (int i = 1; i <= std::min(MlcDbHeader.doc_lines, kMaxMlcDocLines); ++i) {
      lines.push_back(trimmed(MlcDbCategories.documentation[i]));
    }
  } else {
    lines.push_back("No documentation included (yet)");
  }
  lines.push_back("*End_text");
  lines.push_back("*date," + pad(date, kMlcDateWidth));
  for (int c = 1; c <= std::min(MlcDbHeader.categories, kMaxMlcCategories); ++c) {
    lines.push_back("*Category," + recorded(MlcDbCategories.name[c], MlcNameLengths.category[c]) +
                    "," + trimmed(MlcDbCategories.menu[c]) + "," +
                    trimmed(MlcDbCategories.documentation_of[c]));
  }
  lines.push_back("#");
  for (int k = 1; k <= MlcDbHeader.recorded; ++k) {
    lines.push_back("*item," + recorded(MlcDbTexts.name[k], MlcNameLengths.name[k]) + "," +
                    recorded(MlcDbTexts.menu[k], MlcNameLengths.menu[k]) +
                    " # tag name menu entry");
    lines.push_back("*itemdoc," + trimmed(MlcDbTexts.documentation[k]));
    lines.push_back("*incat," + trimmed(MlcDbTexts.category[k]));
    lines.push_back(type_line(k));
    for (int j = 1; j <= std::min(MlcDbData.layers[k], kMaxMlcLayers); ++j) {
      if (!tagged_layer(k, j, file, lines.emplace_back())) {
        ier = 1;
        return;
      }
    }
    lines.push_back("*end_item");
  }
  lines.push_back("*db_end");
  MlcDbCategories.date = date;
  write_database(file, 4 - OverwriteSilently.flag, lines, ier);
}

void WRMLCDB(int& ier) {
  const std::string file = mlc_db_file();
  if (!stores_ready(file, ier)) return;
  Lines lines = {
      "# Composite construction db defined in " + trimmed(ModelDatabases.name[kMultilayerDb]),
      "# based on materials db " + trimmed(ModelDatabases.name[kMaterialsDb]),
      "# and based on CFClayers db " + trimmed(ModelDatabases.name[kCfcLayersDb])};
  // Only constructions with layers can be read back from this form, so the
  // count names only those.
  const int count = std::min(MlcDbData.count, kMaxMlcConstructions);
  int written = 0;
  for (int k = 1; k <= count; ++k) {
    if (MlcDbData.layers[k] > 0) ++written;
  }
  lines.push_back(fmt_I(written, 5) + "     # no of composites ");
  for (int k = 1; k <= count; ++k) {
    const int n = std::min(MlcDbData.layers[k], kMaxMlcLayers);
    if (n < 1) continue;
    lines.push_back("# layers  description  type  optics name   symmetry tag");
    if (!legacy_construction(k, n, file, lines.emplace_back())) {
      ier = 1;
      return;
    }
    lines.push_back("# material ref thickness (m) description & air gap R");
    for (int j = 1; j <= n; ++j) {
      if (!legacy_layer(k, j, file, lines.emplace_back())) {
        ier = 1;
        return;
      }
    }
  }
  write_database(file, 4, lines, ier);
}

}  // namespace halv
